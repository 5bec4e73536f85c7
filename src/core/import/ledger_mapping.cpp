/*
 * Chooses a statement line for each ledger and answers questions about lines. defaultTarget sends
 * the profit-and-loss ledger to surplus, then tries the balance-sheet groups and after them the
 * operating-statement groups by the ledger's primary group, with words of the ledger name choosing
 * among a group's lines. withDefaults applies it to every ledger. creditLine, stockLine and
 * importableLine classify a target by table and column against the three statement definitions,
 * and lineOf and lineText convert between a target and its TABLE.column text.
 */
#include "core/import/ledger_mapping.h"

#include <algorithm>
#include <cctype>

#include "core/import/primary_groups.h"
#include "core/record.h"
#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"

namespace fc::core::import {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// A substring test on the lowered name, so the words must be lower case; "tax" also matches
// "Taxation" or "Taxi hire".
bool says(const std::string& name, std::initializer_list<const char*> words) {
  const std::string n = lower(name);
  for (const char* w : words)
    if (n.find(w) != std::string::npos) return true;
  return false;
}

LineTarget to(AnyFigureKey key) {
  return {std::string(key.table), std::string(key.column), {}};
}

// An empty table marks the ledger not used. An empty reason is filled in later by defaultTarget.
LineTarget notUsed(std::string reason) {
  return {{}, {}, std::move(reason)};
}

bool sameGroup(const std::string& a, const char* b) {
  return sameName(a, b);
}

// Bank balances change sides: an overdrawn current account is a borrowing,
// an overdraft account in credit is cash.
LineTarget bank(const LedgerBalance& l) {
  // Closing balances are debit positive, so below 0 is a credit balance, which goes to bank
  // borrowings; 0 or a debit goes to cash and bank. For example, -50000 goes to frmaplbank.
  return l.closing < 0 ? to(LIABILITIES::frmaplbank) : to(ASSETS::cbbalance);
}

// g is the canonical primary group; at most one test can match it, and an unlisted group falls
// through to the empty not-used target.
LineTarget balanceSheetTarget(const std::string& g, const LedgerBalance& l) {
  if (sameGroup(g, "Capital Account")) return to(LIABILITIES::OrdSCapital);
  if (sameGroup(g, "Reserves & Surplus")) return to(LIABILITIES::GenReserve);
  if (sameGroup(g, "Secured Loans") || sameGroup(g, "Loans (Liability)")) return to(LIABILITIES::Tloans);
  if (sameGroup(g, "Unsecured Loans")) return to(LIABILITIES::TOthLia);
  if (sameGroup(g, "Bank OD A/c") || sameGroup(g, "Bank Accounts")) return bank(l);
  if (sameGroup(g, "Sundry Creditors")) return to(LIABILITIES::sundry);
  if (sameGroup(g, "Duties & Taxes")) return to(LIABILITIES::othlia);
  if (sameGroup(g, "Provisions")) return says(l.name, {"tax"}) ? to(LIABILITIES::provtax) : to(LIABILITIES::OthCurLia1);
  if (sameGroup(g, "Current Liabilities")) return to(LIABILITIES::OthCurLia1);
  // An accumulated-depreciation ledger held under fixed assets goes to Depr, which creditLine
  // treats as a credit line.
  if (sameGroup(g, "Fixed Assets")) return says(l.name, {"depreciation"}) ? to(ASSETS::Depr) : to(ASSETS::GrsBlock);
  if (sameGroup(g, "Investments")) return to(ASSETS::InvOthers);
  if (sameGroup(g, "Stock-in-Hand")) {
    // "finished" is tested first, so "Finished goods in process" goes to finished goods and not
    // work in progress.
    if (says(l.name, {"finished"})) return to(ASSETS::FinGoods);
    if (says(l.name, {"process", "wip", "work-in", "work in"})) return to(ASSETS::StkInPro);
    // Any other stock ledger, such as "Closing Stock", falls to indigenous raw materials.
    return to(ASSETS::RawInd);
  }
  if (sameGroup(g, "Sundry Debtors")) return to(ASSETS::Receivables);
  if (sameGroup(g, "Deposits (Asset)")) return to(ASSETS::NonCurAssets);
  if (sameGroup(g, "Loans & Advances (Asset)")) return to(ASSETS::AdvSup);
  if (sameGroup(g, "Cash-in-Hand")) return to(ASSETS::cbbalance);
  if (sameGroup(g, "Current Assets")) return to(ASSETS::OthCAssets1);
  if (sameGroup(g, "Misc. Expenses (ASSET)")) return to(ASSETS::IntAssets);
  return notUsed({});
}

LineTarget operatingTarget(const std::string& g, const LedgerBalance& l) {
  if (sameGroup(g, "Sales Accounts")) return says(l.name, {"export"}) ? to(OPRSTAT::exp_sales) : to(OPRSTAT::dom_sales);
  if (sameGroup(g, "Purchase Accounts")) return to(OPRSTAT::raw_ind);
  if (sameGroup(g, "Direct Expenses")) {
    // The tests run in order and the first match wins, so "Wages and power" goes to direct labour.
    if (says(l.name, {"wage", "labour", "labor"})) return to(OPRSTAT::dir_labour);
    if (says(l.name, {"power", "fuel", "electricity"})) return to(OPRSTAT::pow_fuel);
    return to(OPRSTAT::oth_mfg);
  }
  if (sameGroup(g, "Direct Incomes")) return to(OPRSTAT::oth_income1);
  if (sameGroup(g, "Indirect Incomes")) return to(OPRSTAT::no_inc1);
  if (sameGroup(g, "Indirect Expenses")) {
    if (says(l.name, {"depreciation"})) return to(OPRSTAT::depr1);
    // Interest is tested before tax, so "Interest on income tax" goes to interest, not to the tax
    // provision.
    if (says(l.name, {"interest"})) return to(OPRSTAT::interest);
    if (says(l.name, {"income tax", "provision for tax"})) return to(OPRSTAT::prov_tax);
    if (says(l.name, {"selling", "advertis", "commission", "freight out", "discount allowed"}))
      return to(OPRSTAT::selling);
    return to(OPRSTAT::gen_exp);
  }
  return notUsed({});
}

}  // namespace

LineTarget defaultTarget(const LedgerBalance& l) {
  // The package keeps the profit brought forward in a ledger of no group.
  if (profitAndLossLedger(l.name)) return to(LIABILITIES::SurPlus);
  if (l.primary.empty())
    return notUsed(l.group.empty() ? "no group" : "group \"" + l.group + "\" leads to no primary group");
  LineTarget t = balanceSheetTarget(l.primary, l);
  // A primary group is either a balance-sheet group or an operating one, so the operating table is
  // consulted only when the balance sheet has no line.
  if (!t.used()) t = operatingTarget(l.primary, l);
  // Replaces the empty reason left by the two tables with one that names the group.
  if (!t.used()) t.reason = "no line for the group " + l.primary;
  return t;
}

// Every liabilities line is a credit line. Among assets only accumulated depreciation is, and in
// the operating statement only the sales and income columns listed below are.
bool creditLine(const LineTarget& t) {
  if (t.table == LIABILITIES::Table::name) return true;
  if (t.table == ASSETS::Table::name) return sameName(t.column, ASSETS::Depr.column());
  if (t.table != OPRSTAT::Table::name) return false;
  for (OPRSTAT::Key k : {OPRSTAT::dom_sales, OPRSTAT::exp_sales, OPRSTAT::oth_income1, OPRSTAT::oth_income2,
                         OPRSTAT::no_inc1, OPRSTAT::no_inc2, OPRSTAT::no_inc3, OPRSTAT::no_inc4})
    if (sameName(t.column, k.column())) return true;
  return false;
}

bool stockLine(const LineTarget& t) {
  if (t.table != ASSETS::Table::name) return false;
  for (ASSETS::Key k : {ASSETS::RawImp, ASSETS::RawInd, ASSETS::StkInPro, ASSETS::FinGoods})
    if (sameName(t.column, k.column())) return true;
  return false;
}

// Only item columns are searched, so a total's column or an unknown table gives false.
bool importableLine(const LineTarget& t) {
  using namespace statements;
  for (const StatementDef* d : {&operatingStatement(), &liabilities(), &assets()}) {
    if (d->table != t.table) continue;
    for (const ItemDef& i : d->items)
      if (sameName(i.column, t.column)) return true;
  }
  return false;
}

// The text is lowered and split at its first point. The returned target carries the definition's
// own spelling: "assets.govern" yields the table and column exactly as stored. The text is not
// trimmed here, so callers trim first.
std::optional<LineTarget> lineOf(std::string_view text) {
  const std::string t = lower(std::string(text));
  if (t == "not used") return LineTarget{{}, {}, "not used in the mapping"};
  const size_t dot = t.find('.');
  // No point, or a point in first place, cannot name a table.
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  using namespace statements;
  for (const StatementDef* d : {&operatingStatement(), &liabilities(), &assets()}) {
    // Because t is lowered, matching the stored table and column names depends on sameName
    // disregarding case.
    if (!sameName(d->table, t.substr(0, dot))) continue;
    for (const ItemDef& i : d->items)
      if (sameName(i.column, t.substr(dot + 1))) return LineTarget{d->table, i.column, {}};
  }
  return std::nullopt;
}

// A used target becomes "TABLE.column", which lineOf reads back to the same target.
std::string lineText(const LineTarget& t) {
  return t.used() ? t.table + "." + t.column : "not used";
}

std::vector<MappedLedger> withDefaults(const std::vector<LedgerBalance>& ledgers) {
  std::vector<MappedLedger> out;
  out.reserve(ledgers.size());
  for (const LedgerBalance& l : ledgers) out.push_back({l, defaultTarget(l), true});
  return out;
}

}  // namespace fc::core::import
