#include "platform/GuiApp.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/Logger.h"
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

bool EnsureGuiApplication() {
  const GuiModuleFunctions* module = GuiModule();
  return module != nullptr && module->ensureApplication();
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
