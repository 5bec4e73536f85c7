/*
 * Computes the debt-service coverage for each year in the range that has an operating statement
 * row. Available funds are profit after tax plus depreciation plus term-loan interest, and the
 * amount due is that interest plus principal. DSCR, ICR, DER and the current ratio follow from
 * these figures. Two stress cases cut a tax-adjusted loss from the available funds and the current
 * assets: sales lower by a percentage, and rates higher by a number of points. For the second case
 * the term-loan schedule is recomputed with the dearer rates. A summary row closes the list,
 * totalling the years with a positive amount due and recording the lowest-DSCR year among them.
 */
#include "core/statements/debt_service.h"

#include <algorithm>
#include <optional>

#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "core/statements/year_rows.h"
#include "core/year_columns.h"

namespace fc::core {

namespace {

// A zero base gives 0 instead of dividing.
double ratio(double part, double base) {
  return base == 0 ? 0.0 : part / base;
}

// The format's %g takes the setting, and %% prints a percent sign: 10 gives "Sales 10% lower".
// Longer text is cut off at the buffer size by snprintf.
std::string caseText(const char* format, double figure) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, figure);
  return buf;
}

// The loans with every rate `points` higher.
std::vector<TermLoan> dearer(std::vector<TermLoan> loans, double points) {
  // loans is taken by value, so the caller's vector keeps its rates.
  for (TermLoan& l : loans) l.rate += points;
  return loans;
}

}  // namespace

std::vector<Record> computeDebtService(const StatementInput& in) {
  std::vector<Record> out;
  // An empty range returns no rows at all, not even the summary row.
  if (in.toYear < in.fromYear) return out;
  // Loan interest and principal are divided by this factor so they are in the same unit as the
  // statement figures.
  const double unit = rupeesPerUnit(in.company.amtin);
  const LendingSettings& s = in.lending;
  // Both schedules are indexed below by y - fromYear, so each must hold one entry per year
  // starting at fromYear.
  const std::vector<LoanYear> loans = termLoanYears(in.termLoans, in.fromYear, in.toYear);
  const std::vector<LoanYear> stressed =
      termLoanYears(dearer(in.termLoans, s.stressRateHigherPoints), in.fromYear, in.toYear);
  const std::string salesCase = caseText("Sales %g%% lower", s.stressSalesLowerPercent);
  const std::string rateCase = caseText("Rates +%g points", s.stressRateHigherPoints);

  double totalAvail = 0, totalDue = 0, totals[4] = {0, 0, 0, 0};
  std::optional<double> lowest;
  int lowestYear = 0;
  for (int y = in.fromYear; y <= in.toYear; ++y) {
    const Record* opr = rowOfYear(in.oprstat, y);
    // A year without an operating statement row gets no record and adds nothing to the summary.
    if (!opr) continue;
    const Record& lia = rowOrEmpty(in.liabilities, y);
    const Record& ast = rowOrEmpty(in.assets, y);
    const LoanYear& loan = loans[static_cast<std::size_t>(y - in.fromYear)];
    const LoanYear& dear = stressed[static_cast<std::size_t>(y - in.fromYear)];

    const double pat = opr->number(OPRSTAT::netp);
    const double depr = opr->number(OPRSTAT::depr1) + opr->number(OPRSTAT::depr2) + opr->number(OPRSTAT::depr3);
    const double pbt = opr->number(OPRSTAT::total17);
    const double interest = opr->number(OPRSTAT::interest);
    const double tlint = loan.interest / unit;
    const double tlprin = loan.principal / unit;
    const double avail = pat + depr + tlint;
    const double due = tlint + tlprin;
    const double currentAssets = ast.number(ASSETS::totcassets);
    const double currentLiabilities = lia.number(LIABILITIES::totcurlia);
    // What the lower profit leaves after the tax it would no longer bear.
    const double taxShare = pbt > 0 ? std::clamp(opr->number(OPRSTAT::prov_tax) / pbt, 0.0, 1.0) : 0.0;
    const double contribution = opr->number(OPRSTAT::total2) - opr->number(OPRSTAT::total4) -
                                opr->number(OPRSTAT::total5) - opr->number(OPRSTAT::pow_fuel);
    // Example: contribution 400 with sales 10% lower loses 40, and 40 * (1 - 0.3) = 28 after tax.
    const double salesLoss = contribution * s.stressSalesLowerPercent / 100 * (1 - taxShare);
    const double dearInt = dear.interest / unit;
    // The extra term-loan interest, plus stotala charged at the added points as a percentage,
    // reduced by the same tax share. Example: 2 points on 500 adds 10.
    const double rateLoss =
        (dearInt - tlint + lia.number(LIABILITIES::stotala) * s.stressRateHigherPoints / 100) * (1 - taxShare);
    const double dearDue = dearInt + dear.principal / unit;

    Record r{{"cmpno", double(in.company.cmpno)},
             {"year1", double(y)},
             {"AYEAR", yearLabel(y)},
             {"SUMMARY", 0.0},
             {"PAT", pat},
             {"DEPR", depr},
             {"TLINT", tlint},
             {"AVAIL", avail},
             {"TLPRIN", tlprin},
             {"DUE", due},
             {"DSCR", ratio(avail, due)},
             {"PBT", pbt},
             {"INTEREST", interest},
             {"ICR", ratio(pbt + interest, interest)},
             {"TERMLIA", lia.number(LIABILITIES::termlia)},
             {"TNW", ast.number(ASSETS::tannetworth)},
             {"DER", ratio(lia.number(LIABILITIES::termlia), ast.number(ASSETS::tannetworth))},
             {"CR", ratio(currentAssets, currentLiabilities)},
             {"SALESDSCR", ratio(avail - salesLoss, due)},
             {"SALESCR", ratio(currentAssets - salesLoss, currentLiabilities)},
             {"RATEDSCR", ratio(pat - rateLoss + depr + dearInt, dearDue)},
             {"RATECR", ratio(currentAssets - rateLoss, currentLiabilities)},
             {"SALESCASE", salesCase},
             {"RATECASE", rateCase}};
    out.push_back(std::move(r));
    // Only years with a positive amount due enter the totals. Ties keep the earlier year as the
    // lowest, because the comparison is strict.
    if (due > 0) {
      totalAvail += avail;
      totalDue += due;
      totals[0] += pat;
      totals[1] += depr;
      totals[2] += tlint;
      totals[3] += tlprin;
      const double dscr = avail / due;
      if (!lowest || dscr < *lowest) {
        lowest = dscr;
        lowestYear = y;
      }
    }
  }
  // SUMMARY 1.0 and kCoverageSummaryYear mark this row. MINYEAR reads "n.a." and MINDSCR reads 0
  // when no year had any amount due.
  out.push_back(Record{{"cmpno", double(in.company.cmpno)},
                       {"year1", double(kCoverageSummaryYear)},
                       {"AYEAR", std::string("Repayment years")},
                       {"SUMMARY", 1.0},
                       {"PAT", totals[0]},
                       {"DEPR", totals[1]},
                       {"TLINT", totals[2]},
                       {"AVAIL", totalAvail},
                       {"TLPRIN", totals[3]},
                       {"DUE", totalDue},
                       {"DSCR", ratio(totalAvail, totalDue)},
                       {"MINYEAR", lowest ? yearLabel(lowestYear) : std::string("n.a.")},
                       {"MINDSCR", lowest.value_or(0.0)},
                       {"SALESCASE", salesCase},
                       {"RATECASE", rateCase}});
  return out;
}

}  // namespace fc::core
