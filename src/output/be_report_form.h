#pragma once
// The break-even result: the BreakEven rows its job computed, three years a page
// on four pages, with each figure's share of the production value. PRINT
// sends the same figures through the report engine to its preview.
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "core/record.h"
#include "entry/app_context.h"
#include "reports/engine/report_records.h"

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
  // Shows the BreakEven rows of a job's records; none: an empty page.
  void showFigures(reports::RecordSource records);

 private:
  void load(const std::vector<core::Record>& rows);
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
  reports::RecordSource records_;
};

}  // namespace fc::output
