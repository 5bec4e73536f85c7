/*
 * Looks up, reads and sets a Row's columns by a linear search that ignores case, and converts
 * between Row and core::Record. Numbers come through toNumber, which passes numeric QVariants
 * through and sends every other value to the text-to-number rule. toRecord and toRow map NULL to
 * monostate and back, text to string and other values to double.
 */
#include "data/row.h"

#include "core/numbers.h"

namespace fc::data {

QVariant Row::value(const QString& column) const {
  for (const auto& [name, v] : columns_)
    if (name.compare(column, Qt::CaseInsensitive) == 0) return v;
  return {};
}

double Row::number(const QString& column) const {
  return toNumber(value(column));
}

QString Row::text(const QString& column) const {
  const QVariant v = value(column);
  return v.isNull() ? QString() : v.toString();
}

bool Row::has(const QString& column) const {
  for (const auto& c : columns_)
    if (c.first.compare(column, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void Row::set(const QString& column, const QVariant& value) {
  for (auto& c : columns_) {
    if (c.first.compare(column, Qt::CaseInsensitive) == 0) {
      c.second = value;
      return;
    }
  }
  // No spelling matched, so the column goes at the end under the spelling given here, keeping the
  // order in which columns were first set.
  columns_.emplace_back(column, value);
}

double toNumber(const QVariant& v) {
  // A missing column (invalid) and a NULL both count as 0.
  if (v.isNull() || !v.isValid()) return 0.0;
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return v.toDouble();
    default:
      return fc::core::textToNumber(v.toString().toStdString());
  }
}

}  // namespace fc::data

#include "core/record.h"

namespace fc::data {

core::Record toRecord(const Row& row) {
  core::Record r;
  for (const auto& [name, v] : row.columns()) {
    if (v.isNull() || !v.isValid())
      r.set(name.toStdString(), std::monostate{});
    else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
      r.set(name.toStdString(), v.toString().toStdString());
    else
      r.set(name.toStdString(), v.toDouble());
  }
  return r;
}

Row toRow(const core::Record& record) {
  Row r;
  for (const auto& [name, v] : record.values()) {
    const QString n = QString::fromStdString(name);
    if (const double* d = std::get_if<double>(&v))
      r.set(n, *d);
    else if (const std::string* s = std::get_if<std::string>(&v))
      r.set(n, QString::fromStdString(*s));
    else
      r.set(n, QVariant());
  }
  return r;
}

}  // namespace fc::data
