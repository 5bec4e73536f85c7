#pragma once
// What every fincaster-cli command shares: its words parsed against the
// options it takes, the usage text, the output streams and the main database
// it runs on.
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

#include "data/app_home.h"
#include "data/database.h"
#include "data/database_url.h"
#include "reports/jobs/report_job.h"

namespace fc::cli {

// A command with its options, checked against the options it takes: an
// option that is not one of them is an error, never passed over.
struct Command {
  QString name;
  QStringList arguments;         // words that are not options
  QMap<QString, QString> given;  // "--company" -> "1"
  QString error;

  // The value of an option; a null string when absent.
  QString option(const char* name) const { return given.value(QLatin1String(name)); }
};

// The words after the options that every command shares; "--name value" or "--name=value".
Command parse(const QStringList& words);

// Prints the usage on the error stream; returns the exit status of a usage error.
int usage();

QTextStream& out();
QTextStream& err();

// The server database of this run (--database or FINCASTER_DATABASE), or none
// for the SQLite file of the application folder.
const std::optional<data::ServerAddress>& serverDatabase();
void setServerDatabase(const std::optional<data::ServerAddress>& server);

// Opens the server database `address` as `connection`, asking for a password
// on the terminal when the server wants one and none was found. Throws DbError.
QSqlDatabase openServer(const data::ServerAddress& address, const QString& connection);

// Runs `body` on the main database, made first when missing; a database
// failure is told on the error stream and the command fails.
int withMainDatabase(const data::HomeChoice& home,
                     const std::function<int(const QSqlDatabase&, const data::MainDatabase&)>& body,
                     int failureStatus = 1);

// The main database for the report jobs. A run writes nothing, so runs beside
// the open program and beside one another need no turns.
int withReportRun(const data::HomeChoice& home, const std::function<int(const reports::ReportEnvironment&)>& body);

// The company and years as given; a company that is not a number is none.
reports::JobRequest requestOf(const Command& command);

// A whole number given to an option; none when absent or not a number.
std::optional<int> wholeNumber(const Command& command, const char* option);

// Refuses an output file that is one of the program's own before anything
// runs, so a refused run changes nothing.
bool outputsAllowed(const QString& home, const Command& command);

QTextStream& operator<<(QTextStream& s, const reports::JobMessage& m);

}  // namespace fc::cli
