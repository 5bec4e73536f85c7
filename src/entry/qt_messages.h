/*
 * Implements Messages with real Qt dialogs. parent_ is not owned; it is the widget every later
 * dialog is made a child of and is modal to, and setParent replaces it.
 */
#pragma once
#include "entry/messages.h"

class QWidget;

namespace fc::entry {

// The real message boxes.
class QtMessages : public Messages {
 public:
  explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }
  MsgAnswer show(const Message& m) override;
  std::optional<std::vector<int>> chooseYears(const YearChoice& c) override;
  std::optional<QString> password(const QString& text, const QString& title) override;

 private:
  QWidget* parent_;
};

}  // namespace fc::entry
