/*
 * Copies rows between two open databases table by table, driven by the schema's table
 * declarations. For each table, sharedColumns picks the declared columns that both sides store.
 * copyRows reads them with one SELECT, typedValue converts each value to its declared type, and
 * BatchInsert gathers the rows into multi-row INSERT statements, each prepared once per row count
 * and then reused. Company copies filter on a cast cmpno and may overwrite the number and the
 * master's name as rows pass. Deletes and the row probe run one statement per table through
 * runBound.
 */
#include "data/company_copy.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <map>

#include "data/bound_query.h"
#include "data/db_error.h"
#include "data/server_schema.h"

namespace fc::data {

namespace {

// Subject handed to runBound with each statement run here, for its error messages.
constexpr const char* kSubject = "The copy";

// Values bound in one INSERT: many rows a statement make the copy to a server
// quick (each statement is a round trip), and stay far below either
// database's limit on parameters.
constexpr int kValuesPerStatement = 2000;

QString tableName(const TableDef& t) {
  return QString::fromLatin1(t.name);
}

// The declared columns of `t` that both databases have, in declared order.
std::vector<const ColumnDef*> sharedColumns(const QSqlDatabase& from, const QSqlDatabase& to, const TableDef& t) {
  // Columns are matched by name against each database's stored record. A declared column missing
  // on either side is left out, so a table with nothing in common yields an empty list.
  const QSqlRecord a = storedColumns(from, tableName(t));
  const QSqlRecord b = storedColumns(to, tableName(t));
  std::vector<const ColumnDef*> out;
  for (const ColumnDef& c : t.columns)
    if (a.indexOf(QLatin1String(c.name)) >= 0 && b.indexOf(QLatin1String(c.name)) >= 0) out.push_back(&c);
  return out;
}

QString columnList(const std::vector<const ColumnDef*>& columns) {
  QStringList names;
  // The same list serves both the SELECT and the INSERT, so positions in a row line up with
  // `columns`.
  for (const ColumnDef* c : columns) names << sqlName(QString::fromLatin1(c->name));
  return names.join(QStringLiteral(", "));
}

// A stored value as the declared type takes it. A desk file may hold a number
// as text, or an empty text for no figure, which a server's typed columns
// refuse; what cannot be read as the type stops the copy, naming where it is.
QVariant typedValue(const QVariant& v, const ColumnDef& c, const TableDef& t) {
  // Null stays null as an invalid QVariant, and text columns take the value's string form. Only
  // other column types go on to be parsed.
  if (v.isNull() || c.type == ColType::Text) return v.isNull() ? QVariant() : QVariant(v.toString());
  const bool isText = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
  const QString text = isText ? v.toString().trimmed() : QString();
  // Blank or whitespace-only text becomes null: "  " in a number column is stored as no figure.
  if (isText && text.isEmpty()) return {};
  bool ok = false;
  // Text is parsed after trimming; other stored types are converted directly.
  const double d = isText ? text.toDouble(&ok) : v.toDouble(&ok);
  if (ok && c.type == ColType::Real) return d;
  if (ok && c.type == ColType::Integer) {
    const qlonglong n = isText ? text.toLongLong(&ok) : v.toLongLong(&ok);
    // An integer is accepted only when its whole-number reading equals the double reading. "12"
    // gives 12, while "12.5" parses as a double but fails toLongLong, so it falls through to the
    // throw.
    if (ok && static_cast<double>(n) == d) return n;
  }
  // Reached for text that is not a number, such as "abc", or for a fraction in an integer column.
  // The message names the table, the value and the column.
  throw DbError(QStringLiteral("The table %1 holds \"%2\" in its column %3, which is not a %4; nothing was copied.")
                    .arg(tableName(t), v.toString(), QString::fromLatin1(c.name),
                         c.type == ColType::Real ? QStringLiteral("number") : QStringLiteral("whole number")));
}

// Inserts rows into one table, many rows a statement.
class BatchInsert {
 public:
  // rowsPerStatement_ keeps each statement near kValuesPerStatement bound values. With 7 columns,
  // 2000/7 gives 285 rows per statement. A column count of zero is taken as one, and the result is
  // never below 1.
  BatchInsert(const QSqlDatabase& db, const TableDef& t, std::vector<const ColumnDef*> columns)
      : db_(db),
        table_(t),
        columns_(std::move(columns)),
        rowsPerStatement_(
            std::max<int>(1, kValuesPerStatement / static_cast<int>(std::max<size_t>(1, columns_.size())))) {}

  // Values are appended flat, row after row in column order. Reaching the batch size flushes, so
  // every full batch uses the same prepared statement.
  void add(QVariantList row) {
    for (QVariant& v : row) pending_.push_back(std::move(v));
    if (++rows_ == rowsPerStatement_) flush();
  }

  // Writes whatever rows are pending. The final partial batch gets a statement sized to its own
  // count, so the last add must be followed by a flush or those rows are never written.
  void flush() {
    if (rows_ == 0) return;
    QSqlQuery& q = statementFor(rows_);
    for (const QVariant& v : pending_) q.addBindValue(v);
    if (!q.exec())
      throw DbError(
          QStringLiteral("The table %1 could not be written: %2").arg(tableName(table_), sqlProblem(q.lastError())));
    // Cleared only after a successful exec.
    pending_.clear();
    rows_ = 0;
  }

 private:
  // Statements are cached by row count, so one BatchInsert prepares at most two: the full batch
  // size and the remainder. With 3 columns and 2 rows it builds INSERT INTO T (a, b, c) VALUES
  // (?,?,?),(?,?,?).
  QSqlQuery& statementFor(int rows) {
    auto it = statements_.find(rows);
    if (it != statements_.end()) return it->second;
    QStringList marks;
    for (size_t i = 0; i < columns_.size(); ++i) marks << QStringLiteral("?");
    const QString one = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList all;
    for (int i = 0; i < rows; ++i) all << one;
    QSqlQuery q(db_);
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                       .arg(sqlName(tableName(table_)), columnList(columns_), all.join(QLatin1Char(',')))))
      throw DbError(
          QStringLiteral("The table %1 could not be written: %2").arg(tableName(table_), sqlProblem(q.lastError())));
    // The query is moved into the map and a reference to the stored one is returned. std::map
    // keeps that reference valid as other entries are added.
    return statements_.emplace(rows, std::move(q)).first->second;
  }

  QSqlDatabase db_;
  const TableDef& table_;
  std::vector<const ColumnDef*> columns_;
  int rowsPerStatement_;
  int rows_ = 0;
  QVariantList pending_;
  std::map<int, QSqlQuery> statements_;
};

// Copies the rows of `t` that `where` (bound to `values`) selects; `cmpno`
// and `name`, when set, replace the company's number and its master's name.
int copyRows(const QSqlDatabase& from, const QSqlDatabase& to, const TableDef& t, const QString& where,
             const QVariantList& values, const QVariant& cmpno = {}, const QString& name = {}) {
  // With no shared column there is nothing to select or insert, so the table counts 0 rows.
  const std::vector<const ColumnDef*> columns = sharedColumns(from, to, t);
  if (columns.empty()) return 0;
  // Positions of cmpno and cmpname among the shared columns, -1 when absent. The name is replaced
  // only in CMPINFO.
  int numberAt = -1;
  int nameAt = -1;
  for (size_t i = 0; i < columns.size(); ++i) {
    const QLatin1String n(columns[i]->name);
    if (n == QLatin1String("cmpno")) numberAt = static_cast<int>(i);
    if (n == QLatin1String("cmpname") && tableName(t) == QLatin1String("CMPINFO")) nameAt = static_cast<int>(i);
  }
  // `where` is appended as is, so it must be empty or begin with a space, as kOfCompany does.
  QSqlQuery read =
      runBound(from, QStringLiteral("SELECT %1 FROM %2%3").arg(columnList(columns), sqlName(tableName(t)), where),
               values, kSubject, "read the rows to copy");
  BatchInsert insert(to, t, columns);
  int copied = 0;
  while (read.next()) {
    QVariantList row;
    row.reserve(static_cast<qsizetype>(columns.size()));
    for (size_t i = 0; i < columns.size(); ++i) row << typedValue(read.value(static_cast<int>(i)), *columns[i], t);
    // Substitutions happen after typing, so the new number and name are bound as given.
    if (numberAt >= 0 && cmpno.isValid()) row[numberAt] = cmpno;
    if (nameAt >= 0 && !name.isEmpty()) row[nameAt] = name;
    insert.add(std::move(row));
    ++copied;
  }
  // A read that stops on an error ends the loop just as the end of the rows does. The error is
  // checked here, before the last batch is written.
  if (read.lastError().isValid())
    throw DbError(QStringLiteral("The table %1 could not be read: %2").arg(tableName(t), sqlProblem(read.lastError())));
  insert.flush();
  return copied;
}

// Numbers may be stored as text in old desk files.
const QString kOfCompany = QStringLiteral(" WHERE CAST(cmpno AS INTEGER) = ?");

}  // namespace

bool holdsCompanyRows(const TableDef& t) {
  return findColumn(t, QStringLiteral("cmpno")) != nullptr;
}

std::vector<const TableDef*> allTables() {
  std::vector<const TableDef*> out;
  for (const TableDef& t : schemaTables()) out.push_back(&t);
  return out;
}

std::vector<const TableDef*> firmWideTables() {
  std::vector<const TableDef*> out;
  for (const TableDef& t : schemaTables())
    if (!holdsCompanyRows(t)) out.push_back(&t);
  return out;
}

// Each table with a cmpno column is filtered by the old number, and its rows are written under
// newNumber. The counts are summed over those tables.
int copyCompanyRows(const QSqlDatabase& from, const QSqlDatabase& to, int cmpno, int newNumber,
                    const QString& newName) {
  int copied = 0;
  for (const TableDef& t : schemaTables())
    if (holdsCompanyRows(t)) copied += copyRows(from, to, t, kOfCompany, {cmpno}, newNumber, newName);
  return copied;
}

void deleteCompanyRows(const QSqlDatabase& db, int cmpno) {
  for (const TableDef& t : schemaTables())
    if (holdsCompanyRows(t))
      runBound(db, QStringLiteral("DELETE FROM %1%2").arg(sqlName(tableName(t)), kOfCompany), {cmpno}, kSubject,
               "remove the company's rows");
}

int copyTableRows(const QSqlDatabase& from, const QSqlDatabase& to, const std::vector<const TableDef*>& tables) {
  int copied = 0;
  // Empty where and no values select every row. Number and name stay as stored, since cmpno is
  // left invalid.
  for (const TableDef* t : tables) copied += copyRows(from, to, *t, {}, {});
  return copied;
}

void deleteTableRows(const QSqlDatabase& db, const std::vector<const TableDef*>& tables) {
  for (const TableDef* t : tables)
    runBound(db, QStringLiteral("DELETE FROM %1").arg(sqlName(tableName(*t))), {}, kSubject, "empty a table");
}

// Returns at the first table that holds a row; LIMIT 1 keeps each probe to a single row.
bool anyRows(const QSqlDatabase& db, const std::vector<const TableDef*>& tables) {
  for (const TableDef* t : tables) {
    QSqlQuery q = runBound(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(sqlName(tableName(*t))), {}, kSubject,
                           "look for rows");
    if (q.next()) return true;
  }
  return false;
}

}  // namespace fc::data
