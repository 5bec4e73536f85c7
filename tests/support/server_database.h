#pragma once
// The database the tests run on: the SQLite file of a throw-away folder, or,
// when FINCASTER_TEST_DATABASE names a server (postgresql://USER@HOST[:PORT]/DB,
// a role that may create databases), a throw-away database made there for
// the test and dropped after it.
#include <QString>
#include <QStringList>
#include <optional>

#include "data/database_url.h"

namespace fc::test {

// The server of FINCASTER_TEST_DATABASE, or nothing: the tests run on SQLite.
std::optional<data::ServerAddress> testServer();

// A database of its own on the test server, dropped when this goes.
class ServerDatabase {
 public:
  explicit ServerDatabase(const data::ServerAddress& server);
  ~ServerDatabase();
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;
  const data::ServerAddress& address() const { return address_; }

 private:
  data::ServerAddress server_;
  data::ServerAddress address_;
};

}  // namespace fc::test
