#pragma once
// The main window's menu tree as data: built from it, and checked against it.
#include <QString>
#include <vector>

#include "entry/app_context.h"

namespace fc::app {

// What opening a screen from a menu does to the report options' flag.
enum class OptionsReset {
  Leave,
  SetBeforeOpening,   // the options screen knows it was opened to reset them
  ClearAfterOpening,  // the company master's own options are not a reset
};

// An entry that chooses how the input screens calculate; the first, Amount, is
// marked when the main window loads, and one of them is always marked.
enum class CalcModeItem { None, Amount, Percentage };

// Rows are written with designated initialisers: a field left out keeps its default.
struct MenuEntry {
  const char* name = nullptr;     // menu control name, also the QAction's objectName
  const char* caption = nullptr;  // as stored: "&" marks the access key, "&&" one ampersand
  const char* parent = nullptr;   // nullptr for the menu bar
  bool submenu = false;
  bool hidden = false;                       // hidden when the main window loads
  bool guarded = false;                      // runs the open-screen guard first
  const char* screen = nullptr;              // screen it opens
  const char* screenCaption = nullptr;       // caption set on the screen after it opens
  QString entry::AppState::*mode = nullptr;  // report mode it sets before opening
  const char* modeValue = nullptr;
  OptionsReset optionsReset = OptionsReset::Leave;
  bool blocksOtherScreens = false;  // while its screen is open, no other opens (the connection is closed)
  bool hidesMainWindow = false;     // the screen stands in for the main window
  CalcModeItem calcMode = CalcModeItem::None;
};

const std::vector<MenuEntry>& menuTree();

}  // namespace fc::app
