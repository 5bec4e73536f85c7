#include "core/import/import_preview.h"

#include <QString>

#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"

namespace fc::core::import {

namespace {

// "&&" shows one "&"; captions carry runs of spaces for the screen's wrapping.
std::string shownCaption(const std::string& caption, const std::string& column) {
  QString c = QString::fromStdString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")).simplified();
  return c.isEmpty() ? column : c.toStdString();
}

std::vector<statements::PageLine> screenOrder(const statements::StatementDef& def) {
  std::vector<statements::PageLine> all;
  for (const auto& page : def.pages) all.insert(all.end(), page.begin(), page.end());
  return all;
}

}  // namespace

std::vector<PreviewLine> previewLines(const statements::StatementDef& def, const Record* before, const Record& after) {
  std::vector<PreviewLine> out;
  auto add = [&](const std::string& caption, const std::string& column, bool total) {
    const double b = before ? before->number(column) : 0;
    const double a = after.number(column);
    if (b != 0 || a != 0) out.push_back({shownCaption(caption, column), b, a, total});
  };
  for (const statements::PageLine& pl : screenOrder(def)) {
    if (pl.kind == statements::PageLine::Kind::Item) {
      const statements::ItemDef& i = def.items[size_t(pl.index)];
      add(i.caption, i.column, false);
    } else if (pl.kind == statements::PageLine::Kind::Total) {
      const statements::TotalDef& t = def.totals[size_t(pl.index)];
      if (!t.columns.empty() && t.format != statements::CellFormat::Percent)
        add(t.caption, t.columns.front().name, true);
    }
  }
  return out;
}

const std::vector<LineChoice>& lineChoices() {
  static const std::vector<LineChoice> choices = [] {
    std::vector<LineChoice> out;
    const std::pair<const statements::StatementDef*, const char*> statements[] = {
        {&statements::operatingStatement(), "Operating statement"},
        {&statements::liabilities(), "Liabilities"},
        {&statements::assets(), "Assets"}};
    for (const auto& [def, name] : statements)
      for (const statements::PageLine& pl : screenOrder(*def)) {
        if (pl.kind != statements::PageLine::Kind::Item) continue;
        const statements::ItemDef& i = def->items[size_t(pl.index)];
        out.push_back({{def->table, i.column, {}}, std::string(name) + ": " + shownCaption(i.caption, i.column)});
      }
    return out;
  }();
  return choices;
}

}  // namespace fc::core::import
