// The one QApplication of the window tests, made at first use and never
// destroyed (Qt must not be torn down among the static destructors at exit).
#pragma once

#include <QApplication>

inline QApplication& UiTestApp() {
  static int argc = 1;
  static char name[] = "zx_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The font library keeps a cache it never frees; the leak checker of the
// sanitizer build is told so (the runtime looks this function up by name).
extern "C" __attribute__((used)) inline const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
