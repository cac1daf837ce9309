// Reading an ASCII DXF file into a CDxfFile.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/stat.h>

#include "foundation/Constants.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/TextLineEnds.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "vector/DxfFile.h"
#include "vector/DxfLib.h"

// The bytes being read: a file through a buffer, or a block of memory.
class CDxfFile::Source {
 public:
  Source(const void* data, size_t size)
      : m_pData(static_cast<const unsigned char*>(data)), m_End(size), m_Size(size) {}
  // The buffer is not cleared: only the bytes read into it are looked at.
  Source(std::FILE* file, std::uint64_t size)
      : m_pFile(file), m_Buffer(new unsigned char[kBufferSize]), m_Size(size) {
    m_pData = m_Buffer.get();
    Fill();
  }

  int Get() {
    if (m_Pos == m_End && !Fill()) return -1;
    return m_pData[m_Pos++];
  }
  int Peek() {
    if (m_Pos == m_End && !Fill()) return -1;
    return m_pData[m_Pos];
  }
  // The bytes read ahead and not taken yet (more are read when there are
  // none); empty at the end of the input.
  std::string_view Ahead() {
    if (m_Pos == m_End && !Fill()) return {};
    return std::string_view(reinterpret_cast<const char*>(m_pData) + m_Pos, m_End - m_Pos);
  }
  // Takes n bytes of those ahead.
  void Skip(size_t n) { m_Pos += n; }
  // The first bytes of the input (up to n), before anything is read.
  std::string_view Head(size_t n) const {
    return std::string_view(reinterpret_cast<const char*>(m_pData), std::min(n, m_End));
  }
  std::uint64_t Size() const { return m_Size; }
  // Whether more bytes may be read into the buffer (which then overwrites
  // those ahead).
  bool IsFile() const { return m_pFile != nullptr; }

 private:
  static constexpr size_t kBufferSize = 1 << 16;

  bool Fill() {
    if (m_pFile == nullptr) return false;
    m_Pos = 0;
    m_End = std::fread(m_Buffer.get(), 1, kBufferSize, m_pFile);
    return m_End > 0;
  }

  std::FILE* m_pFile = nullptr;
  std::unique_ptr<unsigned char[]> m_Buffer;
  const unsigned char* m_pData = nullptr;
  size_t m_Pos = 0;
  size_t m_End = 0;
  std::uint64_t m_Size = 0;
};

namespace {

// The fewest bytes one vertex of a polygon mesh takes in a file ("0", "VERTEX",
// "70", "64", each on its own line).
constexpr std::uint64_t kMinBytesPerMeshVertex = 15;

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// A text after its leading blanks and one '+' that is not followed by '-'
// (which the C conversions take and from_chars does not).
std::string_view NumberText(std::string_view line) {
  std::string_view s = TrimLeft(line);
  if (s.size() >= 2 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  return s;
}

// An optional '-' and up to `maxDigits` digits at the start of s, when no
// further digit follows them: the cases that fit an int exactly, read without
// from_chars. False for anything else, which from_chars then reads.
bool ShortInteger(std::string_view s, int maxDigits, long long& value, const char*& end) {
  const char* p = s.data();
  const char* stop = p + s.size();
  const bool negative = p != stop && *p == '-';
  if (negative) ++p;
  const char* digits = p;
  long long v = 0;
  while (p != stop && IsDecimalDigit(*p) && p - digits < maxDigits) v = v * 10 + (*p++ - '0');
  if (p == digits || (p != stop && IsDecimalDigit(*p))) return false;
  value = negative ? -v : v;
  end = p;
  return true;
}

// A group code: an integer alone on its line, blanks around it allowed.
bool ParseCode(std::string_view line, int& code) {
  std::string_view s = NumberText(line);
  long long shortValue = 0;
  const char* ptr = nullptr;
  int value = 0;
  if (ShortInteger(s, 9, shortValue, ptr)) {
    value = static_cast<int>(shortValue);
  } else {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc()) return false;
    ptr = end;
  }
  for (const char* p = ptr; p != s.data() + s.size(); ++p)
    if (!IsBlank(*p)) return false;
  code = value;
  return true;
}

// The powers of ten that eight digits at a time need.
constexpr std::uint64_t kWholePowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A number at the start of a value line, as the C conversions read it but
// without the locale. False (and 0) when nothing converts, the value is out
// of range, or it is not finite.
bool ParseValueDouble(std::string_view line, double& out) {
  out = 0.0;
  std::string_view s = NumberText(line);
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ParseValueInt(std::string_view line, int& out) {
  out = 0;
  std::string_view s = NumberText(line);
  long long value = 0;
  const char* ptr = nullptr;
  if (!ShortInteger(s, 9, value, ptr)) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || value < INT_MIN || value > INT_MAX) return false;
  }
  out = static_cast<int>(value);
  return true;
}

// The code of a comment group.
constexpr int kCommentCode = 999;

constexpr bool InRange(int code, int lo, int hi) { return code >= lo && code <= hi; }

constexpr bool IsTextCode(int c) {
  return InRange(c, 0, 9) || c == 100 || c == 102 || InRange(c, 300, 309) || c == 999 || InRange(c, 1000, 1009);
}
constexpr bool IsDoubleCode(int c) {
  return InRange(c, 10, 59) || InRange(c, 140, 147) || InRange(c, 210, 239) || InRange(c, 1010, 1059);
}
constexpr bool IsIntCode(int c) {
  return InRange(c, 60, 78) || c == 90 || c == 105 || InRange(c, 170, 178) || InRange(c, 270, 275) ||
         InRange(c, 280, 289) || InRange(c, 330, 350) || InRange(c, 1060, 1079);
}

// What the value of each group code below kCodeKinds is read as, looked up
// by the quick group reader instead of testing the ranges one by one.
enum class CodeKind : unsigned char { None, Text, Double, Int };
constexpr int kCodeKinds = 1080;
struct CodeKindTable {
  CodeKind kind[kCodeKinds];
};
constexpr CodeKindTable MakeCodeKindTable() {
  CodeKindTable t{};
  for (int c = 0; c < kCodeKinds; ++c)
    t.kind[c] = IsTextCode(c) ? CodeKind::Text : IsDoubleCode(c) ? CodeKind::Double : IsIntCode(c) ? CodeKind::Int
                                                                                                : CodeKind::None;
  return t;
}
constexpr CodeKindTable kCodeKindTable = MakeCodeKindTable();
static_assert(!IsTextCode(kCodeKinds) && !IsDoubleCode(kCodeKinds) && !IsIntCode(kCodeKinds),
              "every code with a value kind is in the table");

// Whether a text equals a keyword (or starts with it) ignoring the case of
// ASCII letters.
bool SameNoCase(std::string_view s, std::string_view keyword) {
  if (s.size() != keyword.size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] != keyword[i] && LowerAsciiChar(s[i]) != LowerAsciiChar(keyword[i])) return false;
  return true;
}
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameNoCase(s.substr(0, prefix.size()), prefix);
}

// Whether a line of at least three characters starts with "EOF", ignoring
// case: a letter is the same letter in either case when its bit 0x20 is set.
inline bool IsEofStart(std::string_view line) {
  return (line[0] | 0x20) == 'e' && (line[1] | 0x20) == 'o' && (line[2] | 0x20) == 'f';
}

// The group codes as files write them: spaces, then one to nine digits that
// end the line. False for anything else, which ParseCode reads.
inline bool ShortCode(std::string_view line, int& code) {
  const char* p = line.data();
  const char* stop = p + line.size();
  while (p != stop && *p == ' ') ++p;
  if (p == stop || stop - p > 9) return false;
  int value = 0;
  for (; p != stop; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return false;
    value = value * 10 + static_cast<int>(digit);
  }
  code = value;
  return true;
}

// The decimal digits that start the eight bytes at p (all eight may be
// read): how many (0 to 8), and in value the number they make.
inline unsigned LeadingDigits(const char* p, std::uint64_t& value) {
  static_assert(std::endian::native == std::endian::little, "bytes are read lowest first");
  std::uint64_t word = 0;
  std::memcpy(&word, p, 8);
  // Each byte less '0' is marked when it is not below 10 (its high bit, or
  // that of it plus 0x76, is set). Before the first such byte no borrow or
  // carry crosses from one byte to the next.
  const std::uint64_t less = word - 0x3030303030303030ull;
  const std::uint64_t marks = ((less + 0x7676767676767676ull) | less) & 0x8080808080808080ull;
  const unsigned n = static_cast<unsigned>(std::countr_zero(marks)) >> 3;  // 8 with no mark
  if (n == 0) return 0;
  // The n digits moved to the top bytes, the first lowest, below them zeros;
  // then pairs, fours and eights of digits are joined.
  std::uint64_t v = less << (8 * (8 - n));
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  value = (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
  return n;
}

// The decimal digits at p, up to stop, appended to digits (which wraps past
// 19 digits, as one digit at a time would); where they end. Eight bytes are
// looked at a time while eight remain: the digits that start them are found
// and read at once.
inline const char* TakeDigits(const char* p, const char* stop, std::uint64_t& digits) {
  while (stop - p >= 8) {
    std::uint64_t v = 0;
    const unsigned n = LeadingDigits(p, v);
    if (n == 0) return p;
    digits = digits * kWholePowersOfTen[n] + v;
    p += n;
    if (n < 8) return p;
  }
  unsigned digit = 0;
  for (; p != stop && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) digits = digits * 10 + digit;
  return p;
}

// A number as files mostly write it, at p: an optional '-', digits and an
// optional point with more digits, not followed by an exponent, 19 digits at
// most, whose digits make at most 2^53 with at most 22 after the point. Both
// those digits and the power of ten are exact doubles, so one division gives
// the correctly rounded value, the one from_chars gives. Where the number
// ends, or null for anything else (which ParseValueDouble reads).
inline const char* ScanPlainDecimal(const char* p, const char* stop, double& out) {
  const bool negative = p != stop && *p == '-';
  if (negative) ++p;
  const char* first = p;
  std::uint64_t digits = 0;  // wraps past 19 digits, which are refused
  // The digits before the point, mostly one or two, are read one at a time.
  unsigned digit = 0;
  for (; p != stop && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) digits = digits * 10 + digit;
  std::ptrdiff_t count = p - first;
  std::ptrdiff_t afterPoint = 0;
  if (p != stop && *p == '.') {
    const char* point = ++p;
    p = TakeDigits(p, stop, digits);
    afterPoint = p - point;
    count += afterPoint;
  }
  if (count == 0 || count > 19 || afterPoint > 22 || digits > (std::uint64_t{1} << 53)) return nullptr;
  if (p != stop && (*p | 0x20) == 'e') return nullptr;
  const double value = static_cast<double>(digits) / kExactPowersOfTen[afterPoint];
  out = negative ? -value : value;
  return p;
}

inline bool PlainDecimal(std::string_view line, double& out) {
  return ScanPlainDecimal(line.data(), line.data() + line.size(), out) != nullptr;
}

// The first byte in [p, stop) that ends a line or is NUL, or stop. Eight bytes
// are looked at a time while eight remain.
const char* FindLineEndOrNul(const char* p, const char* stop, char lineEnd) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(lineEnd);
    for (; stop - p >= 8; p += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, p, 8);
      const std::uint64_t ends = word ^ pattern;
      // The lowest marked byte is the first that is zero in either: a byte
      // above a zero byte may be marked wrongly, one below it never.
      const std::uint64_t marks = (((word - kOnes) & ~word) | ((ends - kOnes) & ~ends)) & kHighs;
      if (marks != 0) return p + (std::countr_zero(marks) >> 3);
    }
  }
  while (p != stop && *p != lineEnd && *p != '\0') ++p;
  return p;
}

// An extrusion direction that looks straight down on the x-y plane from above.
bool IsUpward(const CVec& extrusion) { return extrusion.x == 0.0 && extrusion.y == 0.0 && extrusion.z > 0.0; }

}  // namespace

void CDxfFile::Trace(const char* format, ...) {
  // The first failure of a read is the one worth telling; callers that give
  // up after it add their own lines, which are not kept.
  if (!m_ReadError.empty()) return;
  va_list args;
  va_start(args, format);
  m_ReadError = StrVPrintf(format, args);
  va_end(args);
}

bool CDxfFile::ReadFile(const std::string& path, const char* skipPrefix, int spacesFlag) {
  DxfMessageScope scope;
  m_ReadError.clear();
  if (path.empty()) {
    Trace("CDxfFile::ReadFile, no filename specified");
    return false;
  }
  if (path.size() > kMaxPath) {
    Trace("CDxfFile::ReadFile, filename too long");
    return false;
  }
  Reset();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  struct stat info {};
  if (file == nullptr || fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    if (file != nullptr) std::fclose(file);
    Trace("ERROR: cannot open DXF file %s", path.c_str());
    return false;
  }
  m_FileName = path;
  Source source(file, static_cast<std::uint64_t>(info.st_size));
  bool result = Read(source, skipPrefix, spacesFlag);
  std::fclose(file);
  return result;
}

bool CDxfFile::ReadMemory(const void* data, size_t size, const char* skipPrefix, int spacesFlag,
                          const std::string& name) {
  DxfMessageScope scope;
  m_ReadError.clear();
  Reset();
  m_FileName = name.substr(0, kMaxPath);
  Source source(data, data != nullptr ? size : 0);
  return Read(source, skipPrefix, spacesFlag);
}

bool CDxfFile::Read(Source& source, const char* skipPrefix, int spacesFlag) {
  m_pSource = &source;
  m_pLayerOfValue = nullptr;
  m_SpacesFlag = spacesFlag;
  m_SkipPrefix = skipPrefix != nullptr ? std::string(skipPrefix).substr(0, kMaxPath) : std::string();
  DetectLineEnding();
  // A byte order mark that some editors put before the first group.
  if (m_pSource->Head(3) == kUtf8ByteOrderMark)
    for (int i = 0; i < 3; ++i) m_pSource->Get();
  bool result = false;
  for (;;) {
    if (!ReadGroup(0)) {
      Trace("Expected to read group 0 (line %lld)", m_LineNumber);
      break;
    }
    if (IsValue("SECTION")) {
      if (!ReadSection()) break;
      continue;
    }
    if (IsValue("EOF")) {
      result = true;
      break;
    }
    Trace("Missing top level separator in DXF file\nat line %lld of %s", m_LineNumber, m_FileName.c_str());
    break;
  }
  m_pSource = nullptr;
  m_SkipPrefix.clear();
  CheckMeshNormals();
  if (result) m_ReadError.clear();
  return result;
}

void CDxfFile::DetectLineEnding() {
  // CR LF reads as LF; in a file of carriage returns alone a carriage return
  // ends each line.
  m_bCrLineEnds = HasCarriageReturnLineEnds(m_pSource->Head(2048));
}

// The bytes a line end at p takes (CR LF or LF, or CR in a file of carriage
// returns, with the LF of a CR LF); 0 when no line ends at p, or when a CR
// ends the buffer of a file so that an LF may follow unread.
inline size_t CDxfFile::LineEndAt(const char* p, const char* stop) const {
  if (stop - p >= 2) {
    // CR LF, the end most files write, is found with one comparison.
    constexpr std::uint16_t kCrLf = '\n' << 8 | '\r';  // as two bytes read lowest first
    std::uint16_t pair = 0;
    std::memcpy(&pair, p, 2);
    if (pair == kCrLf) return 2;
    if (*p == '\r') return m_bCrLineEnds ? 1 : 0;
    return *p == '\n' && !m_bCrLineEnds ? 1 : 0;
  }
  if (p == stop) return 0;
  if (*p == '\r') return m_bCrLineEnds && !m_pSource->IsFile() ? 1 : 0;
  return *p == '\n' && !m_bCrLineEnds ? 1 : 0;
}

// A code line as files mostly write it (a few spaces, then one to nine digits
// up to the line end) read straight from the bytes ahead, as ReadTextLine and
// ParseCode would read it. False, with nothing taken, for any other.
inline bool CDxfFile::TakeShortCodeLine(int& code) {
  const std::string_view ahead = m_pSource->Ahead();
  const char* const next = ShortCodeLine(ahead.data(), ahead.data() + ahead.size(), code);
  if (next == nullptr) return false;
  m_pSource->Skip(static_cast<size_t>(next - ahead.data()));
  return true;
}

// The short code line from begin (at most 16 spaces, then one to nine digits
// up to the line end): its code, and where the next line starts; null, with
// code untouched, for any other line.
inline const char* CDxfFile::ShortCodeLine(const char* begin, const char* stop, int& code) const {
  const char* p = begin;
  const char* const spacesStop = begin + std::min<std::ptrdiff_t>(stop - begin, 16);
  while (p != spacesStop && *p == ' ') ++p;
  const char* const digits = p;
  const char* const digitsStop = p + std::min<std::ptrdiff_t>(stop - p, 9);
  int value = 0;
  unsigned digit = 0;
  for (; p != digitsStop && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
    value = value * 10 + static_cast<int>(digit);
  if (p == digits) return nullptr;
  const size_t end = LineEndAt(p, stop);
  if (end == 0) return nullptr;
  code = value;
  return p + end;
}

// A value line that holds a plain decimal number alone (see
// ScanPlainDecimal), read straight from the bytes ahead. False, with nothing
// taken, for any other.
inline bool CDxfFile::TakePlainDecimalLine(double& value) {
  const std::string_view ahead = m_pSource->Ahead();
  const char* begin = ahead.data();
  const char* stop = begin + ahead.size();
  double number = 0.0;
  const char* p = ScanPlainDecimal(begin, stop, number);
  if (p == nullptr || p - begin > static_cast<std::ptrdiff_t>(kMaxLine)) return false;
  const size_t end = LineEndAt(p, stop);
  if (end == 0) return false;
  m_pSource->Skip(static_cast<size_t>(p - begin) + end);
  value = number;
  return true;
}

// One line without its end (LF, CR LF, or CR in a file of carriage returns);
// at most kMaxLine characters are kept, the rest of a longer line is passed
// over, and a NUL ends what is kept. False at the end of the input. A line
// whose end is among the bytes read ahead, with no NUL and no more than
// kMaxLine characters, is looked at where it lies; any other is gathered by
// ReadTextLineSlowly.
inline bool CDxfFile::ReadTextLine(std::string_view& line) {
  const std::string_view ahead = m_pSource->Ahead();
  const char* begin = ahead.data();
  size_t n = 0;
  const char* next = TextLineAt(begin, begin + ahead.size(), n);
  if (next == nullptr) return ReadTextLineSlowly(line);
  m_pSource->Skip(static_cast<size_t>(next - begin));
  line = std::string_view(begin, n);
  return true;
}

// The text line at begin, where it lies among the bytes up to stop: its
// length without its end in n, and where the next line starts. Null when the
// line does not end among those bytes, holds a NUL or is longer than
// kMaxLine.
inline const char* CDxfFile::TextLineAt(const char* begin, const char* stop, size_t& n) const {
  const char* end = FindLineEndOrNul(begin, stop, m_bCrLineEnds ? '\r' : '\n');
  n = static_cast<size_t>(end - begin);
  // A CR that ends the buffer of a file may be followed by the LF of a CR LF
  // that is not read yet.
  if (end == stop || *end == '\0' || n > kMaxLine || (m_bCrLineEnds && end + 1 == stop && m_pSource->IsFile()))
    return nullptr;
  const char* next = end + 1;
  if (m_bCrLineEnds) {
    if (next != stop && *next == '\n') ++next;
  } else if (n > 0 && begin[n - 1] == '\r') {
    --n;
  }
  return next;
}

bool CDxfFile::ReadTextLineSlowly(std::string_view& line) {
  std::string& text = m_LineBuffer;
  text.clear();
  line = {};
  const char lineEnd = m_bCrLineEnds ? '\r' : '\n';
  for (bool first = true;; first = false) {
    // The bytes up to the line end, or all those read ahead when it is not among them.
    const std::string_view ahead = m_pSource->Ahead();
    if (ahead.empty()) {
      if (first) return false;
      break;
    }
    const void* end = std::memchr(ahead.data(), lineEnd, ahead.size());
    const size_t n = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - ahead.data()) : ahead.size();
    if (text.size() < kMaxLine) text.append(ahead.data(), std::min(n, kMaxLine - text.size()));
    m_pSource->Skip(n);
    if (end != nullptr) {
      m_pSource->Skip(1);
      if (m_bCrLineEnds && m_pSource->Peek() == '\n') m_pSource->Get();
      break;
    }
  }
  if (!m_bCrLineEnds && !text.empty() && text.back() == '\r') text.pop_back();
  size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  line = text;
  return true;
}

// A group as files mostly write it, read in one pass over the bytes ahead:
// the code line (a few spaces, then one to nine digits) read straight from
// its bytes, then the value line, delimited once and, for a number, read by
// the plain-decimal or short-integer scan. It is taken only when it ends the
// same as ReadGroupSlowly would read it: both lines end among the bytes read
// ahead, the code is the one asked for, a number is alone on its line, a text
// holds no NUL and no more than kMaxLine characters. Anything else returns
// false with nothing taken, and ReadGroupSlowly reads it line by line with
// every check and message.
bool CDxfFile::TakeGroupQuickly(int matchCode) {
  const std::string_view ahead = m_pSource->Ahead();
  const char* const begin = ahead.data();
  const char* const stop = begin + ahead.size();

  // The code line.
  int code = 0;
  const char* const value = ShortCodeLine(begin, stop, code);
  if (value == nullptr || (matchCode != -1 && code != matchCode)) return false;

  // The value line: where it ends, and what it stores. (A code of nine digits
  // beyond the table keeps no value.)
  const CodeKind kind = code < kCodeKinds ? kCodeKindTable.kind[code] : CodeKind::None;
  const char* next = nullptr;
  if (kind == CodeKind::Double) {
    double number = 0.0;
    const char* end = ScanPlainDecimal(value, stop, number);
    if (end == nullptr || end - value > static_cast<std::ptrdiff_t>(kMaxLine)) return false;
    const size_t valueEnd = LineEndAt(end, stop);
    if (valueEnd == 0) return false;
    next = end + valueEnd;
    m_ValueKind = ValueKind::Double;
    m_Double = number;
    m_bValueBad = false;
  } else if (kind == CodeKind::Int) {
    long long number = 0;
    const char* end = nullptr;
    if (!ShortInteger(std::string_view(value, static_cast<size_t>(stop - value)), 9, number, end)) return false;
    const size_t valueEnd = LineEndAt(end, stop);
    if (valueEnd == 0) return false;
    next = end + valueEnd;
    m_ValueKind = ValueKind::Int;
    m_Int = static_cast<int>(number);
    m_bValueBad = false;
  } else {
    // A text, or a value no group of this code keeps (the previous one stays).
    size_t n = 0;
    next = TextLineAt(value, stop, n);
    if (next == nullptr) return false;
    if (kind == CodeKind::Text) {
      m_ValueKind = ValueKind::Text;
      SetTextValue(std::string_view(value, n));
      m_bValueBad = false;
    }
  }
  m_GroupCode = code;
  m_LineNumber += 2;
  m_pSource->Skip(static_cast<size_t>(next - begin));
  return true;
}

void CDxfFile::SetTextValue(std::string_view text) {
  m_TextSize = std::min(text.size(), kMaxLine);
  std::memcpy(m_TextBytes, text.data(), m_TextSize);
}

// The group as most files write every group, read where at least
// kCommonWindow bytes lie ahead, so that no scan below needs to look for the
// end of those bytes: a code line of up to 16 spaces and 9 digits; for a
// number, a '-', up to 7 digits, and a point with up to 8 more, alone on the
// value line (up to 15 digits, so the digits make an exact double); a text.
// The scanners it shares with TakeGroupQuickly (LineEndAt, LeadingDigits,
// TextLineAt) give each the same result as TakeGroupQuickly gives it;
// anything else returns false with nothing taken, and TakeGroupQuickly reads
// it.
[[gnu::always_inline]] inline bool CDxfFile::TakeCommonGroup(int matchCode) {
  constexpr std::ptrdiff_t kCommonWindow = 64;
  const std::string_view ahead = m_pSource->Ahead();
  const char* const begin = ahead.data();
  const char* const stop = begin + ahead.size();
  if (stop - begin < kCommonWindow) return false;

  // The code line: at most begin + 16 + 9 + 2.
  const char* p = begin;
  for (const char* const spacesStop = begin + 16; p != spacesStop && *p == ' ';) ++p;
  const char* const codeDigits = p;
  unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
  if (digit > 9) return false;
  int code = 0;
  do {
    code = code * 10 + static_cast<int>(digit);
    ++p;
  } while ((digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9 && p != codeDigits + 9);
  const size_t codeEnd = LineEndAt(p, stop);
  if (codeEnd == 0 || (matchCode != -1 && code != matchCode)) return false;
  const char* const value = p + codeEnd;

  // The value line: at most 29 bytes more for a number.
  const CodeKind kind = code < kCodeKinds ? kCodeKindTable.kind[code] : CodeKind::None;
  const char* next = nullptr;
  if (kind == CodeKind::Double) {
    p = value;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    const char* const wholeDigits = p;
    std::uint64_t digits = 0;
    while ((digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9 && p != wholeDigits + 7) {
      digits = digits * 10 + digit;
      ++p;
    }
    std::ptrdiff_t count = p - wholeDigits;
    int afterPoint = 0;
    if (*p == '.') {
      ++p;
      // The digits after the point, eight at a time.
      std::uint64_t v = 0;
      afterPoint = static_cast<int>(LeadingDigits(p, v));
      digits = digits * kWholePowersOfTen[afterPoint] + v;
      p += afterPoint;
      count += afterPoint;
    }
    if (count == 0) return false;
    const size_t valueEnd = LineEndAt(p, stop);
    if (valueEnd == 0) return false;
    next = p + valueEnd;
    const double number = static_cast<double>(digits) / kExactPowersOfTen[afterPoint];
    m_ValueKind = ValueKind::Double;
    m_Double = negative ? -number : number;
    m_bValueBad = false;
  } else if (kind == CodeKind::Text) {
    size_t n = 0;
    next = TextLineAt(value, stop, n);
    if (next == nullptr) return false;
    m_ValueKind = ValueKind::Text;
    // A short text is copied 16 bytes at once: they lie within the window.
    if (n <= 16)
      std::memcpy(m_TextBytes, value, 16);
    else
      std::memcpy(m_TextBytes, value, n);
    m_TextSize = n;
    m_bValueBad = false;
  } else {
    return false;
  }
  m_GroupCode = code;
  m_LineNumber += 2;
  m_pSource->Skip(static_cast<size_t>(next - begin));
  return true;
}

bool CDxfFile::ReadGroup(int matchCode) {
  if (m_pSource == nullptr) return false;
  return TakeCommonGroup(matchCode) || TakeGroupQuickly(matchCode) || ReadGroupSlowly(matchCode);
}

// A code line, counted; false (with the reason kept) at the end of the
// input, at a line starting "EOF" or at a line that holds no code.
bool CDxfFile::ReadCodeLine(int& code) {
  if (TakeShortCodeLine(code)) {
    ++m_LineNumber;
    return true;
  }
  std::string_view line;
  if (!ReadTextLine(line)) {
    Trace("DXF_Error, end of file at line %lld of <%s>", m_LineNumber, m_FileName.c_str());
    return false;
  }
  ++m_LineNumber;
  if (line.size() >= 3 && IsEofStart(line)) {
    DxfMsg("EOF found");
    Trace("EOF found at line %lld of <%s>", m_LineNumber, m_FileName.c_str());
    return false;
  }
  if (!ShortCode(line, code) && !ParseCode(line, code)) {
    Trace("DXF_Error,could not read group code at\nline %lld of <%s>", m_LineNumber, m_FileName.c_str());
    return false;
  }
  return true;
}

bool CDxfFile::ReadGroupSlowly(int matchCode) {
  std::string_view line;
  int code = 0;
  for (;;) {
    if (!ReadCodeLine(code)) return false;
    // A comment where a group of one code is expected is passed over, as the
    // format allows a comment wherever a group may stand; where any group is
    // read it is read as a text group of its own.
    if (code != kCommentCode || matchCode == -1) break;
    if (!ReadTextLine(line)) {
      Trace("DXF_Error, end of file at line %lld of <%s>", m_LineNumber, m_FileName.c_str());
      return false;
    }
    ++m_LineNumber;
    if (TakeCommonGroup(matchCode) || TakeGroupQuickly(matchCode)) return true;
  }
  m_GroupCode = code;
  if (matchCode != -1 && code != matchCode) {
    DxfAlert(MB_ICONEXCLAMATION, "DXF_Error, match_code=%d\nbut code read = %d\nline %lld of %s", matchCode, code,
             m_LineNumber, m_FileName.c_str());
    Trace("DXF_Error, match_code=%d\nbut code read = %d\nline %lld of %s", matchCode, code, m_LineNumber,
          m_FileName.c_str());
    return false;
  }
  if (IsDoubleCode(code) && TakePlainDecimalLine(m_Double)) {
    ++m_LineNumber;
    m_ValueKind = ValueKind::Double;
    m_bValueBad = false;
    return true;
  }
  if (!ReadTextLine(line)) {
    Trace("DXF_Error, end of file at line %lld of <%s>", m_LineNumber, m_FileName.c_str());
    return false;
  }
  ++m_LineNumber;
  if (IsTextCode(code)) {
    m_ValueKind = ValueKind::Text;
    SetTextValue(line);
    m_bValueBad = false;
  } else if (IsDoubleCode(code)) {
    m_ValueKind = ValueKind::Double;
    m_bValueBad = !(PlainDecimal(line, m_Double) || ParseValueDouble(line, m_Double));
  } else if (IsIntCode(code)) {
    m_ValueKind = ValueKind::Int;
    m_bValueBad = !ParseValueInt(line, m_Int);
  }
  // Any other code stores nothing: the previous value stays.
  return true;
}

bool CDxfFile::IsValue(std::string_view keyword) const {
  return m_ValueKind == ValueKind::Text && SameNoCase(TextValue(), keyword);
}

void CDxfFile::SetCurrentLayerFromValue() {
  // The entities of a drawing mostly name the layer the one before named: the
  // layer a name found is kept until the layer table changes. (The table is
  // never empty during a read, so the name alone decides the layer.)
  const std::string_view value = m_ValueKind == ValueKind::Text ? TextValue() : std::string_view();
  if (m_pLayerOfValue == nullptr || value != m_LayerValue) {
    SetCurrentLayer(LayerNameFromValue().c_str());
    m_LayerValue.assign(value);
    m_pLayerOfValue = m_pCurrentLayer;
  }
  m_pCurrentLayer = m_pLayerOfValue;
}

std::string CDxfFile::LayerNameFromValue() const {
  std::string name = m_ValueKind == ValueKind::Text ? std::string(TextValue()) : std::string();
  if (m_SpacesFlag == 1) std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

bool CDxfFile::ReadSection() {
  if (!ReadGroup(2)) {
    Trace("DXF error: Expected a group 2\nbut not found, line %lld of <%s>", m_LineNumber, m_FileName.c_str());
    return false;
  }
  const std::string name(TextValue());
  if (EqualsNoCase(name, "HEADER")) return ReadHeaderSection();
  if (EqualsNoCase(name, "TABLES")) return ReadTablesSection();
  if (EqualsNoCase(name, "BLOCKS")) return ReadBlocksSection();
  if (EqualsNoCase(name, "ENTITIES")) return ReadEntitiesSection();
  if (EqualsNoCase(name, "CLASSES") || EqualsNoCase(name, "OBJECTS")) return SkipSection(name);
  Trace("DXF error: Bad section (%s) in\n<%s>,line %lld", name.c_str(), m_FileName.c_str(), m_LineNumber);
  return false;
}

bool CDxfFile::ReadHeaderSection() {
  for (;;) {
    if (!ReadGroup(-1)) {
      Trace("DXF Error, while reading Header section\nline %lld of file <%s>", m_LineNumber, m_FileName.c_str());
      return false;
    }
    if (m_GroupCode == 0 && IsValue("ENDSEC")) return true;
  }
}

bool CDxfFile::SkipSection(const std::string& name) {
  if (!EqualsNoCase(name, "OBJECTS")) {
    for (;;) {
      if (!ReadGroup(-1)) {
        Trace("DXF Error, while skipping a section\nline %lld of file <%s>", m_LineNumber, m_FileName.c_str());
        return false;
      }
      if (m_GroupCode == 0 && IsValue("ENDSEC")) return true;
    }
  }
  std::string_view line;
  for (;;) {
    if (!ReadTextLine(line)) {
      Trace("SkipSection Error, while skipping a section %s,\nline %lld of file <%s>. Line=<%s>", name.c_str(),
            m_LineNumber, m_FileName.c_str(), std::string(line).c_str());
      return false;
    }
    ++m_LineNumber;
    if (StartsWithNoCase(line, "ENDSEC")) return true;
  }
}

bool CDxfFile::ReadTablesSection() {
  if (!ReadGroup(0)) return false;
  for (;;) {
    if (IsValue("TABLE")) {
      if (!ReadTable()) return false;
    } else if (IsValue("ENDSEC")) {
      return true;
    } else {
      DxfTrace("DXF: Missing table in <%s>", m_FileName.c_str());
    }
    if (!ReadGroup(0)) return false;
  }
}

bool CDxfFile::ReadTable() {
  if (!ReadGroup(2)) {
    Trace("DXF Error: reading tables section");
    return false;
  }
  const std::string name(TextValue());
  if (EqualsNoCase(name, "LAYER")) return ReadLayerTable();
  if (EqualsNoCase(name, "VPORT")) return ReadVportTable();
  return ReadOtherTable(name);
}

bool CDxfFile::ReadLayerTable() {
  do {
    if (!ReadGroup(-1)) {
      Trace("DXF Error getting layer entity group");
      return false;
    }
  } while (m_GroupCode != 0);
  // Name and colour carry over to an entry that lacks them.
  std::string name = "0";
  int colour = 7;
  bool on = true;
  while (!IsValue("ENDTAB")) {
    for (;;) {
      if (!ReadGroup(-1)) {
        Trace("DXF Error getting layer entity group");
        return false;
      }
      if (m_GroupCode == 0) break;
      if (m_GroupCode == 2) {
        name = LayerNameFromValue();
      } else if (m_GroupCode == 62 && !m_bValueBad && m_Int != INT_MIN) {
        colour = std::abs(m_Int);
        if (m_Int < 0) on = false;
      } else if (m_GroupCode == 70 && !m_bValueBad && m_Int != INT_MIN) {
        if (std::abs(m_Int) & 1) on = false;
      }
    }
    m_Layers.AddLayer(name, colour, 0, on);
    m_pLayerOfValue = nullptr;
    on = true;
  }
  return true;
}

bool CDxfFile::ReadVportTable() {
  do {
    if (!ReadGroup(-1)) {
      Trace("DXF Error getting layer entity group");
      return false;
    }
  } while (m_GroupCode != 0);
  bool kept = false;
  double twist = 0.0;
  bool entryActive = false;
  bool entryHasTwist = false;
  double entryTwist = 0.0;
  auto endEntry = [&] {
    if (!kept && entryActive) {
      kept = true;
      if (entryHasTwist) twist = entryTwist;
    }
    entryActive = false;
    entryHasTwist = false;
  };
  while (!IsValue("ENDTAB")) {
    if (!ReadGroup(-1)) {
      Trace("DXF Error getting layer entity group");
      return false;
    }
    if (m_GroupCode == 0) {
      endEntry();
    } else if (m_GroupCode == 2) {
      entryActive = EqualsNoCase(std::string(TextValue()), "*Active");
    } else if (m_GroupCode == 51 && !m_bValueBad) {
      entryHasTwist = true;
      entryTwist = m_Double;
    }
  }
  m_Rotation = twist * g_RadPerDeg;
  return true;
}

bool CDxfFile::ReadOtherTable(const std::string& name) {
  while (!IsValue("ENDTAB")) {
    if (!ReadGroup(-1)) {
      Trace("ReadOtherTable(%s),\nReadGroup failed with code %d at line %lld.", name.c_str(), m_GroupCode,
            m_LineNumber);
      return false;
    }
  }
  return true;
}

bool CDxfFile::ReadBlocksSection() {
  auto fail = [&] {
    DxfTrace("***ERROR***No ENDSEC found in BLOCKS section\n");
    return false;
  };
  if (!ReadGroup(0)) return fail();
  for (;;) {
    if (IsValue("ENDSEC")) return true;
    if (!IsValue("BLOCK")) {
      Trace("DXF error: MissingBlock at %lld of %s", m_LineNumber, m_FileName.c_str());
      return fail();
    }
    if (!ReadBlock()) return fail();
    do {
      if (!ReadGroup(-1)) return fail();
    } while (m_GroupCode != 0);
  }
}

bool CDxfFile::ReadBlock() {
  CDxfBlock block;
  bool baseBad = false;
  CVec base;
  if (!ReadGroup(-1)) return false;
  for (;;) {
    if (m_GroupCode == 0) {
      if (IsValue("ENDBLK")) break;
      bool handled = false;
      if (!ReadEntity(&block, &handled)) return false;
      if (!handled && !SkipEntity()) return false;
      continue;  // the reader stopped at the next code 0
    }
    switch (m_GroupCode) {
      case 2: block.SetName(std::string(TextValue())); break;
      case 8: block.SetLayer(LayerNameFromValue()); break;
      case 10: base.x = m_Double; baseBad = baseBad || m_bValueBad; break;
      case 20: base.y = m_Double; baseBad = baseBad || m_bValueBad; break;
      case 30: base.z = m_Double; baseBad = baseBad || m_bValueBad; break;
      default: break;
    }
    if (!ReadGroup(-1)) return false;
  }
  // A block without a name, or placed at a point that is not finite, is left
  // out; so is a block beyond the table's limit. The read goes on.
  if (block.GetName().empty() || baseBad) return true;
  block.SetBasePoint(base);
  block.SetLayer(m_pCurrentLayer != nullptr ? m_pCurrentLayer->GetName() : "0");
  m_Blocks.Add(block);
  return true;
}

bool CDxfFile::ReadEntitiesSection() {
  if (!ReadGroup(0)) {
    Trace("DXF error: reading entities section, expected group 0,\nline %lld of %s", m_LineNumber,
          m_FileName.c_str());
    return false;
  }
  for (;;) {
    if (IsValue("ENDSEC")) return true;
    bool handled = false;
    if (!ReadEntity(nullptr, &handled)) return false;
    if (!handled && !SkipEntity()) return false;
  }
}

bool CDxfFile::ReadEntity(CDxfBlock* block, bool* handled) {
  // The entities a block may hold; the ENTITIES section also reads ELLIPSE.
  *handled = true;
  if (IsValue("INSERT")) return ReadInsert(block);
  if (IsValue("POLYLINE")) return ReadPolyline(block);
  if (IsValue("LWPOLYLINE")) return ReadLwPolyline(block);
  if (IsValue("LINE")) return ReadLineEntity(block);
  if (IsValue("POINT")) return ReadPoint(block);
  if (IsValue("ARC")) return ReadArc(block);
  if (IsValue("CIRCLE")) return ReadCircle(block);
  if (IsValue("TEXT")) return ReadText(block);
  if (block == nullptr && IsValue("ELLIPSE")) return ReadEllipse(block);
  *handled = false;
  return true;
}

bool CDxfFile::SkipEntity() {
  do {
    if (!ReadGroup(-1)) return false;
  } while (m_GroupCode != 0);
  return true;
}

bool CDxfFile::SkipToSeqEnd() {
  for (;;) {
    if (!ReadGroup(-1)) {
      Trace("SEQEND not found in file %s at line %lld.\n", m_FileName.c_str(), m_LineNumber);
      return false;
    }
    if (m_GroupCode == 0 && IsValue("SEQEND")) return true;
  }
}

bool CDxfFile::StoreEntity(CDxfEntity& entity, CDxfBlock* block) {
  if (block != nullptr) return block->AddEntity(&entity, m_pCurrentLayer);
  return AddEntity(entity);
}

// Every entity reader reads groups up to the next code 0, which it leaves for
// its caller; a failed group read ends it with false and nothing stored.
bool CDxfFile::NextEntityGroup(EntityState& st, int& code) {
  if (!ReadGroup(-1)) return false;
  code = m_GroupCode;
  if (code == 8) {
    SetCurrentLayerFromValue();
    code = -1;
  } else if (code == 67) {
    st.paperSpace = Int(st) > 0;
    code = -1;
  }
  return true;
}

double CDxfFile::Dbl(EntityState& st) const {
  if (m_bValueBad) st.bad = true;
  return m_Double;
}

int CDxfFile::Int(EntityState& st) const {
  if (m_bValueBad) st.bad = true;
  return m_Int;
}

bool CDxfFile::PointGroup(EntityState& st, int code, int base, CVec& point) const {
  if (code == base) {
    point.x = Dbl(st);
  } else if (code == base + 10) {
    point.y = Dbl(st);
  } else if (code == base + 20) {
    point.z = Dbl(st);
  } else {
    return false;
  }
  return true;
}

bool CDxfFile::ReadPoint(CDxfBlock* block) {
  CDxfPoint e;
  EntityState st;
  for (;;) {
    int code = 0;
    if (!NextEntityGroup(st, code)) return false;
    if (code == 0) break;
    PointGroup(st, code, 10, e.m_Position);
  }
  if (!st.paperSpace && !st.bad) StoreEntity(e, block);
  return true;
}

bool CDxfFile::ReadLineEntity(CDxfBlock* block) {
  CDxfLine e;
  EntityState st;
  for (;;) {
    int code = 0;
    if (!NextEntityGroup(st, code)) return false;
    if (code == 0) break;
    PointGroup(st, code, 10, e.m_Start);
    PointGroup(st, code, 11, e.m_End);
  }
  if (!st.paperSpace && !st.bad) StoreEntity(e, block);
  return true;
}

bool CDxfFile::ReadLwPolyline(CDxfBlock* block) {
  CDxfPline e;
  EntityState st;
  double x = 0.0;
  for (;;) {
    int code = 0;
    if (!NextEntityGroup(st, code)) return false;
    if (code == 0) break;
    switch (code) {
      case 10: x = Dbl(st); break;
      case 20: e.AddVertex(x, Dbl(st), 0.0); break;
      case 42: e.SetLastBulge(Dbl(st)); break;
      case 70: e.SetClosed((Int(st) & 1) != 0); break;
      default: break;
    }
  }
  if (!st.paperSpace && !st.bad) StoreEntity(e, block);
  return true;
}

bool CDxfFile::ReadCircle(CDxfBlock* block) {
  CDxfCircle e;
  EntityState st;
  CVec extrusion(0.0, 0.0, 1.0);
  for (;;) {
    int code = 0;
    if (!NextEntityGroup(st, code)) return false;
    if (code == 0) break;
    if (PointGroup(st, code, 10, e.m_Centre) || PointGroup(st, code, 210, extrusion)) continue;
    if (code == 40) e.m_Radius = Dbl(st);
  }
  // Outside blocks only circles seen from above are kept.
  if (!st.paperSpace && !st.bad && (block != nullptr || IsUpward(extrusion))) StoreEntity(e, block);
  return true;
}

bool CDxfFile::ReadArc(CDxfBlock* block) {
  CDxfArc e;
  EntityState st;
  CVec extrusion(0.0, 0.0, 1.0);
  for (;;) {
    int code = 0;
    if (!NextEntityGroup(st, code)) return false;
    if (code == 0) break;
    if (PointGroup(st, code, 10, e.m_Centre) || PointGroup(st, code, 210, extrusion)) continue;
    switch (code) {
      case 40: e.m_Radius = Dbl(st); break;
      case 50: e.m_StartAngle = Dbl(st); break;
      case 51: e.m_EndAngle = Dbl(st); break;
      default: break;
    }
  }
  if (!st.paperSpace && !st.bad && IsUpward(extrusion)) StoreEntity(e, block);
  return true;
}

bool CDxfFile::ReadEllipse(CDxfBlock* block) {
  EntityState st;
  CVec centre;
  CVec major;
  double ratio = 1.0;
  double startParam = 0.0;
  double endParam = g_TwoPi;
  CVec extrusion(0.0, 0.0, 1.0);
  for (;;) {
    int code = 0;
    if (!NextEntityGroup(st, code)) return false;
    if (code == 0) break;
    if (PointGroup(st, code, 10, centre) || PointGroup(st, code, 11, major) ||
        PointGroup(st, code, 210, extrusion)) {
      continue;
    }
    switch (code) {
      case 40: ratio = Dbl(st); break;
      case 41: startParam = Dbl(st); break;
      case 42: endParam = Dbl(st); break;
      default: break;
    }
  }
  // Full ellipses only; the axes are taken parallel to x and y.
  bool flat = extrusion.x == 0.0 && extrusion.y == 0.0 && extrusion.z != 0.0;
  bool full = startParam == 0.0 && std::fabs(endParam - g_TwoPi) <= 0.00001;
  if (st.paperSpace || st.bad || !flat || !full) return true;
  double ax = std::fabs(major.x);
  double ay = std::fabs(major.y);
  CDxfEllipse e;
  e.m_Centre = centre;
  if (ay > ax) {
    e.m_YRadius = ay;
    e.m_XRadius = ratio * ay;
  } else {
    e.m_XRadius = ax;
    e.m_YRadius = ratio * ax;
  }
  StoreEntity(e, block);
  return true;
}

bool CDxfFile::ReadText(CDxfBlock* block) {
  CDxfText e;
  EntityState st;
  for (;;) {
    int code = 0;
    if (!NextEntityGroup(st, code)) return false;
    if (code == 0) break;
    switch (code) {
      case 1: e.SetText(std::string(TextValue())); break;
      case 10: e.m_Insertion.x = Dbl(st); break;
      case 20: e.m_Insertion.y = Dbl(st); break;
      case 11: e.m_Alignment.x = Dbl(st); break;
      case 21: e.m_Alignment.y = Dbl(st); break;
      case 40: e.m_Height = Dbl(st); break;
      case 41: e.m_WidthFactor = Dbl(st); break;
      case 50: e.m_Rotation = Dbl(st); break;
      case 72: e.m_HorzJustify = Int(st); break;
      case 73: e.m_VertJustify = Int(st); break;
      default: break;
    }
  }
  if (!st.paperSpace && !st.bad && !e.GetText().empty()) StoreEntity(e, block);
  return true;
}

bool CDxfFile::ReadInsert(CDxfBlock* block) {
  CDxfInsert e;
  EntityState st;
  for (;;) {
    int code = 0;
    if (!NextEntityGroup(st, code)) return false;
    if (code == 0) break;
    switch (code) {
      case 2: e.SetBlock(m_Blocks.Lookup(std::string(TextValue().substr(0, CDxfBlock::kMaxName)))); break;
      case 10: e.m_Insertion.x = Dbl(st); break;
      case 20: e.m_Insertion.y = Dbl(st); break;
      case 41: e.m_Scale.x = Dbl(st); break;
      case 42: e.m_Scale.y = Dbl(st); break;
      case 50: e.m_Rotation = Dbl(st); break;
      default: break;
    }
  }
  // Attributes follow an insert up to SEQEND; they are passed over.
  if (IsValue("ATTRIB") && !SkipToSeqEnd()) return false;
  const CDxfBlock* inserted = e.GetBlock();
  if (!st.paperSpace && !st.bad && inserted != nullptr && inserted->GetEntityCount() > 0) StoreEntity(e, block);
  return true;
}

bool CDxfFile::ReadPolyline(CDxfBlock* block) {
  // One POLYLINE becomes a polyline, a polyface mesh or a polygon mesh, as
  // its flags say; all three are filled as the vertices come.
  CDxfPline pline;
  CDxfMesh mesh;
  CDxfPgonMesh pgon;
  EntityState st;
  int flags = 0;
  long long m = 0;
  long long n = 0;
  bool pgonRefused = false;
  auto headerGroup = [&] {
    switch (m_GroupCode) {
      case 8: SetCurrentLayerFromValue(); break;
      case 40: pline.SetStartWidth(Dbl(st)); break;
      case 41: pline.SetEndWidth(Dbl(st)); break;
      case 62: {
        int colour = Int(st);
        pline.SetColour(colour);
        mesh.SetColour(colour);
        pgon.SetColour(colour);
        break;
      }
      case 67: st.paperSpace = Int(st) > 0; break;
      case 70:
        flags = Int(st);
        pline.SetClosed((flags & 1) != 0);
        pgon.SetFlags(flags);
        break;
      case 71: m = Int(st); break;
      case 72: n = Int(st); break;
      default: break;
    }
  };
  auto readHeader = [&] {
    for (;;) {
      if (!ReadGroup(-1)) return false;
      if (m_GroupCode == 0) return true;
      headerGroup();
    }
  };
  if (!readHeader()) return false;

  // A vertex keeps the point and the corner numbers of the one before it.
  CVec point;
  CDxfMeshFace face;
  std::uint64_t pgonLimit = std::min<std::uint64_t>(CDxfPgonMesh::kMaxPoints,
                                                   m_pSource->Size() / kMinBytesPerMeshVertex);
  for (;;) {
    if (IsValue("SEQEND")) {
      if (!readHeader()) return false;
      continue;
    }
    if (!IsValue("VERTEX")) break;
    int vertexFlags = 0;
    int corners = 0;
    double bulge = 0.0;
    double startWidth = pline.GetStartWidth();
    double endWidth = pline.GetEndWidth();
    for (;;) {
      if (!ReadGroup(-1)) return false;
      if (m_GroupCode == 0) break;
      if (PointGroup(st, m_GroupCode, 10, point)) continue;
      switch (m_GroupCode) {
        case 40: startWidth = Dbl(st); break;
        case 41: endWidth = Dbl(st); break;
        case 42: bulge = Dbl(st); break;
        case 70: vertexFlags = Int(st); break;
        case 71:
        case 72:
        case 73:
        case 74: {
          int v = Int(st);
          if (corners >= 4) {
            DxfTrace("Error reading polyface mesh vertex\niIndex=%d , iNumIndices=%d", m_GroupCode - 71, corners);
            break;
          }
          face.m_Corners[m_GroupCode - 71] = v == INT_MIN ? INT_MAX : std::abs(v);
          ++corners;
          break;
        }
        default: break;
      }
    }
    if (vertexFlags & 128) {
      face.m_NumCorners = corners;
      mesh.AddVertexRecord(point, vertexFlags, face);
    } else if (vertexFlags & 64) {
      // A mesh larger than the limit, or than this file could describe, is
      // refused as a whole: its points are not kept.
      if (!pgonRefused && (flags & 16) &&
          (m < 0 || n < 0 || static_cast<std::uint64_t>(m) * static_cast<std::uint64_t>(n) > pgonLimit)) {
        pgonRefused = true;
        g_Logger.Log(2, "DXF polygon mesh of %lld by %lld points refused (line %lld of %s)", m, n, m_LineNumber,
                     m_FileName.c_str());
      }
      if (!pgonRefused) {
        pgon.SetM(static_cast<unsigned>(std::clamp<long long>(m, 0, UINT_MAX)));
        pgon.SetN(static_cast<unsigned>(std::clamp<long long>(n, 0, UINT_MAX)));
        pgon.AddPoint(point);
      }
    } else {
      pline.AddVertex(point, bulge, startWidth, endWidth);
    }
  }
  if (st.paperSpace || st.bad) return true;
  if (flags & 64) {
    mesh.MergeTriangles();
    StoreEntity(mesh, block);
  } else if (flags & 16) {
    if (!pgonRefused && m >= 0 && n >= 0 &&
        static_cast<std::uint64_t>(m) * static_cast<std::uint64_t>(n) <= pgonLimit) {
      pgon.SetM(static_cast<unsigned>(m));
      pgon.SetN(static_cast<unsigned>(n));
      StoreEntity(pgon, block);
    } else if (!pgonRefused) {
      g_Logger.Log(2, "DXF polygon mesh of %lld by %lld points refused (line %lld of %s)", m, n, m_LineNumber,
                   m_FileName.c_str());
    }
  } else {
    StoreEntity(pline, block);
  }
  return true;
}

void CDxfFile::CheckMeshNormals() {
  std::vector<CDxfMesh*> meshes;
  for (const auto& e : m_Entities.Entities())
    if (e->GetType() == DXF_MESH) meshes.push_back(static_cast<CDxfMesh*>(e.get()));
  if (meshes.empty()) return;
  CVec min;
  CVec max;
  GetExtents(min, max, CVec());
  CVec far = max * 1000.0;
  int passed = 0;
  for (unsigned k = 0; k < 3; ++k) {
    // The face that reaches furthest along axis k.
    const CDxfMesh* bestMesh = nullptr;
    const CDxfMeshFace* bestFace = nullptr;
    double bestCoord = 0.0;
    for (const CDxfMesh* mesh : meshes) {
      unsigned count = mesh->GetPointCount();
      if (count <= 1) continue;
      unsigned top = 1;
      for (unsigned i = 2; i < count; ++i)
        if (mesh->GetPoint(i)[k] > mesh->GetPoint(top)[k]) top = i;
      const CDxfMeshFace* face = nullptr;
      double faceMean = 0.0;
      for (const CDxfMeshFace& f : mesh->Faces()) {
        if (f.m_NumCorners < 3) continue;
        int nc = std::min(f.m_NumCorners, 4);
        bool uses = false;
        double sum = 0.0;
        for (int c = 0; c < nc; ++c) {
          uses = uses || f.m_Corners[c] == static_cast<int>(top);
          sum += mesh->GetPoint(static_cast<unsigned>(f.m_Corners[c]))[k];
        }
        double mean = sum / nc;
        if (uses && (face == nullptr || mean > faceMean)) {
          face = &f;
          faceMean = mean;
        }
      }
      if (face == nullptr) continue;
      double coord = mesh->GetPoint(top)[k];
      if (bestFace == nullptr || coord > bestCoord) {
        bestMesh = mesh;
        bestFace = face;
        bestCoord = coord;
      }
    }
    if (bestFace == nullptr) {
      DxfTrace("The mesh normals cannot be checked:<%s>\n", m_FileName.c_str());
      return;
    }
    CVec corners[4];
    int nc = bestMesh->GetFacePoints(corners, *bestFace);
    CVec q = corners[0];
    for (int c = 1; c < nc; ++c)
      if (corners[c][k] > q[k]) q = corners[c];
    CVec toFar = far - q;
    toFar.Normalize3D();
    CVec normal = bestMesh->GetFaceNormal(*bestFace);
    double dot = std::clamp(normal.Dot(toFar), -1.0, 1.0);
    if (std::acos(dot) <= 1.570796326795) ++passed;
  }
  if (passed == 3) return;
  if (passed == 0) {
    for (CDxfMesh* mesh : meshes) mesh->ReverseFaces();
    return;
  }
  DxfTrace("The mesh normals are not consistent:<%s>\n", m_FileName.c_str());
}
