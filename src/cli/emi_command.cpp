/*
 * Prints a loan's repayment schedule as CSV on the standard output, from terms given as options,
 * and optionally prints it as a PDF through printSchedulePdf. The checks run in order: the output
 * files, the three numbers in plain form, the start date, the loan amount and a whole tenure, then
 * the rate and tenure limits, then the schedule itself. Each refusal up to that point returns 1
 * with nothing printed on the standard output.
 */
#include "cli/emi_command.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>

#include "cli/emi_print.h"
#include "core/numbers.h"
#include "core/statements/loan_schedule.h"

namespace fc::cli {

namespace {

QString amount(double v) {
  return QString::fromStdString(core::formatAmount(v));
}

}  // namespace

// The repayment schedule as CSV, then a totals line; the loan screen's limits
// and checks refuse the terms with its own messages.
int emiCommand(const data::HomeChoice& home, const Command& command) {
  // The loan screen takes digits and one point only; so does the command line,
  // which keeps out "inf", "nan", signs and exponents.
  static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]*)?$"));
  // An absent option gives a null string, which fails the pattern, so ok is false. The pattern
  // needs a digit before any point, so ".5" is refused, while "12." passes.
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
  // A whole tenure is required: "12.5" is refused, and "12.0" passes and is used as 12.
  if (!okAmount || !okRate || !okTenure || !start || !core::isLoanAmount(loan) || tenure != std::floor(tenure)) {
    err() << core::kLoanIncompleteMessage << "\n";
    err().flush();
    return 1;
  }
  // Only the message of each LimitedValue is used; the first one with a message stops the command.
  for (const core::LimitedValue& limited : {core::limitRate(rate), core::limitTenure(tenure)}) {
    if (limited.message) {
      err() << limited.message << "\n";
      err().flush();
      return 1;
    }
  }
  const core::LoanSchedule s =
      core::computeLoanSchedule({loan, rate, static_cast<int>(tenure), start->year, start->month, start->day});
  // Terms that pass every check but still give no schedule get the same incomplete-terms message.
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
  // The totals line has the header's seven fields: the payment count under date, an empty
  // beginning balance, the total due under payment, then principal, interest, and an empty ending
  // balance.
  out() << "total," << s.totalPayments << " payments,," << amount(s.totalDue) << ',' << amount(s.totalPrincipal) << ','
        << amount(s.totalInterest) << ",\n";
  out().flush();
  // The PDF comes after the CSV is flushed, so a PDF failure returns 1 with the CSV already
  // printed. The terms are built again exactly as they were given to computeLoanSchedule.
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

}  // namespace fc::cli
