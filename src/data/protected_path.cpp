#include "data/protected_path.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "data/app_home.h"

namespace fc::data {

namespace {

// The file that writing `path` reaches: links followed, the part that exists
// made canonical and the rest appended. Enough hops to leave a link loop.
QString reachedFile(const QString& path) {
  QString p = QFileInfo(path).absoluteFilePath();
  for (int hop = 0; hop < 40; ++hop) {
    const QFileInfo fi(p);
    if (fi.isSymLink()) {
      p = fi.symLinkTarget();
      continue;
    }
    QString existing = p;
    QStringList rest;
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
      const QFileInfo e(existing);
      if (e.isRoot() || e.absolutePath() == existing) break;
      rest.prepend(e.fileName());
      existing = e.absolutePath();
    }
    const QFileInfo base(existing);
    if (base.isSymLink() && !rest.isEmpty()) {
      // A dangling link on the way: follow it and look again.
      p = base.symLinkTarget() + QLatin1Char('/') + rest.join(QLatin1Char('/'));
      continue;
    }
    const QString canonical = base.canonicalFilePath();
    const QString root = canonical.isEmpty() ? existing : canonical;
    return QDir::cleanPath(rest.isEmpty() ? root : root + QLatin1Char('/') + rest.join(QLatin1Char('/')));
  }
  return QDir::cleanPath(p);
}

bool samePath(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool inside(const QString& file, const QString& folder) {
  return samePath(file, folder) || file.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
}

}  // namespace

bool isProtectedPath(const QString& home, const QString& path) {
  if (home.isEmpty() || path.isEmpty()) return false;
  const QString target = reachedFile(path);
  const QString dataFolder = resolvePath(home, QLatin1String(kDataFolder));
  const QString templateFile = resolvePath(home, QLatin1String(kTemplateFile));
  // Both as written and as reached, so a Data folder that is itself a link is
  // protected wherever it points.
  return inside(target, QDir::cleanPath(dataFolder)) || inside(target, reachedFile(dataFolder)) ||
         samePath(target, QDir::cleanPath(templateFile)) || samePath(target, reachedFile(templateFile));
}

QString protectedPathMessage(const QString& path) {
  return QStringLiteral(
             "%1 is one of Fincaster's own files (the Data folder or the template database). Nothing "
             "was written; choose another file.")
      .arg(QDir::toNativeSeparators(path));
}

}  // namespace fc::data
