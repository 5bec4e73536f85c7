#pragma once
// Output > Bank-Readiness Check: a company, its years and a bank profile, then
// what a bank would question, failures first. Activating a finding opens the
// input screen of its figure at that year and line.
#include <QWidget>
#include <vector>

#include "core/checks/readiness_check.h"
#include "entry/app_context.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace fc::output {

class CompanyYearLists;

class ReadinessForm : public QWidget {
  Q_OBJECT
 public:
  explicit ReadinessForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  void chooseCompany();
  // Checks the chosen company and years; a refusal is told and the list emptied.
  void check();
  // Opens the finding's input screen; false when it has none or it cannot open.
  bool openFinding(const core::checks::Finding& finding);

  QTreeWidget* list() const { return list_; }
  const std::vector<core::checks::Finding>& findings() const { return findings_; }

 private:
  void fillProfiles();
  void showFindings();
  void activated(QTreeWidgetItem* item);

  entry::AppContext& ctx_;
  CompanyYearLists* lists_ = nullptr;
  QComboBox* profile_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QLabel* verdict_ = nullptr;
  QLabel* detail_ = nullptr;  // the current finding's sentence whole
  QPushButton* check_ = nullptr;
  QPushButton* close_ = nullptr;
  int checkedCompany_ = 0;
  std::vector<core::checks::Finding> findings_;
};

}  // namespace fc::output
