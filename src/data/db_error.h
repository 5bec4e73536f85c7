#pragma once
#include <QString>
#include <stdexcept>

class QSqlError;

namespace fc::data {

// Raised by the data layer when a statement fails; the text is fit to show a user
// (it names the table or file, never the connection password).
class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// What went wrong, in words a user can act on, from SQLite's result code: a
// busy database is not a damaged one, nor a full disk a read-only file. Empty
// when the code says nothing more than the driver's own text would.
QString sqliteProblem(int resultCode);

// What a database server's SQLSTATE means in words a user can act on; empty
// when it says nothing more than the server's own text.
QString serverProblem(const QString& state);

// sqliteProblem() or serverProblem() of a driver error, or else the driver's text.
QString sqlProblem(const QSqlError& error);

}  // namespace fc::data
