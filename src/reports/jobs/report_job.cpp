#include "reports/jobs/report_job.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include <tuple>

#include "core/numbers.h"
#include "data/app_home.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/report_database.h"
#include "data/row.h"
#include "data/schema.h"
#include "data/transaction.h"
#include "data/yearly_table.h"
#include "reports/jobs/computations.h"
#include "reports/jobs/report_lock.h"

namespace fc::reports {

namespace {

const QString kAlertTitle = QStringLiteral("Velmora's Alert...");
const QString kCompanyAlertTitle = QStringLiteral("Velmora's Alert ..");

QString ident(const char* name) {
  return data::sqlName(QLatin1String(name));
}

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

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec())
    throw data::DbError(QStringLiteral("The report could not read its figures: %1").arg(q.lastError().text()));
  return q;
}

int countRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q = run(db, QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(sql), values);
  return q.next() ? q.value(0).toInt() : 0;
}

int checkQueryRows(const ReportEnvironment& env, const ReportSettings& report, const data::Company& company,
                   const QString& from, const QString& to) {
  const QString table = ident(report.checkTable);
  switch (report.check) {
    case CheckKind::YearRange:
      return countRows(
          env.db,
          QStringLiteral("SELECT 1 FROM %1 WHERE cmpno = ? AND year1 >= ? AND year1 <= ? AND AMTPER = ?").arg(table),
          {company.cmpno, yearNumber(from), yearNumber(to), QStringLiteral("A")});
    case CheckKind::TextYearRange:
      return countRows(
          env.db, QStringLiteral("SELECT 1 FROM %1 WHERE cmpno = ? AND \"year\" >= ? AND \"year\" <= ?").arg(table),
          {company.cmpno, from, to});
    case CheckKind::CurrentTwoYears:
      return countRows(
          env.db,
          QStringLiteral("SELECT 1 FROM %1 WHERE cmpno = ? AND year1 >= ? AND year1 <= ? AND AMTPER = ?").arg(table),
          {company.cmpno, company.cyear, company.cyear + 1, QStringLiteral("A")});
    case CheckKind::ComputedRows:
      break;
  }
  return 0;
}

// The break-even table keeps its year as a period text ("2008-2009 Last Year"):
// its year is the number the text begins with.
int computedRows(const ReportEnvironment& env, const ReportSettings& report, int cmpno, const QString& from,
                 const QString& to) {
  QSqlQuery q =
      run(env.db, QStringLiteral("SELECT year1 FROM %1 WHERE cmpno = ?").arg(ident(report.checkTable)), {cmpno});
  const int first = yearNumber(from);
  const int last = yearNumber(to);
  int rows = 0;
  while (q.next()) {
    const int year = static_cast<int>(data::toNumber(q.value(0)));
    if (year >= first && year <= last) ++rows;
  }
  return rows;
}

core::CompanyFacts facts(const data::Company& c) {
  core::CompanyFacts f;
  f.cmpno = c.cmpno;
  f.cmpname = c.cmpname.toStdString();
  f.cmpadd = c.cmpadd.toStdString();
  f.amtin = c.amtin.toStdString();
  f.noofyear = c.noofyear;
  f.cyear = c.cyear;
  f.cmptype = c.cmptype;
  f.osbs = c.osbs;
  f.method = c.method;
  f.figr = c.figr;
  return f;
}

std::vector<core::Record> records(const QSqlDatabase& db, const char* table, int cmpno, const QString& amtper) {
  std::vector<core::Record> out;
  for (const data::Row& r : data::YearlyTable(db, QLatin1String(table)).rows(cmpno, amtper))
    out.push_back(data::toRecord(r));
  return out;
}

core::StatementInput loadInput(const QSqlDatabase& db, const data::Company& company, int from, int to) {
  core::StatementInput in;
  in.company = facts(company);
  in.fromYear = from;
  in.toYear = to;
  const QString amounts = QStringLiteral("A");
  in.oprstat = records(db, "OPRSTAT", company.cmpno, amounts);
  in.liabilities = records(db, "LIABILITIES", company.cmpno, amounts);
  in.assets = records(db, "ASSETS", company.cmpno, amounts);
  in.extraInfo = records(db, "ExtraInfo", company.cmpno, {});
  return in;
}

void writeTable(const QSqlDatabase& db, Computation c, const std::vector<core::Record>& rows, bool ownTransaction) {
  std::vector<data::Row> out;
  out.reserve(rows.size());
  for (const core::Record& r : rows) out.push_back(data::toRow(r));
  data::YearlyTable(db, QLatin1String(computationTable(c))).replaceAll(out, ownTransaction);
}

}  // namespace

QStringList yearList(const ReportEnvironment& env, const ReportSettings& report, int cmpno) {
  QStringList years;
  if (report.yearsHidden) return years;
  const std::optional<data::Company> company = data::CompanyTable(env.db).find(cmpno);
  if (!company) return years;
  const bool textYears = report.check == CheckKind::TextYearRange;
  QSqlQuery q = textYears
                    ? run(env.db,
                          QStringLiteral("SELECT DISTINCT \"year\" FROM %1 WHERE cmpno = ? ORDER BY \"year\"")
                              .arg(ident(report.yearTable)),
                          {cmpno})
                    : run(env.db,
                          QStringLiteral("SELECT DISTINCT year1 FROM %1 WHERE cmpno = ? AND AMTPER = ? ORDER BY year1")
                              .arg(ident(report.yearTable)),
                          {cmpno, QStringLiteral("A")});
  while (q.next()) {
    const QString text = q.value(0).toString();
    const int year = yearNumber(text);
    if (report.yearFilter == YearFilter::FromLastYear && year < company->cyear - 1) continue;
    if (report.yearFilter == YearFilter::FromCurrentYear && year < company->cyear) continue;
    years << text;
  }
  return years;
}

namespace {

// The computed rows of one run of several reports: a computation of the same
// years is made once, and a table already holding its rows is not written again.
struct ComputedRows {
  using Key = std::tuple<Computation, int, int>;
  std::map<Key, std::vector<core::Record>> rows;
  std::map<QString, Key> written;  // table -> the rows it holds now
  bool oneTransaction = false;     // the caller's transaction holds every write
  // The statements as typed, read once: the computations write report tables only.
  std::optional<core::StatementInput> typed;
};

JobResult runJob(const ReportEnvironment& env, const ReportSettings& report, const JobRequest& request,
                 ComputedRows& computed, bool rebuild) {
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

    if (!report.computations.empty()) {
      if (!computed.typed || computed.typed->company.cmpno != company->cmpno)
        computed.typed = loadInput(env.db, *company, 0, 0);
      core::StatementInput in = *computed.typed;
      in.sensitivity = env.sensitivity;
      in.fromYear = yearNumber(from);
      in.toYear = yearNumber(to);
      for (Computation c : report.computations) {
        const ComputedRows::Key key{c, in.fromYear, in.toYear};
        auto it = computed.rows.find(key);
        if (it == computed.rows.end()) it = computed.rows.emplace(key, compute(c, in)).first;
        const QString table = QLatin1String(computationTable(c));
        const auto held = computed.written.find(table);
        if (held == computed.written.end() || held->second != key) {
          writeTable(env.db, c, it->second, !computed.oneTransaction);
          computed.written[table] = key;
        }
        if (c == Computation::CalcAreaForCurrentAssets || c == Computation::CalcAreaForSensitivity)
          in.calcArea = it->second;
      }
    }

    if (report.check == CheckKind::ComputedRows) {
      result.rowCount = computedRows(env, report, company->cmpno, from, to);
      // A result screen with no rows would be empty; a template still prints its headings.
      if (result.rowCount == 0 && *report.resultScreen)
        return refuse(QLatin1String(kNoRecordMessage), {}, MessageIcon::None);
    }

    if (report.rebuild && rebuild) {
      data::rebuildReportDatabase(env.home, env.db.databaseName(), company->cmpno);
      holdReportForTest();
    }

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
  ComputedRows computed;
  return runJob(env, report, request, computed, true);
}

std::vector<JobResult> runReports(const ReportEnvironment& env, const std::vector<PlannedReport>& plan,
                                  const std::function<bool(std::size_t)>& carryOn) {
  std::vector<JobResult> results;
  // A failure stops every report: none of them may print what the failed
  // one left half-computed. The message is taken by value: it may be one of
  // the results' own, which the resize below moves.
  auto failAll = [&](JobMessage m) {
    results.resize(plan.size());
    for (JobResult& r : results) {
      r.ran = false;
      r.messages = {m};
    }
    return results;
  };
  ComputedRows computed;
  computed.oneTransaction = true;
  int cmpno = 0;
  try {
    // Every report table at one commit, which the rebuild then copies: a
    // commit per table would wait for the disk a dozen times. A cancel or a
    // failure leaves the tables as they were.
    data::Transaction tx(env.db);
    for (std::size_t i = 0; i < plan.size(); ++i) {
      if (carryOn && !carryOn(i)) return {};
      results.push_back(runJob(env, *plan[i].report, plan[i].request, computed, false));
      for (const JobMessage& m : results.back().messages)
        if (m.icon == MessageIcon::Critical) return failAll(m);
      if (results.back().ran && plan[i].report->rebuild) cmpno = plan[i].request.cmpno;
    }
    tx.commit();
    if (cmpno > 0) data::rebuildReportDatabase(env.home, env.db.databaseName(), cmpno);
  } catch (const data::DbError& e) {
    return failAll({e.message(), kAlertTitle, MessageIcon::Critical});
  }
  if (cmpno > 0) holdReportForTest();
  return results;
}

}  // namespace fc::reports
