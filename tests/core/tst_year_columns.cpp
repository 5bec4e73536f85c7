/*
 * Checks how YearColumns lays out year columns and their frames, and the period texts and headings
 * for a year. With noofyear 3 and cyear 2007 there are six columns, 2005 to 2010. The first and
 * last columns have an amount frame only, and each column between them has an amount frame and
 * then a percent frame, so there are ten frames. cmptype chooses which columns are saved and which
 * frames show first.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/year_columns.h"

using namespace fc::core;

struct ColumnsCase {
  int cmptype;
  int firstSaved, firstPercent, lastPercent, firstShownFrame, shownFrames, scrollMax;
};

// A fixed name is printed, so a failing case does not dump the struct's bytes.
void PrintTo(const ColumnsCase&, std::ostream* os) {
  *os << "case";
}

class Columns : public ::testing::TestWithParam<ColumnsCase> {};

// noofyear 3, cyear 2007: six columns 2005 to 2010 in ten frames.
TEST_P(Columns, ThreeProjectionYears) {
  const ColumnsCase c = GetParam();
  const YearColumns y(3, 2007, c.cmptype);
  EXPECT_EQ(y.count(), 6);
  EXPECT_EQ(y.last(), 5);
  EXPECT_EQ(y.firstSaved(), c.firstSaved);
  EXPECT_EQ(y.firstPercent(), c.firstPercent);
  EXPECT_EQ(y.lastPercent(), c.lastPercent);
  EXPECT_EQ(y.frameCount(), 10);
  EXPECT_EQ(y.firstShownFrame(), c.firstShownFrame);
  EXPECT_EQ(y.shownFrames(), c.shownFrames);
  EXPECT_EQ(y.scrollMaximum(), c.scrollMax);
  EXPECT_EQ(y.frameSlot(c.firstShownFrame, 0), 0);  // the first shown frame at the left edge
  EXPECT_EQ(y.year(0), 2005);
  EXPECT_EQ(y.year(5), 2010);
}

// cmptype 2 starts at column 2, the year 2007, whose amount frame is 3, so frames 3 to 9 make the
// seven shown; cmptype 1 saves and shows from column 0.
INSTANTIATE_TEST_SUITE_P(ExistingAndNew, Columns,
                         ::testing::Values(ColumnsCase{1, 0, 1, 4, 0, 10, 1}, ColumnsCase{2, 2, 2, 4, 3, 7, 0}));

TEST(Columns, FramesOfAColumn) {
  EXPECT_EQ(YearColumns::amountFrame(0), 0);
  EXPECT_EQ(YearColumns::amountFrame(1), 1);
  EXPECT_EQ(YearColumns::percentFrame(1), 2);
  // Column c above 0 has amount frame 2c-1 and percent frame 2c: column 5 gives 9, and column 4
  // gives 8.
  EXPECT_EQ(YearColumns::amountFrame(5), 9);
  EXPECT_EQ(YearColumns::percentFrame(4), 8);
}

TEST(Columns, FifteenAtMostAndYearsFindTheirColumn) {
  // Forty projection years are cut to fifteen columns, 2005 to 2019, with 1 + 2*13 + 1 = 28
  // frames; years outside that range give -1.
  const YearColumns y(40, 2007, 1);
  EXPECT_EQ(y.count(), 15);
  EXPECT_EQ(y.frameCount(), 28);
  EXPECT_EQ(y.scrollMaximum(), 19);
  EXPECT_EQ(y.columnOfYear(2005), 0);
  EXPECT_EQ(y.columnOfYear(2019), 14);
  EXPECT_EQ(y.columnOfYear(2004), -1);
  EXPECT_EQ(y.columnOfYear(2020), -1);
}

struct PeriodCase {
  int year;
  const char* text;
};

void PrintTo(const PeriodCase&, std::ostream* os) {
  *os << "case";
}

class Period : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(Period, ByComparisonWithTheCurrentYear) {
  EXPECT_EQ(periodText(GetParam().year, 2007), GetParam().text);
}

// 2004, before the three named years, also gets the projection text.
INSTANTIATE_TEST_SUITE_P(Cyear2007, Period,
                         ::testing::Values(PeriodCase{2005, "2005-2006 Yr Before last year"},
                                           PeriodCase{2006, "2006-2007 Last Year"},
                                           PeriodCase{2007, "2007-2008 Curr Year"},
                                           PeriodCase{2008, "2008-2009 Following Yr Proj."},
                                           PeriodCase{2004, "2004-2005 Following Yr Proj."}));

TEST(Labels, HeadingsAndYears) {
  EXPECT_EQ(yearLabel(2005), "2005-2006");
  EXPECT_EQ(yearOfLabel("2005-2006"), 2005);
  EXPECT_EQ(columnHeading(0), "Yr Before Last-Act");
  EXPECT_EQ(columnHeading(1), "Last Year Actuals");
  EXPECT_EQ(columnHeading(2), "Curr Year Estimates");
  EXPECT_EQ(columnHeading(7), "Following Year-Proj");
}
