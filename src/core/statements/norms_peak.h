#pragma once
// The norms and peak level requirements of a company declared as data: ten
// figures in one norms column (its row keyed by the current year) and in one
// peak column per projected year. The year is stored as text.
#include <array>
#include <string>
#include <vector>

#include "core/figure_key.h"
#include "core/record.h"

namespace fc::core::statements {

struct NormFigure {
  std::string name;     // the cell is "Txt" + name
  std::string caption;  // as stored: "&&" shows one "&"
  std::string column;
};

struct NormsPeakDef {
  std::string table;
  std::string screen;
  std::string caption;
  std::array<std::string, 2> headings;
  std::vector<NormFigure> figures;  // screen order
  int peakColumns = 12;             // at most one per projected year
  // Year columns on each page after the first, which also holds the norms column.
  std::vector<int> pageFirstColumn;  // first peak column of each page
  int netWorkingCapital = -1;        // index of the figure that starts from the balance sheet
};

const NormsPeakDef& normsAndPeakLevels();

// The stored row of the norms (year = cyear) or of a peak year.
Record normPeakRow(const NormsPeakDef& def, const std::vector<double>& figures, int cmpno, int year);

}  // namespace fc::core::statements

// The norms and peak levels, as NormPeak stores them.
namespace fc::core::NormPeak {

struct Table {
  static constexpr std::string_view name = "NormPeak";
  static constexpr auto columns = std::to_array<std::string_view>(
      {"rawimp", "rawind", "spimp", "spind", "stkinpro", "fgoods", "receivables", "ereceivables", "sundry", "netwc"});
};
using Key = FigureKey<Table>;

inline constexpr Key rawimp{"rawimp"};
inline constexpr Key rawind{"rawind"};
inline constexpr Key spimp{"spimp"};
inline constexpr Key spind{"spind"};
inline constexpr Key stkinpro{"stkinpro"};
inline constexpr Key fgoods{"fgoods"};
inline constexpr Key receivables{"receivables"};
inline constexpr Key ereceivables{"ereceivables"};
inline constexpr Key sundry{"sundry"};
inline constexpr Key netwc{"netwc"};

}  // namespace fc::core::NormPeak
