/*
 * Runs the company master form. A data panel holds a company's name, address, unit, years and
 * current year. A chooser panel, shown by Edit, picks a company to rewrite. A grid, shown by View
 * All, lists every company. The three panels share one place, and only one shows at a time. With
 * editMode_ false, Save writes a new company. After Edit and a choice, editing_ names the row that
 * Save rewrites under a version guard, and a conflict brings a choice to reload. Changes the user
 * makes set unsaved_, which closing asks about. A successful save or close updates the
 * application's current company and reopens the next screen.
 */
#include "company/first_info_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "company/company_grid.h"
#include "company/twips.h"
#include "core/numbers.h"
#include "core/report_options.h"
#include "data/db_error.h"
#include "entry/app_context.h"
#include "entry/cell_behaviour.h"
#include "entry/command_buttons.h"
#include "entry/company_panel.h"
#include "entry/messages.h"
#include "entry/return_screen.h"
#include "entry/save_conflict.h"
#include "entry/save_on_close.h"

namespace fc::company {

namespace {

// The address limit is enforced by a textChanged handler, because a plain text box has no maximum
// length of its own.
constexpr int kNameLength = 50;
constexpr int kAddressLength = 200;

const QString kAlertTitle = QStringLiteral("Velmora's Alert ..");

// Parses with the core number reader and truncates to an integer, so "12" gives 12.
int numberOf(const QString& text) {
  return static_cast<int>(core::textToNumber(text.toStdString()));
}

QLabel* caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

// buildDataPanel must run first, because the panel stack, the change connections and the load
// steps below all use the widgets it creates.
FirstInfoForm::FirstInfoForm(entry::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setWindowTitle(QStringLiteral("Company Master"));

  buildDataPanel();

  entry::CompanyPanelNames names;
  names.frame = QStringLiteral("Frame5");
  names.okButton = QStringLiteral("CmdOk1");
  names.okCaption = QStringLiteral("OK");
  names.blinkingHint = false;
  frame5_ = new entry::CompanyPanel(names, this);
  connect(frame5_, &entry::CompanyPanel::chosen, this, &FirstInfoForm::chooseCompany);

  fraView_ = new QGroupBox(this);
  fraView_->setObjectName(QStringLiteral("FraView"));
  dg_ = new QTableWidget(fraView_);
  dg_->setObjectName(QStringLiteral("dg"));
  setUpCompanyGrid(dg_);
  // Wide enough for the four columns' twips plus the grid's frame on both sides and 18 more
  // pixels.
  dg_->setMinimumWidth(twips(3200 + 1000 + 1200 + 1200) + 2 * dg_->frameWidth() + 18);
  cmdCancel_ = new QPushButton(QStringLiteral("Ca&ncel"), fraView_);
  cmdCancel_->setObjectName(QStringLiteral("CmdCancel"));
  auto* viewLayout = new QVBoxLayout(fraView_);
  viewLayout->addWidget(dg_, 1);
  auto* cancelRow = new QHBoxLayout;
  cancelRow->addStretch(1);
  cancelRow->addWidget(cmdCancel_);
  viewLayout->addLayout(cancelRow);

  // The three panels share one place; only one of them shows at a time.
  auto* panels = new QWidget(this);
  auto* stack = new QGridLayout(panels);
  stack->setContentsMargins(0, 0, 0, 0);
  // The shared place takes the largest of the three panels' sizes, so switching panels never needs
  // more room than the fixed window gives.
  QSize largest;
  for (QWidget* w : {static_cast<QWidget*>(frame1_), static_cast<QWidget*>(frame5_), static_cast<QWidget*>(fraView_)}) {
    w->setParent(panels);
    stack->addWidget(w, 0, 0, Qt::AlignTop);
    largest = largest.expandedTo(w->sizeHint());
  }
  panels->setMinimumSize(largest);

  cmdView_ = entry::commandButton(QStringLiteral("&View All"), QStringLiteral("CmdView"), this);
  cmdEdit_ = entry::commandButton(QStringLiteral("&Edit"), QStringLiteral("CmdEdit"), this);
  cmdSave_ = entry::commandButton(QStringLiteral("&Save"), QStringLiteral("CmdSave"), this);
  cmdClose_ = entry::commandButton(QStringLiteral("C&lose"), QStringLiteral("CmdClose"), this);
  QHBoxLayout* buttons = entry::centredButtonRow({cmdView_, cmdEdit_, cmdSave_, cmdClose_}, twips(1200));

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(panels, 1);
  outer->addLayout(buttons);

  // What the user changes in the data panel is asked about on closing.
  auto changed = [this] {
    if (!filling_) unsaved_ = true;
  };
  for (QLineEdit* field : {name_, years_, cyear_}) connect(field, &QLineEdit::textEdited, this, changed);
  connect(address_, &QPlainTextEdit::textChanged, this, changed);
  for (QRadioButton* unit : {optT_, optL_, optC_}) connect(unit, &QRadioButton::clicked, this, changed);

  connect(cmdEdit_, &QPushButton::clicked, this, &FirstInfoForm::edit);
  connect(cmdSave_, &QPushButton::clicked, this, &FirstInfoForm::save);
  connect(cmdView_, &QPushButton::clicked, this, &FirstInfoForm::viewAll);
  connect(cmdCancel_, &QPushButton::clicked, this, &FirstInfoForm::cancel);
  connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
  entry::closeOnEscape(this);

  // Load: unit Thousands, the company list, the data panel alone.
  optT_->setChecked(true);
  setUnit(QStringLiteral("T"));
  FillCmp();
  frame5_->hide();
  fraView_->hide();
  frame1_->show();
  editMode_ = false;
  // The window is fixed at its size with the data panel alone showing, and panels already sized
  // for the largest.
  setFixedSize(sizeHint());
}

void FirstInfoForm::buildDataPanel() {
  frame1_ = new QGroupBox(this);
  frame1_->setObjectName(QStringLiteral("Frame1"));

  name_ = new QLineEdit(frame1_);
  name_->setObjectName(QStringLiteral("TxtCmpName"));
  name_->setMaxLength(kNameLength);
  entry::CellBehaviour::attach(name_, {entry::kTextField});

  address_ = new QPlainTextEdit(frame1_);
  address_->setObjectName(QStringLiteral("TxtCmpAdd"));
  address_->setTabChangesFocus(true);
  // Four lines of text plus a margin.
  address_->setFixedHeight(address_->fontMetrics().lineSpacing() * 4 + 12);
  address_->installEventFilter(this);
  connect(address_, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = address_->toPlainText();
    // Truncating calls setPlainText, which emits textChanged again. On that second pass the text
    // is within the limit, so it returns here and does not loop.
    if (t.size() <= kAddressLength) return;
    // Typing or pasting past the limit keeps the first characters, as a limited box does.
    QTextCursor c = address_->textCursor();
    // The cursor keeps its place unless it was past the cut. For example, a paste leaving 205
    // characters with the cursor at 205 keeps 200 characters with the cursor at 200.
    const int pos = std::min<int>(c.position(), kAddressLength);
    address_->setPlainText(t.left(kAddressLength));
    c = address_->textCursor();
    c.setPosition(pos);
    address_->setTextCursor(c);
  });

  optT_ = new QRadioButton(QStringLiteral("Thousands"), frame1_);
  optT_->setObjectName(QStringLiteral("OptT"));
  optL_ = new QRadioButton(QStringLiteral("Lacs"), frame1_);
  optL_->setObjectName(QStringLiteral("OptL"));
  optC_ = new QRadioButton(QStringLiteral("Crores"), frame1_);
  optC_->setObjectName(QStringLiteral("OptC"));
  auto* units = new QButtonGroup(frame1_);
  units->addButton(optT_);
  units->addButton(optL_);
  units->addButton(optC_);
  // Only the button that turns on updates unit_. The one turning off emits toggled(false), which
  // is ignored.
  connect(optT_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) setUnit(QStringLiteral("T"));
  });
  connect(optL_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) setUnit(QStringLiteral("L"));
  });
  connect(optC_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) setUnit(QStringLiteral("C"));
  });

  years_ = new QLineEdit(frame1_);
  years_->setObjectName(QStringLiteral("TxtNoOfYear"));
  // Two digits at most. The projection-year limit is checked on leaving the field and again on
  // saving.
  years_->setMaxLength(2);
  years_->setFixedWidth(twips(600));
  years_->setAlignment(Qt::AlignRight);
  entry::CellBehaviour::attach(years_, {entry::kNumericField});
  years_->installEventFilter(this);

  cyear_ = new QLineEdit(frame1_);
  cyear_->setObjectName(QStringLiteral("TxtCYear"));
  cyear_->setMaxLength(4);
  cyear_->setFixedWidth(twips(900));
  cyear_->setAlignment(Qt::AlignRight);
  entry::CellBehaviour::attach(cyear_, {entry::kNumericField});

  auto* grid = new QGridLayout(frame1_);
  grid->setHorizontalSpacing(twips(600));
  grid->addWidget(caption(QStringLiteral("Name Of The Company"), frame1_), 0, 0, 1, 3);
  grid->addWidget(name_, 1, 0, 1, 3);
  grid->addWidget(caption(QStringLiteral("Address Of The Company"), frame1_), 2, 0, 1, 3);
  grid->addWidget(address_, 3, 0, 1, 3);
  grid->setRowMinimumHeight(4, twips(120));
  grid->addWidget(caption(QStringLiteral("Amounts in"), frame1_), 5, 0, Qt::AlignTop);
  auto* yearsCaption = new QVBoxLayout;
  yearsCaption->setSpacing(0);
  yearsCaption->addWidget(caption(QStringLiteral("No. of Years "), frame1_));
  yearsCaption->addWidget(new QLabel(QStringLiteral("( After Current Year )"), frame1_));
  grid->addLayout(yearsCaption, 5, 1, Qt::AlignTop);
  grid->addWidget(caption(QStringLiteral("Current Year"), frame1_), 5, 2, Qt::AlignTop);
  auto* unitColumn = new QVBoxLayout;
  unitColumn->addWidget(optT_);
  unitColumn->addWidget(optL_);
  unitColumn->addWidget(optC_);
  grid->addLayout(unitColumn, 6, 0, Qt::AlignTop);
  grid->addWidget(years_, 6, 1, Qt::AlignTop | Qt::AlignLeft);
  grid->addWidget(cyear_, 6, 2, Qt::AlignTop | Qt::AlignLeft);
  grid->setColumnStretch(2, 1);
  frame1_->setMinimumWidth(twips(6600));

  setTabOrder(name_, address_);
  setTabOrder(address_, optT_);
  setTabOrder(optT_, optL_);
  setTabOrder(optL_, optC_);
  setTabOrder(optC_, years_);
  setTabOrder(years_, cyear_);
}

void FirstInfoForm::setUnit(const QString& letter) {
  unit_ = letter;
}

void FirstInfoForm::FillCmp() {
  frame5_->FillCmp(ctx_.db);
}

// An amtin other than "T", "L" or "C" changes no radio button, so the unit already chosen stays.
// After filling, the screen counts as unchanged.
void FirstInfoForm::FillAll(const data::Company& c) {
  filling_ = true;
  name_->setText(c.cmpname);
  address_->setPlainText(c.cmpadd);
  if (c.amtin == QLatin1String("T")) optT_->setChecked(true);
  if (c.amtin == QLatin1String("L")) optL_->setChecked(true);
  if (c.amtin == QLatin1String("C")) optC_->setChecked(true);
  years_->setText(QString::number(c.noofyear));
  cyear_->setText(QString::number(c.cyear));
  filling_ = false;
  unsaved_ = false;
}

// The unit comes from unit_, which the radio buttons keep in step, rather than from reading the
// buttons.
data::Company FirstInfoForm::GetAll() const {
  data::Company c;
  c.cmpname = name_->text();
  c.cmpadd = address_->toPlainText();
  c.amtin = unit_;
  c.noofyear = numberOf(years_->text());
  c.cyear = numberOf(cyear_->text());
  return c;
}

// editMode_ stays true from here on, so every later save rewrites editing_, which is 0 until a
// company is chosen.
void FirstInfoForm::edit() {
  frame5_->show();
  frame1_->hide();
  cmdSave_->setEnabled(true);
  cmdEdit_->setEnabled(false);
  frame5_->combo()->setFocus();
  editMode_ = true;
}

void FirstInfoForm::chooseCompany() {
  // takeChosen gives 0 when nothing was chosen.
  const int cmpno = frame5_->takeChosen(ctx_.state);
  if (cmpno == 0) {
    ctx_.messages->ok(QStringLiteral("No Data Found ..."), kAlertTitle, entry::MsgIcon::Exclamation);
    return;
  }
  std::optional<data::Company> row;
  try {
    // The versions the save guard compares against are read before the row, so they are never
    // newer than the figures shown.
    guard_.versions = data::readVersions(ctx_.db, QStringLiteral("CMPINFO"), cmpno);
    row = data::CompanyTable(ctx_.db).find(cmpno);
  } catch (const data::DbError& e) {
    showDbError(e.message());
    return;
  }
  if (row) FillAll(*row);
  // SelCmp: the row stays the one a save rewrites.
  editing_ = row ? cmpno : 0;
  cmdSave_->setEnabled(true);
  // Edit is enabled again only when the chosen number had no row, so the user can try another
  // company.
  cmdEdit_->setEnabled(!row);
  frame1_->show();
  frame5_->hide();
  name_->setFocus();
}

// Called after a save conflict when the user chooses to reload. It rereads the versions and the
// row, so the screen and the guard agree with what is stored.
void FirstInfoForm::reloadCompany() {
  try {
    guard_.versions = data::readVersions(ctx_.db, QStringLiteral("CMPINFO"), editing_);
    if (const std::optional<data::Company> row = data::CompanyTable(ctx_.db).find(editing_)) FillAll(*row);
  } catch (const data::DbError& e) {
    showDbError(e.message());
  }
}

bool FirstInfoForm::yearsWithinLimit() {
  const QString t = years_->text();
  // An empty field passes here and is caught by the completeness check instead. Above
  // core::kMaxProjectionYears, for example "15", the message is shown and the focus returns to the
  // field.
  if (t.isEmpty() || numberOf(t) <= core::kMaxProjectionYears) return true;
  ctx_.messages->ok(QStringLiteral("The Max. limit of No. of Years is 12 after the Current Year...."),
                    QStringLiteral("Invalid Data Entry"), entry::MsgIcon::Exclamation);
  years_->setFocus();
  return false;
}

void FirstInfoForm::leaveYears() {
  // Skipped when a button's check already used the pending flag, or when the form has been closed.
  if (!pendingLeaveCheck_ || unloaded_) return;
  pendingLeaveCheck_ = false;
  yearsWithinLimit();
}

// The checks run in this order: a pending years check, Edit without a company, empty fields, and
// the years limit. The first one that fails shows its message and stops the rest.
bool FirstInfoForm::entryAcceptable() {
  // Leaving the years field for this button is checked first, as it would have
  // been had the click waited for it.
  if (pendingLeaveCheck_) {
    pendingLeaveCheck_ = false;
    if (!yearsWithinLimit()) return false;
  }
  // Edit without a company opened would rewrite whichever company was current.
  if (editMode_ && editing_ == 0) {
    ctx_.messages->ok(QStringLiteral("No Data Found ..."), kAlertTitle, entry::MsgIcon::Exclamation);
    if (frame5_->isVisible()) frame5_->combo()->setFocus();
    return false;
  }
  if (name_->text().isEmpty() || address_->toPlainText().isEmpty() || unit_.isEmpty() || years_->text().isEmpty() ||
      cyear_->text().isEmpty()) {
    ctx_.messages->ok(QStringLiteral("Please Fill all the information...."), QStringLiteral("Incomplete Information"),
                      entry::MsgIcon::Exclamation);
    name_->setFocus();
    return false;
  }
  // The input screens have room for no more years than the limit, so such a
  // company is not written at all.
  return yearsWithinLimit();
}

bool FirstInfoForm::storeRecord() {
  data::Company row = GetAll();
  try {
    data::CompanyTable table(ctx_.db);
    if (editMode_) {
      row.cmpno = editing_;
      // Only a Saved outcome counts. A conflict answered with reload, or any other outcome, leaves
      // the screen open and unsaved_ as it was.
      const entry::SaveOutcome outcome = entry::saveAskingOnConflict(
          ctx_, kAlertTitle, guard_, [&] { table.saveMaster(row, &guard_); }, [this] { reloadCompany(); });
      if (outcome != entry::SaveOutcome::Saved) return false;
    } else {
      // A new row takes the number saveNew gives, which then becomes the current company below.
      row.cmpno = table.saveNew(row);
    }
  } catch (const data::DbError& e) {
    // Nothing was written; the screen stays so the entry is not lost.
    showDbError(e.message());
    return false;
  }
  // The application's current company changes only after a write has succeeded.
  ctx_.state->currentCompany = row.cmpno;
  ctx_.state->currentCompanyName = row.cmpname;
  unsaved_ = false;
  return true;
}

void FirstInfoForm::save() {
  if (!entryAcceptable()) return;
  // No is "not now": the screen stays with what was typed, and a new company
  // takes its number only when it is written.
  if (!ctx_.messages->yes(QStringLiteral("Want to Save Record ?"), QStringLiteral("Velmora's Alert ...")) ||
      !storeRecord())
    return;
  cmdSave_->setEnabled(false);
  cmdEdit_->setEnabled(true);
  // saved_ makes closeEvent skip its question and open the next screen.
  saved_ = true;
  close();
}

void FirstInfoForm::viewAll() {
  std::vector<data::Company> companies;
  try {
    // The read happens before any panel changes, so a failure leaves the screen as it was.
    companies = data::CompanyTable(ctx_.db).all();
  } catch (const data::DbError& e) {
    showDbError(e.message());
    return;
  }
  frame1_->hide();
  frame5_->hide();
  fraView_->show();
  cmdEdit_->setEnabled(false);
  cmdSave_->setEnabled(false);
  // View stays disabled until Cancel, and Edit and Save stay disabled with it.
  cmdView_->setEnabled(false);
  fillCompanyGrid(dg_, companies);
  dg_->setFocus();
}

// All three buttons are enabled again, including Edit after a company was chosen.
void FirstInfoForm::cancel() {
  fraView_->hide();
  frame1_->show();
  cmdEdit_->setEnabled(true);
  cmdSave_->setEnabled(true);
  cmdView_->setEnabled(true);
}

void FirstInfoForm::showDbError(const QString& text) {
  ctx_.messages->ok(text, kAlertTitle, entry::MsgIcon::Critical);
}

bool FirstInfoForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == address_ && event->type() == QEvent::KeyPress) {
    // The address keeps Enter for its new lines; only the arrows move on.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
      // Down moves to the next field and Up to the previous one. Returning true keeps the key from
      // reaching the box.
      focusNextPrevChild(key == Qt::Key_Down);
      return true;
    }
  }
  if (watched == years_ && event->type() == QEvent::FocusOut) {
    // Switching to another window or opening a menu is not leaving the field.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !unloaded_) {
      // Checked once the focus has settled: a message box opened in the middle
      // of a mouse click would leave the clicked button pressed.
      pendingLeaveCheck_ = true;
      // A zero-delay timer runs the check after the focus change and any click have finished.
      QTimer::singleShot(0, this, &FirstInfoForm::leaveYears);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FirstInfoForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The placement and first focus happen only on the first show.
  if (placed_) return;
  placed_ = true;
  // Moves the window only when the form sits in an MDI subwindow.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(twips(2000), twips(2000));
  if (frame1_->isVisible()) name_->setFocus();
}

void FirstInfoForm::closeEvent(QCloseEvent* e) {
  // Saving from the close question goes through the same checks as Save. If they fail, the save is
  // refused and closeAfterAskingToSave keeps the form open.
  auto store = [this] {
    saved_ = entryAcceptable() && storeRecord();
    return saved_;
  };
  // The question is asked only when the user changed something that has not been saved, and not
  // after the form has already unloaded.
  if (!unloaded_ && unsaved_ && !saved_ && !entry::closeAfterAskingToSave(ctx_, nullptr, store)) {
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
  // A later close runs only the base handler, so the current company is not set again and the next
  // screen is not reopened twice.
  if (unloaded_) return;
  unloaded_ = true;
  if (saved_) ctx_.state->optionsCompany = ctx_.state->currentCompany;
  // After a save the fresh-proposal screen follows. Otherwise an empty name is passed.
  entry::reopenAfterCompanyMaster(ctx_, saved_ ? QStringLiteral("FrmFreshProp") : QString());
}

}  // namespace fc::company
