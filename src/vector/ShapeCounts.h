// How many shapes each part of a Shapes folder gave, kept between runs.
//
// A picture that draws over the whole catalogue but only ever takes a shape
// of one category (a flame, a leaf) needs to know how many shapes every
// other category holds, not what they are. Counting them means reading each
// file, which for a library of thousands of drawings costs many times the
// picture. So a count, once read, is kept in a small file of the user's
// cache folder, keyed by a digest of everything the count depends on: the
// program that read the files, the user it ran as with its groups (the
// supplementary ones too), and of every file of the part its path and what
// the system says of it (device, inode, size, mode, owner, modification and
// change times). A file added, removed, renamed, edited or made unreadable
// changes the digest, and the part is read again.
//
// That holds only where a change must show in the times: a file system keeps
// them in steps (whole seconds on some, two seconds on FAT), so a file
// written again within the step it was last written in may look as it did.
// As a version control index treats an entry changed within its own time
// step as racy, a count is kept only when every file of its part was last
// changed at least a step before the part was looked at (two seconds for a
// file whose times hold no fraction of a second, one second otherwise, ample
// for a system clock that advances in ticks), and never for a file whose
// times say nothing (the start of 1970) or that could not be looked at for a
// reason of the system's rather than its absence. A count is not kept either
// when a file of the part could not be read for such a reason (no permission,
// an input/output error): it says nothing of the file's drawing.
//
// The file is a cache: a run that cannot read or write it reads the files,
// and a file in its place that is not a counts file is left alone. It is
// written apart from every file the run read (see CShapeCounts::Add).
#pragma once

#include <time.h>

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/AtomicFile.h"

// A digest and the number of shapes the part gave.
using ShapeCount = std::pair<std::string, std::size_t>;

// The counts a counts file holds, oldest first; none when the text is not a
// counts file. An empty text is one that holds none. A file cut short (a
// last line without its line end, or a line that does not read) keeps the
// lines before it.
std::optional<std::vector<ShapeCount>> ParseShapeCounts(std::string_view text);
// The text of a counts file holding the counts.
std::string ShapeCountsText(const std::vector<ShapeCount>& counts);

// The key of a part's count.
struct ShapePartKey {
  // 32 hexadecimal digits.
  std::string digest;
  // Whether every change to come of the part's files must change the
  // digest: every file was looked at, and last changed at least its file
  // system's time step before. A count is kept, and a kept one taken, only
  // then.
  bool lasting = false;
};

// The key of a part of the Shapes folder, given the paths of its files in any
// order, made now. None when the program cannot tell which program it is
// (the count would not be known to be its reader's).
std::optional<ShapePartKey> ShapePartDigest(const std::vector<std::string>& paths);

// The counts file of a process: read when first asked, written when a count
// is added. Used from any thread.
class CShapeCounts {
 public:
  // The file the counts are kept in; an empty path keeps none.
  void SetFile(const std::filesystem::path& file);
  // The count kept for the digest.
  std::optional<std::size_t> Find(const std::string& digest);
  // Keeps the counts, the file written once for all of them (the newest
  // kept when the file would grow past its bound). The file is written apart
  // from every file the run read: a file the process's default guard keeps
  // (see CWriteGuard::SetDefault: the files its pictures read), or one of
  // `apart` (the shape files the run read), that has come under the file's
  // name is left as it is, both as the file is opened and just before it is
  // put in place, and the counts are not written.
  void Add(const std::vector<ShapeCount>& counts, const std::vector<CFileKey>& apart = {});

  // The most counts the file keeps.
  static constexpr std::size_t kMaxCounts = 2000;
  // A larger file is no counts file: it is neither read nor replaced.
  static constexpr std::size_t kMaxFileBytes = 23 + kMaxCounts * 48;

 private:
  // Reads the file when not yet read; under the mutex.
  void Load();

  std::mutex m_Mutex;
  std::filesystem::path m_File;
  bool m_bLoaded = false;
  // Whether the file may be written: it is a counts file or there is none.
  bool m_bOurs = false;
  std::vector<ShapeCount> m_Counts;
};

// The counts of the Shapes folder the front end set up.
extern CShapeCounts g_ShapeCounts;

// Tests only.
namespace ShapeCountsTestHooks {
// The time keys are made at, in place of the system's clock; none: the
// clock's.
void SetNow(std::optional<struct timespec> now);
// Whether keys see every file's times as a file system that keeps whole
// seconds gives them (the fraction of a second dropped).
void SeeWholeSecondTimes(bool whole);
}  // namespace ShapeCountsTestHooks
