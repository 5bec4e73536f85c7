// Rendering of the prints: Show Report to the first page painted and the PDF
// of the 15-year operating statement (in process and through fincaster-cli),
// every print of the input statements and trend charts for one company in one
// run, a print with a very long company name, and the peak memory. Prints medians of repeated runs.
#include <sys/resource.h>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench_report_setup.h"
#include "reports/engine/report_engine.h"
#include "reports/jobs/report_job.h"
#include "support/shipped_templates.h"

using namespace fc;

namespace {

// As Show Report opens its preview: maximized.
reports::ReportEngine engineFor(const QString& home, const reports::JobResult& r) {
  reports::ReportEngine e = test::engineFor(home, r);
  e.setMaximized(true);
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  const FifteenYearReports bench(argc, argv);
  const test::ReportFixture& f = bench.fixture;
  const QString& home = bench.home;
  QTemporaryDir out;
  const int runs = 15;

  printFigures("Show Report to first page painted, opstat 15 years", timeRuns(runs, [&] {
                 const reports::JobResult r = f.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2019"));
                 if (!r.ran) return false;
                 reports::ReportEngine e = engineFor(home, r);
                 QString error;
                 QWidget* preview = e.run(&error);
                 delete preview;
                 return preview != nullptr;
               }));

  printFigures("--pdf opstat 15 years, in process (job + PDF)", timeRuns(runs, [&] {
                 const reports::JobResult r = f.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2019"));
                 QString error;
                 return r.ran && engineFor(home, r).exportPdf(out.filePath(QStringLiteral("os.pdf")), &error);
               }));

  const QString cli = benchCli();
  printFigures("fincaster-cli report opstat --pdf, 15 years (whole process)", timeRuns(5, [&] {
                 QProcess p;
                 p.start(cli, {QStringLiteral("--home"), home, QStringLiteral("report"), QStringLiteral("opstat"),
                               QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"),
                               QStringLiteral("2005"), QStringLiteral("--to"), QStringLiteral("2019"),
                               QStringLiteral("--pdf"), out.filePath(QStringLiteral("cli.pdf"))});
                 return p.waitForFinished(60000) && p.exitCode() == 0;
               }));

  const char* prints[] = {"opstat",    "liabilities", "assets",          "extrainfo",
                          "normspeak", "sales-chart", "netprofit-chart", "balsheet-chart"};
  const Figures all = timeRuns(5, [&] {
    for (const char* name : prints) {
      const reports::JobResult r = f.run(name, 1, QStringLiteral("2005"), QStringLiteral("2019"));
      QString error;
      if (!r.ran || !engineFor(home, r).exportPdf(out.filePath(QLatin1String(name) + QStringLiteral(".pdf")), &error)) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(error));
        return false;
      }
    }
    return true;
  });
  printFigures("every print of the input statements and charts (jobs and PDF)", all);

  // The rendering alone, from the records the jobs handed over: what
  // a conversion of ready workbooks is compared with.
  std::vector<reports::JobResult> results;
  for (const char* name : prints) results.push_back(f.run(name, 1, QStringLiteral("2005"), QStringLiteral("2019")));
  const Figures render = timeRuns(5, [&] {
    for (std::size_t i = 0; i < results.size(); ++i) {
      QString error;
      if (!engineFor(home, results[i]).exportPdf(out.filePath(QStringLiteral("r%1.pdf").arg(i)), &error)) return false;
    }
    return true;
  });
  printFigures("the same prints rendered to PDF (no jobs)", render);

  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
    std::printf("LibreOffice (soffice) is not installed: the workbook-conversion comparison is skipped\n");
  } else {
    QStringList workbooks;
    for (const char* name : prints) {
      const reports::JobResult r = f.run(name, 1, QStringLiteral("2005"), QStringLiteral("2019"));
      QString error;
      const QString x = out.filePath(QLatin1String(name) + QStringLiteral(".xlsx"));
      if (r.ran && engineFor(home, r).exportXlsx(x, &error)) workbooks << x;
    }
    auto convert = [&] {
      QProcess p;
      p.start(QStringLiteral("soffice"), QStringList{QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                                     QStringLiteral("pdf"), QStringLiteral("--outdir"), out.path()} +
                                             workbooks);
      return p.waitForFinished(300000) && p.exitCode() == 0;
    };
    convert();  // the first start makes LibreOffice's user profile
    const Figures office = timeRuns(3, convert);
    printFigures("LibreOffice converting the same prints as workbooks", office);
    std::printf("ratio LibreOffice / engine rendering: %.1f\n", office.median / render.median);
  }

  // A company name of 10,000 letters without a space: wrapping must stay
  // linear in the text (it once took minutes).
  test::FixtureCompany longName;
  longName.name = QString(10000, QLatin1Char('W'));
  const test::ReportFixture named({longName});
  test::copyShippedTemplates(named.home().path());
  const reports::JobResult longResult = named.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2010"));
  printFigures(
      "opstat PDF of a company with a 10,000-letter name (no jobs)", timeRuns(runs, [&] {
        QString error;
        return longResult.ran &&
               engineFor(named.home().path(), longResult).exportPdf(out.filePath(QStringLiteral("long.pdf")), &error);
      }));

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory (resident): %.1f MB\n", usage.ru_maxrss / 1024.0);
  return 0;
}
