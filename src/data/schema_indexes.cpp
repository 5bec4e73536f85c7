// The indexes of the main database, declared beside its tables (schema.h).
#include "data/schema.h"

namespace fc::data {

// Every screen and report reads one company's rows at a time; the tables keyed
// by company alone already have their primary key for that.
const std::vector<IndexDef>& schemaIndexes() {
  static const std::vector<IndexDef> indexes = [] {
    std::vector<IndexDef> out;
    for (const TableDef& t : schemaTables()) {
      if (!t.primaryKey.empty() || !findColumn(t, QStringLiteral("cmpno"))) continue;
      out.push_back(
          {QStringLiteral("ix_%1_cmpno").arg(QLatin1String(t.name)), QLatin1String(t.name), QStringLiteral("cmpno")});
    }
    return out;
  }();
  return indexes;
}

}  // namespace fc::data
