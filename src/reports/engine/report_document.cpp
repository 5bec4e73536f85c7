#include "reports/engine/report_document.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "reports/engine/chart_painter.h"
#include "reports/engine/placeholders.h"
#include "reports/engine/searchable_text.h"

namespace fc::reports {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr double kMeasureDpi = 720.0;
constexpr double kIndentMm = 4.0;
constexpr double kCellPadMm = 1.2;
// Fifteen years of the longest statement, one year a page, take a few dozen
// pages; more than this is a template whose headers leave no room for rows.
constexpr std::size_t kMaxPages = 300;

struct TooManyPages {};

}  // namespace

QFont reportFont(double points, bool bold) {
  // Made once per size and weight: a page paints thousands of texts in a few fonts.
  static thread_local std::map<std::pair<double, bool>, QFont> made;
  const auto it = made.find({points, bold});
  if (it != made.end()) return it->second;
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  // No ligatures: "fi" stays two letters for anyone searching or copying the PDF.
  f.setStyleStrategy(QFont::PreferNoShaping);
  f.setPointSizeF(points);
  f.setBold(bold);
  made.emplace(std::make_pair(points, bold), f);
  return f;
}

namespace {

const QPaintDevice* measureDevice() {
  static QImage image = [] {
    QImage i(4, 4, QImage::Format_RGB32);
    const int dpm = static_cast<int>(kMeasureDpi / 0.0254);
    i.setDotsPerMeterX(dpm);
    i.setDotsPerMeterY(dpm);
    return i;
  }();
  return &image;
}

// Widths of single characters of one font, each measured once: wrapping adds
// them up, so that its time grows with the text and not with its square.
class CharWidths {
 public:
  explicit CharWidths(const QFont& font) : fm_(font, measureDevice()) {}
  double of(const QString& text, qsizetype at, qsizetype length) {
    const uint key = length == 1 ? text[at].unicode() : QChar::surrogateToUcs4(text[at], text[at + 1]);
    const auto it = cache_.constFind(key);
    if (it != cache_.constEnd()) return *it;
    const double w = fm_.horizontalAdvance(text.mid(at, length)) * 25.4 / kMeasureDpi * 1.04;
    cache_.insert(key, w);
    return w;
  }

 private:
  QFontMetricsF fm_;
  QHash<uint, double> cache_;
};

// Word wrap within a width. A word wider than the width is cut where it must
// be, after a dash when the piece holds one (a year range breaks after its
// dash rather than inside a number); each character is measured once.
// The widths of a font are kept for the run: a document wraps many cells
// in few fonts, and a complete CMA lays out a dozen documents.
CharWidths& widthsOf(const QFont& font) {
  static thread_local std::map<std::pair<double, bool>, std::unique_ptr<CharWidths>> byFont;
  std::unique_ptr<CharWidths>& kept = byFont[{font.pointSizeF(), font.bold()}];
  if (!kept) kept = std::make_unique<CharWidths>(font);
  return *kept;
}

// The text's width from its characters' widths (with their margin): an
// estimate, well on the wide side, that spares the painter a measure of
// every figure that plainly fits.
double estimatedWidthMm(const QString& text, const QFont& font) {
  CharWidths& widths = widthsOf(font);
  double w = 0;
  for (qsizetype k = 0; k < text.size();) {
    const qsizetype len = text[k].isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
    w += widths.of(text, k, len);
    k += len;
  }
  return w;
}

QStringList wrap(const QString& text, const QFont& font, double widthMm) {
  CharWidths& widths = widthsOf(font);
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    const QString words = paragraph.simplified();
    const double space = widths.of(QStringLiteral(" "), 0, 1);
    QString line;
    double lineW = 0;
    qsizetype i = 0;
    const qsizetype n = words.size();
    while (i < n) {
      qsizetype end = words.indexOf(QLatin1Char(' '), i);
      if (end < 0) end = n;
      // The word's width, character by character.
      double wordW = 0;
      for (qsizetype k = i; k < end;) {
        const qsizetype len = words[k].isHighSurrogate() && k + 1 < end ? 2 : 1;
        wordW += widths.of(words, k, len);
        k += len;
      }
      if (!line.isEmpty() && lineW + space + wordW <= widthMm) {
        line += QLatin1Char(' ');
        line += QStringView(words).mid(i, end - i);
        lineW += space + wordW;
      } else if (wordW <= widthMm) {
        if (!line.isEmpty()) lines << line;
        line = words.mid(i, end - i);
        lineW = wordW;
      } else {
        if (!line.isEmpty()) lines << line;
        // Cut the long word into pieces that fit, at least one character each.
        qsizetype pieceStart = i;
        double pieceW = 0;
        qsizetype lastDash = -1;  // index just after the last dash in the piece
        for (qsizetype k = i; k < end;) {
          const qsizetype len = words[k].isHighSurrogate() && k + 1 < end ? 2 : 1;
          const double w = widths.of(words, k, len);
          while (pieceW + w > widthMm && k > pieceStart) {
            const qsizetype cut = lastDash > pieceStart + 1 ? lastDash : k;
            lines << words.mid(pieceStart, cut - pieceStart);
            pieceW = 0;
            for (qsizetype j = cut; j < k;) {
              const qsizetype jl = words[j].isHighSurrogate() && j + 1 < k ? 2 : 1;
              pieceW += widths.of(words, j, jl);
              j += jl;
            }
            pieceStart = cut;
            lastDash = -1;
          }
          pieceW += w;
          k += len;
          if (words[k - 1] == QLatin1Char('-')) lastDash = k;
        }
        line = words.mid(pieceStart, end - pieceStart);
        lineW = pieceW;
      }
      i = end + 1;
    }
    lines << line;
  }
  return lines;
}

// A stored text (a company name, an address, a year's heading) gets at most
// this many lines, the last ending in an ellipsis, so that the page keeps its
// figures whatever was typed.
constexpr int kMaxHeaderLines = 6;
constexpr int kMaxHeadingLines = 6;

QStringList capLines(QStringList lines, int most) {
  if (lines.size() <= most) return lines;
  lines = lines.mid(0, most);
  QString& last = lines.last();
  if (last.size() > 1) last.chop(1);
  last += QChar(0x2026);
  return lines;
}

bool hasPageNumbers(const QString& text) {
  return text.contains(QLatin1String("{page"), Qt::CaseInsensitive);
}

double lineHeightMm(double points) {
  return points * kMmPerPoint * 1.45;
}

}  // namespace

ReportDocument::ReportDocument(ReportGrid grid, QString title, QDate printed)
    : grid_(std::move(grid)), title_(std::move(title)), printed_(printed) {
  try {
    layout();
  } catch (const TooManyPages&) {
    pages_.clear();
    layoutError_ = QStringLiteral(
                       "the print would run to more than %1 pages; its header, footer and column headings "
                       "leave too little room for its rows")
                       .arg(kMaxPages);
  }
}

QSizeF ReportDocument::pageSizeMm() const {
  return landscape() ? QSizeF(297, 210) : QSizeF(210, 297);
}

QString ReportDocument::substitute(const QString& text, int number, int total) const {
  return fillPlaceholders(text, [&](const QString& field) -> QString {
    const QString name = field.toLower();
    if (name == QLatin1String("title")) return title_;
    if (name == QLatin1String("page")) return QString::number(number);
    if (name == QLatin1String("pages")) return QString::number(total);
    if (name == QLatin1String("date")) return printed_.toString(QStringLiteral("dd/MM/yyyy"));
    if (name == QLatin1String("amountunit")) return grid_.amountUnit;
    if (name == QLatin1String("amounts")) return amountsHeading(grid_.amountUnit);
    return QString::fromStdString(grid_.data.company.text(field.toStdString())).trimmed();
  });
}

namespace {

// What every page of a print shares: where its text runs, how wide a year
// column is and where the rows must stop above the footer.
struct PageGeometry {
  QSizeF size;
  double margin = 0;
  double left = 0;
  double contentW = 0;
  double lineH = 0;
  double colW = 0;
  double footerH = 0;
  double bottom = 0;
};

PageGeometry pageGeometry(const ReportTemplate& t, QSizeF size, int columnCount) {
  PageGeometry g;
  g.size = size;
  g.margin = t.marginMm;
  g.left = g.margin;
  g.contentW = size.width() - 2 * g.margin;
  g.lineH = lineHeightMm(t.bodyPoints);
  const int per = t.columnsPerPage;
  // Fewer years than a page holds spread over the width, up to twice the
  // narrowest column, so a short range still fills a landscape page.
  const double narrowest = std::max(12.0, (g.contentW - t.labelWidthMm) / per);
  const int widest = std::max(1, std::min(per, columnCount));
  g.colW = std::min(2 * narrowest, std::max(narrowest, (g.contentW - t.labelWidthMm) / widest));
  for (const TextLine& f : t.footer) g.footerH += lineHeightMm(f.points > 0 ? f.points : t.bodyPoints);
  g.bottom = size.height() - g.margin - g.footerH - 2;
  return g;
}

Qt::Alignment alignmentOf(Align a) {
  return a == Align::Left ? Qt::AlignLeft : a == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
}

// Lays out the rows of the print for one run of year columns (a range wider
// than a page continues on further pages with the labels repeated), adding
// pages as the rows fill them.
class ColumnRunLayout {
 public:
  using FillText = std::function<QString(const QString&)>;

  ColumnRunLayout(const ReportGrid& grid, const PageGeometry& g, int first, int last, std::vector<Page>& pages,
                  FillText fill)
      : grid_(grid),
        t_(*grid.layout),
        g_(g),
        first_(first),
        last_(last),
        shown_(last - first),
        tableW_(t_.labelWidthMm + g.colW * shown_),
        pages_(pages),
        fill_(std::move(fill)) {}

  void run() {
    newPage();
    for (std::size_t i = 0; i < grid_.rows.size(); ++i) placeRow(i);
    closeTable();
  }

 private:
  void newPage() {
    closeTable();
    if (pages_.size() >= kMaxPages) throw TooManyPages{};
    pages_.emplace_back();
    page_ = &pages_.back();
    y_ = g_.margin;
    addHeader();
    addFooter();
    y_ += 2;
    pageTop_ = y_;
  }

  void addHeader() {
    for (const TextLine& h : t_.header) {
      const double pts = h.points > 0 ? h.points : t_.bodyPoints;
      const QFont font = reportFont(pts, h.bold);
      // A line without page numbers is complete now, so a long text (a
      // company address) can wrap; one with them is filled in when painted.
      // Either way only the template's text is searched for placeholders.
      const bool pageNumbers = hasPageNumbers(h.text);
      QStringList lines{pageNumbers ? h.text : fill_(h.text)};
      if (!pageNumbers) lines = capLines(wrap(lines.first(), font, g_.contentW), kMaxHeaderLines);
      for (const QString& line : lines) {
        PageItem item{PageItem::Text, QRectF(g_.left, y_, g_.contentW, lineHeightMm(pts)),
                      line,           alignmentOf(h.align) | Qt::AlignVCenter,
                      h.bold,         pts};
        item.placeholders = pageNumbers;
        page_->items.push_back(item);
        y_ += lineHeightMm(pts);
      }
    }
  }

  void addFooter() {
    double fy = g_.size.height() - g_.margin - g_.footerH;
    for (const TextLine& f : t_.footer) {
      const double pts = f.points > 0 ? f.points : t_.bodyPoints;
      PageItem item{PageItem::Text, QRectF(g_.left, fy, g_.contentW, lineHeightMm(pts)),
                    f.text,         alignmentOf(f.align) | Qt::AlignVCenter,
                    f.bold,         pts};
      item.placeholders = true;
      page_->items.push_back(item);
      fy += lineHeightMm(pts);
    }
  }

  // The column headings open the table; a chart closes it, so that the
  // table's rules never cross a chart.
  void openTable() {
    inTable_ = true;
    tableTop_ = y_;
    if (t_.columnHeadings.empty() || grid_.data.columns.empty()) {
      page_->items.push_back({PageItem::Line, QRectF(g_.left, y_, tableW_, 0)});
      return;
    }
    const double headingPoints = t_.bodyPoints - 0.5;
    int lines = 1;
    const std::vector<QStringList> wrapped = wrappedHeadings(headingPoints, &lines);
    const double lh = g_.lineH;
    const double bandH = lines * lh + 1.5;
    page_->items.push_back({PageItem::Line, QRectF(g_.left, y_, tableW_, 0), {}, {}, false, 0, false, 0.3});
    page_->items.push_back({PageItem::Text, QRectF(g_.left + kCellPadMm, y_, t_.labelWidthMm - 2 * kCellPadMm, bandH),
                            t_.labelHeading, Qt::AlignLeft | Qt::AlignVCenter, true, t_.bodyPoints});
    for (int c = 0; c < shown_; ++c) {
      const QStringList& ws = wrapped[static_cast<std::size_t>(c)];
      const double top = y_ + (bandH - ws.size() * lh) / 2;
      for (int i = 0; i < ws.size(); ++i)
        page_->items.push_back({PageItem::Text,
                                QRectF(g_.left + t_.labelWidthMm + c * g_.colW, top + i * lh, g_.colW, lh), ws[i],
                                Qt::AlignHCenter | Qt::AlignVCenter, true, headingPoints});
    }
    y_ += bandH;
    page_->items.push_back({PageItem::Line, QRectF(g_.left, y_, tableW_, 0), {}, {}, false, 0, false, 0.3});
    y_ += 0.8;
  }

  // Each year's heading texts wrapped in its column; `lines` becomes the
  // most lines any column needs.
  std::vector<QStringList> wrappedHeadings(double points, int* lines) const {
    std::vector<QStringList> wrapped(static_cast<std::size_t>(shown_));
    for (int c = first_; c < last_; ++c) {
      QStringList all;
      const QStringList& texts = grid_.headings[static_cast<std::size_t>(c)];
      for (int h = 0; h < texts.size(); ++h) {
        const bool bold =
            h < static_cast<int>(t_.columnHeadings.size()) && t_.columnHeadings[static_cast<std::size_t>(h)].bold;
        all += capLines(wrap(texts[h], reportFont(points, bold), g_.colW - 1.0), kMaxHeadingLines);
      }
      wrapped[static_cast<std::size_t>(c - first_)] = all;
      *lines = std::max(*lines, static_cast<int>(all.size()));
    }
    return wrapped;
  }

  void closeTable() {
    if (!page_ || !inTable_) return;
    inTable_ = false;
    // Vertical rules between the label and the year columns, top to bottom of the table.
    for (int c = 0; c <= shown_; ++c) {
      const double x = g_.left + t_.labelWidthMm + c * g_.colW;
      page_->items.push_back({PageItem::Line, QRectF(x, tableTop_, 0, y_ - tableTop_)});
    }
    page_->items.push_back({PageItem::Line, QRectF(g_.left, tableTop_, 0, y_ - tableTop_)});
    page_->items.push_back({PageItem::Line, QRectF(g_.left, y_, tableW_, 0)});
  }

  double rowHeight(const GridRow& r, QStringList* labelLines) const {
    const Element& e = *r.element;
    switch (e.kind) {
      case ElementKind::If:
      case ElementKind::EndIf:
        return 0;
      case ElementKind::Blank:
        return g_.lineH * 0.6;
      case ElementKind::Rule:
        return 1.0;
      case ElementKind::Chart:
        return std::min(e.heightMm, g_.bottom - pageTop_ - 1);  // a chart never runs off its page
      case ElementKind::Row:
      case ElementKind::Heading: {
        const double width = t_.labelWidthMm - 2 * kCellPadMm - e.indent * kIndentMm;
        const QStringList ls =
            wrap(e.label, reportFont(t_.bodyPoints, e.bold || e.kind == ElementKind::Heading), width);
        if (labelLines) *labelLines = ls;
        return ls.size() * g_.lineH + 0.6;
      }
    }
    return g_.lineH;
  }

  // Starts a new page when the row (with the row a heading introduces, or
  // the column headings a table opens with) no longer fits, then lays it out.
  void placeRow(std::size_t i) {
    const GridRow& r = grid_.rows[i];
    const Element& e = *r.element;
    QStringList labelLines;
    const double h = rowHeight(r, &labelLines);
    double needed = h;
    if (e.kind == ElementKind::Heading && i + 1 < grid_.rows.size()) needed += rowHeight(grid_.rows[i + 1], nullptr);
    if (e.kind == ElementKind::Chart) {
      if (inTable_) {
        closeTable();
        y_ += 3;
      }
    } else if (!inTable_) {
      needed += 4 * g_.lineH;  // room for the column headings
    }
    if (y_ + needed > g_.bottom && y_ > pageTop_ + 12) newPage();
    if (e.kind == ElementKind::Blank && (!inTable_ || y_ <= tableTop_ + 12)) return;  // no blank line at a table's top
    if (e.kind != ElementKind::Chart && !inTable_) openTable();

    switch (e.kind) {
      case ElementKind::If:
      case ElementKind::EndIf:
      case ElementKind::Blank:
        break;
      case ElementKind::Rule:
        page_->items.push_back({PageItem::Line, QRectF(g_.left, y_ + 0.5, tableW_, 0)});
        break;
      case ElementKind::Chart: {
        PageItem item{PageItem::Chart, QRectF(g_.left, y_ + 1, g_.contentW, h - 2), e.label};
        item.gridRow = static_cast<int>(i);
        item.align = {};
        item.points = t_.bodyPoints;
        item.firstColumn = first_;
        item.lastColumn = last_;
        page_->items.push_back(item);
        break;
      }
      case ElementKind::Heading:
      case ElementKind::Row:
        placeLabelAndFigures(r, labelLines);
        break;
    }
    y_ += h;
  }

  void placeLabelAndFigures(const GridRow& r, const QStringList& labelLines) {
    const Element& e = *r.element;
    const double lh = g_.lineH;
    const double labelX = g_.left + kCellPadMm + e.indent * kIndentMm;
    const double labelW = t_.labelWidthMm - 2 * kCellPadMm - e.indent * kIndentMm;
    const bool bold = e.bold || e.kind == ElementKind::Heading;
    for (int l = 0; l < labelLines.size(); ++l)
      page_->items.push_back({PageItem::Text, QRectF(labelX, y_ + 0.3 + l * lh, labelW, lh), labelLines[l],
                              Qt::AlignLeft | Qt::AlignVCenter, bold, t_.bodyPoints});
    if (e.kind == ElementKind::Heading) return;
    const double valueY = y_ + 0.3 + (labelLines.size() - 1) * lh;
    for (int c = first_; c < last_; ++c) {
      const double x = g_.left + t_.labelWidthMm + (c - first_) * g_.colW;
      const QString text = formatValue(r.values[static_cast<std::size_t>(c)], e.format, grid_.figr);
      page_->items.push_back({PageItem::Text, QRectF(x + kCellPadMm, valueY, g_.colW - 2 * kCellPadMm, lh), text,
                              Qt::AlignRight | Qt::AlignVCenter, e.bold, t_.bodyPoints, true});
      if (e.bold)  // the sum line over a total's figures
        page_->items.push_back({PageItem::Line, QRectF(x + g_.colW * 0.25, y_ + 0.15, g_.colW * 0.75 - kCellPadMm, 0)});
    }
  }

  const ReportGrid& grid_;
  const ReportTemplate& t_;
  const PageGeometry& g_;
  const int first_;
  const int last_;
  const int shown_;
  const double tableW_;
  std::vector<Page>& pages_;
  const FillText fill_;

  Page* page_ = nullptr;
  double y_ = 0;
  double tableTop_ = 0;
  double pageTop_ = 0;
  bool inTable_ = false;
};

}  // namespace

void ReportDocument::layout() {
  const ReportTemplate& t = *grid_.layout;
  const int columnCount = static_cast<int>(grid_.data.columns.size());
  const PageGeometry g = pageGeometry(t, pageSizeMm(), columnCount);
  const auto fill = [this](const QString& text) { return substitute(text, 1, 1); };
  for (int first = 0; first < std::max(columnCount, 1); first += t.columnsPerPage)
    ColumnRunLayout(grid_, g, first, std::min(columnCount, first + t.columnsPerPage), pages_, fill).run();
}

namespace {

QRectF toDevice(const QPaintDevice* device, const QRectF& mm) {
  const double px = device->logicalDpiX() / 25.4;
  const double py = device->logicalDpiY() / 25.4;
  return QRectF(mm.x() * px, mm.y() * py, mm.width() * px, mm.height() * py);
}

// A text or a line; charts need their document's figures.
void paintTextOrLine(QPainter& painter, const PageItem& item, const QString& text) {
  const QRectF r = toDevice(painter.device(), item.mm);
  if (item.kind == PageItem::Line) {
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, item.lineWidthMm * painter.device()->logicalDpiX() / 25.4));
    painter.setPen(pen);
    painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.bottom()));
    return;
  }
  QFont font = reportFont(item.points, item.bold);
  // Most items share the font of the one before; setting it again costs a font lookup.
  if (painter.font() != font) painter.setFont(font);
  if (item.shrinkToFit && estimatedWidthMm(text, font) > 0.9 * item.mm.width()) {
    double pts = item.points;
    while (pts > 4 && painter.fontMetrics().horizontalAdvance(text) > r.width()) {
      pts -= 0.25;
      font.setPointSizeF(pts);
      painter.setFont(font);
    }
  }
  painter.setPen(Qt::black);
  drawSearchableText(painter, r, static_cast<int>(item.align) | Qt::TextSingleLine, text);
}

void beginPage(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
}

}  // namespace

void paintPlainPage(QPainter& painter, const Page& page) {
  beginPage(painter);
  for (const PageItem& item : page.items)
    if (item.kind != PageItem::Chart) paintTextOrLine(painter, item, item.text);
  painter.restore();
}

void ReportDocument::paintPage(QPainter& painter, int index, int number, int total) const {
  if (number <= 0) {
    number = index + 1;
    total = pageCount();
  }
  const Page& pg = page(index);
  const double px = painter.device()->logicalDpiX() / 25.4;
  beginPage(painter);
  for (const PageItem& item : pg.items) {
    if (item.kind != PageItem::Chart) {
      paintTextOrLine(painter, item, item.placeholders ? substitute(item.text, number, total) : item.text);
      continue;
    }
    const GridRow& row = grid_.rows[static_cast<std::size_t>(item.gridRow)];
    const int first = item.firstColumn;
    const int last = item.lastColumn;
    ChartData chart;
    chart.bar = row.element->chart == ChartKind::Bar;
    chart.title = item.text;
    chart.decimals = grid_.figr == 1 ? 2 : 0;
    for (int c = first; c < last; ++c) chart.categories << grid_.categories[static_cast<std::size_t>(c)];
    for (std::size_t s = 0; s < row.series.size(); ++s) {
      ChartSeriesData data;
      data.label = row.element->series[s].label;
      data.values.assign(row.series[s].begin() + first, row.series[s].begin() + last);
      chart.series.push_back(std::move(data));
    }
    paintChart(painter, toDevice(painter.device(), item.mm), px, item.points, chart);
  }
  painter.restore();
}

}  // namespace fc::reports
