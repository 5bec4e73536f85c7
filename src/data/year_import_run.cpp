/*
 * Builds a year's import for a company in steps the caller takes in turn. startingMapping lays the
 * company's remembered mapping over the file's default one, and computeImport turns the mapped
 * ledgers into the three statements, using the company's unit and its stored operating statement
 * of the year before. storedStatements then reads the rows the import would replace, and
 * importedVersions and storedFigureLines turn those into versions and readable lines. writeImport
 * writes the result. Each StoredStatement points into the YearImport given to storedStatements, so
 * that import must outlive the list.
 */
#include "data/year_import_run.h"

#include <cmath>

#include "core/import/import_preview.h"
#include "core/import/mapping_file.h"
#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "data/import_mapping_table.h"
#include "data/imported_year.h"
#include "data/schema.h"
#include "data/yearly_table.h"

namespace fc::data {

namespace imp = core::import;
namespace st = core::statements;

StartingMapping startingMapping(const QSqlDatabase& db, int cmpno, const imp::LedgerFile& file) {
  StartingMapping out{imp::withDefaults(file.ledgers), {}};
  const auto remembered = rememberedMapping(db, cmpno);
  // With no remembered mapping the defaults stand and `fresh` stays empty, so new ledgers are
  // reported only when the company has imported before.
  if (remembered.empty()) return out;
  imp::applyMapping(out.ledgers, remembered);  // what it names that the books no longer hold is of no matter
  // Ledgers still marked byDefault after the remembered mapping is applied are those it did not
  // name.
  for (const imp::MappedLedger& m : out.ledgers)
    if (m.byDefault) out.fresh.push_back(m.ledger.name);
  return out;
}

imp::YearImport computeImport(const QSqlDatabase& db, const Company& company, int year,
                              const std::vector<imp::MappedLedger>& ledgers, const ImportAmounts& amounts) {
  imp::YearImportInput in;
  in.cmpno = company.cmpno;
  in.year = year;
  in.cyear = company.cyear;
  in.rupeesPerUnit = imp::rupeesPerUnit(company.amtin.toStdString());
  in.closingStock = amounts.closingStock;
  in.instalmentsDue = amounts.instalmentsDue;
  const std::optional<Row> previous =
      YearlyTable(db, QStringLiteral("OPRSTAT")).row(company.cmpno, year - 1, QStringLiteral("A"));
  // previousRecord must live until importYear returns, because in.previousOprstat points at it;
  // with no stored "A" row for year - 1 the pointer is null.
  const std::optional<core::Record> previousRecord = previous ? std::optional(toRecord(*previous)) : std::nullopt;
  in.previousOprstat = previousRecord ? &*previousRecord : nullptr;
  return imp::importYear(ledgers, in);
}

std::vector<StoredStatement> storedStatements(const QSqlDatabase& db, int cmpno, int year, const imp::YearImport& y) {
  std::vector<StoredStatement> out = {{&st::operatingStatement(), {}, &y.oprstat},
                                      {&st::liabilities(), {}, &y.liabilities},
                                      {&st::assets(), {}, &y.assets}};
  // Each statement's stored "A" row of the same year, when there is one, fills `stored` and the
  // version read with it; without one the statement keeps no record and version 0.
  for (StoredStatement& s : out)
    if (const auto row = YearlyTable(db, QString::fromStdString(s.def->table)).row(cmpno, year, QStringLiteral("A"))) {
      s.stored = toRecord(*row);
      s.version = static_cast<qint64>(row->number(QLatin1String(kRowVersion)));
    }
  return out;
}

LoadedVersions importedVersions(const std::vector<StoredStatement>& statements, int cmpno, int year) {
  LoadedVersions out;
  for (const StoredStatement& s : statements)
    if (s.stored) out.set({QString::fromStdString(s.def->table), cmpno, year, QStringLiteral("A")}, s.version);
  return out;
}

QStringList storedFigureLines(const std::vector<StoredStatement>& statements) {
  QStringList out;
  for (const StoredStatement& s : statements) {
    if (!s.stored) continue;
    QStringList lines;
    for (const imp::PreviewLine& l : imp::previewLines(*s.def, &*s.stored, *s.imported))
      if (!l.total && std::fabs(l.before) >= 0.005) lines << QString::fromStdString(l.caption).simplified();
    out << QStringLiteral("%1: %2").arg(QString::fromStdString(s.def->caption), lines.isEmpty()
                                                                                    ? QStringLiteral("a row of zeros")
                                                                                    : lines.join(QStringLiteral("; ")));
  }
  return out;
}

void writeImport(const QSqlDatabase& db, int cmpno, int year, const imp::YearImport& y,
                 const std::vector<imp::MappedLedger>& ledgers, SaveGuard* guard) {
  // The rows go in the order operating statement, liabilities, assets. Remembering the mapping is
  // passed as a callback, so writeImportedYear decides when it runs relative to the rows.
  writeImportedYear(
      db, cmpno, year, {toRow(y.oprstat), toRow(y.liabilities), toRow(y.assets)},
      [&] { rememberMapping(db, cmpno, ledgers); }, guard);
}

}  // namespace fc::data
