#include "core/statements/year_rows.h"

namespace fc::core {

const Record* rowOfYear(const std::vector<Record>& rows, int year) {
  for (const Record& r : rows)
    if (r.number("year1") == year) return &r;
  return nullptr;
}

const Record& emptyRecord() {
  static const Record empty;
  return empty;
}

const Record& rowOrEmpty(const std::vector<Record>& rows, int year) {
  const Record* r = rowOfYear(rows, year);
  return r ? *r : emptyRecord();
}

}  // namespace fc::core
