#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

#include "data/db_error.h"
#include "data/writers_lock.h"

namespace fc::data {

// All or nothing: rolls back unless commit() was reached. Every write of the
// program goes through one, so it is also where a writer takes its turn beside
// a restore (writers_lock.h): a save either lands before the restore, in the
// database the restore keeps as its safety copy, or after it, in the restored one.
class Transaction {
 public:
  explicit Transaction(const QSqlDatabase& db) : db_(db) {
    if (db_.driverName() != QLatin1String("QSQLITE")) {
      if (!db_.transaction())
        throw DbError(QStringLiteral("Cannot start a database transaction: %1").arg(sqlProblem(db_.lastError())));
      return;
    }
    if (!db_.databaseName().isEmpty() && !db_.databaseName().startsWith(QLatin1Char(':')))
      turn_.emplace(db_.databaseName(), Turn::Write);
    // Writing from the start: a transaction that first reads and then writes
    // could otherwise meet another writer and fail at once, where this one
    // waits its turn (ten `sample` runs at once all succeed).
    QSqlQuery begin(db_);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
      throw DbError(QStringLiteral("Cannot start a database transaction: %1").arg(sqlProblem(begin.lastError())));
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() {
    if (!done_) db_.rollback();
  }
  void commit() {
    if (!db_.commit()) {
      const QString err = sqlProblem(db_.lastError());
      db_.rollback();
      done_ = true;
      throw DbError(QStringLiteral("The changes could not be written: %1").arg(err));
    }
    done_ = true;
  }

 private:
  std::optional<DatabaseTurn> turn_;  // released after the transaction ends
  QSqlDatabase db_;
  bool done_ = false;
};

// One consistent read: what is read between its start and its end comes from
// one state of the database, even while another program writes. It writes
// nothing, so it takes no writer's turn; it ends when it goes out of scope.
class ReadTransaction {
 public:
  explicit ReadTransaction(const QSqlDatabase& db) : db_(db) {
    QSqlQuery begin(db_);
    const bool sqlite = db_.driverName() == QLatin1String("QSQLITE");
    if (!begin.exec(sqlite ? QStringLiteral("BEGIN")
                           : QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")))
      throw DbError(QStringLiteral("Cannot start reading the database: %1").arg(sqlProblem(begin.lastError())));
  }
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;
  ~ReadTransaction() { db_.rollback(); }

 private:
  QSqlDatabase db_;
};

}  // namespace fc::data
