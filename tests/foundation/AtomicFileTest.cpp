#include "foundation/AtomicFile.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FolderEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

unsigned ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// The error number of a write that failed; 0 for one in place.
int Write(const fs::path& path, const std::string& text) {
  return WriteFileAtomically(path, text.data(), text.size()).Error();
}

// Gives up the super-user's rights to read and search every file, for the
// rest of the process (a child's): a folder's mode then holds for it too.
// True when they are gone (or were never had).
bool DropReadAnyFile() {
  if (::geteuid() != 0) return true;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  const unsigned drop = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
  data[0].effective &= ~drop;
  data[0].permitted &= ~drop;
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

TEST(AtomicFile, ReplacedFilesKeepTheirPermissionsAndNewOnesFollowTheUmask) {
  TempDir dir;
  const mode_t oldMask = ::umask(022);
  ASSERT_EQ(Write(dir / "new.txt", "one"), 0);
  EXPECT_EQ(ModeOf(dir / "new.txt"), 0644u);
  for (unsigned mode : {0600u, 0640u, 0755u}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod((dir / "new.txt").c_str(), mode), 0);
    ASSERT_EQ(Write(dir / "new.txt", "two"), 0);
    EXPECT_EQ(ModeOf(dir / "new.txt"), mode);
    EXPECT_EQ(ReadFileBytes(dir / "new.txt"), "two");
  }
  ::umask(oldMask);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"new.txt"});
}

TEST(AtomicFile, ASymbolicLinkIsFollowedAndStaysALink) {
  TempDir dir;
  fs::create_directory(dir / "real");
  WriteFileBytes(dir / "real" / "target.png", "old");
  ASSERT_EQ(::chmod((dir / "real" / "target.png").c_str(), 0600), 0);
  fs::create_symlink(dir / "real" / "target.png", dir / "link.png");
  // A chain of two links too.
  fs::create_symlink(dir / "link.png", dir / "link2.png");
  ASSERT_EQ(Write(dir / "link2.png", "new"), 0);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.png")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link2.png")));
  EXPECT_EQ(ReadFileBytes(dir / "real" / "target.png"), "new");
  EXPECT_EQ(ModeOf(dir / "real" / "target.png"), 0600u);
  EXPECT_EQ(FolderEntries(dir / "real"), std::vector<std::string>{"target.png"});
  // A dangling link makes the file it names.
  fs::create_symlink(dir / "real" / "later.png", dir / "dangling.png");
  ASSERT_EQ(Write(dir / "dangling.png", "made"), 0);
  EXPECT_EQ(ReadFileBytes(dir / "real" / "later.png"), "made");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "dangling.png")));
}

TEST(AtomicFile, FailuresLeaveTheTargetAndNothingBesideIt) {
  TempDir dir;
  WriteFileBytes(dir / "kept.txt", "kept");
  for (int err : {ENOSPC, EIO}) {
    SCOPED_TRACE(err);
    AtomicFileTestHooks::FailNextCommit(err);
    EXPECT_EQ(Write(dir / "kept.txt", "lost"), err);
    EXPECT_EQ(ReadFileBytes(dir / "kept.txt"), "kept");
  }
  // Targets that are not regular files are refused before anything is made.
  fs::create_directory(dir / "folder");
  EXPECT_EQ(Write(dir / "folder", "x"), EISDIR);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(Write(dir / "fifo", "x"), EINVAL);
  EXPECT_EQ(Write(dir / "no" / "such.txt", "x"), ENOENT);
  // A loop of links, as the system refuses it; the links stay.
  fs::create_symlink("b.png", dir / "a.png");
  fs::create_symlink("a.png", dir / "b.png");
  EXPECT_EQ(Write(dir / "a.png", "x"), ELOOP);
  EXPECT_EQ(fs::read_symlink(dir / "a.png"), "b.png");
  EXPECT_EQ(fs::read_symlink(dir / "b.png"), "a.png");
  fs::remove(dir / "a.png");
  fs::remove(dir / "b.png");
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"fifo", "folder", "kept.txt"}));
  // A writer dropped before its commit leaves the target as it was.
  {
    CAtomicFileWriter writer;
    ASSERT_EQ(writer.Open(dir / "kept.txt"), 0);
    std::fputs("half", writer.File());
  }
  EXPECT_EQ(ReadFileBytes(dir / "kept.txt"), "kept");
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"fifo", "folder", "kept.txt"}));
}

// A save killed half-way leaves its temporary file beside the target; the
// first save of a run into that folder removes such files whose writer's lock
// it can take, whatever their target. It leaves every name without the
// writer's mark (a person's files among them), files that are not regular,
// and the temporary file of a writer still at work in another process.
TEST(AtomicFile, TheFirstSaveIntoAFolderRemovesOnlyTheLeftoversOfEndedSaves) {
  TempDir dir;
  const std::vector<std::string> stale = {".pic.png.zembrax-0123456789abcdef.part",
                                          ".other.png.zembrax-fedcba9876543210.part"};
  const std::vector<std::string> kept = {
      ".report.2023-12.part",  // a person's
      ".budget.v2.1999-1.part",
      ".x.12345678-0.part",
      ".pic.png.zembrax-0123456789ABCDEF.part",  // not the mark
      ".pic.png.zembrax-0123456789abcde.part",
      ".pic.png.zembrax-0123456789abcdef.swap",
      "pic.png.zembrax-0123456789abcdef.part",
      ".zembrax-0123456789abcdef.part",
  };
  for (const auto* names : {&stale, &kept})
    for (const std::string& name : *names) WriteFileBytes(dir / name, "half");
  const std::vector<std::string> notFiles = {".dir.zembrax-0000000000000000.part", ".fifo.zembrax-1111111111111111.part",
                                             ".link.zembrax-2222222222222222.part"};
  fs::create_directory(dir / notFiles[0]);
  ASSERT_EQ(::mkfifo((dir / notFiles[1]).c_str(), 0600), 0);
  fs::create_symlink(dir / ".report.2023-12.part", dir / notFiles[2]);

  // A save under way in another process (as one in another process
  // namespace, or on another host, would be): its temporary file is locked.
  int ready[2];
  int go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    ::close(go[1]);
    CAtomicFileWriter writer;
    char c = writer.Open(dir / "live.png") == 0 ? 'y' : 'n';
    std::fputs("live", writer.File());
    if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 0) ::_exit(3);
    ::_exit(writer.Commit().Written() ? 0 : 2);
  }
  ::close(ready[1]);
  ::close(go[0]);
  char opened = 0;
  ASSERT_EQ(::read(ready[0], &opened, 1), 1);
  ASSERT_EQ(opened, 'y');
  ::close(ready[0]);
  std::string live;
  for (const std::string& name : FolderEntries(dir.Path()))
    if (name.rfind(".live.png.", 0) == 0) live = name;
  ASSERT_FALSE(live.empty());

  ASSERT_EQ(Write(dir / "pic.png", "whole"), 0);
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), notFiles.begin(), notFiles.end());
  expected.push_back(live);
  expected.push_back("pic.png");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(dir.Path()), expected);
  EXPECT_EQ(ReadFileBytes(dir / "pic.png"), "whole");

  ::close(go[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFileBytes(dir / "live.png"), "live");

  // The folder is looked through once a run: a leftover made since stays.
  WriteFileBytes(dir / stale[0], "half");
  ASSERT_EQ(Write(dir / "pic.png", "again"), 0);
  EXPECT_TRUE(fs::exists(dir / stale[0]));
}

// Every name the system allows can be written: the temporary name beside a
// long one is cut (never inside a character) to fit the limit of a name, and
// the leftover of a killed save to a long name goes at the next run's save.
TEST(AtomicFile, EveryNameTheSystemAllowsIsWritten) {
  std::string umlauts;
  for (int i = 0; i < 125; ++i) umlauts += "\xC3\xA4";
  const std::string names[] = {std::string(223, 'n') + ".png", std::string(224, 'n') + ".png",
                               std::string(240, 'n') + ".png", std::string(251, 'n') + ".eps", umlauts + ".png"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    // The temporary file while the save is under way: its name fits, and a
    // cut name is still whole characters.
    std::string temp;
    {
      TempDir dir;
      CAtomicFileWriter writer;
      ASSERT_EQ(writer.Open(dir / name), 0);
      const std::vector<std::string> during = FolderEntries(dir.Path());
      ASSERT_EQ(during.size(), 1u);
      temp = during[0];
    }
    EXPECT_LE(temp.size(), 255u);
    EXPECT_EQ(std::count(temp.begin(), temp.end(), '\xC3'), std::count(temp.begin(), temp.end(), '\xA4')) << temp;

    // A temporary name of the same target, as a killed save left it, in a
    // folder this run has not written into yet.
    TempDir dir;
    const std::string digits = ".zembrax-0123456789abcdef.part";
    ASSERT_GT(temp.size(), digits.size());
    const std::string stale = temp.substr(0, temp.size() - digits.size()) + digits;
    WriteFileBytes(dir / stale, "half");
    ASSERT_EQ(Write(dir / name, "whole"), 0);
    EXPECT_EQ(ReadFileBytes(dir / name), "whole");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{name});
  }
}

// A held target: a writer for it writes into a file without a name (nothing
// under the target's name nor beside it until the holder commits), and the
// holder writes the bytes in place as any save, permissions kept; bytes the
// holder never commits leave nothing.
TEST(AtomicFile, AHeldFileReplacesItsTargetOnlyWhenItsHolderCommits) {
  TempDir dir;
  WriteFileBytes(dir / "out.eps", "old");
  ASSERT_EQ(::chmod((dir / "out.eps").c_str(), 0640), 0);
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit);
    CHeldCommit held(dir / "out.eps");
    EXPECT_FALSE(held.Ready());
    CAtomicFileWriter writer;
    ASSERT_EQ(writer.Open(dir / "out.eps"), 0);
    std::fputs("drawn", writer.File());
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"out.eps"});
    ASSERT_EQ(writer.Commit().Error(), 0);
    EXPECT_TRUE(held.Ready());
    EXPECT_EQ(ReadFileBytes(dir / "out.eps"), "old");
    if (commit) {
      EXPECT_EQ(held.Commit().Error(), 0);
    }
  }
  EXPECT_EQ(ReadFileBytes(dir / "out.eps"), "drawn");
  EXPECT_EQ(ModeOf(dir / "out.eps"), 0640u);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"out.eps"});
  // Nothing committed by a writer: nothing to write.
  CHeldCommit idle(dir / "out.eps");
  EXPECT_EQ(idle.Commit().Error(), ENOENT);
  // Once let go, a writer replaces the target itself.
  ASSERT_EQ(Write(dir / "out.eps", "direct"), 0);
  EXPECT_EQ(ReadFileBytes(dir / "out.eps"), "direct");
}

// A guard keeps every writer off the files it names, however the name written
// has come to reach one: through a link already there as the file is opened,
// or one made while it is written (the rename would then put the file in
// place of the link, which the guard refuses as well). The file kept and the
// link are left as they were, nothing is left beside them, and the reason is
// the guard's. A held file's writer is held by the name the holder was
// given, also once that name is made a link elsewhere.
TEST(AtomicFile, AGuardKeepsEveryWriterOffTheFilesItNamesWhateverTheNameBecomes) {
  TempDir dir;
  const fs::path kept = dir / "kept.png";
  WriteFileBytes(kept, "read");
  const CFileKey keptKey(kept);
  std::vector<std::string> asked;
  const CWriteGuard guard([&](const fs::path& name, const CFileKey& file) {
    asked.push_back(name.filename().string());
    return file.SameAs(keptKey) ? "it is read" : "";
  });
  const auto tidy = [&] {
    EXPECT_EQ(ReadFileBytes(kept), "read");
    EXPECT_TRUE(fs::is_symlink(dir / "out.png"));
    fs::remove(dir / "out.png");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"kept.png"});
  };

  // Linked before the writer opens it.
  fs::create_symlink(kept, dir / "out.png");
  EXPECT_EQ(Write(dir / "out.png", "drawn"), kWriteRefused);
  EXPECT_EQ(CannotWriteText(dir / "out.png", kWriteRefused), "Cannot write " + (dir / "out.png").string() + ":\nit is read");
  EXPECT_EQ(guard.Refusal(), "it is read");
  tidy();

  // Linked between the opening and the rename.
  {
    CAtomicFileWriter writer;
    ASSERT_EQ(writer.Open(dir / "out.png"), 0);
    std::fputs("drawn", writer.File());
    fs::create_symlink(kept, dir / "out.png");
    EXPECT_EQ(writer.Commit().Error(), kWriteRefused);
  }
  tidy();

  // A file held for its holder: the drawing's writer is held by name however
  // the name has come to reach the file kept, and the holder's own writer is
  // refused.
  {
    CHeldCommit held(dir / "out.png");
    WriteFileBytes(dir / "elsewhere.png", "other");
    fs::create_symlink(dir / "elsewhere.png", dir / "out.png");
    CAtomicFileWriter drawing;
    ASSERT_EQ(drawing.Open(dir / "out.png"), 0);
    std::fputs("drawn", drawing.File());
    ASSERT_EQ(drawing.Commit().Error(), 0);
    EXPECT_TRUE(held.Ready()) << "kept for the holder, not renamed in place of the file linked";
    EXPECT_EQ(ReadFileBytes(dir / "elsewhere.png"), "other");
    fs::remove(dir / "out.png");
    fs::create_symlink(kept, dir / "out.png");
    CAtomicFileWriter late;
    EXPECT_EQ(late.Open(dir / "out.png"), kWriteRefused);
    EXPECT_EQ(held.Commit().Error(), kWriteRefused);
    fs::remove(dir / "elsewhere.png");
  }
  tidy();

  // Files the guard does not name are written, and asked about by the name
  // given to the writer.
  asked.clear();
  EXPECT_EQ(Write(dir / "other.png", "drawn"), 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"other.png", "other.png"}));
  EXPECT_EQ(ReadFileBytes(dir / "other.png"), "drawn");
}

// The process's default guard is asked by every writer given none: a write
// of a file it names is refused whichever way it is written (a held one as
// its holder puts it in place), unless the writer is told None; a guard made
// for one save has its say first.
TEST(AtomicFile, TheDefaultGuardKeepsEveryWriterNotToldNoneOffTheFilesItNames) {
  TempDir dir;
  const fs::path kept = dir / "kept.tpr";
  WriteFileBytes(kept, "read");
  const CFileKey keptKey(kept);
  CWriteGuard::SetDefault([&](const fs::path&, const CFileKey& file) {
    return file.SameAs(keptKey) ? "it is read by default" : "";
  });
  struct ClearDefault {
    ~ClearDefault() { CWriteGuard::SetDefault(nullptr); }
  } clear;

  EXPECT_EQ(Write(kept, "saved"), kWriteRefused);
  EXPECT_EQ(CannotWriteText(kept, kWriteRefused), "Cannot write " + kept.string() + ":\nit is read by default");
  {
    CAtomicFileWriter writer;
    EXPECT_EQ(writer.Open(kept), kWriteRefused);
  }
  {
    // Linked between the opening and the rename.
    CAtomicFileWriter writer;
    ASSERT_EQ(writer.Open(dir / "out.tpr"), 0);
    std::fputs("saved", writer.File());
    fs::create_symlink(kept, dir / "out.tpr");
    EXPECT_EQ(writer.Commit().Error(), kWriteRefused);
    fs::remove(dir / "out.tpr");
  }
  {
    // A held writer (a drawing's PostScript, written on the drawing thread)
    // puts nothing in place itself: the default guard is asked as the holder
    // puts the bytes in place.
    CHeldCommit held(kept);
    CAtomicFileWriter drawing;
    ASSERT_EQ(drawing.Open(kept), 0);
    std::fputs("drawn", drawing.File());
    EXPECT_EQ(drawing.Commit().Error(), 0);
    EXPECT_EQ(held.Commit().Error(), kWriteRefused);
  }
  {
    const CWriteGuard own([&](const fs::path&, const CFileKey& file) { return file.SameAs(keptKey) ? "its own words" : ""; });
    EXPECT_EQ(Write(kept, "saved"), kWriteRefused);
    EXPECT_EQ(WriteFailureReason(kept, kWriteRefused), "its own words");
  }
  EXPECT_EQ(ReadFileBytes(kept), "read");
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"kept.tpr"});

  // Told None, the writer writes it; other files are written as ever.
  const std::string text = "settings";
  EXPECT_TRUE(WriteFileAtomically(kept, text.data(), text.size(), CWriteGuard::None("a file no picture reads")).Written());
  EXPECT_EQ(ReadFileBytes(kept), "settings");
  {
    CAtomicFileWriter writer;
    ASSERT_EQ(writer.Open(kept, CWriteGuard::None("a file no picture reads")), 0);
    std::fputs("again", writer.File());
    EXPECT_EQ(writer.Commit().Error(), 0);
  }
  EXPECT_EQ(ReadFileBytes(kept), "again");
  EXPECT_EQ(Write(dir / "other.tpr", "saved"), 0);
  EXPECT_EQ(ReadFileBytes(dir / "other.tpr"), "saved");
}

// The writer opens its target's folder once and works within it: a folder
// swapped for a link to another folder at any step after it was opened
// never moves the write there (the file lands in the folder opened, under
// its new name), and nothing is left beside either. Swapped before, the name
// given leads to the other folder, whose file the guard keeps.
TEST(AtomicFile, TheWriterKeepsToTheFolderItOpenedWhateverItsNameBecomes) {
  const char* const steps[] = {"resolved", "folder opened", "temporary file made", "written", "checked"};
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    TempDir dir;
    fs::create_directory(dir / "out");
    fs::create_directory(dir / "read");
    WriteFileBytes(dir / "out" / "pic.png", "old");
    WriteFileBytes(dir / "read" / "pic.png", "read");
    const CFileKey readKey(dir / "read" / "pic.png");
    const CWriteGuard guard([&](const fs::path&, const CFileKey& file) { return file.SameAs(readKey) ? "it is read" : ""; });
    bool swapped = false;
    AtomicFileTestHooks::SetStepHook([&](const char* at) {
      if (swapped || std::string(at) != step) return;
      swapped = true;
      fs::rename(dir / "out", dir / "moved");
      fs::create_directory_symlink(dir / "read", dir / "out");
    });
    const int result = Write(dir / "out" / "pic.png", "new");
    AtomicFileTestHooks::SetStepHook({});
    EXPECT_TRUE(swapped);
    const bool beforeOpening = std::string(step) == "resolved";
    EXPECT_EQ(result, beforeOpening ? kWriteRefused : 0);
    EXPECT_EQ(ReadFileBytes(dir / "moved" / "pic.png"), beforeOpening ? "old" : "new");
    EXPECT_EQ(ReadFileBytes(dir / "read" / "pic.png"), "read");
    EXPECT_EQ(FolderEntries(dir / "moved"), std::vector<std::string>{"pic.png"});
    EXPECT_EQ(FolderEntries(dir / "read"), std::vector<std::string>{"pic.png"});
  }
}

// The rename at the end of a write never takes a file moved onto the name
// after the last check (by another process, at the last moment): a file the
// guard keeps stays whole under the name and the write is refused, whether a
// file was there to be replaced or none; any other file is replaced. Nothing
// is left beside either.
TEST(AtomicFile, AFileMovedOntoTheNameAtTheLastMomentIsReplacedOnlyWhenItMayBe) {
  struct Case {
    bool targetThere;
    const char* moved;  // "read": the file kept; "other": a file that may be written; or "folder"
    int result;
    const char* after;  // the bytes under the name after the write
  };
  const Case cases[] = {
      {false, "read", kWriteRefused, "read"}, {true, "read", kWriteRefused, "read"},
      {false, "other", 0, "new"},             {true, "other", 0, "new"},
      {false, "folder", EISDIR, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.moved) + (c.targetThere ? ", replacing" : ", new"));
    TempDir dir;
    const fs::path out = dir / "out.png";
    if (c.targetThere) WriteFileBytes(out, "old");
    WriteFileBytes(dir / "read.png", "read");
    WriteFileBytes(dir / "other.png", "other");
    fs::create_directory(dir / "folder");
    const CFileKey readKey(dir / "read.png");
    const CWriteGuard guard([&](const fs::path&, const CFileKey& file) { return file.SameAs(readKey) ? "it is read" : ""; });
    const std::string movedFrom = std::string(c.moved) == "folder" ? "folder" : std::string(c.moved) + ".png";
    bool moved = false;
    AtomicFileTestHooks::SetStepHook([&](const char* step) {
      if (moved || std::string(step) != "checked") return;
      moved = true;
      fs::rename(dir / movedFrom, out);
    });
    const int result = Write(out, "new");
    AtomicFileTestHooks::SetStepHook({});
    EXPECT_TRUE(moved);
    EXPECT_EQ(result, c.result);
    if (c.after != nullptr) {
      EXPECT_EQ(ReadFileBytes(out), c.after);
    } else {
      EXPECT_TRUE(fs::is_directory(out));
    }
    // What was moved is under the name now, and nowhere else.
    std::vector<std::string> expected = {"folder", "other.png", "out.png", "read.png"};
    expected.erase(std::find(expected.begin(), expected.end(), movedFrom));
    EXPECT_EQ(FolderEntries(dir.Path()), expected);
  }
}

// A write is on the disk once it says so: the file is synced before the
// rename and its folder after it, also in a folder held for a run. A sync
// that fails is said as what is on the disk: the file's own leaves the
// target as it was; the folder's leaves the new file in place, said as
// written but not sure to outlast a power loss. Nothing is left beside it.
TEST(AtomicFile, AFailedSyncIsSaidAsWhatIsOnTheDisk) {
  TempDir dir;
  const fs::path target = dir / "pic.png";
  for (const bool held : {false, true}) {
    for (const char* which : {"file", "folder"}) {
      for (const char* before : {"", "old"}) {
        SCOPED_TRACE(std::string(which) + (held ? " held" : "") + (*before != '\0' ? " over a file" : ""));
        const bool inPlace = std::string(which) == "folder";
        if (*before != '\0') WriteFileBytes(target, before);
        std::optional<CHeldFolder> folder;
        if (held) folder.emplace(dir.Path());
        AtomicFileTestHooks::FailNextSync(which, "pic", EIO);
        const CWriteOutcome result = WriteFileAtomically(target, "new", 3);
        AtomicFileTestHooks::FailNextSync("", "", 0);
        folder.reset();
        EXPECT_EQ(result, inPlace ? CWriteOutcome::InPlaceNotSynced(EIO) : CWriteOutcome::Failed(EIO));
        EXPECT_EQ(result.InPlace(), inPlace);
        EXPECT_FALSE(result.Written());
        EXPECT_EQ(result.SyncError(), inPlace ? EIO : 0);
        EXPECT_EQ(result.Error(), inPlace ? 0 : EIO);
        if (inPlace || *before != '\0') {
          EXPECT_EQ(ReadFileBytes(target), inPlace ? "new" : before);
          EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"pic.png"});
        } else {
          EXPECT_TRUE(FolderEntries(dir.Path()).empty());
        }
        EXPECT_EQ(CannotWriteText(target, result),
                  inPlace ? target.string() +
                                " is written, but its folder could not be synced (it may not outlast a power loss):\n" +
                                std::strerror(EIO)
                          : "Cannot write " + target.string() + ":\n" + std::strerror(EIO));
        fs::remove(target);
      }
    }
  }
  // Both syncs are asked for: a write that syncs fine says nothing else.
  AtomicFileTestHooks::FailNextSync("folder", "other", EIO);
  EXPECT_EQ(WriteFileAtomically(target, "new", 3), CWriteOutcome());
  AtomicFileTestHooks::FailNextSync("", "", 0);
}

// A folder the user may write and search but not list: a run holds it and
// writes into it all the same, as a single write does; only its folder
// cannot be synced. Tried in a child without the super-user's right to
// read every folder.
TEST(AtomicFile, AFolderThatCannotBeListedIsWrittenInto) {
  TempDir dir;
  const fs::path folder = dir / "wonly";
  fs::create_directory(folder);
  ASSERT_EQ(::chmod(folder.c_str(), 0311), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!DropReadAnyFile()) ::_exit(2);
    // The folder is truly not to be listed here.
    if (::access(folder.c_str(), R_OK) == 0) ::_exit(3);
    if (Write(folder / "a.png", "a") != 0) ::_exit(4);
    const CHeldFolder held(folder);
    if (held.Error() != 0) ::_exit(5);
    if (Write(folder / "b.png", "b") != 0 || Write(folder / "c.png", "c") != 0) ::_exit(6);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(folder.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "runs as root and cannot give up reading every folder";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the folder could be listed; 4: a single write failed; 5: the folder "
                                       "could not be held; 6: a write into the held folder failed";
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"a.png", "b.png", "c.png"}));
  EXPECT_EQ(ReadFileBytes(folder / "c.png"), "c");
}

// A folder held for a run takes every file written by a name in it, also
// once the name is moved away and made a link to another folder; the files
// of the run never split. A name the writer is given in another spelling of
// the folder ("out/./x", "out//x") is in it too; a link in it is followed,
// as every link is. Once the hold ends, names are followed as they are.
TEST(AtomicFile, AHeldFolderTakesEveryFileOfItsNameWhateverTheNameBecomes) {
  TempDir dir;
  fs::create_directory(dir / "out");
  fs::create_directory(dir / "other");
  const fs::path out = dir / "out";
  {
    const CHeldFolder held(out);
    ASSERT_EQ(held.Error(), 0);
    EXPECT_EQ(Write(out / "a.png", "a"), 0);
    fs::create_symlink(dir / "other" / "e.png", out / "e.png");
    EXPECT_EQ(Write(out / "e.png", "e"), 0);
    EXPECT_EQ(ReadFileBytes(dir / "other" / "e.png"), "e");
    fs::remove(dir / "other" / "e.png");
    EXPECT_TRUE(held.StillNamed());
    fs::rename(out, dir / "moved");
    fs::create_directory_symlink(dir / "other", out);
    EXPECT_FALSE(held.StillNamed());
    EXPECT_EQ(held.WhereNow(), fs::canonical(dir / "moved").string());
    EXPECT_EQ(Write(out / "b.png", "b"), 0);
    EXPECT_EQ(Write(dir.Path().string() + "/out/./c.png", "c"), 0);
    EXPECT_EQ(Write(dir.Path().string() + "/out//d.png", "d"), 0);
    EXPECT_EQ(FolderEntries(dir / "other"), std::vector<std::string>{});
    EXPECT_EQ(FolderEntries(dir / "moved"), (std::vector<std::string>{"a.png", "b.png", "c.png", "d.png", "e.png"}));
    EXPECT_EQ(ReadFileBytes(dir / "moved" / "b.png"), "b");
    EXPECT_TRUE(fs::is_symlink(dir / "moved" / "e.png"));
  }
  EXPECT_EQ(Write(out / "f.png", "f"), 0);
  EXPECT_EQ(FolderEntries(dir / "other"), std::vector<std::string>{"f.png"});
  // A folder that cannot be opened holds nothing and says why.
  EXPECT_EQ(CHeldFolder(dir / "none").Error(), ENOENT);
  WriteFileBytes(dir / "file", "x");
  EXPECT_EQ(CHeldFolder(dir / "file").Error(), ENOTDIR);
}

// The reason of a failed write is the system's for that step; the file and
// its folder tell only what the error number leaves open.
TEST(AtomicFile, TheReasonOfAFailedWriteIsTheSystems) {
  TempDir dir;
  const fs::path locked = dir / "locked.tpr";
  WriteFileBytes(locked, "kept");
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  const fs::path fifo = dir / "fifo.tpr";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path inMissing = dir / "none" / "p.tpr";
  const fs::path plain = dir / "plain.tpr";
  const struct {
    fs::path path;
    int error;
    std::string reason;
  } cases[] = {
      {locked, ENOSPC, "the disk is full"},
      // A quota or a limit on a file's size is no full disk.
      {plain, EDQUOT, std::strerror(EDQUOT)},
      {plain, EFBIG, std::strerror(EFBIG)},
      {locked, EROFS, "the disk is write-protected"},
      {locked, EIO, std::strerror(EIO)},
      {locked, EACCES, "the file is read-only"},
      {locked, 0, "the file is read-only"},
      {fifo, EINVAL, "it is a named pipe, not a regular file"},
      {inMissing, ENOENT, "the folder " + (dir / "none").string() + " does not exist"},
      {inMissing, ELOOP, std::strerror(ELOOP)},
      {dir / "locked.tpr" / "p.tpr", ENOTDIR, std::strerror(ENOTDIR)},
      {plain, EACCES, "permission denied"},
      {plain, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string() + " " + std::to_string(c.error));
    EXPECT_EQ(WriteFailureReason(c.path, c.error), c.reason);
  }
}
