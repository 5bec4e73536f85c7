#pragma once
// Line and bar charts drawn with QPainter onto a report page, so that charts
// print, preview and export to PDF exactly like the statements around them.
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <vector>

namespace fc::reports {

struct ChartSeriesData {
  QString label;
  std::vector<double> values;  // one per category
};

struct ChartData {
  bool bar = false;
  QString title;
  QStringList categories;  // the years, left to right
  std::vector<ChartSeriesData> series;
  int decimals = 2;
};

// Axis steps: a "nice" step (1, 2 or 5 times a power of ten) giving about
// `ticks` intervals from `low` to `high`.
double niceStep(double low, double high, int ticks);

void paintChart(QPainter& painter, const QRectF& area, double pxPerMm, double points, const ChartData& chart);

}  // namespace fc::reports
