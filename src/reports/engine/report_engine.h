#pragma once
// The report engine a report form drives: set the template file, replace the
// record selection formula, set the preview's title, ask for a maximised
// preview, run. The same engine renders to PDF and Excel for the preview's
// toolbar and for fincaster-cli.
#include <QString>
#include <functional>
#include <memory>

#include "reports/engine/report_export.h"
#include "reports/engine/report_records.h"

class QWidget;

namespace fc::reports {

class ReportDocument;

struct PreparedReport {
  std::shared_ptr<const ReportDocument> document;  // null when refused
  QString error;                                   // a message fit to show
};

class ReportEngine {
 public:
  // The engine prints the records a job handed over, nothing else; `home` is
  // the application folder, whose own files an export never overwrites.
  ReportEngine(QString home, RecordSource records);

  void setReportFileName(const QString& templatePath);
  void setSelectionFormula(const QString& formula);
  void setWindowTitle(const QString& title);
  void setMaximized(bool maximized);

  // Loads the template and its figures and lays out the pages.
  PreparedReport prepare() const;

  // Shows the preview window (a window of its own over `owner`, deleted when
  // closed); nullptr with `error` set when the report cannot be made.
  // `report` receives the preview's own failures (a file that cannot be written).
  QWidget* run(QString* error, QWidget* owner = nullptr, std::function<void(const QString&)> report = {});

  bool exportPdf(const QString& path, QString* error) const;
  bool exportXlsx(const QString& path, QString* error) const;

  // Which figures of which year are not numbers (printed and exported
  // empty), as a message fit to show; empty when every figure is a number.
  QString nonFiniteNote() const;

 private:
  bool exportWith(DocumentWriter write, const QString& path, QString* error) const;

  QString home_;
  RecordSource records_;
  QString template_;
  QString formula_;
  QString title_;
  bool maximized_ = false;
};

// The message naming figures that are not numbers, one line each:
// "Domestic Sales (2007-2008 Curr Year)"; empty when there are none.
QString nonFiniteMessage(const ReportDocument& document);

}  // namespace fc::reports
