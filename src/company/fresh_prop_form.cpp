/*
 * Asks the report options of one company in a single fixed-size window. The company list and the
 * option questions share one grid cell, and choosing a company hides the list and shows the first
 * three questions in its place. SelCmp reads the company's row and its row version into row_ and
 * guard_, then fills or disables the buttons. OK and closing both write through storeOptions,
 * which passes guard_ to entry::saveAskingOnConflict. unsaved_ follows only the user's clicks, so
 * loading answers never prompts a save. The figures question stays hidden, and a save always
 * writes one fixed code for it.
 */
#include "company/fresh_prop_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "company/twips.h"
#include "core/report_options.h"
#include "data/db_error.h"
#include "entry/app_context.h"
#include "entry/command_buttons.h"
#include "entry/company_panel.h"
#include "entry/messages.h"
#include "entry/save_conflict.h"
#include "entry/save_on_close.h"

namespace fc::company {

namespace {
// Title of the alerts this window raises, except the notice about an unanswered question.
const QString kAlertTitle = QStringLiteral("Velmora's Alert ..");
}

FreshPropForm::FreshPropForm(entry::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setWindowTitle(QStringLiteral("Reset Options"));

  entry::CompanyPanelNames names;
  names.frame = QStringLiteral("Frame5");
  names.okButton = QStringLiteral("CmdOk1");
  names.okCaption = QStringLiteral("OK");
  frame5_ = new entry::CompanyPanel(names, this);
  connect(frame5_, &entry::CompanyPanel::chosen, this, &FreshPropForm::chooseCompany);
  connect(frame5_, &entry::CompanyPanel::newCompanyRequested, this,
          [this] { entry::jumpToCompanyMaster(ctx_, this, QStringLiteral("FRMFRESHPROP")); });

  cmpType_ = addQuestion(QStringLiteral("Frame1"), QStringLiteral("1.  You would like to have the forms in respect of"),
                         QStringLiteral("OptCmpType"),
                         {QStringLiteral("An Existing Company with past data"),
                          QStringLiteral("A totally New Company with no past data")});
  osBs_ =
      addQuestion(QStringLiteral("Frame2"), QStringLiteral("2. You will like to have : "), QStringLiteral("OptOsBs"),
                  {QStringLiteral("Operating Statements for 3 years and Balance Sheets of 4 years"),
                   QStringLiteral("Operating Statements and Balance Sheet both for 4 years"),
                   QStringLiteral("Operating Statements and Balance Sheet both for 3 years")});
  method_ = addQuestion(QStringLiteral("Frame3"),
                        QStringLiteral("3. You will like to have Computation of maximum permissible Bank Finance : "),
                        QStringLiteral("OptMethod"),
                        {QStringLiteral("As per FIRST METHOD only"), QStringLiteral("As per SECOND METHOD only"),
                         QStringLiteral("As per both FIRST AND SECOND METHODS.")});
  figr_ = addQuestion(QStringLiteral("Frame4"), QStringLiteral("4.  You would like all the figures to appear : "),
                      QStringLiteral("OptFigr"),
                      {QStringLiteral("With 2 Decimal places (preferred option if Amounts are in Lacs)"),
                       QStringLiteral("With no Decimal Places - in round units (Preferred option if amounts are in "
                                      "Thousands.)")});

  // The questions take the place of the company list once a company is chosen.
  auto* questions = new QWidget(this);
  auto* column = new QVBoxLayout(questions);
  column->setContentsMargins(0, 0, 0, 0);
  for (const Question* q : {&cmpType_, &osBs_, &method_, &figr_}) {
    q->frame->setParent(questions);
    column->addWidget(q->frame);
  }
  column->addStretch(1);
  auto* panels = new QWidget(this);
  auto* stack = new QGridLayout(panels);
  stack->setContentsMargins(0, 0, 0, 0);
  frame5_->setParent(panels);
  // Both panels sit in grid cell 0,0, so the company list, held at the top, and the questions
  // overlap; only one of them is visible at a time.
  stack->addWidget(frame5_, 0, 0, Qt::AlignTop);
  stack->addWidget(questions, 0, 0);
  figr_.frame->hide();  // the figures question is never asked
  // The minimum is taken while the three questions are still visible, so the fixed size set below
  // fits whichever panel is shown, not just the list.
  panels->setMinimumSize(questions->sizeHint().expandedTo(frame5_->sizeHint()));

  cmdOk_ = entry::commandButton(QStringLiteral("O&K"), QStringLiteral("CmdOk"), this);
  cmdClose_ = entry::commandButton(QStringLiteral("C&lose"), QStringLiteral("CmdClose"), this);
  QHBoxLayout* buttons = entry::centredButtonRow({cmdOk_, cmdClose_}, twips(1200));
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(panels, 1);
  outer->addLayout(buttons);
  connect(cmdOk_, &QPushButton::clicked, this, &FreshPropForm::saveOptions);
  connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
  entry::closeOnEscape(this);

  for (const Question* q : {&cmpType_, &osBs_, &method_}) q->frame->hide();
  // sizeHint still honours the panels' minimum computed above, so hiding the questions first does
  // not shrink the window.
  setFixedSize(sizeHint());

  // Opened from Reset Options, no company is taken over. No company's row is
  // loaded before its questions are shown: OK would write answers never seen.
  if (ctx_.state->optionsResetFlag == 1) ctx_.state->currentCompany = 0;
  // std::exchange below reads the handed-over number and clears it in one step, so only this
  // opening jumps straight to that company's questions.
  FillCmp();
  // Right after the company master saved a company its questions come first.
  if (const int saved = std::exchange(ctx_.state->optionsCompany, 0); saved != 0) showQuestionsFor(saved);
}

FreshPropForm::Question FreshPropForm::addQuestion(const QString& frameName, const QString& title,
                                                   const QString& optionPrefix, const QStringList& captions) {
  Question q;
  q.frame = new QGroupBox(title, this);
  q.frame->setObjectName(frameName);
  auto* layout = new QVBoxLayout(q.frame);
  // twips(600) is 40 pixels on the left and twips(300) is 20 on the right; top and bottom keep the
  // style's margins.
  layout->setContentsMargins(twips(600), layout->contentsMargins().top(), twips(300),
                             layout->contentsMargins().bottom());
  for (int i = 0; i < captions.size(); ++i) {
    auto* opt = new QRadioButton(captions[i], q.frame);
    // Names count from 1 (OptCmpType1 is the first option), matching the 1-based numbers of
    // chosenOption and select.
    opt->setObjectName(optionPrefix + QString::number(i + 1));
    // Only the user's clicks count as changes; loading a company's answers does not.
    connect(opt, &QRadioButton::clicked, this, [this] { unsaved_ = true; });
    layout->addWidget(opt);
    q.options.push_back(opt);
  }
  return q;
}

void FreshPropForm::FillCmp() {
  frame5_->FillCmp(ctx_.db);
}

int FreshPropForm::chosenOption(const Question& q) {
  // The buttons share one parent and are auto-exclusive, so at most one is checked and the first
  // found is the answer.
  for (std::size_t i = 0; i < q.options.size(); ++i)
    if (q.options[i]->isChecked()) return static_cast<int>(i) + 1;
  return 0;
}

void FreshPropForm::select(const Question& q, int option) {
  // option must run from 1 to the number of options; 0, which chosenOption gives for none, makes
  // at() throw std::out_of_range.
  q.options.at(static_cast<std::size_t>(option - 1))->setChecked(true);
}

void FreshPropForm::clear(const Question& q) {
  for (QRadioButton* o : q.options) {
    // An exclusive group keeps one button checked; unchecking needs it off a moment.
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
}

void FreshPropForm::FillAll(const data::Company& c) {
  // A question never answered (a company fresh from the master) stays open
  // rather than showing an answer the user did not give.
  auto show = [](const Question& q, int code, int options) {
    // optionForCode's result is passed to select, so it must be the 1-based button number; the
    // hidden figures question is filled as well.
    if (code == 0)
      clear(q);
    else
      select(q, core::optionForCode(code, options));
  };
  show(cmpType_, c.cmptype, core::kCompanyTypeOptions);
  show(osBs_, c.osbs, core::kStatementYearsOptions);
  show(method_, c.method, core::kMethodOptions);
  show(figr_, c.figr, core::kFigureOptions);
}

void FreshPropForm::EnableAll() {
  for (const Question* q : {&cmpType_, &osBs_, &method_, &figr_})
    for (QRadioButton* o : q->options) o->setEnabled(true);
}

void FreshPropForm::DisableAll() {
  for (const Question* q : {&cmpType_, &osBs_, &method_, &figr_})
    for (QRadioButton* o : q->options) o->setEnabled(false);
}

void FreshPropForm::SelCmp(int cmpno) {
  try {
    // The version is read before the row, and guard_ keeps it for the next save. On a database
    // error row_ is left empty, so the form then acts as if no company were loaded.
    guard_.versions = data::readVersions(ctx_.db, QStringLiteral("CMPINFO"), cmpno);
    row_ = data::CompanyTable(ctx_.db).find(cmpno);
  } catch (const data::DbError& e) {
    row_.reset();
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
  }
  // A fresh load carries no user changes, whatever was clicked for the previous company.
  unsaved_ = false;
  if (row_) {
    EnableAll();
    FillAll(*row_);
  } else {
    // No row: fixed answers (options 1, 3, 3 and 1) are shown with every button disabled, and
    // saveOptions then closes without writing because row_ is empty.
    select(cmpType_, 1);
    select(osBs_, 3);
    select(method_, 3);
    select(figr_, 1);
    DisableAll();
  }
}

void FreshPropForm::chooseCompany() {
  const int cmpno = frame5_->takeChosen(ctx_.state);
  // 0 means nothing was chosen; the list stays on screen.
  if (cmpno == 0) {
    ctx_.messages->ok(QStringLiteral("No Data Found ..."), kAlertTitle, entry::MsgIcon::Exclamation);
    return;
  }
  showQuestionsFor(cmpno);
}

void FreshPropForm::showQuestionsFor(int cmpno) {
  SelCmp(cmpno);
  for (const Question* q : {&cmpType_, &osBs_, &method_}) q->frame->show();
  frame5_->hide();
  frame5_->timer()->stop();
  focusFirstQuestion();
}

void FreshPropForm::focusFirstQuestion() {
  // Disabled buttons mean no company row is loaded, so nothing in the questions takes the focus.
  if (!cmpType_.options.front()->isEnabled()) return;
  const auto& first = cmpType_.options;
  const auto checked = std::find_if(first.begin(), first.end(), [](QRadioButton* o) { return o->isChecked(); });
  (checked != first.end() ? *checked : first.front())->setFocus();
}

bool FreshPropForm::allAnswered() {
  // Only the three visible questions are checked, so the hidden figures question never blocks a
  // save. The first open one in screen order is named by its group title.
  for (const Question* q : {&cmpType_, &osBs_, &method_}) {
    if (chosenOption(*q) != 0) continue;
    ctx_.messages->ok(QStringLiteral("Please answer this question before saving:\n\n%1").arg(q->frame->title()),
                      QStringLiteral("Incomplete Information"), entry::MsgIcon::Exclamation);
    q->options.front()->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

bool FreshPropForm::storeOptions() {
  try {
    // row_ must hold a company here: saveOptions and closeEvent call this only when it does.
    const int cmpno = row_->cmpno;
    // The write goes in as one function and a reload that runs SelCmp for the same company as
    // another.
    const entry::SaveOutcome outcome = entry::saveAskingOnConflict(
        ctx_, kAlertTitle, guard_,
        [&] {
          // Each 1-based answer goes back to its stored code. The figures code is always
          // core::kFigureCode, whatever the hidden buttons show.
          data::CompanyTable(ctx_.db).saveOptions(
              cmpno, core::codeForOption(chosenOption(cmpType_), core::kCompanyTypeOptions),
              core::codeForOption(chosenOption(osBs_), core::kStatementYearsOptions),
              core::codeForOption(chosenOption(method_), core::kMethodOptions), core::kFigureCode, &guard_);
        },
        [this, cmpno] { SelCmp(cmpno); });
    // Any outcome other than Saved returns false and keeps unsaved_ set, so closing still asks.
    if (outcome != entry::SaveOutcome::Saved) return false;
  } catch (const data::DbError& e) {
    // Nothing was written; the answers stay on the screen for another try.
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
    return false;
  }
  unsaved_ = false;
  return true;
}

void FreshPropForm::saveOptions() {
  if (row_) {
    if (!allAnswered()) return;
    // Answering No skips the write but still closes; a failed write keeps the window open with its
    // answers.
    if (ctx_.messages->yes(QStringLiteral("Want to Save Data ?"), kAlertTitle) && !storeOptions()) return;
  }
  // Answered here, not again on closing.
  unsaved_ = false;
  close();
}

void FreshPropForm::closeEvent(QCloseEvent* e) {
  // Only a loaded company with clicked answers asks. The save it offers runs the same checks and
  // write as OK, and a refusal or failure cancels the close.
  if (unsaved_ && row_ &&
      !entry::closeAfterAskingToSave(ctx_, nullptr, [this] { return allAnswered() && storeOptions(); })) {
    e->ignore();
    return;
  }
  unsaved_ = false;
  QWidget::closeEvent(e);
}

void FreshPropForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Placement and first focus happen on the first show only; later shows keep position and focus
  // as they are.
  if (placed_) return;
  placed_ = true;
  // Inside an MDI sub-window the window moves to twips 1250 and 200, that is 83 and 13 pixels,
  // since the integer division drops the remainder.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(twips(1250), twips(200));
  // The constructor may already have jumped to a company's questions; focus then goes there
  // instead of to the list's combo box.
  if (frame5_->isHidden())
    focusFirstQuestion();
  else
    frame5_->combo()->setFocus();
}

}  // namespace fc::company
