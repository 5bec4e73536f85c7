#pragma once
// The bank profiles of the readiness check: pick a profile, change its
// thresholds, save it under its name (a new name adds a profile), mark it as
// the default, or delete it. One field per setting of the check's definition
// list, so a new threshold appears here without a change to this screen.
#include <QWidget>
#include <vector>

#include "entry/app_context.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace fc::output {

class BankProfilesForm : public QWidget {
  Q_OBJECT
 public:
  explicit BankProfilesForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  // Shows the stored values of the profile named in the list.
  void showProfile();
  // Checks every field, then writes the profile; false (after a message) when refused or failed.
  bool save();
  void remove();

  QLineEdit* field(std::size_t setting) const { return fields_[setting]; }

 private:
  void fillNames(const QString& select);

  entry::AppContext& ctx_;
  QComboBox* name_ = nullptr;
  QCheckBox* isDefault_ = nullptr;
  std::vector<QLineEdit*> fields_;  // in the order of profileSettings()
  QPushButton* save_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace fc::output
