#pragma once
// The EMI calculator: a register of loans (LOAN), the instalment and the
// month-by-month repayment schedule of the loan on screen, stored with it
// (SCHEDULE) and printed through the schedule template.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "core/statements/loan_schedule.h"
#include "data/loan_table.h"
#include "data/row_versions.h"
#include "entry/app_context.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace fc::utilities {

class LoanMast : public QWidget {
  Q_OBJECT
 public:
  explicit LoanMast(entry::AppContext& ctx, QWidget* parent = nullptr);

  bool adding() const { return adding_; }
  bool editing() const { return editing_; }
  QTableWidget* grid() const { return grid_; }
  // The preview Print Schedule opened, while it is open.
  QWidget* preview() const { return preview_; }

  // The record buttons' actions.
  void addRecord();
  void editRecord();
  void saveRecord();  // asks, checks and stores (DATASAVE)
  void deleteRecord();
  enum class Move { First, Previous, Next, Last };
  void move(Move to);
  void calculate();
  void printSchedule();

  // OneDot: whether `key` may be typed into an amount or rate holding `text`.
  static bool oneDot(QChar key, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildFields();
  void loanCal();  // LOANCAL
  void clearGrid();
  void amountChanged();
  void rateChanged();
  void tenureChanged();
  void showLoan(const data::Loan& loan);  // moverecord
  void lockAll();
  void unlockAll();
  void clearAll();
  void browseButtons();
  void entryButtons();
  void reload();
  void showCurrent();
  core::LoanTerms terms() const;
  bool validDate() const;
  QString shownSerial() const;

  entry::AppContext& ctx_;
  QLineEdit *srno_, *name_, *loanNo_, *amount_, *date_, *rate_, *tenure_, *emi_, *totalInterest_, *totalPayments_,
      *totalPrincipal_, *totalDue_;
  QComboBox* type_;
  QPushButton *add_, *edit_, *save_, *delete_;
  QTableWidget* grid_;
  std::vector<data::Loan> loans_;
  int current_ = -1;
  bool adding_ = false;
  bool reloadedOnConflict_ = false;  // the last save met another user's and showed theirs
  data::SaveGuard guard_;            // the version of the loan being edited as read
  bool editing_ = false;
  bool saved_ = false;
  QPointer<QWidget> preview_;
};

// The loan types of the list, in their order.
const QStringList& loanTypes();

}  // namespace fc::utilities
