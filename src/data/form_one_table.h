#pragma once
// Form I of a company: its facilities (FORMI) and associate concerns
// (FORMIASSOC), numbered by line, written together.
#include <QSqlDatabase>

#include "core/statements/form_one.h"

namespace fc::data {

struct SaveGuard;

class FormITable {
 public:
  explicit FormITable(const QSqlDatabase& db) : db_(db) {}

  // The company's Form I, lines in order. Throws DbError.
  core::FormI read(int cmpno) const;
  // Replaces the company's Form I in one transaction. Throws DbError.
  // With `guard`, throws SaveConflict when another user changed the company's
  // Form I since the screen read it (row_versions.h).
  void write(int cmpno, const core::FormI& form, SaveGuard* guard = nullptr) const;

 private:
  QSqlDatabase db_;
};

}  // namespace fc::data
