#pragma once
// One entry per report menu entry: where its year lists come from, how its
// figures are checked, what it computes, and what it hands the report engine.
// The report forms and fincaster-cli both read this table.
#include <QString>
#include <QStringList>
#include <vector>

namespace fc::reports {

enum class YearFilter {
  None,
  FromLastYear,     // years from cyear - 1 on
  FromCurrentYear,  // years from cyear on
};

enum class CheckKind {
  YearRange,        // amount rows of checkTable from the from year to the to year
  TextYearRange,    // NormPeak: its year column compared as text
  CurrentTwoYears,  // oprstat amount rows of cyear and cyear + 1
  ComputedRows,     // no check query: the computed rows of the range are counted
  CompanyRows,      // the company's rows of checkTable, any year (its term loans, Form I)
};

enum class Computation {
  CalcAreaForCurrentAssets,  // MoveData2CalA
  CalcAreaForSensitivity,    // MoveData2CA
  CurrentAssets,             // MoveDataCA
  CurrentLiabilities,        // MoveDataCL
  FundsFlow,
  Sensitivity,
  Ratios,
  BreakEven,
  BalanceSheet,
  Profitability,
  DebtService,
  Assessment,
  FormI,
};

struct FormulaParts {
  int cmpno = 0;
  QString from;  // the year texts as chosen
  QString to;
  int cyear = 0;
};

using FormulaFn = QString (*)(const FormulaParts&);

// One row per report, written with designated initialisers: a field left out keeps its default.
struct ReportSettings {
  const char* name = "";     // fincaster-cli NAME
  const char* form = "";     // FrmRep...
  const char* mode = "";     // text of the form's mode variable, or ""
  const char* caption = "";  // caption set after the form is shown, or ""
  const char* yearTable = "";
  YearFilter yearFilter = YearFilter::None;
  bool yearsHidden = false;  // the form hides its year controls and ignores the years
  const char* checkTable = "";
  CheckKind check = CheckKind::YearRange;
  std::vector<Computation> computations;  // in the order they run
  const char* landscape = "";             // used when the row count exceeds the threshold
  const char* portrait = "";
  int threshold = 0;
  FormulaFn formula = nullptr;  // nullptr: no report engine call
  const char* title = "";
  const char* resultScreen = "";  // a screen of its own instead of the engine, or ""
};

const std::vector<ReportSettings>& reportSettings();
const ReportSettings* findReport(const QString& name);
QStringList reportNames();

// The report table whose rows a computation produces.
const char* computationTable(Computation c);

}  // namespace fc::reports
