/*
 * Builds the OPRSTAT definition of the operating statement once. Base settings go on the
 * StatementDef first. A StatementBuilder then receives its rows page by page, in screen order.
 * Items are entered figures tied to OPRSTAT columns. Sum, growth and ratio rows are totals whose
 * terms name other rows by their screen names, with "-" to subtract. Carried stocks, the first
 * item and the cursor-key overrides are added last, and build() yields the finished definition.
 */
#include "core/statements/operating_statement.h"

namespace fc::core::statements {

namespace {

StatementDef build() {
  StatementDef base;
  base.table = "OPRSTAT";
  base.screen = "FrmOpStat";
  base.caption = "Operating Statement";
  base.title = "ASSESSMENT OF WORKING CAPITAL REQUIREMENTS FORM II : OPERATING STATEMENT";
  base.pageTitles = {"Sales && Cost of Production", "Cost of Sales && Non-Operating Items", "Profit && Dividend"};
  base.upIgnoredInFirstCell = true;
  base.yearCopyColumn = "Y1";
  base.percentRowPeriodIsYear = true;

  // The base is moved in, so from here on only the builder holds these settings.
  StatementBuilder b(std::move(base));
  // Sales through stocks in process. A sum may name rows declared after it: LblTotal4 lists
  // Raw_Imp and Raw_Ind, which follow it on the screen. Net sales is total1 less excise and other
  // deductions; for example, 1000 - 80 - 20 = 900. LblTotal3 is a growth of LblTotal2 against the
  // year before. Its rule is of the Growth kind, which evaluate does not compute within one year.
  b.page(0)
      .item("Dom_Sales", "Domestic Sales", OPRSTAT::dom_sales)
      .item("Exp_Sales", "Export Sales", OPRSTAT::exp_sales, CellFormat::AmountNoLeadingZero)
      .item("Oth_Income1", "Other Revenue Income", OPRSTAT::oth_income1)
      .item("Oth_Income2", "Others", OPRSTAT::oth_income2)
      .sum("LblTotal1", "Total", storedIn(OPRSTAT::total1), {"Dom_Sales", "Exp_Sales", "Oth_Income1", "Oth_Income2"})
      .item("Exc_Duty", "Excise duty", OPRSTAT::exc_duty)
      .item("Oth_Ded", "Deduct Other Items", OPRSTAT::oth_ded)
      .sum("LblTotal2", "Net sales", storedIn(OPRSTAT::total2), {"LblTotal1", "-Exc_Duty", "-Oth_Ded"})
      // Stored twice, in total3 and %age; percentage rows leave %age out.
      .growth("LblTotal3", "% rise(+) or fall(-) in net sales",
              {stored(OPRSTAT::total3), stored(OPRSTAT::pct_age, false)}, "LblTotal2")
      .sum("LblTotal4", "Raw materials", storedIn(OPRSTAT::total4), {"Raw_Imp", "Raw_Ind"})
      .item("Raw_Imp", "     Imported", OPRSTAT::raw_imp)
      .item("Raw_Ind", "     Indigenous", OPRSTAT::raw_ind)
      .sum("LblTotal5", "Other spares", storedIn(OPRSTAT::total5), {"Sp_Imp", "Sp_Ind"})
      .item("Sp_Imp", "     Imported", OPRSTAT::sp_imp)
      .item("Sp_Ind", "     Indigenous", OPRSTAT::sp_ind)
      .item("Pow_Fuel", "Power and Fuel", OPRSTAT::pow_fuel)
      .item("Dir_Labour", "Direct Labour(Factory wages && salary)", OPRSTAT::dir_labour)
      .item("Oth_Mfg", "Other mfg. expenses", OPRSTAT::oth_mfg)
      .item("Depr1", "Depreciation 1", OPRSTAT::depr1)
      .item("Depr2", "Depreciation 2", OPRSTAT::depr2)
      .item("Depr3", "Depreciation 3", OPRSTAT::depr3)
      .sum("LblTotal6", "SUB-TOTAL", storedIn(OPRSTAT::total6),
           {"LblTotal4", "LblTotal5", "Pow_Fuel", "Dir_Labour", "Oth_Mfg", "Depr1", "Depr2", "Depr3"})
      .item("Op_Stk_Process", "Opening stocks-in-Process", OPRSTAT::Op_Stk_Process)
      .sum("LblTotal7", "Sub-total", storedIn(OPRSTAT::total7), {"LblTotal6", "Op_Stk_Process"});
  // Cost of production and of sales, then profits. Cost of production is LblTotal7 less the
  // closing stock in process. Operating profit before interest is net sales less LblTotal11; for
  // example, 900 - 700 = 200, and after interest of 50 the profit after interest is 150.
  // LblTotal16 nets non-operating income against non-operating expenses.
  b.page(1)
      .item("Cls_Stk_Process", "Closing stocks-in-Process", OPRSTAT::cls_stk_process)
      .sum("LblTotal8", "Cost of Production", storedIn(OPRSTAT::total8), {"LblTotal7", "-Cls_Stk_Process"})
      .item("Op_Stk_Goods", "Opening stock of finished goods", OPRSTAT::op_stk_goods)
      .sum("LblTotal9", "Sub-Total", storedIn(OPRSTAT::total9), {"LblTotal8", "Op_Stk_Goods"})
      .item("Cls_Stk_Goods", "Closing stock of finished goods", OPRSTAT::cls_stk_goods)
      .sum("LblTotal10", "SUB-TOTAL(Total cost of sales)", storedIn(OPRSTAT::total10), {"LblTotal9", "-Cls_Stk_Goods"})
      .item("Selling", "Selling expenses", OPRSTAT::selling)
      .item("Gen_Exp", "General && administrative expenses", OPRSTAT::gen_exp)
      .sum("LblTotal11", "SUB-TOTAL", storedIn(OPRSTAT::total11), {"LblTotal10", "Selling", "Gen_Exp"})
      .sum("LblTotal12", "Operating profit before interest", storedIn(OPRSTAT::total12), {"LblTotal2", "-LblTotal11"})
      .item("Interest", "Interest", OPRSTAT::interest)
      .sum("LblTotal13", "Operating profit after interest", storedIn(OPRSTAT::total13), {"LblTotal12", "-Interest"})
      .item("NO_Inc1", "Other Non Operating Income1", OPRSTAT::no_inc1)
      .item("NO_Inc2", "Other Non Operating Income2", OPRSTAT::no_inc2)
      .item("NO_Inc3", "Other Non Operating Income3", OPRSTAT::no_inc3)
      .item("NO_Inc4", "Other Non Operating Income4", OPRSTAT::no_inc4)
      .sum("LblTotal14", "Sub-total (income)", storedIn(OPRSTAT::total14), {"NO_Inc1", "NO_Inc2", "NO_Inc3", "NO_Inc4"})
      .item("NO_Exp1", "Other Non Operating Expenses1", OPRSTAT::no_exp1)
      .item("NO_Exp2", "Other Non Operating Expenses2", OPRSTAT::no_exp2)
      .item("NO_Exp3", "Other Non Operating Expenses3", OPRSTAT::no_exp3)
      .item("NO_Exp4", "Other Non Operating Expenses4", OPRSTAT::no_exp4)
      .sum("LblTotal15", "Sub-total (expenses)", storedIn(OPRSTAT::total15),
           {"NO_Exp1", "NO_Exp2", "NO_Exp3", "NO_Exp4"})
      .sum("LblTotal16", "Net of other non-operating income/expenses", storedIn(OPRSTAT::total16),
           {"LblTotal14", "-LblTotal15"});
  // Profit before tax adds the operating profit after interest (LblTotal13) to the non-operating
  // net (LblTotal16). Net profit subtracts the tax provision, and retained profit subtracts the
  // dividend paid. LblTotal20 takes retained profit as its numerator and net profit as its base,
  // so in the LineRule form net profit is the last term.
  b.page(2)
      .sum("LblTotal17", "Profit before tax/loss", storedIn(OPRSTAT::total17), {"LblTotal13", "LblTotal16"})
      .item("Prov_Tax", "Provision for taxes", OPRSTAT::prov_tax)
      // Net profit is stored as netp and follows from the loaded profit before tax.
      .sum("LblTotal18", "Net profit/loss", storedIn(OPRSTAT::netp), {"LblTotal17", "-Prov_Tax"})
      .notFilled()
      .item("Equity", "Equity dividend paid-amt (Already paid + B.S. provision)", OPRSTAT::equity)
      .item("Div_Rate", "Dividend Rate", OPRSTAT::div_rate)
      // The dividend rate is information for the bank, not an amount: only the
      // dividend paid comes off the net profit.
      .sum("LblTotal19", "Retained profit", storedIn(OPRSTAT::total19), {"LblTotal18", "-Equity"})
      .ratio("LblTotal20", "Retained profit/Net profit", storedIn(OPRSTAT::rp_np), "LblTotal19", "LblTotal18")
      .notFilled();
  b.carriedFrom("Op_Stk_Process", "Cls_Stk_Process").carriedFrom("Op_Stk_Goods", "Cls_Stk_Goods");
  b.firstItem("Dom_Sales");
  // Each key override jumps past the total rows between entry cells. Up from Exc_Duty skips
  // LblTotal1. Down from Oth_Ded skips LblTotal2 through LblTotal4 to reach Raw_Imp, and Up from
  // Raw_Imp comes back to Oth_Ded.
  b.key("Exc_Duty", MoveKey::Up, "Oth_Income2", CellKinds::Amount)
      .key("Oth_Ded", MoveKey::Down, "Raw_Imp", CellKinds::Amount, true)
      .key("Oth_Ded", MoveKey::Up, "Exc_Duty", CellKinds::Amount, true)
      .key("Raw_Imp", MoveKey::Up, "Oth_Ded", CellKinds::Amount);
  return b.build();
}

}  // namespace

// Built on first call and shared afterwards, like the other statement definitions.
const StatementDef& operatingStatement() {
  static const StatementDef def = build();
  return def;
}

}  // namespace fc::core::statements
