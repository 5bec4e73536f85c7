#include "reports/engine/fill_screen.h"

#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace fc::reports {

void showFillingTheScreen(QWidget* window) {
  window->showMaximized();
  // The frame's size is known only once the window manager has framed the
  // window, a moment after it is shown.
  QPointer<QWidget> guarded(window);
  QTimer::singleShot(300, window, [guarded] {
    if (!guarded || !guarded->isVisible() || !guarded->screen()) return;
    const QRect room = guarded->screen()->availableGeometry();
    const QRect frame = guarded->frameGeometry();
    if (frame == room) return;
    const QRect inner = guarded->geometry();
    guarded->setGeometry(room.marginsRemoved(QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                                      frame.right() - inner.right(), frame.bottom() - inner.bottom())));
  });
}

}  // namespace fc::reports
