#pragma once
// What an input screen reads as it loads the chosen company: the company, which
// may have gone since the company list was filled, and its stored rows. A read
// the database does not answer is told under the screen's alert title and
// counts as finding nothing.
#include <QString>
#include <optional>
#include <vector>

#include "data/company_table.h"
#include "data/row.h"
#include "entry/app_context.h"

namespace fc::input {

// The company numbered cmpno; none when it is gone or cannot be read.
std::optional<data::Company> findCompany(entry::AppContext& ctx, int cmpno, const QString& alertTitle);

// The company's rows of a yearly table, only those of one AMTPER kind when amtper is given.
// None when the database did not answer: a screen must then not offer to save
// over rows it could not see.
std::optional<std::vector<data::Row>> readStoredRows(entry::AppContext& ctx, const std::string& table, int cmpno,
                                                     const QString& alertTitle, const QString& amtper = {});
// The same, with a read the database did not answer counting as no rows.
std::vector<data::Row> storedRows(entry::AppContext& ctx, const std::string& table, int cmpno,
                                  const QString& alertTitle, const QString& amtper = {});

}  // namespace fc::input
