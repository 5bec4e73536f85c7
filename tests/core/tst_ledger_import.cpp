/*
 * Tests the ledger import. readLedgerFile and readLedgers read accounting exports into a
 * LedgerFile of ledgers and warnings: XML, UTF-16 XML, CSV with comma, semicolon or tab, XLSX, and
 * a trial-balance report. withDefaults gives each ledger a default target line. importYear posts
 * the mapped closing balances into one year's operating statement, liabilities and assets Records,
 * scaled to lakhs. The file also covers parseAmount, the default targets chosen by group and name,
 * refusals of unbalanced books and unmapped ledgers, instalments moved to current liabilities, and
 * the ReadError messages for malformed, oversized or unsupported files.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "core/import/amount_text.h"
#include "core/import/import_file.h"
#include "core/import/ledger_mapping.h"
#include "core/import/year_import.h"
#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"

using namespace fc::core;
using namespace fc::core::import;

namespace {

// Fixture paths are built from FC_CORE_FIXTURES plus the import folder.
QString fixture(const char* name) {
  return QStringLiteral(FC_CORE_FIXTURES "/import/") + QLatin1String(name);
}

// Company 7, year 2025 as both year and cyear, amounts in lakhs. With no closing stock given,
// importYear warns and takes it as zero.
YearImportInput lacs(std::optional<double> closingStock = std::nullopt) {
  YearImportInput in;
  in.cmpno = 7;
  in.year = 2025;
  in.cyear = 2025;
  in.rupeesPerUnit = rupeesPerUnit("L");
  in.closingStock = closingStock;
  return in;
}

struct ExportCase {
  const char* file;
  std::optional<double> closingStock;  // the report carries only the opening stock
};

class SameBooks : public ::testing::TestWithParam<ExportCase> {};

// The same books in every format, worked by hand in lacs: sales 20, raw
// materials consumed 12 + 3 opening - 3.5 closing, profit after tax 2.2 added
// to the surplus of 2 brought forward, and a balance sheet of 26.6 a side.
TEST_P(SameBooks, ImportIntoTheHandWorkedStatements) {
  // Every format must read with no file warnings, no import warnings, nothing unmapped and the
  // books not closed.
  const LedgerFile file = readLedgerFile(fixture(GetParam().file));
  const YearImport y = importYear(withDefaults(file.ledgers), lacs(GetParam().closingStock));
  EXPECT_TRUE(file.warnings.empty()) << file.warnings.front();
  EXPECT_FALSE(y.refused()) << (y.unmapped.empty() ? "" : y.unmapped.front());
  EXPECT_TRUE(y.warnings.empty()) << y.warnings.front();
  EXPECT_FALSE(y.booksClosed);
  // raw_ind 11.5 = 12 + 3 - 3.5. total17 2.6 = 20 - 17 - 0.6 + 0.2, and netp 2.2 is that less tax
  // of 0.4.
  const std::vector<std::pair<AnyFigureKey, double>> oprstat = {
      {OPRSTAT::dom_sales, 20}, {OPRSTAT::raw_ind, 11.5}, {OPRSTAT::dir_labour, 2}, {OPRSTAT::pow_fuel, 1},
      {OPRSTAT::gen_exp, 1.5},  {OPRSTAT::depr1, 1},      {OPRSTAT::interest, 0.6}, {OPRSTAT::no_inc1, 0.2},
      {OPRSTAT::prov_tax, 0.4}, {OPRSTAT::total2, 20},    {OPRSTAT::total11, 17},   {OPRSTAT::total17, 2.6},
      {OPRSTAT::netp, 2.2}};
  for (const auto& [key, v] : oprstat) EXPECT_DOUBLE_EQ(y.oprstat.number(key.column), v) << key.column;
  // totcurlia 6.4 = 3 + 2.5 + 0.5 + 0.4. nw 14.2 = 10 + 4.2, with the surplus 2 + 2.2. totlia 26.6
  // = 6.4 + 5 + 1 + 14.2.
  const std::vector<std::pair<AnyFigureKey, double>> liabilities = {
      {LIABILITIES::frmaplbank, 3}, {LIABILITIES::sundry, 2.5},     {LIABILITIES::othlia, 0.5},
      {LIABILITIES::provtax, 0.4},  {LIABILITIES::totcurlia, 6.4},  {LIABILITIES::Tloans, 5},
      {LIABILITIES::TOthLia, 1},    {LIABILITIES::OrdSCapital, 10}, {LIABILITIES::SurPlus, 4.2},
      {LIABILITIES::nw, 14.2},      {LIABILITIES::totlia, 26.6}};
  for (const auto& [key, v] : liabilities) EXPECT_DOUBLE_EQ(y.liabilities.number(key.column), v) << key.column;
  // totcassets 16.6 = 1.5 + 11.6 + 3.5, NetBlock 10 = 12 - 2, and tangible net worth equals nw.
  const std::vector<std::pair<AnyFigureKey, double>> assets = {
      {ASSETS::cbbalance, 1.5},   {ASSETS::Receivables, 11.6}, {ASSETS::RawInd, 3.5},
      {ASSETS::totcassets, 16.6}, {ASSETS::GrsBlock, 12},      {ASSETS::Depr, 2},
      {ASSETS::NetBlock, 10},     {ASSETS::totassets, 26.6},   {ASSETS::tannetworth, 14.2}};
  for (const auto& [key, v] : assets) EXPECT_DOUBLE_EQ(y.assets.number(key.column), v) << key.column;
  EXPECT_DOUBLE_EQ(y.balanceSheetDifference, 0);
  EXPECT_EQ(y.assets.text("AMTPER"), "A");
  EXPECT_DOUBLE_EQ(y.assets.number("year1"), 2025);
}

// The report export carries only the opening stock, so the closing 3,50,000 rupees (3.5 lakhs) is
// passed in.
INSTANTIATE_TEST_SUITE_P(Formats, SameBooks,
                         ::testing::Values(ExportCase{"ledgers.xml", std::nullopt},
                                           ExportCase{"ledgers-utf16.xml", std::nullopt},
                                           ExportCase{"trial-balance.csv", std::nullopt},
                                           ExportCase{"trial-balance-semicolon.csv", std::nullopt},
                                           ExportCase{"trial-balance-tab.csv", std::nullopt},
                                           ExportCase{"trial-balance.xlsx", std::nullopt},
                                           ExportCase{"trial-balance-report.xml", 350000.0}));

struct AmountCase {
  const char* text;
  std::optional<double> debit;  // debit positive, plain amounts counted as debits
};

class Amounts : public ::testing::TestWithParam<AmountCase> {};

TEST_P(Amounts, ReadAsAccountantsWriteThem) {
  const std::optional<AmountText> a = parseAmount(GetParam().text);
  ASSERT_EQ(a.has_value(), GetParam().debit.has_value()) << GetParam().text;
  if (a) {
    EXPECT_DOUBLE_EQ(a->debitPositive(true), *GetParam().debit) << GetParam().text;
  }
}

// The cases cover Indian and Western grouping, negatives in parentheses or with a minus, and a Dr
// or Cr suffix where Cr negates. "-4,000 Dr" reads +4000. Blank text reads 0. Doubled, leading or
// trailing commas, an open parenthesis, a bare suffix, stray letters and exponents are refused.
INSTANTIATE_TEST_SUITE_P(Texts, Amounts,
                         ::testing::Values(AmountCase{"1,23,45,678.50", 12345678.5}, AmountCase{"123,456", 123456},
                                           AmountCase{"(2,500)", -2500}, AmountCase{"-75", -75},
                                           AmountCase{"12,000.00 Dr", 12000}, AmountCase{"4,000 cr", -4000},
                                           AmountCase{"-4,000 Dr", 4000}, AmountCase{"", 0}, AmountCase{"  ", 0},
                                           AmountCase{"1.2.3", std::nullopt}, AmountCase{"12a", std::nullopt},
                                           AmountCase{"1,,000", std::nullopt}, AmountCase{",100", std::nullopt},
                                           AmountCase{"100,", std::nullopt}, AmountCase{"(100", std::nullopt},
                                           AmountCase{"Dr", std::nullopt}, AmountCase{"1e5", std::nullopt}));

// The ledger keeps its group in both group fields, 0 in the fourth field and the given closing
// balance.
LedgerBalance ledger(const char* name, const char* primary, double closing) {
  return {name, primary, primary, 0, closing, true};
}

// Credits are negative, so -100000 + 99000 leaves a difference of -1000 rupees, not scaled to
// lakhs.
TEST(ImportRefusals, AnUnbalancedTrialBalanceShowsItsDifference) {
  std::vector<MappedLedger> books =
      withDefaults({ledger("Capital", "Capital Account", -100000), ledger("Cash", "Cash-in-Hand", 99000)});
  const YearImport y = importYear(books, lacs(0.0));
  EXPECT_TRUE(y.refused());
  EXPECT_DOUBLE_EQ(y.trialBalanceDifference, -1000);
}

// Suspense has a balance and no line, so it is listed. Old Deposit has no closing balance, and
// Drawings has a target the user chose, so neither is listed.
TEST(ImportRefusals, ALedgerWithABalanceAndNoLineIsListed) {
  std::vector<MappedLedger> books = withDefaults({ledger("Capital", "Capital Account", -100000),
                                                  {"Suspense", "Suspense A/c", "", 0, 90000, true},
                                                  {"Old Deposit", "Suspense A/c", "", 5000, 0, true},
                                                  {"Drawings", "Suspense A/c", "", 0, 10000, true}});
  books.back().target = *lineOf("not used");  // the user's decision, not a question
  books.back().byDefault = false;
  const YearImport y = importYear(books, lacs(0.0));
  EXPECT_TRUE(y.refused());
  ASSERT_EQ(y.unmapped.size(), 1u);  // a ledger with no closing balance needs no line
  EXPECT_NE(y.unmapped.front().find("Suspense"), std::string::npos);
}

// Purchases of 1,00,000 rupees with zero closing stock is 1 lakh consumed and a loss of 1.
TEST(ImportWarnings, NoClosingStockIsTakenAsZeroWithAWarning) {
  const YearImport y = importYear(
      withDefaults({ledger("Capital", "Capital Account", -100000), ledger("Purchases", "Purchase Accounts", 100000)}),
      lacs());
  EXPECT_FALSE(y.refused());
  ASSERT_FALSE(y.warnings.empty());
  EXPECT_NE(y.warnings.front().find("closing stock"), std::string::npos);
  EXPECT_DOUBLE_EQ(y.oprstat.number("raw_ind"), 1);
  EXPECT_DOUBLE_EQ(y.liabilities.number("SurPlus"), -1);  // the loss of the year
}

struct TargetCase {
  const char* name;
  const char* primary;
  double closing;
  const char* table;
  const char* column;
};

class DefaultTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(DefaultTargets, FollowTheGroupAndTheName) {
  const TargetCase& c = GetParam();
  // A used default target must also be a line the import can write.
  const LineTarget t = defaultTarget(ledger(c.name, c.primary, c.closing));
  EXPECT_EQ(t.table, c.table) << c.name;
  EXPECT_EQ(t.column, c.column) << c.name;
  if (t.used()) {
    EXPECT_TRUE(importableLine(t)) << c.name;
  }
}

// Within one group the ledger's name picks the line, as with tax against audit fee, the kinds of
// stock, and labour, fuel or other direct costs. The sign chooses between bank borrowing and cash
// balance. An empty group gets no target.
INSTANTIATE_TEST_SUITE_P(
    Ledgers, DefaultTargets,
    ::testing::Values(TargetCase{"Provision for Income Tax", "Provisions", -1, "LIABILITIES", "provtax"},
                      TargetCase{"Audit Fee Payable", "Provisions", -1, "LIABILITIES", "OthCurLia1"},
                      TargetCase{"HDFC Current A/c", "Bank Accounts", -1, "LIABILITIES", "frmaplbank"},
                      TargetCase{"SBI OD", "Bank OD A/c", 1, "ASSETS", "cbbalance"},
                      TargetCase{"Depreciation Reserve", "Fixed Assets", -1, "ASSETS", "Depr"},
                      TargetCase{"Finished Goods", "Stock-in-Hand", 1, "ASSETS", "FinGoods"},
                      TargetCase{"Work in Process", "Stock-in-Hand", 1, "ASSETS", "StkInPro"},
                      TargetCase{"Casual Labour", "Direct Expenses", 1, "OPRSTAT", "dir_labour"},
                      TargetCase{"Fuel", "Direct Expenses", 1, "OPRSTAT", "pow_fuel"},
                      TargetCase{"Freight Inward", "Direct Expenses", 1, "OPRSTAT", "oth_mfg"},
                      TargetCase{"Bank Interest", "Indirect Expenses", 1, "OPRSTAT", "interest"},
                      TargetCase{"Advertisement", "Indirect Expenses", 1, "OPRSTAT", "selling"},
                      TargetCase{"Export Sales (FOB)", "Sales Accounts", -1, "OPRSTAT", "exp_sales"},
                      TargetCase{"Sales @ 18%", "Sales Accounts", -1, "OPRSTAT", "dom_sales"},
                      TargetCase{"Suspense", "", 1, "", ""}));

// Instalments due within a year leave the term loans for the current
// liabilities' line 8; the balance sheet's total stays where it was.
TEST(ImportAmounts, InstalmentsDueMoveFromTermLoansToCurrentLiabilities) {
  const LedgerFile file = readLedgerFile(fixture("ledgers.xml"));
  YearImportInput in = lacs();
  // 1,25,000 rupees is 1.25 lakhs. It leaves Tloans at 5 - 1.25, lands in deposits, and lifts
  // totcurlia from 6.4 to 7.65, while totlia stays 26.6.
  in.instalmentsDue = 125000;
  const YearImport y = importYear(withDefaults(file.ledgers), in);
  EXPECT_DOUBLE_EQ(y.liabilities.number("Tloans"), 3.75);
  EXPECT_DOUBLE_EQ(y.liabilities.number("deposits"), 1.25);
  EXPECT_DOUBLE_EQ(y.liabilities.number("totcurlia"), 7.65);
  EXPECT_DOUBLE_EQ(y.liabilities.number("totlia"), 26.6);
  EXPECT_TRUE(y.warnings.empty()) << y.warnings.front();
  in.instalmentsDue = 600000;  // more than the loans: written as given, and told
  const YearImport over = importYear(withDefaults(file.ledgers), in);
  ASSERT_EQ(over.warnings.size(), 1u);
  // The warning gives the amount with Indian grouping and two decimals.
  EXPECT_NE(over.warnings.front().find("6,00,000.00"), std::string::npos) << over.warnings.front();
}

// The result is empty when the fixture cannot be opened; the test asserts the good workbook is
// not.
QByteArray fixtureBytes(const char* name) {
  QFile f(fixture(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A workbook that unpacks past the cap, one cut short, and a zip that is no
// workbook are refused before anything of theirs is taken.
TEST(HostileFiles, WorkbooksAreRefusedWithAClearMessage) {
  const QByteArray good = fixtureBytes("trial-balance.xlsx");
  ASSERT_FALSE(good.isEmpty());
  // Half of a good workbook is a broken zip, and a bare local-file signature starts no workbook.
  const std::pair<QByteArray, const char*> cases[] = {
      {fixtureBytes("bomb.xlsx"), "unpacks to more than 32 MB"},
      {good.left(good.size() / 2), "zip container"},
      {QByteArray("PK\x03\x04 and nothing of a zip"), "not an Excel workbook"},
  };
  // ADD_FAILURE is non-fatal, so a case that reads anyway is recorded and the loop goes on to the
  // next one.
  for (const auto& [bytes, says] : cases) {
    try {
      readLedgers(bytes);
      ADD_FAILURE() << says << ": read";
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
  }
}

struct HostileCase {
  const char* label;
  QByteArray bytes;
  const char* says;  // a word of the message
};

class HostileFiles : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFiles, AreRefusedWithAClearMessage) {
  try {
    readLedgers(GetParam().bytes);
    FAIL() << GetParam().label << " was read";
  } catch (const ReadError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

// Nested entity definitions that expand "ha" a hundred times; the reader refuses the document type
// before expanding them.
const char* kLaughs =
    "<?xml version=\"1.0\"?><!DOCTYPE ENVELOPE [<!ENTITY a \"ha\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><ENVELOPE><LEDGER NAME=\"&c;\"/></ENVELOPE>";

// Broken XML, a wrong root, no ledgers, non-UTF-8 bytes, a declared code page and UTF-16 without a
// byte-order mark are refused. For CSV, a bad amount is named by its line, Debit/Credit columns
// mixed with Closing are refused, and so is an unclosed quote.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFiles,
    ::testing::Values(
        HostileCase{"malformed", "<ENVELOPE><LEDGER NAME=\"Cash\"><PARENT>Cash-in-Hand</LEDGER></ENVELOPE>", "broken"},
        HostileCase{"entities", kLaughs, "document type"},
        HostileCase{"other root", "<html><body/></html>", "ENVELOPE"},
        HostileCase{"no ledgers", "<ENVELOPE><BODY/></ENVELOPE>", "no ledgers"},
        HostileCase{"code page", "Ledger,Group,Closing\n\xE9lectricit\xE9,Direct Expenses,100\n", "not UTF-8"},
        HostileCase{"declared code page",
                    "<?xml version=\"1.0\" encoding=\"windows-1252\"?><ENVELOPE><LEDGER NAME=\"A\"/></ENVELOPE>",
                    "windows-1252"},
        HostileCase{"UTF-16 without a mark", QByteArray("<\0E\0N\0V\0>\0", 10), "byte-order mark"},
        HostileCase{"bad amount", "Ledger,Group,Closing\nCash,Cash-in-Hand,12abc\n", "Line 2"},
        HostileCase{"both kinds of columns", "Ledger,Group,Debit,Credit,Closing\nCash,Cash-in-Hand,1,,1\n", "not both"},
        HostileCase{"open quote", "Ledger,Group,Closing\n\"Cash,Cash-in-Hand,1\n", "quote"}));

TEST(HostileFiles, AFileBeyondTheLimitIsNotRead) {
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("huge.csv")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // resize fills the file to 100 MB, which readLedgerFile refuses by size before reading.
  ASSERT_TRUE(f.resize(100LL * 1024 * 1024));
  f.close();
  try {
    readLedgerFile(f.fileName());
    FAIL() << "a 100 MB file was read";
  } catch (const ReadError& e) {
    EXPECT_NE(std::string(e.what()).find("100 MB"), std::string::npos) << e.what();
  }
}

// The group Sundry Debtors shows -1,000.00 but its one ledger, Mehta, only -600.00. The ledger is
// still read, with closing 600, and a warning names the group.
TEST(TrialBalanceReport, AGroupWhoseLedgersDoNotAddUpIsReadWithAWarning) {
  const QByteArray bytes =
      "<ENVELOPE><DSPACCNAME><DSPDISPNAME>Sundry Debtors</DSPDISPNAME></DSPACCNAME>"
      "<DSPACCINFO><DSPCLDRAMT><DSPCLDRAMTA>-1,000.00</DSPCLDRAMTA></DSPCLDRAMT></DSPACCINFO>"
      "<DSPACCNAME><DSPDISPNAME>Mehta</DSPDISPNAME></DSPACCNAME>"
      "<DSPACCINFO><DSPCLDRAMT><DSPCLDRAMTA>-600.00</DSPCLDRAMTA></DSPCLDRAMT></DSPACCINFO></ENVELOPE>";
  const LedgerFile f = readLedgers(bytes);
  ASSERT_EQ(f.ledgers.size(), 1u);
  EXPECT_DOUBLE_EQ(f.ledgers.front().closing, 600);
  ASSERT_EQ(f.warnings.size(), 1u);
  EXPECT_NE(f.warnings.front().find("Sundry Debtors"), std::string::npos);
}

}  // namespace
