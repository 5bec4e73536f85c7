#pragma once
// A named connection of its own, for work beside the program's main one (a
// copy between databases, a backup file being written), closed and removed
// when this goes so that no named connection outlives its use.
#include <QSqlDatabase>
#include <QString>
#include <utility>

#include "data/database.h"

namespace fc::data {

class ScopedConnection {
 public:
  // Takes over `db`, already open under the connection name `name`.
  ScopedConnection(QString name, const QSqlDatabase& db) : name_(std::move(name)), db_(db) {}
  // Opens the database as the program opens its own (checked, brought up to date).
  explicit ScopedConnection(const ConnectionSettings& s) : ScopedConnection(s.connectionName, openDatabase(s)) {}
  ~ScopedConnection() {
    db_ = QSqlDatabase();
    closeDatabase(name_);
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  const QSqlDatabase& db() const { return db_; }

 private:
  QString name_;
  QSqlDatabase db_;
};

// A connection name no other connection has: `kind` followed by a fresh id.
QString uniqueConnectionName(const char* kind);

}  // namespace fc::data
