#pragma once
// The documents the Application Form and Help menus open with the desktop's
// application for their kind: the bank's application forms, the order form and
// the system requirements.
#include <functional>
#include <vector>

#include "entry/app_context.h"

namespace fc::utilities {

struct OfficeDocument {
  const char* menu;  // the menu entry that opens it
  const char* path;  // below the application folder
  bool confirm;      // asks before opening
};

const std::vector<OfficeDocument>& officeDocuments();

// Opens a file with the desktop's application for it; false when none took it.
using DesktopOpener = std::function<bool(const QString& path)>;
DesktopOpener desktopOpener();

// Opens the document, after the confirmation where it asks for one; a missing
// file or one no application opens is told in a message.
void openOfficeDocument(entry::AppContext& ctx, const OfficeDocument& document, const DesktopOpener& open);

}  // namespace fc::utilities
