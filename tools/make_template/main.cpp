// Writes the empty template database from the schema; run by the build.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "data/database.h"
#include "data/db_error.h"

// Builds the template database under FILE.new and replaces FILE only after the build succeeds, so
// a failed build leaves any earlier FILE in place.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_template FILE\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  const QString temp = path + QStringLiteral(".new");
  QFile::remove(temp);
  try {
    fc::data::createEmptyDatabase(temp);
  } catch (const fc::data::DbError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
  // The old file is removed first so that the rename does not find FILE already present.
  QFile::remove(path);
  if (!QFile::rename(temp, path)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
