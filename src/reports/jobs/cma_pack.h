#pragma once
// The complete CMA: every statement's job for one company and range, the
// statements read once, and the prints bound into one document
// (cover, contents, the statements) and one workbook (a sheet each).
// The Output menu's form and `fincaster-cli pack` both run it.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "reports/engine/report_book.h"
#include "reports/jobs/report_job.h"

namespace fc::reports {

struct PackStatement {
  const char* name;    // contents line; the sheet takes its first 31 characters that Excel allows
  const char* report;  // its entry in the report table
  // Nothing but the statements it reads besides its years' source: without
  // all of them for every year it prints, it has no figures (the balance-sheet chart).
  bool onlyReadInputs = false;
};

// The statements in the order a bank reads them.
const std::vector<PackStatement>& packStatements();

// Progress: `step` of `steps` done, `doing` names the statement at hand.
// Returning false cancels; nothing is written then.
using PackProgress = std::function<bool(int step, int steps, const QString& doing)>;

struct PackResult {
  bool ran = false;  // false: refused, failed or cancelled; messages say why
  bool cancelled = false;
  std::vector<JobMessage> messages;
  std::optional<ReportBook> book;
  QStringList notes;  // figures that are not numbers, per statement
};

struct PackOptions {
  // The bank-readiness check's page, right after the contents; the contents
  // mark the statements with failures either way.
  bool readinessPage = true;
};

// The name of the check's section, on the contents page and for the CLI.
inline constexpr const char* kReadinessSection = "Bank-Readiness Check";

// Runs every statement's job and lays out its print. The years are those of
// the operating statement's lists; each statement takes the part of the range
// its own form offers. A statement is not entered when its job finds no rows,
// or when a statement that lays out its print has no row in its years.
PackResult preparePack(const ReportEnvironment& env, const JobRequest& request, const PackProgress& progress = {},
                       const PackOptions& options = {});

// The PDF and, when `xlsx` is not empty, the workbook. A file is replaced
// only when complete; a cancel during the PDF leaves both files as they were.
bool writePack(const ReportBook& book, const QString& pdf, const QString& xlsx, QString* error,
               const PackProgress& progress = {});

// The steps preparePack and writePack report, for a progress bar's range.
int packSteps();

}  // namespace fc::reports
