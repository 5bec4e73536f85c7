#pragma once
// Every company's rows of a yearly table in one query, for a check of the
// whole file: a query per company would cost more than the check itself.
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "core/record.h"

namespace fc::data {

// The rows (of kind `amtper` when given) ordered by company and year, as the
// computations read them. Throws DbError.
std::vector<core::Record> allCompanyRows(const QSqlDatabase& db, const QString& table, const QString& amtper = {});

}  // namespace fc::data
