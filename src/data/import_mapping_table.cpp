/*
 * Stores, for each company, the statement line each ledger was mapped to (IMPORTMAP), and reads it
 * back as a map keyed by the ledger's trimmed, lower-case name. rememberMapping() deletes all of
 * the company's rows before inserting, so the table holds only the most recent mapping written.
 */
#include "data/import_mapping_table.h"

#include <QSqlError>
#include <QSqlQuery>

#include "data/db_error.h"

namespace fc::data {

namespace {

// Any failed statement becomes a DbError naming the step, e.g. "Cannot read the remembered mapping
// of ledgers: ...".
void run(QSqlQuery& q, const char* doing) {
  if (!q.exec())
    throw DbError(QStringLiteral("Cannot %1 the remembered mapping of ledgers: %2")
                      .arg(QLatin1String(doing), sqlProblem(q.lastError())));
}

// "  Cash " and "cash" give the same key, so a change of case or spacing alone does not make a
// ledger new.
std::string key(const QString& name) {
  return name.trimmed().toLower().toStdString();
}

}  // namespace

std::map<std::string, core::import::LineTarget> rememberedMapping(const QSqlDatabase& db, int cmpno) {
  std::map<std::string, core::import::LineTarget> out;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT LEDGER, LINE FROM IMPORTMAP WHERE cmpno = ?"));
  q.addBindValue(cmpno);
  run(q, "read");
  while (q.next()) {
    // A line no statement has any more (a definition changed) is left to the defaults.
    const auto line = core::import::lineOf(q.value(1).toString().toStdString());
    // When two stored names give the same key, the row read later overwrites the earlier one.
    if (line) out[key(q.value(0).toString())] = *line;
  }
  return out;
}

void rememberMapping(const QSqlDatabase& db, int cmpno, const std::vector<core::import::MappedLedger>& ledgers) {
  QSqlQuery clear(db);
  clear.prepare(QStringLiteral("DELETE FROM IMPORTMAP WHERE cmpno = ?"));
  clear.addBindValue(cmpno);
  run(clear, "clear");
  QSqlQuery add(db);
  add.prepare(QStringLiteral("INSERT INTO IMPORTMAP (cmpno, LEDGER, LINE) VALUES (?, ?, ?)"));
  for (const core::import::MappedLedger& m : ledgers) {
    // A ledger the defaults could not place stays a question next year.
    if (!m.target.used() && m.byDefault) continue;
    add.addBindValue(cmpno);
    add.addBindValue(QString::fromStdString(m.ledger.name));
    add.addBindValue(QString::fromStdString(core::import::lineText(m.target)));
    run(add, "write");
  }
}

}  // namespace fc::data
