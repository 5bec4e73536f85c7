#include "reports/jobs/report_job.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <tuple>

#include "core/numbers.h"
#include "core/statements/year_rows.h"
#include "data/app_home.h"
#include "data/bank_profile_table.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/form_one_table.h"
#include "data/report_years.h"
#include "data/row.h"
#include "data/schema.h"
#include "data/stored_record.h"
#include "data/term_loan_table.h"
#include "data/transaction.h"
#include "data/yearly_table.h"
#include "reports/jobs/computations.h"
#include "reports/jobs/statement_reads.h"

namespace fc::reports {

namespace {

const QString kAlertTitle = QStringLiteral("Velmora's Alert...");
const QString kCompanyAlertTitle = QStringLiteral("Velmora's Alert ..");

int yearNumber(const QString& text) {
  return static_cast<int>(core::textToNumber(text.toStdString()));
}

// A year goes into the selection formula, so only a whole number of at most
// four digits is a year; anything else is refused, never passed on as text.
std::optional<int> parseYear(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
  if (!digits.match(text).hasMatch()) return std::nullopt;
  return text.toInt();
}

int checkQueryRows(const ReportEnvironment& env, const ReportSettings& report, const data::Company& company,
                   const QString& from, const QString& to) {
  const QString table = QLatin1String(report.checkTable);
  switch (report.check) {
    case CheckKind::YearRange:
      return data::amountRowsWithin(env.db, table, company.cmpno, yearNumber(from), yearNumber(to));
    case CheckKind::TextYearRange:
      return data::textYearRowsWithin(env.db, table, company.cmpno, from, to);
    case CheckKind::CurrentTwoYears:
      return data::amountRowsWithin(env.db, table, company.cmpno, company.cyear, company.cyear + 1);
    case CheckKind::CompanyRows:
      return data::companyRows(env.db, table, company.cmpno);
    case CheckKind::ComputedRows:
      break;
  }
  return 0;
}

// The break-even table keeps its year as a period text ("2008-2009 Last Year"):
// its year is the number the text begins with.
int computedRows(const ReportRecords& records, const ReportSettings& report, int cmpno, const QString& from,
                 const QString& to) {
  const ReportRecords::Rows* rows = records.table(QLatin1String(report.checkTable));
  if (!rows) return 0;
  const int first = yearNumber(from);
  const int last = yearNumber(to);
  return static_cast<int>(std::count_if(rows->begin(), rows->end(), [&](const core::Record& r) {
    const int year = static_cast<int>(r.number("year1"));
    return r.number("cmpno") == cmpno && year >= first && year <= last;
  }));
}

// The rows as a print reads them: every column of the table, as its declared type holds the value.
std::shared_ptr<const ReportRecords::Rows> printed(const char* table, const std::vector<core::Record>& rows) {
  const data::TableDef* def = data::findTable(QLatin1String(table));
  auto out = std::make_shared<ReportRecords::Rows>();
  out->reserve(rows.size());
  for (const core::Record& r : rows) out->push_back(data::storedRecord(*def, r));
  return out;
}

// A company's statements as typed, read once for every job of a run: what
// the computations read, and the same rows as the prints read them.
struct CompanyInput {
  core::StatementInput typed;
  std::map<QString, std::shared_ptr<const ReportRecords::Rows>> printed;  // by table name
};

CompanyInput loadInput(const QSqlDatabase& db, const data::Company& company) {
  CompanyInput in;
  in.typed = readStatements(db, company);
  in.typed.termLoans = data::TermLoanTable(db).all(company.cmpno);
  in.typed.formI = data::FormITable(db).read(company.cmpno);
  std::vector<core::Record> master;
  if (const std::optional<data::Row> row = data::CompanyTable(db).row(company.cmpno))
    master.push_back(data::toRecord(*row));
  in.printed[QStringLiteral("CMPINFO")] = printed("CMPINFO", master);
  in.printed[QStringLiteral("OPRSTAT")] = printed("OPRSTAT", in.typed.oprstat);
  in.printed[QStringLiteral("LIABILITIES")] = printed("LIABILITIES", in.typed.liabilities);
  in.printed[QStringLiteral("ASSETS")] = printed("ASSETS", in.typed.assets);
  in.printed[QStringLiteral("ExtraInfo")] = printed("ExtraInfo", in.typed.extraInfo);
  // The norms and peak levels print selects on NormPeak, so its rows travel too.
  in.printed[QStringLiteral("NormPeak")] = printed("NormPeak", readNormPeak(db, company.cmpno));
  return in;
}

}  // namespace

ReportEnvironment reportEnvironment(const QSqlDatabase& db, const QString& home) {
  ReportEnvironment env{db, home};
  // A profile that cannot be read gives the defaults: the run's own read then
  // tells of a database it cannot read.
  try {
    env.lending = core::lendingSettingsOf(data::BankProfileTable(db).defaultProfile());
  } catch (const data::DbError&) {
    env.lending = {};
  }
  return env;
}

QStringList yearList(const ReportEnvironment& env, const ReportSettings& report, int cmpno) {
  QStringList years;
  if (report.yearsHidden) return years;
  const std::optional<data::Company> company = data::CompanyTable(env.db).find(cmpno);
  if (!company) return years;
  const QString table = QLatin1String(report.yearTable);
  const QStringList stored = report.check == CheckKind::TextYearRange ? data::textYears(env.db, table, cmpno)
                                                                      : data::amountYears(env.db, table, cmpno);
  for (const QString& text : stored) {
    const int year = yearNumber(text);
    if (report.yearFilter == YearFilter::FromLastYear && year < company->cyear - 1) continue;
    if (report.yearFilter == YearFilter::FromCurrentYear && year < company->cyear) continue;
    years << text;
  }
  return years;
}

namespace {

// What the jobs of one run share: the company's statements, read once, and
// each computation of the same years, made once.
struct RunState {
  using Key = std::tuple<Computation, int, int>;
  struct Computed {
    std::vector<core::Record> rows;                      // as computed, for the next computation
    std::shared_ptr<const ReportRecords::Rows> stored;   // as the table's columns hold them (--csv)
    std::shared_ptr<const ReportRecords::Rows> printed;  // the rows the print shows (honestRows)
  };
  std::map<Key, Computed> computed;
  std::optional<CompanyInput> input;
};

// A statement built on the balance sheet prints no column of zeros for a
// year without one, and the funds flow no comparison with such a year: those
// years are left out of the print, while the computed rows stay whole.
std::shared_ptr<const ReportRecords::Rows> honestRows(Computation c, const core::StatementInput& in,
                                                      const std::shared_ptr<const ReportRecords::Rows>& rows) {
  const bool onBalanceSheet = c == Computation::CurrentAssets || c == Computation::CurrentLiabilities ||
                              c == Computation::FundsFlow || c == Computation::BalanceSheet;
  if (!onBalanceSheet) return rows;
  auto hasBalanceSheet = [&in](int year) {
    return core::rowOfYear(in.liabilities, year) && core::rowOfYear(in.assets, year);
  };
  auto kept = std::make_shared<ReportRecords::Rows>();
  for (const core::Record& r : *rows) {
    const int year = static_cast<int>(r.number("year1"));
    if (!hasBalanceSheet(year)) continue;
    if (c == Computation::FundsFlow && !hasBalanceSheet(year - 1)) continue;
    kept->push_back(r);
  }
  return kept;
}

// The computations of the report, into the records of its print and the
// computed tables as computed.
void computeInto(const ReportEnvironment& env, const ReportSettings& report, int from, int to, RunState& run,
                 ReportRecords& records, ReportRecords& computed, JobResult& result) {
  core::StatementInput in = run.input->typed;
  in.sensitivity = env.sensitivity;
  in.lending = env.lending;
  in.fromYear = from;
  in.toYear = to;
  for (Computation c : report.computations) {
    const RunState::Key key{c, from, to};
    auto it = run.computed.find(key);
    if (it == run.computed.end()) {
      std::vector<core::Record> rows = compute(c, in);
      auto stored = printed(computationTable(c), rows);
      auto shown = honestRows(c, in, stored);
      it = run.computed.emplace(key, RunState::Computed{std::move(rows), std::move(stored), std::move(shown)}).first;
    }
    const QString table = QLatin1String(computationTable(c));
    records.shareTable(table, it->second.printed);
    computed.shareTable(table, it->second.stored);
    if (!result.computedTables.contains(table)) result.computedTables << table;
    // The calculation area computed first feeds the comparative statement.
    if (c == Computation::CalcAreaForCurrentAssets || c == Computation::CalcAreaForSensitivity)
      in.calcArea = it->second.rows;
  }
}

JobResult runJob(const ReportEnvironment& env, const ReportSettings& report, const JobRequest& request, RunState& run) {
  JobResult result;
  auto refuse = [&result](const QString& text, const QString& title, MessageIcon icon) {
    result.messages.push_back({text, title, icon});
    return result;
  };

  // A form that hides its years puts "0" in both, so only the company is checked.
  const std::optional<int> fromYear = report.yearsHidden ? 0 : parseYear(request.fromYear.trimmed());
  const std::optional<int> toYear = report.yearsHidden ? 0 : parseYear(request.toYear.trimmed());
  if (request.cmpno <= 0 || !fromYear || !toYear)
    return refuse(QLatin1String(kSelectMessage), kAlertTitle, MessageIcon::Exclamation);
  // From here on the years are the numbers as written by this program.
  const QString from = QString::number(*fromYear);
  const QString to = QString::number(*toYear);

  try {
    const std::optional<data::Company> company = data::CompanyTable(env.db).find(request.cmpno);
    if (!company) return refuse(QLatin1String(kNoCompanyMessage), kCompanyAlertTitle, MessageIcon::None);

    if (report.check != CheckKind::ComputedRows) {
      result.rowCount = checkQueryRows(env, report, *company, from, to);
      if (result.rowCount == 0) return refuse(QLatin1String(kNoRecordMessage), {}, MessageIcon::None);
    } else if (!report.yearsHidden && yearList(env, report, company->cmpno).isEmpty()) {
      // Without a check query a company with no statements would come out as
      // a page of zeros; its form offers no years, so there is nothing to report.
      return refuse(QLatin1String(kNoRecordMessage), {}, MessageIcon::None);
    }

    if (!run.input || run.input->typed.company.cmpno != company->cmpno) run.input = loadInput(env.db, *company);
    auto records = std::make_shared<ReportRecords>();
    for (const auto& [table, rows] : run.input->printed) records->shareTable(table, rows);
    auto computed = std::make_shared<ReportRecords>();
    computeInto(env, report, yearNumber(from), yearNumber(to), run, *records, *computed, result);

    if (report.check == CheckKind::ComputedRows) {
      result.rowCount = computedRows(*records, report, company->cmpno, from, to);
      // A result screen with no rows would be empty; a template still prints its headings.
      if (result.rowCount == 0 && *report.resultScreen)
        return refuse(QLatin1String(kNoRecordMessage), {}, MessageIcon::None);
    }
    result.records = std::move(records);
    result.computed = std::move(computed);

    if (report.formula) {
      result.templateName = QLatin1String(result.rowCount > report.threshold ? report.landscape : report.portrait);
      result.templatePath =
          data::resolvePath(env.home, QLatin1String(data::kDataFolder) + QLatin1Char('\\') + result.templateName);
      result.selectionFormula = report.formula({company->cmpno, from, to, company->cyear});
      result.title = QLatin1String(report.title);
    }
    result.resultScreen = QLatin1String(report.resultScreen);
    result.ran = true;
    return result;
  } catch (const data::DbError& e) {
    return refuse(e.message(), kAlertTitle, MessageIcon::Critical);
  }
}

}  // namespace

JobResult runReport(const ReportEnvironment& env, const ReportSettings& report, const JobRequest& request) {
  RunState run;
  JobResult result;
  try {
    const data::ReadTransaction read(env.db);
    result = runJob(env, report, request, run);
  } catch (const data::DbError& e) {
    result = {};
    result.messages.push_back({e.message(), kAlertTitle, MessageIcon::Critical});
  }
  if (result.ran && env.afterRead) env.afterRead();
  return result;
}

std::vector<JobResult> runReports(const ReportEnvironment& env, const std::vector<PlannedReport>& plan,
                                  const std::function<bool(std::size_t)>& carryOn) {
  std::vector<JobResult> results;
  // A failure stops every report: none of them may print beside a statement
  // that could not be read. The message is taken by value: it may be one of
  // the results' own, which the resize below moves.
  auto failAll = [&](JobMessage m) {
    results.resize(plan.size());
    for (JobResult& r : results) {
      r = {};
      r.messages = {m};
    }
    return results;
  };
  RunState run;
  try {
    const data::ReadTransaction read(env.db);
    for (std::size_t i = 0; i < plan.size(); ++i) {
      if (carryOn && !carryOn(i)) return {};
      results.push_back(runJob(env, *plan[i].report, plan[i].request, run));
      for (const JobMessage& m : results.back().messages)
        if (m.icon == MessageIcon::Critical) return failAll(m);
    }
  } catch (const data::DbError& e) {
    return failAll({e.message(), kAlertTitle, MessageIcon::Critical});
  }
  if (env.afterRead) env.afterRead();
  return results;
}

}  // namespace fc::reports
