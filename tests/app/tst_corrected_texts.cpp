// Captions a client and a banker read, as each screen shows them: spelt
// right, and the old misspelling nowhere on the screen.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "app/main_form.h"
#include "app/screens.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"
#include "support/test_context.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// Every text a screen shows: labels, buttons, frame titles, grid headings, list items.
QStringList shownTexts(const QWidget* screen) {
  // Label texts are simplified so that a wrapped caption's line breaks and doubled spaces can't
  // split a phrase; the other texts are taken as they are.
  QStringList out;
  for (const QLabel* l : screen->findChildren<QLabel*>()) out << l->text().simplified();
  for (const QAbstractButton* b : screen->findChildren<QAbstractButton*>()) out << b->text();
  for (const QGroupBox* g : screen->findChildren<QGroupBox*>()) out << g->title();
  // horizontalHeaderItem is null for a column without a heading, so only set headings are
  // collected.
  for (const QTableWidget* t : screen->findChildren<QTableWidget*>())
    for (int c = 0; c < t->columnCount(); ++c)
      if (const QTableWidgetItem* h = t->horizontalHeaderItem(c)) out << h->text();
  for (const QComboBox* c : screen->findChildren<QComboBox*>())
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

// The match is on substrings, so a correction counts inside a longer caption and a misspelling is
// caught anywhere in any shown text.
bool anyContains(const QStringList& texts, const QString& part) {
  for (const QString& t : texts)
    if (t.contains(part)) return true;
  return false;
}

}  // namespace

class TstCorrectedTexts : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void screensShowTheCorrectedTexts_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QString>("misspelt");
    // The misspelt fragment ends in a space so that it can't match inside the corrected "Tenure":
    // in "Tenure (In Months)" the letters "Tenur" are followed by "e", not a space.
    QTest::addRow("EMI tenure") << "LoanMast"
                                << "Tenure (In Months)"
                                << "Tenur ";
    QTest::addRow("EMI schedule heading") << "LoanMast"
                                          << "Beginning Bal"
                                          << "Biginning";
    QTest::addRow("assets securities") << "FrmAssets"
                                       << "Govt. & other Trustee securities"
                                       << "ohter";
    // This row checks the same caption as the one above, but for a different fragment: the
    // abbreviation "Gover." must be gone.
    QTest::addRow("assets government") << "FrmAssets"
                                       << "Govt. & other"
                                       << "Gover.";
    QTest::addRow("liabilities provisions") << "FrmLiabilities"
                                            << "Other current liabilities & provisions"
                                            << "liablities";
    QTest::addRow("break-even contribution") << "FrmBEReport"
                                             << "C) Contribution (A-B)"
                                             << "Contributoin";
  }
  void screensShowTheCorrectedTexts() {
    QFETCH(QString, screen);
    QFETCH(QString, corrected);
    QFETCH(QString, misspelt);
    test::TempHome home;
    test::ScriptedMessages messages;
    entry::AppState state;
    // Each row builds its own main window on a fresh temporary home, so no row sees a screen
    // another row opened.
    app::MainForm main(test::contextFor(home, messages, state));
    app::registerScreens(main);
    QWidget* w = main.openScreen(screen);
    QVERIFY(w);
    const QStringList texts = shownTexts(w);
    // The phrase is the failure message, so a failure names the text that was missing or still
    // shown.
    QVERIFY2(anyContains(texts, corrected), qPrintable(corrected));
    QVERIFY2(!anyContains(texts, misspelt), qPrintable(misspelt));
  }
};

FC_TEST_MAIN(TstCorrectedTexts)
#include "tst_corrected_texts.moc"
