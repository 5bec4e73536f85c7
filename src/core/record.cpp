/*
 * Implements Record as a small list of name-value pairs searched one by one, with names compared
 * by sameName. number and text convert on read using the shared number rules and leave the stored
 * variant as it is.
 */
#include "core/record.h"

#include "core/numbers.h"

namespace fc::core {

// Names are ASCII; a check of the whole file makes millions of these
// comparisons, so they fold case without the locale.
bool sameName(std::string_view a, std::string_view b) {
  return sameColumn(a, b);
}

Record::Record(std::initializer_list<std::pair<std::string, Value>> values) {
  for (const auto& [n, v] : values) set(n, v);
}

bool Record::has(std::string_view name) const {
  for (const auto& nv : values_)
    if (sameName(nv.first, name)) return true;
  return false;
}

const Value& Record::value(std::string_view name) const {
  // A static empty value lets an absent name return a reference that stays valid.
  static const Value none;
  for (const auto& nv : values_)
    if (sameName(nv.first, name)) return nv.second;
  return none;
}

double Record::number(std::string_view name) const {
  const Value& v = value(name);
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const std::string* s = std::get_if<std::string>(&v)) return textToNumber(*s);
  return 0.0;
}

std::string Record::text(std::string_view name) const {
  const Value& v = value(name);
  if (const double* d = std::get_if<double>(&v)) return numberToText(*d);
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

void Record::set(std::string_view name, Value v) {
  for (auto& nv : values_) {
    if (sameName(nv.first, name)) {
      // The name keeps its first spelling and only the value changes, so repeated names in the
      // initializer list keep the last value at the first position.
      nv.second = std::move(v);
      return;
    }
  }
  values_.emplace_back(std::string(name), std::move(v));
}

}  // namespace fc::core
