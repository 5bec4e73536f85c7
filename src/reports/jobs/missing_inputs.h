#pragma once
// What a report reads besides the statement its years come from, and which of
// the chosen years lack those rows. A report still runs without them (their
// figures read as 0 or the year is left out), so the caller names what is
// missing first and lets the user decide.
#include <QString>
#include <QStringList>
#include <vector>

#include "reports/jobs/report_job.h"

namespace fc::reports {

enum class InputStatement { Liabilities, Assets, ExtraInfo };

struct InputRead {
  InputStatement statement;
  bool laysOutThePrint;  // the print has a column only for the years this statement has
};

// The statements a report reads besides its year source; empty for the prints
// of a single statement.
std::vector<InputRead> inputsRead(const ReportSettings& report);

struct MissingInput {
  InputRead input;
  std::vector<int> years;  // years of the range without rows, ascending
  int yearsLooked = 0;     // years of the range the report prints
};

// The years of the request that the report prints (its year source's amount
// rows in the range; the current and the next year for the sensitivity
// analysis), and for each statement it reads the ones it has no rows for.
std::vector<MissingInput> findMissingInputs(const ReportEnvironment& env, const ReportSettings& report,
                                            const JobRequest& request);

// One line per statement with missing years, such as
// "No liabilities for 2025-2026: the bank-finance figures of that year will be 0."
// A statement the report checks and finds empty throughout is left to the
// report's own refusal (see noRecordNote).
QStringList missingInputNotes(const ReportSettings& report, const std::vector<MissingInput>& missing);

// What "No Record Found........" means when the statement the report checks
// is not the one its years come from; empty otherwise.
QString noRecordNote(const ReportSettings& report, const std::vector<MissingInput>& missing);

}  // namespace fc::reports
