/*
 * Lays out a cover and contents pages itself, lists the book's pages in order as either such an
 * own page or a page of a section's document, and paints any page by its position. The constructor
 * has to number the sections' first pages before building the contents that print them. It also
 * has to complete the page list before adding footers, which count it. writePdf paints the pages
 * in order into a temporary file that replaces the target only when every page has been written.
 */
#include "reports/engine/report_book.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace fc::reports {

namespace {

constexpr double kPageW = 210;
constexpr double kPageH = 297;
constexpr double kMargin = 15;
constexpr double kContentW = kPageW - 2 * kMargin;
constexpr double kLineH = 7;
constexpr double kContentsTop = 40;
// Entries a contents page holds below its headings, leaving 30 mm for the footer: (297 - 40 - 30)
// / 7 = 32.4, so 32.
constexpr int kLinesPerContentsPage = static_cast<int>((kPageH - kContentsTop - 30) / kLineH);

PageItem text(double x, double y, double w, double h, const QString& s, Qt::Alignment align, bool bold, double points) {
  // A long company name or address shrinks to its line rather than run off the page.
  return {PageItem::Text, QRectF(x, y, w, h), s, align | Qt::AlignVCenter, bold, points, true};
}

PageItem rule(double y, double width = 0.3) {
  return {PageItem::Line, QRectF(kMargin, y, kContentW, 0), {}, {}, false, 0, false, width};
}

}  // namespace

ReportBook::ReportBook(BookCover cover, std::vector<BookSection> sections)
    : cover_(std::move(cover)), sections_(std::move(sections)) {
  // One contents page per 32 sections, rounded up, and at least one: 33 sections take two.
  const int contentsCount =
      std::max<int>(1, (static_cast<int>(sections_.size()) + kLinesPerContentsPage - 1) / kLinesPerContentsPage);
  // The cover is page 1 and the contents pages follow, so with two contents pages the first
  // section starts on page 4; a section not entered gets 0 and, having no pages, moves nothing on.
  int next = 1 + contentsCount + 1;
  for (const BookSection& s : sections_) {
    firstPages_.push_back(s.entered() ? next : 0);
    next += s.pageCount();
  }

  // The cover is own page 0, which the first page entry points to; the contents are built only now
  // because they print firstPages_.
  own_.push_back(coverPage());
  pages_.push_back({nullptr, 0});
  for (Page& p : contentsPages()) {
    pages_.push_back({nullptr, static_cast<int>(own_.size())});
    own_.push_back(std::move(p));
  }
  for (const BookSection& s : sections_) {
    if (s.document)
      for (int i = 0; i < s.document->pageCount(); ++i) pages_.push_back({s.document.get(), i});
    for (const Page& p : s.pages) {
      pages_.push_back({nullptr, static_cast<int>(own_.size())});
      own_.push_back(p);
    }
  }
  // The book's own pages are numbered where they stand among all pages.
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (!pages_[i].document) addFooter(own_[static_cast<std::size_t>(pages_[i].index)], static_cast<int>(i) + 1);
}

int ReportBook::firstPageOf(std::size_t section) const {
  return firstPages_[section];
}

bool ReportBook::landscape(int index) const {
  const PageRef& p = pages_[static_cast<std::size_t>(index)];
  // Only a document's page can be landscape; the cover, the contents and a section's own pages are
  // portrait.
  return p.document && p.document->landscape();
}

void ReportBook::paintPage(QPainter& painter, int index) const {
  const PageRef& p = pages_[static_cast<std::size_t>(index)];
  // A document's page is painted with its place in the whole book, so its own page-number
  // placeholders count over all pages.
  if (p.document)
    p.document->paintPage(painter, p.index, index + 1, pageCount());
  else
    paintPlainPage(painter, own_[static_cast<std::size_t>(p.index)]);
}

Page ReportBook::coverPage() const {
  Page page;
  double y = 70;
  auto centred = [&](const QString& s, bool bold, double points, double gap) {
    if (s.trimmed().isEmpty()) return;
    page.items.push_back(text(kMargin, y, kContentW, points * 0.6, s, Qt::AlignHCenter, bold, points));
    y += points * 0.6 + gap;
  };
  centred(cover_.heading, true, 18, 6);
  page.items.push_back(rule(y, 0.5));
  y += 25;
  centred(cover_.company, true, 20, 4);
  // An address typed over several lines keeps them.
  for (const QString& line : cover_.address.split(QLatin1Char('\n'))) centred(line.simplified(), false, 10, 1);
  y += 25;
  centred(cover_.years, true, 12, 4);
  centred(cover_.unit, false, 10, 4);
  // The preparation date sits at a fixed height near the foot, whatever stands above it.
  y = kPageH - 60;
  centred(QStringLiteral("Prepared on %1").arg(cover_.date.toString(QStringLiteral("dd/MM/yyyy"))), false, 10, 0);
  return page;
}

std::vector<Page> ReportBook::contentsPages() const {
  std::vector<Page> pages;
  const double noW = 12, pageW = 22, yearsW = 45;
  const double nameW = kContentW - noW - pageW - yearsW;
  double y = 0;
  // The test on pages.empty() gives a book without sections one contents page with its headings;
  // the break below stops before reading past the sections.
  for (std::size_t i = 0; i < sections_.size() || pages.empty(); ++i) {
    // Every 32nd entry starts a page with the company, the title and the column headings; entries
    // then start at 40 mm.
    if (i % static_cast<std::size_t>(kLinesPerContentsPage) == 0) {
      pages.emplace_back();
      Page& p = pages.back();
      p.items.push_back(text(kMargin, kMargin, kContentW, 6, cover_.company, Qt::AlignHCenter, true, 12));
      p.items.push_back(
          text(kMargin, kMargin + 9, kContentW, 7, QStringLiteral("CONTENTS"), Qt::AlignHCenter, true, 14));
      y = kContentsTop - kLineH;
      p.items.push_back(text(kMargin, y, noW, kLineH, QStringLiteral("No."), Qt::AlignLeft, true, 9));
      p.items.push_back(text(kMargin + noW, y, nameW, kLineH, QStringLiteral("Statement"), Qt::AlignLeft, true, 9));
      p.items.push_back(
          text(kMargin + noW + nameW, y, yearsW, kLineH, QStringLiteral("Years"), Qt::AlignLeft, true, 9));
      p.items.push_back(
          text(kMargin + kContentW - pageW, y, pageW, kLineH, QStringLiteral("Page"), Qt::AlignRight, true, 9));
      p.items.push_back(rule(y + kLineH));
      y = kContentsTop;
    }
    if (i >= sections_.size()) break;
    const BookSection& s = sections_[i];
    Page& p = pages.back();
    const bool entered = s.entered();
    p.items.push_back(text(kMargin, y, noW, kLineH, QString::number(i + 1), Qt::AlignLeft, false, 10));
    p.items.push_back(text(kMargin + noW, y, nameW, kLineH,
                           s.mark.isEmpty() ? s.name : s.name + QStringLiteral("  [") + s.mark + QLatin1Char(']'),
                           Qt::AlignLeft, !s.mark.isEmpty(), 10));
    p.items.push_back(
        text(kMargin + noW + nameW, y, yearsW, kLineH, entered ? s.years : QString(), Qt::AlignLeft, false, 9));
    // An entered section shows its first page; one not entered shows kNotEntered in a smaller size
    // and no years.
    p.items.push_back(text(kMargin + kContentW - pageW, y, pageW, kLineH,
                           entered ? QString::number(firstPages_[i]) : QLatin1String(kNotEntered), Qt::AlignRight,
                           false, entered ? 10 : 9));
    y += kLineH;
  }
  return pages;
}

void ReportBook::addFooter(Page& page, int number) const {
  // Two lines, as the statements' own footers print them.
  const double lineH = 3.6;
  // The two lines end at the bottom margin: 297 - 15 - 2 * 3.6 = 274.8 mm for the first.
  const double y = kPageH - kMargin - 2 * lineH;
  page.items.push_back(text(kMargin, y, kContentW, lineH,
                            QStringLiteral("Printed on %1").arg(cover_.date.toString(QStringLiteral("dd/MM/yyyy"))),
                            Qt::AlignLeft, false, 7));
  page.items.push_back(text(kMargin, y + lineH, kContentW, lineH,
                            QStringLiteral("Page %1 of %2").arg(number).arg(pageCount()), Qt::AlignRight, false, 7));
}

bool writePdf(const ReportBook& book, const QString& path, QString* error, const std::function<bool(int)>& carryOn) {
  auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("The PDF file \"%1\" cannot be written: %2").arg(path, why);
    return false;
  };
  // QSaveFile writes to a temporary file; only commit() replaces the target, and cancelWriting()
  // leaves any earlier file at the path untouched.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  // A4 with no margins, so millimetre positions count from the paper's edge; the orientation
  // follows each page.
  auto layoutOf = [&book](int page) {
    return QPageLayout(QPageSize(QPageSize::A4), book.landscape(page) ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
  };
  bool stopped = false;
  {
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Fincaster"));
    writer.setTitle(book.cover().company + QStringLiteral(" - ") + book.cover().heading);
    writer.setPageLayout(layoutOf(0));
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      return fail(QStringLiteral("the PDF cannot be started"));
    }
    for (int i = 0; i < book.pageCount(); ++i) {
      // carryOn gets the zero-based index of the page about to be painted.
      if (carryOn && !carryOn(i)) {
        stopped = true;
        break;
      }
      if (i > 0) {
        // A page's size and orientation apply from the next new page on.
        writer.setPageLayout(layoutOf(i));
        writer.newPage();
      }
      book.paintPage(painter, i);
    }
    painter.end();
  }
  if (stopped) {
    file.cancelWriting();
    if (error) *error = QStringLiteral("Stopped: the PDF file \"%1\" was not written.").arg(path);
    return false;
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

}  // namespace fc::reports
