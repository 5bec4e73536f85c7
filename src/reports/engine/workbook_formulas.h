#pragma once
// Which figures of an exported workbook are formulas over the cells of other
// figures, so that a banker who re-keys a figure sees every line made of it
// follow: the totals of the operating statement, liabilities and assets (as
// their statement definitions make them of their terms), the lines of the
// statements the program computes that it declares as sums, differences and
// ratios (the comparative statement's and funds flow's totals, the ratios),
// the lines a template computes itself (MPBF, the ratios of two lines), and,
// in a workbook of several sheets, a line that names another statement's
// figure, as a reference to that statement's sheet. Input lines, lines whose
// parts no cell shows, and lines of a rule of their own stay values.
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reports/engine/report_document.h"

namespace fc::reports {

// Where one report's figures stand on its sheet.
struct SheetLayout {
  QString name;  // the sheet's name, unique in its workbook
  const ReportDocument* document = nullptr;
  std::vector<int> rowOf;  // per grid row: its sheet row, from 0; -1 when it has none
};

// "B12": a cell's name from its row and column, counted from 0.
std::string cellName(int row, int column);

class WorkbookFormulas {
 public:
  explicit WorkbookFormulas(std::vector<SheetLayout> sheets);

  // The formula (without its "=") of the figure a sheet shows for a grid row
  // and year column; nothing when the figure stays a value.
  std::optional<std::string> formula(std::size_t sheet, std::size_t gridRow, std::size_t column) const;

  // The same for a figure of a chart's series (a grid row of a chart).
  std::optional<std::string> seriesFormula(std::size_t sheet, std::size_t gridRow, std::size_t series,
                                           std::size_t column) const;

  const std::vector<SheetLayout>& sheets() const { return sheets_; }

 private:
  struct Place {
    std::size_t sheet = 0;
    std::size_t gridRow = 0;
  };
  struct Context {
    std::size_t sheet;
    const Element* element;  // the line (or chart) whose formula is written
    std::size_t column;
    int depth;
  };
  std::optional<std::string> lineFormula(const Context& at, const core::Expression& expr, bool fraction) const;
  std::optional<std::string> nameRef(const Context& at, std::string_view name) const;
  // A name that is a declared ratio on no cell, as the fraction it computes; nothing otherwise.
  std::optional<std::string> nameFraction(const Context& at, std::string_view name) const;
  std::optional<std::string> keyRef(const Context& at, const std::string& key, std::size_t column) const;
  std::optional<std::string> cellOf(const Context& at, const Place& p, std::size_t column) const;
  std::optional<std::string> totalFormula(const Context& at, const std::string& key, bool fraction) const;
  std::optional<std::string> expressionFormula(const Context& at, const core::Expression& e, bool fraction) const;
  // Where the first sheet of the field's table shows it, for the same year as
  // `column` of `sheet`; nothing on that sheet itself or when it does not show it.
  std::optional<std::pair<Place, std::size_t>> homeCell(std::size_t sheet, const std::string& key,
                                                        std::size_t column) const;
  std::optional<std::size_t> columnOfYear(std::size_t sheet, const QString& year) const;

  std::vector<SheetLayout> sheets_;
  std::vector<std::map<std::string, std::size_t>> shownFields_;   // per sheet: field key to grid row
  std::vector<std::map<const Element*, std::size_t>> gridRowOf_;  // per sheet
  std::vector<std::vector<QString>> years_;                       // per sheet: each column's year
};

}  // namespace fc::reports
