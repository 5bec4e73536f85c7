#include "reports/engine/workbook_number_formats.h"

#include <cstdio>

namespace fc::reports {

namespace {

// Up to 27 digits: far beyond any statement's figure; a larger one shows
// its first digits ungrouped.
constexpr int kMostPairs = 12;

}  // namespace

QString indianNumberFormat(int decimals, int pairs, bool percent) {
  QString pattern;
  for (int i = 0; i < pairs; ++i) pattern += QStringLiteral("##\\,");
  pattern += QStringLiteral("##0");
  if (decimals > 0) pattern += QStringLiteral(".") + QString(decimals, QLatin1Char('0'));
  if (percent) pattern += QLatin1Char('%');
  // The second section is for negatives, which it shows without their sign:
  // it writes the minus itself.
  return pattern + QStringLiteral(";-") + pattern;
}

std::vector<GroupingStep> groupingSteps(int decimals, bool percent, const std::string& firstCell) {
  std::vector<GroupingStep> steps;
  for (int pairs = kMostPairs; pairs >= 1; --pairs) {
    // One pair from 1,000, two from 1,00,000, ..., each from the first
    // figure that rounds to it: 99999.995 at two decimals. A percentage cell
    // holds a hundredth of what it shows.
    const int shown = decimals + (percent ? 2 : 0);
    double from = 1;
    for (int i = 0; i < 2 * pairs + 1; ++i) from *= 10;
    double half = 0.5;
    for (int i = 0; i < decimals; ++i) half /= 10;
    from -= half;
    if (percent) from /= 100;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", shown + 1, from);
    steps.push_back({"ABS(" + firstCell + ")>=" + text, indianNumberFormat(decimals, pairs, percent)});
  }
  return steps;
}

}  // namespace fc::reports
