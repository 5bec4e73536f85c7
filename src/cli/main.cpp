#include "cli/cli.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return fc::cli::run(QCoreApplication::arguments());
}
