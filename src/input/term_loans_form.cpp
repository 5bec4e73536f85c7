/*
 * Edits a company's term loans in a grid with one line per loan, and below it shows their
 * interest, repayment and balances for each year from cyear - 2 through cyear + noofyear.
 * showCompany loads the lines and the EMI calculator's loans with loading_ set, so itemChanged
 * marks nothing unsaved. ids_ keeps each line's stored id in row order. Each edit of a line or a
 * choice box, and each move of the current cell, reruns refreshYears, which parses the lines
 * afresh. Save parses every line, stops at the first that fails, replaces the company's loans
 * under guard_ and reloads.
 */
#include "input/term_loans_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/report/indian_format.h"
#include "core/statements/term_loan_entry.h"
#include "core/year_columns.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/loan_table.h"
#include "data/term_loan_table.h"
#include "entry/command_buttons.h"
#include "entry/messages.h"
#include "entry/save_conflict.h"
#include "input/screen_reads.h"

namespace fc::input {

namespace {

const QString kTitle = QStringLiteral("Term Loans");

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Rupees as the statements' prints show them: 4,71,577.30.
QString shown(double v) {
  return QString::fromStdString(core::formatIndian(v, 2));
}

QTableWidgetItem* figure(double v) {
  auto* item = new QTableWidgetItem(shown(v));
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

QComboBox* choice(const QStringList& items, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItems(items);
  return box;
}

}  // namespace

TermLoansForm::TermLoansForm(entry::AppContext& ctx, QWidget* parent)
    : CompanyListsScreen(ctx, QStringLiteral("FrmTermLoans"), QStringLiteral("Input : Term Loans"), kTitle, parent) {
  QVBoxLayout* v = lists();
  v->addWidget(new QLabel(QStringLiteral("Loans as sanctioned, amounts in rupees; the first instalment is the first "
                                         "payment, interest only during a moratorium."),
                          data_));
  loans_ = new QTableWidget(0, Columns, data_);
  loans_->setObjectName(QStringLiteral("GrdLoans"));
  loans_->setHorizontalHeaderLabels(
      {QStringLiteral("Lender"), QStringLiteral("Purpose"), QStringLiteral("Amount (Rs.)"),
       QStringLiteral("First instalment"), QStringLiteral("Rate %"), QStringLiteral("Instalments"),
       QStringLiteral("Moratorium (months)"), QStringLiteral("Repayment"), QStringLiteral("Frequency")});
  // Widths set once: sizing to the contents on every change would measure each
  // line's choice boxes again, and was most of the time the screen took to open.
  loans_->horizontalHeader()->setSectionResizeMode(Lender, QHeaderView::Stretch);
  loans_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // "Equal principal" fits its box, and 99,99,99,999.99 its amount.
  const int widths[] = {0, 140, 120, 105, 60, 85, 135, 130, 100};
  for (int c = Purpose; c < Columns; ++c) loans_->setColumnWidth(c, widths[c]);
  v->addWidget(loans_, 2);

  auto* add = entry::commandButton(QStringLiteral("&Add Loan"), QStringLiteral("CmdAdd"), data_);
  auto* remove = entry::commandButton(QStringLiteral("&Remove Loan"), QStringLiteral("CmdRemove"), data_);
  emiLoans_ = new QComboBox(data_);
  emiLoans_->setObjectName(QStringLiteral("CmbEmiLoans"));
  emiLoans_->setMinimumContentsLength(24);
  auto* copy = entry::commandButton(QStringLiteral("Copy from &EMI Calculator"), QStringLiteral("CmdCopyEmi"), data_);
  auto* row = new QHBoxLayout;
  row->addWidget(add);
  row->addWidget(remove);
  row->addStretch(1);
  row->addWidget(new QLabel(QStringLiteral("EMI calculator loan:"), data_));
  row->addWidget(emiLoans_);
  row->addWidget(copy);
  v->addLayout(row);

  yearsCaption_ = new QLabel(data_);
  v->addWidget(yearsCaption_);
  years_ = new QTableWidget(0, 6, data_);
  years_->setObjectName(QStringLiteral("GrdYears"));
  years_->setHorizontalHeaderLabels({QStringLiteral("Financial year"), QStringLiteral("Interest"),
                                     QStringLiteral("Principal repaid"), QStringLiteral("Balance on 31 March"),
                                     QStringLiteral("Due within a year"), QStringLiteral("Beyond a year")});
  years_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  years_->verticalHeader()->hide();
  v->addWidget(years_, 3);

  addSaveAndClose();
  // The screen keeps the size its loans and years need from the start, so the
  // window need not grow once a company is chosen.
  setMinimumSize(1120, 620);

  // A new line is empty, so it is made current and opened at once for typing its lender.
  connect(add, &QPushButton::clicked, this, [this] {
    addLoan({});
    loans_->setCurrentCell(loans_->rowCount() - 1, Lender);
    loans_->editItem(loans_->item(loans_->rowCount() - 1, Lender));
  });
  connect(remove, &QPushButton::clicked, this, &TermLoansForm::removeLoan);
  connect(copy, &QPushButton::clicked, this, &TermLoansForm::copyEmiLoan);
  connect(loans_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Changes made while loading_ is set, by loading a company or by regrouping an amount, neither
    // mark the screen unsaved nor refresh the years.
    if (loading_) return;
    unsaved_ = true;
    if (item->column() == Amount) showAmountGrouped(item);
    refreshYears();
  });
  connect(loans_, &QTableWidget::currentCellChanged, this, [this] { refreshYears(); });
}

void TermLoansForm::showCompany(int cmpno) {
  const std::optional<data::Company> c = findCompany(ctx_, cmpno, kTitle);
  if (!c) return;
  cmpno_ = cmpno;
  // The schedule runs from two years before the current year to the last projected year. For
  // example, cyear 2024 with 5 years gives 2022 to 2029.
  firstYear_ = c->cyear - 2;
  lastYear_ = c->cyear + c->noofyear;
  cname_->setText(c->cmpname.trimmed());
  data_->setVisible(true);
  // loading_ stays set through the clear and the reload, so the itemChanged signals these raise
  // are ignored. A DbError is caught inside, so loading_ is still cleared below.
  loading_ = true;
  loans_->setRowCount(0);
  ids_.clear();
  emiLoans_->clear();
  try {
    // The versions are read before the loans, so a save is checked against the state that was
    // loaded.
    guard_.versions = data::readVersions(ctx_.db, QStringLiteral("TERMLOAN"), cmpno);
    for (const core::TermLoan& l : data::TermLoanTable(ctx_.db).all(cmpno)) addLoan(l);
    for (const data::Loan& l : data::LoanTable(ctx_.db).all())
      emiLoans_->addItem(QStringLiteral("%1: %2, Rs. %3").arg(l.srno, l.name.trimmed(), shown(l.amount)), l.srno);
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kTitle, entry::MsgIcon::Critical);
  }
  loading_ = false;
  unsaved_ = false;
  refreshYears();
}

void TermLoansForm::setLine(int row, const core::TermLoan& loan) {
  const core::TermLoanTexts t = core::termLoanTexts(loan);
  // A zero amount leaves the amount and rate empty, and a zero tenure leaves the instalments
  // empty, so a blank line shows no zeros.
  const QString texts[] = {q(t.lender),
                           q(t.purpose),
                           loan.amount > 0 ? q(t.amount) : QString(),
                           q(t.firstInstalment),
                           loan.amount > 0 ? q(t.rate) : QString(),
                           loan.tenure > 0 ? q(t.tenure) : QString(),
                           q(t.moratorium)};
  // The first seven columns are text items in the same order as texts, Lender through Moratorium;
  // Method and Frequency are choice boxes set as cell widgets.
  for (int c = Lender; c <= Moratorium; ++c) loans_->setItem(row, c, new QTableWidgetItem(texts[c]));
  auto* method = choice({QStringLiteral("EMI"), QStringLiteral("Equal principal")}, loans_);
  method->setCurrentIndex(loan.method == core::Repayment::Emi ? 0 : 1);
  auto* frequency = choice({QStringLiteral("Monthly"), QStringLiteral("Quarterly")}, loans_);
  frequency->setCurrentIndex(loan.frequency == core::Frequency::Monthly ? 0 : 1);
  loans_->setCellWidget(row, Method, method);
  loans_->setCellWidget(row, Frequency, frequency);
  for (QComboBox* box : {method, frequency})
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      unsaved_ = true;
      refreshYears();
    });
}

void TermLoansForm::addLoan(const core::TermLoan& loan) {
  // loading_ is restored to its earlier value rather than cleared, so an addLoan called from
  // showCompany stays inside that load. Only an add outside a load marks the screen unsaved and
  // refreshes the years.
  const bool wasLoading = loading_;
  loading_ = true;
  const int row = loans_->rowCount();
  loans_->insertRow(row);
  // ids_ grows with the rows, so row r's stored id is ids_[r]; a new line carries the id of a
  // default TermLoan.
  ids_.push_back(loan.id);
  setLine(row, loan);
  loading_ = wasLoading;
  if (!loading_) {
    unsaved_ = true;
    refreshYears();
  }
}

void TermLoansForm::copyEmiLoan() {
  // An empty list means the EMI calculator holds no loans.
  if (emiLoans_->currentIndex() < 0) {
    ctx_.messages->ok(QStringLiteral("The EMI calculator holds no loan to copy."), kTitle, entry::MsgIcon::Information);
    return;
  }
  try {
    const std::optional<data::Loan> l = data::LoanTable(ctx_.db).find(emiLoans_->currentData().toString());
    // A loan that is gone since the list was filled copies nothing and shows no message.
    if (!l) return;
    core::TermLoan t;
    // The lender is the loan's name, followed by its type in brackets when it has one.
    t.lender = (l->name.trimmed() +
                (l->loanType.trimmed().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(l->loanType.trimmed())))
                   .toStdString();
    t.purpose = l->loanNumber.trimmed().toStdString();
    t.amount = l->amount;
    // A start date that does not parse leaves the first instalment as a default CalendarDate.
    t.firstInstalment = core::parseDateText(l->startDate.trimmed().toStdString()).value_or(core::CalendarDate{});
    t.rate = l->rate;
    t.tenure = l->tenure;
    addLoan(t);
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kTitle, entry::MsgIcon::Critical);
  }
}

void TermLoansForm::removeLoan() {
  const int row = loans_->currentRow();
  if (row < 0) return;
  const QString lender = loans_->item(row, Lender) ? loans_->item(row, Lender)->text().trimmed() : QString();
  if (!ctx_.messages->yes(
          QStringLiteral("Remove the loan %1?").arg(lender.isEmpty() ? QString::number(row + 1) : lender), kTitle))
    return;
  loans_->removeRow(row);
  // ids_ is erased at the same row, so it stays aligned with the grid.
  ids_.erase(ids_.begin() + row);
  unsaved_ = true;
  refreshYears();
}

void TermLoansForm::showAmountGrouped(QTableWidgetItem* item) {
  // An amount typed without commas, or with them elsewhere, shows as the
  // others do; one that is no amount stays as typed, for the save to name.
  const std::optional<double> amount = core::sanctionedAmount(item->text().toStdString());
  // The text is rewritten only when grouping changes it, and under loading_, so the itemChanged
  // this raises does not come back into this method.
  if (!amount || shown(*amount) == item->text()) return;
  loading_ = true;
  item->setText(shown(*amount));
  loading_ = false;
}

core::TermLoanTexts TermLoansForm::lineTexts(int r) const {
  auto text = [&](int c) { return loans_->item(r, c) ? loans_->item(r, c)->text().toStdString() : std::string(); };
  core::TermLoanTexts t{text(Lender), text(Purpose), text(Amount),    text(FirstInstalment),
                        text(Rate),   text(Tenure),  text(Moratorium)};
  // A missing choice box counts as EMI or Monthly, the first item of each box.
  auto* method = qobject_cast<QComboBox*>(loans_->cellWidget(r, Method));
  auto* frequency = qobject_cast<QComboBox*>(loans_->cellWidget(r, Frequency));
  t.method = method && method->currentIndex() == 1 ? core::Repayment::EqualPrincipal : core::Repayment::Emi;
  t.frequency = frequency && frequency->currentIndex() == 1 ? core::Frequency::Quarterly : core::Frequency::Monthly;
  return t;
}

std::optional<std::vector<core::TermLoan>> TermLoansForm::typedLoans() {
  std::vector<core::TermLoan> out;
  for (int r = 0; r < loans_->rowCount(); ++r) {
    auto loan = core::termLoanFromTexts(lineTexts(r));
    // The first line that does not parse is made current and named by its number, counted from 1,
    // with the reason. Nothing is returned, so Save writes none of the lines.
    if (auto* problem = std::get_if<std::string>(&loan)) {
      loans_->setCurrentCell(r, Lender);
      ctx_.messages->ok(QStringLiteral("Loan %1: %2").arg(r + 1).arg(q(*problem)), kTitle, entry::MsgIcon::Information);
      return std::nullopt;
    }
    // Each parsed loan takes its line's stored id, so replaceAll can tell kept loans from new
    // ones.
    std::get<core::TermLoan>(loan).id = ids_[static_cast<std::size_t>(r)];
    out.push_back(std::get<core::TermLoan>(loan));
  }
  return out;
}

bool TermLoansForm::Save() {
  // With no company shown there is nothing to save, and this counts as success.
  if (cmpno_ == 0) return true;
  const std::optional<std::vector<core::TermLoan>> typed = typedLoans();
  if (!typed) return false;
  try {
    const entry::SaveOutcome outcome = entry::saveAskingOnConflict(
        ctx_, kTitle, guard_, [&] { data::TermLoanTable(ctx_.db).replaceAll(cmpno_, *typed, &guard_); },
        [this] { showCompany(cmpno_); });
    if (outcome != entry::SaveOutcome::Saved) return false;
  } catch (const data::DbError& e) {
    ctx_.messages->figuresNotSaved(e.message(), kTitle);
    return false;
  }
  // After a save the company is reloaded, which brings new ids and versions and leaves nothing
  // unsaved.
  showCompany(cmpno_);
  return true;
}

void TermLoansForm::refreshYears() {
  // Nothing is drawn before a company is chosen or when the year range is empty.
  if (cmpno_ == 0 || lastYear_ < firstYear_) return;
  // The line chosen alone, or every line that can be scheduled.
  std::vector<core::TermLoan> loans;
  // With a current row, only that line's loan is kept: lines gathered before it are cleared and
  // the loop stops there. With no current row, currentRow gives -1 and every line that parses is
  // scheduled. A current line that does not parse leaves the schedule empty and says so in the
  // caption.
  const int chosen = loans_->currentRow();
  QString caption = QStringLiteral("All loans by financial year (Rs.)");
  for (int r = 0; r < loans_->rowCount(); ++r) {
    const auto loan = core::termLoanFromTexts(lineTexts(r));
    if (r == chosen) {
      loans.clear();
      if (const auto* l = std::get_if<core::TermLoan>(&loan)) loans.push_back(*l);
      caption = QStringLiteral("Loan %1 by financial year (Rs.)").arg(r + 1) +
                (loans.empty() ? QStringLiteral(": its terms are not complete") : QString());
      break;
    }
    if (const auto* l = std::get_if<core::TermLoan>(&loan)) loans.push_back(*l);
  }
  yearsCaption_->setText(caption);
  const std::vector<core::LoanYear> years = core::termLoanYears(loans, firstYear_, lastYear_);
  years_->setRowCount(static_cast<int>(years.size()));
  for (int i = 0; i < static_cast<int>(years.size()); ++i) {
    const core::LoanYear& y = years[static_cast<std::size_t>(i)];
    auto* label = new QTableWidgetItem(q(core::yearLabel(y.year)));
    label->setFlags(label->flags() & ~Qt::ItemIsEditable);
    years_->setItem(i, 0, label);
    years_->setItem(i, 1, figure(y.interest));
    years_->setItem(i, 2, figure(y.principal));
    years_->setItem(i, 3, figure(y.closing));
    years_->setItem(i, 4, figure(y.dueNext));
    // The last column is termPart, the balance falling due beyond a year.
    years_->setItem(i, 5, figure(y.termPart()));
  }
}

QWidget* createTermLoans(entry::AppContext& ctx) {
  return new TermLoansForm(ctx);
}

}  // namespace fc::input
