/*
 * Turns readiness results into what the check command prints: a plain listing, a JSON document, or
 * one tab-separated line per company. The small helpers convert the checks' standard strings and
 * years into QString, so every output names years and lines the same way.
 */
#include "cli/check_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/year_columns.h"

namespace fc::cli {

namespace {

namespace ck = core::checks;

// The view need not end in a null character, so its length is passed explicitly.
QString q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString yearText(int year) {
  return QString::fromStdString(core::yearLabel(year));
}

// Gives table.column, the same form in the text and in the JSON.
QString lineName(const ck::Finding& f) {
  return q(f.line.table) + QLatin1Char('.') + q(f.line.column);
}

}  // namespace

QString findingsText(const reports::ReadinessResult& result, int cmpno) {
  // cmpno fills %1 first; the five-argument arg then fills %2 to %5 in one pass, so a company name
  // holding a % marker is not substituted again.
  QString text = QStringLiteral("%1 %2, %3 to %4, profile %5\n")
                     .arg(cmpno)
                     .arg(result.company, yearText(result.fromYear), yearText(result.toYear),
                          QString::fromStdString(result.profile.name));
  // Fields are two spaces apart, with the level word upper-cased.
  for (const ck::Finding& f : result.findings)
    text += QStringLiteral("%1  %2  %3  %4  %5\n")
                .arg(q(ck::levelWord(f.level)).toUpper(), yearText(f.year), q(ck::statementCaption(f.statement)),
                     lineName(f), QString::fromStdString(f.sentence));
  // Counted once and used both for the figure and for the verdict, which turns only on failures:
  // warnings alone still read ready for the bank.
  const int failures = ck::failureCount(result.findings);
  text += QStringLiteral("Failures: %1, warnings: %2: %3\n")
              .arg(failures)
              .arg(ck::warningCount(result.findings))
              .arg(failures == 0 ? QStringLiteral("ready for the bank") : QStringLiteral("not ready for the bank"));
  return text;
}

QString findingsJson(const reports::ReadinessResult& result, int cmpno) {
  QJsonArray findings;
  for (const ck::Finding& f : result.findings) {
    QJsonArray figures;
    for (const ck::Figure& figure : f.figures)
      figures.append(QJsonObject{{QStringLiteral("label"), QString::fromStdString(figure.label)},
                                 {QStringLiteral("value"), figure.value}});
    // The JSON names the statement by reportName where the text uses statementCaption.
    findings.append(QJsonObject{{QStringLiteral("level"), q(ck::levelWord(f.level))},
                                {QStringLiteral("statement"), q(ck::reportName(f.statement))},
                                {QStringLiteral("year"), f.year},
                                {QStringLiteral("line"), lineName(f)},
                                {QStringLiteral("figures"), figures},
                                {QStringLiteral("sentence"), QString::fromStdString(f.sentence)}});
  }
  const int failures = ck::failureCount(result.findings);
  // passes is true exactly when failures is 0, matching the text verdict.
  const QJsonObject doc{{QStringLiteral("company"), cmpno},
                        {QStringLiteral("name"), result.company},
                        {QStringLiteral("from"), result.fromYear},
                        {QStringLiteral("to"), result.toYear},
                        {QStringLiteral("profile"), QString::fromStdString(result.profile.name)},
                        {QStringLiteral("passes"), failures == 0},
                        {QStringLiteral("failures"), failures},
                        {QStringLiteral("warnings"), ck::warningCount(result.findings)},
                        {QStringLiteral("findings"), findings}};
  return QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
}

QString verdictLine(const reports::CompanyVerdict& v) {
  // A fromYear of 0 marks a company with no operating statement; it gets no counts.
  if (v.fromYear == 0) return QStringLiteral("%1\t%2\tno operating statement\n").arg(v.cmpno).arg(v.name);
  // The numbers take single-argument arg calls and the strings one multi-argument call; the last
  // column reads pass or FAIL.
  return QStringLiteral("%1\t%2\t%3 to %4\t%5 failures\t%6 warnings\t%7\n")
      .arg(v.cmpno)
      .arg(v.name, yearText(v.fromYear), yearText(v.toYear))
      .arg(v.failures)
      .arg(v.warnings)
      .arg(v.failures == 0 ? QStringLiteral("pass") : QStringLiteral("FAIL"));
}

}  // namespace fc::cli
