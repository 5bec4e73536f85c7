/*
 * Waits for the report run lock, showing a busy dialog from the first wait callback until the lock
 * is taken or refused, and tells the user when it is refused.
 */
#include "output/report_turn.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <memory>

namespace fc::output {

bool waitForReportLock(reports::ReportRunLock& lock, QWidget* form, entry::Messages* messages) {
  std::unique_ptr<QProgressDialog> note;
  // The dialog is made only on the first callback, so a lock taken at once shows nothing.
  // processEvents leaves out user input, so the form cannot be used while it waits.
  const bool taken = lock.acquire([form, &note](const QString& text) {
    if (!note) {
      note = std::make_unique<QProgressDialog>(text, QString(), 0, 0, form);
      note->setWindowTitle(form->windowTitle());
      note->setMinimumDuration(0);
      note->show();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  note.reset();
  if (!taken) messages->ok(lock.refusal(), QStringLiteral("Velmora's Alert..."), entry::MsgIcon::Exclamation);
  return taken;
}

entry::MsgIcon messageIcon(reports::MessageIcon icon) {
  switch (icon) {
    case reports::MessageIcon::Exclamation:
      return entry::MsgIcon::Exclamation;
    case reports::MessageIcon::Critical:
      return entry::MsgIcon::Critical;
    case reports::MessageIcon::None:
      break;
  }
  return entry::MsgIcon::None;
}

}  // namespace fc::output
