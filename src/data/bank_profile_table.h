#pragma once
// The bank profiles of the readiness check: BANKPROFILE names them and marks
// the default, PROFILEVALUE holds each one's thresholds by setting key. A file
// with no profile stored checks with the settings' defaults, as "Default".
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "core/checks/check_settings.h"

namespace fc::data {

class BankProfileTable {
 public:
  explicit BankProfileTable(const QSqlDatabase& db) : db_(db) {}

  // Every stored profile with its values, by name; the default first. Throws DbError.
  std::vector<core::checks::CheckProfile> all() const;
  // The profile marked default, else the first stored, else the built-in one.
  core::checks::CheckProfile defaultProfile() const;
  // The profile of that name (matched without regard to case); none when not stored.
  std::optional<core::checks::CheckProfile> find(const QString& name) const;

  // Writes the profile and its values whole in one transaction, replacing one
  // of the same name; `makeDefault` moves the mark to it. Throws DbError.
  void save(const core::checks::CheckProfile& profile, bool makeDefault) const;
  // Removes the profile and its values; one transaction. Throws DbError.
  void remove(const QString& name) const;

 private:
  QSqlDatabase db_;
};

}  // namespace fc::data
