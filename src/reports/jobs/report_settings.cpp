#include "reports/jobs/report_settings.h"

#include "core/numbers.h"

namespace fc::reports {

namespace {

QString n(int v) {
  return QString::number(v);
}

// "{T.CmpNo}=c and {T.Year1}>=from and {T.Year1}<=to": the company and range
// part that most formulas share, spelled per template.
QString range(const char* table, const char* cmpno, const char* year1, const FormulaParts& p) {
  const QString t = QLatin1String(table);
  return QStringLiteral("{%1.%2}=%3 and {%1.%4}>=%5 and {%1.%4}<=%6")
      .arg(t, QLatin1String(cmpno), n(p.cmpno), QLatin1String(year1), p.from, p.to);
}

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
  return QStringLiteral("{CmpInfo.CmpNo}=%1 and {NormPeak.year}>='%2' and {NormPeak.year}<='%3'")
             .arg(n(p.cmpno), p.from, p.to) +
         andCompany(p);
}
QString currentAssets(const FormulaParts& p) {
  return range("REPCASSETS", "CmpNo", "Year1", p) + andCompany(p) + QStringLiteral(" AND ") +
         range("REPCURLIA", "CmpNo", "Year1", p);
}
QString maxWc(const FormulaParts& p) {
  return range("assets", "CMPNO", "year1", p) + andCompany(p);
}
QString fundsFlow(const FormulaParts& p) {
  // The to year goes in as the number its text reads.
  FormulaParts q = p;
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
  return QStringLiteral("{SenAna.CmpNo}=%1 and {SenAna.Year1}>=%2").arg(n(p.cmpno), n(p.cyear)) + andCompany(p);
}
QString calcArea(const FormulaParts& p) {
  return QStringLiteral("{CMPINFO.CMPNO}=%1 AND ").arg(n(p.cmpno)) + range("SACalArea", "CmpNo", "Year1", p);
}
// The table holds the last computation only, the company's chosen range.
QString breakEven(const FormulaParts& p) {
  return QStringLiteral("{BreakEven.cmpno}=%1").arg(n(p.cmpno)) + andCompany(p);
}
QString profitability(const FormulaParts& p) {
  return range("PROFITABILITY", "CmpNo", "Year1", p) + andCompany(p);
}

using C = Computation;
using Y = YearFilter;
using K = CheckKind;

// One line per report: name, form, mode, caption, year list table and filter,
// hidden years, check table and kind, computations, landscape / portrait
// templates and threshold, formula, title, result screen, rebuild.
// clang-format off
std::vector<ReportSettings> build() {
  return {
      {"opstat", "FrmRepOpr", "R", "OPERATING STATEMENT", "oprstat", Y::None, false, "oprstat", K::YearRange,
       {C::BalanceSheet}, "OSL.rpt", "osp.rpt", 8, oprStatReport, "OPERATING STATEMENT", "", true},
      {"liabilities", "FrmRepLiabilities", "", "", "liabilities", Y::None, false, "Liabilities", K::YearRange, {},
       "LiabilitiesL.rpt", "LiabilitiesP.rpt", 7, liabilities, "LIABILITIES - BALANCE SHEET", "", true},
      {"assets", "FrmRepAssets", "", "", "assets", Y::None, false, "assets", K::YearRange, {}, "assetsl.rpt",
       "assetsp.rpt", 8, assets, "ASSETS - BALANCE SHEET", "", true},
      {"extrainfo", "FrmRepExtraInfo", "", "", "oprstat", Y::None, false, "oprstat", K::YearRange, {},
       "EXTRAINFOL.rpt", "EXTRAINFOP.rpt", 8, extraInfo, "EXTRA INFORMATION", "", true},
      {"normspeak", "FrmRepNormsPeak", "", "", "NormPeak", Y::None, false, "NormPeak", K::TextYearRange, {},
       "NORMSPEAKL.rpt", "NORMSPEAKP.rpt", 8, normsPeak,
       "CURRENT ASSETS & CURRENT LIABILITIES : NORMS & PEAK LEVEL REQUIREMENTS", "", true},
      {"currentassets", "FrmRepCAssets", "", "", "oprstat", Y::FromLastYear, false, "oprstat", K::YearRange,
       {C::CalcAreaForCurrentAssets, C::CurrentAssets, C::CurrentLiabilities}, "CurAssetsL.rpt", "CurAssetsP.rpt",
       8, currentAssets, "COMPARATIVE STATEMENT OF CURRENT ASSETS & CURRENT LIABILITIES", "", true},
      {"maxwc", "FrmRepMaxWC", "", "", "oprstat", Y::FromLastYear, false, "assets", K::YearRange, {}, "MAXWCL.rpt",
       "MAXWCP.rpt", 8, maxWc, "Maximum Permissible Bank Finance for Working Capital", "", true},
      {"fundsflow", "FrmRepFundsFlow", "", "", "oprstat", Y::FromLastYear, false, "oprstat", K::YearRange,
       {C::FundsFlow}, "FUNDSFLOWL.rpt", "FUNDSFLOWP.rpt", 8, fundsFlow, "FUNDS FLOW STATEMENT", "", true},
      {"breakeven", "FrmRepBreakEven", "", "", "oprstat", Y::FromCurrentYear, false, "BreakEven", K::ComputedRows,
       {C::BreakEven}, "BREAKEVEN.rpt", "BREAKEVEN.rpt", 0, breakEven, "BREAK - EVEN ANALYSIS", "FrmBEReport", true},
      {"ratios", "FrmRepACRatio", "R", "", "oprstat", Y::None, false, "ACRatios", K::ComputedRows, {C::Ratios},
       "ACRATIOSL.rpt", "ACRATIOSP.rpt", 8, ratios, "ANALYTICAL AND COMPARATIVE RATIOS", "", true},
      {"ratios-chart", "FrmRepACRatio", "G", "", "oprstat", Y::None, false, "ACRatios", K::ComputedRows,
       {C::Ratios}, "CH_RATIOS.rpt", "CH_RATIOS.rpt", 0, ratiosChart, "ANALYTICAL AND COMPARATIVE RATIOS", "", true},
      {"sensitivity", "FrmRepSenAna", "SA", "Sensitivity Analysis", "oprstat", Y::None, true, "oprstat",
       K::CurrentTwoYears, {C::Sensitivity, C::CalcAreaForSensitivity}, "SenAna.rpt", "SenAna.rpt", 0, sensitivity,
       "SENSITIVITY ANALYSIS", "", true},
      {"calcarea", "FrmRepSenAna", "CA", "Calculation Area", "oprstat", Y::None, false, "oprstat",
       K::CurrentTwoYears, {C::Sensitivity, C::CalcAreaForSensitivity}, "CALAREAL.rpt", "CALAREAP.rpt", 8, calcArea,
       "CALCULATION AREA", "", true},
      {"sales-chart", "FrmRepOpr", "G", "TREND OF SALES AND OP.PROFIT BEF.INTT", "oprstat", Y::None, false,
       "oprstat", K::YearRange, {C::BalanceSheet}, "CH_CURRENT.rpt", "CH_CURRENT.rpt", 0, oprStatChart,
       "TREND OF SALES AND OP.PROFIT BEF.INTT", "", true},
      {"netprofit-chart", "FrmRepOpr", "NP", "TREND OF NET PROFITS", "oprstat", Y::None, false, "oprstat",
       K::YearRange, {C::BalanceSheet}, "CH_NETPROFIT.rpt", "CH_NETPROFIT.rpt", 0, oprStatChart,
       "TREND OF NET PROFITS", "", true},
      {"balsheet-chart", "FrmRepOpr", "BS", "BALANCE SHEET", "oprstat", Y::None, false, "oprstat", K::YearRange,
       {C::BalanceSheet}, "CH_BALSHEET.rpt", "CH_BALSHEET.rpt", 0, balSheetChart,
       "BALANCE SHEET:BAR CHART REPRESENTATION", "", true},
      {"profitability", "FrmRepPro", "", "", "oprstat", Y::FromLastYear, false, "oprstat", K::YearRange,
       {C::Profitability}, "CH_PROF.rpt", "CH_PROF.rpt", 0, profitability, "PROFITABILITY RATIOS-NET PROFIT AS % OF",
       "", true},
  };
}
// clang-format on

}  // namespace

const std::vector<ReportSettings>& reportSettings() {
  static const std::vector<ReportSettings> all = build();
  return all;
}

const ReportSettings* findReport(const QString& name) {
  for (const ReportSettings& s : reportSettings())
    if (name == QLatin1String(s.name)) return &s;
  return nullptr;
}

QStringList reportNames() {
  QStringList names;
  for (const ReportSettings& s : reportSettings()) names << QLatin1String(s.name);
  return names;
}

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
  }
  return "";
}

}  // namespace fc::reports
