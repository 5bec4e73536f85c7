#pragma once
// One stored row, its columns found without regard to case (files written by
// older versions spell cmpno, CMPNO and CmpNo alike).
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace fc::data {

class Row {
 public:
  // The value of a column, or an invalid QVariant when the row has no such column.
  QVariant value(const QString& column) const;
  // Numeric value by the text-to-number rule; text such as "3" reads as 3, NULL as 0.
  double number(const QString& column) const;
  QString text(const QString& column) const;
  bool has(const QString& column) const;

  // Sets a column, replacing a value under any spelling of its name.
  void set(const QString& column, const QVariant& value);

  const std::vector<std::pair<QString, QVariant>>& columns() const { return columns_; }

 private:
  std::vector<std::pair<QString, QVariant>> columns_;
};

// Number of a stored value: numbers as they are, texts by the text-to-number rule.
double toNumber(const QVariant& v);

}  // namespace fc::data

namespace fc::core {
class Record;
}

namespace fc::data {
// Moves rows between the data layer and the computations.
core::Record toRecord(const Row& row);
Row toRow(const core::Record& record);
}  // namespace fc::data
