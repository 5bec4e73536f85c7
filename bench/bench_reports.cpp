// Report jobs for one company with 15 years: every computation in one job
// (the statements read once, the records handed over in memory), and a few
// whole jobs, with 10 and with 10,000 companies in the database (a job reads
// only the chosen one, so the figures should hardly move). "job opstat" is
// Show Report of the operating statement up to its records being ready.
// Prints the median and spread of repeated runs.
#include <QCoreApplication>
#include <QSqlQuery>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench_timing.h"
#include "reports/jobs/report_job.h"
#include "support/report_fixture.h"

using namespace fc;

namespace {

void print(const char* what, int companies, const Figures& f) {
  std::printf("%-44s %6d companies  median %8.1f ms  (min %.1f, max %.1f)\n", what, companies, f.median, f.low, f.high);
}

// Every computation of every report, in one job.
reports::ReportSettings everything() {
  using C = reports::Computation;
  return {"all",
          "",
          "",
          "",
          "oprstat",
          reports::YearFilter::None,
          false,
          "oprstat",
          reports::CheckKind::YearRange,
          {C::CalcAreaForCurrentAssets, C::CurrentAssets, C::CurrentLiabilities, C::FundsFlow, C::Sensitivity,
           C::CalcAreaForSensitivity, C::Ratios, C::BreakEven, C::BalanceSheet, C::Profitability},
          "x.rpt",
          "x.rpt",
          8,
          nullptr,
          "",
          ""};
}

// Returns the median of the job of all computations.
double benchmark(int companies, int runs) {
  std::vector<test::FixtureCompany> all;
  all.reserve(companies);
  for (int i = 1; i <= companies; ++i) {
    test::FixtureCompany c;
    c.cmpno = i;
    c.name = QStringLiteral("Company %1").arg(i);
    c.noofyear = 12;  // 2005 to 2019: fifteen years
    c.scale = 1 + (i % 17) * 0.05;
    all.push_back(c);
  }
  const test::ReportFixture f(all);
  const reports::ReportEnvironment env = f.env();
  const reports::ReportSettings allJobs = everything();
  const reports::JobRequest request{companies / 2 + 1, QStringLiteral("2005"), QStringLiteral("2019")};

  const Figures total = timeRuns(runs, [&] { return reports::runReport(env, allJobs, request).ran; });
  print("all computations, records in memory", companies, total);
  for (const char* name : {"currentassets", "fundsflow", "ratios", "opstat"}) {
    const QString n = QLatin1String(name);
    print(qPrintable(QStringLiteral("job %1").arg(n)), companies,
          timeRuns(runs, [&] { return reports::runReport(env, *reports::findReport(n), request).ran; }));
  }
  return total.median;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Company counts may be given on the command line; 10 and 10,000 otherwise.
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {10, 10000};
  std::vector<double> medians;
  medians.reserve(counts.size());
  for (int n : counts) medians.push_back(benchmark(n, n > 1000 ? 7 : 21));
  // The jobs read one company through its index; what
  // still grows with the companies is the lookups in larger indexes.
  if (counts.size() >= 2 && counts.back() != counts.front())
    std::printf("growth: %.1f microseconds per company\n",
                (medians.back() - medians.front()) * 1000.0 / (counts.back() - counts.front()));
  return 0;
}
