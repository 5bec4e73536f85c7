/*
 * Prepares the loan schedule print: it converts computed schedule months to the register's line
 * type, builds a LOAN and a SCHEDULE record table from the given loans, and sets up an engine on
 * the schedule template. loanScheduleEngine passes every loan it is given to loanRecords and
 * relies on the selection formula to narrow the print to `srno`. The record source therefore holds
 * all the loans while only one is printed.
 */
#include "reports/jobs/loan_print.h"

#include "data/app_home.h"
#include "data/schema.h"
#include "data/stored_record.h"

namespace fc::reports {

// One line per computed row, in the schedule's order; reserving first avoids regrowing the vector
// on long tenures.
std::vector<data::ScheduleLine> scheduleLines(const core::LoanSchedule& schedule) {
  std::vector<data::ScheduleLine> lines;
  lines.reserve(schedule.rows.size());
  for (const core::LoanRow& r : schedule.rows)
    lines.push_back(
        {r.monthNo, QString::fromStdString(r.dateText), r.beginning, r.payment, r.principal, r.interest, r.ending});
  return lines;
}

QString loanScheduleFormula(const QString& srno) {
  // The number is trimmed so padding does not end up inside the quotes: " 7 " gives {LOAN.SRNO}=
  // '7'.
  return QStringLiteral("{LOAN.SRNO}= '%1'").arg(srno.trimmed());
}

namespace {

std::string text(const QString& s) {
  return s.toStdString();
}

}  // namespace

RecordSource loanRecords(const std::vector<data::Loan>& loans) {
  // Both tables are looked up by name and dereferenced at once, so the schema must define LOAN and
  // SCHEDULE.
  const data::TableDef& loanDef = *data::findTable(QStringLiteral("LOAN"));
  const data::TableDef& lineDef = *data::findTable(QStringLiteral("SCHEDULE"));
  ReportRecords::Rows loanRows, lineRows;
  for (const data::Loan& l : loans) {
    // EMPID carries the loan's name, the tenure goes in as a double like the other figures, and
    // EDIT is N on every row built here.
    loanRows.push_back(data::storedRecord(loanDef, {{"SRNO", text(l.srno)},
                                                    {"EMPID", text(l.name)},
                                                    {"LNO", text(l.loanNumber)},
                                                    {"LTYPE", text(l.loanType)},
                                                    {"LAMT", l.amount},
                                                    {"LDT", text(l.startDate)},
                                                    {"RT", l.rate},
                                                    {"TENUR", static_cast<double>(l.tenure)},
                                                    {"EMI", l.emi},
                                                    {"TOTDUE", l.totalDue},
                                                    {"TOTINT", l.totalInterest},
                                                    {"EDIT", std::string("N")}}));
    // Each schedule line repeats its loan's SRNO, so lines can be matched to their loan by that
    // value when the print selects one loan.
    for (const data::ScheduleLine& s : l.schedule)
      lineRows.push_back(data::storedRecord(lineDef, {{"SRNO", text(l.srno)},
                                                      {"MONTHNO", static_cast<double>(s.monthNo)},
                                                      {"PAYDATE", text(s.payDate)},
                                                      {"BEGBAL", s.beginning},
                                                      {"SCHPAY", s.payment},
                                                      {"PRINCIPAL", s.principal},
                                                      {"INTEREST", s.interest},
                                                      {"ENDBAL", s.ending}}));
  }
  auto records = std::make_shared<ReportRecords>();
  records->setTable(QStringLiteral("LOAN"), std::move(loanRows));
  records->setTable(QStringLiteral("SCHEDULE"), std::move(lineRows));
  return records;
}

ReportEngine loanScheduleEngine(const QString& home, const std::vector<data::Loan>& loans, const QString& srno) {
  ReportEngine engine(home, loanRecords(loans));
  // The template path is built with a backslash under the data folder, then resolved against
  // `home`.
  engine.setReportFileName(data::resolvePath(
      home, QLatin1String(data::kDataFolder) + QLatin1Char('\\') + QLatin1String(kLoanScheduleTemplate)));
  engine.setSelectionFormula(loanScheduleFormula(srno));
  engine.setWindowTitle(QLatin1String(kLoanScheduleTitle));
  return engine;
}

}  // namespace fc::reports
