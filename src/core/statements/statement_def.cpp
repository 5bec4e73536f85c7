/*
 * Implements the lookups and key moves of a StatementDef, and the StatementBuilder that assembles
 * one. The builder records headings, items and totals in screen order on its current page, keeping
 * each total's term names as text. build() resolves the carried-from links, key exceptions and
 * term names to indices, orders the totals so that each follows the totals it reads, and derives
 * for every item, total and other-table column the totals to recompute, in that order. Lookups are
 * linear scans returning -1 on no match.
 */
#include "core/statements/statement_def.h"

#include <algorithm>
#include <stdexcept>

#include "core/statements/figure_tables.h"

namespace fc::core::statements {

// The builder refuses a name already used by an item or a total, so the first match is the only
// one.
int StatementDef::itemIndex(const std::string& name) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

int StatementDef::totalIndex(const std::string& label) const {
  for (size_t i = 0; i < totals.size(); ++i)
    if (totals[i].label == label) return static_cast<int>(i);
  return -1;
}

int StatementDef::otherIndex(const std::string& column) const {
  for (size_t i = 0; i < otherColumns.size(); ++i)
    if (otherColumns[i] == column) return static_cast<int>(i);
  return -1;
}

int StatementDef::firstItemOfPage(int page) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].page == page) return static_cast<int>(i);
  return -1;
}

int StatementDef::lastItemOfPage(int page) const {
  // Counts down with i-- > 0 so the unsigned index never wraps; an empty list returns -1.
  for (size_t i = items.size(); i-- > 0;)
    if (items[i].page == page) return static_cast<int>(i);
  return -1;
}

int StatementDef::lastPage() const {
  // With no items the result is page 0.
  int p = 0;
  for (const ItemDef& it : items) p = std::max(p, it.page);
  return p;
}

// Order: one column per item, then each total's columns in declaration order, then the year copy
// column; a shown-only total adds none.
std::vector<std::string> StatementDef::storedColumns() const {
  std::vector<std::string> out;
  for (const ItemDef& it : items) out.push_back(it.column);
  for (const TotalDef& t : totals)
    for (const StoredColumn& c : t.columns) out.push_back(c.name);
  if (!yearCopyColumn.empty()) out.push_back(yearCopyColumn);
  return out;
}

namespace {

bool applies(CellKinds kinds, CellKind cell) {
  // Both matches either cell; otherwise Amount matches only an Amount cell and Percent only a
  // Percent cell.
  return kinds == CellKinds::Both || (kinds == CellKinds::Amount) == (cell == CellKind::Amount);
}

}  // namespace

KeyMove StatementDef::keyMove(int item, CellKind cell, MoveKey key, double value) const {
  using K = KeyMove::Kind;
  // Exceptions are tried in declaration order and the first that matches wins.
  for (const KeyException& e : keys) {
    if (e.item != item || e.key != key || !applies(e.cells, cell)) continue;
    // A conditional exception is passed over while the cell holds a nonzero value, falling through
    // to later exceptions or the ordinary move.
    if (e.onlyWhenEmptyOrZero && value != 0) continue;
    switch (e.action) {
      case KeyException::Action::ToItem:
        return {K::Cell, e.target};
      case KeyException::Action::Ignore:
        return {K::Ignore, -1};
      case KeyException::Action::TabOrder:
        return {K::TabOrder, -1};
    }
  }
  // item must be a valid index into items; it is not checked.
  const int page = items[item].page;
  if (key == MoveKey::Up) {
    if (item != firstItemOfPage(page)) return {K::Cell, item - 1};
    if (page > 0) return {K::Cell, lastItemOfPage(page - 1)};
    // The first line item has nowhere to go.
    return upIgnoredInFirstCell ? KeyMove{K::Ignore, -1} : KeyMove{K::TabOrder, -1};
  }
  // Down goes to the next item of the page, then to the first item of the next page, and after the
  // last page to firstItem of the next column.
  if (item != lastItemOfPage(page)) return {K::Cell, item + 1};
  if (page < lastPage()) return {K::Cell, firstItemOfPage(page + 1)};
  return {K::NextColumn, firstItem};
}

StatementBuilder::StatementBuilder(StatementDef base) : def_(std::move(base)) {}

StatementBuilder& StatementBuilder::page(int p) {
  // Pages are 0 to kPages - 1; later headings, items and totals go on this page until it is
  // changed.
  if (p < 0 || p >= kPages) throw std::logic_error("page out of range");
  page_ = p;
  return *this;
}

StatementBuilder& StatementBuilder::heading(std::string caption) {
  def_.pages[page_].push_back({PageLine::Kind::Heading, -1, std::move(caption)});
  return *this;
}

StatementBuilder& StatementBuilder::item(std::string name, std::string caption, std::string column,
                                         CellFormat leaveFormat) {
  // Items and totals share one set of names, since a term names either.
  if (def_.itemIndex(name) >= 0 || def_.totalIndex(name) >= 0) throw std::logic_error("duplicate name " + name);
  // The page line points at the index the item is about to take in items.
  def_.pages[page_].push_back({PageLine::Kind::Item, static_cast<int>(def_.items.size()), {}});
  def_.items.push_back({std::move(name), std::move(caption), page_, std::move(column), leaveFormat, -1});
  return *this;
}

StatementBuilder& StatementBuilder::item(std::string name, std::string caption, AnyFigureKey column,
                                         CellFormat leaveFormat) {
  if (column.table != def_.table)
    throw std::logic_error(name + " is stored in " + std::string(column.table) + ", not in " + def_.table);
  return item(std::move(name), std::move(caption), std::string(column.column), leaveFormat);
}

Ref StatementBuilder::resolve(StatementDef& d, const std::string& name) {
  if (int i = d.itemIndex(name); i >= 0) return {Ref::Kind::Item, i};
  if (int t = d.totalIndex(name); t >= 0) return {Ref::Kind::Total, t};
  // A dotted name needs text on both sides of its first dot; otherwise it falls through to the
  // error below.
  if (const size_t dot = name.find('.'); dot != std::string::npos && dot > 0 && dot + 1 < name.size()) {
    const std::string table = name.substr(0, dot);
    const std::string column = name.substr(dot + 1);
    if (table == d.table) throw std::logic_error("a term reads its own table: " + name);
    // The first dotted term fixes the other table; a term naming a different table afterwards
    // throws.
    if (d.otherTable.empty()) d.otherTable = table;
    if (table != d.otherTable) throw std::logic_error("terms read two other tables: " + name);
    // figureKey is called only for its throw; a table with no declared figures accepts any column.
    if (!declaredFigures(table).empty()) figureKey(table, column);  // throws when undeclared
    // Each column is registered once, and later terms reuse its index.
    if (d.otherIndex(column) < 0) d.otherColumns.push_back(column);
    return {Ref::Kind::Other, d.otherIndex(column)};
  }
  throw std::logic_error("unknown name in a total: " + name);
}

StatementBuilder& StatementBuilder::total(TotalDef t, std::vector<std::string> terms) {
  if (def_.itemIndex(t.label) >= 0 || def_.totalIndex(t.label) >= 0)
    throw std::logic_error("duplicate name " + t.label);
  // termNames_ grows in step with def_.totals, so build pairs termNames_[t] with totals[t].
  termNames_.push_back(std::move(terms));
  t.page = page_;
  def_.pages[page_].push_back({PageLine::Kind::Total, static_cast<int>(def_.totals.size()), {}});
  def_.totals.push_back(std::move(t));
  return *this;
}

namespace {

TotalDef named(std::string label, std::string caption) {
  TotalDef t;
  t.label = std::move(label);
  t.caption = std::move(caption);
  return t;
}

}  // namespace

StatementBuilder& StatementBuilder::sum(std::string label, std::string caption, std::vector<StoredColumn> columns,
                                        std::vector<std::string> terms) {
  TotalDef t = named(std::move(label), std::move(caption));
  t.columns = std::move(columns);
  return total(std::move(t), std::move(terms));
}

StatementBuilder& StatementBuilder::growth(std::string label, std::string caption, std::vector<StoredColumn> columns,
                                           std::string of) {
  TotalDef t = named(std::move(label), std::move(caption));
  t.rule = TotalRule::Growth;
  t.columns = std::move(columns);
  return total(std::move(t), {std::move(of)});
}

StatementBuilder& StatementBuilder::ratio(std::string label, std::string caption, std::vector<StoredColumn> columns,
                                          std::string numerator, std::string denominator) {
  TotalDef t = named(std::move(label), std::move(caption));
  t.rule = TotalRule::Ratio;
  t.columns = std::move(columns);
  t.format = CellFormat::Percent;
  return total(std::move(t), {std::move(numerator), std::move(denominator)});
}

StatementBuilder& StatementBuilder::quotient(std::string label, std::string caption, std::vector<StoredColumn> columns,
                                             std::string numerator, std::string denominator) {
  TotalDef t = named(std::move(label), std::move(caption));
  t.rule = TotalRule::Quotient;
  t.columns = std::move(columns);
  return total(std::move(t), {std::move(numerator), std::move(denominator)});
}

StatementBuilder& StatementBuilder::overBase(std::string label, std::string caption, std::vector<StoredColumn> columns,
                                             std::vector<std::string> numerator, std::string base) {
  TotalDef t = named(std::move(label), std::move(caption));
  t.rule = TotalRule::OverBase;
  t.columns = std::move(columns);
  // The base goes last, so OverBase reads the last term as the base and the others as the
  // numerator.
  numerator.push_back(std::move(base));
  return total(std::move(t), std::move(numerator));
}

StatementBuilder& StatementBuilder::notFilled() {
  // Marks only the most recently added total.
  if (def_.totals.empty()) throw std::logic_error("notFilled before any total");
  def_.totals.back().filled = false;
  return *this;
}

StatementBuilder& StatementBuilder::carriedFrom(std::string item, std::string previousColumnItem) {
  // Kept by name; build resolves both names and throws on an unknown one.
  carried_.emplace_back(std::move(item), std::move(previousColumnItem));
  return *this;
}

StatementBuilder& StatementBuilder::firstItem(std::string name) {
  first_ = std::move(name);
  return *this;
}

StatementBuilder& StatementBuilder::key(std::string item, MoveKey key, std::string target, CellKinds cells,
                                        bool onlyWhenEmptyOrZero) {
  // An empty target turns the exception into Ignore.
  const auto action = target.empty() ? KeyException::Action::Ignore : KeyException::Action::ToItem;
  keys_.push_back({std::move(item), std::move(target), key, cells, onlyWhenEmptyOrZero, action});
  return *this;
}

StatementBuilder& StatementBuilder::keyToTabOrder(std::string item, MoveKey key, CellKinds cells) {
  keys_.push_back({std::move(item), {}, key, cells, false, KeyException::Action::TabOrder});
  return *this;
}

namespace {

int need(int index, const std::string& name) {
  if (index < 0) throw std::logic_error("unknown item " + name);
  return index;
}

}  // namespace

StatementDef StatementBuilder::build() {
  // Works on a copy; def_ and the pending lists stay unresolved.
  StatementDef d = def_;
  for (const auto& [to, from] : carried_)
    d.items[need(d.itemIndex(to), to)].carriedFrom = need(d.itemIndex(from), from);
  // Without a named first item the first column move lands on item 0.
  d.firstItem = first_.empty() ? 0 : need(d.itemIndex(first_), first_);
  for (const PendingKey& k : keys_)
    d.keys.push_back({need(d.itemIndex(k.item), k.item), k.key, k.cells, k.whenEmpty, k.action,
                      k.action == KeyException::Action::ToItem ? need(d.itemIndex(k.target), k.target) : -1});

  const size_t nt = d.totals.size();
  for (size_t t = 0; t < nt; ++t) {
    for (const std::string& s : termNames_[t]) {
      // A leading "-" subtracts and is stripped before the name is resolved: "-F4" reads F4 with
      // sign -1.
      const bool minus = !s.empty() && s.front() == '-';
      d.totals[t].terms.push_back({minus ? -1.0 : 1.0, resolve(d, minus ? s.substr(1) : s)});
    }
    // A total stored nowhere is never filled.
    if (d.totals[t].columns.empty()) d.totals[t].filled = false;
  }

  // Evaluation order: repeatedly take the first total whose totals are all placed.
  d.evaluationOrder.clear();
  std::vector<bool> placed(nt, false);
  // Each pass places the first unplaced total in declaration order whose total terms are all
  // placed; item and other-table terms never hold a total back. Example: T0 reads T1, T1 reads
  // only items, giving order [1, 0]. A pass that places nothing, as for a total reading itself,
  // means a circle.
  while (d.evaluationOrder.size() < nt) {
    bool progress = false;
    for (size_t t = 0; t < nt; ++t) {
      if (placed[t]) continue;
      bool ready = true;
      for (const Term& term : d.totals[t].terms)
        if (term.ref.kind == Ref::Kind::Total && !placed[term.ref.index]) ready = false;
      if (!ready) continue;
      placed[t] = true;
      d.evaluationOrder.push_back(static_cast<int>(t));
      progress = true;
      break;
    }
    if (!progress) throw std::logic_error("totals use each other in a circle");
  }

  // A total depends on its terms and, through them, on whatever they depend on.
  std::vector<std::vector<bool>> totalUses(nt, std::vector<bool>(nt, false));
  // totalUses[a][b] is true when total b reads total a; rows are the used figure, columns the
  // totals that read it.
  std::vector<std::vector<bool>> itemUses(d.items.size(), std::vector<bool>(nt, false));
  std::vector<std::vector<bool>> otherUses(d.otherColumns.size(), std::vector<bool>(nt, false));
  for (size_t t = 0; t < nt; ++t) {
    for (const Term& term : d.totals[t].terms) {
      switch (term.ref.kind) {
        case Ref::Kind::Item:
          itemUses[term.ref.index][t] = true;
          break;
        case Ref::Kind::Total:
          totalUses[term.ref.index][t] = true;
          break;
        case Ref::Kind::Other:
          otherUses[term.ref.index][t] = true;
          break;
      }
    }
  }
  // Closing the relation backwards along the evaluation order: whatever a total
  // feeds comes later, and its own row is already complete.
  for (size_t pos = nt; pos-- > 0;) {
    const int t = d.evaluationOrder[pos];
    for (size_t u = 0; u < nt; ++u)
      if (totalUses[t][u])
        for (size_t w = 0; w < nt; ++w)
          if (totalUses[u][w]) totalUses[t][w] = true;
  }
  const std::vector<int>& order = d.evaluationOrder;
  // The direct readers plus everything they feed, listed in evaluation order, so recomputing
  // through the list front to back uses only up-to-date totals.
  auto list = [nt, &totalUses, &order](const std::vector<bool>& direct) {
    std::vector<bool> all = direct;
    for (size_t t = 0; t < nt; ++t)
      if (direct[t])
        for (size_t w = 0; w < nt; ++w)
          if (totalUses[t][w]) all[w] = true;
    std::vector<int> out;
    for (int t : order)
      if (all[t]) out.push_back(t);
    return out;
  };
  d.itemDependents.clear();
  d.totalDependents.clear();
  d.otherDependents.clear();
  for (const auto& uses : itemUses) d.itemDependents.push_back(list(uses));
  for (const auto& uses : totalUses) d.totalDependents.push_back(list(uses));
  for (const auto& uses : otherUses) d.otherDependents.push_back(list(uses));
  // A figure that reads another table is recomputed when loaded, never taken
  // as stored: the other table may have changed since.
  for (const auto& deps : d.otherDependents)
    for (int t : deps) d.totals[t].filled = false;
  // The built definition holds resolved indices only; the builder keeps its names and can build
  // again.
  return d;
}

}  // namespace fc::core::statements
