#pragma once
// One row as the computations see it: named values, names matched without
// regard to case. Computations read stored rows as Records and return the rows
// of their report tables as Records; the data layer moves them to and from SQL.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/figure_key.h"

namespace fc::core {

// No value (NULL), a number, or a text such as "NEGATIVE" or "2,15".
using Value = std::variant<std::monostate, double, std::string>;

class Record {
 public:
  Record() = default;
  Record(std::initializer_list<std::pair<std::string, Value>> values);

  bool has(std::string_view name) const;
  // The stored value, or no value when the name is absent.
  const Value& value(std::string_view name) const;
  // Numbers as they are; texts read with the text-to-number rule; no value is 0.
  double number(std::string_view name) const;
  // Texts as they are; numbers in their shortest text; no value is "".
  std::string text(std::string_view name) const;

  // Sets a value, replacing it under any spelling of the name; keeps first-set order.
  void set(std::string_view name, Value v);

  // The same by a figure's typed name: what computations use.
  template <typename Table>
  const Value& value(FigureKey<Table> key) const {
    return value(key.column());
  }
  template <typename Table>
  double number(FigureKey<Table> key) const {
    return number(key.column());
  }
  template <typename Table>
  std::string text(FigureKey<Table> key) const {
    return text(key.column());
  }
  template <typename Table>
  void set(FigureKey<Table> key, Value v) {
    set(key.column(), std::move(v));
  }

  const std::vector<std::pair<std::string, Value>>& values() const { return values_; }
  bool operator==(const Record& other) const = default;

 private:
  std::vector<std::pair<std::string, Value>> values_;
};

bool sameName(std::string_view a, std::string_view b);

}  // namespace fc::core
