/*
 * Holds the program's preferences, reads them from the settings file with a check on each value
 * that has limits, and saves them again without undoing what another running copy has saved
 * meanwhile. ReadSettings ends by keeping a snapshot of the values it accepted. WriteSettings
 * reads the file afresh into a second object, lays over it only the settings that differ from the
 * snapshot, writes the result and takes a new snapshot. The setters change memory only, so nothing
 * they do reaches the file before WriteSettings runs. A value that fails its check is replaced or
 * ignored, so a damaged file never stops the program from starting.
 */
#include "app/core/AppSettings.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "platform/Settings.h"
#include "render/Aspect.h"
#include "render/TileGeom.h"

const char* const REG_BASE = "HKEY_CURRENT_USER\\Software\\Halvek Software\\Zembrax9\\";

// The settings file keeps an index into these tables, not the extension itself, so moving or
// inserting an entry changes what saved settings mean; new entries belong at the end. Each entry
// must begin with "*." because the lookups skip those characters by position.
const char* const g_LayoutWriteExts[kNumLayoutWriteExts] = {"*.DXF", "*.PS", "*.EPS"};
const char* const g_VectorWriteExts[kNumVectorWriteExts] = {"*.PS", "*.EPS"};
const char* const g_ImageWriteExts[kNumImageWriteExts] = {"*.BMP", "*.TGA", "*.JPG", "*.PCX", "*.PNG", "*.GIF"};

namespace {

constexpr int kDefaultImageSide = 500;
constexpr double kDefaultCmPageWidth = 21.59;  // 8.5 inches

// The index of the path's extension in a file-type table, or -1.
int FindExtIndex(const std::string& path, const char* const* table, int count) {
  // Compares without the dot and without regard to case: "pic.Jpg" gives "Jpg", which matches
  // "*.JPG" and returns 2 for the image table. The whole extension must match, so "jpeg" finds
  // nothing.
  std::string ext;
  MySplitPath(nullptr, nullptr, nullptr, &ext, path.c_str());
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  for (int i = 0; i < count; ++i) {
    const std::string entry = table[i] + 2;
    if (ext.size() == entry.size() && ToLowerAscii(ext) == ToLowerAscii(entry)) return i;
  }
  return -1;
}

// A folder without its trailing separator; the root folder stays itself.
std::string WithoutTrailingSeparator(std::string folder) {
  if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

// The drive and folder of a file path, without the trailing separator.
std::string FolderOfPath(const std::string& path) {
  std::string drive;
  std::string folder;
  MySplitPath(&drive, &folder, nullptr, nullptr, path.c_str());
  return WithoutTrailingSeparator(drive + folder);
}

// A side read from the settings: 0 or negative takes the default with a log
// line, anything else is clamped as the setter clamps it.
int CheckedImageSide(int side, const char* key) {
  // This test must come before the cast below, where a negative side would turn into a huge
  // unsigned number and be clamped to the largest size instead of taking the default.
  if (side <= 0) {
    g_Logger.Log(0, "%s out of range in INI file: %d", key, side);
    return kDefaultImageSide;
  }
  return static_cast<int>(KeepWithinRange(static_cast<unsigned>(side), MIN_IMAGE_SIZE, MAX_IMAGE_SIZE));
}

// Uses the error-code form of current_path, so a working folder that has been deleted or can't be
// read gives an empty string rather than an exception. Longer paths are cut to 256 bytes.
std::string CurrentFolder() {
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  if (ec) folder.clear();
  if (folder.size() > 256) folder.resize(256);
  return folder;
}

}  // namespace

// Also drops the snapshot and the run mark. A WriteSettings that follows without a read therefore
// puts all these values over the file's and counts a run again.
void CAppSettings::SetDefaults() {
  m_iLeft = 20;
  m_iTop = 20;
  m_iRight = 500;
  m_iBottom = 500;
  m_iWindowState = 1;
  m_iLayoutWriteExt = 0;
  m_iVectorWriteExt = 0;
  m_iImageWriteExt = 2;
  m_iTiling = TG_NORMAL;
  m_iAALevel = 1;
  m_iXRepeats = 1;
  m_iYRepeats = 1;
  m_iImageWide = kDefaultImageSide;
  m_iImageHigh = kDefaultImageSide;
  m_bTipsOn = true;
  m_bLogging = false;
  m_bSavePresetWithImage = false;
  m_iPasteType = 3;
  m_dDefCmPageWidth = kDefaultCmPageWidth;
  m_iTipCount = 0;
  m_iNumRuns = 0;
  m_iColGen = 1;
  m_iLayGen = 4;
  m_iIntGen = 4;
  m_pAsStored.reset();
  m_bRunCounted = false;
  for (std::string* s : {&m_csLayoutWriteDir, &m_csVectorWriteDir, &m_csImageSchAddDir, &m_csPrefPresetDir,
                         &m_csMainDir, &m_csImageWriteDir, &m_csUserForm, &m_csBmpImg}) {
    s->clear();
  }
}

// The defaults given here for missing keys are not the ones in SetDefaults throughout: the window
// is 20 to 600 by 30 to 400 here, and the anti-aliasing level is 2 instead of 1. A change to a
// default may be needed in both places.
void CAppSettings::ReadSettings() {
  const char* base = REG_BASE;
  GetRegistryBaseAndSubCStringValue(m_csMainDir, base, "MAINDIR", CurrentFolder().c_str());
  m_iLeft = GetRegistryBaseAndSubIntValue(base, "MW_LEFT", 20);
  m_iRight = GetRegistryBaseAndSubIntValue(base, "MW_RIGHT", 600);
  m_iTop = GetRegistryBaseAndSubIntValue(base, "MW_TOP", 30);
  m_iBottom = GetRegistryBaseAndSubIntValue(base, "MW_BOTTOM", 400);
  m_iWindowState = GetRegistryBaseAndSubIntValue(base, "MW_STATE", 1);
  if (m_iWindowState != 1 && m_iWindowState != 3) m_iWindowState = 1;

  m_iLayoutWriteExt = GetRegistryBaseAndSubIntValue(base, "LAYOUT_WRITE_EXT", 0);
  m_iVectorWriteExt = GetRegistryBaseAndSubIntValue(base, "VECTOR_WRITE_EXT", 0);
  m_iImageWriteExt = GetRegistryBaseAndSubIntValue(base, "IMAGE_WRITE_EXT", 0);
  // The cast lets one comparison catch both ends: -1 becomes the largest unsigned number and fails
  // like 6 does. Either one takes the last entry, "*.GIF".
  if (static_cast<unsigned>(m_iImageWriteExt) >= kNumImageWriteExts) m_iImageWriteExt = kNumImageWriteExts - 1;
  // The form and vector indexes pick table entries too: one outside its
  // table takes the first entry.
  if (static_cast<unsigned>(m_iLayoutWriteExt) >= kNumLayoutWriteExts) m_iLayoutWriteExt = 0;
  if (static_cast<unsigned>(m_iVectorWriteExt) >= kNumVectorWriteExts) m_iVectorWriteExt = 0;

  // SetDefCmPageWidth ignores a number that is not finite, so the default is put in first;
  // otherwise such a value in the file would leave whatever the object held before.
  m_dDefCmPageWidth = kDefaultCmPageWidth;
  SetDefCmPageWidth(GetRegistryBaseAndSubDoubleValue(base, "DEF_CM_PAGE_WIDTH", kDefaultCmPageWidth));

  std::string documents;
  // Without a documents folder the write folders fall back to an empty string, not to a
  // half-filled path.
  if (!GetMyDocumentsFolder(documents)) documents.clear();
  GetRegistryBaseAndSubCStringValue(m_csLayoutWriteDir, base, "LAYOUT_WRITE_DIR", documents.c_str());
  GetRegistryBaseAndSubCStringValue(m_csImageWriteDir, base, "IMAGE_WRITE_DIR", documents.c_str());
  GetRegistryBaseAndSubCStringValue(m_csImageSchAddDir, base, "IMAGE_SCHADD_DIR", documents.c_str());
  GetRegistryBaseAndSubCStringValue(m_csVectorWriteDir, base, "VECTOR_WRITE_DIR", documents.c_str());
  GetRegistryBaseAndSubCStringValue(m_csPrefPresetDir, base, "PREF_PRESET_DIR", documents.c_str());

  // The picture name is read only with a valid type. A type out of range takes 2 and clears the
  // name, while a missing key gives 1, so the two cases end differently.
  const int col = GetRegistryBaseAndSubIntValue(base, "ASCOLGEN", 1);
  if (col >= 1 && col <= 4) {
    m_iColGen = col;
    GetRegistryBaseAndSubCStringValue(m_csBmpImg, base, "BMPIMG", "");
  } else {
    g_Logger.Log(0, "ASCOLGEN out of range in INI file: %d", col);
    m_iColGen = 2;
    m_csBmpImg.clear();
  }
  // Works like the colour type above: a missing key gives 4, but a number outside 1 to 50 gives 6
  // and drops the form's name with it.
  const int lay = GetRegistryBaseAndSubIntValue(base, "ASLAYGEN", 4);
  if (lay >= 1 && lay <= 50) {
    m_iLayGen = lay;
    GetRegistryBaseAndSubCStringValue(m_csUserForm, base, "USERFORM", "");
  } else {
    g_Logger.Log(0, "ASLAYGEN out of range in INI file: %d", lay);
    m_iLayGen = 6;
    m_csUserForm.clear();
  }
  const int in = GetRegistryBaseAndSubIntValue(base, "ASINTGEN", 4);
  if (in >= 1 && in <= 43) {
    m_iIntGen = in;
  } else {
    g_Logger.Log(0, "ASINTGEN out of range in INI file: %d", in);
    m_iIntGen = 1;
  }

  m_iImageWide = CheckedImageSide(GetRegistryBaseAndSubIntValue(base, "IMAGE_WIDE", kDefaultImageSide), "IMAGE_WIDE");
  m_iImageHigh = CheckedImageSide(GetRegistryBaseAndSubIntValue(base, "IMAGE_HIGH", kDefaultImageSide), "IMAGE_HIGH");
  SetPrefAALevel(GetRegistryBaseAndSubIntValue(base, "AALEVEL", 2));
  const int tiling = GetRegistryBaseAndSubIntValue(base, "TILING", TG_NORMAL);
  if (tiling >= 0 && tiling < kNumTileGeoms) {
    m_iTiling = tiling;
  } else {
    g_Logger.Log(0, "TILING out of range in INI file: %d", tiling);
    m_iTiling = TG_NORMAL;
  }
  SetTipCount(GetRegistryBaseAndSubIntValue(base, "TIPCOUNT", 0));
  m_iNumRuns = GetRegistryBaseAndSubIntValue(base, "NUMRUNS", 0);
  if (m_iNumRuns < 0) m_iNumRuns = 0;
  m_bLogging = GetRegistryBaseAndSubBoolValue(base, "LOGGING", false);
  m_bSavePresetWithImage = GetRegistryBaseAndSubBoolValue(base, "SAVEPRESETWITHIMAGE", true);
  m_bTipsOn = GetRegistryBaseAndSubBoolValue(base, "TIPSON", true);
  // Repeats are never read: every run starts with 1 and 1.
  m_iXRepeats = 1;
  m_iYRepeats = 1;
  // Must stay last. The snapshot has to hold the values after their checks, or a corrected value
  // would look like a change made by the user at the next save.
  KeepAsStored();
}

void CAppSettings::WriteSettings() {
  // The file is read once and written once, with every value.
  const CSettingsBatch batch;
  CAppSettings stored;
  {
    // What the file holds now, with the checks of a start; a value out of
    // range there was said when this program read it, and is not said in a
    // box again.
    const CLogBoxHold quiet;
    stored.ReadSettings();
  }
  // Merges three states: the snapshot, this object and the file. If this run changed the tiling
  // and another copy has since saved a new page width, the file ends up with both. Where both
  // changed the same setting, this run's value wins.
  PutChangesInto(stored);
  // The counter is taken from the file, not from this object, so runs of other copies are kept.
  // With 7 in the file the first save writes 8; if another copy then makes it 9, later saves from
  // here leave it at 9.
  const int runs = stored.m_iNumRuns;
  // The counter stops at the largest number instead of wrapping to a negative one.
  stored.WriteEveryValue(m_bRunCounted || runs == INT_MAX ? runs : runs + 1);
  m_bRunCounted = true;
  // The snapshot is taken from this object and not from the merged copy. Another copy's values
  // would differ from the ones held here, and the next save would mistake that for a change and
  // put the old values back.
  KeepAsStored();
}

void CAppSettings::KeepAsStored() {
  auto values = std::make_shared<CAppSettings>(*this);
  // The copy carries a pointer to the previous snapshot. Dropping it keeps one snapshot alive
  // instead of a chain that grows with every save.
  values->m_pAsStored.reset();
  m_pAsStored = std::move(values);
}

// A setting that is added must get a line here as well as in ReadSettings and WriteEveryValue;
// without it the file's old value is written back and the user's change is lost. The run counter
// is left out on purpose, as WriteSettings works it out from the file.
void CAppSettings::PutChangesInto(CAppSettings& stored) const {
  // Without a read every setting is this program's own.
  const CAppSettings* was = m_pAsStored.get();
  // The members given are taken together when any of them changed.
  const auto take = [&](auto... members) {
    // Returns only if every member of the group equals the snapshot. One difference copies the
    // whole group, so a new right edge also brings this window's left, top, bottom and state, and
    // the file never holds a mix of two windows.
    if (was != nullptr && ((this->*members == was->*members) && ...)) return;
    ((stored.*members = this->*members), ...);
  };
  // The window's rectangle and state are one placement.
  take(&CAppSettings::m_iLeft, &CAppSettings::m_iTop, &CAppSettings::m_iRight, &CAppSettings::m_iBottom,
       &CAppSettings::m_iWindowState);
  take(&CAppSettings::m_bTipsOn);
  take(&CAppSettings::m_bLogging);
  take(&CAppSettings::m_bSavePresetWithImage);
  take(&CAppSettings::m_iLayoutWriteExt);
  take(&CAppSettings::m_csLayoutWriteDir);
  take(&CAppSettings::m_iVectorWriteExt);
  take(&CAppSettings::m_csVectorWriteDir);
  take(&CAppSettings::m_iImageWriteExt);
  take(&CAppSettings::m_csImageWriteDir);
  take(&CAppSettings::m_csPrefPresetDir);
  take(&CAppSettings::m_csImageSchAddDir);
  // A generator type and the picture or form it names go together.
  take(&CAppSettings::m_iColGen, &CAppSettings::m_csBmpImg);
  take(&CAppSettings::m_iLayGen, &CAppSettings::m_csUserForm);
  take(&CAppSettings::m_iIntGen);
  take(&CAppSettings::m_iAALevel);
  take(&CAppSettings::m_iTiling);
  take(&CAppSettings::m_iXRepeats);
  take(&CAppSettings::m_iYRepeats);
  // The picture's sides are one size.
  take(&CAppSettings::m_iImageWide, &CAppSettings::m_iImageHigh);
  take(&CAppSettings::m_dDefCmPageWidth);
  take(&CAppSettings::m_iTipCount);
}

// WriteSettings calls this on the merged copy, not on the live object. The key names must match
// those in ReadSettings letter for letter, since a key that isn't found there silently gives its
// default.
void CAppSettings::WriteEveryValue(int runs) const {
  const char* base = REG_BASE;
  SetRegistryBaseAndSubIntValue(m_iLeft, base, "MW_LEFT");
  SetRegistryBaseAndSubIntValue(m_iRight, base, "MW_RIGHT");
  SetRegistryBaseAndSubIntValue(m_iTop, base, "MW_TOP");
  SetRegistryBaseAndSubIntValue(m_iBottom, base, "MW_BOTTOM");
  SetRegistryBaseAndSubIntValue(m_iWindowState, base, "MW_STATE");
  SetRegistryBaseAndSubBoolValue(m_bTipsOn, base, "TIPSON");
  SetRegistryBaseAndSubBoolValue(m_bLogging, base, "LOGGING");
  SetRegistryBaseAndSubBoolValue(m_bSavePresetWithImage, base, "SAVEPRESETWITHIMAGE");
  SetRegistryBaseAndSubIntValue(m_iLayoutWriteExt, base, "LAYOUT_WRITE_EXT");
  SetRegistryBaseAndSubValue(m_csLayoutWriteDir.c_str(), base, "LAYOUT_WRITE_DIR");
  SetRegistryBaseAndSubIntValue(m_iVectorWriteExt, base, "VECTOR_WRITE_EXT");
  SetRegistryBaseAndSubIntValue(m_iImageWriteExt, base, "IMAGE_WRITE_EXT");
  SetRegistryBaseAndSubValue(m_csImageWriteDir.c_str(), base, "IMAGE_WRITE_DIR");
  SetRegistryBaseAndSubValue(m_csVectorWriteDir.c_str(), base, "VECTOR_WRITE_DIR");
  SetRegistryBaseAndSubValue(m_csPrefPresetDir.c_str(), base, "PREF_PRESET_DIR");
  SetRegistryBaseAndSubValue(m_csImageSchAddDir.c_str(), base, "IMAGE_SCHADD_DIR");
  SetRegistryBaseAndSubIntValue(m_iColGen, base, "ASCOLGEN");
  SetRegistryBaseAndSubValue(m_csBmpImg.c_str(), base, "BMPIMG");
  SetRegistryBaseAndSubIntValue(m_iLayGen, base, "ASLAYGEN");
  SetRegistryBaseAndSubValue(m_csUserForm.c_str(), base, "USERFORM");
  SetRegistryBaseAndSubIntValue(m_iIntGen, base, "ASINTGEN");
  SetRegistryBaseAndSubIntValue(m_iAALevel, base, "AALEVEL");
  SetRegistryBaseAndSubIntValue(m_iTiling, base, "TILING");
  SetRegistryBaseAndSubIntValue(m_iXRepeats, base, "XREPEATS");
  SetRegistryBaseAndSubIntValue(m_iYRepeats, base, "YREPEATS");
  SetRegistryBaseAndSubIntValue(m_iImageWide, base, "IMAGE_WIDE");
  SetRegistryBaseAndSubIntValue(m_iImageHigh, base, "IMAGE_HIGH");
  SetRegistryBaseAndSubDoubleValue(m_dDefCmPageWidth, base, "DEF_CM_PAGE_WIDTH");
  SetRegistryBaseAndSubIntValue(m_iTipCount, base, "TIPCOUNT");
  SetRegistryBaseAndSubIntValue(runs, base, "NUMRUNS");
}

// Keeps the level at 1 or 2. A 4 is accepted without a log line and becomes 2; anything else is
// logged and becomes 1.
void CAppSettings::SetPrefAALevel(int level) {
  if (level == 1 || level == 2) {
    m_iAALevel = level;
  } else if (level == 4) {
    m_iAALevel = 2;
  } else {
    g_Logger.Log(0, "SPAAL: Bad AALevel: %d\n", level);
    m_iAALevel = 1;
  }
}

// A number out of range goes back to 1 and is not clamped: 9 gives 1, not 7. SetPrefYRepeats does
// the same.
void CAppSettings::SetPrefXRepeats(int n) {
  if (n >= 1 && n <= 7) {
    m_iXRepeats = n;
  } else {
    g_Logger.Log(0, "SPXR (%d) out of range\n", n);
    m_iXRepeats = 1;
  }
}

void CAppSettings::SetPrefYRepeats(int n) {
  if (n >= 1 && n <= 7) {
    m_iYRepeats = n;
  } else {
    g_Logger.Log(0, "SPYR (%d) out of range\n", n);
    m_iYRepeats = 1;
  }
}

// Clamps silently, so a width of 0 becomes MIN_IMAGE_SIZE here, whereas a 0 read from the file
// takes the default side.
void CAppSettings::SetPrefImageSize(unsigned width, unsigned height) {
  m_iImageWide = static_cast<int>(KeepWithinRange(width, MIN_IMAGE_SIZE, MAX_IMAGE_SIZE));
  m_iImageHigh = static_cast<int>(KeepWithinRange(height, MIN_IMAGE_SIZE, MAX_IMAGE_SIZE));
}

void CAppSettings::GetPrefImageSize(unsigned& width, unsigned& height) const {
  width = static_cast<unsigned>(m_iImageWide);
  height = static_cast<unsigned>(m_iImageHigh);
}

CAspect CAppSettings::GetPrefAspect() const {
  return CAspect::CAspectFromRatio(static_cast<unsigned>(m_iImageWide), static_cast<unsigned>(m_iImageHigh));
}

// Sets the name alone; the form generator type has to be set separately. A null pointer is logged
// and leaves the earlier name in place.
void CAppSettings::SetPrefUserForm(const char* name) {
  if (name == nullptr) {
    g_Logger.Log(0, "SetPrefUserForm has bad pointer.");
    return;
  }
  m_csUserForm = name;
}

void CAppSettings::SetPrefColSchImg(const char* name) {
  if (name == nullptr) {
    g_Logger.Log(0, "SetPrefColSchImg has bad pointer.");
    return;
  }
  m_csBmpImg = name;
}

void CAppSettings::SetImageSchAddDir(const std::string& folder) { m_csImageSchAddDir = WithoutTrailingSeparator(folder); }

void CAppSettings::SetPrefPresetDirFromPath(const std::string& path) { m_csPrefPresetDir = FolderOfPath(path); }

// An unknown extension keeps the earlier index but the folder is still taken, because the user did
// choose that folder. The vector and image versions below follow the same rule.
void CAppSettings::SetLayoutWritePrefs(const std::string& path) {
  const int index = FindExtIndex(path, g_LayoutWriteExts, kNumLayoutWriteExts);
  if (index >= 0) {
    m_iLayoutWriteExt = index;
  } else {
    g_Logger.Log(0, "SLWP: extension of\n<%s> not found.", path.c_str());
  }
  m_csLayoutWriteDir = FolderOfPath(path);
}

void CAppSettings::SetVectorWritePrefs(const std::string& path) {
  const int index = FindExtIndex(path, g_VectorWriteExts, kNumVectorWriteExts);
  if (index >= 0) {
    m_iVectorWriteExt = index;
  } else {
    g_Logger.Log(0, "SVWP: extension of <%s> not found.", path.c_str());
  }
  m_csVectorWriteDir = FolderOfPath(path);
}

void CAppSettings::SetImageWritePrefs(const std::string& path) {
  const int index = FindExtIndex(path, g_ImageWriteExts, kNumImageWriteExts);
  if (index >= 0) {
    m_iImageWriteExt = index;
    g_Logger.Log(2, "SetImageWritePrefs from %s set to index extension %s , index %d\n", path.c_str(),
                 g_ImageWriteExts[index], index);
  } else {
    g_Logger.Log(0, "***ERROR***SIWP:Image extension of\n<%s> not found\n", path.c_str());
  }
  m_csImageWriteDir = FolderOfPath(path);
  g_Logger.Log(2, "SetImageWritePrefs dir set to %s\n", m_csImageWriteDir.c_str());
}

void CAppSettings::SetImageWriteExt(const char* extension) {
  if (extension == nullptr) return;
  // The extension is expected with its dot, as only the "*" of each entry is skipped: ".png" picks
  // index 4, while "png" matches nothing. An unknown extension changes nothing and isn't logged.
  const std::string wanted = ToLowerAscii(extension);
  for (int i = 0; i < kNumImageWriteExts; ++i) {
    if (ToLowerAscii(g_ImageWriteExts[i] + 1) == wanted) {
      m_iImageWriteExt = i;
      return;
    }
  }
}

void CAppSettings::SetImageWriteDir(const char* folder) {
  if (folder == nullptr) return;
  m_csImageWriteDir = WithoutTrailingSeparator(folder);
}

void CAppSettings::SetWindowPlacementPrefs(const RECT& normal, int state) {
  // The rectangle is taken only in state 1, so a window closed in state 3 keeps the last normal
  // rectangle to return to. States other than 3 are stored as 1, the same pair of values
  // ReadSettings accepts.
  if (state == 1) {
    m_iLeft = normal.left;
    m_iTop = normal.top;
    m_iRight = normal.right;
    m_iBottom = normal.bottom;
  }
  m_iWindowState = state == 3 ? 3 : 1;
}

void CAppSettings::SetTipCount(int n) {
  // In C++ the remainder takes the sign of the dividend, so -1 gives -1 and needs kNumTips added
  // to reach the last tip. The result lies from 0 to kNumTips - 1, which lets callers step past
  // either end.
  const int r = n % kNumTips;
  m_iTipCount = r < 0 ? r + kNumTips : r;
}

void CAppSettings::SetDefCmPageWidth(double cm) {
  // A NaN can't be ordered against the limits, so it is turned away before the clamp and the
  // earlier width stays; infinities are ignored too. Finite widths are clamped: 0.2 becomes 1.0.
  if (!std::isfinite(cm)) return;
  m_dDefCmPageWidth = KeepWithinRange(cm, 1.0, 100000.0);
}
