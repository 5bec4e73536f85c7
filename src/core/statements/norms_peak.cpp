/*
 * Declares the norms and peak level screen and table once, and builds the rows it stores. build
 * lays out the ten figures, each naming its screen cell, caption and NormPeak column, along with
 * page breaks and the net working capital index. normsAndPeakLevels caches that definition.
 * normPeakRow turns one column of entered figures into a stored record.
 */
#include "core/statements/norms_peak.h"

#include "core/year_columns.h"

namespace fc::core::statements {

namespace {

std::string column(NormPeak::Key key) {
  return std::string(key.column());
}

NormsPeakDef build() {
  NormsPeakDef d;
  d.table = "NormPeak";
  d.screen = "FrmNormsPeak";
  d.caption = "NORMS & PEAK LEVEL REQUIREMENTS";
  d.headings = {"CURRENT ASSETS && CURRENT LIABILITIES : ", "NORMS && PEAK LEVEL REQUIREMENTS"};
  // RawInd and SpInd carry empty captions because the RawImp and SpImp captions already hold both
  // their (a) and (b) lines.
  d.figures = {
      {"RawImp",
       "1. Raw materials : Months' consumption       (a) Imported :                                                 "
       "   (b)Indigenous :                                                   ",
       column(NormPeak::rawimp)},
      {"RawInd", "", column(NormPeak::rawind)},
      {"SpImp",
       "2. Other consumable spares, excldg those included in (1) : Months' consumption (a)Imported :             "
       "                         (b)Indigenous :",
       column(NormPeak::spimp)},
      {"SpInd", "", column(NormPeak::spind)},
      {"StkInPro", "3. Stocks-in-process: Months' cost of prod", column(NormPeak::stkinpro)},
      {"FGoods", "4. Finished goods : Months' cost of sales", column(NormPeak::fgoods)},
      {"Receivables", "5. Receivables other than export && deferred     Months' domestic sales",
       column(NormPeak::receivables)},
      {"EReceivables", "6.Export receivables:Months' export sales", column(NormPeak::ereceivables)},
      {"Sundry", "7. Sundry Creditors : Months' purchase", column(NormPeak::sundry)},
      {"NetWC", "8. Net Working Capital-at peak requirement if different form next year-end proj.",
       column(NormPeak::netwc)},
  };
  // Pages start at peak columns 0, 3 and 7.
  d.pageFirstColumn = {0, 3, 7};
  // Index 9 is NetWC, the tenth and last figure.
  d.netWorkingCapital = 9;
  return d;
}

}  // namespace

// A function-local static, built on first call and shared afterwards.
const NormsPeakDef& normsAndPeakLevels() {
  static const NormsPeakDef def = build();
  return def;
}

Record normPeakRow(const NormsPeakDef& def, const std::vector<double>& figures, int cmpno, int year) {
  Record r;
  r.set("cmpno", double(cmpno));
  r.set("year", std::to_string(year));
  // Figures missing from `figures` are stored as 0, and any beyond the definition's count are
  // ignored.
  for (size_t i = 0; i < def.figures.size(); ++i) r.set(def.figures[i].column, i < figures.size() ? figures[i] : 0.0);
  r.set("AYEAR", yearLabel(year));
  return r;
}

}  // namespace fc::core::statements
