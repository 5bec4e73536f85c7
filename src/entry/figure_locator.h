#pragma once
// What an input screen offers to a screen that points at one of its figures
// (a finding of the readiness check): choose the company as its panel would,
// then bring the year's cell of the stored column into view with the focus.
#include <string_view>

namespace fc::entry {

class FigureLocator {
 public:
  virtual ~FigureLocator() = default;
  // False when the company is not in the list or the screen has no such year or figure.
  virtual bool chooseCompanyFor(int cmpno) = 0;
  virtual bool showFigure(std::string_view column, int year) = 0;
};

}  // namespace fc::entry
