/*
 * Defines the table of report forms and the ReportForm that serves each entry. A form is found by
 * name in reportForms(). Its optional AppState mode member then picks one of that form's
 * ReportSettings rows, and those settings decide whether the year lists show and which years a
 * company offers. Show Report warns about missing inputs and readiness failures, runs the job and
 * shows its messages. It then either opens a result screen or hands the records to ReportEngine
 * for a preview. Settings are looked up again on every call, so a mode changed while the form is
 * open takes effect on the next action.
 */
#include "output/report_form.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "data/db_error.h"
#include "entry/messages.h"
#include "output/be_report_form.h"
#include "output/company_year_lists.h"
#include "output/job_messages.h"
#include "output/readiness_question.h"
#include "reports/engine/report_engine.h"
#include "reports/jobs/missing_inputs.h"
#include "reports/jobs/report_job.h"

namespace fc::output {

namespace {
const QString kAlertTitle = QStringLiteral("Velmora's Alert...");
}  // namespace

// Built once, on the first call, and kept for the rest of the run, so formSettings can hand out
// pointers into it. Fields left unnamed take the struct's defaults.
const std::vector<ReportFormSettings>& reportForms() {
  static const std::vector<ReportFormSettings> forms = {
      {.form = "FrmRepOpr", .caption = "Operating Statement Report", .mode = &entry::AppState::OprRepMode},
      {.form = "FrmRepLiabilities", .caption = "Liabilities Report", .keepsFocusWithoutYears = true},
      {.form = "FrmRepAssets", .caption = "Assets Report", .keepsFocusWithoutYears = true},
      {.form = "FrmRepExtraInfo", .caption = "Extra Information", .keepsFocusWithoutYears = true},
      {.form = "FrmRepNormsPeak", .caption = "Norms & Peak Level Requirements"},
      {.form = "FrmRepCAssets", .caption = "Current Assets & Current Liabilities"},
      {.form = "FrmRepMaxWC", .caption = "Output : Maximum Working Capital", .rangeChecked = true},
      {.form = "FrmRepFundsFlow", .caption = "Funds Flow Statement"},
      {.form = "FrmRepBreakEven", .caption = "Break - Even Analysis"},
      {.form = "FrmRepACRatio", .caption = "Analytical and Comparative Ratios", .mode = &entry::AppState::RatioRepMode},
      {.form = "FrmRepSenAna", .caption = "Sensitivity Analysis", .mode = &entry::AppState::SenAnaRepMode},
      {.form = "FrmRepPro", .caption = "Profitability"},
      {.form = "FrmRepDSCR", .caption = "Output : Debt Service Coverage"},
      {.form = "FrmRepAssess", .caption = "Output : Assessment of the Working-Capital Limit", .rangeChecked = true},
      {.form = "FrmRepFormI", .caption = "Output : Form I"},
  };
  return forms;
}

ReportForm::ReportForm(entry::AppContext& ctx, const QString& form, QWidget* parent)
    : QWidget(parent), ctx_(ctx), form_(form) {
  // A form name missing from the table leaves the title unset and every per-form option at its
  // default.
  if (const ReportFormSettings* f = formSettings()) setWindowTitle(QString::fromUtf8(f->caption));

  auto* grid = new QGridLayout(this);
  auto label = [this](const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  lists_ = new CompanyYearLists(ctx_, this);
  report_ = new QPushButton(QStringLiteral("Show &Report"), this);
  report_->setObjectName(QStringLiteral("CmdReport"));
  auto* close = new QPushButton(QStringLiteral("C&lose"), this);
  close->setObjectName(QStringLiteral("CmdClose"));
  // Enter presses the focused button, where the year lists lead.
  report_->setAutoDefault(true);
  close->setAutoDefault(true);

  grid->addWidget(label("Label1", "Select Company Name : "), 0, 0);
  grid->addWidget(lists_->company(), 0, 1, 1, 3);
  fromLabel_ = label("Label2", "From Year : ");
  toLabel_ = label("Label3", "To Year : ");
  grid->addWidget(fromLabel_, 1, 0);
  grid->addWidget(lists_->fromYear(), 1, 1);
  grid->addWidget(toLabel_, 1, 2);
  grid->addWidget(lists_->toYear(), 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(report_);
  buttons->addWidget(close);
  grid->addLayout(buttons, 2, 0, 1, 4);

  lists_->setNext(report_);
  // An unknown form gets no range check.
  lists_->setRangeChecked(formSettings() && formSettings()->rangeChecked);
  connect(lists_, &CompanyYearLists::companyEntered, this, &ReportForm::chooseCompany);
  connect(report_, &QPushButton::clicked, this, &ReportForm::showReport);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  applyMode();
}

int ReportForm::chosenCompany() const {
  return lists_->chosenCompany();
}

// Linear search by name. The first match wins, and nullptr means the name is not in the table.
const ReportFormSettings* ReportForm::formSettings() const {
  for (const ReportFormSettings& f : reportForms())
    if (form_ == QLatin1String(f.form)) return &f;
  return nullptr;
}

QString ReportForm::mode() const {
  const ReportFormSettings* f = formSettings();
  // Empty when the form has no mode member or there is no application state; settings() then
  // accepts only rows whose mode is empty.
  if (!f || !f->mode || !ctx_.state) return {};
  return ctx_.state->*f->mode;
}

// A row with an empty mode matches any mode; any other row needs the current mode exactly. For
// example, with RatioRepMode "X", the first FrmRepACRatio row whose mode is "X" or empty is
// returned.
const ReportSettings* ReportForm::settings() const {
  const QString m = mode();
  for (const ReportSettings& s : reportSettings())
    if (form_ == QLatin1String(s.form) && (!*s.mode || m == QLatin1String(s.mode))) return &s;
  return nullptr;
}

void ReportForm::applyMode() {
  const ReportSettings* s = settings();
  // With no settings for the present mode, the year lists stay visible.
  const bool hidden = s && s->yearsHidden;
  for (QWidget* w : {static_cast<QWidget*>(lists_->fromYear()), static_cast<QWidget*>(lists_->toYear()),
                     static_cast<QWidget*>(fromLabel_), static_cast<QWidget*>(toLabel_)})
    w->setVisible(!hidden);
}

void ReportForm::chooseCompany() {
  // When the box names no company, CompanyYearLists has already told the user and emptied the year
  // lists.
  if (!lists_->chooseCompany()) return;
  const ReportSettings* s = settings();
  if (!s) return;
  QStringList years;
  try {
    years = yearList({ctx_.db, ctx_.home}, *s, lists_->chosenCompany());
  } catch (const data::DbError&) {
    years.clear();
  }
  if (!years.isEmpty()) lists_->setYears(years);
  const bool keepsFocus = formSettings() && formSettings()->keepsFocusWithoutYears;
  // The focus enters the From Year when the years are shown and either some years were found or
  // the form does not keep its focus. For example, Liabilities leaves the focus where it was for a
  // company without years, while Operating Statement moves into the empty From list.
  if (!s->yearsHidden && (!years.isEmpty() || !keepsFocus)) lists_->enterYearList(lists_->fromYear());
}

void ReportForm::showReport() {
  // Applies the mode again, so a mode changed since the form opened shows or hides the years
  // before the request is read.
  applyMode();
  const ReportSettings* s = settings();
  if (!s) return;
  const JobRequest request = lists_->request();

  // The report runs without the balance sheet or the extra information of some
  // years, but the user hears first which figures will be missing from it.
  std::vector<MissingInput> missing;
  try {
    missing = findMissingInputs({ctx_.db, ctx_.home}, *s, request);
  } catch (const data::DbError&) {
    missing.clear();  // the report itself tells what cannot be read
  }
  // Each missing input gives one line. Declining the question ends Show Report before the
  // readiness question and the run.
  const QStringList notes = missingInputNotes(*s, missing);
  if (!notes.isEmpty() &&
      !ctx_.messages->yes(notes.join(QLatin1Char('\n')) + QStringLiteral("\n\nShow the report all the same?"),
                          kAlertTitle, entry::MsgIcon::Exclamation))
    return;
  // A print of the statements a bank would question, only when the user says so.
  if (!s->yearsHidden && !goOnDespiteFailures(ctx_, request)) return;

  // The wait cursor covers only the run. Each setOverrideCursor is paired with one
  // restoreOverrideCursor because override cursors stack.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const JobResult result = runReport(reportEnvironment(ctx_.db, ctx_.home), *s, request);
  QApplication::restoreOverrideCursor();

  // An empty title is the application's own: the message box shows its name.
  const QString noRecordReason = noRecordNote(*s, missing);
  for (const JobMessage& m : result.messages) {
    // The no-record message gets the reason drawn from the missing inputs added to it, when there
    // is one.
    const bool explained = m.text == QLatin1String(kNoRecordMessage) && !noRecordReason.isEmpty();
    ctx_.messages->ok(explained ? m.text + QStringLiteral("\n\n") + noRecordReason : m.text, m.title,
                      messageIcon(m.icon));
  }
  if (!result.ran) {
    // The focus returns to the company box only when the first message is the select-company
    // message.
    if (!result.messages.empty() && result.messages.front().text == QLatin1String(kSelectMessage))
      lists_->company()->setFocus();
    return;
  }
  if (!result.resultScreen.isEmpty()) {
    // Each Show Report opens the result afresh, on the figures just computed.
    if (resultScreen_) resultScreen_->close();
    if (ctx_.host) resultScreen_ = ctx_.host->openScreen(result.resultScreen);
    // Only a break-even screen receives the records. qobject_cast gives null for any other screen,
    // or for none.
    if (auto* breakEven = qobject_cast<BeReportForm*>(resultScreen_.data())) breakEven->showFigures(result.records);
    return;
  }
  // A job with neither a result screen nor a template shows nothing more.
  if (result.templateName.isEmpty()) return;

  ReportEngine engine(ctx_.home, result.records);
  engine.setReportFileName(result.templatePath);
  engine.setSelectionFormula(result.selectionFormula);
  engine.setWindowTitle(result.title);
  engine.setMaximized(true);
  QString error;
  entry::Messages* messages = ctx_.messages;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The engine reports errors in two ways: through the callback as they arise, and by returning
  // null with error filled in.
  QWidget* shown = engine.run(
      &error, window(), [messages](const QString& text) { messages->ok(text, kAlertTitle, entry::MsgIcon::Critical); });
  QApplication::restoreOverrideCursor();
  if (!shown) {
    ctx_.messages->ok(error, kAlertTitle, entry::MsgIcon::Critical);
    return;
  }
  // preview_ is a QPointer, so preview() returns null once the shown window is destroyed.
  preview_ = shown;
  // A figure that is not a number (infinite, NaN, too large to print) prints empty; the user hears which, so
  // that no such page goes to a bank unnoticed.
  if (const QString note = engine.nonFiniteNote(); !note.isEmpty())
    ctx_.messages->ok(note, kAlertTitle, entry::MsgIcon::Exclamation);
}

}  // namespace fc::output
