#pragma once
// One yearly statement declared as data: its line items, its totals with the
// terms they are made of, where each sits on the input screen and where each is
// stored. The input screen builds its cells from it, the live totals evaluate
// it, Save writes it and the tests read it. The operating statement, the
// liabilities and the assets are each one StatementDef.
#include <array>
#include <string>
#include <vector>

#include "core/figure_key.h"

namespace fc::core::statements {

// Display formats: "###0.00", "####.00", and "###0.00%" (the value is already in per cent).
enum class CellFormat { Amount, AmountNoLeadingZero, Percent };

struct Ref {
  // Other: a figure of the other table's stored "A" row of the same year
  // (the liabilities read the stored total assets, the assets the stored
  // liabilities); it reads 0 when that year has no row.
  enum class Kind : unsigned char { Item, Total, Other };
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
  Quotient,  // terms[0] / terms[1] as it is (the current ratio); 0 when the divisor is 0
  // The terms but the last, added, over the last as it is, a base that may
  // be negative (the leverage ratios, as the ratios print has them): the
  // quotient with the text "NEGATIVE" over a negative base; 0 shown as "0"
  // over none, or when the other table's row a term reads is missing.
  OverBase,
};

// What a rule computes: the value, and the text to show when it is not the
// value in the total's format (a leverage ratio shows "NEGATIVE" or "0").
struct Figure {
  double value = 0;
  std::string text;  // empty: the value, formatted
};

struct StoredColumn {
  std::string name;
  bool onPercentRows = true;  // percentage rows carry 0 here; false: the column is left out of them
};

// A total stored in one column; percentage rows carry 0 there.
inline std::vector<StoredColumn> storedIn(const char* name) {
  return {{name, true}};
}
inline StoredColumn stored(AnyFigureKey key, bool onPercentRows = true) {
  return {std::string(key.column), onPercentRows};
}
inline std::vector<StoredColumn> storedIn(AnyFigureKey key) {
  return {stored(key)};
}
// A term that reads a figure of the other table's stored row ("-" subtracts it).
inline std::string otherTerm(AnyFigureKey key, const char* sign = "") {
  return sign + std::string(key.table) + "." + std::string(key.column);
}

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
  // from the others once they are loaded. A total that is not stored, or that
  // reads the other table, is never filled.
  bool filled = true;
};

struct PageLine {
  enum class Kind : unsigned char { Item, Total, Heading };
  Kind kind = Kind::Item;
  int index = 0;        // item or total
  std::string caption;  // headings only
};

// Enter and Down move on alike.
enum class MoveKey { Up, Down };

enum class CellKind { Amount, Percent };
enum class CellKinds { Amount, Percent, Both };

// A cell whose move goes somewhere other than the next or previous cell of its
// column (across pages), or past the last line to the next column.
struct KeyException {
  enum class Action : unsigned char {
    ToItem,    // target, in the same column
    Ignore,    // the key does nothing
    TabOrder,  // the screen's ordinary focus chain, as the Tab key
  };
  int item = 0;
  MoveKey key = MoveKey::Down;
  CellKinds cells = CellKinds::Both;
  bool onlyWhenEmptyOrZero = false;
  Action action = Action::ToItem;
  int target = -1;  // ToItem only
};

// Where Enter, Down or Up in a cell leads.
struct KeyMove {
  enum class Kind : unsigned char {
    Cell,        // item, in the same column (its page is the item's page)
    Ignore,      // stay
    NextColumn,  // the first line item of the next column, after the last one the first saved column
    TabOrder,    // the screen's ordinary focus chain
  };
  Kind kind = Kind::Ignore;
  int item = -1;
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
  bool upIgnoredInFirstCell = true;     // Up in the first line item of page 0
  std::string yearCopyColumn;           // a second column holding the year ("Y1"); empty: none
  bool percentRowPeriodIsYear = false;  // percentage rows carry the bare year as their period text
  // Figures the totals read from the other table's stored "A" row of the same
  // year; the builder collects them from terms named "TABLE.column".
  std::string otherTable;
  std::vector<std::string> otherColumns;

  // Derived by the builder: totals in an order where each follows what it uses;
  // for every item and total, the totals to recompute when it changes, directly
  // or through other totals, in that order.
  std::vector<int> evaluationOrder;
  std::vector<std::vector<int>> itemDependents;
  std::vector<std::vector<int>> totalDependents;
  std::vector<std::vector<int>> otherDependents;

  int itemIndex(const std::string& name) const;     // -1 when unknown
  int totalIndex(const std::string& label) const;   // -1 when unknown
  int otherIndex(const std::string& column) const;  // -1 when unknown
  int firstItemOfPage(int page) const;              // -1 when the page has no item
  int lastItemOfPage(int page) const;
  int lastPage() const;  // the last page that has items
  // Every stored column, items first, then the totals' columns.
  std::vector<std::string> storedColumns() const;

  // Enter/Down or Up in the cell of an item. value: the cell's value, for the
  // moves that hold only while the cell is empty or 0.
  KeyMove keyMove(int item, CellKind cell, MoveKey key, double value) const;
};

// Builds a definition in screen order, then resolves the names in the totals'
// terms and orders the totals so that each comes after what it uses (a total
// may be shown above its parts). A wrong name or a circle throws std::logic_error.
// A term "TABLE.column" reads the other table's stored row of the same year; a
// column that a table with declared figures does not declare throws too.
class StatementBuilder {
 public:
  explicit StatementBuilder(StatementDef base);

  StatementBuilder& page(int p);
  StatementBuilder& heading(std::string caption);
  StatementBuilder& item(std::string name, std::string caption, std::string column,
                         CellFormat leaveFormat = CellFormat::Amount);
  // The same stored under a figure of the definition's own table; a key of another table throws.
  StatementBuilder& item(std::string name, std::string caption, AnyFigureKey column,
                         CellFormat leaveFormat = CellFormat::Amount);
  // terms: "Name" adds, "-Name" subtracts; names are items, totals or "TABLE.column".
  StatementBuilder& sum(std::string label, std::string caption, std::vector<StoredColumn> columns,
                        std::vector<std::string> terms);
  StatementBuilder& growth(std::string label, std::string caption, std::vector<StoredColumn> columns, std::string of);
  StatementBuilder& ratio(std::string label, std::string caption, std::vector<StoredColumn> columns,
                          std::string numerator, std::string denominator);
  StatementBuilder& quotient(std::string label, std::string caption, std::vector<StoredColumn> columns,
                             std::string numerator, std::string denominator);
  StatementBuilder& overBase(std::string label, std::string caption, std::vector<StoredColumn> columns,
                             std::vector<std::string> numerator, std::string base);
  // The last total added is shown only after the others are loaded (not read back).
  StatementBuilder& notFilled();
  StatementBuilder& carriedFrom(std::string item, std::string previousColumnItem);
  StatementBuilder& firstItem(std::string name);
  // Moves to target (empty: the key is ignored) instead of the ordinary move.
  StatementBuilder& key(std::string item, MoveKey key, std::string target, CellKinds cells = CellKinds::Both,
                        bool onlyWhenEmptyOrZero = false);
  // Leaves the key to the screen's ordinary focus chain.
  StatementBuilder& keyToTabOrder(std::string item, MoveKey key, CellKinds cells);

  StatementDef build();

 private:
  static Ref resolve(StatementDef& d, const std::string& name);
  StatementBuilder& total(TotalDef t, std::vector<std::string> terms);
  std::vector<std::vector<std::string>> termNames_;

  StatementDef def_;
  int page_ = 0;
  std::vector<std::pair<std::string, std::string>> carried_;
  std::string first_;
  struct PendingKey {
    std::string item, target;
    MoveKey key;
    CellKinds cells;
    bool whenEmpty;
    KeyException::Action action;
  };
  std::vector<PendingKey> keys_;
};

}  // namespace fc::core::statements
