#pragma once
// Form I: the particulars of a company's existing and proposed limits, one
// line a facility, and its associate concerns with their dealings. Amounts
// are in the company's unit, as its statements are.
#include <string>
#include <variant>
#include <vector>

#include "core/record.h"

namespace fc::core {

struct FormIFacility {
  std::string bank;
  std::string kind;  // one of formIKinds(), or as typed
  bool fundBased = true;
  double existing = 0, highest = 0, lowest = 0, outstanding = 0;
  std::string asOn;  // the date of the outstanding amount, dd/mm/yyyy
  double proposed = 0;
};

struct FormIAssociate {
  std::string concern;
  std::string dealings;
};

struct FormI {
  std::vector<FormIFacility> facilities;
  std::vector<FormIAssociate> associates;
  bool empty() const { return facilities.empty() && associates.empty(); }
};

// The kinds a facility is chosen from; the first two are working-capital limits.
const std::vector<std::string>& formIKinds();
// Whether a facility is a fund-based working-capital limit (cash credit, bills).
bool isWorkingCapitalLimit(const FormIFacility& f);
// The fund-based working-capital limits proposed: what the assessment weighs.
double proposedWorkingCapital(const FormI& form);

// A facility as typed: amounts of digits and one point (empty is 0), the
// date dd/mm/yyyy or empty; the facility, or what is wrong with it.
struct FormIFacilityTexts {
  std::string bank, kind;
  bool fundBased = true;
  std::string existing, highest, lowest, outstanding, asOn, proposed;
};
std::variant<FormIFacility, std::string> facilityFromTexts(const FormIFacilityTexts& t);

// The rows of FORMIPRINT: the facilities, the totals of the fund-based and the
// non-fund-based ones, then the associate concerns, each with its dealings.
// A figure a line does not have is an empty text, which prints empty.
std::vector<Record> formIPrintRows(const FormI& form, int cmpno);

}  // namespace fc::core
