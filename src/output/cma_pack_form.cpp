#include "output/cma_pack_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "data/db_error.h"
#include "data/protected_path.h"
#include "entry/messages.h"
#include "output/company_year_lists.h"
#include "output/job_messages.h"
#include "output/readiness_question.h"
#include "reports/engine/report_export.h"
#include "reports/jobs/cma_pack.h"

namespace fc::output {

namespace {

const QString kAlertTitle = QStringLiteral("Velmora's Alert...");
const QString kInfoTitle = QStringLiteral("Velmora Info..");

// The steps of a run end with the PDF and the workbook.
QString stepText(int step, const QString& doing) {
  const int steps = reports::packSteps();
  if (step >= steps) return QStringLiteral("Done");
  if (step == steps - 1) return QStringLiteral("Writing the Excel workbook");
  if (step == steps - 2) return QStringLiteral("Writing the PDF file");
  return doing;
}

}  // namespace

CmaPackForm::CmaPackForm(entry::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setWindowTitle(QStringLiteral("COMPLETE CMA REPORT"));
  askPdfFile = [](QWidget* p, const QString& suggested) {
    return QFileDialog::getSaveFileName(p, QStringLiteral("Complete CMA Report"), suggested,
                                        QStringLiteral("PDF files (*.pdf)"));
  };

  auto* grid = new QGridLayout(this);
  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  lists_ = new CompanyYearLists(ctx_, this);
  excel_ = new QCheckBox(QStringLiteral("Also an &Excel workbook"), this);
  excel_->setObjectName(QStringLiteral("ChkExcel"));
  readiness_ = new QCheckBox(QStringLiteral("Bank-readiness chec&k page after the contents"), this);
  readiness_->setObjectName(QStringLiteral("ChkReadiness"));
  readiness_->setChecked(true);
  doing_ = label("LblDoing", {});
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("PrgPack"));
  bar_->setRange(0, reports::packSteps());
  bar_->setValue(0);
  report_ = new QPushButton(QStringLiteral("Make &Report"), this);
  report_->setObjectName(QStringLiteral("CmdReport"));
  // Cancel and Close share their access key; only one of them is ever enabled.
  cancel_ = new QPushButton(QStringLiteral("Ca&ncel"), this);
  cancel_->setObjectName(QStringLiteral("CmdCancel"));
  close_ = new QPushButton(QStringLiteral("C&lose"), this);
  close_->setObjectName(QStringLiteral("CmdClose"));
  // Enter presses the focused button, where the year lists lead.
  for (QPushButton* b : {report_, cancel_, close_}) b->setAutoDefault(true);

  grid->addWidget(label("Label1", QStringLiteral("Select Company Name : ")), 0, 0);
  grid->addWidget(lists_->company(), 0, 1, 1, 3);
  grid->addWidget(label("Label2", QStringLiteral("From Year : ")), 1, 0);
  grid->addWidget(lists_->fromYear(), 1, 1);
  grid->addWidget(label("Label3", QStringLiteral("To Year : ")), 1, 2);
  grid->addWidget(lists_->toYear(), 1, 3);
  grid->addWidget(excel_, 2, 1, 1, 3);
  grid->addWidget(readiness_, 3, 1, 1, 3);
  grid->addWidget(doing_, 4, 0, 1, 4);
  grid->addWidget(bar_, 5, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(report_);
  buttons->addWidget(cancel_);
  buttons->addWidget(close_);
  grid->addLayout(buttons, 6, 0, 1, 4);

  lists_->setNext(report_);
  // A reversed range is refused as soon as it is entered, not after the file dialog.
  lists_->setRangeChecked(true);
  connect(lists_, &CompanyYearLists::companyEntered, this, &CmaPackForm::chooseCompany);
  connect(report_, &QPushButton::clicked, this, &CmaPackForm::makeReport);
  connect(cancel_, &QPushButton::clicked, this, &CmaPackForm::cancel);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  cancel_->setEnabled(false);
}

void CmaPackForm::chooseCompany() {
  // What the last run said belongs to the last choice.
  bar_->setValue(0);
  doing_->clear();
  noYears_ = false;
  if (!lists_->chooseCompany()) return;
  // Every statement takes its part of the operating statement's years.
  QStringList years;
  try {
    years = reports::yearList({ctx_.db, ctx_.home}, *reports::findReport(QStringLiteral("opstat")),
                              lists_->chosenCompany());
  } catch (const data::DbError&) {
    years.clear();
  }
  lists_->setYears(years);
  noYears_ = years.isEmpty();
  if (!noYears_) lists_->enterYearList(lists_->fromYear());
}

bool CmaPackForm::refusedChoice() {
  const reports::JobRequest request = lists_->request();
  if (request.cmpno > 0 && noYears_) {
    ctx_.messages->ok(QLatin1String(reports::kNoRecordMessage), {}, entry::MsgIcon::None);
    lists_->company()->setFocus();
    return true;
  }
  if (request.cmpno <= 0 || request.fromYear.isEmpty() || request.toYear.isEmpty()) {
    ctx_.messages->ok(QLatin1String(reports::kSelectMessage), kAlertTitle, entry::MsgIcon::Exclamation);
    lists_->company()->setFocus();
    return true;
  }
  if (lists_->refuseReversedRange(lists_->toYear())) {
    lists_->toYear()->setFocus();
    return true;
  }
  return false;
}

bool CmaPackForm::chooseFiles(QString* pdf, QString* xlsx) {
  // "Asha Textiles Ltd - Complete CMA.pdf": the title is given as part of the
  // name, which keeps CMA in capitals.
  const QComboBox* company = lists_->company();
  const QString name = reports::exportFileName(
      company->itemText(company->findData(lists_->chosenCompany())) + QStringLiteral(" - Complete CMA"), {},
      QStringLiteral("pdf"));
  const QString chosen = askPdfFile(this, QDir(reports::lastExportFolder()).filePath(name));
  if (chosen.isEmpty()) return false;
  *pdf = reports::withExtension(chosen, QStringLiteral("pdf"));
  const QFileInfo info(*pdf);
  *xlsx = excel_->isChecked() ? info.dir().filePath(info.completeBaseName() + QStringLiteral(".xlsx")) : QString();
  for (const QString& path : {*pdf, *xlsx}) {
    if (!path.isEmpty() && data::isProtectedPath(ctx_.home, path)) {
      ctx_.messages->ok(data::protectedPathMessage(path), kAlertTitle, entry::MsgIcon::Critical);
      return false;
    }
  }
  // The dialog asked before replacing the PDF; the workbook beside it is asked for here.
  if (!xlsx->isEmpty() && QFileInfo::exists(*xlsx) &&
      !ctx_.messages->yes(QStringLiteral("%1 is there already.\nReplace it?").arg(QDir::toNativeSeparators(*xlsx)),
                          kAlertTitle, entry::MsgIcon::Exclamation))
    return false;
  return true;
}

void CmaPackForm::makeReport() {
  if (running_ || refusedChoice() || !goOnDespiteFailures(ctx_, lists_->request())) return;
  QString pdf, xlsx;
  if (chooseFiles(&pdf, &xlsx)) run(pdf, xlsx);
}

void CmaPackForm::run(const QString& pdf, const QString& xlsx) {
  reports::PackResult result;
  QString error;
  bool written = false;
  {
    setRunning(true);
    const reports::PackProgress progress = [this](int step, int, const QString& doing) {
      return stepDone(step, doing);
    };
    try {
      result = reports::preparePack(reports::reportEnvironment(ctx_.db, ctx_.home), lists_->request(), progress,
                                    {.readinessPage = readiness_->isChecked()});
      if (result.ran) written = reports::writePack(*result.book, pdf, xlsx, &error, progress);
    } catch (const data::DbError& e) {
      result.ran = false;
      result.messages = {{e.message(), kAlertTitle, reports::MessageIcon::Critical}};
    }
    setRunning(false);
  }

  if (!result.ran || !written) {
    bar_->setValue(0);
    doing_->clear();
  }
  if (!result.ran) {
    for (const reports::JobMessage& m : result.messages) ctx_.messages->ok(m.text, m.title, messageIcon(m.icon));
    if (!result.messages.empty() && result.messages.front().text == QLatin1String(reports::kSelectMessage))
      lists_->company()->setFocus();
  } else if (!written) {
    // A cancel while the PDF was being written is no failure.
    ctx_.messages->ok(error, kAlertTitle, cancelled_ ? entry::MsgIcon::None : entry::MsgIcon::Critical);
  } else {
    reports::rememberExportFolder(pdf);
    doing_->setText(QStringLiteral("Done: %1 pages").arg(result.book->pageCount()));
    QString text = QStringLiteral("The complete CMA report was saved as\n%1").arg(QDir::toNativeSeparators(pdf));
    if (!xlsx.isEmpty()) text += QStringLiteral("\nand the workbook as\n%1").arg(QDir::toNativeSeparators(xlsx));
    QStringList notEntered;
    for (const reports::BookSection& s : result.book->sections())
      if (!s.entered()) notEntered << QStringLiteral("  ") + s.name;
    if (!notEntered.isEmpty())
      text += QStringLiteral("\n\nNot entered, so left out:\n") + notEntered.join(QLatin1Char('\n'));
    // A figure that is not a number (infinite, NaN, too large to print) prints empty; no such page may go to
    // a bank unnoticed.
    if (!result.notes.isEmpty()) text += QStringLiteral("\n\n") + result.notes.join(QStringLiteral("\n\n"));
    ctx_.messages->ok(text, kInfoTitle,
                      result.notes.isEmpty() ? entry::MsgIcon::Information : entry::MsgIcon::Exclamation);
  }
  if (closeWhenStopped_) close();
}

bool CmaPackForm::stepDone(int step, const QString& doing) {
  bar_->setValue(step);
  doing_->setText(stepText(step, doing));
  // Once the PDF is in place the workbook follows; a cancel could no longer
  // leave both files as they were.
  if (step >= reports::packSteps() - 1) cancel_->setEnabled(false);
  QCoreApplication::processEvents();
  return !cancelled_;
}

void CmaPackForm::cancel() {
  if (running_) cancelled_ = true;
}

void CmaPackForm::setRunning(bool on) {
  running_ = on;
  for (QWidget* w : std::initializer_list<QWidget*>{lists_->company(), lists_->fromYear(), lists_->toYear(), excel_,
                                                    readiness_, report_, close_})
    w->setEnabled(!on);
  cancel_->setEnabled(on);
  if (on) {
    cancelled_ = false;
    bar_->setValue(0);
    doing_->clear();
    cancel_->setFocus();
    // Only Cancel takes input while the report is made (see eventFilter).
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
    report_->setFocus();
  }
}

void CmaPackForm::closeEvent(QCloseEvent* event) {
  // Closed while running (the main window closing): the run stops first.
  if (running_) {
    cancelled_ = true;
    closeWhenStopped_ = true;
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

// While a report is made the events of the whole program are processed
// between its steps, so that Cancel can be pressed; nothing else may start
// meanwhile (another report, a menu, keys typed ahead). The pointer reaches
// Cancel alone; Escape and Cancel's access key cancel; other keys are dropped.
bool CmaPackForm::eventFilter(QObject* watched, QEvent* event) {
  if (!running_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape ||
          QKeySequence(key->keyCombination()) == QKeySequence::mnemonic(cancel_->text()))
        cancel();
      return true;
    }
    case QEvent::ShortcutOverride:
      // Taken here, so no shortcut or menu sees the key.
      event->accept();
      return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // The window passes the pointer on to the widget under it, seen here next.
      return watched->isWidgetType() && watched != cancel_;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

}  // namespace fc::output
