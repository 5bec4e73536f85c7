/*
 * Runs a report, or the whole pack of statements, through the same report environment the forms
 * use, and writes CSV, PDF and Excel files. Every output path is checked against the protected
 * paths before the run starts. When a run succeeds, CSV files are written first and then the
 * printed form, so a CSV failure stops the render. Messages and notes go to the error stream, and
 * a summary of what was produced goes to the output stream.
 */
#include "cli/report_command.h"

#include <QDir>

#include "cli/loan_command.h"
#include "data/protected_path.h"
#include "reports/engine/report_engine.h"
#include "reports/jobs/cma_pack.h"
#include "reports/jobs/computed_csv.h"
#include "reports/jobs/missing_inputs.h"
#include "reports/jobs/report_settings.h"

namespace fc::cli {

namespace {

// The same engine the report forms call, writing files instead of a preview.
int render(const QString& home, const reports::JobResult& result, const QString& pdf, const QString& xlsx) {
  // A null string means the option was not given. An option given with an empty value is refused
  // earlier, as a usage error.
  if (pdf.isNull() && xlsx.isNull()) return 0;
  if (result.templateName.isEmpty()) {
    err() << "This report has no printed form to write.\n";
    return 1;
  }
  reports::ReportEngine engine(home, result.records);
  engine.setReportFileName(result.templatePath);
  engine.setSelectionFormula(result.selectionFormula);
  engine.setWindowTitle(result.title);
  QString error;
  // PDF comes before Excel, and a PDF failure returns before any workbook is attempted.
  if (!pdf.isEmpty() && !engine.exportPdf(pdf, &error)) {
    err() << error << "\n";
    return 1;
  }
  if (!xlsx.isEmpty() && !engine.exportXlsx(xlsx, &error)) {
    err() << error << "\n";
    return 1;
  }
  // The engine's note about non-finite values warns but does not fail the run.
  const QString note = engine.nonFiniteNote();
  if (!note.isEmpty()) err() << note << "\n";
  if (!pdf.isEmpty()) out() << "PDF: " << QDir::toNativeSeparators(pdf) << "\n";
  if (!xlsx.isEmpty()) out() << "Excel: " << QDir::toNativeSeparators(xlsx) << "\n";
  return 0;
}

// The computed rows, one file per report table in DIR.
int writeCsv(const reports::JobResult& result, const QString& dir) {
  if (dir.isNull()) return 0;
  QString error;
  const QStringList written = reports::writeComputedCsv(result, dir, &error);
  // An empty list of written files counts as failure, with the reason left in error.
  if (written.isEmpty()) {
    err() << error << "\n";
    return 1;
  }
  for (const QString& path : written) out() << "CSV: " << QDir::toNativeSeparators(path) << "\n";
  return 0;
}

// The files --csv would write, each checked as --pdf is.
bool csvAllowed(const QString& home, const reports::ReportSettings& report, const QString& dir) {
  if (dir.isNull()) return true;
  // The file name for each computation is its table name plus ".csv", joined to DIR.
  for (reports::Computation c : report.computations) {
    const QString path = QDir(dir).filePath(QLatin1String(reports::computationTable(c)) + QStringLiteral(".csv"));
    if (data::isProtectedPath(home, path)) {
      err() << data::protectedPathMessage(path) << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int reportCommand(const data::HomeChoice& home, const Command& command) {
  if (command.arguments.isEmpty()) return usage();
  const reports::ReportSettings* settings = reports::findReport(command.arguments.first());
  if (!settings) {
    err() << "Unknown report " << command.arguments.first() << "\n";
    return usage();
  }
  const QString pdf = command.option("--pdf");
  const QString xlsx = command.option("--xlsx");
  const QString csv = command.option("--csv");
  // Refuses `--pdf=` and the like: an option that is present but empty is a usage error, not "no
  // output".
  if ((!pdf.isNull() && pdf.isEmpty()) || (!xlsx.isNull() && xlsx.isEmpty()) || (!csv.isNull() && csv.isEmpty()))
    return usage();
  // Every output path is checked before the database is opened, so a refused path costs no report
  // run.
  if (!outputsAllowed(home.folder, command) || !csvAllowed(home.folder, *settings, csv)) {
    err().flush();
    return 1;
  }
  return withReportRun(home, [&](const reports::ReportEnvironment& env) {
    const reports::JobRequest request = requestOf(command);

    // A form only offers the years of its lists; the command line holds to them too.
    bool listed = true;
    // Checks only when the report shows years, a company is chosen and both years are given. A
    // company with no listed years restricts nothing.
    if (!settings->yearsHidden && request.cmpno > 0 && !request.fromYear.isEmpty() && !request.toYear.isEmpty()) {
      const QStringList years = reports::yearList(env, *settings, request.cmpno);
      listed = years.isEmpty() || (years.contains(request.fromYear) && years.contains(request.toYear));
    }
    reports::JobResult result;
    // Out-of-list years add only the selection message, so the report itself never runs.
    if (!listed)
      result.messages.push_back({QLatin1String(reports::kSelectMessage), QStringLiteral("Velmora's Alert..."),
                                 reports::MessageIcon::Exclamation});
    else {
      // As the report form does before it runs the report: what will read as 0.
      for (const QString& note :
           reports::missingInputNotes(*settings, reports::findMissingInputs(env, *settings, request)))
        err() << note << "\n";
      result = reports::runReport(env, *settings, request);
    }

    for (const reports::JobMessage& m : result.messages) err() << m;
    if (result.ran) {
      if (!result.templateName.isEmpty()) {
        out() << "Template: " << result.templateName << "\n"
              << "Selection formula: " << result.selectionFormula << "\n"
              << "Title: " << result.title << "\n";
      }
      if (!result.resultScreen.isEmpty()) out() << "Result screen: " << result.resultScreen << "\n";
      out() << "Rows: " << result.rowCount << "\n";
      printCoverage(result, out());
      // CSV comes before the render, and a CSV failure returns its status before any PDF or
      // workbook is attempted.
      if (const int status = writeCsv(result, csv); status != 0) return status;
      return render(home.folder, result, pdf, xlsx);
    }
    return 1;
  });
}

// Every statement in one PDF (and one workbook), as the Output menu's
// complete report makes them.
int packCommand(const data::HomeChoice& home, const Command& command) {
  const QString pdf = command.option("--pdf");
  const QString xlsx = command.option("--xlsx");
  // --pdf is required, and a missing option is also empty here. --xlsx may be left out but not
  // given empty.
  if (pdf.isEmpty() || (!xlsx.isNull() && xlsx.isEmpty())) return usage();
  if (!outputsAllowed(home.folder, command)) {
    err().flush();
    return 1;
  }
  return withReportRun(home, [&](const reports::ReportEnvironment& env) {
    const reports::JobRequest request = requestOf(command);
    const reports::PackResult result =
        reports::preparePack(env, request, {}, {.readinessPage = command.option("--no-check").isNull()});
    for (const reports::JobMessage& m : result.messages) err() << m;
    if (!result.ran) return 1;
    for (const QString& note : result.notes) err() << note << "\n";
    QString error;
    if (!reports::writePack(*result.book, pdf, xlsx, &error)) {
      err() << error << "\n";
      return 1;
    }
    const std::vector<reports::BookSection>& sections = result.book->sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
      // A section whose first page is not positive is reported with the not-entered text instead
      // of a page number.
      const int page = result.book->firstPageOf(i);
      out() << sections[i].name << ": "
            << (page > 0 ? QStringLiteral("page %1").arg(page) : QLatin1String(reports::kNotEntered)) << "\n";
    }
    out() << "Pages: " << result.book->pageCount() << "\n";
    out() << "PDF: " << QDir::toNativeSeparators(pdf) << "\n";
    if (!xlsx.isEmpty()) out() << "Excel: " << QDir::toNativeSeparators(xlsx) << "\n";
    return 0;
  });
}

}  // namespace fc::cli
