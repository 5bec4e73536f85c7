/*
 * Builds the extra-information definition once and answers questions from it. The input screen
 * reads captions and columns from it, and extraInfoRow turns typed figures into the stored row of
 * one company and year. figureFault and figureFaultText check a typed figure and word the refusal,
 * and accountingPeriod reads a year's months back from the stored rows. The definition is made on
 * the first call to extraInformation and shared read-only after that.
 */
#include "core/statements/extra_info.h"

#include <cmath>

#include "core/statements/year_rows.h"

namespace fc::core::statements {

namespace {

// Gives the stored column name of a key as a string, spelled as the key declares it, so a
// definition's column always matches the stored columns.
std::string column(ExtraInfo::Key key) {
  return std::string(key.column());
}

ExtraInfoDef build() {
  ExtraInfoDef d;
  d.table = "ExtraInfo";
  d.screen = "FrmExtraInfo";
  d.caption = "EXTRA INFORMATION";
  d.title = "EXTRA INFORMATION";
  d.single = {
      {"NetSales",
       "1a. Net sales during the year immediately preceding the         earliest year covered in the Operating "
       "Statement-----",
       column(ExtraInfo::netsales), "The net sales of the preceding year"},
      {"OpStk",
       "1b. Opening stock of raw materials as at the beginning of        the earliest year covered in the Balance "
       "sheet   -----",
       column(ExtraInfo::opstk), "The opening stock of raw materials"},
  };
  // This order is the screen's column order and also the order in which extraInfoRow reads perYear
  // values. The trailing true marks the accounting period, so periodFigure gives 4 here.
  d.perYear = {
      {"ICValue", "2. Installed capacity : value", column(ExtraInfo::icvalue), "The installed capacity (value)"},
      {"ICQuantity", "3. Installed capacity : quantity", column(ExtraInfo::icquantity),
       "The installed capacity (quantity)"},
      {"DomSales", "4. Domestic sales on      deferred basis", column(ExtraInfo::domsales),
       "The domestic sales on deferred basis"},
      {"Amount",
       "5. Amount capitalised by             issue of bonus shares(this      will not appear in the                 "
       "Fundsflow statement",
       column(ExtraInfo::amount), "The amount capitalised by issue of bonus shares"},
      {"ACPeriod", "6. Accounting period                     (in months)", column(ExtraInfo::acperiod),
       "The accounting period", true},
  };
  return d;
}

}  // namespace

int ExtraInfoDef::periodFigure() const {
  // Returns the first figure marked wholeMonths, scanning in screen order.
  for (size_t i = 0; i < perYear.size(); ++i)
    if (perYear[i].wholeMonths) return static_cast<int>(i);
  return -1;
}

// Single figures come first, then the perYear ones, so a caller that pairs values with these
// columns must list them in the same order.
std::vector<std::string> ExtraInfoDef::storedColumns() const {
  std::vector<std::string> out;
  for (const ExtraFigure& f : single) out.push_back(f.column);
  for (const ExtraFigure& f : perYear) out.push_back(f.column);
  return out;
}

const ExtraInfoDef& extraInformation() {
  // A function-local static: it is built on the first call and every later call returns the same
  // object.
  static const ExtraInfoDef def = build();
  return def;
}

std::string extraColumnHeading(int k) {
  // k counts year columns from the first. Any k of 3 or above, and any negative k, gets the
  // projection heading.
  switch (k) {
    case 0:
      return "YR BEFORE LAST- ACT";
    case 1:
      return "LAST YEAR ACTUALS";
    case 2:
      return "CURR YEAR ESTIMATES";
    default:
      return "FOLLOWING YEAR-PROJ";
  }
}

Record extraInfoRow(const ExtraInfoDef& def, const std::vector<double>& single, const std::vector<double>& perYear,
                    int cmpno, int year, int cyear) {
  Record r;
  r.set("cmpno", double(cmpno));
  r.set("year1", double(year));
  // A value missing from the end of single or perYear is stored as 0, and values beyond the
  // definition's figures are ignored. For example, perYear {5, 7} fills icvalue and icquantity and
  // zeroes the last three figures.
  for (size_t i = 0; i < def.single.size(); ++i) r.set(def.single[i].column, i < single.size() ? single[i] : 0.0);
  for (size_t i = 0; i < def.perYear.size(); ++i) r.set(def.perYear[i].column, i < perYear.size() ? perYear[i] : 0.0);
  r.set("AYEAR", periodText(year, cyear));
  return r;
}

std::optional<FigureFault> figureFault(const ExtraFigure& f, double value) {
  if (f.wholeMonths) {
    // The negated range test also refuses NaN, because every comparison with NaN is false. For
    // example, 0 and 13 fail the range, and 12.5 fails the floor test.
    if (!(value >= 1 && value <= 12) || value != std::floor(value)) return FigureFault::NotWholeMonths;
    return std::nullopt;
  }
  // Every other figure only has to be non-negative, so 0 passes.
  if (value < 0) return FigureFault::Negative;
  return std::nullopt;
}

std::string figureFaultText(const ExtraFigure& f, FigureFault fault, int year) {
  // A positive year is named in the message and 0 leaves it out, which gives for example "The net
  // sales of the preceding year cannot be negative."
  const std::string where = year > 0 ? " of " + yearLabel(year) : std::string();
  if (fault == FigureFault::NotWholeMonths) return f.what + where + " must be a whole number of months from 1 to 12.";
  return f.what + where + " cannot be negative.";
}

double accountingPeriod(const std::vector<Record>& extraInfo, int year) {
  const Record* r = rowOfYear(extraInfo, year);
  // A year with a row gives its stored acperiod unchanged, with no range check here.
  return r ? r->number(ExtraInfo::acperiod) : 12.0;
}

}  // namespace fc::core::statements
