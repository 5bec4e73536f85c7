#pragma once
// What a command-line tool prints: the PDF and workbook checks read files
// back through poppler's pdftotext and unzip, as a user's tools would.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace fc::test {

inline QString toolOutput(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text laid out as printed.
inline QString pdfText(const QString& pdf) {
  return toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// One member of a workbook, such as "xl/worksheets/sheet1.xml".
inline QString workbookPart(const QString& xlsx, const QString& member) {
  return toolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
}

// The PDF's text page by page, laid out as printed (pdftotext ends each page
// with a form feed).
inline QStringList pdfPages(const QString& pdf) {
  QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

}  // namespace fc::test
