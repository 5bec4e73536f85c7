#include "data/schema_check.h"

#include <sqlite3.h>

#include <QStringList>
#include <vector>

#include "data/schema.h"

namespace fc::data {

namespace {

// One sqlite_master row: type, name, tbl_name and sql, in that order.
struct SchemaObject {
  QString type, name, table, sql;
};

// A NULL column gives a null QString, not an empty one; isInternal relies on this to recognise
// automatic indexes, whose sql is NULL.
QString textAt(sqlite3_stmt* st, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return text ? QString::fromUtf8(text) : QString();
}

// Runs `sql` with the texts `values` bound in order and hands each row to `row`.
// False when the statement fails.
template <typename Row>
bool eachRow(sqlite3* db, const char* sql, const QStringList& values, Row row) {
  sqlite3_stmt* st = nullptr;
  // sqlite3_finalize on a null statement does nothing, so finalizing after a failed prepare is
  // harmless.
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  // SQLITE_TRANSIENT makes SQLite copy the text, because the temporary QByteArray from toUtf8 is
  // gone by the next statement.
  for (int i = 0; i < values.size(); ++i)
    sqlite3_bind_text(st, i + 1, values[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
  sqlite3_finalize(st);
  // A step error ends the loop with a code other than SQLITE_DONE, so the result is false even
  // though earlier rows were already handed on.
  return rc == SQLITE_DONE;
}

// SQLite matches table and index names without regard to case, so these comparisons do the same.
bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// SQLite's own bookkeeping: sequences, statistics and the indexes behind
// primary keys and unique columns.
bool isInternal(const SchemaObject& o) {
  static const QStringList tables = {QStringLiteral("sqlite_sequence"), QStringLiteral("sqlite_stat1"),
                                     QStringLiteral("sqlite_stat2"), QStringLiteral("sqlite_stat3"),
                                     QStringLiteral("sqlite_stat4")};
  if (o.type == QLatin1String("table")) return tables.contains(o.name.toLower());
  return o.type == QLatin1String("index") && o.sql.isNull() &&
         o.name.startsWith(QLatin1String("sqlite_autoindex_"), Qt::CaseInsensitive);
}

// One of the program's indexes: its name, on its table, over cmpno alone, not
// unique (that would refuse a company's second year) and not partial.
bool isOurIndex(sqlite3* db, const SchemaObject& o) {
  const IndexDef* ours = nullptr;
  for (const IndexDef& ix : schemaIndexes())
    if (sameName(ix.name, o.name) && sameName(ix.table, o.table)) ours = &ix;
  if (!ours) return false;
  bool plain = false;
  eachRow(db, "SELECT \"unique\", partial FROM pragma_index_list(?) WHERE name = ?", {o.table, o.name},
          [&plain](sqlite3_stmt* st) { plain = sqlite3_column_int(st, 0) == 0 && sqlite3_column_int(st, 1) == 0; });
  QStringList columns;
  eachRow(db, "SELECT name FROM pragma_index_info(?)", {o.name},
          [&columns](sqlite3_stmt* st) { columns << textAt(st, 0); });
  // ix_OPRSTAT_cmpno over cmpno alone passes; the same name over (cmpno, year1) yields two columns
  // and fails.
  return plain && columns.size() == 1 && sameName(columns.first(), ours->column);
}

// A reference of `table` that changes or deletes rows by itself, as "ON DELETE
// CASCADE"; empty when it has none.
QString actingReference(sqlite3* db, const QString& table) {
  QString found;
  eachRow(db, "SELECT on_update, on_delete FROM pragma_foreign_key_list(?)", {table}, [&found](sqlite3_stmt* st) {
    // Within a row, UPDATE is tested before DELETE, and only the first non-default action across
    // all rows is kept; SET NULL and SET DEFAULT count as acting, like CASCADE.
    const QString onUpdate = textAt(st, 0).toUpper(), onDelete = textAt(st, 1).toUpper();
    for (const auto& [when, action] :
         {std::pair{QStringLiteral("UPDATE"), onUpdate}, {QStringLiteral("DELETE"), onDelete}})
      if (found.isEmpty() && action != QLatin1String("NO ACTION") && action != QLatin1String("RESTRICT"))
        found = QStringLiteral("ON %1 %2").arg(when, action);
  });
  return found;
}

QString neverMade(const QString& file, const QString& kind, const QString& name) {
  return QStringLiteral(
             "%1 cannot be restored: it holds the %2 \"%3\", which Fincaster never makes. Fincaster takes in only "
             "what it makes itself, so that nothing in a restored file acts on its own; restore a backup that "
             "Fincaster made.")
      .arg(file, kind, name);
}

QString wrongKind(const QString& file, const QString& name, const QString& kind) {
  return QStringLiteral("%1 cannot be restored: \"%2\" in it is a %3, where Fincaster keeps a table of that name.")
      .arg(file, name, kind);
}

QString problemWith(sqlite3* db, const QString& file, const SchemaObject& o) {
  // Looked up for every kind of object, so a view or trigger carrying a declared table's name is
  // reported as the wrong kind rather than as never made.
  const bool declaredTable = findTable(o.name) != nullptr;
  if (o.type == QLatin1String("table")) {
    if (!declaredTable) return neverMade(file, QStringLiteral("table"), o.name);
    if (o.sql.trimmed().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
      return wrongKind(file, o.name, QStringLiteral("virtual table"));
    if (const QString action = actingReference(db, o.name); !action.isEmpty())
      return QStringLiteral(
                 "%1 cannot be restored: its table \"%2\" refers to another with %3, which changes rows on its "
                 "own and which Fincaster never makes.")
          .arg(file, o.name, action);
    return {};
  }
  if (o.type == QLatin1String("index")) return isOurIndex(db, o) ? QString() : neverMade(file, o.type, o.name);
  // Views and triggers reach this point, and none of them is ever accepted.
  if (declaredTable) return wrongKind(file, o.name, o.type);
  return neverMade(file, o.type, o.name);
}

}  // namespace

QString foreignSchemaObject(sqlite3* db, const QString& file) {
  std::vector<SchemaObject> objects;
  const bool read =
      eachRow(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", {}, [&objects](sqlite3_stmt* st) {
        objects.push_back({textAt(st, 0), textAt(st, 1), textAt(st, 2), textAt(st, 3)});
      });
  if (!read) return QStringLiteral("%1 is damaged: the list of its tables cannot be read.").arg(file);
  for (const SchemaObject& o : objects) {
    if (isInternal(o)) continue;
    // Only the first problem, in sqlite_master order, is reported; later objects are not examined.
    if (QString problem = problemWith(db, file, o); !problem.isEmpty()) return problem;
  }
  return {};
}

}  // namespace fc::data
