#pragma once
// Which change of a company's rows a screen read, and the check its save makes
// against what is stored, so that no save silently replaces what another user
// saved after the screen read it. Every save of the rows a user edits goes
// through VersionedSave: one mechanism for every table.
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <vector>

#include "data/db_error.h"
#include "data/row.h"

namespace fc::data {

struct TableDef;

// Rows that share one version. In a table with years (year1) a company's rows
// of one year and kind; duplicate rows of old files count as their newest. In
// the others every row of the company, or of the loan in LOAN.
struct RowGroup {
  QString table;  // as the schema spells it
  int owner = 0;  // cmpno; the loan's serial in LOAN
  int year = 0;   // 0 in a table without years
  QString kind;   // AMTPER ("A", "P"); empty in a table without

  bool operator<(const RowGroup& o) const;
  bool operator==(const RowGroup& o) const = default;
};

// The group `row` of `table` belongs to.
RowGroup groupOf(const TableDef& table, const Row& row);
// The groups `rows` of `table` belong to, each once.
std::vector<RowGroup> groupsOf(const QString& table, const std::vector<Row>& rows);
// The group of a table without years: every row of `owner`.
RowGroup wholeGroup(const QString& table, int owner);

// The versions of the groups a screen read. A group not held was absent.
class LoadedVersions {
 public:
  static constexpr qint64 kAbsent = -1;

  qint64 of(const RowGroup& g) const;
  void set(const RowGroup& g, qint64 version);
  // Takes in the groups of `other`, replacing those held.
  void add(const LoadedVersions& other);
  // Forgets every group of `table` and `owner`, as before reading them again.
  void forget(const QString& table, int owner);
  const std::map<RowGroup, qint64>& all() const { return versions_; }

 private:
  std::map<RowGroup, qint64> versions_;
};

// The versions of rows as read with them (SELECT * carries ROWVER): what the
// screen shows is exactly what it compares with when it saves.
LoadedVersions versionsOfRows(const QString& table, const std::vector<Row>& rows);

// The stored versions of every group of `owner` in `table`. Read before the
// rows themselves, so that a change in between makes the save ask rather than
// go through.
LoadedVersions readVersions(const QSqlDatabase& db, const QString& table, int owner);

// A save found rows changed since they were read; it wrote nothing.
class SaveConflict : public DbError {
 public:
  SaveConflict(QString table, std::vector<int> years, QString by, QString at);
  const QString& table() const { return table_; }
  const std::vector<int>& years() const { return years_; }  // the financial years changed; none for a table without
  const QString& by() const { return by_; }  // the database role or the desk's user; empty when the rows went
  const QString& at() const { return at_; }  // UTC, ISO 8601; empty when the rows went

 private:
  QString table_;
  std::vector<int> years_;
  QString by_;
  QString at_;
};

// "on 13-12-2026 at 22:40", in local time, of a time stored in UTC; empty when none.
QString shownChangeTime(const QString& utc);

// Who this connection writes as: on a server the database role (asked once per
// connection), on a desk file the user signed in to the computer.
QString changedBy(const QSqlDatabase& db);

// The check and the stamp of one save, made within the save's transaction
// before it writes anything.
class VersionedSave {
 public:
  // Takes the save's turn for the groups' rows (on a server a lock per table
  // and owner, held to the end of the transaction; on a desk file the write
  // transaction already excludes other writers), reads their stored versions,
  // and throws SaveConflict when any differs from `loaded` (a row added or
  // removed meanwhile too), unless `overwrite`. Throws DbError when reading fails.
  VersionedSave(const QSqlDatabase& db, const LoadedVersions& loaded, std::vector<RowGroup> groups, bool overwrite);

  // The version the rows of `g` are written with: the stored one plus 1.
  qint64 versionOf(const RowGroup& g) const;
  // The rows of `g` are left as they are, holding already what the save
  // would write: they keep their version, so that another user's save of
  // other years is not told they changed.
  void keep(const RowGroup& g) const;
  const QString& by() const { return by_; }
  const QString& at() const { return at_; }
  // Gives every row of `g` its new version, who and when: for the tables
  // whose rows a save deletes and writes anew.
  void stampRows(const QSqlDatabase& db, const RowGroup& g) const;
  // The groups' versions once the save commits: what the screen's next save compares with.
  const LoadedVersions& written() const { return written_; }

 private:
  LoadedVersions stored_;
  mutable LoadedVersions written_;
  QString by_;
  QString at_;
};

// A screen's side of the check: the versions it read, updated by each save
// that goes through, and whether its next save overwrites.
struct SaveGuard {
  LoadedVersions versions;
  bool overwrite = false;

  // The check of a save of `groups`; without a guard (a save no screen read
  // for) nothing is compared, and the version still goes up.
  static VersionedSave check(const QSqlDatabase& db, const SaveGuard* guard, std::vector<RowGroup> groups);
  // After the save's commit: its versions are the ones the screen now holds.
  void saved(const VersionedSave& save);
};

}  // namespace fc::data
