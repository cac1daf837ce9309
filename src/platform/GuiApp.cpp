#include "platform/GuiApp.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QtGlobal>

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/TerminalText.h"
#include "foundation/Threads.h"
#include "platform/GuiModule.h"

// Defined where a program links the module's source itself.
extern "C" const GuiModuleFunctions* ZxGuiModuleFunctions() __attribute__((weak));

namespace {

constexpr const char* kModuleFile = "libzembrax-gui.so";

// Where the module is looked for: beside the program, where it is installed
// beside the program's folder, and where it was built (a program run from
// its build folder, such as a test).
std::vector<std::filesystem::path> ModulePlaces() {
  std::vector<std::filesystem::path> places;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !program.empty()) {
    places.push_back(program.parent_path() / kModuleFile);
    places.push_back(program.parent_path().parent_path() / "lib" / "zembrax" / kModuleFile);
  }
#ifdef ZX_GUI_MODULE_BUILT
  places.emplace_back(ZX_GUI_MODULE_BUILT);
#endif
  return places;
}

const GuiModuleFunctions* LoadModule() {
  if (ZxGuiModuleFunctions != nullptr) return ZxGuiModuleFunctions();
  std::string reasons;
  for (const std::filesystem::path& place : ModulePlaces()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(place, ec)) continue;
    // Kept loaded until the process ends, as the application object it makes.
    void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = ::dlerror();
      reasons.append("\n").append(place.string()).append(": ").append(why != nullptr ? why : "cannot be loaded");
      continue;
    }
    using EntryPoint = const GuiModuleFunctions* (*)();
    auto entry = reinterpret_cast<EntryPoint>(::dlsym(handle, "ZxGuiModuleFunctions"));
    if (entry != nullptr && entry() != nullptr) return entry();
    reasons.append("\n").append(place.string()).append(": not the program's GUI library");
  }
  g_Logger.Log(0, "Text cannot be drawn: the program's GUI library %s is missing or cannot be loaded.%s",
               kModuleFile, reasons.c_str());
  return nullptr;
}

}  // namespace

const GuiModuleFunctions* GuiModule() {
  static const GuiModuleFunctions* const functions = LoadModule();
  return functions;
}

namespace {

// The object exists and the module is loaded: text can be drawn.
std::atomic<bool> g_Ready{false};

// Held while the object is looked for or made, so that no thread reads
// Qt's application pointer while the main thread sets it.
std::mutex g_MakeMutex;
// The object has been made or looked for with the module loaded: the
// answer is final.
std::atomic<bool> g_Tried{false};

// The requests of other threads and the main thread's answers.
struct Requests {
  std::mutex mutex;
  std::condition_variable changed;
  bool hosted = false;  // a GuiApplicationHost lives
  int waiting = 0;      // threads waiting for the object
  bool wake = false;    // a Wake since the host's last wait
  bool refusedNoted = false;
};
Requests g_Requests;

// On the main thread (or a thread of a program that made its own object):
// loads the module and makes or finds the object.
bool MakeHere() {
  std::lock_guard<std::mutex> lock(g_MakeMutex);
  if (g_Ready.load()) return true;
  const GuiModuleFunctions* module = GuiModule();
  const bool made = module != nullptr && module->ensureApplication();
  if (made) g_Ready.store(true);
  g_Tried.store(true);
  return made;
}

enum class Found { None, Gui, Other };

// Whether an application object exists, without loading the GUI library.
Found FindApplication() {
  std::lock_guard<std::mutex> lock(g_MakeMutex);
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return Found::None;
  return app->inherits("QGuiApplication") ? Found::Gui : Found::Other;
}

// Another thread: asks the main thread and waits for its answer.
bool AskMainThread() {
  std::unique_lock<std::mutex> lock(g_Requests.mutex);
  if (!g_Requests.hosted) {
    if (!g_Requests.refusedNoted) {
      g_Requests.refusedNoted = true;
      g_Logger.Log(2, "Text cannot be drawn: the GUI application object is made on the main thread, and this "
                      "program's main thread does not make it for other threads.");
    }
    return false;
  }
  ++g_Requests.waiting;
  g_Requests.changed.notify_all();
  // The abort flag is raised by whoever stops the drawing, without a word
  // to this wait: it is looked at now and then, so that a main thread that
  // stops the drawing and waits for its end, instead of serving, is never
  // stuck behind this request.
  while (!g_Tried.load() && g_Requests.hosted && !g_bAbort.load()) {
    g_Requests.changed.wait_for(lock, std::chrono::milliseconds(50));
  }
  --g_Requests.waiting;
  return g_Ready.load();
}

}  // namespace

bool EnsureGuiApplication() {
  if (g_Ready.load()) return true;
  if (OnMainThread()) return MakeHere();
  switch (FindApplication()) {
    case Found::Gui:
      // The program's own object (the desktop program's): only the module
      // is still to be loaded, which any thread may do.
      return MakeHere();
    case Found::Other:
      return false;
    case Found::None:
      break;
  }
  return !g_Tried.load() && AskMainThread();
}

GuiApplicationHost::GuiApplicationHost() {
  // Qt takes the first thread that asks for its current thread as its main
  // thread; asked here, that is the main thread that makes the object, and
  // never a drawing thread that happens to touch Qt first.
  QThread::currentThread();
  std::lock_guard<std::mutex> lock(g_Requests.mutex);
  g_Requests.hosted = true;
  g_Requests.wake = false;
}

GuiApplicationHost::~GuiApplicationHost() {
  std::lock_guard<std::mutex> lock(g_Requests.mutex);
  g_Requests.hosted = false;
  g_Requests.changed.notify_all();
}

void GuiApplicationHost::Serve(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(g_Requests.mutex);
  g_Requests.changed.wait_for(lock, timeout, [] { return g_Requests.waiting > 0 || g_Requests.wake; });
  g_Requests.wake = false;
  if (g_Requests.waiting == 0) return;
  lock.unlock();
  MakeHere();
  lock.lock();
  g_Requests.changed.notify_all();
}

void GuiApplicationHost::Wake() {
  std::lock_guard<std::mutex> lock(g_Requests.mutex);
  g_Requests.wake = true;
  g_Requests.changed.notify_all();
}

namespace {

const char* g_QtMessageProgram = "";

void LogQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  const QByteArray local = text.toLocal8Bit();
  if (type == QtFatalMsg) {
    // Said as every other line on stderr: on one line, terminal-safe (the
    // text may hold a display's or a file's name).
    PrintTerminalLine(g_QtMessageProgram, OneLine(text.toUtf8().toStdString()));
    g_Logger.Log(2, "Qt, fatal: %s", local.constData());
    std::abort();
  }
  const char* kind = type == QtDebugMsg      ? "debug"
                     : type == QtInfoMsg     ? "info"
                     : type == QtWarningMsg  ? "warning"
                                             : "critical";
  g_Logger.Log(2, "Qt, %s: %s", kind, local.constData());
}

}  // namespace

void SendQtMessagesToLog(const char* program) {
  g_QtMessageProgram = program != nullptr ? program : "";
  qInstallMessageHandler(&LogQtMessage);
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
// Those expected blocks are not counted on stderr either, which a command
// line run keeps for its own messages.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
