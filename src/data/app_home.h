#pragma once
// Where the application keeps its files, and how the design's fixed relative
// paths ("\Data\VAVOR.mdb") are found on a case-sensitive file system.
#include <QString>
#include <QStringList>

namespace fc::data {

struct HomeChoice {
  QString folder;    // absolute path of the application folder
  QString source;    // "option", "environment", "executable" or "user"
  QString seedFrom;  // folder holding a template and Data folder to seed a new folder from, or empty
  QString refusal;   // set when --home names no folder: nothing may be opened then
};

// The names that decide the per-user data folder. The program and
// fincaster-cli both set them before asking for any standard location, so that
// an installed copy and its command line share one folder.
void setApplicationNames();

// The application folder, in order: --home DIR (or --home=DIR), FINCASTER_HOME,
// the executable's folder when it holds the template database, else the per-user
// data folder. An empty --home is refused rather than read as "not given".
HomeChoice chooseHome(const QStringList& arguments, const QString& environmentHome, const QString& executableDir,
                      const QString& userDataDir);

// The first argument after the program name that is neither --home with its
// folder, --database with its address, nor one of `flags`, as a message; empty when there is none.
QString unexpectedArgument(const QStringList& arguments, const QStringList& flags);

// Gives a folder without a template the template and the shipped Data files of
// the seed folder; never overwrites a file.
void seedHome(const HomeChoice& home);

// Resolves a path written with "\" and any letter case below the folder. Each
// existing component is matched without regard to case; missing ones keep the
// spelling given, so the result can be used to create them.
QString resolvePath(const QString& folder, const QString& designPath);

inline constexpr const char* kTemplateFile = "\\VAVOR.MDB";
inline constexpr const char* kMainDatabase = "\\Data\\VAVOR.mdb";
inline constexpr const char* kDataFolder = "\\Data";

}  // namespace fc::data
