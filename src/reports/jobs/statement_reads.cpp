/*
 * Turns a company's stored rows into the plain records the computations take. Each yearly table is
 * read through YearlyTable and every row is converted with toRecord, while the company's own
 * fields are copied into CompanyFacts as standard strings. readStatements gathers four tables into
 * one input, and readNormPeak reads a single table on its own.
 */
#include "reports/jobs/statement_reads.h"

#include "data/row.h"
#include "data/yearly_table.h"

namespace fc::reports {

namespace {

std::vector<core::Record> records(const QSqlDatabase& db, const char* table, int cmpno, const QString& amtper) {
  std::vector<core::Record> out;
  for (const data::Row& r : data::YearlyTable(db, QLatin1String(table)).rows(cmpno, amtper))
    out.push_back(data::toRecord(r));
  return out;
}

}  // namespace

core::CompanyFacts companyFacts(const data::Company& c) {
  core::CompanyFacts f;
  f.cmpno = c.cmpno;
  f.cmpname = c.cmpname.toStdString();
  f.cmpadd = c.cmpadd.toStdString();
  f.amtin = c.amtin.toStdString();
  f.noofyear = c.noofyear;
  f.cyear = c.cyear;
  f.cmptype = c.cmptype;
  f.osbs = c.osbs;
  f.method = c.method;
  f.figr = c.figr;
  return f;
}

core::StatementInput readStatements(const QSqlDatabase& db, const data::Company& company) {
  core::StatementInput in;
  in.company = companyFacts(company);
  // Only the amount rows ("A") of the three statement tables are read; ExtraInfo, like NormPeak,
  // is read with an empty amtper.
  const QString amounts = QStringLiteral("A");
  in.oprstat = records(db, "OPRSTAT", company.cmpno, amounts);
  in.liabilities = records(db, "LIABILITIES", company.cmpno, amounts);
  in.assets = records(db, "ASSETS", company.cmpno, amounts);
  in.extraInfo = records(db, "ExtraInfo", company.cmpno, {});
  return in;
}

std::vector<core::Record> readNormPeak(const QSqlDatabase& db, int cmpno) {
  return records(db, "NormPeak", cmpno, {});
}

}  // namespace fc::reports
