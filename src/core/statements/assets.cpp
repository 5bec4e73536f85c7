/*
 * Describes the ASSETS input screen as a StatementDef, built once on first use. Pages list input
 * items, headings and computed lines. sum adds the entries it names, with a leading "-"
 * subtracting one; quotient and overBase divide; otherTerm draws in a LIABILITIES figure. A sum
 * may name items or other sums, including ones listed later or on another page, and storedIn names
 * the ASSETS column that keeps its result.
 */
#include "core/statements/assets.h"

#include "core/statements/liabilities.h"

namespace fc::core::statements {

namespace {

// Each call makes a fresh definition; assets() calls it only once.
StatementDef build() {
  StatementDef base;
  base.table = "ASSETS";
  base.screen = "FrmAssets";
  base.caption = "Assets";
  base.title = "FORM III (CONTINUED) ANALYSIS OF BALANCE SHEET";
  base.pageTitles = {"CURRENT ASSETS", "FIXED && NON-CURRENT ASSETS", "INTANGIBLES && ANALYSIS"};

  // The builder takes the header fields by move, and the lines are then added page by page in the
  // order of the calls.
  StatementBuilder b(std::move(base));
  // Inventory adds the raw-materials sum rather than RawImp and RawInd themselves, so each raw
  // figure is counted once.
  b.page(0)
      .item("CbBalance", "Cash and bank balances", ASSETS::cbbalance)
      // Shown for the reader; the total current assets count the two securities themselves.
      .sum("LblInvestments", "Investments (other than long term)", storedIn(ASSETS::Investments),
           {"Govern", "FixedDep"})
      .item("Govern", "Govt. && other Trustee securities", ASSETS::Govern)
      .item("FixedDep", "Fixed deposits with bank", ASSETS::FixedDep)
      .item("Receivables", "Receivables other than deferred && exports(incld bills purchased and discounted by banks)",
            ASSETS::Receivables)
      .item("EReceivables", "Export receivables(incld bills purchased and discounted by banks)", ASSETS::eReceivables)
      .item("InDef", "Instalments of deferred receivables (due within one yr)", ASSETS::InDef)
      .sum("LblInventory", "Inventory", storedIn(ASSETS::inventory),
           {"LblRaw", "StkInPro", "FinGoods", "SpImp", "SpInd"})
      .sum("LblRaw", "Raw materials(including stores && other items used in the process of manufacture)",
           storedIn(ASSETS::raw), {"RawImp", "RawInd"})
      .item("RawImp", "a) Imported", ASSETS::RawImp)
      .item("RawInd", "b) Indigenous", ASSETS::RawInd)
      .item("StkInPro", "Stocks-in-process", ASSETS::StkInPro)
      .item("FinGoods", "Finished goods", ASSETS::FinGoods)
      .heading("Other consumable spare")
      .item("SpImp", "a) Imported", ASSETS::SpImp)
      .item("SpInd", "b) Indigenous", ASSETS::SpInd)
      .item("AdvSup", "Advances to suppliers of raw materials && stores/spares", ASSETS::AdvSup);
  // Total current assets name Govern and FixedDep rather than LblInvestments, and LblInventory
  // rather than its parts, so no figure counts twice. NET BLOCK is GrsBlock less Depr, so a gross
  // block of 500 with 120 depreciation gives 380.
  b.page(1)
      .item("AdvPay", "Advance payment of taxes", ASSETS::AdvPay)
      .item("OthCAssets1", "Other current assets              (Specify major items)", ASSETS::OthCAssets1)
      .item("OthCAssets2", "", ASSETS::OthCAssets2)
      .item("OthCAssets3", "", ASSETS::OthCAssets3)
      .item("OthCAssets4", "", ASSETS::OthCAssets4)
      .sum("LblTotCAssets", "TOTAL CURRENT ASSETS", storedIn(ASSETS::totcassets),
           {"CbBalance", "Govern", "FixedDep", "Receivables", "EReceivables", "InDef", "LblInventory", "AdvSup",
            "AdvPay", "OthCAssets1", "OthCAssets2", "OthCAssets3", "OthCAssets4"})
      .heading("FIXED ASSETS")
      .item("GrsBlock", "Gross Block(land && building machinery,work-in-progress)", ASSETS::GrsBlock)
      .item("Depr", "Depreciation to date", ASSETS::Depr)
      .sum("LblNetBlock", "NET BLOCK", storedIn(ASSETS::NetBlock), {"GrsBlock", "-Depr"})
      .heading("OTHER NON-CURRENT ASSETS")
      .sum("LblNInv", "Investments/book debts/ advances/deposits which are not Current Assets", storedIn(ASSETS::NInv),
           {"InvSubCD", "InvOthers", "Adv2Sup", "DefRec", "Others1", "Others2", "Others3", "Others4"})
      .item("InvSubCD", "   a) Investments in subsidiary companies / affiliates", ASSETS::InvSubCD)
      .item("InvOthers", "   b) Others", ASSETS::InvOthers)
      .item("Adv2Sup", "Advances to suppliers of capital goods && contractors", ASSETS::Adv2Sup)
      .item("DefRec", "Deferred receivables (maturity exceeding one yr)", ASSETS::DefRec)
      .item("Others1", "Others", ASSETS::Others1)
      .item("Others2", "", ASSETS::Others2)
      .item("Others3", "", ASSETS::Others3)
      .item("Others4", "", ASSETS::Others4);
  // Net working capital is term liabilities plus net worth, less net block, other non-current
  // assets and intangibles: 100 + 200 - 150 - 30 - 20 gives 100. Tangible net worth is net worth
  // less intangibles. The ASSETS - LIABILITIES line has no column; it only shows total assets less
  // the liabilities' totlia.
  b.page(2)
      .item("NonCon", "Non-consumables stores && spares", ASSETS::NonCon)
      .item("NonCurAssets", "Other non-current assets incldg dues from directors", ASSETS::NonCurAssets)
      .sum("LblTotNCAssets", "TOTAL OTHER NON-CURR. ASSETS", storedIn(ASSETS::totncassets),
           {"LblNInv", "NonCon", "NonCurAssets"})
      .item("IntAssets",
            "Intangible assets (patents,goodwill,prelim.expenses,bad/doubtful expenses not provided for,etc. )",
            ASSETS::IntAssets)
      .sum("LblTotAssets", "TOTAL ASSETS", storedIn(ASSETS::totassets),
           {"LblTotCAssets", "LblNetBlock", "LblTotNCAssets", "IntAssets"})
      .sum("LblTanNetWorth", "TANGIBLE NET WORTH", storedIn(ASSETS::tannetworth),
           {otherTerm(LIABILITIES::nw), "-IntAssets"})
      // Long-term sources less long-term uses.
      .sum("LblNetWCap", "NET WORKING CAPITAL", storedIn(ASSETS::netwcap),
           {otherTerm(LIABILITIES::termlia), otherTerm(LIABILITIES::nw), "-LblNetBlock", "-LblTotNCAssets",
            "-IntAssets"})
      .quotient("LblCRatio", "Current Ratio", storedIn(ASSETS::cratio), "LblTotCAssets",
                otherTerm(LIABILITIES::totcurlia))
      .overBase("LblTOLbyTNW", "Total Outside Liabilities / Tangible Net Worth", storedIn(ASSETS::tolbytnw),
                {otherTerm(LIABILITIES::termlia), otherTerm(LIABILITIES::totcurlia)}, "LblTanNetWorth")
      .overBase("LblTTLbyTNW", "Total Term Liabilities / Tangible Net Worth", storedIn(ASSETS::ttlbytnw),
                {otherTerm(LIABILITIES::termlia)}, "LblTanNetWorth")
      .sum("LblAsLia", "     ASSETS - LIABILITIES", {}, {"LblTotAssets", otherTerm(LIABILITIES::totlia, "-")});
  b.firstItem("CbBalance");
  // The percentage cell of the last line has no move of its own.
  b.keyToTabOrder("IntAssets", MoveKey::Down, CellKinds::Percent);
  return b.build();
}

}  // namespace

const StatementDef& assets() {
  // A function-local static is built on the first call, and C++ runs its initialization once even
  // across threads; every later caller shares it.
  static const StatementDef def = build();
  return def;
}

}  // namespace fc::core::statements
