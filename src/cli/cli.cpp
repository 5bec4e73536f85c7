#include "cli/cli.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include "cli/check_output.h"
#include "cli/emi_print.h"
#include "cli/import_command.h"
#include "cli/loan_command.h"
#include "cli/password_prompt.h"
#include "core/import/amount_text.h"
#include "core/numbers.h"
#include "core/statements/loan_schedule.h"
#include "data/app_home.h"
#include "data/backup.h"
#include "data/bank_profile_table.h"
#include "data/company_table.h"
#include "data/database.h"
#include "data/database_url.h"
#include "data/db_error.h"
#include "data/folder_access.h"
#include "data/instance_lock.h"
#include "data/protected_path.h"
#include "data/sample_company.h"
#include "data/writers_lock.h"
#include "reports/engine/report_engine.h"
#include "reports/jobs/cma_pack.h"
#include "reports/jobs/computed_csv.h"
#include "reports/jobs/missing_inputs.h"
#include "reports/jobs/readiness_job.h"
#include "reports/jobs/report_job.h"

namespace fc::cli {

namespace {

// The server database of this run (--database or FINCASTER_DATABASE), or none
// for the SQLite file of the application folder.
std::optional<data::ServerAddress> serverDatabase;

QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}
QTextStream& err() {
  static QTextStream s(stderr);
  return s;
}

int usage() {
  err() << "usage: fincaster-cli [--home DIR] [--database postgresql://USER@HOST[:PORT]/DB] COMMAND ...\n"
        << "       fincaster-cli [--home DIR] init\n"
        << "       fincaster-cli [--home DIR] sample\n"
        << "       fincaster-cli [--home DIR] report NAME --company N --from Y --to Y [--pdf FILE] [--xlsx FILE]\n"
        << "                                              [--csv DIR]\n"
        << "       fincaster-cli [--home DIR] pack --company N --from Y --to Y --pdf FILE [--xlsx FILE]\n"
        << "                                            [--no-check]\n"
        << "       fincaster-cli [--home DIR] check --company N --from Y --to Y [--profile NAME] [--json]\n"
        << "       fincaster-cli [--home DIR] check --all [--profile NAME]\n"
        << "       fincaster-cli [--home DIR] import --company N --year Y FILE [--map FILE] [--closing-stock RUPEES]\n"
        << "                                              [--instalments-due RUPEES] [--dry-run] [--replace]\n"
        << "       fincaster-cli [--home DIR] undo-import --company N\n"
        << "       fincaster-cli [--home DIR] backup TARGET   (a file, or a folder to hold VAVOR.mdb)\n"
        << "       fincaster-cli [--home DIR] restore SOURCE\n"
        << "       fincaster-cli [--home DIR] loan add --company N --lender TEXT --amount RUPEES --rate PERCENT\n"
        << "                 --start DD/MM/YYYY --tenure INSTALMENTS [--moratorium MONTHS] [--purpose TEXT]\n"
        << "                 [--method emi|equal-principal] [--frequency monthly|quarterly]\n"
        << "       fincaster-cli [--home DIR] loan list --company N\n"
        << "       fincaster-cli [--home DIR] loan remove --company N --loan ID\n"
        << "       fincaster-cli emi --amount A --rate R --tenure N --start DD/MM/YYYY [--name TEXT] [--pdf FILE]\n"
        << "NAME: " << reports::reportNames().join(QStringLiteral(", ")) << "\n";
  err().flush();
  return 2;
}

// A command with its options, checked against the options it takes: an
// option that is not one of them is an error, never passed over.
struct Command {
  QString name;
  QStringList arguments;         // words that are not options
  QMap<QString, QString> given;  // "--company" -> "1"
  QString error;

  // The value of an option; a null string when absent.
  QString option(const char* name) const { return given.value(QLatin1String(name)); }
};

QStringList optionsOf(const QString& command) {
  if (command == QLatin1String("report"))
    return {QStringLiteral("--company"), QStringLiteral("--from"), QStringLiteral("--to"),
            QStringLiteral("--pdf"),     QStringLiteral("--xlsx"), QStringLiteral("--csv")};
  if (command == QLatin1String("pack"))
    return {QStringLiteral("--company"), QStringLiteral("--from"), QStringLiteral("--to"),
            QStringLiteral("--pdf"),     QStringLiteral("--xlsx"), QStringLiteral("--no-check")};
  if (command == QLatin1String("check"))
    return {QStringLiteral("--company"), QStringLiteral("--from"), QStringLiteral("--to"),
            QStringLiteral("--profile"), QStringLiteral("--json"), QStringLiteral("--all")};
  if (command == QLatin1String("import"))
    return {QStringLiteral("--company"),
            QStringLiteral("--year"),
            QStringLiteral("--map"),
            QStringLiteral("--closing-stock"),
            QStringLiteral("--instalments-due"),
            QStringLiteral("--dry-run"),
            QStringLiteral("--replace")};
  if (command == QLatin1String("undo-import")) return {QStringLiteral("--company")};
  if (command == QLatin1String("emi"))
    return {QStringLiteral("--amount"), QStringLiteral("--rate"), QStringLiteral("--tenure"),
            QStringLiteral("--start"),  QStringLiteral("--name"), QStringLiteral("--pdf")};
  if (command == QLatin1String("loan")) return loanOptions();
  return {};
}

// Options that take no value: present or not.
bool isFlag(const QString& option) {
  return option == QLatin1String("--json") || option == QLatin1String("--all") ||
         option == QLatin1String("--no-check") || option == QLatin1String("--dry-run") ||
         option == QLatin1String("--replace");
}

int argumentsOf(const QString& command) {
  return command == QLatin1String("report") || command == QLatin1String("backup") ||
                 command == QLatin1String("restore") || command == QLatin1String("loan") ||
                 command == QLatin1String("import")
             ? 1
             : 0;
}

// Words after the options that every command shares; "--name value" or "--name=value".
Command parse(const QStringList& words) {
  Command c;
  if (words.isEmpty()) return c;
  c.name = words.first();
  if (c.name.startsWith(QLatin1Char('-'))) c.error = QStringLiteral("Unknown option %1").arg(c.name);
  const QStringList known = optionsOf(c.name);
  for (int i = 1; i < words.size() && c.error.isEmpty(); ++i) {
    const QString& w = words[i];
    if (!w.startsWith(QLatin1String("--"))) {
      if (c.arguments.size() < argumentsOf(c.name))
        c.arguments << w;
      else
        c.error = QStringLiteral("Unexpected argument %1").arg(w);
      continue;
    }
    const qsizetype eq = w.indexOf(QLatin1Char('='));
    const QString name = eq < 0 ? w : w.left(eq);
    if (!known.contains(name)) {
      c.error = QStringLiteral("Unknown option %1").arg(name);
    } else if (c.given.contains(name)) {
      c.error = QStringLiteral("The option %1 is given twice").arg(name);
    } else if (isFlag(name)) {
      if (eq >= 0)
        c.error = QStringLiteral("The option %1 takes no value").arg(name);
      else
        c.given.insert(name, QStringLiteral("1"));
    } else if (eq >= 0) {
      c.given.insert(name, w.mid(eq + 1));
    } else if (i + 1 < words.size()) {
      c.given.insert(name, words[++i]);
    } else {
      c.error = QStringLiteral("The option %1 needs a value").arg(name);
    }
  }
  return c;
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
  reports::ReportEngine engine(home, result.records);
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
  const QString note = engine.nonFiniteNote();
  if (!note.isEmpty()) err() << note << "\n";
  if (!pdf.isEmpty()) out() << "PDF: " << QDir::toNativeSeparators(pdf) << "\n";
  if (!xlsx.isEmpty()) out() << "Excel: " << QDir::toNativeSeparators(xlsx) << "\n";
  return 0;
}

// The computed rows, one file per report table in DIR.
int writeCsv(const reports::JobResult& result, const QString& dir) {
  if (dir.isNull()) return 0;
  QString error;
  const QStringList written = reports::writeComputedCsv(result, dir, &error);
  if (written.isEmpty()) {
    err() << error << "\n";
    return 1;
  }
  for (const QString& path : written) out() << "CSV: " << QDir::toNativeSeparators(path) << "\n";
  return 0;
}

// The files --csv would write, each checked as --pdf is.
bool csvAllowed(const QString& home, const reports::ReportSettings& report, const QString& dir) {
  if (dir.isNull()) return true;
  for (reports::Computation c : report.computations) {
    const QString path = QDir(dir).filePath(QLatin1String(reports::computationTable(c)) + QStringLiteral(".csv"));
    if (data::isProtectedPath(home, path)) {
      err() << data::protectedPathMessage(path) << "\n";
      return false;
    }
  }
  return true;
}

QString amount(double v) {
  return QString::fromStdString(core::formatAmount(v));
}

// Refuses an output file that is one of the program's own before anything
// runs, so a refused run changes nothing.
bool outputsAllowed(const QString& home, const Command& command) {
  for (const char* name : {"--pdf", "--xlsx"}) {
    const QString path = command.option(name);
    if (!path.isEmpty() && data::isProtectedPath(home, path)) {
      err() << data::protectedPathMessage(path) << "\n";
      return false;
    }
  }
  return true;
}

// The repayment schedule as CSV, then a totals line; the loan screen's limits
// and checks refuse the terms with its own messages.
int emi(const data::HomeChoice& home, const Command& command) {
  // The loan screen takes digits and one point only; so does the command line,
  // which keeps out "inf", "nan", signs and exponents.
  static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]*)?$"));
  auto number = [&command](const char* name, bool* ok) {
    const QString text = command.option(name).trimmed();
    *ok = plain.match(text).hasMatch();
    return *ok ? text.toDouble(ok) : 0.0;
  };
  if (!outputsAllowed(home.folder, command)) return 1;
  bool okAmount = false, okRate = false, okTenure = false;
  const double loan = number("--amount", &okAmount);
  const double rate = number("--rate", &okRate);
  const double tenure = number("--tenure", &okTenure);
  const std::optional<core::CalendarDate> start =
      core::parseDateText(command.option("--start").trimmed().toStdString());
  if (!okAmount || !okRate || !okTenure || !start || !core::isLoanAmount(loan) || tenure != std::floor(tenure)) {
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
  if (const QString pdf = command.option("--pdf"); !pdf.isNull()) {
    QString error;
    if (!printSchedulePdf(home.folder, {loan, rate, static_cast<int>(tenure), start->year, start->month, start->day}, s,
                          command.option("--name"), pdf, &error)) {
      err() << error << "\n";
      err().flush();
      return 1;
    }
    out() << "PDF: " << QDir::toNativeSeparators(pdf) << "\n";
    out().flush();
  }
  return 0;
}

// The company and years as given; a company that is not a number is none.
reports::JobRequest requestOf(const Command& command) {
  reports::JobRequest request;
  bool numeric = false;
  request.cmpno = command.option("--company").toInt(&numeric);
  if (!numeric) request.cmpno = 0;
  request.fromYear = command.option("--from");
  request.toYear = command.option("--to");
  return request;
}

// Runs `body` on the main database, made first when missing; a database
// failure is told on the error stream and the command fails.
int withMainDatabase(const data::HomeChoice& home,
                     const std::function<int(const QSqlDatabase&, const data::MainDatabase&)>& body,
                     int failureStatus = 1) {
  const QString connection = QStringLiteral("cli");
  int status = failureStatus;
  try {
    if (serverDatabase) {
      data::ConnectionSettings s = data::connectionSettings(serverDatabase, {}, connection);
      std::optional<QSqlDatabase> db;
      try {
        db = data::openDatabase(s);
      } catch (const data::PasswordNeeded& e) {
        const std::optional<QString> typed =
            askPassword(QStringLiteral("Password for %1: ").arg(serverDatabase->shown()));
        if (!typed)
          throw data::DbError(e.message() + QStringLiteral(" Put it in the password file (~/.pgpass) or "
                                                           "in PGPASSWORD."));
        s.serverPassword = *typed;
        db = data::openDatabase(s);
      }
      status = body(*db, {serverDatabase->shown(), false});
      db.reset();
      out().flush();
      err().flush();
      data::closeDatabase(connection);
      return status;
    }
    // Held for the whole command, so that a restore waits for all of it and no
    // write of it can be lost under a restore (writers_lock.h).
    const data::DatabaseTurn turn(data::resolvePath(home.folder, QLatin1String(data::kMainDatabase)),
                                  data::Turn::Write);
    const data::MainDatabase main = data::ensureMainDatabase(home.folder);
    data::ConnectionSettings s;
    s.path = main.path;
    s.connectionName = connection;
    {
      const QSqlDatabase db = data::openDatabase(s);
      status = body(db, main);
    }
  } catch (const data::DbError& e) {
    err() << e.message() << "\n";
  }
  out().flush();
  err().flush();
  data::closeDatabase(connection);
  return status;
}

// The main database for the report jobs. A run writes nothing, so runs beside
// the open program and beside one another need no turns.
int withReportRun(const data::HomeChoice& home, const std::function<int(const reports::ReportEnvironment&)>& body) {
  return withMainDatabase(home, [&](const QSqlDatabase& db, const data::MainDatabase&) {
    return body(reports::reportEnvironment(db, home.folder));
  });
}

int report(const data::HomeChoice& home, const Command& command) {
  if (command.arguments.isEmpty()) return usage();
  const reports::ReportSettings* settings = reports::findReport(command.arguments.first());
  if (!settings) {
    err() << "Unknown report " << command.arguments.first() << "\n";
    return usage();
  }
  const QString pdf = command.option("--pdf");
  const QString xlsx = command.option("--xlsx");
  const QString csv = command.option("--csv");
  if ((!pdf.isNull() && pdf.isEmpty()) || (!xlsx.isNull() && xlsx.isEmpty()) || (!csv.isNull() && csv.isEmpty()))
    return usage();
  if (!outputsAllowed(home.folder, command) || !csvAllowed(home.folder, *settings, csv)) {
    err().flush();
    return 1;
  }
  return withReportRun(home, [&](const reports::ReportEnvironment& env) {
    const reports::JobRequest request = requestOf(command);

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
    else {
      // As the report form does before it runs the report: what will read as 0.
      for (const QString& note :
           reports::missingInputNotes(*settings, reports::findMissingInputs(env, *settings, request)))
        err() << note << "\n";
      result = reports::runReport(env, *settings, request);
    }

    for (const reports::JobMessage& m : result.messages) err() << m;
    if (result.ran) {
      if (!result.templateName.isEmpty()) {
        out() << "Template: " << result.templateName << "\n"
              << "Selection formula: " << result.selectionFormula << "\n"
              << "Title: " << result.title << "\n";
      }
      if (!result.resultScreen.isEmpty()) out() << "Result screen: " << result.resultScreen << "\n";
      out() << "Rows: " << result.rowCount << "\n";
      printCoverage(result, out());
      if (const int status = writeCsv(result, csv); status != 0) return status;
      return render(home.folder, result, pdf, xlsx);
    }
    return 1;
  });
}

// Every statement in one PDF (and one workbook), as the Output menu's
// complete report makes them.
int pack(const data::HomeChoice& home, const Command& command) {
  const QString pdf = command.option("--pdf");
  const QString xlsx = command.option("--xlsx");
  if (pdf.isEmpty() || (!xlsx.isNull() && xlsx.isEmpty())) return usage();
  if (!outputsAllowed(home.folder, command)) {
    err().flush();
    return 1;
  }
  return withReportRun(home, [&](const reports::ReportEnvironment& env) {
    const reports::JobRequest request = requestOf(command);
    const reports::PackResult result =
        reports::preparePack(env, request, {}, {.readinessPage = command.option("--no-check").isNull()});
    for (const reports::JobMessage& m : result.messages) err() << m;
    if (!result.ran) return 1;
    for (const QString& note : result.notes) err() << note << "\n";
    QString error;
    if (!reports::writePack(*result.book, pdf, xlsx, &error)) {
      err() << error << "\n";
      return 1;
    }
    const std::vector<reports::BookSection>& sections = result.book->sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const int page = result.book->firstPageOf(i);
      out() << sections[i].name << ": "
            << (page > 0 ? QStringLiteral("page %1").arg(page) : QLatin1String(reports::kNotEntered)) << "\n";
    }
    out() << "Pages: " << result.book->pageCount() << "\n";
    out() << "PDF: " << QDir::toNativeSeparators(pdf) << "\n";
    if (!xlsx.isEmpty()) out() << "Excel: " << QDir::toNativeSeparators(xlsx) << "\n";
    return 0;
  });
}

// The readiness findings of one company (exit 1 when any fails), or one
// verdict line a company with --all (exit 1 when any company fails); 2 for
// anything that stops the check itself.
int check(const data::HomeChoice& home, const Command& command) {
  const bool all = !command.option("--all").isNull();
  const bool json = !command.option("--json").isNull();
  const bool oneCompany =
      !command.option("--company").isNull() || !command.option("--from").isNull() || !command.option("--to").isNull();
  if (all == oneCompany || (all && json)) return usage();
  const QString profileName = command.option("--profile");
  const std::optional<QString> profile = profileName.isNull() ? std::nullopt : std::optional<QString>(profileName);
  return withMainDatabase(
      home,
      [&](const QSqlDatabase& db, const data::MainDatabase&) {
        if (all) {
          const data::BankProfileTable profiles(db);
          const std::optional<core::checks::CheckProfile> chosen =
              profile ? profiles.find(*profile) : std::optional(profiles.defaultProfile());
          if (!chosen) {
            err() << "There is no bank profile named \"" << *profile << "\".\n";
            return 2;
          }
          int failing = 0;
          for (const reports::CompanyVerdict& v : reports::checkEveryCompany(db, *chosen)) {
            out() << verdictLine(v);
            if (v.failures > 0) ++failing;
          }
          return failing > 0 ? 1 : 0;
        }
        const reports::JobRequest request = requestOf(command);
        bool okFrom = false, okTo = false;
        const int from = request.fromYear.trimmed().toInt(&okFrom);
        const int to = request.toYear.trimmed().toInt(&okTo);
        const reports::ReadinessResult result =
            reports::runReadinessCheck(db, request.cmpno, okFrom ? from : 0, okTo ? to : 0, profile);
        for (const reports::JobMessage& m : result.messages) err() << m;
        if (!result.ran) return 2;
        out() << (json ? findingsJson(result, request.cmpno) : findingsText(result, request.cmpno));
        return core::checks::failureCount(result.findings) > 0 ? 1 : 0;
      },
      2);
}

// A whole number given to an option; none when absent or not a number.
std::optional<int> wholeNumber(const Command& command, const char* option) {
  bool ok = false;
  const int v = command.option(option).trimmed().toInt(&ok);
  return ok ? std::optional(v) : std::nullopt;
}

// A year from the client's accounts; 1 for every refusal, 2 for a usage error.
int importCommand(const data::HomeChoice& home, const Command& command) {
  const std::optional<int> cmpno = wholeNumber(command, "--company");
  const std::optional<int> year = wholeNumber(command, "--year");
  if (!cmpno || !year || command.arguments.size() != 1) return usage();
  ImportRequest r;
  r.cmpno = *cmpno;
  r.year = *year;
  r.file = command.arguments.first();
  r.mapFile = command.option("--map");
  if (!r.mapFile.isNull() && r.mapFile.isEmpty()) return usage();
  // Written as the books write them: "3,50,000" as well as 350000.
  for (const auto& [option, into] :
       {std::pair{"--closing-stock", &r.closingStock}, std::pair{"--instalments-due", &r.instalmentsDue}}) {
    if (command.option(option).isNull()) continue;
    const auto rupees = core::import::parseAmount(command.option(option).toStdString());
    if (!rupees || rupees->value < 0 || rupees->side != core::import::AmountText::Side::None) {
      err() << option << " takes an amount in rupees, such as 3,50,000\n";
      return usage();
    }
    *into = rupees->value;
  }
  r.dryRun = !command.option("--dry-run").isNull();
  r.replace = !command.option("--replace").isNull();
  return withMainDatabase(
      home, [&](const QSqlDatabase& db, const data::MainDatabase&) { return importYear(db, r, out(), err()); });
}

int undoImportCommand(const data::HomeChoice& home, const Command& command) {
  const std::optional<int> cmpno = wholeNumber(command, "--company");
  if (!cmpno) return usage();
  return withMainDatabase(
      home, [&](const QSqlDatabase& db, const data::MainDatabase&) { return undoImport(db, *cmpno, out(), err()); });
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
    if (const int taken = data::databaseOptionWords(arguments, i); taken > 0) {
      i += taken - 1;
      continue;
    }
    words << arguments[i];
  }
  return words;
}

int init(const data::HomeChoice& home) {
  return withMainDatabase(home, [&](const QSqlDatabase&, const data::MainDatabase& main) {
    out() << "Application folder: " << QDir::toNativeSeparators(home.folder) << "\n";
    if (serverDatabase) {
      out() << "Firm database: " << main.path << " (on the server, up to date)\n";
      return 0;
    }
    out() << "Main database: " << QDir::toNativeSeparators(main.path)
          << (main.copiedTemplate ? " (created from the template)" : " (already present)") << "\n";
    return 0;
  });
}

// Adds the sample company the program offers on its first start.
int sample(const data::HomeChoice& home) {
  return withMainDatabase(home, [](const QSqlDatabase& db, const data::MainDatabase&) {
    const int cmpno = data::addSampleCompany(db);
    const std::optional<data::Company> c = data::CompanyTable(db).find(cmpno);
    out() << "Sample company " << cmpno << ": " << (c ? c->cmpname : QString()) << "\n";
    return 0;
  });
}

// The same copy the backup screen makes; a failure leaves an earlier backup at
// the target as it was.
int backup(const data::HomeChoice& home, const Command& command) {
  if (command.arguments.isEmpty()) return usage();
  QString target = command.arguments.first();
  if (QFileInfo(target).isDir()) target = QDir(target).filePath(QStringLiteral("VAVOR.mdb"));
  const QString main = data::resolvePath(home.folder, QLatin1String(data::kMainDatabase));
  try {
    if (data::isProtectedPath(home.folder, target)) throw data::DbError(data::protectedPathMessage(target));
    if (!QFileInfo::exists(main))
      throw data::DbError(QStringLiteral("There is no database to back up at %1.").arg(QDir::toNativeSeparators(main)));
    data::backupDatabase(main, target);
  } catch (const data::DbError& e) {
    err() << "Disk Not Ready.. " << e.message() << "\n";
    err().flush();
    return 1;
  }
  out() << "Backup: " << QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()) << "\n";
  out().flush();
  return 0;
}

// Replaces the main database with a checked copy of SOURCE, keeping the old one;
// never while the program has the folder open.
int restore(const data::HomeChoice& home, const Command& command) {
  if (command.arguments.isEmpty()) return usage();
  const data::LockAttempt lock = data::lockHome(home.folder);
  if (!lock.lock) {
    err() << (lock.state == data::LockState::Unwritable
                  ? data::unwritableDataMessage(home.folder)
                  : QStringLiteral("Fincaster is running on %1. Close it first, or restore from its Backup & "
                                   "Restore screen. %2")
                        .arg(QDir::toNativeSeparators(home.folder), data::lockHolderNote(lock)))
          << "\n";
    err().flush();
    return 1;
  }
  try {
    bool told = false;
    const data::RestoreResult r = data::restoreDatabase(home.folder, command.arguments.first(), {}, [&told] {
      if (told) return;
      told = true;
      err() << "Waiting for the programs writing to the database to finish…\n";
      err().flush();
    });
    out() << "Restore of Database Completed\n";
    if (!r.safetyCopy.isEmpty()) out() << "Previous data kept in: " << QDir::toNativeSeparators(r.safetyCopy) << "\n";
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
  data::setApplicationNames();
  const data::HomeChoice home =
      data::chooseHome(arguments, qEnvironmentVariable("FINCASTER_HOME"), QCoreApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  if (!home.refusal.isEmpty()) {
    err() << home.refusal << "\n";
    err().flush();
    return 2;
  }
  const data::DatabaseChoice database = data::chooseDatabase(arguments, qEnvironmentVariable("FINCASTER_DATABASE"));
  if (!database.refusal.isEmpty()) {
    err() << database.refusal << "\n";
    err().flush();
    return 2;
  }
  serverDatabase = database.server;
  const Command command = parse(commandWords(arguments));
  if (!command.error.isEmpty()) {
    err() << command.error << "\n";
    return usage();
  }
  static const QStringList commands = {
      QStringLiteral("init"),   QStringLiteral("report"),  QStringLiteral("emi"),        QStringLiteral("sample"),
      QStringLiteral("backup"), QStringLiteral("restore"), QStringLiteral("pack"),       QStringLiteral("check"),
      QStringLiteral("loan"),   QStringLiteral("import"),  QStringLiteral("undo-import")};
  if (!commands.contains(command.name)) return usage();
  // emi without --pdf needs no application folder; its print reads the template there.
  if (command.name == QLatin1String("emi") && command.option("--pdf").isNull()) return emi(home, command);
  data::seedHome(home);
  if (serverDatabase && (command.name == QLatin1String("backup") || command.name == QLatin1String("restore"))) {
    err() << "The database is on the server " << serverDatabase->shown()
          << ": it is backed up and restored on the server, not from here. backup and restore work on the SQLite "
             "file of a desk (run them without --database or FINCASTER_DATABASE).\n";
    err().flush();
    return 1;
  }
  if (command.name == QLatin1String("init")) return init(home);
  if (command.name == QLatin1String("sample")) return sample(home);
  if (command.name == QLatin1String("emi")) return emi(home, command);
  if (command.name == QLatin1String("backup")) return backup(home, command);
  if (command.name == QLatin1String("restore")) return restore(home, command);
  if (command.name == QLatin1String("pack")) return pack(home, command);
  if (command.name == QLatin1String("check")) return check(home, command);
  if (command.name == QLatin1String("loan")) {
    if (command.arguments.isEmpty()) return usage();
    return withMainDatabase(home, [&](const QSqlDatabase& db, const data::MainDatabase&) {
      return loanCommand(db, command.arguments.first(), command.given, out(), err());
    });
  }
  if (command.name == QLatin1String("import")) return importCommand(home, command);
  if (command.name == QLatin1String("undo-import")) return undoImportCommand(home, command);
  return report(home, command);
}

}  // namespace fc::cli
