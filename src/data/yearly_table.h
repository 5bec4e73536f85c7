#pragma once
// Reads and writes the rows of one yearly or report table by company, year and
// row kind. Every value is bound; table and column names come from the schema.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>
#include <vector>

#include "data/row.h"

namespace fc::data {

struct TableDef;
class VersionedSave;
struct SaveGuard;

class YearlyTable {
 public:
  // Throws DbError when the table is not in the schema.
  YearlyTable(const QSqlDatabase& db, const QString& table);

  // The company's rows ordered by year; amtper "A" or "P" picks one row kind,
  // an empty text takes every row (tables without a row kind).
  std::vector<Row> rows(int cmpno, const QString& amtper = {}) const;
  std::optional<Row> row(int cmpno, int year, const QString& amtper = {}) const;
  // The years from `from` to `to` for which the company has rows (of kind
  // `amtper` when given), ascending, each once.
  std::vector<int> years(int cmpno, int from, int to, const QString& amtper = {}) const;

  // Writes each row over the stored row of the same company, year and kind, or
  // adds it; all rows in one transaction.
  void save(const std::vector<Row>& rows) const;
  // The same as a screen saves: checked against the versions `guard` holds
  // (SaveConflict when another user changed the rows since), written with the
  // new ones, which the guard then holds.
  void save(const std::vector<Row>& rows, SaveGuard& guard) const;
  // The same within a transaction the caller holds, so that rows of several
  // tables are written all or nothing. With `stamp` (a table whose rows carry
  // versions) each row is written with its group's new version, who and when.
  void write(const std::vector<Row>& rows, const VersionedSave* stamp = nullptr) const;

  // Removes the company's rows of one year (of kind amtper when given),
  // within a transaction the caller holds.
  void removeYear(int cmpno, int year, const QString& amtper = {}) const;

  // Removes every row of the company; one transaction.
  void removeCompany(int cmpno) const;

  const QString& name() const;
  bool hasRowKind() const { return hasAmtper_; }

 private:
  QString canonicalColumn(const QString& column) const;
  // Whether the stored row of r's company, year and kind holds r's values already.
  bool holdsAlready(const Row& r) const;
  // The company's stored rows of one year, of kind `kind` when given.
  std::vector<Row> yearRows(int cmpno, int year, const std::optional<QString>& kind) const;
  void insert(const Row& r) const;
  void insert(const Row& r, std::optional<QSqlQuery>& prepared) const;

  QSqlDatabase db_;
  const TableDef* def_;
  QString name_;
  QString yearColumn_;
  bool hasAmtper_ = false;
};

}  // namespace fc::data
