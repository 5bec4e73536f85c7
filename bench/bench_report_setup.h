#pragma once
// What a report benchmark stands on: the application (offscreen unless told
// otherwise), the fixture company over fifteen years (2005 to 2019) in a
// throw-away application folder with the shipped templates, and the command
// line of the same build.
#include <QApplication>
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "support/report_fixture.h"
#include "support/shipped_templates.h"

struct FifteenYearReports {
  // The platform is chosen before the application starts.
  FifteenYearReports(int& argc, char** argv) : app((offscreenUnlessTold(), argc), argv) {
    fc::test::copyShippedTemplates(home);
  }

  QApplication app;
  fc::test::ReportFixture fixture{std::vector<fc::test::FixtureCompany>{wideCompany()}};
  QString home = fixture.home().path();

  static void offscreenUnlessTold() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static fc::test::FixtureCompany wideCompany() {
    fc::test::FixtureCompany wide;
    wide.noofyear = 12;
    return wide;
  }
};

// The fincaster-cli of this build, beside the benchmarks' folder.
inline QString benchCli() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/fincaster-cli");
}

inline void printFigures(const char* what, const Figures& f) {
  std::printf("%-58s median %8.1f ms  (min %.1f, max %.1f)\n", what, f.median, f.low, f.high);
}
