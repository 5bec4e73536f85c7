#pragma once
#include <QSqlDatabase>
#include <QSqlError>

#include "data/db_error.h"

namespace fc::data {

// All or nothing: rolls back unless commit() was reached.
class Transaction {
 public:
  explicit Transaction(QSqlDatabase db) : db_(std::move(db)) {
    if (!db_.transaction())
      throw DbError(QStringLiteral("Cannot start a database transaction: %1").arg(db_.lastError().text()));
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() {
    if (!done_) db_.rollback();
  }
  void commit() {
    if (!db_.commit()) {
      const QString err = db_.lastError().text();
      db_.rollback();
      done_ = true;
      throw DbError(QStringLiteral("The changes could not be written: %1").arg(err));
    }
    done_ = true;
  }

 private:
  QSqlDatabase db_;
  bool done_ = false;
};

}  // namespace fc::data
