/*
 * Splits template lines into tokens, checks number settings and reads a template file with size
 * and encoding checks. tokenizeTemplateLine scans left to right: spaces separate, '#' ends the
 * line, a double quote opens a text in which a doubled quote stands for one, and '=' takes the
 * rest of the line as the expression. readTemplateText builds its refusals with templateRefusal.
 */
#include "reports/engine/template_text.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace fc::reports {

namespace {

// Larger files are refused before any of their bytes are read.
constexpr qint64 kMaxTemplateBytes = 1 << 20;

}  // namespace

TemplateLine tokenizeTemplateLine(const QString& raw, int number) {
  TemplateLine line;
  line.number = number;
  int i = 0;
  const int n = static_cast<int>(raw.size());
  while (i < n) {
    const QChar c = raw[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    // '#' ends the line only outside quotes; inside a quoted text the inner loop keeps it as a
    // character.
    if (c == QLatin1Char('#')) break;
    if (c == QLatin1Char('"')) {
      QString text;
      ++i;
      bool closed = false;
      while (i < n) {
        if (raw[i] == QLatin1Char('"')) {
          // For the text "say ""hi""" this yields say "hi".
          if (i + 1 < n && raw[i + 1] == QLatin1Char('"')) {
            text += QLatin1Char('"');
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        text += raw[i++];
      }
      if (!closed) throw TemplateError(number, QStringLiteral("a text is not closed with \""));
      line.tokens.push_back({text, true});
      continue;
    }
    // Only an '=' that starts a token counts; one inside a word such as a=b stays part of that
    // word, as the word loop stops only at spaces and quotes.
    if (c == QLatin1Char('=')) {
      line.expression = raw.mid(i + 1).trimmed();
      line.hasExpression = true;
      break;
    }
    int start = i;
    while (i < n && !raw[i].isSpace() && raw[i] != QLatin1Char('"')) ++i;
    line.tokens.push_back({raw.mid(start, i - start), false});
  }
  return line;
}

std::optional<double> numberWithin(const QString& text, double low, double high) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  // Written so that NaN, which fails every comparison, fails the range too.
  if (!ok || !std::isfinite(v) || !(v >= low && v <= high)) return std::nullopt;
  return v;
}

QString templateRefusal(const QString& path, const QString& why) {
  return QStringLiteral("The report template \"%1\" cannot be used: %2").arg(QFileInfo(path).fileName(), why);
}

std::optional<QString> readTemplateText(const QString& path, QString* error) {
  QFile f(path);
  QString why;
  // The first of missing, oversized and unopenable that applies is the reason given.
  if (!f.exists())
    why = QStringLiteral("the file is missing from the Data folder");
  else if (f.size() > kMaxTemplateBytes)
    why = QStringLiteral("the file is too large to be a template");
  else if (!f.open(QIODevice::ReadOnly))
    why = f.errorString();
  if (!why.isEmpty()) {
    *error = templateRefusal(path, why);
    return std::nullopt;
  }
  const QByteArray bytes = f.readAll();
  const QString text = QString::fromUtf8(bytes);
  // A NUL byte marks binary content; invalid UTF-8 shows up as U+FFFD after decoding, so a file
  // that really holds U+FFFD is refused too.
  if (bytes.contains('\0'))
    why = QStringLiteral("the file is not a text file");
  else if (text.contains(QChar::ReplacementCharacter))
    why = QStringLiteral("the file is not UTF-8 text");
  if (!why.isEmpty()) {
    *error = templateRefusal(path, why);
    return std::nullopt;
  }
  return text;
}

}  // namespace fc::reports
