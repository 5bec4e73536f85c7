#pragma once
// A report template as read from its text file in the Data folder: paper,
// header and footer lines, the tables it reads, the years-across body and any
// charts. docs/templates.md describes the file format.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/report/expression.h"

namespace fc::reports {

enum class NumberFormat { Amount, Decimal2, Whole, Percent, Text };
enum class Align { Left, Center, Right };

struct TextLine {
  QString text;  // with {placeholders}
  Align align = Align::Center;
  bool bold = false;
  double points = 0;  // 0: the body size
};

struct TemplateTable {
  QString name;        // as the report database spells it
  QString yearColumn;  // the column that joins the table to the driving one
};

enum class ElementKind { Row, Heading, Blank, Rule, Chart, If, EndIf };
enum class ChartKind { Line, Bar };

struct ChartSeries {
  QString label;
  core::Expression expr;
};

struct Element {
  ElementKind kind = ElementKind::Row;
  QString label;
  int indent = 0;
  bool bold = false;
  NumberFormat format = NumberFormat::Amount;
  QString name;  // a row's name, usable by later rows' expressions
  bool hidden = false;
  core::Expression expr;
  // charts
  ChartKind chart = ChartKind::Line;
  double heightMm = 0;
  std::vector<ChartSeries> series;
};

struct ReportTemplate {
  QString path;
  bool landscape = false;
  int columnsPerPage = 8;
  double labelWidthMm = 80;
  double bodyPoints = 8;
  double marginMm = 12;
  QString labelHeading = QStringLiteral("Particulars");  // over the caption column
  std::vector<TemplateTable> tables;                     // first: the driving table, one column per row
  NumberFormat defaultFormat = NumberFormat::Amount;
  std::vector<TextLine> header, footer;
  std::vector<TextLine> columnHeadings;  // text is an expression per year column
  std::vector<core::Expression> columnHeadingExprs;
  std::vector<Element> body;
};

struct TemplateLoad {
  std::shared_ptr<const ReportTemplate> report;  // null when refused
  QString error;                                 // a message fit to show
};

// Reads and checks a template: the tables must be report-database tables and
// every field an expression reads one of their columns.
TemplateLoad loadTemplate(const QString& path);
TemplateLoad parseTemplate(const QString& text, const QString& path);

}  // namespace fc::reports
