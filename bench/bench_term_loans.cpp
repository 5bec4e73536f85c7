// The term loans of a fifteen-year company, ten loans: the time from choosing
// the company on FrmTermLoans until its loans and their years are shown, and
// the time to compute the debt-service coverage over the fifteen years (the
// computation of `report dscr`, schedules included). Prints medians and the
// minimum of the runs, the figure least disturbed by a busy machine.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <cstdio>

#include "bench_screen_setup.h"
#include "bench_timing.h"
#include "core/statements/debt_service.h"
#include "data/term_loan_table.h"
#include "input/term_loans_form.h"

using namespace fc;

namespace {

std::vector<core::TermLoan> tenLoans() {
  std::vector<core::TermLoan> loans;
  for (int i = 0; i < 10; ++i) {
    core::TermLoan l;
    l.lender = "Lender " + std::to_string(i + 1);
    l.amount = 1000000.0 * (i + 1);
    l.rate = 9 + 0.25 * i;
    l.tenure = i % 2 ? 40 : 120;  // quarterly ten years, or monthly ten years
    l.moratorium = i % 3 == 0 ? 6 : 0;
    l.method = i % 2 ? core::Repayment::EqualPrincipal : core::Repayment::Emi;
    l.frequency = i % 2 ? core::Frequency::Quarterly : core::Frequency::Monthly;
    l.firstInstalment = {2006 + i % 5, 4 + i % 9, 15};
    loans.push_back(l);
  }
  return loans;
}

}  // namespace

int main(int argc, char** argv) {
  ScreenBench bench(argc, argv);
  saveFifteenYearCompany(bench.home.db());
  data::TermLoanTable(bench.home.db()).replaceAll(1, tenLoans());

  const int runs = 25;
  auto* w = static_cast<input::TermLoansForm*>(input::createTermLoans(bench.ctx));
  w->show();
  QApplication::processEvents();
  const Figures open = timeRuns(runs, [&] {
    w->showCompany(1);
    QApplication::processEvents();  // laid out and painted
    return w->loans()->rowCount() == 10 && w->years()->rowCount() == 15;
  });

  core::StatementInput in;
  in.company.cmpno = 1;
  in.company.amtin = "L";
  in.fromYear = 2005;
  in.toYear = 2019;
  in.termLoans = tenLoans();
  for (int y = 2005; y <= 2019; ++y) {
    in.oprstat.push_back(core::Record{{"year1", double(y)}, {"netp", 50.0}, {"depr1", 10.0}, {"total17", 70.0}});
    in.liabilities.push_back(core::Record{{"year1", double(y)}, {"termlia", 100.0}, {"totcurlia", 80.0}});
    in.assets.push_back(core::Record{{"year1", double(y)}, {"tannetworth", 200.0}, {"totcassets", 120.0}});
  }
  const Figures coverage = timeRuns(runs, [&] { return computeDebtService(in).size() == 16; });

  std::printf("Term loans: 10 loans, 15 financial years (%d runs)\n", runs);
  std::printf("  FrmTermLoans, choose the company until loans and years are shown: median %.2f ms (min %.2f)\n",
              open.median, open.low);
  std::printf("  debt-service coverage recomputed (schedules, stress cases): median %.3f ms (min %.3f)\n",
              coverage.median, coverage.low);
  delete w;
  return 0;
}
