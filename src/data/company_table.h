#pragma once
// The company master: one row per company.
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "data/row.h"

namespace fc::data {

struct SaveGuard;
class VersionedSave;

struct Company {
  int cmpno = 0;
  QString cmpname;
  QString cmpadd;
  QString amtin;     // "T", "L" or "C"
  int noofyear = 0;  // projection years after the current year
  int cyear = 0;     // first calendar year of the current financial year
  int cmptype = 0;   // 1 existing company, 2 new company
  int osbs = 0;
  int method = 0;
  int figr = 0;  // 1: two decimals; else whole units
};

// A company as the lists of the screens offer it.
struct CompanyName {
  int cmpno = 0;
  QString cmpname;
};

// Word shown for an amount unit: "Thousands", "Lacs", "Crores" (empty when unknown).
QString amountUnitWord(const QString& amtin);

class CompanyTable {
 public:
  explicit CompanyTable(const QSqlDatabase& db) : db_(db) {}

  std::vector<Company> all() const;  // ordered by number
  // Every company's number and name in the order the master stores them, the
  // order the company lists have always shown.
  std::vector<CompanyName> names() const;
  std::optional<Company> find(int cmpno) const;
  // The stored row itself, every column as stored: what a print shows of the company.
  std::optional<Row> row(int cmpno) const;

  // The number for a new company. In the SQLite file 1 for the first company,
  // afterwards the largest number so far plus 1, so it must be taken inside the
  // write transaction that adds the company; on a server the next number of
  // its sequence, never handed out twice (one rolled back is skipped).
  int nextNumber() const;

  // Adds the company, or rewrites name, address, unit, years and current year of
  // the stored one; one transaction. With `guard`, throws SaveConflict when
  // the company's row changed since the screen read it (row_versions.h).
  void saveMaster(const Company& c, SaveGuard* guard = nullptr) const;

  // Adds a new company's master under the next number, taken inside the same
  // transaction, so that users adding at once get different numbers; returns it.
  int saveNew(Company c) const;

  // Adds a company whole, its report options too, within a transaction the
  // caller holds, so that it goes in with its statements or not at all.
  void add(const Company& c) const;

  // Writes the report options of a stored company; one transaction. With
  // `guard`, throws SaveConflict as saveMaster does.
  void saveOptions(int cmpno, int cmptype, int osbs, int method, int figr, SaveGuard* guard = nullptr) const;

 private:
  void insertMaster(const Company& c, const VersionedSave* stamp = nullptr) const;
  QSqlDatabase db_;
};

}  // namespace fc::data
