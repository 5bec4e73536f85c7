// The rules on how the statements hold together, and on the bases the
// computed ratios divide by.
#include <cmath>

#include "core/checks/check_context.h"
#include "core/statements/assets.h"
#include "core/statements/extra_info.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"

namespace fc::core::checks {

namespace {

// Figures count as equal when they are less than kShownAsZero apart; a gap of kShownAsZero or more
// is a difference.
bool differs(double a, double b) {
  return std::fabs(a - b) >= kShownAsZero;
}

// The four reserve figures summed, so a move between one reserve and another does not change the
// total that checkReserves compares.
double reserves(const Record& li) {
  return li.number(LIABILITIES::GenReserve) + li.number(LIABILITIES::RevReserve) + li.number(LIABILITIES::OthReserve) +
         li.number(LIABILITIES::SurPlus);
}

}  // namespace

// Dereferencing both rows relies on hasBalanceSheet(y) holding only when the year has a
// liabilities row and an assets row. The difference is assets minus liabilities. For example,
// assets 1000.00 against liabilities 999.99 fail with a difference of 0.01.
void checkBalance(const CheckContext& c) {
  for (int y = c.in.fromYear; y <= c.in.toYear; ++y) {
    if (!c.hasBalanceSheet(y)) continue;
    const double liabilities = c.liabilities(y)->number(LIABILITIES::totlia);
    const double assets = c.assets(y)->number(ASSETS::totassets);
    if (!differs(liabilities, assets)) continue;
    c.add(Level::Failure, Statement::Assets, y, ASSETS::totassets,
          {{"Total liabilities", liabilities}, {"Total assets", assets}, {"Difference", assets - liabilities}},
          "The balance sheet of " + yearText(y) + " does not balance: total assets " + amountText(assets) +
              " against total liabilities " + amountText(liabilities) + ", a difference of " +
              amountText(assets - liabilities) + ".");
  }
}

// Year y's opening stocks are read against year y-1's closing stocks. The first year of the range
// is therefore checked against the stored year before it, when there is one.
void checkStockCarryOver(const CheckContext& c) {
  struct Stock {
    OPRSTAT::Key opening, closing;
    const char* what;
  };
  const Stock stocks[] = {{OPRSTAT::Op_Stk_Process, OPRSTAT::cls_stk_process, "stock in process"},
                          {OPRSTAT::op_stk_goods, OPRSTAT::cls_stk_goods, "stock of finished goods"}};
  for (int y = c.in.fromYear; y <= c.in.toYear; ++y) {
    const Record* now = c.oprstat(y);
    const Record* before = c.oprstat(y - 1);
    if (!now || !before) continue;
    // Both stocks are tested on their own, so one year can give two failures.
    for (const Stock& s : stocks) {
      const double opening = now->number(s.opening);
      const double closing = before->number(s.closing);
      if (!differs(opening, closing)) continue;
      c.add(Level::Failure, Statement::OperatingStatement, y, s.opening,
            {{"Opening", opening}, {"Previous closing", closing}},
            "The opening " + std::string(s.what) + " of " + yearText(y) + " is " + amountText(opening) + ", but " +
                yearText(y - 1) + " closed with " + amountText(closing) + ".");
    }
  }
}

// Unlike the carry-over, both figures come from the same year: the operating statement's closing
// stock against the asset it should equal.
void checkClosingStocks(const CheckContext& c) {
  struct Stock {
    OPRSTAT::Key closing;
    ASSETS::Key held;
    const char* what;
  };
  const Stock stocks[] = {{OPRSTAT::cls_stk_process, ASSETS::StkInPro, "stock in process"},
                          {OPRSTAT::cls_stk_goods, ASSETS::FinGoods, "stock of finished goods"}};
  for (int y = c.in.fromYear; y <= c.in.toYear; ++y) {
    const Record* op = c.oprstat(y);
    const Record* as = c.assets(y);
    if (!op || !as) continue;
    for (const Stock& s : stocks) {
      const double closing = op->number(s.closing);
      const double held = as->number(s.held);
      if (!differs(closing, held)) continue;
      c.add(Level::Failure, Statement::OperatingStatement, y, s.closing,
            {{"Operating statement", closing}, {"Balance sheet", held}},
            "The closing " + std::string(s.what) + " of " + yearText(y) + " is " + amountText(closing) +
                " in the operating statement but " + amountText(held) + " in the balance sheet.");
    }
  }
}

// The check needs the liabilities of this year and the year before, plus this year's operating
// statement. Reserves rising from 500 to 650 against a retained profit of 120 leave a difference
// of 30 to explain.
void checkReserves(const CheckContext& c) {
  for (int y = c.in.fromYear; y <= c.in.toYear; ++y) {
    const Record* now = c.liabilities(y);
    const Record* before = c.liabilities(y - 1);
    const Record* op = c.oprstat(y);
    if (!now || !before || !op) continue;
    const double change = reserves(*now) - reserves(*before);
    const double retained = op->number(OPRSTAT::total19);
    if (!differs(change, retained)) continue;
    c.add(Level::Warning, Statement::Liabilities, y, LIABILITIES::SurPlus,
          {{"Change in reserves", change}, {"Retained profit", retained}, {"Difference", change - retained}},
          "Reserves and surplus of " + yearText(y) + " change by " + amountText(change) +
              " while the retained profit is " + amountText(retained) + ": a difference of " +
              amountText(change - retained) +
              " the bank will ask about (bonus shares, revaluation or other adjustments).");
  }
}

// A year can draw up to three warnings, one for each missing statement.
void checkYearsEntered(const CheckContext& c) {
  for (int y = c.in.fromYear; y <= c.in.toYear; ++y) {
    if (!c.oprstat(y))
      c.add(Level::Warning, Statement::OperatingStatement, y, OPRSTAT::dom_sales, {},
            "There is no operating statement for " + yearText(y) + ".");
    // If the liabilities are entered and the assets are not, the finding points at the assets.
    // Otherwise it points at the liabilities, the first screen still to fill.
    if (!c.hasBalanceSheet(y))
      c.add(Level::Warning, c.liabilities(y) ? Statement::Assets : Statement::Liabilities, y,
            c.liabilities(y) ? AnyFigureKey(ASSETS::totassets) : AnyFigureKey(LIABILITIES::totlia), {},
            "There is no balance sheet for " + yearText(y) + ": the statements built on it leave the year out.");
    if (!c.extraInfo(y))
      c.add(Level::Warning, Statement::ExtraInformation, y, ExtraInfo::icvalue, {},
            "There is no extra information for " + yearText(y) +
                ": no installed capacity, and the accounting period counts as twelve months.");
  }
}

// Three separate tests, each run only when its statements exist. Zero counts as having no base,
// just as a negative figure does.
void checkBases(const CheckContext& c) {
  for (int y = c.in.fromYear; y <= c.in.toYear; ++y) {
    const Record* op = c.oprstat(y);
    if (op && op->number(OPRSTAT::total2) <= 0)
      c.add(Level::Warning, Statement::Ratios, y, OPRSTAT::dom_sales, {{"Net sales", op->number(OPRSTAT::total2)}},
            "Net sales of " + yearText(y) + " are " + amountText(op->number(OPRSTAT::total2)) +
                ": the margins and turnover ratios of the year have no base.");
    const Record* ex = c.extraInfo(y);
    // Capacity is questioned only for a year that also has an operating statement.
    if (op && ex && ex->number(ExtraInfo::icvalue) <= 0)
      c.add(Level::Warning, Statement::BreakEven, y, ExtraInfo::icvalue,
            {{"Installed capacity", ex->number(ExtraInfo::icvalue)}},
            "The installed capacity of " + yearText(y) + " is not entered: the break-even analysis has no base.");
    const Record* as = c.assets(y);
    // This is the finding checkOutsideLiabilities leaves to another rule when tangible net worth
    // is not above zero.
    if (as && c.liabilities(y) && as->number(ASSETS::tannetworth) <= 0)
      c.add(Level::Warning, Statement::Ratios, y, LIABILITIES::nw,
            {{"Tangible net worth", as->number(ASSETS::tannetworth)}},
            "The tangible net worth of " + yearText(y) + " is " + amountText(as->number(ASSETS::tannetworth)) +
                ": the leverage ratios of the year have no base.");
  }
}

}  // namespace fc::core::checks
