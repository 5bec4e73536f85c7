// FrmExtraInfo and FrmNormsPeak with a fifteen-column company (twelve
// projection years), every row stored: the time from opening the screen until
// the chosen company is shown and ready. Prints medians.
#include <QApplication>
#include <cstdio>
#include <functional>

#include "bench_screen_setup.h"
#include "bench_timing.h"
#include "core/statements/extra_info.h"
#include "core/statements/norms_peak.h"
#include "data/row.h"
#include "data/yearly_table.h"
#include "entry/app_context.h"
#include "input/extra_info_form.h"
#include "input/norms_peak_form.h"

using namespace fc;

namespace {

void fillCompany(const QSqlDatabase& db) {
  namespace st = core::statements;
  saveFifteenYearCompany(db);
  std::vector<data::Row> extra, norms;
  for (int k = 0; k < 15; ++k)
    extra.push_back(data::toRow(
        st::extraInfoRow(st::extraInformation(), {900, 20}, {2000.0 + k, 500, 10, 0, 12}, 1, 2005 + k, 2007)));
  for (int year = 2007; year <= 2019; ++year)
    norms.push_back(data::toRow(st::normPeakRow(st::normsAndPeakLevels(), {2, 2, 1, 1, 1, 1, 2, 3, 2, 150}, 1, year)));
  data::YearlyTable(db, QStringLiteral("ExtraInfo")).save(extra);
  data::YearlyTable(db, QStringLiteral("NormPeak")).save(norms);
}

Figures timeOpening(entry::AppContext& ctx, ScreenMaker make) {
  std::function<bool()> run = [&] {
    delete openAndChoose(ctx, make);
    return true;
  };
  // The first opening warms the caches (fonts, styles, the SQL driver), as any session has.
  run();
  return timeRuns(15, run);
}

}  // namespace

int main(int argc, char** argv) {
  ScreenBench bench(argc, argv);
  entry::AppContext& ctx = bench.ctx;
  fillCompany(bench.home.db());
  const Figures extra = timeOpening(ctx, input::createExtraInfo);
  const Figures norms = timeOpening(ctx, input::createNormsPeak);
  std::printf(
      "FrmExtraInfo, 15 year columns stored: open + choose company until ready: median %.1f ms (min %.1f, "
      "max %.1f)\n",
      extra.median, extra.low, extra.high);
  std::printf(
      "FrmNormsPeak, norms and 12 peak years stored: open + choose company until ready: median %.1f ms (min "
      "%.1f, max %.1f)\n",
      norms.median, norms.low, norms.high);
  return 0;
}
