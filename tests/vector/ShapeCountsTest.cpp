// The file that keeps how many shapes each part of a Shapes folder gave:
// what reads as one, and the digest that keys a count.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "foundation/AtomicFile.h"
#include "vector/ShapeCounts.h"

namespace {

const std::string kDigestA = "0123456789abcdef0123456789abcdef";
const std::string kDigestB = "fedcba9876543210fedcba9876543210";
const std::string kHeaderLine = "zembrax shape counts 1\n";

std::optional<std::string> DigestOf(const std::vector<std::string>& paths) {
  const std::optional<ShapePartKey> key = ShapePartDigest(paths);
  if (!key) return std::nullopt;
  return key->digest;
}

// A time that many seconds after the later of the file's modification and
// change times, as the system gave them (the fraction dropped when
// `wholeSeconds`).
struct timespec SecondsAfterFile(const std::string& path, double seconds, bool wholeSeconds = false) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  struct timespec latest = st.st_mtim;
  if (st.st_ctim.tv_sec > latest.tv_sec || (st.st_ctim.tv_sec == latest.tv_sec && st.st_ctim.tv_nsec > latest.tv_nsec))
    latest = st.st_ctim;
  if (wholeSeconds) latest.tv_nsec = 0;
  const auto whole = static_cast<long>(std::floor(seconds));
  latest.tv_sec += whole;
  latest.tv_nsec += std::lround((seconds - static_cast<double>(whole)) * 1e9);
  if (latest.tv_nsec >= 1000000000) {
    latest.tv_nsec -= 1000000000;
    ++latest.tv_sec;
  }
  return latest;
}

// The keys' clock and times set for a while.
struct KeyClockScope {
  KeyClockScope(std::optional<struct timespec> now, bool wholeSeconds) {
    ShapeCountsTestHooks::SetNow(now);
    ShapeCountsTestHooks::SeeWholeSecondTimes(wholeSeconds);
  }
  ~KeyClockScope() {
    ShapeCountsTestHooks::SetNow(std::nullopt);
    ShapeCountsTestHooks::SeeWholeSecondTimes(false);
  }
  KeyClockScope(const KeyClockScope&) = delete;
  KeyClockScope& operator=(const KeyClockScope&) = delete;
};

}  // namespace

TEST(ShapeCounts, WhatReadsAsACountsFile) {
  using Counts = std::vector<ShapeCount>;
  const struct {
    const char* what;
    std::string text;
    std::optional<Counts> counts;
  } cases[] = {
      {"nothing", "", Counts{}},
      {"the first line alone", kHeaderLine, Counts{}},
      {"two counts", kHeaderLine + kDigestA + " 12\n" + kDigestB + " 0\n", Counts{{kDigestA, 12}, {kDigestB, 0}}},
      {"another file", "my notes\n" + kDigestA + " 12\n", std::nullopt},
      {"another layout", "zembrax shape counts 2\n" + kDigestA + " 12\n", std::nullopt},
      {"the first line cut", "zembrax shape counts 1", std::nullopt},
      // A file cut short, or damaged after some lines, keeps those lines.
      {"a last line cut", kHeaderLine + kDigestA + " 12\n" + kDigestB + " 3", Counts{{kDigestA, 12}}},
      {"capital digits", kHeaderLine + "0123456789ABCDEF0123456789abcdef 1\n" + kDigestA + " 2\n", Counts{}},
      {"a short digest", kHeaderLine + kDigestA.substr(1) + " 1\n", Counts{}},
      {"no count", kHeaderLine + kDigestA + " \n", Counts{}},
      {"two spaces", kHeaderLine + kDigestA + "  1\n", Counts{}},
      {"a leading zero", kHeaderLine + kDigestA + " 01\n", Counts{}},
      {"a sign", kHeaderLine + kDigestA + " -1\n", Counts{}},
      {"more shapes than a part holds", kHeaderLine + kDigestA + " 100000001\n", Counts{}},
      {"the most", kHeaderLine + kDigestA + " 100000000\n", Counts{{kDigestA, 100000000}}},
      {"a carriage return", kHeaderLine + kDigestA + " 1\r\n", Counts{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseShapeCounts(c.text), c.counts);
    if (c.counts && !c.counts->empty()) {
      EXPECT_EQ(ParseShapeCounts(ShapeCountsText(*c.counts)), c.counts);
    }
  }
}

// The digest of a part: the same files in any order give one digest; a
// file added, removed, renamed or changed gives another.
TEST(ShapeCounts, TheDigestFollowsEveryFileOfThePart) {
  TempDir dir;
  const std::string a = (dir / "a.dxf").string();
  const std::string b = (dir / "b.dxf").string();
  WriteFileBytes(a, "one");
  WriteFileBytes(b, "two");
  const std::optional<std::string> both = DigestOf({a, b});
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ(both->size(), 32u);
  EXPECT_EQ(DigestOf({b, a}), both);
  EXPECT_NE(DigestOf({a}), both);
  EXPECT_NE(DigestOf({a, b, (dir / "c.dxf").string()}), both);  // one that is not there
  std::filesystem::rename(b, dir / "c.dxf");
  EXPECT_NE(DigestOf({a, (dir / "c.dxf").string()}), both);
  std::filesystem::rename(dir / "c.dxf", b);
  WriteFileBytes(b, "three");
  EXPECT_NE(DigestOf({a, b}), both);
}

// A key lasts (a count under it may be kept) only when every later change
// of the part's files must show in it: each file last changed a whole time
// step of its file system before the key was made (two seconds where the
// times hold no fraction of a second, as on a file system that keeps whole
// seconds or FAT's two), and every file looked at or known to be missing.
TEST(ShapeCounts, AKeyLastsOnlyWhenEveryFileIsAStepOlderThanIt) {
  TempDir dir;
  const std::string a = (dir / "a.dxf").string();
  WriteFileBytes(a, "one");
  const std::string missing = (dir / "gone.dxf").string();
  struct timespec future {};
  ::clock_gettime(CLOCK_REALTIME, &future);
  future.tv_sec += 3600;
  const struct timespec times[2] = {future, future};
  const std::string ahead = (dir / "ahead.dxf").string();
  WriteFileBytes(ahead, "later");
  ASSERT_EQ(::utimensat(AT_FDCWD, ahead.c_str(), times, 0), 0);
  const struct {
    const char* what;
    std::vector<std::string> paths;
    struct timespec now;
    bool wholeSeconds;
    bool lasting;
  } cases[] = {
      {"changed half a second before", {a}, SecondsAfterFile(a, 0.5), false, false},
      {"changed a second and a half before", {a}, SecondsAfterFile(a, 1.5), false, true},
      {"whole seconds, a second and a half", {a}, SecondsAfterFile(a, 1.5, true), true, false},
      {"whole seconds, two seconds", {a}, SecondsAfterFile(a, 2, true), true, true},
      {"a missing file beside", {a, missing}, SecondsAfterFile(a, 1.5), false, true},
      {"a file stamped ahead of the clock", {a, ahead}, SecondsAfterFile(a, 1.5), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const KeyClockScope clock(c.now, c.wholeSeconds);
    const std::optional<ShapePartKey> key = ShapePartDigest(c.paths);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->lasting, c.lasting);
  }
  // A file that cannot be looked at for want of permission, as a user
  // other than the superuser sees it.
  if (::geteuid() != 0) {
    const std::filesystem::path shut = dir / "shut";
    std::filesystem::create_directory(shut);
    WriteFileBytes(shut / "s.dxf", "shut");
    std::filesystem::permissions(shut, std::filesystem::perms::none);
    const KeyClockScope clock(SecondsAfterFile(a, 3600), false);
    EXPECT_FALSE(ShapePartDigest({a, (shut / "s.dxf").string()})->lasting);
    std::filesystem::permissions(shut, std::filesystem::perms::owner_all);
  }
}

// The key holds the supplementary groups: a file readable through a group
// joined since gives another count. A child process with other groups
// (which only the superuser may give it) makes the key.
TEST(ShapeCounts, TheKeyHoldsTheSupplementaryGroups) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a process other groups";
  TempDir dir;
  const std::string a = (dir / "a.dxf").string();
  WriteFileBytes(a, "one");
  const std::optional<std::string> mine = DigestOf({a});
  ASSERT_TRUE(mine.has_value());
  const auto digestWithGroups = [&](std::vector<gid_t> groups) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      if (::setgroups(groups.size(), groups.data()) != 0) ::_exit(2);
      const std::optional<std::string> digest = DigestOf({a});
      if (!digest || ::write(fds[1], digest->data(), digest->size()) != static_cast<ssize_t>(digest->size())) ::_exit(3);
      ::_exit(0);
    }
    ::close(fds[1]);
    std::string digest(32, '\0');
    const ssize_t got = ::read(fds[0], digest.data(), digest.size());
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return got == 32 ? digest : std::string();
  };
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  EXPECT_EQ(digestWithGroups(groups), *mine);
  std::vector<gid_t> joined = groups;
  joined.push_back(static_cast<gid_t>(54321));
  const std::string withOneMore = digestWithGroups(joined);
  EXPECT_FALSE(withOneMore.empty());
  EXPECT_NE(withOneMore, *mine);
  // The same groups in another order are the same groups.
  std::vector<gid_t> reversed(joined.rbegin(), joined.rend());
  EXPECT_EQ(digestWithGroups(reversed), withOneMore);
}

// Counts added are kept in the file, the newest when the file would grow
// past its bound; a file in its place that is not a counts file is left.
TEST(ShapeCounts, CountsAreKeptInTheFileAndNoOtherFileIsReplaced) {
  TempDir dir;
  const std::filesystem::path file = dir / "cache" / "counts";
  CShapeCounts counts;
  counts.SetFile(file);
  EXPECT_FALSE(counts.Find(kDigestA).has_value());
  counts.Add({{kDigestA, 7}});
  EXPECT_EQ(ReadFileBytes(file), kHeaderLine + kDigestA + " 7\n");
  // Another run's counts, added since, are kept beside this one's.
  CShapeCounts other;
  other.SetFile(file);
  other.Add({{kDigestB, 9}});
  counts.Add({{kDigestA, 8}});
  EXPECT_EQ(ReadFileBytes(file), kHeaderLine + kDigestB + " 9\n" + kDigestA + " 8\n");
  EXPECT_EQ(counts.Find(kDigestB), 9u);
  std::vector<ShapeCount> many;
  for (std::size_t i = 0; i < CShapeCounts::kMaxCounts + 5; ++i) {
    char digest[33];
    std::snprintf(digest, sizeof digest, "%032zx", i);
    many.emplace_back(digest, i);
  }
  counts.Add(many);
  const std::optional<std::vector<ShapeCount>> kept = ParseShapeCounts(ReadFileBytes(file));
  ASSERT_TRUE(kept.has_value());
  ASSERT_EQ(kept->size(), CShapeCounts::kMaxCounts);
  EXPECT_EQ(kept->back(), many.back());
  EXPECT_EQ(kept->front(), many[5]);
  for (const std::string& foreign : {std::string("my notes\n"), std::string()}) {
    SCOPED_TRACE(foreign);
    std::filesystem::remove_all(file);
    if (foreign.empty()) {
      std::filesystem::create_directory(file);  // a folder
    } else {
      WriteFileBytes(file, foreign);
    }
    CShapeCounts beside;
    beside.SetFile(file);
    beside.Add({{kDigestA, 1}});
    EXPECT_FALSE(beside.Find(kDigestA).has_value());
    if (foreign.empty()) {
      EXPECT_TRUE(std::filesystem::is_directory(file));
    } else {
      EXPECT_EQ(ReadFileBytes(file), foreign);
    }
  }
}

// The counts file is written apart from every file the run read: one that
// the process's default guard keeps (the files the pictures read), or a
// shape file the run read, moved onto the counts file's name while the
// counts are written, stays as it is, and nothing is left beside it.
TEST(ShapeCounts, AFileTheRunReadMovedOntoTheCountsFileIsNotReplaced) {
  for (const bool byDefaultGuard : {true, false}) {
    for (const bool countsBefore : {true, false}) {
      SCOPED_TRACE(std::string(byDefaultGuard ? "a file the pictures read" : "a shape file the run read") +
                   (countsBefore ? ", over a counts file" : ", where there was none"));
      TempDir dir;
      const std::filesystem::path file = dir / "counts";
      const std::filesystem::path read = dir / "read.bmp";
      WriteFileBytes(read, "the bytes of a file the run read");
      if (countsBefore) WriteFileBytes(file, kHeaderLine + kDigestB + " 2\n");
      const CFileKey readKey(read);
      std::vector<CFileKey> apart;
      if (byDefaultGuard) {
        CWriteGuard::SetDefault([readKey](const std::filesystem::path&, const CFileKey& key) {
          return key.SameAs(readKey) ? std::string("it is a file the pictures read") : std::string();
        });
      } else {
        apart.push_back(readKey);
      }
      bool moved = false;
      AtomicFileTestHooks::SetStepHook([&](const char* step) {
        if (moved || std::string(step) != "written") return;
        moved = true;
        std::filesystem::rename(read, file);
      });
      CShapeCounts counts;
      counts.SetFile(file);
      counts.Add({{kDigestA, 7}}, apart);
      AtomicFileTestHooks::SetStepHook(nullptr);
      CWriteGuard::SetDefault(nullptr);
      EXPECT_TRUE(moved);
      EXPECT_EQ(ReadFileBytes(file), "the bytes of a file the run read");
      std::vector<std::string> left;
      for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) left.push_back(entry.path().filename());
      EXPECT_EQ(left, std::vector<std::string>{"counts"});
    }
  }
}
