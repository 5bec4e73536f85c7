#pragma once
// Moving companies between a firm's server database and desk files: a server
// backed up to a file any desk opens, such a file restored onto the server,
// and a desk's companies copied to the server. Each write is one transaction
// on its target: it lands whole or leaves the target as it was.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/db_error.h"

namespace fc::data {

// A company as it was copied: its number where it came from and where it went.
struct CopiedCompany {
  int from = 0;
  int to = 0;
  QString name;     // as it was stored where it came from
  QString newName;  // empty when it kept its name
};

// Writes the database `from` (the whole firm, or only company `cmpno`, which
// keeps its number) to a new desk file at `target`, read from one consistent
// snapshot. An earlier file at `target` is replaced only by a whole, checked
// file. Returns the companies written.
std::vector<CopiedCompany> backupToFile(const QSqlDatabase& from, const QString& target, std::optional<int> cmpno);

struct RestoreChoice {
  std::optional<int> cmpno;  // none: the whole database
  bool replace = false;      // a company of the same name on the server is replaced
  QString rename;            // or the company comes in under this name
};

// A company of the same name is already there; `names` are the names met.
class DuplicateNames : public DbError {
 public:
  DuplicateNames(const QString& message, QStringList names) : DbError(message), names_(std::move(names)) {}
  const QStringList& names() const { return names_; }

 private:
  QStringList names_;
};

// Loads the desk file `source` into `server` after every check a desk's
// restore makes (restoreRefusal(); an older file is brought up to date in a
// private copy, never the user's file). The whole: the server's companies and
// firm-wide tables become the file's. One company: added under a new number,
// refused with DuplicateNames when the server has one of the same name unless
// the choice says to replace it (it keeps its number) or to rename. Returns
// the companies loaded.
std::vector<CopiedCompany> restoreToServer(const QSqlDatabase& server, const QString& source,
                                           const RestoreChoice& choice);

struct DeskCopy {
  std::vector<CopiedCompany> companies;
  bool firmWideCopied = false;  // the EMI loans or bank profiles went too
};

// The names of companies of `desk` that `server` holds already.
QStringList duplicateCompanyNames(const QSqlDatabase& desk, const QSqlDatabase& server);

// The name a company of the same name comes in under: "NAME (desk)", then
// "NAME (desk 2)" and so on, the first none of `taken` holds (compared
// without regard to case).
QString renamedForCopy(const QString& name, const QStringList& taken);

// Copies every company of `desk` to `server` under new numbers, in one
// transaction; a group of firm-wide tables (the EMI loans with their
// schedules, the bank profiles with their values) goes too when the server
// holds none of it. Throws DuplicateNames, copying nothing, when the server
// has a company of the same name and `rename` is false.
DeskCopy copyDeskToServer(const QSqlDatabase& desk, const QSqlDatabase& server, bool rename);

}  // namespace fc::data
