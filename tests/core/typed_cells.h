#pragma once
// A statement's column typed one cell after the other, each keystroke's totals
// worked out as the input screen does, and the texts its total labels show.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/record.h"
#include "core/statements/column_values.h"
#include "core/statements/statement_def.h"

namespace fc::test {

using Figures = std::vector<std::pair<const char*, double>>;

inline core::statements::ColumnValues typeCells(const core::statements::StatementDef& def, const Figures& figures,
                                                const core::Record* otherRow) {
  using namespace core::statements;
  ColumnValues c = emptyColumn(def);
  setOtherRow(def, c, nullptr, otherRow);
  for (const auto& [name, v] : figures) {
    const int i = def.itemIndex(name);
    EXPECT_GE(i, 0) << name;
    c.items[i] = v;
    recompute(def, c, nullptr, {Ref::Kind::Item, i});
  }
  return c;
}

inline std::map<std::string, std::string> shownTotals(const core::statements::StatementDef& def,
                                                      const core::statements::ColumnValues& c) {
  std::map<std::string, std::string> out;
  for (size_t t = 0; t < def.totals.size(); ++t) out[def.totals[t].label] = c.totalTexts[t];
  return out;
}

}  // namespace fc::test
