#pragma once
// Companies with plausible figures on every line of the operating statement,
// liabilities, assets and extra information, for report tests and benchmarks.
// Totals are worked out the way the input screens store them.
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "core/record.h"
#include "core/statements/form_one.h"
#include "core/statements/term_loans.h"

namespace fc::test {

struct FixtureCompany {
  int cmpno = 1;
  QString name = QStringLiteral("Asha Textiles Ltd");
  int cyear = 2007;
  int noofyear = 3;  // years cyear - 2 to cyear + noofyear
  int figr = 1;
  double scale = 1.0;
  bool percentRows = true;  // also write 'P' rows, which no report may read
  bool lastYearWithoutExtraInfo = true;
  std::vector<core::TermLoan> termLoans;  // numbered from 1 as written
  core::FormI formI;
};

struct FixtureRows {
  core::Record cmpinfo;
  std::vector<core::Record> oprstat, liabilities, assets, extraInfo, normPeak;
};

FixtureRows fixtureRows(const FixtureCompany& c);

// Writes the companies in one transaction, one prepared statement per table.
void insertCompanies(QSqlDatabase db, const std::vector<FixtureCompany>& companies);

// The golden-test fixture: company 1 (current year 2007, years 2005 to 2010,
// two decimals, an EMI loan and a quarterly equal-principal loan with a
// moratorium, and a Form I) and company 2 (current year 2008, whole units, one
// EMI loan, no Form I).
std::vector<FixtureCompany> standardCompanies();

}  // namespace fc::test
