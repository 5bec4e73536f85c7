#pragma once
// Small helpers for building the input of a statement computation in tests.
#include <string>
#include <variant>

#include "core/record.h"
#include "core/statements/statement_input.h"

namespace fc::test {

inline core::StatementInput statementInput(int fromYear, int toYear, int figr = 1, int cyear = 2007, int cmptype = 1) {
  core::StatementInput in;
  in.company.cmpno = 7;
  in.company.cmpname = "Asha Textiles";
  in.company.cyear = cyear;
  in.company.cmptype = cmptype;
  in.company.figr = figr;
  in.fromYear = fromYear;
  in.toYear = toYear;
  return in;
}

// A stored "A" row of the given year with the given figures.
inline core::Record yearRow(int year, std::initializer_list<std::pair<std::string, double>> figures) {
  core::Record r{{"cmpno", 7.0}, {"year1", double(year)}, {"AMTPER", std::string("A")}};
  for (const auto& [name, v] : figures) r.set(name, v);
  return r;
}

inline bool isNull(const core::Value& v) {
  return std::holds_alternative<std::monostate>(v);
}

}  // namespace fc::test
