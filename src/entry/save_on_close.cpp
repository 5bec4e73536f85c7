/*
 * Asks whether to save before a data screen closes, first moving the focus so an edit in progress
 * is committed. It also lets Escape close the screen through its usual close path.
 */
#include "entry/save_on_close.h"

#include <QApplication>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include "entry/app_context.h"
#include "entry/messages.h"

namespace fc::entry {

bool closeAfterAskingToSave(AppContext& ctx, QWidget* leaveTo, const std::function<bool()>& save) {
  // QPointer, because the focused widget may be deleted while the question or the save runs; it is
  // then not refocused.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  if (leaveTo) leaveTo->setFocus(Qt::OtherFocusReason);
  bool mayClose = false;
  switch (ctx.messages->saveChanges()) {
    case MsgAnswer::Yes:
      mayClose = save();
      break;
    case MsgAnswer::No:
      mayClose = true;
      break;
    default:
      break;
  }
  if (!mayClose && focused) focused->setFocus(Qt::OtherFocusReason);
  return mayClose;
}

void closeOnEscape(QWidget* screen) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(escape, &QShortcut::activated, screen, [screen] { screen->close(); });
}

}  // namespace fc::entry
