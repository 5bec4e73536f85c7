#pragma once
// The operating statement of the bank's working-capital assessment form (Form II).
#include "core/figure_key.h"
#include "core/statements/statement_def.h"

namespace fc::core::statements {

const StatementDef& operatingStatement();

}  // namespace fc::core::statements

// The figures of the operating statement, as OPRSTAT stores them: what
// computations read from its rows, and what its definition stores.
namespace fc::core::OPRSTAT {

struct Table {
  static constexpr std::string_view name = "OPRSTAT";
  // clang-format off
  static constexpr auto columns = std::to_array<std::string_view>({
      "dom_sales", "exp_sales", "oth_income1", "oth_income2", "exc_duty", "oth_ded", "raw_imp", "raw_ind", "sp_imp",
      "sp_ind", "pow_fuel", "dir_labour", "oth_mfg", "depr1", "depr2", "depr3", "Op_Stk_Process", "cls_stk_process",
      "op_stk_goods", "cls_stk_goods", "selling", "gen_exp", "interest", "no_inc1", "no_inc2", "no_inc3", "no_inc4",
      "no_exp1", "no_exp2", "no_exp3", "no_exp4", "prov_tax", "equity", "div_rate", "total1", "total2", "total3",
      "total4", "total5", "total6", "total7", "total8", "total9", "total10", "total11", "total12", "total13",
      "total14", "total15", "total16", "total17", "total19", "%age", "netp", "rp/np", "Y1"});
  // clang-format on
};
using Key = FigureKey<Table>;

inline constexpr Key dom_sales{"dom_sales"};
inline constexpr Key exp_sales{"exp_sales"};
inline constexpr Key oth_income1{"oth_income1"};
inline constexpr Key oth_income2{"oth_income2"};
inline constexpr Key exc_duty{"exc_duty"};
inline constexpr Key oth_ded{"oth_ded"};
inline constexpr Key raw_imp{"raw_imp"};
inline constexpr Key raw_ind{"raw_ind"};
inline constexpr Key sp_imp{"sp_imp"};
inline constexpr Key sp_ind{"sp_ind"};
inline constexpr Key pow_fuel{"pow_fuel"};
inline constexpr Key dir_labour{"dir_labour"};
inline constexpr Key oth_mfg{"oth_mfg"};
inline constexpr Key depr1{"depr1"};
inline constexpr Key depr2{"depr2"};
inline constexpr Key depr3{"depr3"};
inline constexpr Key Op_Stk_Process{"Op_Stk_Process"};
inline constexpr Key cls_stk_process{"cls_stk_process"};
inline constexpr Key op_stk_goods{"op_stk_goods"};
inline constexpr Key cls_stk_goods{"cls_stk_goods"};
inline constexpr Key selling{"selling"};
inline constexpr Key gen_exp{"gen_exp"};
inline constexpr Key interest{"interest"};
inline constexpr Key no_inc1{"no_inc1"};
inline constexpr Key no_inc2{"no_inc2"};
inline constexpr Key no_inc3{"no_inc3"};
inline constexpr Key no_inc4{"no_inc4"};
inline constexpr Key no_exp1{"no_exp1"};
inline constexpr Key no_exp2{"no_exp2"};
inline constexpr Key no_exp3{"no_exp3"};
inline constexpr Key no_exp4{"no_exp4"};
inline constexpr Key prov_tax{"prov_tax"};
inline constexpr Key equity{"equity"};
inline constexpr Key div_rate{"div_rate"};
inline constexpr Key total1{"total1"};    // gross sales and other revenue
inline constexpr Key total2{"total2"};    // net sales
inline constexpr Key total3{"total3"};    // % rise(+) or fall(-) in net sales
inline constexpr Key total4{"total4"};    // raw materials consumed
inline constexpr Key total5{"total5"};    // other spares consumed
inline constexpr Key total6{"total6"};    // manufacturing costs
inline constexpr Key total7{"total7"};    // with the opening stock in process
inline constexpr Key total8{"total8"};    // Cost of Production
inline constexpr Key total9{"total9"};    // with the opening stock of finished goods
inline constexpr Key total10{"total10"};  // cost of sales
inline constexpr Key total11{"total11"};  // cost of sales with selling and general expenses
inline constexpr Key total12{"total12"};  // Operating profit before interest
inline constexpr Key total13{"total13"};  // Operating profit after interest
inline constexpr Key total14{"total14"};  // Sub-total (income)
inline constexpr Key total15{"total15"};  // Sub-total (expenses)
inline constexpr Key total16{"total16"};  // Net of other non-operating income/expenses
inline constexpr Key total17{"total17"};  // Profit before tax/loss
inline constexpr Key total19{"total19"};  // Retained profit
inline constexpr Key pct_age{"%age"};     // total3 again, left out of the percentage rows
inline constexpr Key netp{"netp"};        // Net profit/loss
inline constexpr Key rp_np{"rp/np"};      // Retained profit/Net profit
inline constexpr Key Y1{"Y1"};            // the year again

}  // namespace fc::core::OPRSTAT
