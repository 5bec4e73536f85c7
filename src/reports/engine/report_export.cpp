#include "reports/engine/report_export.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "data/leftover_files.h"
#include "reports/engine/report_book.h"
#include "reports/engine/report_document.h"
#include "reports/engine/workbook_formulas.h"
#include "reports/engine/workbook_number_formats.h"

namespace fc::reports {

bool writePdf(const ReportDocument& doc, const QString& path, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("The PDF file \"%1\" cannot be written: %2").arg(path, why);
    return false;
  };
  // The pages go to a file beside the target that replaces it only when
  // complete, so a crash half-way leaves the old file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  {
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setTitle(doc.title());
    writer.setCreator(QStringLiteral("Fincaster"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     doc.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      return fail(QStringLiteral("the PDF cannot be started"));
    }
    for (int i = 0; i < doc.pageCount(); ++i) {
      if (i > 0) writer.newPage();
      doc.paintPage(painter, i);
    }
    painter.end();
  }
  if (file.size() == 0) {
    file.cancelWriting();
    return fail(QStringLiteral("nothing was written"));
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

QString exportFileName(const QString& company, const QString& title, const QString& extension) {
  // Titles are printed in capitals ("OPERATING STATEMENT"); a file name reads
  // better as "Operating Statement".
  static const QStringList small = {QStringLiteral("of"),  QStringLiteral("and"), QStringLiteral("for"),
                                    QStringLiteral("the"), QStringLiteral("in"),  QStringLiteral("on")};
  QStringList words;
  for (const QString& word : title.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString lower = word.toLower();
    words << (!words.isEmpty() && small.contains(lower) ? lower : lower.left(1).toUpper() + lower.mid(1));
  }
  QString name = company.simplified();
  const QString report = words.join(QLatin1Char(' '));
  if (!report.isEmpty()) name += (name.isEmpty() ? QString() : QStringLiteral(" - ")) + report;
  for (QChar& c : name)
    if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char(' ');
  name = name.simplified().left(150);
  // No hidden file, no name that ends in a dot.
  while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  while (name.endsWith(QLatin1Char('.'))) name.chop(1);
  name = name.trimmed();
  if (name.isEmpty()) name = QStringLiteral("Report");
  return name + QLatin1Char('.') + extension;
}

QString withExtension(const QString& path, const QString& extension) {
  const QString suffix = QLatin1Char('.') + extension;
  return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

namespace {
const QString kLastFolderKey = QStringLiteral("export/lastFolder");
}  // namespace

QString lastExportFolder() {
  QString folder = QSettings().value(kLastFolderKey).toString();
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  // The user's documents folder; the home folder where there is none, never
  // the folder the program happened to start in.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberExportFolder(const QString& exportedFile) {
  QSettings().setValue(kLastFolderKey, QFileInfo(exportedFile).absolutePath());
}

namespace {

// Excel column width (characters of the default font) that holds a caption.
double captionWidth(const QString& caption, int indent, bool bold) {
  return (caption.size() + 1.7 * indent) * (bold ? 1.1 : 1.0) + 2;
}

// Writes a finished workbook file over the target only when complete, so a
// crash half-way leaves the old file as it was.
bool replaceFile(const QString& from, const QString& to, QString* why) {
  std::error_code ec;
  std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()), ec);
  if (ec) *why = QString::fromLocal8Bit(ec.message());
  return !ec;
}

}  // namespace

namespace {

// The cell formats of one workbook, made once and shared by its sheets.
struct Workbook {
  explicit Workbook(lxw_workbook* b) : book(b) {
    bold = workbook_add_format(book);
    format_set_bold(bold);
    title = workbook_add_format(book);
    format_set_bold(title);
    format_set_font_size(title, 12);
    heading = workbook_add_format(book);
    format_set_bold(heading);
    format_set_text_wrap(heading);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_bottom(heading, LXW_BORDER_THIN);
    format_set_top(heading, LXW_BORDER_THIN);
    textRight = workbook_add_format(book);
    format_set_align(textRight, LXW_ALIGN_RIGHT);
    wrapped = workbook_add_format(book);
    format_set_text_wrap(wrapped);
    format_set_align(wrapped, LXW_ALIGN_VERTICAL_TOP);
    for (int i = 0; i <= 6; ++i) {
      lxw_format* f = workbook_add_format(book);
      format_set_indent(f, static_cast<uint8_t>(i));
      indents.push_back(f);
      lxw_format* boldIndent = workbook_add_format(book);
      format_set_indent(boldIndent, static_cast<uint8_t>(i));
      format_set_bold(boldIndent);
      boldIndents.push_back(boldIndent);
    }
  }
  lxw_format* numberFormat(const QString& text, bool isBold) {
    lxw_format*& f = numberFormats[{text, isBold}];
    if (!f) {
      f = workbook_add_format(book);
      format_set_num_format(f, text.toUtf8().constData());
      if (isBold) format_set_bold(f);
    }
    return f;
  }
  // A conditional format's number format changes the figure's grouping only,
  // whatever the cell's own font.
  lxw_format* conditionFormat(const QString& text) {
    lxw_format*& f = conditionFormats[text];
    if (!f) {
      f = workbook_add_format(book);
      format_set_num_format(f, text.toUtf8().constData());
    }
    return f;
  }

  lxw_workbook* book;
  lxw_format* bold;
  lxw_format* title;
  lxw_format* heading;
  lxw_format* textRight;
  lxw_format* wrapped;
  std::vector<lxw_format*> indents;
  std::vector<lxw_format*> boldIndents;
  std::map<std::pair<QString, bool>, lxw_format*> numberFormats;
  std::map<QString, lxw_format*> conditionFormats;
};

// Sheet names: at most 31 characters and none of []:*?/\ .
QString sheetNameOf(const QString& name) {
  QString sheetName = name.isEmpty() ? QStringLiteral("Report") : name;
  for (QChar bad : QStringLiteral("[]:*?/\\")) sheetName.replace(bad, QLatin1Char(' '));
  return sheetName.simplified().left(31);
}

// Above the figures: the company, the title, the amount unit and a blank
// line; then the column headings.
constexpr lxw_row_t kHeadingRow = 4;
// The rows an Excel chart covers.
constexpr lxw_row_t kChartRows = 24;

// Where each line of a report goes on its sheet, under a name no other sheet
// of the workbook has (sheet names are compared without regard to case).
SheetLayout layoutSheet(const ReportDocument& doc, const QString& name, QStringList& taken) {
  SheetLayout layout;
  layout.document = &doc;
  QString unique = sheetNameOf(name);
  for (int n = 2; taken.contains(unique, Qt::CaseInsensitive); ++n)
    unique = sheetNameOf(name).left(26) + QStringLiteral(" (%1)").arg(n);
  taken << unique;
  layout.name = unique;
  lxw_row_t row = kHeadingRow + 1;
  for (const GridRow& r : doc.grid().rows) {
    layout.rowOf.push_back(static_cast<int>(row));
    const Element& e = *r.element;
    switch (e.kind) {
      case ElementKind::If:
      case ElementKind::EndIf:
        break;
      case ElementKind::Blank:
      case ElementKind::Rule:
      case ElementKind::Heading:
      case ElementKind::Row:
        ++row;
        break;
      case ElementKind::Chart:
        row += (e.label.isEmpty() ? 0 : 1) + static_cast<lxw_row_t>(r.series.size());
        if (!doc.grid().data.columns.empty()) row += 1 + kChartRows;
        break;
    }
  }
  return layout;
}

// A percentage as its cell holds it: the fraction of the printed figure
// (8.55% as 0.0855), read back from its decimal text so it carries no noise.
double fractionOf(double printedPerCent, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals + 2, printedPerCent / 100);
  const double fraction = std::strtod(text, nullptr);
  return fraction == 0.0 ? 0.0 : fraction;
}

// The figure cells of one kind (decimals, percentage) on a sheet, row by row,
// for the conditional formats that group their digits.
using FigureKind = std::pair<int, bool>;
using FigureRows = std::map<FigureKind, std::vector<lxw_row_t>>;

void groupDigits(Workbook& wb, lxw_worksheet* sheet, const FigureRows& kinds, lxw_col_t lastColumn) {
  for (const auto& [kind, rows] : kinds) {
    // Runs of adjacent rows as one range each: "B6:G9 B12:G12".
    std::vector<std::pair<lxw_row_t, lxw_row_t>> runs;
    for (lxw_row_t r : rows) {
      if (!runs.empty() && runs.back().second + 1 >= r)
        runs.back().second = r;
      else
        runs.emplace_back(r, r);
    }
    std::string ranges;
    for (const auto& [first, last] : runs)
      ranges += (ranges.empty() ? "" : " ") + cellName(static_cast<int>(first), 1) + ":" +
                cellName(static_cast<int>(last), static_cast<int>(lastColumn));
    const auto [first, last] = runs.front();
    for (const GroupingStep& step : groupingSteps(kind.first, kind.second, cellName(static_cast<int>(first), 1))) {
      lxw_conditional_format rule = {};
      rule.type = LXW_CONDITIONAL_TYPE_FORMULA;
      rule.value_string = const_cast<char*>(step.condition.c_str());
      rule.format = wb.conditionFormat(step.code);
      rule.multi_range = const_cast<char*>(ranges.c_str());
      rule.stop_if_true = LXW_TRUE;
      worksheet_conditional_format_range(sheet, first, 1, last, lastColumn, &rule);
    }
  }
}

// The figures of a sheet: a number in the one format of its kind (the
// digits grouped by the sheet's conditional formats), a formula where it is
// made of other cells, with the figure as printed as its result.
struct FigureCells {
  Workbook& wb;
  lxw_worksheet* sheet;
  FigureRows rows;

  void write(lxw_row_t row, lxw_col_t col, double printed, int decimals, bool percent, bool isBold,
             const std::optional<std::string>& formula) {
    const double stored = percent ? fractionOf(printed, decimals) : printed;
    lxw_format* f = wb.numberFormat(indianNumberFormat(decimals, 0, percent), isBold);
    if (formula)
      worksheet_write_formula_num(sheet, row, col, ("=" + *formula).c_str(), f, stored);
    else
      worksheet_write_number(sheet, row, col, stored, f);
    std::vector<lxw_row_t>& kind = rows[{decimals, percent}];
    if (kind.empty() || kind.back() != row) kind.push_back(row);
  }
};

QByteArray utf8(const QString& s) {
  return s.toUtf8();
}

// Above the figures: the company, the title, the amount unit, and the column
// headings; captions on one line each, the year columns beside them; printed
// across the paper and one page wide, as the report itself.
void writeTop(Workbook& wb, lxw_worksheet* sheet, const ReportDocument& doc) {
  const ReportGrid& g = doc.grid();
  const std::string company = g.data.company.text("cmpname");
  worksheet_write_string(sheet, 0, 0, company.c_str(), wb.title);
  worksheet_write_string(sheet, 1, 0, utf8(doc.title()).constData(), wb.bold);
  // The amount unit as the print names it: prints of ratios and percentages name none.
  bool namesUnit = false;
  for (const auto* lines : {&g.layout->header, &g.layout->footer})
    for (const TextLine& l : *lines)
      namesUnit = namesUnit || l.text.contains(QLatin1String("{amountunit}"), Qt::CaseInsensitive) ||
                  l.text.contains(QLatin1String("{amounts}"), Qt::CaseInsensitive);
  if (namesUnit) worksheet_write_string(sheet, 2, 0, utf8(amountsHeading(g.amountUnit)).constData(), nullptr);
  const lxw_row_t row = kHeadingRow;
  const std::size_t columns = g.data.columns.size();
  double firstColumn = captionWidth(QStringLiteral("Particulars"), 0, true);
  for (const GridRow& r : g.rows) {
    const Element& e = *r.element;
    if (e.kind == ElementKind::Row || e.kind == ElementKind::Heading)
      firstColumn = std::max(firstColumn, captionWidth(e.label, e.indent, e.bold || e.kind == ElementKind::Heading));
    if (e.kind == ElementKind::Chart) {
      firstColumn = std::max(firstColumn, captionWidth(e.label, 0, true));
      for (const ChartSeries& s : e.series) firstColumn = std::max(firstColumn, captionWidth(s.label, 0, false));
    }
  }
  worksheet_set_column(sheet, 0, 0, std::min(firstColumn, 120.0), nullptr);
  worksheet_set_landscape(sheet);
  worksheet_set_paper(sheet, 9);  // A4
  worksheet_fit_to_pages(sheet, 1, 0);
  worksheet_repeat_rows(sheet, row, row);
  worksheet_repeat_columns(sheet, 0, 0);
  worksheet_freeze_panes(sheet, row + 1, 1);
  worksheet_set_row(sheet, row, 15.0 * 3, nullptr);
  worksheet_set_column(sheet, 1, static_cast<lxw_col_t>(std::max<std::size_t>(columns, 1)), 16, nullptr);
  worksheet_write_string(sheet, row, 0, g.layout->labelHeading.toUtf8().constData(), wb.heading);
  for (std::size_t c = 0; c < columns; ++c)
    worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c + 1),
                           utf8(g.headings[c].join(QLatin1Char('\n'))).constData(), wb.heading);
}

// A chart's series, a row each from `row`, and an Excel chart of the same
// kind drawn from them below.
void writeChart(FigureCells& cells, const WorkbookFormulas& formulas, std::size_t index, std::size_t gridRow,
                lxw_row_t row) {
  const SheetLayout& layout = formulas.sheets()[index];
  const ReportGrid& g = layout.document->grid();
  const GridRow& r = g.rows[gridRow];
  const Element& e = *r.element;
  Workbook& wb = cells.wb;
  lxw_worksheet* sheet = cells.sheet;
  if (!e.label.isEmpty()) worksheet_write_string(sheet, row++, 0, utf8(e.label).constData(), wb.bold);
  const lxw_row_t firstSeries = row;
  const int decimals = g.figr == 1 ? 2 : 0;
  const std::size_t columns = g.data.columns.size();
  for (std::size_t s = 0; s < r.series.size(); ++s, ++row) {
    worksheet_write_string(sheet, row, 0, utf8(e.series[s].label).constData(), wb.indents[0]);
    for (std::size_t c = 0; c < columns; ++c) {
      const ExportCell cell = exportCell(r.series[s][c], NumberFormat::Amount, g.figr);
      if (cell.kind == ExportCell::Number)
        cells.write(row, static_cast<lxw_col_t>(c + 1), cell.number, decimals, false, false,
                    formulas.seriesFormula(index, gridRow, s, c));
    }
  }
  if (columns == 0) return;
  const QByteArray sheetBytes = layout.name.toUtf8();
  lxw_chart* chart = workbook_add_chart(wb.book, e.chart == ChartKind::Bar ? LXW_CHART_COLUMN : LXW_CHART_LINE);
  const lxw_col_t lastColumn = static_cast<lxw_col_t>(columns);
  for (std::size_t s = 0; s < r.series.size(); ++s) {
    const lxw_row_t seriesRow = firstSeries + static_cast<lxw_row_t>(s);
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    chart_series_set_categories(series, sheetBytes.constData(), kHeadingRow, 1, kHeadingRow, lastColumn);
    chart_series_set_values(series, sheetBytes.constData(), seriesRow, 1, seriesRow, lastColumn);
    chart_series_set_name_range(series, sheetBytes.constData(), seriesRow, 0);
  }
  chart_title_set_name(chart, utf8(e.label.isEmpty() ? layout.document->title() : e.label).constData());
  chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
  lxw_chart_options placement = {};
  placement.x_scale = 2.0;
  placement.y_scale = 1.5;
  worksheet_insert_chart_opt(sheet, row + 1, 0, chart, &placement);
}

void writeSheet(Workbook& wb, const WorkbookFormulas& formulas, std::size_t index) {
  const SheetLayout& layout = formulas.sheets()[index];
  const ReportGrid& g = layout.document->grid();
  lxw_worksheet* sheet = workbook_add_worksheet(wb.book, layout.name.toUtf8().constData());
  writeTop(wb, sheet, *layout.document);
  FigureCells cells{wb, sheet, {}};
  const std::size_t columns = g.data.columns.size();
  for (std::size_t i = 0; i < g.rows.size(); ++i) {
    const GridRow& r = g.rows[i];
    const Element& e = *r.element;
    const lxw_row_t row = static_cast<lxw_row_t>(layout.rowOf[i]);
    const std::size_t indent = static_cast<std::size_t>(e.indent);
    switch (e.kind) {
      case ElementKind::If:
      case ElementKind::EndIf:
      case ElementKind::Blank:
      case ElementKind::Rule:
        break;
      case ElementKind::Heading:
        worksheet_write_string(sheet, row, 0, utf8(e.label).constData(), wb.boldIndents[indent]);
        break;
      case ElementKind::Row: {
        worksheet_write_string(sheet, row, 0, utf8(e.label).constData(),
                               (e.bold ? wb.boldIndents : wb.indents)[indent]);
        const int decimals = formatDecimals(e.format, g.figr);
        for (std::size_t c = 0; c < columns; ++c) {
          const lxw_col_t col = static_cast<lxw_col_t>(c + 1);
          const ExportCell cell = exportCell(r.values[c], e.format, g.figr);
          if (cell.kind == ExportCell::Text)
            worksheet_write_string(sheet, row, col, utf8(cell.text).constData(), wb.textRight);
          else if (cell.kind == ExportCell::Number)
            cells.write(row, col, cell.number, decimals, e.format == NumberFormat::Percent, e.bold,
                        formulas.formula(index, i, c));
        }
        break;
      }
      case ElementKind::Chart:
        writeChart(cells, formulas, index, i, row);
        break;
    }
  }
  if (columns > 0) groupDigits(wb, sheet, cells.rows, static_cast<lxw_col_t>(columns));
}

// The complete CMA's first sheet: what the workbook is and whose, and a line
// for every statement with a link to its sheet.
void writeCover(Workbook& wb, const ReportBook& book, const std::vector<QString>& sheetOfSection, const QString& name) {
  const BookCover& cover = book.cover();
  lxw_worksheet* sheet = workbook_add_worksheet(wb.book, name.toUtf8().constData());
  worksheet_set_column(sheet, 0, 0, 6, nullptr);
  worksheet_set_column(sheet, 1, 1, 48, nullptr);
  worksheet_set_column(sheet, 2, 2, 30, nullptr);
  worksheet_set_paper(sheet, 9);
  auto text = [&](lxw_row_t row, lxw_col_t col, const QString& s, lxw_format* f) {
    worksheet_write_string(sheet, row, col, s.toUtf8().constData(), f);
  };
  lxw_row_t row = 0;
  text(row++, 0, cover.heading, wb.title);
  ++row;
  text(row++, 0, cover.company, wb.title);
  for (const QString& line : cover.address.split(QLatin1Char('\n')))
    if (!line.simplified().isEmpty()) text(row++, 0, line.simplified(), nullptr);
  ++row;
  const std::pair<QString, QString> facts[] = {
      {QStringLiteral("Unit"), cover.unit},
      {QStringLiteral("Years"), cover.years},
      {QStringLiteral("Prepared on"), cover.date.toString(QStringLiteral("dd/MM/yyyy"))}};
  for (const auto& [label, value] : facts) {
    if (value.isEmpty()) continue;
    worksheet_merge_range(sheet, row, 0, row, 1, label.toUtf8().constData(), wb.bold);
    text(row++, 2, value, nullptr);
  }
  ++row;
  text(row, 0, QStringLiteral("No."), wb.heading);
  text(row, 1, QStringLiteral("Statement"), wb.heading);
  text(row++, 2, QStringLiteral("Years"), wb.heading);
  for (std::size_t i = 0; i < book.sections().size(); ++i, ++row) {
    const BookSection& s = book.sections()[i];
    worksheet_write_number(sheet, row, 0, static_cast<double>(i + 1), nullptr);
    if (sheetOfSection[i].isEmpty()) {
      text(row, 1, s.name, nullptr);
      text(row, 2, QLatin1String(kNotEntered), nullptr);
      continue;
    }
    QString sheetName = sheetOfSection[i];
    sheetName.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QByteArray link = (QStringLiteral("internal:'%1'!A1").arg(sheetName)).toUtf8();
    worksheet_write_url_opt(sheet, row, 1, link.constData(), nullptr, s.name.toUtf8().constData(), nullptr);
    text(row, 2, s.years, nullptr);
  }
}

// Makes a workbook under a name of its own beside the target, which it
// replaces when complete, so a crash half-way leaves the old file as it was.
bool writeWorkbook(const QString& path, QString* error, const std::function<void(Workbook&)>& fill) {
  auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("The Excel file \"%1\" cannot be written: %2").arg(path, why);
    return false;
  };
  const QFileInfo target(path);
  // The temporary name carries the program's mark and process id
  // (".NAME.xlsx.fincaster-PID.XXXXXX"), so that what a killed export left
  // beside its target can be told from a workbook another run is writing,
  // and from any file of the user's, and goes with the next export there.
  static const QRegularExpression leftover(QStringLiteral("^\\..+\\.xlsx\\.fincaster-(\\d+)\\.[A-Za-z0-9]{6}$"),
                                           QRegularExpression::CaseInsensitiveOption);
  data::removeLeftovers(target.absolutePath(), leftover);
  QTemporaryFile temporary(target.absoluteDir().filePath(
      QStringLiteral(".%1.fincaster-%2.XXXXXX").arg(target.fileName()).arg(QCoreApplication::applicationPid())));
  if (!temporary.open()) return fail(temporary.errorString());
  temporary.close();
  const QString temporaryPath = temporary.fileName();
  // The name is kept; the file goes, so that the workbook is created with the
  // permissions any new file of the user gets.
  QFile::remove(temporaryPath);
  const QByteArray file = QFile::encodeName(temporaryPath);
  lxw_workbook* book = workbook_new(file.constData());
  if (!book) return fail(QStringLiteral("the workbook cannot be started"));
  {
    Workbook wb(book);
    fill(wb);
  }
  const lxw_error result = workbook_close(book);
  if (result != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(result)));
  QString why;
  if (!replaceFile(temporaryPath, target.absoluteFilePath(), &why)) return fail(why);
  temporary.setAutoRemove(false);  // it is the target now
  return true;
}

}  // namespace

bool writeXlsx(const ReportDocument& doc, const QString& path, QString* error) {
  return writeWorkbook(path, error, [&doc](Workbook& wb) {
    QStringList taken;
    const WorkbookFormulas formulas({layoutSheet(doc, doc.title(), taken)});
    writeSheet(wb, formulas, 0);
  });
}

bool writeXlsx(const ReportBook& book, const QString& path, QString* error) {
  return writeWorkbook(path, error, [&book](Workbook& wb) {
    const QString coverName = QStringLiteral("Cover");
    QStringList taken{coverName};
    std::vector<SheetLayout> layouts;
    std::vector<QString> sheetOfSection;
    for (const BookSection& s : book.sections()) {
      if (s.document) layouts.push_back(layoutSheet(*s.document, s.name, taken));
      sheetOfSection.push_back(s.document ? layouts.back().name : QString());
    }
    writeCover(wb, book, sheetOfSection, coverName);
    // Every sheet is placed before any is written: a line may read a figure
    // of a statement whose sheet comes later.
    const WorkbookFormulas formulas(std::move(layouts));
    for (std::size_t i = 0; i < formulas.sheets().size(); ++i) writeSheet(wb, formulas, i);
  });
}

}  // namespace fc::reports
