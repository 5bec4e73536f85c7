/*
 * Drives one report from its template file to a preview window or an export file. The setters only
 * store the template path, selection formula, title and maximised flag. Each of run, the two
 * exports and nonFiniteNote calls prepare afresh, so a setter takes effect on the next call and
 * every call reloads the template and records. prepare chains template loading, data loading under
 * the selection formula, grid evaluation and page layout. Any refusal along that chain comes back
 * as a null document with a message.
 */
#include "reports/engine/report_engine.h"

#include <QStringList>

#include "data/protected_path.h"
#include "reports/engine/fill_screen.h"
#include "reports/engine/list_report.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_data.h"
#include "reports/engine/report_document.h"
#include "reports/engine/report_export.h"
#include "reports/engine/report_template.h"
#include "reports/engine/template_text.h"

namespace fc::reports {

namespace {

bool refusesPath(const QString& home, const QString& path, QString* error) {
  // Paths outside the protected set pass untouched; a refusal fills `error` only when the caller
  // gave one.
  if (!data::isProtectedPath(home, path)) return false;
  if (error) *error = data::protectedPathMessage(path);
  return true;
}

}  // namespace

// A null record source becomes an empty record set, so prepare can dereference records_ without
// checking.
ReportEngine::ReportEngine(QString home, RecordSource records)
    : home_(std::move(home)), records_(records ? std::move(records) : std::make_shared<const ReportRecords>()) {}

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
  // List templates take their own route and never reach the grid evaluation and page layout below.
  if (isListTemplate(template_)) return prepareListReport(template_, *records_, formula_, title_);
  const TemplateLoad loaded = loadTemplate(template_);
  if (!loaded.report) return {nullptr, loaded.error};
  DataLoad data = loadReportData(*loaded.report, *records_, formula_);
  if (!data.data) return {nullptr, data.error};
  // Data that loaded but has no year columns would lay out a report without figures, so it is
  // refused here.
  if (data.data->columns.empty())
    return {nullptr,
            QStringLiteral("The report has no figures for this selection. Run the report again from its form.")};
  ReportGrid grid = evaluate(loaded.report, std::move(*data.data));
  auto document = std::make_shared<const ReportDocument>(std::move(grid), title_);
  // A layout error leaves the document without pages, so it is reported with the template named
  // and the document dropped.
  if (!document->layoutError().isEmpty()) return {nullptr, templateRefusal(template_, document->layoutError())};
  return {document, {}};
}

QWidget* ReportEngine::run(QString* error, QWidget* owner, std::function<void(const QString&)> report) {
  PreparedReport prepared = prepare();
  if (!prepared.document) {
    if (error) *error = prepared.error;
    return nullptr;
  }
  auto* window = new PreviewWindow(prepared.document, std::move(report), owner);
  window->setProtectedHome(home_);
  // Qt::Window keeps the preview a top-level window of its own even though `owner` is its parent.
  window->setWindowFlag(Qt::Window);
  window->setWindowTitle(title_);
  if (maximized_)
    showFillingTheScreen(window);
  else
    window->show();
  return window;
}

bool ReportEngine::exportWith(DocumentWriter write, const QString& path, QString* error) const {
  // The path is checked first, so a refused target costs no template load or layout.
  if (refusesPath(home_, path, error)) return false;
  const PreparedReport prepared = prepare();
  if (!prepared.document) {
    if (error) *error = prepared.error;
    return false;
  }
  return write(*prepared.document, path, error);
}

bool ReportEngine::exportPdf(const QString& path, QString* error) const {
  return exportWith(&writePdf, path, error);
}

QString ReportEngine::nonFiniteNote() const {
  // A report that cannot be prepared gives an empty note, the same as one whose figures are all
  // numbers.
  const PreparedReport prepared = prepare();
  return prepared.document ? nonFiniteMessage(*prepared.document) : QString();
}

QString nonFiniteMessage(const ReportDocument& document) {
  const std::vector<NonFiniteFigure> figures = nonFiniteFigures(document.grid());
  if (figures.empty()) return {};
  // Two non-finite figures give three lines: this heading, then one indented line for each figure.
  QStringList lines{
      QStringLiteral("These figures are not numbers (infinite, NaN or too large to print), so they print empty:")};
  for (const NonFiniteFigure& f : figures) lines << QStringLiteral("  %1 (%2)").arg(f.caption, f.year);
  return lines.join(QLatin1Char('\n'));
}

bool ReportEngine::exportXlsx(const QString& path, QString* error) const {
  return exportWith(&writeXlsx, path, error);
}

}  // namespace fc::reports
