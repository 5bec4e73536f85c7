#pragma once
// A company's stored statements as the computations and the readiness check
// read them. The caller holds the read transaction that makes them one picture.
#include <QSqlDatabase>
#include <vector>

#include "core/record.h"
#include "core/statements/statement_input.h"
#include "data/company_table.h"

namespace fc::reports {

core::CompanyFacts companyFacts(const data::Company& c);

// The company's facts and its "A" rows of every yearly table, every year; the
// range is left for the caller to set. Throws DbError.
core::StatementInput readStatements(const QSqlDatabase& db, const data::Company& company);

// The company's norms and peak rows. Throws DbError.
std::vector<core::Record> readNormPeak(const QSqlDatabase& db, int cmpno);

}  // namespace fc::reports
