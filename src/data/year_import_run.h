#pragma once
// One import of a year's figures against a company, as the command line and
// the import screen both make it: the file's ledgers with the mapping the
// company remembers over the defaults, the year computed with the company's
// unit and its stored year before, the stored rows it would replace, and the
// write that keeps them for the undo and remembers the mapping.
#include <QSqlDatabase>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "core/import/ledger.h"
#include "core/import/ledger_mapping.h"
#include "core/import/year_import.h"
#include "core/statements/statement_def.h"
#include "data/company_table.h"
#include "data/row_versions.h"

namespace fc::data {

struct StartingMapping {
  std::vector<core::import::MappedLedger> ledgers;
  // Ledgers the remembered mapping does not name, when the company has one:
  // they start from the defaults and are new to the user.
  std::vector<std::string> fresh;
};

// The defaults, then what the company's last import chose.
StartingMapping startingMapping(const QSqlDatabase& db, int cmpno, const core::import::LedgerFile& file);

struct ImportAmounts {
  std::optional<double> closingStock;    // rupees, when the books do not carry it
  std::optional<double> instalmentsDue;  // rupees of the term loans due within a year
};

// The year computed for the company: its unit, its current year and its stored
// operating statement of the year before. Throws DbError; an unknown unit
// gives rupeesPerUnit 0, which the caller refuses before this.
core::import::YearImport computeImport(const QSqlDatabase& db, const Company& company, int year,
                                       const std::vector<core::import::MappedLedger>& ledgers,
                                       const ImportAmounts& amounts);

// The three statements an import writes, with the stored "A" row of the year
// of each, when there is one.
struct StoredStatement {
  const core::statements::StatementDef* def = nullptr;
  std::optional<core::Record> stored;
  const core::Record* imported = nullptr;
  qint64 version = 0;  // of the stored row, as read (row_versions.h)
};
std::vector<StoredStatement> storedStatements(const QSqlDatabase& db, int cmpno, int year,
                                              const core::import::YearImport& y);

// The versions of the year's rows as `statements` read them, for the write
// that follows the preview.
LoadedVersions importedVersions(const std::vector<StoredStatement>& statements, int cmpno, int year);

// What already holds figures in the year, line by line, for the question
// asked before they are replaced: "Liabilities: 1. Short-term borrowings ...".
QStringList storedFigureLines(const std::vector<StoredStatement>& statements);

// One transaction: the year's rows written, the replaced ones kept for the
// undo, and the mapping remembered for the next year. Throws DbError; with
// `guard`, SaveConflict when another user changed the year's rows since they
// were read for the preview.
void writeImport(const QSqlDatabase& db, int cmpno, int year, const core::import::YearImport& y,
                 const std::vector<core::import::MappedLedger>& ledgers, SaveGuard* guard = nullptr);

}  // namespace fc::data
