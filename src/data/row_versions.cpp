/*
 * Versions a company's rows by group (table, owner, year, kind), with each group's version being
 * the highest ROWVER of its rows. A screen keeps the versions it read in a LoadedVersions, taken
 * from versionsOfRows or readVersions. A save builds a VersionedSave inside its transaction; that
 * locks the owners on a server, rereads the stored versions, and either throws SaveConflict naming
 * who changed what and when, or fixes each group's next version. The save writes through
 * versionOf, stampRows or keep, and after the commit SaveGuard::saved folds the written versions
 * into the screen's guard.
 */
#include "data/row_versions.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSqlQuery>
#include <QTimeZone>
#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "core/year_columns.h"
#include "data/bound_query.h"
#include "data/schema.h"
#include "data/server_schema.h"

namespace fc::data {

namespace {

const TableDef& tableDef(const QString& table) {
  const TableDef* t = findTable(table);
  // Every entry point reaches the schema through here, so a table unknown to it or without row
  // versions stops with DbError before any SQL is built.
  if (!t || !hasRowVersions(*t)) throw DbError(QStringLiteral("The rows of %1 carry no version").arg(table));
  return *t;
}

bool has(const TableDef& t, const char* column) {
  return findColumn(t, QLatin1String(column)) != nullptr;
}

// The column a group's owner is found by, and how the query compares it: a
// loan's serial is a number kept as text.
QString ownerCondition(const TableDef& t) {
  if (has(t, "cmpno")) return QStringLiteral("cmpno = ?");
  // Trimming and casting let a serial stored as text such as " 12" match the integer 12.
  return QStringLiteral("CAST(TRIM(%1) AS INTEGER) = ?").arg(sqlName(QLatin1String(t.primaryKey.front())));
}

QString ownerColumn(const TableDef& t) {
  // The same column groupOf reads from a row in memory, so the row and its stored copy fall in one
  // group.
  return has(t, "cmpno") ? QStringLiteral("cmpno") : QLatin1String(t.primaryKey.front());
}

// The conditions that pick the rows of `g`, with their values.
std::pair<QString, QVariantList> groupCondition(const TableDef& t, const RowGroup& g) {
  QString where = ownerCondition(t);
  QVariantList values{g.owner};
  // Year and kind are added only where the table has them; otherwise the owner alone picks the
  // rows, as in wholeGroup with year 0 and no kind.
  if (has(t, "year1")) {
    where += QStringLiteral(" AND CAST(year1 AS INTEGER) = ?");
    values << g.year;
    if (has(t, "AMTPER")) {
      where += QStringLiteral(" AND AMTPER = ?");
      values << g.kind;
    }
  }
  return {where, values};
}

// The newest change of the rows of `g`: who and when; empty when they are gone
// or were written by a program that does not say.
std::pair<QString, QString> newestChange(const QSqlDatabase& db, const RowGroup& g) {
  const TableDef& t = tableDef(g.table);
  const auto [where, values] = groupCondition(t, g);
  // The descending order puts a row of the group's newest version first; a NULL ROWVER counts as
  // 0, as in readVersions.
  QSqlQuery q = runBound(db,
                         QStringLiteral("SELECT CHGBY, CHGAT FROM %1 WHERE %2 ORDER BY COALESCE(ROWVER, 0) DESC")
                             .arg(sqlName(QLatin1String(t.name)), where),
                         values, "The versions of the rows", "be read");
  // No row is left, so the group was deleted and both who and when are empty.
  if (!q.next()) return {};
  return {q.value(0).toString(), q.value(1).toString()};
}

// What the rows of `table` are to a user reading the message.
QString subjectOf(const QString& table, const std::vector<int>& years) {
  if (!years.empty()) {
    QStringList labels;
    for (int y : years) labels << QString::fromStdString(core::yearLabel(y));
    // The last label is joined with "and" and the rest with commas, so one year gives just its
    // label.
    const QString last = labels.takeLast();
    return QStringLiteral("The figures of %1")
        .arg(labels.isEmpty() ? last : labels.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
  }
  static const std::pair<const char*, const char*> subjects[] = {{"CMPINFO", "The company's particulars and options"},
                                                                 {"TERMLOAN", "The company's term loans"},
                                                                 {"LOAN", "The loan's terms"},
                                                                 {"IMPORTMAP", "The ledgers of the company's mapping"},
                                                                 {"FORMI", "Form I's facilities"},
                                                                 {"FORMIASSOC", "Form I's associate concerns"},
                                                                 {"NormPeak", "The norms and peak levels"}};
  for (const auto& [name, subject] : subjects)
    if (table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return QLatin1String(subject);
  return QStringLiteral("The figures");
}

QString conflictText(const QString& table, const std::vector<int>& years, const QString& by, const QString& at) {
  // When no time can be read, the time part is left out together with its leading space.
  const QString who = by.isEmpty() ? QStringLiteral("another user") : by;
  const QString when = shownChangeTime(at);
  return QStringLiteral("%1 were changed by %2%3 after you opened them.")
      .arg(subjectOf(table, years), who, when.isEmpty() ? QString() : QLatin1Char(' ') + when);
}

// The first key of a table's save lock: the table's place in the schema, in a
// range of keys no other lock of the program uses.
int lockKey(const QString& table) {
  const auto& tables = schemaTables();
  for (std::size_t i = 0; i < tables.size(); ++i)
    if (QLatin1String(tables[i].name) == table) return 0x46430000 + static_cast<int>(i);
  return 0x46430000;
}

}  // namespace

bool RowGroup::operator<(const RowGroup& o) const {
  // Table names compare with case here, which is why groups carry the schema's spelling.
  return std::tie(table, owner, year, kind) < std::tie(o.table, o.owner, o.year, o.kind);
}

RowGroup groupOf(const TableDef& table, const Row& row) {
  RowGroup g;
  g.table = QLatin1String(table.name);
  // Row::number reads an owner stored as text, "12", as 12 before truncation to int.
  g.owner = static_cast<int>(row.number(ownerColumn(table)));
  if (has(table, "year1")) {
    g.year = static_cast<int>(row.number(QStringLiteral("year1")));
    if (has(table, "AMTPER")) g.kind = row.text(QStringLiteral("AMTPER"));
  }
  return g;
}

std::vector<RowGroup> groupsOf(const QString& table, const std::vector<Row>& rows) {
  const TableDef& t = tableDef(table);
  std::set<RowGroup> groups;
  for (const Row& r : rows) groups.insert(groupOf(t, r));
  // The set drops the repeats from rows of one group and returns the groups in RowGroup order.
  return {groups.begin(), groups.end()};
}

RowGroup wholeGroup(const QString& table, int owner) {
  return {QLatin1String(tableDef(table).name), owner, 0, {}};
}

qint64 LoadedVersions::of(const RowGroup& g) const {
  const auto it = versions_.find(g);
  // A group never set reads as kAbsent (-1), which is distinct from a stored version 0.
  return it == versions_.end() ? kAbsent : it->second;
}

void LoadedVersions::set(const RowGroup& g, qint64 version) {
  // Setting kAbsent removes the group, so all() holds only groups that exist.
  if (version == kAbsent)
    versions_.erase(g);
  else
    versions_[g] = version;
}

void LoadedVersions::add(const LoadedVersions& other) {
  for (const auto& [g, v] : other.versions_) versions_[g] = v;
}

void LoadedVersions::forget(const QString& table, int owner) {
  // Year and kind play no part: every group of the owner in that table goes, with the table name
  // compared regardless of case.
  std::erase_if(versions_, [&](const auto& entry) {
    return entry.first.owner == owner && entry.first.table.compare(table, Qt::CaseInsensitive) == 0;
  });
}

LoadedVersions versionsOfRows(const QString& table, const std::vector<Row>& rows) {
  const TableDef& t = tableDef(table);
  LoadedVersions out;
  for (const Row& r : rows) {
    const RowGroup g = groupOf(t, r);
    // Starting from kAbsent, the max keeps the highest ROWVER of a group's rows; rows at 3, 5 and
    // one without ROWVER (0) give 5.
    out.set(g, std::max(out.of(g), static_cast<qint64>(r.number(QLatin1String(kRowVersion)))));
  }
  return out;
}

LoadedVersions readVersions(const QSqlDatabase& db, const QString& table, int owner) {
  const TableDef& t = tableDef(table);
  const QString name = sqlName(QLatin1String(t.name));
  const QString where = ownerCondition(t);
  LoadedVersions out;
  if (!has(t, "year1")) {
    QSqlQuery q =
        runBound(db, QStringLiteral("SELECT COUNT(*), MAX(COALESCE(ROWVER, 0)) FROM %1 WHERE %2").arg(name, where),
                 {owner}, "The versions of the rows", "be read");
    // With no rows MAX gives NULL, so the count keeps the group absent rather than at version 0.
    if (q.next() && q.value(0).toLongLong() > 0) out.set(wholeGroup(table, owner), q.value(1).toLongLong());
    return out;
  }
  const bool kinds = has(t, "AMTPER");
  // This is the same cast as in groupCondition, so the years read here pick the same rows when
  // checked or stamped.
  const QString by =
      kinds ? QStringLiteral("CAST(year1 AS INTEGER), AMTPER") : QStringLiteral("CAST(year1 AS INTEGER)");
  QSqlQuery q = runBound(
      db, QStringLiteral("SELECT %1, MAX(COALESCE(ROWVER, 0)) FROM %2 WHERE %3 GROUP BY %1").arg(by, name, where),
      {owner}, "The versions of the rows", "be read");
  while (q.next()) {
    // With kinds the columns are year, kind and version; without them they are year and version.
    const RowGroup g{QLatin1String(t.name), owner, q.value(0).toInt(), kinds ? q.value(1).toString() : QString()};
    out.set(g, q.value(kinds ? 2 : 1).toLongLong());
  }
  return out;
}

// The message is built from the parameters before they are moved into the members, because the
// base class is initialised first.
SaveConflict::SaveConflict(QString table, std::vector<int> years, QString by, QString at)
    : DbError(conflictText(table, years, by, at)),
      table_(std::move(table)),
      years_(std::move(years)),
      by_(std::move(by)),
      at_(std::move(at)) {}

QString shownChangeTime(const QString& utc) {
  QDateTime t = QDateTime::fromString(utc, Qt::ISODate);
  if (!t.isValid()) return {};
  // The parsed time is marked as UTC, the zone in which at_ is written, before it is converted to
  // local time.
  t.setTimeZone(QTimeZone::utc());
  return t.toLocalTime().toString(QStringLiteral("'on' dd-MM-yyyy 'at' hh:mm"));
}

QString changedBy(const QSqlDatabase& db) {
  if (!isServer(db)) {
    // A desk file takes the user from USER, then USERNAME, and falls back to a fixed phrase when
    // neither is set.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
    return user.isEmpty() ? QStringLiteral("this desk's user") : user;
  }
  // Asked once per connection: the role does not change while it is open.
  static QMutex guard;
  static QHash<QString, QString> roles;
  // The key joins everything that tells connections apart, so different servers, databases or
  // users never share a cached role.
  const QString key =
      QStringList{db.connectionName(), db.hostName(), QString::number(db.port()), db.databaseName(), db.userName()}
          .join(QLatin1Char('\n'));
  {
    const QMutexLocker lock(&guard);
    // The lock is released before the query runs, so a slow server does not hold up other
    // connections.
    if (const auto it = roles.constFind(key); it != roles.constEnd()) return *it;
  }
  QSqlQuery q = runBound(db, QStringLiteral("SELECT current_user"), {}, "The database role", "be read");
  QString role = q.next() ? q.value(0).toString() : QString();
  const QMutexLocker lock(&guard);
  roles.insert(key, role);
  return role;
}

VersionedSave::VersionedSave(const QSqlDatabase& db, const LoadedVersions& loaded, std::vector<RowGroup> groups,
                             bool overwrite)
    : by_(changedBy(db)), at_(QDateTime::currentDateTimeUtc().toString(Qt::ISODate)) {
  std::set<std::pair<QString, int>> owners;
  for (RowGroup& g : groups) {
    // Using the schema's spelling makes these groups compare equal to those readVersions builds.
    g.table = QLatin1String(tableDef(g.table).name);
    owners.insert({g.table, g.owner});
  }
  // A lock for the table and owner, not for the rows: a row another save is
  // adding has no row to lock yet. Taken in one order by every save, so two
  // saves never wait for each other in a circle.
  if (isServer(db))
    for (const auto& owned : owners)
      runBound(db, QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"), {lockKey(owned.first), owned.second},
               "The rows to save", "be locked");
  LoadedVersions& stored = stored_;
  // The versions are read after the locks are taken, so on a server no other save can change them
  // before this transaction ends.
  for (const auto& [table, owner] : owners) stored.add(readVersions(db, table, owner));
  std::vector<RowGroup> changed;
  for (const RowGroup& g : groups) {
    // A group changed meanwhile, for example when it was loaded at 4 and is stored at 5; an added
    // group was loaded as kAbsent, and a deleted group is now stored as kAbsent.
    if (stored.of(g) != loaded.of(g)) changed.push_back(g);
    // Absent (-1) is raised to 0 first, so a new group starts at 1 and a stored 5 becomes 6.
    written_.set(g, std::max<qint64>(stored.of(g), 0) + 1);
  }
  // With overwrite the differences are ignored, and written_ already holds the new versions.
  if (changed.empty() || overwrite) return;
  std::set<int> years;
  QString by, at;
  for (const RowGroup& g : changed) {
    if (g.year != 0) years.insert(g.year);
    const auto [who, when] = newestChange(db, g);
    // ISO times compare as text in time order, so the latest CHGAT wins together with its author;
    // a group without a time can still supply a name.
    if (!when.isEmpty() && when > at) std::tie(by, at) = std::tie(who, when);
    if (by.isEmpty() && !who.isEmpty()) by = who;
  }
  // Only the first changed group's table is named, while the years of all changed groups are
  // gathered, sorted and listed once each.
  throw SaveConflict(changed.front().table, {years.begin(), years.end()}, by, at);
}

void VersionedSave::stampRows(const QSqlDatabase& db, const RowGroup& g) const {
  const TableDef& t = tableDef(g.table);
  auto [where, values] = groupCondition(t, g);
  // Prepending in reverse makes the values run version, by, at and then the group's conditions,
  // matching the placeholders.
  values.prepend(at_);
  values.prepend(by_);
  values.prepend(versionOf(g));
  runBound(db,
           QStringLiteral("UPDATE %1 SET ROWVER = ?, CHGBY = ?, CHGAT = ? WHERE %2")
               .arg(sqlName(QLatin1String(t.name)), where),
           values, "The versions of the rows", "be written");
}

void VersionedSave::keep(const RowGroup& g) const {
  // The group reverts to the stored version; a group with none is removed from written_.
  written_.set(g, stored_.of(g));
}

qint64 VersionedSave::versionOf(const RowGroup& g) const {
  return written_.of(g);
}

VersionedSave SaveGuard::check(const QSqlDatabase& db, const SaveGuard* guard, std::vector<RowGroup> groups) {
  // With empty loaded versions every existing group counts as changed, and overwrite is what lets
  // the save through.
  if (!guard) return VersionedSave(db, {}, std::move(groups), true);
  return VersionedSave(db, guard->versions, std::move(groups), guard->overwrite);
}

void SaveGuard::saved(const VersionedSave& save) {
  versions.add(save.written());
  // An overwrite chosen after a conflict lasts for one save only.
  overwrite = false;
}

}  // namespace fc::data
