#pragma once
// The firm database a desk remembers: the address of a server, kept in the
// settings file of the application folder, never with a password. The
// program opens it at start when neither --database nor FINCASTER_DATABASE
// names a database; forgetting it goes back to the desk's own file.
#include <QString>

#include "data/database_url.h"

namespace fc::data {

// The settings file of the application folder `home`.
QString settingsFile(const QString& home);

// The server `home` remembers; none (and no refusal) when it remembers none.
DatabaseChoice rememberedDatabase(const QString& home);

// Remembers `server`, or forgets the one remembered. Throws DbError when the
// settings file cannot be written.
void rememberDatabase(const QString& home, const ServerAddress& server);
void forgetDatabase(const QString& home);

}  // namespace fc::data
