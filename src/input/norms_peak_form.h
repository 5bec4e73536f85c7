#pragma once
// FrmNormsPeak: the holding norms of current assets and current liabilities in
// one norms column, and the peak level requirements of each projected year.
// Rows are rewritten in place, matched by company and year; Delete removes all
// of the company's rows.
#include <QWidget>
#include <array>
#include <vector>

#include "core/statements/norms_peak.h"
#include "data/row.h"
#include "data/row_versions.h"
#include "entry/app_context.h"
#include "input/page_buttons.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace fc::entry {
class CompanyPanel;
}

namespace fc::input {

class NormsPeakForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCellColumns = 13;  // the norms column and twelve peak columns
  static constexpr int kPages = 3;

  explicit NormsPeakForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  void SelCmp();
  void Fill(const std::vector<data::Row>& rows);
  // Writes the norms row and every shown peak row in one transaction.
  bool Save();
  void Lock_All();
  void Unlock_All();

  // index 0: the norms column; k + 1: the peak column of year column k.
  QLineEdit* cell(int figure, int index) const;
  QLabel* yearLabel(int k) const { return years_[k]; }
  QStackedWidget* pages() const { return pages_; }
  int yearOf(int index) const { return index == 0 ? cyear_ : cyear_ + index; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QWidget* buildPage(int p);
  void addColumn(QGridLayout* grid, int gridColumn, int index, QWidget* page);
  void chooseCompany();
  void editClicked();
  void saveClicked();
  void deleteClicked();
  void showPage(int p);
  void emptyCells();
  void fillNetWorkingCapital();
  QString shownValue(double v) const;

  entry::AppContext& ctx_;
  const core::statements::NormsPeakDef& def_;
  entry::CompanyPanel* panel_ = nullptr;
  QWidget* data_ = nullptr;
  QLineEdit* cname_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* close_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::vector<std::vector<QLineEdit*>> cells_;  // [index][figure]
  std::vector<std::vector<QWidget*>> columnWidgets_;
  std::array<QLabel*, kCellColumns - 1> years_{};
  PageButtons pageButtons_;

  int cmpno_ = 0;
  int noofyear_ = 0;
  int cyear_ = 0;
  int figr_ = 1;
  bool companyFound_ = false;
  bool unsaved_ = false;
  data::SaveGuard guard_;  // the versions of the rows as shown
};

QWidget* createNormsPeak(entry::AppContext& ctx);

}  // namespace fc::input
