#pragma once
// The typed name of a stored figure. Each table declares its figure columns
// once, as a list (Table::columns, spelled as stored); a key names one column
// of that list and of no other table. A key constant with a wrong name does not
// compile, and a name looked up while the program runs (an import, a check read
// from a file) that its table does not declare throws: a wrong name never reads 0.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fc::core {

// Names are matched without regard to case, as the database matches columns.
constexpr bool sameColumn(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Table: a type with `static constexpr std::string_view name` (the table) and
// `static constexpr std::array<std::string_view, N> columns` (its figures).
template <typename Table>
class FigureKey {
 public:
  constexpr explicit FigureKey(std::string_view column) : index_(indexOf(column)) {}

  constexpr std::string_view column() const { return Table::columns[index_]; }
  constexpr bool operator==(const FigureKey&) const = default;

 private:
  static constexpr std::size_t indexOf(std::string_view column) {
    for (std::size_t i = 0; i < Table::columns.size(); ++i)
      if (sameColumn(Table::columns[i], column)) return i;
    // In a constant expression this is a compile error.
    throw std::logic_error(std::string(Table::name) + " has no figure " + std::string(column));
  }

  std::size_t index_;
};

// A key of any table, for definitions that name columns of more than one; made
// from a typed key or found by figureKey (core/statements/figure_tables.h).
struct AnyFigureKey {
  std::string_view table;
  std::string_view column;

  template <typename Table>
  constexpr AnyFigureKey(FigureKey<Table> key)  // NOLINT(google-explicit-constructor): a key is a key of its table
      : table(Table::name), column(key.column()) {}

 private:
  constexpr AnyFigureKey(std::string_view t, std::string_view c) : table(t), column(c) {}
  friend AnyFigureKey figureKey(std::string_view table, std::string_view column);
};

}  // namespace fc::core
