#pragma once
// The stored rows of one year column of a statement: the "A" row with the
// amounts and every stored total, and the "P" row with the percentages. The
// input screen saves these, and test and demo data are made the same way.
#include <vector>

#include "core/record.h"
#include "core/statements/column_values.h"
#include "core/statements/statement_def.h"

namespace fc::core::statements {

Record amountRow(const StatementDef& def, const ColumnValues& column, int cmpno, int year, int cyear);
Record percentRow(const StatementDef& def, const std::vector<double>& percents, int cmpno, int year, int cyear);

// A stored "A" row loaded into a column: its items and the totals loading
// fills, the other table's row of the same year (nullptr: none), and every
// other total computed from them.
ColumnValues columnFromRow(const StatementDef& def, const Record& row, const Record* otherRow,
                           const ColumnValues* previous = nullptr);

// A stored "A" row with every total that reads the other table computed anew
// against otherRow, the rest as stored: what the input screen would store
// after loading the row.
Record withOtherRow(const StatementDef& def, const Record& row, const Record* otherRow);

}  // namespace fc::core::statements
