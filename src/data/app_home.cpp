/*
 * Picks the application folder from the command line, the environment, the executable's folder or
 * the per-user folder, and fills a new folder with the template and Data files of a seed folder.
 * chooseHome() returns the HomeChoice that seedHome() then reads. resolvePath() turns the design's
 * backslash paths into real paths for every other step.
 */
#include "data/app_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "data/database_url.h"

namespace fc::data {

namespace {

// The folder given with --home; a null string when the option is absent, an
// empty one when it names no folder.
QString optionHome(const QStringList& arguments) {
  // Index 0 is scanned as well, and the first --home found wins; a bare "--home" as the last word
  // yields "", which chooseHome() refuses.
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments.at(i);
    if (a == QLatin1String("--home")) return i + 1 < arguments.size() ? arguments.at(i + 1) : QLatin1String("");
    // 7 is the length of "--home=", so "--home=" alone also gives an empty, refused folder.
    if (a.startsWith(QLatin1String("--home="))) return a.mid(7);
  }
  return {};
}

// Recurses into subfolders, creating each target folder; a file is copied only when nothing of
// that name exists at the target yet.
void copyTreeMissing(const QString& from, const QString& to) {
  QDir().mkpath(to);
  const QDir src(from);
  for (const QFileInfo& fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    // Shipped files only: a database found there is someone's data, never a seed.
    if (fi.suffix().compare(QLatin1String("mdb"), Qt::CaseInsensitive) == 0) continue;
    const QString target = to + QLatin1Char('/') + fi.fileName();
    if (fi.isDir())
      copyTreeMissing(fi.absoluteFilePath(), target);
    else if (!QFileInfo::exists(target))
      QFile::copy(fi.absoluteFilePath(), target);
  }
}

}  // namespace

HomeChoice chooseHome(const QStringList& arguments, const QString& environmentHome, const QString& executableDir,
                      const QString& userDataDir) {
  // Where a new folder takes its template and Data folder from: the build tree
  // or a portable copy beside the executable, else an installed copy's shared files.
  const bool exeHasTemplate = QFileInfo::exists(resolvePath(executableDir, QLatin1String(kTemplateFile)));
  // For an executable in /usr/bin this is /usr/share/fincaster.
  const QString shared = QDir(executableDir + QLatin1String("/../share/fincaster")).absolutePath();
  // The seed is the executable's folder when it has the template, else the shared folder when that
  // one has it, else empty, which means no seeding.
  const QString seed = exeHasTemplate ? QDir(executableDir).absolutePath()
                       : QFileInfo::exists(resolvePath(shared, QLatin1String(kTemplateFile))) ? shared
                                                                                              : QString();
  if (const QString o = optionHome(arguments); !o.isNull()) {
    // A folder of blanks only is refused as well; a refusal carries no folder.
    if (o.trimmed().isEmpty())
      return {{}, QStringLiteral("option"), {}, QStringLiteral("The option --home needs the path of a folder.")};
    return {QDir(o).absolutePath(), QStringLiteral("option"), seed, {}};
  }
  if (!environmentHome.isEmpty())
    return {QDir(environmentHome).absolutePath(), QStringLiteral("environment"), seed, {}};
  // The environment is checked before this, so FINCASTER_HOME wins over a portable copy; no seed
  // is given because this folder already holds the template.
  if (exeHasTemplate) return {QDir(executableDir).absolutePath(), QStringLiteral("executable"), {}, {}};
  return {QDir(userDataDir).absolutePath(), QStringLiteral("user"), seed, {}};
}

QString unexpectedArgument(const QStringList& arguments, const QStringList& flags) {
  // Starts at 1 to skip the program name; "--home" also consumes the word after it.
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments.at(i);
    if (a == QLatin1String("--home")) {
      ++i;
      continue;
    }
    if (a.startsWith(QLatin1String("--home=")) || flags.contains(a)) continue;
    // With taken == 2, i moves on by 1 here and the loop's ++i steps past the second word.
    if (const int taken = databaseOptionWords(arguments, i); taken > 0) {
      i += taken - 1;
      continue;
    }
    return a.startsWith(QLatin1Char('-')) ? QStringLiteral("Unknown option %1").arg(a)
                                          : QStringLiteral("Unexpected argument %1").arg(a);
  }
  return {};
}

void setApplicationNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
  QCoreApplication::setApplicationName(QStringLiteral("fincaster"));
}

void seedHome(const HomeChoice& home) {
  // QDir equality compares the two paths, so a folder is never seeded from itself.
  if (home.folder.isEmpty() || home.seedFrom.isEmpty() || QDir(home.seedFrom) == QDir(home.folder)) return;
  // Only a folder without its own template is seeded; one that has it is complete.
  if (QFileInfo::exists(resolvePath(home.folder, QLatin1String(kTemplateFile)))) return;
  const QDir src(home.seedFrom);
  QDir().mkpath(home.folder);
  for (const QFileInfo& fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    // mid(1) drops the leading backslash, so the names compared are "VAVOR.MDB" and "Data",
    // without regard to case.
    const bool isTemplate = fi.fileName().compare(QLatin1String(kTemplateFile).mid(1), Qt::CaseInsensitive) == 0;
    const bool isData =
        fi.isDir() && fi.fileName().compare(QLatin1String(kDataFolder).mid(1), Qt::CaseInsensitive) == 0;
    if (isTemplate && !QFileInfo::exists(home.folder + QLatin1Char('/') + fi.fileName()))
      QFile::copy(fi.absoluteFilePath(), home.folder + QLatin1Char('/') + fi.fileName());
    if (isData) copyTreeMissing(fi.absoluteFilePath(), resolvePath(home.folder, QLatin1String(kDataFolder)));
  }
}

QString resolvePath(const QString& folder, const QString& designPath) {
  // Backslashes become slashes and empty parts are dropped: "\Data\VAVOR.mdb" gives the parts Data
  // and VAVOR.mdb.
  QString path = QDir(folder).absolutePath();
  const QStringList parts =
      QString(designPath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  bool exists = QFileInfo(path).isDir();
  for (const QString& part : parts) {
    QString next = path + QLatin1Char('/') + part;
    // The folder is listed only when it exists and the exact spelling is missing; the first entry
    // equal without regard to case is taken, so "Data" finds "data".
    if (exists && !QFileInfo::exists(next)) {
      const QStringList entries =
          QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
      for (const QString& e : entries) {
        if (e.compare(part, Qt::CaseInsensitive) == 0) {
          next = path + QLatin1Char('/') + e;
          break;
        }
      }
    }
    // Once a part is missing, every later part keeps its given spelling and no folder is listed
    // again.
    exists = exists && QFileInfo::exists(next);
    path = next;
  }
  return path;
}

}  // namespace fc::data
