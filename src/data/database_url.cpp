/*
 * Turns a PostgreSQL connection string into a ServerAddress, or into a DatabaseChoice carrying a
 * refusal sentence, and picks that string from the command line or the environment. chooseDatabase
 * scans the arguments with databaseOptionWords and hands the first --database value to
 * parseDatabaseAddress; failing that, it parses the environment value. parseDatabaseAddress checks
 * for a password first, then peels the string from left to right: the scheme, the user up to '@',
 * the host and port up to '/', then the database and an optional sslmode query.
 * ServerAddress::shown writes the fields back in that same form, so an address shown from a parsed
 * one parses again.
 */
#include "data/database_url.h"

#include <QRegularExpression>

namespace fc::data {

namespace {

const QString kScheme = QStringLiteral("postgresql://");
const QString kForm = QStringLiteral("postgresql://USER@HOST[:PORT]/DATABASE[?sslmode=MODE]");

// Every refusal names the fault and then quotes kForm, so the user sees the shape to follow;
// server stays empty.
DatabaseChoice refused(const QString& why) {
  return {std::nullopt, QStringLiteral("The database address %1. Write it as %2.").arg(why, kForm)};
}

DatabaseChoice passwordRefused() {
  return {std::nullopt,
          QStringLiteral("The database address carries a password, which the program never takes: it would be seen "
                         "by others. Leave it out and put it in the password file (~/.pgpass) or in PGPASSWORD.")};
}

// Whether the part before the host holds "user:password", whatever the scheme.
bool carriesPassword(const QString& text) {
  // Works whatever the scheme, or with none (start 0), so a password is refused even in an address
  // that would fail the scheme check.
  const int schemeEnd = text.indexOf(QLatin1String("://"));
  const int start = schemeEnd < 0 ? 0 : schemeEnd + 3;
  const int at = text.indexOf(QLatin1Char('@'), start);
  const int slash = text.indexOf(QLatin1Char('/'), start);
  return at >= 0 && (slash < 0 || at < slash) && text.mid(start, at - start).contains(QLatin1Char(':'));
}

// The address as a refusal may repeat it: options after "?" can hold anything,
// a password too, so they are not repeated.
QString repeated(const QString& text) {
  const int q = text.indexOf(QLatin1Char('?'));
  return q < 0 ? text : text.left(q) + QStringLiteral("?...");
}

}  // namespace

QString ServerAddress::shown() const {
  // A socket folder is percent-encoded so its slashes become %2F, the form the parser reads back.
  // An IPv6 host holds colons, so it is bracketed; otherwise its last colon would be taken for the
  // port.
  const QString h = host.startsWith(QLatin1Char('/')) ? QString::fromLatin1(host.toUtf8().toPercentEncoding())
                    : host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host)
                                                      : host;
  QString s = QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, h, QString::number(port), database);
  // "prefer" is the default of ServerAddress, so it is left out; any other mode is written.
  if (sslMode != QLatin1String("prefer")) s += QStringLiteral("?sslmode=") + sslMode;
  return s;
}

DatabaseChoice parseDatabaseAddress(const QString& address) {
  // Refused before any message could repeat it.
  if (carriesPassword(address)) return passwordRefused();
  const QString text = repeated(address);
  // The checks run on the whole address; `text` is used only inside messages.
  if (!address.startsWith(kScheme)) return refused(QStringLiteral("\"%1\" does not start with %2").arg(text, kScheme));
  QString rest = address.mid(kScheme.size());
  // The first '@' ends the user. A colon before it was refused already, so a user that passes the
  // word pattern never holds a password.
  const int at = rest.indexOf(QLatin1Char('@'));
  if (at < 0) return refused(QStringLiteral("\"%1\" names no user").arg(text));
  const QString userPart = rest.left(at);
  // Static, so each pattern is compiled once. The user and the database share `word`.
  static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_.-]+$"));
  static const QRegularExpression host(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9_.-]+)$"));
  if (!word.match(userPart).hasMatch()) return refused(QStringLiteral("\"%1\" names no valid user").arg(text));
  rest = rest.mid(at + 1);
  const int slash = rest.indexOf(QLatin1Char('/'));
  if (slash < 0) return refused(QStringLiteral("\"%1\" names no database").arg(text));
  QString hostPort = rest.left(slash);
  QString dbPart = rest.mid(slash + 1);
  ServerAddress a;
  a.user = userPart;
  // The last colon splits off the port, unless the host ends in ']' as a bare "[::1]" does.
  // "[::1]:6543" ends in a digit, so its last colon is taken: port 6543, host "[::1]".
  if (const int colon = hostPort.lastIndexOf(QLatin1Char(':')); colon >= 0 && !hostPort.endsWith(QLatin1Char(']'))) {
    bool ok = false;
    const int port = hostPort.mid(colon + 1).toInt(&ok);
    // toInt accepts a leading '+', so "+80" is refused separately; "0" and "70000" fail the range
    // check.
    if (!ok || port < 1 || port > 65535 || hostPort.mid(colon + 1).startsWith(QLatin1Char('+')))
      return refused(QStringLiteral("\"%1\" has no port from 1 to 65535 after the colon").arg(text));
    a.port = port;
    hostPort = hostPort.left(colon);
  }
  // Only a host that begins with an encoded slash is read as a folder. It is decoded before the
  // check, so the folder pattern sees real slashes.
  if (hostPort.startsWith(QLatin1String("%2F"), Qt::CaseInsensitive)) {
    // A server on this machine reached through its socket folder, written
    // percent-encoded as libpq writes it: %2Fvar%2Frun%2Fpostgresql.
    static const QRegularExpression folder(QStringLiteral("^/[A-Za-z0-9_./-]*$"));
    a.host = QString::fromUtf8(QByteArray::fromPercentEncoding(hostPort.toUtf8()));
    if (!folder.match(a.host).hasMatch())
      return refused(QStringLiteral("\"%1\" names no valid socket folder").arg(text));
  } else {
    if (!host.match(hostPort).hasMatch()) return refused(QStringLiteral("\"%1\" names no valid server").arg(text));
    // The brackets are stripped so `host` holds the bare IPv6 address; shown() puts them back.
    a.host = hostPort.startsWith(QLatin1Char('[')) ? hostPort.mid(1, hostPort.size() - 2) : hostPort;
  }
  // The query is cut off before the database name is checked. The whole remainder must be
  // "sslmode=" plus one of the six modes, so "sslmode=require&x=1" is refused.
  if (const int q = dbPart.indexOf(QLatin1Char('?')); q >= 0) {
    const QString query = dbPart.mid(q + 1);
    dbPart = dbPart.left(q);
    static const QStringList modes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                                      QStringLiteral("prefer"),    QStringLiteral("require"),
                                      QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    if (!query.startsWith(QLatin1String("sslmode=")) || !modes.contains(query.mid(8)))
      return refused(
          QStringLiteral("\"%1\" may say only sslmode=%2 after the \"?\"").arg(text, modes.join(QLatin1Char('|'))));
    a.sslMode = query.mid(8);
  }
  if (!word.match(dbPart).hasMatch()) return refused(QStringLiteral("\"%1\" names no valid database").arg(text));
  a.database = dbPart;
  return {a, {}};
}

// For example, "--database" followed by an address gives 2, "--database=ADDR" gives 1, and
// "--databases" gives 0.
int databaseOptionWords(const QStringList& arguments, int i) {
  const QString& a = arguments.at(i);
  if (a == QLatin1String("--database")) return 2;
  if (a.startsWith(QLatin1String("--database="))) return 1;
  return 0;
}

DatabaseChoice chooseDatabase(const QStringList& arguments, const QString& environmentValue) {
  // Only the first --database is read; any later one is ignored. The environment value is
  // consulted only when no argument is the option.
  for (int i = 0; i < arguments.size(); ++i) {
    const int words = databaseOptionWords(arguments, i);
    if (words == 0) continue;
    // A --database in last place has no word after it, so it gets an empty value and is refused
    // rather than ignored.
    const QString value = words == 2 ? (i + 1 < arguments.size() ? arguments.at(i + 1) : QString())
                                     : arguments.at(i).mid(QStringLiteral("--database=").size());
    if (value.trimmed().isEmpty())
      return {std::nullopt, QStringLiteral("The option --database needs the address of a database, as %1.").arg(kForm)};
    return parseDatabaseAddress(value);
  }
  // An empty environment value means the variable is not set. A refusal is prefixed so the user
  // knows where the address came from.
  if (!environmentValue.isEmpty()) {
    DatabaseChoice c = parseDatabaseAddress(environmentValue);
    if (!c.refusal.isEmpty()) c.refusal = QStringLiteral("FINCASTER_DATABASE: ") + c.refusal;
    return c;
  }
  // No server and no refusal: the SQLite file of the application folder.
  return {};
}

}  // namespace fc::data
