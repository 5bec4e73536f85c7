/*
 * Builds the rows a fixture company stores in each table and writes them to a database.
 * fixtureRows walks the years from cyear - 2 to cyear + noofyear, filling a TypedColumn per
 * statement and recomputing it so totals follow the statement's own definitions. The operating
 * statement carries each year's column into the next year's call, and each year's assets are built
 * from that year's liabilities. insertCompanies turns each company's rows and its FORMI, associate
 * and term-loan lists into INSERTs through one Inserter inside one transaction, and
 * standardCompanies supplies two companies that differ in years, scale and loans.
 */
#include "fixture_company.h"

#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include <optional>
#include <stdexcept>

#include "core/statements/assets.h"
#include "core/statements/extra_info.h"
#include "core/statements/liabilities.h"
#include "core/statements/norms_peak.h"
#include "core/statements/operating_statement.h"
#include "core/statements/statement_rows.h"
#include "core/statements/typed_column.h"
#include "core/statements/year_rows.h"
#include "data/row.h"
#include "data/schema.h"
#include "data/transaction.h"

namespace fc::test {

namespace {

// Rounded to cents so the stored figures look typed.
double cents(double v) {
  // Adds a half away from zero and truncates: 2.456 becomes 245.6 + 0.5 = 246.1, truncated to 246,
  // i.e. 2.46; -2.456 becomes -246.1, truncated to -246, i.e. -2.46.
  return double(static_cast<long long>(v * 100 + (v < 0 ? -0.5 : 0.5))) / 100;
}

// The operating statement's figures as a user would type them; every total
// follows from the statement's own definition, as on the input screen.
core::Record operatingStatement(const FixtureCompany& c, int year, int i,
                                std::optional<core::statements::ColumnValues>& previousColumn) {
  core::statements::TypedColumn col(core::statements::operatingStatement());
  auto put = [&col](const char* n, double v) { col.put(n, v); };
  // g grows linearly by 13.7% of the base a year: with scale 1.7 and i = 2, g = 1.7 × 1.274 =
  // 2.1658, so dom_sales is 2165.8.
  const double g = c.scale * (1 + 0.137 * i);
  put("dom_sales", 1000 * g);
  // Exports start only from the second year, and imported raw materials drop to zero at i == 3, so
  // both zero cases reach the reports.
  put("exp_sales", i == 0 ? 0 : 200 * g);
  put("oth_income1", 15 * c.scale);
  put("oth_income2", 5 * c.scale);
  put("exc_duty", 80 * g);
  put("oth_ded", 10 * c.scale);
  put("raw_imp", i == 3 ? 0 : 120 * g);
  put("raw_ind", 380 * g);
  put("sp_imp", 10 * c.scale);
  put("sp_ind", 25 * g);
  put("pow_fuel", 40 * g);
  put("dir_labour", 60 * g);
  put("oth_mfg", 30 * g);
  put("depr1", (35 + 2 * i) * c.scale);
  put("Op_Stk_Process", (30 + 3 * i) * c.scale);
  put("cls_stk_process", (33 + 3 * i) * c.scale);
  put("op_stk_goods", (40 + 4 * i) * c.scale);
  put("cls_stk_goods", (44 + 4 * i) * c.scale);
  put("selling", 45 * g);
  put("gen_exp", 35 * g);
  put("interest", (28 + i) * c.scale);
  put("no_inc1", 6 * c.scale);
  put("no_exp1", 4 * c.scale);
  put("equity", 12 * c.scale);
  put("div_rate", 10);
  // Tax is a share of the profit before tax, so it is put once the totals stand.
  const core::statements::ColumnValues* previous = previousColumn ? &*previousColumn : nullptr;
  // The first recompute fills LblTotal17 for the tax; the second carries prov_tax into every total
  // that reads it, and only then is the column saved as previousColumn for the next year's call.
  col.recompute(nullptr, previous);
  put("prov_tax", col.total("LblTotal17") * 0.3);
  col.recompute(nullptr, previous);
  previousColumn = col.values();
  return col.row(c.cmpno, year, c.cyear);
}

core::Record liabilities(const FixtureCompany& c, int year, int i) {
  const double g = c.scale * (1 + 0.137 * i);
  core::statements::TypedColumn col(core::statements::liabilities());
  auto put = [&col](const char* n, double v) { col.put(n, v); };
  put("frmaplbank", 150 * g);
  put("frmothbank", 20 * c.scale);
  put("bpbd", 0);
  put("borrowing", 15 * c.scale);
  put("sundry", 90 * g);
  put("advpay", 12 * c.scale);
  put("provtax", 18 * c.scale);
  put("dividend", 12 * c.scale);
  put("othlia", 6 * c.scale);
  put("deposits", 20 * c.scale);
  put("OthCurLia1", 5 * c.scale);
  // Term loans fall by 25 × scale a year, 200 at i = 0 down to 100 at i = 4 for scale 1, while
  // ordinary capital steps from 200 to 250 at i = 4.
  put("Tloans", (200 - 25 * i) * c.scale);
  put("TDeposits", 10 * c.scale);
  put("OrdSCapital", (i >= 4 ? 250 : 200) * c.scale);
  put("GenReserve", (170 + 20 * i) * c.scale);
  put("SurPlus", (40 + 250 * i) * c.scale);
  // The balance check reads the assets, which are made to balance after.
  col.recompute(nullptr, nullptr);
  return col.row(c.cmpno, year, c.cyear);
}

// li must be the same year's liabilities record, since totlia is read from it and it is passed to
// both recomputes.
core::Record assets(const FixtureCompany& c, int year, int i, const core::Record& li) {
  const double g = c.scale * (1 + 0.137 * i);
  core::statements::TypedColumn col(core::statements::assets());
  auto put = [&col](const char* n, double v) { col.put(n, v); };
  put("Govern", 5 * c.scale);
  put("FixedDep", 15 * c.scale);
  put("Receivables", 160 * g);
  put("eReceivables", i == 0 ? 0 : 30 * g);
  put("RawImp", 25 * g);
  put("RawInd", 70 * g);
  put("StkInPro", (33 + 3 * i) * c.scale);
  put("FinGoods", (44 + 4 * i) * c.scale);
  put("SpImp", 3 * c.scale);
  put("SpInd", 6 * c.scale);
  put("AdvSup", 8 * c.scale);
  put("AdvPay", 10 * c.scale);
  put("OthCAssets1", 7 * c.scale);
  put("GrsBlock", (600 + 40 * i) * c.scale);
  put("Depr", (150 + 37 * i) * c.scale);
  put("InvSubCD", 20 * c.scale);
  put("Adv2Sup", 5 * c.scale);
  put("NonCon", 4 * c.scale);
  put("NonCurAssets", 6 * c.scale);
  put("IntAssets", (12 - i) * c.scale);
  // Cash and bank balances make the sheet balance.
  col.recompute(&li, nullptr);
  put("cbbalance", li.number("totlia") - col.total("LblTotAssets"));
  col.recompute(&li, nullptr);
  return col.row(c.cmpno, year, c.cyear);
}

// Written as the extra-information screen writes it: the one-off figures in
// every row, the year's figures and its period text.
core::Record extraInfo(const FixtureCompany& c, int year, int i) {
  namespace st = core::statements;
  // The two one-off figures are repeated in every year's row.
  const std::vector<double> single = {900 * c.scale, 20 * c.scale};
  // The first yearly figure is rounded by cents, e.g. scale 1.7 and i = 1 give 2000 × 1.7 × 1.1 =
  // 3740.00; the fourth is non-zero only at i = 4, and the last is 9 at i = 1 and 12 otherwise.
  const std::vector<double> perYear = {cents(2000 * c.scale * (1 + 0.1 * i)), 500.0, 10.0 * i * c.scale,
                                       i == 4 ? 50 * c.scale : 0.0, i == 1 ? 9.0 : 12.0};
  return st::extraInfoRow(st::extraInformation(), single, perYear, c.cmpno, year, c.cyear);
}

// Key columns are copied and AMTPER becomes "P"; names beginning with lowercase "total" get 0 and
// every other column gets 5 + i, e.g. 7 at i = 2. Copying every name keeps the column names of
// amounts, which the table's prepared INSERT was built from.
core::Record percentRow(const core::Record& amounts, int i) {
  core::Record r;
  for (const auto& [name, v] : amounts.values()) {
    if (core::sameName(name, "cmpno") || core::sameName(name, "year1") || core::sameName(name, "AYEAR") ||
        core::sameName(name, "Y1"))
      r.set(name, v);
    else if (core::sameName(name, "AMTPER"))
      r.set(name, std::string("P"));
    else
      r.set(name, name.rfind("total", 0) == 0 ? 0.0 : 5.0 + i);
  }
  return r;
}

core::Record normRow(const FixtureCompany& c, int year, bool norms) {
  namespace st = core::statements;
  const st::NormsPeakDef& def = st::normsAndPeakLevels();
  std::vector<double> figures;
  // Norm rows start at 2.0 and peak rows at 2.5, each figure 0.25 above the one before, so a
  // definition of four figures gives 2.0, 2.25, 2.5 and then the last figure.
  double v = norms ? 2.0 : 2.5;
  for (size_t i = 0; i + 1 < def.figures.size(); ++i, v += 0.25) figures.push_back(v);
  figures.push_back(norms ? 0.0 : 150 * c.scale);  // the net working capital at peak
  return st::normPeakRow(def, figures, c.cmpno, year);
}

// One prepared INSERT per table, its columns those of the first row.
class Inserter {
 public:
  explicit Inserter(const QSqlDatabase& db) : db_(db) {}
  // The first row of a table fixes its column list and placeholders; later rows are bound by
  // position from toRow, so they must carry the same columns in the same order or values land in
  // the wrong columns.
  void insert(const char* table, const core::Record& r) {
    auto it = queries_.find(table);
    if (it == queries_.end()) {
      QStringList cols, marks;
      for (const auto& nv : r.values()) {
        cols << data::sqlName(QString::fromStdString(nv.first));
        marks << QStringLiteral("?");
      }
      QSqlQuery q(db_);
      if (!q.prepare(
              QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(data::sqlName(QLatin1String(table)), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
        throw std::runtime_error(q.lastError().text().toStdString());
      // The prepared query is kept under the table's name and reused for every further row of that
      // table.
      it = queries_.emplace(table, q).first;
    }
    QSqlQuery& q = it->second;
    const data::Row row = data::toRow(r);
    int i = 0;
    for (const auto& nv : row.columns()) q.bindValue(i++, nv.second);
    // A failure throws with the table's name and the driver's error text.
    if (!q.exec()) throw std::runtime_error(std::string(table) + ": " + q.lastError().text().toStdString());
  }

 private:
  QSqlDatabase db_;
  std::map<std::string, QSqlQuery> queries_;
};

}  // namespace

FixtureRows fixtureRows(const FixtureCompany& c) {
  FixtureRows rows;
  rows.cmpinfo = core::Record{{"cmpno", double(c.cmpno)},
                              {"cmpname", c.name.toStdString()},
                              {"cmpadd", std::string("12 Mill Road, Coimbatore")},
                              {"amtin", std::string("L")},
                              {"noofyear", double(c.noofyear)},
                              {"cyear", double(c.cyear)},
                              {"cmptype", 1.0},
                              {"osbs", 2.0},
                              {"method", 3.0},
                              {"figr", double(c.figr)}};
  // Years run inclusively from two before cyear to noofyear after it: cyear 2008 and noofyear 2,
  // as in the second standard company, give 2006 to 2010, five years with i from 0 to 4.
  const int first = c.cyear - 2;
  const int last = c.cyear + c.noofyear;
  std::optional<core::statements::ColumnValues> previousColumn;
  for (int year = first, i = 0; year <= last; ++year, ++i) {
    rows.oprstat.push_back(operatingStatement(c, year, i, previousColumn));
    rows.liabilities.push_back(liabilities(c, year, i));
    // Liabilities are pushed first because assets reads the same year's liabilities through
    // back().
    rows.assets.push_back(assets(c, year, i, rows.liabilities.back()));
    if (!(c.lastYearWithoutExtraInfo && year == last)) rows.extraInfo.push_back(extraInfo(c, year, i));
    // Percent rows are added only for years strictly between the first and last, right after that
    // year's amount rows; they are built from the first year's rows and then given this year in
    // year1.
    if (c.percentRows && year > first && year < last) {
      rows.oprstat.push_back(percentRow(rows.oprstat.front(), i));
      rows.liabilities.push_back(percentRow(rows.liabilities.front(), i));
      rows.assets.push_back(percentRow(rows.assets.front(), i));
      rows.oprstat.back().set("year1", double(year));
      rows.liabilities.back().set("year1", double(year));
      rows.assets.back().set("year1", double(year));
    }
  }
  // One norms row for cyear, then one peak row for each later year; for the second company that is
  // 2008 norms with 2009 and 2010 peak.
  rows.normPeak.push_back(normRow(c, c.cyear, true));
  for (int year = c.cyear + 1; year <= last; ++year) rows.normPeak.push_back(normRow(c, year, false));
  return rows;
}

void insertCompanies(QSqlDatabase db, const std::vector<FixtureCompany>& companies) {
  // All companies go in under one transaction committed at the end, and one Inserter is shared so
  // each table is prepared once.
  data::Transaction tx(db);
  Inserter ins(db);
  for (const FixtureCompany& c : companies) {
    const FixtureRows rows = fixtureRows(c);
    ins.insert("CMPINFO", rows.cmpinfo);
    for (const auto& r : rows.oprstat) ins.insert("OPRSTAT", r);
    for (const auto& r : rows.liabilities) ins.insert("LIABILITIES", r);
    for (const auto& r : rows.assets) ins.insert("ASSETS", r);
    for (const auto& r : rows.extraInfo) ins.insert("ExtraInfo", r);
    for (const auto& r : rows.normPeak) ins.insert("NormPeak", r);
    // lineno restarts at 1 for each company's facilities and again for its associates, as loanno
    // does for its loans.
    int line = 0;
    for (const core::FormIFacility& x : c.formI.facilities)
      ins.insert("FORMI", core::Record{{"cmpno", double(c.cmpno)},
                                       {"lineno", double(++line)},
                                       {"bank", x.bank},
                                       {"kind", x.kind},
                                       {"basis", std::string(x.fundBased ? "F" : "N")},
                                       {"existing", x.existing},
                                       {"highest", x.highest},
                                       {"lowest", x.lowest},
                                       {"outstanding", x.outstanding},
                                       {"asondate", x.asOn},
                                       {"proposed", x.proposed}});
    line = 0;
    for (const core::FormIAssociate& a : c.formI.associates)
      ins.insert("FORMIASSOC", core::Record{{"cmpno", double(c.cmpno)},
                                            {"lineno", double(++line)},
                                            {"concern", a.concern},
                                            {"dealings", a.dealings}});
    int loanno = 0;
    // A method other than Emi is written "EP", and any frequency but Monthly is written "Q".
    for (const core::TermLoan& l : c.termLoans) {
      ins.insert("TERMLOAN",
                 core::Record{{"cmpno", double(c.cmpno)},
                              {"loanno", double(++loanno)},
                              {"lender", l.lender},
                              {"purpose", l.purpose},
                              {"amount", l.amount},
                              {"firstdate", core::dateText(l.firstInstalment)},
                              {"rate", l.rate},
                              {"tenure", double(l.tenure)},
                              {"moratorium", double(l.moratorium)},
                              {"method", std::string(l.method == core::Repayment::Emi ? "EMI" : "EP")},
                              {"frequency", std::string(l.frequency == core::Frequency::Monthly ? "M" : "Q")}});
    }
  }
  tx.commit();
}

std::vector<FixtureCompany> standardCompanies() {
  // first keeps the FixtureCompany defaults; second overrides its number, name, years, decimals
  // and scale, and gets no percent rows.
  FixtureCompany first;
  FixtureCompany second;
  second.cmpno = 2;
  second.name = QStringLiteral("Bharat Castings Pvt Ltd");
  second.cyear = 2008;
  second.noofyear = 2;
  second.figr = 2;
  second.scale = 1.7;
  second.percentRows = false;
  auto loan = [](const char* lender, double amount, double rate, int tenure, core::CalendarDate firstDate,
                 core::Repayment method, core::Frequency frequency, int moratorium) {
    core::TermLoan l;
    l.lender = lender;
    l.purpose = "Plant and machinery";
    l.amount = amount;
    l.rate = rate;
    l.tenure = tenure;
    l.firstInstalment = firstDate;
    l.method = method;
    l.frequency = frequency;
    l.moratorium = moratorium;
    return l;
  };
  // The first company's two loans differ in repayment method and frequency, the second with a
  // moratorium of 6; only the first company gets FORMI facilities and associates.
  first.termLoans = {
      loan("State Bank of India", 5000000, 11, 60, {2007, 4, 30}, core::Repayment::Emi, core::Frequency::Monthly, 0),
      loan("Bank of Baroda", 2000000, 10, 8, {2008, 6, 30}, core::Repayment::EqualPrincipal, core::Frequency::Quarterly,
           6)};
  first.formI.facilities = {{"State Bank of India", "Cash credit", true, 60, 58.5, 21.25, 44.8, "31/03/2007", 75},
                            {"State Bank of India", "Bills", true, 15, 12, 3, 9.5, "31/03/2007", 20},
                            {"State Bank of India", "Term loan", true, 50, 50, 42, 42, "31/03/2007", 20},
                            {"Bank of Baroda", "Bank guarantee", false, 10, 10, 4, 6, "31/03/2007", 12}};
  first.formI.associates = {{"Asha Yarns Pvt Ltd", "Supplies yarn on 45 days' credit"}};
  second.termLoans = {
      loan("Canara Bank", 3000000, 12, 36, {2008, 7, 15}, core::Repayment::Emi, core::Frequency::Monthly, 0)};
  return {first, second};
}

}  // namespace fc::test
