// Restore under abuse, through the command line as a script would run it: 200
// bad files of every kind are refused with the live database unchanged byte for
// byte, and a restore killed at random moments 50 times leaves the main
// database either the old one or the new one, whole. The figures are printed.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "support/database_files.h"
#include "support/program_run.h"
#include "support/test_main.h"

using namespace fc;

namespace {

struct Home {
  QTemporaryDir dir;
  Home() { QDir(dir.path()).mkpath(QStringLiteral("Data")); }
  QString main() const { return dir.path() + QStringLiteral("/Data/VAVOR.mdb"); }
};

QStringList restoreArgs(const Home& home, const QString& source) {
  return {QStringLiteral("--home"), home.dir.path(), QStringLiteral("restore"), source};
}

}  // namespace

class TstRestoreReliability : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void twoHundredBadFilesAreRefusedAndTheLiveDatabaseIsUntouched() {
    Home home;
    test::makeOurDatabase(home.main(), QStringLiteral("Live"), 5);
    const QByteArray live = test::readAll(home.main());
    QTemporaryDir work;
    const QString good = work.filePath(QStringLiteral("good.mdb"));
    test::makeOurDatabase(good, QStringLiteral("Good"), 20);
    std::mt19937 rng(20261213);
    int refused[test::kBadKinds] = {};
    for (int i = 0; i < 200; ++i) {
      const int kind = i % test::kBadKinds;
      const QString bad = work.filePath(QStringLiteral("bad%1.mdb").arg(i));
      test::makeBadFile(bad, kind, good, rng);
      const test::ProgramRun r = test::runCli(restoreArgs(home, bad));
      QVERIFY2(r.exitCode == 1, qPrintable(test::badKindName(kind) + QStringLiteral(" accepted: ") + r.err));
      QVERIFY2(!r.err.trimmed().isEmpty(), qPrintable(test::badKindName(kind)));
      QVERIFY2(!r.err.contains(QLatin1String("***")), qPrintable(r.err));
      QVERIFY2(test::readAll(home.main()) == live, qPrintable(test::badKindName(kind) + QStringLiteral(" changed it")));
      ++refused[kind];
    }
    QStringList figures;
    for (int k = 0; k < test::kBadKinds; ++k)
      figures << QStringLiteral("%1 %2").arg(refused[k]).arg(test::badKindName(k));
    qInfo("refused 200 of 200 bad files (%s); live database byte-identical after each",
          qPrintable(figures.join(QStringLiteral(", "))));
  }

  void aRestoreKilledAtAnyMomentLeavesTheOldOrTheNewDatabaseWhole() {
    Home home;
    QTemporaryDir work;
    const QString incoming = work.filePath(QStringLiteral("VAVOR.mdb"));
    // Large enough that a restore takes a while, so the kills land inside it.
    test::makeOurDatabase(incoming, QStringLiteral("New"), 1000);
    const QString oldCopy = work.filePath(QStringLiteral("old.mdb"));
    test::makeOurDatabase(oldCopy, QStringLiteral("Old"), 1000);

    // How long one undisturbed restore takes here.
    QFile::copy(oldCopy, home.main());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(test::runCli(restoreArgs(home, incoming)).exitCode, 0);
    const qint64 span = std::max<qint64>(clock.elapsed(), 20);
    QCOMPARE(test::markerOf(home.main()), QStringLiteral("New"));

    std::mt19937 rng(50);
    int old = 0, fresh = 0, finished = 0;
    for (int i = 0; i < 50; ++i) {
      for (const QString& f :
           QDir(home.dir.path() + QStringLiteral("/Data")).entryList({QStringLiteral("*before-restore*")}))
        QFile::remove(home.dir.path() + QStringLiteral("/Data/") + f);
      QFile::remove(home.main());
      QVERIFY(QFile::copy(oldCopy, home.main()));
      QProcess p;
      p.start(test::builtProgram("fincaster-cli"), restoreArgs(home, incoming));
      QVERIFY(p.waitForStarted());
      QThread::msleep(std::uniform_int_distribution<qint64>(0, span * 11 / 10)(rng));
      if (p.state() == QProcess::Running)
        p.kill();
      else
        ++finished;
      p.waitForFinished(30000);
      const QString marker = test::markerOf(home.main());
      QVERIFY2(marker == QLatin1String("Old") || marker == QLatin1String("New"), qPrintable(marker));
      QVERIFY(test::passesIntegrityCheck(home.main()));
      (marker == QLatin1String("Old") ? old : fresh) += 1;
    }
    // A later restore is not hindered by what a killed one left behind.
    QFile::remove(home.main());
    QVERIFY(QFile::copy(oldCopy, home.main()));
    const test::ProgramRun after = test::runCli(restoreArgs(home, incoming));
    QVERIFY2(after.exitCode == 0, qPrintable(after.err));
    QCOMPARE(test::markerOf(home.main()), QStringLiteral("New"));
    // Nor does anything the killed ones left stay behind.
    const QStringList left =
        QDir(home.dir.path() + QStringLiteral("/Data"))
            .entryList({QStringLiteral("*.partial"), QStringLiteral("*.partial-journal")}, QDir::Files | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    qInfo(
        "restore of %lld ms killed 50 times: %d left the old database, %d the new one (%d of them had finished), "
        "every one passed the integrity check",
        span, old, fresh, finished);
  }
};

FC_TEST_MAIN(TstRestoreReliability)
#include "tst_restore_reliability.moc"
