/*
 * Builds the stored "A" and "P" rows of one statement year column, and loads an "A" row back into
 * a column. Both row builders start from keyed, which sets the company, year and row kind;
 * amountRow then writes each item and copies each total into every stored column it occupies.
 * columnFromRow reads the items and the totals loading fills, attaches the other table's row of
 * the year, then recomputes the rest. withOtherRow uses it to refresh only the totals that read
 * the other table.
 */
#include "core/statements/statement_rows.h"

#include <string>

#include "core/year_columns.h"

namespace fc::core::statements {

namespace {

// Sets the year into the definition's year-copy column only when the definition names one.
Record keyed(const StatementDef& def, int cmpno, int year, const char* amtper) {
  Record r;
  r.set("cmpno", double(cmpno));
  r.set("year1", double(year));
  r.set("AMTPER", std::string(amtper));
  if (!def.yearCopyColumn.empty()) r.set(def.yearCopyColumn, double(year));
  return r;
}

}  // namespace

Record amountRow(const StatementDef& def, const ColumnValues& column, int cmpno, int year, int cyear) {
  Record r = keyed(def, cmpno, year, "A");
  for (size_t i = 0; i < def.items.size(); ++i) r.set(def.items[i].column, column.items[i]);
  for (size_t t = 0; t < def.totals.size(); ++t)
    for (const StoredColumn& c : def.totals[t].columns) r.set(c.name, column.totals[t]);
  r.set("AYEAR", periodText(year, cyear));
  return r;
}

Record percentRow(const StatementDef& def, const std::vector<double>& percents, int cmpno, int year, int cyear) {
  Record r = keyed(def, cmpno, year, "P");
  // A percents list shorter than the items leaves the remaining items at 0.
  for (size_t i = 0; i < def.items.size(); ++i) r.set(def.items[i].column, i < percents.size() ? percents[i] : 0.0);
  for (const TotalDef& t : def.totals)
    for (const StoredColumn& c : t.columns)
      if (c.onPercentRows) r.set(c.name, 0.0);
  // With cyear 2007, year 2007 is stored as "2007" or as "2007-2008 Curr Year".
  if (def.percentRowPeriodIsYear)
    r.set("AYEAR", std::to_string(year));
  else
    r.set("AYEAR", periodText(year, cyear));
  return r;
}

ColumnValues columnFromRow(const StatementDef& def, const Record& row, const Record* otherRow,
                           const ColumnValues* previous) {
  ColumnValues c;
  c.items.assign(def.items.size(), 0.0);
  c.totals.assign(def.totals.size(), 0.0);
  c.totalTexts.assign(def.totals.size(), std::string());
  for (size_t i = 0; i < def.items.size(); ++i) c.items[i] = row.number(def.items[i].column);
  for (size_t t = 0; t < def.totals.size(); ++t)
    if (def.totals[t].filled) setTotal(def, c, static_cast<int>(t), row.number(def.totals[t].columns.front().name));
  // The other row goes in before recomputing, since some totals read it.
  setOtherRow(def, c, previous, otherRow);
  recomputeNotFilled(def, c, previous);
  return c;
}

Record withOtherRow(const StatementDef& def, const Record& row, const Record* otherRow) {
  const ColumnValues c = columnFromRow(def, row, otherRow);
  Record out = row;
  // Only the totals listed as depending on the other table are overwritten; every other value
  // keeps its stored figure.
  for (const std::vector<int>& deps : def.otherDependents)
    for (int t : deps)
      for (const StoredColumn& col : def.totals[t].columns) out.set(col.name, c.totals[t]);
  return out;
}

}  // namespace fc::core::statements
