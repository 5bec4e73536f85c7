// fincaster-cli backup and restore, as a scheduled task runs them: a backup to a
// folder, a restore that brings it back and keeps the replaced data, a refusal
// with its reason, and no restore while the program has the folder open.
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "data/instance_lock.h"
#include "support/database_files.h"
#include "support/program_run.h"
#include "support/test_main.h"

using namespace fc;

class TstCliBackup : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each step depends on the one before it. The database marked "Before" is backed up. The main
  // database is then replaced by one marked "After", and the restore brings "Before" back. The
  // failed-backup step compares against the first backup, and the text-file step expects the main
  // database to still hold "Before" from that restore.
  void backupAndRestoreFromTheCommandLine() {
    QTemporaryDir home, drive;
    QDir(home.path()).mkpath(QStringLiteral("Data"));
    // The CLI given --home is expected to find its main database at Data/VAVOR.mdb under that
    // folder; every later marker check on `main` relies on it.
    const QString main = home.path() + QStringLiteral("/Data/VAVOR.mdb");
    test::makeOurDatabase(main, QStringLiteral("Before"));

    // Given a folder, the backup is written into it under the main database's own file name, which
    // is why the backup is looked for as drive/VAVOR.mdb.
    test::ProgramRun r = test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("backup"), drive.path()});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString backup = drive.filePath(QStringLiteral("VAVOR.mdb"));
    QCOMPARE(test::markerOf(backup), QStringLiteral("Before"));

    // The old file is removed first, so the "After" database is made where no file stands.
    QFile::remove(main);
    test::makeOurDatabase(main, QStringLiteral("After"));
    r = test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("restore"), backup});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.contains(QStringLiteral("Restore of Database Completed")));
    QCOMPARE(test::markerOf(main), QStringLiteral("Before"));
    // The restore keeps the data it replaced in Data, under a name matching
    // VAVOR.before-restore-*.mdb. Exactly one such file must exist, its name must appear in the
    // restore's output, and it must hold "After".
    const QStringList kept =
        QDir(home.path() + QStringLiteral("/Data")).entryList({QStringLiteral("VAVOR.before-restore-*.mdb")});
    QCOMPARE(kept.size(), 1);
    QVERIFY(r.out.contains(kept.first()));
    QCOMPARE(test::markerOf(home.path() + QStringLiteral("/Data/") + kept.first()), QStringLiteral("After"));

    // A failed backup says so and leaves the earlier one.
    const QByteArray earlier = test::readAll(backup);
    // None of the folders in this target exist, so the backup must fail with exit status 1 and
    // "Disk Not Ready..". The bytes of the earlier backup must also stay the same.
    r = test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("backup"),
                      drive.filePath(QStringLiteral("no/such/folder/x.mdb"))});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Disk Not Ready..")), qPrintable(r.err));
    QCOMPARE(test::readAll(backup), earlier);
    // Nor may a backup be written over the program's own files.
    r = test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("backup"),
                      home.path() + QStringLiteral("/Data/Newdb.mdb")});
    // A backup aimed into the home's own Data folder is refused with the same exit status 1 as any
    // other refused backup.
    QCOMPARE(r.exitCode, 1);

    // A plain text file given to restore is refused as not a database, and the main database keeps
    // the "Before" marker from the earlier restore.
    const QString letter = drive.filePath(QStringLiteral("letter.txt"));
    test::writeAll(letter, "not a database");
    r = test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("restore"), letter});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("is not a database file")), qPrintable(r.err));
    QCOMPARE(test::markerOf(main), QStringLiteral("Before"));

    // Exit status 2 marks a wrong number of words, such as restore with no file or backup with an
    // extra word. Refusals of the operation itself use status 1.
    r = test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("restore")});
    QCOMPARE(r.exitCode, 2);
    r = test::runCli(
        {QStringLiteral("--home"), home.path(), QStringLiteral("backup"), drive.path(), QStringLiteral("extra")});
    QCOMPARE(r.exitCode, 2);
  }

  // A backup or restore killed part-way leaves its temporary files; the next
  // run of the same command removes them once their process is gone, and
  // leaves those of a process that still runs.
  void theNextRunRemovesWhatAKilledOneLeft() {
    QTemporaryDir home, drive;
    QDir(home.path()).mkpath(QStringLiteral("Data"));
    const QDir data(home.path() + QStringLiteral("/Data"));
    test::makeOurDatabase(data.filePath(QStringLiteral("VAVOR.mdb")), QStringLiteral("Live"));
    // `true` is started and waited for, so its process id belongs to a process that has already
    // finished; that id stands in the names of leftovers that may be removed.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    QVERIFY(gone.waitForStarted());
    const QString deadPid = QString::number(gone.processId());
    QVERIFY(gone.waitForFinished());
    // The test's own process id stands for a process that still runs, so its leftover must survive
    // the next backup.
    const QString livePid = QString::number(QCoreApplication::applicationPid());
    const QDir target(drive.path());
    const QStringList dead = {QStringLiteral(".VAVOR.mdb.%1.partial").arg(deadPid),
                              QStringLiteral(".VAVOR.mdb.%1.partial-journal").arg(deadPid)};
    const QString running = QStringLiteral(".VAVOR.mdb.%1.partial").arg(livePid);
    for (const QString& f : dead + QStringList{running}) test::writeAll(target.filePath(f), "half a copy");
    test::ProgramRun r = test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("backup"), drive.path()});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // QDir::Hidden is needed because every leftover name starts with a dot. The list comes back
    // sorted by name, so the live process's dotted leftover comes before the new VAVOR.mdb.
    QCOMPARE(target.entryList(QDir::Files | QDir::Hidden), (QStringList{running, QStringLiteral("VAVOR.mdb")}));

    // Restore leftovers carry no process id. They are the copy of the replaced database and the
    // incoming database, each with a journal, and the next restore must remove all four.
    const QStringList restoreLeft = {
        QStringLiteral(".VAVOR.before-restore-20260101-101010.mdb.copying.partial"),
        QStringLiteral(".VAVOR.before-restore-20260101-101010.mdb.copying.partial-journal"),
        QStringLiteral(".VAVOR.mdb.restoring.partial"), QStringLiteral(".VAVOR.mdb.restoring.partial-journal")};
    for (const QString& f : restoreLeft) test::writeAll(data.filePath(f), "half a copy");
    r = test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("restore"),
                      target.filePath(QStringLiteral("VAVOR.mdb"))});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Every file in Data, hidden or not, is checked, so a leftover of any of the four kinds fails
    // the test by name.
    for (const QString& f : data.entryList(QDir::Files | QDir::Hidden))
      QVERIFY2(!f.endsWith(QLatin1String(".partial")) && !f.endsWith(QLatin1String(".partial-journal")), qPrintable(f));
  }

  // A file the user may not read is unreadable, not "not a database file".
  // Root reads everything, so there the program runs as "nobody".
  void anUnreadableFileIsToldAsUnreadable() {
    QTemporaryDir home, drive;
    QDir(home.path()).mkpath(QStringLiteral("Data"));
    test::makeOurDatabase(home.path() + QStringLiteral("/Data/VAVOR.mdb"), QStringLiteral("Live"));
    const QString file = drive.filePath(QStringLiteral("VAVOR.mdb"));
    test::makeOurDatabase(file, QStringLiteral("Hidden"));
    // Empty permissions clear every read, write and execute bit, so an ordinary user cannot open
    // the file at all.
    QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
    QStringList command = {test::builtProgram("fincaster-cli"), QStringLiteral("--home"), home.path(),
                           QStringLiteral("restore"), file};
    // An effective user id of 0 is root, which reads the file despite its bits; only then is the
    // command rerun as user and group 65534 through setpriv.
    if (::geteuid() == 0) {
      // "nobody" must reach the folders and write the Data folder's lock files.
      for (const QString& folder : {home.path(), home.path() + QStringLiteral("/Data"), drive.path()})
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
      // The setpriv options come first and setpriv is put in front last, so command.first() is
      // always the program to start, in both branches.
      command = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups")} +
                command;
      command.prepend(QStringLiteral("setpriv"));
    }
    QProcess p;
    const test::ProgramRun r = test::runProcess(p, command.first(), command.mid(1));
    // An exit code of -1 together with FailedToStart means the program never ran, which in the
    // root branch means setpriv is missing.
    if (r.exitCode == -1 && p.error() == QProcess::FailedToStart) QSKIP("setpriv(1) is not installed here");
    QCOMPARE(r.exitCode, 1);
    // The message must give the real cause and must not fall back to the "not a database" refusal
    // that a file of the wrong kind gets.
    QVERIFY2(r.err.contains(QLatin1String("cannot be read")) && !r.err.contains(QLatin1String("not a database")),
             qPrintable(r.err));
  }

  void noRestoreWhileTheProgramRuns() {
    QTemporaryDir home, drive;
    QDir(home.path()).mkpath(QStringLiteral("Data"));
    const QString main = home.path() + QStringLiteral("/Data/VAVOR.mdb");
    test::makeOurDatabase(main, QStringLiteral("Live"));
    const QString other = drive.filePath(QStringLiteral("VAVOR.mdb"));
    test::makeOurDatabase(other, QStringLiteral("Other"));
    // `running` takes the home's lock as the running program would, and it is kept until the slot
    // ends, so the CLI meets that lock during the restore.
    const data::LockAttempt running = data::lockHome(home.path());
    QVERIFY(running.lock);
    const test::ProgramRun r = test::runCli({QStringLiteral("--home"), home.path(), QStringLiteral("restore"), other});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Close it first")), qPrintable(r.err));
    // Which lock stands in the way, and how to clear it.
    QVERIFY2(r.err.contains(QDir::toNativeSeparators(running.path)) && r.err.contains(QLatin1String("delete")),
             qPrintable(r.err));
    // The refused restore must leave the live database's marker untouched.
    QCOMPARE(test::markerOf(main), QStringLiteral("Live"));
  }
};

FC_TEST_MAIN(TstCliBackup)
#include "tst_cli_backup.moc"
