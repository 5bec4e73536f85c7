#pragma once
// Shows a top-level window maximised, also under window managers that ignore
// the maximise request (twm and other small ones), by placing its frame over
// the screen's free room once the window manager has framed it.
class QWidget;

namespace fc::reports {

void showFillingTheScreen(QWidget* window);

}  // namespace fc::reports
