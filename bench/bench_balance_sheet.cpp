// FrmLiabilities and FrmAssets with a fifteen-year company, every cell filled
// and both tables stored: the time from opening the screen until the chosen
// company is shown, and the time from one keystroke in an amount cell of
// column 0 until every total, the balance check and (on the assets) every
// analysis figure of that column follows. Prints medians.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <vector>

#include "bench_screen_setup.h"
#include "bench_timing.h"
#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/statement_rows.h"
#include "data/yearly_table.h"
#include "entry/app_context.h"
#include "input/assets_form.h"
#include "input/liabilities_form.h"

using namespace fc;
namespace st = fc::core::statements;

namespace {

// Every item of every year filled, the totals as the screen stores them.
void fillTable(const QSqlDatabase& db, const st::StatementDef& def) {
  std::vector<data::Row> rows;
  for (int k = 0; k < 15; ++k) {
    st::ColumnValues c = st::emptyColumn(def);
    for (size_t i = 0; i < def.items.size(); ++i) c.items[i] = 12345.0 + 100.0 * k + double(i);
    st::recomputeAll(def, c, nullptr);
    rows.push_back(data::toRow(st::amountRow(def, c, 1, 2005 + k, 2007)));
    if (k >= 1 && k <= 13)
      rows.push_back(data::toRow(st::percentRow(def, std::vector<double>(def.items.size(), 5.0), 1, 2005 + k, 2007)));
  }
  data::YearlyTable(db, QString::fromStdString(def.table)).save(rows);
}

void fillCompany(const QSqlDatabase& db) {
  saveFifteenYearCompany(db);
  fillTable(db, st::liabilities());
  fillTable(db, st::assets());
}

void measure(entry::AppContext& ctx, const char* screen, ScreenMaker create, const char* cellName,
             const std::vector<const char*>& shown) {
  // A first opening warms the caches (fonts, styles, the SQL driver) as any real session has.
  delete openAndChoose(ctx, create);
  const Figures open = timeRuns(15, [&] {
    delete openAndChoose(ctx, create);
    return true;
  });

  QWidget* w = openAndChoose(ctx, create);
  w->findChild<QPushButton*>(QStringLiteral("CmdEdit"))->click();
  auto* cell = w->findChild<QLineEdit*>(QLatin1String(cellName));
  cell->setFocus();
  cell->clear();
  const char digits[] = "1234567890";
  int i = 0;
  const Figures key = timeRuns(400, [&] {
    if (cell->text().size() > 9) cell->clear();
    QTest::keyClick(cell, digits[i++ % 10]);
    return true;
  });
  std::printf("%s, 15 year columns, every cell filled\n", screen);
  std::printf("  open screen + choose company until ready: median %.1f ms (min %.1f, max %.1f, 15 runs)\n", open.median,
              open.low, open.high);
  std::printf("  keystroke in %s until the column follows: median %.3f ms (max %.3f, 400 keys)\n", cellName, key.median,
              key.high);
  std::printf("  check after the keys:");
  for (const char* l : shown) std::printf(" %s = %s", l, qPrintable(w->findChild<QLabel*>(QLatin1String(l))->text()));
  std::printf("\n");
  delete w;
}

}  // namespace

int main(int argc, char** argv) {
  ScreenBench bench(argc, argv);
  entry::AppContext& ctx = bench.ctx;
  fillCompany(bench.home.db());
  // Sundry creditors feed sub-total (B) down to the total liabilities and the balance check.
  measure(ctx, "FrmLiabilities", input::createLiabilities, "TxtSundry_0",
          {"LblSTotalB_0", "LblTotCurLia_0", "LblOutLia_0", "LblTotLia_0", "LblAsLia_0"});
  // Imported raw materials feed the inventory, the current assets, the total
  // assets, the current ratio and the balance check.
  measure(ctx, "FrmAssets", input::createAssets, "TxtRawImp_0",
          {"LblRaw_0", "LblInventory_0", "LblTotCAssets_0", "LblTotAssets_0", "LblCRatio_0", "LblAsLia_0"});
  // The intangibles feed every analysis figure.
  measure(ctx, "FrmAssets", input::createAssets, "TxtIntAssets_0",
          {"LblTotAssets_0", "LblTanNetWorth_0", "LblNetWCap_0", "LblTOLbyTNW_0", "LblTTLbyTNW_0", "LblAsLia_0"});
  return 0;
}
