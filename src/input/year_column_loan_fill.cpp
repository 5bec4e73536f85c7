// "Take figures from term loans": the loan lines of the projected years from
// the schedules of the company's term loans, in the company's unit.
#include <QLineEdit>
#include <QStringList>

#include "core/numbers.h"
#include "core/year_columns.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/term_loan_table.h"
#include "input/year_column_screen.h"

namespace fc::input {

namespace {

const QString kTitle = QStringLiteral("Take figures from term loans");
const char* kMark = "filledFromLoans";

QString amountText(double v) {
  return QString::fromStdString(core::formatAmount(v));
}

struct LoanCell {
  QLineEdit* cell;
  double value;
  bool replaces;  // the cell holds another figure
};

}  // namespace

bool YearColumnScreen::filledFromLoans(const QLineEdit* cell) {
  return cell && cell->property(kMark).toBool();
}

void YearColumnScreen::markFilled(QLineEdit* cell, bool filled) {
  if (!cell || filledFromLoans(cell) == filled) return;
  cell->setProperty(kMark, filled);
  cell->setStyleSheet(filled ? QStringLiteral("QLineEdit { background: #fff3c4; }") : QString());
  cell->setToolTip(filled ? QStringLiteral("Taken from the term loans; typing here clears the mark.") : QString());
}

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
  const int first = cols_.cyear() + 1;
  const int last = cols_.year(cols_.last());
  if (last < first) return;
  const double unit = core::rupeesPerUnit(company->amtin.trimmed().toStdString());
  const std::vector<core::LoanYear> years = core::termLoanYears(loans, first, last);

  std::vector<LoanCell> fills;
  QStringList replaced;
  for (int k = 0; k < cols_.count(); ++k) {
    const int year = cols_.year(k);
    if (year < first || !cols_.isSaved(k)) continue;
    const core::LoanYear& y = years[static_cast<std::size_t>(year - first)];
    for (const LoanFillDef& f : set_.loanFills) {
      const int item = set_.def->itemIndex(f.item);
      QLineEdit* cell = amountCell(item, k);
      if (!cell) continue;
      const double value = core::roundHalfEven(core::loanFigure(y, f.figure) / unit, 2);
      const double now = values_[k].items[static_cast<std::size_t>(item)];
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
    replace = a == entry::MsgAnswer::Yes;
  }
  for (const LoanCell& f : fills) {
    if (f.replaces && !replace) continue;
    setCellText(f.cell, amountText(f.value));
    markFilled(f.cell, true);
    unsaved_ = true;
  }
}

}  // namespace fc::input
