#include "cli/emi_print.h"

#include <QTemporaryDir>

#include "core/calendar_date.h"
#include "data/db_error.h"
#include "data/loan_report_database.h"
#include "reports/jobs/loan_print.h"

namespace fc::cli {

bool printSchedulePdf(const QString& home, const core::LoanTerms& terms, const core::LoanSchedule& schedule,
                      const QString& name, const QString& pdf, QString* error) {
  QTemporaryDir scratch;
  if (!scratch.isValid()) {
    *error = QStringLiteral("No temporary folder for the schedule's report database: %1").arg(scratch.errorString());
    return false;
  }
  data::Loan loan;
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
  const QString database = scratch.filePath(QStringLiteral("Newdb.mdb"));
  try {
    data::writeLoanReportDatabase(database, {loan});
  } catch (const data::DbError& e) {
    *error = e.message();
    return false;
  }
  return reports::loanScheduleEngine(home, database, loan.srno).exportPdf(pdf, error);
}

}  // namespace fc::cli
