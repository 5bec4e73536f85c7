/*
 * Keeps the declared tables in one constant array and finds tables and figures in it by name,
 * comparing with sameColumn. declaredFigures returns a table's column list, and figureKey returns
 * the key of one of its columns.
 */
#include "core/statements/figure_tables.h"

#include <stdexcept>
#include <string>

#include "core/statements/assets.h"
#include "core/statements/break_even.h"
#include "core/statements/calc_area.h"
#include "core/statements/extra_info.h"
#include "core/statements/liabilities.h"
#include "core/statements/norms_peak.h"
#include "core/statements/operating_statement.h"

namespace fc::core {

namespace {

struct Declared {
  std::string_view table;
  std::span<const std::string_view> columns;
};

template <typename Table>
constexpr Declared declared() {
  return {Table::name, Table::columns};
}

// A table left out of this array reads as declaring no figures, and figureKey throws for every
// column asked of it.
constexpr Declared kTables[] = {
    declared<OPRSTAT::Table>(),   declared<LIABILITIES::Table>(), declared<ASSETS::Table>(),
    declared<ExtraInfo::Table>(), declared<NormPeak::Table>(),    declared<SACalArea::Table>(),
    declared<BreakEven::Table>(),
};

}  // namespace

std::span<const std::string_view> declaredFigures(std::string_view table) {
  for (const Declared& d : kTables)
    if (sameColumn(d.table, table)) return d.columns;
  return {};
}

AnyFigureKey figureKey(std::string_view table, std::string_view column) {
  for (const Declared& d : kTables) {
    if (!sameColumn(d.table, table)) continue;
    // The key is built from the spelling declared here, not the spelling that was asked for, so
    // keys of the same figure compare alike.
    for (const std::string_view& c : d.columns)
      if (sameColumn(c, column)) return AnyFigureKey(d.table, c);
  }
  throw std::logic_error(std::string(table) + " has no figure " + std::string(column));
}

}  // namespace fc::core
