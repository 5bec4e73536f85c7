#pragma once
// A term loan as typed on its screen: texts in, the loan or what is wrong out.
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
// are plain digits with at most one point (months whole); an empty moratorium is 0.
std::variant<TermLoan, std::string> termLoanFromTexts(const TermLoanTexts& t);

// The texts the screen shows for a stored loan.
TermLoanTexts termLoanTexts(const TermLoan& l);

}  // namespace fc::core
