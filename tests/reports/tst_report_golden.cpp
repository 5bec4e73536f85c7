// Every report table computed for the fixture company, compared with the
// checked-in reference under golden/. A missing reference fails; run with
// FC_UPDATE_GOLDEN=1 to write the references, then review them before committing.
#include <QDir>
#include <QFile>

#include "core/numbers.h"
#include "data/schema.h"
#include "reports/jobs/report_job.h"
#include "support/report_fixture.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// From the source folder, not __FILE__: a compiler cache may make that relative.
QString goldenFolder() {
  return QStringLiteral(FC_SOURCE_DIR "/tests/reports/golden");
}

QString cell(const core::Value& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) {
    QString t = QString::fromStdString(*s);
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
  }
  if (const double* d = std::get_if<double>(&v)) return QString::fromStdString(core::numberToText(*d));
  return {};
}

// The table's rows as the job computed them, every column of the schema.
QString exportTable(const reports::ReportRecords& records, const QString& table) {
  const data::TableDef* def = data::findTable(table);
  QString out = QStringLiteral("# %1\n").arg(QLatin1String(def->name));
  QStringList header;
  for (const data::ColumnDef& c : def->columns) header << QLatin1String(c.name);
  out += header.join(QLatin1Char(',')) + QLatin1Char('\n');
  const reports::ReportRecords::Rows* rows = records.table(table);
  if (!rows) return out + QStringLiteral("! not computed\n");
  for (const core::Record& r : *rows) {
    QStringList line;
    for (const data::ColumnDef& c : def->columns) line << cell(r.value(c.name));
    out += line.join(QLatin1Char(',')) + QLatin1Char('\n');
  }
  return out;
}

}  // namespace

class TestReportGolden : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void reportTables_data() {
    QTest::addColumn<QString>("name");
    // Reports sharing their computations (a statement and its chart) share one reference.
    std::vector<std::pair<std::vector<reports::Computation>, bool>> seen;
    for (const reports::ReportSettings& s : reports::reportSettings()) {
      const std::pair key{s.computations, s.yearsHidden};
      if (s.computations.empty() || std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
      seen.push_back(key);
      QTest::newRow(s.name) << QString::fromLatin1(s.name);
    }
  }

  void reportTables() {
    QFETCH(QString, name);
    const test::ReportFixture f;
    const reports::ReportSettings& s = *reports::findReport(name);
    QStringList written;
    for (reports::Computation c : s.computations) {
      const QString table = QLatin1String(reports::computationTable(c));
      if (!written.contains(table)) written << table;
    }
    // Company 1 prints two decimals, company 2 whole units.
    QString actual;
    for (int cmpno : {1, 2}) {
      const QStringList years = reports::yearList(f.env(), s, cmpno);
      const auto result = reports::runReport(f.env(), s, {cmpno, years.value(0), years.value(years.size() - 1)});
      actual +=
          QStringLiteral("## company %1, %2 to %3\n").arg(cmpno).arg(years.value(0), years.value(years.size() - 1));
      // Company 2 has no Form I: that is recorded too.
      if (!result.ran && result.messages.size() == 1 &&
          result.messages.front().text == QLatin1String(reports::kNoRecordMessage)) {
        actual += QStringLiteral("! not entered\n");
        continue;
      }
      QVERIFY(result.ran);
      for (const QString& table : written) actual += exportTable(*result.computed, table);
    }

    const QString path = goldenFolder() + QLatin1Char('/') + name + QStringLiteral(".csv");
    if (qEnvironmentVariable("FC_UPDATE_GOLDEN") == QLatin1String("1")) {
      QDir().mkpath(goldenFolder());
      QFile out(path);
      QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write(actual.toUtf8());
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(QStringLiteral("missing reference %1").arg(path)));
    const QStringList expectedLines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    const QStringList actualLines = actual.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(expectedLines.size(), actualLines.size()); ++i) {
      const QString e = expectedLines.value(i);
      const QString a = actualLines.value(i);
      QVERIFY2(a == e,
               qPrintable(QStringLiteral("%1 line %2\nexpected: %3\nactual:   %4").arg(path).arg(i + 1).arg(e, a)));
    }
  }
};

FC_TEST_MAIN(TestReportGolden)
#include "tst_report_golden.moc"
