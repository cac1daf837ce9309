#include "cli/CliServices.h"

#include <csignal>
#include <filesystem>
#include <system_error>

#include "cli/CliOptions.h"
#include "foundation/AppServices.h"
#include "foundation/Files.h"
#include "foundation/Logger.h"
#include "platform/Settings.h"
#include "platform/ShellFolders.h"

namespace {

volatile std::sig_atomic_t g_Interrupted = 0;

void OnInterrupt(int signal) {
  g_Interrupted = 1;
  g_bAbort.store(true);
  // A second request ends the program the ordinary way: files are written
  // beside their targets and renamed into place, so nothing half-written
  // is left under a target name.
  std::signal(signal, SIG_DFL);
}

bool MakeFolder(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (std::filesystem::is_directory(path, ec)) return true;
  error = "cannot create the folder '" + path.string() + "'";
  return false;
}

const char* const kRegBase = "HKEY_CURRENT_USER\\Software\\Halvek Software\\Zembrax9\\";

}  // namespace

int CliMessageSink::Show(const MessageRequest& request) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Messages.push_back(OneLine(request.text));
  return request.buttons == MsgButtons::Ok ? IDOK : IDYES;
}

std::vector<std::string> CliMessageSink::TakeMessages() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::vector<std::string> out;
  out.swap(m_Messages);
  return out;
}

std::string OneLine(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    const bool isBlank = c == '\n' || c == '\r' || c == '\t' || c == ' ';
    if (isBlank) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

bool SetUpDataFolders(std::string& error) {
  InstallShellFolderLookup();
  std::string base;
  if (MyGetFolderPath(&base, CSIDL_COMMON_APPDATA) == nullptr) {
    error = "cannot find the XDG data folder";
    return false;
  }
  const std::filesystem::path dataDir = std::filesystem::path(base) / "Halvek Software" / "Zembrax9";
  const std::filesystem::path tempDir = dataDir / "Temp";
  const std::filesystem::path schemesDir = dataDir / "Schemes";
  if (!MakeFolder(tempDir, error) || !MakeFolder(schemesDir, error)) return false;
  SetAppTempDir(tempDir);
  SetSchemesDir(schemesDir);
  return true;
}

void InstallInterruptHandlers() {
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
}

bool WasInterrupted() { return g_Interrupted != 0; }

CliPreferences ReadCliPreferences() {
  CliPreferences p;
  const int col = GetRegistryBaseAndSubIntValue(kRegBase, "ASCOLGEN", 1);
  if (col >= 1 && col <= 4) {
    p.schemeId = col;
  } else {
    g_Logger.Log(0, "ASCOLGEN out of range in INI file: %d", col);
    p.schemeId = 2;
  }
  const int lay = GetRegistryBaseAndSubIntValue(kRegBase, "ASLAYGEN", 4);
  if (lay >= 1 && lay <= 50) {
    p.layoutId = lay;
  } else {
    g_Logger.Log(0, "ASLAYGEN out of range in INI file: %d", lay);
    p.layoutId = 6;
  }
  const int in = GetRegistryBaseAndSubIntValue(kRegBase, "ASINTGEN", 4);
  if (in >= 1 && in <= 43) {
    p.interpId = in;
  } else {
    g_Logger.Log(0, "ASINTGEN out of range in INI file: %d", in);
    p.interpId = 1;
  }
  const int wide = GetRegistryBaseAndSubIntValue(kRegBase, "IMAGE_WIDE", 500);
  const int high = GetRegistryBaseAndSubIntValue(kRegBase, "IMAGE_HIGH", 500);
  // A side the command line could not take keeps the default.
  if (wide >= 1 && static_cast<unsigned>(wide) <= kMaxCliPictureSide) p.imageWidth = static_cast<unsigned>(wide);
  if (high >= 1 && static_cast<unsigned>(high) <= kMaxCliPictureSide) p.imageHeight = static_cast<unsigned>(high);
  const int aa = GetRegistryBaseAndSubIntValue(kRegBase, "AALEVEL", 2);
  if (aa == 1 || aa == 2) {
    p.aaLevel = aa;
  } else if (aa == 4) {
    p.aaLevel = 2;
  } else {
    g_Logger.Log(0, "SPAAL: Bad AALevel: %d\n", aa);
    p.aaLevel = 1;
  }
  const int tiling = GetRegistryBaseAndSubIntValue(kRegBase, "TILING", 1);
  // The drawing treats a geometry it does not know as tiling off.
  p.tiling = tiling >= 0 && tiling <= 3 ? tiling : 0;
  return p;
}
