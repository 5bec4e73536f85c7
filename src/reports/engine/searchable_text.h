#pragma once
// Text painted so that a PDF made of it gives the text back to a reader.
#include <QPainter>
#include <QRectF>
#include <QString>

namespace fc::reports {

// Paints one line of text in `rect` as QPainter::drawText(rect, flags, text)
// does. Qt's PDF writer tells a reader which characters a glyph stands for
// only through the font's character map. The Indian scripts are shaped: their
// conjuncts, half forms and reph have no entry there, and a vowel sign drawn
// before its consonant is read out of order, so pdftotext returned broken
// words. A line holding such a script is therefore painted as the outlines of
// its shaped glyphs, which a reader does not take for text, under a
// transparent copy of its characters, one glyph each in reading order, which
// it does.
void drawSearchableText(QPainter& painter, const QRectF& rect, int flags, const QString& text);

// Qt notes on standard error, once per script and weight, that DejaVu Sans
// cannot shape an Indian script, and then prints it in that script's own
// font: no fault of anyone's, but noise among fincaster-cli's messages.
// Drops that note and passes every other message on.
void quietScriptFallbackNotes();

}  // namespace fc::reports
