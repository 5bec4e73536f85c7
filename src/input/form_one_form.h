#pragma once
// FrmFormI: Form I of a company, its facilities (bank, kind, fund or non-fund
// based, existing limit, highest and lowest use in the last twelve months,
// outstanding on a date, proposed limit) and its associate concerns with
// their dealings. Save writes both lists in one transaction; a facility that
// does not read is named and nothing is written.
#include <QWidget>
#include <optional>

#include "core/statements/form_one.h"
#include "entry/app_context.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace fc::entry {
class CompanyPanel;
}

namespace fc::input {

class FormIForm : public QWidget {
  Q_OBJECT
 public:
  enum Column { Bank, Kind, Basis, Existing, Highest, Lowest, Outstanding, AsOn, Proposed, Columns };

  explicit FormIForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  void showCompany(int cmpno);
  // The form as typed; none, with the message shown, when a line does not read.
  std::optional<core::FormI> typedForm();
  bool Save();
  void addFacility(const core::FormIFacility& f);
  void addAssociate(const core::FormIAssociate& a);

  QTableWidget* facilities() const { return facilities_; }
  QTableWidget* associates() const { return associates_; }
  bool unsaved() const { return unsaved_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void chooseCompany();

  entry::AppContext& ctx_;
  entry::CompanyPanel* panel_ = nullptr;
  QWidget* data_ = nullptr;
  QLabel* cname_ = nullptr;
  QTableWidget* facilities_ = nullptr;
  QTableWidget* associates_ = nullptr;
  QPushButton* close_ = nullptr;
  int cmpno_ = 0;
  bool loading_ = false;
  bool unsaved_ = false;
};

QWidget* createFormI(entry::AppContext& ctx);

}  // namespace fc::input
