#pragma once
// What the rules of the readiness check share: the company's rows by year,
// where a year stands (actual, estimate, projection) and how a finding is told.
#include <string>
#include <vector>

#include "core/checks/readiness_check.h"
#include "core/record.h"
#include "core/statements/statement_input.h"

namespace fc::core::checks {

// A difference the screens show as 0.00 is none.
inline constexpr double kShownAsZero = 0.005;

struct CheckContext {
  const StatementInput& in;
  const std::vector<Record>& normPeak;
  const CheckProfile& profile;
  std::vector<Finding>& out;
  std::string_view rule;  // the rule at work, named in its findings

  const Record* oprstat(int year) const;
  const Record* liabilities(int year) const;
  const Record* assets(int year) const;
  const Record* extraInfo(int year) const;
  // The balance sheet of a year: both halves stored.
  bool hasBalanceSheet(int year) const { return liabilities(year) && assets(year); }
  bool isProjected(int year) const { return year > in.company.cyear; }
  bool isActual(int year) const { return year < in.company.cyear; }
  // The last actual year with an operating statement; 0 when there is none.
  int lastActualYear() const;

  void add(Level level, Statement statement, int year, AnyFigureKey line, std::vector<Figure> figures,
           std::string sentence) const;
};

// "2025-2026"
std::string yearText(int year);
// A figure as the prints show it: Indian grouping, two decimals.
std::string amountText(double value);
// A percentage or ratio with two decimals.
std::string plainText(double value);

// The rules, each adding its findings in year order.
void checkBalance(const CheckContext& c);
void checkStockCarryOver(const CheckContext& c);
void checkClosingStocks(const CheckContext& c);
void checkReserves(const CheckContext& c);
void checkYearsEntered(const CheckContext& c);
void checkCurrentRatio(const CheckContext& c);
void checkWorkingCapitalMargin(const CheckContext& c);
void checkOutsideLiabilities(const CheckContext& c);
void checkHoldingPeriods(const CheckContext& c);
void checkSalesGrowth(const CheckContext& c);
void checkMarginJumps(const CheckContext& c);
void checkEstimate(const CheckContext& c);
void checkBases(const CheckContext& c);

}  // namespace fc::core::checks
