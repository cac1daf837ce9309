// The program's preferences read from an arbitrary settings file: every value
// is within what the rest of the program relies on (sizes, table indexes,
// levels, counters), and what the program writes back at exit reads back the
// same at the next start.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzChecks.h"
#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "app/core/AppSettings.h"
#include "platform/Settings.h"
#include "render/Aspect.h"
#include "render/TileGeom.h"

namespace {

void CheckWithinLimits(const CAppSettings& s) {
  unsigned w = 0;
  unsigned h = 0;
  s.GetPrefImageSize(w, h);
  Check(w >= MIN_IMAGE_SIZE && w <= MAX_IMAGE_SIZE && h >= MIN_IMAGE_SIZE && h <= MAX_IMAGE_SIZE);
  const CAspect aspect = s.GetPrefAspect();
  Check(aspect.GetWidth() > 0 && aspect.GetHeight() > 0);
  Check(s.GetPrefAALevel() == 1 || s.GetPrefAALevel() == 2);
  Check(s.GetPrefTiling() >= 0 && s.GetPrefTiling() < kNumTileGeoms);
  Check(s.GetPrefXRepeats() == 1 && s.GetPrefYRepeats() == 1);
  Check(s.GetLayoutWriteExt() >= 0 && s.GetLayoutWriteExt() < kNumLayoutWriteExts);
  Check(s.GetVectorWriteExt() >= 0 && s.GetVectorWriteExt() < kNumVectorWriteExts);
  Check(s.GetImageWriteExt() >= 0 && s.GetImageWriteExt() < kNumImageWriteExts);
  Check(s.GetTipCount() >= 0 && s.GetTipCount() < kNumTips);
  Check(s.GetNumRuns() >= 0);
  Check(std::isfinite(s.GetDefCmPageWidth()) && s.GetDefCmPageWidth() >= 1.0 && s.GetDefCmPageWidth() <= 100000.0);
  Check(s.GetPrefColGen() >= 1 && s.GetPrefColGen() <= 4);
  Check(s.GetPrefLayGen() >= 1 && s.GetPrefLayGen() <= 50);
  Check(s.GetPrefIntGen() >= 1 && s.GetPrefIntGen() <= 43);
  Check(s.GetWindowState() == 1 || s.GetWindowState() == 3);
}

// Texts are written as C strings: what reads back is the text up to its
// first NUL.
bool SameText(const std::string& a, const std::string& b) { return std::string(a.c_str()) == b; }

bool SameWritten(const CAppSettings& a, const CAppSettings& b) {
  unsigned aw = 0, ah = 0, bw = 0, bh = 0;
  a.GetPrefImageSize(aw, ah);
  b.GetPrefImageSize(bw, bh);
  const RECT ar = a.GetWindowRect();
  const RECT br = b.GetWindowRect();
  const double widthA = a.GetDefCmPageWidth();
  const double widthB = b.GetDefCmPageWidth();
  return aw == bw && ah == bh && ar.left == br.left && ar.top == br.top && ar.right == br.right &&
         ar.bottom == br.bottom && a.GetWindowState() == b.GetWindowState() &&
         a.GetPrefAALevel() == b.GetPrefAALevel() && a.GetPrefTiling() == b.GetPrefTiling() &&
         a.GetLayoutWriteExt() == b.GetLayoutWriteExt() && a.GetVectorWriteExt() == b.GetVectorWriteExt() &&
         a.GetImageWriteExt() == b.GetImageWriteExt() && a.GetTipCount() == b.GetTipCount() &&
         a.GetTipsOn() == b.GetTipsOn() && a.GetLogging() == b.GetLogging() &&
         a.GetSavePresetWithImage() == b.GetSavePresetWithImage() && a.GetPrefColGen() == b.GetPrefColGen() &&
         a.GetPrefLayGen() == b.GetPrefLayGen() && a.GetPrefIntGen() == b.GetPrefIntGen() &&
         std::fabs(widthA - widthB) <= 1e-9 * widthA && SameText(a.GetLayoutWriteDir(), b.GetLayoutWriteDir()) &&
         SameText(a.GetVectorWriteDir(), b.GetVectorWriteDir()) &&
         SameText(a.GetImageWriteDir(), b.GetImageWriteDir()) &&
         SameText(a.GetImageSchAddDir(), b.GetImageSchAddDir()) &&
         SameText(a.GetPrefPresetDir(), b.GetPrefPresetDir()) && SameText(a.GetPrefUserForm(), b.GetPrefUserForm()) &&
         SameText(a.GetPrefColSchImg(), b.GetPrefColSchImg());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::filesystem::path file = WriteFuzzInput("Zembrax9.ini", data, size);
  SetSettingsFilePath(file.string());
  CAppSettings first;
  first.ReadSettings();
  CheckWithinLimits(first);

  // Written back as at exit: the next start reads the same, unless the file
  // takes no values at all (one the settings layer refuses as a whole). The
  // folder is writable, so no write is reported as failed.
  const std::size_t failures = FuzzMessageCount("SetRegistryStringValue");
  first.WriteSettings();
  Check(FuzzMessageCount("SetRegistryStringValue") == failures);
  SetRegistryBaseAndSubIntValue(77, REG_BASE, "FUZZCANARY");
  if (GetRegistryBaseAndSubIntValue(REG_BASE, "FUZZCANARY", -1) == 77) {
    CAppSettings second;
    second.ReadSettings();
    CheckWithinLimits(second);
    Check(SameWritten(first, second));
    Check(second.GetNumRuns() == (first.GetNumRuns() < 2147483647 ? first.GetNumRuns() + 1 : first.GetNumRuns()));
  }
  SetSettingsFilePath("");
  return 0;
}
