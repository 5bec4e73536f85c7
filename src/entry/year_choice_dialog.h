#pragma once
// The years an action is to cover, ticked in a list: every year ticked to
// begin with, Space ticks or unticks the highlighted one, Enter takes the
// choice and Escape leaves it. OK stays off while no year is ticked.
#include <QDialog>
#include <vector>

#include "entry/messages.h"

class QListWidget;
class QPushButton;

namespace fc::entry {

class YearChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  YearChoiceDialog(const YearChoice& choice, QWidget* parent = nullptr);

  // The years ticked, in the order offered.
  std::vector<int> chosen() const;
  QListWidget* list() const { return list_; }
  QPushButton* okButton() const { return ok_; }

 private:
  std::vector<int> years_;
  QListWidget* list_;
  QPushButton* ok_;
};

}  // namespace fc::entry
