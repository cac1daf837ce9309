#include "platform/GuiApp.h"

#include <mutex>

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

std::mutex g_GuiAppMutex;
// Lives until the process ends: tearing an application object down during
// static destruction is not safe, and the process exit reclaims it anyway.
QGuiApplication* g_OwnGuiApp = nullptr;

}  // namespace

bool EnsureGuiApplication() {
  std::lock_guard<std::mutex> lock(g_GuiAppMutex);
  if (QCoreApplication* app = QCoreApplication::instance()) {
    return qobject_cast<QGuiApplication*>(app) != nullptr;
  }
  // The platform argument overrides QT_QPA_PLATFORM, so a setting meant for a
  // desktop session cannot make a headless run fail.
  static int argc = 3;
  static char arg0[] = "zembrax";
  static char arg1[] = "-platform";
  static char arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  g_OwnGuiApp = new QGuiApplication(argc, argv);
  return g_OwnGuiApp != nullptr;
}

// GCC says AddressSanitizer is on with __SANITIZE_ADDRESS__, clang (the fuzz
// build) only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ZX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZX_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(ZX_ADDRESS_SANITIZER)
// The font configuration library keeps a few blocks it never frees once fonts
// have been looked up (by the first text drawn); in sanitizer builds, with
// either compiler, exactly those are not reported as leaks. So is the block
// the desktop bus library keeps from the window system's connection.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
#endif
