#pragma once
// The lines of a statement before and after an import, as the preview shows
// them: every line item and stored total that is not 0 on either side.
#include <string>
#include <vector>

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

}  // namespace fc::core::import
