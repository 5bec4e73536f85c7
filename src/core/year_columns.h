#pragma once
// Where each year of a company sits on the yearly input screens: which columns
// exist, which are saved, the frames that hold them and the texts over them.
#include <string>

namespace fc::core {

// Column k holds the year cyear - 2 + k; column 0 is the year before last.
class YearColumns {
 public:
  static constexpr int kMaxProjectionYears = 12;
  static constexpr int kVisibleFrames = 9;

  YearColumns() = default;
  // noofyear is held to 0..12, so there are never more than 15 columns.
  YearColumns(int noofyear, int cyear, int cmptype);

  int noofyear() const { return noofyear_; }
  int cyear() const { return cyear_; }
  bool existing() const { return cmptype_ == 1; }

  int count() const { return noofyear_ + 3; }
  int last() const { return noofyear_ + 2; }
  // A new company has no actual years: its columns 0 and 1 are neither shown nor saved.
  int firstSaved() const { return existing() ? 0 : 2; }
  int firstPercent() const { return existing() ? 1 : 2; }
  // The last column has no percentage column; it is only projected into.
  int lastPercent() const { return noofyear_ + 1; }
  bool isSaved(int k) const { return k >= firstSaved() && k <= last(); }
  bool hasPercent(int k) const { return k >= firstPercent() && k <= lastPercent(); }

  int year(int k) const { return cyear_ - 2 + k; }
  // The column showing the year, or -1 when the year has none.
  int columnOfYear(int year) const;

  // Frames: 0 is the amount frame of column 0; column k >= 1 has its amount
  // frame at 2k - 1 and its percentage frame at 2k.
  int frameCount() const { return 2 * noofyear_ + 4; }
  int firstShownFrame() const { return existing() ? 0 : 3; }
  int shownFrames() const { return frameCount() - firstShownFrame(); }
  static int amountFrame(int k) { return k == 0 ? 0 : 2 * k - 1; }
  static int percentFrame(int k) { return 2 * k; }
  // Slot of a frame counted from the left edge of the column area, for a scroll value.
  int frameSlot(int frame, int scroll) const { return frame - firstShownFrame() - scroll; }
  // Shown frames minus the nine that fit; never below 0.
  int scrollMaximum() const;

 private:
  int noofyear_ = 0;
  int cyear_ = 0;
  int cmptype_ = 1;
};

// "2005-2006": the label over a column.
std::string yearLabel(int year);
// The heading over column k: "Yr Before Last-Act", "Last Year Actuals",
// "Curr Year Estimates" or "Following Year-Proj".
std::string columnHeading(int k);
// What the percentage cell beside a year's amounts holds, for its column
// heading and tooltip. Amount entry shows the change of `year` over `before`;
// percentage entry applies the typed growth to `year` to reach `after`.
struct PercentMeaning {
  std::string heading;  // "% change over 2006-2007", "% growth to 2008-2009"
  std::string toolTip;
};
PercentMeaning percentMeaning(const std::string& year, const std::string& before, const std::string& after,
                              bool percentageEntry);
// The period text of an amount row: "2007-2008 Curr Year" and so on.
std::string periodText(int year, int cyear);
// The year a column label stands for: its first four characters as a number.
int yearOfLabel(const std::string& label);

}  // namespace fc::core
