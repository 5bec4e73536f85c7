/*
 * Checks a strictly typed amount and reads it through textToNumber once commas and surrounding
 * blanks are gone.
 */
#include "core/plain_number.h"

#include <cctype>
#include <string>

#include "core/numbers.h"

namespace fc::core {

std::optional<double> plainNumber(std::string_view text, bool whole, bool grouped) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view typed = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  std::string s;
  char before = 0;
  for (char c : typed) {
    if (c == ',') {
      // A comma is refused without grouping, after anything but a digit (so a leading or doubled
      // comma fails), or once a point has been seen.
      if (!grouped || !std::isdigit(static_cast<unsigned char>(before)) || s.find('.') != std::string::npos)
        return std::nullopt;
    } else {
      s += c;
    }
    before = c;
  }
  // The 20 counts characters after the commas are dropped, the point included.
  if (s.empty() || s.size() > 20 || before == ',') return std::nullopt;
  int points = 0;
  for (char c : s) {
    if (c == '.')
      ++points;
    else if (!std::isdigit(static_cast<unsigned char>(c)))
      return std::nullopt;
  }
  if (points > (whole ? 0 : 1) || s == ".") return std::nullopt;
  return textToNumber(s);
}

}  // namespace fc::core
