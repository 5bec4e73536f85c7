/*
 * Starts the command-line program. It scans the arguments before creating any Qt application,
 * because a render needs a GUI application that is set up to run without a display, while every
 * other command runs with a core application.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

#include "cli/cli.h"
#include "cli/runtime_folder.h"
#include "reports/engine/searchable_text.h"

int main(int argc, char** argv) {
  // Rendering a report needs fonts and a paint engine, but never a screen.
  bool renders = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a == "--pdf" || a == "--xlsx" || a.startsWith("--pdf=") || a.startsWith("--xlsx=")) renders = true;
  }
  std::unique_ptr<QCoreApplication> app;
  if (renders) {
    // A platform the user has set already is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both of these must happen before the GUI application is constructed, since its startup is
    // what reads them.
    fc::cli::provideRuntimeFolder();
    fc::reports::quietScriptFallbackNotes();
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  return fc::cli::run(QCoreApplication::arguments());
}
