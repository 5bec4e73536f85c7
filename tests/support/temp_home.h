#pragma once
// A throw-away application folder with a fresh main database made from the schema.
#include <QSqlDatabase>
#include <QTemporaryDir>

namespace fc::test {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  QString path() const { return dir_.path(); }
  QString mainDatabase() const;
  QSqlDatabase db() const { return db_; }

 private:
  QTemporaryDir dir_;
  QSqlDatabase db_;
  QString connection_;
};

}  // namespace fc::test
