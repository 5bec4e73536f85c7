#pragma once
// The one definition of every table of the main database. The template database
// and the tests are produced from this list.
#include <QString>
#include <QStringList>
#include <vector>

namespace fc::data {

enum class ColType { Integer, Real, Text };

struct ColumnDef {
  const char* name;  // exactly as the design spells it; a few are no plain word ("%age", "rp/np")
  ColType type;
  // What a row written without the column holds, as SQL both engines read
  // alike ("0"); nullptr: NULL.
  const char* defaultValue = nullptr;
};

struct TableDef {
  const char* name;
  std::vector<ColumnDef> columns;
  std::vector<const char*> primaryKey;  // empty when the table has none
  const char* references = nullptr;     // table its cmpno / SRNO refers to, or nullptr
};

// The columns of a table a user edits that say which change of its rows is
// stored and who made it when: a count raised by every save (0 for rows written
// by earlier versions or other tools), the database role or the desk's user,
// and the time in UTC, ISO 8601.
inline constexpr const char* kRowVersion = "ROWVER";
inline constexpr const char* kChangedBy = "CHGBY";
inline constexpr const char* kChangedAt = "CHGAT";

// Whether the rows of `t` carry those columns.
bool hasRowVersions(const TableDef& t);

// Every table, in creation order (referenced tables first).
const std::vector<TableDef>& schemaTables();

// Case-insensitive look-up; nullptr when the table is unknown.
const TableDef* findTable(const QString& name);

// Case-insensitive look-up of a column; nullptr when the table has no such column.
const ColumnDef* findColumn(const TableDef& t, const QString& name);

// An index the program makes on a table of its own, so that reading one
// company's rows stays quick in a file of thousands of companies.
struct IndexDef {
  QString name;
  QString table;
  QString column;
};

// Every index the program makes, named as it names them.
const std::vector<IndexDef>& schemaIndexes();

// The type a column is declared with (portable SQL: SQLite and PostgreSQL).
const char* sqlType(ColType type);

// The type and default a column is declared with, as CREATE TABLE and ADD
// COLUMN write it ("INTEGER DEFAULT 0").
QString columnTypeSql(const ColumnDef& c);

// A table or column name as every query writes it: bare when it is a plain
// word (CMPINFO, AMTPER), so that a server folding bare names to one case sees
// the same name in the schema and in the queries; quoted only when it cannot
// be written bare ("%age" -> "\"%age\"", "1A" -> "\"1A\"").
QString sqlName(const QString& name);

// CREATE TABLE text for one table (portable SQL: SQLite and PostgreSQL).
QString createTableSql(const TableDef& t, bool withForeignKeys);

constexpr int kApplicationId = 0x46434D41;  // "FCMA"
constexpr int kSchemaVersion = 7;           // the number of the last step of migrations.cpp

}  // namespace fc::data
