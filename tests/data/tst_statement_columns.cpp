// Every statement definition stores exactly the figure columns of its table in
// the schema, spelled as the schema spells them, and reads only columns that
// exist from the other table; every table's declared figure keys are its
// schema columns.
#include <algorithm>

#include "core/statements/assets.h"
#include "core/statements/extra_info.h"
#include "core/statements/figure_tables.h"
#include "core/statements/liabilities.h"
#include "core/statements/norms_peak.h"
#include "core/statements/operating_statement.h"
#include "data/schema.h"
#include "support/test_main.h"

using namespace fc;
using core::statements::StatementDef;

Q_DECLARE_METATYPE(const StatementDef*)

namespace {

// The columns every yearly table keys its rows with, and those saying which
// change of a row is stored; the definitions leave them to the rows.
bool isKey(const QString& name) {
  for (const char* k : {"cmpno", "year1", "AYEAR", "AMTPER", data::kRowVersion, data::kChangedBy, data::kChangedAt})
    if (name.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QStringList sorted(const std::vector<std::string>& names) {
  QStringList out;
  for (const std::string& n : names) out << QString::fromStdString(n);
  out.sort();
  return out;
}

QStringList declared(const QString& table) {
  std::vector<std::string> names;
  for (std::string_view c : core::declaredFigures(table.toStdString())) names.emplace_back(c);
  return sorted(names);
}

// The schema's columns of a table other than the row keys (and those listed).
QStringList schemaFigures(const QString& table, const QStringList& alsoLeftOut = {}) {
  QStringList out;
  for (const data::ColumnDef& c : data::findTable(table)->columns) {
    const QString name = QLatin1String(c.name);
    if (!isKey(name) && !alsoLeftOut.contains(name, Qt::CaseInsensitive)) out << name;
  }
  out.sort();
  return out;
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

  void declaredFiguresAreTheSchemas_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("notFigures");
    for (const char* t : {"OPRSTAT", "LIABILITIES", "ASSETS", "ExtraInfo", "SACalArea"})
      QTest::newRow(t) << QString::fromLatin1(t) << QStringList();
    QTest::newRow("NormPeak") << QStringLiteral("NormPeak") << QStringList{QStringLiteral("year")};
    QTest::newRow("BreakEven") << QStringLiteral("BreakEven") << QStringList{QStringLiteral("cmpname")};
  }

  void declaredFiguresAreTheSchemas() {
    QFETCH(QString, table);
    QFETCH(QStringList, notFigures);
    QVERIFY(data::findTable(table));
    QCOMPARE(declared(table), schemaFigures(table, notFigures));
  }

  // The input screens store every declared figure of their table, and no other.
  void definitionsStoreTheDeclaredFigures() {
    using namespace core::statements;
    for (const StatementDef* def : {&operatingStatement(), &liabilities(), &assets()})
      QCOMPARE(sorted(def->storedColumns()), declared(QString::fromStdString(def->table)));
    QCOMPARE(sorted(extraInformation().storedColumns()), declared(QStringLiteral("ExtraInfo")));
    std::vector<std::string> norms;
    for (const NormFigure& f : normsAndPeakLevels().figures) norms.push_back(f.column);
    QCOMPARE(sorted(norms), declared(QStringLiteral("NormPeak")));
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
