#pragma once
// A workbook read back as a spreadsheet program reads it: every sheet's cells
// with their values, formulas and number formats, the conditional formats
// that change a cell's format, and a small evaluator for the formula forms
// the export writes (cell names on this or another sheet, numbers, "texts",
// + - * /, comparisons, IF, ABS, MIN, MAX, ROUND), so that a test can re-key
// a figure and see what a total becomes.
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace fc::test {

struct WorkbookCell {
  QString value;    // the number, the text, or a formula's cached result
  QString formula;  // without "="; empty for a plain value
  QString format;   // the cell's own number format code, "General" without one
  bool text = false;
};

struct ConditionalFormat {
  QString firstCell;   // the cell the condition names, for the range's first cell
  QStringList ranges;  // "B6:G9"
  QString condition;
  QString format;
};

struct WorkbookSheet {
  QString name;
  QMap<QString, WorkbookCell> cells;
  std::vector<ConditionalFormat> conditionalFormats;  // in the order they apply
  QMap<QString, QString> links;                       // cell to the location it links to
};

struct WorkbookFile {
  std::vector<WorkbookSheet> sheets;
  const WorkbookSheet* sheet(const QString& name) const;
};

WorkbookFile readWorkbook(const QString& xlsx);

// The reference of the cell whose column A holds `caption` on a sheet, in
// column `column` (1 is B); empty when no row has that caption.
QString cellOfCaption(const WorkbookSheet& sheet, const QString& caption, int column, int occurrence = 0);

using FormulaValue = std::variant<double, QString>;

// Evaluates cells as a spreadsheet would, formulas from their cells' values,
// with the figures re-keyed by set() in place of the stored ones.
class FormulaEvaluator {
 public:
  explicit FormulaEvaluator(const WorkbookFile& book) : book_(book) {}
  void set(const QString& sheet, const QString& cell, double value) { keyed_[sheet + '!' + cell] = value; }
  FormulaValue cell(const QString& sheet, const QString& cell) const;
  FormulaValue evaluate(const QString& sheet, const QString& formula) const;

 private:
  const WorkbookFile& book_;
  QMap<QString, double> keyed_;
};

// What a spreadsheet shows for a number under a format code, by Excel's rules
// for the codes the export writes: the first section for zero and above, the
// second for negatives (shown without their sign, which the section writes
// itself); digits fill the placeholders from the right, more digits than
// placeholders go to the first one; "\x" and "text" are literal, "%" shows
// the number times 100. Anything else is not read: "?" comes back.
QString spreadsheetShows(const QString& code, double value);

// The format a cell shows in: that of the first conditional format whose
// condition holds for it, else its own.
QString shownFormat(const WorkbookFile& book, const WorkbookSheet& sheet, const QString& cell, double value);

}  // namespace fc::test
