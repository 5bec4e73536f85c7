#pragma once
// Several reports bound into one document: a cover, a contents page with the
// page each report starts on, then the reports in order, each from a new
// page, numbered "Page x of y" over the whole. Reports without figures are
// named on the contents page and left out.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "reports/engine/report_document.h"

namespace fc::reports {

struct BookCover {
  QString heading;  // what the document is, "CREDIT MONITORING ARRANGEMENT"
  QString company;
  QString address;
  QString unit;   // "(Rs. in Lacs)"
  QString years;  // "2005-2006 to 2019-2020"
  QDate date;
};

struct BookSection {
  QString name;  // the contents line and the workbook's sheet
  QString years;
  std::shared_ptr<const ReportDocument> document;  // null: not entered, unless it has pages of its own
  // Pages the book lays out itself (the readiness check), printed in place of a document.
  std::vector<Page> pages;
  // Said beside the section on the contents page, such as "1 failure".
  QString mark;

  bool entered() const { return document || !pages.empty(); }
  int pageCount() const { return document ? document->pageCount() : static_cast<int>(pages.size()); }
};

// The text the contents page gives a report without figures.
inline constexpr const char* kNotEntered = "not entered";

class ReportBook {
 public:
  ReportBook(BookCover cover, std::vector<BookSection> sections);

  const BookCover& cover() const { return cover_; }
  const std::vector<BookSection>& sections() const { return sections_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // The page a section starts on, counted from 1; 0 for one not entered.
  int firstPageOf(std::size_t section) const;
  bool landscape(int index) const;
  void paintPage(QPainter& painter, int index) const;

 private:
  // A page is either the book's own (cover, contents) or one of a report's.
  struct PageRef {
    const ReportDocument* document = nullptr;  // null: own page
    int index = 0;                             // into own pages or the document
  };
  Page coverPage() const;
  std::vector<Page> contentsPages() const;
  void addFooter(Page& page, int number) const;

  BookCover cover_;
  std::vector<BookSection> sections_;
  std::vector<Page> own_;
  std::vector<PageRef> pages_;
  std::vector<int> firstPages_;
};

// Writes the book through a file beside the target that replaces it only
// when complete. `carryOn` is asked before each page; false stops the writing
// and leaves any earlier file at the path as it was.
bool writePdf(const ReportBook& book, const QString& path, QString* error,
              const std::function<bool(int page)>& carryOn = {});

}  // namespace fc::reports
