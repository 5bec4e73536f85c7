#pragma once
// The accounting package's fixed primary groups, which every ledger's chain
// of groups ends in.
#include <string>
#include <string_view>

namespace fc::core::import {

// The primary group spelled as the package spells it, or empty when the name
// is not one (matched without regard to case or surrounding spaces).
std::string primaryGroup(std::string_view name);

// The ledger of the profit brought forward, which the package keeps under no group.
bool profitAndLossLedger(std::string_view name);

// The primary group another one sits under in the package (Secured Loans under
// Loans (Liability), Sundry Debtors under Current Assets); empty for the top ones.
std::string_view parentGroup(std::string_view primary);

}  // namespace fc::core::import
