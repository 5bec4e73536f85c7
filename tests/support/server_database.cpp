/*
 * Creates and drops a PostgreSQL database of its own for each test. testServer reads the server
 * from FINCASTER_TEST_DATABASE and throws when the address parser refuses it. ServerDatabase
 * creates a freshly named database on that server when built and force-drops it when destroyed,
 * each through onServer, which throws with the statement and the error text when either fails.
 */
#include "server_database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

namespace fc::test {

namespace {

// Runs one statement on the server's own database (the one the address names).
void onServer(const data::ServerAddress& server, const QString& sql) {
  const QString name = QStringLiteral("admin-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  QString problem;
  {
    // The handle lives inside this block so that no copy of it exists when removeDatabase drops
    // the connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setUserName(server.user);
    db.setDatabaseName(server.database);
    if (!db.open()) {
      problem = db.lastError().text();
    } else {
      QSqlQuery q(db);
      if (!q.exec(sql)) problem = q.lastError().text();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  if (!problem.isEmpty()) throw std::runtime_error((sql + QStringLiteral(": ") + problem).toStdString());
}

}  // namespace

std::optional<data::ServerAddress> testServer() {
  const QString url = qEnvironmentVariable("FINCASTER_TEST_DATABASE");
  if (url.isEmpty()) return std::nullopt;
  const data::DatabaseChoice c = data::parseDatabaseAddress(url);
  if (!c.refusal.isEmpty()) throw std::runtime_error(c.refusal.toStdString());
  return c.server;
}

ServerDatabase::ServerDatabase(const data::ServerAddress& server) : server_(server), address_(server) {
  // Id128 gives 32 hex digits with no braces or dashes, so the name can be used unquoted.
  address_.database = QStringLiteral("fctest_") + QUuid::createUuid().toString(QUuid::Id128);
  onServer(server_, QStringLiteral("CREATE DATABASE %1").arg(address_.database));
}

ServerDatabase::~ServerDatabase() {
  try {
    onServer(server_, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(address_.database));
  } catch (const std::exception&) {
    // A database left behind is dropped with the throw-away cluster.
  }
}

}  // namespace fc::test
