// FrmImport: a line changed in the mapping grid moves the figure in the
// preview and in what is written; stored figures are replaced only after a
// question that names them, and "Undo Last Import" puts them back; a changed
// mapping is asked about on the way out.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/import/import_preview.h"
#include "data/imported_year.h"
#include "data/yearly_table.h"
#include "input/import_form.h"
#include "opstat_fixture.h"
#include "support/test_main.h"

using namespace fc;

namespace {

QString fixture(const char* name) {
  return QStringLiteral(FC_SOURCE_DIR "/tests/core/fixtures/import/") + QLatin1String(name);
}

int choiceOf(const char* line) {
  const auto& choices = core::import::lineChoices();
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (core::import::lineText(choices[i].target) == line) return static_cast<int>(i);
  return -2;
}

int rowOf(QTableWidget* grid, const QString& ledger) {
  for (int r = 0; r < grid->rowCount(); ++r)
    if (grid->item(r, input::ImportForm::Ledger)->text() == ledger) return r;
  return -1;
}

// The preview's "after" figure of a line whose caption starts so, in the order shown.
QString previewed(QTableWidget* preview, const QString& caption) {
  for (int r = 0; r < preview->rowCount(); ++r)
    if (preview->item(r, 0)->text().trimmed().startsWith(caption) && preview->item(r, 2))
      return preview->item(r, 2)->text();
  return QStringLiteral("<none>");
}

}  // namespace

class TestImportForm : public QObject {
  Q_OBJECT

  struct Fixture {
    test::TempHome home;
    test::ScriptedMessages messages;
    entry::AppState state;
    test::FakeHost host;
    entry::AppContext ctx;
    std::unique_ptr<input::ImportForm> screen;
    Fixture() {
      ctx = test::contextFor(home, messages, state);
      ctx.host = &host;
      test::addCompany(ctx.db, 1, QStringLiteral("Import Co"), 3, 2025, 1);
    }
    void open() {
      screen.reset(static_cast<input::ImportForm*>(input::createImport(ctx)));
      screen->show();
      test::chooseCompany(screen.get(), 1);
    }
    void read(const QString& path) {
      screen->file()->setText(path);
      QVERIFY2(screen->readFile(), qPrintable(messages.last().text));
    }
    double stored(const char* table, const char* column) const {
      const auto row = data::YearlyTable(ctx.db, QLatin1String(table)).row(1, 2025, QStringLiteral("A"));
      return row ? row->number(QLatin1String(column)) : -1;
    }
  };
  std::unique_ptr<Fixture> f_;
  input::ImportForm* form() { return f_->screen.get(); }

 private Q_SLOTS:
  void init() { f_ = std::make_unique<Fixture>(); }
  void cleanup() {
    if (f_->screen) f_->screen->setAttribute(Qt::WA_DeleteOnClose, false);
    f_.reset();
  }

  void aChangedLineIsPreviewedWrittenReplacedAndUndone() {
    f_->open();
    QComboBox* year = form()->year();
    year->setCurrentIndex(year->findData(2025));
    f_->read(fixture("ledgers.xml"));
    QTableWidget* grid = form()->mapping();
    QCOMPARE(previewed(form()->preview(), QStringLiteral("Selling")), QStringLiteral("<none>"));

    // Salaries to selling expenses, as a user picks it in the line column.
    const int salaries = rowOf(grid, QStringLiteral("Salaries"));
    QVERIFY(salaries >= 0);
    grid->item(salaries, input::ImportForm::Line)->setData(Qt::UserRole, choiceOf("OPRSTAT.selling"));
    QVERIFY(form()->unsaved());
    QVERIFY(grid->item(salaries, input::ImportForm::Line)->text().contains(QStringLiteral("Selling")));
    QCOMPARE(previewed(form()->preview(), QStringLiteral("Selling")), QStringLiteral("1.50"));

    QVERIFY(form()->Import());  // an empty year: no question
    QCOMPARE(f_->messages.asked.size(), 1);
    QCOMPARE(f_->stored("OPRSTAT", "selling"), 1.5);
    QCOMPARE(f_->stored("OPRSTAT", "gen_exp"), 0.0);
    QVERIFY(!form()->unsaved());

    // Back to general expenses over the stored year: the question names
    // what the year holds, and No writes nothing.
    grid->item(salaries, input::ImportForm::Line)->setData(Qt::UserRole, choiceOf("OPRSTAT.gen_exp"));
    f_->messages.clear();
    f_->messages.answers = {entry::MsgAnswer::No};
    QVERIFY(!form()->Import());
    const QString question = f_->messages.asked.first().text;
    QVERIFY2(question.contains(QStringLiteral("Operating Statement")) && question.contains(QStringLiteral("Selling")) &&
                 question.contains(QStringLiteral("Term loans")),
             qPrintable(question));
    QCOMPARE(f_->stored("OPRSTAT", "selling"), 1.5);
    f_->messages.answers = {entry::MsgAnswer::Yes};
    QVERIFY(form()->Import());
    QCOMPARE(f_->stored("OPRSTAT", "selling"), 0.0);
    QCOMPARE(f_->stored("OPRSTAT", "gen_exp"), 1.5);

    // The undo puts back the first import's year, then nothing is left to undo.
    f_->messages.answers = {entry::MsgAnswer::Yes};
    QVERIFY(form()->undoImport());
    QCOMPARE(f_->stored("OPRSTAT", "selling"), 1.5);
    QCOMPARE(previewed(form()->preview(), QStringLiteral("Selling")), QStringLiteral("0.00"));
    QVERIFY(!form()->undoImport());
  }

  // A ledger no line takes is marked, kept by the filter and blocks the
  // import until it has a line; "not used" by choice lets it through.
  void anUnmappedLedgerBlocksTheImportUntilPlaced() {
    QTemporaryDir dir;
    const QString books = dir.filePath(QStringLiteral("books.csv"));
    QFile f(books);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(
        "Ledger;Group;Closing\nCapital;Capital Account;1,00,000 Cr\nSuspense;Suspense A/c;40,000\n"
        "Cash;Cash-in-Hand;60,000\n");
    f.close();
    f_->open();
    form()->closingStock()->setText(QStringLiteral("0"));
    f_->read(books);
    QTableWidget* grid = form()->mapping();
    const int suspense = rowOf(grid, QStringLiteral("Suspense"));
    QVERIFY(grid->item(suspense, input::ImportForm::Note)->text().startsWith(QStringLiteral("Unmapped")));
    form()->onlyUnmapped()->setChecked(true);
    QVERIFY(!grid->isRowHidden(suspense));
    QVERIFY(grid->isRowHidden(rowOf(grid, QStringLiteral("Cash"))));
    QVERIFY(form()->checks()->text().contains(QStringLiteral("have no line")));

    QVERIFY(!form()->Import());
    QVERIFY2(f_->messages.last().text.contains(QStringLiteral("Suspense")), qPrintable(f_->messages.last().text));
    QVERIFY(data::tablesWithFiguresOf(f_->ctx.db, 1, form()->year()->currentData().toInt()).isEmpty());

    form()->chooseLine(suspense, -1);
    QVERIFY(!grid->item(suspense, input::ImportForm::Note)->text().startsWith(QStringLiteral("Unmapped")));
    QVERIFY(form()->Import());
  }

  // A changed mapping asks on the way out: Cancel keeps the screen, Yes
  // remembers the mapping for the next file.
  void aChangedMappingIsAskedAboutOnClosing() {
    f_->open();
    f_->read(fixture("ledgers.xml"));
    form()->chooseLine(rowOf(form()->mapping(), QStringLiteral("Salaries")), choiceOf("OPRSTAT.selling"));
    f_->messages.answers = {entry::MsgAnswer::Cancel};
    QVERIFY(!form()->close());
    QVERIFY(form()->isVisible());
    f_->messages.answers = {entry::MsgAnswer::Yes};
    QVERIFY(form()->close());
    QCOMPARE(f_->messages.last().text, QStringLiteral("Save changes?"));

    f_->open();
    f_->read(fixture("trial-balance.csv"));
    const int salaries = rowOf(form()->mapping(), QStringLiteral("Salaries"));
    QCOMPARE(form()->mapping()->item(salaries, input::ImportForm::Line)->data(Qt::UserRole).toInt(),
             choiceOf("OPRSTAT.selling"));
  }
};

FC_TEST_MAIN(TestImportForm)
#include "tst_import_form.moc"
