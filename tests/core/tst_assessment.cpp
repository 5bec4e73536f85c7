#include <gtest/gtest.h>

#include "core/statements/assessment.h"

using namespace fc::core;

namespace {

// One year in lakhs: current assets 100 (export receivables 20), other
// current liabilities 40, net working capital 30, net sales 400; Form I
// proposes cash credit 50 and bills 10 (fund based), a term loan 30 and a
// guarantee 20, so the working-capital limit proposed is 60.
StatementInput company() {
  StatementInput in;
  in.company.cmpno = 3;
  in.company.amtin = "L";
  in.fromYear = in.toYear = 2026;
  in.assets = {Record{{"year1", 2026.0}, {"totcassets", 100.0}, {"eReceivables", 20.0}, {"netwcap", 30.0}}};
  in.liabilities = {Record{{"year1", 2026.0}, {"stotalb", 40.0}}};
  in.oprstat = {Record{{"year1", 2026.0}, {"total2", 400.0}}};
  auto facility = [](const char* kind, bool fund, double proposed) {
    FormIFacility f;
    f.bank = "Bank of India";
    f.kind = kind;
    f.fundBased = fund;
    f.proposed = proposed;
    return f;
  };
  in.formI.facilities = {facility("Cash credit", true, 50), facility("Bills", true, 10),
                         facility("Term loan", true, 30), facility("Bank guarantee", false, 20)};
  return in;
}

TEST(Assessment, ThreeMethodsOnAWorkedYear) {
  const std::vector<Record> rows = computeAssessment(company());
  ASSERT_EQ(rows.size(), 1u);
  const Record& r = rows[0];
  EXPECT_DOUBLE_EQ(r.number("WCG"), 60);
  EXPECT_DOUBLE_EQ(r.number("M1"), 45);        // 75% of the gap
  EXPECT_DOUBLE_EQ(r.number("M2MARGIN"), 20);  // 25% of (100 - 20)
  EXPECT_DOUBLE_EQ(r.number("M2"), 30);        // the gap less the larger of 20 and the NWC of 30
  EXPECT_DOUBLE_EQ(r.number("TREQ"), 100);
  EXPECT_DOUBLE_EQ(r.number("TMARGIN"), 20);
  EXPECT_DOUBLE_EQ(r.number("TMPBF"), 80);
  EXPECT_DOUBLE_EQ(r.number("PROPOSED"), 60);
  EXPECT_DOUBLE_EQ(r.number("D1"), 15);
  EXPECT_DOUBLE_EQ(r.number("D2"), 30);
  EXPECT_DOUBLE_EQ(r.number("DT"), -20);
  EXPECT_DOUBLE_EQ(r.number("TCEILING"), 500);  // Rs. 5 crore in lakhs
  EXPECT_EQ(r.number("TAPPLIES"), 1);
}

TEST(Assessment, TheTurnoverMethodStopsAtItsCeiling) {
  StatementInput in = company();
  in.lending.turnoverCeilingRupees = 50e5;  // 50 lakhs, below the 60 proposed
  in.lending.printFirstMethod = false;
  const Record r = computeAssessment(in).at(0);
  EXPECT_EQ(r.number("TAPPLIES"), 0);
  EXPECT_EQ(r.number("PRINTM1"), 0);
  EXPECT_EQ(r.number("PRINTM2"), 1);
}

}  // namespace
