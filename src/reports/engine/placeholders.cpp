/*
 * Finds and fills the brace placeholders in template text, through one regular expression that
 * both functions share.
 */
#include "reports/engine/placeholders.h"

#include <QRegularExpression>

namespace fc::reports {

namespace {

const QRegularExpression& placeholder() {
  // A name is what lies between a brace pair with no brace inside, so {} gives an empty name and
  // in {a{b}} only {b} matches; built once and reused.
  static const QRegularExpression re(QStringLiteral("\\{([^{}]*)\\}"));
  return re;
}

}  // namespace

// Matched without case; amounts counts as a page field too.
bool isPageField(const QString& name) {
  for (const char* own : {"title", "page", "pages", "date", "amountunit", "amounts"})
    if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QStringList placeholderNames(const QString& text) {
  QStringList names;
  for (auto it = placeholder().globalMatch(text); it.hasNext();) names << it.next().captured(1);
  return names;
}

// Copies the text between matches unchanged: Page {page} of {pages}, filled with 3 and 9, becomes
// Page 3 of 9.
QString fillPlaceholders(const QString& text, const std::function<QString(const QString& name)>& fill) {
  QString out;
  qsizetype last = 0;
  for (auto it = placeholder().globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += text.mid(last, m.capturedStart() - last);
    out += fill(m.captured(1));
    last = m.capturedEnd();
  }
  return out + text.mid(last);
}

}  // namespace fc::reports
