/*
 * Declares the liabilities statement as data through StatementBuilder: three pages of items typed
 * per year, the sums that total them with the stored column each one writes, and one check line
 * against the assets. The definition is built on the first call to liabilities and shared after
 * that. A sum lists item names, other sums' labels or a term of another table, and a leading minus
 * subtracts.
 */
#include "core/statements/liabilities.h"

#include "core/statements/assets.h"

namespace fc::core::statements {

namespace {

StatementDef build() {
  StatementDef base;
  base.table = "LIABILITIES";
  base.screen = "FrmLiabilities";
  base.caption = "Liabilities";
  base.title = "FORM III : LIABILITIES";
  base.pageTitles = {"CURRENT LIABILITIES", "TERM LIABILITIES", "NET WORTH"};

  StatementBuilder b(std::move(base));
  // Sub-total (A) adds the two bank lines only and leaves BP and BD out. For example, 300 from the
  // applicant bank, 50 from other banks and 40 of BP and BD give (A) 350. Sub-total (B) adds items
  // 2 to 9, including the three unnamed lines under 9, and 10 is (A) plus (B).
  b.page(0)
      .heading(
          "1.Short-term borrowings from banks (bills purchased,discounted && excess borrowings placed on repayment "
          "basis)")
      .item("FrmAplBank", "(i)   From applicant bank", LIABILITIES::frmaplbank)
      .item("FrmOthBank", "(ii)  From other banks", LIABILITIES::frmothbank)
      // Bills purchased and discounted are a part of (i) and (ii), shown for
      // information only: counting them would count them twice.
      .item("BpBd", "(iii) (of which BP && BD)", LIABILITIES::bpbd)
      .sum("LblSTotalA", "     Sub total (A)", storedIn(LIABILITIES::stotala), {"FrmAplBank", "FrmOthBank"})
      .item("Borrowing", "2. Short term borrowings from others", LIABILITIES::borrowing)
      .item("Sundry", "3. Sundry creditor (Trade)", LIABILITIES::sundry)
      .item("AdvPay", "4. Advance payments from customers       /deposits from dealers", LIABILITIES::advpay)
      .item("ProvTax", "5. Provision for taxation", LIABILITIES::provtax)
      .item("Dividend", "6. Dividend payable", LIABILITIES::dividend)
      .item("OthLia", "7. Other statutory liabilities (due within        one year)", LIABILITIES::othlia)
      .item("Deposits",
            "8. Deposits/Instalments of term loans/       DPGs/Debentures,etc.(due within         one year)",
            LIABILITIES::deposits)
      .item("OthCurLia1",
            "9. Other current liabilities && provisions         (due within 1 yr)                                      "
            "(Specify major items)",
            LIABILITIES::OthCurLia1)
      .item("OthCurLia2", "", LIABILITIES::OthCurLia2)
      .item("OthCurLia3", "", LIABILITIES::OthCurLia3)
      .item("OthCurLia4", "", LIABILITIES::OthCurLia4)
      .sum("LblSTotalB", "    Sub-total (B)", storedIn(LIABILITIES::stotalb),
           {"Borrowing", "Sundry", "AdvPay", "ProvTax", "Dividend", "OthLia", "Deposits", "OthCurLia1", "OthCurLia2",
            "OthCurLia3", "OthCurLia4"})
      .sum("LblTotCurLia", "10.TOTAL CURRENT LIABILITIES           (total of 1 to 9 excld 1(iii))",
           storedIn(LIABILITIES::totcurlia), {"LblSTotalA", "LblSTotalB"})
      .notFilled();
  // Page 1 totals items 11 to 16 into 17. Item 18 is then 17 plus 10 from page 0, so the outside
  // liabilities need the figures of both pages for the same year.
  b.page(1)
      .item("Debentures", "11. Debentures (not maturing within             one year)", LIABILITIES::Debentures)
      .item("Shares", "12. Preference shares (redeemable              after one year)", LIABILITIES::Shares)
      .item("TLoans", "13. Term loans(excld instalments                  payable within one year)", LIABILITIES::Tloans)
      .item("DefPayment",
            "14. Deferred Payment Credits                       (excluding instalments due within           one "
            "year)",
            LIABILITIES::DefPayment)
      .item("TDeposits", "15. Term deposits (repayable after               one year)", LIABILITIES::TDeposits)
      .item("TOthLia", "16. Other term liabilities", LIABILITIES::TOthLia)
      .sum("LblTermLia", "17. TOTAL TERM LIABILITIES", storedIn(LIABILITIES::termlia),
           {"Debentures", "Shares", "TLoans", "DefPayment", "TDeposits", "TOthLia"})
      .notFilled()
      .sum("LblOutLia", "18. TOTAL OUTSIDE LIABILITIES", storedIn(LIABILITIES::outlia), {"LblTermLia", "LblTotCurLia"});
  // The signed surplus goes into 24 as typed, so capital 100, reserves 50 and a deficit of -30
  // give a net worth of 120. Item 25 is 18 plus 24. The check subtracts 25 from the assets' stored
  // total, so it reads 0 when both sides agree.
  b.page(2)
      .item("OrdSCapital", "19. Ordinary share capital", LIABILITIES::OrdSCapital)
      .item("GenReserve", "20. General reserve", LIABILITIES::GenReserve)
      .item("RevReserve", "21. Revaluation Reserve", LIABILITIES::RevReserve)
      .item("OthReserve", "22. Other reserves(excluding                        provisions)", LIABILITIES::OthReserve)
      // A deficit is typed as a negative figure and lowers the net worth.
      .item("SurPlus", "23. Surplus(+) or deficit(-) in Profit &&              Loss account", LIABILITIES::SurPlus)
      .item("Others1", "23a.", LIABILITIES::Others1)
      .item("Others2", "", LIABILITIES::Others2)
      .sum("LblNW", "24. NET WORTH", storedIn(LIABILITIES::nw),
           {"OrdSCapital", "GenReserve", "RevReserve", "OthReserve", "SurPlus", "Others1", "Others2"})
      .notFilled()
      .sum("LblTotLia", "25. TOTAL LIABILITIES", storedIn(LIABILITIES::totlia), {"LblOutLia", "LblNW"})
      // The assets as last saved; a year without them counts 0, so the check
      // then shows minus the total liabilities.
      .sum("LblAsLia", "      ASSETS - LIABILITIES", {}, {otherTerm(ASSETS::totassets), "-LblTotLia"});
  b.firstItem("FrmAplBank");
  return b.build();
}

}  // namespace

const StatementDef& liabilities() {
  // A function-local static: it is built on the first call, and every later call returns the same
  // object by reference.
  static const StatementDef def = build();
  return def;
}

}  // namespace fc::core::statements
