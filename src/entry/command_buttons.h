#pragma once
// Command buttons as the screens lay them out: named by their control name and
// centred in one row under the screen's panels.
#include <QHBoxLayout>
#include <QPushButton>
#include <initializer_list>

namespace fc::entry {

inline QPushButton* commandButton(const QString& caption, const QString& controlName, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(controlName);
  return b;
}

inline QHBoxLayout* centredButtonRow(std::initializer_list<QPushButton*> buttons, int minimumWidth) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) {
    b->setMinimumWidth(minimumWidth);
    row->addWidget(b);
  }
  row->addStretch(1);
  return row;
}

// Buttons that act on the list above them, at its left, as a grid's own
// commands sit apart from the screen's centred Save and Close.
inline QHBoxLayout* leftButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  for (QPushButton* b : buttons) row->addWidget(b);
  row->addStretch(1);
  return row;
}

}  // namespace fc::entry
