#pragma once
// What the screens share while the program runs: the connection, the message
// service, the state the main window keeps and a way to open another screen.
#include <QSqlDatabase>
#include <QString>

class QWidget;

namespace fc::entry {

class Messages;

enum class CalcMode { Amount, Percentage };

struct AppState {
  int currentCompany = 0;  // cmpno chosen last on any screen; 0 when none
  QString currentCompanyName;
  QString returnScreen;      // screen the company master reopens when it closes
  int optionsResetFlag = 0;  // 1: report options opened from Reset Options
  int optionsCompany = 0;    // company the master just saved, whose options are asked next; 0 none
  QString OprRepMode;        // "R", "BS", "G" or "NP"
  QString RatioRepMode;      // "R" or "G"
  QString SenAnaRepMode;     // "SA" or "CA"
};

// Implemented by the main window; screens open screens only through it.
class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  // Opens the named screen ("FrmFirstInfo", "FrmOpStat", ...); returns it, or
  // nullptr when no such screen exists. Does not run the open-screen guard.
  virtual QWidget* openScreen(const QString& name) = 0;
  virtual CalcMode calcMode() const = 0;
};

struct AppContext {
  QSqlDatabase db;
  Messages* messages = nullptr;
  AppState* state = nullptr;
  ScreenHost* host = nullptr;
  QString home;  // the application folder
};

}  // namespace fc::entry
