/*
 * Checks settings that are addressed by registry-style paths and kept in an ini file. Values are
 * stored as text under a base and a name, and typed readers turn that text back into numbers,
 * bools or strings, falling back to the caller's default. The fixture points the process at a file
 * in a temporary folder; the tests then write through the API or put bytes straight into the file,
 * and look at the result, the message boxes, the log and the write counts. Batches gather writes
 * into one file write when the outermost one ends. Several tests fork, because locking between
 * programs and a write that hangs can only be seen from separate processes.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AtomicFile.h"
#include "foundation/Logger.h"
#include "platform/Settings.h"
#include "platform/SettingsFile.h"

namespace {

// The closing backslash is required: the base-and-name functions refuse a base without it, as
// BadArgumentsAreRefused shows.
const char* const kBase = "HKEY_CURRENT_USER\\Software\\Halvek Software\\Zembrax9\\Settings\\";

// The search goes on one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa". An empty text gives 0 for the non-empty parts used here.
std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Fixture that gives its test a settings file of its own. The file's path is state of the process,
// not of the fixture, so it is set before the test body and set again afterwards to keep later
// tests off this folder.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder "not-yet" is not created here, so the first write has to make it. Tests that put
    // the file there by hand must create the folder themselves.
    m_File = (m_Dir / "not-yet" / "Zembrax9.ini").string();
    SetSettingsFilePath(m_File);
  }
  void TearDown() override { SetSettingsFilePath(""); }

  std::string Stored(const char* name) {
    std::string text;
    if (!GetRegistryStringValue(text, std::string(kBase) + name + "\\")) return "<none>";
    return text;
  }

  TempDir m_Dir;
  std::string m_File;
};

}  // namespace

TEST_F(Settings, UnwrittenSettingsGiveTheirDefaultsSilently) {
  // Write counts are compared with a count taken first, so writes made earlier in the same process
  // do not matter.
  auto writes = SettingsTestHooks::WriteCount();
  EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 640), 640);
  EXPECT_EQ(GetRegistryBaseAndSubDoubleValue(kBase, "DEF_CM_PAGE_WIDTH", 21.59), 21.59);
  EXPECT_TRUE(GetRegistryBaseAndSubBoolValue(kBase, "LOGGING", true));
  std::string text = "old";
  EXPECT_TRUE(GetRegistryBaseAndSubStringValue(&text, kBase, "MAINDIR", "/default"));
  EXPECT_EQ(text, "/default");
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_EQ(SettingsTestHooks::WriteCount(), writes);
  EXPECT_FALSE(std::filesystem::exists(m_File));
}

TEST_F(Settings, ValuesRoundTripAsText) {
  SetRegistryBaseAndSubIntValue(-1234, kBase, "IMAGE_WIDE");
  SetRegistryBaseAndSubDoubleValue(21.59, kBase, "DEF_CM_PAGE_WIDTH");
  SetRegistryBaseAndSubBoolValue(true, kBase, "LOGGING");
  SetRegistryBaseAndSubBoolValue(false, kBase, "TILING");
  EXPECT_EQ(Stored("IMAGE_WIDE"), "-1234");
  // The text carries far more digits than the 17 that identify a double, so reading it back gives
  // the same bits.
  EXPECT_EQ(Stored("DEF_CM_PAGE_WIDTH"), "21.5899999999999998578914528479799628257751");
  EXPECT_EQ(Stored("LOGGING"), "1");
  EXPECT_EQ(Stored("TILING"), "0");
  EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 0), -1234);
  EXPECT_TRUE(GetRegistryBaseAndSubBoolValue(kBase, "LOGGING", false));
  EXPECT_FALSE(GetRegistryBaseAndSubBoolValue(kBase, "TILING", true));

  const double doubles[] = {21.59, 1.0 / 3.0, -0.0, 6.28318530718, 1e15 + 0.5, -123456.789, 1e-10, 0.1};
  for (double d : doubles) {
    SetRegistryBaseAndSubDoubleValue(d, kBase, "D");
    double back = GetRegistryBaseAndSubDoubleValue(kBase, "D", 99);
    // The bytes are compared because == would take -0.0 and 0.0 for equal and miss a lost sign.
    EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << d << " read back as " << back;
  }

  // Each text holds something the file format could mistake for its own: separators, quotes,
  // backslashes, a leading @, outer spaces, control characters. The literal "\x01" "a" is split
  // because a hex escape takes in all the hex digits that follow, and "\x01a" would be the single
  // character 0x1A.
  const std::string texts[] = {"/home/anna/My Pictures", "a, b; c = d", "\"quoted\"", "back\\slash", "@ByteArray(x)",
                               "  spaced  ", "M\xC3\xBCller 100%", "", "@@twice", "@Variant(x)",
                               "tab\there\r\nline\x01" "a\x7F", "trailing\\", "\"", "x;y # not a comment"};
  for (const auto& t : texts) {
    SetRegistryBaseAndSubValue(t.c_str(), kBase, "TEXT");
    std::string back;
    EXPECT_TRUE(GetRegistryBaseAndSubCStringValue(back, kBase, "TEXT", "default"));
    EXPECT_EQ(back, t);
  }
  // Names with characters that the file itself uses stay apart.
  SetRegistryBaseAndSubValue("one", kBase, "a/b");
  // This name looks like the escaped form of "a/b". If the percent sign were not escaped too, both
  // names would share one entry and the second write would replace "one".
  SetRegistryBaseAndSubValue("two", kBase, "a%2Fb");
  EXPECT_EQ(Stored("a/b"), "one");
  EXPECT_EQ(Stored("a%2Fb"), "two");

  EXPECT_TRUE(Messages().Texts().empty());
  // TEXT now holds the last text of the loop, so "a, b" is no longer in the file and the second
  // find gives npos. The first must do the same, which means that no comma stands anywhere in the
  // file.
  EXPECT_EQ(ReadFileBytes(m_File).find(','), ReadFileBytes(m_File).find("a, b"));  // no decimal comma
}

TEST_F(Settings, TheSameTextIsWrittenOnce) {
  auto before = SettingsTestHooks::WriteCount();
  SetRegistryBaseAndSubValue("/data", kBase, "MAINDIR");
  SetRegistryBaseAndSubValue("/data", kBase, "MAINDIR");
  EXPECT_EQ(SettingsTestHooks::WriteCount(), before + 1);
  SetRegistryBaseAndSubValue("/other", kBase, "MAINDIR");
  EXPECT_EQ(SettingsTestHooks::WriteCount(), before + 2);
}

TEST_F(Settings, ABatchWritesTheFileOnceAtItsEnd) {
  // Makes the file exist before the batch, so that `before` has real content to compare with and
  // KEPT can show that the batch does not drop older settings.
  SetRegistryBaseAndSubIntValue(1, kBase, "KEPT");
  const std::string before = ReadFileBytes(m_File);
  const auto fileWrites = SettingsTestHooks::FileWriteCount();
  {
    const CSettingsBatch batch;
    for (int i = 0; i < 5; ++i) SetRegistryBaseAndSubIntValue(i, kBase, ('V' + std::to_string(i)).c_str());
    {
      // The end of a nested batch must not write the file: the count checked after this block is
      // still the one from before the outer batch.
      const CSettingsBatch inner;
      SetRegistryBaseAndSubValue("inner", kBase, "INNER");
    }
    // Reads inside a batch see its pending values although the file does not hold them yet.
    EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "V3", -1), 3);
    // A program stopped here leaves the file as it was.
    EXPECT_EQ(ReadFileBytes(m_File), before);
    EXPECT_EQ(SettingsTestHooks::FileWriteCount(), fileWrites);
  }
  EXPECT_EQ(SettingsTestHooks::FileWriteCount(), fileWrites + 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, ('V' + std::to_string(i)).c_str(), -1), i);
  EXPECT_EQ(Stored("INNER"), "inner");
  EXPECT_EQ(Stored("KEPT"), "1");

  // A batch that cannot be written is reported once.
  SetSettingsFilePath("/proc/zembrax-no-such-folder/Zembrax9.ini");
  {
    const CSettingsBatch batch;
    SetRegistryBaseAndSubIntValue(3, kBase, "IMAGE_WIDE");
    SetRegistryBaseAndSubIntValue(4, kBase, "IMAGE_HIGH");
  }
  ASSERT_EQ(Messages().Requests().size(), 1u);
  EXPECT_EQ(Messages().Requests()[0].caption, "SetRegistryStringValue");
}

// Two programs that write the settings at the same moments (two desktops
// closing together, each counting its run as a batch and storing a setting
// of its own alone): every setting of each is kept, and every run counted.
TEST_F(Settings, ProgramsWritingAtOnceKeepEachOthersSettings) {
  constexpr int kRounds = 40;
  // The pipe is the starting signal. Nothing is ever written to it: a child's read returns 0 only
  // when the last write end is closed, so both children wait there until the parent has forked the
  // two of them and closes its own end.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> writers;
  for (const char* who : {"A", "B"}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(go[1]);
      char c = 0;
      // The child must have closed its own write end first, or this read would never see the end
      // of the pipe. The child leaves with _exit throughout, so it does not run on into the
      // parent's test code or exit handlers.
      if (::read(go[0], &c, 1) != 0) ::_exit(3);
      for (int round = 0; round < kRounds; ++round) {
        {
          const CSettingsBatch batch;
          // Read and write belong in the same batch. Without exclusion from here to the batch's
          // end both programs could read, say, 5 and both store 6, and one run would be lost.
          const int runs = GetRegistryBaseAndSubIntValue(kBase, "NUMRUNS", 0);
          SetRegistryBaseAndSubIntValue(runs + 1, kBase, "NUMRUNS");
          SetRegistryBaseAndSubIntValue(round, kBase, (std::string("BATCH_") + who + std::to_string(round)).c_str());
        }
        // This write is outside the batch, so a single write too has to keep what the other
        // program stored in the meantime.
        SetRegistryBaseAndSubIntValue(round, kBase, (std::string("ALONE_") + who + std::to_string(round)).c_str());
      }
      ::_exit(0);
    }
    writers.push_back(child);
  }
  ::close(go[0]);
  ::close(go[1]);  // both start
  for (const pid_t child : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  // Two writers of 40 rounds each make 80. A smaller number means that an increment was
  // overwritten.
  EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "NUMRUNS", 0), 2 * kRounds);
  int missing = 0;
  for (const char* who : {"A", "B"})
    for (int round = 0; round < kRounds; ++round)
      for (const char* kind : {"BATCH_", "ALONE_"})
        missing += Stored((kind + std::string(who) + std::to_string(round)).c_str()) != std::to_string(round) ? 1 : 0;
  EXPECT_EQ(missing, 0);
  EXPECT_TRUE(Messages().Texts().empty());
}

namespace {

// The settings are written by a child process, a value alone and another in
// a batch, its stderr kept in `err`. A write that waited (on a FIFO) would
// keep the child: an alarm ends it instead of the suite.
int WriteSettingsInAChild(const std::string& file, const std::filesystem::path& err) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(60);
    // O_TRUNC matters because the same file serves case after case: lines left from the one before
    // would spoil the exact comparison of stderr.
    const int to = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (to < 0 || ::dup2(to, STDERR_FILENO) < 0) ::_exit(3);
    SetSettingsFilePath(file);
    SetRegistryBaseAndSubIntValue(7, kBase, "ALONE");
    {
      const CSettingsBatch batch;
      SetRegistryBaseAndSubIntValue(8, kBase, "BATCH");
    }
    ::_exit(Messages().Texts().empty() ? 0 : 4);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return status;
}

}  // namespace

// What lies under the lock's name when it is no regular file: the settings
// are written all the same, unlocked, and each write says so on one line,
// the lock's name as a terminal is to show it. A link is not followed,
// nothing is made or locked where it points, and a FIFO keeps no write
// waiting (the program's end, which writes the settings, with it).
TEST_F(Settings, ALockThatIsNoRegularFileIsLeftAndEachWriteSaysItWasWrittenWithoutIt) {
  namespace fs = std::filesystem;
  // The folder name holds an escape character on purpose. Printed raw it could act on a terminal,
  // so the expected line further down has it as the four characters \x1B.
  const fs::path folder = m_Dir / "set\x1Btings";
  const std::string file = (folder / "Zembrax9.ini").string();
  const fs::path lock = folder / "Zembrax9.ini.lock";
  const fs::path target = m_Dir / "target";
  // Each entry puts something else under the lock's name and gives the reason expected in the
  // message. The functions capture the paths by reference and run later, in the loop, after the
  // folder has been made anew.
  const struct Case {
    const char* what;
    std::function<void()> make;
    const char* why;  // null: the lock is taken, nothing is said
  } cases[] = {
      {"a lock file", [&] { WriteFileBytes(lock, ""); }, nullptr},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, "it is not a regular file"},
      {"a dangling link", [&] { fs::create_symlink(target, lock); }, "it is a symbolic link"},
      {"a link to a file", [&] {
         WriteFileBytes(target, "kept");
         fs::create_symlink(target, lock);
       },
       "it is a symbolic link"},
      {"a folder", [&] { fs::create_directory(lock); }, std::strerror(EISDIR)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears settings, lock and link of the case before. The target lies outside this folder and
    // has to be removed on its own, or the dangling link would point to a file left over from
    // elsewhere.
    fs::remove_all(folder);
    fs::remove(target);
    fs::create_directories(folder);
    c.make();
    const fs::path err = m_Dir / "err";
    // The writes run in a child, so a wait on the FIFO ends with SIGALRM there. The status then
    // shows the signal, and the message below can name the cause.
    const int status = WriteSettingsInAChild(file, err);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? "the write waited on the lock" : "") << status;
    // The child set the path in its own memory only, so the parent sets it here before it reads
    // what the child wrote.
    SetSettingsFilePath(file);
    EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "ALONE", 0), 7);
    EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "BATCH", 0), 8);
    const std::string line = c.why == nullptr ? std::string()
                                              : "Zembrax: the settings were written without the lock '" +
                                                    (m_Dir / "set\\x1Btings" / "Zembrax9.ini.lock").string() +
                                                    "': " + c.why + "\n";
    // Two lines, as the child writes twice: once for the lone value and once for the batch. With a
    // real lock file `line` is empty and stderr must be empty too.
    EXPECT_EQ(ReadFileBytes(err), line + line);
    // Only the case that made the target itself may find it there. After the dangling link it must
    // still be absent, since opening the lock through the link would have created it.
    EXPECT_EQ(fs::exists(target), c.what == std::string("a link to a file"));
    if (fs::exists(target)) {
      EXPECT_EQ(ReadFileBytes(target), "kept");
    }
  }
}

TEST_F(Settings, BadArgumentsAreRefused) {
  struct Case {
    const char* base;
    const char* name;
    const char* readMessage;
    const char* writeMessage;
  };
  // Covers a null base, a base without its closing backslash, and a name that starts or ends with
  // one. The write messages quote the offending text while the read messages do not, so the two
  // columns differ by more than their prefix.
  const Case cases[] = {
      {nullptr, "X", "GRBASSV: Bad input params", "SRBASV: Bad input params"},
      {"HKEY_CURRENT_USER\\Software", "X", "GRBASSV: Base does not end correctly",
       "SRBASV: Base does not end correctly:\nHKEY_CURRENT_USER\\Software"},
      {kBase, "\\X", "GRBASSV: Sub does not start correctly", "SRBASV: Sub does not start correctly:\n\\X"},
      {kBase, "X\\", "GRBASSV: Sub does not end correctly\nPut the backslash on",
       "SRBASV: Sub does not end correctly:\nX\\"},
  };
  auto writes = SettingsTestHooks::WriteCount();
  for (const auto& c : cases) {
    Messages().Clear();
    std::string out = "unchanged";
    // A refused read leaves the output alone and does not even store the default "d", unlike the
    // read of a setting that was never written, which succeeds with the default.
    EXPECT_FALSE(GetRegistryBaseAndSubStringValue(&out, c.base, c.name, "d"));
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(GetRegistryBaseAndSubIntValue(c.base, c.name, 7), 7);
    SetRegistryBaseAndSubValue("v", c.base, c.name);
    // One message for each of the three calls above, in order: the string read, the int read,
    // which reports under the same prefix as the string read, and the write.
    std::vector<std::string> expected = {c.readMessage, c.readMessage, c.writeMessage};
    EXPECT_EQ(Messages().Texts(), expected);
  }
  Messages().Clear();
  // Null as the output or as the value is refused as well, with the same message as a null base.
  EXPECT_FALSE(GetRegistryBaseAndSubStringValue(nullptr, kBase, "X", "d"));
  SetRegistryBaseAndSubValue(nullptr, kBase, "X");
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"GRBASSV: Bad input params", "SRBASV: Bad input params"}));
  EXPECT_EQ(SettingsTestHooks::WriteCount(), writes);
}

TEST_F(Settings, BoolSettingHoldingAWordGivesItsDefaultAndIsLoggedOnce) {
  SetRegistryBaseAndSubValue("yes", kBase, "LOGGING");
  const std::filesystem::path log = m_Dir / "log.txt";
  g_Logger.SetToFile(log.c_str(), true);
  // The word "yes" is read twice with opposite defaults. Getting true and then false shows that
  // the answer comes from the default and not from the word, and the log must still have a single
  // entry for both reads.
  EXPECT_TRUE(GetRegistryBaseAndSubBoolValue(kBase, "LOGGING", true));
  EXPECT_FALSE(GetRegistryBaseAndSubBoolValue(kBase, "LOGGING", false));
  g_Logger.ResetForTest();
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_EQ(CountOf(ReadFileBytes(log), "GRBASBV, expected 1 or 0, got:\nyes"), 1u);
}

TEST_F(Settings, PathsAndRoots) {
  int rootLength = 0;
  EXPECT_EQ(GetInitialKeyFromString(rootLength, "HKEY_USERS\\x"), RegistryRoot::Users);
  // The length covers the root name without the backslash after it: "HKEY_USERS" has 10
  // characters.
  EXPECT_EQ(rootLength, 10);
  EXPECT_EQ(GetInitialKeyFromString(rootLength, "HKEY_LOCAL_MACHINE\\x"), RegistryRoot::LocalMachine);
  EXPECT_EQ(GetInitialKeyFromString(rootLength, "HKEY_CLASSES_ROOT\\x"), RegistryRoot::ClassesRoot);
  EXPECT_TRUE(Messages().Texts().empty());
  // Without a backslash after it the root is still recognised and returned, but a message is
  // raised all the same. The lower-case name below gives None, so the match is case-sensitive.
  EXPECT_EQ(GetInitialKeyFromString(rootLength, "HKEY_CURRENT_USER"), RegistryRoot::CurrentUser);
  EXPECT_EQ(GetInitialKeyFromString(rootLength, "hkey_current_user\\x"), RegistryRoot::None);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"GIKS:Bad initial key value:\nHKEY_CURRENT_USER",
                                                          "GIKS:Bad initial key value:\nhkey_current_user\\x"}));

  Messages().Clear();
  std::string out = "unchanged";
  // One letter too many must not pass as a match on the beginning of the name. Two messages
  // result, the first from the root lookup and the second from the reader that called it.
  EXPECT_FALSE(GetRegistryStringValue(out, "HKEY_CURRENT_USERS\\Software\\X\\"));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"GIKS:Bad initial key value:\nHKEY_CURRENT_USERS\\Software\\X\\",
                                                          "GRSV: Bad initial key:\n<HKEY_CURRENT_USERS\\Software\\X\\>"}));
  Messages().Clear();
  SetRegistryStringValue("v", "HKEY_CURRENT_USERS\\Software\\X\\");
  EXPECT_EQ(Messages().Texts().back(), "SRSV: Bad initial key:\n<HKEY_CURRENT_USERS\\Software\\X\\>");

  Messages().Clear();
  // The root and its backslash take 18 characters, so 982 more make exactly 1000, a length that is
  // refused. The message gives that number, and the output stays as it was.
  std::string longPath = "HKEY_CURRENT_USER\\" + std::string(982, 'k');
  ASSERT_EQ(longPath.size(), 1000u);
  EXPECT_FALSE(GetRegistryStringValue(out, longPath));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"GRSV: String too long (1000 chars)"}));
  EXPECT_EQ(out, "unchanged");
}

TEST_F(Settings, KeyWithoutDefaultValueOrTextIsLoggedOnceWithoutABox) {
  // Stores a value below Window but none for Window itself, so the key exists without a value of
  // its own. The two reads of it that follow must leave one log entry together.
  SetRegistryStringValue("10", std::string(kBase) + "Window\\Left\\");
  const std::filesystem::path log = m_Dir / "log.txt";
  g_Logger.SetToFile(log.c_str(), true);
  std::string out;
  EXPECT_FALSE(GetRegistryStringValue(out, std::string(kBase) + "Window\\"));
  EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "Window", 5), 5);

  // A value that the file holds as a list rather than a text.
  WriteFileBytes(m_File, "[HKEY_CURRENT_USER]\nSoftware\\List=a, b\n");
  EXPECT_FALSE(GetRegistryStringValue(out, "HKEY_CURRENT_USER\\Software\\List\\"));
  // Here the failed read does change its output: it leaves an error text there, so a caller must
  // look at the return value and not at the string.
  EXPECT_EQ(out, "Error, pBuffer not a string");
  EXPECT_FALSE(GetRegistryStringValue(out, "HKEY_CURRENT_USER\\Software\\List\\"));
  g_Logger.ResetForTest();

  EXPECT_TRUE(Messages().Texts().empty());
  const std::string logged = ReadFileBytes(log);
  EXPECT_EQ(CountOf(logged, std::string("RegQueryValueEx GRSV2:Error reading key:\n<>\nInKey:\n<") + kBase +
                                "Window\\> \n    Errnum=2"),
            1u)
      << logged;
  EXPECT_EQ(CountOf(logged, "GRSV:Error pBuffer not a string"), 1u) << logged;
}

// Values that are not texts, as a damaged or hostile file holds them: each
// gives its default, the log says so once, no box is shown, and the other
// settings read as stored. Serialized objects are never decoded, however
// much memory they claim.
TEST_F(Settings, DamagedValuesGiveTheirDefaults) {
  // IMAGE_HIGH is the sound neighbour that has to read as 480 whatever stands on the line after
  // it. In the file a space in a key is written as %20.
  const std::string head = "[HKEY_CURRENT_USER]\nSoftware\\Halvek%20Software\\Zembrax9\\Settings\\IMAGE_HIGH=480\n";
  const std::string key = "Software\\Halvek%20Software\\Zembrax9\\Settings\\IMAGE_WIDE";
  // Typed values, a list, a key that has only a subkey, and texts that are no whole int. Each is
  // put in place of a good IMAGE_WIDE, and the reader must give the default 320 for all of them.
  const std::string lines[] = {
      key + "=@Variant(\\0\\0\\0\\f\\xff\\xff\\xff\\xf0)",
      key + "=@Variant(\\0\\0\\0\\n\\x7f\\xff\\xff\\xff)",
      key + "=@ByteArray(640)",
      key + "=@Rect(0 0 640 480)",
      key + "=@Invalid()",
      key + "=640, 480",
      key + "\\x=1",
      // Numbers that are no whole number: "1e308" read up to its "e" gave 1.
      key + "=1e308",
      key + "=1e-320",
      key + "=640px",
      key + "=",
  };
  const std::filesystem::path log = m_Dir / "log.txt";
  // The file is written directly here, so the folder that a settings write would have made has to
  // exist first.
  std::filesystem::create_directories(m_Dir / "not-yet");
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    WriteFileBytes(m_File, head + line + "\n");
    SetSettingsFilePath(m_File);  // what was logged is forgotten: a new file
    g_Logger.SetToFile(log.c_str(), true);
    // The second pass repeats the reads, so that the count of 1 below shows the report is not made
    // again.
    for (int start = 0; start < 2; ++start) {
      EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 320), 320);
      EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_HIGH", 9), 480);
    }
    g_Logger.ResetForTest();
    EXPECT_TRUE(Messages().Texts().empty());
    std::string logged = ReadFileBytes(log);
    // The same log file serves all the lines, so a count of 1 on each of them also relies on
    // SetToFile beginning the log afresh.
    EXPECT_EQ(CountOf(logged, "IMAGE_WIDE"), 1u) << logged;
    // A new value takes the damaged one's place.
    SetRegistryBaseAndSubIntValue(800, kBase, "IMAGE_WIDE");
    EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 320), 800);
    EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_HIGH", 9), 480);
  }
}

// The box names the settings file, as what it is, with the system's reason
// for it, whether one value or a batch wrote it.
TEST_F(Settings, AFileThatCannotBeWrittenIsReported) {
  // Folders cannot be created under /proc, not even by root, so the write fails whoever runs the
  // test. That is also why the expected reason is ENOENT.
  const std::string file = "/proc/zembrax-no-such-folder/Zembrax9.ini";
  SetSettingsFilePath(file);
  for (const bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "one value");
    Messages().Clear();
    if (batch) {
      // The batch writes when this block closes, so the message exists by the time the requests
      // are read below.
      const CSettingsBatch writes;
      SetRegistryBaseAndSubIntValue(3, kBase, "IMAGE_WIDE");
      SetRegistryBaseAndSubIntValue(4, kBase, "IMAGE_HIGH");
    } else {
      SetRegistryBaseAndSubIntValue(3, kBase, "IMAGE_WIDE");
    }
    auto r = Messages().Requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].caption, "SetRegistryStringValue");
    EXPECT_EQ(r[0].text, "RegSetValueEx failed:\nCannot write the settings file " + file + ":\n" +
                             WriteFailureReason(file, ENOENT));
    EXPECT_EQ(r[0].names, std::vector<std::string>{file});
    // The value that could not be stored is not kept in memory either: the read falls back to the
    // default 9.
    EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 9), 9);
  }
}

// A settings file in place whose folder could not be synced is said as
// written, with the sync's reason, whether one value or a batch wrote it;
// the value is kept.
TEST_F(Settings, ASettingsFileInPlaceWhoseFolderIsNotSyncedIsSaidAsWritten) {
  // The number picks the way of writing and is the value as well. It has to differ between the
  // rounds, because storing the same text again makes no write, and then no sync would fail.
  for (const int width : {4, 5}) {
    const bool batch = width == 5;
    SCOPED_TRACE(batch ? "batch" : "one value");
    Messages().Clear();
    AtomicFileTestHooks::FailNextSync("folder", "Zembrax9.ini", EIO);
    {
      // The optional lets one block serve both ways: a batch is open only if emplaced, and it
      // ends, and writes, at the closing brace before the messages are read.
      std::optional<CSettingsBatch> open;
      if (batch) open.emplace();
      SetRegistryBaseAndSubIntValue(width, kBase, "IMAGE_WIDE");
    }
    AtomicFileTestHooks::FailNextSync("", "", 0);
    const auto r = Messages().Requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text, WrittenNotSyncedText(m_File, EIO));
    EXPECT_EQ(r[0].names, std::vector<std::string>{m_File});
    EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 9), width);
  }
}

TEST_F(Settings, ALineThatHoldsNoSettingIsDroppedByTheNextWriteWithoutAnError) {
  SetRegistryBaseAndSubIntValue(640, kBase, "IMAGE_WIDE");
  // The second line is a byte that can never occur in UTF-8, so the reader must also get past text
  // it cannot decode.
  for (const char* junk : {"not a setting\n", "\xFF\n"}) {
    SCOPED_TRACE(junk);
    // The junk goes to the very top, ahead of any section header, and the settings below it must
    // still be found.
    WriteFileBytes(m_File, junk + ReadFileBytes(m_File));
    Messages().Clear();
    EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 9), 640);
    SetRegistryBaseAndSubIntValue(480, kBase, "IMAGE_HIGH");
    EXPECT_TRUE(Messages().Texts().empty());
    EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_HIGH", 9), 480);
    EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 9), 640);
    EXPECT_EQ(ReadFileBytes(m_File).find(junk), std::string::npos);
    // Sets the value back so that the next round's 480 is a change. Storing 480 over 480 would
    // write nothing, and the second junk line would stay in the file.
    SetRegistryBaseAndSubIntValue(0, kBase, "IMAGE_HIGH");
  }
}

TEST_F(Settings, AnOverlongLineIsSkippedAndLoggedOnce) {
  SetRegistryBaseAndSubIntValue(640, kBase, "IMAGE_WIDE");
  // The value alone is as long as the limit, so the name before it takes the line over. The line
  // is well formed otherwise, which leaves its length as the reason to skip it.
  const std::string longLine = "Software\\Halvek%20Software\\Zembrax9\\Settings\\IMAGE_HIGH=" +
                               std::string(kMaxSettingsLineBytes, '7') + "\n";
  WriteFileBytes(m_File, ReadFileBytes(m_File) + longLine);
  const std::filesystem::path log = m_Dir / "log.txt";
  g_Logger.SetToFile(log.c_str(), true);
  EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_HIGH", 9), 9);
  EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 9), 640);
  // Writing a different setting rebuilds the file, and the skipped line is gone from it
  // afterwards.
  SetRegistryBaseAndSubIntValue(800, kBase, "IMAGE_WIDE");
  g_Logger.ResetForTest();
  EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 9), 800);
  EXPECT_EQ(ReadFileBytes(m_File).find(longLine), std::string::npos);
  EXPECT_TRUE(Messages().Texts().empty());
  // Two reads and a write met the overlong line, yet it is logged once.
  EXPECT_EQ(CountOf(ReadFileBytes(log), "has 1 line longer than 16384 bytes: it is skipped."), 1u)
      << ReadFileBytes(log);
}

TEST_F(Settings, AnOversizedFileIsNeitherReadNorWrittenAndTheUserIsTold) {
  SetRegistryBaseAndSubIntValue(640, kBase, "IMAGE_WIDE");
  // Reads the value while the file is still small. The default returned later then shows that a
  // value known from before is not served once the file has grown too large.
  ASSERT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 9), 640);
  // Padded past the limit with keys of no use: the stored value is no
  // longer read, and nothing is written over the file.
  std::string text = ReadFileBytes(m_File) + "[Junk]\n";
  // Adds lines until the size is past the limit, since a file of exactly the limit would still
  // leave this loop running.
  for (int i = 0; text.size() <= static_cast<std::size_t>(kMaxSettingsFileBytes); ++i) {
    text += "key" + std::to_string(i) + "=value\n";
  }
  WriteFileBytes(m_File, text);
  Messages().Clear();
  EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_WIDE", 9), 9);
  SetRegistryBaseAndSubIntValue(800, kBase, "IMAGE_HIGH");
  EXPECT_EQ(GetRegistryBaseAndSubIntValue(kBase, "IMAGE_HIGH", 9), 9);
  // The file must be the same byte for byte. Rewriting a file that was not read would lose all it
  // held.
  EXPECT_EQ(ReadFileBytes(m_File), text);
  const auto shown = Messages().Requests();
  // A read, a write and another read ran into the limit, but the user gets one box for them.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("more than the 1048576 bytes a settings file may have"), std::string::npos)
      << shown[0].text;
  Messages().Clear();
}

namespace {

// A settings file as the program wrote it before it had its own writer.
const char kEarlierFile[] = R"([General]
HKEY_CURRENT_USER=five

[HKEY_CURRENT_USER]
Software\Halvek%20Software\Zembrax9\DEF_CM_PAGE_WIDTH=21.5899999999999998578914528479799628257751
Software\Halvek%20Software\Zembrax9\IMAGE_WIDE=640
Software\Halvek%20Software\Zembrax9\IMAGE_WRITE_DIR=/home/anna/My Pictures
Software\Halvek%20Software\Zembrax9\LOGGING=1
Software\Halvek%20Software\Zembrax9\M%FCller%20%U20AC%3B%3D%2C%22%5Bx%5D=three
Software\Halvek%20Software\Zembrax9\a%25252Fb=two
Software\Halvek%20Software\Zembrax9\a%252Fb=one
Software\Halvek%20Software\Zembrax9\at=@@ByteArray(x)
Software\Halvek%20Software\Zembrax9\backslash=C:\\dir\\file
Software\Halvek%20Software\Zembrax9\comma="a, b"
Software\Halvek%20Software\Zembrax9\control=tab\there\nline\x1\x61\x1f
Software\Halvek%20Software\Zembrax9\empty=
Software\Halvek%20Software\Zembrax9\equals="k=v"
Software\Halvek%20Software\Zembrax9\misc=#hash [br] 'single'
Software\Halvek%20Software\Zembrax9\nonascii=M)"
                            "\xC3\xBC"
                            R"(ller )"
                            "\xE2\x82\xAC"
                            R"( 100%
Software\Halvek%20Software\Zembrax9\quotes=say \"hi\"
Software\Halvek%20Software\Zembrax9\semicolon="x;y"
Software\Halvek%20Software\Zembrax9\spaces="  padded  "

[HKEY_LOCAL_MACHINE]
Software\Other=four

[HKEY_USERS]
x\y=six
)";

struct StoredCase {
  // Used as the name after kEarlierBase, for instance "IMAGE_WIDE".
  const char* path;   // the full path of the value
  const char* value;  // its text
  // Starts at "Zembrax9\"; the test puts the section header and the start of the key in front of
  // it.
  const char* line;   // its line in the file
};

// Has no "Settings" part, unlike kBase, so it matches the keys in kEarlierFile.
const char* const kEarlierBase = "HKEY_CURRENT_USER\\Software\\Halvek Software\\Zembrax9\\";

// A slash in a name is escaped twice: "a/b" becomes "a%2Fb" and then "a%252Fb", while a name that
// is "a%2Fb" to begin with ends as "a%25252Fb", so the two stay apart. In values, outer spaces,
// commas, semicolons and equals signs bring quotes, and a leading @ is doubled. After \x1 the
// letter a is written as \x61, as it would otherwise be read as part of the hex number.
const StoredCase kStored[] = {
    {"DEF_CM_PAGE_WIDTH", "21.5899999999999998578914528479799628257751",
     "Zembrax9\\DEF_CM_PAGE_WIDTH=21.5899999999999998578914528479799628257751"},
    {"IMAGE_WIDE", "640", "Zembrax9\\IMAGE_WIDE=640"},
    {"IMAGE_WRITE_DIR", "/home/anna/My Pictures", "Zembrax9\\IMAGE_WRITE_DIR=/home/anna/My Pictures"},
    {"M\xC3\xBCller \xE2\x82\xAC;=,\"[x]", "three", "Zembrax9\\M%FCller%20%U20AC%3B%3D%2C%22%5Bx%5D=three"},
    {"a%2Fb", "two", "Zembrax9\\a%25252Fb=two"},
    {"a/b", "one", "Zembrax9\\a%252Fb=one"},
    {"at", "@ByteArray(x)", "Zembrax9\\at=@@ByteArray(x)"},
    {"backslash", "C:\\dir\\file", "Zembrax9\\backslash=C:\\\\dir\\\\file"},
    {"comma", "a, b", "Zembrax9\\comma=\"a, b\""},
    {"control", "tab\there\nline\x01" "a\x1f", "Zembrax9\\control=tab\\there\\nline\\x1\\x61\\x1f"},
    {"empty", "", "Zembrax9\\empty=\n"},
    {"equals", "k=v", "Zembrax9\\equals=\"k=v\""},
    {"misc", "#hash [br] 'single'", "Zembrax9\\misc=#hash [br] 'single'"},
    {"nonascii", "M\xC3\xBCller \xE2\x82\xAC 100%", "Zembrax9\\nonascii=M\xC3\xBCller \xE2\x82\xAC 100%"},
    {"quotes", "say \"hi\"", "Zembrax9\\quotes=say \\\"hi\\\""},
    {"semicolon", "x;y", "Zembrax9\\semicolon=\"x;y\""},
    {"spaces", "  padded  ", "Zembrax9\\spaces=\"  padded  \""},
};

}  // namespace

TEST_F(Settings, AFileWrittenEarlierReadsBackTheSameAndItsLinesAreWrittenAlike) {
  std::filesystem::create_directories(m_Dir / "not-yet");
  WriteFileBytes(m_File, kEarlierFile);
  for (const auto& c : kStored) {
    SCOPED_TRACE(c.path);
    std::string back;
    EXPECT_TRUE(GetRegistryBaseAndSubCStringValue(back, kEarlierBase, c.path, "default"));
    EXPECT_EQ(back, c.value);
  }
  std::string out;
  EXPECT_TRUE(GetRegistryStringValue(out, "HKEY_LOCAL_MACHINE\\Software\\Other\\"));
  EXPECT_EQ(out, "four");
  // A root's own value has no key below the root, so the file keeps it under [General] with the
  // root's name as the key.
  EXPECT_TRUE(GetRegistryStringValue(out, "HKEY_CURRENT_USER\\"));
  EXPECT_EQ(out, "five");
  // The path has two backslashes between x and y, and still finds the entry stored as x\y.
  EXPECT_TRUE(GetRegistryStringValue(out, "HKEY_USERS\\x\\\\y\\"));
  EXPECT_EQ(out, "six");

  // A value written into it keeps every line it held.
  SetRegistryBaseAndSubIntValue(800, kEarlierBase, "IMAGE_HIGH");
  std::string text = ReadFileBytes(m_File);
  EXPECT_EQ(text.find("IMAGE_WIDE=640\n"), text.find("IMAGE_WIDE"));
  // Cutting out the one added line has to give back the earlier file exactly, so order, spacing
  // and escapes of the other lines must survive the rewrite.
  text.erase(text.find("Software\\Halvek%20Software\\Zembrax9\\IMAGE_HIGH=800\n"),
             std::strlen("Software\\Halvek%20Software\\Zembrax9\\IMAGE_HIGH=800\n"));
  EXPECT_EQ(text, kEarlierFile);

  // Each value is written as the line it had.
  for (const auto& c : kStored) {
    SCOPED_TRACE(c.path);
    // With the file gone, the value is written into a new one that holds nothing else. That is why
    // its line can be expected right after the section header.
    std::filesystem::remove(m_File);
    SetRegistryBaseAndSubValue(c.value, kEarlierBase, c.path);
    EXPECT_NE(ReadFileBytes(m_File).find(std::string("[HKEY_CURRENT_USER]\nSoftware\\Halvek%20Software\\") + c.line),
              std::string::npos)
        << ReadFileBytes(m_File);
  }
  EXPECT_TRUE(Messages().Texts().empty());
}
