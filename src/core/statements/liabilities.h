#pragma once
// The liabilities of the balance sheet (Form III): current liabilities, term
// liabilities, net worth, and the check against the total assets stored for
// the same year.
#include "core/figure_key.h"
#include "core/statements/statement_def.h"

namespace fc::core::statements {

const StatementDef& liabilities();

}  // namespace fc::core::statements

// The figures of the liabilities, as LIABILITIES stores them.
namespace fc::core::LIABILITIES {

struct Table {
  static constexpr std::string_view name = "LIABILITIES";
  static constexpr auto columns = std::to_array<std::string_view>(
      {"frmaplbank", "frmothbank", "bpbd",       "borrowing",  "sundry",     "advpay",     "provtax",
       "dividend",   "othlia",     "deposits",   "OthCurLia1", "OthCurLia2", "OthCurLia3", "OthCurLia4",
       "Debentures", "Shares",     "Tloans",     "DefPayment", "TDeposits",  "TOthLia",    "OrdSCapital",
       "GenReserve", "RevReserve", "OthReserve", "SurPlus",    "Others1",    "Others2",    "nw",
       "termlia",    "totcurlia",  "stotala",    "stotalb",    "outlia",     "totlia"});
};
using Key = FigureKey<Table>;

inline constexpr Key frmaplbank{"frmaplbank"};
inline constexpr Key frmothbank{"frmothbank"};
inline constexpr Key bpbd{"bpbd"};
inline constexpr Key borrowing{"borrowing"};
inline constexpr Key sundry{"sundry"};
inline constexpr Key advpay{"advpay"};
inline constexpr Key provtax{"provtax"};
inline constexpr Key dividend{"dividend"};
inline constexpr Key othlia{"othlia"};
inline constexpr Key deposits{"deposits"};
inline constexpr Key OthCurLia1{"OthCurLia1"};
inline constexpr Key OthCurLia2{"OthCurLia2"};
inline constexpr Key OthCurLia3{"OthCurLia3"};
inline constexpr Key OthCurLia4{"OthCurLia4"};
inline constexpr Key Debentures{"Debentures"};
inline constexpr Key Shares{"Shares"};
inline constexpr Key Tloans{"Tloans"};
inline constexpr Key DefPayment{"DefPayment"};
inline constexpr Key TDeposits{"TDeposits"};
inline constexpr Key TOthLia{"TOthLia"};
inline constexpr Key OrdSCapital{"OrdSCapital"};
inline constexpr Key GenReserve{"GenReserve"};
inline constexpr Key RevReserve{"RevReserve"};
inline constexpr Key OthReserve{"OthReserve"};
inline constexpr Key SurPlus{"SurPlus"};
inline constexpr Key Others1{"Others1"};
inline constexpr Key Others2{"Others2"};
inline constexpr Key nw{"nw"};                // 24. NET WORTH
inline constexpr Key termlia{"termlia"};      // 17. TOTAL TERM LIABILITIES
inline constexpr Key totcurlia{"totcurlia"};  // 10.TOTAL CURRENT LIABILITIES (total of 1 to 9 excld 1(iii))
inline constexpr Key stotala{"stotala"};      // Sub total (A)
inline constexpr Key stotalb{"stotalb"};      // Sub-total (B)
inline constexpr Key outlia{"outlia"};        // 18. TOTAL OUTSIDE LIABILITIES
inline constexpr Key totlia{"totlia"};        // 25. TOTAL LIABILITIES

}  // namespace fc::core::LIABILITIES
