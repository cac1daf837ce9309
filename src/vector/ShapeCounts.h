// How many shapes each part of a Shapes folder gave, kept between runs.
//
// A picture that draws over the whole catalogue but only ever takes a shape
// of one category (a flame, a leaf) needs to know how many shapes every
// other category holds, not what they are. Counting them means reading each
// file, which for a library of thousands of drawings costs many times the
// picture. So a count, once read, is kept in a small file of the user's
// cache folder, keyed by a digest of everything the count depends on: the
// program that read the files, the user it ran as, and of every file of the
// part its path and what the system says of it (device, inode, size, mode,
// modification and change times). A file added, removed, renamed, edited or
// made unreadable changes the digest, and the part is read again.
//
// The file is a cache: a run that cannot read or write it reads the files,
// and a file in its place that is not a counts file is left alone.
#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A digest and the number of shapes the part gave.
using ShapeCount = std::pair<std::string, std::size_t>;

// The counts a counts file holds, oldest first; none when the text is not a
// counts file. An empty text is one that holds none. A file cut short (a
// last line without its line end, or a line that does not read) keeps the
// lines before it.
std::optional<std::vector<ShapeCount>> ParseShapeCounts(std::string_view text);
// The text of a counts file holding the counts.
std::string ShapeCountsText(const std::vector<ShapeCount>& counts);

// The digest of a part of the Shapes folder, given the paths of its files in
// any order: 32 hexadecimal digits. None when the program
// cannot tell which program it is (the count would not be known to be its
// reader's).
std::optional<std::string> ShapePartDigest(const std::vector<std::string>& paths);

// The counts file of a process: read when first asked, written when a count
// is added. Used from any thread.
class CShapeCounts {
 public:
  // The file the counts are kept in; an empty path keeps none.
  void SetFile(const std::filesystem::path& file);
  // The count kept for the digest.
  std::optional<std::size_t> Find(const std::string& digest);
  // Keeps the counts, the file written once for all of them (the newest
  // kept when the file would grow past its bound).
  void Add(const std::vector<ShapeCount>& counts);

  // The most counts the file keeps.
  static constexpr std::size_t kMaxCounts = 2000;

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
