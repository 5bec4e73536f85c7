#pragma once
// The two files a report can be saved as: PDF pages exactly as previewed, and
// an Excel workbook with the years across and the figures as numbers.
#include <QString>
#include <vector>

namespace fc::reports {

class ReportDocument;

bool writePdf(const ReportDocument& doc, const QString& path, QString* error);
bool writeXlsx(const ReportDocument& doc, const QString& path, QString* error);

// Either of the two, for the exports that offer both.
using DocumentWriter = bool (*)(const ReportDocument& doc, const QString& path, QString* error);

// Several reports in one workbook, a sheet each under its own name (cut to the
// 31 characters a sheet name holds).
struct NamedDocument {
  QString name;
  const ReportDocument* document;
};
bool writeXlsx(const std::vector<NamedDocument>& sheets, const QString& path, QString* error);

// The Excel number format of a figure with the given decimals: Indian digit
// grouping (12,34,567.00) and a leading minus for negatives.
QString excelIndianFormat(int decimals, double value, bool percent = false);

// The name an export suggests: "Sharma Textiles - Operating Statement.pdf",
// the report's title in title case, characters no file name may hold left out.
QString exportFileName(const QString& company, const QString& title, const QString& extension);

// The path with the extension added unless it already ends in it.
QString withExtension(const QString& path, const QString& extension);

// Where a save dialog starts: the folder of the last export, else the
// documents folder. An export remembers its folder for the next.
QString lastExportFolder();
void rememberExportFolder(const QString& exportedFile);

}  // namespace fc::reports
