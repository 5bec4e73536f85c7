#pragma once
// A term loan as typed on its screen: texts in, the loan or what is wrong out.
#include <optional>
#include <string>
#include <variant>

#include "core/statements/term_loans.h"

namespace fc::core {

struct TermLoanTexts {
  std::string lender, purpose, amount, firstInstalment, rate, tenure, moratorium;
  Repayment method = Repayment::Emi;
  Frequency frequency = Frequency::Monthly;
};

// The loan, or a message naming the field at fault. Amounts, rates and months
// are plain digits with at most one point (months whole), the amount with its
// digits grouped by commas or not; an empty moratorium is 0.
std::variant<TermLoan, std::string> termLoanFromTexts(const TermLoanTexts& t);

// An amount in rupees as typed: digits, grouped by commas or not, with at most
// one point; nothing for any other text.
std::optional<double> sanctionedAmount(const std::string& text);

// The texts the screen shows for a stored loan, the amount grouped the Indian
// way with paise (5,00,00,000.00).
TermLoanTexts termLoanTexts(const TermLoan& l);

}  // namespace fc::core
