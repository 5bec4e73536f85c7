#pragma once
// The report database "\Data\Newdb.mdb": a snapshot of one company's master
// row, the amount rows of its statements and its rows of every report table,
// rebuilt before each report and read only by the report templates.
#include <QString>
#include <vector>

namespace fc::data {

struct ReportCopy {
  const char* table;
  bool amountRowsOnly;     // only rows with AMTPER = 'A'
  const char* constraint;  // name of its key: the primary key of CMPINFO, else the reference to it
};

// The copied tables in copy order.
const std::vector<ReportCopy>& reportDatabaseTables();

// Builds the snapshot of company cmpno beside the old one and then puts it in its place, so a
// report never runs on a half-built or stale file. Throws DbError, with a text
// fit to show, when the new file cannot be built or cannot replace the old one.
void rebuildReportDatabase(const QString& home, const QString& mainDatabasePath, int cmpno);

}  // namespace fc::data
