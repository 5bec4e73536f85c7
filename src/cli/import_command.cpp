/*
 * Imports one year of a company's figures from its ledger file, and undoes the last import.
 * importCommand parses the options into an ImportRequest, and importYear then runs inside
 * withMainDatabase. It checks the company and its amount unit, maps each ledger to a statement
 * line, computes the year and prints a preview of stored against imported figures. It then refuses
 * an unbalanced, unmapped or already filled year, and only then writes under a SaveGuard.
 * undoImport reverts the latest import of a company.
 */
#include "cli/import_command.h"

#include <algorithm>
#include <cmath>

#include "core/import/amount_text.h"
#include "core/import/import_file.h"
#include "core/import/import_preview.h"
#include "core/import/mapping_file.h"
#include "core/import/year_import.h"
#include "core/numbers.h"
#include "data/company_table.h"
#include "data/imported_year.h"
#include "data/year_import_run.h"

namespace fc::cli {

namespace {

namespace imp = core::import;

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

QString amount(double v) {
  return q(core::formatAmount(v));
}

// Total lines are marked "  = " and the others indented four spaces; a statement with nothing
// stored passes nullptr, so the preview has no earlier figures.
void printPreview(QTextStream& out, const data::StoredStatement& s) {
  out << "\n" << q(s.def->caption) << " (stored -> imported)\n";
  for (const imp::PreviewLine& l : imp::previewLines(*s.def, s.stored ? &*s.stored : nullptr, *s.imported))
    out << (l.total ? "  = " : "    ") << q(l.caption) << ": " << amount(l.before) << " -> " << amount(l.after) << "\n";
}

// The company's starting mapping (a ledger it does not know is new, and
// told), then the mapping file's lines.
std::vector<imp::MappedLedger> mappedLedgers(const QSqlDatabase& db, const ImportRequest& r, QTextStream& out,
                                             QTextStream& err) {
  // Warnings about the file are printed but do not stop the import.
  const imp::LedgerFile file = imp::readLedgerFile(r.file);
  for (const std::string& w : file.warnings) err << "Warning: " << q(w) << "\n";
  data::StartingMapping start = data::startingMapping(db, r.cmpno, file);
  // Each ledger the company did not know before is listed with the line it goes to by default.
  for (const imp::MappedLedger& m : start.ledgers)
    if (std::find(start.fresh.begin(), start.fresh.end(), m.ledger.name) != start.fresh.end())
      out << "New ledger: " << q(m.ledger.name) << " -> " << q(imp::lineText(m.target)) << " (by default)\n";
  // The mapping file is applied over the starting mapping; names it holds that the file lacks are
  // only warned about.
  if (!r.mapFile.isEmpty()) {
    const auto map = imp::readMappingCsv(imp::importBytes(r.mapFile));
    for (const std::string& name : imp::applyMapping(start.ledgers, map))
      err << "Warning: the mapping names \"" << q(name) << "\", which the file does not hold.\n";
  }
  return std::move(start.ledgers);
}

}  // namespace

int importYear(const QSqlDatabase& db, const ImportRequest& r, QTextStream& out, QTextStream& err) {
  const std::optional<data::Company> company = data::CompanyTable(db).find(r.cmpno);
  if (!company) {
    err << "There is no company " << r.cmpno << ".\n";
    return 1;
  }
  // A unit that gives zero rupees per unit is refused before the file is read.
  if (imp::rupeesPerUnit(company->amtin.toStdString()) == 0) {
    err << "The company's amount unit \"" << company->amtin << "\" is none of thousands, lacs or crores.\n";
    return 1;
  }
  std::vector<imp::MappedLedger> ledgers;
  // A ReadError from the ledger file or the mapping file becomes a message and status 1.
  try {
    ledgers = mappedLedgers(db, r, out, err);
  } catch (const imp::ReadError& e) {
    err << e.what() << "\n";
    return 1;
  }
  const imp::YearImport y = data::computeImport(db, *company, r.year, ledgers, {r.closingStock, r.instalmentsDue});
  out << "Ledgers read: " << ledgers.size() << "; figures in " << data::amountUnitWord(company->amtin) << "\n";
  for (const std::string& u : y.unmapped) out << "Unmapped: " << q(u) << "\n";
  for (const std::string& w : y.warnings) err << "Warning: " << q(w) << "\n";

  // The tables holding figures are read before writing, so the final line can name what was
  // replaced.
  const QStringList stored = data::tablesWithFiguresOf(db, r.cmpno, r.year);
  const std::vector<data::StoredStatement> statements = data::storedStatements(db, r.cmpno, r.year, y);
  for (const data::StoredStatement& s : statements) printPreview(out, s);
  out.flush();

  // The preview is printed before the refusals, so a refused import still shows its figures. A
  // difference of -1200 reads "credits exceed the debits by" the formatted 1200.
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
  // The dry run comes after every refusal, so a dry run returning 0 passed the same checks a real
  // run makes before writing.
  if (r.dryRun) {
    out << "Dry run: nothing written.\n";
    return 0;
  }
  // The year is written only as it was shown above, unless told otherwise.
  data::SaveGuard guard{data::importedVersions(statements, r.cmpno, r.year), r.overwrite};
  // A SaveConflict from writeImport becomes a refusal that points to --overwrite; other errors go
  // on to withMainDatabase.
  try {
    data::writeImport(db, r.cmpno, r.year, y, ledgers, &guard);
  } catch (const data::SaveConflict& c) {
    err << c.message() << " Give --overwrite to write the import over them. Nothing is written.\n";
    return 1;
  }
  out << "Written: the year " << r.year << " of company " << r.cmpno
      << (stored.isEmpty() ? QString() : QStringLiteral(", replacing ") + stored.join(QStringLiteral(", "))) << "\n";
  return 0;
}

int undoImport(const QSqlDatabase& db, int cmpno, QTextStream& out, QTextStream& err) {
  // undoLastImport gives the year it undid, or none when the company has no import.
  const std::optional<int> year = data::undoLastImport(db, cmpno);
  if (!year) {
    err << "Company " << cmpno << " has no import to undo.\n";
    return 1;
  }
  out << "Undone: the import of the year " << *year << " of company " << cmpno << "\n";
  return 0;
}

// A year from the client's accounts; 1 for every refusal, 2 for a usage error.
int importCommand(const data::HomeChoice& home, const Command& command) {
  // A missing company or year, or anything other than exactly one file, is a usage error.
  const std::optional<int> cmpno = wholeNumber(command, "--company");
  const std::optional<int> year = wholeNumber(command, "--year");
  if (!cmpno || !year || command.arguments.size() != 1) return usage();
  ImportRequest r;
  r.cmpno = *cmpno;
  r.year = *year;
  r.file = command.arguments.first();
  r.mapFile = command.option("--map");
  // --map given with an empty value is a usage error; an absent --map is null and reads no
  // mapping.
  if (!r.mapFile.isNull() && r.mapFile.isEmpty()) return usage();
  // Written as the books write them: "3,50,000" as well as 350000.
  for (const auto& [option, into] :
       {std::pair{"--closing-stock", &r.closingStock}, std::pair{"--instalments-due", &r.instalmentsDue}}) {
    // Each amount option is optional. A negative amount or one marked with a side is refused with
    // an example, then with the usage.
    if (command.option(option).isNull()) continue;
    const auto rupees = core::import::parseAmount(command.option(option).toStdString());
    if (!rupees || rupees->value < 0 || rupees->side != core::import::AmountText::Side::None) {
      err() << option << " takes an amount in rupees, such as 3,50,000\n";
      return usage();
    }
    *into = rupees->value;
  }
  // These three options count by their presence alone.
  r.dryRun = !command.option("--dry-run").isNull();
  r.replace = !command.option("--replace").isNull();
  r.overwrite = !command.option("--overwrite").isNull();
  return withMainDatabase(
      home, [&](const QSqlDatabase& db, const data::MainDatabase&) { return importYear(db, r, out(), err()); });
}

int undoImportCommand(const data::HomeChoice& home, const Command& command) {
  // Undo needs only --company; the year comes from the last import.
  const std::optional<int> cmpno = wholeNumber(command, "--company");
  if (!cmpno) return usage();
  return withMainDatabase(
      home, [&](const QSqlDatabase& db, const data::MainDatabase&) { return undoImport(db, *cmpno, out(), err()); });
}

}  // namespace fc::cli
