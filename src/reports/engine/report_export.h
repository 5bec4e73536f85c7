#pragma once
// The two files a report can be saved as: PDF pages exactly as previewed, and
// an Excel workbook with the years across and the figures as numbers.
#include <QString>

namespace fc::reports {

class ReportDocument;

bool writePdf(const ReportDocument& doc, const QString& path, QString* error);
bool writeXlsx(const ReportDocument& doc, const QString& path, QString* error);

// An Excel number format for the given decimals with Indian digit grouping.
QString excelIndianFormat(int decimals);

}  // namespace fc::reports
