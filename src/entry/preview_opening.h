#pragma once
// How a screen opens a report's preview: with the wait cursor while the pages
// are made, and an alert that says why when no preview could be made.
#include <QString>
#include <functional>

class QWidget;

namespace fc::entry {

class Messages;

// Shows a text as an alert of the screen.
using Alert = std::function<void(const QString& text)>;

// `make` returns the preview, or nullptr with the reason in *error; it hands
// `alert` on to the preview for the failures the preview meets later (a file
// it cannot write). Returns the preview, or nullptr once the reason is shown.
QWidget* openPreview(Messages* messages, const QString& alertTitle,
                     const std::function<QWidget*(QString* error, const Alert& alert)>& make);

}  // namespace fc::entry
