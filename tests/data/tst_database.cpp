// The database layer: the schema, start-up's copy of the template, refusing
// files that are not ours, and the gateways' reads and all-or-nothing writes.
#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "data/app_home.h"
#include "data/company_table.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/instance_lock.h"
#include "data/schema.h"
#include "data/yearly_table.h"
#include "support/database_files.h"
#include "support/temp_home.h"
#include "support/test_main.h"

using namespace fc;

namespace {

QString templatePath() {
  return QStringLiteral(FC_APP_DIR "/VAVOR.MDB");
}

data::Row opRow(int cmpno, int year, const char* kind, double sales) {
  data::Row r;
  r.set(QStringLiteral("cmpno"), cmpno);
  r.set(QStringLiteral("year1"), year);
  r.set(QStringLiteral("AMTPER"), QString::fromLatin1(kind));
  r.set(QStringLiteral("dom_sales"), sales);
  return r;
}

}  // namespace

class TstDatabase : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each listed table must exist in the live database and have exactly as many columns as its
  // schema definition. The name check ignores case, and findTable receives the name in lower case
  // and must still find the table. A column added to a TableDef but not created in the database
  // therefore fails here.
  void schemaHoldsEveryTableAndColumn() {
    test::TempHome home;
    const QStringList tables = home.db().tables();
    for (const char* t : {"CMPINFO", "OPRSTAT", "LIABILITIES", "ASSETS", "ExtraInfo", "NormPeak", "SACalArea",
                          "REPCASSETS", "REPCURLIA", "FUNDSFLOW", "SenAna", "ACRatios", "BreakEven", "BALSHEET",
                          "PROFITABILITY", "LOAN", "SCHEDULE"}) {
      QVERIFY2(tables.contains(QLatin1String(t), Qt::CaseInsensitive), t);
      const data::TableDef* def = data::findTable(QString::fromLatin1(t).toLower());
      QVERIFY2(def, t);
      const QSqlRecord rec = home.db().record(QLatin1String(def->name));
      QCOMPARE(rec.count(), static_cast<int>(def->columns.size()));
    }
    QSqlRecord sa = home.db().record(QStringLiteral("SACalArea"));
    // SACalArea carries numbered columns F1 through F45, and every one of them must exist.
    for (int i = 1; i <= 45; ++i) QVERIFY(sa.contains(QStringLiteral("F%1").arg(i)));
    QSqlRecord op = home.db().record(QStringLiteral("OPRSTAT"));
    // These OPRSTAT columns contain "%" and "/", so they can only be created as quoted names.
    // Their presence shows that quoting reached the CREATE TABLE text.
    QVERIFY(op.contains(QStringLiteral("%age")));
    QVERIFY(op.contains(QStringLiteral("rp/np")));
  }

  // Names made of letters, digits and underscores that do not start with a digit come back
  // unchanged. Any other name is wrapped in double quotes, and each inner quote is doubled, so a"b
  // becomes "a""b".
  void namesAreBareUnlessTheyCannotBe_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addRow("table") << "CMPINFO"
                           << "CMPINFO";
    QTest::addRow("row kind") << "AMTPER"
                              << "AMTPER";
    QTest::addRow("mixed case") << "ExtraInfo"
                                << "ExtraInfo";
    QTest::addRow("underscore and digit") << "oth_income1"
                                          << "oth_income1";
    QTest::addRow("percent") << "%age"
                             << "\"%age\"";
    QTest::addRow("slash") << "rp/np"
                           << "\"rp/np\"";
    QTest::addRow("leading digit") << "1A"
                                   << "\"1A\"";
    QTest::addRow("trailing percent") << "A%"
                                      << "\"A%\"";
    QTest::addRow("embedded quote") << "a\"b"
                                    << "\"a\"\"b\"";
  }

  void namesAreBareUnlessTheyCannotBe() {
    QFETCH(QString, name);
    QFETCH(QString, written);
    // The comparison is exact, so an extra quote or a change of case fails.
    QCOMPARE(data::sqlName(name), written);
  }

  // A server that folds bare names to one case finds a table only when the
  // schema and the queries write its name alike: bare, as the queries do.
  void schemaWritesNamesAsQueriesDo() {
    // The test checks both directions against the stored CREATE TABLE text. A name that sqlName
    // leaves bare must not be an SQLite keyword. A name found in quotes must be one that sqlName
    // would also quote. So the schema never quotes a name that the queries write bare.
    test::TempHome home;
    const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    for (const data::TableDef& t : data::schemaTables()) {
      QStringList names{QLatin1String(t.name)};
      for (const data::ColumnDef& c : t.columns) names << QLatin1String(c.name);
      for (const QString& n : names)
        if (data::sqlName(n) == n) {
          const QByteArray utf8 = n.toUtf8();
          // sqlite3_keyword_check takes a byte length and returns nonzero for a keyword. That is
          // why the name is converted to UTF-8 first and the result is negated.
          QVERIFY2(!sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())), qPrintable(n));
        }
      QSqlQuery q(home.db());
      // sqlite_master keeps each table's CREATE statement as it was written, quotes included.
      q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
      q.addBindValue(QLatin1String(t.name));
      QVERIFY(q.exec() && q.next());
      for (auto m = quoted.globalMatch(q.value(0).toString()); m.hasNext();) {
        const QString inQuotes = m.next().captured(1);
        QVERIFY2(data::sqlName(inQuotes) != inQuotes, qPrintable(inQuotes + QStringLiteral(" in ") + t.name));
      }
    }
  }

  void templateIsOursAndOthersAreRefused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    // A plain text file and an empty file are both rejected for not being a database at all.
    QTest::addRow("text file") << QByteArray("hello, not a database") << QStringLiteral("not a database file");
    QTest::addRow("empty file") << QByteArray() << QStringLiteral("not a database file");
    // The explicit length keeps the bytes after the embedded NUL, which a bare char pointer would
    // cut off. The expected text is empty, and contains() of an empty string is always true. So
    // for this row only the path check and the unchanged file matter.
    QTest::addRow("damaged header") << QByteArray("SQLite format 3\0garbagegarbage", 31) << QStringLiteral("");
  }
  // Every rejection must be a DbError whose message names the file with native separators and the
  // expected reason, and does not include the checked string. The file must still hold exactly the
  // bytes written, so opening never writes to a file it refuses.
  void templateIsOursAndOthersAreRefused() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.mdb"));
    test::writeAll(path, content);
    data::ConnectionSettings s;
    s.path = path;
    s.connectionName = QStringLiteral("bad");
    try {
      data::openDatabase(s);
      // This line is reached only when openDatabase returned normally instead of throwing.
      QFAIL("a foreign file was opened");
    } catch (const data::DbError& e) {
      QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
      QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
      QVERIFY(!e.message().contains(QStringLiteral("TRBWNX581")));
    }
    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), content);
  }

  // A genuine SQLite database holding an unrelated table is still refused, because being SQLite is
  // not enough to count as ours.
  void anotherProgramsDatabaseIsRefused() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.db"));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x)"));
      // The inner scope destroys the QSqlDatabase handle before removeDatabase runs. Qt warns
      // about a connection still in use if the handle outlives the removal.
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    data::ConnectionSettings s;
    s.path = path;
    QVERIFY_THROWS_EXCEPTION(data::DbError, data::openDatabase(s));
  }

  // The first call finds no Data folder, creates it and copies the template, so copiedTemplate is
  // true. A company is saved into that copy. The second call must report copiedTemplate false, and
  // the company must still be readable. That proves the existing file was reused, not replaced.
  void startupCopiesTheTemplateButNeverOverwrites() {
    QTemporaryDir home;
    QVERIFY(QFile::copy(templatePath(), home.filePath(QStringLiteral("VAVOR.MDB"))));
    // No Data folder at all: it is made.
    const data::MainDatabase first = data::ensureMainDatabase(home.path());
    QVERIFY(first.copiedTemplate);
    QVERIFY(QFile::exists(first.path));
    {
      data::ConnectionSettings s;
      s.path = first.path;
      s.connectionName = QStringLiteral("startup");
      QSqlDatabase db = data::openDatabase(s);
      data::Company c;
      c.cmpno = 1;
      c.cmpname = QStringLiteral("Kept");
      data::CompanyTable(db).saveMaster(c);
      QVERIFY(data::CompanyTable(db).all().size() == 1);
    }
    data::closeDatabase(QStringLiteral("startup"));
    const data::MainDatabase second = data::ensureMainDatabase(home.path());
    QVERIFY(!second.copiedTemplate);
    data::ConnectionSettings s;
    s.path = second.path;
    s.connectionName = QStringLiteral("startup2");
    {
      QSqlDatabase db = data::openDatabase(s);
      QCOMPARE(data::CompanyTable(db).all().at(0).cmpname, QStringLiteral("Kept"));
    }
    data::closeDatabase(QStringLiteral("startup2"));
  }

  // With no template in the home, the error names VAVOR.MDB. With a template but a plain file
  // named Data where the folder belongs, the copy cannot be made, and the error must name Data.
  void missingTemplateAndReadOnlyFolderGiveClearMessages() {
    QTemporaryDir home;
    try {
      data::ensureMainDatabase(home.path());
      QFAIL("no template, yet a database appeared");
    } catch (const data::DbError& e) {
      QVERIFY(e.message().contains(QStringLiteral("VAVOR.MDB")));
    }
    // A Data "folder" that cannot take the copy (root ignores permissions, so a
    // plain file stands in for a read-only folder).
    QVERIFY(QFile::copy(templatePath(), home.filePath(QStringLiteral("VAVOR.MDB"))));
    QFile blocker(home.filePath(QStringLiteral("Data")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
      data::ensureMainDatabase(home.path());
      QFAIL("the copy cannot have succeeded");
    } catch (const data::DbError& e) {
      QVERIFY2(e.message().contains(QStringLiteral("Data")), qPrintable(e.message()));
    }
  }

  // resolvePath takes a backslash-separated path. Each existing part is matched on disk regardless
  // of case and returned in its on-disk spelling: "\Data\HELP\help.htm" becomes
  // "data/help/Help.HTM". A part that does not exist, such as New.mdb, keeps the spelling it was
  // asked for, while the existing parts before it still take the disk spelling.
  void pathsResolveWithoutRegardToCase() {
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("data/help"));
    QFile f(home.filePath(QStringLiteral("data/help/Help.HTM")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QCOMPARE(data::resolvePath(home.path(), QStringLiteral("\\Data\\HELP\\help.htm")),
             QDir(home.path()).absoluteFilePath(QStringLiteral("data/help/Help.HTM")));
    // A missing part keeps its spelling, so it can be created.
    QCOMPARE(data::resolvePath(home.path(), QStringLiteral("\\Data\\New.mdb")),
             QDir(home.path()).absoluteFilePath(QStringLiteral("data/New.mdb")));
  }

  // A --home argument wins over the second argument. Without --home, a non-empty second argument
  // becomes the folder. With neither, the source is "user" until the executable's folder holds a
  // template file, even one named vavor.mdb in lower case; then the source becomes "executable".
  void homeIsChosenInOrder() {
    QTemporaryDir exe, user;
    // This argument list holds only the program name, so no --home option is present.
    const QStringList none{QStringLiteral("fincaster")};
    QCOMPARE(data::chooseHome({QStringLiteral("x"), QStringLiteral("--home"), QStringLiteral("/tmp/a")},
                              QStringLiteral("/tmp/b"), exe.path(), user.path())
                 .folder,
             QStringLiteral("/tmp/a"));
    QCOMPARE(data::chooseHome(none, QStringLiteral("/tmp/b"), exe.path(), user.path()).folder,
             QStringLiteral("/tmp/b"));
    QCOMPARE(data::chooseHome(none, {}, exe.path(), user.path()).source, QStringLiteral("user"));
    QFile t(exe.filePath(QStringLiteral("vavor.mdb")));
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.close();
    QCOMPARE(data::chooseHome(none, {}, exe.path(), user.path()).source, QStringLiteral("executable"));
  }

  // nextNumber is one above the highest stored cmpno, not the first gap. It gives 1 on an empty
  // table, and with 1, 2 and 5 stored it gives 6, not 3.
  void companyNumbering() {
    test::TempHome home;
    data::CompanyTable companies(home.db());
    QCOMPARE(companies.nextNumber(), 1);
    for (int n : {1, 2, 5}) {
      data::Company c;
      c.cmpno = n;
      c.cmpname = QStringLiteral("C%1").arg(n);
      companies.saveMaster(c);
    }
    QCOMPARE(companies.nextNumber(), 6);
  }

  // SQLite columns accept text where a number is expected. The row written as '3' and '2007' must
  // read back as the same integers as the row written with numbers.
  void numbersStoredAsTextReadAlike() {
    test::TempHome home;
    QSqlQuery q(home.db());
    QVERIFY(
        q.exec(QStringLiteral("INSERT INTO CMPINFO (cmpno, cmpname, noofyear, cyear) VALUES (7, 'T', '3', '2007')")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO CMPINFO (cmpno, cmpname, noofyear, cyear) VALUES (8, 'N', 3, 2007)")));
    data::CompanyTable companies(home.db());
    const auto asText = companies.find(7), asNumber = companies.find(8);
    QVERIFY(asText && asNumber);
    QCOMPARE(asText->noofyear, asNumber->noofyear);
    QCOMPARE(asText->noofyear, 3);
    QCOMPARE(asText->cyear, 2007);
    // The lists offer every company with its number, however it was written.
    QVERIFY(q.exec(QStringLiteral("INSERT INTO CMPINFO (cmpno, cmpname) VALUES ('2', 'Second')")));
    const std::vector<data::CompanyName> names = companies.names();
    QCOMPARE(names.size(), size_t(3));
    QCOMPARE(names[0].cmpno, 2);
    QCOMPARE(names[0].cmpname, QStringLiteral("Second"));
  }

  // The rows cover quotes, SQL text, backslashes with quotes, a non-Latin script and a
  // 10000-character value. Each one would be altered, or would break the statement, if it were
  // spliced into SQL text.
  void valuesRoundTripByteForByte_data() {
    QTest::addColumn<QString>("name");
    QTest::addRow("quote") << QStringLiteral("Sharma's Textiles");
    QTest::addRow("injection") << QStringLiteral("'; DROP TABLE CMPINFO;--");
    QTest::addRow("backslash") << QStringLiteral("C:\\Data\\\"x\"");
    QTest::addRow("indic") << QStringLiteral("शर्मा टेक्सटाइल्स प्रा. लि.");
    QTest::addRow("long") << QString(10000, QLatin1Char('x'));
  }
  // Both text columns must come back identical. CMPINFO still existing after the injection row
  // confirms the text was stored rather than executed.
  void valuesRoundTripByteForByte() {
    QFETCH(QString, name);
    test::TempHome home;
    data::CompanyTable companies(home.db());
    data::Company c;
    c.cmpno = 1;
    c.cmpname = name;
    c.cmpadd = name;
    companies.saveMaster(c);
    QCOMPARE(companies.find(1)->cmpname, name);
    QCOMPARE(companies.find(1)->cmpadd, name);
    QVERIFY(home.db().tables().contains(QStringLiteral("CMPINFO")));
  }

  // The table is named in lower case here, and Row lookups below use several spellings ("YEAR1",
  // "amtper", "Dom_Sales"). All of them must work. Company 2's row and the "P" row must never
  // appear in company 1's "A" rows.
  void rowKindsNeverMix() {
    test::TempHome home;
    data::YearlyTable op(home.db(), QStringLiteral("oprstat"));
    op.save({opRow(1, 2006, "P", 10), opRow(1, 2005, "A", 100), opRow(1, 2006, "A", 110), opRow(2, 2005, "A", 9)});
    const auto a = op.rows(1, QStringLiteral("A"));
    QCOMPARE(a.size(), size_t(2));
    QCOMPARE(a[0].number(QStringLiteral("YEAR1")), 2005.0);  // ordered by year, any spelling
    for (const auto& r : a) QCOMPARE(r.text(QStringLiteral("amtper")), QStringLiteral("A"));
    // With no kind given, every row of company 1 comes back: two "A" rows and one "P" row.
    QCOMPARE(op.rows(1).size(), size_t(3));
    QCOMPARE(op.row(1, 2006, QStringLiteral("P"))->number(QStringLiteral("Dom_Sales")), 10.0);
    // A second save rewrites the row of the same company, year and kind.
    op.save({opRow(1, 2006, "A", 120)});
    QCOMPARE(op.rows(1, QStringLiteral("A")).size(), size_t(2));
    QCOMPARE(op.row(1, 2006, QStringLiteral("A"))->number(QStringLiteral("dom_sales")), 120.0);
    // The years a company has, of one kind or any, within a range.
    op.save({opRow(1, 2008, "P", 1), opRow(1, 2004, "A", 1)});
    // The year range is inclusive: 2004 falls outside, and 2008 counts only when kinds are not
    // filtered, since it is a "P" row.
    QCOMPARE(op.years(1, 2005, 2008, QStringLiteral("A")), (std::vector<int>{2005, 2006}));
    QCOMPARE(op.years(1, 2005, 2008), (std::vector<int>{2005, 2006, 2008}));
    // Company 2 has only 2005, so the range 2006 to 2008 gives an empty list.
    QCOMPARE(op.years(2, 2006, 2008), std::vector<int>{});
  }

  // The unknown column makes the third row fail after the two updates ahead of it. Afterwards,
  // 2005 and 2006 keep 100 and 110 and no 2007 row exists. So the whole save was undone, not just
  // the failing row.
  void aFailedWriteChangesNothing() {
    test::TempHome home;
    data::YearlyTable op(home.db(), QStringLiteral("OPRSTAT"));
    op.save({opRow(1, 2005, "A", 100), opRow(1, 2006, "A", 110)});
    data::Row bad = opRow(1, 2007, "A", 1);
    bad.set(QStringLiteral("no_such_column"), 1);
    QVERIFY_THROWS_EXCEPTION(data::DbError, op.save({opRow(1, 2005, "A", 999), opRow(1, 2006, "A", 999), bad}));
    QCOMPARE(op.row(1, 2005, QStringLiteral("A"))->number(QStringLiteral("dom_sales")), 100.0);
    QCOMPARE(op.row(1, 2006, QStringLiteral("A"))->number(QStringLiteral("dom_sales")), 110.0);
    QVERIFY(!op.row(1, 2007, QStringLiteral("A")));
  }

  // One copy per folder; a lock whose holder is gone, even one killed before
  // it wrote its lock file, never keeps the folder closed.
  void folderLockRefusesASecondCopyAndOutlivesNoHolder() {
    QTemporaryDir home;
    {
      // While this attempt is in scope its lock is held, so a second attempt on the same folder
      // reports Held.
      const data::LockAttempt first = data::lockHome(home.path());
      QVERIFY(first.lock);
      QCOMPARE(data::lockHome(home.path()).state, data::LockState::Held);
    }
    // An empty lock file stands for a holder killed before it wrote anything. lockHome must take
    // it over and report Taken.
    QFile empty(home.filePath(QStringLiteral("Data/.fincaster.lock")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const data::LockAttempt taken = data::lockHome(home.path());
    QVERIFY(taken.lock);
    QCOMPARE(taken.state, data::LockState::Taken);
    // The file the new lock wrote is read back and reused below as a template for a forged lock.
    QFile own(empty.fileName());
    QVERIFY(own.open(QIODevice::ReadOnly));
    const QByteArray written = own.readAll();
    own.close();
    // The lock is released so that the next attempt meets only the files planted below.
    taken.lock->unlock();

    // A holder that died, killed while QLockFile was removing another stale
    // lock: its ".rmlock" is left empty beside a lock naming a dead process.
    QProcess gone;
    // "true" exits at once. Its process id therefore names a process that no longer runs.
    gone.start(QStringLiteral("true"), {});
    QVERIFY(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    QByteArray dead = written;
    // In QLockFile's format the first line holds the process id. Replacing it with the finished
    // process's id makes the lock name a dead holder, while the other lines stay valid.
    dead.replace(0, written.indexOf('\n'), QByteArray::number(deadPid));
    QFile lockFile(empty.fileName());
    QVERIFY(lockFile.open(QIODevice::WriteOnly));
    lockFile.write(dead);
    lockFile.close();
    // An empty ".rmlock" beside the lock is what QLockFile leaves when killed during stale-lock
    // removal. It must not block the attempt.
    QFile rmlock(empty.fileName() + QStringLiteral(".rmlock"));
    QVERIFY(rmlock.open(QIODevice::WriteOnly));
    rmlock.close();
    QVERIFY(data::lockHome(home.path()).lock);
  }

  // A lock written on another machine, or under this machine's former name,
  // names a process nobody here can ask about. It once locked the folder out
  // for good; it is taken over once it is older than the wait limit, and till
  // then the refusal names the lock file and says how to clear it.
  void aLockFromAnotherMachineEndsAfterTheWaitLimit() {
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("Data/.fincaster.lock"));
    QList<QByteArray> lines;
    {
      const data::LockAttempt ours = data::lockHome(home.path());
      QVERIFY(ours.lock);
      QCOMPARE(ours.path, path);
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      lines = f.readAll().split('\n');
    }
    // At least four lines are needed so that index 2, the host-name line in QLockFile's format,
    // exists.
    QVERIFY(lines.size() > 3);
    // With a foreign host name, the recorded process id cannot be checked on this machine, so the
    // lock looks alive.
    lines[2] = "renamed-machine";
    test::writeAll(path, lines.join('\n'));

    const data::LockAttempt refused = data::lockHome(home.path());
    QCOMPARE(refused.state, data::LockState::Held);
    // The note for a refused lock must name the lock file with native separators, the recorded
    // host and the word "delete", so a user can clear it by hand.
    const QString note = data::lockHolderNote(refused);
    QVERIFY2(note.contains(QDir::toNativeSeparators(path)) && note.contains(QLatin1String("renamed-machine")) &&
                 note.contains(QLatin1String("delete")),
             qPrintable(note));

    QFile aged(path);
    QVERIFY(aged.open(QIODevice::ReadWrite));
    // The modification time is set five seconds past the wait limit. A lock older than the limit
    // must be taken over even though its holder cannot be checked.
    QVERIFY(aged.setFileTime(QDateTime::currentDateTime().addSecs(-data::lockWaitSeconds() - 5),
                             QFileDevice::FileModificationTime));
    aged.close();
    QVERIFY(data::lockHome(home.path()).lock);
  }
};

FC_TEST_MAIN(TstDatabase)
#include "tst_database.moc"
