/*
 * Reads and writes CMPINFO, the company master, through prepared queries on the connection
 * CompanyTable holds. selectRows copies each result row into a Row, and select turns those rows
 * into Company values sorted by number. Lookups compare numbers through a cast, so numbers stored
 * as text still match. Saves of the master and of the report options each run in their own
 * Transaction. They check the row's version through SaveGuard first, bind the new version, author
 * and time, and report the stamp to the guard only after commit.
 */
#include "data/company_table.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

#include "data/db_error.h"
#include "data/row.h"
#include "data/row_versions.h"
#include "data/server_schema.h"
#include "data/transaction.h"

namespace fc::data {

namespace {

// Every failed statement in this file ends in DbError carrying the driver's text.
void run(QSqlQuery& q) {
  if (!q.exec()) throw DbError(QStringLiteral("Cannot read or write the company master: %1").arg(q.lastError().text()));
}

int asInt(const Row& r, const char* col) {
  // The stored number is rounded half away from zero, so 2.5 gives 3.
  return static_cast<int>(std::lround(r.number(QLatin1String(col))));
}

Company fromRow(const Row& r) {
  Company c;
  c.cmpno = asInt(r, "cmpno");
  c.cmpname = r.text(QStringLiteral("cmpname"));
  c.cmpadd = r.text(QStringLiteral("cmpadd"));
  c.amtin = r.text(QStringLiteral("amtin"));
  c.noofyear = asInt(r, "noofyear");
  c.cyear = asInt(r, "cyear");
  c.cmptype = asInt(r, "cmptype");
  c.osbs = asInt(r, "osbs");
  c.method = asInt(r, "method");
  c.figr = asInt(r, "figr");
  return c;
}

std::vector<Row> selectRows(QSqlDatabase db, const QString& where, const QVariant& bind) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT * FROM CMPINFO") + where);
  // An invalid `bind` means no parameter, which goes with an empty `where`.
  if (bind.isValid()) q.addBindValue(bind);
  run(q);
  std::vector<Row> out;
  while (q.next()) {
    Row r;
    const QSqlRecord rec = q.record();
    // Every stored column is kept under its stored field name, so a Row also carries columns
    // Company has no field for.
    for (int i = 0; i < rec.count(); ++i) r.set(rec.fieldName(i), q.value(i));
    out.push_back(std::move(r));
  }
  return out;
}

const QString kByNumber = QStringLiteral(" WHERE CAST(cmpno AS INTEGER) = ?");

// stable_sort keeps the stored order among rows of equal number.
std::vector<Company> select(const QSqlDatabase& db, const QString& where, const QVariant& bind) {
  std::vector<Company> out;
  for (const Row& r : selectRows(db, where, bind)) out.push_back(fromRow(r));
  // Numbers may be stored as text in old files; order them as numbers.
  std::stable_sort(out.begin(), out.end(), [](const Company& a, const Company& b) { return a.cmpno < b.cmpno; });
  return out;
}

// The new version of the company's row, who and when.
void bindStamp(QSqlQuery& q, const VersionedSave& stamp, int cmpno) {
  // Binds three values in the order ROWVER, CHGBY, CHGAT, so the three matching placeholders must
  // come next in the statement.
  q.addBindValue(stamp.versionOf(wholeGroup(QStringLiteral("CMPINFO"), cmpno)));
  q.addBindValue(stamp.by());
  q.addBindValue(stamp.at());
}

}  // namespace

// Matching is exact and case-sensitive; any other code gives an empty string.
QString amountUnitWord(const QString& amtin) {
  if (amtin == QLatin1String("T")) return QStringLiteral("Thousands");
  if (amtin == QLatin1String("L")) return QStringLiteral("Lacs");
  if (amtin == QLatin1String("C")) return QStringLiteral("Crores");
  return {};
}

std::vector<Company> CompanyTable::all() const {
  return select(db_, {}, {});
}

// No sorting and no cast. The number comes back through toInt, so a stored text that is not a
// plain integer reads as 0.
std::vector<CompanyName> CompanyTable::names() const {
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT cmpno, cmpname FROM CMPINFO"));
  run(q);
  std::vector<CompanyName> out;
  while (q.next()) out.push_back({q.value(0).toInt(), q.value(1).toString()});
  return out;
}

// Returns the first match. Among duplicate numbers that is the first in stored order.
std::optional<Company> CompanyTable::find(int cmpno) const {
  auto v = select(db_, kByNumber, cmpno);
  if (v.empty()) return std::nullopt;
  return v.front();
}

std::optional<Row> CompanyTable::row(int cmpno) const {
  std::vector<Row> v = selectRows(db_, kByNumber, cmpno);
  if (v.empty()) return std::nullopt;
  return std::move(v.front());
}

int CompanyTable::nextNumber() const {
  if (isServer(db_)) return nextServerCompanyNumber(db_);
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT MAX(CAST(cmpno AS INTEGER)) FROM CMPINFO"));
  run(q);
  // MAX over an empty master is NULL, so the first company gets 1. With 1, 2 and 5 stored, the
  // next is 6.
  if (!q.next() || q.value(0).isNull()) return 1;
  return q.value(0).toInt() + 1;
}

void CompanyTable::saveMaster(const Company& c, SaveGuard* guard) const {
  Transaction tx(db_);
  // The version check comes first inside the transaction, so a conflict throws before anything is
  // written.
  const VersionedSave stamp = SaveGuard::check(db_, guard, {wholeGroup(QStringLiteral("CMPINFO"), c.cmpno)});
  QSqlQuery q(db_);
  q.prepare(
      QStringLiteral("UPDATE CMPINFO SET cmpname = ?, cmpadd = ?, amtin = ?, noofyear = ?, cyear = ?, ROWVER = ?, "
                     "CHGBY = ?, CHGAT = ? WHERE CAST(cmpno AS INTEGER) = ?"));
  for (const QVariant& v :
       {QVariant(c.cmpname), QVariant(c.cmpadd), QVariant(c.amtin), QVariant(c.noofyear), QVariant(c.cyear)})
    q.addBindValue(v);
  bindStamp(q, stamp, c.cmpno);
  q.addBindValue(c.cmpno);
  run(q);
  // No row updated means the company is not stored yet. It is inserted under c.cmpno with the same
  // stamp, in the same transaction.
  if (q.numRowsAffected() == 0) insertMaster(c, &stamp);
  tx.commit();
  // The guard learns of the saved version only after the commit succeeded.
  if (guard) guard->saved(stamp);
}

int CompanyTable::saveNew(Company c) const {
  Transaction tx(db_);
  c.cmpno = nextNumber();
  // Inserted without a stamp, so ROWVER starts at 0 and CHGBY and CHGAT are null.
  insertMaster(c);
  tx.commit();
  return c.cmpno;
}

void CompanyTable::insertMaster(const Company& c, const VersionedSave* stamp) const {
  QSqlQuery ins(db_);
  ins.prepare(
      QStringLiteral("INSERT INTO CMPINFO (cmpno, cmpname, cmpadd, amtin, noofyear, cyear, ROWVER, CHGBY, CHGAT) "
                     "VALUES (?,?,?,?,?,?,?,?,?)"));
  ins.addBindValue(c.cmpno);
  ins.addBindValue(c.cmpname);
  ins.addBindValue(c.cmpadd);
  ins.addBindValue(c.amtin);
  ins.addBindValue(c.noofyear);
  ins.addBindValue(c.cyear);
  // Without a stamp, CHGBY and CHGAT are bound as null strings, which keeps nine values for the
  // nine placeholders.
  if (stamp) {
    bindStamp(ins, *stamp, c.cmpno);
  } else {
    ins.addBindValue(0);
    ins.addBindValue(QVariant(QMetaType::fromType<QString>()));
    ins.addBindValue(QVariant(QMetaType::fromType<QString>()));
  }
  run(ins);
}

void CompanyTable::add(const Company& c) const {
  QSqlQuery q(db_);
  // Writes the report options as well, but no version or author columns, and opens no transaction
  // of its own.
  q.prepare(QStringLiteral(
      "INSERT INTO CMPINFO (cmpno, cmpname, cmpadd, amtin, noofyear, cyear, cmptype, osbs, method, figr) "
      "VALUES (?,?,?,?,?,?,?,?,?,?)"));
  for (const QVariant& v :
       {QVariant(c.cmpno), QVariant(c.cmpname), QVariant(c.cmpadd), QVariant(c.amtin), QVariant(c.noofyear),
        QVariant(c.cyear), QVariant(c.cmptype), QVariant(c.osbs), QVariant(c.method), QVariant(c.figr)})
    q.addBindValue(v);
  run(q);
}

void CompanyTable::saveOptions(int cmpno, int cmptype, int osbs, int method, int figr, SaveGuard* guard) const {
  Transaction tx(db_);
  const VersionedSave stamp = SaveGuard::check(db_, guard, {wholeGroup(QStringLiteral("CMPINFO"), cmpno)});
  QSqlQuery q(db_);
  q.prepare(
      QStringLiteral("UPDATE CMPINFO SET cmptype = ?, osbs = ?, method = ?, figr = ?, ROWVER = ?, CHGBY = ?, "
                     "CHGAT = ? WHERE CAST(cmpno AS INTEGER) = ?"));
  q.addBindValue(cmptype);
  q.addBindValue(osbs);
  q.addBindValue(method);
  q.addBindValue(figr);
  bindStamp(q, stamp, cmpno);
  q.addBindValue(cmpno);
  run(q);
  // Unlike saveMaster, a missing company is an error rather than an insert, and the throw comes
  // before commit.
  if (q.numRowsAffected() == 0) throw DbError(QStringLiteral("Company %1 is not in the company master.").arg(cmpno));
  tx.commit();
  if (guard) guard->saved(stamp);
}

}  // namespace fc::data
