/*
 * Runs the loan master screen: a register of loans read from the database, shown one at a time,
 * plus a form whose amount, rate, tenure and start date drive a repayment schedule in a grid and
 * in totals fields. In browse mode the fields are locked and Add, Edit and Delete work; in entry
 * mode (adding_ or editing_) the fields open and only Save works. move and closeEvent pass an
 * unfinished entry through saveRecord before they act. loans_ holds the register and current_ the
 * index of the loan shown, and reload refreshes both. Each change of amount, rate, tenure or date
 * recomputes the schedule through loanCal, and saving stores the schedule lines with the loan,
 * checked against other users' changes through guard_.
 */
#include "utilities/loan_mast.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/numbers.h"
#include "core/report/indian_format.h"
#include "data/db_error.h"
#include "entry/cell_behaviour.h"
#include "entry/command_buttons.h"
#include "entry/messages.h"
#include "entry/preview_opening.h"
#include "entry/save_conflict.h"
#include "reports/jobs/loan_print.h"

namespace fc::utilities {

namespace {

const QString kInfoTitle = QStringLiteral("Velmora's Info..");
const QString kAlertTitle = QStringLiteral("Velmora's Alert..");
const QString kEmptyDate = QStringLiteral("__/__/____");
constexpr int kTwipsPerPixel = 15;  // at 96 dots an inch

QString text(double v) {
  return QString::fromStdString(core::numberToText(v));
}

// Amounts show their digits grouped; the grouping is no part of the number.
double number(const QLineEdit* e) {
  // Commas are stripped before parsing, so "1,00,000.50" is read as "100000.50".
  return core::textToNumber(e->text().trimmed().remove(QLatin1Char(',')).toStdString());
}

// An amount in rupees as the screen shows it: Indian grouping, two decimals (1,00,000.00).
QString money(double v) {
  return QString::fromStdString(core::formatIndian(v, 2));
}

}  // namespace

const QStringList& loanTypes() {
  static const QStringList types = {QStringLiteral("Mandali / Soc."), QStringLiteral("Comp Loan"),
                                    QStringLiteral("Festival Adv."),  QStringLiteral("CPF Loan"),
                                    QStringLiteral("PF Loan"),        QStringLiteral("Advance"),
                                    QStringLiteral("Auto"),           QStringLiteral("TW"),
                                    QStringLiteral("Home"),           QStringLiteral("Personal"),
                                    QStringLiteral("FD-OD"),          QStringLiteral("CC"),
                                    QStringLiteral("Term Loan"),      QStringLiteral("Working Capital Term Loan"),
                                    QStringLiteral("Vehicle Loan"),   QStringLiteral("Other")};
  return types;
}

// Digits and backspace (0x08) always pass. A dot passes only after some text and when none is
// there yet, so ".5" and "1.2.3" can't be typed. A minus passes only into an empty field. Example:
// with "12" a dot is accepted; with "12.5" it is refused.
bool LoanMast::oneDot(QChar key, const QString& current) {
  if (key.isDigit() || key == QChar(0x08)) return true;
  if (key == QLatin1Char('.')) return !current.isEmpty() && !current.contains(QLatin1Char('.'));
  if (key == QLatin1Char('-')) return current.isEmpty();
  return false;
}

// buildFields makes the widgets, and loanCal then gives the grid its nine columns before any loan
// is shown. reload reads the register, and the last loan is put on screen; its setText calls fire
// the change handlers, which compute its schedule. lockAll and browseButtons leave the screen in
// browse mode.
LoanMast::LoanMast(entry::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setWindowTitle(QStringLiteral("Loan Master.."));
  buildFields();
  loanCal();
  reload();
  if (!loans_.empty()) {
    current_ = static_cast<int>(loans_.size()) - 1;
    showCurrent();
  }
  lockAll();
  browseButtons();
}

void LoanMast::buildFields() {
  auto* outer = new QVBoxLayout(this);
  auto* details = new QGroupBox(QStringLiteral("Loan Details"), this);
  details->setObjectName(QStringLiteral("Frame1"));
  auto* form = new QGridLayout(details);
  // Each logical column takes two grid columns, label then field: column 1 puts labels in grid
  // column 2 and fields in grid column 3.
  auto edit = [&](const char* name, const char* caption, int row, int column) {
    auto* e = new QLineEdit(details);
    e->setObjectName(QLatin1String(name));
    form->addWidget(new QLabel(QLatin1String(caption), details), row, column * 2);
    form->addWidget(e, row, column * 2 + 1);
    return e;
  };
  srno_ = edit("txtSRNO", "Sr. No.", 0, 0);
  name_ = edit("txtName", "Name", 1, 0);
  loanNo_ = edit("txtLNO", "Loan No.", 2, 0);
  type_ = new QComboBox(details);
  type_->setObjectName(QStringLiteral("txtLTYPE"));
  type_->addItems(loanTypes());
  // Index -1 means no type is chosen; saveRecord then passes an empty type to the entry check.
  type_->setCurrentIndex(-1);
  form->addWidget(new QLabel(QStringLiteral("Loan Type"), details), 3, 0);
  form->addWidget(type_, 3, 1);
  amount_ = edit("txtLAMT", "Loan Amount", 4, 0);
  date_ = edit("txtLDT", "Loan Starting Date", 5, 0);
  // The mask shows unfilled places as '_'; dates are read through displayText, which keeps those
  // blanks.
  date_->setInputMask(QStringLiteral("99/99/9999;_"));
  rate_ = edit("txtRT", "Rate of Int. (In \"%\")", 0, 1);
  tenure_ = edit("txtTENUR", "Tenure (In Months)", 1, 1);
  // The count of monthly payments sits by the tenure, apart from the rupee figures below it.
  totalPayments_ = edit("txtTotPayments", "No. of Payments", 2, 1);
  emi_ = edit("txtEMI", "EMI (Rs.)", 3, 1);
  totalInterest_ = edit("txtTotInt", "Total Interest (Rs.)", 4, 1);
  totalPrincipal_ = edit("txtTotPrnc", "Total Principal (Rs.)", 5, 1);
  totalDue_ = edit("txtTotDue", "Total Due (Rs.)", 6, 1);
  // Computed: never typed over.
  for (QLineEdit* e : {srno_, emi_, totalInterest_, totalPayments_, totalPrincipal_, totalDue_}) e->setReadOnly(true);
  outer->addWidget(details);

  auto* records = new QGroupBox(this);
  records->setObjectName(QStringLiteral("Frame3"));
  add_ = entry::commandButton(QStringLiteral("&ADD"), QStringLiteral("cmdadd"), records);
  edit_ = entry::commandButton(QStringLiteral("&EDIT"), QStringLiteral("cmdedit"), records);
  save_ = entry::commandButton(QStringLiteral("&SAVE"), QStringLiteral("CmdSave"), records);
  delete_ = entry::commandButton(QStringLiteral("&DELETE"), QStringLiteral("cmddelete"), records);
  auto* first = entry::commandButton(QStringLiteral("&FIRST"), QStringLiteral("cmdfirst"), records);
  auto* prev = entry::commandButton(QStringLiteral("&PREV"), QStringLiteral("cmdprev"), records);
  auto* next = entry::commandButton(QStringLiteral("&NEXT"), QStringLiteral("cmdnext"), records);
  auto* last = entry::commandButton(QStringLiteral("LAS&T"), QStringLiteral("cmdlast"), records);
  auto* close = entry::commandButton(QStringLiteral("C&LOSE"), QStringLiteral("cmdclose"), records);
  records->setLayout(entry::centredButtonRow({add_, edit_, save_, delete_, first, prev, next, last, close}, 70));
  outer->addWidget(records);

  auto* calculate = entry::commandButton(QStringLiteral("Calc&ulate"), QStringLiteral("CmdLoan"), this);
  auto* print = entry::commandButton(QStringLiteral("P&rint Schedule"), QStringLiteral("CmdPrint"), this);
  outer->addLayout(entry::centredButtonRow({calculate, print}, 120));

  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("GR"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  grid_->setMinimumHeight(260);
  outer->addWidget(grid_, 1);

  connect(add_, &QPushButton::clicked, this, &LoanMast::addRecord);
  connect(edit_, &QPushButton::clicked, this, &LoanMast::editRecord);
  // Save acts only in entry mode; browseButtons also disables the button outside it.
  connect(save_, &QPushButton::clicked, this, [this] {
    if (adding_ || editing_) saveRecord();
  });
  connect(delete_, &QPushButton::clicked, this, &LoanMast::deleteRecord);
  connect(first, &QPushButton::clicked, this, [this] { move(Move::First); });
  connect(prev, &QPushButton::clicked, this, [this] { move(Move::Previous); });
  connect(next, &QPushButton::clicked, this, [this] { move(Move::Next); });
  connect(last, &QPushButton::clicked, this, [this] { move(Move::Last); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(calculate, &QPushButton::clicked, this, &LoanMast::calculate);
  connect(print, &QPushButton::clicked, this, &LoanMast::printSchedule);
  connect(amount_, &QLineEdit::textChanged, this, &LoanMast::amountChanged);
  // A typed amount shows grouped once left, as the figures computed from it.
  connect(amount_, &QLineEdit::editingFinished, this, [this] {
    // Only an editable field holding a value core::isLoanAmount accepts is regrouped. The new text
    // fires amountChanged again, and number() reads it the same because the commas are stripped.
    if (!amount_->isReadOnly() && core::isLoanAmount(number(amount_))) amount_->setText(money(number(amount_)));
  });
  connect(rate_, &QLineEdit::textChanged, this, &LoanMast::rateChanged);
  connect(tenure_, &QLineEdit::textChanged, this, &LoanMast::tenureChanged);
  // A date that parses recomputes; anything else, including a half-filled mask, empties the grid.
  connect(date_, &QLineEdit::textChanged, this, [this] { validDate() ? loanCal() : clearGrid(); });

  // Enter, Down and Up move between the fields; the key checks of each field
  // run before them.
  for (QLineEdit* e : {name_, loanNo_, amount_, rate_, date_})
    entry::CellBehaviour::attach(e, {entry::kTextField, {}, {}, {}, {}});
  // tenure_ gets this form's filter but no CellBehaviour: its Enter is handled in eventFilter,
  // which saves or moves to ADD.
  for (QObject* o : {static_cast<QObject*>(amount_), static_cast<QObject*>(rate_), static_cast<QObject*>(tenure_),
                     static_cast<QObject*>(date_), static_cast<QObject*>(type_)})
    o->installEventFilter(this);
}

// Returning true swallows the key. Keys with no printable text, such as arrows and backspace, pass
// on. Amount and rate take keys numericKeyAllowed accepts, never a minus, and at most one dot by
// oneDot. Tenure takes digits only, and the date and type take digits that numericKeyAllowed also
// accepts. Example: typing '.' into a rate of "7.5" is refused.
bool LoanMast::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == type_ && type_->isEnabled() && isVisible() &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // The list drops down on entry (not again when it closes): the type is picked from it.
    QMetaObject::invokeMethod(type_, &QComboBox::showPopup, Qt::QueuedConnection);
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // Enter in tenure ends the form: in entry mode it saves, otherwise focus goes to ADD. The key is
  // swallowed either way.
  if (watched == tenure_ && enter) {
    if (adding_ || editing_)
      saveRecord();
    else
      add_->setFocus();
    return true;
  }
  const QString typed = key->text();
  if (typed.isEmpty() || !typed.at(0).isPrint()) return QWidget::eventFilter(watched, event);
  const QChar c = typed.at(0);
  bool allowed = entry::numericKeyAllowed(c);
  if (watched == amount_ || watched == rate_)
    allowed = allowed && c != QLatin1Char('-') && oneDot(c, static_cast<QLineEdit*>(watched)->text());
  else if (watched == tenure_)
    allowed = c.isDigit();  // whole months
  else if (watched == date_ || watched == type_)
    allowed = allowed && c.isDigit();
  return !allowed;
}

void LoanMast::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Each showing places the parent widget at its own parent's top-left; a form without a parent is
  // not moved.
  if (QWidget* frame = parentWidget()) frame->move(0, 0);
}

core::LoanTerms LoanMast::terms() const {
  core::LoanTerms t;
  t.amount = number(amount_);
  t.rate = number(rate_);
  // The cast keeps whole months: 12.9 becomes 12.
  t.tenure = static_cast<int>(number(tenure_));
  // A date that doesn't parse leaves the start fields at their LoanTerms defaults.
  if (const auto d = core::parseDateText(date_->displayText().trimmed().toStdString())) {
    t.startYear = d->year;
    t.startMonth = d->month;
    t.startDay = d->day;
  }
  return t;
}

bool LoanMast::validDate() const {
  return core::parseDateText(date_->displayText().trimmed().toStdString()).has_value();
}

QString LoanMast::shownSerial() const {
  return srno_->text().trimmed();
}

// Items and headers are wiped, then nine columns are rebuilt. Widths are converted from twips: 800
// / 15 gives 53 pixels for the serial column, and 1500 / 15 gives 100 for the rest. Extra Payment
// and Total Payment (columns 4 and 5) are hidden, and loanCal never fills them.
void LoanMast::clearGrid() {
  grid_->clear();
  grid_->setRowCount(0);
  grid_->setColumnCount(9);
  grid_->setHorizontalHeaderLabels(
      {QStringLiteral("SR.NO."), QStringLiteral("Payment Date"), QStringLiteral("Beginning Bal"),
       QStringLiteral("Sch.Payment"), QStringLiteral("Extra Payment"), QStringLiteral("Total Payment"),
       QStringLiteral("Principal"), QStringLiteral("Interest"), QStringLiteral("Ending Bal")});
  grid_->setColumnWidth(0, 800 / kTwipsPerPixel);
  for (int c = 1; c < 9; ++c) grid_->setColumnWidth(c, 1500 / kTwipsPerPixel);
  grid_->setColumnHidden(4, true);
  grid_->setColumnHidden(5, true);
}

void LoanMast::loanCal() {
  const core::LoanTerms t = terms();
  // The rate is not part of this test; what an empty or zero rate gives is up to
  // computeLoanSchedule.
  const bool complete = !amount_->text().trimmed().isEmpty() && !tenure_->text().trimmed().isEmpty() && t.amount != 0 &&
                        t.tenure != 0 && validDate();
  const core::LoanSchedule s = complete ? core::computeLoanSchedule(t) : core::LoanSchedule{};
  // The grid is cleared in every case. Only a schedule marked computed fills rows and totals, so
  // otherwise the totals fields keep their previous text.
  clearGrid();
  if (!s.computed) return;
  grid_->setRowCount(static_cast<int>(s.rows.size()));
  auto put = [this](int row, int column, const QString& value) {
    auto* item = new QTableWidgetItem(value);
    // The serial column is centred and the money columns right-aligned.
    item->setTextAlignment((column == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
    grid_->setItem(row, column, item);
  };
  for (int i = 0; i < static_cast<int>(s.rows.size()); ++i) {
    const core::LoanRow& r = s.rows[static_cast<std::size_t>(i)];
    put(i, 0, QString::number(r.monthNo));
    put(i, 1, QString::fromStdString(r.dateText));
    put(i, 2, money(r.beginning));
    put(i, 3, money(r.payment));
    put(i, 6, money(r.principal));
    put(i, 7, money(r.interest));
    put(i, 8, money(r.ending));
  }
  totalInterest_->setText(money(s.totalInterest));
  totalPrincipal_->setText(money(s.totalPrincipal));
  totalDue_->setText(money(s.totalDue));
  totalPayments_->setText(QString::number(s.totalPayments));
  emi_->setText(money(s.emi));
}

void LoanMast::amountChanged() {
  // Empty, zero or negative text clears the grid; only a positive amount recomputes.
  const bool positive = number(amount_) > 0;
  if (positive)
    loanCal();
  else
    clearGrid();
  // Only while a loan is being entered: a loan shown in browse mode stays locked.
  if (adding_ || editing_) {
    rate_->setEnabled(positive);
    tenure_->setEnabled(positive);
  }
}

void LoanMast::rateChanged() {
  const core::LimitedValue limited = core::limitRate(number(rate_));
  if (limited.message) {
    ctx_.messages->ok(QLatin1String(limited.message), kAlertTitle, entry::MsgIcon::Critical);
    rate_->setText(text(limited.value));  // runs this again with the corrected rate
    return;
  }
  // An empty rate clears the grid; any other rate within limits recomputes.
  rate_->text().trimmed().isEmpty() ? clearGrid() : loanCal();
}

void LoanMast::tenureChanged() {
  const core::LimitedValue limited = core::limitTenure(number(tenure_));
  if (limited.message) {
    ctx_.messages->ok(QLatin1String(limited.message), kAlertTitle, entry::MsgIcon::Critical);
    // The limited tenure is written in numberToText form, which fires this handler again.
    tenure_->setText(text(limited.value));
    return;
  }
  tenure_->text().trimmed().isEmpty() ? clearGrid() : loanCal();
}

void LoanMast::calculate() {
  const core::LoanTerms t = terms();
  // Same completeness test as loanCal, but the user is told what is missing instead of the grid
  // just clearing.
  if (amount_->text().trimmed().isEmpty() || tenure_->text().trimmed().isEmpty() || t.amount == 0 || t.tenure == 0 ||
      !validDate()) {
    ctx_.messages->ok(QLatin1String(core::kLoanIncompleteMessage), kInfoTitle, entry::MsgIcon::Information);
    return;
  }
  loanCal();
}

// Each setText fires its change handler, so the schedule is recomputed several times as the terms
// arrive. The stored EMI is set last and replaces the one loanCal wrote. A stored type absent from
// loanTypes gives index -1, so no type shows.
void LoanMast::showLoan(const data::Loan& l) {
  srno_->setText(l.srno);
  name_->setText(l.name);
  loanNo_->setText(l.loanNumber);
  type_->setCurrentIndex(type_->findText(l.loanType));
  amount_->setText(money(l.amount));
  date_->setText(l.startDate);
  rate_->setText(text(l.rate));
  tenure_->setText(QString::number(l.tenure));
  emi_->setText(money(l.emi));
}

void LoanMast::lockAll() {
  // findChildren searches all descendants, so the line edits inside the group box are disabled as
  // well, including the computed ones.
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->setEnabled(false);
  type_->setEnabled(false);
}

void LoanMast::unlockAll() {
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->setEnabled(true);
  type_->setEnabled(true);
  // The serial and three computed fields stay disabled during entry; the principal and due totals
  // are enabled but read-only.
  for (QLineEdit* e : {srno_, totalInterest_, emi_, totalPayments_}) e->setEnabled(false);
}

void LoanMast::clearAll() {
  for (QLineEdit* e : {srno_, name_, loanNo_, amount_, rate_, tenure_, emi_, totalInterest_, totalPayments_,
                       totalPrincipal_, totalDue_})
    e->clear();
  type_->setCurrentIndex(-1);
  date_->clear();
}

void LoanMast::browseButtons() {
  add_->setEnabled(true);
  edit_->setEnabled(true);
  delete_->setEnabled(true);
  save_->setEnabled(false);
}

void LoanMast::entryButtons() {
  add_->setEnabled(false);
  edit_->setEnabled(false);
  delete_->setEnabled(false);
  save_->setEnabled(true);
}

// A register that cannot be read shows as empty, with the reason.
void LoanMast::reload() {
  try {
    loans_ = data::LoanTable(ctx_.db).all();
  } catch (const data::DbError& e) {
    loans_.clear();
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
  }
  // current_ is pulled back inside the list: with 3 loans and current_ 5 it becomes 2. An empty
  // register gives -1, which showCurrent treats as nothing to show.
  if (current_ >= static_cast<int>(loans_.size())) current_ = static_cast<int>(loans_.size()) - 1;
}

void LoanMast::showCurrent() {
  if (current_ >= 0 && current_ < static_cast<int>(loans_.size())) showLoan(loans_[static_cast<std::size_t>(current_)]);
}

void LoanMast::addRecord() {
  adding_ = true;
  editing_ = false;
  entryButtons();
  unlockAll();
  clearAll();
  try {
    // The next serial comes from the table; if it can't be read, "1" is shown. The serial actually
    // stored comes back from save.
    srno_->setText(data::LoanTable(ctx_.db).nextSerial());
  } catch (const data::DbError&) {
    srno_->setText(QStringLiteral("1"));
  }
  name_->setFocus();
}

void LoanMast::editRecord() {
  if (loans_.empty()) {
    ctx_.messages->ok(QStringLiteral("No More Record Found For Edit.."), kInfoTitle, entry::MsgIcon::Information);
    return;
  }
  editing_ = true;
  adding_ = false;
  // The loan is compared, when saved, with the change of it read last.
  if (current_ >= 0 && current_ < static_cast<int>(loans_.size())) {
    const data::Loan& shown = loans_[static_cast<std::size_t>(current_)];
    guard_ = {};
    // toInt gives 0 for a serial that is not a number.
    guard_.versions.set(data::wholeGroup(QStringLiteral("LOAN"), shown.srno.toInt()), shown.version);
  }
  entryButtons();
  unlockAll();
  name_->setFocus();
}

void LoanMast::saveRecord() {
  // Both flags are reset at each call, so move and closeEvent see only this attempt's result.
  saved_ = false;
  reloadedOnConflict_ = false;
  // Answering no discards the entry, returns to browse mode and shows the loan at current_ again.
  if (!ctx_.messages->yes(QStringLiteral("Do you want to save record?"), QStringLiteral("Add Record"))) {
    clearAll();
    adding_ = editing_ = false;
    browseButtons();
    saved_ = true;
    lockAll();
    showCurrent();
    return;
  }
  const core::LoanEntry entry{name_->text().toStdString(),
                              amount_->text().toStdString(),
                              loanNo_->text().toStdString(),
                              rate_->text().toStdString(),
                              tenure_->text().toStdString(),
                              date_->displayText().toStdString(),
                              type_->currentIndex() < 0 ? std::string() : type_->currentText().toStdString()};
  if (const auto problem = core::checkLoanEntry(entry)) {
    ctx_.messages->ok(QLatin1String(problem->message), kInfoTitle, entry::MsgIcon::Information);
    // fields is indexed by the value of problem->field, so this array must list widgets in the
    // order of core::LoanField.
    QWidget* fields[] = {name_, amount_, loanNo_, rate_, tenure_, date_, type_};
    // A bad date is cleared so the mask's blanks show again before focus returns to it.
    if (problem->field == core::LoanField::StartDate) date_->clear();
    fields[static_cast<int>(problem->field)]->setFocus();
    return;
  }

  data::Loan loan;
  loan.srno = shownSerial();
  loan.name = name_->text();
  loan.loanNumber = loanNo_->text();
  loan.loanType = type_->currentText();
  loan.amount = number(amount_);
  loan.startDate = date_->displayText();
  loan.rate = number(rate_);
  loan.tenure = static_cast<int>(number(tenure_));
  const core::LoanSchedule schedule = core::computeLoanSchedule(terms());
  // The figures as computed, not as the fields show them rounded and grouped.
  loan.emi = schedule.computed ? schedule.emi : number(emi_);
  loan.totalDue = schedule.computed ? schedule.totalDue : number(totalDue_);
  loan.totalInterest = schedule.computed ? schedule.totalInterest : number(totalInterest_);
  loan.schedule = reports::scheduleLines(schedule);
  try {
    QString srno;
    // The first lambda saves, passing guard_ so the table can detect another user's change. The
    // second lambda may run on a conflict; it reloads the register and drops back to browse mode
    // with reloadedOnConflict_ set.
    const entry::SaveOutcome outcome = entry::saveAskingOnConflict(
        ctx_, kAlertTitle, guard_, [&] { srno = data::LoanTable(ctx_.db).save(loan, adding_, &guard_); },
        [this] {
          // The loan as the other user saved it, shown as browsing shows it.
          reloadedOnConflict_ = true;
          reload();
          adding_ = editing_ = false;
          browseButtons();
          saved_ = true;
          lockAll();
          showCurrent();
        });
    // Any outcome but Saved leaves the mode flags as the conflict handling set them, so entry
    // continues unless the reload lambda ran.
    if (outcome != entry::SaveOutcome::Saved) return;
    // The table returns the stored serial, which for a new loan may differ from the one shown.
    // current_ then moves to that loan in the fresh register.
    srno_->setText(srno);
    reload();
    for (std::size_t i = 0; i < loans_.size(); ++i)
      if (loans_[i].srno == srno) current_ = static_cast<int>(i);
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
    return;
  }
  adding_ = editing_ = false;
  browseButtons();
  saved_ = true;
  lockAll();
}

void LoanMast::move(Move to) {
  if (adding_ || editing_) {
    saveRecord();
    // A save stopped by a check, or a kept conflict, leaves entry on, and the move is dropped.
    if (adding_ || editing_) return;
  }
  // Only First rereads the register; the other moves use loans_ as it stands.
  if (to == Move::First) reload();
  if (loans_.empty()) return;
  const int last = static_cast<int>(loans_.size()) - 1;
  switch (to) {
    case Move::First:
      current_ = 0;
      break;
    case Move::Last:
      current_ = last;
      break;
    case Move::Next:
      // Clamped at the ends: with 4 loans and current_ 3, Next stays at 3.
      current_ = std::min(current_ + 1, last);
      break;
    case Move::Previous:
      current_ = std::max(current_ - 1, 0);
      break;
  }
  showCurrent();
  lockAll();
}

void LoanMast::deleteRecord() {
  // The register is reread so the delete acts on current rows. The position is found by the serial
  // shown, falling back to current_.
  reload();
  if (loans_.empty()) {
    clearAll();
    ctx_.messages->ok(QStringLiteral("No More Record Found For Delete.."), kInfoTitle, entry::MsgIcon::Information);
    return;
  }
  if (!ctx_.messages->yes(QStringLiteral("Do You Want to Delete Record ?"), kAlertTitle)) return;
  const QString srno = shownSerial();
  int at = current_;
  for (std::size_t i = 0; i < loans_.size(); ++i)
    if (loans_[i].srno == srno) at = static_cast<int>(i);
  try {
    data::LoanTable(ctx_.db).remove(srno);
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
    return;
  }
  clearAll();
  // The loan that followed the deleted one, or the one before it at the end.
  current_ = at;
  // reload clamps current_: deleting the last of 3 (at 2) leaves 2 loans and current_ 1, while
  // deleting at 0 shows the next loan at 0.
  reload();
  showCurrent();
  lockAll();
}

void LoanMast::printSchedule() {
  // A schedule prints only while a name is shown.
  if (name_->text().trimmed().isEmpty()) {
    ctx_.messages->ok(QStringLiteral("NO RECORD FOUND FOR PRINT REPORT.."), kInfoTitle, entry::MsgIcon::Exclamation);
    return;
  }
  // The engine gets every loan with its schedule plus the shown serial. A database error goes into
  // *error and returns no widget, so openPreview can report it.
  auto make = [&](QString* error, const entry::Alert& alert) -> QWidget* {
    try {
      reports::ReportEngine engine =
          reports::loanScheduleEngine(ctx_.home, data::LoanTable(ctx_.db).allWithSchedules(), shownSerial());
      engine.setMaximized(true);
      return engine.run(error, window(), alert);
    } catch (const data::DbError& e) {
      *error = e.message();
      return nullptr;
    }
  };
  // preview_ is kept only when a preview actually opened.
  if (QWidget* shown = entry::openPreview(ctx_.messages, kAlertTitle, make)) preview_ = shown;
}

// A loan being entered is saved first; a save that stops at a check keeps
// the screen open.
void LoanMast::closeEvent(QCloseEvent* event) {
  if (adding_ || editing_) {
    saveRecord();
    // Reloaded to another user's figures: the user sees them before leaving.
    if (adding_ || editing_ || reloadedOnConflict_) {
      event->ignore();
      return;
    }
  }
  // In browse mode the form closes at once.
  event->accept();
}

}  // namespace fc::utilities
