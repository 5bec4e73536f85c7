/*
 * An event filter on one QLineEdit. attach installs it and makes the edit its parent, so it goes
 * with the edit. eventFilter handles key presses, focus in and focus out according to the rule
 * bits in CellOptions. leaveText holds the leave rule so it can also be applied to text outside a
 * cell. Callbacks in the options let a screen take over movement keys and see the text a cell was
 * left with.
 */
#include "entry/cell_behaviour.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "core/numbers.h"

namespace fc::entry {

bool numericKeyAllowed(QChar c) {
  const char16_t u = c.unicode();
  // ASCII digits and the three signs only; "12.5+3" passes character by character, while "," or a
  // letter is refused.
  return (u >= u'0' && u <= u'9') || u == u'-' || u == u'+' || u == u'.';
}

CellBehaviour::CellBehaviour(QLineEdit* edit, CellOptions options)
    : QObject(edit), edit_(edit), options_(std::move(options)) {}

CellBehaviour* CellBehaviour::attach(QLineEdit* edit, CellOptions options) {
  auto* b = new CellBehaviour(edit, std::move(options));
  edit->installEventFilter(b);
  return b;
}

QString CellBehaviour::leaveText(const QString& text, const CellOptions& options) {
  // The sum is computed, then transformed when a transform is set. It is formatted only when
  // formatWhen is set and returns true, by `format` if given and formatAmount otherwise; in every
  // other case it is written as plain number text.
  if (text.isEmpty()) return text;
  double v = core::expressionSum(text.toStdString());
  if (options.transform) v = options.transform(v);
  if (options.formatWhen && options.formatWhen())
    return options.format ? options.format(v) : QString::fromStdString(core::formatAmount(v));
  return QString::fromStdString(core::numberToText(v));
}

bool CellBehaviour::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  // A focused cell that is being destroyed still gets its FocusOut, from
  // QWidget's destructor, when it is no longer a line edit: nothing to do then.
  if (!qobject_cast<QLineEdit*>(watched)) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(event);
      const int key = ke->key();
      const bool plain = !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
      // Shift does not stop a movement key, but Ctrl, Alt or Meta does. onMoveKey gets the first
      // chance; otherwise Up becomes Shift+Backtab and the others Tab, sent to the edit itself so
      // the usual focus chain moves on.
      if ((options_.rules & Movement) && plain &&
          (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up)) {
        if (options_.onMoveKey && options_.onMoveKey(key)) return true;
        // A synthesised Tab or Shift+Tab keeps the screen's tab order the one truth.
        QKeyEvent tab(QEvent::KeyPress, key == Qt::Key_Up ? Qt::Key_Backtab : Qt::Key_Tab,
                      key == Qt::Key_Up ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(edit_, &tab);
        return true;
      }
      if (options_.rules & KeyFilter) {
        if (key == Qt::Key_Backspace) return false;
        // Editing and caret keys are not characters; they pass.
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End ||
            key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab)
          return false;
        const QString t = ke->text();
        // Under KeyFilter every key with Ctrl, Alt or Meta is swallowed, so pasting cannot bring
        // letters in. Keys with no text pass.
        if (!plain) return true;  // clipboard shortcuts included
        if (t.isEmpty()) return false;
        for (QChar c : t)
          if (!numericKeyAllowed(c)) return true;
        return false;
      }
      return false;
    }
    case QEvent::FocusIn:
      if (options_.rules & SelectAll) {
        // After Qt's own focus handling, which would otherwise place the caret.
        QTimer::singleShot(0, edit_, [e = edit_] {
          if (e->hasFocus()) {
            e->setCursorPosition(0);
            e->selectAll();
          }
        });
      }
      return false;
    case QEvent::FocusOut:
      if (options_.rules & SumOnLeave) {
        const QString now = leaveText(edit_->text(), options_);
        // setText runs only when the text changes. onLeft runs whether or not SumOnLeave is set.
        if (now != edit_->text()) edit_->setText(now);
      }
      if (options_.onLeft) options_.onLeft(edit_->text());
      return false;
    default:
      return false;
  }
}

double cellValue(const QLineEdit* cell) {
  // A null cell gives 0 rather than failing.
  return cell ? core::textToNumber(cell->text().toStdString()) : 0.0;
}

}  // namespace fc::entry
