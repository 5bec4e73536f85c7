#include "cli/import_command.h"

#include <cmath>

#include "core/import/import_file.h"
#include "core/import/import_preview.h"
#include "core/import/mapping_file.h"
#include "core/import/year_import.h"
#include "core/numbers.h"
#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "data/company_table.h"
#include "data/import_mapping_table.h"
#include "data/imported_year.h"
#include "data/yearly_table.h"

namespace fc::cli {

namespace {

namespace imp = core::import;
namespace st = core::statements;

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

QString amount(double v) {
  return q(core::formatAmount(v));
}

void printPreview(QTextStream& out, const st::StatementDef& def, const std::optional<data::Row>& before,
                  const core::Record& after) {
  const std::optional<core::Record> stored = before ? std::optional(data::toRecord(*before)) : std::nullopt;
  out << "\n" << q(def.caption) << " (stored -> imported)\n";
  for (const imp::PreviewLine& l : imp::previewLines(def, stored ? &*stored : nullptr, after))
    out << (l.total ? "  = " : "    ") << q(l.caption) << ": " << amount(l.before) << " -> " << amount(l.after) << "\n";
}

// The defaults, then the mapping the company's last import used (a ledger it
// does not name is new, and told), then the mapping file's lines.
std::vector<imp::MappedLedger> mappedLedgers(const QSqlDatabase& db, const ImportRequest& r, QTextStream& out,
                                             QTextStream& err) {
  const imp::LedgerFile file = imp::readLedgerFile(r.file);
  for (const std::string& w : file.warnings) err << "Warning: " << q(w) << "\n";
  std::vector<imp::MappedLedger> ledgers = imp::withDefaults(file.ledgers);
  const auto remembered = data::rememberedMapping(db, r.cmpno);
  if (!remembered.empty()) {
    imp::applyMapping(ledgers, remembered);  // what it names that the books no longer hold is of no matter
    for (const imp::MappedLedger& m : ledgers)
      if (m.byDefault)
        out << "New ledger: " << q(m.ledger.name) << " -> " << q(imp::lineText(m.target)) << " (by default)\n";
  }
  if (!r.mapFile.isEmpty()) {
    const auto map = imp::readMappingCsv(imp::importBytes(r.mapFile));
    for (const std::string& name : imp::applyMapping(ledgers, map))
      err << "Warning: the mapping names \"" << q(name) << "\", which the file does not hold.\n";
  }
  return ledgers;
}

}  // namespace

int importYear(const QSqlDatabase& db, const ImportRequest& r, QTextStream& out, QTextStream& err) {
  const std::optional<data::Company> company = data::CompanyTable(db).find(r.cmpno);
  if (!company) {
    err << "There is no company " << r.cmpno << ".\n";
    return 1;
  }
  imp::YearImportInput in;
  in.cmpno = r.cmpno;
  in.year = r.year;
  in.cyear = company->cyear;
  in.rupeesPerUnit = imp::rupeesPerUnit(company->amtin.toStdString());
  if (in.rupeesPerUnit == 0) {
    err << "The company's amount unit \"" << company->amtin << "\" is none of thousands, lacs or crores.\n";
    return 1;
  }
  in.closingStock = r.closingStock;
  const std::optional<data::Row> previous =
      data::YearlyTable(db, QStringLiteral("OPRSTAT")).row(r.cmpno, r.year - 1, QStringLiteral("A"));
  const std::optional<core::Record> previousRecord = previous ? std::optional(data::toRecord(*previous)) : std::nullopt;
  in.previousOprstat = previousRecord ? &*previousRecord : nullptr;

  std::vector<imp::MappedLedger> ledgers;
  try {
    ledgers = mappedLedgers(db, r, out, err);
  } catch (const imp::ReadError& e) {
    err << e.what() << "\n";
    return 1;
  }
  const imp::YearImport y = imp::importYear(ledgers, in);
  out << "Ledgers read: " << ledgers.size() << "; figures in " << data::amountUnitWord(company->amtin) << "\n";
  for (const std::string& u : y.unmapped) out << "Unmapped: " << q(u) << "\n";
  for (const std::string& w : y.warnings) err << "Warning: " << q(w) << "\n";

  const QStringList stored = data::tablesWithFiguresOf(db, r.cmpno, r.year);
  const std::vector<std::pair<const st::StatementDef*, const core::Record*>> statements = {
      {&st::operatingStatement(), &y.oprstat}, {&st::liabilities(), &y.liabilities}, {&st::assets(), &y.assets}};
  for (const auto& [def, row] : statements)
    printPreview(out, *def, data::YearlyTable(db, q(def->table)).row(r.cmpno, r.year, QStringLiteral("A")), *row);
  out.flush();

  if (y.trialBalanceDifference != 0) {
    const double d = y.trialBalanceDifference;
    err << "The trial balance does not balance: the "
        << (d > 0 ? "debits exceed the credits" : "credits exceed the debits") << " by " << amount(std::fabs(d))
        << " rupees. Nothing is written.\n";
    return 1;
  }
  if (!y.unmapped.empty()) {
    err << y.unmapped.size() << " ledger(s) with a balance have no line: map them (--map FILE) or mark them "
        << "\"not used\". Nothing is written.\n";
    return 1;
  }
  if (!stored.isEmpty() && !r.replace) {
    err << "The year " << r.year << " already holds figures in " << stored.join(QStringLiteral(", "))
        << ". Give --replace to replace them (undo-import puts them back). Nothing is written.\n";
    return 1;
  }
  if (r.dryRun) {
    out << "Dry run: nothing written.\n";
    return 0;
  }
  data::writeImportedYear(db, r.cmpno, r.year,
                          {data::toRow(y.oprstat), data::toRow(y.liabilities), data::toRow(y.assets)},
                          [&] { data::rememberMapping(db, r.cmpno, ledgers); });
  out << "Written: the year " << r.year << " of company " << r.cmpno
      << (stored.isEmpty() ? QString() : QStringLiteral(", replacing ") + stored.join(QStringLiteral(", "))) << "\n";
  return 0;
}

int undoImport(const QSqlDatabase& db, int cmpno, QTextStream& out, QTextStream& err) {
  const std::optional<int> year = data::undoLastImport(db, cmpno);
  if (!year) {
    err << "Company " << cmpno << " has no import to undo.\n";
    return 1;
  }
  out << "Undone: the import of the year " << *year << " of company " << cmpno << "\n";
  return 0;
}

}  // namespace fc::cli
