// The bank-readiness check: a company whose statements hold together has no
// finding; each planted fault gives exactly its finding, at its year and line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/checks/readiness_check.h"
#include "core/statements/year_rows.h"
#include "statement_builder.h"

using namespace fc::core;
using namespace fc::core::checks;
using fc::test::statementInput;
using fc::test::yearRow;

namespace {

constexpr int kFirst = 2022;  // 2022 and 2023 actual, 2024 the estimate, 2025 to 2027 projected
constexpr int kLast = 2027;
constexpr int kCurrent = 2024;

// Figures growing eight per cent a year, with the stored totals the check reads.
StatementInput cleanCompany() {
  // Every table gets a row for each year from kFirst to kLast, so any row() call below finds its
  // year.
  StatementInput in = statementInput(kFirst, kLast, 1, kCurrent);
  for (int y = kFirst, i = 0; y <= kLast; ++y, ++i) {
    // gBefore is last year's growth factor. Each year's opening stocks therefore equal the
    // previous year's closing stocks, and opening_stock_not_last_closing breaks exactly that.
    const double g = std::pow(1.08, i);
    const double gBefore = std::pow(1.08, i - 1);
    in.oprstat.push_back(yearRow(y, {{"total1", 1000 * g},
                                     {"total2", 1000 * g},
                                     {"total12", 100 * g},
                                     {"total19", 50},
                                     {"Op_Stk_Process", 40 * gBefore},
                                     {"cls_stk_process", 40 * g},
                                     {"op_stk_goods", 60 * gBefore},
                                     {"cls_stk_goods", 60 * g}}));
    // Net worth 500 + 50i equals OrdSCapital 300 plus SurPlus 200 + 50i. Both totlia and totassets
    // are worth + current + 200, so each year balances exactly.
    const double worth = 500 + 50 * i;
    // Current assets of 600g over current liabilities of 300g keep the current ratio at 2 every
    // year, and netwcap is the 300g difference.
    const double current = 300 * g;
    const double total = worth + current + 200;
    in.liabilities.push_back(yearRow(y, {{"OrdSCapital", 300},
                                         {"SurPlus", 200 + 50 * i},
                                         {"totcurlia", current},
                                         {"outlia", current + 200},
                                         {"totlia", total}}));
    // StkInPro and FinGoods repeat the operating statement's closing stocks, and Receivables stays
    // at 125 per 1000 of sales.
    in.assets.push_back(yearRow(y, {{"StkInPro", 40 * g},
                                    {"FinGoods", 60 * g},
                                    {"Receivables", 125 * g},
                                    {"totcassets", 600 * g},
                                    {"netwcap", 300 * g},
                                    {"tannetworth", worth},
                                    {"totassets", total}}));
    // Each year has capacity 2000 and a 12-month period.
    in.extraInfo.push_back(yearRow(y, {{"icvalue", 2000}, {"acperiod", 12}}));
  }
  return in;
}

// Gives a writable row for the year. The year must be present, since rowOfYear's result is
// dereferenced without a check.
Record& row(std::vector<Record>& rows, int year) {
  return const_cast<Record&>(*rowOfYear(rows, year));
}

void removeYear(std::vector<Record>& rows, int year) {
  // Drops every row of that year, leaving a gap in the table.
  std::erase_if(rows, [year](const Record& r) { return r.number("year1") == year; });
}

struct Planted {
  const char* name;
  // plant edits the clean company in place and may append norm/peak rows, which are passed to the
  // check as its second argument.
  std::function<void(StatementInput&, std::vector<Record>& normPeak)> plant;
  // The remaining fields give the expected finding: its level, its statement and year, and the
  // table and column it points at.
  Level level;
  Statement statement;
  int year;
  const char* table;
  const char* column;
};

class PlantedFault : public testing::TestWithParam<Planted> {};

}  // namespace

TEST(ReadinessCheck, StatementsThatHoldTogetherHaveNoFinding) {
  // Each finding is reported by its own sentence, so a failure shows what was found rather than
  // only a count.
  const std::vector<Finding> findings = checkReadiness(cleanCompany(), {}, CheckProfile{});
  for (const Finding& f : findings) ADD_FAILURE() << f.sentence;
}

TEST_P(PlantedFault, GivesExactlyItsFinding) {
  const Planted& p = GetParam();
  StatementInput in = cleanCompany();
  std::vector<Record> normPeak;
  p.plant(in, normPeak);
  // The input differs from the clean company only by the plant. One change is expected to give
  // exactly one finding, not a run of findings in later years.
  const std::vector<Finding> findings = checkReadiness(in, normPeak, CheckProfile{});
  ASSERT_EQ(findings.size(), 1u);
  const Finding& f = findings.front();
  for (const Finding& extra : findings) SCOPED_TRACE(extra.sentence);
  EXPECT_EQ(f.level, p.level) << f.sentence;
  EXPECT_EQ(f.statement, p.statement) << f.sentence;
  EXPECT_EQ(f.year, p.year) << f.sentence;
  EXPECT_EQ(f.line.table, p.table);
  EXPECT_EQ(f.line.column, p.column);
  EXPECT_FALSE(f.sentence.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ReadinessCheck, PlantedFault,
    testing::Values(
        Planted{"unbalanced_year",
                [](StatementInput& in, auto&) {
                  // 0.01 is enough to count as unbalanced; compare the 0.004 test below.
                  row(in.assets, 2025).set("totassets", row(in.assets, 2025).number("totassets") + 0.01);
                },
                Level::Failure, Statement::Assets, 2025, "ASSETS", "totassets"},
        Planted{"opening_stock_not_last_closing",
                [](StatementInput& in, auto&) { row(in.oprstat, 2026).set("Op_Stk_Process", 1.0); }, Level::Failure,
                Statement::OperatingStatement, 2026, "OPRSTAT", "Op_Stk_Process"},
        Planted{"closing_stock_not_in_balance_sheet",
                [](StatementInput& in, auto&) { row(in.assets, kLast).set("FinGoods", 1.0); }, Level::Failure,
                Statement::OperatingStatement, kLast, "OPRSTAT", "cls_stk_goods"},
        Planted{"reserves_jump", [](StatementInput& in, auto&) { row(in.liabilities, kLast).set("GenReserve", 100.0); },
                Level::Warning, Statement::Liabilities, kLast, "LIABILITIES", "SurPlus"},
        Planted{"sales_leap",
                [](StatementInput& in, auto&) {
                  // Last year's sales rise to 1.5 times their figure. The finding is expected on
                  // dom_sales, not on total2.
                  row(in.oprstat, kLast).set("total2", row(in.oprstat, kLast).number("total2") * 1.5);
                },
                Level::Warning, Statement::OperatingStatement, kLast, "OPRSTAT", "dom_sales"},
        Planted{"margin_jump",
                [](StatementInput& in, auto&) {
                  // Only total12 moves, by 60%, while sales keep their 8% growth.
                  row(in.oprstat, kLast).set("total12", row(in.oprstat, kLast).number("total12") * 1.6);
                },
                Level::Warning, Statement::OperatingStatement, kLast, "OPRSTAT", "total12"},
        Planted{"holding_above_norm",
                [](StatementInput& in, std::vector<Record>& normPeak) {
                  // A norm of 2 for receivables, keyed by the text year 2024 and by company 7, the
                  // company the input carries.
                  normPeak.push_back(Record{{"cmpno", 7.0}, {"year", std::string("2024")}, {"receivables", 2.0}});
                  // 400 of receivables against 2026 sales of 1000 × 1.08^4, about 1360, is far
                  // above the clean company's 125 per 1000.
                  row(in.assets, 2026).set("Receivables", 400.0);
                },
                Level::Warning, Statement::ComparativeStatement, 2026, "ASSETS", "Receivables"},
        Planted{"holding_drifts_without_norm",
                [](StatementInput& in, auto&) { row(in.assets, 2025).set("Receivables", 60.0); }, Level::Warning,
                Statement::ComparativeStatement, 2025, "ASSETS", "Receivables"},
        Planted{"estimate_far_from_actual",
                [](StatementInput& in, auto&) { row(in.oprstat, kCurrent).set("total2", 1300.0); }, Level::Warning,
                Statement::OperatingStatement, kCurrent, "OPRSTAT", "dom_sales"},
        Planted{"current_ratio_low",
                [](StatementInput& in, auto&) { row(in.liabilities, 2026).set("totcurlia", 500 * std::pow(1.08, 4)); },
                Level::Warning, Statement::BankFinance, 2026, "ASSETS", "cratio"},
        Planted{"working_capital_margin_thin",
                [](StatementInput& in, auto&) { row(in.assets, 2025).set("netwcap", 100.0); }, Level::Warning,
                Statement::BankFinance, 2025, "ASSETS", "netwcap"},
        Planted{"outside_liabilities_heavy",
                [](StatementInput& in, auto&) { row(in.liabilities, 2023).set("outlia", 2000.0); }, Level::Warning,
                Statement::Ratios, 2023, "ASSETS", "tolbytnw"},
        Planted{"missing_balance_sheet",
                [](StatementInput& in, auto&) {
                  // Both halves of the 2026 balance sheet are removed, yet one finding on
                  // LIABILITIES totlia is expected, not one per table.
                  removeYear(in.liabilities, 2026);
                  removeYear(in.assets, 2026);
                },
                Level::Warning, Statement::Liabilities, 2026, "LIABILITIES", "totlia"},
        Planted{"missing_extra_information", [](StatementInput& in, auto&) { removeYear(in.extraInfo, 2023); },
                Level::Warning, Statement::ExtraInformation, 2023, "ExtraInfo", "icvalue"},
        Planted{"zero_capacity", [](StatementInput& in, auto&) { row(in.extraInfo, 2025).set("icvalue", 0.0); },
                Level::Warning, Statement::BreakEven, 2025, "ExtraInfo", "icvalue"},
        Planted{"negative_net_worth", [](StatementInput& in, auto&) { row(in.assets, 2023).set("tannetworth", -10.0); },
                Level::Warning, Statement::Ratios, 2023, "LIABILITIES", "nw"}),
    [](const testing::TestParamInfo<Planted>& planted) { return std::string(planted.param.name); });

// A difference the screens show as 0.00 is no difference.
TEST(ReadinessCheck, ADifferenceUnderHalfAHundredthIsNone) {
  StatementInput in = cleanCompany();
  // +0.004 rounds to 0.00 at two decimals, so the year still balances.
  row(in.assets, 2025).set("totassets", row(in.assets, 2025).number("totassets") + 0.004);
  EXPECT_TRUE(checkReadiness(in, {}, CheckProfile{}).empty());
}

// Only the range is checked, and a year before it is still what a year in it carries over from.
TEST(ReadinessCheck, FaultsOutsideTheRangeAreNotFindings) {
  StatementInput in = cleanCompany();
  // kFirst gets a broken balance and kLast loses its extra information. The range then shrinks so
  // that both of those years fall outside it.
  row(in.assets, kFirst).set("totassets", 1.0);
  removeYear(in.extraInfo, kLast);
  in.fromYear = kFirst + 1;
  in.toYear = kLast - 1;
  EXPECT_TRUE(checkReadiness(in, {}, CheckProfile{}).empty());
}

TEST(ReadinessCheck, TheProfileSetsTheThresholds) {
  // Current assets in 2026 are 600 × 1.08^4, so these current liabilities give 600/500.
  StatementInput in = cleanCompany();
  row(in.liabilities, 2026).set("totcurlia", 500 * std::pow(1.08, 4));  // current ratio 1.2
  CheckProfile lenient;
  // Lowering the minimum to 1.1 lets 1.2 pass, so the default minimum lies above 1.2.
  lenient.values["current_ratio_min"] = 1.1;
  EXPECT_TRUE(checkReadiness(in, {}, lenient).empty());
  EXPECT_EQ(failureCount(checkReadiness(in, {}, CheckProfile{})), 0);  // a warning never fails
  // Asking the profile for a key it does not hold throws rather than returning a default.
  EXPECT_THROW(lenient.value("current_ratio"), std::logic_error);
}
