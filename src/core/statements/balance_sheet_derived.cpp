/*
 * Computes the ratios of liabilities to tangible net worth from a year's LIABILITIES figures,
 * returning each value together with a text that is empty unless a special case applies.
 */
#include "core/statements/balance_sheet_derived.h"

#include <cmath>

#include "core/base_text.h"
#include "core/statements/liabilities.h"

namespace fc::core::statements {

namespace {

Figure finite(double v) {
  return {std::isfinite(v) ? v : 0.0, {}};
}

Figure overWorth(double numerator, double worth, const LiabilityFigures& l) {
  // No liabilities row or a zero worth gives 0 with the text "0". A negative worth keeps the
  // quotient but adds kNegativeBaseText. Term liabilities of 50 and current liabilities of 30 over
  // a worth of 40 give 2.
  if (!l.found || worth == 0) return {0, "0"};
  Figure f = finite(numerator / worth);
  if (worth < 0) return {f.value, std::string(kNegativeBaseText)};
  return f;
}

}  // namespace

LiabilityFigures liabilityFigures(const Record* row) {
  if (!row) return {};
  return {true, row->number(LIABILITIES::nw), row->number(LIABILITIES::termlia), row->number(LIABILITIES::totcurlia),
          row->number(LIABILITIES::totlia)};
}

Figure outsideLiabilitiesToTangibleNetWorth(double tangibleNetWorth, const LiabilityFigures& l) {
  return overWorth(l.termlia + l.totcurlia, tangibleNetWorth, l);
}

Figure termLiabilitiesToTangibleNetWorth(double tangibleNetWorth, const LiabilityFigures& l) {
  return overWorth(l.termlia, tangibleNetWorth, l);
}

}  // namespace fc::core::statements
