#include "output/report_form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include "data/company_table.h"
#include "data/db_error.h"
#include "entry/list_picker.h"
#include "entry/messages.h"
#include "reports/engine/report_engine.h"
#include "reports/jobs/missing_inputs.h"
#include "reports/jobs/report_job.h"
#include "reports/jobs/report_lock.h"

namespace fc::output {

namespace {

const QString kAlertTitle = QStringLiteral("Velmora's Alert...");
const QString kCompanyAlertTitle = QStringLiteral("Velmora's Alert ..");

entry::MsgIcon icon(MessageIcon i) {
  switch (i) {
    case MessageIcon::Exclamation:
      return entry::MsgIcon::Exclamation;
    case MessageIcon::Critical:
      return entry::MsgIcon::Critical;
    case MessageIcon::None:
      break;
  }
  return entry::MsgIcon::None;
}

// Another run (fincaster-cli on the same folder) holds the lock: say so while
// waiting, keep the window painted, take no input meanwhile.
bool waitForReportLock(ReportRunLock& lock, QWidget* form, entry::Messages* messages) {
  std::unique_ptr<QProgressDialog> note;
  const bool taken = lock.acquire([form, &note](const QString& text) {
    if (!note) {
      note = std::make_unique<QProgressDialog>(text, QString(), 0, 0, form);
      note->setWindowTitle(form->windowTitle());
      note->setMinimumDuration(0);
      note->show();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  note.reset();
  if (!taken) messages->ok(lock.refusal(), kAlertTitle, entry::MsgIcon::Exclamation);
  return taken;
}

}  // namespace

const std::vector<ReportFormSettings>& reportForms() {
  static const std::vector<ReportFormSettings> forms = {
      {"FrmRepOpr", "Operating Statement Report", "OprRepMode"},
      {"FrmRepLiabilities", "Liabilities Report", nullptr},
      {"FrmRepAssets", "Assets Report", nullptr},
      {"FrmRepExtraInfo", "Extra Information", nullptr},
      {"FrmRepNormsPeak", "Norms & Peak Level Requirements", nullptr},
      {"FrmRepCAssets", "Current Assets & Current Liabilities", nullptr},
      {"FrmRepMaxWC", "Output : Maximum Working Capital", nullptr},
      {"FrmRepFundsFlow", "Funds Flow Statement", nullptr},
      {"FrmRepBreakEven", "Break - Even Analysis", nullptr},
      {"FrmRepACRatio", "Analytical and Comparative Ratios", "RatioRepMode"},
      {"FrmRepSenAna", "Sensitivity Analysis", "SenAnaRepMode"},
      {"FrmRepPro", "Profitability", nullptr},
  };
  return forms;
}

ReportForm::ReportForm(entry::AppContext& ctx, const QString& form, QWidget* parent)
    : QWidget(parent), ctx_(ctx), form_(form) {
  for (const ReportFormSettings& f : reportForms())
    if (form == QLatin1String(f.form)) setWindowTitle(QString::fromUtf8(f.caption));

  auto* grid = new QGridLayout(this);
  auto label = [this](const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  company_ = new QComboBox(this);
  company_->setObjectName(QStringLiteral("CmbCName"));
  company_->setEditable(true);
  company_->setInsertPolicy(QComboBox::NoInsert);
  company_->setMinimumWidth(320);
  fromYear_ = new QComboBox(this);
  fromYear_->setObjectName(QStringLiteral("CmbFYear"));
  toYear_ = new QComboBox(this);
  toYear_->setObjectName(QStringLiteral("CmbTYear"));
  report_ = new QPushButton(QStringLiteral("Show &Report"), this);
  report_->setObjectName(QStringLiteral("CmdReport"));
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("CmdClose"));
  // Enter presses the focused button, where the year lists lead.
  report_->setAutoDefault(true);
  close->setAutoDefault(true);

  grid->addWidget(label("Label1", "Select Company Name : "), 0, 0);
  grid->addWidget(company_, 0, 1, 1, 3);
  fromLabel_ = label("Label2", "From Year : ");
  toLabel_ = label("Label3", "To Year : ");
  grid->addWidget(fromLabel_, 1, 0);
  grid->addWidget(fromYear_, 1, 1);
  grid->addWidget(toLabel_, 1, 2);
  grid->addWidget(toYear_, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(report_);
  buttons->addWidget(close);
  grid->addLayout(buttons, 2, 0, 1, 4);

  company_->installEventFilter(this);
  company_->lineEdit()->installEventFilter(this);
  fromYear_->installEventFilter(this);
  toYear_->installEventFilter(this);
  // A company taken from the open list (a click or Enter) is chosen as Enter in
  // the box chooses it; a year taken by Enter or Tab moves on, a clicked one stays.
  connect(new entry::ListPicker(company_), &entry::ListPicker::picked, this, [this] { chooseCompany(); });
  for (QComboBox* years : {fromYear_, toYear_})
    connect(new entry::ListPicker(years), &entry::ListPicker::picked, this,
            [this, years](int, entry::ListPicker::Way way) {
              if (way != entry::ListPicker::Way::Click) yearEntered(years);
            });
  connect(report_, &QPushButton::clicked, this, &ReportForm::showReport);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  loadCompanies();
  applyMode();
}

QString ReportForm::mode() const {
  for (const ReportFormSettings& f : reportForms()) {
    if (form_ != QLatin1String(f.form) || !f.modeVariable || !ctx_.state) continue;
    const QString variable = QLatin1String(f.modeVariable);
    if (variable == QLatin1String("OprRepMode")) return ctx_.state->OprRepMode;
    if (variable == QLatin1String("RatioRepMode")) return ctx_.state->RatioRepMode;
    if (variable == QLatin1String("SenAnaRepMode")) return ctx_.state->SenAnaRepMode;
  }
  return {};
}

const ReportSettings* ReportForm::settings() const {
  const QString m = mode();
  for (const ReportSettings& s : reportSettings())
    if (form_ == QLatin1String(s.form) && (!*s.mode || m == QLatin1String(s.mode))) return &s;
  return nullptr;
}

void ReportForm::applyMode() {
  const ReportSettings* s = settings();
  const bool hidden = s && s->yearsHidden;
  for (QWidget* w : {static_cast<QWidget*>(fromYear_), static_cast<QWidget*>(toYear_),
                     static_cast<QWidget*>(fromLabel_), static_cast<QWidget*>(toLabel_)})
    w->setVisible(!hidden);
}

// Errors while loading leave the list as far as it got.
void ReportForm::loadCompanies() {
  company_->clear();
  QSqlQuery q(ctx_.db);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT cmpname, cmpno FROM CMPINFO"))) return;
  while (q.next()) company_->addItem(q.value(0).toString(), q.value(1).toInt());
  company_->setCurrentIndex(-1);
}

void ReportForm::chooseCompany() {
  if (company_->count() == 0) return;
  // The company must come from the list: a typed name that matches no entry
  // is no company at all.
  const int index = company_->findText(company_->currentText(), Qt::MatchFixedString);
  std::optional<data::Company> company;
  try {
    if (index >= 0) company = data::CompanyTable(ctx_.db).find(company_->itemData(index).toInt());
  } catch (const data::DbError&) {
    company.reset();
  }
  if (!company) {
    ctx_.messages->ok(QLatin1String(kNoCompanyMessage), kCompanyAlertTitle, entry::MsgIcon::None);
    fromYear_->clear();
    toYear_->clear();
    return;
  }
  company_->setCurrentIndex(index);
  cmpno_ = company->cmpno;
  if (ctx_.state) {
    ctx_.state->currentCompany = company->cmpno;
    ctx_.state->currentCompanyName = company->cmpname;
  }
  const ReportSettings* s = settings();
  if (!s) return;
  QStringList years;
  try {
    years = yearList({ctx_.db, ctx_.home}, *s, cmpno_);
  } catch (const data::DbError&) {
    years.clear();
  }
  if (!years.isEmpty()) {
    fromYear_->clear();
    toYear_->clear();
    fromYear_->addItems(years);
    toYear_->addItems(years);
    fromYear_->setCurrentIndex(-1);
    toYear_->setCurrentIndex(-1);
  }
  // The balance-sheet and extra-information prints leave the focus where it
  // was when the company has no years to offer.
  const bool keepsFocus = form_ == QLatin1String("FrmRepLiabilities") || form_ == QLatin1String("FrmRepAssets") ||
                          form_ == QLatin1String("FrmRepExtraInfo");
  if (!s->yearsHidden && (!years.isEmpty() || !keepsFocus)) enterYearList(fromYear_);
}

void ReportForm::enterYearList(QComboBox* years) {
  years->setFocus(Qt::TabFocusReason);
  dropDown(years);
}

void ReportForm::dropDown(QComboBox* years) {
  // Once the key or click that brought the focus here is done with, and only
  // while the focus is still here.
  QTimer::singleShot(0, years, [years] {
    if (years->hasFocus() && years->isVisible() && years->count() > 0 && !years->view()->isVisible()) {
      years->showPopup();
      // With no year chosen yet the first is highlighted, for Enter to take.
      if (years->currentIndex() < 0) years->view()->setCurrentIndex(years->model()->index(0, years->modelColumn()));
    }
  });
}

void ReportForm::yearEntered(QComboBox* years) {
  if (form_ == QLatin1String("FrmRepMaxWC") && fromYear_->currentIndex() >= 0 && toYear_->currentIndex() >= 0 &&
      toYear_->currentText() < fromYear_->currentText()) {
    ctx_.messages->ok(QStringLiteral("From Year must not be greater than To Year"), kAlertTitle,
                      entry::MsgIcon::Exclamation);
    years->setCurrentIndex(-1);
    return;
  }
  if (years == fromYear_)
    enterYearList(toYear_);
  else
    report_->setFocus(Qt::TabFocusReason);
}

void ReportForm::showReport() {
  applyMode();
  const ReportSettings* s = settings();
  if (!s) return;
  JobRequest request;
  request.cmpno = company_->currentText().trimmed().isEmpty() ? 0 : cmpno_;
  request.fromYear = fromYear_->currentText();
  request.toYear = toYear_->currentText();

  // The report runs without the balance sheet or the extra information of some
  // years, but the user hears first which figures will be missing from it.
  std::vector<MissingInput> missing;
  try {
    missing = findMissingInputs({ctx_.db, ctx_.home}, *s, request);
  } catch (const data::DbError&) {
    missing.clear();  // the report itself tells what cannot be read
  }
  const QStringList notes = missingInputNotes(*s, missing);
  if (!notes.isEmpty() &&
      !ctx_.messages->yes(notes.join(QLatin1Char('\n')) + QStringLiteral("\n\nShow the report all the same?"),
                          kAlertTitle, entry::MsgIcon::Exclamation))
    return;

  // Held until the preview has read its figures, at the end of this function.
  ReportRunLock lock(ctx_.home);
  if (!waitForReportLock(lock, this, ctx_.messages)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const JobResult result = runReport({ctx_.db, ctx_.home}, *s, request);
  QApplication::restoreOverrideCursor();

  // An empty title is the application's own: the message box shows its name.
  const QString noRecordReason = noRecordNote(*s, missing);
  for (const JobMessage& m : result.messages) {
    const bool explained = m.text == QLatin1String(kNoRecordMessage) && !noRecordReason.isEmpty();
    ctx_.messages->ok(explained ? m.text + QStringLiteral("\n\n") + noRecordReason : m.text, m.title, icon(m.icon));
  }
  if (!result.ran) {
    if (!result.messages.empty() && result.messages.front().text == QLatin1String(kSelectMessage)) company_->setFocus();
    return;
  }
  if (!result.resultScreen.isEmpty()) {
    // Each Show Report opens the result afresh, on the figures just computed.
    if (resultScreen_) resultScreen_->close();
    if (ctx_.host) resultScreen_ = ctx_.host->openScreen(result.resultScreen);
    return;
  }
  if (result.templateName.isEmpty()) return;

  ReportEngine engine(reportDatabasePath(ctx_.home));
  engine.setReportFileName(result.templatePath);
  engine.setSelectionFormula(result.selectionFormula);
  engine.setWindowTitle(result.title);
  engine.setMaximized(true);
  QString error;
  entry::Messages* messages = ctx_.messages;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QWidget* shown = engine.run(
      &error, window(), [messages](const QString& text) { messages->ok(text, kAlertTitle, entry::MsgIcon::Critical); });
  QApplication::restoreOverrideCursor();
  if (!shown) {
    ctx_.messages->ok(error, kAlertTitle, entry::MsgIcon::Critical);
    return;
  }
  preview_ = shown;
  // A figure stored as infinite or NaN prints empty; the user hears which, so
  // that no such page goes to a bank unnoticed.
  if (const QString note = engine.nonFiniteNote(); !note.isEmpty())
    ctx_.messages->ok(note, kAlertTitle, entry::MsgIcon::Exclamation);
}

bool ReportForm::eventFilter(QObject* watched, QEvent* event) {
  const bool onCompany = watched == company_ || watched == company_->lineEdit();
  if (onCompany && event->type() == QEvent::MouseButtonDblClick) {
    chooseCompany();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (onCompany && enter) {
      chooseCompany();
      return true;
    }
    if (watched == fromYear_ || watched == toYear_) {
      if (enter) {
        yearEntered(static_cast<QComboBox*>(watched));
        return true;
      }
      // The years come from the lists only: typed characters are dropped.
      if (!key->text().isEmpty() && key->text().at(0).isPrint()) return true;
    }
  }
  if (event->type() == QEvent::FocusIn && (watched == fromYear_ || watched == toYear_)) {
    // The list drops down when the user moves into it with the keyboard, as F4
    // would open it; never on the focus a closing list, a message box or
    // another window gives back, or the list could not be left.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) dropDown(static_cast<QComboBox*>(watched));
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace fc::output
