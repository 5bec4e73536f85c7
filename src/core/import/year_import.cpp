#include "core/import/year_import.h"

#include <cmath>
#include <map>

#include "core/numbers.h"
#include "core/report/indian_format.h"
#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "core/statements/statement_rows.h"
#include "core/statements/typed_column.h"

namespace fc::core::import {

namespace {

namespace st = statements;

using Sums = std::map<std::pair<std::string, std::string>, double>;  // (table, column) -> rupees

struct Stock {
  double opening = 0, closing = 0;
};

// The operating statement's stock lines of an asset stock line.
struct StockLines {
  std::string_view opening;
  std::string_view closing;
};
std::optional<StockLines> operatingStockLines(const std::string& column) {
  if (sameName(column, ASSETS::StkInPro.column()))
    return StockLines{OPRSTAT::Op_Stk_Process.column(), OPRSTAT::cls_stk_process.column()};
  if (sameName(column, ASSETS::FinGoods.column()))
    return StockLines{OPRSTAT::op_stk_goods.column(), OPRSTAT::cls_stk_goods.column()};
  return std::nullopt;  // raw materials: consumption takes them
}

void put(st::TypedColumn& col, const std::string& table, const Sums& sums, double perUnit) {
  for (const auto& [key, rupees] : sums)
    if (key.first == table) col.put(key.second.c_str(), rupees / perUnit);
}

bool isRaw(const std::string& column) {
  return sameName(column, ASSETS::RawInd.column()) || sameName(column, ASSETS::RawImp.column());
}

}  // namespace

double rupeesPerUnit(std::string_view amtin) {
  if (sameName(amtin, "T")) return 1e3;
  if (sameName(amtin, "L")) return 1e5;
  if (sameName(amtin, "C")) return 1e7;
  return 0;
}

YearImport importYear(const std::vector<MappedLedger>& ledgers, const YearImportInput& in) {
  YearImport out;
  Sums sums;
  std::map<std::string, Stock> stocks;  // asset stock column -> stock
  double trial = 0;
  bool stockInBooks = false;
  for (const MappedLedger& m : ledgers) {
    const LedgerBalance& l = m.ledger;
    const bool stock = m.target.used() && stockLine(m.target);
    // The trial balance holds stocks at their opening figure; the closing
    // stock enters the accounts only through the year's closing entries.
    trial += stock ? l.opening : l.closing;
    if (!m.target.used()) {
      // Left out by the user's choice is a decision; left out by the defaults is a question.
      if (m.byDefault && std::fabs(l.closingKnown ? l.closing : l.opening) >= 0.005)
        out.unmapped.push_back(l.name + " (" + m.target.reason + ")");
      continue;
    }
    if (stock) {
      stockInBooks = stockInBooks || l.closingKnown;
      stocks[m.target.column].opening += l.opening;
      stocks[m.target.column].closing += l.closing;
      continue;
    }
    if (m.target.table == OPRSTAT::Table::name && std::fabs(l.closing) >= 0.005) out.booksClosed = false;
    sums[{m.target.table, m.target.column}] += creditLine(m.target) ? -l.closing : l.closing;
  }
  out.trialBalanceDifference = std::fabs(trial) < 0.005 ? 0 : trial;
  if (!stockInBooks) {
    stocks[std::string(ASSETS::RawInd.column())].closing += in.closingStock.value_or(0);
    if (!in.closingStock)
      out.warnings.push_back("The books carry no closing stock and none was given: it is taken as 0.");
  } else if (in.closingStock) {
    out.warnings.push_back("The books carry the closing stock: the one given is not used.");
  }
  // Stocks: on the assets at their closing figure; in the operating statement
  // as opening and closing stock, raw materials through their consumption.
  const std::pair<std::string, std::string> rawConsumed{std::string(OPRSTAT::Table::name),
                                                        std::string(OPRSTAT::raw_ind.column())};
  for (const auto& [column, s] : stocks) {
    sums[{std::string(ASSETS::Table::name), column}] += s.closing;
    if (isRaw(column)) {
      sums[rawConsumed] += s.opening - s.closing;
    } else if (const auto lines = operatingStockLines(column)) {
      sums[{std::string(OPRSTAT::Table::name), std::string(lines->opening)}] += s.opening;
      sums[{std::string(OPRSTAT::Table::name), std::string(lines->closing)}] += s.closing;
    }
  }

  if (in.instalmentsDue) {
    const std::string li(LIABILITIES::Table::name);
    double& termLoans = sums[{li, std::string(LIABILITIES::Tloans.column())}];
    if (*in.instalmentsDue > termLoans + 0.005)
      out.warnings.push_back("The instalments due within a year (" + formatIndian(*in.instalmentsDue, 2) +
                             " rupees) exceed the term loans in the books (" + formatIndian(termLoans, 2) +
                             " rupees).");
    termLoans -= *in.instalmentsDue;
    sums[{li, std::string(LIABILITIES::deposits.column())}] += *in.instalmentsDue;
  }

  st::TypedColumn op(st::operatingStatement());
  put(op, std::string(OPRSTAT::Table::name), sums, in.rupeesPerUnit);
  std::optional<st::ColumnValues> previous;
  if (in.previousOprstat) previous = st::columnFromRow(st::operatingStatement(), *in.previousOprstat, nullptr);
  op.recompute(nullptr, previous ? &*previous : nullptr);
  out.oprstat = op.row(in.cmpno, in.year, in.cyear);

  // Books not closed: the year's profit or loss is still in the income and
  // expense ledgers, and belongs to the surplus; as the operating statement
  // has it, so that the two statements agree to the paisa of the unit.
  st::TypedColumn li(st::liabilities());
  put(li, std::string(LIABILITIES::Table::name), sums, in.rupeesPerUnit);
  if (!out.booksClosed) {
    const double surplus = sums[{std::string(LIABILITIES::Table::name), std::string(LIABILITIES::SurPlus.column())}];
    li.put("SurPlus", surplus / in.rupeesPerUnit + op.total("LblTotal18"));
  }
  li.recompute(nullptr, nullptr);
  st::TypedColumn as(st::assets());
  put(as, std::string(ASSETS::Table::name), sums, in.rupeesPerUnit);
  const Record draft = li.row(in.cmpno, in.year, in.cyear);
  as.recompute(&draft, nullptr);
  out.assets = as.row(in.cmpno, in.year, in.cyear);
  li.recompute(&out.assets, nullptr);
  out.liabilities = li.row(in.cmpno, in.year, in.cyear);
  out.balanceSheetDifference = li.total("LblAsLia");
  if (std::fabs(out.balanceSheetDifference) >= 0.005)
    out.warnings.push_back(
        std::string("The balance sheet does not balance: the ") +
        (out.balanceSheetDifference > 0 ? "assets exceed the liabilities" : "liabilities exceed the assets") + " by " +
        formatAmount(std::fabs(out.balanceSheetDifference)) + ".");
  return out;
}

}  // namespace fc::core::import
