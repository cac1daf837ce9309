/*
 * Tests how CAppSettings reads, checks and writes the program's settings. The fixture gives each
 * test a settings file in a temporary folder and a fixed answer for shell folders. The tests put
 * raw texts in that file, let a CAppSettings object read them, and compare its getters, the
 * messages shown and the texts it writes back. Others call the setters directly on an object that
 * has read nothing. The message list is shared, so a test clears it before a step whose messages
 * it checks on their own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/AppSettings.h"
#include "common/TestSupport.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "platform/Settings.h"
#include "render/Aspect.h"

namespace {

// Store and Stored bypass CAppSettings and work on the stored texts themselves, so a test can play
// an earlier run or another program, and can see what a write really left behind.
class AppSettings : public ::testing::Test {
 protected:
  // Every folder id gets the same answer, which is why the default folders in these tests are all
  // /home/someone/Documents whatever the machine has.
  void SetUp() override {
    SetSettingsFilePath((m_Dir / "Zembrax9.ini").string());
    m_OldLookup = SetShellFolderLookup([](int, std::string& path) {
      path = "/home/someone/Documents";
      return true;
    });
  }
  // The file path and the folder lookup are set through free functions and outlive the fixture
  // object, so both are put back here; otherwise the next test would start with this one's.
  void TearDown() override {
    SetSettingsFilePath("");
    SetShellFolderLookup(m_OldLookup);
  }
  static void Store(const char* key, const char* text) { SetRegistryBaseAndSubValue(text, REG_BASE, key); }
  static std::string Stored(const char* key) {
    std::string text;
    if (!GetRegistryStringValue(text, std::string(REG_BASE) + key + "\\")) return "<none>";
    return text;
  }

  TempDir m_Dir;
  ShellFolderLookup m_OldLookup = nullptr;
};

TEST_F(AppSettings, NoKeysGiveTheReadDefaultsAndExitWritesEveryKey) {
  CAppSettings s;
  s.ReadSettings();
  const RECT r = s.GetWindowRect();
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 580);
  EXPECT_EQ(r.bottom - r.top, 370);
  EXPECT_EQ(s.GetWindowState(), 1);
  unsigned w = 0, h = 0;
  s.GetPrefImageSize(w, h);
  EXPECT_EQ(w, 500u);
  EXPECT_EQ(h, 500u);
  EXPECT_EQ(s.GetPrefAALevel(), 2);
  EXPECT_EQ(s.GetPrefTiling(), 1);
  EXPECT_FALSE(s.GetLogging());
  EXPECT_TRUE(s.GetSavePresetWithImage());
  EXPECT_TRUE(s.GetTipsOn());
  EXPECT_EQ(s.GetImageWriteExt(), 0);
  EXPECT_EQ(s.GetPrefLayGen(), 4);
  EXPECT_EQ(s.GetPrefIntGen(), 4);
  EXPECT_EQ(s.GetPrefColGen(), 1);
  EXPECT_EQ(s.GetDefCmPageWidth(), 21.59);
  EXPECT_EQ(s.GetImageWriteDir(), "/home/someone/Documents");
  EXPECT_EQ(s.GetPrefPresetDir(), "/home/someone/Documents");
  EXPECT_EQ(s.GetNumRuns(), 0);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_EQ(Stored("MW_LEFT"), "<none>") << "reading creates no key";

  // The count is taken just before the write, so the difference of one covers all keys together: a
  // write per key would raise it by dozens.
  const auto fileWrites = SettingsTestHooks::FileWriteCount();
  s.WriteSettings();
  EXPECT_EQ(SettingsTestHooks::FileWriteCount(), fileWrites + 1) << "every value is written at once";
  // The rectangle is stored as edges, not sizes: left 20 plus width 580 gives MW_RIGHT 600, and
  // top 30 plus height 370 gives MW_BOTTOM 400. NUMRUNS is 1 although the getter gave 0, since the
  // write adds the current run.
  const std::vector<std::pair<const char*, const char*>> written = {
      {"MW_LEFT", "20"},         {"MW_RIGHT", "600"},  {"MW_TOP", "30"},       {"MW_BOTTOM", "400"},
      {"MW_STATE", "1"},         {"TIPSON", "1"},      {"LOGGING", "0"},       {"SAVEPRESETWITHIMAGE", "1"},
      {"LAYOUT_WRITE_EXT", "0"}, {"VECTOR_WRITE_EXT", "0"}, {"IMAGE_WRITE_EXT", "0"}, {"ASCOLGEN", "1"},
      {"BMPIMG", ""},            {"ASLAYGEN", "4"},    {"USERFORM", ""},       {"ASINTGEN", "4"},
      {"AALEVEL", "2"},          {"TILING", "1"},      {"XREPEATS", "1"},      {"YREPEATS", "1"},
      {"IMAGE_WIDE", "500"},     {"IMAGE_HIGH", "500"}, {"TIPCOUNT", "0"},     {"NUMRUNS", "1"},
      {"IMAGE_WRITE_DIR", "/home/someone/Documents"},  {"LAYOUT_WRITE_DIR", "/home/someone/Documents"},
      {"VECTOR_WRITE_DIR", "/home/someone/Documents"}, {"PREF_PRESET_DIR", "/home/someone/Documents"},
      {"IMAGE_SCHADD_DIR", "/home/someone/Documents"},
  };
  for (const auto& [key, text] : written) EXPECT_EQ(Stored(key), text) << key;
  EXPECT_EQ(Stored("MAINDIR"), "<none>") << "the main folder is never written";

  // The next run reads what this one wrote, and counts one run more.
  CAppSettings next;
  next.ReadSettings();
  EXPECT_EQ(next.GetNumRuns(), 1);
  EXPECT_EQ(next.GetDefCmPageWidth(), 21.59);
  next.WriteSettings();
  EXPECT_EQ(Stored("NUMRUNS"), "2");

  // The run counter stops at the largest number.
  Store("NUMRUNS", "2147483647");
  // 2147483647 is the largest 32-bit int, so adding this run would overflow; the write must leave
  // the count as it is.
  CAppSettings many;
  many.ReadSettings();
  many.WriteSettings();
  EXPECT_EQ(Stored("NUMRUNS"), "2147483647");
}

// Programs share the file, and one may run for days: its writes put in only
// what it changed since it read the file or last wrote it, and count its run
// once, on the count the file holds then.
TEST_F(AppSettings, AWriteKeepsWhatOtherProgramsWroteAndCountsItsRunOnTheFilesCount) {
  // These are the values the long run starts from. The later stores change the file behind its
  // back, so its copies (5 runs, width 640, left edge 10) are out of date when it writes.
  Store("NUMRUNS", "5");
  Store("IMAGE_WIDE", "640");
  Store("MW_LEFT", "10");
  CAppSettings longRunning;
  longRunning.ReadSettings();
  // Others start, change their settings and end meanwhile.
  Store("NUMRUNS", "88");
  Store("IMAGE_WIDE", "800");
  Store("IMAGE_HIGH", "600");
  Store("TILING", "3");
  Store("MW_LEFT", "300");
  Store("MW_RIGHT", "900");
  // A value out of range, which a start would check and say.
  Store("ASINTGEN", "99");
  longRunning.SetPrefAALevel(1);
  longRunning.SetTipCount(7);
  // Maximised: its whole placement is its own, rectangle and state.
  longRunning.SetWindowPlacementPrefs(longRunning.GetWindowRect(), 3);
  Messages().Clear();

  longRunning.WriteSettings();  // a checkpoint
  // 88 in the file plus this run makes 89; counting from the 5 it read would give 6 and lose the
  // other programs' runs.
  EXPECT_EQ(Stored("NUMRUNS"), "89");
  // Three outcomes meet here. Keys this run set hold its values, including the whole placement:
  // left 10 and right 600 replace 300 and 900. Keys it left alone keep the others' values, so the
  // width is 800 and not the 640 it read. The foreign ASINTGEN of 99 is still checked and becomes
  // 1.
  for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
           {"AALEVEL", "1"}, {"TIPCOUNT", "7"}, {"MW_STATE", "3"}, {"MW_LEFT", "10"}, {"MW_RIGHT", "600"},
           {"IMAGE_WIDE", "800"}, {"IMAGE_HIGH", "600"}, {"TILING", "3"}, {"ASINTGEN", "1"}}) {
    EXPECT_EQ(Stored(key), text) << key;
  }
  EXPECT_TRUE(Messages().Texts().empty()) << "a check at a write shows no box";

  // Another run ends and changes the tip counter; then this one exits,
  // having changed the picture's size since its checkpoint.
  Store("NUMRUNS", "90");
  // Both keys were set by this run before its checkpoint, but not since. They no longer count as
  // its changes, so the second write must leave 12 and 2 and not bring back its 7 and 1.
  Store("TIPCOUNT", "12");
  Store("AALEVEL", "2");
  longRunning.SetPrefImageSize(1024, 768);
  longRunning.WriteSettings();
  EXPECT_EQ(Stored("NUMRUNS"), "90") << "the run was counted at its first write";
  EXPECT_EQ(Stored("TIPCOUNT"), "12");
  EXPECT_EQ(Stored("AALEVEL"), "2");
  EXPECT_EQ(Stored("IMAGE_WIDE"), "1024");
  EXPECT_EQ(Stored("IMAGE_HIGH"), "768");
  EXPECT_EQ(Stored("TILING"), "3");
  EXPECT_EQ(longRunning.GetNumRuns(), 5) << "the run counter as read";
}

// The value a read gives, as text.
using Getter = std::string (*)(const CAppSettings&);
// Also serves the bool getters, whose values convert to 0 or 1.
std::string Str(int v) { return std::to_string(v); }

// One row of the read check: the text stored under the key, the getter that shows its effect, and
// the value expected. Values are compared as text so that whole numbers, flags and the page width
// fit one table.
struct ReadCase {
  const char* key;
  const char* text;
  Getter got;
  const char* expected;
  const char* message;  // a fragment of the level-0 message, or null for none
};

std::string kAA(const CAppSettings& s) { return Str(s.GetPrefAALevel()); }
std::string kImageExt(const CAppSettings& s) { return Str(s.GetImageWriteExt()); }
std::string kLayoutExt(const CAppSettings& s) { return Str(s.GetLayoutWriteExt()); }
std::string kLayGen(const CAppSettings& s) { return Str(s.GetPrefLayGen()); }
std::string kColGen(const CAppSettings& s) { return Str(s.GetPrefColGen()); }
std::string kIntGen(const CAppSettings& s) { return Str(s.GetPrefIntGen()); }
std::string kXRepeats(const CAppSettings& s) { return Str(s.GetPrefXRepeats()); }
std::string kState(const CAppSettings& s) { return Str(s.GetWindowState()); }
std::string kWide(const CAppSettings& s) {
  unsigned w = 0, h = 0;
  s.GetPrefImageSize(w, h);
  return Str(static_cast<int>(w));
}
std::string kHigh(const CAppSettings& s) {
  unsigned w = 0, h = 0;
  s.GetPrefImageSize(w, h);
  return Str(static_cast<int>(h));
}
std::string kTiling(const CAppSettings& s) { return Str(s.GetPrefTiling()); }
std::string kTipCount(const CAppSettings& s) { return Str(s.GetTipCount()); }
std::string kTipsOn(const CAppSettings& s) { return Str(s.GetTipsOn()); }
std::string kNumRuns(const CAppSettings& s) { return Str(s.GetNumRuns()); }
// %g prints 21.59 and 12.5 without the trailing zeros that std::to_string would add.
std::string kPageWidth(const CAppSettings& s) { return StrPrintf("%g", s.GetDefCmPageWidth()); }

// The replacement for a bad value is not always the default for a missing key: a bad ASLAYGEN
// gives 6 where a missing one gives 4, and a bad ASINTGEN gives 1 instead of 4.
TEST_F(AppSettings, ReadChecksReplaceBadValues) {
  // Sizes of zero or below fall back to 500 with a message, while positive ones beyond the limits
  // are moved to them silently: 20 to 28, 99999 to 10000. The tip counter wraps round at 36, so 40
  // gives 4 and -1 gives 35.
  const ReadCase cases[] = {
      {"AALEVEL", "4", kAA, "2", nullptr},
      {"AALEVEL", "3", kAA, "1", "SPAAL: Bad AALevel: 3"},
      {"AALEVEL", "1", kAA, "1", nullptr},
      {"IMAGE_WRITE_EXT", "9", kImageExt, "5", nullptr},
      {"IMAGE_WRITE_EXT", "-1", kImageExt, "5", nullptr},
      {"IMAGE_WRITE_EXT", "3", kImageExt, "3", nullptr},
      {"LAYOUT_WRITE_EXT", "7", kLayoutExt, "0", nullptr},
      {"ASLAYGEN", "0", kLayGen, "6", "ASLAYGEN out of range in INI file: 0"},
      {"ASLAYGEN", "50", kLayGen, "50", nullptr},
      {"ASCOLGEN", "5", kColGen, "2", "ASCOLGEN out of range in INI file: 5"},
      {"ASINTGEN", "44", kIntGen, "1", "ASINTGEN out of range in INI file: 44"},
      {"XREPEATS", "3", kXRepeats, "1", nullptr},
      {"MW_STATE", "2", kState, "1", nullptr},
      {"MW_STATE", "0", kState, "1", nullptr},
      {"MW_STATE", "3", kState, "3", nullptr},
      {"IMAGE_WIDE", "0", kWide, "500", "IMAGE_WIDE out of range in INI file: 0"},
      {"IMAGE_HIGH", "-40", kHigh, "500", "IMAGE_HIGH out of range in INI file: -40"},
      {"IMAGE_WIDE", "20", kWide, "28", nullptr},
      {"IMAGE_HIGH", "99999", kHigh, "10000", nullptr},
      // Texts that are no whole number are damaged: the default, said in the log only.
      {"IMAGE_WIDE", "1e308", kWide, "500", nullptr},
      {"IMAGE_WIDE", "1e300", kWide, "500", nullptr},
      {"IMAGE_HIGH", "1e-320", kHigh, "500", nullptr},
      {"IMAGE_HIGH", "640.5", kHigh, "500", nullptr},
      {"NUMRUNS", "3 runs", kNumRuns, "0", nullptr},
      {"TILING", "0", kTiling, "0", nullptr},
      {"TILING", "9", kTiling, "1", "TILING out of range in INI file: 9"},
      {"TIPCOUNT", "40", kTipCount, "4", nullptr},
      {"TIPCOUNT", "-1", kTipCount, "35", nullptr},
      {"TIPSON", "0", kTipsOn, "0", nullptr},
      {"NUMRUNS", "2147483647", kNumRuns, "2147483647", nullptr},
      {"NUMRUNS", "-7", kNumRuns, "0", nullptr},
      {"DEF_CM_PAGE_WIDTH", "12.5", kPageWidth, "12.5", nullptr},
      {"DEF_CM_PAGE_WIDTH", "0.25", kPageWidth, "1", nullptr},
      {"DEF_CM_PAGE_WIDTH", "-3", kPageWidth, "1", nullptr},
      {"DEF_CM_PAGE_WIDTH", "12.5cm", kPageWidth, "21.59", nullptr},
      {"DEF_CM_PAGE_WIDTH", "nan", kPageWidth, "21.59", nullptr},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    // Each case needs a file with its own key alone. A bad ASCOLGEN left from an earlier row would
    // show its message again in the XREPEATS row, which expects none.
    std::filesystem::remove(m_Dir / "Zembrax9.ini");
    Store(c.key, c.text);
    Messages().Clear();
    CAppSettings s;
    s.ReadSettings();
    if (c.message == nullptr) {
      EXPECT_TRUE(Messages().Texts().empty());
    } else {
      EXPECT_TRUE(Messages().Contains(c.message));
    }
    EXPECT_EQ(c.got(s), c.expected);
  }
}

// Only the colour type is out of range here, so the picture name is dropped; layout type 12 is
// accepted and its form name stays, which shows that the two pairs are judged separately.
TEST_F(AppSettings, AnOutOfRangeTypeLeavesItsPictureOrFormEmpty) {
  Store("ASCOLGEN", "0");
  Store("BMPIMG", "sunset.png");
  Store("ASLAYGEN", "12");
  Store("USERFORM", "heart");
  CAppSettings s;
  s.ReadSettings();
  EXPECT_EQ(s.GetPrefColSchImg(), "");
  EXPECT_EQ(s.GetPrefUserForm(), "heart");
}

TEST_F(AppSettings, SettersClampAndRefuse) {
  CAppSettings s;
  s.SetPrefXRepeats(8);
  EXPECT_EQ(s.GetPrefXRepeats(), 1);
  EXPECT_TRUE(Messages().Contains("SPXR (8) out of range"));
  s.SetPrefYRepeats(7);
  EXPECT_EQ(s.GetPrefYRepeats(), 7);
  // Each side is limited on its own: 3 rises to the minimum and 20000 drops to the maximum, and
  // neither is refused.
  s.SetPrefImageSize(3, 20000);
  unsigned w = 0, h = 0;
  s.GetPrefImageSize(w, h);
  EXPECT_EQ(w, MIN_IMAGE_SIZE);
  EXPECT_EQ(h, MAX_IMAGE_SIZE);
  // Setting the size also sets the aspect, reduced to lowest terms: 640 by 480 is 4 to 3.
  s.SetPrefImageSize(640, 480);
  EXPECT_EQ(s.GetPrefAspect(), CAspect::CAspectFromRatio(4, 3));
  s.SetDefCmPageWidth(1e9);
  EXPECT_EQ(s.GetDefCmPageWidth(), 100000.0);
  // 110 is three full rounds of 36 and 2 more, so the counter wraps to 2.
  s.SetTipCount(36 * 3 + 2);
  EXPECT_EQ(s.GetTipCount(), 2);
  Messages().Clear();
  s.SetPrefUserForm(nullptr);
  EXPECT_TRUE(Messages().Contains("SetPrefUserForm has bad pointer."));

  // A window closed while maximised keeps its last normal rectangle.
  s.SetWindowPlacementPrefs(RECT{1, 2, 300, 400}, 1);
  s.SetWindowPlacementPrefs(RECT{0, 0, 1920, 1080}, 3);
  EXPECT_EQ(s.GetWindowRect().right, 300);
  EXPECT_EQ(s.GetWindowState(), 3);
  // State 2 leaves the rectangle alone as state 3 does, but is itself kept as 1, matching what a
  // read makes of MW_STATE 2.
  s.SetWindowPlacementPrefs(RECT{5, 5, 50, 50}, 2);
  EXPECT_EQ(s.GetWindowRect().right, 300);
  EXPECT_EQ(s.GetWindowState(), 1);
}

// One path yields both the type index and the folder, and the extension's case does not matter.
// Each kind of file has its own index list: the EPS extension is 2 for layouts but 1 for vectors.
TEST_F(AppSettings, FilePathSettersTakeTypeAndFolder) {
  CAppSettings s;
  s.SetImageWritePrefs("/home/u/pics/a.Png");
  EXPECT_EQ(s.GetImageWriteExt(), 4);
  EXPECT_EQ(s.GetImageWriteDir(), "/home/u/pics");
  Messages().Clear();
  // The folder is taken even when the extension is not known, so only the index stays at 4.
  s.SetImageWritePrefs("/tmp/out/b.jpeg");
  EXPECT_EQ(s.GetImageWriteExt(), 4) << "an unknown type keeps the index";
  EXPECT_EQ(s.GetImageWriteDir(), "/tmp/out");
  EXPECT_TRUE(Messages().Contains("SIWP:Image extension of"));
  s.SetLayoutWritePrefs("/f/form.eps");
  EXPECT_EQ(s.GetLayoutWriteExt(), 2);
  EXPECT_EQ(s.GetLayoutWriteDir(), "/f");
  s.SetVectorWritePrefs("/v/x.EPS");
  EXPECT_EQ(s.GetVectorWriteExt(), 1);
  s.SetPrefPresetDirFromPath("/p/q/preset.TPR");
  EXPECT_EQ(s.GetPrefPresetDir(), "/p/q");
  s.SetPrefPresetDirFromPath("/top.TPR");
  EXPECT_EQ(s.GetPrefPresetDir(), "/") << "the root folder keeps its separator";
  s.SetImageWriteExt(".jpg");
  EXPECT_EQ(s.GetImageWriteExt(), 2);
  s.SetImageWriteExt(".webp");
  EXPECT_EQ(s.GetImageWriteExt(), 2);
  // The closing separator is dropped, which gives the folder the same form as one taken from a
  // file path.
  s.SetImageWriteDir("/pictures/");
  EXPECT_EQ(s.GetImageWriteDir(), "/pictures");
}

}  // namespace
