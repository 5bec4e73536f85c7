#pragma once
// A row as a print reads it: the columns of its table's definition, each value
// in the form a column of that declared type holds it. A print reads the input
// statements and the computed rows alike through this, so a figure prints the
// same whether it was typed, computed or read from an old file.
#include "core/record.h"

namespace fc::data {

struct TableDef;

// Every column of `table`, in its order and spelling: a number-like text in a
// number column becomes the number, a number in a text column its text, NaN no
// value, -0 zero; a text spelling infinity or NaN ("-Infinity") reads as that
// number. A column the record lacks has no value.
core::Record storedRecord(const TableDef& table, const core::Record& record);

}  // namespace fc::data
