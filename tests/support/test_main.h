#pragma once
// A QtTest main that fixes the platform and the DPI, so widget tests see the
// same geometry on every machine and never open a real window.
#include <QApplication>
#include <QtTest>

#define FC_TEST_MAIN(TestClass)                                                                  \
  int main(int argc, char** argv) {                                                              \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    qputenv("QT_FONT_DPI", "96");                                                                \
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");                                                   \
    QApplication app(argc, argv);                                                                \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                                     \
    TestClass tc;                                                                                \
    QTEST_SET_MAIN_SOURCE_PATH                                                                   \
    return QTest::qExec(&tc, argc, argv);                                                        \
  }
