#pragma once
// `fincaster-cli loan add|list|remove`: a company's term loans from the command line.
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QTextStream>

#include "cli/command.h"
#include "reports/jobs/report_job.h"

namespace fc::cli {

// The options each action takes, for the command line's parser.
QStringList loanOptions();

// Runs `action` ("add", "list", "remove") with the options given
// ("--company" -> "1"); returns the exit status. Bad input is told on `err`
// and nothing is written.
int loanAction(const QSqlDatabase& db, const QString& action, const QMap<QString, QString>& options, QTextStream& out,
               QTextStream& err);

// `loan ACTION ...` run on the main database.
int loanCommand(const data::HomeChoice& home, const Command& command);

// The coverage a job computed, one line a financial year (year, sum
// available, sum due, DSCR, in the company's unit) and the repayment years'
// line; nothing when the job computed none.
void printCoverage(const reports::JobResult& result, QTextStream& out);

}  // namespace fc::cli
