/*
 * Tests Form I. facilityFromTexts turns the typed texts of one credit facility into a std::variant
 * that holds either a FormIFacility or a message string. formIPrintRows lays out the facilities,
 * the totals and the associate lines as Records. typed() is the one valid fund-based facility;
 * each refusal case spoils one of its fields and expects a message holding a given word. The print
 * test builds three facilities and one associate, then checks that fund-based and non-fund-based
 * figures are totalled apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/statements/form_one.h"

using namespace fc::core;

namespace {

FormIFacilityTexts typed() {
  // The amounts read as existing 40, highest 38.5, lowest 12, outstanding 35.25 and proposed 60.
  // The true flag makes the facility fund based. The date 31/3/2026 is read back padded as
  // 31/03/2026.
  return {"State Bank of India", "Cash credit", true, "40", "38.5", "12", "35.25", "31/3/2026", "60"};
}

TEST(FormI, ATypedFacilityReads) {
  const auto f = facilityFromTexts(typed());
  ASSERT_TRUE(std::holds_alternative<FormIFacility>(f));
  const FormIFacility& x = std::get<FormIFacility>(f);
  EXPECT_DOUBLE_EQ(x.highest, 38.5);
  EXPECT_EQ(x.asOn, "31/03/2026");
  EXPECT_TRUE(isWorkingCapitalLimit(x));
}

// Each parameter pairs a word the message must contain with a captureless lambda. Unary + turns
// that lambda into a function pointer, and the function spoils one field of typed().
class FormIRefuses : public ::testing::TestWithParam<std::pair<const char*, void (*)(FormIFacilityTexts&)>> {};

TEST_P(FormIRefuses, WithAMessage) {
  FormIFacilityTexts t = typed();
  GetParam().second(t);
  const auto f = facilityFromTexts(t);
  ASSERT_TRUE(std::holds_alternative<std::string>(f));
  EXPECT_NE(std::get<std::string>(f).find(GetParam().first), std::string::npos) << std::get<std::string>(f);
}

// The refused texts are a bank name of blanks only, a negative amount, an amount in exponent form,
// an impossible date, and a lowest figure of 50 above the highest of 38.5.
INSTANTIATE_TEST_SUITE_P(Texts, FormIRefuses,
                         ::testing::Values(std::make_pair(
                                               "bank", +[](FormIFacilityTexts& x) { x.bank = "  "; }),
                                           std::make_pair(
                                               "digits", +[](FormIFacilityTexts& x) { x.proposed = "-5"; }),
                                           std::make_pair(
                                               "digits", +[](FormIFacilityTexts& x) { x.existing = "1e9"; }),
                                           std::make_pair(
                                               "dd/mm/yyyy", +[](FormIFacilityTexts& x) { x.asOn = "31/02/2026"; }),
                                           std::make_pair(
                                               "lowest", +[](FormIFacilityTexts& x) { x.lowest = "50"; })));

// The print: facilities, the two totals, then the associates with their dealings.
TEST(FormI, PrintRowsTotalFundAndNonFundApart) {
  // The guarantee has false in the third field and is the one non-fund-based facility. The two
  // others count as fund based.
  FormI form;
  form.facilities = {
      std::get<FormIFacility>(facilityFromTexts(typed())),
      std::get<FormIFacility>(
          facilityFromTexts({"State Bank of India", "Bank guarantee", false, "10", "", "", "8", "", "15"})),
      std::get<FormIFacility>(facilityFromTexts({"Canara Bank", "Bills", true, "5", "", "", "2", "", "10"}))};
  form.associates = {{"Asha Traders", "Buys yarn on 60 days' credit"}};
  // 70 is the proposed 60 + 10 of the two fund-based facilities; the guarantee's 15 is left out.
  EXPECT_DOUBLE_EQ(proposedWorkingCapital(form), 70);
  const std::vector<Record> rows = formIPrintRows(form, 4);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[3].text("name"), "Total fund based");
  // The fund-based existing total is 40 + 5 = 45.
  EXPECT_DOUBLE_EQ(rows[3].number("existing"), 45);
  EXPECT_DOUBLE_EQ(rows[3].number("proposed"), 70);
  EXPECT_EQ(rows[4].text("name"), "Total non-fund based");
  // The non-fund-based outstanding of 8 is the guarantee's alone.
  EXPECT_DOUBLE_EQ(rows[4].number("outstanding"), 8);
  EXPECT_EQ(rows[3].text("highest"), "");  // no figure, so none printed
  EXPECT_EQ(rows[6].text("name"), "Asha Traders: Buys yarn on 60 days' credit");
  EXPECT_EQ(rows[6].text("proposed"), "");
  // The associate's line number counts from 1, so the seventh row gets lineno 7.
  EXPECT_DOUBLE_EQ(rows[6].number("lineno"), 7);
}

}  // namespace
