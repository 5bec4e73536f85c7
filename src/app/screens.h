#pragma once
namespace fc::app {
class MainForm;
// Registers every screen the program has with the main window's menus.
void registerScreens(MainForm& main);
}  // namespace fc::app
