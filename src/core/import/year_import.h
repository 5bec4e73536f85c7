#pragma once
// A year's figures from mapped ledgers: the checks made before anything is
// written, and the "A" rows of the operating statement, liabilities and
// assets computed through their definitions as the input screens compute them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/import/ledger_mapping.h"
#include "core/record.h"

namespace fc::core::import {

// Rupees in one unit of the company's figures ("T" thousands, "L" lacs, "C"
// crores); 0 for a code that is none of them.
double rupeesPerUnit(std::string_view amtin);

struct YearImportInput {
  int cmpno = 0;
  int year = 0;
  int cyear = 0;  // the company's current year, for the period texts
  double rupeesPerUnit = 100000;
  // The closing stock in rupees when the books do not carry it (no ledger
  // under Stock-in-Hand); it counts as raw materials.
  std::optional<double> closingStock;
  // Rupees of the term loans that fall due within the next year: they leave
  // the term loans for the current liabilities' instalments line.
  std::optional<double> instalmentsDue;
  // The company's stored operating statement row of the year before, for the
  // growth of net sales; nullptr: none.
  const Record* previousOprstat = nullptr;
};

struct YearImport {
  // Refusals: nothing may be written while either is set.
  double trialBalanceDifference = 0;    // debits less credits, rupees
  std::vector<std::string> unmapped;    // ledgers with a balance and no line
  std::vector<std::string> warnings;    // written anyway
  double balanceSheetDifference = 0;    // total assets less total liabilities, company unit
  bool booksClosed = true;              // no income or expense ledger holds a balance
  Record oprstat, liabilities, assets;  // the "A" rows, computed

  bool refused() const { return !unmapped.empty() || trialBalanceDifference != 0; }
};

YearImport importYear(const std::vector<MappedLedger>& ledgers, const YearImportInput& in);

}  // namespace fc::core::import
