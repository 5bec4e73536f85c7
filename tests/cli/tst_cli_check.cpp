// `fincaster-cli check`: the sample company passes, a planted fault fails with
// its year and line, --all gives a line a company, and every misuse exits 2.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "data/app_home.h"
#include "support/program_run.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// The command always starts with "--home <folder>", followed by each given word read as Latin-1.
QStringList args(const QString& home, std::initializer_list<const char*> words) {
  QStringList out{QStringLiteral("--home"), home};
  for (const char* w : words) out << QLatin1String(w);
  return out;
}

// Runs one statement on the folder's main database, as another program would.
void execute(const QString& home, const QString& sql) {
  // A fresh UUID as the connection name keeps this connection apart from any other one open in the
  // test process.
  const QString name = QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(data::resolvePath(home, QLatin1String(data::kMainDatabase)));
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY2(q.exec(sql), qPrintable(sql));
  }
  QSqlDatabase::removeDatabase(name);
}

// If standard output is not valid JSON, it is logged and an empty object is returned, so the
// caller's checks fail on missing values instead of crashing.
QJsonObject json(const test::ProgramRun& r) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) qWarning() << r.out;
  return doc.object();
}

}  // namespace

// All slots share one home folder, built once by initTestCase. QTest runs the slots in the order
// they are declared, so theSamplePasses sees the sample before company 2 is altered, and the
// misuse rows run after it.
class TstCliCheck : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir dir_;
  QString home_;

 private Q_SLOTS:
  void initTestCase() {
    home_ = dir_.path() + QStringLiteral("/home");
    // The sample is added twice, so the home holds the two companies, 1 and 2, that --all later
    // reports line by line.
    QCOMPARE(test::runCli(args(home_, {"sample"})).exitCode, 0);
    QCOMPARE(test::runCli(args(home_, {"sample"})).exitCode, 0);
  }

  // The JSON carries the result along with the counts and the requested range; up to one warning
  // is allowed, but no failure.
  void theSamplePasses() {
    const test::ProgramRun r =
        test::runCli(args(home_, {"check", "--company", "1", "--from", "2023", "--to", "2028", "--json"}));
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    const QJsonObject o = json(r);
    QCOMPARE(o.value(QStringLiteral("passes")).toBool(), true);
    QCOMPARE(o.value(QStringLiteral("failures")).toInt(), 0);
    QVERIFY2(o.value(QStringLiteral("warnings")).toInt() <= 1, qPrintable(r.out));
    QCOMPARE(o.value(QStringLiteral("from")).toInt(), 2023);
  }

  // Company 2 gets an unbalanced year: the text names it, the JSON gives it
  // whole, and the exit status says the company is not ready.
  void aFailureExitsOneWithItsYearAndLine() {
    // Adding 5 to total assets of company 2 for 2026 unbalances that one year. The text report
    // shows it as the span "2026-2027", while the JSON gives it as 2026.
    execute(home_, QStringLiteral("UPDATE ASSETS SET totassets = totassets + 5 WHERE cmpno = 2 AND year1 = 2026"));
    const test::ProgramRun text =
        test::runCli(args(home_, {"check", "--company", "2", "--from", "2023", "--to", "2028"}));
    QCOMPARE(text.exitCode, 1);
    QVERIFY2(text.out.contains(QStringLiteral("FAILURE  2026-2027  Assets  ASSETS.totassets")), qPrintable(text.out));

    const test::ProgramRun r =
        test::runCli(args(home_, {"check", "--company", "2", "--from", "2023", "--to", "2028", "--json"}));
    QCOMPARE(r.exitCode, 1);
    const QJsonObject o = json(r);
    QCOMPARE(o.value(QStringLiteral("passes")).toBool(), false);
    QJsonObject failure;
    // Only findings at level "failure" are kept, and the last such finding wins; with one planted
    // fault there is one to find.
    for (const QJsonValue f : o.value(QStringLiteral("findings")).toArray())
      if (f[QStringLiteral("level")] == QStringLiteral("failure")) failure = f.toObject();
    QCOMPARE(failure.value(QStringLiteral("year")).toInt(), 2026);
    QCOMPARE(failure.value(QStringLiteral("line")).toString(), QStringLiteral("ASSETS.totassets"));
    QCOMPARE(failure.value(QStringLiteral("statement")).toString(), QStringLiteral("assets"));
    QCOMPARE(failure.value(QStringLiteral("figures")).toArray().size(), 3);

    // A range that leaves the year out passes.
    QCOMPARE(test::runCli(args(home_, {"check", "--company", "2", "--from", "2023", "--to", "2025"})).exitCode, 0);

    // With --all, each company gets one tab-separated line starting with its number, and the exit
    // status is 1 if any company fails.
    const test::ProgramRun all = test::runCli(args(home_, {"check", "--all"}));
    QCOMPARE(all.exitCode, 1);
    const QStringList lines = all.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("1\t")) && lines[0].endsWith(QStringLiteral("pass")),
             qPrintable(all.out));
    QVERIFY2(lines[1].startsWith(QStringLiteral("2\t")) && lines[1].contains(QStringLiteral("1 failures")),
             qPrintable(all.out));
  }

  // Each row's words follow "--home <home> check". The rows cover an absent company, a reversed or
  // missing range, conflicting or absent targets, a value on a plain flag and an unknown profile.
  void misuseExitsTwo_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addRow("unknown company") << QStringList{"--company", "9", "--from", "2023", "--to", "2028"};
    QTest::addRow("years reversed") << QStringList{"--company", "1", "--from", "2028", "--to", "2023"};
    QTest::addRow("no years") << QStringList{"--company", "1"};
    QTest::addRow("all and a company") << QStringList{"--all", "--company", "1"};
    QTest::addRow("nothing to check") << QStringList{};
    QTest::addRow("a flag with a value") << QStringList{"--all=yes"};
    QTest::addRow("unknown profile") << QStringList{"--all", "--profile", "Nobody's Bank"};
  }
  void misuseExitsTwo() {
    QFETCH(QStringList, words);
    const test::ProgramRun r =
        test::runCli(QStringList{QStringLiteral("--home"), home_, QStringLiteral("check")} + words);
    // Misuse must exit 2 and explain itself on standard error, unlike a failed check, which exits
    // 1.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(!r.err.isEmpty());
  }
};

FC_TEST_MAIN(TstCliCheck)
#include "tst_cli_check.moc"
