#pragma once
// FrmExtraInfo: the figures the computed statements need beside the operating
// statement and the balance sheet. Two one-off fields, then five figures per
// year column on pages of six columns; one stored row per company and year.
#include <QWidget>
#include <array>
#include <vector>

#include "core/statements/extra_info.h"
#include "core/year_columns.h"
#include "data/row_versions.h"
#include "entry/app_context.h"
#include "entry/figure_locator.h"
#include "input/page_buttons.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace fc::entry {
class CompanyPanel;
}

namespace fc::input {

class ExtraInfoForm : public QWidget, public entry::FigureLocator {
  Q_OBJECT
 public:
  static constexpr int kColumns = 15;
  static constexpr int kPages = 3;

  explicit ExtraInfoForm(entry::AppContext& ctx, QWidget* parent = nullptr);
  ~ExtraInfoForm() override;

  bool chooseCompanyFor(int cmpno) override;
  bool showFigure(std::string_view column, int year) override;

  void SelCmp();
  // False when the stored rows could not be read (the user was told).
  bool Fill();
  // Checks the figures, then writes every column's row in one transaction;
  // false, after a message, when a figure is refused or the write failed.
  bool Save();
  void Clear();
  void Lock_All();
  void Unlock_All();

  QLineEdit* single(int figure) const { return singles_[figure]; }
  QLineEdit* cell(int figure, int k) const;
  QLabel* yearLabel(int k) const { return years_[k]; }
  QStackedWidget* pages() const { return pages_; }
  const core::YearColumns& columns() const { return cols_; }
  bool unsaved() const { return unsaved_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildDataPanel();
  QWidget* buildPage(int p);
  // k: the year column, or -1 for a one-off field.
  QLineEdit* newCell(const core::statements::ExtraFigure& f, const QString& objectName, int k);
  void chooseCompany();
  void editClicked();
  void saveClicked();
  void showPage(int p);
  void setColumnShown(int k, bool shown);
  bool periodMove(int k);
  void figureLeft(QLineEdit* cell, const core::statements::ExtraFigure& f, int year, const QString& text);
  // The first refused figure, reported and focused; false when there is none.
  bool reportFault();
  void refuse(QLineEdit* cell, const core::statements::ExtraFigure& f, core::statements::FigureFault fault, int year);
  QString shownValue(double v) const;

  entry::AppContext& ctx_;
  const core::statements::ExtraInfoDef& def_;
  entry::CompanyPanel* panel_ = nullptr;
  QWidget* data_ = nullptr;
  QLineEdit* cname_ = nullptr;
  QLabel* amtIn_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* close_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::vector<QLineEdit*> singles_;
  std::vector<std::vector<QLineEdit*>> cells_;  // [k][figure]
  std::array<QLabel*, kColumns> years_{};
  std::array<QLabel*, kColumns> headings_{};
  PageButtons pageButtons_;

  int cmpno_ = 0;
  int figr_ = 1;
  core::YearColumns cols_;
  bool companyFound_ = false;
  bool storedRows_ = false;
  bool unsaved_ = false;
  bool filling_ = false;
  QLineEdit* pendingFault_ = nullptr;  // a refused figure whose message is still to come
  bool telling_ = false;               // a refusal is being shown
  data::SaveGuard guard_;              // the versions of the rows as shown
};

QWidget* createExtraInfo(entry::AppContext& ctx);

}  // namespace fc::input
