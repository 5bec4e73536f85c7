/*
 * Paints a line of text either through QPainter::drawText, when it holds no character from U+0900
 * to U+0D7F, or as filled glyph outlines from a QTextLayout under an invisible run of
 * per-character glyphs. The outlines come from the layout's glyph runs, whose raw fonts are
 * collected in run order and handed to readingOrder, which takes each character's glyph from the
 * first of them that maps it. quietScriptFallbackNotes installs a message filter once per process
 * and keeps the handler it replaces, so that other messages still reach it.
 */
#include "reports/engine/searchable_text.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <cstdio>
#include <vector>

namespace fc::reports {

namespace {

// Devanagari to Malayalam: the scripts whose shaping the PDF cannot map back.
bool hasShapedScript(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x0900 && c.unicode() <= 0x0D7F) return true;
  return false;
}

struct Glyph {
  std::size_t font;
  quint32 index;
  double advance;
};

// The characters in reading order, each the glyph its font maps it to; a
// character no font of the line has (a joiner) is left out.
std::vector<Glyph> readingOrder(const QString& text, const std::vector<QRawFont>& fonts) {
  std::vector<Glyph> glyphs;
  for (qsizetype i = 0; i < text.size();) {
    // A character outside the Basic Multilingual Plane comes as a surrogate pair; a high surrogate
    // in the last position is taken alone.
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    const uint code = length == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    i += length;
    // The fonts are tried in the order of the layout's runs, so a character that two fonts cover
    // takes the earlier run's font.
    for (std::size_t f = 0; f < fonts.size(); ++f) {
      if (!fonts[f].supportsCharacter(code)) continue;
      const QList<quint32> index = fonts[f].glyphIndexesForString(character);
      // Glyph index 0 is a font's missing glyph, so it counts as not mapped.
      if (index.isEmpty() || index.first() == 0) continue;
      const QList<QPointF> advance = fonts[f].advancesForGlyphIndexes(index);
      glyphs.push_back({f, index.first(), advance.isEmpty() ? 0.0 : advance.first().x()});
      break;
    }
  }
  return glyphs;
}

QtMessageHandler previousHandler = nullptr;

void dropScriptFallbackNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Only warnings starting with this text are dropped; anything else goes to the earlier handler,
  // or to standard error in Qt's message format when there was none.
  if (type == QtWarningMsg && message.trimmed().startsWith(QLatin1String("OpenType support missing for"))) return;
  if (previousHandler)
    previousHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

void quietScriptFallbackNotes() {
  // A function-local static is initialised once, so calling again never chains the filter onto
  // itself.
  static const bool installed = [] {
    previousHandler = qInstallMessageHandler(dropScriptFallbackNotes);
    return true;
  }();
  (void)installed;
}

void drawSearchableText(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
  if (!hasShapedScript(text)) {
    painter.drawText(rect, flags, text);
    return;
  }
  QTextLayout layout(text, painter.font(), painter.device());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  // When the layout gives no valid line, nothing is painted.
  if (!line.isValid()) return;

  const double width = line.naturalTextWidth();
  // Left and top are the defaults; AlignRight wins over AlignHCenter, and AlignBottom over
  // AlignVCenter, when both are set.
  double x = rect.left();
  if (flags & Qt::AlignRight)
    x = rect.right() - width;
  else if (flags & Qt::AlignHCenter)
    x = rect.left() + (rect.width() - width) / 2;
  double y = rect.top();
  if (flags & Qt::AlignBottom)
    y = rect.bottom() - line.height();
  else if (flags & Qt::AlignVCenter)
    y = rect.top() + (rect.height() - line.height()) / 2;
  const QPointF origin(x, y);

  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);  // as drawText keeps to its rectangle
  QPainterPath outlines;
  std::vector<QRawFont> fonts;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont font = run.rawFont();
    fonts.push_back(font);
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
      outlines.addPath(font.pathForGlyph(glyphs[i]).translated(origin + positions[i]));
  }
  // The outlines are filled with the pen's colour, the colour drawText gives text.
  painter.fillPath(outlines, painter.pen().color());

  // The readable copy spans the same width on the same baseline.
  const std::vector<Glyph> glyphs = readingOrder(text, fonts);
  double natural = 0;
  for (const Glyph& g : glyphs) natural += g.advance;
  // If the per-character advances add up to 50 and the shaped line is 40 wide, each glyph of the
  // copy sits at 0.8 of its running advance, so the copy ends where the painted line ends; with no
  // advances the scale stays 1.
  const double scale = natural > 0 ? width / natural : 1.0;
  // A fully transparent pen keeps the copy invisible while its glyphs are still written out.
  painter.setPen(QColor(0, 0, 0, 0));
  double advance = 0;
  for (std::size_t i = 0; i < glyphs.size();) {
    QGlyphRun run;
    run.setRawFont(fonts[glyphs[i].font]);
    QList<quint32> indexes;
    QList<QPointF> positions;
    // Consecutive characters of one font form one glyph run, since a QGlyphRun carries a single
    // raw font.
    for (const std::size_t font = glyphs[i].font; i < glyphs.size() && glyphs[i].font == font; ++i) {
      indexes << glyphs[i].index;
      // Positions are absolute and on the baseline (top plus ascent), which is why the run is
      // drawn at a zero origin.
      positions << QPointF(x + advance * scale, y + line.ascent());
      advance += glyphs[i].advance;
    }
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
  }
  // Restoring undoes both the clip and the transparent pen.
  painter.restore();
}

}  // namespace fc::reports
