#pragma once
// Where the lending settings live: a plain settings file, lending.ini, in the
// application folder. A missing file, key or unusable value gives the default.
#include <QString>

#include "core/lending_settings.h"

namespace fc::data {

QString lendingSettingsPath(const QString& home);
core::LendingSettings readLendingSettings(const QString& home);
// False when the file could not be written.
bool writeLendingSettings(const QString& home, const core::LendingSettings& s);

}  // namespace fc::data
