#include "core/statements/statement_def.h"

#include <algorithm>
#include <stdexcept>

namespace fc::core::statements {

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

int StatementDef::firstItemOfPage(int page) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].page == page) return static_cast<int>(i);
  return -1;
}

int StatementDef::lastItemOfPage(int page) const {
  for (size_t i = items.size(); i-- > 0;)
    if (items[i].page == page) return static_cast<int>(i);
  return -1;
}

int StatementDef::lastPage() const {
  int p = 0;
  for (const ItemDef& it : items) p = std::max(p, it.page);
  return p;
}

std::vector<std::string> StatementDef::storedColumns() const {
  std::vector<std::string> out;
  for (const ItemDef& it : items) out.push_back(it.column);
  for (const TotalDef& t : totals)
    for (const StoredColumn& c : t.columns) out.push_back(c.name);
  if (!yearCopyColumn.empty()) out.push_back(yearCopyColumn);
  return out;
}

StatementBuilder::StatementBuilder(StatementDef base) : def_(std::move(base)) {}

StatementBuilder& StatementBuilder::page(int p) {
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
  if (def_.itemIndex(name) >= 0 || def_.totalIndex(name) >= 0) throw std::logic_error("duplicate name " + name);
  def_.pages[page_].push_back({PageLine::Kind::Item, static_cast<int>(def_.items.size()), {}});
  def_.items.push_back({std::move(name), std::move(caption), page_, std::move(column), leaveFormat, -1});
  return *this;
}

Ref StatementBuilder::resolve(const StatementDef& d, const std::string& name) const {
  if (int i = d.itemIndex(name); i >= 0) return {Ref::Kind::Item, i};
  if (int t = d.totalIndex(name); t >= 0) return {Ref::Kind::Total, t};
  throw std::logic_error("unknown name in a formula: " + name);
}

StatementBuilder& StatementBuilder::total(TotalDef t, std::vector<std::string> terms) {
  if (def_.itemIndex(t.label) >= 0 || def_.totalIndex(t.label) >= 0)
    throw std::logic_error("duplicate name " + t.label);
  termNames_.push_back(std::move(terms));
  t.page = page_;
  def_.pages[page_].push_back({PageLine::Kind::Total, static_cast<int>(def_.totals.size()), {}});
  def_.totals.push_back(std::move(t));
  return *this;
}

StatementBuilder& StatementBuilder::sum(std::string label, std::string caption, std::vector<StoredColumn> columns,
                                        std::vector<std::string> terms, std::string formula) {
  return total({std::move(label),
                std::move(caption),
                0,
                TotalRule::Sum,
                {},
                std::move(columns),
                CellFormat::Amount,
                true,
                std::move(formula)},
               terms);
}

StatementBuilder& StatementBuilder::growth(std::string label, std::string caption, std::vector<StoredColumn> columns,
                                           std::string of, std::string formula) {
  return total({std::move(label),
                std::move(caption),
                0,
                TotalRule::Growth,
                {},
                std::move(columns),
                CellFormat::Amount,
                true,
                std::move(formula)},
               {of});
}

StatementBuilder& StatementBuilder::ratio(std::string label, std::string caption, std::vector<StoredColumn> columns,
                                          std::string numerator, std::string denominator, std::string formula) {
  return total({std::move(label),
                std::move(caption),
                0,
                TotalRule::Ratio,
                {},
                std::move(columns),
                CellFormat::Percent,
                true,
                std::move(formula)},
               {numerator, denominator});
}

StatementBuilder& StatementBuilder::external(std::string label, std::string caption, std::vector<StoredColumn> columns,
                                             std::vector<std::string> dependsOn, std::string formula) {
  return total({std::move(label),
                std::move(caption),
                0,
                TotalRule::External,
                {},
                std::move(columns),
                CellFormat::Amount,
                true,
                std::move(formula)},
               dependsOn);
}

StatementBuilder& StatementBuilder::notFilled() {
  if (def_.totals.empty()) throw std::logic_error("notFilled before any total");
  def_.totals.back().filled = false;
  return *this;
}

StatementBuilder& StatementBuilder::carriedFrom(std::string item, std::string previousColumnItem) {
  carried_.emplace_back(std::move(item), std::move(previousColumnItem));
  return *this;
}

StatementBuilder& StatementBuilder::firstItem(std::string name) {
  first_ = std::move(name);
  return *this;
}

StatementBuilder& StatementBuilder::key(std::string item, MoveKey key, std::string target, bool onlyWhenEmptyOrZero) {
  keys_.push_back({std::move(item), std::move(target), key, onlyWhenEmptyOrZero});
  return *this;
}

namespace {

int need(int index, const std::string& name) {
  if (index < 0) throw std::logic_error("unknown item " + name);
  return index;
}

}  // namespace

StatementDef StatementBuilder::build() {
  StatementDef d = def_;
  for (const auto& [to, from] : carried_)
    d.items[need(d.itemIndex(to), to)].carriedFrom = need(d.itemIndex(from), from);
  d.firstItem = first_.empty() ? 0 : need(d.itemIndex(first_), first_);
  for (const PendingKey& k : keys_)
    d.keys.push_back({need(d.itemIndex(k.item), k.item), k.key, k.whenEmpty,
                      k.target.empty() ? -1 : need(d.itemIndex(k.target), k.target)});

  const size_t nt = d.totals.size();
  for (size_t t = 0; t < nt; ++t)
    for (const std::string& s : termNames_[t]) {
      const bool minus = !s.empty() && s.front() == '-';
      d.totals[t].terms.push_back({minus ? -1.0 : 1.0, resolve(d, minus ? s.substr(1) : s)});
    }

  // Evaluation order: repeatedly take the first total whose totals are all placed.
  d.evaluationOrder.clear();
  std::vector<bool> placed(nt, false);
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
  std::vector<std::vector<bool>> itemUses(d.items.size(), std::vector<bool>(nt, false));
  for (size_t t = 0; t < nt; ++t) {
    for (const Term& term : d.totals[t].terms) {
      if (term.ref.kind == Ref::Kind::Item) {
        itemUses[term.ref.index][t] = true;
      } else {
        totalUses[term.ref.index][t] = true;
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
  for (const auto& uses : itemUses) d.itemDependents.push_back(list(uses));
  for (const auto& uses : totalUses) d.totalDependents.push_back(list(uses));
  return d;
}

}  // namespace fc::core::statements
