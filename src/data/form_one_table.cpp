#include "data/form_one_table.h"

#include <QSqlQuery>
#include <QVariant>

#include "data/bound_query.h"
#include "data/db_error.h"
#include "data/row.h"
#include "data/row_versions.h"
#include "data/transaction.h"

namespace fc::data {

namespace {

// Who a failed statement is told about.
constexpr const char* kSubject = "Form I";

std::string text(const QVariant& v) {
  return v.toString().toStdString();
}

}  // namespace

core::FormI FormITable::read(int cmpno) const {
  core::FormI form;
  QSqlQuery f = runBound(db_,
                         QStringLiteral("SELECT bank, kind, basis, existing, highest, lowest, outstanding, asondate, "
                                        "proposed FROM FORMI WHERE cmpno = ? ORDER BY lineno"),
                         {cmpno}, kSubject, "be read");
  while (f.next()) {
    core::FormIFacility x;
    x.bank = text(f.value(0));
    x.kind = text(f.value(1));
    // write() stores basis as "F" or "N". On reading, only "N" (case and surrounding blanks
    // ignored) means not fund based, so an empty, NULL or unknown value reads as fund based.
    x.fundBased = f.value(2).toString().trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) != 0;
    x.existing = toNumber(f.value(3));
    x.highest = toNumber(f.value(4));
    x.lowest = toNumber(f.value(5));
    x.outstanding = toNumber(f.value(6));
    x.asOn = text(f.value(7));
    x.proposed = toNumber(f.value(8));
    form.facilities.push_back(std::move(x));
  }
  QSqlQuery a =
      runBound(db_, QStringLiteral("SELECT concern, dealings FROM FORMIASSOC WHERE cmpno = ? ORDER BY lineno"), {cmpno},
               kSubject, "be read");
  while (a.next()) form.associates.push_back({text(a.value(0)), text(a.value(1))});
  return form;
}

void FormITable::write(int cmpno, const core::FormI& form, SaveGuard* guard) const {
  Transaction t(db_);
  const std::vector<RowGroup> groups = {wholeGroup(QStringLiteral("FORMI"), cmpno),
                                        wholeGroup(QStringLiteral("FORMIASSOC"), cmpno)};
  // The check comes before the deletes, so a SaveConflict thrown here leaves the stored rows as
  // they were.
  const VersionedSave stamp = SaveGuard::check(db_, guard, groups);
  runBound(db_, QStringLiteral("DELETE FROM FORMI WHERE cmpno = ?"), {cmpno}, kSubject, "be replaced");
  runBound(db_, QStringLiteral("DELETE FROM FORMIASSOC WHERE cmpno = ?"), {cmpno}, kSubject, "be replaced");
  // Line numbers start again at 1 for each table: ++line gives the first facility lineno 1 and the
  // second 2, so read() returns them in list order.
  int line = 0;
  for (const core::FormIFacility& x : form.facilities)
    runBound(
        db_,
        QStringLiteral("INSERT INTO FORMI (cmpno, lineno, bank, kind, basis, existing, highest, lowest, outstanding, "
                       "asondate, proposed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {cmpno, ++line, QString::fromStdString(x.bank), QString::fromStdString(x.kind),
         x.fundBased ? QStringLiteral("F") : QStringLiteral("N"), x.existing, x.highest, x.lowest, x.outstanding,
         QString::fromStdString(x.asOn), x.proposed},
        kSubject, "be written");
  line = 0;
  for (const core::FormIAssociate& a : form.associates)
    runBound(db_, QStringLiteral("INSERT INTO FORMIASSOC (cmpno, lineno, concern, dealings) VALUES (?, ?, ?, ?)"),
             {cmpno, ++line, QString::fromStdString(a.concern), QString::fromStdString(a.dealings)}, kSubject,
             "be written");
  // Both groups get their new versions inside the same transaction as the rows, so the versions
  // and the figures change together.
  for (const RowGroup& g : groups) stamp.stampRows(db_, g);
  t.commit();
  // The guard takes the new versions only once commit() has returned, not while the transaction
  // can still fail.
  if (guard) guard->saved(stamp);
}

}  // namespace fc::data
