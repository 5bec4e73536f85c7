/*
 * Sets up a temporary folder with a Data subfolder and one uniquely named connection. The
 * connection goes to a new server database when a test server is named and onServer allows it,
 * otherwise to Data/VAVOR.mdb created empty there.
 */
#include "temp_home.h"

#include <QDir>
#include <QUuid>
#include <stdexcept>

#include "data/database.h"
#include "server_database.h"

namespace fc::test {

TempHome::TempHome(bool onServer) {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
  QDir(dir_.path()).mkpath(QStringLiteral("Data"));
  connection_ = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  if (const std::optional<data::ServerAddress> s = onServer ? testServer() : std::nullopt) {
    server_ = std::make_unique<ServerDatabase>(*s);
    db_ = data::openDatabase(data::connectionSettings(server_->address(), {}, connection_));
    return;
  }
  data::createEmptyDatabase(mainDatabase());
  data::ConnectionSettings s;
  s.path = mainDatabase();
  s.connectionName = connection_;
  db_ = data::openDatabase(s);
}

TempHome::~TempHome() {
  // The handle is released before closeDatabase. Members then go in reverse order, so the server
  // database is dropped and the folder removed only after the connection is closed.
  db_ = QSqlDatabase();
  data::closeDatabase(connection_);
}

QString TempHome::mainDatabase() const {
  return dir_.path() + QStringLiteral("/Data/VAVOR.mdb");
}

std::optional<data::ServerAddress> TempHome::server() const {
  if (!server_) return std::nullopt;
  return server_->address();
}

QStringList TempHome::databaseOption() const {
  if (!server_) return {};
  return {QStringLiteral("--database"), server_->address().shown()};
}

}  // namespace fc::test
