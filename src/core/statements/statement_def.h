#pragma once
// One yearly statement declared as data: its line items, its totals with their
// formulas, where each sits on the input screen and where each is stored. The
// input screen builds its cells from it, the live totals evaluate it, Save
// writes it and the tests read it. The operating statement, the liabilities and
// the assets are each one StatementDef.
#include <array>
#include <string>
#include <vector>

namespace fc::core::statements {

// Display formats: "###0.00", "####.00", and "###0.00%" (the value is already in per cent).
enum class CellFormat { Amount, AmountNoLeadingZero, Percent };

struct Ref {
  enum class Kind : unsigned char { Item, Total };
  Kind kind = Kind::Item;
  int index = 0;
};

struct Term {
  double sign = 1;
  Ref ref;
};

enum class TotalRule {
  Sum,       // sign times value of every term, added
  Growth,    // change of terms[0] against the previous column, in per cent
  Ratio,     // terms[0] / terms[1] in per cent; 0 when the divisor is 0
  External,  // figures the screen brings from outside the statement (stored rows of another table)
};

struct StoredColumn {
  std::string name;
  bool onPercentRows = true;  // percentage rows carry 0 here; false: the column is left out of them
};

struct ItemDef {
  std::string name;     // the cells are "Txt" + name and "Per" + name
  std::string caption;  // as stored: "&&" shows one "&"
  int page = 0;
  std::string column;  // stored column
  CellFormat leaveFormat = CellFormat::Amount;
  // Opening stocks: the item of the previous column whose value this one takes. -1: none.
  int carriedFrom = -1;
};

struct TotalDef {
  std::string label;  // "LblTotal1"
  std::string caption;
  int page = 0;
  TotalRule rule = TotalRule::Sum;
  std::vector<Term> terms;
  std::vector<StoredColumn> columns;  // empty: shown only
  CellFormat format = CellFormat::Amount;
  // Loading puts the stored value into the label; otherwise the label follows
  // from the others once they are loaded.
  bool filled = true;
  std::string formula;  // for reading: "LblTotal1 - (Exc_Duty + Oth_Ded)"
};

struct PageLine {
  enum class Kind : unsigned char { Item, Total, Heading };
  Kind kind = Kind::Item;
  int index = 0;        // item or total
  std::string caption;  // headings only
};

// Enter and Down move on alike.
enum class MoveKey { Up, Down };

// A cell whose move goes somewhere other than the next or previous cell of its column.
struct KeyException {
  int item = 0;
  MoveKey key = MoveKey::Down;
  bool onlyWhenEmptyOrZero = false;
  int target = -1;  // item of the same column; -1: the key is ignored
};

// Enter or Down in the last line item of the last page.
enum class LastLineRule {
  NextWhileBelowNoOfYearMinusOne,  // next column while k < noofyear - 1, else the first saved column
  NextShown,                       // next column while there is one, else the first saved column
};

inline constexpr int kPages = 3;

struct StatementDef {
  std::string table;
  std::string screen;                          // "FrmOpStat"
  std::string caption;                         // window caption
  std::string title;                           // heading over the pages
  std::array<std::string, kPages> pageTitles;  // tab texts
  std::vector<ItemDef> items;
  std::vector<TotalDef> totals;
  std::array<std::vector<PageLine>, kPages> pages;  // screen order
  int firstItem = 0;
  std::vector<KeyException> keys;
  bool upIgnoredInFirstCell = true;  // Up in the first line item of page 0
  LastLineRule lastLine = LastLineRule::NextWhileBelowNoOfYearMinusOne;
  std::string yearCopyColumn;           // a second column holding the year ("Y1"); empty: none
  bool percentRowPeriodIsYear = false;  // percentage rows carry the bare year as their period text

  // Derived by the builder: totals in an order where each follows what it uses;
  // for every item and total, the totals to recompute when it changes, directly
  // or through other totals, in that order.
  std::vector<int> evaluationOrder;
  std::vector<std::vector<int>> itemDependents;
  std::vector<std::vector<int>> totalDependents;

  int itemIndex(const std::string& name) const;    // -1 when unknown
  int totalIndex(const std::string& label) const;  // -1 when unknown
  int firstItemOfPage(int page) const;             // -1 when the page has no item
  int lastItemOfPage(int page) const;
  int lastPage() const;  // the last page that has items
  // Every stored column, items first, then the totals' columns.
  std::vector<std::string> storedColumns() const;
};

// Builds a definition in screen order, then resolves the names in its formulas
// and orders the totals so that each comes after what it uses (a total may be
// shown above its parts). A wrong name or a circle throws std::logic_error.
class StatementBuilder {
 public:
  explicit StatementBuilder(StatementDef base);

  StatementBuilder& page(int p);
  StatementBuilder& heading(std::string caption);
  StatementBuilder& item(std::string name, std::string caption, std::string column,
                         CellFormat leaveFormat = CellFormat::Amount);
  // terms: "Name" adds, "-Name" subtracts; names are items or totals.
  StatementBuilder& sum(std::string label, std::string caption, std::vector<StoredColumn> columns,
                        std::vector<std::string> terms, std::string formula);
  StatementBuilder& growth(std::string label, std::string caption, std::vector<StoredColumn> columns, std::string of,
                           std::string formula);
  StatementBuilder& ratio(std::string label, std::string caption, std::vector<StoredColumn> columns,
                          std::string numerator, std::string denominator, std::string formula);
  StatementBuilder& external(std::string label, std::string caption, std::vector<StoredColumn> columns,
                             std::vector<std::string> dependsOn, std::string formula);
  // The last total added is shown only after the others are loaded (not read back).
  StatementBuilder& notFilled();
  StatementBuilder& carriedFrom(std::string item, std::string previousColumnItem);
  StatementBuilder& firstItem(std::string name);
  StatementBuilder& key(std::string item, MoveKey key, std::string target, bool onlyWhenEmptyOrZero = false);

  StatementDef build();

 private:
  Ref resolve(const StatementDef& d, const std::string& name) const;
  StatementBuilder& total(TotalDef t, std::vector<std::string> terms);
  std::vector<std::vector<std::string>> termNames_;

  StatementDef def_;
  int page_ = 0;
  std::vector<std::pair<std::string, std::string>> carried_;
  std::string first_;
  struct PendingKey {
    std::string item, target;
    MoveKey key;
    bool whenEmpty;
  };
  std::vector<PendingKey> keys_;
};

}  // namespace fc::core::statements
