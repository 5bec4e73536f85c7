#pragma once
// A template evaluated over its figures: the column headings, every row's
// values per year column and every chart's series. The page layout, the
// preview and the Excel export all read this one grid.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "reports/engine/report_data.h"

namespace fc::reports {

struct GridRow {
  const Element* element = nullptr;         // row, heading, blank, rule or chart
  std::vector<core::Value> values;          // one per column (rows only)
  std::vector<std::vector<double>> series;  // charts: per series, one figure per column
  // Charts: (series, column) of the figures that were texts, left as gaps (NaN)
  // on purpose and so not reported as figures that are not numbers.
  std::vector<std::pair<std::size_t, std::size_t>> textGaps;
  bool isTextGap(std::size_t series, std::size_t column) const {
    return std::find(textGaps.begin(), textGaps.end(), std::make_pair(series, column)) != textGaps.end();
  }
};

struct ReportGrid {
  std::shared_ptr<const ReportTemplate> layout;
  ReportData data;
  int figr = 1;
  QString amountUnit;                 // "Thousands", "Lacs" or "Crores"
  std::vector<QStringList> headings;  // per column, one text per colheading line
  std::vector<QString> categories;    // per column, the chart category (first heading line)
  std::vector<GridRow> rows;          // the visible body in order
};

ReportGrid evaluate(std::shared_ptr<const ReportTemplate> t, ReportData data);

// A value as it stands: texts unchanged, numbers in their shortest text; a
// value that is not a finite number prints empty.
QString valueText(const core::Value& v);

// A value as the row's format prints it: numbers with Indian grouping (two
// decimals when figr is 1 for amounts), texts such as "NEGATIVE" as they
// stand, a text holding just a number formatted like a number.
QString formatValue(const core::Value& v, NumberFormat format, int figr);

// Decimals the format prints with, for the Excel export; -1 for text.
int formatDecimals(NumberFormat format, int figr);

// A figure as it goes into a workbook cell: a number rounded exactly as the
// print shows it (the value of its printed decimals, without float noise), a
// text as printed, or nothing for a figure that is not a number.
struct ExportCell {
  enum Kind { Empty, Number, Text } kind = Empty;
  double number = 0;
  QString text;
};
ExportCell exportCell(const core::Value& v, NumberFormat format, int figr);

// A figure of the report that is not a number (infinite or NaN, from an import
// or an overflow): printed and exported empty, and named so the user can mend it.
struct NonFiniteFigure {
  QString caption;  // the row's or chart series' caption
  QString year;     // the column's heading, e.g. "2007-2008 Curr Year"
};
std::vector<NonFiniteFigure> nonFiniteFigures(const ReportGrid& g);

// "T", "L", "C" to "Thousands", "Lacs", "Crores"; anything else as it stands.
QString amountUnitText(const QString& letter);
// The amounts heading of a print as bank CMA forms write it: "(Rs. in Lacs)";
// a unit that is no multiple of the rupee ("Rupees") reads "(Amounts in Rupees)".
QString amountsHeading(const QString& unitWord);

}  // namespace fc::reports
