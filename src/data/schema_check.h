#pragma once
// What a database file holds that this program never made. A restored file
// must carry nothing that acts on its own: a trigger added to a copy could
// delete figures long after the restore, at the next report.
#include <QString>

struct sqlite3;

namespace fc::data {

// The first thing in the database `db` that no version of the program's schema
// declares (a trigger, view, table or index; SQLite's own tables and the
// program's own indexes count as declared), a table the program reads that is
// of another kind (a view named CMPINFO), or a reference that changes or
// deletes rows of its own accord; told as a sentence that names `file` and the
// object. Empty when there is none: missing tables and columns are no fault,
// opening the file adds them.
QString foreignSchemaObject(sqlite3* db, const QString& file);

}  // namespace fc::data
