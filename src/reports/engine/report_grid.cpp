#include "reports/engine/report_grid.h"

#include <QHash>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/numbers.h"
#include "core/report/indian_format.h"
#include "data/company_table.h"

namespace fc::reports {

namespace {

bool numericText(const std::string& s, double* out) {
  bool ok = false;
  const double v = QString::fromStdString(s).trimmed().toDouble(&ok);
  if (ok) *out = v;
  return ok;
}

// The number a figure stands for when it is printed as one: a number, a text
// holding just a number (the norms), or no row that year (0). False for texts.
bool figureNumber(const core::Value& v, double* out) {
  *out = 0;
  if (const double* d = std::get_if<double>(&v)) {
    *out = *d;
    return true;
  }
  if (const std::string* s = std::get_if<std::string>(&v)) return numericText(*s, out);
  return true;
}

bool isNonFinite(const core::Value& v) {
  double number = 0;
  return figureNumber(v, &number) && !core::isPrintableNumber(number);
}

}  // namespace

int formatDecimals(NumberFormat format, int figr) {
  switch (format) {
    case NumberFormat::Amount:
      return figr == 1 ? 2 : 0;
    case NumberFormat::Decimal2:
    case NumberFormat::Percent:
      return 2;
    case NumberFormat::Whole:
      return 0;
    case NumberFormat::Text:
      return -1;
  }
  return 2;
}

QString formatValue(const core::Value& v, NumberFormat format, int figr) {
  if (isNonFinite(v)) return {};  // never "inf", never a made-up 0
  if (format == NumberFormat::Text) return valueText(v);
  double number = 0;
  if (!figureNumber(v, &number)) return valueText(v);
  QString text = QString::fromStdString(core::formatIndian(number, formatDecimals(format, figr)));
  if (format == NumberFormat::Percent) text += QLatin1Char('%');
  return text;
}

ExportCell exportCell(const core::Value& v, NumberFormat format, int figr) {
  const int decimals = formatDecimals(format, figr);
  double number = 0;
  if (decimals < 0 || !figureNumber(v, &number)) {
    const QString text = formatValue(v, format, figr);
    return text.isEmpty() ? ExportCell{} : ExportCell{ExportCell::Text, 0, text};
  }
  if (!core::isPrintableNumber(number)) return {};
  // The cell holds the decimal the print shows, read back from its text, so a
  // spreadsheet neither rounds a half the other way nor shows binary noise.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, core::roundHalfEven(number, decimals));
  double printed = std::strtod(text, nullptr);
  if (printed == 0.0) printed = 0.0;  // no "-0"
  return {ExportCell::Number, printed, {}};
}

std::vector<NonFiniteFigure> nonFiniteFigures(const ReportGrid& g) {
  std::vector<NonFiniteFigure> out;
  auto year = [&](std::size_t c) {
    return c < g.headings.size() && !g.headings[c].isEmpty() ? g.headings[c].join(QLatin1Char(' ')).simplified()
                                                             : g.categories[c];
  };
  for (const GridRow& r : g.rows) {
    const Element& e = *r.element;
    if (e.kind == ElementKind::Row) {
      for (std::size_t c = 0; c < r.values.size(); ++c)
        if (isNonFinite(r.values[c])) out.push_back({e.label, year(c)});
    } else if (e.kind == ElementKind::Chart) {
      for (std::size_t s = 0; s < r.series.size(); ++s)
        for (std::size_t c = 0; c < r.series[s].size(); ++c)
          if (!core::isPrintableNumber(r.series[s][c]) && !r.isTextGap(s, c))
            out.push_back({e.series[s].label, year(c)});
    }
  }
  return out;
}

QString amountUnitText(const QString& letter) {
  const QString word = data::amountUnitWord(letter.trimmed().toUpper());
  return word.isEmpty() ? letter.trimmed() : word;
}

QString amountsHeading(const QString& unitWord) {
  if (unitWord.isEmpty()) return {};
  for (const char* letter : {"T", "L", "C"})
    if (unitWord == data::amountUnitWord(QLatin1String(letter))) return QStringLiteral("(Rs. in %1)").arg(unitWord);
  return QStringLiteral("(Amounts in %1)").arg(unitWord);
}

QString valueText(const core::Value& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) return QString::fromStdString(*s);
  if (const double* d = std::get_if<double>(&v))
    return core::isPrintableNumber(*d) ? QString::fromStdString(core::numberToText(*d)) : QString();
  return {};
}

ReportGrid evaluate(std::shared_ptr<const ReportTemplate> t, ReportData data) {
  ReportGrid g;
  g.layout = t;
  g.data = std::move(data);
  // 1 means two decimals and any other value whole units: a stored figr
  // that is no whole number (NaN, a huge one) is just another value.
  g.figr = g.data.company.number("figr") == 1 ? 1 : 0;
  g.amountUnit = amountUnitText(QString::fromStdString(g.data.company.text("amtin")));

  const std::size_t n = g.data.columns.size();
  std::vector<QHash<QString, core::Value>> named(n);
  for (std::size_t c = 0; c < n; ++c) {
    const ReportColumn& column = g.data.columns[c];
    auto lookup = [&](std::string_view name) { return fieldValue(*t, g.data, column, name); };
    QStringList lines;
    for (const core::Expression& e : t->columnHeadingExprs) lines << valueText(e.evaluate(lookup));
    g.headings.push_back(lines);
    const auto driving = column.records.find(t->tables.front().name.toLower());
    const QString year = driving == column.records.end()
                             ? QString()
                             : QString::fromStdString(driving->second.text(t->tables.front().yearColumn.toStdString()));
    g.categories.push_back(lines.isEmpty() ? year : lines.first());
  }

  auto lookupFor = [&](std::size_t c) {
    return [&, c](std::string_view name) -> core::Value {
      const auto it = named[c].constFind(QString::fromUtf8(name.data(), qsizetype(name.size())).toLower());
      if (it != named[c].constEnd()) return *it;
      return fieldValue(*t, g.data, g.data.columns[c], name);
    };
  };
  // Conditions read the first year's figures (company options such as the
  // method in CMPINFO): a section is printed or left out as a whole.
  std::vector<bool> shown;
  for (const Element& e : t->body) {
    if (e.kind == ElementKind::If) {
      const bool parentShown = shown.empty() || shown.back();
      shown.push_back(parentShown && n > 0 && e.expr.number(lookupFor(0)) != 0);
      continue;
    }
    if (e.kind == ElementKind::EndIf) {
      shown.pop_back();
      continue;
    }
    if (!shown.empty() && !shown.back()) continue;
    GridRow row;
    row.element = &e;
    if (e.kind == ElementKind::Row) {
      for (std::size_t c = 0; c < n; ++c) {
        core::Value v = e.expr.evaluate(lookupFor(c));
        if (!e.name.isEmpty()) named[c].insert(e.name.toLower(), v);
        row.values.push_back(std::move(v));
      }
      if (e.hidden) continue;
    } else if (e.kind == ElementKind::Chart) {
      for (const ChartSeries& s : e.series) {
        std::vector<double> figures;
        for (std::size_t c = 0; c < n; ++c) {
          // A text that is no number ("NEGATIVE", "n.a.") has no height: the
          // chart leaves a gap rather than plot it as 0.
          const core::Value v = s.expr.evaluate(lookupFor(c));
          double figure = core::valueNumber(v);
          if (double unused = 0; !figureNumber(v, &unused)) {
            figure = std::numeric_limits<double>::quiet_NaN();
            row.textGaps.push_back({row.series.size(), c});
          }
          figures.push_back(figure);
        }
        row.series.push_back(std::move(figures));
      }
    }
    g.rows.push_back(std::move(row));
  }
  return g;
}

}  // namespace fc::reports
