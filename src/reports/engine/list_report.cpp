/*
 * Reads a list template, a line-by-line text whose first content line is the marker and 1, into a
 * ListTemplate, then builds a printable document from one master record and the detail records
 * sharing its key. Parser takes each tokenized line, dispatching on its first word, and finish
 * checks what needs the whole file; any problem is thrown as TemplateError and turned into text by
 * parse. loadRows picks the rows, makeGrid fills the shared page layout and makes one body line
 * per detail row plus an optional total line, and prepareListReport runs these steps in order,
 * stopping at the first failure.
 */
#include "reports/engine/list_report.h"

#include <QFile>
#include <algorithm>

#include "core/numbers.h"
#include "core/report/expression.h"
#include "core/report/indian_format.h"
#include "core/report/selection_formula.h"
#include "data/schema.h"
#include "reports/engine/placeholders.h"
#include "reports/engine/report_document.h"
#include "reports/engine/report_grid.h"
#include "reports/engine/template_text.h"

namespace fc::reports {

namespace {

// The parser compares it lowercased; isListTemplate compares it as written, followed by a space.
const QString kMagic = QStringLiteral("fincaster-list");
// Most column lines a template may have; the label is not counted.
constexpr std::size_t kMaxColumns = 30;

// One printed field: its heading, the expression evaluated for each detail row, and whether the
// total line shows its sum.
struct ListColumn {
  QString caption;
  core::Expression expr;
  bool sum = false;
};

// Everything a template declares. page is shared with the grid makeGrid builds and is written by
// it; master and detail stay null until their lines are read, and an empty label or total, or an
// empty unit, marks what the template left out.
struct ListTemplate {
  std::shared_ptr<ReportTemplate> page = std::make_shared<ReportTemplate>();
  const data::TableDef* master = nullptr;
  QString masterKey;
  const data::TableDef* detail = nullptr;
  QString detailKey;
  QString order;
  QString unit;
  std::optional<ListColumn> label;
  std::vector<ListColumn> columns;
  std::optional<QString> total;
};

// The master or detail table is unknown until its line has been read.
const data::ColumnDef* columnOf(const data::TableDef* def, const QString& column) {
  return def ? data::findColumn(*def, column) : nullptr;
}

bool hasColumn(const data::TableDef* def, const QString& column) {
  return columnOf(def, column) != nullptr;
}

class Parser {
 public:
  // Decimal2 holds until a format line sets another.
  explicit Parser(ListTemplate& t) : t_(t) { t_.page->defaultFormat = NumberFormat::Decimal2; }

  void line(const TemplateLine& l) {
    // Lines with nothing on them are skipped before the marker check, so blank lines may come
    // before it.
    if (l.tokens.empty() && !l.hasExpression) return;
    if (l.tokens.empty() || l.tokens[0].quoted) fail(l, QStringLiteral("a line must begin with an element"));
    const QString word = l.tokens[0].text.toLower();
    // The first content line must be exactly two words, the marker and 1.
    if (!sawMagic_) {
      if (word != kMagic || l.tokens.size() != 2 || l.tokens[1].text != QLatin1String("1"))
        fail(l, QStringLiteral("this is not a Fincaster list template (it must begin with \"%1 1\")").arg(kMagic));
      sawMagic_ = true;
      return;
    }
    ReportTemplate& p = *t_.page;
    // A later paper, fontsize, margin, labelwidth, format, unit, master, table or total line
    // replaces the earlier value; header, footer and column lines add, and a second label fails.
    if (word == QLatin1String("paper")) {
      words(l, 3);
      const QString o = l.tokens[2].text.toLower();
      if (l.tokens[1].text.toUpper() != QLatin1String("A4") ||
          (o != QLatin1String("portrait") && o != QLatin1String("landscape")))
        fail(l, QStringLiteral("paper must be A4 portrait or A4 landscape"));
      p.landscape = o == QLatin1String("landscape");
    } else if (word == QLatin1String("fontsize")) {
      // Numeric elements take one word within a closed range, here 5 to 16 points.
      p.bodyPoints = number(l, 5, 16);
    } else if (word == QLatin1String("margin")) {
      p.marginMm = number(l, 5, 40);
    } else if (word == QLatin1String("labelwidth")) {
      p.labelWidthMm = number(l, 10, 120);
    } else if (word == QLatin1String("format")) {
      words(l, 2);
      p.defaultFormat = format(l, l.tokens[1].text);
    } else if (word == QLatin1String("unit")) {
      t_.unit = quoted(l);
    } else if (word == QLatin1String("master")) {
      // master TABLE key=COLUMN: the key must be a column of the table named on the same line.
      words(l, 3);
      t_.master = table(l, l.tokens[1].text);
      t_.masterKey = option(l, l.tokens[2].text, "key", t_.master);
    } else if (word == QLatin1String("table")) {
      // table TABLE key=COLUMN order=COLUMN: both options name columns of the detail table, in
      // this fixed order.
      words(l, 4);
      t_.detail = table(l, l.tokens[1].text);
      t_.detailKey = option(l, l.tokens[2].text, "key", t_.detail);
      t_.order = option(l, l.tokens[3].text, "order", t_.detail);
    } else if (word == QLatin1String("header") || word == QLatin1String("footer")) {
      textLine(l, word);
    } else if (word == QLatin1String("label") || word == QLatin1String("column")) {
      column(l, word);
    } else if (word == QLatin1String("total")) {
      t_.total = quoted(l);
    } else {
      fail(l, QStringLiteral("unknown element \"%1\"").arg(l.tokens[0].text));
    }
  }

  void finish() {
    // The label is tested before allColumns runs, because allColumns dereferences it.
    if (!sawMagic_) fail({}, QStringLiteral("the file is empty"));
    if (!t_.master || !t_.detail) fail({}, QStringLiteral("a list needs its \"master\" and its \"table\""));
    if (!t_.label || t_.columns.empty())
      fail({}, QStringLiteral("a list needs a \"label\" and at least one \"column\""));
    // Every field an expression reads must be a column of the detail or master table, so a
    // misspelt field fails when the template is read rather than when it prints.
    for (const ListColumn* c : allColumns())
      for (const std::string& name : c->expr.names())
        if (!knownField(QString::fromStdString(name)))
          fail({}, QStringLiteral("column \"%1\" reads the unknown field \"%2\"")
                       .arg(c->caption, QString::fromStdString(name)));
    // Header and footer placeholders may name only page fields or master columns, since only the
    // master row fills them.
    for (const TextLine& line : t_.page->header) checkPlaceholders(line.text);
    for (const TextLine& line : t_.page->footer) checkPlaceholders(line.text);
  }

 private:
  [[noreturn]] static void fail(const TemplateLine& l, const QString& why) { throw TemplateError(l.number, why); }
  // n counts the element word itself, so the message shows n minus one; a trailing expression also
  // fails.
  static void words(const TemplateLine& l, std::size_t n) {
    if (l.tokens.size() != n || l.hasExpression)
      fail(l, QStringLiteral("\"%1\" takes %2 word(s)").arg(l.tokens[0].text).arg(n - 1));
  }
  static double number(const TemplateLine& l, double low, double high) {
    words(l, 2);
    const std::optional<double> v = numberWithin(l.tokens[1].text, low, high);
    if (!v) fail(l, QStringLiteral("\"%1\" needs a number from %2 to %3").arg(l.tokens[0].text).arg(low).arg(high));
    return *v;
  }
  static QString quoted(const TemplateLine& l) {
    if (l.tokens.size() != 2 || !l.tokens[1].quoted || l.hasExpression)
      fail(l, QStringLiteral("\"%1\" needs one quoted text").arg(l.tokens[0].text));
    return l.tokens[1].text;
  }
  static NumberFormat format(const TemplateLine& l, const QString& name) {
    const QString f = name.toLower();
    if (f == QLatin1String("amount")) return NumberFormat::Amount;
    if (f == QLatin1String("decimal2")) return NumberFormat::Decimal2;
    if (f == QLatin1String("whole")) return NumberFormat::Whole;
    if (f == QLatin1String("text")) return NumberFormat::Text;
    fail(l, QStringLiteral("unknown number format \"%1\"").arg(name));
  }
  static const data::TableDef* table(const TemplateLine& l, const QString& name) {
    // Only tables that listTables offers are accepted, matched without regard to case, and the
    // schema's own spelling is what gets looked up.
    for (const char* t : listTables())
      if (name.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return data::findTable(QLatin1String(t));
    fail(l, QStringLiteral("a list has no table \"%1\"").arg(name));
  }
  // Accepts a word of the form name=COLUMN with the prefix in any case, for example KEY=loanid for
  // key; the rest must be a column of def.
  static QString option(const TemplateLine& l, const QString& word, const char* name, const data::TableDef* def) {
    const QString prefix = QLatin1String(name) + QLatin1Char('=');
    if (!word.startsWith(prefix, Qt::CaseInsensitive))
      fail(l, QStringLiteral("\"%1\" expected, not \"%2\"").arg(prefix + QStringLiteral("COLUMN"), word));
    QString column = word.mid(prefix.size());
    if (!hasColumn(def, column))
      fail(l, QStringLiteral("table \"%1\" has no column \"%2\"").arg(QLatin1String(def->name), column));
    return column;
  }
  void textLine(const TemplateLine& l, const QString& word) {
    TextLine line;
    bool haveText = false;
    // The first quoted token is the text; a second quoted one, or any unknown word, fails as an
    // unknown option. Options may stand before or after the text.
    for (std::size_t i = 1; i < l.tokens.size(); ++i) {
      const TemplateToken& tok = l.tokens[i];
      const QString w = tok.text.toLower();
      if (tok.quoted && !haveText) {
        line.text = tok.text;
        haveText = true;
      } else if (w == QLatin1String("left") && !tok.quoted) {
        line.align = Align::Left;
      } else if (w == QLatin1String("center") && !tok.quoted) {
        line.align = Align::Center;
      } else if (w == QLatin1String("right") && !tok.quoted) {
        line.align = Align::Right;
      } else if (w == QLatin1String("bold") && !tok.quoted) {
        line.bold = true;
      } else if (w.startsWith(QLatin1String("size=")) && !tok.quoted) {
        // size=N takes 5 to 24 points.
        const std::optional<double> points = numberWithin(w.mid(5), 5, 24);
        if (!points) fail(l, QStringLiteral("size must be 5 to 24"));
        line.points = *points;
      } else {
        fail(l, QStringLiteral("unknown option \"%1\"").arg(tok.text));
      }
    }
    if (!haveText || l.hasExpression) fail(l, QStringLiteral("\"%1\" needs one quoted text").arg(word));
    std::vector<TextLine>& lines = word == QLatin1String("header") ? t_.page->header : t_.page->footer;
    // Header and footer each hold at most kMaxPageTextLines lines.
    if (lines.size() >= kMaxPageTextLines)
      fail(l, QStringLiteral("a page holds at most %1 %2 lines").arg(kMaxPageTextLines).arg(word));
    lines.push_back(line);
  }
  void column(const TemplateLine& l, const QString& word) {
    ListColumn c;
    bool haveCaption = false;
    // As in textLine, the first quoted token is the caption; sum is accepted on a column, never on
    // the label.
    for (std::size_t i = 1; i < l.tokens.size(); ++i) {
      if (l.tokens[i].quoted && !haveCaption) {
        c.caption = l.tokens[i].text;
        haveCaption = true;
      } else if (!l.tokens[i].quoted && l.tokens[i].text.toLower() == QLatin1String("sum") &&
                 word == QLatin1String("column")) {
        c.sum = true;
      } else {
        fail(l, QStringLiteral("unknown option \"%1\"").arg(l.tokens[i].text));
      }
    }
    // The expression after the equals sign is required, and its parse error becomes the line's
    // error.
    if (!haveCaption || !l.hasExpression) fail(l, QStringLiteral("\"%1\" needs \"caption\" = expression").arg(word));
    std::string why;
    c.expr = core::Expression::parse(l.expression.toStdString(), &why);
    if (!c.expr.valid()) fail(l, QString::fromStdString(why));
    if (word == QLatin1String("label")) {
      if (t_.label) fail(l, QStringLiteral("one label per list"));
      t_.label = std::move(c);
    } else {
      if (t_.columns.size() >= kMaxColumns) fail(l, QStringLiteral("a list has at most %1 columns").arg(kMaxColumns));
      t_.columns.push_back(std::move(c));
    }
  }
  // The label first, then the columns in template order; label must already be set.
  std::vector<const ListColumn*> allColumns() const {
    std::vector<const ListColumn*> out{&*t_.label};
    for (const ListColumn& c : t_.columns) out.push_back(&c);
    return out;
  }
  // A bare name may be a column of either table; TABLE.COLUMN must name the detail or master
  // table, in any case, and one of its columns.
  bool knownField(const QString& name) const {
    const int dot = static_cast<int>(name.indexOf(QLatin1Char('.')));
    if (dot < 0) return hasColumn(t_.detail, name) || hasColumn(t_.master, name);
    const QString table = name.left(dot);
    for (const data::TableDef* def : {t_.detail, t_.master})
      if (table.compare(QLatin1String(def->name), Qt::CaseInsensitive) == 0) return hasColumn(def, name.mid(dot + 1));
    return false;
  }
  void checkPlaceholders(const QString& text) const {
    for (const QString& name : placeholderNames(text))
      if (!isPageField(name) && !hasColumn(t_.master, name))
        fail({}, QStringLiteral("unknown placeholder {%1}").arg(name));
  }

  ListTemplate& t_;
  bool sawMagic_ = false;
};

// Lines are numbered from 1 for error messages. On any TemplateError its text goes to error and no
// template is returned.
std::optional<ListTemplate> parse(const QString& text, QString* error) {
  ListTemplate t;
  try {
    Parser p(t);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) p.line(tokenizeTemplateLine(lines[i], i + 1));
    p.finish();
  } catch (const TemplateError& e) {
    *error = e.text();
    return std::nullopt;
  }
  return t;
}

// The chosen master, if any, and its detail rows; no master means none passed the selection.
struct ListRows {
  std::optional<core::Record> master;
  std::vector<core::Record> details;
};

// The first master row that passes the selection, and its rows in order.
std::optional<ListRows> loadRows(const ListTemplate& t, const ReportRecords& records, const core::SelectionFormula& f,
                                 QString* error) {
  // Both tables must be among the records; the message names the detail table when only it is
  // absent, otherwise the master.
  const std::vector<core::Record>* masters = records.table(QLatin1String(t.master->name));
  const std::vector<core::Record>* details = records.table(QLatin1String(t.detail->name));
  if (!masters || !details) {
    *error = QStringLiteral("The schedule has no rows of the table \"%1\" to print. Print the schedule again.")
                 .arg(QLatin1String(masters ? t.detail->name : t.master->name));
    return std::nullopt;
  }
  ListRows rows;
  // Only the first passing master is kept; later ones are ignored.
  for (const core::Record& r : *masters)
    if (!rows.master && core::passes(f, t.master->name, r)) rows.master = r;
  if (rows.master) {
    // A detail belongs to the master when its key column equals the master's key as a number, and
    // it must pass the selection as well.
    const double key = rows.master->number(t.masterKey.toStdString());
    for (const core::Record& r : *details)
      if (r.number(t.detailKey.toStdString()) == key && core::passes(f, t.detail->name, r)) rows.details.push_back(r);
    // stable_sort keeps the records' own order among rows with equal order values.
    std::stable_sort(rows.details.begin(), rows.details.end(), [&](const core::Record& a, const core::Record& b) {
      return a.number(t.order.toStdString()) < b.number(t.order.toStdString());
    });
  }
  return rows;
}

// The master's own placeholders are filled here, whole-number columns without
// decimals and other numbers with two; the document fills the page numbers.
QString fillMaster(const QString& text, const ListTemplate& t, const core::Record& master) {
  return fillPlaceholders(text, [&](const QString& name) -> QString {
    const data::ColumnDef* column = columnOf(t.master, name);
    // Names that are not master columns, such as page or pages, go back in braces for the document
    // to fill later.
    if (!column) return QLatin1Char('{') + name + QLatin1Char('}');
    const core::Value& v = master.value(column->name);
    const double* d = std::get_if<double>(&v);
    // A real column prints with two decimals in Indian grouping; anything else as its trimmed
    // text.
    if (d && column->type == data::ColType::Real) return QString::fromStdString(core::formatIndian(*d, 2));
    return valueText(v).trimmed();
  });
}

// The list's fields become the document's columns and its rows the lines.
ReportGrid makeGrid(ListTemplate& t, const ListRows& rows) {
  // Writes into the template's shared page, so the grid and the ListTemplate see one layout, and
  // the header and footer text is replaced by its filled form.
  std::shared_ptr<ReportTemplate> page = t.page;
  page->columnsPerPage = static_cast<int>(t.columns.size());
  page->labelHeading = t.label->caption;
  page->columnHeadings = {TextLine{{}, Align::Center, true, 0}};
  for (TextLine& line : page->header) line.text = fillMaster(line.text, t, *rows.master);
  for (TextLine& line : page->footer) line.text = fillMaster(line.text, t, *rows.master);

  // Resolves a field for one detail row: MASTER.COLUMN reads the master row, any other
  // TABLE.COLUMN reads the detail row, and a bare name reads the detail row when the detail table
  // has that column, otherwise the master.
  auto lookupIn = [&](const core::Record& detail) {
    return [&](std::string_view name) -> core::Value {
      const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
      const int dot = static_cast<int>(n.indexOf(QLatin1Char('.')));
      if (dot > 0) {
        const std::string column = n.mid(dot + 1).toStdString();
        return n.left(dot).compare(QLatin1String(t.master->name), Qt::CaseInsensitive) == 0 ? rows.master->value(column)
                                                                                            : detail.value(column);
      }
      return hasColumn(t.detail, n) ? detail.value(name) : rows.master->value(name);
    };
  };

  const std::size_t n = t.columns.size();
  std::vector<std::vector<core::Value>> values;
  std::vector<double> sums(n, 0.0);
  // Each detail row becomes a body element with its label and a line of column values; every
  // column's value is added into its running sum through valueNumber, whether or not the column is
  // marked sum.
  for (const core::Record& r : rows.details) {
    Element e;
    e.kind = ElementKind::Row;
    e.format = page->defaultFormat;
    e.label = valueText(t.label->expr.evaluate(lookupIn(r)));
    page->body.push_back(std::move(e));
    std::vector<core::Value> line;
    for (std::size_t c = 0; c < n; ++c) {
      line.push_back(t.columns[c].expr.evaluate(lookupIn(r)));
      sums[c] += core::valueNumber(line.back());
    }
    values.push_back(std::move(line));
  }
  // The total line is bold with the total text as its label; summed columns show the sum rounded
  // half to even at two places, the others an empty text.
  if (t.total) {
    Element e;
    e.kind = ElementKind::Row;
    e.bold = true;
    e.format = page->defaultFormat;
    e.label = *t.total;
    page->body.push_back(std::move(e));
    std::vector<core::Value> line;
    for (std::size_t c = 0; c < n; ++c)
      line.push_back(t.columns[c].sum ? core::Value{core::roundHalfEven(sums[c], 2)} : core::Value{std::string()});
    values.push_back(std::move(line));
  }

  ReportGrid g;
  g.layout = page;
  // The master record stands as the grid's company row, so the preview can name an export after
  // its cmpname.
  g.data.company = *rows.master;
  g.data.columns.resize(n);
  g.figr = 1;
  // Without a unit of its own, a list of a company's figures is in the company's unit.
  g.amountUnit = t.unit.isEmpty() ? amountUnitText(QString::fromStdString(rows.master->text("amtin"))) : t.unit;
  for (const ListColumn& c : t.columns) {
    g.headings.push_back(QStringList{c.caption});
    g.categories.push_back(c.caption);
  }
  // Body elements and value lines pair by index, which holds because body is empty until makeGrid;
  // the pointers are taken only after the last push_back, so no later growth of body can move
  // them.
  for (std::size_t i = 0; i < values.size(); ++i) g.rows.push_back({&page->body[i], std::move(values[i]), {}});
  return g;
}

}  // namespace

// Decides on the first line that is neither blank nor a # comment, reading at most 4096 bytes of
// it; an unreadable file, or one with no such line, is not a list template.
bool isListTemplate(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine(4096)).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    return line.startsWith(kMagic + QLatin1Char(' '));
  }
  return false;
}

// Runs the same parse as printing; a failure is wrapped with the path by templateRefusal.
QString checkListTemplate(const QString& text, const QString& path) {
  QString error;
  return parse(text, &error) ? QString() : templateRefusal(path, error);
}

PreparedReport prepareListReport(const QString& templatePath, const ReportRecords& records,
                                 const QString& selectionFormula, const QString& title) {
  QString error;
  // Each step below returns its message with no document at the first failure.
  const std::optional<QString> text = readTemplateText(templatePath, &error);
  if (!text) return {nullptr, error};
  std::optional<ListTemplate> t = parse(*text, &error);
  if (!t) return {nullptr, templateRefusal(templatePath, error)};

  std::string why;
  const std::optional<core::SelectionFormula> formula =
      core::parseSelectionFormula(selectionFormula.toStdString(), &why);
  if (!formula)
    return {nullptr, QStringLiteral("The record selection formula cannot be read: %1.\n%2")
                         .arg(QString::fromStdString(why), selectionFormula)};
  // Every term of the selection formula must name a column of the master or detail table; a term
  // on any other table is refused before rows are loaded.
  for (const core::Comparison& c : formula->terms) {
    const QString table = QString::fromStdString(c.table);
    const data::TableDef* def = nullptr;
    for (const data::TableDef* d : {t->master, t->detail})
      if (table.compare(QLatin1String(d->name), Qt::CaseInsensitive) == 0) def = d;
    if (!def || !hasColumn(def, QString::fromStdString(c.column)))
      return {nullptr, QStringLiteral("The record selection formula names the field \"%1.%2\", which this list does "
                                      "not read.")
                           .arg(table, QString::fromStdString(c.column))};
  }
  const std::optional<ListRows> rows = loadRows(*t, records, *formula, &error);
  if (!rows) return {nullptr, error};
  // No master passing the selection, or a master with no detail rows, leaves nothing to print.
  if (!rows->master || rows->details.empty())
    return {nullptr, QStringLiteral("The schedule has no rows for this selection. Print it again.")};
  auto document = std::make_shared<const ReportDocument>(makeGrid(*t, *rows), title);
  // The document's own layout check can still refuse the template after the rows are built.
  if (!document->layoutError().isEmpty()) return {nullptr, templateRefusal(templatePath, document->layoutError())};
  return {document, {}};
}

}  // namespace fc::reports
