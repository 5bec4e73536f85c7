#include "reports/engine/workbook_formulas.h"

#include <algorithm>

#include "core/report/expression_node.h"
#include "core/report/spreadsheet_formula.h"
#include "core/statements/assets.h"
#include "core/statements/comparative_statement.h"
#include "core/statements/funds_flow.h"
#include "core/statements/liabilities.h"
#include "core/statements/line_rules.h"
#include "core/statements/operating_statement.h"
#include "core/statements/profitability.h"
#include "core/statements/ratios.h"
#include "core/statements/sensitivity.h"
#include "data/schema.h"

namespace fc::reports {

namespace {

using core::statements::LineRule;
using core::statements::LineRuleKind;
using core::statements::LineTerm;
using core::statements::StatementDef;

// Beyond this a line made of lines made of lines is a template's mistake.
constexpr int kMaxDepth = 16;

std::string lower(QString s) {
  return s.toLower().toStdString();
}

std::string keyOf(const std::string& table, const std::string& column) {
  return lower(QString::fromStdString(table + "." + column));
}

// A field as "table.column" in lower case, whichever way the template names it:
// a bare name is the first of the template's tables that has the column, else CMPINFO's.
std::string fieldKey(const ReportTemplate& t, std::string_view name) {
  const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower();
  if (n.contains(QLatin1Char('.'))) return n.toStdString();
  for (const TemplateTable& tt : t.tables) {
    const data::TableDef* def = data::findTable(tt.name);
    if (def && data::findColumn(*def, n)) return lower(tt.name + QLatin1Char('.') + n);
  }
  return "cmpinfo." + n.toStdString();
}

// Every line that is a sum, difference or ratio of others, by the field it is
// stored in: the totals of the statement definitions and the declared lines
// of the statements the program computes.
const std::map<std::string, LineRule>& declaredLines() {
  static const std::map<std::string, LineRule> all = [] {
    std::map<std::string, LineRule> m;
    auto add = [&m](const std::vector<LineRule>& lines) {
      for (const LineRule& r : lines) m.emplace(keyOf(r.table, r.column), r);
    };
    for (const StatementDef* def :
         {&core::statements::operatingStatement(), &core::statements::liabilities(), &core::statements::assets()})
      add(core::statements::linesOf(*def));
    for (const core::statements::LineRules* rules :
         {&core::currentAssetLines(), &core::currentLiabilityLines(), &core::fundsFlowLines(), &core::ratioLines(),
          &core::sensitivityLines(), &core::profitabilityLines()})
      add(rules->lines);
    return m;
  }();
  return all;
}

std::string quotedSheet(const QString& name) {
  QString quoted = name;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  return "'" + quoted.toStdString() + "'!";
}

// A list (Form I in the complete workbook) has no years across.
QString columnYear(const ReportGrid& g, std::size_t column) {
  if (g.layout->tables.empty()) return {};
  const TemplateTable& driving = g.layout->tables.front();
  const auto& records = g.data.columns[column].records;
  const auto it = records.find(driving.name.toLower());
  return it == records.end() ? QString() : QString::fromStdString(it->second.text(driving.yearColumn.toStdString()));
}

// A line the template names, looked up backwards from the line that reads it,
// as the report evaluates it. A line inside an "if" section that does not
// also hold the reader may have been left out, and an earlier line of the
// name read instead: which one the report read is then not known here.
struct NamedLine {
  const Element* line = nullptr;  // null: no line of that name
  bool known = true;
};

NamedLine namedLine(const ReportTemplate& t, const Element* reader, std::string_view name) {
  const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  NamedLine found;
  std::vector<const Element*> open;  // the "if" sections around the element at hand
  std::vector<const Element*> foundIn;
  for (const Element& e : t.body) {
    if (&e == reader) break;
    if (e.kind == ElementKind::If) open.push_back(&e);
    if (e.kind == ElementKind::EndIf && !open.empty()) open.pop_back();
    if (e.kind == ElementKind::Row && !e.name.isEmpty() && e.name.compare(n, Qt::CaseInsensitive) == 0) {
      found.line = &e;
      foundIn = open;
    }
  }
  // Known when every section around the line is around the reader too.
  found.known = foundIn.size() <= open.size() && std::equal(foundIn.begin(), foundIn.end(), open.begin());
  return found;
}

}  // namespace

std::string cellName(int row, int column) {
  std::string letters;
  for (int c = column + 1; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row + 1);
}

WorkbookFormulas::WorkbookFormulas(std::vector<SheetLayout> sheets) : sheets_(std::move(sheets)) {
  for (const SheetLayout& s : sheets_) {
    const ReportGrid& g = s.document->grid();
    std::map<std::string, std::size_t> shown;
    std::map<const Element*, std::size_t> rows;
    for (std::size_t r = 0; r < g.rows.size(); ++r) {
      const Element& e = *g.rows[r].element;
      if (e.kind != ElementKind::Row || r >= s.rowOf.size() || s.rowOf[r] < 0) continue;
      rows.emplace(&e, r);
      const core::ExprNode* root = e.expr.root();
      if (root && root->op == core::Op::Name && !namedLine(*g.layout, &e, root->name).line)
        shown.emplace(fieldKey(*g.layout, root->name), r);  // the first line showing a field serves
    }
    shownFields_.push_back(std::move(shown));
    gridRowOf_.push_back(std::move(rows));
    std::vector<QString> years;
    for (std::size_t c = 0; c < g.data.columns.size(); ++c) years.push_back(columnYear(g, c));
    years_.push_back(std::move(years));
  }
}

std::optional<std::size_t> WorkbookFormulas::columnOfYear(std::size_t sheet, const QString& year) const {
  if (year.isEmpty()) return std::nullopt;
  const std::vector<QString>& years = years_[sheet];
  for (std::size_t c = 0; c < years.size(); ++c)
    if (years[c] == year) return c;
  return std::nullopt;
}

std::optional<std::string> WorkbookFormulas::cellOf(const Context& at, const Place& p, std::size_t column) const {
  const ReportGrid& g = sheets_[p.sheet].document->grid();
  const GridRow& r = g.rows[p.gridRow];
  if (column >= r.values.size()) return std::nullopt;
  // A text ("NEGATIVE") is no figure to compute with.
  if (exportCell(r.values[column], r.element->format, g.figr).kind == ExportCell::Text) return std::nullopt;
  std::string ref = cellName(sheets_[p.sheet].rowOf[p.gridRow], static_cast<int>(column) + 1);
  if (p.sheet != at.sheet) ref = quotedSheet(sheets_[p.sheet].name) + ref;
  // A percentage cell holds its fraction; the expressions read per cent.
  return r.element->format == NumberFormat::Percent ? "(" + ref + "*100)" : ref;
}

std::optional<std::string> WorkbookFormulas::nameRef(const Context& at, std::string_view name) const {
  if (at.depth > kMaxDepth) return std::nullopt;
  const ReportGrid& g = sheets_[at.sheet].document->grid();
  if (const NamedLine named = namedLine(*g.layout, at.element, name); named.line) {
    const Element* line = named.line;
    const auto shown = gridRowOf_[at.sheet].find(line);
    if (shown != gridRowOf_[at.sheet].end()) return cellOf(at, {at.sheet, shown->second}, at.column);
    if (!named.known) return std::nullopt;
    // A hidden line is written out where it is used.
    auto inner = expressionFormula({at.sheet, line, at.column, at.depth + 1}, line->expr, false);
    return inner ? std::optional("(" + *inner + ")") : std::nullopt;
  }
  return keyRef(at, fieldKey(*g.layout, name), at.column);
}

std::optional<std::string> WorkbookFormulas::keyRef(const Context& at, const std::string& key,
                                                    std::size_t column) const {
  if (at.depth > kMaxDepth) return std::nullopt;
  const auto here = shownFields_[at.sheet].find(key);
  if (here != shownFields_[at.sheet].end()) return cellOf(at, {at.sheet, here->second}, column);
  if (auto there = homeCell(at.sheet, key, column)) return cellOf(at, there->first, there->second);
  if (declaredLines().count(key)) {
    auto inner = totalFormula({at.sheet, at.element, column, at.depth + 1}, key, false);
    return inner ? std::optional("(" + *inner + ")") : std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::pair<WorkbookFormulas::Place, std::size_t>> WorkbookFormulas::homeCell(std::size_t sheet,
                                                                                          const std::string& key,
                                                                                          std::size_t column) const {
  // A figure's home is the first sheet its table lays out; other sheets read
  // it there, for the same year, so that no two sheets read each other.
  const std::string table = key.substr(0, key.find('.'));
  for (std::size_t s = 0; s < sheets_.size(); ++s) {
    const std::vector<TemplateTable>& tables = sheets_[s].document->grid().layout->tables;
    if (tables.empty() || lower(tables.front().name) != table) continue;
    if (s == sheet) return std::nullopt;
    const auto there = shownFields_[s].find(key);
    const auto c = columnOfYear(s, years_[sheet][column]);
    if (there == shownFields_[s].end() || !c) return std::nullopt;
    return std::make_pair(Place{s, there->second}, *c);
  }
  return std::nullopt;
}

std::optional<std::string> WorkbookFormulas::totalFormula(const Context& at, const std::string& key,
                                                          bool fraction) const {
  const LineRule& total = declaredLines().at(key);
  auto term = [&](const LineTerm& t, std::size_t column) -> std::optional<std::string> {
    if (t.column.empty()) return std::nullopt;
    return keyRef(at, keyOf(t.table, t.column), column);
  };
  // The terms from `first` up to `last` added, as a formula.
  auto sumOf = [&](std::size_t first, std::size_t last) -> std::optional<std::string> {
    std::string sum;
    for (std::size_t i = first; i < last; ++i) {
      const LineTerm& t = total.terms[i];
      auto part = term(t, at.column);
      if (!part) return std::nullopt;
      sum += (t.sign < 0 ? "-" : sum.empty() ? "" : "+") + *part;
    }
    return sum.empty() ? "0" : sum;
  };
  switch (total.kind) {
    case LineRuleKind::Sum:
      return sumOf(0, total.terms.size());
    case LineRuleKind::Ratio: {
      // The terms but the last over the last.
      auto n = sumOf(0, total.terms.size() - 1);
      auto d = sumOf(total.terms.size() - 1, total.terms.size());
      if (!n || !d) return std::nullopt;
      if (total.terms.size() > 2 || total.terms.front().sign < 0) n = "(" + *n + ")";
      if (total.terms.back().sign < 0) d = "(" + *d + ")";
      // A ratio in per cent whose cell holds the fraction is the plain quotient.
      const double scale = fraction ? total.scale / 100 : total.scale;
      const std::string quotient =
          total.positiveBase ? "IF(" + *d + ">0," + *n + "/" + *d + ",0)" : core::formulaRatio(*n, *d);
      return scale == 1 ? quotient : quotient + "*" + core::formulaNumber(scale);
    }
    case LineRuleKind::Growth: {
      // Against the year before, when the sheet shows it.
      bool isYear = false;
      const int year = years_[at.sheet][at.column].toInt(&isYear);
      const auto previous = isYear ? columnOfYear(at.sheet, QString::number(year - 1)) : std::nullopt;
      if (!previous) return std::nullopt;
      auto now = term(total.terms[0], at.column);
      auto before = term(total.terms[0], *previous);
      if (!now || !before) return std::nullopt;
      return "IF(" + *before + "=0,0," + *now + "/" + *before + (fraction ? "-1)" : "*100-100)");
    }
  }
  return std::nullopt;
}

std::optional<std::string> WorkbookFormulas::expressionFormula(const Context& at, const core::Expression& e,
                                                               bool fraction) const {
  return core::spreadsheetFormula(
      e, [&](std::string_view name) { return nameRef(at, name); }, fraction,
      [&](std::string_view name) { return nameFraction(at, name); });
}

std::optional<std::string> WorkbookFormulas::nameFraction(const Context& at, std::string_view name) const {
  const ReportGrid& g = sheets_[at.sheet].document->grid();
  if (at.depth > kMaxDepth || namedLine(*g.layout, at.element, name).line) return std::nullopt;
  const std::string key = fieldKey(*g.layout, name);
  const auto rule = declaredLines().find(key);
  if (rule == declaredLines().end() || rule->second.kind != LineRuleKind::Ratio) return std::nullopt;
  // A cell that shows it is read as any other.
  if (shownFields_[at.sheet].count(key) || homeCell(at.sheet, key, at.column)) return std::nullopt;
  return totalFormula({at.sheet, at.element, at.column, at.depth + 1}, key, true);
}

std::optional<std::string> WorkbookFormulas::formula(std::size_t sheet, std::size_t gridRow, std::size_t column) const {
  const Element& e = *sheets_[sheet].document->grid().rows[gridRow].element;
  if (e.kind != ElementKind::Row || e.format == NumberFormat::Text) return std::nullopt;
  return lineFormula({sheet, &e, column, 0}, e.expr, e.format == NumberFormat::Percent);
}

std::optional<std::string> WorkbookFormulas::seriesFormula(std::size_t sheet, std::size_t gridRow, std::size_t series,
                                                           std::size_t column) const {
  const Element& e = *sheets_[sheet].document->grid().rows[gridRow].element;
  if (e.kind != ElementKind::Chart || series >= e.series.size()) return std::nullopt;
  return lineFormula({sheet, &e, column, 0}, e.series[series].expr, false);
}

std::optional<std::string> WorkbookFormulas::lineFormula(const Context& at, const core::Expression& expr,
                                                         bool fraction) const {
  const ReportGrid& g = sheets_[at.sheet].document->grid();
  if (!expr.root()) return std::nullopt;
  const core::ExprNode& root = *expr.root();
  if (root.op != core::Op::Name || namedLine(*g.layout, at.element, root.name).line)
    return expressionFormula(at, expr, fraction);
  // A line showing one field: another statement's figure is that statement's
  // cell; a total is made of its terms; anything else was keyed in.
  const std::string key = fieldKey(*g.layout, root.name);
  if (auto there = homeCell(at.sheet, key, at.column)) {
    const ReportGrid& home = sheets_[there->first.sheet].document->grid();
    const GridRow& shown = home.rows[there->first.gridRow];
    if ((shown.element->format == NumberFormat::Percent) == fraction &&
        exportCell(shown.values[there->second], shown.element->format, home.figr).kind == ExportCell::Number)
      return quotedSheet(sheets_[there->first.sheet].name) +
             cellName(sheets_[there->first.sheet].rowOf[there->first.gridRow], static_cast<int>(there->second) + 1);
  }
  if (declaredLines().count(key))
    if (auto total = totalFormula(at, key, fraction); total || at.element->kind != ElementKind::Chart) return total;
  // A chart's series of a field its table shows below it.
  if (at.element->kind == ElementKind::Chart) {
    const auto here = shownFields_[at.sheet].find(key);
    if (here != shownFields_[at.sheet].end()) return cellOf(at, {at.sheet, here->second}, at.column);
  }
  return std::nullopt;
}

}  // namespace fc::reports
