// The one QApplication of the window tests, made at the first call.
#pragma once

#include <QApplication>

inline QApplication& UiTestApp() {
  static int argc = 1;
  static char name[] = "zx_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
