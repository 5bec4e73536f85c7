// "Take figures from term loans": the loan lines of the chosen projected years
// from the schedules of the company's term loans, in the company's unit; and
// the marks of the cells so filled, kept with the statement's figures.
#include <QLineEdit>
#include <QStringList>

#include "core/numbers.h"
#include "core/year_columns.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/loan_fill_marks.h"
#include "data/term_loan_table.h"
#include "input/year_column_screen.h"

namespace fc::input {

namespace {

// Title of every message box the fill shows, so each answer the user gives is seen as part of the
// same step.
const QString kTitle = QStringLiteral("Take figures from term loans");
// Dynamic properties on a cell: kMark says the cell was filled from the loans, and kMarkedFigure
// holds the figure written then, which keepMarkOf compares later values against.
const char* kMark = "filledFromLoans";
const char* kMarkedFigure = "loanFigure";

QString amountText(double v) {
  return QString::fromStdString(core::formatAmount(v));
}

// Names the filled figures for the year prompt, where they are joined with " and ".
QString figureName(core::LoanFigure f) {
  switch (f) {
    case core::LoanFigure::Interest:
      return QStringLiteral("term-loan interest");
    case core::LoanFigure::DueWithinYear:
      return QStringLiteral("instalments due within a year");
    case core::LoanFigure::TermPart:
      return QStringLiteral("term loans");
  }
  return {};
}

// Figures as the cells show them: two decimals.
bool sameFigure(double a, double b) {
  // Rounding both sides half-even to two decimals means, for example, 10.004 and 10.001 both
  // become 10.00 and count as the same figure.
  return core::roundHalfEven(a, 2) == core::roundHalfEven(b, 2);
}

// A planned write, gathered for every chosen year before any prompt, so that Cancel leaves every
// cell untouched.
struct LoanCell {
  QLineEdit* cell;
  double value;
  bool replaces;  // the cell holds another figure
};

}  // namespace

// A null cell counts as not filled.
bool YearColumnScreen::filledFromLoans(const QLineEdit* cell) {
  return cell && cell->property(kMark).toBool();
}

// The figure is stored on each call, or cleared when unmarking, but the colour and tooltip change
// only when the mark itself flips.
void YearColumnScreen::markFilled(QLineEdit* cell, bool filled, double figure) {
  if (!cell) return;
  cell->setProperty(kMarkedFigure, filled ? QVariant(figure) : QVariant());
  if (filledFromLoans(cell) == filled) return;
  cell->setProperty(kMark, filled);
  cell->setStyleSheet(filled ? QStringLiteral("QLineEdit { background: #fff3c4; }") : QString());
  cell->setToolTip(filled ? QStringLiteral("Taken from the term loans; typing here clears the mark.") : QString());
}

// Called for every value a marked cell takes; only a value that differs at two decimals from the
// filled figure drops the mark.
void YearColumnScreen::keepMarkOf(QLineEdit* cell, double figure) {
  if (filledFromLoans(cell) && !sameFigure(cell->property(kMarkedFigure).toDouble(), figure)) markFilled(cell, false);
}

// One item index per fill definition, in the order of set_.loanFills.
std::vector<int> YearColumnScreen::loanFillItems() const {
  std::vector<int> items;
  for (const LoanFillDef& f : set_.loanFills) items.push_back(set_.def->itemIndex(f.item));
  return items;
}

// One mark per marked cell in the saved columns, carrying the cell's current value as its figure
// and the year that yearOf gives for the column.
std::vector<data::LoanFillMark> YearColumnScreen::loanMarks(const std::function<int(int k)>& yearOf) const {
  std::vector<data::LoanFillMark> out;
  for (int k = cols_.firstSaved(); k <= cols_.last(); ++k)
    for (int item : loanFillItems())
      if (filledFromLoans(amountCell(item, k)))
        out.push_back({QString::fromStdString(set_.def->items[static_cast<std::size_t>(item)].column), yearOf(k),
                       values_[k].items[static_cast<std::size_t>(item)]});
  return out;
}

// A database error is shown and leaves every cell unmarked; a mark for a year outside the saved
// columns is skipped.
void YearColumnScreen::restoreLoanMarks() {
  if (set_.loanFills.empty()) return;
  std::vector<data::LoanFillMark> marks;
  try {
    marks = data::loanFillMarks(ctx_.db, cmpno_, QString::fromStdString(set_.def->table));
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), set_.noCompany.title, entry::MsgIcon::Critical);
    return;
  }
  for (const data::LoanFillMark& m : marks) {
    const int k = cols_.columnOfYear(m.year);
    if (k < 0 || !cols_.isSaved(k)) continue;
    for (int item : loanFillItems()) {
      // Stored column names are matched without regard to case.
      if (m.column.compare(QString::fromStdString(set_.def->items[static_cast<std::size_t>(item)].column),
                           Qt::CaseInsensitive) != 0)
        continue;
      // A figure changed by another road since the fill is no longer the loans'.
      const double now = values_[k].items[static_cast<std::size_t>(item)];
      if (sameFigure(now, m.figure)) markFilled(amountCell(item, k), true, now);
    }
  }
}

// Only writes into cells being edited, so Edit or a new entry must come first.
void YearColumnScreen::takeFromTermLoans() {
  if (!(editFlag_ || newEntry_)) {
    ctx_.messages->ok(QStringLiteral("Press Edit first: the figures go into the cells being edited."), kTitle,
                      entry::MsgIcon::Information);
    return;
  }
  std::vector<core::TermLoan> loans;
  std::optional<data::Company> company;
  try {
    company = data::CompanyTable(ctx_.db).find(cmpno_);
    loans = data::TermLoanTable(ctx_.db).all(cmpno_);
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kTitle, entry::MsgIcon::Critical);
    return;
  }
  if (!company || loans.empty()) {
    ctx_.messages->ok(QStringLiteral("The company has no term loans: enter them at Input > Term Loans."), kTitle,
                      entry::MsgIcon::Information);
    return;
  }
  // Only projected years are offered: from the year after cyear up to the year of the last column.
  const int first = cols_.cyear() + 1;
  const int last = cols_.year(cols_.last());
  if (last < first) return;

  // Offered years are those of saved columns on or after first.
  std::vector<int> offered;
  for (int k = 0; k < cols_.count(); ++k)
    if (cols_.year(k) >= first && cols_.isSaved(k)) offered.push_back(cols_.year(k));
  QStringList figures;
  for (const LoanFillDef& f : set_.loanFills) figures << figureName(f.figure);
  const std::optional<std::vector<int>> chosen =
      ctx_.messages->chooseYears({QStringLiteral("Take the %1 of the years ticked from the term loans.")
                                      .arg(figures.join(QStringLiteral(" and "))),
                                  kTitle, offered, QStringLiteral("FrmLoanFillYears")});
  if (!chosen || chosen->empty()) return;

  // The schedule is in rupees; with a unit of 1,00,000, for example, 4,71,577.30 becomes 4.72.
  const double unit = core::rupeesPerUnit(company->amtin.trimmed().toStdString());
  const std::vector<core::LoanYear> years = core::termLoanYears(loans, first, last);
  std::vector<LoanCell> fills;
  QStringList replaced;
  for (int year : *chosen) {
    const int k = cols_.columnOfYear(year);
    if (year < first || year > last || k < 0 || !cols_.isSaved(k)) continue;
    // termLoanYears runs from first, so year - first indexes it; the check above keeps the index
    // in range.
    const core::LoanYear& y = years[static_cast<std::size_t>(year - first)];
    for (const LoanFillDef& f : set_.loanFills) {
      const int item = set_.def->itemIndex(f.item);
      QLineEdit* cell = amountCell(item, k);
      if (!cell) continue;
      const double value = core::roundHalfEven(core::loanFigure(y, f.figure) / unit, 2);
      const double now = values_[k].items[static_cast<std::size_t>(item)];
      // A zero cell counts as empty, and the comparison is on the shown text, so a figure equal at
      // two decimals is not a replacement.
      const bool replaces = now != 0 && amountText(now) != amountText(value);
      fills.push_back({cell, value, replaces});
      if (replaces)
        replaced
            << QStringLiteral("%1, %2: %3 becomes %4")
                   .arg(QString::fromStdString(core::yearLabel(year)),
                        QString::fromStdString(set_.def->items[static_cast<std::size_t>(item)].caption).simplified(),
                        amountText(now), amountText(value));
    }
  }
  bool replace = true;
  // At most twelve replacements are listed: with fifteen, twelve are shown followed by "... and 3
  // more".
  if (!replaced.isEmpty()) {
    const QString text =
        QStringLiteral(
            "These cells hold other figures:\n\n%1\n\nYes: replace them. No: fill only the empty cells. "
            "Cancel: change nothing.")
            .arg(replaced.mid(0, 12).join(QLatin1Char('\n')) +
                 (replaced.size() > 12 ? QStringLiteral("\n... and %1 more").arg(replaced.size() - 12) : QString()));
    const entry::MsgAnswer a =
        ctx_.messages->show({text, kTitle, entry::MsgIcon::Question, entry::MsgButtons::YesNoCancel});
    if (a == entry::MsgAnswer::Cancel) return;
    // No leaves replace false, so only the fills that replace nothing are written below.
    replace = a == entry::MsgAnswer::Yes;
  }
  // setCellText triggers amountChanged, which recomputes totals and may drop an old mark;
  // markFilled then sets the mark again with the new figure.
  for (const LoanCell& f : fills) {
    if (f.replaces && !replace) continue;
    setCellText(f.cell, amountText(f.value));
    markFilled(f.cell, true, f.value);
    unsaved_ = true;
  }
}

}  // namespace fc::input
