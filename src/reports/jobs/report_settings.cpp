/*
 * Holds the fixed list of report definitions and the selection-formula builders they point to.
 * build() makes the list, and reportSettings() keeps it in a function-local static, so
 * findReport() returns pointers into that one vector and reportNames() follows its order. Each
 * formula function turns FormulaParts (company number, from and to year texts, current year) into
 * the report engine's record-selection text, most of them through range(). computationTable()
 * names the report table that each computation's rows fill.
 */
#include "reports/jobs/report_settings.h"

#include "core/numbers.h"

namespace fc::reports {

namespace {

// Every formula writes the company number, and the sensitivity formula also writes the current
// year, as plain decimal text through this helper.
QString n(int v) {
  return QString::number(v);
}

// "{T.CmpNo}=c and {T.Year1}>=from and {T.Year1}<=to": the company and range
// part that most formulas share, spelled per template.
QString range(const char* table, const char* cmpno, const char* year1, const FormulaParts& p) {
  // The six-argument arg() fills %1 to %6 in one pass, so text placed by one argument is not
  // scanned again for markers. %4 appears twice, so the year column is named once. With company
  // 12, "2019" and "2021" the result ends ">=2019 and {OprStat.Year1}<=2021"; the years go in
  // unquoted.
  const QString t = QLatin1String(table);
  return QStringLiteral("{%1.%2}=%3 and {%1.%4}>=%5 and {%1.%4}<=%6")
      .arg(t, QLatin1String(cmpno), n(p.cmpno), QLatin1String(year1), p.from, p.to);
}

// Limits the company master row to the same company as the statement rows. The three chart
// formulas leave it out, calcArea writes the same test at its front, and formI uses only this
// test.
QString andCompany(const FormulaParts& p) {
  return QStringLiteral(" AND {CMPINFO.CMPNO}=") + n(p.cmpno);
}

QString oprStatReport(const FormulaParts& p) {
  return range("OprStat", "CmpNo", "Year1", p) + andCompany(p);
}
QString oprStatChart(const FormulaParts& p) {
  return range("OprStat", "CmpNo", "Year1", p);
}
QString balSheetChart(const FormulaParts& p) {
  return range("BALSHEET", "CmpNo", "Year1", p);
}
QString liabilities(const FormulaParts& p) {
  return range("Liabilities", "CmpNo", "Year1", p) + andCompany(p);
}
QString assets(const FormulaParts& p) {
  return range("assets", "CmpNo", "Year1", p) + andCompany(p);
}
QString extraInfo(const FormulaParts& p) {
  return range("ExtraInfo", "CmpNo", "Year1", p) + andCompany(p);
}
QString normsPeak(const FormulaParts& p) {
  // Unlike range(), the years are written inside quotes here, so the engine compares NormPeak's
  // year as text. The company number is tested twice: once on CmpInfo here and again through
  // andCompany().
  return QStringLiteral("{CmpInfo.CmpNo}=%1 and {NormPeak.year}>='%2' and {NormPeak.year}<='%3'")
             .arg(n(p.cmpno), p.from, p.to) +
         andCompany(p);
}
QString currentAssets(const FormulaParts& p) {
  // One range for each computed table, joined by AND after the company test. Rows of REPCASSETS or
  // REPCURLIA outside the chosen years are both left out.
  return range("REPCASSETS", "CmpNo", "Year1", p) + andCompany(p) + QStringLiteral(" AND ") +
         range("REPCURLIA", "CmpNo", "Year1", p);
}
QString maxWc(const FormulaParts& p) {
  // Selects on assets, the check table of the maxwc settings, not on its year table oprstat. The
  // column names take this template's spelling, CMPNO and year1.
  return range("assets", "CMPNO", "year1", p) + andCompany(p);
}
QString fundsFlow(const FormulaParts& p) {
  // The to year goes in as the number its text reads.
  FormulaParts q = p;
  // Only the to text goes through textToNumber and numberToText; the from text and the company go
  // in as given. andCompany() still reads p, whose cmpno equals q's.
  q.to = QString::fromStdString(core::numberToText(core::textToNumber(p.to.toStdString())));
  return range("FUNDSFLOW", "CmpNo", "Year1", q) + andCompany(p);
}
QString ratios(const FormulaParts& p) {
  return range("acratios", "CMPNO", "year1", p) + andCompany(p);
}
QString ratiosChart(const FormulaParts& p) {
  return range("acratios", "CMPNO", "year1", p);
}
QString sensitivity(const FormulaParts& p) {
  // Has no upper bound and does not use the chosen years, which this form hides. The rows start at
  // FormulaParts.cyear, so for a current year of 2021 it selects Year1>=2021.
  return QStringLiteral("{SenAna.CmpNo}=%1 and {SenAna.Year1}>=%2").arg(n(p.cmpno), n(p.cyear)) + andCompany(p);
}
QString calcArea(const FormulaParts& p) {
  // Puts the company test before the range, the reverse of the other formulas. The range still
  // limits SACalArea to the chosen years.
  return QStringLiteral("{CMPINFO.CMPNO}=%1 AND ").arg(n(p.cmpno)) + range("SACalArea", "CmpNo", "Year1", p);
}
// The table holds the last computation only, the company's chosen range.
QString breakEven(const FormulaParts& p) {
  return QStringLiteral("{BreakEven.cmpno}=%1").arg(n(p.cmpno)) + andCompany(p);
}
// The coverage rows are of the range computed, and its summary column follows them.
QString debtService(const FormulaParts& p) {
  // Has no year test: the DSCR rows are selected by company alone.
  return QStringLiteral("{DSCR.cmpno}=%1").arg(n(p.cmpno)) + andCompany(p);
}
QString assessment(const FormulaParts& p) {
  return range("ASSESS", "cmpno", "year1", p) + andCompany(p);
}
QString formI(const FormulaParts& p) {
  // Only the company is tested. The form1 settings hide their years, which the job then sets to 0,
  // so a range would not select anything useful.
  return QStringLiteral("{CMPINFO.CMPNO}=%1").arg(n(p.cmpno));
}
QString profitability(const FormulaParts& p) {
  return range("PROFITABILITY", "CmpNo", "Year1", p) + andCompany(p);
}

using C = Computation;
using Y = YearFilter;
using K = CheckKind;

// Designated initializers must follow the declaration order of ReportSettings, and each field not
// named keeps its declared default. The job picks landscape when the row count exceeds threshold.
// For example, opstat with 9 rows prints OSL.rpt and with 8 rows prints osp.rpt. Where both names
// are the same file, threshold makes no difference. Entries that share a form, such as the four on
// FrmRepOpr or the two on FrmRepSenAna, differ in mode.
std::vector<ReportSettings> build() {
  return {
      {.name = "opstat",
       .form = "FrmRepOpr",
       .mode = "R",
       .caption = "OPERATING STATEMENT",
       .yearTable = "oprstat",
       .checkTable = "oprstat",
       .check = K::YearRange,
       .computations = {C::BalanceSheet},
       .landscape = "OSL.rpt",
       .portrait = "osp.rpt",
       .threshold = 8,
       .formula = oprStatReport,
       .title = "OPERATING STATEMENT"},
      {.name = "liabilities",
       .form = "FrmRepLiabilities",
       .yearTable = "liabilities",
       .checkTable = "Liabilities",
       .check = K::YearRange,
       .landscape = "LiabilitiesL.rpt",
       .portrait = "LiabilitiesP.rpt",
       .threshold = 7,
       .formula = liabilities,
       .title = "LIABILITIES - BALANCE SHEET"},
      {.name = "assets",
       .form = "FrmRepAssets",
       .yearTable = "assets",
       .checkTable = "assets",
       .check = K::YearRange,
       .landscape = "assetsl.rpt",
       .portrait = "assetsp.rpt",
       .threshold = 8,
       .formula = assets,
       .title = "ASSETS - BALANCE SHEET"},
      {.name = "extrainfo",
       .form = "FrmRepExtraInfo",
       .yearTable = "oprstat",
       .checkTable = "oprstat",
       .check = K::YearRange,
       .landscape = "EXTRAINFOL.rpt",
       .portrait = "EXTRAINFOP.rpt",
       .threshold = 8,
       .formula = extraInfo,
       .title = "EXTRA INFORMATION"},
      {.name = "normspeak",
       .form = "FrmRepNormsPeak",
       .yearTable = "NormPeak",
       .checkTable = "NormPeak",
       .check = K::TextYearRange,
       .landscape = "NORMSPEAKL.rpt",
       .portrait = "NORMSPEAKP.rpt",
       .threshold = 8,
       .formula = normsPeak,
       .title = "CURRENT ASSETS & CURRENT LIABILITIES : NORMS & PEAK LEVEL REQUIREMENTS"},
      {.name = "currentassets",
       .form = "FrmRepCAssets",
       .yearTable = "oprstat",
       .yearFilter = Y::FromLastYear,
       .checkTable = "oprstat",
       .check = K::YearRange,
       .computations = {C::CalcAreaForCurrentAssets, C::CurrentAssets, C::CurrentLiabilities},
       .landscape = "CurAssetsL.rpt",
       .portrait = "CurAssetsP.rpt",
       .threshold = 8,
       .formula = currentAssets,
       .title = "COMPARATIVE STATEMENT OF CURRENT ASSETS & CURRENT LIABILITIES"},
      {.name = "maxwc",
       .form = "FrmRepMaxWC",
       .yearTable = "oprstat",
       .yearFilter = Y::FromLastYear,
       .checkTable = "assets",
       .check = K::YearRange,
       .landscape = "MAXWCL.rpt",
       .portrait = "MAXWCP.rpt",
       .threshold = 8,
       .formula = maxWc,
       .title = "Maximum Permissible Bank Finance for Working Capital"},
      {.name = "fundsflow",
       .form = "FrmRepFundsFlow",
       .yearTable = "oprstat",
       .yearFilter = Y::FromLastYear,
       .checkTable = "oprstat",
       .check = K::YearRange,
       .computations = {C::FundsFlow},
       .landscape = "FUNDSFLOWL.rpt",
       .portrait = "FUNDSFLOWP.rpt",
       .threshold = 8,
       .formula = fundsFlow,
       .title = "FUNDS FLOW STATEMENT"},
      {.name = "breakeven",
       .form = "FrmRepBreakEven",
       .yearTable = "oprstat",
       .yearFilter = Y::FromCurrentYear,
       .checkTable = "BreakEven",
       .check = K::ComputedRows,
       .computations = {C::BreakEven},
       .landscape = "BREAKEVEN.rpt",
       .portrait = "BREAKEVEN.rpt",
       .formula = breakEven,
       .title = "BREAK - EVEN ANALYSIS",
       .resultScreen = "FrmBEReport"},
      {.name = "ratios",
       .form = "FrmRepACRatio",
       .mode = "R",
       .yearTable = "oprstat",
       .checkTable = "ACRatios",
       .check = K::ComputedRows,
       .computations = {C::Ratios},
       .landscape = "ACRATIOSL.rpt",
       .portrait = "ACRATIOSP.rpt",
       .threshold = 8,
       .formula = ratios,
       .title = "ANALYTICAL AND COMPARATIVE RATIOS"},
      {.name = "ratios-chart",
       .form = "FrmRepACRatio",
       .mode = "G",
       .yearTable = "oprstat",
       .checkTable = "ACRatios",
       .check = K::ComputedRows,
       .computations = {C::Ratios},
       .landscape = "CH_RATIOS.rpt",
       .portrait = "CH_RATIOS.rpt",
       .formula = ratiosChart,
       .title = "ANALYTICAL AND COMPARATIVE RATIOS"},
      {.name = "sensitivity",
       .form = "FrmRepSenAna",
       .mode = "SA",
       .caption = "Sensitivity Analysis",
       .yearTable = "oprstat",
       .yearsHidden = true,
       .checkTable = "oprstat",
       .check = K::CurrentTwoYears,
       .computations = {C::Sensitivity, C::CalcAreaForSensitivity},
       .landscape = "SenAna.rpt",
       .portrait = "SenAna.rpt",
       .formula = sensitivity,
       .title = "SENSITIVITY ANALYSIS"},
      {.name = "calcarea",
       .form = "FrmRepSenAna",
       .mode = "CA",
       .caption = "Calculation Area",
       .yearTable = "oprstat",
       .checkTable = "oprstat",
       .check = K::CurrentTwoYears,
       .computations = {C::Sensitivity, C::CalcAreaForSensitivity},
       .landscape = "CALAREAL.rpt",
       .portrait = "CALAREAP.rpt",
       .threshold = 8,
       .formula = calcArea,
       .title = "CALCULATION AREA"},
      {.name = "sales-chart",
       .form = "FrmRepOpr",
       .mode = "G",
       .caption = "TREND OF SALES AND OP.PROFIT BEF.INTT",
       .yearTable = "oprstat",
       .checkTable = "oprstat",
       .check = K::YearRange,
       .computations = {C::BalanceSheet},
       .landscape = "CH_CURRENT.rpt",
       .portrait = "CH_CURRENT.rpt",
       .formula = oprStatChart,
       .title = "TREND OF SALES AND OP.PROFIT BEF.INTT"},
      {.name = "netprofit-chart",
       .form = "FrmRepOpr",
       .mode = "NP",
       .caption = "TREND OF NET PROFITS",
       .yearTable = "oprstat",
       .checkTable = "oprstat",
       .check = K::YearRange,
       .computations = {C::BalanceSheet},
       .landscape = "CH_NETPROFIT.rpt",
       .portrait = "CH_NETPROFIT.rpt",
       .formula = oprStatChart,
       .title = "TREND OF NET PROFITS"},
      {.name = "balsheet-chart",
       .form = "FrmRepOpr",
       .mode = "BS",
       .caption = "BALANCE SHEET",
       .yearTable = "oprstat",
       .checkTable = "oprstat",
       .check = K::YearRange,
       .computations = {C::BalanceSheet},
       .landscape = "CH_BALSHEET.rpt",
       .portrait = "CH_BALSHEET.rpt",
       .formula = balSheetChart,
       .title = "BALANCE SHEET:BAR CHART REPRESENTATION"},
      {.name = "profitability",
       .form = "FrmRepPro",
       .yearTable = "oprstat",
       .yearFilter = Y::FromLastYear,
       .checkTable = "oprstat",
       .check = K::YearRange,
       .computations = {C::Profitability},
       .landscape = "CH_PROF.rpt",
       .portrait = "CH_PROF.rpt",
       .formula = profitability,
       .title = "PROFITABILITY RATIOS-NET PROFIT AS % OF"},
      {.name = "dscr",
       .form = "FrmRepDSCR",
       .yearTable = "oprstat",
       .yearFilter = Y::FromLastYear,
       .checkTable = "TERMLOAN",
       .check = K::CompanyRows,
       .computations = {C::DebtService},
       .landscape = "DSCR.rpt",
       .portrait = "DSCR.rpt",
       .formula = debtService,
       .title = "DEBT SERVICE COVERAGE"},
      {.name = "assessment",
       .form = "FrmRepAssess",
       .yearTable = "oprstat",
       .yearFilter = Y::FromLastYear,
       .checkTable = "assets",
       .check = K::YearRange,
       .computations = {C::Assessment},
       .landscape = "ASSESS.rpt",
       .portrait = "ASSESS.rpt",
       .formula = assessment,
       .title = "Assessment of the Working-Capital Limit"},
      {.name = "form1",
       .form = "FrmRepFormI",
       .yearsHidden = true,
       .checkTable = "FORMI",
       .check = K::CompanyRows,
       .computations = {C::FormI},
       .landscape = "FORMI.rpt",
       .portrait = "FORMI.rpt",
       .formula = formI,
       .title = "FORM I : PARTICULARS OF EXISTING AND PROPOSED LIMITS"},
  };
}

}  // namespace

const std::vector<ReportSettings>& reportSettings() {
  // Built on first call; the language makes that initialization thread-safe. The vector is never
  // changed afterwards, so pointers handed out by findReport() stay valid for the life of the
  // program.
  static const std::vector<ReportSettings> all = build();
  return all;
}

const ReportSettings* findReport(const QString& name) {
  // Searches in order by exact, case-sensitive name, and the first match wins. An unknown name
  // gives nullptr, which callers must check before they read the settings.
  for (const ReportSettings& s : reportSettings())
    if (name == QLatin1String(s.name)) return &s;
  return nullptr;
}

QStringList reportNames() {
  QStringList names;
  // The names come in the order that build() lists the reports.
  for (const ReportSettings& s : reportSettings()) names << QLatin1String(s.name);
  return names;
}

// Both calculation-area computations fill SACalArea. For ComputedRows reports the job counts rows
// in the table whose name is the report's checkTable, so BreakEven and ACRatios here must match
// those settings exactly.
const char* computationTable(Computation c) {
  switch (c) {
    case C::CalcAreaForCurrentAssets:
    case C::CalcAreaForSensitivity:
      return "SACalArea";
    case C::CurrentAssets:
      return "REPCASSETS";
    case C::CurrentLiabilities:
      return "REPCURLIA";
    case C::FundsFlow:
      return "FUNDSFLOW";
    case C::Sensitivity:
      return "SenAna";
    case C::Ratios:
      return "ACRatios";
    case C::BreakEven:
      return "BreakEven";
    case C::BalanceSheet:
      return "BALSHEET";
    case C::Profitability:
      return "PROFITABILITY";
    case C::DebtService:
      return "DSCR";
    case C::Assessment:
      return "ASSESS";
    case C::FormI:
      return "FORMIPRINT";
  }
  // Reached only for a value outside the listed enumerators, since every case above returns.
  return "";
}

}  // namespace fc::reports
