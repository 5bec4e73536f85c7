#include "data/bank_profile_table.h"

#include <QSqlError>
#include <QSqlQuery>

#include "data/db_error.h"
#include "data/row.h"
#include "data/transaction.h"

namespace fc::data {

namespace {

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values, const char* what) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec())
    throw DbError(QStringLiteral("The bank profiles could not %1: %2").arg(QLatin1String(what), q.lastError().text()));
  return q;
}

}  // namespace

std::vector<core::checks::CheckProfile> BankProfileTable::all() const {
  std::vector<core::checks::CheckProfile> out;
  QSqlQuery names =
      run(db_, QStringLiteral("SELECT NAME FROM BANKPROFILE ORDER BY ISDEFAULT DESC, NAME"), {}, "be read");
  while (names.next()) {
    core::checks::CheckProfile p;
    p.name = names.value(0).toString().toStdString();
    out.push_back(std::move(p));
  }
  QSqlQuery values = run(db_, QStringLiteral("SELECT NAME, SETTING, FIGURE FROM PROFILEVALUE"), {}, "be read");
  while (values.next()) {
    const std::string name = values.value(0).toString().toStdString();
    for (core::checks::CheckProfile& p : out)
      if (p.name == name) p.values[values.value(1).toString().toStdString()] = toNumber(values.value(2));
  }
  return out;
}

core::checks::CheckProfile BankProfileTable::defaultProfile() const {
  std::vector<core::checks::CheckProfile> stored = all();
  return stored.empty() ? core::checks::CheckProfile{} : std::move(stored.front());
}

std::optional<core::checks::CheckProfile> BankProfileTable::find(const QString& name) const {
  for (core::checks::CheckProfile& p : all())
    if (QString::fromStdString(p.name).compare(name.trimmed(), Qt::CaseInsensitive) == 0) return std::move(p);
  return std::nullopt;
}

void BankProfileTable::save(const core::checks::CheckProfile& profile, bool makeDefault) const {
  const QString name = QString::fromStdString(profile.name).trimmed();
  if (name.isEmpty()) throw DbError(QStringLiteral("A bank profile needs a name."));
  Transaction tx(db_);
  QSqlQuery had = run(db_, QStringLiteral("SELECT ISDEFAULT FROM BANKPROFILE WHERE NAME = ?"), {name}, "be read");
  const bool wasDefault = had.next() && had.value(0).toInt() == 1;
  had.finish();
  run(db_, QStringLiteral("DELETE FROM PROFILEVALUE WHERE NAME = ?"), {name}, "be written");
  run(db_, QStringLiteral("DELETE FROM BANKPROFILE WHERE NAME = ?"), {name}, "be written");
  if (makeDefault) run(db_, QStringLiteral("UPDATE BANKPROFILE SET ISDEFAULT = 0"), {}, "be written");
  run(db_, QStringLiteral("INSERT INTO BANKPROFILE (NAME, ISDEFAULT) VALUES (?, ?)"),
      {name, makeDefault || wasDefault ? 1 : 0}, "be written");
  for (const core::checks::CheckSetting& s : core::checks::profileSettings())
    run(db_, QStringLiteral("INSERT INTO PROFILEVALUE (NAME, SETTING, FIGURE) VALUES (?, ?, ?)"),
        {name, QString::fromUtf8(s.key.data(), static_cast<qsizetype>(s.key.size())), profile.value(s.key)},
        "be written");
  tx.commit();
}

void BankProfileTable::remove(const QString& name) const {
  Transaction tx(db_);
  run(db_, QStringLiteral("DELETE FROM PROFILEVALUE WHERE NAME = ?"), {name}, "be written");
  run(db_, QStringLiteral("DELETE FROM BANKPROFILE WHERE NAME = ?"), {name}, "be written");
  tx.commit();
}

}  // namespace fc::data
