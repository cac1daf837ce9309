// The one QApplication of the window-layer tests, made at first use and never
// destroyed: Qt's own clean-up at exit must not run after its statics are gone.
#pragma once

#include <QApplication>

inline QApplication& UiTestApp() {
  static int argc = 1;
  static char name[] = "zx_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
