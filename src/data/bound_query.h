#pragma once
// The one way the gateways run a statement with values: prepared, every value
// bound, executed, and a failure told in words a user can act on.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace fc::data {

// Runs `sql` on `db` with `values` bound in order, forward only. On failure
// throws DbError "<subject> could not <what>: <the database's reason>", e.g.
// "The term loans could not be read: the disk is full ...".
QSqlQuery runBound(const QSqlDatabase& db, const QString& sql, const QVariantList& values, const char* subject,
                   const char* what);

}  // namespace fc::data
