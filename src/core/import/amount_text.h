#pragma once
// An amount as accountants write it in a trial balance: "1,23,456.50",
// "(2,500)", "-75", "12,000.00 Dr", "4,000 Cr".
#include <optional>
#include <string_view>

namespace fc::core::import {

struct AmountText {
  enum class Side : unsigned char { None, Debit, Credit };
  double value = 0;  // with the sign of a "-" or brackets; empty text is 0
  Side side = Side::None;

  // Debit positive: a suffix decides, else the sign as written counts
  // debits positive (debitIfPlain) or credits positive.
  double debitPositive(bool plainIsDebit) const;
};

// nullopt: not an amount (letters, two points, a bracket left open).
std::optional<AmountText> parseAmount(std::string_view text);

}  // namespace fc::core::import
