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

}  // namespace fc::core::statements
