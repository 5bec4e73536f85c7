/*
 * Builds a single data::Loan record in memory from the terms and the computed schedule, and
 * exports it through the loan schedule report engine as a PDF.
 */
#include "cli/emi_print.h"

#include "core/calendar_date.h"
#include "reports/jobs/loan_print.h"

namespace fc::cli {

bool printSchedulePdf(const QString& home, const core::LoanTerms& terms, const core::LoanSchedule& schedule,
                      const QString& name, const QString& pdf, QString* error) {
  data::Loan loan;
  // The same serial "1" is both the record's srno and the one asked for, so the engine finds this
  // loan in its list of one.
  loan.srno = QStringLiteral("1");
  loan.name = name;
  loan.amount = terms.amount;
  loan.rate = terms.rate;
  loan.tenure = terms.tenure;
  loan.startDate = QString::fromStdString(core::dateText({terms.startYear, terms.startMonth, terms.startDay}));
  loan.emi = schedule.emi;
  loan.totalDue = schedule.totalDue;
  loan.totalInterest = schedule.totalInterest;
  loan.schedule = reports::scheduleLines(schedule);
  return reports::loanScheduleEngine(home, {loan}, loan.srno).exportPdf(pdf, error);
}

}  // namespace fc::cli
