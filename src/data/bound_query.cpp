/*
 * Prepares the statement, binds the values by position, executes it, and returns the query, or
 * throws a DbError made from the subject, verb and sqlProblem().
 */
#include "data/bound_query.h"

#include <QSqlError>

#include "data/db_error.h"

namespace fc::data {

QSqlQuery runBound(const QSqlDatabase& db, const QString& sql, const QVariantList& values, const char* subject,
                   const char* what) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec())
    throw DbError(QStringLiteral("%1 could not %2: %3")
                      .arg(QLatin1String(subject), QLatin1String(what), sqlProblem(q.lastError())));
  return q;
}

}  // namespace fc::data
