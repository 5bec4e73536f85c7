#include "core/statements/form_one.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/calendar_date.h"
#include "core/numbers.h"
#include "core/plain_number.h"

namespace fc::core {

namespace {

// Compares character by character, ignoring letter case, so "cash credit" matches "Cash credit".
// The cast to unsigned char keeps tolower defined for bytes above 127.
bool sameKind(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Strips only blanks and tabs from both ends, so a text made only of them becomes empty.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Digits with at most one point; empty is 0.
std::optional<double> amount(const std::string& text) {
  // A blank text counts as 0. Anything else goes to plainNumber, and an empty optional means the
  // text is refused.
  return trimmed(text).empty() ? std::optional<double>(0.0) : plainNumber(text, false);
}

}  // namespace

std::variant<FormIFacility, std::string> facilityFromTexts(const FormIFacilityTexts& t) {
  FormIFacility f;
  f.bank = trimmed(t.bank);
  f.kind = trimmed(t.kind);
  f.fundBased = t.fundBased;
  // The checks run in this order and the first failure is returned, so an empty bank is reported
  // before a bad amount.
  if (f.bank.empty()) return std::string("Enter the bank.");
  if (f.kind.empty()) return std::string("Choose the kind of facility.");
  // Pairs each typed amount with the field it fills, so one loop parses all five. On a refusal
  // only the message is returned, whatever was already filled.
  const std::pair<const std::string*, double*> amounts[] = {{&t.existing, &f.existing},
                                                            {&t.highest, &f.highest},
                                                            {&t.lowest, &f.lowest},
                                                            {&t.outstanding, &f.outstanding},
                                                            {&t.proposed, &f.proposed}};
  for (const auto& [text, value] : amounts) {
    const std::optional<double> v = amount(*text);
    if (!v) return std::string("Amounts are digits with at most one point: \"") + trimmed(*text) + "\".";
    *value = *v;
  }
  f.asOn = trimmed(t.asOn);
  if (!f.asOn.empty()) {
    const std::optional<CalendarDate> d = parseDateText(f.asOn);
    if (!d) return std::string("The date of the outstanding amount is dd/mm/yyyy, or empty.");
    // A parsed date is stored the way dateText writes it, not the way it was typed.
    f.asOn = dateText(*d);
  }
  // This check runs only after all amounts have parsed. Equal highest and lowest figures pass.
  if (f.lowest > f.highest) return std::string("The lowest use is above the highest.");
  return f;
}

const std::vector<std::string>& formIKinds() {
  static const std::vector<std::string> kinds = {"Cash credit", "Bills", "Term loan", "Letter of credit",
                                                 "Bank guarantee"};
  return kinds;
}

bool isWorkingCapitalLimit(const FormIFacility& f) {
  // Matches the first two kinds ignoring case. A non-fund-based facility of either kind is not
  // counted.
  return f.fundBased && (sameKind(f.kind, formIKinds()[0]) || sameKind(f.kind, formIKinds()[1]));
}

double proposedWorkingCapital(const FormI& form) {
  double total = 0;
  for (const FormIFacility& f : form.facilities)
    if (isWorkingCapitalLimit(f)) total += f.proposed;
  return total;
}

std::vector<Record> formIPrintRows(const FormI& form, int cmpno) {
  std::vector<Record> out;
  int line = 0;
  // A line without a figure in a column prints it empty, not as 0.
  auto row = [&](const std::string& name, const std::string& kind, const std::string& basis) {
    // Line numbers run from 1 over every row this call makes, the total and associate lines
    // included.
    Record r{{"cmpno", double(cmpno)}, {"lineno", double(++line)}, {"name", name}, {"kind", kind}, {"basis", basis}};
    for (const char* figure : {"existing", "highest", "lowest", "outstanding", "asondate", "proposed"})
      r.set(figure, std::string());
    return r;
  };
  // Only existing, outstanding and proposed are added, so the total rows keep highest, lowest and
  // date empty.
  FormIFacility totals[2];  // fund based, non-fund based
  for (const FormIFacility& f : form.facilities) {
    Record r = row(f.bank, f.kind, f.fundBased ? "Fund based" : "Non-fund based");
    r.set("existing", f.existing);
    r.set("highest", f.highest);
    r.set("lowest", f.lowest);
    r.set("outstanding", f.outstanding);
    r.set("asondate", f.asOn);
    r.set("proposed", f.proposed);
    out.push_back(std::move(r));
    FormIFacility& t = totals[f.fundBased ? 0 : 1];
    t.existing += f.existing;
    t.outstanding += f.outstanding;
    t.proposed += f.proposed;
  }
  // With no facilities no total rows print. With any facility both totals print, even a side that
  // adds to 0.
  if (!form.facilities.empty()) {
    const char* captions[2] = {"Total fund based", "Total non-fund based"};
    for (int i = 0; i < 2; ++i) {
      Record r = row(captions[i], "", "");
      r.set("existing", totals[i].existing);
      r.set("outstanding", totals[i].outstanding);
      r.set("proposed", totals[i].proposed);
      out.push_back(std::move(r));
    }
  }
  // A concern's dealings are a sentence: they print beside its name, across the line.
  if (!form.associates.empty()) {
    out.push_back(row("ASSOCIATE CONCERNS AND THEIR DEALINGS WITH THE COMPANY", "", ""));
    for (const FormIAssociate& a : form.associates)
      out.push_back(row(a.dealings.empty() ? a.concern : a.concern + ": " + a.dealings, "", ""));
  }
  return out;
}

}  // namespace fc::core
