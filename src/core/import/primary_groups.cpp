/*
 * Holds the accounting package's primary group names and the nesting of some under others, and
 * answers name questions about them. primaryGroup returns the canonical spelling of a name that
 * matches one of the 26 groups once spaces and tabs are trimmed. parentGroup gives the group a
 * primary sits under, empty for a top-level or unknown one. profitAndLossLedger recognises the
 * ledger that keeps the profit brought forward by the words in its name.
 */
#include "core/import/primary_groups.h"

#include <array>

#include "core/record.h"

namespace fc::core::import {

namespace {

// These spellings are what primaryGroup hands back and what the mapping's group tests compare
// with. The nested groups are listed here too, not just the top-level ones.
constexpr std::array<std::string_view, 26> kPrimaryGroups = {"Capital Account",
                                                             "Reserves & Surplus",
                                                             "Loans (Liability)",
                                                             "Secured Loans",
                                                             "Unsecured Loans",
                                                             "Bank OD A/c",
                                                             "Current Liabilities",
                                                             "Sundry Creditors",
                                                             "Duties & Taxes",
                                                             "Provisions",
                                                             "Fixed Assets",
                                                             "Investments",
                                                             "Current Assets",
                                                             "Stock-in-Hand",
                                                             "Sundry Debtors",
                                                             "Deposits (Asset)",
                                                             "Loans & Advances (Asset)",
                                                             "Bank Accounts",
                                                             "Cash-in-Hand",
                                                             "Sales Accounts",
                                                             "Purchase Accounts",
                                                             "Direct Incomes",
                                                             "Direct Expenses",
                                                             "Indirect Incomes",
                                                             "Indirect Expenses",
                                                             "Misc. Expenses (ASSET)"};

// Only spaces and tabs are trimmed; a newline or other white space at either end stays and makes a
// name fail to match.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

struct Nesting {
  std::string_view group, parent;
};
// Nesting is one level deep: each parent is a top-level group that never appears as a child, so
// one lookup reaches the top.
constexpr std::array<Nesting, 13> kNesting = {{{"Reserves & Surplus", "Capital Account"},
                                               {"Secured Loans", "Loans (Liability)"},
                                               {"Unsecured Loans", "Loans (Liability)"},
                                               {"Bank OD A/c", "Loans (Liability)"},
                                               {"Sundry Creditors", "Current Liabilities"},
                                               {"Duties & Taxes", "Current Liabilities"},
                                               {"Provisions", "Current Liabilities"},
                                               {"Stock-in-Hand", "Current Assets"},
                                               {"Sundry Debtors", "Current Assets"},
                                               {"Deposits (Asset)", "Current Assets"},
                                               {"Loans & Advances (Asset)", "Current Assets"},
                                               {"Bank Accounts", "Current Assets"},
                                               {"Cash-in-Hand", "Current Assets"}}};

}  // namespace

bool profitAndLossLedger(std::string_view name) {
  std::string n(trimmed(name));
  // Only ASCII capitals are lowered, so the phrase is found in any case of plain letters.
  for (char& c : n) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // Either wording anywhere in the name counts, so "Profit & Loss A/c" matches, as does any ledger
  // whose name contains the phrase.
  return n.find("profit & loss") != std::string::npos || n.find("profit and loss") != std::string::npos;
}

// The name is compared untrimmed. The returned view points into a constant table, so it stays
// valid; "Bank OD A/c" gives "Loans (Liability)", and "Capital Account" gives empty.
std::string_view parentGroup(std::string_view primary) {
  for (const Nesting& n : kNesting)
    if (sameName(n.group, primary)) return n.parent;
  return {};
}

std::string primaryGroup(std::string_view name) {
  const std::string_view n = trimmed(name);
  for (std::string_view g : kPrimaryGroups)
    if (sameName(g, n)) return std::string(g);
  return {};
}

}  // namespace fc::core::import
