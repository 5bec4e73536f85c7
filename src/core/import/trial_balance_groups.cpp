#include "core/import/trial_balance_groups.h"

#include <cmath>

#include "core/import/primary_groups.h"
#include "core/numbers.h"
#include "core/record.h"

namespace fc::core::import {

namespace {

bool sameAmount(double a, double b) {
  return std::fabs(a - b) < 0.005;
}

// The report shows a stock at the figure the trial balance carries, its
// opening; the closing stock is not in it.
LedgerBalance ledger(const std::string& name, const std::string& group, const std::string& primary, double balance) {
  LedgerBalance l{name, group, primary, 0, balance, true};
  if (sameName(primary, "Stock-in-Hand")) {
    l.opening = balance;
    l.closing = 0;
    l.closingKnown = false;
  }
  return l;
}

struct Section {
  std::string group;  // empty: rows before the first group
  double total = 0;
  std::vector<DisplayRow> members;
};

// Marks the members that are sub-group totals: an amount that the members
// right after it add up to exactly. Only asked when the section does not add up.
std::vector<bool> subTotals(const std::vector<DisplayRow>& m) {
  std::vector<bool> sub(m.size(), false);
  for (size_t i = 0; i + 1 < m.size(); ++i) {
    double run = 0;
    for (size_t j = i + 1; j < m.size(); ++j) {
      run += m[j].balance;
      if (sameAmount(run, m[i].balance) && m[i].balance != 0) {
        sub[i] = true;
        break;
      }
    }
  }
  return sub;
}

// expected: the section's total less the totals of the primary groups shown
// under it; hasChildren: there are such groups, so the row alone is no ledger.
void addSection(const Section& s, double expected, bool hasChildren, LedgerFile& out) {
  if (s.members.empty()) {
    if (s.group.empty()) return;
    if (!hasChildren)
      out.ledgers.push_back(ledger(s.group, s.group, s.group, s.total));
    else if (!sameAmount(expected, 0))
      out.warnings.push_back("The groups under " + s.group +
                             " do not add up to its total: " + formatAmount(std::fabs(expected)) + " apart.");
    return;
  }
  double sum = 0;
  for (const DisplayRow& r : s.members) sum += r.balance;
  std::vector<bool> sub(s.members.size(), false);
  if (!s.group.empty() && !sameAmount(sum, expected)) {
    sub = subTotals(s.members);
    sum = 0;
    for (size_t i = 0; i < s.members.size(); ++i)
      if (!sub[i]) sum += s.members[i].balance;
    if (!sameAmount(sum, expected))
      out.warnings.push_back("The ledgers under " + s.group + " add up to " + formatAmount(-sum) +
                             " credit, its total shows " + formatAmount(-expected) + ".");
  }
  std::string subGroup;
  double subLeft = 0;
  for (size_t i = 0; i < s.members.size(); ++i) {
    const DisplayRow& r = s.members[i];
    if (sub[i]) {
      subGroup = r.name;
      subLeft = r.balance;
      continue;
    }
    out.ledgers.push_back(ledger(r.name, subGroup.empty() ? s.group : subGroup, s.group, r.balance));
    if (!subGroup.empty()) {
      subLeft -= r.balance;
      if (sameAmount(subLeft, 0)) subGroup.clear();
    }
  }
}

}  // namespace

LedgerFile ledgersOfDisplay(const std::vector<DisplayRow>& rows) {
  LedgerFile out;
  std::vector<Section> sections(1);
  for (const DisplayRow& r : rows) {
    const std::string g = primaryGroup(r.name);
    if (!g.empty())
      sections.push_back({g, r.balance, {}});
    else if (profitAndLossLedger(r.name))
      sections.front().members.push_back(r);
    else
      sections.back().members.push_back(r);
  }
  for (size_t i = 0; i < sections.size(); ++i) {
    double expected = sections[i].total;
    bool hasChildren = false;
    for (size_t j = i + 1; j < sections.size() && sameName(parentGroup(sections[j].group), sections[i].group); ++j) {
      expected -= sections[j].total;
      hasChildren = true;
    }
    addSection(sections[i], expected, hasChildren, out);
  }
  return out;
}

}  // namespace fc::core::import
