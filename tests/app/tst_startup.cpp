// The real program started as a user starts it: on a fresh folder, on a damaged
// database, and twice on the same folder.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "data/firm_setting.h"
#include "support/test_main.h"

namespace {

// FC_APP_DIR comes from the build; the program is started as a separate process, as a user would
// start it.
const QString kExe = QStringLiteral(FC_APP_DIR "/fincaster");
const QString kTemplate = QStringLiteral(FC_APP_DIR "/VAVOR.MDB");

struct Run {
  int code;
  QString out, err;
};

// By default passes --quit-when-shown so that a successful start ends by itself; the run waits at
// most 30 seconds.
Run start(const QString& home, const QStringList& extra = {QStringLiteral("--quit-when-shown")}) {
  QProcess p;
  p.start(kExe, QStringList{QStringLiteral("--home"), home} + extra);
  p.waitForFinished(30000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray contents(const QString& path) {
  QFile f(path);
  // A missing or unreadable file gives an empty array, the same as the data of a case that writes
  // no main database.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TstStartup : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void freshFolderGetsACopyOfTheTemplate_data() {
    QTest::addColumn<bool>("withTemplate");
    QTest::addRow("folder with its template") << true;
    // Here the home has no template, so the copy must come from the program's own.
    QTest::addRow("empty folder, seeded from the program's") << false;
  }
  void freshFolderGetsACopyOfTheTemplate() {
    QFETCH(bool, withTemplate);
    QTemporaryDir home;
    if (withTemplate) QVERIFY(QFile::copy(kTemplate, home.filePath(QStringLiteral("VAVOR.MDB"))));
    const Run r = start(home.path());
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QStringLiteral("shown")));
    // The copy lands under Data with a lowercase extension, unlike the template's name.
    QVERIFY(QFile::exists(home.filePath(QStringLiteral("Data/VAVOR.mdb"))));
  }

  // The firm database Begin > Firm Database... remembered is where the program
  // starts; forgotten, it starts on the desk's own file again.
  void aRememberedFirmDatabaseIsOpenedAtTheStart() {
    QTemporaryDir home;
    const fc::data::DatabaseChoice firm =
        fc::data::parseDatabaseAddress(QStringLiteral("postgresql://asha@127.0.0.1:1/firm"));
    QVERIFY(firm.server);
    fc::data::rememberDatabase(home.path(), *firm.server);
    Run r = start(home.path());
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("postgresql://asha@127.0.0.1:1/firm")), qPrintable(r.err));
    fc::data::forgetDatabase(home.path());
    r = start(home.path());
    QCOMPARE(r.code, 0);
  }

  void brokenFilesAreReportedAndLeftAlone_data() {
    QTest::addColumn<QByteArray>("mainDb");
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("says");
    // The row's bytes are not a database; it expects a nonzero exit, this reason and the database
    // name on stderr.
    QTest::addRow("not a database") << QByteArray("PK\3\4 a zip, say") << true << QStringLiteral("not a database");
  }
  void brokenFilesAreReportedAndLeftAlone() {
    QFETCH(QByteArray, mainDb);
    QFETCH(bool, withTemplate);
    QFETCH(QString, says);
    QTemporaryDir home;
    QDir(home.path()).mkdir(QStringLiteral("Data"));
    const QString db = home.filePath(QStringLiteral("Data/VAVOR.mdb"));
    // An empty mainDb writes no file; contents then returns empty too, so the final comparison
    // still holds.
    if (!mainDb.isEmpty()) {
      QFile f(db);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(mainDb);
    }
    if (withTemplate) QVERIFY(QFile::copy(kTemplate, home.filePath(QStringLiteral("VAVOR.MDB"))));
    const Run r = start(home.path());
    QVERIFY(r.code != 0);
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("VAVOR")), qPrintable(r.err));
    QVERIFY(!r.out.contains(QStringLiteral("shown")));
    // The broken file must come back byte for byte: startup neither repairs nor replaces it.
    QCOMPARE(contents(db), mainDb);
  }

  void commandLineInitMakesTheDatabaseOnce() {
    QTemporaryDir home;
    QProcess cli;
    cli.start(QStringLiteral(FC_APP_DIR "/fincaster-cli"),
              {QStringLiteral("--home"), home.path(), QStringLiteral("init")});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    const QString said = QString::fromUtf8(cli.readAllStandardOutput());
    // The first init reports creating the database from the template and leaves the file under
    // Data.
    QVERIFY2(said.contains(QStringLiteral("created from the template")), qPrintable(said));
    QVERIFY(QFile::exists(home.filePath(QStringLiteral("Data/VAVOR.mdb"))));
    // A second init on the same home must report the database already present rather than make it
    // again.
    cli.start(QStringLiteral(FC_APP_DIR "/fincaster-cli"),
              {QStringLiteral("--home"), home.path(), QStringLiteral("init")});
    QVERIFY(cli.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(cli.readAllStandardOutput()).contains(QStringLiteral("already present")));
  }

  void aSecondCopyOnTheSameFolderIsRefused() {
    QTemporaryDir home;
    QVERIFY(QFile::copy(kTemplate, home.filePath(QStringLiteral("VAVOR.MDB"))));
    QProcess first;
    first.start(kExe, {QStringLiteral("--home"), home.path()});
    QVERIFY(first.waitForStarted());
    // The first copy is known to be up once it has created its database, so the second start can
    // meet its lock.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.filePath(QStringLiteral("Data/VAVOR.mdb"))), 10000);
    QTest::qWait(300);
    const Run second = start(home.path());
    // The first copy is killed before the checks, so a failing check can't leave it running.
    first.kill();
    first.waitForFinished();
    QVERIFY(second.code != 0);
    QVERIFY2(second.err.contains(QStringLiteral("already running")), qPrintable(second.err));
    // Once the first copy is gone, its lock no longer stands in the way.
    QCOMPARE(start(home.path()).code, 0);
  }
};

FC_TEST_MAIN(TstStartup)
#include "tst_startup.moc"
