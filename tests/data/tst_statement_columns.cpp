// Every column a statement definition stores exists in its table of the schema.
#include "core/statements/operating_statement.h"
#include "data/schema.h"
#include "support/test_main.h"

using namespace fc;

class TstStatementColumns : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void storedColumnsExist() {
    for (const core::statements::StatementDef* def : {&core::statements::operatingStatement()}) check(def);
  }

 private:
  void check(const core::statements::StatementDef* def) {
    const data::TableDef* table = data::findTable(QString::fromStdString(def->table));
    QVERIFY(table);
    for (const std::string& column : def->storedColumns()) {
      bool found = false;
      for (const data::ColumnDef& c : table->columns)
        found = found || QString::fromLatin1(c.name).compare(QString::fromStdString(column), Qt::CaseInsensitive) == 0;
      QVERIFY2(found, column.c_str());
    }
  }
};

FC_TEST_MAIN(TstStatementColumns)
#include "tst_statement_columns.moc"
