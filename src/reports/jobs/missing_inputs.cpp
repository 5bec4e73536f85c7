/*
 * Works out, for a report and a request, which printed years lack rows in the other statements the
 * report reads, and phrases the gaps as notes for the user. A static table pairs each report name
 * with the statements it reads, whether each one lays out the print's columns, and a phrase for
 * the figures that come out as 0. findMissingInputs takes the printed years from the report's year
 * table, then subtracts the years each read statement has. missingInputNotes and noRecordNote turn
 * that result into text, leaving a checked statement that is empty in every printed year to the
 * report's own refusal.
 */
#include "reports/jobs/missing_inputs.h"

#include <algorithm>
#include <optional>
#include <set>

#include "core/numbers.h"
#include "core/year_columns.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/yearly_table.h"

namespace fc::reports {

namespace {

using S = InputStatement;

struct ReportInputs {
  const char* report;  // ReportSettings::name
  std::vector<InputRead> inputs;
  const char* figures;  // what comes out as 0: "the ... of that year will be 0"
};

// From what each print lays out and what each computation takes of the balance
// sheet and the extra information.
const std::vector<ReportInputs>& table() {
  // A report absent from this table reads nothing beyond its year source: inputsOf returns null
  // and every public function then returns empty.
  static const std::vector<ReportInputs> all = {
      {"assets", {{S::Liabilities, false}}, "total liabilities on the ASSETS - LIABILITIES line"},
      {"extrainfo", {{S::ExtraInfo, true}}, "extra-information figures"},
      // A year without a balance sheet is left out of the prints built on it (report_job.cpp, honestRows).
      {"currentassets",
       {{S::Liabilities, true}, {S::Assets, true}, {S::ExtraInfo, false}},
       "current-asset and current-liability figures"},
      {"maxwc", {{S::Assets, true}, {S::Liabilities, false}}, "bank-finance figures"},
      {"fundsflow", {{S::Liabilities, true}, {S::Assets, true}, {S::ExtraInfo, false}}, "funds-flow figures"},
      {"ratios", {{S::Liabilities, false}, {S::Assets, false}, {S::ExtraInfo, false}}, "ratios"},
      {"ratios-chart", {{S::Liabilities, false}, {S::Assets, false}, {S::ExtraInfo, false}}, "ratios"},
      {"sensitivity", {{S::ExtraInfo, false}}, "installed-capacity figures"},
      {"calcarea", {{S::Liabilities, false}, {S::Assets, false}, {S::ExtraInfo, false}}, "calculation-area figures"},
      {"balsheet-chart", {{S::Liabilities, true}, {S::Assets, true}}, "balance-sheet chart figures"},
      {"breakeven", {{S::ExtraInfo, false}}, "break-even figures"},
      {"profitability", {{S::Assets, false}}, "profitability figures"},
      {"dscr", {{S::Liabilities, false}, {S::Assets, false}}, "debt-to-equity and current-ratio figures"},
  };
  return all;
}

const ReportInputs* inputsOf(const ReportSettings& report) {
  // Matches the report's name by C-string comparison against each entry in turn; the first match
  // wins.
  for (const ReportInputs& r : table())
    if (qstrcmp(r.report, report.name) == 0) return &r;
  return nullptr;
}

const char* tableOf(S s) {
  switch (s) {
    case S::Liabilities:
      return "LIABILITIES";
    case S::Assets:
      return "ASSETS";
    case S::ExtraInfo:
      return "ExtraInfo";
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

QString nameOf(S s) {
  switch (s) {
    case S::Liabilities:
      return QStringLiteral("liabilities");
    case S::Assets:
      return QStringLiteral("assets");
    case S::ExtraInfo:
      return QStringLiteral("extra information");
  }
  return {};
}

std::set<int> yearsOf(const QSqlDatabase& db, const char* table, bool amountRowsOnly, int cmpno, int from, int to) {
  // Passes "A" as the row filter when only amount rows count, otherwise an empty string; the years
  // come back as an ordered set, as set_difference needs.
  const std::vector<int> years = data::YearlyTable(db, QLatin1String(table))
                                     .years(cmpno, from, to, amountRowsOnly ? QStringLiteral("A") : QString());
  return {years.begin(), years.end()};
}

int yearNumber(const QString& text) {
  // Trims, parses through the core number parser and truncates to an int, so " 2024 " gives 2024.
  return static_cast<int>(core::textToNumber(text.trimmed().toStdString()));
}

QString period(int year) {
  return QString::fromStdString(core::yearLabel(year));
}

QString listOf(const std::vector<int>& years) {
  // Joins with commas and puts "and" before the last: three years give A, B and C, one year gives
  // just its label.
  QStringList texts;
  for (int y : years) texts << period(y);
  if (texts.size() == 1) return texts.front();
  const QString last = texts.takeLast();
  return texts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

bool isCheckTable(const ReportSettings& report, S s) {
  // The check table and the statement's table are compared case-insensitively, so extrainfo
  // matches ExtraInfo.
  return QString::fromLatin1(report.checkTable).compare(QLatin1String(tableOf(s)), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::vector<InputRead> inputsRead(const ReportSettings& report) {
  const ReportInputs* r = inputsOf(report);
  return r ? r->inputs : std::vector<InputRead>{};
}

std::vector<MissingInput> findMissingInputs(const ReportEnvironment& env, const ReportSettings& report,
                                            const JobRequest& request) {
  std::vector<MissingInput> out;
  const ReportInputs* inputs = inputsOf(report);
  // No table entry for the report, or no company chosen, means nothing is reported as missing.
  if (!inputs || request.cmpno <= 0) return out;
  int from = 0;
  int to = 0;
  // Reports that hide the year fields and check the current two years use the company's current
  // year and the next instead of the request's range: cyear 2024 gives 2024 to 2025.
  if (report.check == CheckKind::CurrentTwoYears && report.yearsHidden) {
    const std::optional<data::Company> company = data::CompanyTable(env.db).find(request.cmpno);
    if (!company) return out;
    from = company->cyear;
    to = company->cyear + 1;
  } else {
    // A blank From or To year gives no notes rather than a range built from zero.
    if (request.fromYear.trimmed().isEmpty() || request.toYear.trimmed().isEmpty()) return out;
    from = yearNumber(request.fromYear);
    to = yearNumber(request.toYear);
  }
  const std::set<int> printed = yearsOf(env.db, report.yearTable, true, request.cmpno, from, to);
  // With no amount rows in the year table, nothing is printed and there is nothing to compare.
  if (printed.empty()) return out;
  for (const InputRead& in : inputs->inputs) {
    const std::set<int> present =
        yearsOf(env.db, tableOf(in.statement), in.statement != S::ExtraInfo, request.cmpno, from, to);
    // yearsLooked is the size of the printed set, so a missing list of the same size means the
    // statement is absent from every printed year.
    MissingInput m{in, {}, static_cast<int>(printed.size())};
    // Printed {2022, 2023, 2024} with present {2023} leaves 2022 and 2024, ascending because both
    // sets are ordered.
    std::set_difference(printed.begin(), printed.end(), present.begin(), present.end(), std::back_inserter(m.years));
    if (!m.years.empty()) out.push_back(std::move(m));
  }
  return out;
}

QStringList missingInputNotes(const ReportSettings& report, const std::vector<MissingInput>& missing) {
  QStringList notes;
  const ReportInputs* inputs = inputsOf(report);
  if (!inputs) return notes;
  for (const MissingInput& m : missing) {
    // True only when the statement is missing in every year the report prints.
    const bool all = static_cast<int>(m.years.size()) == m.yearsLooked;
    if (all && isCheckTable(report, m.input.statement)) continue;  // the report refuses and says so
    const bool one = m.years.size() == 1;
    // A statement that lays out the print drops the year; any other leaves its figures at 0, named
    // with the report's figures phrase, singular or plural by the year count.
    const QString consequence = m.input.laysOutThePrint
                                    ? (one ? QStringLiteral("that year is left out of the print.")
                                           : QStringLiteral("those years are left out of the print."))
                                    : QStringLiteral("the %1 of %2 will be 0.")
                                          .arg(QLatin1String(inputs->figures),
                                               one ? QStringLiteral("that year") : QStringLiteral("those years"));
    notes << QStringLiteral("No %1 for %2: %3").arg(nameOf(m.input.statement), listOf(m.years), consequence);
  }
  return notes;
}

QString noRecordNote(const ReportSettings& report, const std::vector<MissingInput>& missing) {
  // When the checked table is the year source itself, the report's empty message needs no
  // explanation.
  if (QString::fromLatin1(report.checkTable).compare(QLatin1String(report.yearTable), Qt::CaseInsensitive) == 0)
    return {};
  // Only a checked statement missing in every printed year explains the refusal; the first one
  // found is used.
  for (const MissingInput& m : missing)
    if (isCheckTable(report, m.input.statement) && static_cast<int>(m.years.size()) == m.yearsLooked)
      return QStringLiteral("The %1 are worked out from the %2 statement, and it has no figures for %3.")
          .arg(QLatin1String(inputsOf(report)->figures), nameOf(m.input.statement), listOf(m.years));
  return {};
}

}  // namespace fc::reports
