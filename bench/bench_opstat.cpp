// FrmOpStat with a fifteen-year company, every cell filled: the time from
// choosing the company until the screen is ready, the time from one keystroke in
// an amount cell of column 0 until every total and percentage of that column
// follows, and the memory the open screen takes. Prints medians.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_screen_setup.h"
#include "bench_timing.h"
#include "core/statements/operating_statement.h"
#include "data/yearly_table.h"
#include "entry/app_context.h"
#include "input/op_stat_form.h"
#include "input/year_column_screen.h"

using namespace fc;
using Clock = std::chrono::steady_clock;

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Heap in use, which unlike the resident size also counts memory reused from a
// screen deleted before.
long heapKb() {
  return static_cast<long>(mallinfo2().uordblks / 1024);
}

void fillCompany(const QSqlDatabase& db) {
  saveFifteenYearCompany(db);
  const auto& def = core::statements::operatingStatement();
  std::vector<data::Row> rows;
  for (int k = 0; k < 15; ++k) {
    for (const char* kind : {"A", "P"}) {
      if (*kind == 'P' && (k < 1 || k > 13)) continue;
      data::Row r;
      r.set(QStringLiteral("cmpno"), 1);
      r.set(QStringLiteral("year1"), 2005 + k);
      r.set(QStringLiteral("AMTPER"), QLatin1String(kind));
      for (size_t i = 0; i < def.items.size(); ++i)
        r.set(QString::fromStdString(def.items[i].column), 1234567.0 + 1000.0 * k + double(i));
      for (const auto& t : def.totals)
        for (const auto& col : t.columns) r.set(QString::fromStdString(col.name), *kind == 'A' ? 98765.43 : 0.0);
      rows.push_back(r);
    }
  }
  data::YearlyTable(db, QStringLiteral("OPRSTAT")).save(rows);
}

}  // namespace

int main(int argc, char** argv) {
  ScreenBench bench(argc, argv);
  entry::AppContext& ctx = bench.ctx;
  printDatabase(bench.home);
  fillCompany(bench.home.db());

  // A first opening warms the caches (fonts, styles, the SQL driver) as any real session has.
  const int runs = 15;
  std::vector<double> openMs, chooseMs, memKb;
  for (int i = 0; i < runs + 1; ++i) {
    const long before = heapKb();
    const auto t0 = Clock::now();
    auto* w = static_cast<input::YearColumnScreen*>(input::createOpStat(ctx));
    w->show();
    QApplication::processEvents();
    auto* combo = w->findChild<QComboBox*>(QStringLiteral("CmbCmpName"));
    combo->setCurrentIndex(combo->findData(1));
    const auto t1 = Clock::now();
    w->findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
    QApplication::processEvents();  // laid out and painted
    const auto t2 = Clock::now();
    if (i > 0) {
      openMs.push_back(ms(t0, t2));
      chooseMs.push_back(ms(t1, t2));
      memKb.push_back(double(heapKb() - before));
    }
    if (i < runs) delete w;
  }

  // Keystrokes in the domestic sales of column 0, which feeds most totals and
  // the growth percentage of column 1.
  auto* w = static_cast<input::YearColumnScreen*>(bench.app.topLevelWidgets().back());
  for (QWidget* t : bench.app.topLevelWidgets())
    if (auto* s = qobject_cast<input::YearColumnScreen*>(t)) w = s;
  w->findChild<QPushButton*>(QStringLiteral("CmdEdit"))->click();
  QLineEdit* cell = w->findChild<QLineEdit*>(QStringLiteral("TxtDom_Sales_0"));
  cell->setFocus();
  cell->clear();
  std::vector<double> keyMs;
  const char digits[] = "1234567890";
  for (int i = 0; i < 400; ++i) {
    if (cell->text().size() > 9) cell->clear();
    const char d = digits[i % 10];
    const auto t0 = Clock::now();
    QTest::keyClick(cell, d);
    keyMs.push_back(ms(t0, Clock::now()));
  }
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("FrmOpStat, 15 year columns, every cell filled (%d runs)\n", runs);
  std::printf("  open screen + choose company until ready: median %.1f ms (min %.1f, max %.1f)\n", median(openMs),
              *std::min_element(openMs.begin(), openMs.end()), *std::max_element(openMs.begin(), openMs.end()));
  std::printf("  choose company (SelCmp + Fill) until ready: median %.1f ms\n", median(chooseMs));
  std::printf(
      "  keystroke in TxtDom_Sales(0) until totals and percentages follow: median %.3f ms (400 keys, max %.3f)\n",
      median(keyMs), *std::max_element(keyMs.begin(), keyMs.end()));
  std::printf("  memory of one open screen (heap in use): median %.0f KiB\n", median(memKb));
  std::printf("  check: LblTotal1_0 after the keys = %s, PerDom_Sales_1 = %s\n",
              qPrintable(w->findChild<QLabel*>(QStringLiteral("LblTotal1_0"))->text()),
              qPrintable(w->findChild<QLineEdit*>(QStringLiteral("PerDom_Sales_1"))->text()));
  std::printf("  peak resident size of the process: %ld KiB\n", ru.ru_maxrss);
  delete w;
  return 0;
}
