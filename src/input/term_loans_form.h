#pragma once
// FrmTermLoans: a company's term loans, one line each, and below them what the
// schedules come to in each financial year of the company's columns: interest,
// principal repaid, the balance on 31 March, the instalments due within the
// next year and the term loans beyond it; rupees grouped the Indian way
// (4,71,577.30), an amount typed with or without commas. Save writes all lines
// in one transaction; a line the schedule cannot take is named and nothing is written.
#include <vector>

#include "core/statements/term_loan_entry.h"
#include "data/row_versions.h"
#include "input/company_lists_screen.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace fc::input {

class TermLoansForm : public CompanyListsScreen {
  Q_OBJECT
 public:
  // Columns of the loan lines.
  enum Column { Lender, Purpose, Amount, FirstInstalment, Rate, Tenure, Moratorium, Method, Frequency, Columns };

  explicit TermLoansForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  // Shows the company's loans and their years.
  void showCompany(int cmpno) override;
  // The loans as typed; on a line that cannot be scheduled, none, with its
  // message shown and the line chosen.
  std::optional<std::vector<core::TermLoan>> typedLoans();
  bool Save() override;
  // Adds a line with the loan's terms (a copy of an EMI calculator loan).
  void addLoan(const core::TermLoan& loan);

  QTableWidget* loans() const { return loans_; }
  QTableWidget* years() const { return years_; }
  QComboBox* emiLoans() const { return emiLoans_; }

 private:
  void copyEmiLoan();
  void removeLoan();
  void refreshYears();
  void setLine(int row, const core::TermLoan& loan);
  void showAmountGrouped(QTableWidgetItem* item);
  core::TermLoanTexts lineTexts(int row) const;

  QTableWidget* loans_ = nullptr;
  QTableWidget* years_ = nullptr;
  QLabel* yearsCaption_ = nullptr;
  QComboBox* emiLoans_ = nullptr;
  int firstYear_ = 0;
  int lastYear_ = 0;
  std::vector<int> ids_;   // the stored number of each line, 0 for a new one
  data::SaveGuard guard_;  // the version of the company's loans as shown
};

QWidget* createTermLoans(entry::AppContext& ctx);

}  // namespace fc::input
