/*
 * Turns the texts of the term loan screen into a TermLoan, and a stored loan back into texts.
 * termLoanFromTexts checks the fields one by one and returns the first message. Once every field
 * parses, it leaves the ranges and combinations to termLoanProblem. termLoanTexts formats each
 * field for showing.
 */
#include "core/statements/term_loan_entry.h"

#include <optional>

#include "core/numbers.h"
#include "core/plain_number.h"
#include "core/report/indian_format.h"

namespace fc::core {

namespace {

// Strips spaces and tabs at both ends; a text of only blanks becomes empty.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<double> sanctionedAmount(const std::string& text) {
  return plainNumber(text, false, true);
}

std::variant<TermLoan, std::string> termLoanFromTexts(const TermLoanTexts& t) {
  TermLoan l;
  l.lender = trimmed(t.lender);
  l.purpose = trimmed(t.purpose);
  if (l.lender.empty()) return std::string("Enter the lender.");
  const std::optional<double> amount = sanctionedAmount(t.amount);
  if (!amount) return std::string("Enter the amount sanctioned in rupees: digits, commas between them, one point.");
  const std::optional<CalendarDate> first = parseDateText(trimmed(t.firstInstalment));
  if (!first) return std::string("Enter the first instalment's date as dd/mm/yyyy.");
  const std::optional<double> rate = plainNumber(t.rate, false);
  if (!rate) return std::string("Enter the rate in percent a year, digits and one point.");
  const std::optional<double> tenure = plainNumber(t.tenure, true);
  if (!tenure) return std::string("Enter the tenure as a whole number of instalments.");
  // A moratorium of blanks counts as 0; any other text must parse as a whole number.
  const std::optional<double> moratorium =
      trimmed(t.moratorium).empty() ? std::optional<double>(0) : plainNumber(t.moratorium, true);
  if (!moratorium) return std::string("Enter the moratorium as a whole number of months, or leave it empty.");
  l.amount = *amount;
  l.firstInstalment = *first;
  l.rate = *rate;
  // A value above the limit becomes limit + 1 instead of being cast, so a huge number cannot
  // overflow int and termLoanProblem still reports the range. For example, a tenure of 1e12
  // becomes 361 and gives "The tenure must be from 1 to 360 instalments."
  l.tenure = *tenure > kMaxTermLoanInstalments ? kMaxTermLoanInstalments + 1 : static_cast<int>(*tenure);
  l.moratorium = *moratorium > kMaxMoratoriumMonths ? kMaxMoratoriumMonths + 1 : static_cast<int>(*moratorium);
  l.method = t.method;
  l.frequency = t.frequency;
  // Catches what the parsing lets through: an amount out of range, a rate above the ceiling, a
  // zero tenure, a quarterly moratorium such as 4 months, or an impossible date.
  if (const std::optional<std::string> problem = termLoanProblem(l)) return *problem;
  return l;
}

TermLoanTexts termLoanTexts(const TermLoan& l) {
  TermLoanTexts t;
  t.lender = l.lender;
  t.purpose = l.purpose;
  t.amount = formatIndian(l.amount, 2);
  // A stored date that is not valid shows as an empty field.
  t.firstInstalment = isValidDate(l.firstInstalment) ? dateText(l.firstInstalment) : std::string();
  t.rate = numberToText(l.rate);
  t.tenure = std::to_string(l.tenure);
  t.moratorium = std::to_string(l.moratorium);
  t.method = l.method;
  t.frequency = l.frequency;
  return t;
}

}  // namespace fc::core
