#pragma once
#include "utilities/office_documents.h"

namespace fc::app {
class MainForm;
// Registers every screen the program has with the main window's menus, and the
// document commands with the desktop's applications.
void registerScreens(MainForm& main);
// The menu commands that open documents, each through `open`.
void registerDocuments(MainForm& main, const utilities::DesktopOpener& open);
}  // namespace fc::app
