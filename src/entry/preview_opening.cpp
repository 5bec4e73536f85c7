/*
 * Makes a report preview under the wait cursor; when none is made, its error is shown as a
 * critical message.
 */
#include "entry/preview_opening.h"

#include <QApplication>

#include "entry/messages.h"

namespace fc::entry {

QWidget* openPreview(Messages* messages, const QString& alertTitle,
                     const std::function<QWidget*(QString* error, const Alert& alert)>& make) {
  const Alert alert = [messages, alertTitle](const QString& text) {
    messages->ok(text, alertTitle, MsgIcon::Critical);
  };
  QString error;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QWidget* shown = make(&error, alert);
  // Restored before the alert, so the message box is not shown with the wait cursor.
  QApplication::restoreOverrideCursor();
  if (!shown) alert(error);
  return shown;
}

}  // namespace fc::entry
