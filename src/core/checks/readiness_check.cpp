/*
 * Maps the finding enums to their report names, captions and words, holds the ordered table of
 * rules, and runs the whole check. checkReadiness builds one CheckContext over the company's rows,
 * the norm rows, the profile and an empty findings vector. It then calls each rule function in
 * table order. Before each call it sets the context's rule name, so every finding that rule adds
 * through CheckContext::add carries it. The rule functions, defined in the structure and trend
 * files, share the context and differ only in what they read from it.
 */
#include "core/checks/readiness_check.h"

#include <algorithm>
#include <iterator>

#include "core/checks/check_context.h"
#include "core/report/indian_format.h"
#include "core/statements/year_rows.h"
#include "core/year_columns.h"

namespace fc::core::checks {

// ComparativeStatement prints through "currentassets" and BankFinance through "maxwc", so the
// report name need not echo the enumerator.
std::string_view reportName(Statement s) {
  switch (s) {
    case Statement::OperatingStatement:
      return "opstat";
    case Statement::Liabilities:
      return "liabilities";
    case Statement::Assets:
      return "assets";
    case Statement::ExtraInformation:
      return "extrainfo";
    case Statement::NormsPeak:
      return "normspeak";
    case Statement::ComparativeStatement:
      return "currentassets";
    case Statement::BankFinance:
      return "maxwc";
    case Statement::FundsFlow:
      return "fundsflow";
    case Statement::Ratios:
      return "ratios";
    case Statement::BreakEven:
      return "breakeven";
  }
  // Reached only for a value outside the enumerators, and then gives an empty view, as do the two
  // functions below.
  return {};
}

std::string_view statementCaption(Statement s) {
  switch (s) {
    case Statement::OperatingStatement:
      return "Operating Statement";
    case Statement::Liabilities:
      return "Liabilities";
    case Statement::Assets:
      return "Assets";
    case Statement::ExtraInformation:
      return "Extra Information";
    case Statement::NormsPeak:
      return "Norms & Peak Levels";
    case Statement::ComparativeStatement:
      return "Comparative Statement";
    case Statement::BankFinance:
      return "Bank Finance";
    case Statement::FundsFlow:
      return "Funds Flow";
    case Statement::Ratios:
      return "Ratios";
    case Statement::BreakEven:
      return "Break-Even";
  }
  return {};
}

std::string_view levelWord(Level l) {
  switch (l) {
    case Level::Pass:
      return "pass";
    case Level::Warning:
      return "warning";
    case Level::Failure:
      return "failure";
  }
  return {};
}

// The table is built once, on the first call. The returned reference and the string views in it
// stay valid for the rest of the run, which is what lets Finding::rule hold a view of a rule name.
const std::vector<CheckRule>& checkRules() {
  static const std::vector<CheckRule> rules = {
      {"Balance sheet balances", Level::Failure,
       "Total assets equal total liabilities in every year with a balance sheet (a difference of 0.005 or more "
       "fails)."},
      {"Opening stocks carry over", Level::Failure,
       "Each year's opening stocks in process and of finished goods equal the previous year's closing stocks."},
      {"Closing stocks agree", Level::Failure,
       "The closing stocks of the operating statement equal the stocks in process and finished goods of the assets."},
      {"Reserves follow the retained profit", Level::Warning,
       "The change in reserves and surplus equals the year's retained profit."},
      {"Every year entered", Level::Warning,
       "Each year of the range has an operating statement, a balance sheet and extra information."},
      {"Current ratio", Level::Warning, "The current ratio of each projected year is at least the profile's minimum."},
      {"Working capital margin", Level::Warning,
       "Net working capital of each projected year is at least the profile's share of current assets."},
      {"Outside liabilities to net worth", Level::Warning,
       "Total outside liabilities over tangible net worth are at most the profile's maximum."},
      {"Holding periods", Level::Warning,
       "From the current year on, holding periods stay within the norms, or near the last actual year without norms."},
      {"Projected sales growth", Level::Warning,
       "Projected sales growth is not above the compound growth of the actual years by more than the profile allows."},
      {"Operating profit margin", Level::Warning,
       "The operating profit margin does not jump from one year to the next by more than the profile allows."},
      {"Estimate against actual", Level::Warning,
       "The current year's estimated sales stay near the sales of the last actual year."},
      {"Sound bases", Level::Warning,
       "No ratio or percentage rests on a zero, missing or negative base (sales, capacity, net worth)."},
  };
  return rules;
}

// Each accessor looks up the stored row of one table for a calendar year; the rules take a null
// result to mean the year was not entered.
const Record* CheckContext::oprstat(int year) const {
  return rowOfYear(in.oprstat, year);
}
const Record* CheckContext::liabilities(int year) const {
  return rowOfYear(in.liabilities, year);
}
const Record* CheckContext::assets(int year) const {
  return rowOfYear(in.assets, year);
}
const Record* CheckContext::extraInfo(int year) const {
  return rowOfYear(in.extraInfo, year);
}

// Scans every stored operating statement, not only those in fromYear..toYear, for the latest
// actual year; gives 0 when there is none, which checkHoldingPeriods tests for.
int CheckContext::lastActualYear() const {
  int last = 0;
  for (const Record& r : in.oprstat) {
    const int year = static_cast<int>(r.number("year1"));
    if (isActual(year) && year > last) last = year;
  }
  return last;
}

// Stamps the finding with `rule`, the name checkReadiness set before calling the current rule, so
// findings come grouped by rule.
void CheckContext::add(Level level, Statement statement, int year, AnyFigureKey line, std::vector<Figure> figures,
                       std::string sentence) const {
  out.push_back({level, statement, year, line, std::move(figures), std::move(sentence), rule});
}

std::string yearText(int year) {
  return yearLabel(year);
}

std::string amountText(double value) {
  return formatIndian(value, 2);
}

// Same two-decimal Indian grouping as amountText; the rules use it for ratios, months and
// percentages rather than amounts.
std::string plainText(double value) {
  return formatIndian(value, 2);
}

std::vector<Finding> checkReadiness(const StatementInput& in, const std::vector<Record>& normPeak,
                                    const CheckProfile& profile) {
  // In the order of checkRules().
  static constexpr void (*kRules[])(const CheckContext&) = {
      checkBalance,        checkStockCarryOver, checkClosingStocks,        checkReserves,
      checkYearsEntered,   checkCurrentRatio,   checkWorkingCapitalMargin, checkOutsideLiabilities,
      checkHoldingPeriods, checkSalesGrowth,    checkMarginJumps,          checkEstimate,
      checkBases};
  // Index i of kRules is paired with checkRules()[i] by position; the assert fixes the count at
  // the thirteen rows of the rule table.
  static_assert(std::size(kRules) == 13);
  std::vector<Finding> out;
  // The trailing {} leaves the rule name empty until the loop sets it.
  CheckContext c{in, normPeak, profile, out, {}};
  for (std::size_t i = 0; i < std::size(kRules); ++i) {
    // Set before each call so add() stamps the right name; findings are thus listed rule by rule,
    // in table order.
    c.rule = checkRules()[i].name;
    kRules[i](c);
  }
  return out;
}

// Warnings are counted separately below; a company passes when this gives 0.
int failureCount(const std::vector<Finding>& findings) {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.level == Level::Failure; }));
}

int warningCount(const std::vector<Finding>& findings) {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.level == Level::Warning; }));
}

}  // namespace fc::core::checks
