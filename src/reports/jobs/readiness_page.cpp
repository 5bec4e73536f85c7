/*
 * Lays out a bank-readiness result as A4 pages of positioned items, measured in millimetres from
 * the top-left corner. A PageWriter tracks the current height and the pages, repeats the company
 * heading and the title at the top of each page, and starts a new page when asked for more lines
 * than fit above the footer. readinessPages writes the range and profile line, a one-line verdict,
 * and the findings with failures before warnings. It then lists every check rule with the number
 * of findings it produced, and last every threshold of the profile. Long sentences are wrapped by
 * character count, not by measured width.
 */
#include "reports/jobs/readiness_page.h"

#include <QStringList>

#include "core/year_columns.h"

namespace fc::reports {

namespace {

namespace ck = core::checks;

constexpr double kPageH = 297;
constexpr double kMargin = 15;
// 180 mm of usable width between the side margins of a 210 mm page.
constexpr double kWidth = 210 - 2 * kMargin;
// 297 - 15 - 12 = 270 mm, the lowest point a reserved line may reach.
constexpr double kBottom = kPageH - kMargin - 12;  // above the book's footer
constexpr double kLineH = 4.2;
// Columns of the findings: level, year, statement, then the sentence.
constexpr double kLevelW = 18, kYearW = 20, kStatementW = 34;
// The sentence column starts at 15 + 18 + 20 + 34 = 87 mm and is 180 - 72 = 108 mm wide.
constexpr double kSentenceX = kMargin + kLevelW + kYearW + kStatementW;
constexpr double kSentenceW = kWidth - kLevelW - kYearW - kStatementW;
// Characters of an 8-point line of the sentence column, kept short of its width.
constexpr int kSentenceChars = 74;
// The same for a rule's text, in 7.5 points beside its name and result.
constexpr int kRuleChars = 72;

QString q(std::string_view s) {
  // Takes the view's length explicitly, so the text need not be null-terminated.
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

PageItem text(double x, double y, double w, const QString& s, bool bold = false, double points = 8,
              Qt::Alignment align = Qt::AlignLeft) {
  // Every text item is one line high and vertically centred, whatever horizontal alignment is
  // asked for.
  return {PageItem::Text, QRectF(x, y, w, kLineH), s, align | Qt::AlignVCenter, bold, points, true};
}

PageItem rule(double y) {
  // A zero-height rectangle spanning the full text width.
  return {PageItem::Line, QRectF(kMargin, y, kWidth, 0), {}, {}, false, 0, false, 0.3};
}

// Words to lines of at most `chars` characters.
QStringList wrapped(const QString& s, int chars) {
  QStringList lines;
  QString line;
  for (const QString& word : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // A word longer than `chars` still gets a line of its own, unbroken; with chars 10, "aa bbbb
    // cccc" gives "aa bbbb" and "cccc".
    if (!line.isEmpty() && line.size() + 1 + word.size() > chars) {
      lines << line;
      line.clear();
    }
    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

// Lays out lines down the pages, starting a page when one is full.
class PageWriter {
 public:
  // The constructor opens the first page, so add() always has a page to write to.
  explicit PageWriter(QString heading) : heading_(std::move(heading)) { newPage(); }
  // Room for `lines` more lines on this page, else a new one.
  void keep(int lines) {
    // At y 265, two lines need 8.4 mm; 273.4 exceeds 270, so a new page starts.
    if (y_ + lines * kLineH > kBottom) newPage();
  }
  void add(PageItem item) { pages_.back().items.push_back(std::move(item)); }
  double y() const { return y_; }
  void down(double mm) { y_ += mm; }
  // Moves the pages out, so the writer holds none afterwards.
  std::vector<Page> take() { return std::move(pages_); }

 private:
  void newPage() {
    pages_.emplace_back();
    y_ = kMargin;
    add(text(kMargin, y_, kWidth, heading_, true, 12, Qt::AlignHCenter));
    y_ += 7;
    add(text(kMargin, y_, kWidth, QStringLiteral("BANK-READINESS CHECK"), true, 13, Qt::AlignHCenter));
    y_ += 9;
  }
  QString heading_;
  std::vector<Page> pages_;
  double y_ = 0;
};

QString yearText(int year) {
  return QString::fromStdString(core::yearLabel(year));
}

}  // namespace

QString failureMark(int failures) {
  // Singular only for exactly one: 0 gives "0 failures".
  return failures == 1 ? QStringLiteral("1 failure") : QStringLiteral("%1 failures").arg(failures);
}

std::vector<Page> readinessPages(const ReadinessResult& result, const QString& unit) {
  PageWriter w(result.company);
  const int failures = ck::failureCount(result.findings);
  const int warnings = ck::warningCount(result.findings);
  w.add(text(
      kMargin, w.y(), kWidth,
      QStringLiteral("%1 to %2   %3   Thresholds of the bank profile \"%4\"")
          .arg(yearText(result.fromYear), yearText(result.toYear), unit, QString::fromStdString(result.profile.name)),
      false, 9, Qt::AlignHCenter));
  w.down(8);
  // Failures decide the verdict first; warnings are weighed only when there are none.
  const QString verdict =
      failures > 0 ? QStringLiteral("%1 and %2 warning(s): these statements do not hold together yet.")
                         .arg(failureMark(failures))
                         .arg(warnings)
      : warnings > 0 ? QStringLiteral("No failure. %1 warning(s), each explained below.").arg(warnings)
                     : QStringLiteral("No failure and no warning: nothing here a bank would question.");
  w.add(text(kMargin, w.y(), kWidth, verdict, true, 10));
  w.down(7);

  // The column header and its rule appear only when there is at least one finding.
  if (!result.findings.empty()) {
    w.add(text(kMargin, w.y(), kLevelW, QStringLiteral("Level"), true));
    w.add(text(kMargin + kLevelW, w.y(), kYearW, QStringLiteral("Year"), true));
    w.add(text(kMargin + kLevelW + kYearW, w.y(), kStatementW, QStringLiteral("Statement"), true));
    w.add(text(kSentenceX, w.y(), kSentenceW, QStringLiteral("Finding"), true));
    w.down(kLineH);
    w.add(rule(w.y()));
    w.down(1);
  }
  // Failures first, as the screen lists them.
  for (ck::Level level : {ck::Level::Failure, ck::Level::Warning})
    for (const ck::Finding& f : result.findings) {
      // Two passes over the findings keep each level in its input order.
      if (f.level != level) continue;
      const QStringList lines = wrapped(QString::fromStdString(f.sentence), kSentenceChars);
      // Only the sentence's lines are reserved; the level, year and statement sit on its first
      // line.
      w.keep(static_cast<int>(lines.size()));
      w.add(text(kMargin, w.y(), kLevelW,
                 level == ck::Level::Failure ? QStringLiteral("FAILURE") : QStringLiteral("warning"),
                 level == ck::Level::Failure));
      w.add(text(kMargin + kLevelW, w.y(), kYearW, yearText(f.year)));
      w.add(text(kMargin + kLevelW + kYearW, w.y(), kStatementW, q(ck::statementCaption(f.statement))));
      for (const QString& line : lines) {
        w.add(text(kSentenceX, w.y(), kSentenceW, line));
        w.down(kLineH);
      }
      w.down(1);
    }

  // The checks made, each with what it found.
  w.keep(3);
  w.down(4);
  w.add(text(kMargin, w.y(), kWidth, QStringLiteral("Checks made"), true, 10));
  w.down(6);
  for (const ck::CheckRule& r : ck::checkRules()) {
    int found = 0;
    // Findings are matched to rules by name; a rule that no finding names shows as passed.
    for (const ck::Finding& f : result.findings) found += f.rule == r.name ? 1 : 0;
    const QStringList lines = wrapped(q(r.rule), kRuleChars);
    w.keep(static_cast<int>(lines.size()));
    // The rule's name takes 58 mm, its result the next 14 mm, and its text runs from 72 mm to the
    // right margin.
    w.add(text(kMargin, w.y(), 58, q(r.name), true, 7.5));
    w.add(text(kMargin + 58, w.y(), 14, found == 0 ? QStringLiteral("passed") : QStringLiteral("%1 found").arg(found),
               found > 0));
    for (const QString& line : lines) {
      w.add(text(kMargin + 72, w.y(), kWidth - 72, line, false, 7.5));
      w.down(kLineH);
    }
  }
  // Reserves the heading and every threshold line together, so the list is kept on one page
  // whenever it fits on a fresh one.
  w.keep(2 + static_cast<int>(ck::checkSettings().size()));
  w.down(4);
  w.add(text(kMargin, w.y(), kWidth, QStringLiteral("Thresholds applied"), true, 10));
  w.down(6);
  for (const ck::CheckSetting& setting : ck::checkSettings()) {
    w.add(text(kMargin, w.y(), 150, q(setting.caption), false, 7.5));
    // Each threshold is shown with two decimals, right-aligned in a 20 mm column.
    w.add(text(kMargin + 150, w.y(), 20, QString::number(result.profile.value(setting.key), 'f', 2), false, 7.5,
               Qt::AlignRight));
    w.down(kLineH);
  }
  return w.take();
}

}  // namespace fc::reports
