#pragma once
// A throw-away application folder with a fresh main database made from the
// schema: the SQLite file of the folder, or a throw-away database on the test
// server when FINCASTER_TEST_DATABASE names one (server_database.h).
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "data/database_url.h"

namespace fc::test {

class ServerDatabase;

class TempHome {
 public:
  // `onServer` false keeps the SQLite file even when a test server is named.
  explicit TempHome(bool onServer = true);
  ~TempHome();
  QString path() const { return dir_.path(); }
  QString mainDatabase() const;
  QSqlDatabase db() const { return db_; }
  // The server database, or nothing when the data is in the SQLite file.
  std::optional<data::ServerAddress> server() const;
  // What a program run is given to work on the same database: --database
  // ADDRESS, or nothing for the SQLite file of path().
  QStringList databaseOption() const;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<ServerDatabase> server_;
  QSqlDatabase db_;
  QString connection_;
};

}  // namespace fc::test
