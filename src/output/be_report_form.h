#pragma once
// The break-even result: the last computed BreakEven rows, three years a page
// on four pages, with each figure's share of the production value. PRINT
// sends the same figures through the report engine to its preview.
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "entry/app_context.h"

class QAction;
class QFrame;
class QLabel;

namespace fc::output {

class BeReportForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kColumns = 12;
  static constexpr int kPages = 4;
  static constexpr int kColumnsPerPage = 3;

  explicit BeReportForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  // Hides every page, then shows page `index` (0 to 3).
  void showPage(int index);
  int rowCount() const { return rows_; }
  // The preview PRINT opened, while it is open.
  QWidget* preview() const { return preview_; }
  void print();

 private:
  void load();
  QLabel* value(int column, const char* name) const;

  entry::AppContext& ctx_;
  int rows_ = 0;
  int cmpno_ = 0;
  std::array<QFrame*, kPages> pages_{};
  std::array<QFrame*, kColumns> columns_{};
  std::array<std::vector<QWidget*>, kColumns> columnWidgets_;  // a year's frame and its labels
  std::array<QAction*, kPages> pageMenus_{};
  QLabel* company_ = nullptr;
  QLabel* amountsIn_ = nullptr;
  QPointer<QWidget> preview_;
};

}  // namespace fc::output
