// Writers of the main database and a restore take turns, as scripts run them
// side by side: writers never keep one another out, a restore never swallows
// a write (the write lands in the restored database or in the safety copy the
// restore keeps, or the writer says it was refused), and either side that
// waits too long refuses, naming the lock file.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <random>

#include "data/db_error.h"
#include "data/writers_lock.h"
#include "data/yearly_table.h"
#include "support/database_files.h"
#include "support/program_run.h"
#include "support/temp_home.h"
#include "support/test_main.h"

using namespace fc;

namespace {

struct Home {
  QTemporaryDir dir;
  Home() { QDir(dir.path()).mkpath(QStringLiteral("Data")); }
  QString main() const { return dir.path() + QStringLiteral("/Data/VAVOR.mdb"); }
  QStringList args(const QStringList& command) const {
    return QStringList{QStringLiteral("--home"), dir.path()} + command;
  }
  QStringList safetyCopies() const {
    QStringList paths;
    const QDir data(dir.path() + QStringLiteral("/Data"));
    for (const QString& f : data.entryList({QStringLiteral("VAVOR.before-restore-*.mdb")})) paths << data.filePath(f);
    return paths;
  }
};

int companies(const QString& path) {
  int count = -1;
  const QString name = QStringLiteral("count-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    QSqlQuery q(db);
    if (db.open() && q.exec(QStringLiteral("SELECT COUNT(*) FROM CMPINFO")) && q.next()) count = q.value(0).toInt();
  }
  QSqlDatabase::removeDatabase(name);
  return count;
}

test::ProgramRun finish(QProcess& p) {
  test::ProgramRun r;
  if (!p.waitForFinished(180000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

test::ProgramRun runWithWait(const QStringList& args, int waitSeconds) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FINCASTER_REPORT_WAIT_SECONDS"), QString::number(waitSeconds));
  p.setProcessEnvironment(env);
  return test::runProcess(p, test::builtProgram("fincaster-cli"), args);
}

}  // namespace

class TstWriterTurns : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void tenWritersAtOnceAllSucceed() {
    Home home;
    test::makeOurDatabase(home.main(), QStringLiteral("Live"));
    QProcess runs[10];
    for (QProcess& p : runs) p.start(test::builtProgram("fincaster-cli"), home.args({QStringLiteral("sample")}));
    for (QProcess& p : runs) {
      const test::ProgramRun r = finish(p);
      QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    }
    QCOMPARE(companies(home.main()), 11);
  }

  // Today a restore racing `sample` lost the new company in 10 of 16 runs: it
  // was in neither the restored database nor the safety copy.
  void noWriteIsLostUnderARestore() {
    std::mt19937 rng(19);
    int live = 0, kept = 0;
    for (int race = 0; race < 20; ++race) {
      Home home;
      QTemporaryDir drive;
      test::makeOurDatabase(home.main(), QStringLiteral("Old"));
      const QString source = drive.filePath(QStringLiteral("VAVOR.mdb"));
      test::makeOurDatabase(source, QStringLiteral("New"), 200);
      QProcess restore, writer;
      // Either may start first, the other up to a run's length later.
      const bool restoreFirst = rng() % 2;
      const QStringList restoring = home.args({QStringLiteral("restore"), source});
      const QStringList writing = home.args({QStringLiteral("sample")});
      (restoreFirst ? restore : writer).start(test::builtProgram("fincaster-cli"), restoreFirst ? restoring : writing);
      QThread::msleep(std::uniform_int_distribution<unsigned long>(0, 120)(rng));
      (restoreFirst ? writer : restore).start(test::builtProgram("fincaster-cli"), restoreFirst ? writing : restoring);
      const test::ProgramRun restored = finish(restore);
      const test::ProgramRun wrote = finish(writer);
      QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
      QCOMPARE(test::markerOf(home.main()), QStringLiteral("New"));
      const QStringList copies = home.safetyCopies();
      QCOMPARE(copies.size(), 1);
      if (wrote.exitCode != 0) {
        // The only refusal allowed: the restore outlasted the wait.
        QVERIFY2(wrote.err.contains(QLatin1String("restore")), qPrintable(wrote.err));
        continue;
      }
      const bool inLive = companies(home.main()) == 202;
      const bool inCopy = companies(copies.first()) == 2;
      QVERIFY2(inLive != inCopy, qPrintable(QStringLiteral("race %1: live %2, copy %3")
                                                .arg(race)
                                                .arg(companies(home.main()))
                                                .arg(companies(copies.first()))));
      (inLive ? live : kept) += 1;
    }
    qInfo(
        "20 races of restore and sample: the company landed %d times in the restored database, %d times in the "
        "safety copy; none was lost",
        live, kept);
  }

  // The open program keeps its connection for its life but takes its turn per
  // save: a save while another program restores waits, then refuses.
  void aScreenSaveTakesItsTurnBesideARestore() {
    test::TempHome home;
    const QString lockFile = data::writersLockPath(home.mainDatabase());
    QTemporaryDir work;
    const QString ready = work.filePath(QStringLiteral("ready"));
    QProcess restoring;  // another process holding the restore's turn, as `flock` does it
    // -o: the lock stays with flock itself, which lets go when its command ends,
    // and the command ends when its input is closed.
    restoring.start(QStringLiteral("flock"),
                    {QStringLiteral("-o"), QStringLiteral("-x"), lockFile, QStringLiteral("-c"),
                     QStringLiteral("touch '%1'; read line").arg(ready)});
    if (!restoring.waitForStarted()) QSKIP("flock(1) is not installed here");
    for (int i = 0; i < 500 && !QFileInfo::exists(ready); ++i) QThread::msleep(10);
    QVERIFY(QFileInfo::exists(ready));
    qputenv("FINCASTER_REPORT_WAIT_SECONDS", "0");
    try {
      data::YearlyTable(home.db(), QStringLiteral("ExtraInfo")).removeCompany(1);
      QFAIL("a save ran during a restore");
    } catch (const data::DbError& e) {
      QVERIFY2(
          e.message().contains(QLatin1String("restore")) && e.message().contains(QDir::toNativeSeparators(lockFile)),
          qPrintable(e.message()));
    }
    restoring.closeWriteChannel();
    QVERIFY(restoring.waitForFinished());
    qunsetenv("FINCASTER_REPORT_WAIT_SECONDS");
    data::YearlyTable(home.db(), QStringLiteral("ExtraInfo")).removeCompany(1);
  }

  void eachSideRefusesOnceTheWaitRunsOutNamingTheLock() {
    Home home;
    test::makeOurDatabase(home.main(), QStringLiteral("Live"));
    QTemporaryDir drive;
    const QString source = drive.filePath(QStringLiteral("VAVOR.mdb"));
    test::makeOurDatabase(source, QStringLiteral("New"));
    const QString lockFile = QDir::toNativeSeparators(data::writersLockPath(home.main()));
    {
      const data::DatabaseTurn restoring(home.main(), data::Turn::Restore);
      const test::ProgramRun r = runWithWait(home.args({QStringLiteral("sample")}), 1);
      QCOMPARE(r.exitCode, 1);
      QVERIFY2(r.err.contains(QLatin1String("restore")) && r.err.contains(lockFile), qPrintable(r.err));
    }
    QCOMPARE(companies(home.main()), 1);
    {
      const data::DatabaseTurn writing(home.main(), data::Turn::Write);
      const test::ProgramRun r = runWithWait(home.args({QStringLiteral("restore"), source}), 1);
      QCOMPARE(r.exitCode, 1);
      QVERIFY2(r.err.contains(QLatin1String("nothing was restored")) && r.err.contains(lockFile), qPrintable(r.err));
      QVERIFY(home.safetyCopies().isEmpty());
    }
    QCOMPARE(test::markerOf(home.main()), QStringLiteral("Live"));
    QCOMPARE(runWithWait(home.args({QStringLiteral("restore"), source}), 1).exitCode, 0);
  }
};

FC_TEST_MAIN(TstWriterTurns)
#include "tst_writer_turns.moc"
