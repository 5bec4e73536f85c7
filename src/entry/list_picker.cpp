#include "entry/list_picker.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace fc::entry {

namespace {

bool isTakingKey(const QKeyEvent* key) {
  const int k = key->key();
  return (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) &&
         !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
}

}  // namespace

ListPicker::ListPicker(QComboBox* combo) : QObject(combo), combo_(combo) {
  // Filters run newest first, so these see the keys before the list's own
  // handling and before the screens' filters on the combo box.
  combo->view()->installEventFilter(this);
  combo->view()->viewport()->installEventFilter(this);
  combo->installEventFilter(this);
  if (combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
  connect(combo, &QComboBox::activated, this, [this](int index) {
    if (!clicked_) return;
    clicked_ = false;
    Q_EMIT picked(index, Way::Click);
  });
}

void ListPicker::take(Way way) {
  const int row = combo_->view()->currentIndex().row();
  combo_->hidePopup();
  if (row >= 0) combo_->setCurrentIndex(row);
  swallowing_ = true;
  QTimer::singleShot(0, this, [this, row, way] {
    swallowing_ = false;
    if (row >= 0) Q_EMIT picked(row, way);
  });
}

bool ListPicker::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isTakingKey(key)) return false;
    if (swallowing_) {
      event->accept();
      return true;
    }
    if (watched == combo_->view() && combo_->view()->isVisible()) {
      take(key->key() == Qt::Key_Tab ? Way::Tab : Way::Enter);
      event->accept();
      return true;
    }
  } else if (type == QEvent::MouseButtonRelease && watched == combo_->view()->viewport()) {
    // The list takes the item on release and then reports it as activated.
    clicked_ = true;
    QTimer::singleShot(0, this, [this] { clicked_ = false; });
  }
  return false;
}

}  // namespace fc::entry
