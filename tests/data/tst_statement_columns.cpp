// Every statement definition stores exactly the figure columns of its table in
// the schema, spelled as the schema spells them, and reads only columns that
// exist from the other table.
#include <algorithm>

#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "data/schema.h"
#include "support/test_main.h"

using namespace fc;
using core::statements::StatementDef;

Q_DECLARE_METATYPE(const StatementDef*)

namespace {

// The columns every yearly table keys its rows with; the definitions leave them to the rows.
bool isKey(const QString& name) {
  for (const char* k : {"cmpno", "year1", "AYEAR", "AMTPER"})
    if (name.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

class TstStatementColumns : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void storedColumnsAreTheSchemas_data() {
    QTest::addColumn<const StatementDef*>("def");
    QTest::newRow("OPRSTAT") << &core::statements::operatingStatement();
    QTest::newRow("LIABILITIES") << &core::statements::liabilities();
    QTest::newRow("ASSETS") << &core::statements::assets();
  }

  void storedColumnsAreTheSchemas() {
    QFETCH(const StatementDef*, def);
    const data::TableDef* table = data::findTable(QString::fromStdString(def->table));
    QVERIFY(table);
    QStringList schema;
    for (const data::ColumnDef& c : table->columns)
      if (!isKey(QLatin1String(c.name))) schema << QLatin1String(c.name);
    QStringList stored;
    for (const std::string& c : def->storedColumns()) stored << QString::fromStdString(c);
    schema.sort();
    stored.sort();
    QCOMPARE(stored, schema);
  }

  void otherColumnsExist_data() { storedColumnsAreTheSchemas_data(); }

  void otherColumnsExist() {
    QFETCH(const StatementDef*, def);
    if (def->otherTable.empty()) return;
    const data::TableDef* table = data::findTable(QString::fromStdString(def->otherTable));
    QVERIFY(table);
    for (const std::string& column : def->otherColumns) {
      const bool found = std::any_of(table->columns.begin(), table->columns.end(), [&](const data::ColumnDef& c) {
        return QString::fromLatin1(c.name).compare(QString::fromStdString(column), Qt::CaseInsensitive) == 0;
      });
      QVERIFY2(found, column.c_str());
    }
  }
};

FC_TEST_MAIN(TstStatementColumns)
#include "tst_statement_columns.moc"
