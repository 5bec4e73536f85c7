#include "temp_home.h"

#include <QDir>
#include <QUuid>
#include <stdexcept>

#include "data/database.h"

namespace fc::test {

TempHome::TempHome() {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
  QDir(dir_.path()).mkpath(QStringLiteral("Data"));
  data::createEmptyDatabase(mainDatabase());
  data::ConnectionSettings s;
  s.path = mainDatabase();
  connection_ = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  s.connectionName = connection_;
  db_ = data::openDatabase(s);
}

TempHome::~TempHome() {
  db_ = QSqlDatabase();
  data::closeDatabase(connection_);
}

QString TempHome::mainDatabase() const {
  return dir_.path() + QStringLiteral("/Data/VAVOR.mdb");
}

}  // namespace fc::test
