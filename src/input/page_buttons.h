#pragma once
// The Next and Back buttons of the screens whose year columns run over three
// pages: "Next >>" (CmdN1) on the first page, "<< Back" (CmdB2) and "Next >>"
// (CmdN2) on the second, "<< Back" (CmdB3) on the third. They stay hidden
// until a company has columns on the pages they join.
#include <array>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace fc::input {

class PageButtons {
 public:
  // Page p's buttons in a row, to the right; a click turns to its page with `show`.
  QHBoxLayout* addRow(int p, QWidget* page, const std::function<void(int)>& show);
  // second: the buttons between the first and the second page; third: those
  // between the second and the third.
  void showFor(bool second, bool third);

 private:
  std::array<QPushButton*, 4> buttons_{};  // CmdN1, CmdB2, CmdN2, CmdB3
};

}  // namespace fc::input
