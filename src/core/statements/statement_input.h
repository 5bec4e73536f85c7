#pragma once
// What every computed statement reads: the company's facts, the chosen range of
// years and its stored "A" rows. The report job fills it from the database; the
// computations are pure functions of it.
#include <string>
#include <vector>

#include "core/lending_settings.h"
#include "core/record.h"
#include "core/statements/form_one.h"
#include "core/statements/term_loans.h"

namespace fc::core {

struct CompanyFacts {
  int cmpno = 0;
  std::string cmpname;
  std::string cmpadd;
  std::string amtin;  // "T", "L" or "C"
  int noofyear = 0;
  int cyear = 0;
  int cmptype = 0;  // 1 existing, 2 new
  int osbs = 0;
  int method = 0;
  int figr = 0;  // 1: two decimals, else whole units
};

// The two stress cases of the sensitivity analysis, in percent: case 1 lowers
// sales with the raw materials, spares and power they carry; case 2 makes raw
// materials dearer.
struct SensitivityCases {
  double salesLowerPercent = 10;
  double rawDearerPercent = 10;
};

struct StatementInput {
  CompanyFacts company;
  int fromYear = 0;  // the range the user chose, both ends included
  int toYear = 0;
  // The company's "A" rows of each table, every year, ordered by year1.
  std::vector<Record> oprstat;
  std::vector<Record> liabilities;
  std::vector<Record> assets;
  std::vector<Record> extraInfo;
  // Rows of report tables computed earlier in the same job (the calculation
  // area feeds the comparative statement and the sensitivity analysis).
  std::vector<Record> calcArea;
  SensitivityCases sensitivity;
  // The company's term loans, amounts in rupees, and the bank's settings.
  std::vector<TermLoan> termLoans;
  FormI formI;
  LendingSettings lending;
};

}  // namespace fc::core
