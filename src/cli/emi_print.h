#pragma once
// `fincaster-cli emi ... --pdf FILE`: the schedule printed through the loan
// screen's template, from records in memory that hold this loan alone, so
// the register is not touched.
#include <QString>

#include "core/statements/loan_schedule.h"

namespace fc::cli {

// Returns false with `error` set when the PDF cannot be made.
bool printSchedulePdf(const QString& home, const core::LoanTerms& terms, const core::LoanSchedule& schedule,
                      const QString& name, const QString& pdf, QString* error);

}  // namespace fc::cli
