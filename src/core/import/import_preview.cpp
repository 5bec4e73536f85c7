/*
 * Builds the before-and-after lines of the import preview and the list of lines the mapping screen
 * offers. Both walk a statement's pages flattened into one screen order and clean captions through
 * shownCaption, which uses the column name when a caption is blank. previewLines reads each item's
 * column, and the first column of each total that is not a percentage, from the two records.
 * lineChoices builds its list once for three statements and prefixes a repeated caption with the
 * caption of the nearest non-item line above it.
 */
#include "core/import/import_preview.h"

#include <QString>
#include <map>

#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"

namespace fc::core::import {

namespace {

// "&&" shows one "&"; captions carry runs of spaces for the screen's wrapping.
std::string shownCaption(const std::string& caption, const std::string& column) {
  // simplified() trims the ends and collapses inner runs of white space to one space.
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
    // With no stored row every before figure counts as 0, so a line shows only where the import
    // gives it a value.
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
      // A percentage total is skipped, and a total with several columns is shown by its first
      // column alone.
      if (!t.columns.empty() && t.format != statements::CellFormat::Percent)
        add(t.caption, t.columns.front().name, true);
    }
  }
  return out;
}

const std::vector<LineChoice>& lineChoices() {
  // A function-local static is built on first call only, so every caller shares one list and the
  // returned reference stays valid.
  static const std::vector<LineChoice> choices = [] {
    std::vector<LineChoice> out;
    const std::pair<const statements::StatementDef*, const char*> statements[] = {
        {&statements::operatingStatement(), "Operating statement"},
        {&statements::liabilities(), "Liabilities"},
        {&statements::assets(), "Assets"}};
    for (const auto& [def, name] : statements) {
      // A caption the statement repeats ("Imported" of raw materials and of
      // spares) is told by the total above it.
      std::map<std::string, int> seen;
      // Counting by shown caption means two items whose captions differ only in spacing or "&&"
      // also count as repeats.
      for (const statements::ItemDef& i : def->items) ++seen[shownCaption(i.caption, i.column)];
      std::string above;
      for (const statements::PageLine& pl : screenOrder(*def)) {
        if (pl.kind != statements::PageLine::Kind::Item) {
          above = shownCaption(
              pl.kind == statements::PageLine::Kind::Total ? def->totals[size_t(pl.index)].caption : pl.caption, {});
          continue;
        }
        const statements::ItemDef& i = def->items[size_t(pl.index)];
        std::string caption = shownCaption(i.caption, i.column);
        std::string shown = std::string(name) + ": ";
        // A repeated caption comes out as "Assets: <total above>: Imported"; one that occurs once
        // keeps just "Assets: Imported".
        if (seen[caption] > 1 && !above.empty()) shown.append(above).append(": ");
        out.push_back({{def->table, i.column, {}}, shown.append(caption)});
      }
    }
    return out;
  }();
  return choices;
}

}  // namespace fc::core::import
