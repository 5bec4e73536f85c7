#include "data/row.h"

#include "core/numbers.h"

namespace fc::data {

QVariant Row::value(const QString& column) const {
  for (const auto& [name, v] : columns_)
    if (name.compare(column, Qt::CaseInsensitive) == 0) return v;
  return {};
}

double Row::number(const QString& column) const { return toNumber(value(column)); }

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
  columns_.emplace_back(column, value);
}

double toNumber(const QVariant& v) {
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
