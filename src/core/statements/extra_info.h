#pragma once
// The extra information of a company declared as data: two one-off figures that
// go into every row written, and five figures per year column, one row per
// company and year with no percentage rows. The input screen builds its cells
// from it, checks and saves through it, and test data is made the same way.
#include <optional>
#include <string>
#include <vector>

#include "core/figure_key.h"
#include "core/record.h"

namespace fc::core::statements {

struct ExtraFigure {
  std::string name;     // the cell is "Txt" + name
  std::string caption;  // as stored: runs of blanks were the old form's line breaks
  std::string column;   // stored column
  std::string what;     // how messages name it
  // The accounting period: a whole number of months from 1 to 12, because the
  // holding periods divide by it.
  bool wholeMonths = false;
};

struct ExtraInfoDef {
  std::string table;
  std::string screen;
  std::string caption;
  std::string title;
  std::vector<ExtraFigure> single;   // one field each
  std::vector<ExtraFigure> perYear;  // one cell per year column, in screen order
  int columnsPerPage = 6;
  // What a year counts as when it has no row, and what a new column starts with.
  double defaultPeriod = 12;

  int periodFigure() const;  // index in perYear of the accounting period; -1: none
  // Every stored figure column, single figures first.
  std::vector<std::string> storedColumns() const;
};

const ExtraInfoDef& extraInformation();

// The heading over year column k: "YR BEFORE LAST- ACT", "LAST YEAR ACTUALS",
// "CURR YEAR ESTIMATES" or "FOLLOWING YEAR-PROJ".
std::string extraColumnHeading(int k);

// The stored row of one year: the one-off figures, the year's figures and its period text.
Record extraInfoRow(const ExtraInfoDef& def, const std::vector<double>& single, const std::vector<double>& perYear,
                    int cmpno, int year, int cyear);

// Why a typed figure cannot be stored; nothing when it can.
enum class FigureFault { Negative, NotWholeMonths };
std::optional<FigureFault> figureFault(const ExtraFigure& f, double value);
// The message for a refused figure; year 0 for a single field.
std::string figureFaultText(const ExtraFigure& f, FigureFault fault, int year);

// The accounting period of a year in months: a year without a row counts as
// twelve months.
double accountingPeriod(const std::vector<Record>& extraInfo, int year);

}  // namespace fc::core::statements

// The figures of the extra information, as ExtraInfo stores them.
namespace fc::core::ExtraInfo {

struct Table {
  static constexpr std::string_view name = "ExtraInfo";
  static constexpr auto columns =
      std::to_array<std::string_view>({"netsales", "opstk", "icvalue", "icquantity", "domsales", "amount", "acperiod"});
};
using Key = FigureKey<Table>;

inline constexpr Key netsales{"netsales"};
inline constexpr Key opstk{"opstk"};
inline constexpr Key icvalue{"icvalue"};
inline constexpr Key icquantity{"icquantity"};
inline constexpr Key domsales{"domsales"};
inline constexpr Key amount{"amount"};
inline constexpr Key acperiod{"acperiod"};

}  // namespace fc::core::ExtraInfo
