#include "core/import/import_preview.h"

#include <QString>

namespace fc::core::import {

namespace {

// "&&" shows one "&"; captions carry runs of spaces for the screen's wrapping.
std::string shownCaption(const std::string& caption, const std::string& column) {
  QString c = QString::fromStdString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")).simplified();
  return c.isEmpty() ? column : c.toStdString();
}

}  // namespace

std::vector<PreviewLine> previewLines(const statements::StatementDef& def, const Record* before, const Record& after) {
  std::vector<PreviewLine> out;
  auto add = [&](const std::string& caption, const std::string& column, bool total) {
    const double b = before ? before->number(column) : 0;
    const double a = after.number(column);
    if (b != 0 || a != 0) out.push_back({shownCaption(caption, column), b, a, total});
  };
  for (const statements::PageLine& pl : [&] {
         std::vector<statements::PageLine> all;
         for (const auto& page : def.pages) all.insert(all.end(), page.begin(), page.end());
         return all;
       }()) {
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

}  // namespace fc::core::import
