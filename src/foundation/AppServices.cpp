#include "foundation/AppServices.h"
#include "foundation/VectorFolders.h"

#include <cstring>
#include <mutex>

std::atomic<bool> g_bAbort{false};

namespace {

std::atomic<int> g_Progress{0};
std::atomic<StatusTextHook> g_StatusTextHook{nullptr};

std::mutex g_ServicesMutex;
std::string g_StatusText;
unsigned g_StatusSerial = 0;
std::filesystem::path g_AppTempDir;
std::filesystem::path g_SchemesDir;
std::filesystem::path g_ShapesDir;
std::filesystem::path g_DxfLettersDir;

}  // namespace

void SetGenerationProgress(int percent) { g_Progress.store(percent, std::memory_order_relaxed); }

int GetGenerationProgress() { return g_Progress.load(std::memory_order_relaxed); }

void SetStatusText(const char* text) {
  std::string kept;
  if (text != nullptr) kept.assign(text, strnlen(text, kStatusTextMax));
  SetStatusText(kept);
}

void SetStatusText(const std::string& text) {
  const std::string kept = text.substr(0, kStatusTextMax);
  {
    std::lock_guard<std::mutex> lock(g_ServicesMutex);
    g_StatusText = kept;
    ++g_StatusSerial;
  }
  if (const StatusTextHook hook = g_StatusTextHook.load()) hook(kept);
}

void SetStatusTextHook(StatusTextHook hook) { g_StatusTextHook.store(hook); }

std::string GetStatusText() {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  return g_StatusText;
}

unsigned GetStatusTextSerial() {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  return g_StatusSerial;
}

std::filesystem::path GetAppTempDir() {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  return g_AppTempDir;
}

std::filesystem::path GetSchemesDir() {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  return g_SchemesDir;
}

void SetAppTempDir(const std::filesystem::path& dir) {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  g_AppTempDir = dir;
}

void SetSchemesDir(const std::filesystem::path& dir) {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  g_SchemesDir = dir;
}

std::filesystem::path GetShapesDir() {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  return g_ShapesDir;
}

std::filesystem::path GetDxfLettersDir() {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  return g_DxfLettersDir;
}

void SetShapesDir(const std::filesystem::path& dir) {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  g_ShapesDir = dir;
}

void SetDxfLettersDir(const std::filesystem::path& dir) {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  g_DxfLettersDir = dir;
}
