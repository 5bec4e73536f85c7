#pragma once
// What the report forms ask of a company's statements before a report runs:
// the years their lists offer and whether the chosen years hold any rows.
// Table names come from the report settings and must be in the schema.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace fc::data {

// The years of the company's amount rows ('A') of a yearly table, ascending,
// each once, as stored ("2006").
QStringList amountYears(const QSqlDatabase& db, const QString& table, int cmpno);
// The same for a table keeping its year as text (NormPeak's "year").
QStringList textYears(const QSqlDatabase& db, const QString& table, int cmpno);

// The company's amount rows of a yearly table from `from` to `to`.
int amountRowsWithin(const QSqlDatabase& db, const QString& table, int cmpno, int from, int to);
// The company's rows of a text-year table from `from` to `to`, compared as texts.
int textYearRowsWithin(const QSqlDatabase& db, const QString& table, int cmpno, const QString& from, const QString& to);

// The company's rows of a table kept per company (its term loans, Form I), any year.
int companyRows(const QSqlDatabase& db, const QString& table, int cmpno);

}  // namespace fc::data
