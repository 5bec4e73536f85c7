#pragma once
// Lays the shipped report templates into a temporary application folder, as
// an installation lays them beside the program.
#include <QDir>
#include <QFile>
#include <QString>

namespace fc::test {

inline void copyShippedTemplates(const QString& home) {
  const QDir source(QStringLiteral(FC_SOURCE_DIR "/appdata/Data"));
  for (const QString& name : source.entryList({QStringLiteral("*.rpt")}, QDir::Files))
    QFile::copy(source.filePath(name), home + QStringLiteral("/Data/") + name);
}

}  // namespace fc::test
