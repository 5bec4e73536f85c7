#pragma once
// The sample company offered on a first start: a cotton spinning mill with two
// years of actuals, the current year's estimate and three years of projections,
// every statement filled in as its input screen would store it. Its statements
// hold together: the bank-readiness check finds nothing to question in them.
#include <QSqlDatabase>
#include <vector>

#include "core/record.h"
#include "data/company_table.h"

namespace fc::data {

struct SampleCompany {
  Company company;
  std::vector<core::Record> oprstat, liabilities, assets, extraInfo, normPeak;
};

// The sample's master and rows under the given company number.
SampleCompany sampleCompany(int cmpno);

// Adds the sample under the next free company number, all tables in one
// transaction, and returns that number. Throws DbError; nothing is then written.
int addSampleCompany(QSqlDatabase db);

}  // namespace fc::data
