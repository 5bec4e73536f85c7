// Companies moved between a firm's server and desk files with fincaster-cli:
// one company backed up from the database opens as a desk file holding every
// figure it had; a file a restore refuses leaves the database as it was; a
// desk copied to the server prints the same complete CMA there. Runs on the
// server when FINCASTER_TEST_DATABASE names one, else on the SQLite file.
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <random>

#include "data/backup.h"
#include "data/company_copy.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/scoped_connection.h"
#include "support/database_files.h"
#include "support/program_run.h"
#include "support/temp_home.h"
#include "support/test_main.h"
#include "support/tool_output.h"

using namespace fc;

namespace {

// These are the options every run needs: the temporary home folder, followed by whatever database
// option that home supplies.
QStringList where(const test::TempHome& home) {
  return QStringList{QStringLiteral("--home"), home.path()} + home.databaseOption();
}

test::ProgramRun cli(const test::TempHome& home, const QStringList& words) {
  return test::runCli(where(home) + words);
}

// A connection of its own, so it sees a file a restore put in place.
// The database at `path` (or on `server`) on a connection of its own.
data::ScopedConnection opened(const std::optional<data::ServerAddress>& server, const QString& path) {
  // An empty server argument opens the file at path. The "test-" prefix gives each connection a
  // unique name, so several can be open at once.
  return data::ScopedConnection(data::connectionSettings(server, path, data::uniqueConnectionName("test-")));
}

// Every declared column of every row of the tables, one line a row, sorted;
// only company `cmpno`'s rows when it is given, its number written as "N".
QStringList contents(const QSqlDatabase& db, std::optional<int> cmpno = {}) {
  QStringList lines;
  for (const data::TableDef& t : data::schemaTables()) {
    if (cmpno && !data::holdsCompanyRows(t)) continue;
    QStringList columns;
    for (const data::ColumnDef& c : t.columns) columns << data::sqlName(QString::fromLatin1(c.name));
    // The query lists the declared columns explicitly, so a column present in the database but
    // absent from the schema never enters the comparison.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM %2%3")
                  .arg(columns.join(QLatin1Char(',')), data::sqlName(QString::fromLatin1(t.name)),
                       cmpno ? QStringLiteral(" WHERE cmpno = ?") : QString()));
    // The filter is bound as a value, so only the company's number is checked, whatever type it
    // was stored with.
    if (cmpno) q.addBindValue(*cmpno);
    // A table that cannot be read returns a single line naming it. That line differs from any real
    // listing, so the comparison fails visibly.
    if (!q.exec()) return {QStringLiteral("cannot read ") + QLatin1String(t.name)};
    while (q.next()) {
      QStringList values{QLatin1String(t.name)};
      for (int i = 0; i < static_cast<int>(t.columns.size()); ++i) {
        const QVariant v = q.value(i);
        const bool number = QLatin1String(t.columns[i].name) == QLatin1String("cmpno");
        // NULL is written apart from any value, so a NULL turning into an empty string or 0 fails.
        // Numbers use 17 significant digits, enough to tell any two doubles apart. The company
        // number becomes "N" only when one company is listed, so a copy restored under another
        // number still compares equal.
        values << (v.isNull()                                 ? QStringLiteral("NULL")
                   : number && cmpno                          ? QStringLiteral("N")
                   : t.columns[i].type == data::ColType::Text ? v.toString()
                                                              : QString::number(v.toDouble(), 'g', 17));
      }
      lines << values.join(QLatin1Char('|'));
    }
  }
  // Sorting makes the comparison independent of row order, which can differ between two databases.
  lines.sort();
  return lines;
}

// Values are bound in order, one per placeholder. The result of exec is returned so the caller can
// check it.
bool run(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  return q.exec();
}

QStringList companyNames(const QSqlDatabase& db) {
  QStringList names;
  // Ordering by cmpno puts the most recently numbered company last, which the restore test relies
  // on.
  QSqlQuery q(QStringLiteral("SELECT cmpname FROM CMPINFO ORDER BY cmpno"), db);
  while (q.next()) names << q.value(0).toString();
  return names;
}

// The complete CMA of company `cmpno` as text.
QString completeCma(const test::TempHome& home, int cmpno, const QString& pdf) {
  // The pack covers 2023 to 2028. On failure the error text is returned instead of the PDF text,
  // so a mismatch shows why.
  const test::ProgramRun r =
      cli(home, {QStringLiteral("pack"), QStringLiteral("--company"), QString::number(cmpno), QStringLiteral("--from"),
                 QStringLiteral("2023"), QStringLiteral("--to"), QStringLiteral("2028"), QStringLiteral("--pdf"), pdf});
  return r.exitCode == 0 ? test::pdfText(pdf) : QStringLiteral("pack failed: ") + r.err;
}

}  // namespace

class TstFirmCopy : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void oneCompanyBackedUpOpensAsADeskWithEveryFigure() {
    test::TempHome home;
    QTemporaryDir out;
    // Two sample companies exist, so a backup of company 2 that picked up company 1 would show up
    // in the company count.
    for (int i = 0; i < 2; ++i) QCOMPARE(cli(home, {QStringLiteral("sample")}).exitCode, 0);
    // A figure no print rounds, and one no figure at all, must come across as stored.
    QVERIFY(run(home.db(), QStringLiteral("UPDATE OPRSTAT SET dom_sales = ?, exp_sales = ? WHERE cmpno = ?"),
                {1234567.0123456789, QVariant(), 2}));
    const QString file = out.filePath(QStringLiteral("one.mdb"));
    const test::ProgramRun r =
        cli(home, {QStringLiteral("backup"), file, QStringLiteral("--company"), QStringLiteral("2")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Any desk takes it: ours, whole, and restorable.
    QCOMPARE(data::restoreRefusal(file), QString());
    const data::ScopedConnection desk = opened({}, file);
    const QStringList stored = contents(home.db(), 2);
    // More than 20 lines guards against two empty listings comparing equal.
    QVERIFY2(stored.size() > 20, qPrintable(QString::number(stored.size())));
    QCOMPARE(contents(desk.db(), 2), stored);
    QCOMPARE(companyNames(desk.db()).size(), 1);
    // A one-company backup carries none of the firm-wide tables.
    QVERIFY(!data::anyRows(desk.db(), data::firmWideTables()));

    // A company that is not there writes nothing.
    const QString none = out.filePath(QStringLiteral("none.mdb"));
    const test::ProgramRun missing =
        cli(home, {QStringLiteral("backup"), none, QStringLiteral("--company"), QStringLiteral("9")});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.err.contains(QStringLiteral("no company 9")), qPrintable(missing.err));
    QVERIFY(!QFileInfo::exists(none));
    QCOMPARE(QDir(out.path()).entryList({QStringLiteral("*.partial*")}, QDir::Files | QDir::Hidden), QStringList());
  }

  void aWholeBackupRestoresTheDatabaseAsItWas() {
    test::TempHome home;
    QTemporaryDir out;
    QCOMPARE(cli(home, {QStringLiteral("sample")}).exitCode, 0);
    // The firm-wide tables go with the whole.
    QVERIFY(run(home.db(), QStringLiteral("INSERT INTO BANKPROFILE (NAME, ISDEFAULT) VALUES (?, ?)"),
                {QStringLiteral("Firm's bank"), 1}));
    const QString file = out.filePath(QStringLiteral("whole.mdb"));
    QStringList before;
    {
      const data::ScopedConnection db = opened(home.server(), home.mainDatabase());
      before = contents(db.db());
    }
    QVERIFY2(cli(home, {QStringLiteral("backup"), file}).exitCode == 0, "backup");
    // Running sample again changes the database after the backup, so an exact match with before
    // proves the restore replaced it.
    QCOMPARE(cli(home, {QStringLiteral("sample")}).exitCode, 0);
    const test::ProgramRun r = cli(home, {QStringLiteral("restore"), file});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const data::ScopedConnection after = opened(home.server(), home.mainDatabase());
    QCOMPARE(contents(after.db()), before);
  }

  void aRefusedFileLeavesTheDatabaseAsItWas() {
    test::TempHome home;
    QTemporaryDir out;
    QCOMPARE(cli(home, {QStringLiteral("sample")}).exitCode, 0);
    const QString good = out.filePath(QStringLiteral("good.mdb"));
    QCOMPARE(cli(home, {QStringLiteral("backup"), good, QStringLiteral("--company"), QStringLiteral("1")}).exitCode, 0);
    const QStringList before = contents(home.db());

    struct Case {
      QString file;
      QStringList options;
      QString said;
    };
    std::vector<Case> cases;
    // The fixed seed makes each damaged file the same on every run.
    std::mt19937 rng(29);
    // Each damaged file is tried twice: with no options, and with an option set that names a
    // company to restore.
    for (int kind = 0; kind < test::kBadKinds; ++kind) {
      const QString bad = out.filePath(QStringLiteral("bad%1.mdb").arg(kind));
      test::makeBadFile(bad, kind, good, rng);
      cases.push_back({bad, {}, {}});
      cases.push_back(
          {bad,
           {QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--rename"), QStringLiteral("X")},
           {}});
    }
    const QString newer = out.filePath(QStringLiteral("newer.mdb"));
    // The file carries our application id but a schema version one above the current one, so it
    // comes from a newer build of the program.
    test::makeStampedDatabase(newer, data::kApplicationId, data::kSchemaVersion + 1);
    // Company 1's name already exists in the database, so restoring without --rename or --replace
    // is refused.
    cases.push_back({newer, {QStringLiteral("--company"), QStringLiteral("1")}, QStringLiteral("newer version")});
    cases.push_back(
        {good, {QStringLiteral("--company"), QStringLiteral("1")}, QStringLiteral("already has a company")});
    cases.push_back({good, {QStringLiteral("--company"), QStringLiteral("7")}, QStringLiteral("no company 7")});
    cases.push_back({good, {QStringLiteral("--replace")}, QStringLiteral("go with --company")});

    for (const Case& c : cases) {
      const test::ProgramRun r = cli(home, QStringList{QStringLiteral("restore"), c.file} + c.options);
      const QString what = QFileInfo(c.file).fileName() + QLatin1Char(' ') + c.options.join(QLatin1Char(' '));
      // Every case must fail with a message containing its expected text, where an empty text
      // accepts any message. The database listing must be unchanged afterwards.
      QVERIFY2(r.exitCode != 0, qPrintable(what));
      QVERIFY2(r.err.contains(c.said), qPrintable(what + QStringLiteral(": ") + r.err));
      QVERIFY2(contents(home.db()) == before, qPrintable(what));
    }

    // The same file restores once told how to treat the name.
    test::ProgramRun r = cli(home, {QStringLiteral("restore"), good, QStringLiteral("--company"), QStringLiteral("1"),
                                    QStringLiteral("--rename"), QStringLiteral("Copy")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(companyNames(home.db()).size(), 2);
    QCOMPARE(companyNames(home.db()).last(), QStringLiteral("Copy"));
    QVERIFY(run(home.db(), QStringLiteral("UPDATE OPRSTAT SET dom_sales = ? WHERE cmpno = ?"), {1.5, 1}));
    r = cli(home, {QStringLiteral("restore"), good, QStringLiteral("--company"), QStringLiteral("1"),
                   QStringLiteral("--replace")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(companyNames(home.db()).size(), 2);
    QCOMPARE(contents(home.db(), 1), contents(opened({}, good).db(), 1));
  }

  void aDeskMovedToTheServerPrintsTheSameCompleteCma() {
    test::TempHome desk(false);
    test::TempHome server;
    if (!server.server()) QSKIP("FINCASTER_TEST_DATABASE names no server");
    QTemporaryDir out;
    for (int i = 0; i < 2; ++i) QCOMPARE(cli(desk, {QStringLiteral("sample")}).exitCode, 0);
    // The server home's database option becomes migrate's target.
    const QStringList to{QStringLiteral("migrate"), QStringLiteral("--to"), server.databaseOption().last()};
    test::ProgramRun r = cli(desk, to);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QStringLiteral("is now company 2")), qPrintable(r.out));
    const QString fromDesk = completeCma(desk, 2, out.filePath(QStringLiteral("desk.pdf")));
    // More than 10000 characters rules out two failed or empty packs comparing equal.
    QVERIFY2(fromDesk.size() > 10000, qPrintable(fromDesk.left(300)));
    QCOMPARE(completeCma(server, 2, out.filePath(QStringLiteral("server.pdf"))), fromDesk);

    // Again: the names are taken now, so nothing goes unless renamed.
    const QStringList names = companyNames(server.db());
    // A second migrate must fail, name the clashing company and leave the server's names
    // unchanged.
    r = cli(desk, to);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(names.first()), qPrintable(r.err));
    QCOMPARE(companyNames(server.db()), names);
    r = cli(desk, to + QStringList{QStringLiteral("--rename")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Both desk companies share the sample name. The first becomes "(desk)", and the second
    // becomes "(desk 2)" because "(desk)" is already taken by then.
    const QStringList renamed{names.first() + QStringLiteral(" (desk)"), names.first() + QStringLiteral(" (desk 2)")};
    QCOMPARE(companyNames(server.db()), names + renamed);
  }
};

FC_TEST_MAIN(TstFirmCopy)
#include "tst_firm_copy.moc"
