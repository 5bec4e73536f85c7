// The schema, its upgrades and the numbering of companies on whichever
// database the tests are given: the SQLite file, or the server named by
// FINCASTER_TEST_DATABASE (a throw-away database there for each case).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>
#include <vector>

#include "data/backup.h"
#include "data/company_table.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/migrations.h"
#include "data/schema.h"
#include "data/server_schema.h"
#include "entry/app_context.h"
#include "support/program_run.h"
#include "support/scripted_messages.h"
#include "support/temp_home.h"
#include "support/test_context.h"
#include "support/test_main.h"
#include "utilities/backup_restore.h"

using namespace fc;

namespace {

int storedVersion(QSqlDatabase db) {
  if (data::isServer(db)) return data::serverSchemaVersion(db);
  QSqlQuery q(db);
  return q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : -1;
}

bool hasTable(const QSqlDatabase& db, const QString& table) {
  for (const QString& t : db.tables())
    if (t.compare(table, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void makeTestTable(QSqlDatabase& db) {
  data::execStep(db, QStringLiteral("CREATE TABLE STEPTEST (cmpno INTEGER, FIGURE DOUBLE PRECISION)"));
}

void failHalfway(QSqlDatabase& db) {
  data::execStep(db, QStringLiteral("CREATE TABLE HALFDONE (cmpno INTEGER)"));
  data::execStep(db, QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
}

}  // namespace

class TstServerDatabase : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // What --database and FINCASTER_DATABASE take, and what they refuse with a
  // reason: anything but the one form, and above all a password.
  void addressesAreReadStrictly_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("read");     // as shown() gives it back, or empty when refused
    QTest::addColumn<QString>("refusal");  // a word the refusal must hold
    QTest::newRow("host and database") << "postgresql://asha@dbserver/firm"
                                       << "postgresql://asha@dbserver:5432/firm"
                                       << "";
    QTest::newRow("port and sslmode") << "postgresql://asha@10.0.0.5:6543/firm?sslmode=require"
                                      << "postgresql://asha@10.0.0.5:6543/firm?sslmode=require"
                                      << "";
    QTest::newRow("socket folder") << "postgresql://asha@%2Fvar%2Frun%2Fpostgresql:5433/firm"
                                   << "postgresql://asha@%2Fvar%2Frun%2Fpostgresql:5433/firm"
                                   << "";
    QTest::newRow("password") << "postgresql://asha:secret@dbserver/firm"
                              << ""
                              << "PGPASSWORD";
    QTest::newRow("password, other scheme") << "postgres://asha:secret@dbserver/firm"
                                            << ""
                                            << "PGPASSWORD";
    QTest::newRow("password as an option") << "postgresql://asha@dbserver/firm?password=secret"
                                           << ""
                                           << "sslmode";
    QTest::newRow("other scheme") << "mysql://asha@dbserver/firm"
                                  << ""
                                  << "postgresql://";
    QTest::newRow("no user") << "postgresql://dbserver/firm"
                             << ""
                             << "user";
    QTest::newRow("no database") << "postgresql://asha@dbserver"
                                 << ""
                                 << "database";
    QTest::newRow("bad port") << "postgresql://asha@dbserver:99999/firm"
                              << ""
                              << "port";
    QTest::newRow("other option") << "postgresql://asha@dbserver/firm?host=elsewhere"
                                  << ""
                                  << "sslmode";
    QTest::newRow("bad sslmode") << "postgresql://asha@dbserver/firm?sslmode=maybe"
                                 << ""
                                 << "sslmode";
    QTest::newRow("spaces") << "postgresql://asha@db server/firm"
                            << ""
                            << "server";
  }
  void addressesAreReadStrictly() {
    QFETCH(QString, address);
    QFETCH(QString, read);
    QFETCH(QString, refusal);
    const data::DatabaseChoice c = data::parseDatabaseAddress(address);
    if (read.isEmpty()) {
      QVERIFY(!c.server);
      QVERIFY2(c.refusal.contains(refusal), qPrintable(c.refusal));
      QVERIFY2(!c.refusal.contains(QStringLiteral("secret")), qPrintable(c.refusal));
    } else {
      QVERIFY2(c.refusal.isEmpty(), qPrintable(c.refusal));
      QCOMPARE(c.server->shown(), read);
    }
  }

  // The option wins over the environment; an empty option is no option.
  void theOptionWinsOverTheEnvironment() {
    const QString env = QStringLiteral("postgresql://env@a/one");
    QCOMPARE(data::chooseDatabase({QStringLiteral("fincaster-cli")}, env).server->user, QStringLiteral("env"));
    QCOMPARE(data::chooseDatabase({QStringLiteral("x"), QStringLiteral("--database=postgresql://opt@b/two")}, env)
                 .server->user,
             QStringLiteral("opt"));
    QVERIFY(!data::chooseDatabase({QStringLiteral("x")}, {}).server);
    QVERIFY(!data::chooseDatabase({QStringLiteral("x"), QStringLiteral("--database")}, env).refusal.isEmpty());
  }

  // Every table and column of the definition, at the current version, the
  // names bare and the figures double precision, so both engines compute alike.
  void aNewDatabaseHoldsTheWholeSchema() {
    test::TempHome home;
    QSqlDatabase db = home.db();
    QCOMPARE(storedVersion(db), data::kSchemaVersion);
    for (const data::TableDef& t : data::schemaTables()) {
      QVERIFY2(hasTable(db, QLatin1String(t.name)), t.name);
      const QSqlRecord rec = data::storedColumns(db, QLatin1String(t.name));
      for (const data::ColumnDef& c : t.columns)
        QVERIFY2(rec.indexOf(QLatin1String(c.name)) >= 0, qPrintable(QStringLiteral("%1.%2").arg(t.name, c.name)));
    }
    if (!data::isServer(db)) return;
    QSqlQuery q(db);
    QVERIFY(
        q.exec(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = "
                              "current_schema() AND table_name = 'oprstat' AND column_name = 'dom_sales'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("double precision"));
    QVERIFY(
        q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
                              "current_schema() AND table_name = 'cmpinfo' AND column_name = 'cmpno'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
  }

  // Opening again changes nothing, and a step taken lands whole with its
  // number while a failing one leaves nothing of itself behind.
  void stepsLandWholeOrNotAtAll() {
    test::TempHome home;
    QSqlDatabase db = home.db();
    const int from = data::kSchemaVersion;
    const std::vector<data::Migration> steps = {{from + 1, "adding a test table", makeTestTable},
                                                {from + 2, "failing halfway", failHalfway}};
    try {
      data::runMigrations(db, from, QStringLiteral("the test database"), steps);
      QFAIL("a failing step must fail");
    } catch (const data::DbError& e) {
      QVERIFY2(e.message().contains(QStringLiteral("failing halfway")), qPrintable(e.message()));
    }
    QCOMPARE(storedVersion(db), from + 1);
    QVERIFY(hasTable(db, QStringLiteral("STEPTEST")));
    QVERIFY(!hasTable(db, QStringLiteral("HALFDONE")));
    // The step already taken is not taken again.
    data::runMigrations(db, from + 1, QStringLiteral("the test database"), {steps.front()});
    QCOMPARE(storedVersion(db), from + 1);
  }

  // Both programs refuse an address they cannot use before touching anything;
  // on a server the desk file's backup and restore refuse.
  void programsRefuseWhatTheyCannotUse() {
    QTemporaryDir dir;
    for (const char* program : {"fincaster-cli", "fincaster"}) {
      const test::ProgramRun r = test::runBuilt(
          program, {QStringLiteral("--home"), dir.path(), QStringLiteral("--database"),
                    QStringLiteral("postgresql://asha:secret@dbserver/firm"),
                    QLatin1String(program) == QLatin1String("fincaster") ? QStringLiteral("--quit-when-shown")
                                                                         : QStringLiteral("init")});
      QCOMPARE(r.exitCode, QLatin1String(program) == QLatin1String("fincaster") ? 1 : 2);
      QVERIFY2(!r.err.contains(QStringLiteral("secret")), qPrintable(r.err));
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FINCASTER_DATABASE"), QStringLiteral("sqlite:///tmp/x"));
    p.setProcessEnvironment(env);
    const test::ProgramRun r = test::runProcess(p, test::builtProgram("fincaster-cli"),
                                                {QStringLiteral("--home"), dir.path(), QStringLiteral("init")});
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("FINCASTER_DATABASE")), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Data/VAVOR.mdb"))));

    test::TempHome home;
    if (!home.server()) return;
    // migrate copies a desk's own file: on a server it is told so.
    const test::ProgramRun migrate =
        test::runCli(QStringList{QStringLiteral("--home"), home.path()} + home.databaseOption() +
                     QStringList{QStringLiteral("migrate"), QStringLiteral("--to"), home.server()->shown()});
    QCOMPARE(migrate.exitCode, 2);
    QVERIFY2(migrate.err.contains(QStringLiteral("FINCASTER_DATABASE")), qPrintable(migrate.err));
    // A backup of the server into a folder that is not there writes nothing.
    const test::ProgramRun backup =
        test::runCli(QStringList{QStringLiteral("--home"), home.path()} + home.databaseOption() +
                     QStringList{QStringLiteral("backup"), dir.filePath(QStringLiteral("no/such/VAVOR.mdb"))});
    QCOMPARE(backup.exitCode, 1);
    QVERIFY2(backup.err.contains(QStringLiteral("does not exist")), qPrintable(backup.err));
  }

  // On a server database the Backup & Restore screen keeps its connection
  // open: Backup writes a desk file, and a file a restore cannot take is
  // refused before anything is asked or replaced.
  void theBackupScreenKeepsAServerConnectionOpen() {
    test::TempHome home;
    if (!home.server()) QSKIP("FINCASTER_TEST_DATABASE names no server");
    test::ScriptedMessages messages;
    entry::AppState state;
    entry::AppContext ctx = test::contextFor(home, messages, state);
    {
      utilities::BackupRestore screen(ctx);
      QTemporaryDir drive;
      screen.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(drive.filePath(QStringLiteral("VAVOR.mdb")));
      screen.findChild<QPushButton*>(QStringLiteral("cmdBStart"))->click();
      screen.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(home.mainDatabase());
      QFile(home.mainDatabase()).open(QIODevice::WriteOnly);
      screen.findChild<QPushButton*>(QStringLiteral("cmdRstart"))->click();
      QCOMPARE(messages.asked.size(), 2);
      QCOMPARE(messages.asked.first().text, QStringLiteral("Back Up of Database Completed"));
      QVERIFY2(messages.asked.last().text.startsWith(QStringLiteral("Nothing was restored")),
               qPrintable(messages.asked.last().text));
      QCOMPARE(data::restoreRefusal(drive.filePath(QStringLiteral("VAVOR.mdb"))), QString());
    }
    QVERIFY(ctx.db.isOpen());
    QVERIFY(QSqlQuery(ctx.db).exec(QStringLiteral("SELECT COUNT(*) FROM CMPINFO")));
  }

  // A second program opening the same database finds it ready and leaves it as it is.
  void openingAgainKeepsTheData() {
    test::TempHome home;
    data::CompanyTable(home.db()).saveNew(
        {0, QStringLiteral("Kaveri"), QStringLiteral("Salem"), QStringLiteral("L"), 3, 2025, 0, 0, 0, 0});
    data::ConnectionSettings s =
        home.server() ? data::connectionSettings(home.server(), {}, QStringLiteral("second"))
                      : data::connectionSettings(std::nullopt, home.mainDatabase(), QStringLiteral("second"));
    {
      QSqlDatabase second = data::openDatabase(s);
      QCOMPARE(storedVersion(second), data::kSchemaVersion);
      QCOMPARE(data::CompanyTable(second).all().size(), std::size_t{1});
    }
    data::closeDatabase(s.connectionName);
  }

  // The firm's staff own no table: the owner made them and granted the rest
  // their use. Such a role opens the database and saves, named as who changed.
  void aStaffRoleOwningNoTableOpensAndSaves() {
    test::TempHome home;
    if (!home.server()) QSKIP("FINCASTER_TEST_DATABASE names no server");
    data::CompanyTable(home.db()).saveNew(
        {0, QStringLiteral("Kaveri"), QStringLiteral("Salem"), QStringLiteral("L"), 3, 2025, 0, 0, 0, 0});
    const QString staff = QStringLiteral("fcstaff_") + QUuid::createUuid().toString(QUuid::Id128);
    auto admin = [&](const QString& sql) {
      QSqlQuery q(home.db());
      QVERIFY2(q.exec(sql), qPrintable(sql + QStringLiteral(": ") + q.lastError().text()));
    };
    admin(QStringLiteral("CREATE ROLE %1 LOGIN").arg(staff));
    admin(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(staff));
    admin(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %1").arg(staff));
    data::ServerAddress address = *home.server();
    address.user = staff;
    const data::ConnectionSettings s = data::connectionSettings(address, {}, QStringLiteral("staff"));
    QString problem;
    {
      try {
        QSqlDatabase db = data::openDatabase(s);
        const std::optional<data::Company> c = data::CompanyTable(db).find(1);
        QVERIFY(c);
        data::Company changed = *c;
        changed.cmpadd = QStringLiteral("Erode");
        data::CompanyTable(db).saveMaster(changed);
      } catch (const data::DbError& e) {
        problem = e.message();
      }
    }
    data::closeDatabase(s.connectionName);
    admin(QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1").arg(staff));
    admin(QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM %1").arg(staff));
    admin(QStringLiteral("DROP ROLE %1").arg(staff));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QSqlQuery q(home.db());
    QVERIFY(q.exec(QStringLiteral("SELECT cmpadd, CHGBY FROM CMPINFO WHERE cmpno = 1")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Erode"));
    QCOMPARE(q.value(1).toString(), staff);
  }

  // Ten programs adding a company at the same moment: every one succeeds and
  // every company has a number of its own.
  void tenProgramsAddingAtOnceGetDifferentNumbers() {
    test::TempHome home;
    // A company already stored: new numbers start after it.
    QCOMPARE(data::CompanyTable(home.db()).saveNew(
                 {0, QStringLiteral("First"), QStringLiteral("Salem"), QStringLiteral("L"), 3, 2025, 0, 0, 0, 0}),
             1);
    // One written with its own number, as a restored or imported company is:
    // the numbering passes over it.
    data::CompanyTable(home.db()).saveMaster(
        {3, QStringLiteral("Third"), QStringLiteral("Erode"), QStringLiteral("L"), 3, 2025, 0, 0, 0, 0});
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < 10; ++i) {
      runs.push_back(std::make_unique<QProcess>());
      runs.back()->start(test::builtProgram("fincaster-cli"), QStringList{QStringLiteral("--home"), home.path()} +
                                                                  home.databaseOption() +
                                                                  QStringList{QStringLiteral("sample")});
    }
    for (auto& p : runs) {
      QVERIFY(p->waitForFinished(180000));
      QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    }
    QSet<int> numbers;
    for (const data::Company& c : data::CompanyTable(home.db()).all()) numbers.insert(c.cmpno);
    QCOMPARE(numbers.size(), 12);
    QVERIFY(!numbers.contains(0));
  }
};

FC_TEST_MAIN(TstServerDatabase)
#include "tst_server_database.moc"
