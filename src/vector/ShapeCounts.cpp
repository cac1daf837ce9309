#include "vector/ShapeCounts.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

#include "foundation/AtomicFile.h"
#include "foundation/Logger.h"
#include "platform/ImageCodecs.h"

CShapeCounts g_ShapeCounts;

namespace {

// The first line of every counts file; a new layout gets a new line.
constexpr std::string_view kHeader = "zembrax shape counts 1\n";
constexpr std::size_t kDigestDigits = 32;
// More shapes than any part can hold in memory: a larger count is no count.
constexpr std::size_t kMostShapes = 100000000;
// A counts file is a few tens of kilobytes; a larger file is not one.
constexpr std::size_t kMostBytes = CShapeCounts::kMaxFileBytes;
static_assert(kMostBytes == kHeader.size() + CShapeCounts::kMaxCounts * 48);

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// One line after the header: the digest, one space, the count in decimal
// without leading zeros.
std::optional<ShapeCount> ParseLine(std::string_view line) {
  if (line.size() < kDigestDigits + 2 || line[kDigestDigits] != ' ') return std::nullopt;
  const std::string_view digest = line.substr(0, kDigestDigits);
  if (!std::all_of(digest.begin(), digest.end(), IsLowerHex)) return std::nullopt;
  const std::string_view number = line.substr(kDigestDigits + 1);
  if (number.size() > 9 || (number.size() > 1 && number[0] == '0')) return std::nullopt;
  std::size_t count = 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  if (count > kMostShapes) return std::nullopt;
  return ShapeCount{std::string(digest), count};
}

// Two 64-bit lanes mixed a word at a time: not a secret, only a key that
// differs whenever what it is made of does. Each step is one-to-one in the
// word, so a change of one word always changes both lanes; the lanes are
// mixed through once more at the end.
class Digest {
 public:
  void Word(std::uint64_t w) {
    m_A = std::rotl((m_A ^ w) * 0x9E3779B97F4A7C15ULL, 27);
    m_B = std::rotl((m_B + w) * 0xC2B2AE3D27D4EB4FULL, 31) ^ m_A;
    ++m_Words;
  }
  void Bytes(std::string_view bytes) {
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, bytes.data() + i, 8);
      Word(w);
    }
    std::uint64_t last = 0;
    std::memcpy(&last, bytes.data() + i, bytes.size() - i);
    // The length closes the text, so that no two lists of texts run together.
    Word(last);
    Word(bytes.size());
  }
  std::pair<std::uint64_t, std::uint64_t> Lanes() const { return {Mix(m_A ^ m_Words), Mix(m_B + m_A)}; }
  std::string Hex() const {
    const auto [a, b] = Lanes();
    char text[kDigestDigits + 1];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return std::string(text, kDigestDigits);
  }

 private:
  static std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return x;
  }
  std::uint64_t m_A = 0x243F6A8885A308D3ULL;
  std::uint64_t m_B = 0x13198A2E03707344ULL;
  std::uint64_t m_Words = 0;
};

// Tests only: the clock keys are made by, and whole-second times.
std::mutex g_HooksMutex;
std::optional<struct timespec> g_TestNow;
bool g_WholeSecondTimes = false;

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

std::int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * kNanosecondsPerSecond + t.tv_nsec;
}

// The time now, as the system stamps the files it changes.
std::int64_t NowNanoseconds() {
  {
    std::lock_guard<std::mutex> lock(g_HooksMutex);
    if (g_TestNow) return Nanoseconds(*g_TestNow);
  }
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

// The file system's time step for a file: a file system whose times hold no
// fraction of a second keeps whole seconds, or (FAT) two; the others stamp
// a file with the system's clock, which advances in ticks of a few
// milliseconds, and a second is ample for those and for a little
// difference between the clocks of a file server and this host.
std::int64_t TimeStep(const struct stat& st) {
  const bool wholeSeconds = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
  return (wholeSeconds ? 2 : 1) * kNanosecondsPerSecond;
}

// Whether a change of the file after `now` must show in its times: the
// file's times lie a whole step before it. Times of the start of 1970 are
// those of a file system that keeps none.
bool SettledBefore(const struct stat& st, std::int64_t now) {
  if (st.st_mtim.tv_sec == 0 && st.st_ctim.tv_sec == 0) return false;
  const std::int64_t step = TimeStep(st);
  return Nanoseconds(st.st_mtim) + step <= now && Nanoseconds(st.st_ctim) + step <= now;
}

// Whether a failure to look at a file lasts until the folder changes (no
// such file, a name through something that is no folder) rather than being
// the system's of the moment or of the person's rights (no permission, an
// input/output error).
bool LastingLookFailure(int error) { return error == ENOENT || error == ENOTDIR; }

void StatWords(Digest& digest, const struct stat& st) {
  digest.Word(st.st_dev);
  digest.Word(st.st_ino);
  digest.Word(static_cast<std::uint64_t>(st.st_size));
  digest.Word(st.st_mode);
  digest.Word(st.st_uid);
  digest.Word(st.st_gid);
  digest.Word(static_cast<std::uint64_t>(st.st_mtim.tv_sec));
  digest.Word(static_cast<std::uint64_t>(st.st_mtim.tv_nsec));
  digest.Word(static_cast<std::uint64_t>(st.st_ctim.tv_sec));
  digest.Word(static_cast<std::uint64_t>(st.st_ctim.tv_nsec));
}

// What the running program is, as its file says: another build reads files
// its own way.
std::optional<struct stat> ProgramFile() {
  struct stat st {};
  if (::stat("/proc/self/exe", &st) != 0) return std::nullopt;
  return st;
}

}  // namespace

std::optional<std::vector<ShapeCount>> ParseShapeCounts(std::string_view text) {
  std::vector<ShapeCount> counts;
  if (text.empty()) return counts;
  if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  text.remove_prefix(kHeader.size());
  while (!text.empty() && counts.size() < CShapeCounts::kMaxCounts) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) break;
    std::optional<ShapeCount> count = ParseLine(text.substr(0, end));
    if (!count) break;
    counts.push_back(std::move(*count));
    text.remove_prefix(end + 1);
  }
  return counts;
}

std::string ShapeCountsText(const std::vector<ShapeCount>& counts) {
  std::string text(kHeader);
  for (const auto& [digest, count] : counts) {
    text += digest;
    text += ' ';
    text += std::to_string(count);
    text += '\n';
  }
  return text;
}

std::optional<ShapePartKey> ShapePartDigest(const std::vector<std::string>& paths) {
  static const std::optional<struct stat> program = ProgramFile();
  if (!program) return std::nullopt;
  bool wholeSeconds = false;
  {
    std::lock_guard<std::mutex> lock(g_HooksMutex);
    wholeSeconds = g_WholeSecondTimes;
  }
  // Taken before any file is looked at: a file changed after this is read
  // as changed, and a change after it must show in its times.
  const std::int64_t now = NowNanoseconds();
  ShapePartKey key;
  key.lasting = true;
  // Each file's own digest, summed lane by lane: the same files give the
  // same digest in whatever order they are listed.
  std::uint64_t sumA = 0;
  std::uint64_t sumB = 0;
  for (const std::string& path : paths) {
    Digest file;
    file.Bytes(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
      if (wholeSeconds) st.st_mtim.tv_nsec = st.st_ctim.tv_nsec = 0;
      StatWords(file, st);
      if (!SettledBefore(st, now)) key.lasting = false;
    } else {
      const int error = errno;
      file.Word(static_cast<std::uint64_t>(error));
      if (!LastingLookFailure(error)) key.lasting = false;
    }
    const auto [a, b] = file.Lanes();
    sumA += a;
    sumB += b;
  }
  Digest digest;
  digest.Bytes(kHeader);
  StatWords(digest, *program);
  digest.Word(::geteuid());
  digest.Word(::getegid());
  // The supplementary groups too, in order: a file readable through a group
  // the user has joined since gives another count.
  std::vector<gid_t> groups;
  const int many = ::getgroups(0, nullptr);
  if (many > 0) {
    groups.resize(static_cast<std::size_t>(many));
    const int got = ::getgroups(many, groups.data());
    groups.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    std::sort(groups.begin(), groups.end());
  }
  if (many < 0) key.lasting = false;
  digest.Word(groups.size());
  for (const gid_t group : groups) digest.Word(group);
  digest.Word(paths.size());
  digest.Word(sumA);
  digest.Word(sumB);
  key.digest = digest.Hex();
  return key;
}

void CShapeCounts::SetFile(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_File = file;
  m_bLoaded = false;
  m_bOurs = false;
  m_Counts.clear();
}

void CShapeCounts::Load() {
  if (m_bLoaded) return;
  m_bLoaded = true;
  m_Counts.clear();
  m_bOurs = false;
  if (m_File.empty()) return;
  // No file yet is an empty one of ours; a link, a folder or any file but a
  // regular one in its place is not.
  struct stat st {};
  const bool there = ::lstat(m_File.c_str(), &st) == 0;
  std::vector<std::uint8_t> bytes;
  const bool readable = there ? S_ISREG(st.st_mode) && ImageCodecs::ReadWholeFile(m_File, bytes, nullptr, kMostBytes) == ImageCodecs::kOk
                              : errno == ENOENT;
  if (!readable) {
    g_Logger.Log(2, "The shape counts file %s is not read: it is not a file of counts the program can read",
                 m_File.c_str());
    return;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::optional<std::vector<ShapeCount>> counts = ParseShapeCounts(text);
  if (!counts) {
    g_Logger.Log(2, "The file %s is not a shape counts file: it is left alone", m_File.c_str());
    return;
  }
  m_Counts = std::move(*counts);
  m_bOurs = true;
}

std::optional<std::size_t> CShapeCounts::Find(const std::string& digest) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  Load();
  // The newest first: a digest kept twice (two runs that added it at once)
  // holds one count.
  for (auto it = m_Counts.rbegin(); it != m_Counts.rend(); ++it) {
    if (it->first == digest) return it->second;
  }
  return std::nullopt;
}

void CShapeCounts::Add(const std::vector<ShapeCount>& counts, const std::vector<CFileKey>& apart) {
  if (counts.empty()) return;
  std::lock_guard<std::mutex> lock(m_Mutex);
  Load();
  if (!m_bOurs) return;
  // Another run may have added counts since this one read the file: keep
  // theirs too, unless the file is no counts file now.
  m_bLoaded = false;
  std::vector<ShapeCount> mine = std::move(m_Counts);
  Load();
  if (!m_bOurs) {
    m_Counts = std::move(mine);
    return;
  }
  for (const ShapeCount& count : counts) {
    const auto same = [&](const ShapeCount& kept) { return kept.first == count.first; };
    m_Counts.erase(std::remove_if(m_Counts.begin(), m_Counts.end(), same), m_Counts.end());
    m_Counts.push_back(count);
  }
  if (m_Counts.size() > kMaxCounts) {
    m_Counts.erase(m_Counts.begin(), m_Counts.begin() + static_cast<std::ptrdiff_t>(m_Counts.size() - kMaxCounts));
  }
  // Through a new file renamed onto it, as every file the program keeps: a
  // reader sees the old counts or the new ones. The default guard keeps the
  // files the pictures read; this one, for this write alone, the shape files.
  const std::filesystem::path name = m_File;
  const CWriteGuard shapesRead([&name, &apart](const std::filesystem::path& written, const CFileKey& file) {
    if (written != name) return std::string();
    for (const CFileKey& read : apart) {
      if (file.SameAs(read)) return std::string("it is a shape file the run read");
    }
    return std::string();
  });
  std::error_code ec;
  std::filesystem::create_directories(m_File.parent_path(), ec);
  const std::string text = ShapeCountsText(m_Counts);
  const CWriteOutcome written = WriteFileAtomically(m_File, text.data(), text.size());
  if (!written.InPlace()) {
    g_Logger.Log(2, "The shape counts file %s is not written: %s", m_File.c_str(),
                 WriteFailureReason(m_File, written.Error()).c_str());
  }
}

namespace ShapeCountsTestHooks {

void SetNow(std::optional<struct timespec> now) {
  std::lock_guard<std::mutex> lock(g_HooksMutex);
  g_TestNow = now;
}

void SeeWholeSecondTimes(bool whole) {
  std::lock_guard<std::mutex> lock(g_HooksMutex);
  g_WholeSecondTimes = whole;
}

}  // namespace ShapeCountsTestHooks
