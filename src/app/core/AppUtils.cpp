#include "app/core/AppUtils.h"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "model/PresetFile.h"
#include "model/TriTesk.h"
#include "render/Aspect.h"
#include "render/DADC.h"

namespace {

std::atomic<std::uint64_t> g_TestPhysicalMemory{0};

}  // namespace

bool HasImageExtension(const std::string& name) {
  for (const char* ext : {"BMP", "TGA", "JPG", "PCX", "PNG", "GIF"}) {
    if (HasExtension(name, ext)) return true;
  }
  return false;
}

bool IsPostScriptFileName(const std::string& name) { return HasExtension(name, "PS") || HasExtension(name, "EPS"); }

std::string FindUserFormPath(const std::string& name) {
  const std::string folder = GetUserFormsDir().string();
  for (const char* ext : {"DXF", "WMF"}) {
    const std::string path = StrPrintf("%s/%s.%s", folder.c_str(), name.c_str(), ext);
    if (FileExists(path)) return path;
  }
  return {};
}

bool SavePresetBesideImage(const CTriTesk& image, const std::string& imagePath) {
  std::string preset = imagePath;
  ReplaceExtension(preset, ".TPR");
  // A picture without its parts is refused with the preset's own words.
  if (image.GetTeskLay() == nullptr || image.GetTeskColScheme() == nullptr || image.GetTeskInterp() == nullptr) {
    image.SaveToPreset(preset);
    return false;
  }
  CPresetFileWriter writer;
  bool written = writer.Open(preset);
  if (written) {
    image.WritePresetText(writer.File());
    written = writer.Commit();
  }
  if (written) return true;
  // One box, which says what the save did write: the picture.
  g_Logger.Log(2, "SavePresetBesideImage (%s) could not write the file: %s", preset.c_str(),
               writer.ErrorText().c_str());
  WalertBox(MB_ICONSTOP, "Cannot write %s:\n%s\n\nThe picture %s was written; its preset was not.", preset.c_str(),
            writer.ErrorText().c_str(), imagePath.c_str());
  return false;
}

void FindUserFormFile(std::string& out, const std::string& name) {
  out = FindUserFormPath(name);
  if (out.empty()) g_Logger.Log(0, "Cannot find the file for user form:\n%s", name.c_str());
}

std::uint64_t GetPhysicalMemory() {
  const std::uint64_t forced = g_TestPhysicalMemory.load();
  if (forced != 0) return forced;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

bool MuchMemoryRequired(unsigned width, unsigned height, unsigned aaLevel) {
  const std::uint64_t need = std::uint64_t{width} * height * 3u * aaLevel * aaLevel;
  const std::uint64_t have = GetPhysicalMemory();
  g_Logger.Log(2, "MuchMemoryRequired says we need = %6.3f MBytes for the image, we have: %6.3f MBytes\n",
               static_cast<double>(need) / 1048576.0, static_cast<double>(have) / 1048576.0);
  if (width <= 800 && height <= 800) return false;
  if (width > 1500 && height > 1500 && aaLevel > 1) return true;
  return have < need;
}

void FitImageSizeToLimits(unsigned& size, const CAspect& aspect, unsigned minSide, unsigned maxSide) {
  unsigned w = 0;
  unsigned h = 0;
  aspect.GetSizeForLargestSide(w, h, size, 1, 1);
  if (w < minSide) {
    w = minSide;
    h = aspect.GetHeightForWidth(w);
  } else if (w > maxSide) {
    w = maxSide;
    h = aspect.GetHeightForWidth(w);
  }
  if (h < minSide) {
    h = minSide;
    w = aspect.GetWidthForHeight(h);
  } else if (h > maxSide) {
    h = maxSide;
    w = aspect.GetWidthForHeight(h);
  }
  size = w >= h ? w : h;
}

std::unique_ptr<CDADC> CreateSingleTileDADC(const CDADC& bitmap, int xRepeats, int yRepeats) {
  const unsigned xr = xRepeats < 1 ? 1u : static_cast<unsigned>(xRepeats);
  const unsigned yr = yRepeats < 1 ? 1u : static_cast<unsigned>(yRepeats);
  if (xr == 1 && yr == 1) return CDADC::CDADCCopy(bitmap);
  const unsigned tw = static_cast<unsigned>(bitmap.GetWidth()) / xr;
  const unsigned th = static_cast<unsigned>(bitmap.GetHeight()) / yr;
  if (tw > 15 && th > 15) {
    auto tile = std::make_unique<CDADC>(static_cast<int>(tw), static_cast<int>(th), RGB(0, 0, 0));
    if (tile->GetDC() != nullptr && bitmap.GetDC() != nullptr) {
      tile->GetDC()->BitBlt(0, 0, static_cast<int>(tw), static_cast<int>(th), *bitmap.GetDC(), 0, 0);
    }
    return tile;
  }
  g_Logger.Log(0, "CreateSingleTileDADC tile would be too small");
  return CDADC::CDADCCopy(bitmap);
}

namespace AppUtilsTestHooks {
void SetPhysicalMemory(std::uint64_t bytes) { g_TestPhysicalMemory.store(bytes); }
}  // namespace AppUtilsTestHooks
