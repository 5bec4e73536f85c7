#pragma once
// An item taken from a combo box's dropped-down list, told once. Enter or Tab
// in the open list takes the highlighted item; a click takes the one under the
// mouse. Platforms differ in where the key goes once the list has closed (the
// hidden list or the combo box), so the key that took the item is swallowed
// wherever it lands, and the choice is told after that key is done with.
// Stepping through the closed list with the arrow keys is no choice.
#include <QObject>

class QComboBox;

namespace fc::entry {

class ListPicker : public QObject {
  Q_OBJECT
 public:
  enum class Way { Click, Enter, Tab };

  // Watches the combo box; a child of it.
  explicit ListPicker(QComboBox* combo);

 Q_SIGNALS:
  void picked(int index, fc::entry::ListPicker::Way way);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void take(Way way);

  QComboBox* combo_;
  bool swallowing_ = false;  // the key that took an item is still on its way
  bool clicked_ = false;     // a mouse button was released on the open list
};

}  // namespace fc::entry
