// The document commands of the Application Form and Help menus: each opens its
// own file through the desktop seam, Order Us only after a Yes, and a missing
// file or one no application takes is told.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/main_form.h"
#include "app/screens.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"
#include "support/test_context.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// Tests the document commands of the menus: each command should hand its own file to an injected
// opener, the order command should ask first and open only on a Yes, and a failed open or an
// absent file should be reported in a message. The Fixture builds a temporary home whose Data
// folder holds copies of the shipped files, registers screens and documents on a MainForm, and
// replaces the real opener with a lambda. That lambda records each file name in `opened` and
// reports `opens` as its result. Each test fires a menu by its object name through run, then
// inspects `opened` and the scripted messages.
struct Fixture {
  test::TempHome home;
  test::ScriptedMessages messages;
  entry::AppState state;
  app::MainForm main;
  QStringList opened;
  // The lambda reads this each time it runs, so setting it after construction changes the result
  // of the next open only.
  bool opens = true;

  // home, messages and state are declared before main, so they are constructed before contextFor
  // reads them in this initializer.
  Fixture() : main(test::contextFor(home, messages, state)) {
    // The shipped documents, as an installed folder has them.
    const QString data = home.path() + QStringLiteral("/Data");
    // mkpath creates Data and its HELP subfolder in one call, which must happen before the copies
    // below.
    QDir().mkpath(data + QStringLiteral("/HELP"));
    for (const char* f :
         {"AppForm1.xlsx", "AppForm2.xlsx", "AppForm3.xlsx", "HELP/Order.odt", "HELP/System Requirement.odt"})
      QFile::copy(QStringLiteral(FC_APP_DIR "/Data/") + QLatin1String(f), data + QLatin1Char('/') + QLatin1String(f));
    app::registerScreens(main);
    // The lambda keeps only the file name, so the expected values do not depend on the temporary
    // home path.
    app::registerDocuments(main, [this](const QString& path) {
      opened << QFileInfo(path).fileName();
      return opens;
    });
  }
  // The tests check their results straight after this returns, so they rely on the command having
  // finished by then.
  void run(const char* menu) { main.menuAction(QLatin1String(menu))->trigger(); }
};

}  // namespace

class TstOfficeDocuments : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each row pairs a menu action's object name with the one file name that action should open.
  void eachEntryOpensItsDocument_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("file");
    QTest::addRow("credit facilities") << "mnuappform1"
                                       << "AppForm1.xlsx";
    QTest::addRow("bio-data") << "mnuappform2"
                              << "AppForm2.xlsx";
    QTest::addRow("assets and liabilities") << "mnuappform3"
                                            << "AppForm3.xlsx";
    QTest::addRow("system requirement") << "mnusysreq"
                                        << "System Requirement.odt";
    QTest::addRow("order us") << "mnuorder"
                              << "Order.odt";
  }
  void eachEntryOpensItsDocument() {
    QFETCH(QString, menu);
    QFETCH(QString, file);
    Fixture f;
    QVERIFY(f.main.menuAction(menu)->isEnabled());
    f.run(menu.toLatin1().constData());
    QCOMPARE(f.opened, QStringList{file});
    // Only the order entry should ask exactly one question; the other four must open without
    // asking.
    const bool asks = menu == QLatin1String("mnuorder");
    QCOMPARE(f.messages.asked.size(), asks ? 1 : 0);
    if (asks) {
      QCOMPARE(f.messages.last().text, QStringLiteral("Order New Product's Cd Now.....?"));
      QCOMPARE(f.messages.last().title, QStringLiteral("VELMORA's Confirmation"));
    }
  }

  void orderUsAnsweredNoOpensNothing() {
    Fixture f;
    // The scripted No is the answer the order command's confirmation receives.
    f.messages.answers << entry::MsgAnswer::No;
    f.run("mnuorder");
    QVERIFY(f.opened.isEmpty());
  }

  // Two failures are checked in one fixture: first the opener reports false, then the file itself
  // is absent. The clears in between make the second check see only what the second run produced.
  void aDocumentThatCannotBeOpenedIsTold() {
    Fixture f;
    f.opens = false;
    f.run("mnuappform2");
    QVERIFY2(f.messages.last().text.contains(QStringLiteral("No application")), qPrintable(f.messages.last().text));
    f.messages.clear();
    f.opened.clear();
    // Removing the temporary copy, not the shipped file, makes AppForm3 absent; the opener must
    // then never be called.
    QFile::remove(f.home.path() + QStringLiteral("/Data/AppForm3.xlsx"));
    f.run("mnuappform3");
    QVERIFY(f.opened.isEmpty());
    QVERIFY2(f.messages.last().text.contains(QStringLiteral("is missing")), qPrintable(f.messages.last().text));
  }

  // Checks the shipped files in the application folder, not the temporary copies.
  void theFormsAreWorkbooksAndTheDocumentsOpenDocuments() {
    for (const char* f :
         {"AppForm1.xlsx", "AppForm2.xlsx", "AppForm3.xlsx", "HELP/Order.odt", "HELP/System Requirement.odt"}) {
      QFile file(QStringLiteral(FC_APP_DIR "/Data/") + QLatin1String(f));
      QVERIFY2(file.open(QIODevice::ReadOnly), f);
      // Both are zip packages; an .odt names its kind in its first entry.
      const QByteArray head = file.read(100);
      // Every zip package begins with the local-header signature "PK". An ODF package stores its
      // uncompressed mimetype entry first, so the type string appears in the first 100 bytes.
      QVERIFY2(head.startsWith("PK"), f);
      if (QByteArray(f).endsWith(".odt")) QVERIFY2(head.contains("application/vnd.oasis.opendocument.text"), f);
    }
  }
};

FC_TEST_MAIN(TstOfficeDocuments)
#include "tst_office_documents.moc"
