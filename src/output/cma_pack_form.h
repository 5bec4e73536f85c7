#pragma once
// The complete CMA report: a company and its years chosen as on the report
// forms, one PDF of every statement (and, when asked, one workbook beside it)
// made with a progress bar that names the statement at hand. Cancel stops
// before any file is written.
#include <QWidget>
#include <functional>

#include "entry/app_context.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace fc::output {

class CompanyYearLists;

class CmaPackForm : public QWidget {
  Q_OBJECT
 public:
  explicit CmaPackForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  // The save dialog, replaceable so that tests answer it: the PDF file to
  // write, starting from `suggested`; empty when cancelled.
  std::function<QString(QWidget* parent, const QString& suggested)> askPdfFile;

  bool running() const { return running_; }

  void chooseCompany();
  void makeReport();
  void cancel();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Refuses, with a message, a choice that cannot make a report, before
  // anything is asked or run.
  bool refusedChoice();
  // The PDF and workbook paths the user settles on; false when none.
  bool chooseFiles(QString* pdf, QString* xlsx);
  void run(const QString& pdf, const QString& xlsx);
  bool stepDone(int step, const QString& doing);
  void setRunning(bool on);

  entry::AppContext& ctx_;
  CompanyYearLists* lists_ = nullptr;
  QCheckBox* excel_ = nullptr;
  QCheckBox* readiness_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* doing_ = nullptr;
  QPushButton* report_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* close_ = nullptr;
  bool noYears_ = false;  // the company chosen has no operating statement
  bool running_ = false;
  bool cancelled_ = false;
  bool closeWhenStopped_ = false;
};

}  // namespace fc::output
