#pragma once
// The bank-readiness check: what a credit officer would question in a
// company's statements, found before the CMA goes to the bank. The screen,
// fincaster-cli, the report forms and the complete CMA's check page all show
// the findings of this one function.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/checks/check_settings.h"
#include "core/figure_key.h"
#include "core/record.h"
#include "core/statements/statement_input.h"

namespace fc::core::checks {

// A company passes when no finding is a failure; warnings are for the user to
// explain or mend, and never stop anything.
enum class Level { Pass, Warning, Failure };

// The statement a finding is about, as the bank reads it.
enum class Statement {
  OperatingStatement,
  Liabilities,
  Assets,
  ExtraInformation,
  NormsPeak,
  ComparativeStatement,
  BankFinance,
  FundsFlow,
  Ratios,
  BreakEven,
};

// The report that prints the statement ("opstat", "maxwc", ...): the name the
// report forms, the complete CMA and the command line know it by.
std::string_view reportName(Statement s);
std::string_view statementCaption(Statement s);
std::string_view levelWord(Level l);

struct Figure {
  std::string label;
  double value = 0;
};

struct Finding {
  Level level = Level::Warning;
  Statement statement = Statement::OperatingStatement;
  int year = 0;       // first calendar year of the financial year
  AnyFigureKey line;  // the stored figure to look at; its table names the input screen
  std::vector<Figure> figures;
  std::string sentence;   // what is wrong, with the figures, in words
  std::string_view rule;  // the name of its rule in checkRules()
};

// The rules, in the order findings are listed; `rule` as the check page and the
// help name it.
struct CheckRule {
  std::string_view name;
  Level level;
  std::string_view rule;
};
const std::vector<CheckRule>& checkRules();

// The company's stored rows (in.oprstat, liabilities, assets, extraInfo for
// every year; `normPeak` its norms and peak rows) checked over in.fromYear to
// in.toYear. Findings come per rule, then by year.
std::vector<Finding> checkReadiness(const StatementInput& in, const std::vector<Record>& normPeak,
                                    const CheckProfile& profile);

int failureCount(const std::vector<Finding>& findings);
int warningCount(const std::vector<Finding>& findings);

}  // namespace fc::core::checks
