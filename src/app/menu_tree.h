#pragma once
// The main window's menu tree as data: built from it, and checked against it.
#include <vector>

namespace fc::app {

struct MenuEntry {
  const char* name;     // menu control name, also the QAction's objectName
  const char* caption;  // as stored: "&" marks the access key, "&&" one ampersand
  const char* parent;   // nullptr for the menu bar
  bool submenu = false;
  bool hidden = false;                  // hidden when the main window loads
  bool guarded = false;                 // runs the open-screen guard first
  const char* screen = nullptr;         // screen it opens
  const char* screenCaption = nullptr;  // caption set on the screen after it opens
  const char* modeName = nullptr;       // report mode it sets before opening
  const char* modeValue = nullptr;
};

const std::vector<MenuEntry>& menuTree();

}  // namespace fc::app
