/*
 * Reads and writes the bank profiles across the two tables BANKPROFILE and PROFILEVALUE. all()
 * joins them in memory, and defaultProfile() and find() both start from it. save() and remove()
 * each change both tables inside one transaction.
 */
#include "data/bank_profile_table.h"

#include <QSqlQuery>

#include "data/bound_query.h"
#include "data/db_error.h"
#include "data/row.h"
#include "data/transaction.h"

namespace fc::data {

namespace {

// Who a failed statement is told about.
constexpr const char* kSubject = "The bank profiles";

}  // namespace

// Two queries: the names, with the marked one first, then every value, which is attached to the
// profile of the same name. A value whose name has no BANKPROFILE row is dropped.
std::vector<core::checks::CheckProfile> BankProfileTable::all() const {
  std::vector<core::checks::CheckProfile> out;
  QSqlQuery names = runBound(db_, QStringLiteral("SELECT NAME FROM BANKPROFILE ORDER BY ISDEFAULT DESC, NAME"), {},
                             kSubject, "be read");
  while (names.next()) {
    core::checks::CheckProfile p;
    p.name = names.value(0).toString().toStdString();
    out.push_back(std::move(p));
  }
  QSqlQuery values =
      runBound(db_, QStringLiteral("SELECT NAME, SETTING, FIGURE FROM PROFILEVALUE"), {}, kSubject, "be read");
  while (values.next()) {
    const std::string name = values.value(0).toString().toStdString();
    for (core::checks::CheckProfile& p : out)
      if (p.name == name) p.values[values.value(1).toString().toStdString()] = toNumber(values.value(2));
  }
  return out;
}

core::checks::CheckProfile BankProfileTable::defaultProfile() const {
  std::vector<core::checks::CheckProfile> stored = all();
  // With no stored profile, a default-constructed CheckProfile is returned.
  return stored.empty() ? core::checks::CheckProfile{} : std::move(stored.front());
}

std::optional<core::checks::CheckProfile> BankProfileTable::find(const QString& name) const {
  // The stored name is compared as it is and the asked name trimmed; the first match wins.
  for (core::checks::CheckProfile& p : all())
    if (QString::fromStdString(p.name).compare(name.trimmed(), Qt::CaseInsensitive) == 0) return std::move(p);
  return std::nullopt;
}

void BankProfileTable::save(const core::checks::CheckProfile& profile, bool makeDefault) const {
  // The name is trimmed before use, so " A " is saved as "A".
  const QString name = QString::fromStdString(profile.name).trimmed();
  if (name.isEmpty()) throw DbError(QStringLiteral("A bank profile needs a name."));
  Transaction tx(db_);
  QSqlQuery had =
      runBound(db_, QStringLiteral("SELECT ISDEFAULT FROM BANKPROFILE WHERE NAME = ?"), {name}, kSubject, "be read");
  // Read before the deletes, so replacing the default profile keeps its mark; finish() releases
  // the query first.
  const bool wasDefault = had.next() && had.value(0).toInt() == 1;
  had.finish();
  runBound(db_, QStringLiteral("DELETE FROM PROFILEVALUE WHERE NAME = ?"), {name}, kSubject, "be written");
  runBound(db_, QStringLiteral("DELETE FROM BANKPROFILE WHERE NAME = ?"), {name}, kSubject, "be written");
  // Clears the mark on every row before the insert sets it on this one.
  if (makeDefault) runBound(db_, QStringLiteral("UPDATE BANKPROFILE SET ISDEFAULT = 0"), {}, kSubject, "be written");
  runBound(db_, QStringLiteral("INSERT INTO BANKPROFILE (NAME, ISDEFAULT) VALUES (?, ?)"),
           {name, makeDefault || wasDefault ? 1 : 0}, kSubject, "be written");
  // Only the keys of profileSettings() are written, one row each, with profile.value() supplying
  // the figure.
  for (const core::checks::CheckSetting& s : core::checks::profileSettings())
    runBound(db_, QStringLiteral("INSERT INTO PROFILEVALUE (NAME, SETTING, FIGURE) VALUES (?, ?, ?)"),
             {name, QString::fromUtf8(s.key.data(), static_cast<qsizetype>(s.key.size())), profile.value(s.key)},
             kSubject, "be written");
  // Nothing is committed when a statement before this throws.
  tx.commit();
}

// The name is used exactly, untrimmed; an unknown name deletes nothing and raises no error.
void BankProfileTable::remove(const QString& name) const {
  Transaction tx(db_);
  runBound(db_, QStringLiteral("DELETE FROM PROFILEVALUE WHERE NAME = ?"), {name}, kSubject, "be written");
  runBound(db_, QStringLiteral("DELETE FROM BANKPROFILE WHERE NAME = ?"), {name}, kSubject, "be written");
  tx.commit();
}

}  // namespace fc::data
