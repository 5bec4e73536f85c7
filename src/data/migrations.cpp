#include "data/migrations.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/db_error.h"
#include "data/schema.h"
#include "data/server_schema.h"

namespace fc::data {

namespace {

bool hasTable(QSqlDatabase& db, const QString& table) {
  for (const QString& t : db.tables())
    if (t.compare(table, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Written out here, not read from schema_tables.cpp: a step must do tomorrow
// what it did the day it shipped, whatever the definition becomes.
//
// Version 2: the sensitivity analysis keeps each column's case heading and the
// installed capacity its last figure is measured against; and the yearly tables
// get an index on cmpno. Builds between the two versions added these on opening
// without a new number, so a file at version 1 may already hold them.
void addCaseHeadingsAndCompanyIndexes(QSqlDatabase& db) {
  addColumnIfMissing(db, QStringLiteral("SenAna"), QStringLiteral("CASENAME"), "TEXT");
  addColumnIfMissing(db, QStringLiteral("SenAna"), QStringLiteral("ICVALUE"), "DOUBLE PRECISION");
  for (const char* table : {"OPRSTAT", "LIABILITIES", "ASSETS", "ExtraInfo", "NormPeak", "SACalArea", "REPCASSETS",
                            "REPCURLIA", "FUNDSFLOW", "SenAna", "ACRatios", "BreakEven", "BALSHEET", "PROFITABILITY"})
    if (hasTable(db, QLatin1String(table)))
      execStep(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (cmpno)")
                       .arg(sqlName(QStringLiteral("ix_%1_cmpno").arg(QLatin1String(table))),
                            sqlName(QLatin1String(table))));
}

// Version 3: the bank profiles of the readiness check, each with its thresholds.
void addBankProfiles(QSqlDatabase& db) {
  execStep(db, QStringLiteral("CREATE TABLE IF NOT EXISTS BANKPROFILE (\n  NAME TEXT NOT NULL,\n  ISDEFAULT INTEGER,\n"
                              "  PRIMARY KEY (NAME)\n)"));
  execStep(db,
           QStringLiteral("CREATE TABLE IF NOT EXISTS PROFILEVALUE (\n  NAME TEXT NOT NULL,\n  SETTING TEXT NOT NULL,\n"
                          "  FIGURE DOUBLE PRECISION,\n  PRIMARY KEY (NAME, SETTING)\n)"));
}

// Version 4: a company's term loans, Form I's facilities and associate
// concerns, and the debt-service coverage, the assessment of the limit and
// Form I's print, which the report jobs compute.
void addTermLoansAndFormI(QSqlDatabase& db) {
  execStep(db, QStringLiteral("CREATE TABLE IF NOT EXISTS TERMLOAN (cmpno INTEGER NOT NULL, loanno INTEGER NOT NULL, "
                              "lender TEXT, purpose TEXT, amount DOUBLE PRECISION, firstdate TEXT, "
                              "rate DOUBLE PRECISION, tenure INTEGER, moratorium INTEGER, method TEXT, "
                              "frequency TEXT, PRIMARY KEY (cmpno, loanno))"));
  execStep(db, QStringLiteral("CREATE TABLE IF NOT EXISTS FORMI (cmpno INTEGER NOT NULL, lineno INTEGER NOT NULL, "
                              "bank TEXT, kind TEXT, basis TEXT, existing DOUBLE PRECISION, "
                              "highest DOUBLE PRECISION, lowest DOUBLE PRECISION, outstanding DOUBLE PRECISION, "
                              "asondate TEXT, proposed DOUBLE PRECISION, PRIMARY KEY (cmpno, lineno))"));
  execStep(db, QStringLiteral("CREATE TABLE IF NOT EXISTS FORMIASSOC (cmpno INTEGER NOT NULL, "
                              "lineno INTEGER NOT NULL, concern TEXT, dealings TEXT, PRIMARY KEY (cmpno, lineno))"));
  execStep(db, QStringLiteral("CREATE TABLE IF NOT EXISTS DSCR (cmpno INTEGER, year1 INTEGER, AYEAR TEXT, "
                              "SUMMARY INTEGER, PAT DOUBLE PRECISION, DEPR DOUBLE PRECISION, "
                              "TLINT DOUBLE PRECISION, AVAIL DOUBLE PRECISION, TLPRIN DOUBLE PRECISION, "
                              "DUE DOUBLE PRECISION, DSCR DOUBLE PRECISION, PBT DOUBLE PRECISION, "
                              "INTEREST DOUBLE PRECISION, ICR DOUBLE PRECISION, TERMLIA DOUBLE PRECISION, "
                              "TNW DOUBLE PRECISION, DER DOUBLE PRECISION, CR DOUBLE PRECISION, "
                              "SALESDSCR DOUBLE PRECISION, SALESCR DOUBLE PRECISION, RATEDSCR DOUBLE PRECISION, "
                              "RATECR DOUBLE PRECISION, MINYEAR TEXT, MINDSCR DOUBLE PRECISION, SALESCASE TEXT, "
                              "RATECASE TEXT)"));
  execStep(db, QStringLiteral("CREATE TABLE IF NOT EXISTS ASSESS (cmpno INTEGER, year1 INTEGER, AYEAR TEXT, "
                              "CA DOUBLE PRECISION, OCL DOUBLE PRECISION, WCG DOUBLE PRECISION, "
                              "NWC DOUBLE PRECISION, M1 DOUBLE PRECISION, M2MARGIN DOUBLE PRECISION, "
                              "M2 DOUBLE PRECISION, TURNOVER DOUBLE PRECISION, TREQ DOUBLE PRECISION, "
                              "TMARGIN DOUBLE PRECISION, TMPBF DOUBLE PRECISION, TAPPLIES INTEGER, "
                              "TCEILING DOUBLE PRECISION, PROPOSED DOUBLE PRECISION, D1 DOUBLE PRECISION, "
                              "D2 DOUBLE PRECISION, DT DOUBLE PRECISION, PRINTM1 INTEGER, PRINTM2 INTEGER, "
                              "PRINTT INTEGER)"));
  execStep(db, QStringLiteral("CREATE TABLE IF NOT EXISTS FORMIPRINT (cmpno INTEGER, lineno INTEGER, name TEXT, "
                              "kind TEXT, basis TEXT, existing DOUBLE PRECISION, highest DOUBLE PRECISION, "
                              "lowest DOUBLE PRECISION, outstanding DOUBLE PRECISION, asondate TEXT, "
                              "proposed DOUBLE PRECISION)"));
  for (const char* table : {"DSCR", "ASSESS", "FORMIPRINT"})
    execStep(db, QStringLiteral("CREATE INDEX IF NOT EXISTS ix_%1_cmpno ON %1 (cmpno)").arg(QLatin1String(table)));
}

// Version 5: the rows the last import from the accounts replaced, for its
// undo, and the mapping of ledgers it used, for the next year's.
void addImportUndo(QSqlDatabase& db) {
  execStep(db, QStringLiteral("CREATE TABLE IF NOT EXISTS IMPORTUNDO (\n  cmpno INTEGER,\n  year1 INTEGER,\n"
                              "  TABNAME TEXT,\n  ROWDATA TEXT\n)"));
  execStep(db, QStringLiteral("CREATE INDEX IF NOT EXISTS ix_IMPORTUNDO_cmpno ON IMPORTUNDO (cmpno)"));
  execStep(db,
           QStringLiteral("CREATE TABLE IF NOT EXISTS IMPORTMAP (\n  cmpno INTEGER,\n  LEDGER TEXT,\n  LINE TEXT\n)"));
  execStep(db, QStringLiteral("CREATE INDEX IF NOT EXISTS ix_IMPORTMAP_cmpno ON IMPORTMAP (cmpno)"));
}

// Version 6: the statement cells filled from the term loans, so that their
// marks outlast the screen.
void addLoanFillMarks(QSqlDatabase& db) {
  execStep(db, QStringLiteral("CREATE TABLE IF NOT EXISTS LOANFILL (\n  cmpno INTEGER NOT NULL,\n"
                              "  TABNAME TEXT NOT NULL,\n  COLNAME TEXT NOT NULL,\n  year1 INTEGER NOT NULL,\n"
                              "  FIGURE DOUBLE PRECISION,\n  PRIMARY KEY (cmpno, TABNAME, COLNAME, year1)\n)"));
}

// Version 7: the rows a user edits say which change of them is stored, by
// whom and when, so that a save finds what another user saved meanwhile.
// Rows already stored count as the first version.
void addRowVersions(QSqlDatabase& db) {
  for (const char* table : {"CMPINFO", "OPRSTAT", "LIABILITIES", "ASSETS", "ExtraInfo", "NormPeak", "TERMLOAN", "FORMI",
                            "FORMIASSOC", "LOAN", "IMPORTMAP"}) {
    addColumnIfMissing(db, QLatin1String(table), QStringLiteral("ROWVER"), "INTEGER DEFAULT 0");
    addColumnIfMissing(db, QLatin1String(table), QStringLiteral("CHGBY"), "TEXT");
    addColumnIfMissing(db, QLatin1String(table), QStringLiteral("CHGAT"), "TEXT");
  }
}

void rollback(QSqlDatabase& db) {
  QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

}  // namespace

const std::vector<Migration>& migrations() {
  static const std::vector<Migration> steps = {
      {2, "adding the case headings of the sensitivity analysis and the company indexes",
       addCaseHeadingsAndCompanyIndexes},
      {3, "adding the bank profiles of the readiness check", addBankProfiles},
      {4, "adding the term loans, Form I, the debt-service coverage and the assessment", addTermLoansAndFormI},
      {5, "adding the undo and the remembered mapping of an import from the accounts", addImportUndo},
      {6, "adding the marks of the figures taken from the term loans", addLoanFillMarks},
      {7, "adding the versions of the rows a user edits", addRowVersions},
  };
  return steps;
}

void execStep(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw DbError(sqlProblem(q.lastError()));
}

void addColumnIfMissing(QSqlDatabase& db, const QString& table, const QString& column, const char* type) {
  if (!hasTable(db, table)) return;
  const QSqlRecord rec = storedColumns(db, table);
  for (int i = 0; i < rec.count(); ++i)
    if (rec.fieldName(i).compare(column, Qt::CaseInsensitive) == 0) return;
  execStep(db,
           QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(sqlName(table), sqlName(column), QLatin1String(type)));
}

void runMigrations(QSqlDatabase& db, int fromVersion, const QString& shownPath, const std::vector<Migration>& steps) {
  int reached = fromVersion;
  for (const Migration& step : steps) {
    if (step.version <= reached) continue;
    try {
      const bool server = isServer(db);
      if (server)
        beginSchemaTurn(db);
      else
        execStep(db, QStringLiteral("BEGIN IMMEDIATE"));
      try {
        // Another program opening the server database may have taken the
        // step while this one waited for its turn.
        if (server && serverSchemaVersion(db) >= step.version) {
          execStep(db, QStringLiteral("COMMIT"));
          reached = step.version;
          continue;
        }
        step.run(db);
        if (server)
          setServerSchemaVersion(db, step.version);
        else
          execStep(db, QStringLiteral("PRAGMA user_version = %1").arg(step.version));
        execStep(db, QStringLiteral("COMMIT"));
      } catch (const DbError&) {
        rollback(db);
        throw;
      }
    } catch (const DbError& e) {
      throw DbError(QStringLiteral("The database %1 could not be brought from version %2 to version %3 (%4): %5. "
                                   "Nothing of that step was kept: the file stays at version %2.")
                        .arg(shownPath, QString::number(reached), QString::number(step.version),
                             QLatin1String(step.what), e.message()));
    }
    reached = step.version;
  }
}

}  // namespace fc::data
