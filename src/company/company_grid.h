#pragma once
// The View All grid of the company master: name, years, current year and the
// amount unit word of every company.
#include <vector>

#include "data/company_table.h"

class QTableWidget;

namespace fc::company {

// Makes `dg` the four-column grid with its headings and widths.
void setUpCompanyGrid(QTableWidget* dg);

// One row per company, in the order given.
void fillCompanyGrid(QTableWidget* dg, const std::vector<data::Company>& companies);

}  // namespace fc::company
