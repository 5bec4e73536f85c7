// Tables of the main database, declared once as data.
//
//   CMPINFO        company master, one row per company (name, address, amount unit,
//                  projection years, current year and the report options).
//   OPRSTAT        operating statement, one row per company, year and row kind
//                  ('A' figures and stored totals, 'P' year-on-year percentages).
//   LIABILITIES    balance-sheet liabilities, one row per company, year and row kind.
//   ASSETS         balance-sheet assets with the derived figures (total assets,
//                  tangible net worth, net working capital, ratios), per company,
//                  year and row kind.
//   ExtraInfo      extra information per company and year: installed capacity,
//                  deferred sales, bonus capitalisation, accounting period.
//   NormPeak       holding norms (one row keyed by the current year) and peak levels
//                  (one row per projected year) of a company; the year is text.
//   SACalArea      calculation area: holding periods in months and days of nine items,
//                  five values per item, per company and year.
//   REPCASSETS,    comparative statement of current assets and of current liabilities
//   REPCURLIA      other than bank borrowings, per company and year.
//   FUNDSFLOW      funds flow statement, per company and year.
//   SenAna         sensitivity analysis, four rows per company.
//   ACRatios       analytical and comparative ratios, per company and year.
//   BreakEven      break-even analysis, per company and period text.
//   BALSHEET,      balance-sheet and profitability chart data, per company and year.
//   PROFITABILITY
//   LOAN           loans of the EMI calculator, one row per loan.
//   SCHEDULE       repayment schedule lines, one row per month of a loan.
//   BANKPROFILE    the banks whose thresholds the readiness check applies, one
//                  row per profile; the default one is marked.
//   PROFILEVALUE   a profile's thresholds, one row per profile and setting; a
//                  setting without a row reads its default.
//   TERMLOAN       a company's term loans, one row per loan, amounts in rupees.
//   FORMI          Form I: a company's existing and proposed bank limits, one row per facility.
//   FORMIASSOC     Form I: its associate concerns and their dealings.
//   DSCR           debt-service coverage, per company and year (a report table).
//   ASSESS         assessment of the working-capital limit, per company and year (a report table).
//   FORMIPRINT     Form I as printed: facilities, totals, associate concerns (a report table).
//   IMPORTUNDO     what the last import from the accounts replaced, per company:
//                  one row per statement table of the imported year, holding the
//                  stored "A" row it replaced as JSON, or none when there was none.
//   IMPORTMAP      the ledger-to-line mapping a company's last import used, one
//                  row per ledger, reused by the next import.
//   The tables a user edits (CMPINFO, the yearly input tables, TERMLOAN,
//   FORMI, FORMIASSOC, LOAN and IMPORTMAP) end in ROWVER, CHGBY and CHGAT:
//   which change of the row is stored, by whom and when, so that a save never
//   silently replaces what another user saved meanwhile (row_versions.h).
//   LOANFILL       the statement cells filled from a company's term loans and not
//                  typed in since, one row per table, column and year, with the
//                  figure filled; written with the statement's save.
//
// The report tables (SACalArea to PROFITABILITY) describe the rows the report
// jobs compute; the jobs hand those rows to the prints in memory and write
// none. The tables stay, as stored databases of earlier versions hold them.
#include <QRegularExpression>

#include "data/schema.h"

namespace fc::data {
namespace {

// clang-format off
ColumnDef integer(const char* name) { return {name, ColType::Integer}; }
ColumnDef real(const char* name) { return {name, ColType::Real}; }
ColumnDef text(const char* name) { return {name, ColType::Text}; }

const char* const kVersionedTables[] = {"CMPINFO",   "OPRSTAT", "LIABILITIES", "ASSETS", "ExtraInfo", "NormPeak",
                                        "TERMLOAN",  "FORMI",   "FORMIASSOC",  "LOAN",   "IMPORTMAP"};

// Yearly tables deliberately have no primary key: cmpno/year1/AMTPER is only the
// logical key, and files written by earlier versions may hold duplicate rows that
// must still open and save.
std::vector<TableDef> buildTables() {
  std::vector<TableDef> tables;

  tables.push_back({"CMPINFO",
                    {
                        integer("cmpno"),
                        text("cmpname"),
                        text("cmpadd"),
                        text("amtin"),
                        // Stored from the typed digits; readers convert text or number
                        // alike, so an older file holding text here still works.
                        integer("noofyear"),
                        integer("cyear"),
                        integer("cmptype"),
                        integer("osbs"),
                        integer("method"),
                        integer("figr"),
                    },
                    {"cmpno"},
                    nullptr});

  tables.push_back({"OPRSTAT",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        real("dom_sales"),
                        real("exp_sales"),
                        real("oth_income1"),
                        real("oth_income2"),
                        real("exc_duty"),
                        real("oth_ded"),
                        real("raw_imp"),
                        real("raw_ind"),
                        real("sp_imp"),
                        real("sp_ind"),
                        real("pow_fuel"),
                        real("dir_labour"),
                        real("oth_mfg"),
                        real("depr1"),
                        real("depr2"),
                        real("depr3"),
                        real("Op_Stk_Process"),
                        real("cls_stk_process"),
                        real("op_stk_goods"),
                        real("cls_stk_goods"),
                        real("selling"),
                        real("gen_exp"),
                        real("interest"),
                        real("no_inc1"),
                        real("no_inc2"),
                        real("no_inc3"),
                        real("no_inc4"),
                        real("no_exp1"),
                        real("no_exp2"),
                        real("no_exp3"),
                        real("no_exp4"),
                        real("prov_tax"),
                        real("equity"),
                        real("div_rate"),
                        real("total1"),
                        real("total2"),
                        real("total3"),
                        real("total4"),
                        real("total5"),
                        real("total6"),
                        real("total7"),
                        real("total8"),
                        real("total9"),
                        real("total10"),
                        real("total11"),
                        real("total12"),
                        real("total13"),
                        real("total14"),
                        real("total15"),
                        real("total16"),
                        real("total17"),
                        // Net profit is kept as netp, not total18.
                        real("total19"),
                        real("%age"),
                        real("netp"),
                        real("rp/np"),
                        // 'P' rows put the bare year here, which a text column keeps.
                        text("AYEAR"),
                        integer("Y1"),
                        text("AMTPER"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"LIABILITIES",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        real("frmaplbank"),
                        real("frmothbank"),
                        real("bpbd"),
                        real("borrowing"),
                        real("sundry"),
                        real("advpay"),
                        real("provtax"),
                        real("dividend"),
                        real("othlia"),
                        real("deposits"),
                        real("OthCurLia1"),
                        real("OthCurLia2"),
                        real("OthCurLia3"),
                        real("OthCurLia4"),
                        real("Debentures"),
                        real("Shares"),
                        real("Tloans"),
                        real("DefPayment"),
                        real("TDeposits"),
                        real("TOthLia"),
                        real("OrdSCapital"),
                        real("GenReserve"),
                        real("RevReserve"),
                        real("OthReserve"),
                        real("SurPlus"),
                        real("Others1"),
                        real("Others2"),
                        real("nw"),
                        real("termlia"),
                        real("totcurlia"),
                        real("stotala"),
                        real("stotalb"),
                        real("outlia"),
                        real("totlia"),
                        text("AYEAR"),
                        text("AMTPER"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"ASSETS",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        real("cbbalance"),
                        real("Govern"),
                        real("FixedDep"),
                        real("Receivables"),
                        real("eReceivables"),
                        real("InDef"),
                        real("RawImp"),
                        real("RawInd"),
                        real("StkInPro"),
                        real("FinGoods"),
                        real("SpImp"),
                        real("SpInd"),
                        real("AdvSup"),
                        real("AdvPay"),
                        real("OthCAssets1"),
                        real("OthCAssets2"),
                        real("OthCAssets3"),
                        real("OthCAssets4"),
                        real("GrsBlock"),
                        real("Depr"),
                        real("InvSubCD"),
                        real("InvOthers"),
                        real("Adv2Sup"),
                        real("DefRec"),
                        real("Others1"),
                        real("Others2"),
                        real("Others3"),
                        real("Others4"),
                        real("NonCon"),
                        real("NonCurAssets"),
                        real("IntAssets"),
                        real("totcassets"),
                        real("netwcap"),
                        real("Investments"),
                        real("inventory"),
                        real("raw"),
                        real("NetBlock"),
                        real("NInv"),
                        real("totncassets"),
                        real("totassets"),
                        real("tannetworth"),
                        real("cratio"),
                        real("tolbytnw"),
                        real("ttlbytnw"),
                        text("AYEAR"),
                        text("AMTPER"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"ExtraInfo",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        real("netsales"),
                        real("opstk"),
                        real("icvalue"),
                        real("icquantity"),
                        real("domsales"),
                        real("amount"),
                        real("acperiod"),
                        text("AYEAR"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"NormPeak",
                    {
                        integer("cmpno"),
                        // Compared and selected as text everywhere, blanks included.
                        text("year"),
                        real("rawimp"),
                        real("rawind"),
                        real("spimp"),
                        real("spind"),
                        real("stkinpro"),
                        real("fgoods"),
                        real("receivables"),
                        real("ereceivables"),
                        real("sundry"),
                        real("netwc"),
                        text("AYEAR"),
                    },
                    {},
                    "CMPINFO"});

  // Each group of five: months, whole months, days, days from the day text, and
  // the display text "w,dd" (or 0 when the item has no base), hence text.
  tables.push_back({"SACalArea",
                    {
                        integer("cmpno"), integer("year1"),
                        real("F1"),  real("F2"),  real("F3"),  real("F4"),  text("F5"),
                        real("F6"),  real("F7"),  real("F8"),  real("F9"),  text("F10"),
                        real("F11"), real("F12"), real("F13"), real("F14"), text("F15"),
                        real("F16"), real("F17"), real("F18"), real("F19"), text("F20"),
                        real("F21"), real("F22"), real("F23"), real("F24"), text("F25"),
                        real("F26"), real("F27"), real("F28"), real("F29"), text("F30"),
                        real("F31"), real("F32"), real("F33"), real("F34"), text("F35"),
                        real("F36"), real("F37"), real("F38"), real("F39"), text("F40"),
                        real("F41"), real("F42"), real("F43"), real("F44"), text("F45"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"REPCASSETS",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        real("F1AI"),
                        real("F1AII"),
                        real("F1BI"),
                        real("F1BII"),
                        real("F2AI"),
                        real("F2AII"),
                        real("F2BI"),
                        real("F2BII"),
                        real("F3I"),
                        real("F3II"),
                        real("F4I"),
                        real("F4II"),
                        real("F5I"),
                        real("F5II"),
                        real("F6I"),
                        real("F6II"),
                        real("F7"),
                        real("F8"),
                        real("F8I"),
                        real("F8II"),
                        real("F8III"),
                        real("F8IV"),
                        real("F9"),
                        text("AYEAR"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"REPCURLIA",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        real("F10I"),
                        real("F10II"),
                        real("F11"),
                        real("F12"),
                        real("F13"),
                        real("F13A"),
                        real("F13B"),
                        real("F13C"),
                        real("F13D"),
                        real("F14"),
                        text("AYEAR"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"FUNDSFLOW",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        real("1A"),
                        real("1B"),
                        real("1C"),
                        real("1D"),
                        real("1EIA"),
                        real("1EIB"),
                        real("1EII"),
                        real("1F"),
                        real("1G"),
                        real("2A"),
                        real("2B"),
                        real("2CIA"),
                        real("2CIB"),
                        real("2CII"),
                        real("2D"),
                        real("2E"),
                        real("2F"),
                        real("3"),
                        real("4"),
                        real("5"),
                        real("6"),
                        real("7"),
                        real("8"),
                        real("INCDEC"),
                        real("4I"),
                        real("4II"),
                        real("4III"),
                        real("4IVA"),
                        real("4IVB"),
                        real("4V"),
                        real("4VI"),
                        real("4TOTAL"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"SenAna",
                    {
                        integer("cmpno"), integer("year1"),
                        real("F1"),  real("F2"),  real("F3"),  real("F4"),  real("F5"),
                        real("F6"),  real("F7"),  real("F8"),  real("F9"),  real("F10"),
                        real("F11"), real("F12"), real("F13"), real("F14"), real("F15"),
                        real("F16"), real("F17"), real("F18"), real("F19"), real("F20"),
                        real("F21"), real("F22"), real("F23"), real("F24"), real("F25"),
                        // The heading of the column's case ("Sales 10% lower") and the
                        // installed capacity F25 is measured against.
                        text("CASENAME"), real("ICVALUE"),
                    },
                    {},
                    "CMPINFO"});

  // The leverage and sales-to-assets ratios print "NEGATIVE" instead of a figure,
  // so those three columns must accept text.
  tables.push_back({"ACRatios",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        real("F1"),
                        real("F2"),
                        real("F3"),
                        real("F4"),
                        real("F5A"),
                        real("F5B"),
                        real("F6"),
                        real("F7"),
                        real("F8"),
                        real("F8%"),
                        real("F9"),
                        real("F10"),
                        real("F11"),
                        text("F12A"),
                        text("F12B"),
                        real("F13A"),
                        text("F13B"),
                        text("AYEAR"),
                        integer("Y1"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"BreakEven",
                    {
                        integer("cmpno"),
                        // Holds the period text ("2008-2009 Following Yr Proj."), not a
                        // number; readers take the year from its first characters.
                        text("year1"),
                        text("cmpname"),
                        real("icvalue"),
                        real("icquantity"),
                        real("A"),
                        real("A%"),
                        real("B"),
                        real("C"),
                        real("D"),
                        real("E"),
                        real("F"),
                        real("G"),
                        real("H"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"BALSHEET",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        integer("Y1"),
                        real("F1"),
                        real("F2"),
                        real("F3"),
                        real("F4"),
                        real("F5"),
                        real("F6"),
                        real("F7"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"PROFITABILITY",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        integer("Y1"),
                        real("F1"),
                        real("F2"),
                        real("F3"),
                    },
                    {},
                    "CMPINFO"});

  // Column order matters here: loans are written by position, 1 to 16. Positions
  // 10 to 13 and 15 carry no value of their own but keep the later ones in place.
  tables.push_back({"LOAN",
                    {
                        text("SRNO"),  // a whole number kept as text; compared by its numeric value
                        text("EMPID"),
                        text("LNO"),
                        text("LTYPE"),
                        real("LAMT"),
                        text("LDT"),  // the start date exactly as typed, dd/mm/yyyy
                        real("RT"),
                        integer("TENUR"),
                        real("EMI"),
                        real("RES10"),
                        real("RES11"),
                        real("RES12"),
                        real("RES13"),
                        real("TOTDUE"),
                        text("RES15"),  // written empty by the save
                        real("TOTINT"),
                        text("EDIT"),
                    },
                    {"SRNO"},
                    nullptr});

  tables.push_back({"SCHEDULE",
                    {
                        integer("ID"),  // never written; keeps SRNO at position 2
                        text("SRNO"),
                        integer("MONTHNO"),
                        text("PAYDATE"),  // the grid's short-date text
                        real("BEGBAL"),
                        real("SCHPAY"),
                        real("PRINCIPAL"),
                        real("INTEREST"),
                        real("ENDBAL"),
                    },
                    {},
                    "LOAN"});

  tables.push_back({"BANKPROFILE",
                    {
                        text("NAME"),
                        integer("ISDEFAULT"),  // 1 for the profile checks use unless told otherwise
                    },
                    {"NAME"},
                    nullptr});

  tables.push_back({"PROFILEVALUE",
                    {
                        text("NAME"),     // the profile
                        text("SETTING"),  // a key of the check's settings
                        real("FIGURE"),
                    },
                    {"NAME", "SETTING"},
                    "BANKPROFILE"});
  tables.push_back({"TERMLOAN",
                    {
                        integer("cmpno"),
                        integer("loanno"),
                        text("lender"),
                        text("purpose"),
                        real("amount"),     // rupees, as sanctioned
                        text("firstdate"),  // the first instalment, dd/mm/yyyy
                        real("rate"),
                        integer("tenure"),      // repayment instalments
                        integer("moratorium"),  // months
                        text("method"),         // "EMI" or "EP" (equal principal)
                        text("frequency"),      // "M" or "Q"
                    },
                    {"cmpno", "loanno"},
                    "CMPINFO"});

  tables.push_back({"FORMI",
                    {
                        integer("cmpno"),
                        integer("lineno"),
                        text("bank"),
                        text("kind"),   // cash credit, bills, term loan, letter of credit, bank guarantee
                        text("basis"),  // "F" fund based, "N" non-fund based
                        real("existing"),
                        real("highest"),
                        real("lowest"),
                        real("outstanding"),
                        text("asondate"),  // the date of the outstanding amount, dd/mm/yyyy
                        real("proposed"),
                    },
                    {"cmpno", "lineno"},
                    "CMPINFO"});

  tables.push_back({"FORMIASSOC",
                    {
                        integer("cmpno"),
                        integer("lineno"),
                        text("concern"),
                        text("dealings"),
                    },
                    {"cmpno", "lineno"},
                    "CMPINFO"});

  tables.push_back({"DSCR",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        text("AYEAR"),    // "2025-2026", or the summary column's heading
                        integer("SUMMARY"),  // 1 on the column of the repayment years' totals
                        real("PAT"),
                        real("DEPR"),
                        real("TLINT"),
                        real("AVAIL"),
                        real("TLPRIN"),
                        real("DUE"),
                        real("DSCR"),
                        real("PBT"),
                        real("INTEREST"),
                        real("ICR"),
                        real("TERMLIA"),
                        real("TNW"),
                        real("DER"),
                        real("CR"),
                        real("SALESDSCR"),  // the stress cases: sales lower
                        real("SALESCR"),
                        real("RATEDSCR"),  // interest rates higher
                        real("RATECR"),
                        text("MINYEAR"),  // the year of the lowest DSCR, on the summary column
                        real("MINDSCR"),
                        text("SALESCASE"),  // the stress cases as the print heads them
                        text("RATECASE"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"ASSESS",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        text("AYEAR"),
                        real("CA"),        // total current assets
                        real("OCL"),       // other current liabilities, term-loan instalments included
                        real("WCG"),       // working-capital gap
                        real("NWC"),       // net working capital, actual or projected
                        real("M1"),        // first method: 75% of the gap
                        real("M2MARGIN"),  // second method: 25% of current assets less export receivables
                        real("M2"),        // second method's permissible finance
                        real("TURNOVER"),  // projected net sales
                        real("TREQ"),      // 25% of the turnover
                        real("TMARGIN"),   // 5% from the borrower
                        real("TMPBF"),     // 20% from the bank
                        integer("TAPPLIES"),  // 1 when the proposed limit is within the ceiling
                        real("TCEILING"),     // the ceiling in the company's unit
                        real("PROPOSED"),     // fund-based working-capital limits proposed in Form I
                        real("D1"),           // proposed less each assessed limit
                        real("D2"),
                        real("DT"),
                        integer("PRINTM1"),
                        integer("PRINTM2"),
                        integer("PRINTT"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"FORMIPRINT",
                    {
                        integer("cmpno"),
                        integer("lineno"),
                        text("name"),  // the bank, a total's caption, or an associate concern
                        text("kind"),  // the facility, or the concern's dealings
                        text("basis"),
                        real("existing"),
                        real("highest"),
                        real("lowest"),
                        real("outstanding"),
                        text("asondate"),
                        real("proposed"),
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"IMPORTUNDO",
                    {
                        integer("cmpno"),
                        integer("year1"),
                        text("TABNAME"),  // OPRSTAT, LIABILITIES or ASSETS
                        text("ROWDATA"),  // the replaced row, column to value; NULL: the year had none
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"IMPORTMAP",
                    {
                        integer("cmpno"),
                        text("LEDGER"),  // as the export names it
                        text("LINE"),    // TABLE.column, or "not used"
                    },
                    {},
                    "CMPINFO"});

  tables.push_back({"LOANFILL",
                    {
                        integer("cmpno"),
                        text("TABNAME"),  // OPRSTAT or LIABILITIES
                        text("COLNAME"),  // the statement line's column
                        integer("year1"),
                        real("FIGURE"),   // as filled, in the company's unit
                    },
                    {"cmpno", "TABNAME", "COLNAME", "year1"},
                    "CMPINFO"});

  for (TableDef& t : tables)
    for (const char* edited : kVersionedTables)
      if (QLatin1String(t.name) == QLatin1String(edited)) {
        t.columns.push_back({kRowVersion, ColType::Integer, "0"});
        t.columns.push_back(text(kChangedBy));
        t.columns.push_back(text(kChangedAt));
      }
  return tables;
}
// clang-format on

QString joinNames(const std::vector<const char*>& names) {
  QStringList written;
  for (const char* n : names) written << sqlName(QString::fromLatin1(n));
  return written.join(QStringLiteral(", "));
}

}  // namespace

const std::vector<TableDef>& schemaTables() {
  static const std::vector<TableDef> tables = buildTables();
  return tables;
}

const TableDef* findTable(const QString& name) {
  for (const TableDef& t : schemaTables()) {
    if (name.compare(QString::fromLatin1(t.name), Qt::CaseInsensitive) == 0) return &t;
  }
  return nullptr;
}

const ColumnDef* findColumn(const TableDef& t, const QString& name) {
  for (const ColumnDef& c : t.columns) {
    if (name.compare(QString::fromLatin1(c.name), Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

bool hasRowVersions(const TableDef& t) {
  return findColumn(t, QLatin1String(kRowVersion)) != nullptr;
}

QString columnTypeSql(const ColumnDef& c) {
  QString sql = QLatin1String(sqlType(c.type));
  if (c.defaultValue) sql += QStringLiteral(" DEFAULT ") + QLatin1String(c.defaultValue);
  return sql;
}

const char* sqlType(ColType type) {
  switch (type) {
    case ColType::Integer:
      return "INTEGER";
    case ColType::Real:
      // Understood by PostgreSQL as float8 and by SQLite as REAL affinity.
      return "DOUBLE PRECISION";
    case ColType::Text:
      return "TEXT";
  }
  return "TEXT";
}

QString sqlName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (plain.match(name).hasMatch()) return name;
  QString escaped = name;
  escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString createTableSql(const TableDef& t, bool withForeignKeys) {
  QStringList parts;
  for (const ColumnDef& c : t.columns) {
    QString def = sqlName(QString::fromLatin1(c.name)) + QLatin1Char(' ') + columnTypeSql(c);
    // SQLite would otherwise let NULL into a non-integer primary key, which
    // PostgreSQL refuses; say it explicitly so both engines behave alike.
    for (const char* k : t.primaryKey) {
      if (QString::fromLatin1(k).compare(QString::fromLatin1(c.name), Qt::CaseInsensitive) == 0) {
        def += QStringLiteral(" NOT NULL");
        break;
      }
    }
    parts << def;
  }

  if (!t.primaryKey.empty()) parts << QStringLiteral("PRIMARY KEY (%1)").arg(joinNames(t.primaryKey));

  if (withForeignKeys && t.references) {
    const TableDef* target = findTable(QString::fromLatin1(t.references));
    if (target && !target->primaryKey.empty()) {
      const char* targetKey = target->primaryKey.front();
      // The local column that carries the reference, spelled as this table spells it.
      if (const ColumnDef* local = findColumn(t, QString::fromLatin1(targetKey))) {
        parts << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2(%3)")
                     .arg(sqlName(QString::fromLatin1(local->name)), sqlName(QString::fromLatin1(target->name)),
                          sqlName(QString::fromLatin1(targetKey)));
      }
    }
  }

  return QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
      .arg(sqlName(QString::fromLatin1(t.name)), parts.join(QStringLiteral(",\n  ")));
}

}  // namespace fc::data
