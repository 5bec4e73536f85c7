#pragma once
// The yearly input screen shared by the operating statement, the liabilities and
// the assets: a company panel, then one amount column and one percentage column
// per year on three tab pages, live totals from the statement's definition,
// growth percentages and percentage projections, and the lock, edit and save flow.
#include <QSqlDatabase>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/statements/column_values.h"
#include "core/statements/statement_def.h"
#include "core/statements/term_loans.h"
#include "core/year_columns.h"
#include "data/loan_fill_marks.h"
#include "data/row_versions.h"
#include "entry/app_context.h"
#include "entry/figure_locator.h"
#include "entry/messages.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTabWidget;

namespace fc::entry {
class CompanyPanel;
}

namespace fc::input {

struct ScreenMessage {
  QString text;
  QString title;
  entry::MsgIcon icon = entry::MsgIcon::None;
};

// A line the term loans' schedules fill: its item and what it takes.
struct LoanFillDef {
  const char* item;
  core::LoanFigure figure;
};

// What differs between the screens built on this widget besides their statement.
struct YearColumnSettings {
  const core::statements::StatementDef* def = nullptr;
  ScreenMessage noCompany;        // OK with no company chosen
  ScreenMessage editWithoutRows;  // Edit while the company has no stored rows
  // Asked before saving; No writes nothing and keeps the figures as typed. None: save at once.
  std::optional<ScreenMessage> saveQuestion;
  bool lockAfterSave = true;
  // A total that shows how far the statement is from balancing: red while it is not 0.
  std::string balanceCheck;
  // Runs inside Save's transaction with the "A" rows just written, for what
  // another table keeps of them; throws data::DbError to undo the whole save.
  std::function<void(QSqlDatabase, int cmpno, const std::vector<core::Record>& amountRows)> alsoWrite;
  // Runs when the screen is made, before the company list is filled.
  std::function<void(entry::AppState&)> onLoad;
  // The lines "Take figures from term loans" fills in the projected years; none: no such button.
  std::vector<LoanFillDef> loanFills;
};

class YearColumnScreen : public QWidget, public entry::FigureLocator {
  Q_OBJECT
 public:
  enum class State { Choosing, NewEntry, Display, Editing };
  static constexpr int kFrameWidth = 108;  // pixels; wide enough for 1234567890.00
  static constexpr int kLineHeight = 22;

  YearColumnScreen(entry::AppContext& ctx, YearColumnSettings settings, QWidget* parent = nullptr);
  ~YearColumnScreen() override;

  // Enables the amount or the percentage frames to match the calculation mode.
  Q_INVOKABLE void AmtPer();

  void SelCmp();
  void Fill();
  // A total's column shows the line of the total and puts the focus on the
  // last figure typed above it on its page.
  bool chooseCompanyFor(int cmpno) override;
  bool showFigure(std::string_view column, int year) override;

  // Writes every column in one transaction; false (and a message) when it
  // failed. When another user saved the figures since they were read, asks
  // whether to read theirs again (false), overwrite them, or keep the screen
  // as it is (false).
  bool Save();
  void Lock_All();
  void Unlock_All();

  // The cells, labels and frames, for the screens built on this one and for tests.
  QLineEdit* amountCell(int item, int k) const;
  QLineEdit* percentCell(int item, int k) const;
  QLabel* totalLabel(int total, int k) const;
  QFrame* frame(int page, int i) const;
  QScrollBar* scrollBar(int page) const;
  // The lines of a page, scrolling up and down.
  QScrollArea* linesArea(int page) const { return lines_[page]; }
  QTabWidget* tabs() const { return tab_; }
  const core::YearColumns& columns() const { return cols_; }
  const core::statements::StatementDef& definition() const { return *set_.def; }
  State state() const;
  bool loaded() const { return loaded_; }
  // Figures typed since the company was loaded or last saved.
  bool unsaved() const { return unsaved_; }
  // Fills the loan lines of the projected years the user chooses from the
  // company's term loans. A cell holding another figure is replaced only when
  // the user says so; the cells filled are marked until their figure changes,
  // and the marks are saved with the figures.
  void takeFromTermLoans();
  // A cell filled from the term loans and not typed in since.
  static bool filledFromLoans(const QLineEdit* cell);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Column {
    std::vector<QLineEdit*> amounts;
    std::vector<QLineEdit*> percents;  // empty when the column has no percentage frame
    std::vector<QLabel*> totals;
    std::array<QLabel*, core::statements::kPages> yearLabels{};
    std::array<QLabel*, core::statements::kPages> percentHeads{};  // none without a percentage frame
  };

  // year_column_screen.cpp: choosing, loading, saving.
  void chooseCompany();
  void editClicked();
  void saveClicked();
  QString yearLabelText(int k) const;
  // The year column k shows: its label once made, else the year it stands for.
  QString shownYear(int k) const;
  // The percentage headings and tooltips say what the cells hold in the calculation mode.
  void describePercentages(bool percentageEntry);
  bool hasStoredRows() const;

  // year_column_loan_fill.cpp: the loan lines' marks.
  void markFilled(QLineEdit* cell, bool filled, double figure = 0);
  // Takes the mark away once the cell's figure is no longer the one filled.
  void keepMarkOf(QLineEdit* cell, double figure);
  std::vector<int> loanFillItems() const;
  // The marked cells, each under the year `yearOf` gives its column.
  std::vector<data::LoanFillMark> loanMarks(const std::function<int(int k)>& yearOf) const;
  // Marks again the cells saved as filled whose figure is still the one filled.
  void restoreLoanMarks();

  // year_column_layout.cpp: the fixed parts and the frames of a company.
  void buildFixedParts();
  QWidget* buildPage(int page);
  void clearFrames();
  void buildFrames();
  QFrame* buildFrame(int page, int i);
  void placeFrames(int page);
  void keepHeadings(int page);

  // year_column_cells.cpp: what a cell does.
  void amountChanged(int item, int k, const QString& text);
  void percentEdited(int item, int k);
  void recomputeColumn(int k, core::statements::Ref what);
  void showTotals(int k, const std::vector<int>& changed);
  void carryOpeningStocks(int k, int onlyItem = -1);
  // The other table's stored "A" rows of the columns' years, read again: the
  // other screen may have saved since.
  void readOtherRows();
  void refreshOtherRows();
  const core::Record* otherRowOf(int k) const;
  bool moveKey(int item, int k, bool percent, int key);
  void focusCell(int item, int k, bool percent);
  void focusFirstCell();
  const core::statements::ColumnValues* previousOf(int k) const;
  void setCellText(QLineEdit* cell, const QString& text);

  entry::AppContext& ctx_;
  YearColumnSettings set_;
  entry::CompanyPanel* panel_ = nullptr;
  QWidget* header_ = nullptr;
  QLineEdit* cname_ = nullptr;
  QLabel* amtIn_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* loanFill_ = nullptr;  // only when the statement has loan lines
  QTabWidget* tab_ = nullptr;
  std::array<QWidget*, core::statements::kPages> areas_{};
  std::array<QScrollBar*, core::statements::kPages> scrolls_{};
  std::array<QScrollArea*, core::statements::kPages> lines_{};
  std::array<std::vector<QFrame*>, core::statements::kPages> frames_{};
  std::array<std::vector<int>, core::statements::kPages> lineTops_{};       // each line's top, then the bottom
  std::array<std::vector<QWidget*>, core::statements::kPages> headings_{};  // kept in view (keepHeadings)

  int cmpno_ = 0;
  int figr_ = 0;
  core::YearColumns cols_;
  std::vector<Column> cells_;
  std::vector<core::statements::ColumnValues> values_;
  std::vector<std::optional<core::Record>> otherRows_;  // by column
  data::SaveGuard guard_;                               // the versions of the statement's rows as shown
  int balanceCheck_ = -1;                               // the total of YearColumnSettings::balanceCheck
  bool companyFound_ = false;
  bool loaded_ = false;
  bool editFlag_ = false;
  bool newEntry_ = false;
  bool filling_ = false;     // loading puts values in without running the cell rules
  bool projecting_ = false;  // a projection writes the percentages itself
  bool storedRows_ = false;
  bool unsaved_ = false;
  bool sized_ = false;  // fitted to the main window once
};

}  // namespace fc::input
