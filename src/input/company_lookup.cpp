/*
 * Reads one company row through CompanyTable. A database error becomes a critical message under
 * the caller's title and an empty result, just as a missing company does.
 */
#include "input/company_lookup.h"

#include "data/db_error.h"
#include "entry/messages.h"

namespace fc::input {

std::optional<data::Company> findCompany(entry::AppContext& ctx, int cmpno, const QString& alertTitle) {
  try {
    return data::CompanyTable(ctx.db).find(cmpno);
  } catch (const data::DbError& e) {
    ctx.messages->ok(QString::fromUtf8(e.what()), alertTitle, entry::MsgIcon::Critical);
    return std::nullopt;
  }
}

}  // namespace fc::input
