// Backup and restore of the main database: the round trip, every reason a
// restore is refused with the live database left byte for byte, the safety
// copy, and a failed backup that leaves the earlier one alone.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "data/backup.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/schema.h"
#include "support/database_files.h"
#include "support/test_main.h"

using namespace fc;

namespace {

struct Home {
  QTemporaryDir dir;
  Home(const QString& marker) {
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    test::makeOurDatabase(main(), marker);
  }
  QString main() const { return dir.path() + QStringLiteral("/Data/VAVOR.mdb"); }
  // Every file in the Data folder but the writers' lock file, which stays as
  // lock files do once a restore or a writer has made it.
  QStringList dataFiles() const {
    QStringList files = QDir(dir.path() + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral(".writers.lock"));
    return files;
  }
};

void setMarker(const QString& path, const QString& marker) {
  data::ConnectionSettings s;
  s.path = path;
  s.connectionName = QStringLiteral("marker");
  {
    QSqlDatabase db = data::openDatabase(s);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE CMPINFO SET cmpname = ? WHERE cmpno = 1"));
    q.addBindValue(marker);
    QVERIFY(q.exec());
  }
  data::closeDatabase(s.connectionName);
}

}  // namespace

class TstBackup : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void backupThenRestoreBringsTheOldFiguresBackAndKeepsTheNewOnes() {
    Home home(QStringLiteral("Before"));
    QTemporaryDir drive;
    const QString target = drive.filePath(QStringLiteral("VAVOR.mdb"));
    QList<int> progress;
    data::backupDatabase(home.main(), target, [&progress](int p) { progress << p; });
    QCOMPARE(test::markerOf(target), QStringLiteral("Before"));
    QVERIFY(!progress.isEmpty() && progress.last() == 100);
    QCOMPARE(QDir(drive.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("VAVOR.mdb")});

    setMarker(home.main(), QStringLiteral("After"));
    const data::RestoreResult r = data::restoreDatabase(home.dir.path(), target);
    QCOMPARE(test::markerOf(home.main()), QStringLiteral("Before"));
    QVERIFY(test::passesIntegrityCheck(home.main()));
    // The data the restore replaced is kept whole beside it, and nothing half-made is left.
    QVERIFY2(r.safetyCopy.contains(QStringLiteral("/Data/VAVOR.before-restore-")), qPrintable(r.safetyCopy));
    QCOMPARE(test::markerOf(r.safetyCopy), QStringLiteral("After"));
    QCOMPARE(home.dataFiles().size(), 2);
    // The restored file opens as the program opens it.
    data::ConnectionSettings s;
    s.path = home.main();
    QVERIFY(data::openDatabase(s).isOpen());
    data::closeDatabase(s.connectionName);
  }

  void backupOverAnEarlierOneReplacesItAndAFailedOneLeavesIt() {
    Home home(QStringLiteral("Second"));
    QTemporaryDir drive;
    const QString target = drive.filePath(QStringLiteral("VAVOR.mdb"));
    test::makeOurDatabase(target, QStringLiteral("First"));
    data::backupDatabase(home.main(), target);
    QCOMPARE(test::markerOf(target), QStringLiteral("Second"));

    const QByteArray earlier = test::readAll(target);
    test::writeAll(home.main(), "this is no longer a database");
    QVERIFY_THROWS_EXCEPTION(data::DbError, data::backupDatabase(home.main(), target));
    QCOMPARE(test::readAll(target), earlier);
    QCOMPARE(QDir(drive.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("VAVOR.mdb")});

    QVERIFY_THROWS_EXCEPTION(data::DbError,
                             data::backupDatabase(home.main(), drive.filePath(QStringLiteral("no/such/VAVOR.mdb"))));
  }

  void restoreRefusesWithTheReasonAndChangesNothing_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addRow("missing") << -1 << "does not exist";
    QTest::addRow("text file") << -2 << "is not a database file";
    QTest::addRow("random bytes") << 0 << "";
    QTest::addRow("truncated") << 1 << "";
    QTest::addRow("another program's") << 2 << "database of another program";
    QTest::addRow("newer version") << 3 << "newer version of Fincaster";
    QTest::addRow("damaged page") << 4 << "is damaged";
    // Told before anything is copied: a view in CMPINFO's place once left a
    // safety copy behind and showed SQLite's own error.
    QTest::addRow("trigger") << 5 << "the trigger \"wipe\", which Fincaster never makes";
    QTest::addRow("view named CMPINFO") << 6 << "\"CMPINFO\" in it is a view";
    QTest::addRow("table, view or index of its own") << 7 << "which Fincaster never makes";
    QTest::addRow("reference that deletes") << 8 << "ON DELETE CASCADE";
  }
  void restoreRefusesWithTheReasonAndChangesNothing() {
    QFETCH(int, kind);
    QFETCH(QString, reason);
    Home home(QStringLiteral("Live"));
    QTemporaryDir drive;
    const QString good = drive.filePath(QStringLiteral("good.mdb"));
    test::makeOurDatabase(good, QStringLiteral("Good"), 20);
    const QString bad = drive.filePath(QStringLiteral("VAVOR.mdb"));
    std::mt19937 rng(7);
    if (kind == -2) test::writeAll(bad, "Dear sir, please find the statements attached.\n");
    if (kind >= 0) test::makeBadFile(bad, kind, good, rng);
    const QByteArray live = test::readAll(home.main());
    const QStringList before = home.dataFiles();
    try {
      data::restoreDatabase(home.dir.path(), bad);
      QFAIL("a bad file was restored");
    } catch (const data::DbError& e) {
      QVERIFY2(e.message().contains(QDir::toNativeSeparators(bad)), qPrintable(e.message()));
      QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
      QVERIFY2(!e.message().contains(QLatin1String("***")), qPrintable(e.message()));
    }
    QCOMPARE(test::readAll(home.main()), live);
    QCOMPARE(home.dataFiles(), before);
  }

  // A file another program is writing is busy, not damaged: both where a
  // restore checks it and where the program opens it.
  void aBusyFileIsToldAsBusy() {
    QTemporaryDir drive;
    const QString file = drive.filePath(QStringLiteral("VAVOR.mdb"));
    test::makeOurDatabase(file, QStringLiteral("Busy"));
    const QString holder = QStringLiteral("holder");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
      db.setDatabaseName(file);
      QVERIFY(db.open());
      QSqlQuery q(db);
      QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
      const QString refusal = data::restoreRefusal(file);
      QVERIFY2(refusal.contains(QLatin1String("busy")) && !refusal.contains(QLatin1String("damaged")),
               qPrintable(refusal));
      data::ConnectionSettings s;
      s.path = file;
      s.connectionName = QStringLiteral("opening");
      try {
        data::openDatabase(s);
        QFAIL("a busy file was opened");
      } catch (const data::DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("busy")) && !e.message().contains(QLatin1String("damaged")),
                 qPrintable(e.message()));
      }
      QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(holder);
    QVERIFY(data::restoreRefusal(file).isEmpty());
  }

  // Ours, of an earlier version or of this one, with tables and columns
  // missing: brought up to date as opening it would, not refused.
  void aFileOfOursWithPartsMissingIsUpgradedOnRestore_data() {
    QTest::addColumn<int>("version");
    QTest::addRow("older version") << 0;
    QTest::addRow("this version") << data::kSchemaVersion;
  }
  void aFileOfOursWithPartsMissingIsUpgradedOnRestore() {
    QFETCH(int, version);
    Home home(QStringLiteral("Live"));
    QTemporaryDir drive;
    const QString old = drive.filePath(QStringLiteral("VAVOR.mdb"));
    test::makeStampedDatabase(old, data::kApplicationId, version);
    data::restoreDatabase(home.dir.path(), old);
    QCOMPARE(test::markerOf(home.main()), QStringLiteral("Stamped"));
    data::ConnectionSettings s;
    s.path = home.main();
    {
      QSqlDatabase db = data::openDatabase(s);
      QVERIFY(db.tables().contains(QStringLiteral("OPRSTAT"), Qt::CaseInsensitive));
      QVERIFY(db.record(QStringLiteral("CMPINFO")).contains(QStringLiteral("cyear")));
      QSqlQuery q(db);
      QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
      QCOMPARE(q.value(0).toInt(), data::kSchemaVersion);
    }
    data::closeDatabase(s.connectionName);
  }
};

FC_TEST_MAIN(TstBackup)
#include "tst_backup.moc"
