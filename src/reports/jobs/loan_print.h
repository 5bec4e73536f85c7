#pragma once
// The print of a loan's repayment schedule: its template, selection formula
// and title, and the schedule's months as the register stores them. The loan
// screen and fincaster-cli print through the same engine set up here.
#include <QString>
#include <vector>

#include "core/statements/loan_schedule.h"
#include "data/loan_table.h"
#include "reports/engine/report_engine.h"

namespace fc::reports {

inline constexpr const char* kLoanScheduleTemplate = "LOANSCH.rpt";
inline constexpr const char* kLoanScheduleTitle = "Print Schedule";

// The months of a computed schedule as stored: the figures the grid shows.
std::vector<data::ScheduleLine> scheduleLines(const core::LoanSchedule& schedule);

// "{LOAN.SRNO}= '7'"
QString loanScheduleFormula(const QString& srno);

// The loans and their months as the schedule's list reads them: LOAN and SCHEDULE.
RecordSource loanRecords(const std::vector<data::Loan>& loans);

// The engine set to the schedule template of the application folder, printing
// the loan `srno` of `loans`.
ReportEngine loanScheduleEngine(const QString& home, const std::vector<data::Loan>& loans, const QString& srno);

}  // namespace fc::reports
