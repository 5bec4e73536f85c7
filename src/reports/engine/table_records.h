#pragma once
// A table of a report database read as the records the engine prints from:
// numbers as numbers, anything else as its text, NULL as no value.
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "core/record.h"

namespace fc::reports {

// Every row of `table`; empty with `error` set when the table cannot be read,
// the message ending with `remedy` (what the user does to make the file again).
std::vector<core::Record> readTableRecords(QSqlDatabase& db, const QString& table, const QString& remedy,
                                           QString* error);

}  // namespace fc::reports
