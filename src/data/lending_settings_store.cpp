/*
 * Reads and writes core::LendingSettings in lending.ini, an INI file in the application folder,
 * through QSettings. Each key is read on its own. A figure outside its range and a flag other than
 * true, false, 1 or 0 take the value of a default-constructed LendingSettings, so one bad key
 * leaves the others as they are.
 */
#include "data/lending_settings_store.h"

#include <QDir>
#include <QSettings>
#include <cmath>

namespace fc::data {

namespace {

// A figure within its range, else the default: a typing slip in the file must
// not print a stress of "nan" or a negative ceiling.
double figure(const QSettings& s, const char* key, double fallback, double low, double high) {
  bool ok = false;
  // The value is read as text and parsed, so a stored "12.5" works while "abc" or an empty value
  // sets ok to false.
  const double v = s.value(QLatin1String(key)).toString().toDouble(&ok);
  // For example, rateHigherPoints = 40 is above its limit of 36 and gives the default instead.
  return ok && std::isfinite(v) && v >= low && v <= high ? v : fallback;
}

bool flag(const QSettings& s, const char* key, bool fallback) {
  const QString v = s.value(QLatin1String(key)).toString().trimmed().toLower();
  // Case and surrounding blanks are ignored: " TRUE " reads as true, while "yes" falls back to the
  // default.
  if (v == QLatin1String("true") || v == QLatin1String("1")) return true;
  if (v == QLatin1String("false") || v == QLatin1String("0")) return false;
  return fallback;
}

}  // namespace

QString lendingSettingsPath(const QString& home) {
  return QDir(home).filePath(QStringLiteral("lending.ini"));
}

core::LendingSettings readLendingSettings(const QString& home) {
  // A default-constructed object supplies each fallback.
  const core::LendingSettings d;
  const QSettings s(lendingSettingsPath(home), QSettings::IniFormat);
  core::LendingSettings out;
  out.stressSalesLowerPercent = figure(s, "coverage/salesLowerPercent", d.stressSalesLowerPercent, 0, 100);
  out.stressRateHigherPoints = figure(s, "coverage/rateHigherPoints", d.stressRateHigherPoints, 0, 36);
  out.printFirstMethod = flag(s, "assessment/firstMethod", d.printFirstMethod);
  out.printSecondMethod = flag(s, "assessment/secondMethod", d.printSecondMethod);
  out.printTurnoverMethod = flag(s, "assessment/turnoverMethod", d.printTurnoverMethod);
  out.turnoverCeilingRupees = figure(s, "assessment/turnoverCeilingRupees", d.turnoverCeilingRupees, 0, 1e15);
  return out;
}

bool writeLendingSettings(const QString& home, const core::LendingSettings& v) {
  QSettings s(lendingSettingsPath(home), QSettings::IniFormat);
  s.setValue(QStringLiteral("coverage/salesLowerPercent"), v.stressSalesLowerPercent);
  s.setValue(QStringLiteral("coverage/rateHigherPoints"), v.stressRateHigherPoints);
  s.setValue(QStringLiteral("assessment/firstMethod"), v.printFirstMethod);
  s.setValue(QStringLiteral("assessment/secondMethod"), v.printSecondMethod);
  s.setValue(QStringLiteral("assessment/turnoverMethod"), v.printTurnoverMethod);
  s.setValue(QStringLiteral("assessment/turnoverCeilingRupees"), v.turnoverCeilingRupees);
  // sync() writes the file now, so that status() reports a failed write instead of the failure
  // being lost later.
  s.sync();
  return s.status() == QSettings::NoError;
}

}  // namespace fc::data
