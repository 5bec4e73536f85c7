// A save replaces no figures another user saved after they were read: it
// finds the change, names who made it and when, and writes nothing; told to
// overwrite, it does. Rows of old files (version 0 or none) save as before.
#include <QDateTime>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "data/company_table.h"
#include "data/database.h"
#include "data/form_one_table.h"
#include "data/imported_year.h"
#include "data/loan_table.h"
#include "data/row_versions.h"
#include "data/term_loan_table.h"
#include "data/transaction.h"
#include "data/year_import_run.h"
#include "data/yearly_table.h"
#include "support/temp_home.h"
#include "support/test_main.h"

using namespace fc;

namespace {

constexpr int kCompany = 1;
const QString kTable = QStringLiteral("OPRSTAT");

// A year's "A" row holding nothing but its company, year and kind.
data::Row yearRow(int year) {
  data::Row r;
  r.set(QStringLiteral("cmpno"), kCompany);
  r.set(QStringLiteral("year1"), year);
  r.set(QStringLiteral("AMTPER"), QStringLiteral("A"));
  return r;
}

data::Row amountRow(int year, double domSales) {
  data::Row r = yearRow(year);
  r.set(QStringLiteral("dom_sales"), domSales);
  return r;
}

// A company with the years 2024 and 2025, written as an earlier version did: no versions.
void storeCompany(const QSqlDatabase& db) {
  data::Transaction tx(db);
  data::Company c;
  c.cmpno = kCompany;
  c.cmpname = QStringLiteral("Shared Works");
  c.amtin = QStringLiteral("L");
  c.noofyear = 2;
  c.cyear = 2025;
  c.cmptype = 1;
  data::CompanyTable(db).add(c);
  data::YearlyTable(db, kTable).write({amountRow(2024, 100), amountRow(2025, 200)});
  tx.commit();
}

// What a screen does: read the rows, and with them their versions.
data::LoadedVersions load(const QSqlDatabase& db) {
  return data::versionsOfRows(kTable, data::YearlyTable(db, kTable).rows(kCompany));
}

// What a screen's save does; the versions it wrote.
data::LoadedVersions save(const QSqlDatabase& db, const data::LoadedVersions& loaded,
                          const std::vector<data::Row>& rows, bool overwrite = false) {
  data::Transaction tx(db);
  const data::VersionedSave stamp(db, loaded, data::groupsOf(kTable, rows), overwrite);
  data::YearlyTable(db, kTable).write(rows, &stamp);
  tx.commit();
  return stamp.written();
}

double stored(const QSqlDatabase& db, int year, const char* column = "dom_sales") {
  const auto row = data::YearlyTable(db, kTable).row(kCompany, year, QStringLiteral("A"));
  return row ? row->number(QLatin1String(column)) : -1;
}

// A second user: another connection to the same database.
struct OtherUser {
  QString name = QStringLiteral("other-user");
  QSqlDatabase db;
  explicit OtherUser(const test::TempHome& home) {
    db = data::openDatabase(data::connectionSettings(home.server(), home.mainDatabase(), name));
  }
  ~OtherUser() {
    db = QSqlDatabase();
    data::closeDatabase(name);
  }
};

}  // namespace

class TstRowVersions : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The first user's save meets the second's: it names the role and the time,
  // changes nothing, and overwrites only when told; its own next save then
  // goes through without asking again.
  void aSaveAfterAnotherUsersSaveIsAConflict() {
    test::TempHome home;
    const QSqlDatabase db = home.db();
    storeCompany(db);
    data::LoadedVersions mine = load(db);
    {
      // Their save writes 2024 as it was: only 2025 counts as changed.
      OtherUser other(home);
      save(other.db, load(other.db), {amountRow(2024, 100), amountRow(2025, 250)});
    }
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
    try {
      save(db, mine, {amountRow(2024, 111), amountRow(2025, 222)});
      QFAIL("the save replaced another user's figures");
    } catch (const data::SaveConflict& c) {
      QCOMPARE(c.table(), kTable);
      QCOMPARE(c.years(), std::vector<int>{2025});
      QCOMPARE(c.by(), data::changedBy(db));
      QVERIFY(!c.by().isEmpty());
      QVERIFY2(QDateTime::fromString(c.at(), Qt::ISODate) >= before, qPrintable(c.at()));
      QVERIFY2(c.message().contains(c.by()) && c.message().contains(QStringLiteral("2025-2026")) &&
                   c.message().contains(data::shownChangeTime(c.at())),
               qPrintable(c.message()));
    }
    QCOMPARE(stored(db, 2024), 100.0);
    QCOMPARE(stored(db, 2025), 250.0);

    mine.add(save(db, mine, {amountRow(2024, 111), amountRow(2025, 222)}, true));
    QCOMPARE(stored(db, 2024), 111.0);
    QCOMPARE(stored(db, 2025), 222.0);
    QCOMPARE(stored(db, 2025, "ROWVER"), 2.0);
    QCOMPARE(data::YearlyTable(db, kTable).row(kCompany, 2025, QStringLiteral("A"))->text(QStringLiteral("CHGBY")),
             data::changedBy(db));

    mine.add(save(db, mine, {amountRow(2025, 333)}));
    QCOMPARE(stored(db, 2025), 333.0);
    QCOMPARE(stored(db, 2025, "ROWVER"), 3.0);
  }

  // Rows added or removed meanwhile are changes too; rows the save does not
  // write are not its business.
  void rowsAddedOrRemovedMeanwhileConflict() {
    test::TempHome home;
    const QSqlDatabase db = home.db();
    storeCompany(db);
    const data::LoadedVersions mine = load(db);
    {
      OtherUser other(home);
      save(other.db, load(other.db), {amountRow(2026, 300)});
      data::Transaction tx(other.db);
      data::YearlyTable(other.db, kTable).removeYear(kCompany, 2024);
      tx.commit();
    }
    for (int year : {2026, 2024}) QVERIFY_THROWS_EXCEPTION(data::SaveConflict, save(db, mine, {amountRow(year, 1)}));
    QCOMPARE(stored(db, 2026), 300.0);
    QCOMPARE(stored(db, 2024), -1.0);
    save(db, mine, {amountRow(2025, 201)});
    QCOMPARE(stored(db, 2025), 201.0);
  }

  // A file of an earlier version, or another tool, leaves the version 0 or
  // NULL, and duplicate rows of one year: those rows load and save.
  void rowsWithoutVersionsSave() {
    test::TempHome home;
    const QSqlDatabase db = home.db();
    storeCompany(db);
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("UPDATE OPRSTAT SET ROWVER = NULL WHERE year1 = 2024")));
    data::YearlyTable(db, kTable).write({});
    QVERIFY(q.exec(QStringLiteral("INSERT INTO OPRSTAT (cmpno, year1, AMTPER, dom_sales) VALUES (1, 2025, 'A', 5)")));
    const data::LoadedVersions mine = load(db);
    QCOMPARE(mine.of({kTable, kCompany, 2024, QStringLiteral("A")}), 0);
    QCOMPARE(mine.of({kTable, kCompany, 2026, QStringLiteral("A")}), data::LoadedVersions::kAbsent);
    save(db, mine, {amountRow(2024, 10), amountRow(2025, 20)});
    QCOMPARE(stored(db, 2024, "ROWVER"), 1.0);
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*), MIN(ROWVER), MIN(dom_sales) FROM OPRSTAT WHERE year1 = 2025")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toDouble(), 20.0);
  }

  // The company's particulars and options are one row: a save of either
  // after another user's save of either asks; the screen's own next save does not.
  void theCompanyMasterAndOptionsConflictAlike() {
    test::TempHome home;
    const QSqlDatabase db = home.db();
    storeCompany(db);
    const data::CompanyTable companies(db);
    data::Company master = *companies.find(kCompany);
    for (const bool masterFirst : {true, false}) {
      data::SaveGuard mine{data::readVersions(db, QStringLiteral("CMPINFO"), kCompany)};
      {
        OtherUser other(home);
        data::SaveGuard theirs{data::readVersions(other.db, QStringLiteral("CMPINFO"), kCompany)};
        if (masterFirst)
          data::CompanyTable(other.db).saveOptions(kCompany, 2, 1, 1, 1, &theirs);
        else
          data::CompanyTable(other.db).saveMaster(master, &theirs);
      }
      master.cmpname = QStringLiteral("Renamed %1").arg(masterFirst);
      try {
        if (masterFirst)
          companies.saveMaster(master, &mine);
        else
          companies.saveOptions(kCompany, 1, 3, 3, 1, &mine);
        QFAIL("the save replaced another user's change");
      } catch (const data::SaveConflict& c) {
        QVERIFY2(c.message().startsWith(QStringLiteral("The company's particulars and options were changed by ") +
                                        data::changedBy(db)),
                 qPrintable(c.message()));
      }
      QVERIFY(companies.find(kCompany)->cmpname != master.cmpname);
      mine.overwrite = true;
      companies.saveMaster(master, &mine);
      companies.saveMaster(master, &mine);
      QCOMPARE(companies.find(kCompany)->cmpname, master.cmpname);
    }
  }

  // The company's term loans and its Form I are each one set, and a loan of
  // the register one record: a save over another user's change of them asks.
  void termLoansAndRegisterLoansConflict() {
    test::TempHome home;
    const QSqlDatabase db = home.db();
    storeCompany(db);
    core::TermLoan loan;
    loan.lender = "State Bank";
    loan.amount = 500000;
    loan.rate = 9.5;
    loan.tenure = 60;
    loan.firstInstalment = {2025, 4, 30};
    const data::TermLoanTable termLoans(db);
    termLoans.add(kCompany, loan);
    data::Loan registered;
    registered.name = QStringLiteral("Vehicle");
    registered.amount = 800000;
    registered.rate = 8;
    registered.tenure = 36;
    registered.startDate = QStringLiteral("01/04/2025");
    const QString srno = data::LoanTable(db).save(registered, true);
    registered.srno = srno;

    data::SaveGuard myTermLoans{data::readVersions(db, QStringLiteral("TERMLOAN"), kCompany)};
    data::SaveGuard myLoan;
    myLoan.versions.set(data::wholeGroup(QStringLiteral("LOAN"), srno.toInt()),
                        data::LoanTable(db).all().front().version);
    {
      OtherUser other(home);
      data::TermLoanTable(other.db).add(kCompany, loan);
      data::Loan theirs = registered;
      theirs.amount = 900000;
      data::LoanTable(other.db).save(theirs, false);
    }
    QVERIFY_THROWS_EXCEPTION(data::SaveConflict, termLoans.replaceAll(kCompany, {loan}, &myTermLoans));
    QCOMPARE(termLoans.all(kCompany).size(), std::size_t(2));
    try {
      data::LoanTable(db).save(registered, false, &myLoan);
      QFAIL("the loan saved over another user's change");
    } catch (const data::SaveConflict& c) {
      QVERIFY2(c.message().startsWith(QStringLiteral("The loan's terms were changed by ")), qPrintable(c.message()));
    }
    QCOMPARE(data::LoanTable(db).find(srno)->amount, 900000.0);

    myTermLoans.overwrite = myLoan.overwrite = true;
    termLoans.replaceAll(kCompany, {loan}, &myTermLoans);
    data::LoanTable(db).save(registered, false, &myLoan);
    termLoans.replaceAll(kCompany, {loan}, &myTermLoans);
    data::LoanTable(db).save(registered, false, &myLoan);
    QCOMPARE(termLoans.all(kCompany).size(), std::size_t(1));
    QCOMPARE(data::LoanTable(db).find(srno)->amount, 800000.0);
    // Form I's facilities and associate concerns likewise: the associates
    // another user added are not dropped without asking.
    data::SaveGuard myFormI{data::readVersions(db, QStringLiteral("FORMI"), kCompany)};
    myFormI.versions.add(data::readVersions(db, QStringLiteral("FORMIASSOC"), kCompany));
    core::FormI theirs;
    theirs.associates.push_back({"Kaveri Traders", "Sales"});
    {
      OtherUser other(home);
      data::FormITable(other.db).write(kCompany, theirs);
    }
    QVERIFY_THROWS_EXCEPTION(data::SaveConflict, data::FormITable(db).write(kCompany, {}, &myFormI));
    QCOMPARE(data::FormITable(db).read(kCompany).associates.size(), std::size_t(1));
  }

  // An import writes over the year only as its preview read it; told to
  // overwrite, it does, and its undo puts back what the other user saved.
  void anImportChecksTheYearAsItsPreviewReadIt() {
    test::TempHome home;
    const QSqlDatabase db = home.db();
    storeCompany(db);
    const core::import::YearImport none;
    data::SaveGuard guard{data::importedVersions(data::storedStatements(db, kCompany, 2025, none), kCompany, 2025)};
    {
      OtherUser other(home);
      save(other.db, load(other.db), {amountRow(2025, 250)});
    }
    std::vector<data::Row> imported;
    for (const QString& table : data::importedTables())
      imported.push_back(table == kTable ? amountRow(2025, 900) : yearRow(2025));
    QVERIFY_THROWS_EXCEPTION(data::SaveConflict, data::writeImportedYear(db, kCompany, 2025, imported, {}, &guard));
    QCOMPARE(stored(db, 2025), 250.0);
    QVERIFY(!data::lastImportedYear(db, kCompany));
    guard.overwrite = true;
    data::writeImportedYear(db, kCompany, 2025, imported, {}, &guard);
    QCOMPARE(stored(db, 2025), 900.0);
    data::undoLastImport(db, kCompany);
    QCOMPARE(stored(db, 2025), 250.0);
  }

  // Two processes save the same year at once: exactly one saves, the other is
  // told of the change, and the stored figure is the saver's.
  void twoProcessesSavingOneYear() {
    test::TempHome home;
    storeCompany(home.db());
    QTemporaryDir dir;
    const QString go = dir.filePath(QStringLiteral("go"));
    const QString database = home.server() ? home.databaseOption().last() : home.mainDatabase();
    QProcess first, second;
    const std::vector<std::pair<QProcess*, QString>> savers = {{&first, QStringLiteral("1111")},
                                                               {&second, QStringLiteral("2222")}};
    for (const auto& [p, figure] : savers) {
      p->start(QStringLiteral(FC_YEAR_SAVER), {database, QStringLiteral("1"), QStringLiteral("2025"), figure, go});
      QVERIFY(p->waitForStarted());
    }
    for (const auto& [p, figure] : savers) {
      while (!p->canReadLine()) QVERIFY2(p->waitForReadyRead(30000), p->readAllStandardError().constData());
      QCOMPARE(p->readLine().trimmed(), QByteArray("loaded"));
    }
    QFile(go).open(QIODevice::WriteOnly);
    QString saver, conflict;
    for (const auto& [p, figure] : savers) {
      QVERIFY(p->waitForFinished(60000));
      QCOMPARE(p->exitCode(), 0);
      const QString said = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
      (said == QLatin1String("saved") ? saver : conflict) = said == QLatin1String("saved") ? figure : said;
    }
    QVERIFY2(!saver.isEmpty() && conflict.startsWith(QLatin1String("conflict: ")),
             qPrintable(saver + QLatin1Char('|') + conflict));
    QVERIFY2(conflict.contains(data::changedBy(home.db())), qPrintable(conflict));
    QCOMPARE(stored(home.db(), 2025), saver.toDouble());
    QCOMPARE(stored(home.db(), 2025, "ROWVER"), 1.0);
  }
};

FC_TEST_MAIN(TstRowVersions)
#include "tst_row_versions.moc"
