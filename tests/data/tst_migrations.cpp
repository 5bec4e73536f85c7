// The numbered steps that bring an older database file up to this version:
// from every version shipped to the last, each step once, a failing step
// rolled back whole, and a file of a newer version refused.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include "data/database.h"
#include "data/db_error.h"
#include "data/migrations.h"
#include "data/schema.h"
#include "support/database_files.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// A plain connection to `path`, removed when it goes.
struct Plain {
  QString name = QStringLiteral("plain-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  QSqlDatabase db;
  explicit Plain(const QString& path) {
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.open();
  }
  ~Plain() {
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
  }
  QVariant value(const QString& sql) {
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
  }
  // "name TYPE[ DEFAULT x]" of each column of `table`, in order.
  QStringList columns(const QString& table) {
    QStringList out;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?)"));
    q.addBindValue(table);
    q.exec();
    while (q.next())
      out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() +
                 (q.value(2).isNull() ? QString() : QStringLiteral(" DEFAULT ") + q.value(2).toString());
    return out;
  }
};

// A file of ours as version 1 wrote it (its tables, kept as that version made
// them), holding a company and a sensitivity row, then taken up to `version`
// by the steps up to that number.
void makeFileAt(const QString& path, int version) {
  QFile sql(QStringLiteral(FC_SOURCE_DIR "/tests/data/fixtures/schema_v1.sql"));
  QVERIFY(sql.open(QIODevice::ReadOnly));
  Plain f(path);
  QSqlQuery q(f.db);
  QVERIFY(q.exec(QStringLiteral("PRAGMA application_id = %1").arg(data::kApplicationId)));
  QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 1")));
  for (const QString& statement : QString::fromUtf8(sql.readAll()).split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!statement.trimmed().isEmpty()) QVERIFY2(q.exec(statement), qPrintable(statement));
  QVERIFY(q.exec(QStringLiteral("INSERT INTO CMPINFO (cmpno, cmpname, cyear) VALUES (1, 'Kept', 2007)")));
  QVERIFY(q.exec(QStringLiteral("INSERT INTO SenAna (cmpno, F1, F25) VALUES (1, 12.5, 80)")));
  std::vector<data::Migration> upTo;
  for (const data::Migration& m : data::migrations())
    if (m.version <= version) upTo.push_back(m);
  data::runMigrations(f.db, 1, path, upTo);
  QCOMPARE(f.value(QStringLiteral("PRAGMA user_version")).toInt(), version);
}

void openAndClose(const QString& path) {
  data::ConnectionSettings s;
  s.path = path;
  s.connectionName = QStringLiteral("opening");
  { data::openDatabase(s); }
  data::closeDatabase(s.connectionName);
}

}  // namespace

class TstMigrations : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void stepsAreNumberedInOrderAndTheTemplateIsAtTheLast() {
    int expected = 2;
    for (const data::Migration& m : data::migrations()) QCOMPARE(m.version, expected++);
    QCOMPARE(data::migrations().back().version, data::kSchemaVersion);
    Plain templ(QStringLiteral(FC_APP_DIR "/VAVOR.MDB"));
    QCOMPARE(templ.value(QStringLiteral("PRAGMA user_version")).toInt(), data::kSchemaVersion);
  }

  // The steps alone, without the repair that opening adds, give every table
  // and index of the current definition; the figures stay; opening again
  // changes not a byte.
  void aFileOfEachVersionEndsAtTheLastWithItsData_data() {
    QTest::addColumn<int>("version");
    QTest::addRow("from version 1") << 1;
    for (const data::Migration& m : data::migrations()) QTest::addRow("from version %d", m.version) << m.version;
  }
  void aFileOfEachVersionEndsAtTheLastWithItsData() {
    QFETCH(int, version);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VAVOR.mdb"));
    makeFileAt(path, version);
    {
      Plain f(path);
      data::runMigrations(f.db, version, path);
      QCOMPARE(f.value(QStringLiteral("PRAGMA user_version")).toInt(), data::kSchemaVersion);
      for (const data::TableDef& t : data::schemaTables()) {
        QStringList wanted;
        for (const data::ColumnDef& c : t.columns)
          wanted << QLatin1String(c.name) + QLatin1Char(' ') + data::columnTypeSql(c);
        QCOMPARE(f.columns(QLatin1String(t.name)), wanted);
      }
      QStringList indexes, wantedIndexes;
      QSqlQuery q(f.db);
      QVERIFY(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")));
      while (q.next()) indexes << q.value(0).toString();
      for (const data::IndexDef& ix : data::schemaIndexes()) wantedIndexes << ix.name;
      indexes.sort();
      wantedIndexes.sort();
      QCOMPARE(indexes, wantedIndexes);
    }
    openAndClose(path);
    const QByteArray once = test::readAll(path);
    openAndClose(path);
    QCOMPARE(test::readAll(path), once);
    Plain f(path);
    QCOMPARE(f.value(QStringLiteral("PRAGMA user_version")).toInt(), data::kSchemaVersion);
    QCOMPARE(f.value(QStringLiteral("SELECT cmpname FROM CMPINFO WHERE cmpno = 1")).toString(), QStringLiteral("Kept"));
    QCOMPARE(f.value(QStringLiteral("SELECT F1 + F25 FROM SenAna WHERE cmpno = 1")).toDouble(), 92.5);
    // A row stored before rows had versions counts as the first.
    QCOMPARE(f.value(QStringLiteral("SELECT ROWVER FROM CMPINFO WHERE cmpno = 1")), QVariant(0));
  }

  // A step that fails halfway leaves nothing of itself and the file at the
  // version before it; the steps before it stay done.
  void aFailingStepIsRolledBackWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VAVOR.mdb"));
    makeFileAt(path, 1);
    std::vector<data::Migration> steps = data::migrations();
    const int failing = data::kSchemaVersion + 1;
    steps.push_back({failing, "a step that fails halfway", [](QSqlDatabase& db) {
                       data::execStep(db, QStringLiteral("ALTER TABLE CMPINFO ADD COLUMN extra TEXT"));
                       data::execStep(db, QStringLiteral("UPDATE CMPINFO SET cmpname = 'Lost'"));
                       data::execStep(db, QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
                     }});
    Plain f(path);
    try {
      data::runMigrations(f.db, 1, path, steps);
      QFAIL("a failing step went through");
    } catch (const data::DbError& e) {
      const QString& said = e.message();
      QVERIFY2(said.contains(path) && said.contains(QStringLiteral("a step that fails halfway")) &&
                   said.contains(QStringLiteral("no_such_table")) &&
                   said.contains(QStringLiteral("stays at version %1").arg(data::kSchemaVersion)),
               qPrintable(said));
    }
    QCOMPARE(f.value(QStringLiteral("PRAGMA user_version")).toInt(), data::kSchemaVersion);
    QVERIFY(!f.db.record(QStringLiteral("CMPINFO")).contains(QStringLiteral("extra")));
    QVERIFY(f.db.record(QStringLiteral("SenAna")).contains(QStringLiteral("CASENAME")));
    QCOMPARE(f.value(QStringLiteral("SELECT cmpname FROM CMPINFO WHERE cmpno = 1")).toString(), QStringLiteral("Kept"));
    // Nothing is left open: the next write goes through.
    QVERIFY(QSqlQuery(f.db).exec(QStringLiteral("UPDATE CMPINFO SET cyear = 2008")));
  }

  void aFileOfANewerVersionIsRefusedUntouched() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VAVOR.mdb"));
    test::makeStampedDatabase(path, data::kApplicationId, data::kSchemaVersion + 1);
    const QByteArray before = test::readAll(path);
    try {
      openAndClose(path);
      QFAIL("a newer file was opened");
    } catch (const data::DbError& e) {
      QVERIFY2(
          e.message().contains(QDir::toNativeSeparators(path)) && e.message().contains(QStringLiteral("newer version")),
          qPrintable(e.message()));
    }
    data::closeDatabase(QStringLiteral("opening"));
    QCOMPARE(test::readAll(path), before);
  }
};

FC_TEST_MAIN(TstMigrations)
#include "tst_migrations.moc"
