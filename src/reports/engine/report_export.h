#pragma once
// The two files a report can be saved as: PDF pages exactly as previewed, and
// an Excel workbook with the years across and the figures as numbers.
#include <QString>
#include <vector>

namespace fc::reports {

class ReportBook;
class ReportDocument;

bool writePdf(const ReportDocument& doc, const QString& path, QString* error);
bool writeXlsx(const ReportDocument& doc, const QString& path, QString* error);

// Either of the two, for the exports that offer both.
using DocumentWriter = bool (*)(const ReportDocument& doc, const QString& path, QString* error);

// The complete CMA as one workbook: a cover sheet naming the company and
// linking every statement's sheet, then a sheet per statement under its own
// name (cut to the 31 characters a sheet name holds). A line that reads
// another statement's figure refers to that statement's sheet.
bool writeXlsx(const ReportBook& book, const QString& path, QString* error);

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
