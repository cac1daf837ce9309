#include "foundation/FilesReadSet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

struct IdentityHooksOff {
  ~IdentityHooksOff() {
    AtomicFileTestHooks::ReuseInodes(false);
    AtomicFileTestHooks::HideBirthTimes(false);
  }
};

// Whether the descriptors of the process hold a file removed from `path`.
bool RemovedFileHeldOpen(const fs::path& path) {
  std::error_code ec;
  for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code linkError;
    const fs::path target = fs::read_symlink(it->path(), linkError);
    if (!linkError && target.string() == path.string() + " (deleted)") return true;
  }
  return false;
}

// The birth time statx gives, in nanoseconds.
long long BirthOf(const fs::path& path) {
  struct statx st {};
  EXPECT_EQ(::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &st), 0);
  return static_cast<long long>(st.stx_btime.tv_sec) * 1000000000LL + st.stx_btime.tv_nsec;
}

}  // namespace

// A file made after one the run read was removed may be given the removed
// one's inode (ext4 hands a freed inode to the next file made; the hook makes
// every file share one inode, so that this is so here whatever the file
// system does): it is never taken for the file read, while the file read is
// found under any name it has come to. Its birth time tells them apart.
TEST(FilesReadSet, ANewFileGivenTheInodeOfAFileReadIsNotTakenForIt) {
  TempDir dir;
  const IdentityHooksOff off;
  AtomicFileTestHooks::ReuseInodes(true);
  const fs::path read = dir / "A.tpr";
  WriteFileBytes(read, "read");
  {
    const CFileToRead file(read.string());
    ASSERT_TRUE(file.IsOpen());
    if (!file.Key().HasBirthTime()) GTEST_SKIP() << "the file system of " << dir.Path() << " keeps no birth time";
    file.Note(FileReadKind::Preset);
  }
  const CFileKey readKey(read);
  // A new file, made until the system's clock has moved on from the birth of
  // the file read (its coarse time may give the two one birth time).
  const fs::path made = dir / "C.tpr";
  do {
    fs::remove(made);
    WriteFileBytes(made, "a note of the person's");
  } while (BirthOf(made) == BirthOf(read));
  fs::rename(read, dir / "moved.tpr");
  EXPECT_TRUE(FindFileRead(CFileKey(dir / "moved.tpr")).has_value());
  EXPECT_TRUE(WasFileReadAs(CFileKey(dir / "moved.tpr"), read.string()));
  fs::remove(dir / "moved.tpr");
  const CFileKey madeKey(made);
  EXPECT_FALSE(FindFileRead(madeKey).has_value());
  EXPECT_FALSE(WasFileReadAs(madeKey, read.string()));
  EXPECT_TRUE(NamesFileWasReadAs(madeKey).empty());
  EXPECT_FALSE(SameFile(made, dir / "moved.tpr"));
}

// Where the file system keeps no birth time, the file read is held open:
// removed, its inode stays its own, so no file made after it can take it.
// Every reader opens its file once, without waiting, a regular file only.
TEST(FilesReadSet, AFileReadWithoutABirthTimeIsHeldOpen) {
  TempDir dir;
  const IdentityHooksOff off;
  AtomicFileTestHooks::HideBirthTimes(true);
  const fs::path read = dir / "form.dxf";
  WriteFileBytes(read, "0\nEOF\n");
  {
    const CFileToRead file(read.string());
    ASSERT_TRUE(file.IsOpen());
    EXPECT_FALSE(file.Key().HasBirthTime());
    file.Note(FileReadKind::PictureFile);
  }
  fs::remove(read);
  EXPECT_TRUE(RemovedFileHeldOpen(read));
  WriteFileBytes(read, "0\nEOF\n");
  EXPECT_FALSE(FindFileRead(CFileKey(read)).has_value());
}

// The one way a file is opened to be read: what the name holds is said as a
// person reads it, a named pipe is never waited on, and the descriptor of a
// regular file waits on its reads as any does.
TEST(FilesReadSet, AFileIsOpenedOnceAndOnlyWhenItIsARegularFile) {
  TempDir dir;
  WriteFileBytes(dir / "file", "bytes");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  const struct {
    fs::path name;
    std::string reason;
  } cases[] = {
      {dir / "file", ""},
      {dir / "folder", "it is a folder, not a regular file"},
      {dir / "pipe", "it is a named pipe, not a regular file"},
      {"/dev/null", "it is a device, not a regular file"},
      {dir / "gone", "there is no such file"},
      {"", "there is no such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool open = false;
    std::string reason;
    const auto openOnce = [&] {
      const CFileToRead file(c.name.string());
      open = file.IsOpen();
      reason = file.FailureReason();
      if (open) {
        EXPECT_EQ(file.Size(), 5u);
        EXPECT_EQ(::fcntl(file.Descriptor(), F_GETFL) & O_NONBLOCK, 0);
        EXPECT_NE(::fcntl(file.Descriptor(), F_GETFD) & FD_CLOEXEC, 0);
        EXPECT_TRUE(file.Key().SameAs(CFileKey(c.name)));
      }
    };
    EXPECT_FALSE(WaitsOnNamedPipe(dir / "pipe", openOnce));
    EXPECT_EQ(open, c.reason.empty());
    EXPECT_EQ(reason, c.reason);
  }
}
