// The sample company is stored as the input screens would store it: reloading
// each year's typed figures and working every total out again through the
// statement definitions gives back exactly the stored totals, and its balance
// sheets balance.
#include <QSqlQuery>

#include "core/checks/readiness_check.h"
#include "core/statements/assets.h"
#include "core/statements/column_values.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "core/statements/statement_rows.h"
#include "core/statements/year_rows.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/sample_company.h"
#include "data/yearly_table.h"
#include "support/temp_home.h"
#include "support/test_main.h"

using namespace fc;
namespace st = fc::core::statements;

namespace {

std::vector<core::Record> stored(const QSqlDatabase& db, const char* table, int cmpno) {
  std::vector<core::Record> out;
  for (const data::Row& r : data::YearlyTable(db, QLatin1String(table)).rows(cmpno, QStringLiteral("A")))
    out.push_back(data::toRecord(r));
  return out;
}

// The typed figures of a stored row with every total worked out afresh.
st::ColumnValues retyped(const st::StatementDef& def, const core::Record& row, const core::Record* other,
                         const st::ColumnValues* previous) {
  st::ColumnValues c = st::emptyColumn(def);
  for (size_t i = 0; i < def.items.size(); ++i) c.items[i] = row.number(def.items[i].column);
  st::setOtherRow(def, c, previous, other);
  st::recomputeAll(def, c, previous);
  return c;
}

// Compares every stored total column of every year; the operating statement
// carries the column before it for its growth figures.
void checkTotals(const st::StatementDef& def, const std::vector<core::Record>& rows,
                 const std::vector<core::Record>* others, bool chained) {
  std::optional<st::ColumnValues> previous;
  for (const core::Record& row : rows) {
    const int year = static_cast<int>(row.number("year1"));
    const core::Record* other = others ? core::rowOfYear(*others, year) : nullptr;
    const st::ColumnValues c = retyped(def, row, other, chained && previous ? &*previous : nullptr);
    for (size_t t = 0; t < def.totals.size(); ++t)
      for (const st::StoredColumn& col : def.totals[t].columns)
        QVERIFY2(row.number(col.name) == c.totals[t],
                 qPrintable(QStringLiteral("%1 %2 %3: stored %4, computed %5")
                                .arg(QString::fromStdString(def.table), QString::number(year),
                                     QString::fromStdString(col.name))
                                .arg(row.number(col.name), 0, 'f', 6)
                                .arg(c.totals[t], 0, 'f', 6)));
    previous = c;
  }
}

}  // namespace

class TstSampleCompany : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void storedTotalsAreWhatTheStatementsCompute() {
    test::TempHome home;
    const int cmpno = data::addSampleCompany(home.db());
    const std::optional<data::Company> c = data::CompanyTable(home.db()).find(cmpno);
    QVERIFY(c);
    QCOMPARE(c->amtin, QStringLiteral("L"));
    const std::vector<core::Record> opr = stored(home.db(), "OPRSTAT", cmpno);
    const std::vector<core::Record> li = stored(home.db(), "LIABILITIES", cmpno);
    const std::vector<core::Record> as = stored(home.db(), "ASSETS", cmpno);
    // Two years of actuals, the current estimate and the projections.
    const auto years = static_cast<size_t>(c->noofyear) + 3;
    QCOMPARE(opr.size(), years);
    QCOMPARE(li.size(), years);
    QCOMPARE(as.size(), years);
    QCOMPARE(stored(home.db(), "ExtraInfo", cmpno).size(), years);
    QCOMPARE(int(opr.front().number("year1")), c->cyear - 2);

    checkTotals(st::operatingStatement(), opr, nullptr, true);
    checkTotals(st::liabilities(), li, &as, false);
    checkTotals(st::assets(), as, &li, false);
    for (size_t i = 0; i < years; ++i) {
      QCOMPARE(as[i].number("totassets"), li[i].number("totlia"));
      QVERIFY2(as[i].number("cbbalance") > 0, "the cash that balances the sheet is a real balance");
      QVERIFY(opr[i].number("dom_sales") > 0);
    }
  }

  // What a bank would question: nothing. Reserves grow by the retained profit,
  // stocks carry over, the projections follow the stated growth and the norms
  // hold, so the readiness check finds no failure and no warning.
  void passesTheReadinessCheck() {
    const data::SampleCompany s = data::sampleCompany(1);
    core::StatementInput in;
    in.company.cmpno = 1;
    in.company.cyear = s.company.cyear;
    in.company.cmptype = s.company.cmptype;
    in.oprstat = s.oprstat;
    in.liabilities = s.liabilities;
    in.assets = s.assets;
    in.extraInfo = s.extraInfo;
    in.fromYear = s.company.cyear - 2;
    in.toYear = s.company.cyear + s.company.noofyear;
    for (const core::checks::Finding& f : core::checks::checkReadiness(in, s.normPeak, {})) QFAIL(f.sentence.c_str());
  }

  // A second sample goes in under the next number; a failure writes nothing.
  void addsUnderTheNextNumberAllOrNothing() {
    test::TempHome home;
    QCOMPARE(data::addSampleCompany(home.db()), 1);
    QCOMPARE(data::addSampleCompany(home.db()), 2);
    QSqlQuery q(home.db());
    QVERIFY(q.exec(QStringLiteral("DROP TABLE NormPeak")));
    QVERIFY_THROWS_EXCEPTION(data::DbError, data::addSampleCompany(home.db()));
    QCOMPARE(data::CompanyTable(home.db()).all().size(), size_t(2));
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM OPRSTAT WHERE cmpno = 3")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
  }
};

FC_TEST_MAIN(TstSampleCompany)
#include "tst_sample_company.moc"
