/*
 * Draws a chart into a rectangle of a report page with a QPainter: an optional bold title, a
 * legend row of colour swatches, a value axis with gridlines, category names under the plot, then
 * either grouped bars or broken lines with dots. Sizes are millimetres times pxPerMm, so the same
 * drawing scales to screen, printer or PDF. niceStep picks the tick spacing, and the value range
 * always includes zero, so the zero line lies inside the plot. The painter's state is saved on
 * entry and restored on both exits.
 */
#include "reports/engine/chart_painter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/report/indian_format.h"

namespace fc::reports {

namespace {

// Series colours by position; the ninth series reuses the first, since each use takes the index
// modulo 8.
const QColor kColours[] = {QColor(31, 78, 140),  QColor(192, 80, 40),  QColor(60, 140, 70),   QColor(150, 60, 140),
                           QColor(200, 160, 30), QColor(40, 150, 160), QColor(120, 120, 120), QColor(0, 0, 0)};

// Builds the one font family the chart uses, at `points` size and optionally bold; title, legend
// and labels are all measured and drawn with it.
QFont chartFont(double points, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleStrategy(QFont::PreferNoShaping);
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

}  // namespace

// Divides the span into `ticks` raw steps, then rounds the step up to 1, 2, 5 or 10 times the
// power of ten below it. For 0 to 130 with 6 ticks: raw is about 21.7, the power is 10, 10 and 20
// are too small, so the step is 50. An empty, reversed or non-number span, or fewer than one tick,
// gives 1.
double niceStep(double low, double high, int ticks) {
  const double span = high - low;
  if (!(span > 0) || ticks < 1) return 1;
  const double raw = span / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

void paintChart(QPainter& painter, const QRectF& area, double pxPerMm, double points, const ChartData& chart) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const double mm = pxPerMm;

  // Title and legend above the plot.
  double top = area.top();
  if (!chart.title.isEmpty()) {
    painter.setFont(chartFont(points + 2, true));
    // The title row is one line of the larger bold font tall, with a 2 mm gap below it.
    const double h = QFontMetricsF(painter.fontMetrics()).height();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), top, area.width(), h), Qt::AlignHCenter | Qt::AlignVCenter, chart.title);
    top += h + 2 * mm;
  }
  painter.setFont(chartFont(points));
  const QFontMetricsF fm(painter.fontMetrics());
  {
    // Legend entries run left to right from 10 mm in: a 6 by 3 mm swatch centred on the text line,
    // the label, then an 8 mm gap; they are not wrapped.
    double x = area.left() + 10 * mm;
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
      const QColor colour = kColours[s % 8];
      painter.fillRect(QRectF(x, top + fm.height() / 2 - 1.5 * mm, 6 * mm, 3 * mm), colour);
      x += 8 * mm;
      painter.setPen(Qt::black);
      painter.drawText(QPointF(x, top + fm.ascent()), chart.series[s].label);
      x += fm.horizontalAdvance(chart.series[s].label) + 8 * mm;
    }
    top += fm.height() + 3 * mm;
  }

  // Starting both ends at zero keeps zero inside the range, so bars always rise or fall from a
  // visible zero line.
  double low = 0, high = 0;
  for (const ChartSeriesData& s : chart.series)
    for (double v : s.values) {
      if (!core::isPrintableNumber(v)) continue;  // a figure that is not a number is left out
      low = std::min(low, v);
      high = std::max(high, v);
    }
  // All values zero, or none printable, would leave a zero span, and yOf would divide by zero; one
  // unit of height is taken instead.
  if (high == low) high = low + 1;
  const double step = niceStep(low, high, 6);
  // The ends widen out to whole steps: with a step of 50, a top of 130 becomes 150, giving 3
  // intervals.
  low = std::floor(low / step) * step;
  high = std::ceil(high / step) * step;

  // Decimals appear only when the step is below one, then with the chart's own count; whole steps
  // print without them.
  const int tickDecimals = step < 1 ? chart.decimals : 0;
  // Counted, not summed, so that no rounding drift adds or drops the top tick.
  const int ticks = static_cast<int>(std::lround((high - low) / step));
  auto tick = [&](int i) { return low + i * step; };
  // The widest tick label sets the label column, and the plot starts 3 mm after it.
  double labelW = 0;
  for (int i = 0; i <= ticks; ++i)
    labelW = std::max(labelW, fm.horizontalAdvance(QString::fromStdString(core::formatIndian(tick(i), tickDecimals))));
  // The plot leaves one text row plus 3 mm at the bottom for the category names.
  const QRectF plot(area.left() + labelW + 3 * mm, top, area.width() - labelW - 6 * mm,
                    area.bottom() - top - fm.height() - 3 * mm);
  // Maps a value to y, with low at the plot's bottom and high at its top.
  auto yOf = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };

  // Grid and value axis.
  QPen grid(QColor(200, 200, 200));
  grid.setWidthF(0.2 * mm);
  for (int i = 0; i <= ticks; ++i) {
    const double v = tick(i);
    painter.setPen(grid);
    painter.drawLine(QPointF(plot.left(), yOf(v)), QPointF(plot.right(), yOf(v)));
    painter.setPen(Qt::black);
    const QString label = QString::fromStdString(core::formatIndian(v, tickDecimals));
    painter.drawText(QRectF(area.left(), yOf(v) - fm.height() / 2, labelW, fm.height()),
                     Qt::AlignRight | Qt::AlignVCenter, label);
  }
  QPen axis(Qt::black);
  axis.setWidthF(0.3 * mm);
  painter.setPen(axis);
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  // The zero line is drawn across the whole plot as well as the left axis.
  painter.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));

  const int n = static_cast<int>(chart.categories.size());
  // With no categories or no series only the grid and axis are drawn; the restore keeps the
  // earlier save balanced.
  if (n == 0 || chart.series.empty()) {
    painter.restore();
    return;
  }
  // Each category gets an equal slot of the plot width.
  const double slot = plot.width() / n;
  for (int c = 0; c < n; ++c) {
    painter.setPen(Qt::black);
    painter.drawText(QRectF(plot.left() + c * slot, plot.bottom() + 1.5 * mm, slot, fm.height()),
                     Qt::AlignHCenter | Qt::AlignTop, chart.categories[c]);
  }

  const int count = static_cast<int>(chart.series.size());
  for (int s = 0; s < count; ++s) {
    const QColor colour = kColours[s % 8];
    const std::vector<double>& values = chart.series[static_cast<std::size_t>(s)].values;
    if (chart.bar) {
      // Bars of one category share the middle 80% of its slot, starting 10% in, one bar width per
      // series, each filled to 92% of it. For 4 series in a 40 px slot: group 32 px, bars 8 px,
      // painted 7.36 px wide.
      const double groupW = slot * 0.8;
      const double barW = groupW / count;
      // A series shorter than the category list simply stops; missing values are not drawn.
      for (int c = 0; c < n && c < static_cast<int>(values.size()); ++c) {
        if (!core::isPrintableNumber(values[static_cast<std::size_t>(c)])) continue;
        const double x = plot.left() + c * slot + slot * 0.1 + s * barW;
        const double y0 = yOf(0), y1 = yOf(values[static_cast<std::size_t>(c)]);
        // The top edge is the smaller y, so a negative value draws downward from the zero line.
        painter.fillRect(QRectF(x, std::min(y0, y1), barW * 0.92, std::fabs(y1 - y0)), colour);
      }
    } else {
      QPen pen(colour);
      pen.setWidthF(0.6 * mm);
      painter.setPen(pen);
      // The line breaks where a figure is not a number.
      QPointF previous;
      bool havePrevious = false;
      // Points sit at slot centres; a segment joins two neighbours only when both are numbers.
      for (int c = 0; c < n && c < static_cast<int>(values.size()); ++c) {
        const double v = values[static_cast<std::size_t>(c)];
        if (!core::isPrintableNumber(v)) {
          havePrevious = false;
          continue;
        }
        const QPointF p(plot.left() + (c + 0.5) * slot, yOf(v));
        if (havePrevious) painter.drawLine(previous, p);
        previous = p;
        havePrevious = true;
      }
      // Dots mark every printable value, so one standing between two gaps still shows as a point.
      painter.setBrush(colour);
      for (int c = 0; c < n && c < static_cast<int>(values.size()); ++c)
        if (core::isPrintableNumber(values[static_cast<std::size_t>(c)]))
          painter.drawEllipse(QPointF(plot.left() + (c + 0.5) * slot, yOf(values[static_cast<std::size_t>(c)])), 1 * mm,
                              1 * mm);
      painter.setBrush(Qt::NoBrush);
    }
  }
  painter.restore();
}

}  // namespace fc::reports
