/*
 * Starts, sets up and exits the application object over a temporary folder tree, then checks what
 * it left on disk, in the settings and in the list of messages. The fixture points the settings
 * file, the shell folder lookup and the shipped data at that tree, so a test lays out files first,
 * calls InitInstance and compares afterwards. These hooks act on the whole process, which is why
 * TearDown puts them back before the next test. Several tests start more than one application
 * object over the same folders, to play a later start or a program running beside the first.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "appcore/DocTestSupport.h"
#include "common/TestSupport.h"
#include "foundation/CacheFolder.h"
#include "foundation/Files.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "foundation/AppServices.h"
#include "platform/Settings.h"
#include "render/ImageCache.h"

namespace fs = std::filesystem;

namespace {

// The folder lookup installed in SetUp captures nothing and reads the data root from here. SetUp
// gives it a new value for each test.
std::string g_TolvaneXdgData;

// Gives each test its own data root, settings file and start options. The shipped folder named in
// the options does not exist until a test puts something into it.
class AppStart : public ::testing::Test {
 protected:
  // All of this has to be in place before a test calls InitInstance, which reads the settings and
  // makes the folders.
  void SetUp() override {
    g_TolvaneXdgData = (m_Dir / "xdg").string();
    SetSettingsFilePath((m_Dir / "Zembrax9.ini").string());
    // Only the personal folder gets a path of its own; any other id gives the root itself. With
    // the root /t/xdg, documents lie in /t/xdg/Documents and DataDir() lies directly below /t/xdg.
    m_OldLookup = SetShellFolderLookup([](int csidl, std::string& path) {
      path = csidl == CSIDL_PERSONAL ? g_TolvaneXdgData + "/Documents" : g_TolvaneXdgData;
      return true;
    });
    // The user name is part of the names of temporary files, so a fixed one lets tests write names
    // such as ...-tester.TMP and know whose they are.
    ImageCacheTestHooks::SetUserName("tester");
    m_Options.shippedDataDir = m_Dir / "shipped";
  }
  // Runs before the members are destroyed, so the logger and the cache let go of paths inside
  // m_Dir while the folder is still there.
  void TearDown() override {
    g_Logger.ResetForTest();
    SetSettingsFilePath("");
    SetShellFolderLookup(m_OldLookup);
    SetShapeFolderLoader(nullptr);
    ImageCacheTestHooks::Reset();
    ImageCacheTestHooks::SetUserName("");
    SetAppTempDir({});
    SetSchemesDir({});
  }
  // Only computes the path where the start is expected to put its folders. A test that needs files
  // there before the start has to make the folders itself.
  fs::path DataDir() const { return fs::path(g_TolvaneXdgData) / "Halvek Software" / "Zembrax9"; }

  TempDir m_Dir;
  ShellFolderLookup m_OldLookup = nullptr;
  // Kept from one start to the next within a test, so an option changed for one start also holds
  // for the later ones until it is set again.
  CTolvaneApp::StartOptions m_Options;
};

// Shipped files go only where the user has none of that name: heart.DXF is missing and gets
// copied, while leaf.DXF is already there and keeps its text.
TEST_F(AppStart, FirstRunMakesTheDataFoldersAndFillsThemFromTheShippedData) {
  fs::create_directories(m_Dir / "shipped" / "UserForms");
  fs::create_directories(m_Dir / "shipped" / "Shapes");
  WriteFileBytes(m_Dir / "shipped" / "UserForms" / "heart.DXF", "shipped form");
  WriteFileBytes(m_Dir / "shipped" / "Shapes" / "leaf.DXF", "shipped shape");
  // A form the user changed is kept.
  fs::create_directories(DataDir() / "Shapes");
  WriteFileBytes(DataDir() / "Shapes" / "leaf.DXF", "the user's shape");

  CTolvaneApp app;
  ASSERT_TRUE(app.InitInstance(m_Options));
  EXPECT_EQ(TheApp(), &app);
  for (const char* sub : {"Temp", "Schemes", "DxfLetters", "WebTest", "UserForms", "Shapes"}) {
    EXPECT_TRUE(fs::is_directory(DataDir() / sub)) << sub;
  }
  EXPECT_EQ(app.GetDataDir(), DataDir().string());
  EXPECT_EQ(app.GetTempDir(), (DataDir() / "Temp").string());
  // The image cache writes into the program's own folder one level below Temp, not into Temp
  // itself.
  EXPECT_EQ(GetAppTempDir(), app.GetCacheDir());
  EXPECT_EQ(app.GetCacheDir().parent_path(), DataDir() / "Temp");
  EXPECT_EQ(GetSchemesDir(), DataDir() / "Schemes");
  EXPECT_EQ(ReadFileBytes(DataDir() / "UserForms" / "heart.DXF"), "shipped form");
  EXPECT_EQ(ReadFileBytes(DataDir() / "Shapes" / "leaf.DXF"), "the user's shape");
  // The copied heart.DXF is what keeps the warning about an empty forms folder away, so the
  // copying has to come before that check.
  EXPECT_TRUE(Messages().Texts().empty()) << "a user form exists";
  // The new settings file has no LOGGING entry, so not even an empty log may appear.
  EXPECT_FALSE(fs::exists(DataDir() / "Temp" / ("TeskLog(" + GetCurrentUserName() + ").Txt"))) << "logging is off";
  EXPECT_EQ(GetImageCacheSize(), 750u);
  EXPECT_FALSE(app.IsPluginMode());
}

// The README's list of the data folders names every folder the first start
// makes there.
TEST_F(AppStart, TheReadmeNamesEveryDataFolderTheFirstStartMakes) {
  CTolvaneApp app;
  ASSERT_TRUE(app.InitInstance(m_Options));
  const std::string readme = ReadFileBytes(fs::path(ZX_TEST_SOURCE_DATA_DIR).parent_path() / "README.md");
  const std::size_t data = readme.find("- **Data**:");
  ASSERT_NE(data, std::string::npos);
  // Cuts out the Data entry alone, up to the next bold bullet. If there is none, find gives npos,
  // and the length npos - data is cut by substr to the end of the text.
  const std::string list = readme.substr(data, readme.find("\n- **", data + 1) - data);
  int folders = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(DataDir())) {
    if (!entry.is_directory()) continue;
    ++folders;
    const std::string name = entry.path().filename().string();
    // The backquotes belong to the search, so that a short name is not found inside a longer one:
    // `Shapes` does not match in `MyShapes`.
    EXPECT_NE(list.find("`" + name + "`"), std::string::npos) << name << " is not in the README's list:\n" << list;
  }
  // Without this the loop would also pass if it had met no folder at all.
  EXPECT_GT(folders, 0);
}

// Takes one shipped tree through three starts: the first fills the category folders, the second
// finds nothing to do, the third meets a deleted and a new file. In the first, OAK.DXF is kept,
// ELM.DXF is copied, and the user's file FLAMES stands where a folder would go, so WISP.DXF is
// left out and the start still succeeds.
TEST_F(AppStart, CategoryFoldersAreFilledInTurnWithoutTouchingTheUsersFiles) {
  const fs::path shapes = m_Dir / "shipped" / "Shapes";
  fs::create_directories(shapes / "LEAVES");
  fs::create_directories(shapes / "FLAMES");
  fs::create_directories(shapes / ".hidden");
  WriteFileBytes(shapes / "LEAVES" / "OAK.DXF", "shipped oak");
  WriteFileBytes(shapes / "LEAVES" / "ELM.DXF", "shipped elm");
  WriteFileBytes(shapes / "FLAMES" / "WISP.DXF", "shipped wisp");
  WriteFileBytes(shapes / ".hidden" / "X.DXF", "not shipped");
  // The user changed one leaf and has a file where a category folder would go.
  fs::create_directories(DataDir() / "Shapes" / "LEAVES");
  WriteFileBytes(DataDir() / "Shapes" / "LEAVES" / "OAK.DXF", "the user's oak");
  WriteFileBytes(DataDir() / "Shapes" / "FLAMES", "the user's file");
  m_Options.warnEmptyFolders = false;

  CTolvaneApp app;
  ASSERT_TRUE(app.InitInstance(m_Options));
  EXPECT_EQ(ReadFileBytes(DataDir() / "Shapes" / "LEAVES" / "OAK.DXF"), "the user's oak");
  EXPECT_EQ(ReadFileBytes(DataDir() / "Shapes" / "LEAVES" / "ELM.DXF"), "shipped elm");
  EXPECT_EQ(ReadFileBytes(DataDir() / "Shapes" / "FLAMES"), "the user's file");
  // A folder whose name begins with a dot is not taken for a category, so it is not copied.
  EXPECT_FALSE(fs::exists(DataDir() / "Shapes" / ".hidden"));
  // OAK.DXF and ELM.DXF make two; a copy left under a temporary name would make three.
  EXPECT_EQ(ListFolder(DataDir() / "Shapes" / "LEAVES", "*", false).size(), 2u) << "no partial copies left";

  // A start that finds nothing new leaves the record of given files as it is.
  const fs::path record = DataDir() / ".shipped-files";
  struct stat firstRecord {};
  ASSERT_EQ(::stat(record.c_str(), &firstRecord), 0);
  {
    CTolvaneApp same;
    ASSERT_TRUE(same.InitInstance(m_Options));
  }
  struct stat sameRecord {};
  ASSERT_EQ(::stat(record.c_str(), &sameRecord), 0);
  // Comparing the contents would not show a rewrite with the same text. A new file renamed over
  // the old one has another inode number, so equal numbers show that the record was not replaced.
  EXPECT_EQ(sameRecord.st_ino, firstRecord.st_ino) << "the record was written again";

  // A shipped file the user deleted stays deleted; a file a newer version
  // ships arrives at the next start.
  fs::remove(DataDir() / "Shapes" / "LEAVES" / "ELM.DXF");
  WriteFileBytes(shapes / "LEAVES" / "ASH.DXF", "newly shipped ash");
  CTolvaneApp again;
  ASSERT_TRUE(again.InitInstance(m_Options));
  // ELM.DXF was given at the first start and is in the record, so its absence means that the user
  // deleted it. ASH.DXF is not in the record yet and is copied as new.
  EXPECT_FALSE(fs::exists(DataDir() / "Shapes" / "LEAVES" / "ELM.DXF"));
  EXPECT_EQ(ReadFileBytes(DataDir() / "Shapes" / "LEAVES" / "ASH.DXF"), "newly shipped ash");
  EXPECT_EQ(ReadFileBytes(DataDir() / "Shapes" / "LEAVES" / "OAK.DXF"), "the user's oak");
}

// From usr/bin/zembrax-cli the search goes up to usr and down to share/zembrax/data. Only the
// folders are made here, so the program file itself need not exist. Below elsewhere there is no
// share folder, which leads to the source tree instead.
TEST_F(AppStart, TheShippedDataIsFoundBesideTheInstalledProgramOrInTheSourceTree) {
  const fs::path prefix = m_Dir / "usr";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "zembrax" / "data");
  EXPECT_EQ(FindShippedDataDir(prefix / "bin" / "zembrax-cli"), prefix / "share" / "zembrax" / "data");
  // Elsewhere, or with no program path, a build run where it was made takes
  // the source tree's data.
  const fs::path source = ZX_TEST_SOURCE_DATA_DIR;
  EXPECT_EQ(FindShippedDataDir(m_Dir / "elsewhere" / "bin" / "zembrax-cli"), source);
  EXPECT_EQ(FindShippedDataDir({}), source);
}

// The help is read where it was shipped, whatever the working folder, and
// is never copied into the user's data folder.
TEST_F(AppStart, TheHelpIsFoundWithTheShippedDataAndStaysThere) {
  WriteFileBytes(m_Dir / "shipped" / "Help" / "index.html", "<html></html>");
  CTolvaneApp app;
  ASSERT_TRUE(app.InitInstance(m_Options));
  EXPECT_EQ(app.GetHelpFile(), (m_Dir / "shipped" / "Help" / "index.html").string());
  EXPECT_FALSE(fs::exists(DataDir() / "Help"));
}

TEST_F(AppStart, EmptyFoldersAreReportedUnlessTheFrontEndSaysNot) {
  // A loader that returns 0 makes the start report the Shapes folder. The forms folder is empty
  // because nothing was shipped.
  SetShapeFolderLoader([](const fs::path&) { return 0; });
  {
    CTolvaneApp app;
    ASSERT_TRUE(app.InitInstance(m_Options));
    EXPECT_TRUE(Messages().Contains("The Shapes folder"));
    EXPECT_TRUE(Messages().Contains("The user forms folder"));
  }
  // The boxes of the first start would fail the check for none below. The loader still returns 0,
  // so only the option keeps the second start quiet.
  Messages().Clear();
  m_Options.warnEmptyFolders = false;
  CTolvaneApp quiet;
  ASSERT_TRUE(quiet.InitInstance(m_Options));
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(AppStart, NoDataFolderIsAFailure) {
  // The lookup reports success but gives an empty path, which has to count as no folder at all.
  // TearDown puts the earlier lookup back.
  SetShellFolderLookup([](int, std::string& path) {
    path.clear();
    return true;
  });
  CTolvaneApp app;
  std::string error;
  EXPECT_FALSE(app.InitInstance(m_Options, &error));
  EXPECT_EQ(error, "cannot find the XDG data folder");
}

// The logs move along by one: the text of the old log is dropped, the previous log takes over its
// name, and this run begins a new file.
TEST_F(AppStart, LoggingKeepsThePreviousLogAsTheOldLog) {
  // Has to be stored before InitInstance, which decides there whether a log is opened.
  SetRegistryBaseAndSubValue("1", REG_BASE, "LOGGING");
  const std::string user = GetCurrentUserName();
  const fs::path temp = DataDir() / "Temp";
  fs::create_directories(temp);
  const fs::path log = temp / ("TeskLog(" + user + ").Txt");
  const fs::path old = temp / ("TeskLogOld(" + user + ").Txt");
  WriteFileBytes(log, "previous run\n");
  WriteFileBytes(old, "the run before\n");

  CTolvaneApp app;
  m_Options.warnEmptyFolders = false;
  ASSERT_TRUE(app.InitInstance(m_Options));
  EXPECT_EQ(app.GetLogFile(), log.string());
  EXPECT_EQ(ReadFileBytes(old), "previous run\n");
  const std::string now = ReadFileBytes(log);
  EXPECT_NE(now.find("Starting 9.00"), std::string::npos);
  EXPECT_EQ(now.find("previous run"), std::string::npos);
}

// The old log's name taken by a folder: one cause, one box, naming the old
// log's name and the system's reason; the steps it stops are not tried.
TEST_F(AppStart, AnOldLogThatCannotBeReplacedGivesOneBox) {
  SetRegistryBaseAndSubValue("1", REG_BASE, "LOGGING");
  const std::string user = GetCurrentUserName();
  const fs::path temp = DataDir() / "Temp";
  const fs::path log = temp / ("TeskLog(" + user + ").Txt");
  const fs::path old = temp / ("TeskLogOld(" + user + ").Txt");
  // With something inside it, the folder makes a plain remove fail with ENOTEMPTY. An empty folder
  // could simply be removed, and the failure would not occur.
  fs::create_directories(old / "inside");
  WriteFileBytes(log, "previous run\n");

  CTolvaneApp app;
  m_Options.warnEmptyFolders = false;
  Messages().Clear();
  // The start succeeds all the same: a log that cannot be moved is reported but does not stop the
  // program.
  ASSERT_TRUE(app.InitInstance(m_Options));
  const std::vector<MessageRequest> boxes = Messages().Requests();
  // The second text is read only when there is one, as boxes[1] does not exist for a shorter list.
  ASSERT_EQ(boxes.size(), 1u) << (boxes.size() > 1 ? boxes[1].text : "");
  // rfind from position 0 can match only at the very beginning, so a result of 0 means that the
  // box begins with this text.
  EXPECT_EQ(boxes[0].text.rfind("Could not remove <" + old.string() + ">", 0), 0u) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find(std::strerror(ENOTEMPTY)), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(fs::is_directory(old / "inside"));
}

// The first argument is logging, the second saves the preset with the image. Switching logging on
// opens a log in the middle of a run if none is open; switching it off changes the setting and
// leaves the open log alone.
TEST_F(AppStart, AdvancedSettingsStartTheLogOnlyWhenSwitchedOn) {
  CTolvaneApp app;
  m_Options.warnEmptyFolders = false;
  ASSERT_TRUE(app.InitInstance(m_Options));
  ASSERT_TRUE(app.GetLogFile().empty()) << "no log without the switch";
  app.ApplyAdvancedSettings(false, true);
  EXPECT_TRUE(app.GetSavePresetWithImage());
  EXPECT_TRUE(app.GetLogFile().empty());
  app.ApplyAdvancedSettings(true, false);
  EXPECT_TRUE(app.GetLogging());
  EXPECT_FALSE(app.GetSavePresetWithImage());
  ASSERT_FALSE(app.GetLogFile().empty());
  EXPECT_NE(ReadFileBytes(app.GetLogFile()).find("Starting"), std::string::npos);
  // Already on: the log goes on in the same file, not started afresh.
  g_Logger.Log(2, "a line of this run\n");
  app.ApplyAdvancedSettings(true, false);
  EXPECT_NE(ReadFileBytes(app.GetLogFile()).find("a line of this run"), std::string::npos);
  // Off: kept for the next start, the log of this run goes on.
  app.ApplyAdvancedSettings(false, false);
  EXPECT_FALSE(app.GetLogging());
  EXPECT_FALSE(app.GetLogFile().empty());
}

// The user name counts with the hyphen before it: a name ending in -tester.TMP goes, while one
// ending in -othertester.TMP stays although it ends in tester.TMP too.
TEST_F(AppStart, StaleTemporaryFilesOfThisUserGoAtStartAndExit) {
  const fs::path temp = DataDir() / "Temp";
  fs::create_directories(temp);
  const char* const gone[] = {"TT-0000_0000-2-500-500-1-1-1-tester.TMP"};
  // Pages and pictures in Temp belong to other programs (another display's
  // program keeps its web page in a folder of its own) or to the person.
  const char* const kept[] = {"TT-0000_0000-2-500-500-1-1-1-othertester.TMP", "TeskLog(tester).Txt", "page.htm",
                              "Zembrax-Example-Page-7.htm", "Zembrax-Tiled-Image-7.PNG", "tile.png"};
  for (const char* name : gone) WriteFileBytes(temp / name, "x");
  for (const char* name : kept) WriteFileBytes(temp / name, "x");
  m_Options.warnEmptyFolders = false;

  // The start without deletion comes first, so the file is known to survive a start and its later
  // absence comes from the option.
  m_Options.deleteTempFiles = false;
  {
    CTolvaneApp beside;
    ASSERT_TRUE(beside.InitInstance(m_Options));
    EXPECT_TRUE(fs::exists(temp / gone[0])) << "a front end beside the program leaves them";
  }
  m_Options.deleteTempFiles = true;
  CTolvaneApp app;
  ASSERT_TRUE(app.InitInstance(m_Options));
  for (const char* name : gone) EXPECT_FALSE(fs::exists(temp / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(temp / name)) << name;

  // The start has removed this file, so it is written again to show that ExitInstance removes it
  // too.
  WriteFileBytes(temp / gone[0], "x");
  app.ExitInstance();
  EXPECT_FALSE(fs::exists(temp / gone[0]));
  for (const char* name : kept) EXPECT_TRUE(fs::exists(temp / name)) << name;
}

// The program caches into a folder of its own in Temp, held locked until its
// exit removes it. Its start removes what programs that have ended left, and
// never a folder another running program holds, whatever its name says.
TEST_F(AppStart, EachStartCachesIntoAFolderOfItsOwnHeldUntilItsExit) {
  const fs::path temp = DataDir() / "Temp";
  m_Options.warnEmptyFolders = false;
  CTolvaneApp running;
  ASSERT_TRUE(running.InitInstance(m_Options));
  const fs::path held = running.GetCacheDir();
  EXPECT_EQ(held.filename().string().rfind("TT" + std::to_string(::getpid()) + "-", 0), 0u) << held;
  EXPECT_TRUE(IsCacheFolderHeld(held));
  // A folder of a program that has ended: its lock is free.
  fs::create_directories(temp / "TT1-a1B2c3");
  // The lock file merely being there does not hold the folder; a running program has to have it
  // locked.
  WriteFileBytes(temp / "TT1-a1B2c3" / kCacheFolderLockName, "");
  WriteFileBytes(temp / "TT1-a1B2c3" / "TT-0000_0000-1-8-8-1-1-1-tester.TMP", "x");

  // Both values must give the same result: unlike the loose files in Temp, the folders of ended
  // programs go whatever deleteTempFiles says.
  for (bool deleteTempFiles : {false, true}) {
    m_Options.deleteTempFiles = deleteTempFiles;
    CTolvaneApp app;
    ASSERT_TRUE(app.InitInstance(m_Options));
    // Both objects run in one process, so both names begin with the same process id and only the
    // part after the hyphen keeps them apart.
    EXPECT_NE(app.GetCacheDir(), held);
    EXPECT_EQ(GetAppTempDir(), app.GetCacheDir());
    EXPECT_TRUE(fs::is_directory(held)) << "the running program's folder";
    EXPECT_FALSE(fs::exists(temp / "TT1-a1B2c3"));
    const fs::path own = app.GetCacheDir();
    WriteFileBytes(own / "TT-0000_0000-1-8-8-1-1-1-tester.TMP", "x");
    app.ExitInstance();
    EXPECT_FALSE(fs::exists(own)) << "every exit removes its own folder";
    // The cache path is shared by the whole process, so the exit clears it even though the first
    // application object still holds its own folder.
    EXPECT_TRUE(GetAppTempDir().empty());
    // The start in this pass removed the abandoned folder, so it is made again for the next one.
    fs::create_directories(temp / "TT1-a1B2c3");
    WriteFileBytes(temp / "TT1-a1B2c3" / kCacheFolderLockName, "");
  }
}

// The second instance exits first, while NUMRUNS is not stored yet, so the failed read proves that
// it wrote nothing. The normal exit then counts from nothing to 1.
TEST_F(AppStart, ExitWritesTheSettingsWithOneRunMoreUnlessASecondInstance) {
  m_Options.warnEmptyFolders = false;
  {
    CTolvaneApp second;
    ASSERT_TRUE(second.InitInstance(m_Options));
    second.SetSecondInstance(true);
    second.ExitInstance();
  }
  std::string stored;
  EXPECT_FALSE(GetRegistryStringValue(stored, std::string(REG_BASE) + "NUMRUNS\\"));
  CTolvaneApp app;
  ASSERT_TRUE(app.InitInstance(m_Options));
  app.ExitInstance();
  ASSERT_TRUE(GetRegistryStringValue(stored, std::string(REG_BASE) + "NUMRUNS\\"));
  EXPECT_EQ(stored, "1");
}

// One application object takes all the lines in turn, so each call also has to clear the result of
// the one before: after D:out.BMP, the refused line must leave an empty path.
TEST_F(AppStart, PluginCommandLine) {
  struct Case {
    const char* line;
    const char* output;  // empty: not plug-in mode
    bool message;
  };
  // The switch is taken in either case, with or without a space after it. The path needs a drive
  // letter or a leading slash; out.tga and 1:\out.tga have neither and give the message. The
  // extension becomes .BMP, or .BMP is added where there is none, and dots in folder names stay. A
  // bare switch, another switch sign or an empty line give neither path nor message.
  const Case cases[] = {
      {"/kl C:\\Pictures\\out.tga", "C:\\Pictures\\out.BMP", false},
      {"/KL C:\\my.files\\out.tga", "C:\\my.files\\out.BMP", false},
      {"/KLD:out", "D:out.BMP", false},
      {"/KL out.tga", "", true},
      {"/KL 1:\\out.tga", "", true},
      {"/KL /home/me/my.pics/out.tga", "/home/me/my.pics/out.BMP", false},
      {"/KL/tmp/x", "/tmp/x.BMP", false},
      {"/KL", "", false},
      {"-KL C:\\a.bmp", "", false},
      {"", "", false},
  };
  CTolvaneApp app;
  for (const Case& c : cases) {
    Messages().Clear();
    app.ParsePluginCommandLine(c.line);
    EXPECT_EQ(app.GetPluginOutputPath(), c.output) << c.line;
    EXPECT_EQ(app.IsPluginMode(), c.output[0] != '\0') << c.line;
    EXPECT_EQ(Messages().Contains("Output definition for Kelvore image not found"), c.message) << c.line;
  }
}

// Runs are counted from 0, so 0 and 10 lie inside the first eleven and 11 is the first outside.
TEST_F(AppStart, NewSequenceStartsWithTheStarterTypesDuringTheFirstElevenRuns) {
  RandomTestHooks::SetNewSeedSource([] { return 4711; });
  for (int runs : {0, 10, 11}) {
    SetRegistryBaseAndSubIntValue(runs, REG_BASE, "NUMRUNS");
    CTolvaneApp app;
    app.ReadSettings();
    app.SetPrefImageSize(600, 300);
    SeedRandom(1);
    // Set to zero after the seeding, so that only draws made by ChooseNewSequence are counted.
    RandomTestHooks::ResetDrawCount();
    NewSequenceChoice choice = app.ChooseNewSequence();
    EXPECT_EQ(choice.seed, 4711);
    EXPECT_EQ(choice.size, 600u);
    // 600 by 300 is passed on as the size 600 with the aspect 2:1.
    EXPECT_EQ(choice.aspect, CAspect::CAspectFromRatio(2, 1));
    // The starter types are fixed; random types draw.
    EXPECT_EQ(RandomTestHooks::DrawCount() == 0, runs <= 10) << runs;
    // The argument has a limit of its own: 8 still gets the starter tables in the early runs, 9 is
    // refused whatever the number of runs.
    EXPECT_EQ(app.UseStarterTables(8), runs <= 10);
    EXPECT_FALSE(app.UseStarterTables(9));
  }
  // TearDown does not take this hook off, so it has to be done here or later tests would keep
  // getting 4711.
  RandomTestHooks::SetNewSeedSource({});
}

// Taking a number moves the counter on, while making a name only formats it: 1 is padded to 0001,
// and 12345 is longer than four digits and stays whole.
TEST_F(AppStart, DocumentNumbersAreNeverReused) {
  CTolvaneApp app;
  EXPECT_EQ(app.MakeDocName(app.TakeDocNumber()), "TT-0000");
  EXPECT_EQ(app.MakeDocName(app.TakeDocNumber()), "TT-0001");
  app.SetDocNamePrefix("Cli42");
  EXPECT_EQ(app.MakeDocName(12345), "Cli42-12345");
}

// The cache folder removed behind the program's back (by a person, or a
// cleaner of temporary files): the next picture makes it again, under its
// name and locked again, with one line in the log and no box; the pictures
// are cached in it, and a step back to a picture whose file went with the
// folder draws it again.
TEST_F(AppStart, ACacheFolderRemovedWhileTheProgramRunsIsMadeAgain) {
  SetRegistryBaseAndSubValue("1", REG_BASE, "LOGGING");
  m_Options.warnEmptyFolders = false;
  CTolvaneApp app;
  ASSERT_TRUE(app.InitInstance(m_Options));
  app.SetPrefImageSize(32, 32);
  app.SetPrefAALevel(1);
  app.GetDrawingThread().SetDrawFunction(&doctest_support::QuickDraw);
  const fs::path folder = app.GetCacheDir();
  // Counts by extension because the lock file lies in the same folder. With the error code given,
  // a missing folder counts as 0 files instead of throwing.
  const auto cacheFiles = [&] {
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) n += e.path().extension() == ".TMP" ? 1 : 0;
    return n;
  };
  // OnIdle hands the picture over on this thread, so nothing arrives without polling. The cache
  // file is written later still, hence the wait before files are counted.
  const auto drawn = [&] {
    CDrawingJob::State state;
    while ((state = app.GetDrawingThread().OnIdle()) == CDrawingJob::State::Running) std::this_thread::yield();
    WaitForCacheWrites();
    return state == CDrawingJob::State::HandedOver;
  };
  // Declared outside the block, so that it outlives the document that is given its address.
  doctest_support::FakeView view;
  {
    CTriTeskDoc doc(app, &view);
    const auto lay = CAsLayGen::MakeDefaultLayGen(15);
    const auto sch = CAsSchGen::MakeDefaultColGen(1);
    const auto in = CAsIntGen::MakeDefaultInterpGen(1);
    ASSERT_TRUE(doc.NewTriTeskDoc(lay.get(), sch.get(), in.get(), CAspect(), 32, 1000, app.TakeDocNumber()));
    ASSERT_TRUE(drawn());
    EXPECT_EQ(cacheFiles(), 1);

    // The first picture's write has been waited for, so nothing is using the folder when it goes.
    fs::remove_all(folder);
    ASSERT_TRUE(doc.GenerateNewFromGenerators(lay.get(), sch.get(), in.get(), CAspect(), 2000));
    ASSERT_TRUE(drawn());
    EXPECT_EQ(app.GetCacheDir(), folder);
    EXPECT_EQ(GetAppTempDir(), folder);
    EXPECT_TRUE(IsCacheFolderHeld(folder));
    // One and not two, as the first picture's file was lost with the folder.
    EXPECT_EQ(cacheFiles(), 1);

    view.calls.clear();
    doc.OnPrevious();
    // OnPrevious starts a drawing only if the restore fails, so there may be nothing to wait for.
    // The recorded view calls below tell which way it went.
    if (app.GetDrawingThread().IsThreadRunning()) {
      ASSERT_TRUE(drawn());
    }
    EXPECT_TRUE(view.Called("RestoreFailed 0")) << "its file went with the folder";
    EXPECT_TRUE(view.Called("Show 0"));
    EXPECT_EQ(cacheFiles(), 2);
    // front() runs only when the check fails, and then the list has an entry.
    EXPECT_TRUE(Messages().Texts().empty()) << Messages().Texts().front();
    // Closing a document takes one off the count of open documents. This one was made without
    // CreateNewTriTeskSequence, which does the counting, so it is added by hand before the block
    // ends.
    app.IncOpenDocs();
  }
  const std::string log = ReadFileBytes(app.GetLogFile());
  const std::string line = "The cache folder <" + folder.string() + "> had gone: made again";
  const std::size_t at = log.find(line);
  EXPECT_NE(at, std::string::npos) << log;
  // Looks on from one character past the first find. If the line was not found at all, npos + 1
  // wraps to 0 and this search finds nothing either, so that case is reported by the check before.
  EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said once";
  app.ExitInstance();
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
