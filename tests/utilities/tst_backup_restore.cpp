// The backup and restore screen in the main window: the shared connection is
// closed while it is open and reopened when it closes, no other screen opens
// beside it, and a backup restored after a change brings the old figures back.
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "app/main_form.h"
#include "app/screens.h"
#include "data/database.h"
#include "support/database_files.h"
#include "support/scripted_messages.h"
#include "support/test_main.h"
#include "utilities/backup_restore.h"

using namespace fc;

namespace {

// Each test gets its own home with a Data folder holding a fresh database, a connection opened on
// it, and a shown main window with its screens registered. The context given to the window points
// at this fixture's messages and state, so the fixture must outlive the window.
struct Fixture {
  QTemporaryDir home;
  test::ScriptedMessages messages;
  entry::AppState state;
  std::unique_ptr<app::MainForm> main;

  Fixture() {
    QDir(home.path()).mkpath(QStringLiteral("Data"));
    // The folder must exist before the database file is made in it. marker() later reads company
    // 1's name, which the tests expect to be "Before" until setMarker changes it.
    test::makeOurDatabase(main_db(), QStringLiteral("Before"));
    entry::AppContext ctx;
    data::ConnectionSettings s;
    s.path = main_db();
    ctx.db = data::openDatabase(s);
    ctx.messages = &messages;
    ctx.state = &state;
    ctx.home = home.path();
    main = std::make_unique<app::MainForm>(ctx);
    app::registerScreens(*main);
    main->show();
  }
  // Closes and drops the window first, while the messages and state its context points at still
  // exist.
  ~Fixture() {
    main->close();
    main.reset();
  }
  QString main_db() const { return home.path() + QStringLiteral("/Data/VAVOR.mdb"); }
  // Opens the screen through its menu action, as a user would. Returns null when the main window
  // refused to open it, for instance while another screen is open.
  utilities::BackupRestore* openScreen() {
    main->menuAction(QStringLiteral("mnubackup"))->trigger();
    // A closed screen lingers until its deletion; only an open one counts.
    for (QWidget* w : main->openScreens())
      if (auto* s = qobject_cast<utilities::BackupRestore*>(w)) return s;
    return nullptr;
  }
  // Reads through the main window's current connection, so after a restore it sees the restored
  // file once the connection is reopened. An empty string means the query failed or found no row.
  QString marker() {
    QSqlQuery q(main->context().db);
    return q.exec(QStringLiteral("SELECT cmpname FROM CMPINFO WHERE cmpno = 1")) && q.next() ? q.value(0).toString()
                                                                                             : QString();
  }
  // A failed update records a failure and returns from this helper only, not from the calling
  // test.
  void setMarker(const QString& m) {
    QSqlQuery q(main->context().db);
    q.prepare(QStringLiteral("UPDATE CMPINFO SET cmpname = ? WHERE cmpno = 1"));
    q.addBindValue(m);
    QVERIFY(q.exec());
  }
};

}  // namespace

class TstBackupRestore : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void backUpChangeRestoreShowsTheOldFigure() {
    Fixture f;
    QVERIFY(f.main->menuAction(QStringLiteral("mnubackup"))->isEnabled());
    QTemporaryDir drive;
    utilities::BackupRestore* screen = f.openScreen();
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), QStringLiteral("BACKUP & RESTORE"));
    // The shared connection is already closed as soon as the screen opens, before any backup
    // starts.
    QVERIFY(!f.main->context().db.isOpen());
    // The folder dialog's answer becomes the target file.
    screen->askFolder = [&drive](QWidget*, const QString&) { return drive.path(); };
    screen->findChild<QPushButton*>(QStringLiteral("drv1"))->click();
    // The chosen folder joined with the database's own file name, in the platform's separators.
    QCOMPARE(screen->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
             QDir::toNativeSeparators(drive.filePath(QStringLiteral("VAVOR.mdb"))));
    screen->findChild<QPushButton*>(QStringLiteral("cmdBStart"))->click();
    QCOMPARE(f.messages.last().text, QStringLiteral("Back Up of Database Completed"));
    QCOMPARE(f.messages.last().title, QStringLiteral("Velmora Info.."));
    screen->close();
    QVERIFY(f.main->context().db.isOpen());

    // Changed after the backup, so only a restore of that backup can bring "Before" back.
    f.setMarker(QStringLiteral("After"));
    screen = f.openScreen();
    screen->askFile = [&drive](QWidget*, const QString&) { return drive.filePath(QStringLiteral("VAVOR.mdb")); };
    screen->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    screen->findChild<QPushButton*>(QStringLiteral("cmdRstart"))->click();
    QCOMPARE(f.messages.last().text, QStringLiteral("Restore of Database Completed"));
    screen->close();
    // On failure, every message shown so far is printed to tell why the connection was not
    // reopened.
    QVERIFY2(f.main->context().db.isOpen(), qPrintable(f.messages.texts().join(QStringLiteral(" | "))));
    QCOMPARE(f.marker(), QStringLiteral("Before"));
    // The replaced file is kept in Data under a before-restore name, exactly once.
    QCOMPARE(
        QDir(f.home.path() + QStringLiteral("/Data")).entryList({QStringLiteral("VAVOR.before-restore-*.mdb")}).size(),
        1);
  }

  void failuresAreToldAndChangeNothing() {
    Fixture f;
    // The live file's bytes, kept to prove below that no failing attempt touched it.
    const QByteArray live = test::readAll(f.main_db());
    QTemporaryDir drive;
    utilities::BackupRestore* screen = f.openScreen();
    // The backup reports a target in a folder that does not exist as a disk not ready.
    screen->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(drive.filePath(QStringLiteral("gone/VAVOR.mdb")));
    screen->startBackup();
    QCOMPARE(f.messages.last().text, QStringLiteral("Disk Not Ready.."));
    QCOMPARE(f.messages.last().title, QStringLiteral("Velmora's Alert.."));

    auto* text2 = screen->findChild<QLineEdit*>(QStringLiteral("Text2"));
    text2->setText(drive.filePath(QStringLiteral("missing.mdb")));
    screen->startRestore();
    QCOMPARE(f.messages.last().text, QStringLiteral("Please Select Right File (i.e. VAVOR.mdb)"));
    const QString letter = drive.filePath(QStringLiteral("letter.txt"));
    // This file exists, so it gets past the missing-file check and is then refused because its
    // content is not a database.
    test::writeAll(letter, "Dear sir, the statements follow.\n");
    text2->setText(letter);
    screen->startRestore();
    QVERIFY2(f.messages.last().text.contains(QStringLiteral("is not a database file")),
             qPrintable(f.messages.last().text));
    screen->close();
    QCOMPARE(test::readAll(f.main_db()), live);
    QCOMPARE(f.marker(), QStringLiteral("Before"));
  }

  void noOtherScreenOpensBesideIt() {
    Fixture f;
    // Another screen is opened first, and the messages are cleared so last() holds only the
    // refusal.
    f.main->menuAction(QStringLiteral("mnucalc"))->trigger();
    f.messages.clear();
    QVERIFY(!f.openScreen());
    QVERIFY(f.messages.last().text.startsWith(QStringLiteral("Please Close")));
    // The refused screen never closed the shared connection.
    QVERIFY(f.main->context().db.isOpen());
    for (QWidget* w : f.main->openScreens()) w->close();
    // Processes pending deferred deletions so the closed screens are gone before the backup screen
    // is asked for again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(f.openScreen());
    f.messages.clear();
    // The refusal works the other way too: the open backup screen names itself and stays the only
    // open screen.
    f.main->menuAction(QStringLiteral("mnucalc"))->trigger();
    QCOMPARE(f.messages.last().text, QStringLiteral("Please Close Backup & Restore Form and Then Try Again.."));
    QCOMPARE(f.main->openScreens().size(), 1);
  }
};

FC_TEST_MAIN(TstBackupRestore)
#include "tst_backup_restore.moc"
