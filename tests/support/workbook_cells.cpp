/*
 * Reads an .xlsx back through unzip and reproduces what a spreadsheet would show. readWorkbook
 * takes format codes from styles.xml and the string table from sharedStrings.xml, then reads each
 * sheet listed in workbook.xml with readSheet: its cells, formulas, conditional formats and
 * internal links. FormulaEvaluator resolves references lazily, evaluating stored formulas through
 * a small recursive-descent Parser, and values given through set take precedence. shownFormat
 * picks the code a cell is displayed with, conditional ones first, and spreadsheetShows renders a
 * number by such a code.
 */
#include "workbook_cells.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <limits>

#include "tool_output.h"

namespace fc::test {

namespace {

// Keys are qualified names, so a prefixed attribute keeps its prefix; the lookups below use only
// unprefixed names such as r, s and t.
QMap<QString, QString> attributes(const QXmlStreamReader& x) {
  QMap<QString, QString> out;
  for (const QXmlStreamAttribute& a : x.attributes()) out[a.qualifiedName().toString()] = a.value().toString();
  return out;
}

struct Styles {
  QList<QString> cellFormats;  // per cell style: its format code
  QList<QString> dxfFormats;   // per conditional style
};

// Each cellXfs entry's format code is stored at the entry's position, which is the index a cell's
// s attribute gives. Id 0 is preset to General, and any other id with no numFmt read before it
// maps to "?". Each dxf starts as General and takes the code of a numFmt inside it.
Styles readStyles(const QString& xml) {
  QMap<int, QString> codes = {{0, QStringLiteral("General")}};
  Styles s;
  QXmlStreamReader x(xml);
  bool inCellXfs = false, inDxf = false;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) inCellXfs = false;
    if (x.isEndElement() && x.name() == QLatin1String("dxf")) inDxf = false;
    if (!x.isStartElement()) continue;
    const auto a = attributes(x);
    if (x.name() == QLatin1String("cellXfs")) inCellXfs = true;
    if (x.name() == QLatin1String("dxf")) {
      inDxf = true;
      s.dxfFormats << QStringLiteral("General");
    }
    if (x.name() == QLatin1String("numFmt")) {
      codes[a.value(QStringLiteral("numFmtId")).toInt()] = a.value(QStringLiteral("formatCode"));
      if (inDxf) s.dxfFormats.last() = a.value(QStringLiteral("formatCode"));
    }
    if (x.name() == QLatin1String("xf") && inCellXfs)
      s.cellFormats << codes.value(a.value(QStringLiteral("numFmtId")).toInt(), QStringLiteral("?"));
  }
  return s;
}

// There is one entry per si, in order, so the list index is the shared-string index; the text of
// every t inside an si, including rich-text runs, is joined.
QStringList readStrings(const QString& xml) {
  QStringList out;
  QXmlStreamReader x(xml);
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == QLatin1String("si")) out << QString();
    if (x.isStartElement() && x.name() == QLatin1String("t")) out.last() += x.readElementText();
  }
  return out;
}

// A c element's children come after it, so ref carries the current cell to the f and v that
// follow. Likewise sqref is held for each cfRule inside a conditionalFormatting, and a formula
// element sets the condition of the latest rule.
WorkbookSheet readSheet(const QString& xml, const Styles& styles, const QStringList& strings) {
  WorkbookSheet sheet;
  QXmlStreamReader x(xml);
  QString ref;
  QString sqref;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    const auto a = attributes(x);
    if (x.name() == QLatin1String("c")) {
      ref = a.value(QStringLiteral("r"));
      WorkbookCell& c = sheet.cells[ref];
      c.format = styles.cellFormats.value(a.value(QStringLiteral("s"), QStringLiteral("0")).toInt(),
                                          QStringLiteral("General"));
      const QString type = a.value(QStringLiteral("t"));
      c.text = type == QLatin1String("s") || type == QLatin1String("str");
      if (type == QLatin1String("s")) c.value = QStringLiteral("\x01");  // filled in from the strings below
    } else if (x.name() == QLatin1String("f")) {
      sheet.cells[ref].formula = x.readElementText();
    } else if (x.name() == QLatin1String("v")) {
      WorkbookCell& c = sheet.cells[ref];
      const QString v = x.readElementText();
      // A shared-string cell's v is an index into strings; an index out of range gives an empty
      // string.
      c.value = c.value == QLatin1String("\x01") ? strings.value(v.toInt()) : v;
    } else if (x.name() == QLatin1String("conditionalFormatting")) {
      sqref = a.value(QStringLiteral("sqref"));
    } else if (x.name() == QLatin1String("cfRule")) {
      ConditionalFormat f;
      f.ranges = sqref.split(QLatin1Char(' '));
      // This is the top-left cell of the first range, the one shownFormat replaces in the
      // condition; for "B2:D5 F1" it is B2.
      f.firstCell = f.ranges.first().section(QLatin1Char(':'), 0, 0);
      f.format = styles.dxfFormats.value(a.value(QStringLiteral("dxfId")).toInt());
      sheet.conditionalFormats.push_back(f);
    } else if (x.name() == QLatin1String("formula") && !sheet.conditionalFormats.empty()) {
      sheet.conditionalFormats.back().condition = x.readElementText();
    } else if (x.name() == QLatin1String("hyperlink")) {
      sheet.links[a.value(QStringLiteral("ref"))] = a.value(QStringLiteral("location"));
    }
  }
  return sheet;
}

// Letters are read as base 26 with A as 1, so "AB12" gives column 1*26+2 = 28 and row 12.
std::pair<int, int> cellPosition(const QString& ref) {  // column from 1, row from 1
  int column = 0, i = 0;
  while (i < ref.size() && ref[i].isLetter()) column = column * 26 + (ref[i++].toLatin1() - 'A' + 1);
  return {column, ref.mid(i).toInt()};
}

// A single-cell range works too, since both sections of "C3" are C3. "B2:D5" holds C3 but not E3.
bool inRange(const QString& range, const QString& cell) {
  const auto [c, r] = cellPosition(cell);
  const auto [c1, r1] = cellPosition(range.section(QLatin1Char(':'), 0, 0));
  const auto [c2, r2] = cellPosition(range.section(QLatin1Char(':'), -1));
  return c >= c1 && c <= c2 && r >= r1 && r <= r2;
}

// A recursive-descent reading of one formula.
class Parser {
 public:
  Parser(const FormulaEvaluator& e, QString sheet, QString text)
      : e_(e), sheet_(std::move(sheet)), s_(std::move(text)) {}
  // Anything left over after one comparison makes the whole formula NaN, the value every error in
  // this parser becomes.
  FormulaValue all() {
    FormulaValue v = comparison();
    skip();
    if (pos_ != s_.size()) return nan();
    return v;
  }

 private:
  static FormulaValue nan() { return std::numeric_limits<double>::quiet_NaN(); }
  static double num(const FormulaValue& v) {
    const double* d = std::get_if<double>(&v);
    return d ? *d : std::numeric_limits<double>::quiet_NaN();  // a text in arithmetic is an error
  }
  void skip() {
    while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
  }
  bool eat(const QString& t) {
    skip();
    if (s_.mid(pos_, t.size()) != t) return false;
    pos_ += t.size();
    return true;
  }
  FormulaValue comparison() {
    FormulaValue left = additive();
    // Two-character operators are tried before their one-character prefixes, so "<=" is not read
    // as "<" then "=". Only one comparison is taken, and its result returns at once.
    for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
      if (!eat(QLatin1String(op))) continue;
      const FormulaValue right = additive();
      const QString o = QLatin1String(op);
      // Text only compares with = and <>. A text is never equal to a number, because the variant
      // alternatives differ, and ordering with text is NaN.
      if (std::holds_alternative<QString>(left) || std::holds_alternative<QString>(right)) {
        const bool same = left == right;
        return o == QLatin1String("=") ? double(same) : o == QLatin1String("<>") ? double(!same) : nan();
      }
      const double a = num(left), b = num(right);
      if (o == QLatin1String("<>")) return double(a != b);
      if (o == QLatin1String("<=")) return double(a <= b);
      if (o == QLatin1String(">=")) return double(a >= b);
      if (o == QLatin1String("=")) return double(a == b);
      if (o == QLatin1String("<")) return double(a < b);
      return double(a > b);
    }
    return left;
  }
  FormulaValue additive() {
    FormulaValue v = multiplicative();
    for (;;) {
      if (eat(QStringLiteral("+")))
        v = num(v) + num(multiplicative());
      else if (eat(QStringLiteral("-")))
        v = num(v) - num(multiplicative());
      else
        return v;
    }
  }
  FormulaValue multiplicative() {
    FormulaValue v = unary();
    for (;;) {
      if (eat(QStringLiteral("*"))) {
        v = num(v) * num(unary());
      } else if (eat(QStringLiteral("/"))) {
        const double d = num(unary());
        v = d == 0 ? nan() : num(v) / d;  // #DIV/0!
      } else {
        return v;
      }
    }
  }
  FormulaValue unary() {
    if (eat(QStringLiteral("-"))) return -num(unary());
    return primary();
  }
  QList<FormulaValue> arguments() {
    QList<FormulaValue> args;
    // Returns an empty list for "()"; otherwise the arguments are comma-separated comparisons, and
    // the closing parenthesis is taken when present.
    if (eat(QStringLiteral(")"))) return args;
    do args << comparison();
    while (eat(QStringLiteral(",")));
    eat(QStringLiteral(")"));
    return args;
  }
  FormulaValue primary() {
    skip();
    if (eat(QStringLiteral("("))) {
      FormulaValue v = comparison();
      eat(QStringLiteral(")"));
      return v;
    }
    // A string literal, where a doubled quote stands for one quote: "a""b" gives a"b.
    if (pos_ < s_.size() && s_[pos_] == QLatin1Char('"')) {
      QString text;
      while (++pos_ < s_.size()) {
        if (s_[pos_] == QLatin1Char('"')) {
          if (pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('"')) {
            text += QLatin1Char('"');
            ++pos_;
            continue;
          }
          ++pos_;
          break;
        }
        text += s_[pos_];
      }
      return text;
    }
    // \G anchors the match at pos_. A number needs a leading digit, and its exponent needs an
    // uppercase E.
    static const QRegularExpression number(QStringLiteral("\\G[0-9]+(\\.[0-9]*)?(E[+-]?[0-9]+)?"));
    if (const auto m = number.match(s_, pos_); m.hasMatch()) {
      pos_ += m.capturedLength();
      return m.captured().toDouble();
    }
    // The sheet name is optional, either quoted (with quotes doubled inside) or bare, and so are
    // the $ marks. The lookahead rejects a match followed by a letter, digit or "(", so the start
    // of a longer name is not taken as a cell.
    static const QRegularExpression ref(
        QStringLiteral("\\G(?:'((?:[^']|'')+)'!|([A-Za-z0-9_]+)!)?\\$?([A-Z]{1,3})\\$?([0-9]+)(?![A-Z0-9(])"));
    if (const auto m = ref.match(s_, pos_); m.hasMatch()) {
      pos_ += m.capturedLength();
      QString sheet = !m.captured(1).isEmpty()   ? m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"))
                      : !m.captured(2).isEmpty() ? m.captured(2)
                                                 : sheet_;
      return e_.cell(sheet, m.captured(3) + m.captured(4));
    }
    static const QRegularExpression function(QStringLiteral("\\G([A-Z]+)\\("));
    if (const auto m = function.match(s_, pos_); m.hasMatch()) {
      pos_ += m.capturedLength();
      const QString f = m.captured(1);
      // Both branches are evaluated before the choice. A NaN condition gives NaN, any other
      // non-zero value picks the second argument, and zero picks the third.
      if (f == QLatin1String("IF")) {
        const QList<FormulaValue> a = arguments();
        if (a.size() != 3) return nan();
        const double c = num(a[0]);
        return std::isnan(c) ? nan() : c != 0 ? a[1] : a[2];
      }
      const QList<FormulaValue> a = arguments();
      if (f == QLatin1String("ABS") && a.size() == 1) return std::fabs(num(a[0]));
      if (f == QLatin1String("MIN") && a.size() == 2) return std::min(num(a[0]), num(a[1]));
      if (f == QLatin1String("MAX") && a.size() == 2) return std::max(num(a[0]), num(a[1]));
      // ROUND(1.25, 1) scales to 12.5, std::round takes it away from zero to 13, and dividing
      // gives 1.3.
      if (f == QLatin1String("ROUND") && a.size() == 2) {
        const double p = std::pow(10.0, num(a[1]));
        return std::round(num(a[0]) * p) / p;
      }
      return nan();
    }
    // Moving past the end makes every later eat fail and all() return NaN.
    pos_ = s_.size() + 1;  // not a form the export writes
    return nan();
  }

  const FormulaEvaluator& e_;
  QString sheet_;
  QString s_;
  qsizetype pos_ = 0;
};

}  // namespace

const WorkbookSheet* WorkbookFile::sheet(const QString& name) const {
  for (const WorkbookSheet& s : sheets)
    if (s.name == name) return &s;
  return nullptr;
}

// Sheets are matched to sheet1.xml, sheet2.xml and so on by their order in workbook.xml. A missing
// member prints nothing on unzip's output, which leaves an empty list or sheet.
WorkbookFile readWorkbook(const QString& xlsx) {
  WorkbookFile book;
  const Styles styles = readStyles(workbookPart(xlsx, QStringLiteral("xl/styles.xml")));
  const QStringList strings = readStrings(workbookPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
  QXmlStreamReader x(workbookPart(xlsx, QStringLiteral("xl/workbook.xml")));
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement() || x.name() != QLatin1String("sheet")) continue;
    const QString member = QStringLiteral("xl/worksheets/sheet%1.xml").arg(book.sheets.size() + 1);
    WorkbookSheet sheet = readSheet(workbookPart(xlsx, member), styles, strings);
    sheet.name = attributes(x).value(QStringLiteral("name"));
    book.sheets.push_back(std::move(sheet));
  }
  return book;
}

// Collects the rows whose column-A cell is text equal to the caption. The rows are sorted because
// the map orders keys as strings, with A10 before A2. Column 0 means A: with the caption in A3 and
// A12, column 2 and occurrence 1 give "C12", and an occurrence past the last gives an empty
// string.
QString cellOfCaption(const WorkbookSheet& sheet, const QString& caption, int column, int occurrence) {
  std::vector<int> rows;
  for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
    const auto [c, r] = cellPosition(it.key());
    if (c == 1 && it->text && it->value == caption) rows.push_back(r);
  }
  std::sort(rows.begin(), rows.end());
  if (occurrence >= static_cast<int>(rows.size())) return {};
  return QString(QChar('A' + column)) + QString::number(rows[static_cast<std::size_t>(occurrence)]);
}

// Values given through set are looked up first. An unknown sheet gives NaN and a cell absent from
// the sheet gives 0. A formula cell gives its evaluated formula, a text cell its text, and any
// other cell its value read as a number.
FormulaValue FormulaEvaluator::cell(const QString& sheet, const QString& ref) const {
  const auto keyed = keyed_.constFind(sheet + '!' + ref);
  if (keyed != keyed_.constEnd()) return *keyed;
  const WorkbookSheet* s = book_.sheet(sheet);
  if (!s) return std::numeric_limits<double>::quiet_NaN();  // #REF!
  const auto c = s->cells.constFind(ref);
  if (c == s->cells.constEnd()) return 0.0;  // an empty cell counts 0
  if (!c->formula.isEmpty()) return evaluate(sheet, c->formula);
  if (c->text) return c->value;
  return c->value.toDouble();
}

FormulaValue FormulaEvaluator::evaluate(const QString& sheet, const QString& formula) const {
  return Parser(*this, sheet, formula).all();
}

// Only #, 0, a point, escaped and quoted literals, % and - are handled; any other character gives
// "?". For a negative value the second section, if there is one, is used and supplies any sign
// itself.
QString spreadsheetShows(const QString& code, double value) {
  const QStringList sections = code.split(QLatin1Char(';'));
  const bool negativeSection = value < 0 && sections.size() > 1;
  const QString section = negativeSection ? sections[1] : sections[0];
  struct Item {
    bool digit;
    QChar c;
  };
  QList<Item> integer, fraction;
  bool afterPoint = false;
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    QList<Item>& part = afterPoint ? fraction : integer;
    if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
      part.append({true, c});
    } else if (c == QLatin1Char('.')) {
      afterPoint = true;
    } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
      part.append({false, section[++i]});
    } else if (c == QLatin1Char('"')) {
      while (++i < section.size() && section[i] != QLatin1Char('"')) part.append({false, section[i]});
    } else if (c == QLatin1Char('%')) {
      value *= 100;
      part.append({false, c});
    } else if (c == QLatin1Char('-')) {
      part.append({false, c});
    } else {
      return QStringLiteral("?");
    }
  }
  int decimals = 0;
  for (const Item& it : fraction) decimals += it.digit ? 1 : 0;
  // For example, "0.00" with 3.14159 gives 2 decimals, number "3.14" and whole "3", with one
  // placeholder, so next starts at 0 and the result is "3.14".
  const QString number = QString::number(std::fabs(value), 'f', decimals);
  QString whole = number.section(QLatin1Char('.'), 0, 0);
  const QString fractionDigits = number.section(QLatin1Char('.'), 1);
  if (whole == QLatin1String("0")) whole.clear();  // "#" shows no leading zero
  int placeholders = 0;
  for (const Item& it : integer) placeholders += it.digit ? 1 : 0;
  QString out;
  int next = static_cast<int>(whole.size()) - placeholders;  // digit for the first placeholder
  bool first = true;
  // Extra leading digits go before the first placeholder: "#0" with 1234 starts next at 2, writes
  // "12", then "3" and "4". When there are fewer digits, next starts negative: a # writes nothing
  // and a 0 writes a zero, so "#.0" with 0.5 gives ".5".
  for (const Item& it : integer) {
    if (!it.digit) {
      out += it.c;
      continue;
    }
    if (first && next > 0) out += whole.left(next);  // the digits beyond the placeholders
    first = false;
    if (next >= 0 && next < whole.size())
      out += whole[next];
    else if (it.c == QLatin1Char('0'))
      out += QLatin1Char('0');
    ++next;
  }
  int f = 0;
  if (decimals > 0) out += QLatin1Char('.');
  for (const Item& it : fraction) out += it.digit ? fractionDigits[f++] : it.c;
  if (value < 0 && !negativeSection) out.prepend(QLatin1Char('-'));
  return out;
}

// Conditional formats are tried in sheet order. For the first one whose ranges hold the cell, the
// first-cell reference in its condition becomes this cell, which is set to value, and a non-zero
// numeric result picks that format. For A1:A9 and "A1<0", cell A4 tests "A4<0", and the word
// boundaries keep A10 unmatched. Otherwise the cell's own format applies, or General for a cell
// that is not in the sheet.
QString shownFormat(const WorkbookFile& book, const WorkbookSheet& sheet, const QString& cell, double value) {
  for (const ConditionalFormat& f : sheet.conditionalFormats) {
    if (std::none_of(f.ranges.begin(), f.ranges.end(), [&](const QString& r) { return inRange(r, cell); })) continue;
    FormulaEvaluator e(book);
    e.set(sheet.name, cell, value);
    QString condition = f.condition;
    condition.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(f.firstCell)), cell);
    const FormulaValue holds = e.evaluate(sheet.name, condition);
    if (std::holds_alternative<double>(holds) && std::get<double>(holds) != 0) return f.format;
  }
  const auto c = sheet.cells.constFind(cell);
  return c == sheet.cells.constEnd() ? QStringLiteral("General") : c->format;
}

}  // namespace fc::test
