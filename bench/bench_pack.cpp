// The complete CMA of a 15-year company: in process (jobs, layout, PDF), its
// parts, as a whole fincaster-cli process, and LibreOffice converting the
// workbook of the same statements for comparison; then the
// peak memory of the command-line process. Prints medians of repeated runs.
#include <sys/resource.h>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench_report_setup.h"
#include "reports/jobs/cma_pack.h"

using namespace fc;

namespace {

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const FifteenYearReports bench(argc, argv);
  const test::ReportFixture& f = bench.fixture;
  const QString& home = bench.home;
  QTemporaryDir out;
  printDatabase(f.home());
  const reports::JobRequest request{1, QStringLiteral("2005"), QStringLiteral("2019")};
  const QString pdf = out.filePath(QStringLiteral("cma.pdf"));
  const QString xlsx = out.filePath(QStringLiteral("cma.xlsx"));
  const int runs = 21;
  {
    // The first run loads the fonts and the SQLite plugin, which a user's first report pays once.
    const reports::PackResult warm = reports::preparePack(f.env(), request);
    QString error;
    if (!warm.ran || !reports::writePack(*warm.book, pdf, {}, &error)) return 1;
  }

  int pages = 0;
  std::vector<double> cpu;
  printFigures("complete CMA, 15 years, in process (jobs, layout, PDF)", timeRuns(runs, [&] {
                 const double before = cpuMs();
                 const reports::PackResult r = reports::preparePack(f.env(), request);
                 QString error;
                 if (!r.ran || !reports::writePack(*r.book, pdf, {}, &error)) return false;
                 pages = r.book->pageCount();
                 cpu.push_back(cpuMs() - before);
                 return true;
               }));
  std::sort(cpu.begin(), cpu.end());
  // On a busy machine the wall time includes waiting for a core; the CPU time does not.
  std::printf("  the same, processor time                                 median %8.1f ms\n", cpu[cpu.size() / 2]);
  std::printf("pages: %d\n", pages);
  printFigures("  of which jobs and layout",
               timeRuns(runs, [&] { return reports::preparePack(f.env(), request).ran; }));
  const reports::PackResult ready = reports::preparePack(f.env(), request);
  printFigures("  of which the PDF", timeRuns(runs, [&] {
                 QString error;
                 return reports::writePack(*ready.book, pdf, {}, &error);
               }));
  printFigures("the workbook of every statement", timeRuns(runs, [&] {
                 QString error;
                 return reports::writePack(*ready.book, pdf, xlsx, &error);
               }));

  const QString cli = benchCli();
  const QStringList arguments =
      QStringList{QStringLiteral("--home"), home} + f.home().databaseOption() +
      QStringList{QStringLiteral("pack"),   QStringLiteral("--company"), QStringLiteral("1"),
                  QStringLiteral("--from"), QStringLiteral("2005"),      QStringLiteral("--to"),
                  QStringLiteral("2019"),   QStringLiteral("--pdf"),     out.filePath(QStringLiteral("cli.pdf"))};
  const Figures whole = timeRuns(9, [&] {
    QProcess p;
    p.start(cli, arguments);
    return p.waitForFinished(60000) && p.exitCode() == 0;
  });
  printFigures("fincaster-cli pack --pdf, 15 years (whole process)", whole);
  // Only the command-line processes have been children so far.
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  std::printf("peak memory of fincaster-cli pack (resident): %.1f MB\n", children.ru_maxrss / 1024.0);

  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
    std::printf("LibreOffice (soffice) is not installed: the workbook-conversion comparison is skipped\n");
  } else {
    auto convert = [&] {
      QProcess p;
      p.start(QStringLiteral("soffice"),
              {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
               QStringLiteral("--outdir"), out.filePath("office"), xlsx});
      return p.waitForFinished(300000) && p.exitCode() == 0;
    };
    convert();  // the first start makes LibreOffice's user profile
    const Figures office = timeRuns(3, convert);
    printFigures("LibreOffice converting the workbook of the same statements", office);
    std::printf("ratio LibreOffice / fincaster-cli pack (whole processes): %.1f\n", office.median / whole.median);
  }

  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  std::printf("peak memory of this benchmark process (resident): %.1f MB\n", self.ru_maxrss / 1024.0);
  return 0;
}
