#pragma once
// FrmFormI: Form I of a company, its facilities (bank, kind, fund or non-fund
// based, existing limit, highest and lowest use in the last twelve months,
// outstanding on a date, proposed limit) and its associate concerns with
// their dealings. Save writes both lists in one transaction; a facility that
// does not read is named and nothing is written.
#include <optional>

#include "core/statements/form_one.h"
#include "data/row_versions.h"
#include "input/company_lists_screen.h"

class QTableWidget;

namespace fc::input {

class FormIForm : public CompanyListsScreen {
  Q_OBJECT
 public:
  enum Column { Bank, Kind, Basis, Existing, Highest, Lowest, Outstanding, AsOn, Proposed, Columns };

  explicit FormIForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  void showCompany(int cmpno) override;
  // The form as typed; none, with the message shown, when a line does not read.
  std::optional<core::FormI> typedForm();
  bool Save() override;
  void addFacility(const core::FormIFacility& f);
  void addAssociate(const core::FormIAssociate& a);

  QTableWidget* facilities() const { return facilities_; }
  QTableWidget* associates() const { return associates_; }

 private:
  QTableWidget* facilities_ = nullptr;
  QTableWidget* associates_ = nullptr;
  data::SaveGuard guard_;  // the versions of the company's Form I as shown
};

QWidget* createFormI(entry::AppContext& ctx);

}  // namespace fc::input
