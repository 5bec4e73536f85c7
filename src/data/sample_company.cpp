#include "data/sample_company.h"

#include <cmath>
#include <optional>

#include "core/report_options.h"
#include "core/statements/assets.h"
#include "core/statements/extra_info.h"
#include "core/statements/liabilities.h"
#include "core/statements/norms_peak.h"
#include "core/statements/operating_statement.h"
#include "core/statements/typed_column.h"
#include "data/row.h"
#include "data/transaction.h"
#include "data/yearly_table.h"

namespace fc::data {

namespace {

namespace st = core::statements;

constexpr int kCurrentYear = 2025;
constexpr int kProjectionYears = 3;

// Business grows about eight per cent a year: the volume of each year against
// the year before last, the first column.
constexpr double kVolume[] = {1.00, 1.08, 1.17, 1.27, 1.37, 1.48};

// Closing stocks of the year, which the next year opens with.
double processStock(int i) {
  return i < 0 ? 88 : 95 * kVolume[i];
}
double goodsStock(int i) {
  return i < 0 ? 148 : 160 * kVolume[i];
}

// In lacs: sales of about 48 crores growing to 70, a tenth of it exported.
// The mill writes off its machinery at a twentieth of the gross block it
// started the year with; the first year's charge is as its books show it.
constexpr double kFirstDepreciation = 162;
constexpr double kDepreciationRate = 0.05;

core::Record operatingStatement(int cmpno, int year, int i, double depreciation,
                                std::optional<st::ColumnValues>& previousColumn) {
  st::TypedColumn col(st::operatingStatement());
  auto put = [&col](const char* n, double v) { col.put(n, v); };
  const double g = kVolume[i];
  put("dom_sales", 4210 * g);
  put("exp_sales", 640 * g);
  put("oth_income1", 22 * g);  // export incentives
  put("oth_income2", 31 * g);  // sale of cotton waste
  put("oth_ded", 36 * g);      // trade discounts
  put("raw_imp", 410 * g);     // imported long-staple cotton
  put("raw_ind", 2585 * g);
  put("sp_imp", 21 * g);
  put("sp_ind", 52 * g);
  put("pow_fuel", 392 * g);
  put("dir_labour", 286 * g);
  put("oth_mfg", 104 * g);
  put("depr1", depreciation);
  put("Op_Stk_Process", processStock(i - 1));
  put("cls_stk_process", processStock(i));
  put("op_stk_goods", goodsStock(i - 1));
  put("cls_stk_goods", goodsStock(i));
  put("selling", 118 * g);
  put("gen_exp", 93 * g);
  put("interest", 148 - 6 * i);
  put("no_inc1", 7);  // profit on sale of old ring frames
  put("no_exp1", 3);
  put("equity", 60);
  put("div_rate", 10);
  // Tax is a quarter of the profit before tax, so it is put once the totals stand.
  const st::ColumnValues* previous = previousColumn ? &*previousColumn : nullptr;
  col.recompute(nullptr, previous);
  put("prov_tax", col.total("LblTotal17") * 0.25);
  col.recompute(nullptr, previous);
  previousColumn = col.values();
  return col.row(cmpno, year, kCurrentYear);
}

// Each year a fixed sum goes to the general reserve; the rest of the retained
// profit stays in the surplus, so reserves and surplus grow by the retained profit.
constexpr double kToGeneralReserve = 30;

core::Record liabilities(int cmpno, int year, int i, double surplus, const core::Record* assetsRow) {
  st::TypedColumn col(st::liabilities());
  auto put = [&col](const char* n, double v) { col.put(n, v); };
  const double g = kVolume[i];
  // Cash credit and packing credit, which the mill brings down from the
  // current year on out of its profit, so that it keeps the margin on its
  // current assets the bank asks for.
  constexpr double kRepaidFromProfit[] = {0, 0, 150, 420, 460, 500};
  put("frmaplbank", 780 * g - kRepaidFromProfit[i]);
  put("borrowing", 40);
  put("sundry", 395 * g);
  put("advpay", 28 * g);
  put("provtax", 34 * g);
  put("dividend", 6);
  put("othlia", 42 * g);
  put("deposits", 120);  // term-loan instalments due within the year
  put("OthCurLia1", 14 * g);
  put("Tloans", 960 - 120 * i);
  put("TDeposits", 50);
  put("OrdSCapital", 600);
  put("GenReserve", 250 + kToGeneralReserve * i);
  put("SurPlus", surplus);
  col.recompute(assetsRow, nullptr);
  return col.row(cmpno, year, kCurrentYear);
}

// Cash is kept near the working balance a mill needs; what the year's profit
// and borrowing leave over goes into new spindles, so the gross block makes
// the sheet balance. Accumulated depreciation grows by the year's charge.
core::Record assets(int cmpno, int year, int i, const core::Record& li, double accumulatedDepreciation) {
  st::TypedColumn col(st::assets());
  auto put = [&col](const char* n, double v) { col.put(n, v); };
  const double g = kVolume[i];
  put("Govern", 5);
  put("FixedDep", 25);
  put("Receivables", 575 * g);
  put("eReceivables", 105 * g);
  put("RawImp", 68 * g);
  put("RawInd", 385 * g);
  put("StkInPro", processStock(i));
  put("FinGoods", goodsStock(i));
  put("SpImp", 8);
  put("SpInd", 17 * g);
  put("AdvSup", 24 * g);
  put("AdvPay", 30 * g);
  put("OthCAssets1", 19 * g);
  put("cbbalance", 58 + 6 * i);
  put("GrsBlock", 2950);
  put("Depr", accumulatedDepreciation);
  put("InvSubCD", 30);
  put("Adv2Sup", 15);
  put("NonCon", 12);
  put("NonCurAssets", 20);
  put("IntAssets", 8 - i);
  col.recompute(&li, nullptr);
  put("GrsBlock", 2950 + li.number("totlia") - col.total("LblTotAssets"));
  col.recompute(&li, nullptr);
  return col.row(cmpno, year, kCurrentYear);
}

core::Record extraInfo(int cmpno, int year, int i) {
  // Net sales of the year before the first column, and its opening cotton stock.
  const std::vector<double> single = {4480, 412};
  // Installed capacity: its value and 5,400 tonnes of yarn a year, raised with the new spindles.
  const std::vector<double> perYear = {i < 3 ? 6200.0 : 7400.0, i < 3 ? 5400.0 : 6500.0, 0, 0, 12};
  return st::extraInfoRow(st::extraInformation(), single, perYear, cmpno, year, kCurrentYear);
}

// Months of holding the bank accepts; the current year states the norms, each
// projected year its peak net working capital. The mill holds its stocks,
// debtors and creditors within them: about 1.8 months of indigenous cotton, a
// little over a week in process, 1.6 months of domestic sales.
core::Record normPeak(int cmpno, int year, int i) {
  const std::vector<double> figures = {2.5, 2, 3, 2, 0.5, 0.5, 2, 2, 2, year == kCurrentYear ? 0 : 620 * kVolume[i]};
  return st::normPeakRow(st::normsAndPeakLevels(), figures, cmpno, year);
}

void write(const QSqlDatabase& db, const char* table, const std::vector<core::Record>& records) {
  std::vector<Row> rows;
  rows.reserve(records.size());
  for (const core::Record& r : records) rows.push_back(toRow(r));
  YearlyTable(db, QLatin1String(table)).write(rows);
}

}  // namespace

SampleCompany sampleCompany(int cmpno) {
  SampleCompany s;
  Company& c = s.company;
  c.cmpno = cmpno;
  c.cmpname = QStringLiteral("Kaveri Spinning Mills Pvt Ltd");
  c.cmpadd = QStringLiteral("SF No. 214, Avinashi Road, Peelamedu, Coimbatore 641 004, Tamil Nadu");
  c.amtin = QStringLiteral("L");
  c.noofyear = kProjectionYears;
  c.cyear = kCurrentYear;
  c.cmptype = 1;
  c.osbs = core::codeForOption(core::kStatementYearsOptions, core::kStatementYearsOptions);
  c.method = core::codeForOption(core::kMethodOptions, core::kMethodOptions);
  c.figr = core::kFigureCode;

  std::optional<st::ColumnValues> previousColumn;
  const int first = kCurrentYear - 2;
  double surplus = 410;                                       // at the end of the first year
  double accumulatedDepreciation = 880 - kFirstDepreciation;  // before the first year
  for (int year = first, i = 0; year <= kCurrentYear + kProjectionYears; ++year, ++i) {
    const double depreciation =
        i == 0 ? kFirstDepreciation
               : std::round(kDepreciationRate * s.assets.back().number(core::ASSETS::GrsBlock) * 100) / 100;
    accumulatedDepreciation += depreciation;
    s.oprstat.push_back(operatingStatement(cmpno, year, i, depreciation, previousColumn));
    if (i > 0) surplus += s.oprstat.back().number(core::OPRSTAT::total19) - kToGeneralReserve;
    // The liabilities are typed first, the assets balanced against them, and
    // the liabilities saved again to take up the balance check.
    const core::Record draft = liabilities(cmpno, year, i, surplus, nullptr);
    s.assets.push_back(assets(cmpno, year, i, draft, accumulatedDepreciation));
    s.liabilities.push_back(liabilities(cmpno, year, i, surplus, &s.assets.back()));
    s.extraInfo.push_back(extraInfo(cmpno, year, i));
    if (year >= kCurrentYear) s.normPeak.push_back(normPeak(cmpno, year, i));
  }
  return s;
}

int addSampleCompany(QSqlDatabase db) {
  Transaction tx(db);
  const SampleCompany s = sampleCompany(CompanyTable(db).nextNumber());
  CompanyTable(db).add(s.company);
  write(db, "OPRSTAT", s.oprstat);
  write(db, "LIABILITIES", s.liabilities);
  write(db, "ASSETS", s.assets);
  write(db, "ExtraInfo", s.extraInfo);
  write(db, "NormPeak", s.normPeak);
  tx.commit();
  return s.company.cmpno;
}

}  // namespace fc::data
