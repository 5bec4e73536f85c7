#include "cli/cli.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>
#include <cstdio>

#include "cli/emi_print.h"
#include "core/numbers.h"
#include "core/statements/loan_schedule.h"
#include "data/app_home.h"
#include "data/database.h"
#include "data/db_error.h"
#include "reports/engine/report_engine.h"
#include "reports/jobs/report_job.h"

namespace fc::cli {

namespace {

QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}
QTextStream& err() {
  static QTextStream s(stderr);
  return s;
}

int usage() {
  err() << "usage: fincaster-cli [--home DIR] init\n"
        << "       fincaster-cli [--home DIR] report NAME --company N --from Y --to Y [--pdf FILE] [--xlsx FILE]\n"
        << "       fincaster-cli emi --amount A --rate R --tenure N --start DD/MM/YYYY [--name TEXT] [--pdf FILE]\n"
        << "NAME: " << reports::reportNames().join(QStringLiteral(", ")) << "\n";
  err().flush();
  return 2;
}

// "--name value" or "--name=value"; a null string when absent.
QString option(const QStringList& words, const QString& name) {
  for (int i = 0; i < words.size(); ++i) {
    if (words[i] == name) return i + 1 < words.size() ? words[i + 1] : QString(QLatin1String(""));
    if (words[i].startsWith(name + QLatin1Char('='))) return words[i].mid(name.size() + 1);
  }
  return {};
}

QTextStream& operator<<(QTextStream& s, const reports::JobMessage& m) {
  if (!m.title.isEmpty()) s << m.title << ": ";
  return s << m.text << "\n";
}

// The same engine the report forms call, writing files instead of a preview.
int render(const QString& home, const reports::JobResult& result, const QString& pdf, const QString& xlsx) {
  if (pdf.isNull() && xlsx.isNull()) return 0;
  if (result.templateName.isEmpty()) {
    err() << "This report has no printed form to write.\n";
    return 1;
  }
  if ((!pdf.isNull() && pdf.isEmpty()) || (!xlsx.isNull() && xlsx.isEmpty())) return usage();
  reports::ReportEngine engine(reports::reportDatabasePath(home));
  engine.setReportFileName(result.templatePath);
  engine.setSelectionFormula(result.selectionFormula);
  engine.setWindowTitle(result.title);
  QString error;
  if (!pdf.isEmpty() && !engine.exportPdf(pdf, &error)) {
    err() << error << "\n";
    return 1;
  }
  if (!xlsx.isEmpty() && !engine.exportXlsx(xlsx, &error)) {
    err() << error << "\n";
    return 1;
  }
  if (!pdf.isEmpty()) out() << "PDF: " << QDir::toNativeSeparators(pdf) << "\n";
  if (!xlsx.isEmpty()) out() << "Excel: " << QDir::toNativeSeparators(xlsx) << "\n";
  return 0;
}

QString amount(double v) {
  return QString::fromStdString(core::formatAmount(v));
}

// The repayment schedule as CSV, then a totals line; the loan screen's limits
// and checks refuse the terms with its own messages.
int emi(const QString& home, const QStringList& words) {
  bool okAmount = false, okRate = false, okTenure = false;
  const double loan = option(words, QStringLiteral("--amount")).toDouble(&okAmount);
  const double rate = option(words, QStringLiteral("--rate")).toDouble(&okRate);
  const double tenure = option(words, QStringLiteral("--tenure")).toDouble(&okTenure);
  const std::optional<core::CalendarDate> start =
      core::parseDateText(option(words, QStringLiteral("--start")).trimmed().toStdString());
  if (!okAmount || !okRate || !okTenure || !start || tenure != static_cast<int>(tenure)) {
    err() << core::kLoanIncompleteMessage << "\n";
    err().flush();
    return 1;
  }
  for (const core::LimitedValue& limited : {core::limitRate(rate), core::limitTenure(tenure)}) {
    if (limited.message) {
      err() << limited.message << "\n";
      err().flush();
      return 1;
    }
  }
  const core::LoanSchedule s =
      core::computeLoanSchedule({loan, rate, static_cast<int>(tenure), start->year, start->month, start->day});
  if (!s.computed) {
    err() << core::kLoanIncompleteMessage << "\n";
    err().flush();
    return 1;
  }
  out() << "month,date,beginning balance,payment,principal,interest,ending balance\n";
  for (const core::LoanRow& r : s.rows) {
    out() << r.monthNo << ',' << QString::fromStdString(r.dateText) << ',' << amount(r.beginning) << ','
          << amount(r.payment) << ',' << amount(r.principal) << ',' << amount(r.interest) << ',' << amount(r.ending)
          << "\n";
  }
  out() << "total," << s.totalPayments << " payments,," << amount(s.totalDue) << ',' << amount(s.totalPrincipal) << ','
        << amount(s.totalInterest) << ",\n";
  out().flush();
  if (const QString pdf = option(words, QStringLiteral("--pdf")); !pdf.isNull()) {
    if (pdf.isEmpty()) return usage();
    QString error;
    if (!printSchedulePdf(home, {loan, rate, static_cast<int>(tenure), start->year, start->month, start->day}, s,
                          option(words, QStringLiteral("--name")), pdf, &error)) {
      err() << error << "\n";
      err().flush();
      return 1;
    }
    out() << "PDF: " << QDir::toNativeSeparators(pdf) << "\n";
    out().flush();
  }
  return 0;
}

int report(const data::HomeChoice& home, const QStringList& words) {
  if (words.size() < 2) return usage();
  const reports::ReportSettings* settings = reports::findReport(words[1]);
  if (!settings) {
    err() << "Unknown report " << words[1] << "\n";
    return usage();
  }
  const QString connection = QStringLiteral("cli");
  int status = 1;
  try {
    const data::MainDatabase main = data::ensureMainDatabase(home.folder);
    data::ConnectionSettings s;
    s.path = main.path;
    s.connectionName = connection;
    {
      reports::ReportEnvironment env{data::openDatabase(s), home.folder};
      reports::JobRequest request;
      bool numeric = false;
      request.cmpno = option(words, QStringLiteral("--company")).toInt(&numeric);
      if (!numeric) request.cmpno = 0;
      request.fromYear = option(words, QStringLiteral("--from"));
      request.toYear = option(words, QStringLiteral("--to"));

      // A form only offers the years of its lists; the command line holds to them too.
      bool listed = true;
      if (!settings->yearsHidden && request.cmpno > 0 && !request.fromYear.isEmpty() && !request.toYear.isEmpty()) {
        const QStringList years = reports::yearList(env, *settings, request.cmpno);
        listed = years.isEmpty() || (years.contains(request.fromYear) && years.contains(request.toYear));
      }
      reports::JobResult result;
      if (!listed)
        result.messages.push_back({QLatin1String(reports::kSelectMessage), QStringLiteral("Velmora's Alert..."),
                                   reports::MessageIcon::Exclamation});
      else
        result = reports::runReport(env, *settings, request);

      for (const reports::JobMessage& m : result.messages) err() << m;
      if (result.ran) {
        if (!result.templateName.isEmpty()) {
          out() << "Template: " << result.templateName << "\n"
                << "Selection formula: " << result.selectionFormula << "\n"
                << "Title: " << result.title << "\n";
        }
        if (!result.resultScreen.isEmpty()) out() << "Result screen: " << result.resultScreen << "\n";
        out() << "Rows: " << result.rowCount << "\n";
        status = render(home.folder, result, option(words, QStringLiteral("--pdf")),
                        option(words, QStringLiteral("--xlsx")));
      }
    }
  } catch (const data::DbError& e) {
    err() << e.message() << "\n";
  }
  out().flush();
  err().flush();
  data::closeDatabase(connection);
  return status;
}

// Arguments after the options that every command shares.
QStringList commandWords(const QStringList& arguments) {
  QStringList words;
  for (int i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--home")) {
      ++i;
      continue;
    }
    if (arguments[i].startsWith(QLatin1String("--home="))) continue;
    words << arguments[i];
  }
  return words;
}

int init(const data::HomeChoice& home) {
  try {
    const data::MainDatabase main = data::ensureMainDatabase(home.folder);
    data::ConnectionSettings s;
    s.path = main.path;
    s.connectionName = QStringLiteral("cli");
    { data::openDatabase(s); }
    data::closeDatabase(s.connectionName);
    out() << "Application folder: " << QDir::toNativeSeparators(home.folder) << "\n"
          << "Main database: " << QDir::toNativeSeparators(main.path)
          << (main.copiedTemplate ? " (created from the template)" : " (already present)") << "\n";
    out().flush();
    return 0;
  } catch (const data::DbError& e) {
    err() << e.message() << "\n";
    err().flush();
    return 1;
  }
}

}  // namespace

int run(const QStringList& arguments) {
  const data::HomeChoice home =
      data::chooseHome(arguments, qEnvironmentVariable("FINCASTER_HOME"), QCoreApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  data::seedHome(home);
  const QStringList words = commandWords(arguments);
  if (words.isEmpty()) return usage();
  if (words.first() == QLatin1String("init")) return init(home);
  if (words.first() == QLatin1String("report")) return report(home, words);
  if (words.first() == QLatin1String("emi")) return emi(home.folder, words);
  return usage();
}

}  // namespace fc::cli
