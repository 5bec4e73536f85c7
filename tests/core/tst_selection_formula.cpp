/*
 * Tests parseSelectionFormula, which reads a report's record-selection formula into terms. Each
 * term is {Table.Column}, an operator and a number or quoted text, and the terms are joined by and
 * in any letter case. The parameterised cases count the terms in formulas as the report forms
 * write them. The plain tests check a term's pieces, the refused forms, and how satisfies and
 * passes apply terms to a single value or to a whole row.
 */
#include <gtest/gtest.h>

#include "core/report/selection_formula.h"

using namespace fc::core;

namespace {

struct FormulaCase {
  const char* name;
  const char* formula;
  // The number of comparisons expected; the empty formula parses with none.
  std::size_t terms;
};

class FormulaTexts : public testing::TestWithParam<FormulaCase> {};

// The formulas the report forms hand the engine, as they spell them.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormulaTexts,
    testing::Values(
        FormulaCase{"opstat",
                    "{OprStat.CmpNo}=1 and {OprStat.Year1}>=2005 and {OprStat.Year1}<=2010 AND {CMPINFO.CMPNO}=1", 4},
        FormulaCase{"chart", "{OprStat.CmpNo}=12 and {OprStat.Year1}>=2005 and {OprStat.Year1}<=2010", 3},
        FormulaCase{"normspeak",
                    "{CmpInfo.CmpNo}=1 and {NormPeak.year}>='2007' and {NormPeak.year}<='2010' AND {CMPINFO.CMPNO}=1",
                    4},
        FormulaCase{"calcarea",
                    "{CMPINFO.CMPNO}=1 AND {SACalArea.CmpNo}=1 and {SACalArea.Year1}>=2006 and {SACalArea.Year1}<=2008",
                    4},
        FormulaCase{"mixed case and", "{assets.CMPNO}=1 And {assets.year1}>=2006 aNd {assets.year1}<=2008", 3},
        FormulaCase{"spaces", "  {BALSHEET.CmpNo} = 3   and   {BALSHEET.Year1} >= 2005  ", 2},
        FormulaCase{"empty", "", 0}),
    [](const testing::TestParamInfo<FormulaCase>& i) {
      // Spaces become underscores, since gtest parameter names may hold only letters, digits and
      // underscores.
      std::string n = i.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_P(FormulaTexts, Parses) {
  std::string error;
  const auto f = parseSelectionFormula(GetParam().formula, &error);
  // The result tests false when parsing fails, and the reason is left in error.
  ASSERT_TRUE(f) << error;
  EXPECT_EQ(f->terms.size(), GetParam().terms);
}

TEST(SelectionFormula, PiecesOfAComparison) {
  std::string error;
  // A quoted value is kept as text, and an unquoted one as a number with its decimals.
  const auto f = parseSelectionFormula("{NormPeak.year}>='2007' and {Liabilities.Year1}<=2010.5", &error);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->terms[0].table, "NormPeak");
  EXPECT_EQ(f->terms[0].column, "year");
  EXPECT_EQ(f->terms[0].op, CompareOp::AtLeast);
  EXPECT_TRUE(f->terms[0].isText);
  EXPECT_EQ(f->terms[0].text, "2007");
  EXPECT_EQ(f->terms[1].op, CompareOp::AtMost);
  EXPECT_FALSE(f->terms[1].isText);
  EXPECT_DOUBLE_EQ(f->terms[1].number, 2010.5);
}

TEST(SelectionFormula, RefusesWhatDoesNotParse) {
  // Refused here are or, <> and >; a missing column, missing braces or a missing value; an
  // unclosed quote or brace; a trailing and; a word that only starts with and; and text after the
  // last term.
  for (const char* bad :
       {"{OprStat.CmpNo}=1 or {OprStat.Year1}>=2005", "{OprStat.CmpNo}<>1", "{OprStat.CmpNo}>1", "{OprStat}=1",
        "OprStat.CmpNo=1", "{OprStat.CmpNo}=", "{OprStat.CmpNo}='1", "{OprStat.CmpNo}=1 and",
        "{OprStat.CmpNo}=1 andy {OprStat.Year1}=2", "{OprStat.CmpNo=1", "{OprStat.CmpNo}=1; delete"}) {
    std::string error;
    EXPECT_FALSE(parseSelectionFormula(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(SelectionFormula, ComparesNumbersAsNumbersAndTextsAsTexts) {
  std::string error;
  const auto f = parseSelectionFormula("{T.year1}>=2006 and {T.year}<='2008' and {T.c}=7", &error);
  ASSERT_TRUE(f);
  // A numeric term reads a text value as its number, and a text term reads a number as its text,
  // so both kinds of term work on either kind of column.
  EXPECT_TRUE(satisfies(f->terms[0], Value{2006.0}));
  EXPECT_TRUE(satisfies(f->terms[0], Value{std::string("2010")}));  // a text column read as its number
  EXPECT_FALSE(satisfies(f->terms[0], Value{2005.0}));
  EXPECT_TRUE(satisfies(f->terms[1], Value{std::string("2008")}));
  EXPECT_FALSE(satisfies(f->terms[1], Value{std::string("2009")}));
  EXPECT_TRUE(satisfies(f->terms[1], Value{2007.0}));  // a number compared as its text
  EXPECT_TRUE(satisfies(f->terms[2], Value{7.0}));
  // A missing value reads as 0, which fails =7.
  EXPECT_FALSE(satisfies(f->terms[2], Value{}));  // no value is 0
}

// A row answers only to the comparisons on its own table, whatever the case
// of the table's name, and every one of them must hold.
TEST(SelectionFormula, RowPassesTheComparisonsOnItsTable) {
  std::string error;
  // Three terms on two tables. The row below is checked as if it came from each table named.
  const auto f = parseSelectionFormula("{CMPINFO.cmpno}=3 and {OprStat.Year1}>=2006 and {OprStat.AmtPer}='A'", &error);
  ASSERT_TRUE(f) << error;
  const Record row{{"cmpno", 9.0}, {"year1", 2007.0}, {"amtper", std::string("A")}};
  // Table names compare without regard to case, and the CMPINFO term plays no part for an OPRSTAT
  // row.
  EXPECT_TRUE(passes(*f, "OPRSTAT", row));  // cmpno 9 is the company's business, not this table's
  // Read as a CmpInfo row, cmpno 9 fails =3.
  EXPECT_FALSE(passes(*f, "CmpInfo", row));
  EXPECT_FALSE(passes(*f, "oprstat", Record{{"year1", 2005.0}, {"amtper", std::string("A")}}));
  EXPECT_FALSE(passes(*f, "oprstat", Record{{"year1", 2007.0}, {"amtper", std::string("P")}}));
  // A table with no terms passes any row, and so does the empty formula for any table.
  EXPECT_TRUE(passes(*f, "ASSETS", Record{}));
  EXPECT_TRUE(passes(SelectionFormula{}, "CMPINFO", row));
}

}  // namespace
