// The user's preferences: main window placement, the preferred generator
// types, image size, anti-aliasing, tiling, folders and file types for saving
// and exporting, the log switch, the tip counter and the run counter. They are
// read from the settings file once at start-up and written back at exit (and
// when the session manager asks for the program's data); in between, commands
// and dialogs change them through the setters, none of which writes the file.
//
// Several programs share the file, and each writes it long after it read it.
// So a write takes what the file holds then and puts into it only the
// settings this program changed since it read them (or since its last write),
// and counts this program's run on the count the file holds, once per run:
// what another program wrote meanwhile stays.
#pragma once

#include <memory>
#include <string>

#include "foundation/BasicTypes.h"

class CAspect;

// The settings base: every setting is a key of its own below it.
extern const char* const REG_BASE;

// The smallest and largest side in pixels of one tile.
constexpr unsigned MIN_IMAGE_SIZE = 28;
constexpr unsigned MAX_IMAGE_SIZE = 10000;

// The number of start-up tips; the tip counter stays below it.
constexpr int kNumTips = 36;

// The file-type tables of form export, vector export and image saving. The
// stored index picks an entry; the extension is the entry after its "*.".
constexpr int kNumLayoutWriteExts = 3;
constexpr int kNumVectorWriteExts = 2;
constexpr int kNumImageWriteExts = 6;
extern const char* const g_LayoutWriteExts[kNumLayoutWriteExts];  // "*.DXF", "*.PS", "*.EPS"
extern const char* const g_VectorWriteExts[kNumVectorWriteExts];  // "*.PS", "*.EPS"
extern const char* const g_ImageWriteExts[kNumImageWriteExts];    // "*.BMP" ... "*.GIF"

class CAppSettings {
 public:
  CAppSettings() { SetDefaults(); }
  CAppSettings(const CAppSettings&) = default;
  CAppSettings& operator=(const CAppSettings&) = default;
  virtual ~CAppSettings() = default;

  // The values a program has before it reads its settings; none of them is
  // taken as read from the file.
  void SetDefaults();
  // Reads every setting with its default and check, in the program's order.
  void ReadSettings();
  // Writes every setting: the file's own values with this program's changes
  // put in, the run counter one more than the file's at the first write of
  // the run and as the file's after it. The file keeps one entry per setting.
  void WriteSettings();

  // Anti-aliasing: 1 and 2 kept, 4 taken as 2, anything else 1 with a message.
  void SetPrefAALevel(int level);
  int GetPrefAALevel() const { return m_iAALevel; }
  // Tile repeats 1..7; anything else 1 with a message.
  void SetPrefXRepeats(int n);
  void SetPrefYRepeats(int n);
  int GetPrefXRepeats() const { return m_iXRepeats; }
  int GetPrefYRepeats() const { return m_iYRepeats; }
  // Each side clamped into [MIN_IMAGE_SIZE, MAX_IMAGE_SIZE].
  void SetPrefImageSize(unsigned width, unsigned height);
  void GetPrefImageSize(unsigned& width, unsigned& height) const;
  CAspect GetPrefAspect() const;
  void SetPrefTiling(int geom) { m_iTiling = geom; }
  int GetPrefTiling() const { return m_iTiling; }

  void SetPrefColGen(int id) { m_iColGen = id; }
  void SetPrefLayGen(int id) { m_iLayGen = id; }
  void SetPrefIntGen(int id) { m_iIntGen = id; }
  int GetPrefColGen() const { return m_iColGen; }
  int GetPrefLayGen() const { return m_iLayGen; }
  int GetPrefIntGen() const { return m_iIntGen; }
  // A missing text is refused with a message and nothing is stored.
  void SetPrefUserForm(const char* name);
  void SetPrefColSchImg(const char* name);
  const std::string& GetPrefUserForm() const { return m_csUserForm; }
  const std::string& GetPrefColSchImg() const { return m_csBmpImg; }

  // Folders are stored without a trailing separator.
  void SetImageSchAddDir(const std::string& folder);
  const std::string& GetImageSchAddDir() const { return m_csImageSchAddDir; }
  // The folder of the file path.
  void SetPrefPresetDirFromPath(const std::string& path);
  const std::string& GetPrefPresetDir() const { return m_csPrefPresetDir; }
  // The file type index (when the extension is in the table) and the folder of the path.
  void SetLayoutWritePrefs(const std::string& path);
  void SetVectorWritePrefs(const std::string& path);
  void SetImageWritePrefs(const std::string& path);
  int GetLayoutWriteExt() const { return m_iLayoutWriteExt; }
  int GetVectorWriteExt() const { return m_iVectorWriteExt; }
  const std::string& GetLayoutWriteDir() const { return m_csLayoutWriteDir; }
  const std::string& GetVectorWriteDir() const { return m_csVectorWriteDir; }
  // An extension with its dot (".JPG"); one not in the table changes nothing.
  void SetImageWriteExt(const char* extension);
  void SetImageWriteDir(const char* folder);
  int GetImageWriteExt() const { return m_iImageWriteExt; }
  const std::string& GetImageWriteDir() const { return m_csImageWriteDir; }

  // State 1 stores the normal rectangle; a state other than 1 or 3 counts as 1
  // without storing it.
  void SetWindowPlacementPrefs(const RECT& normal, int state);
  RECT GetWindowRect() const { return RECT{m_iLeft, m_iTop, m_iRight, m_iBottom}; }
  int GetWindowState() const { return m_iWindowState; }

  // The counter is kept in 0..kNumTips-1, negative values counted from the end.
  void SetTipCount(int n);
  int GetTipCount() const { return m_iTipCount; }
  void SetTipsOn(bool on) { m_bTipsOn = on; }
  bool GetTipsOn() const { return m_bTipsOn; }
  // Clamped into [1, 100000]; a value that is not a number keeps the default.
  void SetDefCmPageWidth(double cm);
  double GetDefCmPageWidth() const { return m_dDefCmPageWidth; }

  bool GetLogging() const { return m_bLogging; }
  void SetLogging(bool on) { m_bLogging = on; }
  bool GetSavePresetWithImage() const { return m_bSavePresetWithImage; }
  void SetSavePresetWithImage(bool on) { m_bSavePresetWithImage = on; }
  int GetPasteType() const { return m_iPasteType; }
  void SetPasteType(int type) { m_iPasteType = type; }
  // The run counter as read; a write counts on the file's own.
  int GetNumRuns() const { return m_iNumRuns; }
  void SetNumRuns(int runs) { m_iNumRuns = runs < 0 ? 0 : runs; }
  const std::string& GetMainDir() const { return m_csMainDir; }

 private:
  // Every setting, each with the given value (read from the file, apart from
  // this program's changes), and the run counter with runs.
  void WriteEveryValue(int runs) const;
  // Into the file's values: each setting (or group of settings that belong
  // together) this program changed since it read or last wrote them.
  void PutChangesInto(CAppSettings& stored) const;
  // The values now, as the next write's comparison.
  void KeepAsStored();

  // The settings as read or last written, which a write compares with; none
  // before a read.
  std::shared_ptr<const CAppSettings> m_pAsStored;
  // The run is counted once, by its first write.
  bool m_bRunCounted = false;

 protected:
  int m_iLeft = 20;
  int m_iTop = 20;
  int m_iRight = 500;
  int m_iBottom = 500;
  int m_iWindowState = 1;
  int m_iLayoutWriteExt = 0;
  int m_iVectorWriteExt = 0;
  int m_iImageWriteExt = 2;
  int m_iTiling = 1;
  int m_iAALevel = 1;
  int m_iXRepeats = 1;
  int m_iYRepeats = 1;
  int m_iImageWide = 500;
  int m_iImageHigh = 500;
  bool m_bTipsOn = true;
  bool m_bLogging = false;
  bool m_bSavePresetWithImage = false;
  int m_iPasteType = 3;
  double m_dDefCmPageWidth = 21.59;
  int m_iTipCount = 0;
  int m_iNumRuns = 0;
  std::string m_csLayoutWriteDir;
  std::string m_csVectorWriteDir;
  std::string m_csImageSchAddDir;
  std::string m_csPrefPresetDir;
  std::string m_csMainDir;
  std::string m_csImageWriteDir;
  std::string m_csUserForm;
  std::string m_csBmpImg;
  int m_iColGen = 1;
  int m_iLayGen = 4;
  int m_iIntGen = 4;
};
