/*
 * Parses a report template's text into a ReportTemplate. Each line is tokenized and handed to
 * Parser::line, which dispatches on the first unquoted word, checks its options and ranges, and
 * then stores a page setting, a table, a header or footer line, a column heading or a body
 * element. The first non-blank line must be the marker with version 1. Between lines the parser
 * keeps the chart that series lines join, the depth of open "if" blocks, a running count of
 * expression terms, and the row names defined so far, which later expressions may read. Any
 * TemplateError stops parsing, and the caller gets a refusal message and no template.
 */
#include "reports/engine/report_template.h"

#include <QSet>

#include "data/schema.h"
#include "reports/engine/placeholders.h"
#include "reports/engine/report_records.h"
#include "reports/engine/template_text.h"

namespace fc::reports {

namespace {

// Compared with the lower-cased first word of the first non-blank line, which must also carry
// exactly one more word, "1".
const QString kMagic = QStringLiteral("fincaster-report");

// Ten times what the largest shipped template holds, or more: room for any
// statement, while no template can ask for hours of layout.
constexpr std::size_t kMaxBodyLines = 500;
constexpr std::size_t kMaxColumnHeadingLines = 6;
// Summed over every expression in the template as expression() parses them, not counted per line.
constexpr std::size_t kMaxTemplateTerms = 5000;

class Parser {
 public:
  explicit Parser(ReportTemplate& t) : t_(t) {}

  // A line with no tokens and no "=" returns before both the marker check and the chart reset. So
  // leading blank lines are allowed, and blank lines between a chart and its series keep the chart
  // open. A quoted first token gives an empty word, which matches no element.
  void line(const TemplateLine& l) {
    if (l.tokens.empty() && !l.hasExpression) return;
    if (l.tokens.empty()) throw TemplateError(l.number, QStringLiteral("a line cannot begin with \"=\""));
    const QString word = l.tokens[0].quoted ? QString() : l.tokens[0].text.toLower();
    if (!sawMagic_) {
      if (word != kMagic || l.tokens.size() != 2 || l.tokens[1].text != QLatin1String("1"))
        throw TemplateError(
            l.number,
            QStringLiteral("this is not a Fincaster report template (it must begin with \"%1 1\")").arg(kMagic));
      sawMagic_ = true;
      return;
    }
    // Any element other than a series closes the open chart, so series lines must follow their
    // chart directly.
    if (word != QLatin1String("series")) chart_ = nullptr;
    if (word == QLatin1String("paper")) return paper(l);
    // int() drops any fraction the range check let through, so "columns 2.7" sets two columns per
    // page.
    if (word == QLatin1String("columns")) return number(l, 1, 30, [&](double v) { t_.columnsPerPage = int(v); });
    if (word == QLatin1String("labelwidth")) return number(l, 20, 250, [&](double v) { t_.labelWidthMm = v; });
    if (word == QLatin1String("fontsize")) return number(l, 5, 16, [&](double v) { t_.bodyPoints = v; });
    if (word == QLatin1String("margin")) return number(l, 5, 40, [&](double v) { t_.marginMm = v; });
    if (word == QLatin1String("format")) {
      expectWords(l, 2);
      t_.defaultFormat = format(l, l.tokens[1].text);
      return;
    }
    if (word == QLatin1String("table")) return table(l);
    if (word == QLatin1String("header") || word == QLatin1String("footer")) return textLine(l, word);
    if (word == QLatin1String("colheading")) return colHeading(l);
    if (word == QLatin1String("row") || word == QLatin1String("heading")) return row(l, word);
    if (word == QLatin1String("blank") || word == QLatin1String("rule")) {
      expectWords(l, 1);
      Element e;
      e.kind = word == QLatin1String("blank") ? ElementKind::Blank : ElementKind::Rule;
      return addToBody(l, std::move(e));
    }
    if (word == QLatin1String("chart")) return chart(l);
    // An "if" takes only its expression. Its depth is counted here so that a stray "endif" is
    // refused at once and an unclosed one is refused in finish.
    if (word == QLatin1String("if")) {
      if (l.tokens.size() != 1) throw TemplateError(l.number, QStringLiteral("\"if\" takes only \"= expression\""));
      Element e;
      e.kind = ElementKind::If;
      e.expr = expression(l);
      addToBody(l, std::move(e));
      ++openIfs_;
      return;
    }
    if (word == QLatin1String("endif")) {
      expectWords(l, 1);
      if (openIfs_ == 0) throw TemplateError(l.number, QStringLiteral("\"endif\" without \"if\""));
      --openIfs_;
      Element e;
      e.kind = ElementKind::EndIf;
      return addToBody(l, std::move(e));
    }
    if (word == QLatin1String("series")) return series(l);
    throw TemplateError(l.number, QStringLiteral("unknown element \"%1\"").arg(l.tokens[0].text));
  }

  void finish() {
    if (!sawMagic_) throw TemplateError(0, QStringLiteral("the file is empty"));
    if (t_.tables.empty()) throw TemplateError(0, QStringLiteral("no table is named"));
    if (t_.body.empty()) throw TemplateError(0, QStringLiteral("the template has no rows and no chart"));
    if (openIfs_ > 0) throw TemplateError(0, QStringLiteral("an \"if\" has no \"endif\""));
    for (const Element& e : t_.body)
      if (e.kind == ElementKind::Chart && e.series.empty())
        throw TemplateError(0, QStringLiteral("a chart has no series"));
  }

 private:
  // The cap counts every body element, including blanks, rules and the if and endif markers.
  void addToBody(const TemplateLine& l, Element e) {
    if (t_.body.size() >= kMaxBodyLines)
      throw TemplateError(l.number, QStringLiteral("a template holds at most %1 rows, headings, blanks, rules, "
                                                   "charts and conditions")
                                        .arg(kMaxBodyLines));
    t_.body.push_back(std::move(e));
  }
  // The count includes the element word itself, so the message reports count - 1 words. A "="
  // expression is refused on any line checked here.
  void expectWords(const TemplateLine& l, std::size_t count) {
    if (l.tokens.size() != count || l.hasExpression)
      throw TemplateError(l.number, QStringLiteral("\"%1\" takes %2 word(s)").arg(l.tokens[0].text).arg(count - 1));
  }
  template <typename F>
  void number(const TemplateLine& l, double low, double high, F set) {
    expectWords(l, 2);
    const std::optional<double> v = numberWithin(l.tokens[1].text, low, high);
    if (!v)
      throw TemplateError(
          l.number, QStringLiteral("\"%1\" needs a number from %2 to %3").arg(l.tokens[0].text).arg(low).arg(high));
    set(*v);
  }
  NumberFormat format(const TemplateLine& l, const QString& name) {
    const QString f = name.toLower();
    if (f == QLatin1String("amount")) return NumberFormat::Amount;
    if (f == QLatin1String("decimal2")) return NumberFormat::Decimal2;
    if (f == QLatin1String("whole")) return NumberFormat::Whole;
    if (f == QLatin1String("percent")) return NumberFormat::Percent;
    if (f == QLatin1String("text")) return NumberFormat::Text;
    throw TemplateError(l.number, QStringLiteral("unknown number format \"%1\"").arg(name));
  }
  void paper(const TemplateLine& l) {
    expectWords(l, 3);
    if (l.tokens[1].text.toUpper() != QLatin1String("A4"))
      throw TemplateError(l.number, QStringLiteral("only A4 paper is supported"));
    const QString o = l.tokens[2].text.toLower();
    if (o != QLatin1String("portrait") && o != QLatin1String("landscape"))
      throw TemplateError(l.number, QStringLiteral("orientation must be portrait or landscape"));
    t_.landscape = o == QLatin1String("landscape");
  }
  // A name is accepted only if it is both in statementTables and in the schema. It is then stored
  // in the schema's spelling, not as written. The first table line becomes the table whose year
  // column evaluate reads for each column's chart category. The year column defaults to "year1".
  // Only the "year=" prefix is matched without regard to case, and the column after it is checked
  // against that table.
  void table(const TemplateLine& l) {
    if (l.tokens.size() < 2 || l.tokens.size() > 3 || l.hasExpression)
      throw TemplateError(l.number, QStringLiteral("\"table\" takes a table name and an optional year=COLUMN"));
    const QString name = l.tokens[1].text;
    bool copied = false;
    for (const char* t : statementTables())
      if (name.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) copied = true;
    const data::TableDef* def = data::findTable(name);
    if (!copied || !def)
      throw TemplateError(l.number, QStringLiteral("a statement's print has no table \"%1\"").arg(name));
    TemplateTable t{QLatin1String(def->name), QStringLiteral("year1")};
    if (l.tokens.size() == 3) {
      const QString opt = l.tokens[2].text;
      if (!opt.startsWith(QLatin1String("year="), Qt::CaseInsensitive))
        throw TemplateError(l.number, QStringLiteral("unknown table option \"%1\"").arg(opt));
      t.yearColumn = opt.mid(5);
    }
    if (!data::findColumn(*def, t.yearColumn))
      throw TemplateError(l.number, QStringLiteral("table \"%1\" has no column \"%2\"").arg(name, t.yearColumn));
    t_.tables.push_back(t);
  }
  // Options and the single quoted text may come in any order. The last alignment given wins.
  // Placeholders are checked before the line is counted against the per-page limit for headers or
  // footers.
  void textLine(const TemplateLine& l, const QString& word) {
    TextLine line;
    bool haveText = false;
    for (std::size_t i = 1; i < l.tokens.size(); ++i) {
      const TemplateToken& tok = l.tokens[i];
      if (tok.quoted) {
        if (haveText) throw TemplateError(l.number, QStringLiteral("one text per line"));
        line.text = tok.text;
        haveText = true;
      } else if (!alignOrBold(tok.text, line)) {
        throw TemplateError(l.number, QStringLiteral("unknown option \"%1\"").arg(tok.text));
      }
    }
    if (!haveText || l.hasExpression)
      throw TemplateError(l.number, QStringLiteral("\"%1\" needs one quoted text").arg(word));
    checkPlaceholders(l, line.text);
    std::vector<TextLine>& lines = word == QLatin1String("header") ? t_.header : t_.footer;
    if (lines.size() >= kMaxPageTextLines)
      throw TemplateError(l.number,
                          QStringLiteral("a page holds at most %1 %2 lines").arg(kMaxPageTextLines).arg(word));
    lines.push_back(line);
  }
  // Returns false for any word it does not know, so each caller can report that word as an unknown
  // option. The word is lower-cased first, so "SIZE=8" and "Bold" are accepted. A size outside 5
  // to 24 also returns false.
  bool alignOrBold(const QString& word, TextLine& line) {
    const QString w = word.toLower();
    if (w == QLatin1String("left"))
      line.align = Align::Left;
    else if (w == QLatin1String("center"))
      line.align = Align::Center;
    else if (w == QLatin1String("right"))
      line.align = Align::Right;
    else if (w == QLatin1String("bold"))
      line.bold = true;
    else if (w.startsWith(QLatin1String("size="))) {
      const std::optional<double> v = numberWithin(w.mid(5), 5, 24);
      if (!v) return false;
      line.points = *v;
    } else
      return false;
    return true;
  }
  // A placeholder must be a page field or a column of CMPINFO. The placeholders of a header or
  // footer cannot read a statement table.
  void checkPlaceholders(const TemplateLine& l, const QString& text) {
    for (const QString& name : placeholderNames(text))
      if (!isPageField(name) && !data::findColumn(*data::findTable(QStringLiteral("CMPINFO")), name))
        throw TemplateError(l.number, QStringLiteral("unknown placeholder {%1}").arg(name));
  }
  // A column heading takes options but no quoted text. Its text comes from the expression, which
  // evaluate runs once per column. Entry i of columnHeadings and entry i of columnHeadingExprs
  // always describe the same line because both are appended together.
  void colHeading(const TemplateLine& l) {
    TextLine line;
    for (std::size_t i = 1; i < l.tokens.size(); ++i)
      if (l.tokens[i].quoted || !alignOrBold(l.tokens[i].text, line))
        throw TemplateError(l.number, QStringLiteral("unknown option \"%1\"").arg(l.tokens[i].text));
    if (t_.columnHeadings.size() >= kMaxColumnHeadingLines)
      throw TemplateError(
          l.number, QStringLiteral("a template holds at most %1 \"colheading\" lines").arg(kMaxColumnHeadingLines));
    t_.columnHeadings.push_back(line);
    t_.columnHeadingExprs.push_back(expression(l));
  }
  // The first quoted token is the label, and a row may have none. The options hidden, format= and
  // name= apply only to a "row"; on a "heading" they fall through to the unknown-option error. A
  // name keeps its written case for lookups in evaluate, but uniqueness is tested lower-cased, so
  // "Net" and "net" clash.
  void row(const TemplateLine& l, const QString& word) {
    Element e;
    e.kind = word == QLatin1String("row") ? ElementKind::Row : ElementKind::Heading;
    e.format = t_.defaultFormat;
    bool haveLabel = false;
    for (std::size_t i = 1; i < l.tokens.size(); ++i) {
      const TemplateToken& tok = l.tokens[i];
      const QString w = tok.text.toLower();
      if (tok.quoted && !haveLabel) {
        e.label = tok.text;
        haveLabel = true;
      } else if (tok.quoted) {
        throw TemplateError(l.number, QStringLiteral("one label per row"));
      } else if (w == QLatin1String("bold")) {
        e.bold = true;
      } else if (w == QLatin1String("hidden") && e.kind == ElementKind::Row) {
        e.hidden = true;
      } else if (w.startsWith(QLatin1String("indent="))) {
        const std::optional<double> v = numberWithin(w.mid(7), 0, 6);
        if (!v) throw TemplateError(l.number, QStringLiteral("indent must be 0 to 6"));
        e.indent = int(*v);
      } else if (w.startsWith(QLatin1String("format=")) && e.kind == ElementKind::Row) {
        e.format = format(l, w.mid(7));
      } else if (w.startsWith(QLatin1String("name=")) && e.kind == ElementKind::Row) {
        e.name = tok.text.mid(5);
        if (e.name.isEmpty() || rowNames_.contains(e.name.toLower()))
          throw TemplateError(l.number, QStringLiteral("row name \"%1\" is empty or used twice").arg(e.name));
      } else {
        throw TemplateError(l.number, QStringLiteral("unknown option \"%1\"").arg(tok.text));
      }
    }
    if (e.kind == ElementKind::Heading) {
      if (!haveLabel || l.hasExpression)
        throw TemplateError(l.number, QStringLiteral("\"heading\" needs a label and no \"=\""));
    } else {
      // The expression is parsed before this row's name is registered, so it can read only the
      // names of earlier rows, never its own.
      e.expr = expression(l);
    }
    if (!e.name.isEmpty()) rowNames_.insert(e.name.toLower());
    addToBody(l, std::move(e));
  }
  // The default height is 120 mm. The "height=" prefix is matched without regard to case, and a
  // height outside 40 to 250 is refused as an unknown option. If several quoted tokens are given,
  // the last one becomes the caption.
  void chart(const TemplateLine& l) {
    Element e;
    e.kind = ElementKind::Chart;
    e.heightMm = 120;
    if (l.tokens.size() < 2 || l.hasExpression)
      throw TemplateError(l.number, QStringLiteral("\"chart\" needs line or bar"));
    const QString kind = l.tokens[1].text.toLower();
    if (kind == QLatin1String("line"))
      e.chart = ChartKind::Line;
    else if (kind == QLatin1String("bar"))
      e.chart = ChartKind::Bar;
    else
      throw TemplateError(l.number, QStringLiteral("a chart is a line or a bar chart"));
    for (std::size_t i = 2; i < l.tokens.size(); ++i) {
      const TemplateToken& tok = l.tokens[i];
      std::optional<double> height;
      if (tok.quoted)
        e.label = tok.text;
      else if (tok.text.startsWith(QLatin1String("height="), Qt::CaseInsensitive) &&
               (height = numberWithin(tok.text.mid(7), 40, 250)))
        e.heightMm = *height;
      else
        throw TemplateError(l.number, QStringLiteral("unknown option \"%1\"").arg(tok.text));
    }
    addToBody(l, std::move(e));
    // This pointer into t_.body remains valid because the only lines that can follow while it is
    // set are series lines, and they never grow the body. Any other element clears it before
    // anything new is added.
    chart_ = &t_.body.back();
  }
  void series(const TemplateLine& l) {
    if (!chart_) throw TemplateError(l.number, QStringLiteral("\"series\" belongs under a chart"));
    if (l.tokens.size() != 2 || !l.tokens[1].quoted)
      throw TemplateError(l.number, QStringLiteral("\"series\" needs one quoted label"));
    // The eight-series cap is counted per chart, so a later chart starts again from zero.
    if (chart_->series.size() >= 8) throw TemplateError(l.number, QStringLiteral("a chart holds at most 8 series"));
    chart_->series.push_back({l.tokens[1].text, expression(l)});
  }

  // An expression that fails to parse is quoted back to at most 80 characters plus an ellipsis.
  // Its terms count toward the template-wide limit before its field names are checked.
  core::Expression expression(const TemplateLine& l) {
    if (!l.hasExpression) throw TemplateError(l.number, QStringLiteral("\"= expression\" expected"));
    std::string why;
    core::Expression e = core::Expression::parse(l.expression.toStdString(), &why);
    if (!e.valid())
      throw TemplateError(l.number,
                          QStringLiteral("the expression \"%1\" does not parse: %2")
                              .arg(l.expression.size() > 80 ? l.expression.left(80) + QChar(0x2026) : l.expression,
                                   QString::fromStdString(why)));
    terms_ += e.terms();
    if (terms_ > kMaxTemplateTerms)
      throw TemplateError(
          l.number,
          QStringLiteral("the expressions of a template hold at most %1 values in all").arg(kMaxTemplateTerms));
    for (const std::string& name : e.names()) checkField(l, QString::fromStdString(name));
    return e;
  }
  // "table.column" applies only when the dot is past the first character. A name with a leading
  // dot is looked up as a plain name. A plain name resolves first to an earlier row's name, then
  // to a CMPINFO column, then to a column of any table the template names, in the order those
  // tables were declared.
  void checkField(const TemplateLine& l, const QString& name) {
    const int dot = static_cast<int>(name.indexOf(QLatin1Char('.')));
    if (dot > 0) {
      const QString table = name.left(dot);
      const QString column = name.mid(dot + 1);
      const data::TableDef* def = usedTable(table);
      if (!def)
        throw TemplateError(l.number, QStringLiteral("table \"%1\" is not one of the template's tables").arg(table));
      if (!data::findColumn(*def, column))
        throw TemplateError(l.number, QStringLiteral("table \"%1\" has no field \"%2\"").arg(table, column));
      return;
    }
    if (rowNames_.contains(name.toLower())) return;
    if (data::findColumn(*data::findTable(QStringLiteral("CMPINFO")), name)) return;
    for (const TemplateTable& t : t_.tables)
      if (data::findColumn(*data::findTable(t.name), name)) return;
    throw TemplateError(l.number, QStringLiteral("unknown field \"%1\"").arg(name));
  }
  // CMPINFO is always readable. Any other table must have been named on an earlier "table" line,
  // so an expression cannot reach a table declared further down.
  const data::TableDef* usedTable(const QString& table) const {
    if (table.compare(QLatin1String("CMPINFO"), Qt::CaseInsensitive) == 0) return data::findTable(table);
    for (const TemplateTable& t : t_.tables)
      if (t.name.compare(table, Qt::CaseInsensitive) == 0) return data::findTable(t.name);
    return nullptr;
  }

  ReportTemplate& t_;
  bool sawMagic_ = false;
  Element* chart_ = nullptr;
  int openIfs_ = 0;
  std::size_t terms_ = 0;
  QSet<QString> rowNames_;
};

}  // namespace

// Lines are split on '\n' and numbered from 1 for error messages. On any TemplateError the partly
// built template is discarded and the message is passed through templateRefusal with the path.
TemplateLoad parseTemplate(const QString& text, const QString& path) {
  auto t = std::make_shared<ReportTemplate>();
  t->path = path;
  try {
    Parser p(*t);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) p.line(tokenizeTemplateLine(lines[i], i + 1));
    p.finish();
  } catch (const TemplateError& e) {
    return {nullptr, templateRefusal(path, e.text())};
  }
  return {t, {}};
}

// A read failure returns the reader's own error text unchanged. Only parse errors go through
// templateRefusal.
TemplateLoad loadTemplate(const QString& path) {
  QString error;
  const std::optional<QString> text = readTemplateText(path, &error);
  if (!text) return {nullptr, error};
  return parseTemplate(*text, path);
}

}  // namespace fc::reports
