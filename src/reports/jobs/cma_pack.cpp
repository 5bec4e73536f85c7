/*
 * Builds the complete CMA for one company and year range. preparePack checks the request against
 * the operating statement's year list and gives each statement the part of the range its own list
 * offers. It drops statements that would print no figures, runs the remaining jobs in one pass,
 * then lays out each print into a section marked with the readiness check's failures, and binds
 * the sections behind a cover into a book. writePack then writes that book as a PDF and,
 * optionally, a workbook. Progress counts one step per statement for the jobs, one per statement
 * for the layout, and two for writing.
 */
#include "reports/jobs/cma_pack.h"

#include "core/year_columns.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "reports/engine/report_engine.h"
#include "reports/engine/report_export.h"
#include "reports/engine/report_grid.h"
#include "reports/jobs/missing_inputs.h"
#include "reports/jobs/readiness_job.h"
#include "reports/jobs/readiness_page.h"

namespace fc::reports {

namespace {

// "2005-2006"
QString financialYear(int year) {
  return QString::fromStdString(core::yearLabel(year));
}

// One label when the range is a single year; otherwise "first to last".
QString yearsText(int from, int to) {
  return from == to ? financialYear(from) : financialYear(from) + QStringLiteral(" to ") + financialYear(to);
}

// The part of [from, to] a statement's own year list offers; nothing when it
// offers no year there.
std::optional<std::pair<QString, QString>> rangeWithin(const QStringList& years, int from, int to) {
  // Keeps the list's own untrimmed texts, and takes first and last in list order: for years 2004,
  // 2005, 2006 and a range of 2005 to 2007 it gives ("2005", "2006").
  QString first, last;
  for (const QString& y : years) {
    const int n = y.trimmed().toInt();
    if (n < from || n > to) continue;
    if (first.isEmpty()) first = y;
    last = y;
  }
  if (first.isEmpty()) return std::nullopt;
  return std::make_pair(first, last);
}

// The last two progress steps, after the jobs and layouts, which take one step per statement each.
const int kWriteSteps = 2;  // the PDF, the workbook

// Whether the print would show figures: not when the statement that lays it
// out is missing for every year it prints, nor, for a print of the other
// statements only, when all of them are.
bool hasFigures(const ReportEnvironment& env, const PackStatement& s, const ReportSettings& report,
                const JobRequest& request) {
  // An input counts as wholly missing when it lacks at least as many years as were looked at.
  std::size_t wholly = 0;
  for (const MissingInput& m : findMissingInputs(env, report, request)) {
    if (static_cast<int>(m.years.size()) < m.yearsLooked) continue;
    if (m.input.laysOutThePrint) return false;
    ++wholly;
  }
  // For a statement that only reads inputs, the figures are gone once every input it reads is
  // wholly missing: two inputs read, both wholly missing, gives 2 < 2, false.
  return !s.onlyReadInputs || wholly < inputsRead(report).size();
}

}  // namespace

const std::vector<PackStatement>& packStatements() {
  static const std::vector<PackStatement> all = {
      {"Form I: Existing and Proposed Limits", "form1"},
      {"Operating Statement", "opstat"},
      {"Liabilities - Balance Sheet", "liabilities"},
      {"Assets - Balance Sheet", "assets"},
      {"Extra Information", "extrainfo"},
      {"Comparative Statement (Form IV)", "currentassets"},
      {"Bank Finance (Form V)", "maxwc"},
      {"Assessment of the Working-Capital Limit", "assessment"},
      {"Funds Flow Statement", "fundsflow"},
      {"Analytical & Comparative Ratios", "ratios"},
      {"Debt Service Coverage", "dscr"},
      {"Sensitivity Analysis", "sensitivity"},
      {"Calculation Area", "calcarea"},
      {"Break-Even Analysis", "breakeven"},
      {"Profitability", "profitability"},
      {"Chart - Sales and Op. Profit", "sales-chart"},
      {"Chart - Net Profits", "netprofit-chart"},
      {"Chart - Balance Sheet", "balsheet-chart", true},
      {"Chart - Ratios", "ratios-chart"},
  };
  return all;
}

int packSteps() {
  // With the nineteen statements listed above this is 2 * 19 + 2 = 40.
  return 2 * static_cast<int>(packStatements().size()) + kWriteSteps;
}

namespace {
// Failures the check found in the statement a report prints.
int failuresOf(const ReadinessResult& readiness, const char* report) {
  int n = 0;
  for (const core::checks::Finding& f : readiness.findings)
    if (f.level == core::checks::Level::Failure && core::checks::reportName(f.statement) == report) ++n;
  return n;
}
}  // namespace

PackResult preparePack(const ReportEnvironment& env, const JobRequest& request, const PackProgress& progress,
                       const PackOptions& options) {
  PackResult result;
  // Moves the result out, so each caller returns it at once and touches it no more.
  auto refuse = [&result](const QString& text, MessageIcon icon = MessageIcon::Exclamation) {
    result.messages.push_back({text, QStringLiteral("Velmora's Alert..."), icon});
    return std::move(result);
  };
  const std::vector<PackStatement>& statements = packStatements();
  const int steps = packSteps();
  bool okFrom = false, okTo = false;
  const int from = request.fromYear.trimmed().toInt(&okFrom);
  const int to = request.toYear.trimmed().toInt(&okTo);
  // A company number above zero and two numeric years are needed before anything is read.
  if (request.cmpno <= 0 || !okFrom || !okTo) return refuse(QLatin1String(kSelectMessage));
  if (from > to) return refuse(QStringLiteral("The From Year must not be after the To Year."));

  std::optional<data::Company> company;
  std::vector<PlannedReport> plan;
  std::vector<std::optional<std::size_t>> planned;  // per statement, its place in the plan
  try {
    company = data::CompanyTable(env.db).find(request.cmpno);
    if (!company) return refuse(QLatin1String(kNoCompanyMessage), MessageIcon::None);
    // The years are those the operating statement's lists offer, as on its form.
    const QStringList offered = yearList(env, *findReport(QStringLiteral("opstat")), company->cmpno);
    if (offered.isEmpty()) return refuse(QLatin1String(kNoRecordMessage), MessageIcon::None);
    if (!offered.contains(QString::number(from)) || !offered.contains(QString::number(to)))
      return refuse(QLatin1String(kSelectMessage));
    for (const PackStatement& s : statements) {
      const ReportSettings* report = findReport(QLatin1String(s.report));
      std::optional<std::pair<QString, QString>> range;
      // Statements without a year list take the request's year texts unchanged.
      if (report->yearsHidden)
        range = std::make_pair(request.fromYear, request.toYear);
      else
        range = rangeWithin(yearList(env, *report, company->cmpno), from, to);
      const JobRequest job{company->cmpno, range ? range->first : QString(), range ? range->second : QString()};
      // A statement without figures leaves the plan; its section is still listed but has no
      // document.
      if (range && !hasFigures(env, s, *report, job)) range.reset();
      // Records the plan index before the push, so it equals the index the job will have in the
      // results.
      planned.push_back(range ? std::optional<std::size_t>(plan.size()) : std::nullopt);
      if (range) plan.push_back({report, job});
    }
  } catch (const data::DbError& e) {
    return refuse(e.message(), MessageIcon::Critical);
  }
  // What a bank would question, for the check's page and the contents' marks.
  const ReadinessResult readiness = runReadinessCheck(env.db, company->cmpno, from, to);
  if (!readiness.ran) {
    result.messages = readiness.messages;
    return result;
  }

  bool cancelled = false;
  // `done` indexes the plan, so the step shown skips statements left out; once a progress call
  // returns false, the callback returns false from then on.
  const std::vector<JobResult> jobs = runReports(env, plan, [&](std::size_t done) {
    const QString& name = QLatin1String(plan[done].report->name);
    for (const PackStatement& s : statements)
      if (name == QLatin1String(s.report) && progress &&
          !progress(static_cast<int>(done), steps, QLatin1String(s.name)))
        cancelled = true;
    return !cancelled;
  });
  if (cancelled) {
    result.cancelled = true;
    return refuse(QStringLiteral("The complete CMA report was cancelled; no file was written."), MessageIcon::None);
  }

  std::vector<BookSection> sections;
  // The layout steps follow the job steps and count every statement, planned or not.
  const int jobSteps = static_cast<int>(statements.size());
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const PackStatement& s = statements[i];
    if (progress && !progress(jobSteps + static_cast<int>(i), steps, QLatin1String(s.name))) {
      result.cancelled = true;
      return refuse(QStringLiteral("The complete CMA report was cancelled; no file was written."), MessageIcon::None);
    }
    BookSection section{QLatin1String(s.name), {}, nullptr, {}, {}};
    // The mark comes from the check's findings alone, so it can be set even on a statement that
    // was not planned.
    if (const int failures = failuresOf(readiness, s.report); failures > 0) section.mark = failureMark(failures);
    if (planned[i]) {
      const JobResult& job = jobs[*planned[i]];
      const PlannedReport& p = plan[*planned[i]];
      // A message other than "no record" ends the pack with that message; `ran` stays false.
      if (!job.ran) {
        // A statement without figures is listed as not entered; anything
        // else (a database that cannot be read) stops the whole document.
        for (const JobMessage& m : job.messages)
          if (m.text != QLatin1String(kNoRecordMessage)) {
            result.messages.push_back(m);
            return result;
          }
      } else {
        ReportEngine engine(env.home, job.records);
        engine.setReportFileName(job.templatePath);
        engine.setSelectionFormula(job.selectionFormula);
        engine.setWindowTitle(job.title);
        PreparedReport prepared = engine.prepare();
        // A failed layout stops the pack only when the job had rows; with none, the section simply
        // has no document.
        if (!prepared.document && job.rowCount > 0)
          return refuse(QStringLiteral("%1: %2").arg(section.name, prepared.error), MessageIcon::Critical);
        section.document = std::move(prepared.document);
        // Form I is of no year; the sensitivity analysis is of the current and the next.
        if (!p.report->yearsHidden)
          section.years = yearsText(p.request.fromYear.toInt(), p.request.toYear.toInt());
        else if (p.report->check == CheckKind::CurrentTwoYears)
          section.years = yearsText(company->cyear, company->cyear + 1);
        if (section.document) {
          // Figures that are not numbers do not stop the pack; they are reported as notes per
          // statement.
          const QString note = nonFiniteMessage(*section.document);
          if (!note.isEmpty()) result.notes << section.name + QStringLiteral(": ") + note;
        }
      }
    }
    sections.push_back(std::move(section));
  }

  const QString unit = data::amountUnitWord(company->amtin);
  // The check's page goes right after the contents, before every statement.
  if (options.readinessPage)
    sections.insert(sections.begin(), BookSection{QLatin1String(kReadinessSection),
                                                  yearsText(from, to),
                                                  nullptr,
                                                  readinessPages(readiness, amountsHeading(unit)),
                                                  {}});

  BookCover cover;
  cover.heading = QStringLiteral("CREDIT MONITORING ARRANGEMENT");
  cover.company = company->cmpname.trimmed();
  cover.address = company->cmpadd.trimmed();
  cover.unit = amountsHeading(unit);
  cover.years = yearsText(from, to);
  // The cover is dated on the day the pack is prepared, not when it is written.
  cover.date = QDate::currentDate();
  result.book.emplace(std::move(cover), std::move(sections));
  result.ran = true;
  return result;
}

bool writePack(const ReportBook& book, const QString& pdf, const QString& xlsx, QString* error,
               const PackProgress& progress) {
  const int steps = packSteps();
  // With 40 steps the PDF reports step 38 and the workbook step 39.
  const int pdfStep = steps - kWriteSteps;
  const bool written =
      writePdf(book, pdf, error, [&](int) { return !progress || progress(pdfStep, steps, QStringLiteral("PDF")); });
  if (!written) return false;
  if (!xlsx.isEmpty()) {
    // The result of this progress call is ignored, so a cancel here still writes the workbook.
    if (progress) progress(pdfStep + 1, steps, QStringLiteral("Excel"));
    if (!writeXlsx(book, xlsx, error)) return false;
  }
  // Reports completion only after every requested file has been written.
  if (progress) progress(steps, steps, {});
  return true;
}

}  // namespace fc::reports
