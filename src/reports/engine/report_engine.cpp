#include "reports/engine/report_engine.h"

#include "data/app_home.h"
#include "reports/engine/list_report.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_data.h"
#include "reports/engine/report_document.h"
#include "reports/engine/report_export.h"
#include "reports/engine/report_template.h"

namespace fc::reports {

QString reportDatabasePath(const QString& home) {
  return data::resolvePath(home, QLatin1String(data::kReportDatabase));
}

ReportEngine::ReportEngine(QString reportDatabasePath) : database_(std::move(reportDatabasePath)) {}

void ReportEngine::setReportFileName(const QString& templatePath) {
  template_ = templatePath;
}
void ReportEngine::setSelectionFormula(const QString& formula) {
  formula_ = formula;
}
void ReportEngine::setWindowTitle(const QString& title) {
  title_ = title;
}
void ReportEngine::setMaximized(bool maximized) {
  maximized_ = maximized;
}

PreparedReport ReportEngine::prepare() const {
  if (isListTemplate(template_)) return prepareListReport(template_, database_, formula_, title_);
  const TemplateLoad loaded = loadTemplate(template_);
  if (!loaded.report) return {nullptr, loaded.error};
  DataLoad data = loadReportData(*loaded.report, database_, formula_);
  if (!data.data) return {nullptr, data.error};
  if (data.data->columns.empty())
    return {
        nullptr,
        QStringLiteral("The report database holds no figures for this selection. Run the report again from its form.")};
  ReportGrid grid = evaluate(loaded.report, std::move(*data.data));
  return {std::make_shared<const ReportDocument>(std::move(grid), title_), {}};
}

QWidget* ReportEngine::run(QString* error, QWidget* owner, std::function<void(const QString&)> report) {
  PreparedReport prepared = prepare();
  if (!prepared.document) {
    if (error) *error = prepared.error;
    return nullptr;
  }
  auto* window = new PreviewWindow(prepared.document, std::move(report), owner);
  window->setWindowFlag(Qt::Window);
  window->setWindowTitle(title_);
  if (maximized_)
    window->showMaximized();
  else
    window->show();
  return window;
}

bool ReportEngine::exportPdf(const QString& path, QString* error) const {
  const PreparedReport prepared = prepare();
  if (!prepared.document) {
    if (error) *error = prepared.error;
    return false;
  }
  return writePdf(*prepared.document, path, error);
}

bool ReportEngine::exportXlsx(const QString& path, QString* error) const {
  const PreparedReport prepared = prepare();
  if (!prepared.document) {
    if (error) *error = prepared.error;
    return false;
  }
  return writeXlsx(*prepared.document, path, error);
}

}  // namespace fc::reports
