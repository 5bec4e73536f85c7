// `import` and `undo-import` on a company's database: a year written from the
// accounts' exports, every refusal leaving the database as it was, and the
// undo putting back the rows an import replaced exactly as they were stored.
#include <QFile>
#include <QTemporaryDir>

#include "data/imported_year.h"
#include "data/sample_company.h"
#include "data/yearly_table.h"
#include "support/program_run.h"
#include "support/temp_home.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// FC_SOURCE_DIR is pasted in as a string literal, so fixtures are read from the source tree
// wherever the test runs.
QString fixture(const char* name) {
  return QStringLiteral(FC_SOURCE_DIR "/tests/core/fixtures/import/") + QLatin1String(name);
}

// The path is returned even if the file could not be opened for writing, so a later step is what
// fails in that case.
QString written(const QTemporaryDir& dir, const char* name, const QByteArray& text) {
  QString path = dir.filePath(QLatin1String(name));
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(text);
  return path;
}

// The "A" rows of a year's three statements, every column as stored.
using YearRows = std::vector<std::optional<data::Row>>;
// There is one entry per table in importedTables() order, for company 1, and it is empty where the
// year has no row. The tests read index 0 as OPRSTAT, 1 as LIABILITIES and 2 as ASSETS.
YearRows yearRows(const QSqlDatabase& db, int year) {
  YearRows rows;
  for (const QString& t : data::importedTables())
    rows.push_back(data::YearlyTable(db, t).row(1, year, QStringLiteral("A")));
  return rows;
}

// Two lists match when they have the same length and the same rows present, and each row has the
// same number of columns with equal values. A mismatch is reported as table.column, and a failed
// check returns from this helper only.
void compareRows(const YearRows& a, const YearRows& b) {
  QCOMPARE(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    QCOMPARE(a[i].has_value(), b[i].has_value());
    if (!a[i]) continue;
    QCOMPARE(a[i]->columns().size(), b[i]->columns().size());
    for (const auto& [column, value] : a[i]->columns())
      QVERIFY2(b[i]->value(column) == value,
               qPrintable(data::importedTables()[qsizetype(i)] + QLatin1Char('.') + column));
  }
}

// A file that cannot be read gives empty bytes; the raw bytes let a test check that the database
// file did not change at all.
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TstCliImport : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void importReplaceAndUndo() {
    test::TempHome home;
    data::addSampleCompany(home.db());
    // Every call here runs against the same temporary home, prefixed with --home.
    auto cli = [&](QStringList args) {
      return test::runCli(QStringList{QStringLiteral("--home"), home.path()} + args);
    };
    // A year without figures: written, and its undo removes it again.
    test::ProgramRun r = cli({QStringLiteral("import"), QStringLiteral("--company"), QStringLiteral("1"),
                              QStringLiteral("--year"), QStringLiteral("2022"), fixture("ledgers.xml")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The output lists each changed line as "old -> new", so a year that had no row shows 0.00
    // before.
    QVERIFY2(r.out.contains(QStringLiteral("Domestic Sales: 0.00 -> 20.00")), qPrintable(r.out));
    const YearRows imported = yearRows(home.db(), 2022);
    QVERIFY(imported[0] && imported[1] && imported[2]);
    QCOMPARE(imported[0]->number(QStringLiteral("netp")), 2.2);
    QCOMPARE(imported[2]->number(QStringLiteral("totassets")), 26.6);
    QCOMPARE(cli({QStringLiteral("undo-import"), QStringLiteral("--company"), QStringLiteral("1")}).exitCode, 0);
    // YearRows(3) is three empty optionals, so the undo must leave no "A" row in any of the three
    // tables for 2022.
    compareRows(yearRows(home.db(), 2022), YearRows(3));

    // A year with figures: refused without --replace, unchanged by a dry run,
    // replaced with it, and put back as stored by the undo.
    const YearRows stored = yearRows(home.db(), 2023);
    const QStringList year2023 = {QStringLiteral("import"), QStringLiteral("--company"), QStringLiteral("1"),
                                  QStringLiteral("--year"), QStringLiteral("2023"),      fixture("trial-balance.csv")};
    r = cli(year2023);
    QCOMPARE(r.exitCode, 1);
    // Without --replace, a year that already has rows is refused with exit 1, and the refusal
    // names every table that holds one.
    QVERIFY2(r.err.contains(QStringLiteral("OPRSTAT, LIABILITIES, ASSETS")), qPrintable(r.err));
    // A dry run with --replace succeeds but must leave every stored column as it was.
    QCOMPARE(cli(year2023 + QStringList{QStringLiteral("--replace"), QStringLiteral("--dry-run")}).exitCode, 0);
    compareRows(yearRows(home.db(), 2023), stored);
    QCOMPARE(cli(year2023 + QStringList{QStringLiteral("--replace")}).exitCode, 0);
    QCOMPARE(yearRows(home.db(), 2023)[1]->number(QStringLiteral("totlia")), 26.6);
    r = cli({QStringLiteral("undo-import"), QStringLiteral("--company"), QStringLiteral("1")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    compareRows(yearRows(home.db(), 2023), stored);
    // Both imports that wrote anything have been undone, so one more undo finds nothing and exits
    // 1.
    QCOMPARE(cli({QStringLiteral("undo-import"), QStringLiteral("--company"), QStringLiteral("1")}).exitCode, 1);
  }

  // The trial-balance report carries the opening stock only: the closing
  // stock given, as the books write amounts, completes the same statements;
  // the instalments given move from the term loans to line 8.
  void theClosingStockGivenCompletesTheReport() {
    test::TempHome home;
    data::addSampleCompany(home.db());
    const test::ProgramRun r =
        test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("import"), QStringLiteral("--company"),
                      QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2022"),
                      fixture("trial-balance-report.xml"), QStringLiteral("--closing-stock"),
                      QStringLiteral("3,50,000"), QStringLiteral("--instalments-due"), QStringLiteral("1,00,000")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // With the closing stock given, the import must complete without any warning on standard
    // error.
    QVERIFY2(!r.err.contains(QStringLiteral("Warning")), qPrintable(r.err));
    const YearRows rows = yearRows(home.db(), 2022);
    QCOMPARE(rows[0]->number(QStringLiteral("raw_ind")), 11.5);
    QCOMPARE(rows[2]->number(QStringLiteral("RawInd")), 3.5);
    QCOMPARE(rows[1]->number(QStringLiteral("totlia")), 26.6);
    // The 1,00,000 of instalments due, stored as 1.0, leaves the term loans and shows up in
    // deposits.
    QCOMPARE(rows[1]->number(QStringLiteral("Tloans")), 4.0);
    QCOMPARE(rows[1]->number(QStringLiteral("deposits")), 1.0);
  }

  // A workbook is told by its content, whatever its name.
  void aWorkbookImportsAsTheCsvDoes() {
    test::TempHome home;
    data::addSampleCompany(home.db());
    QTemporaryDir dir;
    // The workbook is copied under a name ending in .dat, so only its content can show what kind
    // of file it is.
    const QString book = written(dir, "books.dat", fileBytes(fixture("trial-balance.xlsx")));
    const test::ProgramRun r =
        test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("import"), QStringLiteral("--company"),
                      QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2022"), book});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(yearRows(home.db(), 2022)[1]->number(QStringLiteral("totlia")), 26.6);
  }

  // Each row gives the file's bytes, extra options, the exit status and a text that must appear in
  // the combined output. In the first row, credits of 1,00,000 against debits of 99,000 leave the
  // stated 1000.00 difference.
  void refusalsWriteNothing_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    const QByteArray head = "Ledger,Group,Closing\n";
    QTest::addRow("unbalanced") << head + "Capital,Capital Account,\"1,00,000 Cr\"\nCash,Cash-in-Hand,\"99,000\"\n"
                                << QStringList() << 1 << QStringLiteral("credits exceed the debits by 1000.00");
    QTest::addRow("unmapped") << head + "Capital,Capital Account,1000 Cr\nSuspense,Suspense A/c,1000\n"
                              << QStringList() << 1 << QStringLiteral("Unmapped: Suspense");
    // An XML file that declares entities in a document type is refused, and its entity is never
    // expanded.
    QTest::addRow("entities") << QByteArray(
                                     "<?xml version=\"1.0\"?><!DOCTYPE E [<!ENTITY a \"ha\">]><ENVELOPE>&a;"
                                     "</ENVELOPE>")
                              << QStringList() << 1 << QStringLiteral("document type");
    QTest::addRow("mapping names no line") << head + "Capital,Capital Account,1000 Cr\nCash,Cash-in-Hand,1000\n"
                                           << QStringList{QStringLiteral("--map"), QStringLiteral("MAP")} << 1
                                           << QStringLiteral("\"OPRSTAT.total2\" is not a line");
    QTest::addRow("no year") << head << QStringList{QStringLiteral("--year=")} << 2 << QStringLiteral("usage");
    QTest::addRow("closing stock in words")
        << head << QStringList{QStringLiteral("--closing-stock"), QStringLiteral("lots")} << 2
        << QStringLiteral("--closing-stock");
    QTest::addRow("instalments with a side")
        << head << QStringList{QStringLiteral("--instalments-due"), QStringLiteral("1,000 Cr")} << 2
        << QStringLiteral("--instalments-due");
  }
  void refusalsWriteNothing() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    test::TempHome home;
    data::addSampleCompany(home.db());
    QTemporaryDir dir;
    const QString map = written(dir, "map.csv", "Ledger,Line\nCash,OPRSTAT.total2\n");
    // The MAP placeholder becomes the path of a mapping that sends Cash to OPRSTAT.total2, which
    // is not a line.
    options.replaceInStrings(QStringLiteral("MAP"), map);
    QStringList args = {QStringLiteral("--home"),    home.path(),         QStringLiteral("import"),
                        QStringLiteral("--company"), QStringLiteral("1"), written(dir, "books", file)};
    if (!options.contains(QStringLiteral("--year="))) args << QStringLiteral("--year") << QStringLiteral("2022");
    // The database file is read byte for byte before the run; identical bytes afterwards show that
    // the refusal wrote nothing.
    const QByteArray before = fileBytes(home.mainDatabase());
    const test::ProgramRun r = test::runCli(args + options);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2((r.out + r.err).contains(says), qPrintable(r.out + r.err));
    QCOMPARE(fileBytes(home.mainDatabase()), before);
  }

  // A ledger the defaults cannot place is placed by the user's mapping, and
  // a mapping overrides a default; the next year starts from the mapping the
  // company used, and a ledger it does not know is told as new.
  void aMappingPlacesWhatTheDefaultsCannotAndIsRemembered() {
    test::TempHome home;
    data::addSampleCompany(home.db());
    QTemporaryDir dir;
    const QString books = written(dir, "books.csv",
                                  "Ledger,Group,Closing\nCapital,Capital Account,\"1,00,000 Cr\"\n"
                                  "Suspense,Suspense A/c,\"40,000\"\nCash,Cash-in-Hand,\"60,000\"\n");
    // " suspense " in lower case with a trailing space still places the Suspense ledger. Cash
    // overrides its default line, and "Gone" names no ledger in the books.
    const QString map =
        written(dir, "map.csv", "Ledger,Line\n\"suspense \",ASSETS.OthCAssets2\nCash,ASSETS.Govern\nGone,not used\n");
    const test::ProgramRun r =
        test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("import"), QStringLiteral("--company"),
                      QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2022"), books,
                      QStringLiteral("--map"), map, QStringLiteral("--closing-stock"), QStringLiteral("0")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The unused mapping entry is reported on standard error by its name in lower case.
    QVERIFY2(r.err.contains(QStringLiteral("\"gone\"")), qPrintable(r.err));
    const std::optional<data::Row> assets =
        data::YearlyTable(home.db(), QStringLiteral("ASSETS")).row(1, 2022, QStringLiteral("A"));
    QVERIFY(assets);
    QCOMPARE(assets->number(QStringLiteral("OthCAssets2")), 0.4);
    QCOMPARE(assets->number(QStringLiteral("Govern")), 0.6);
    // Cash went to Govern, so the cash line that it fills by default stays at 0.0. Suspense 40,000
    // and Cash 60,000 are stored as 0.4 and 0.6.
    QCOMPARE(assets->number(QStringLiteral("cbbalance")), 0.0);

    const QString nextYear = written(dir, "next.csv",
                                     "Ledger,Group,Closing\nCapital,Capital Account,\"1,00,000 Cr\"\n"
                                     "Suspense,Suspense A/c,\"30,000\"\nCash,Cash-in-Hand,\"60,000\"\n"
                                     "Petty Cash,Cash-in-Hand,\"10,000\"\n");
    // No --map is given here, so the mapping remembered from 2022 must place Suspense and Cash
    // again.
    const test::ProgramRun next =
        test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("import"), QStringLiteral("--company"),
                      QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2021"), nextYear,
                      QStringLiteral("--closing-stock"), QStringLiteral("0")});
    QVERIFY2(next.exitCode == 0, qPrintable(next.err));
    QVERIFY2(next.out.contains(QStringLiteral("New ledger: Petty Cash -> ASSETS.cbbalance (by default)")),
             qPrintable(next.out));
    // Only Petty Cash is new; the ledgers the remembered mapping knows must not be reported as
    // new.
    QCOMPARE(next.out.count(QStringLiteral("New ledger")), 1);
    const std::optional<data::Row> nextAssets =
        data::YearlyTable(home.db(), QStringLiteral("ASSETS")).row(1, 2021, QStringLiteral("A"));
    QVERIFY(nextAssets);
    QCOMPARE(nextAssets->number(QStringLiteral("OthCAssets2")), 0.3);
    QCOMPARE(nextAssets->number(QStringLiteral("Govern")), 0.6);
    // Suspense 30,000 gives 0.3 and Cash stays on Govern at 0.6, while Petty Cash 10,000 goes to
    // cbbalance by default as 0.1.
    QCOMPARE(nextAssets->number(QStringLiteral("cbbalance")), 0.1);
  }
};

FC_TEST_MAIN(TstCliImport)
#include "tst_cli_import.moc"
