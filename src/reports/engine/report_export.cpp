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

#include "data/leftover_files.h"
#include "reports/engine/report_document.h"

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

QString excelIndianFormat(int decimals, double value, bool percent) {
  // Excel groups digits in threes and a number format holds at most two
  // conditions, too few for lakhs and crores of both signs. The figure of a
  // cell is known when it is written, so its format spells out the commas for
  // as many digits as the figure has: the last three digits, then pairs. The
  // second section is Excel's section for negatives, which shows the number
  // without its sign, so it writes the minus itself.
  char whole[400];
  std::snprintf(whole, sizeof whole, "%.0f", std::isfinite(value) ? std::floor(std::fabs(value)) : 0.0);
  const int digits = static_cast<int>(std::strlen(whole));
  // A format holds at most 127 characters (libxlsxwriter cuts it there): the
  // digits of a figure beyond 27 stay ungrouped.
  const int pairs = std::min(12, digits <= 3 ? 0 : (digits - 2) / 2);
  QString pattern;
  for (int i = 0; i < pairs; ++i) pattern += QStringLiteral("##\\,");
  pattern += QStringLiteral("##0");
  if (decimals > 0) pattern += QStringLiteral(".") + QString(decimals, QLatin1Char('0'));
  if (percent) pattern += QStringLiteral("\"%\"");
  return pattern + QStringLiteral(";-") + pattern;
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
  const QString folder = QSettings().value(kLastFolderKey).toString();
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

  lxw_workbook* book;
  lxw_format* bold;
  lxw_format* title;
  lxw_format* heading;
  lxw_format* textRight;
  std::vector<lxw_format*> indents;
  std::vector<lxw_format*> boldIndents;
  std::map<std::pair<QString, bool>, lxw_format*> numberFormats;
};

// Sheet names: at most 31 characters and none of []:*?/\ .
QString sheetNameOf(const QString& name) {
  QString sheetName = name.isEmpty() ? QStringLiteral("Report") : name;
  for (QChar bad : QStringLiteral("[]:*?/\\")) sheetName.replace(bad, QLatin1Char(' '));
  return sheetName.simplified().left(31);
}

void writeSheet(Workbook& wb, const ReportDocument& doc, const QString& name) {
  const ReportGrid& g = doc.grid();
  // Two reports whose names cut to the same 31 characters still get a sheet each.
  QString unique = sheetNameOf(name);
  for (int n = 2; workbook_get_worksheet_by_name(wb.book, unique.toUtf8().constData()); ++n)
    unique = sheetNameOf(name).left(26) + QStringLiteral(" (%1)").arg(n);
  const QByteArray sheetBytes = unique.toUtf8();
  lxw_worksheet* sheet = workbook_add_worksheet(wb.book, sheetBytes.constData());
  lxw_workbook* book = wb.book;
  lxw_format* bold = wb.bold;
  lxw_format* title = wb.title;
  lxw_format* heading = wb.heading;
  lxw_format* textRight = wb.textRight;
  const std::vector<lxw_format*>& indents = wb.indents;
  const std::vector<lxw_format*>& boldIndents = wb.boldIndents;
  auto numberFormat = [&wb](const QString& text, bool isBold) { return wb.numberFormat(text, isBold); };
  auto str = [](const QString& s) { return s.toUtf8(); };
  lxw_row_t row = 0;
  const std::string company = g.data.company.text("cmpname");
  worksheet_write_string(sheet, row++, 0, company.c_str(), title);
  worksheet_write_string(sheet, row++, 0, str(doc.title()).constData(), bold);
  // The amount unit as the print names it: prints of ratios and percentages name none.
  bool namesUnit = false;
  for (const auto* lines : {&g.layout->header, &g.layout->footer})
    for (const TextLine& l : *lines)
      namesUnit = namesUnit || l.text.contains(QLatin1String("{amountunit}"), Qt::CaseInsensitive) ||
                  l.text.contains(QLatin1String("{amounts}"), Qt::CaseInsensitive);
  if (namesUnit) worksheet_write_string(sheet, row, 0, str(amountsHeading(g.amountUnit)).constData(), nullptr);
  ++row;
  ++row;
  const std::size_t columns = g.data.columns.size();
  // Captions on one line each, the year columns beside them; printed across
  // the paper and one page wide, as the report itself.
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
  const lxw_row_t headingRow = row;
  worksheet_write_string(sheet, row, 0, g.layout->labelHeading.toUtf8().constData(), heading);
  for (std::size_t c = 0; c < columns; ++c)
    worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c + 1),
                           str(g.headings[c].join(QLatin1Char('\n'))).constData(), heading);
  ++row;

  for (const GridRow& r : g.rows) {
    const Element& e = *r.element;
    switch (e.kind) {
      case ElementKind::If:
      case ElementKind::EndIf:
        break;
      case ElementKind::Blank:
      case ElementKind::Rule:
        ++row;
        break;
      case ElementKind::Heading:
        worksheet_write_string(sheet, row++, 0, str(e.label).constData(),
                               boldIndents[static_cast<std::size_t>(e.indent)]);
        break;
      case ElementKind::Row: {
        worksheet_write_string(sheet, row, 0, str(e.label).constData(),
                               (e.bold ? boldIndents : indents)[static_cast<std::size_t>(e.indent)]);
        const int decimals = formatDecimals(e.format, g.figr);
        for (std::size_t c = 0; c < columns; ++c) {
          const lxw_col_t col = static_cast<lxw_col_t>(c + 1);
          const ExportCell cell = exportCell(r.values[c], e.format, g.figr);
          if (cell.kind == ExportCell::Text)
            worksheet_write_string(sheet, row, col, str(cell.text).constData(), textRight);
          else if (cell.kind == ExportCell::Number)
            worksheet_write_number(
                sheet, row, col, cell.number,
                numberFormat(excelIndianFormat(decimals, cell.number, e.format == NumberFormat::Percent), e.bold));
        }
        ++row;
        break;
      }
      case ElementKind::Chart: {
        if (!e.label.isEmpty()) worksheet_write_string(sheet, row++, 0, str(e.label).constData(), bold);
        const lxw_row_t firstSeries = row;
        for (std::size_t s = 0; s < r.series.size(); ++s) {
          worksheet_write_string(sheet, row, 0, str(e.series[s].label).constData(), indents[0]);
          for (std::size_t c = 0; c < columns; ++c) {
            const ExportCell cell = exportCell(r.series[s][c], NumberFormat::Amount, g.figr);
            if (cell.kind == ExportCell::Number)
              worksheet_write_number(sheet, row, static_cast<lxw_col_t>(c + 1), cell.number,
                                     numberFormat(excelIndianFormat(g.figr == 1 ? 2 : 0, cell.number, false), false));
          }
          ++row;
        }
        if (columns == 0) break;
        // The same chart, drawn by Excel from the figures above it.
        lxw_chart* chart = workbook_add_chart(book, e.chart == ChartKind::Bar ? LXW_CHART_COLUMN : LXW_CHART_LINE);
        const lxw_col_t lastColumn = static_cast<lxw_col_t>(columns);
        for (std::size_t s = 0; s < r.series.size(); ++s) {
          const lxw_row_t seriesRow = firstSeries + static_cast<lxw_row_t>(s);
          lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
          chart_series_set_categories(series, sheetBytes.constData(), headingRow, 1, headingRow, lastColumn);
          chart_series_set_values(series, sheetBytes.constData(), seriesRow, 1, seriesRow, lastColumn);
          chart_series_set_name_range(series, sheetBytes.constData(), seriesRow, 0);
        }
        chart_title_set_name(chart, str(e.label.isEmpty() ? doc.title() : e.label).constData());
        chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
        lxw_chart_options placement = {};
        placement.x_scale = 2.0;
        placement.y_scale = 1.5;
        ++row;
        worksheet_insert_chart_opt(sheet, row, 0, chart, &placement);
        row += 24;  // the rows the chart covers
        break;
      }
    }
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
  return writeWorkbook(path, error, [&doc](Workbook& wb) { writeSheet(wb, doc, doc.title()); });
}

bool writeXlsx(const std::vector<NamedDocument>& sheets, const QString& path, QString* error) {
  return writeWorkbook(path, error, [&sheets](Workbook& wb) {
    for (const NamedDocument& s : sheets) writeSheet(wb, *s.document, s.name);
  });
}

}  // namespace fc::reports
