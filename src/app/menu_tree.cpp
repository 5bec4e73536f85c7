/*
 * Holds the main window's menu tree as one constant table of MenuEntry rows, listed menu by menu.
 * Each row names its parent by control name, so the Input Print rows nest under another entry
 * rather than the menu bar. A row with no parent and no submenu flag is a command on the bar
 * itself. Several rows open the same screen and differ only in the screen caption and report mode
 * value they carry.
 */
#include "app/menu_tree.h"

namespace fc::app {

// Built once, on the first call, as a function-local static; every caller gets a reference to the
// same vector for the rest of the run, so the table is never copied or rebuilt.
const std::vector<MenuEntry>& menuTree() {
  // Fields are filled by position in MenuEntry's order: name, caption, parent, submenu, hidden,
  // guarded, screen, screen caption, mode, mode value; any field after the last one written keeps
  // its default. For example mnuNorms is a hidden, guarded entry under Input that opens
  // FrmNormsPeak, while mnurepnp is hidden but unguarded. Rows such as calamt or mnuabout name no
  // screen.
  static const std::vector<MenuEntry> tree = {
      {"mnubegin", "&Begin", nullptr, true},
      {"mnuFresh", "&Company Master", "mnubegin", false, false, true, "FrmFirstInfo"},
      {"mnuResetOpt", "&Reset Options", "mnubegin", false, false, true, "FrmFreshProp"},

      {"mnuInput", "&Input", nullptr, true},
      {"mnuOpt_Stat", "&Operating Statement", "mnuInput", false, false, true, "FrmOpStat", "OPERATING STATEMENT"},
      {"mnuLiab_Bs", "&Liabilities - BS", "mnuInput", false, false, true, "FrmLiabilities"},
      {"mnuassets", "&Assets - BS", "mnuInput", false, false, true, "FrmAssets"},
      {"mnuextrainfo", "&Extra Information", "mnuInput", false, false, true, "FrmExtraInfo"},
      {"mnuNorms", "&Norms && Peak Level Requirements", "mnuInput", false, true, true, "FrmNormsPeak"},
      {"mnuProj", "&Projections", "mnuInput", false, true},

      {"mnuOutput1", "&Output", nullptr, true},
      {"mnuIPrint", "&Input Print", "mnuOutput1", true},
      {"mnurepos", "&Operating Statement", "mnuIPrint", false, false, false, "FrmRepOpr", "OPERATING STATEMENT",
       "OprRepMode", "R"},
      {"mnureplia", "&Liabilities - Balance Sheet", "mnuIPrint", false, false, false, "FrmRepLiabilities"},
      {"mnurepas", "&Assets - Balance Sheet", "mnuIPrint", false, false, false, "FrmRepAssets"},
      {"mnurepextrainfo", "&Extra Information", "mnuIPrint", false, false, false, "FrmRepExtraInfo"},
      {"mnurepnp", "&Norms && Peak Level Requirements", "mnuIPrint", false, true, false, "FrmRepNormsPeak"},
      {"mnurepCAssets", "&Current Assets && Current Liabilities", "mnuOutput1", false, false, false, "FrmRepCAssets"},
      {"mnumaxwc", "&Max Working Capital", "mnuOutput1", false, false, false, "FrmRepMaxWC"},
      {"mnufundsflow", "&Funds Flow Statement", "mnuOutput1", false, false, false, "FrmRepFundsFlow"},
      {"mnubreakeven", "&Break Even Analysis", "mnuOutput1", false, false, false, "FrmRepBreakEven"},
      {"mnurepacratio", "Analytical && Comparative &Ratios", "mnuOutput1", false, false, false, "FrmRepACRatio",
       nullptr, "RatioRepMode", "R"},
      {"mnurepsenana", "&Sensitivity Analysis", "mnuOutput1", false, false, false, "FrmRepSenAna",
       "Sensitivity Analysis", "SenAnaRepMode", "SA"},
      {"mnucalarea", "Calc&ulation Area", "mnuOutput1", false, false, false, "FrmRepSenAna", "Calculation Area",
       "SenAnaRepMode", "CA"},
      {"mnucmareport", "Complete CMA Re&port...", "mnuOutput1", false, false, false, "FrmRepCMA"},

      {"mnuGraph", "&Graphics", nullptr, true},
      {"mnuSales", "&Sales && OPBI", "mnuGraph", false, false, false, "FrmRepOpr",
       "TREND OF SALES AND OP.PROFIT BEF.INTT", "OprRepMode", "G"},
      {"mnuNetProfit", "&NET - Profit", "mnuGraph", false, false, false, "FrmRepOpr", "TREND OF NET PROFITS",
       "OprRepMode", "NP"},
      {"mnuratios", "&Ratios", "mnuGraph", false, false, false, "FrmRepACRatio", nullptr, "RatioRepMode", "G"},
      {"mnuBSheet", "&Balance Sheet", "mnuGraph", false, false, false, "FrmRepOpr", "BALANCE SHEET", "OprRepMode",
       "BS"},
      {"mnuProfitability", "&Profitability", "mnuGraph", false, false, false, "FrmRepPro"},

      {"CalPart", "&Calculation Part", nullptr, true},
      {"calamt", "Calculation as per &Amount", "CalPart"},
      {"calper", "Calculation as per &Percentage", "CalPart"},

      {"mnuappform", "Application For&m", nullptr, true},
      {"mnuappform1", "For &Credit Facilities", "mnuappform"},
      {"mnuappform2", "Applicant's &Bio-Data Form", "mnuappform"},
      {"mnuappform3", "Assets/&Liability of Guarantor/Applicant", "mnuappform"},

      {"mnuhelp", "&Help", nullptr, true},
      {"mnuabout", "&About Us", "mnuhelp"},
      {"mnuorder", "&Order Us", "mnuhelp"},
      {"mnusysreq", "&System Requirement", "mnuhelp"},
      {"mnuguidelines", "&Guidelines for Fincaster", "mnuhelp", false, false, false, "frmhelp"},

      {"mnuutility", "Utilit&y", nullptr, true},
      {"mnucalc", "EMI &Calculator", "mnuutility", false, false, false, "LoanMast"},
      {"mnubackup", "&Backup && Restore", "mnuutility", false, false, true, "BACKUP_RESTORE"},
      // A command of its own on the menu bar, after the last menu.
      {"mnuexit", "E&xit", nullptr},
  };
  // The Sensitivity Analysis and Calculation Area rows both lead to FrmRepSenAna and differ only
  // by caption and by the mode value SA or CA; Sales, NET - Profit and Balance Sheet likewise
  // share FrmRepOpr.
  return tree;
}

}  // namespace fc::app
