#pragma once
// What report and list templates share: a file of UTF-8 text whose lines are
// words, "quoted texts" ("" inside a text is one quote) and an optional
// "= expression" to the end of the line; "#" starts a comment.
#include <QString>
#include <optional>
#include <vector>

namespace fc::reports {

struct TemplateToken {
  QString text;
  bool quoted = false;
};

struct TemplateLine {
  int number = 0;
  std::vector<TemplateToken> tokens;  // before " = "
  QString expression;                 // after the first free-standing "="
  bool hasExpression = false;
};

// A fault in a template at a line, or in the template as a whole (line 0).
class TemplateError {
 public:
  TemplateError(int line, QString why) : line_(line), why_(std::move(why)) {}
  QString text() const { return line_ > 0 ? QStringLiteral("line %1: %2").arg(line_).arg(why_) : why_; }

 private:
  int line_;
  QString why_;
};

// What any template may ask for at most, so that a file within the size
// limit is refused or printed in a moment, never left to fill the memory.
inline constexpr int kMaxPageTextLines = 12;  // header lines; footer lines

// A number setting (a size, width, margin, indent, count): the number when the
// text is a finite number from `low` to `high`; nothing for anything else,
// NaN and the infinities included.
std::optional<double> numberWithin(const QString& text, double low, double high);

// Throws TemplateError when a quoted text is not closed.
TemplateLine tokenizeTemplateLine(const QString& raw, int number);

// The message a template that cannot be used is refused with.
QString templateRefusal(const QString& path, const QString& why);

// The text of a template file; nullopt with `error` set (a refusal) when the
// file is missing, too large to be a template, or not UTF-8 text.
std::optional<QString> readTemplateText(const QString& path, QString* error);

}  // namespace fc::reports
