#include "vector/ShapeCounts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "foundation/Logger.h"

CShapeCounts g_ShapeCounts;

namespace {

// The first line of every counts file; a new layout gets a new line.
constexpr std::string_view kHeader = "zembrax shape counts 1\n";
constexpr std::size_t kDigestDigits = 32;
// More shapes than any part can hold in memory: a larger count is no count.
constexpr std::size_t kMostShapes = 100000000;
// A counts file is a few tens of kilobytes; a larger file is not one.
constexpr std::size_t kMostBytes = kHeader.size() + CShapeCounts::kMaxCounts * 48;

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

// Reads the whole of a regular file of at most `most` bytes: none when it
// is missing (empty text), else the text; a file that cannot be read or is
// larger gives an error number.
int ReadSmallFile(const std::filesystem::path& file, std::size_t most, std::string& text) {
  text.clear();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error = EINVAL;
  } else if (static_cast<std::uintmax_t>(st.st_size) > most) {
    error = EFBIG;
  } else {
    char buffer[8192];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = errno;
        break;
      }
      if (got == 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
      if (text.size() > most) {
        error = EFBIG;
        break;
      }
    }
  }
  ::close(fd);
  return error;
}

// Writes the text in place of the file, through a new file renamed onto
// it: a reader sees the old file or the new one. Not synced: a counts file
// lost or cut short by a power loss only costs a reading of the folder.
bool ReplaceFile(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string name(1, '.');
  name += file.filename().string();
  name += ".XXXXXX";
  std::string temp = (file.parent_path() / name).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) ok = false;
    else done += static_cast<std::size_t>(put);
  }
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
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

std::optional<std::string> ShapePartDigest(const std::vector<std::string>& paths) {
  static const std::optional<struct stat> program = ProgramFile();
  if (!program) return std::nullopt;
  // Each file's own digest, summed lane by lane: the same files give the
  // same digest in whatever order they are listed.
  std::uint64_t sumA = 0;
  std::uint64_t sumB = 0;
  for (const std::string& path : paths) {
    Digest file;
    file.Bytes(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
      StatWords(file, st);
    } else {
      file.Word(static_cast<std::uint64_t>(errno));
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
  digest.Word(paths.size());
  digest.Word(sumA);
  digest.Word(sumB);
  return digest.Hex();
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
  std::string text;
  const int error = ReadSmallFile(m_File, kMostBytes, text);
  if (error != 0 && error != ENOENT) {
    g_Logger.Log(2, "The shape counts file %s is not read: %s", m_File.c_str(), std::strerror(error));
    return;
  }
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

void CShapeCounts::Add(const std::vector<ShapeCount>& counts) {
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
  if (!ReplaceFile(m_File, ShapeCountsText(m_Counts))) {
    g_Logger.Log(2, "The shape counts file %s is not written", m_File.c_str());
  }
}
