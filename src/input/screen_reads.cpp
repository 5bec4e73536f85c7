/*
 * Wraps the company read and the yearly-table read so that a DbError becomes a critical message
 * under the caller's title and an empty optional. This lets a screen tell a failed read from an
 * answer of no rows.
 */
#include "input/screen_reads.h"

#include "data/db_error.h"
#include "data/yearly_table.h"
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

std::optional<std::vector<data::Row>> readStoredRows(entry::AppContext& ctx, const std::string& table, int cmpno,
                                                     const QString& alertTitle, const QString& amtper) {
  try {
    return data::YearlyTable(ctx.db, QString::fromStdString(table)).rows(cmpno, amtper);
  } catch (const data::DbError& e) {
    ctx.messages->ok(QString::fromUtf8(e.what()), alertTitle, entry::MsgIcon::Critical);
    return std::nullopt;
  }
}

std::vector<data::Row> storedRows(entry::AppContext& ctx, const std::string& table, int cmpno,
                                  const QString& alertTitle, const QString& amtper) {
  // This drops that distinction: a failed read and a company without rows both give an empty
  // vector.
  return readStoredRows(ctx, table, cmpno, alertTitle, amtper).value_or(std::vector<data::Row>{});
}

}  // namespace fc::input
