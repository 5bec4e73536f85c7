#pragma once
// Which database the program works on: the SQLite file of the application
// folder (the default), or a PostgreSQL database named by a connection string.
#include <QString>
#include <QStringList>
#include <optional>

namespace fc::data {

// A server database as `postgresql://USER@HOST[:PORT]/DB[?sslmode=MODE]` names
// it. It never holds a password: libpq finds one in PGPASSWORD or the password
// file, and the program asks for one only when the server wants it.
struct ServerAddress {
  QString user;
  QString host;
  int port = 5432;
  QString database;
  QString sslMode = QStringLiteral("prefer");

  // The address as a user wrote it, without a password; fit for messages.
  QString shown() const;
};

struct DatabaseChoice {
  std::optional<ServerAddress> server;  // empty: the SQLite file of the application folder
  QString refusal;                      // set when the address cannot be used: nothing may be opened then
};

// Reads a connection string strictly; anything else is refused with a sentence
// saying what is wrong, and a password in it is refused outright, as it would
// be seen in the process list and the shell's history.
DatabaseChoice parseDatabaseAddress(const QString& address);

// --database ADDRESS (or --database=ADDRESS), else FINCASTER_DATABASE, else
// the SQLite file. An empty --database is refused rather than read as "not given".
DatabaseChoice chooseDatabase(const QStringList& arguments, const QString& environmentValue);

// Whether `arguments[i]` is --database or --database=..., and so how many words
// the option takes there (0 when it is not the option).
int databaseOptionWords(const QStringList& arguments, int i);

}  // namespace fc::data
