// A year without a balance sheet is no column of zeros: the prints built on
// the balance sheet leave it out (the funds flow also the year that would be
// compared with it), while the computed rows, which --csv writes, keep every year.
#include <QSqlQuery>

#include "reports/engine/report_document.h"
#include "reports/engine/report_engine.h"
#include "reports/engine/report_grid.h"
#include "support/report_fixture.h"
#include "support/shipped_templates.h"
#include "support/test_main.h"

using namespace fc;

namespace {

constexpr int kWithoutBalanceSheet = 2008;

// The years the print has a column for, by the financial year in its headings.
QList<int> printedYears(const reports::ReportGrid& grid, int from, int to) {
  QList<int> years;
  for (int y = from; y <= to; ++y)
    for (const QStringList& heading : grid.headings)
      if (heading.join(QLatin1Char(' ')).contains(QStringLiteral("%1-%2").arg(y).arg(y + 1))) {
        years << y;
        break;
      }
  return years;
}

}  // namespace

class TstHonestPrints : public QObject {
  Q_OBJECT
  test::ReportFixture fixture_;

 private Q_SLOTS:
  void initTestCase() {
    test::copyShippedTemplates(fixture_.home().path());
    for (const char* table : {"LIABILITIES", "ASSETS"}) {
      QSqlQuery q(fixture_.home().db());
      QVERIFY(q.exec(QStringLiteral("DELETE FROM %1 WHERE cmpno = 1 AND year1 = %2")
                         .arg(QLatin1String(table))
                         .arg(kWithoutBalanceSheet)));
    }
  }

  void yearsWithoutABalanceSheetAreLeftOut_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("computedTable");  // empty: the print reads the stored statements
    QTest::addColumn<QList<int>>("printed");
    QTest::addRow("comparative statement") << "currentassets"
                                           << "REPCASSETS" << QList<int>{2006, 2007, 2009, 2010};
    QTest::addRow("bank finance") << "maxwc"
                                  << "" << QList<int>{2006, 2007, 2009, 2010};
    QTest::addRow("funds flow, nor the year after") << "fundsflow"
                                                    << "FUNDSFLOW" << QList<int>{2006, 2007, 2010};
    QTest::addRow("balance-sheet chart") << "balsheet-chart"
                                         << "BALSHEET" << QList<int>{2006, 2007, 2009, 2010};
  }
  void yearsWithoutABalanceSheetAreLeftOut() {
    QFETCH(QString, report);
    QFETCH(QString, computedTable);
    QFETCH(QList<int>, printed);
    const reports::JobResult r = fixture_.run(qPrintable(report), 1, QStringLiteral("2006"), QStringLiteral("2010"));
    QVERIFY(r.ran);
    const reports::PreparedReport print = fixture_.engine(r).prepare();
    QVERIFY2(print.document, qPrintable(print.error));
    QCOMPARE(printedYears(print.document->grid(), 2006, 2010), printed);
    if (computedTable.isEmpty()) return;
    // The computed rows keep the year, with the figures the computation gives it.
    int rows = 0;
    for (const core::Record& row : *r.computed->table(computedTable))
      if (row.number("cmpno") == 1 && row.number("year1") >= 2006 && row.number("year1") <= 2010) ++rows;
    QCOMPARE(rows, 5);
  }
};

FC_TEST_MAIN(TstHonestPrints)
#include "tst_honest_prints.moc"
