#pragma once
// The rows a report computes, as CSV files other tools can read: one file per
// report table, named as the schema names the table, every column of it as
// the header, one line per row in year order, numbers with 15 significant
// digits and no grouping.
#include <QString>
#include <QStringList>

#include "reports/jobs/report_job.h"

namespace fc::reports {

// The CSV text of one computed table of a job's records.
QString computedCsv(const ReportRecords& records, const QString& table);

// Writes DIR/TABLE.csv for every table the job computed, each file whole or
// not at all; the paths written, or empty with `error` set.
QStringList writeComputedCsv(const JobResult& result, const QString& dir, QString* error);

}  // namespace fc::reports
