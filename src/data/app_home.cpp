#include "data/app_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace fc::data {

namespace {

QString optionHome(const QStringList& arguments) {
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments.at(i);
    if (a == QLatin1String("--home") && i + 1 < arguments.size()) return arguments.at(i + 1);
    if (a.startsWith(QLatin1String("--home="))) return a.mid(7);
  }
  return {};
}

void copyTreeMissing(const QString& from, const QString& to) {
  QDir().mkpath(to);
  const QDir src(from);
  for (const QFileInfo& fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString target = to + QLatin1Char('/') + fi.fileName();
    if (fi.isDir())
      copyTreeMissing(fi.absoluteFilePath(), target);
    else if (!QFileInfo::exists(target))
      QFile::copy(fi.absoluteFilePath(), target);
  }
}

}  // namespace

HomeChoice chooseHome(const QStringList& arguments, const QString& environmentHome,
                      const QString& executableDir, const QString& userDataDir) {
  if (const QString o = optionHome(arguments); !o.isEmpty())
    return {QDir(o).absolutePath(), QStringLiteral("option"), {}};
  if (!environmentHome.isEmpty())
    return {QDir(environmentHome).absolutePath(), QStringLiteral("environment"), {}};
  if (QFileInfo::exists(resolvePath(executableDir, QLatin1String(kTemplateFile))))
    return {QDir(executableDir).absolutePath(), QStringLiteral("executable"), {}};
  // An installed copy keeps its shared files beside the binaries' prefix.
  const QString shared = QDir(executableDir + QLatin1String("/../share/fincaster")).absolutePath();
  return {QDir(userDataDir).absolutePath(), QStringLiteral("user"),
          QFileInfo::exists(resolvePath(shared, QLatin1String(kTemplateFile))) ? shared : QString()};
}

void seedUserHome(const HomeChoice& home) {
  if (home.source != QLatin1String("user") || home.seedFrom.isEmpty()) return;
  copyTreeMissing(home.seedFrom, home.folder);
}

QString resolvePath(const QString& folder, const QString& designPath) {
  QString path = QDir(folder).absolutePath();
  const QStringList parts = QString(designPath).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                .split(QLatin1Char('/'), Qt::SkipEmptyParts);
  bool exists = QFileInfo(path).isDir();
  for (const QString& part : parts) {
    QString next = path + QLatin1Char('/') + part;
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
    exists = exists && QFileInfo::exists(next);
    path = next;
  }
  return path;
}

}  // namespace fc::data
