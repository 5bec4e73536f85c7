#include "reports/engine/report_export.h"

#include <xlsxwriter.h>

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <map>

#include "reports/engine/report_document.h"

namespace fc::reports {

bool writePdf(const ReportDocument& doc, const QString& path, QString* error) {
  QPdfWriter writer(path);
  writer.setResolution(600);
  writer.setTitle(doc.title());
  writer.setCreator(QStringLiteral("Fincaster"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                   doc.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&writer)) {
    if (error) *error = QStringLiteral("The PDF file \"%1\" cannot be written.").arg(path);
    return false;
  }
  for (int i = 0; i < doc.pageCount(); ++i) {
    if (i > 0) writer.newPage();
    doc.paintPage(painter, i);
  }
  painter.end();
  if (!QFileInfo(path).exists() || QFileInfo(path).size() == 0) {
    if (error) *error = QStringLiteral("The PDF file \"%1\" cannot be written.").arg(path);
    return false;
  }
  return true;
}

QString excelIndianFormat(int decimals) {
  const QString fraction = decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString();
  return QStringLiteral("[>=10000000]##\\,##\\,##\\,##0%1;[>=100000]##\\,##\\,##0%1;##,##0%1").arg(fraction);
}

bool writeXlsx(const ReportDocument& doc, const QString& path, QString* error) {
  const ReportGrid& g = doc.grid();
  const QByteArray file = path.toLocal8Bit();
  lxw_workbook* book = workbook_new(file.constData());
  if (!book) {
    if (error) *error = QStringLiteral("The Excel file \"%1\" cannot be written.").arg(path);
    return false;
  }
  // Sheet names: at most 31 characters and none of []:*?/\ .
  QString sheetName = doc.title().isEmpty() ? QStringLiteral("Report") : doc.title();
  for (QChar bad : QStringLiteral("[]:*?/\\")) sheetName.replace(bad, QLatin1Char(' '));
  sheetName = sheetName.simplified().left(31);
  const QByteArray sheetBytes = sheetName.toUtf8();
  lxw_worksheet* sheet = workbook_add_worksheet(book, sheetBytes.constData());

  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  lxw_format* title = workbook_add_format(book);
  format_set_bold(title);
  format_set_font_size(title, 12);
  lxw_format* heading = workbook_add_format(book);
  format_set_bold(heading);
  format_set_text_wrap(heading);
  format_set_align(heading, LXW_ALIGN_CENTER);
  format_set_bottom(heading, LXW_BORDER_THIN);
  format_set_top(heading, LXW_BORDER_THIN);
  std::map<std::pair<int, bool>, lxw_format*> numberFormats;
  std::map<std::pair<int, bool>, QByteArray> formatTexts;
  auto numberFormat = [&](int decimals, bool isBold, bool percent) {
    const int key = decimals * 2 + (percent ? 1 : 0);
    auto& f = numberFormats[{key, isBold}];
    if (!f) {
      f = workbook_add_format(book);
      QByteArray& text = formatTexts[{key, isBold}];
      text =
          (percent ? (decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0")) +
                         QStringLiteral("\"%\"")
                   : excelIndianFormat(decimals))
              .toUtf8();
      format_set_num_format(f, text.constData());
      if (isBold) format_set_bold(f);
    }
    return f;
  };
  lxw_format* textRight = workbook_add_format(book);
  format_set_align(textRight, LXW_ALIGN_RIGHT);
  std::vector<lxw_format*> indents;
  for (int i = 0; i <= 6; ++i) {
    lxw_format* f = workbook_add_format(book);
    format_set_indent(f, static_cast<uint8_t>(i));
    indents.push_back(f);
  }
  std::vector<lxw_format*> boldIndents;
  for (int i = 0; i <= 6; ++i) {
    lxw_format* f = workbook_add_format(book);
    format_set_indent(f, static_cast<uint8_t>(i));
    format_set_bold(f);
    boldIndents.push_back(f);
  }

  auto str = [](const QString& s) { return s.toUtf8(); };
  lxw_row_t row = 0;
  const std::string company = g.data.company.text("cmpname");
  worksheet_write_string(sheet, row++, 0, company.c_str(), title);
  worksheet_write_string(sheet, row++, 0, str(doc.title()).constData(), bold);
  worksheet_write_string(sheet, row++, 0, str(QStringLiteral("Amounts in ") + g.amountUnit).constData(), nullptr);
  ++row;
  const std::size_t columns = g.data.columns.size();
  // Captions on one line each, the year columns beside them; printed across
  // the paper and one page wide, as the report itself.
  worksheet_set_column(sheet, 0, 0, 95, nullptr);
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
          const core::Value& v = r.values[c];
          const lxw_col_t col = static_cast<lxw_col_t>(c + 1);
          double number = 0;
          bool isNumber = false;
          if (const double* d = std::get_if<double>(&v)) {
            number = *d;
            isNumber = true;
          } else if (const std::string* s = std::get_if<std::string>(&v)) {
            number = QString::fromStdString(*s).trimmed().toDouble(&isNumber);
          } else {
            isNumber = true;  // no row that year: 0
          }
          if (decimals < 0 || !isNumber)
            worksheet_write_string(sheet, row, col, str(formatValue(v, e.format, g.figr)).constData(), textRight);
          else
            worksheet_write_number(sheet, row, col, number,
                                   numberFormat(decimals, e.bold, e.format == NumberFormat::Percent));
        }
        ++row;
        break;
      }
      case ElementKind::Chart: {
        if (!e.label.isEmpty()) worksheet_write_string(sheet, row++, 0, str(e.label).constData(), bold);
        const lxw_row_t firstSeries = row;
        for (std::size_t s = 0; s < r.series.size(); ++s) {
          worksheet_write_string(sheet, row, 0, str(e.series[s].label).constData(), indents[0]);
          for (std::size_t c = 0; c < columns; ++c)
            worksheet_write_number(sheet, row, static_cast<lxw_col_t>(c + 1), r.series[s][c],
                                   numberFormat(g.figr == 1 ? 2 : 0, false, false));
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
  const lxw_error result = workbook_close(book);
  if (result != LXW_NO_ERROR) {
    if (error)
      *error = QStringLiteral("The Excel file \"%1\" cannot be written: %2")
                   .arg(path, QString::fromUtf8(lxw_strerror(result)));
    return false;
  }
  return true;
}

}  // namespace fc::reports
