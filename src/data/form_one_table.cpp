#include "data/form_one_table.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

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
    throw DbError(QStringLiteral("Form I could not %1: %2").arg(QLatin1String(what), sqlProblem(q.lastError())));
  return q;
}

std::string text(const QVariant& v) {
  return v.toString().toStdString();
}

}  // namespace

core::FormI FormITable::read(int cmpno) const {
  core::FormI form;
  QSqlQuery f = run(db_,
                    QStringLiteral("SELECT bank, kind, basis, existing, highest, lowest, outstanding, asondate, "
                                   "proposed FROM FORMI WHERE cmpno = ? ORDER BY lineno"),
                    {cmpno}, "be read");
  while (f.next()) {
    core::FormIFacility x;
    x.bank = text(f.value(0));
    x.kind = text(f.value(1));
    x.fundBased = f.value(2).toString().trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) != 0;
    x.existing = toNumber(f.value(3));
    x.highest = toNumber(f.value(4));
    x.lowest = toNumber(f.value(5));
    x.outstanding = toNumber(f.value(6));
    x.asOn = text(f.value(7));
    x.proposed = toNumber(f.value(8));
    form.facilities.push_back(std::move(x));
  }
  QSqlQuery a = run(db_, QStringLiteral("SELECT concern, dealings FROM FORMIASSOC WHERE cmpno = ? ORDER BY lineno"),
                    {cmpno}, "be read");
  while (a.next()) form.associates.push_back({text(a.value(0)), text(a.value(1))});
  return form;
}

void FormITable::write(int cmpno, const core::FormI& form) const {
  Transaction t(db_);
  run(db_, QStringLiteral("DELETE FROM FORMI WHERE cmpno = ?"), {cmpno}, "be replaced");
  run(db_, QStringLiteral("DELETE FROM FORMIASSOC WHERE cmpno = ?"), {cmpno}, "be replaced");
  int line = 0;
  for (const core::FormIFacility& x : form.facilities)
    run(db_,
        QStringLiteral("INSERT INTO FORMI (cmpno, lineno, bank, kind, basis, existing, highest, lowest, outstanding, "
                       "asondate, proposed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {cmpno, ++line, QString::fromStdString(x.bank), QString::fromStdString(x.kind),
         x.fundBased ? QStringLiteral("F") : QStringLiteral("N"), x.existing, x.highest, x.lowest, x.outstanding,
         QString::fromStdString(x.asOn), x.proposed},
        "be written");
  line = 0;
  for (const core::FormIAssociate& a : form.associates)
    run(db_, QStringLiteral("INSERT INTO FORMIASSOC (cmpno, lineno, concern, dealings) VALUES (?, ?, ?, ?)"),
        {cmpno, ++line, QString::fromStdString(a.concern), QString::fromStdString(a.dealings)}, "be written");
  t.commit();
}

}  // namespace fc::data
