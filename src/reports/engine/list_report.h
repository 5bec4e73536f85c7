#pragma once
// A list template: one master row (a loan) in the page header and the rows
// that belong to it (its months) down the page, one line each, with optional
// totals. It is laid out, painted and exported by the same document, preview,
// PDF and Excel code as the statements: the list's fields become the columns
// and its rows the lines. docs/templates.md describes the file.
#include <QString>

#include "reports/engine/report_engine.h"

namespace fc::reports {

// Whether the file at `path` is a list template ("fincaster-list 1").
bool isListTemplate(const QString& path);

PreparedReport prepareListReport(const QString& templatePath, const ReportRecords& records,
                                 const QString& selectionFormula, const QString& title);

// Parsing alone, for the checks of a template's text; empty when it can be used.
QString checkListTemplate(const QString& text, const QString& path);

}  // namespace fc::reports
