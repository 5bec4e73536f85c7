/*
 * Turns the options of `loan add|list|remove` into calls on a company's term loan table and prints
 * the results as comma-separated lines. loanAction first refuses any option its action does not
 * take, then finds the company, then picks the action. Add goes through loanFrom, which parses and
 * checks every option and then runs the core loan check, so a loan reaches the table only when all
 * of it is valid. printCoverage stands apart: it prints the DSCR rows a report job computed, and
 * the report command calls it after a run.
 */
#include "cli/loan_command.h"

#include <QRegularExpression>

#include "core/numbers.h"
#include "core/plain_number.h"
#include "core/statements/term_loans.h"
#include "data/company_table.h"
#include "data/term_loan_table.h"

namespace fc::cli {

namespace {

QString amount(double v) {
  return QString::fromStdString(core::formatAmount(v));
}

// Accepts one to six digits, with surrounding spaces trimmed, so "12" gives 12, while "-3", "+5",
// "1.0" and a seven-digit "1000000" all give nothing. An absent option reads as an empty string,
// which also gives nothing.
std::optional<int> wholeNumber(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
  if (!digits.match(text.trimmed()).hasMatch()) return std::nullopt;
  return text.trimmed().toInt();
}

// The loan the options describe, or the message saying what is wrong.
std::optional<core::TermLoan> loanFrom(const QMap<QString, QString>& o, QString* problem) {
  // Returns std::nullopt, which converts to the empty loan the caller returns.
  auto missing = [&](const char* name) {
    *problem = QStringLiteral("The option %1 is needed.").arg(QLatin1String(name));
    return std::nullopt;
  };
  // Only these five must be present. Purpose, moratorium, method and frequency may be left out.
  for (const char* name : {"--lender", "--amount", "--rate", "--start", "--tenure"})
    if (o.value(QLatin1String(name)).trimmed().isEmpty()) return missing(name);
  core::TermLoan l;
  l.lender = o.value(QStringLiteral("--lender")).trimmed().toStdString();
  l.purpose = o.value(QStringLiteral("--purpose")).trimmed().toStdString();
  const std::optional<double> amount =
      core::plainNumber(o.value(QStringLiteral("--amount")).toStdString(), false, true);
  const std::optional<double> rate = core::plainNumber(o.value(QStringLiteral("--rate")).toStdString(), false);
  const std::optional<int> tenure = wholeNumber(o.value(QStringLiteral("--tenure")));
  // A missing --moratorium counts as "0" months rather than as an error.
  const std::optional<int> moratorium = wholeNumber(o.value(QStringLiteral("--moratorium"), QStringLiteral("0")));
  const std::optional<core::CalendarDate> start =
      core::parseDateText(o.value(QStringLiteral("--start")).trimmed().toStdString());
  // When several numbers are bad, only the first in this order is reported: amount, then rate,
  // then tenure, then moratorium, then start.
  if (!amount)
    *problem = QStringLiteral(
        "The amount is a number of rupees, digits (commas between them allowed) and one point: 5,00,000.");
  else if (!rate)
    *problem = QStringLiteral("The rate is a percent a year, digits and one point: 10.5.");
  else if (!tenure)
    *problem = QStringLiteral("The tenure is a whole number of instalments.");
  else if (!moratorium)
    *problem = QStringLiteral("The moratorium is a whole number of months.");
  else if (!start)
    *problem = QStringLiteral("The start is the first instalment's date, DD/MM/YYYY.");
  if (!problem->isEmpty()) return std::nullopt;
  l.amount = *amount;
  l.rate = *rate;
  l.tenure = *tenure;
  l.moratorium = *moratorium;
  l.firstInstalment = *start;
  // A missing --method means emi. Only the exact words are recognised, so "EMI" is refused.
  const QString method = o.value(QStringLiteral("--method"), QStringLiteral("emi"));
  if (method == QLatin1String("equal-principal"))
    l.method = core::Repayment::EqualPrincipal;
  else if (method != QLatin1String("emi"))
    *problem = QStringLiteral("The method is emi or equal-principal.");
  const QString frequency = o.value(QStringLiteral("--frequency"), QStringLiteral("monthly"));
  if (frequency == QLatin1String("quarterly"))
    l.frequency = core::Frequency::Quarterly;
  else if (frequency != QLatin1String("monthly"))
    *problem = QStringLiteral("The frequency is monthly or quarterly.");
  // The core check runs only when every option parsed, so its message never replaces one about the
  // options.
  if (problem->isEmpty())
    if (const std::optional<std::string> p = core::termLoanProblem(l)) *problem = QString::fromStdString(*p);
  if (!problem->isEmpty()) return std::nullopt;
  return l;
}

// Prints one header line and then one line per loan, in the order table.all gives them. Each line
// holds the loan's id, its options' values and its method and frequency as the words add accepts.
void list(const std::vector<core::TermLoan>& loans, QTextStream& out) {
  out << "loan,lender,purpose,amount,first instalment,rate,tenure,moratorium,method,frequency\n";
  for (const core::TermLoan& l : loans) {
    // A lender or purpose with a comma or quote is quoted, as CSV reads it.
    auto field = [](const std::string& s) {
      QString t = QString::fromStdString(s);
      if (!t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('"'))) return t;
      // Doubles inner quotes and wraps the whole field, so `A "B", Co` is printed as `"A ""B"",
      // Co"`.
      return QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    };
    out << l.id << ',' << field(l.lender) << ',' << field(l.purpose) << ',' << amount(l.amount) << ','
        << QString::fromStdString(core::dateText(l.firstInstalment)) << ','
        << QString::fromStdString(core::numberToText(l.rate)) << ',' << l.tenure << ',' << l.moratorium << ','
        << (l.method == core::Repayment::Emi ? "emi" : "equal-principal") << ','
        << (l.frequency == core::Frequency::Monthly ? "monthly" : "quarterly") << "\n";
  }
}

}  // namespace

// Reads the "DSCR" table of the job's records and prints nothing when there are no records or no
// such table.
void printCoverage(const reports::JobResult& result, QTextStream& out) {
  const reports::ReportRecords::Rows* rows = result.records ? result.records->table(QStringLiteral("DSCR")) : nullptr;
  if (!rows) return;
  out << "year,available,due,dscr\n";
  for (const core::Record& r : *rows) {
    const double due = r.number("DUE");
    out << QString::fromStdString(r.text("AYEAR")) << ',' << amount(r.number("AVAIL")) << ',' << amount(due) << ','
        << (due > 0 ? amount(r.number("DSCR")) : QStringLiteral("n.a.")) << "\n";
  }
}

// The union of every action's options, so the parser accepts them all. loanAction then refuses
// those that do not fit the action given.
QStringList loanOptions() {
  return {QStringLiteral("--company"),   QStringLiteral("--lender"),     QStringLiteral("--purpose"),
          QStringLiteral("--amount"),    QStringLiteral("--rate"),       QStringLiteral("--start"),
          QStringLiteral("--tenure"),    QStringLiteral("--moratorium"), QStringLiteral("--method"),
          QStringLiteral("--frequency"), QStringLiteral("--loan")};
}

// Returns 2 for a misuse of the command (a wrong option or an unknown action) and 1 for a bad
// value, an unknown company or an unknown loan. Nothing is written on either.
int loanAction(const QSqlDatabase& db, const QString& action, const QMap<QString, QString>& options, QTextStream& out,
               QTextStream& err) {
  static const QStringList addOnly = {
      QStringLiteral("--lender"),     QStringLiteral("--purpose"), QStringLiteral("--amount"),
      QStringLiteral("--rate"),       QStringLiteral("--start"),   QStringLiteral("--tenure"),
      QStringLiteral("--moratorium"), QStringLiteral("--method"),  QStringLiteral("--frequency")};
  // Checked before anything is read. For example, `loan list --amount 5` fails here with status 2.
  // `list` and any unknown action accept only --company.
  for (auto it = options.begin(); it != options.end(); ++it) {
    const bool fits = it.key() == QLatin1String("--company") ||
                      (action == QLatin1String("add") && addOnly.contains(it.key())) ||
                      (action == QLatin1String("remove") && it.key() == QLatin1String("--loan"));
    if (!fits) {
      err << "The option " << it.key() << " is not one of loan " << action << ".\n";
      return 2;
    }
  }
  const std::optional<int> cmpno = wholeNumber(options.value(QStringLiteral("--company")));
  // A missing or non-numeric --company falls into the same message as a number with no company
  // behind it.
  if (!cmpno || !data::CompanyTable(db).find(*cmpno)) {
    err << "No company " << options.value(QStringLiteral("--company")) << ": give --company with a company's number.\n";
    return 1;
  }
  const data::TermLoanTable table(db);
  if (action == QLatin1String("list")) {
    list(table.all(*cmpno), out);
    return 0;
  }
  if (action == QLatin1String("remove")) {
    const std::optional<int> loanno = wholeNumber(options.value(QStringLiteral("--loan")));
    // table.remove reporting false means no row matched, so the company and loan number decide
    // together whether anything is removed.
    if (!loanno || !table.remove(*cmpno, *loanno)) {
      err << "Company " << *cmpno << " has no loan " << options.value(QStringLiteral("--loan")) << ".\n";
      return 1;
    }
    out << "Removed loan " << *loanno << "\n";
    return 0;
  }
  if (action == QLatin1String("add")) {
    QString problem;
    const std::optional<core::TermLoan> loan = loanFrom(options, &problem);
    if (!loan) {
      err << problem << "\n";
      return 1;
    }
    // Prints the number that table.add returns for the new loan.
    out << "Added loan " << table.add(*cmpno, *loan) << "\n";
    return 0;
  }
  err << "loan takes add, list or remove.\n";
  return 2;
}

// Uses the first argument as the action and the parsed options as its input. With no arguments the
// usage text is printed instead.
int loanCommand(const data::HomeChoice& home, const Command& command) {
  if (command.arguments.isEmpty()) return usage();
  return withMainDatabase(home, [&](const QSqlDatabase& db, const data::MainDatabase&) {
    return loanAction(db, command.arguments.first(), command.given, out(), err());
  });
}

}  // namespace fc::cli
