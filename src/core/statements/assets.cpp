#include "core/statements/assets.h"

#include "core/statements/balance_sheet_derived.h"
#include "core/statements/column_values.h"

namespace fc::core::statements {

namespace {

double totalOf(const StatementDef& d, const ColumnValues& c, const char* label) {
  return c.totals[d.totalIndex(label)];
}

double otherOf(const StatementDef& d, const ColumnValues& c, const char* column) {
  const int i = d.otherIndex(column);
  return i >= 0 ? c.others[i] : 0.0;
}

// What the rules read, by the names of this statement.
AssetFigures assetsOf(const StatementDef& d, const ColumnValues& c) {
  return {totalOf(d, c, "LblTotCAssets"), totalOf(d, c, "LblNetBlock"), totalOf(d, c, "LblTotNCAssets"),
          c.items[d.itemIndex("IntAssets")]};
}

LiabilityFigures liabilitiesOf(const StatementDef& d, const ColumnValues& c) {
  return {c.otherRowFound, otherOf(d, c, "nw"), otherOf(d, c, "termlia"), otherOf(d, c, "totcurlia"),
          otherOf(d, c, "totlia")};
}

StatementDef build() {
  StatementDef base;
  base.table = "ASSETS";
  base.screen = "FrmAssets";
  base.caption = "Assets";
  base.title = "FORM III (CONTINUED) ANALYSIS OF BALANCE SHEET";
  base.pageTitles = {"CURRENT ASSETS", "FIXED && NON-CURRENT ASSETS", "INTANGIBLES && ANALYSIS"};

  StatementBuilder b(std::move(base));
  b.page(0)
      .item("CbBalance", "Cash and bank balances", "cbbalance")
      // Shown for the reader; the total current assets count the two securities themselves.
      .sum("LblInvestments", "Investments (other than long term)", storedIn("Investments"), {"Govern", "FixedDep"})
      .item("Govern", "Gover. && ohter Trustee securities", "Govern")
      .item("FixedDep", "Fixed deposits with bank", "FixedDep")
      .item("Receivables", "Receivables other than deferred && exports(incld bills purchased and discounted by banks)",
            "Receivables")
      .item("EReceivables", "Export receivables(incld bills purchased and discounted by banks)", "eReceivables")
      .item("InDef", "Instalments of deferred receivables (due within one yr)", "InDef")
      .sum("LblInventory", "Inventory", storedIn("inventory"), {"LblRaw", "StkInPro", "FinGoods", "SpImp", "SpInd"})
      .sum("LblRaw", "Raw materials(including stores && other items used in the process of manufacture)",
           storedIn("raw"), {"RawImp", "RawInd"})
      .item("RawImp", "a) Imported", "RawImp")
      .item("RawInd", "b) Indigenous", "RawInd")
      .item("StkInPro", "Stocks-in-process", "StkInPro")
      .item("FinGoods", "Finished goods", "FinGoods")
      .heading("Other consumable spare")
      .item("SpImp", "a) Imported", "SpImp")
      .item("SpInd", "b) Indigenous", "SpInd")
      .item("AdvSup", "Advances to suppliers of raw materials && stores/spares", "AdvSup");
  b.page(1)
      .item("AdvPay", "Advance payment of taxes", "AdvPay")
      .item("OthCAssets1", "Other current assets              (Specify major items)", "OthCAssets1")
      .item("OthCAssets2", "", "OthCAssets2")
      .item("OthCAssets3", "", "OthCAssets3")
      .item("OthCAssets4", "", "OthCAssets4")
      .sum("LblTotCAssets", "TOTAL CURRENT ASSETS", storedIn("totcassets"),
           {"CbBalance", "Govern", "FixedDep", "Receivables", "EReceivables", "InDef", "LblInventory", "AdvSup",
            "AdvPay", "OthCAssets1", "OthCAssets2", "OthCAssets3", "OthCAssets4"})
      .heading("FIXED ASSETS")
      .item("GrsBlock", "Gross Block(land && building machinery,work-in-progress)", "GrsBlock")
      .item("Depr", "Depreciation to date", "Depr")
      .sum("LblNetBlock", "NET BLOCK", storedIn("NetBlock"), {"GrsBlock", "-Depr"})
      .heading("OTHER NON-CURRENT ASSETS")
      .sum("LblNInv", "Investments/book debts/ advances/deposits which are not Current Assets", storedIn("NInv"),
           {"InvSubCD", "InvOthers", "Adv2Sup", "DefRec", "Others1", "Others2", "Others3", "Others4"})
      .item("InvSubCD", "   a) Investments in subsidiary companies / affiliates", "InvSubCD")
      .item("InvOthers", "   b) Others", "InvOthers")
      .item("Adv2Sup", "Advances to suppliers of capital goods && contractors", "Adv2Sup")
      .item("DefRec", "Deferred receivables (maturity exceeding one yr)", "DefRec")
      .item("Others1", "Others", "Others1")
      .item("Others2", "", "Others2")
      .item("Others3", "", "Others3")
      .item("Others4", "", "Others4");
  b.page(2)
      .item("NonCon", "Non-consumables stores && spares", "NonCon")
      .item("NonCurAssets", "Other non-current assets incldg dues from directors", "NonCurAssets")
      .sum("LblTotNCAssets", "TOTAL OTHER NON-CURR. ASSETS", storedIn("totncassets"),
           {"LblNInv", "NonCon", "NonCurAssets"})
      .item("IntAssets",
            "Intangible assets (patents,goodwill,prelim.expenses,bad/doubtful expenses not provided for,etc. )",
            "IntAssets")
      .derived("LblTotAssets", "TOTAL ASSETS", storedIn("totassets"),
               {"LblTotCAssets", "LblNetBlock", "LblTotNCAssets", "IntAssets"},
               [](const StatementDef& d, const ColumnValues& c) { return totalAssets(assetsOf(d, c)); })
      .derived("LblTanNetWorth", "TANGIBLE NET WORTH", storedIn("tannetworth"), {"IntAssets", "LIABILITIES.nw"},
               [](const StatementDef& d, const ColumnValues& c) {
                 return tangibleNetWorth(assetsOf(d, c), liabilitiesOf(d, c));
               })
      .derived("LblNetWCap", "NET WORKING CAPITAL", storedIn("netwcap"),
               {"LblNetBlock", "LblTotNCAssets", "IntAssets", "LIABILITIES.termlia", "LIABILITIES.nw"},
               [](const StatementDef& d, const ColumnValues& c) {
                 return netWorkingCapital(assetsOf(d, c), liabilitiesOf(d, c));
               })
      .derived("LblCRatio", "Current Ratio", storedIn("cratio"), {"LblTotCAssets", "LIABILITIES.totcurlia"},
               [](const StatementDef& d, const ColumnValues& c) {
                 return currentRatio(assetsOf(d, c), liabilitiesOf(d, c));
               })
      .derived("LblTOLbyTNW", "Total Outside Liabilities / Tangible Net Worth", storedIn("tolbytnw"),
               {"LblTanNetWorth", "LIABILITIES.termlia", "LIABILITIES.totcurlia"},
               [](const StatementDef& d, const ColumnValues& c) {
                 return outsideLiabilitiesToTangibleNetWorth(totalOf(d, c, "LblTanNetWorth"), liabilitiesOf(d, c));
               })
      .derived("LblTTLbyTNW", "Total Term Liabilities / Tangible Net Worth", storedIn("ttlbytnw"),
               {"LblTanNetWorth", "LIABILITIES.termlia"},
               [](const StatementDef& d, const ColumnValues& c) {
                 return termLiabilitiesToTangibleNetWorth(totalOf(d, c, "LblTanNetWorth"), liabilitiesOf(d, c));
               })
      .derived("LblAsLia", "     ASSETS - LIABILITIES", {}, {"LblTotAssets", "LIABILITIES.totlia"},
               [](const StatementDef& d, const ColumnValues& c) {
                 return assetsLessLiabilities(totalOf(d, c, "LblTotAssets"), liabilitiesOf(d, c));
               });
  b.firstItem("CbBalance");
  // The percentage cell of the last line has no move of its own.
  b.keyToTabOrder("IntAssets", MoveKey::Down, CellKinds::Percent);
  return b.build();
}

}  // namespace

const StatementDef& assets() {
  static const StatementDef def = build();
  return def;
}

}  // namespace fc::core::statements
