#pragma once
// The chosen company, read afresh as an input screen loads it: it may have
// gone since the company list was filled, or the database may not answer.
#include <QString>
#include <optional>

#include "data/company_table.h"
#include "entry/app_context.h"

namespace fc::input {

// The company numbered cmpno; none when it is gone, or when it cannot be read
// (and then the reason is shown under alertTitle).
std::optional<data::Company> findCompany(entry::AppContext& ctx, int cmpno, const QString& alertTitle);

}  // namespace fc::input
