#pragma once
// The tables whose figures are declared as keys, found by name: for what names
// a figure while the program runs (a definition's term "ASSETS.totassets", and
// later an import's mapping or a check read from a file).
#include <span>
#include <string_view>

#include "core/figure_key.h"

namespace fc::core {

// The figures a table declares, spelled as stored; empty for a table that declares none.
std::span<const std::string_view> declaredFigures(std::string_view table);

// The key of a figure of a table; throws std::logic_error when the table does not declare it.
AnyFigureKey figureKey(std::string_view table, std::string_view column);

}  // namespace fc::core
