// Begin > Firm Database... and "Copy this desk's companies to the firm
// database": an address typed, tested, remembered without its password and
// forgotten, the save question on every road out, and a desk copied to the
// remembered server with the question about names the server has. The copy
// runs when FINCASTER_TEST_DATABASE names a server.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "data/backup.h"
#include "data/firm_setting.h"
#include "support/program_run.h"
#include "support/server_database.h"
#include "support/test_context.h"
#include "support/test_main.h"
#include "utilities/backup_restore.h"
#include "utilities/desk_to_firm.h"
#include "utilities/firm_database_form.h"

using namespace fc;

namespace {

// Replaces a field's text through key events (select all, Backspace, then the new keys), so the
// form sees typing rather than a set text. A missing field records a failure and returns from this
// helper only.
void type(QWidget& form, const char* control, const QString& text) {
  auto* e = form.findChild<QLineEdit*>(QLatin1String(control));
  QVERIFY(e);
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, text);
}

// A missing field reads as "no such field", so a comparison fails with a readable value instead of
// a null dereference.
QString text(QWidget& form, const char* control) {
  auto* e = form.findChild<QLineEdit*>(QLatin1String(control));
  return e ? e->text() : QStringLiteral("no such field");
}

void click(QWidget& form, const char* control) {
  auto* b = form.findChild<QPushButton*>(QLatin1String(control));
  QVERIFY(b);
  b->click();
}

// The remembered server's address as shown, else the refusal text. After Forget the tests expect
// an empty string here.
QString remembered(const QString& home) {
  const data::DatabaseChoice c = data::rememberedDatabase(home);
  return c.server ? c.server->shown() : c.refusal;
}

// Ordered by company number so two lists compare position by position.
QStringList companyNames(const QSqlDatabase& db) {
  QStringList names;
  QSqlQuery q(QStringLiteral("SELECT cmpname FROM CMPINFO ORDER BY cmpno"), db);
  while (q.next()) names << q.value(0).toString();
  return names;
}

}  // namespace

class TstFirmDatabase : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theAddressIsRememberedWithoutItsPasswordAndForgotten() {
    test::TempHome home(false);
    test::ScriptedMessages messages;
    entry::AppState state;
    entry::AppContext ctx = test::contextFor(home, messages, state);
    {
      utilities::FirmDatabaseForm form(ctx);
      form.show();
      form.activateWindow();
      // Waits for the form to be active so the Escape below goes to a widget inside it.
      QVERIFY(QTest::qWaitForWindowActive(&form));
      QCOMPARE(text(form, "TxtHost"), QStringLiteral("localhost"));
      type(form, "TxtHost", QStringLiteral("dbserver"));
      type(form, "TxtPort", QStringLiteral("5433"));
      type(form, "TxtDatabase", QStringLiteral("firm"));
      type(form, "TxtUser", QStringLiteral("asha"));
      type(form, "TxtPassword", QStringLiteral("s3cret-word"));
      auto* ssl = form.findChild<QComboBox*>(QStringLiteral("CboSslMode"));
      // The SSL mode is chosen by its text and shows up in the remembered address as
      // sslmode=require.
      ssl->setCurrentIndex(ssl->findText(QStringLiteral("require")));

      // Escape and the window's close ask; Cancel keeps the screen and what was typed.
      for (int road = 0; road < 2; ++road) {
        // Road 0 presses Escape on the focused field and road 1 closes the window. Both must ask
        // the save question and, on Cancel, keep the screen and its text.
        messages.answers = {entry::MsgAnswer::Cancel};
        if (road == 0)
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
          form.close();
        QCOMPARE(messages.last().text, QStringLiteral("Save changes?"));
        QVERIFY(form.isVisible());
        QCOMPARE(text(form, "TxtHost"), QStringLiteral("dbserver"));
      }
      click(form, "CmdRemember");
      QCOMPARE(remembered(home.path()), QStringLiteral("postgresql://asha@dbserver:5433/firm?sslmode=require"));
      QFile settings(data::settingsFile(home.path()));
      QVERIFY(settings.open(QIODevice::ReadOnly));
      // The password's text appears nowhere in the settings file's raw bytes.
      QVERIFY(!settings.readAll().contains("s3cret-word"));
      messages.clear();
      // Once the address is remembered nothing is unsaved, so closing asks no question at all.
      QVERIFY(form.close());
      QVERIFY(messages.asked.isEmpty());
    }
    {
      // Shown again as remembered; a change closed with Yes is remembered too.
      utilities::FirmDatabaseForm form(ctx);
      form.show();
      QCOMPARE(text(form, "TxtDatabase"), QStringLiteral("firm"));
      type(form, "TxtDatabase", QStringLiteral("firm2"));
      messages.answers = {entry::MsgAnswer::Yes};
      // Yes to the save question on close writes the changed database name over the remembered
      // address.
      QVERIFY(form.close());
      QCOMPARE(remembered(home.path()), QStringLiteral("postgresql://asha@dbserver:5433/firm2?sslmode=require"));
    }
    {
      utilities::FirmDatabaseForm form(ctx);
      form.show();
      // Forget clears both the remembered address and the shown fields.
      click(form, "CmdForget");
      QCOMPARE(remembered(home.path()), QString());
      QCOMPARE(text(form, "TxtDatabase"), QString());
      // A name the address cannot hold is refused before anything is written.
      type(form, "TxtUser", QStringLiteral("asha"));
      // Remember refuses with a message about no valid database. The still-empty remembered
      // address shows nothing was written.
      type(form, "TxtDatabase", QStringLiteral("firm; drop"));
      click(form, "CmdRemember");
      QVERIFY2(messages.last().text.contains(QStringLiteral("no valid database")), qPrintable(messages.last().text));
      QCOMPARE(remembered(home.path()), QString());
    }
  }

  void theTestTellsTheServerVersionOrWhyNot() {
    test::TempHome home(false);
    test::ScriptedMessages messages;
    entry::AppState state;
    entry::AppContext ctx = test::contextFor(home, messages, state);
    utilities::FirmDatabaseForm form(ctx);
    form.show();
    // Port 1 on the loopback address, where the test expects no server. The critical message must
    // name the host.
    type(form, "TxtHost", QStringLiteral("127.0.0.1"));
    type(form, "TxtPort", QStringLiteral("1"));
    type(form, "TxtDatabase", QStringLiteral("firm"));
    type(form, "TxtUser", QStringLiteral("asha"));
    click(form, "CmdTest");
    QCOMPARE(messages.last().icon, entry::MsgIcon::Critical);
    QVERIFY2(messages.last().text.contains(QStringLiteral("127.0.0.1")), qPrintable(messages.last().text));
    const std::optional<data::ServerAddress> server = test::testServer();
    // Without a configured test server, only the failing case is checked.
    if (!server) return;
    type(form, "TxtHost", server->host);
    type(form, "TxtPort", QString::number(server->port));
    type(form, "TxtDatabase", server->database);
    type(form, "TxtUser", server->user);
    click(form, "CmdTest");
    QVERIFY2(messages.last().text.startsWith(QStringLiteral("Connected: the server runs PostgreSQL")),
             qPrintable(messages.last().text));
  }

  void theDeskIsCopiedToTheRememberedServer() {
    test::TempHome desk(false);
    test::TempHome server;
    // Skipped when the environment names no server.
    if (!server.server()) QSKIP("FINCASTER_TEST_DATABASE names no server");
    // The command line fills the desk's home with its sample companies and must exit with 0.
    QCOMPARE(test::runCli({QStringLiteral("--home"), desk.path(), QStringLiteral("sample")}).exitCode, 0);
    // Remembers the server in the desk's home; this is the server the copy goes to.
    data::rememberDatabase(desk.path(), *server.server());
    test::ScriptedMessages messages;
    entry::AppState state;
    entry::AppContext ctx = test::contextFor(desk, messages, state);
    // The desk's company names, read before any copy, to compare with the server's.
    const QStringList names = companyNames(desk.db());

    // One Yes for the first copy. The message tells where company 1 went, and the server then
    // holds exactly the desk's names.
    messages.answers = {entry::MsgAnswer::Yes};
    utilities::copyDeskToFirm(ctx);
    QVERIFY2(messages.last().text.contains(QStringLiteral("is company 1 there")), qPrintable(messages.last().text));
    QCOMPARE(companyNames(server.db()), names);
    // The name is taken now: No copies nothing, Yes copies under a new name.
    messages.answers = {entry::MsgAnswer::Yes, entry::MsgAnswer::No};
    // Yes, then No to the taken name. The message names the desk's first company and the server is
    // unchanged.
    utilities::copyDeskToFirm(ctx);
    QVERIFY2(messages.last().text.contains(names.first()), qPrintable(messages.last().text));
    QCOMPARE(companyNames(server.db()), names);
    messages.answers = {entry::MsgAnswer::Yes, entry::MsgAnswer::Yes};
    // Yes twice copies under the name with " (desk)" added, listed after the existing names.
    utilities::copyDeskToFirm(ctx);
    QCOMPARE(companyNames(server.db()), names + QStringList{names.first() + QStringLiteral(" (desk)")});
  }

  // On a firm database the Backup & Restore screen writes a desk file and, once
  // the question naming the server is answered Yes, loads one back.
  void theBackupScreenCopiesTheServer() {
    test::TempHome server;
    if (!server.server()) QSKIP("FINCASTER_TEST_DATABASE names no server");
    // The sample goes straight onto the server, named to the command line in its shown form.
    QCOMPARE(test::runCli({QStringLiteral("--home"), server.path(), QStringLiteral("--database"),
                           server.server()->shown(), QStringLiteral("sample")})
                 .exitCode,
             0);
    test::ScriptedMessages messages;
    entry::AppState state;
    entry::AppContext ctx = test::contextFor(server, messages, state);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("VAVOR.mdb"));
    utilities::BackupRestore screen(ctx);
    screen.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(file);
    // The backup writes a desk file, and an empty restoreRefusal means that file is accepted for
    // restore.
    screen.startBackup();
    QCOMPARE(messages.last().text, QStringLiteral("Back Up of Database Completed"));
    QCOMPARE(data::restoreRefusal(file), QString());
    const QStringList names = companyNames(server.db());
    // Emptying CMPINFO makes the restore visible in the names.
    QSqlQuery(server.db()).exec(QStringLiteral("DELETE FROM CMPINFO"));
    screen.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(file);
    // No to the question naming the server's database restores nothing, and the table stays empty.
    messages.answers = {entry::MsgAnswer::No};
    screen.startRestore();
    QVERIFY2(messages.last().text.contains(server.server()->database), qPrintable(messages.last().text));
    QCOMPARE(companyNames(server.db()), QStringList());
    // Asked again with no scripted answer left, the restore completes and the names come back in
    // order.
    screen.startRestore();
    QCOMPARE(messages.last().text, QStringLiteral("Restore of Database Completed"));
    QCOMPARE(companyNames(server.db()), names);
  }
};

FC_TEST_MAIN(TstFirmDatabase)
#include "tst_firm_database.moc"
