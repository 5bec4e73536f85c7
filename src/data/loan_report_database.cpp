/*
 * Builds a standalone SQLite file holding LOAN and SCHEDULE for the loan schedule print. build()
 * opens its own connection, creates both tables from the schema's definitions with their keys, and
 * inserts every loan and its schedule lines in one transaction. writeLoanReportDatabase() has
 * buildThenReplace run build() on a fresh path and put the result at the target. Failures become
 * DbError texts made by failure().
 */
#include "data/loan_report_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "data/db_error.h"
#include "data/file_swap.h"
#include "data/schema.h"

namespace fc::data {

namespace {

// For example, what = "LOAN" gives "... could not be written (LOAN): <detail>".
QString failure(const QString& what, const QString& detail) {
  return QStringLiteral("The report database for the schedule could not be written (%1): %2").arg(what, detail);
}

// Each statement is prepared once and bound again for every row. Every loan is written with EDIT
// "N", and each schedule line takes its loan's SRNO.
void insertRows(QSqlDatabase& db, const std::vector<Loan>& loans) {
  QSqlQuery loan(db);
  loan.prepare(
      QStringLiteral("INSERT INTO LOAN (SRNO, EMPID, LNO, LTYPE, LAMT, LDT, "
                     "RT, TENUR, EMI, TOTDUE, TOTINT, EDIT) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  QSqlQuery line(db);
  line.prepare(
      QStringLiteral("INSERT INTO SCHEDULE (SRNO, MONTHNO, PAYDATE, BEGBAL, SCHPAY, "
                     "PRINCIPAL, INTEREST, ENDBAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const Loan& l : loans) {
    for (const QVariant& v : QVariantList{l.srno, l.name, l.loanNumber, l.loanType, l.amount, l.startDate, l.rate,
                                          l.tenure, l.emi, l.totalDue, l.totalInterest, QStringLiteral("N")})
      loan.addBindValue(v);
    execBuilding(loan, QStringLiteral("LOAN"), failure);
    for (const ScheduleLine& s : l.schedule) {
      for (const QVariant& v :
           QVariantList{l.srno, s.monthNo, s.payDate, s.beginning, s.payment, s.principal, s.interest, s.ending})
        line.addBindValue(v);
      execBuilding(line, QStringLiteral("SCHEDULE"), failure);
    }
  }
}

void build(const QString& file, const std::vector<Loan>& loans) {
  // A new UUID in the connection name keeps this connection apart from every other, including
  // those of another build.
  const QString connection = QStringLiteral("loan-report-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(file);
    if (!db.open()) throw DbError(failure(QDir::toNativeSeparators(file), db.lastError().text()));
    // The file is written once from start to finish, so SQLite keeps no rollback journal beside
    // it.
    execBuilding(db, QStringLiteral("PRAGMA journal_mode = OFF"), QStringLiteral("settings"), failure);
    if (!db.transaction()) throw DbError(failure(QStringLiteral("transaction"), db.lastError().text()));
    execBuilding(
        db, createCopySql(*findTable(QStringLiteral("LOAN")), QStringLiteral("CONSTRAINT sscon1 PRIMARY KEY (SRNO)")),
        QStringLiteral("LOAN"), failure);
    execBuilding(db,
                 createCopySql(*findTable(QStringLiteral("SCHEDULE")),
                               QStringLiteral("CONSTRAINT sscon10 FOREIGN KEY (SRNO) REFERENCES LOAN (SRNO)")),
                 QStringLiteral("SCHEDULE"), failure);
    insertRows(db, loans);
    if (!db.commit()) throw DbError(failure(QStringLiteral("commit"), db.lastError().text()));
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

}  // namespace

// Reads the register, then each loan again with its schedule. A loan that is gone by the second
// read is left out.
std::vector<Loan> loansWithSchedules(const QSqlDatabase& db) {
  const LoanTable table(db);
  std::vector<Loan> loans;
  for (const Loan& l : table.all())
    if (std::optional<Loan> full = table.find(l.srno)) loans.push_back(std::move(*full));
  return loans;
}

void writeLoanReportDatabase(const QString& target, const std::vector<Loan>& loans) {
  buildThenReplace(
      target, [&loans](const QString& fresh) { build(fresh, loans); }, failure);
}

}  // namespace fc::data
