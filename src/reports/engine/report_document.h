#pragma once
// A report laid out on pages: every template goes through this one layout and
// one painter, whatever it prints, for the preview, the printer and PDF.
#include <QDate>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "reports/engine/report_grid.h"

namespace fc::reports {

struct PageItem {
  enum Kind { Text, Line, Chart } kind = Text;
  QRectF mm;  // position on the page in millimetres
  QString text;
  Qt::Alignment align = Qt::AlignLeft;
  bool bold = false;
  double points = 0;
  bool shrinkToFit = false;  // figures: a smaller font rather than clipped digits
  double lineWidthMm = 0.2;
  int gridRow = -1;     // charts: the grid row holding the series
  int firstColumn = 0;  // charts: the year columns of the page
  int lastColumn = 0;
  // Template text whose placeholders ({page}, {pages}, ...) are filled in when
  // painted; every other text, stored figures and names included, prints as it stands.
  bool placeholders = false;
};

struct Page {
  std::vector<PageItem> items;
};

class ReportDocument {
 public:
  ReportDocument(ReportGrid grid, QString title, QDate printed = QDate::currentDate());

  const ReportGrid& grid() const { return grid_; }
  const QString& title() const { return title_; }
  bool landscape() const { return grid_.layout->landscape; }
  QSizeF pageSizeMm() const;
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // A print longer than any statement needs is not laid out: its template
  // asks for more than its pages hold. Then this says why, and there are no pages.
  const QString& layoutError() const { return layoutError_; }
  const Page& page(int index) const { return pages_[static_cast<std::size_t>(index)]; }

  // Paints one page so that it fills the painter's device from its top-left
  // corner at the device's resolution (PDF writer, printer or image alike).
  // A document bound into a larger one numbers its pages as that one does:
  // `number` and `total` replace {page} and {pages} when given.
  void paintPage(QPainter& painter, int index, int number = 0, int total = 0) const;

 private:
  void layout();
  QString substitute(const QString& text, int number, int total) const;

  ReportGrid grid_;
  QString title_;
  QDate printed_;
  std::vector<Page> pages_;
  QString layoutError_;
};

// Paints a page made of texts and lines only (no placeholders, no charts):
// the cover and contents a bound document adds to its reports.
void paintPlainPage(QPainter& painter, const Page& page);

// The font every print uses, for pages laid out outside a template.
QFont reportFont(double points, bool bold);

}  // namespace fc::reports
