#include "vector/UserFormFiles.h"

#include <atomic>
#include <filesystem>
#include <vector>

#include "foundation/Files.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "foundation/VectorFolders.h"
#include "vector/VectorImport.h"

namespace {

std::atomic<VectorFileChecker> g_VectorFileChecker{nullptr};

constexpr std::size_t kMaxListedForms = 2000;

// Other extensions are refused before the readers see them, without the
// readers' message, so that an odd path from a preset shows no box at every
// look.
bool IsUsable(const std::string& path) {
  if (!HasExtension(path, "DXF") && !HasExtension(path, "WMF")) return false;
  const VectorFileChecker checker = g_VectorFileChecker.load();
  return checker != nullptr ? checker(path) : GO_IsCompatibleVectorFile(path);
}

}  // namespace

bool IsUsableUserFormFile(const std::string& path) { return IsUsable(path); }

std::vector<std::string> ListUserFormFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names = ListFolder(folder, "*.DXF", true);
  for (std::string& name : ListFolder(folder, "*.WMF", true)) names.push_back(std::move(name));
  return names;
}

VectorFileChecker SetVectorFileChecker(VectorFileChecker checker) { return g_VectorFileChecker.exchange(checker); }
VectorFileChecker GetVectorFileChecker() { return g_VectorFileChecker.load(); }

void PickRandomUserFormFile(std::string& out) {
  const bool dxf = GenCoinFlip();
  out.clear();
  const std::filesystem::path folder = GetUserFormsDir();
  const char* pattern = dxf ? "*.DXF" : "*.WMF";
  std::vector<std::string> names = ListFolder(folder, pattern, true);
  if (names.empty()) {
    // A folder of one kind only still gives a form, whatever the coin said.
    pattern = dxf ? "*.WMF" : "*.DXF";
    names = ListFolder(folder, pattern, true);
  }
  if (names.empty()) {
    // The folder is named as a person looks for it, not as the search pattern.
    g_Logger.Log(0, "No DXF or WMF files found in %s", folder.string().c_str());
    return;
  }
  if (names.size() > kMaxListedForms) names.resize(kMaxListedForms);
  const int count = static_cast<int>(names.size());
  std::vector<bool> failed(names.size(), false);
  int left = count;
  while (left > 0) {
    // Every pick is a draw, also of a file that already failed; that one is
    // not tested (nor reported) again.
    const auto index = static_cast<std::size_t>(GenRandInt(0, count - 1));
    if (failed[index]) continue;
    const std::string path = (folder / names[index]).string();
    if (IsUsable(path)) {
      out = path;
      return;
    }
    failed[index] = true;
    --left;
  }
}
