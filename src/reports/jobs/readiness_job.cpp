/*
 * Runs the bank-readiness check for one company or for every company in the file.
 * runReadinessCheck validates the request, then reads the company, its named or default bank
 * profile, its statements and its norm-peak rows inside one read transaction. Every refusal or
 * database error becomes a message, with ran left false. checkEveryCompany reads each table once
 * for all companies, groups the rows by company number and hands each company its own rows,
 * checking it over the years of its operating statement.
 */
#include "reports/jobs/readiness_job.h"

#include <map>

#include "data/all_rows.h"
#include "data/bank_profile_table.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/transaction.h"
#include "reports/jobs/statement_reads.h"

namespace fc::reports {

namespace {

const QString kAlertTitle = QStringLiteral("Velmora's Alert...");

// Rows of every company, by company, in the order the file holds them.
std::map<int, std::vector<core::Record>> byCompany(std::vector<core::Record> rows) {
  // Rows keep their relative order within each company; the company number is read as a double and
  // truncated to an int.
  std::map<int, std::vector<core::Record>> out;
  for (core::Record& r : rows) out[static_cast<int>(r.number("cmpno"))].push_back(std::move(r));
  return out;
}

std::vector<core::Record> take(std::map<int, std::vector<core::Record>>& rows, int cmpno) {
  const auto it = rows.find(cmpno);
  // Moves the company's rows out of the map, so each company's rows are handed over once; a
  // company with no rows gets an empty vector.
  return it == rows.end() ? std::vector<core::Record>{} : std::move(it->second);
}

}  // namespace

ReadinessResult runReadinessCheck(const QSqlDatabase& db, int cmpno, int fromYear, int toYear,
                                  const std::optional<QString>& profile) {
  ReadinessResult result;
  // Every early return goes through refuse, which appends the message and returns the result with
  // ran still false; the icon defaults to an exclamation mark.
  auto refuse = [&result](const QString& text, MessageIcon icon = MessageIcon::Exclamation) {
    result.messages.push_back({text, kAlertTitle, icon});
    return std::move(result);
  };
  // Zero or negative values mean nothing was selected: a fromYear of 0 is refused before anything
  // is read.
  if (cmpno <= 0 || fromYear <= 0 || toYear <= 0) return refuse(QLatin1String(kSelectMessage));
  if (fromYear > toYear) return refuse(QStringLiteral("The From Year must not be after the To Year."));
  try {
    // Held until the try block ends, so every read below happens inside the one transaction.
    const data::ReadTransaction read(db);
    const std::optional<data::Company> company = data::CompanyTable(db).find(cmpno);
    if (!company) return refuse(QLatin1String(kNoCompanyMessage), MessageIcon::None);
    const data::BankProfileTable profiles(db);
    if (profile) {
      std::optional<core::checks::CheckProfile> found = profiles.find(*profile);
      if (!found) return refuse(QStringLiteral("There is no bank profile named \"%1\".").arg(*profile));
      result.profile = std::move(*found);
    } else {
      result.profile = profiles.defaultProfile();
    }
    // The range is set after reading, so the check covers the requested years.
    core::StatementInput in = readStatements(db, *company);
    in.fromYear = fromYear;
    in.toYear = toYear;
    result.findings = core::checks::checkReadiness(in, readNormPeak(db, cmpno), result.profile);
    result.company = company->cmpname.trimmed();
  } catch (const data::DbError& e) {
    return refuse(e.message(), MessageIcon::Critical);
  }
  result.fromYear = fromYear;
  result.toYear = toYear;
  result.ran = true;
  return result;
}

std::vector<CompanyVerdict> checkEveryCompany(const QSqlDatabase& db, const core::checks::CheckProfile& profile) {
  // One query per table for the whole file; OPRSTAT, LIABILITIES and ASSETS are read with the
  // amount filter, ExtraInfo and NormPeak without it.
  const data::ReadTransaction read(db);
  const QString amounts = QStringLiteral("A");
  auto oprstat = byCompany(data::allCompanyRows(db, QStringLiteral("OPRSTAT"), amounts));
  auto liabilities = byCompany(data::allCompanyRows(db, QStringLiteral("LIABILITIES"), amounts));
  auto assets = byCompany(data::allCompanyRows(db, QStringLiteral("ASSETS"), amounts));
  auto extraInfo = byCompany(data::allCompanyRows(db, QStringLiteral("ExtraInfo")));
  auto normPeak = byCompany(data::allCompanyRows(db, QStringLiteral("NormPeak")));
  std::vector<CompanyVerdict> out;
  for (const data::Company& company : data::CompanyTable(db).all()) {
    CompanyVerdict v;
    v.cmpno = company.cmpno;
    v.name = company.cmpname.trimmed();
    core::StatementInput in;
    in.company = companyFacts(company);
    in.oprstat = take(oprstat, company.cmpno);
    in.liabilities = take(liabilities, company.cmpno);
    in.assets = take(assets, company.cmpno);
    in.extraInfo = take(extraInfo, company.cmpno);
    // A company without operating-statement rows is listed with zero years and zero counts and is
    // not checked.
    if (!in.oprstat.empty()) {
      // Ordered by year: the first and last rows give the company's own years.
      in.fromYear = v.fromYear = static_cast<int>(in.oprstat.front().number("year1"));
      in.toYear = v.toYear = static_cast<int>(in.oprstat.back().number("year1"));
      const std::vector<core::checks::Finding> findings =
          core::checks::checkReadiness(in, take(normPeak, company.cmpno), profile);
      v.failures = core::checks::failureCount(findings);
      v.warnings = core::checks::warningCount(findings);
    }
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace fc::reports
