/*
 * Holds the state shared by the drawing code and the front ends. Abort flag, progress and hook are
 * atomics; the status text, its serial and the folder paths are read and written under one mutex
 * and handed out as copies. A second mutex covers the cache folder object, and is held across each
 * change of it together with its path, so the two stay in step. Code that needs both locks takes
 * the cache folder's first.
 */
#include "foundation/AppServices.h"

#include "foundation/CacheFolder.h"
#include "foundation/Logger.h"
#include "foundation/VectorFolders.h"

#include <cstring>
#include <mutex>

std::atomic<bool> g_bAbort{false};

namespace {

std::atomic<int> g_Progress{0};
std::atomic<StatusTextHook> g_StatusTextHook{nullptr};

// Taken before g_ServicesMutex where both are.
std::mutex g_CacheFolderMutex;
// Borrowed, not owned: nothing here deletes it, so its owner must release it before destroying it.
CCacheFolder* g_AppCacheFolder = nullptr;

std::mutex g_ServicesMutex;
std::string g_StatusText;
unsigned g_StatusSerial = 0;
std::filesystem::path g_AppTempDir;
std::filesystem::path g_SchemesDir;
std::filesystem::path g_ShapesDir;
std::filesystem::path g_DxfLettersDir;
std::filesystem::path g_UserFormsDir;

}  // namespace

// Relaxed order is enough because the number stands alone and announces no other data. The value
// is stored as given, without clamping.
void SetGenerationProgress(int percent) { g_Progress.store(percent, std::memory_order_relaxed); }

int GetGenerationProgress() { return g_Progress.load(std::memory_order_relaxed); }

void SetStatusText(const char* text) {
  std::string kept;
  // strnlen looks at no more than 60 bytes, so a longer text is not scanned to its end. Null
  // leaves the string empty, yet still counts as a new text.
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
  // Called after the lock is released, so a hook may call GetStatusText; std::mutex is not
  // recursive, and holding it here would deadlock. The local copy keeps the test and the call on
  // the same pointer if the hook is changed meanwhile.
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

namespace {

// Takes only the inner lock; its callers already hold g_CacheFolderMutex.
void StoreAppTempDir(const std::filesystem::path& dir) {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  g_AppTempDir = dir;
}

}  // namespace

void SetAppTempDir(const std::filesystem::path& dir) {
  std::lock_guard<std::mutex> lock(g_CacheFolderMutex);
  g_AppCacheFolder = nullptr;
  StoreAppTempDir(dir);
}

void SetAppCacheFolder(CCacheFolder* folder) {
  std::lock_guard<std::mutex> lock(g_CacheFolderMutex);
  g_AppCacheFolder = folder;
  StoreAppTempDir(folder != nullptr ? folder->Path() : std::filesystem::path());
}

void ReleaseAppCacheFolder(const CCacheFolder* folder) {
  std::lock_guard<std::mutex> lock(g_CacheFolderMutex);
  // A late release by an earlier owner must not clear its successor: with B set after A, releasing
  // A changes nothing.
  if (folder == nullptr || g_AppCacheFolder != folder) return;
  g_AppCacheFolder = nullptr;
  StoreAppTempDir({});
}

std::filesystem::path KeepAppTempDir() {
  // Held to the end, so the folder object cannot be released or swapped while Keep works on it.
  std::lock_guard<std::mutex> lock(g_CacheFolderMutex);
  if (g_AppCacheFolder == nullptr) return GetAppTempDir();
  const std::filesystem::path before = GetAppTempDir();
  bool remade = false;
  int systemError = 0;
  if (g_AppCacheFolder->Keep(remade, systemError)) {
    if (!remade) return before;
    // The path is read again because the folder made anew may have another name, and GetAppTempDir
    // must give that one.
    const std::filesystem::path now = g_AppCacheFolder->Path();
    StoreAppTempDir(now);
    g_Logger.Log(2, "The cache folder <%s> had gone: made again as <%s>\n", before.c_str(), now.c_str());
    return now;
  }
  g_Logger.Log(2, "The cache folder <%s> has gone and cannot be made again (%s): pictures are no longer cached\n",
               before.c_str(), std::strerror(systemError));
  // Forgetting the folder makes later calls return the empty path at once, without another
  // attempt, until a folder is set again.
  g_AppCacheFolder = nullptr;
  StoreAppTempDir({});
  return {};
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

std::filesystem::path GetUserFormsDir() {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  return g_UserFormsDir;
}

void SetUserFormsDir(const std::filesystem::path& dir) {
  std::lock_guard<std::mutex> lock(g_ServicesMutex);
  g_UserFormsDir = dir;
}
