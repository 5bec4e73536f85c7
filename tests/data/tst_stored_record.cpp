// A print reads every value as a column of its declared type holds it: the
// in-memory form must be what SQLite itself makes of the value, so prints are
// the same as when the figures went through a database file.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <limits>

#include "core/numbers.h"
#include "data/schema.h"
#include "data/stored_record.h"
#include "support/test_main.h"

using namespace fc;

Q_DECLARE_METATYPE(core::Value)

namespace {

// The value as a column of `type` in SQLite gives it back, read as the engine
// read a report database: numbers as numbers, texts spelling an infinity as it.
core::Value throughSqlite(data::ColType type, const core::Value& v) {
  core::Value out;
  const QString name = QStringLiteral("affinity");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE t (c %1)").arg(QLatin1String(data::sqlType(type))));
    q.prepare(QStringLiteral("INSERT INTO t (c) VALUES (?)"));
    if (const double* d = std::get_if<double>(&v))
      q.addBindValue(*d);
    else if (const std::string* s = std::get_if<std::string>(&v))
      q.addBindValue(QString::fromStdString(*s));
    else
      q.addBindValue(QVariant());
    q.exec();
    q.exec(QStringLiteral("SELECT c FROM t"));
    q.next();
    const QVariant read = q.value(0);
    if (read.isNull())
      out = std::monostate{};
    else if (read.typeId() == QMetaType::QString) {
      const std::string text = read.toString().toStdString();
      if (const std::optional<double> spelled = core::nonFiniteSpelling(text))
        out = *spelled;
      else
        out = text;
    } else
      out = read.toDouble();
  }
  QSqlDatabase::removeDatabase(name);
  return out;
}

bool same(const core::Value& a, const core::Value& b) {
  const double* x = std::get_if<double>(&a);
  const double* y = std::get_if<double>(&b);
  if (x && y) return (std::isnan(*x) && std::isnan(*y)) || (*x == *y && std::signbit(*x) == std::signbit(*y));
  return a == b;
}

QString shown(const core::Value& v) {
  if (const double* d = std::get_if<double>(&v)) return QStringLiteral("number %1").arg(*d, 0, 'g', 17);
  if (const std::string* s = std::get_if<std::string>(&v)) return QStringLiteral("text \"%1\"").arg(s->c_str());
  return QStringLiteral("no value");
}

}  // namespace

class TstStoredRecord : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void valuesAsSqliteHoldsThem_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<core::Value>("value");
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
      const char* name;
      core::Value value;
    } values[] = {
        {"figure", 1234567.125},
        {"whole", 5.0},
        {"negative zero", -0.0},
        {"tiny", 1e-7},
        {"huge", 1.7e308},
        {"infinite", -inf},
        {"NaN", std::nan("")},
        {"number text", std::string("12.50")},
        {"padded number text", std::string(" 3 ")},
        {"exponent text", std::string("1e3")},
        {"word", std::string("NEGATIVE")},
        {"grouped text", std::string("2,15")},
        {"infinity text", std::string("-Infinity")},
        {"empty text", std::string()},
        {"none", std::monostate{}},
    };
    for (data::ColType type : {data::ColType::Integer, data::ColType::Real, data::ColType::Text})
      for (const auto& v : values) QTest::addRow("%s in %s", v.name, data::sqlType(type)) << int(type) << v.value;
  }
  void valuesAsSqliteHoldsThem() {
    QFETCH(int, type);
    QFETCH(core::Value, value);
    const data::ColType t = static_cast<data::ColType>(type);
    const data::TableDef table{"t", {{"c", t}}, {}, nullptr};
    const core::Value stored = data::storedRecord(table, core::Record{{"c", value}}).value("c");
    const core::Value expected = throughSqlite(t, value);
    QVERIFY2(same(stored, expected), qPrintable(shown(stored) + QStringLiteral(", SQLite: ") + shown(expected)));
  }

  // Every column of the definition, in its order and spelling; others are left out.
  void columnsOfTheDefinition() {
    const data::TableDef& oprstat = *data::findTable(QStringLiteral("OPRSTAT"));
    const core::Record r = data::storedRecord(oprstat, {{"DOM_SALES", 10.0}, {"nosuch", 1.0}});
    QCOMPARE(r.values().size(), oprstat.columns.size());
    QCOMPARE(r.values()[2].first, std::string("dom_sales"));
    QCOMPARE(r.number("dom_sales"), 10.0);
    QVERIFY(!r.has("nosuch"));
    QVERIFY(std::holds_alternative<std::monostate>(r.value("cmpno")));
  }
};

FC_TEST_MAIN(TstStoredRecord)
#include "tst_stored_record.moc"
