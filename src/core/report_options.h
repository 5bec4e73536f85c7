#pragma once
// The report options of a company are stored as codes 1..n, where the last code
// also stands for "none of the others": an unanswered question is stored as the
// last option and an unknown or empty stored code shows as the last option.
namespace fc::core {

// Questions and the number of options each offers.
inline constexpr int kCompanyTypeOptions = 2;  // existing with past data / totally new
inline constexpr int kStatementYearsOptions = 3;
inline constexpr int kMethodOptions = 3;
inline constexpr int kFigureOptions = 2;

// The option (1-based) a stored code selects.
constexpr int optionForCode(int code, int options) {
  return code >= 1 && code < options ? code : options;
}

// The code stored for a selected option (1-based; 0 when none is selected).
constexpr int codeForOption(int option, int options) {
  return option >= 1 && option < options ? option : options;
}

// The figures question is not offered: figures always carry two decimals.
inline constexpr int kFigureCode = 1;

// Most projection years a company may have after its current year; the input
// screens have room for that many beside the three past and current columns.
inline constexpr int kMaxProjectionYears = 12;

}  // namespace fc::core
