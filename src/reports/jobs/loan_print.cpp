#include "reports/jobs/loan_print.h"

#include "data/app_home.h"

namespace fc::reports {

std::vector<data::ScheduleLine> scheduleLines(const core::LoanSchedule& schedule) {
  std::vector<data::ScheduleLine> lines;
  lines.reserve(schedule.rows.size());
  for (const core::LoanRow& r : schedule.rows)
    lines.push_back(
        {r.monthNo, QString::fromStdString(r.dateText), r.beginning, r.payment, r.principal, r.interest, r.ending});
  return lines;
}

QString loanScheduleFormula(const QString& srno) {
  return QStringLiteral("{LOAN.SRNO}= '%1'").arg(srno.trimmed());
}

ReportEngine loanScheduleEngine(const QString& home, const QString& reportDatabase, const QString& srno) {
  ReportEngine engine(reportDatabase);
  engine.setReportFileName(data::resolvePath(
      home, QLatin1String(data::kDataFolder) + QLatin1Char('\\') + QLatin1String(kLoanScheduleTemplate)));
  engine.setSelectionFormula(loanScheduleFormula(srno));
  engine.setWindowTitle(QLatin1String(kLoanScheduleTitle));
  return engine;
}

}  // namespace fc::reports
