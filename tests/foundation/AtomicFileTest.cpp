#include "foundation/AtomicFile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

int Write(const fs::path& path, const std::string& text) {
  return WriteFileAtomically(path, text.data(), text.size());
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
// next save into that folder removes it, whatever its target, and nothing
// that is not such a file of a process that is gone.
TEST(AtomicFile, TheNextSaveRemovesTheLeftoversOfAKilledSave) {
  // The number of a process that has ended.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string gone = std::to_string(child);
  const std::string self = std::to_string(::getpid());

  TempDir dir;
  const std::vector<std::string> stale = {".pic.png." + gone + "-0.part", ".pic.png." + gone + "-17.part",
                                          ".other.png." + gone + "-1.part"};
  const std::vector<std::string> kept = {
      ".pic.png." + self + "-9999.part",  // a save of this process in progress
      ".pic.png.part",                    // names this writer never makes
      ".pic.png." + gone + ".part",
      ".pic.png." + gone + "-x.part",
      "pic.png." + gone + "-1.part",
      ".pic.png." + gone + "-1.tmp",
      "." + gone + "-1.part",
  };
  for (const auto* names : {&stale, &kept})
    for (const std::string& name : *names) WriteFileBytes(dir / name, "half");
  fs::create_directory(dir / (".pic.png." + gone + "-5.part"));  // not a file

  ASSERT_EQ(Write(dir / "pic.png", "whole"), 0);
  std::vector<std::string> expected = kept;
  expected.push_back(".pic.png." + gone + "-5.part");
  expected.push_back("pic.png");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(dir.Path()), expected);
  EXPECT_EQ(ReadFileBytes(dir / "pic.png"), "whole");
}

// Every name the system allows can be written: the temporary name beside a
// long one is cut (never inside a character) to fit the limit of a name, and
// the leftover of a killed save to a long name goes at the next save.
TEST(AtomicFile, EveryNameTheSystemAllowsIsWritten) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);

  std::string umlauts;
  for (int i = 0; i < 125; ++i) umlauts += "\xC3\xA4";
  const std::string names[] = {std::string(226, 'n') + ".png", std::string(227, 'n') + ".png",
                               std::string(240, 'n') + ".png", std::string(251, 'n') + ".eps", umlauts + ".png"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    TempDir dir;
    const fs::path target = dir / name;
    // The temporary file while the save is under way: its name fits, and a
    // cut name is still whole characters.
    std::string temp;
    {
      CAtomicFileWriter writer;
      ASSERT_EQ(writer.Open(target), 0);
      const std::vector<std::string> during = FolderEntries(dir.Path());
      ASSERT_EQ(during.size(), 1u);
      temp = during[0];
    }
    EXPECT_LE(temp.size(), 255u);
    EXPECT_EQ(std::count(temp.begin(), temp.end(), '\xC3'), std::count(temp.begin(), temp.end(), '\xA4')) << temp;

    // The same temporary name, as a process that is gone left it.
    const std::string self = "." + std::to_string(::getpid()) + "-";
    const std::size_t at = temp.rfind(self);
    ASSERT_NE(at, std::string::npos) << temp;
    const std::string stale = temp.substr(0, at) + "." + std::to_string(child) + "-3.part";
    WriteFileBytes(dir / stale, "half");

    ASSERT_EQ(Write(target, "whole"), 0);
    EXPECT_EQ(ReadFileBytes(target), "whole");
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
    ASSERT_EQ(writer.Commit(), 0);
    EXPECT_TRUE(held.Ready());
    EXPECT_EQ(ReadFileBytes(dir / "out.eps"), "old");
    if (commit) EXPECT_EQ(held.Commit(), 0);
  }
  EXPECT_EQ(ReadFileBytes(dir / "out.eps"), "drawn");
  EXPECT_EQ(ModeOf(dir / "out.eps"), 0640u);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"out.eps"});
  // Nothing committed by a writer: nothing to write.
  CHeldCommit idle(dir / "out.eps");
  EXPECT_EQ(idle.Commit(), ENOENT);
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
    EXPECT_EQ(writer.Commit(), kWriteRefused);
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
    ASSERT_EQ(drawing.Commit(), 0);
    EXPECT_TRUE(held.Ready()) << "kept for the holder, not renamed in place of the file linked";
    EXPECT_EQ(ReadFileBytes(dir / "elsewhere.png"), "other");
    fs::remove(dir / "out.png");
    fs::create_symlink(kept, dir / "out.png");
    CAtomicFileWriter late;
    EXPECT_EQ(late.Open(dir / "out.png"), kWriteRefused);
    EXPECT_EQ(held.Commit(), kWriteRefused);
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
    EXPECT_EQ(writer.Commit(), kWriteRefused);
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
    EXPECT_EQ(drawing.Commit(), 0);
    EXPECT_EQ(held.Commit(), kWriteRefused);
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
  EXPECT_EQ(WriteFileAtomically(kept, text.data(), text.size(), CWriteGuard::None("a file no picture reads")), 0);
  EXPECT_EQ(ReadFileBytes(kept), "settings");
  {
    CAtomicFileWriter writer;
    ASSERT_EQ(writer.Open(kept, CWriteGuard::None("a file no picture reads")), 0);
    std::fputs("again", writer.File());
    EXPECT_EQ(writer.Commit(), 0);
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
