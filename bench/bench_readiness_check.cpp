// The bank-readiness check: `fincaster-cli check --all` over 1,000 companies
// of fifteen years each, as a whole process (wall and CPU time); and one
// company of fifteen years, as a live panel would run it after a keystroke:
// the check alone on rows in memory, and with its read of the database.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>

#include "bench_report_setup.h"
#include "bench_timing.h"
#include "core/checks/readiness_check.h"
#include "data/company_table.h"
#include "reports/jobs/readiness_job.h"
#include "reports/jobs/statement_reads.h"
#include "support/fixture_company.h"
#include "support/temp_home.h"

using namespace fc;

namespace {

double childCpuMs() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  test::TempHome home;
  std::vector<test::FixtureCompany> companies;
  for (int n = 1; n <= 1000; ++n) {
    test::FixtureCompany c;
    c.cmpno = n;
    c.noofyear = 12;  // fifteen years
    c.percentRows = false;
    c.scale = 1.0 + n % 7 * 0.1;
    companies.push_back(c);
  }
  test::insertCompanies(home.db(), companies);

  // The whole file, as a process: the minimum shows what the program needs,
  // the median what a shared machine gave it.
  double cpuLow = 1e9;
  const Figures all = timeRuns(7, [&] {
    QProcess p;
    const double before = childCpuMs();
    p.start(benchCli(), {QStringLiteral("--home"), home.path(), QStringLiteral("check"), QStringLiteral("--all")});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() > 1) return false;
    cpuLow = std::min(cpuLow, childCpuMs() - before);
    return p.readAllStandardOutput().count('\n') == 1000;
  });
  printFigures("check --all, 1,000 companies x 15 years, process", all);
  std::printf("%-58s min %8.1f ms\n", "  its CPU time (user + system)", cpuLow);

  // One company: the check on rows already read, and with the read.
  const std::optional<data::Company> company = data::CompanyTable(home.db()).find(500);
  core::StatementInput in = reports::readStatements(home.db(), *company);
  in.fromYear = 2005;
  in.toYear = 2019;
  const std::vector<core::Record> norms = reports::readNormPeak(home.db(), 500);
  const core::checks::CheckProfile profile;
  std::size_t findings = 0;
  const Figures alone = timeRuns(500, [&] {
    findings += core::checks::checkReadiness(in, norms, profile).size();
    return true;
  });
  printFigures("one company, 15 years: the check on rows in memory", alone);
  const Figures withRead = timeRuns(200, [&] { return reports::runReadinessCheck(home.db(), 500, 2005, 2019).ran; });
  printFigures("one company, 15 years: read in a transaction and checked", withRead);
  // Printed, so the checks timed above are not optimised away.
  std::printf("findings over all runs: %zu\n", findings);
  return 0;
}
