#pragma once
// The lines of a statement before and after an import, as the preview shows
// them: every line item and stored total that is not 0 on either side.
#include <string>
#include <vector>

#include "core/import/ledger_mapping.h"
#include "core/record.h"
#include "core/statements/statement_def.h"

namespace fc::core::import {

struct PreviewLine {
  std::string caption;
  double before = 0;
  double after = 0;
  bool total = false;
};

// before: the stored row of the year, or nullptr when it has none.
std::vector<PreviewLine> previewLines(const statements::StatementDef& def, const Record* before, const Record& after);

// A line a ledger may go to, as the mapping screen offers it: every line item
// of the operating statement, liabilities and assets in screen order.
struct LineChoice {
  LineTarget target;
  std::string caption;  // "Liabilities: 13. Term loans (excld ...)"
};
const std::vector<LineChoice>& lineChoices();

}  // namespace fc::core::import
