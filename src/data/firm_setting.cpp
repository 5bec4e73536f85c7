/*
 * Reads, writes and clears the remembered server address in the INI settings file of an
 * application folder. The address is stored as ServerAddress::shown() writes it, so it holds no
 * password and reads back through parseDatabaseAddress. Every write is synced and checked, and a
 * failed write becomes a DbError.
 */
#include "data/firm_setting.h"

#include <QDir>
#include <QSettings>

#include "data/app_home.h"
#include "data/db_error.h"

namespace fc::data {

namespace {

const QString kKey = QStringLiteral("FirmDatabase/Address");

void written(QSettings& s) {
  // sync writes at once, so status() reports this write rather than leaving its failure to the
  // destructor.
  s.sync();
  if (s.status() != QSettings::NoError)
    throw DbError(
        QStringLiteral("The settings file %1 cannot be written.").arg(QDir::toNativeSeparators(s.fileName())));
}

}  // namespace

QString settingsFile(const QString& home) {
  return resolvePath(home, QStringLiteral("\\Fincaster.ini"));
}

DatabaseChoice rememberedDatabase(const QString& home) {
  const QSettings s(settingsFile(home), QSettings::IniFormat);
  const QString address = s.value(kKey).toString().trimmed();
  // A missing or blank key means nothing is remembered: no server and no refusal.
  if (address.isEmpty()) return {};
  DatabaseChoice c = parseDatabaseAddress(address);
  // The refusal names the settings file, so the user knows where the bad address is kept.
  if (!c.refusal.isEmpty())
    c.refusal = QStringLiteral("The firm database remembered in %1: %2")
                    .arg(QDir::toNativeSeparators(settingsFile(home)), c.refusal);
  return c;
}

void rememberDatabase(const QString& home, const ServerAddress& server) {
  QSettings s(settingsFile(home), QSettings::IniFormat);
  s.setValue(kKey, server.shown());
  written(s);
}

void forgetDatabase(const QString& home) {
  QSettings s(settingsFile(home), QSettings::IniFormat);
  s.remove(kKey);
  written(s);
}

}  // namespace fc::data
