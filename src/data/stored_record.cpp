#include "data/stored_record.h"

#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "core/numbers.h"
#include "data/schema.h"

namespace fc::data {

namespace {

// The texts SQLite takes for a number in a column of number type: a decimal
// literal, blanks around it allowed. Anything else stays text ("NEGATIVE").
std::optional<double> numberLiteral(const std::string& text) {
  static const QRegularExpression literal(
      QStringLiteral("^\\s*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*$"));
  if (!literal.match(QString::fromStdString(text)).hasMatch()) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

// A number as SQLite writes it into a text column: 15 significant digits and
// at least one digit after the point ("5.0", "1.0e+20", "Inf").
std::string sqliteText(double v) {
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string s(buf);
  const std::size_t e = s.find('e');
  const std::string mantissa = s.substr(0, e);
  if (mantissa.find('.') == std::string::npos) s.insert(e == std::string::npos ? s.size() : e, ".0");
  return s;
}

// A text as the print reads it: one spelling an infinity or NaN is that number.
core::Value readText(std::string text) {
  if (const std::optional<double> spelled = core::nonFiniteSpelling(text)) return *spelled;
  return text;
}

core::Value stored(ColType type, const core::Value& v) {
  if (const double* d = std::get_if<double>(&v)) {
    if (std::isnan(*d)) return std::monostate{};
    if (type == ColType::Text) return readText(sqliteText(*d == 0 ? 0.0 : *d));
    return *d == 0 ? 0.0 : *d;  // a whole-number figure is kept as an integer, which has no -0
  }
  if (const std::string* s = std::get_if<std::string>(&v)) {
    if (type != ColType::Text)
      if (const std::optional<double> n = numberLiteral(*s)) return *n == 0 ? 0.0 : *n;
    return readText(*s);
  }
  return std::monostate{};
}

}  // namespace

core::Record storedRecord(const TableDef& table, const core::Record& record) {
  core::Record out;
  for (const ColumnDef& c : table.columns) out.set(c.name, stored(c.type, record.value(c.name)));
  return out;
}

}  // namespace fc::data
