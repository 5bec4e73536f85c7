#pragma once
// The figures a print reads, held in memory: rows by table name, as a job
// hands them over (the company master row, the statements' amount rows, the
// computed rows). A set is built once and then only read, so the prints of
// one document share it and its tables.
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "core/record.h"

namespace fc::reports {

class ReportRecords {
 public:
  using Rows = std::vector<core::Record>;

  // Replaces the table's rows; the name is matched without regard to case.
  void setTable(const QString& name, Rows rows);
  void shareTable(const QString& name, std::shared_ptr<const Rows> rows);
  // The table's rows, or nullptr when the set does not hold it.
  const Rows* table(const QString& name) const;

 private:
  std::map<QString, std::shared_ptr<const Rows>> tables_;  // by lower-case name
};

using RecordSource = std::shared_ptr<const ReportRecords>;

// The tables a statement's print may read; a template naming another is refused.
const std::vector<const char*>& statementTables();
// The tables a list reads: the loan schedule's, and Form I's with its company.
const std::vector<const char*>& listTables();

}  // namespace fc::reports
