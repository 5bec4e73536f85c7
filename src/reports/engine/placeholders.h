#pragma once
// Headers and footers of templates name values in braces: "{cmpname}",
// "Page {page} of {pages}". The template readers check the names, the
// printers fill them.
#include <QString>
#include <QStringList>
#include <functional>

namespace fc::reports {

// The names every printed page fills by itself (any case): title, page,
// pages, date and amountunit.
bool isPageField(const QString& name);

// The names in braces, in order.
QStringList placeholderNames(const QString& text);

// `text` with each "{name}" replaced by `fill(name)`.
QString fillPlaceholders(const QString& text, const std::function<QString(const QString& name)>& fill);

}  // namespace fc::reports
