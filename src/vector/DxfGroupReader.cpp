// Reading the groups of an ASCII DXF file: lines, codes and numbers.
#include "vector/DxfGroupReader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "foundation/MessageBox.h"
#include "foundation/TextLineEnds.h"
#include "vector/DxfLib.h"

DxfSource::DxfSource(std::FILE* file, std::uint64_t size, size_t bufferSize)
    : m_pFile(file),
      m_BufferSize(std::max(bufferSize, kHeadSize)),
      m_Buffer(new unsigned char[m_BufferSize]),
      m_Size(size) {
  m_pData = m_Buffer.get();
  Fill();
}

bool DxfSource::Fill() {
  if (m_pFile == nullptr) return false;
  m_Pos = 0;
  m_End = std::fread(m_Buffer.get(), 1, m_BufferSize, m_pFile);
  return m_End > 0;
}

namespace {

// ---- The general path's scanners: a line as the C conversions read it,
// without the locale.

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

// A text after its leading blanks and one '+' that is not followed by '-'
// (which the C conversions take and from_chars does not).
std::string_view NumberText(std::string_view line) {
  std::string_view s = TrimLeft(line);
  if (s.size() >= 2 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  return s;
}

// A group code: an integer alone on its line, blanks around it allowed.
bool ParseCode(std::string_view line, int& code) {
  const std::string_view s = NumberText(line);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc()) return false;
  for (const char* p = end; p != s.data() + s.size(); ++p)
    if (!IsBlank(*p)) return false;
  code = value;
  return true;
}

// A number at the start of a value line. False (and 0) when nothing
// converts, the value is out of range, or it is not finite.
bool ParseValueDouble(std::string_view line, double& out) {
  out = 0.0;
  const std::string_view s = NumberText(line);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// An integer at the start of a value line; false (and 0) when nothing
// converts or it does not fit an int.
bool ParseValueInt(std::string_view line, int& out) {
  out = 0;
  const std::string_view s = NumberText(line);
  long long value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

// Whether a line of at least three characters starts with "EOF", ignoring
// case: a letter is the same letter in either case when its bit 0x20 is set.
inline bool IsEofStart(std::string_view line) {
  return (line[0] | 0x20) == 'e' && (line[1] | 0x20) == 'o' && (line[2] | 0x20) == 'f';
}

// ---- What the value of each group code is read as.

constexpr bool InRange(int code, int lo, int hi) { return code >= lo && code <= hi; }

constexpr bool IsTextCode(int c) {
  return InRange(c, 0, 9) || c == 100 || c == 102 || InRange(c, 300, 309) || c == DxfGroupReader::kCommentCode ||
         InRange(c, 1000, 1009);
}
constexpr bool IsDoubleCode(int c) {
  return InRange(c, 10, 59) || InRange(c, 140, 147) || InRange(c, 210, 239) || InRange(c, 1010, 1059);
}
constexpr bool IsIntCode(int c) {
  return InRange(c, 60, 78) || c == 90 || c == 105 || InRange(c, 170, 178) || InRange(c, 270, 275) ||
         InRange(c, 280, 289) || InRange(c, 330, 350) || InRange(c, 1060, 1079);
}

// The kind of every code below kCodeKinds, looked up instead of testing the
// ranges one by one.
using ValueKind = DxfGroupReader::ValueKind;
constexpr int kCodeKinds = 1080;
struct CodeKindTable {
  ValueKind kind[kCodeKinds];
};
constexpr CodeKindTable MakeCodeKindTable() {
  CodeKindTable t{};
  for (int c = 0; c < kCodeKinds; ++c)
    t.kind[c] = IsTextCode(c) ? ValueKind::Text : IsDoubleCode(c) ? ValueKind::Double : IsIntCode(c) ? ValueKind::Int
                                                                                                  : ValueKind::None;
  return t;
}
constexpr CodeKindTable kCodeKindTable = MakeCodeKindTable();
static_assert(!IsTextCode(kCodeKinds) && !IsDoubleCode(kCodeKinds) && !IsIntCode(kCodeKinds),
              "every code with a value kind is in the table");

inline ValueKind KindOfCode(int code) {
  return code >= 0 && code < kCodeKinds ? kCodeKindTable.kind[code] : ValueKind::None;
}

// ---- The quick path's scanners: the forms files mostly write, read
// straight from the bytes where at least kWindow bytes lie ahead, so that
// no scan needs to look for the end of the bytes; each gives what the
// general path gives, or refuses.

// The decimal digits that start the eight bytes at p (all eight are read):
// how many (0 to 8), and in value the number they make.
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
  value = 0;
  if (n == 0) return 0;
  // The n digits moved to the top bytes, the first lowest, below them zeros;
  // then pairs, fours and eights of digits are joined.
  std::uint64_t v = less << (8 * (8 - n));
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  value = (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
  return n;
}

inline bool IsDigitAt(const char* p) { return static_cast<unsigned>(static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; }

// The powers of ten up to 10^16, whole and as exact doubles.
constexpr std::uint64_t kWholePowersOfTen[] = {1,
                                               10,
                                               100,
                                               1000,
                                               10000,
                                               100000,
                                               1000000,
                                               10000000,
                                               100000000,
                                               1000000000,
                                               10000000000,
                                               100000000000,
                                               1000000000000,
                                               10000000000000,
                                               100000000000000,
                                               1000000000000000,
                                               10000000000000000};
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

// A number as files mostly write it, at p: an optional '-', up to 8 digits,
// and an optional point with up to 16 more, not followed by a further digit
// or an exponent; at most 19 digits in all, which make at most 2^53. Both
// those digits and the power of ten are exact doubles, so one division gives
// the correctly rounded value, the one from_chars gives. Where the number
// ends, or null for anything else. Reads at most 27 bytes from p.
inline const char* ScanPlainDecimal(const char* p, double& out) {
  const bool negative = *p == '-';
  p += negative ? 1 : 0;
  // The digits before the point, mostly one or two, are read one at a time.
  const char* const first = p;
  std::uint64_t whole = 0;
  for (; IsDigitAt(p) && p != first + 8; ++p) whole = whole * 10 + static_cast<unsigned>(*p - '0');
  const unsigned wholeCount = static_cast<unsigned>(p - first);
  std::uint64_t part = 0;
  unsigned afterPoint = 0;
  if (*p == '.') {
    ++p;
    afterPoint = LeadingDigits(p, part);
    p += afterPoint;
    if (afterPoint == 8) {
      std::uint64_t more = 0;
      const unsigned n = LeadingDigits(p, more);
      part = part * kWholePowersOfTen[n] + more;
      afterPoint += n;
      p += n;
    }
  }
  const unsigned count = wholeCount + afterPoint;
  if (count == 0 || count > 19 || IsDigitAt(p) || (*p | 0x20) == 'e') return nullptr;
  const std::uint64_t digits = whole * kWholePowersOfTen[afterPoint] + part;  // below 10^19
  if (count > 15 && digits > (std::uint64_t{1} << 53)) return nullptr;
  const double value = static_cast<double>(digits) / kExactPowersOfTen[afterPoint];
  out = negative ? -value : value;
  return p;
}

// An optional '-' and up to nine digits at p, when no further digit follows
// them: an int read exactly. Where it ends, or null. Reads at most 11 bytes.
inline const char* ShortInteger(const char* p, int& value) {
  const bool negative = *p == '-';
  p += negative ? 1 : 0;
  const char* const digits = p;
  int v = 0;
  for (; IsDigitAt(p) && p != digits + 9; ++p) v = v * 10 + (*p - '0');
  if (p == digits || IsDigitAt(p)) return nullptr;
  value = negative ? -v : v;
  return p;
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

}  // namespace

DxfGroupReader::DxfGroupReader(DxfSource& source, std::string& error, const std::string& fileName)
    : m_Source(source), m_Error(error), m_FileName(fileName) {
  // CR LF reads as LF; in a file of carriage returns alone a carriage return
  // ends each line.
  m_bCrLineEnds = HasCarriageReturnLineEnds(m_Source.Head(DxfSource::kHeadSize));
  // A byte order mark that some editors put before the first group.
  if (m_Source.Head(3) == kUtf8ByteOrderMark)
    for (int i = 0; i < 3; ++i) m_Source.Get();
}

void DxfGroupReader::Trace(const char* format, ...) {
  if (!m_Error.empty()) return;
  va_list args;
  va_start(args, format);
  m_Error = StrVPrintf(format, args);
  va_end(args);
}

void DxfGroupReader::SetText(std::string_view text) {
  m_TextSize = std::min(text.size(), kMaxLine);
  std::memcpy(m_TextBytes, text.data(), m_TextSize);
}

bool DxfGroupReader::Read(int matchCode) {
  return TakeGroupQuickly(matchCode) || ReadGroupSlowly(matchCode);
}

// Most groups are read as any group: the quick path is built once more for
// them, without the code's comparison.
bool DxfGroupReader::ReadAny() { return TakeGroupQuickly(kAnyCode) || ReadGroupSlowly(kAnyCode); }

// The bytes a line end at p takes (CR LF or LF, or CR in a file of carriage
// returns, with the LF of a CR LF); 0 when no line ends at p. Two bytes at p
// are read.
inline size_t DxfGroupReader::LineEndAt(const char* p) const {
  // CR LF, the end most files write, is found with one comparison.
  constexpr std::uint16_t kCrLf = '\n' << 8 | '\r';  // as two bytes read lowest first
  std::uint16_t pair = 0;
  std::memcpy(&pair, p, 2);
  if (pair == kCrLf) return 2;
  if (*p == '\r') return m_bCrLineEnds ? 1 : 0;
  return *p == '\n' && !m_bCrLineEnds ? 1 : 0;
}

// Where the next line starts when a line ends at p; null when none does, or
// when p is null.
inline const char* DxfGroupReader::NextLineAfter(const char* p) const {
  if (p == nullptr) return nullptr;
  const size_t end = LineEndAt(p);
  return end == 0 ? nullptr : p + end;
}

// The code line at begin as files mostly write it (at most 16 spaces, then
// one to nine digits up to the line end): its code, and where the next line
// starts; null, with code untouched, for any other line. Reads at most 27
// bytes.
inline const char* DxfGroupReader::ShortCodeLine(const char* begin, int& code) const {
  const char* p = begin;
  while (p != begin + 16 && *p == ' ') ++p;
  const char* const digits = p;
  unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
  if (digit > 9) return nullptr;
  int value = 0;
  do {
    value = value * 10 + static_cast<int>(digit);
    ++p;
  } while ((digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9 && p != digits + 9);
  const char* const next = NextLineAfter(p);
  if (next != nullptr) code = value;
  return next;
}

// The text line at begin, where it lies among the bytes up to stop: its
// length without its end in n, and where the next line starts. Null when the
// line does not end among those bytes, holds a NUL or is longer than
// kMaxLine.
inline const char* DxfGroupReader::TextLineAt(const char* begin, const char* stop, size_t& n) const {
  const char* end = FindLineEndOrNul(begin, stop, m_bCrLineEnds ? '\r' : '\n');
  n = static_cast<size_t>(end - begin);
  // A CR that ends the buffer of a file may be followed by the LF of a CR LF
  // that is not read yet.
  if (end == stop || *end == '\0' || n > kMaxLine || (m_bCrLineEnds && end + 1 == stop && m_Source.IsFile()))
    return nullptr;
  const char* next = end + 1;
  if (m_bCrLineEnds) {
    if (next != stop && *next == '\n') ++next;
  } else if (n > 0 && begin[n - 1] == '\r') {
    --n;
  }
  return next;
}

// A group as files mostly write it, read in one pass over the bytes ahead
// where at least kWindow of them lie there: the code line (a few spaces,
// then one to nine digits), then the value line, delimited once and, for a
// number, read by the plain-decimal or short-integer scan. It is taken only
// when it ends the same as the general path would read it: the code is the
// one asked for, a number is alone on its line, a text ends among the bytes
// ahead and holds no NUL and no more than kMaxLine characters. Anything
// else returns false with nothing taken.
[[gnu::always_inline]] inline bool DxfGroupReader::TakeGroupQuickly(int matchCode) {
  const std::string_view ahead = m_Source.Ahead();
  const char* const begin = ahead.data();
  const char* const stop = begin + ahead.size();
  if (stop - begin < m_QuickWindow) return false;

  int code = 0;
  const char* const value = ShortCodeLine(begin, code);
  if (value == nullptr || (matchCode != kAnyCode && code != matchCode)) return false;

  // (A code of nine digits beyond the table keeps no value.)
  const ValueKind kind = code < kCodeKinds ? kCodeKindTable.kind[code] : ValueKind::None;
  const char* next = nullptr;
  if (kind == ValueKind::Double) {
    double number = 0.0;
    next = NextLineAfter(ScanPlainDecimal(value, number));
    if (next == nullptr) return false;
    m_Kind = ValueKind::Double;
    m_Double = number;
    m_bValueBad = false;
  } else if (kind == ValueKind::Int) {
    int number = 0;
    next = NextLineAfter(ShortInteger(value, number));
    if (next == nullptr) return false;
    m_Kind = ValueKind::Int;
    m_Int = number;
    m_bValueBad = false;
  } else {
    // A text, or a value no group of this code keeps (the previous one stays).
    size_t n = 0;
    next = TextLineAt(value, stop, n);
    if (next == nullptr) return false;
    if (kind == ValueKind::Text) {
      m_Kind = ValueKind::Text;
      // A short text is copied 16 bytes at once: they lie within the window.
      if (n <= 16)
        std::memcpy(m_TextBytes, value, 16);
      else
        std::memcpy(m_TextBytes, value, n);
      m_TextSize = n;
      m_bValueBad = false;
    }
  }
  m_Code = code;
  m_LineNumber += 2;
  m_Source.Skip(static_cast<size_t>(next - begin));
  return true;
}

bool DxfGroupReader::ReadGroupSlowly(int matchCode) {
  int code = 0;
  std::string_view line;
  for (;;) {
    if (!ReadCodeLine(code)) return false;
    // A comment where a group of one code is expected is passed over, as the
    // format allows a comment wherever a group may stand.
    if (code != kCommentCode || matchCode == kAnyCode) break;
    if (!ReadValueLine(line)) return false;
    if (TakeGroupQuickly(matchCode)) return true;
  }
  m_Code = code;
  if (matchCode != kAnyCode && code != matchCode) {
    DxfAlert(MB_ICONEXCLAMATION, "DXF_Error, match_code=%d\nbut code read = %d\nline %lld of %s", matchCode, code,
             m_LineNumber, m_FileName.c_str());
    Trace("DXF_Error, match_code=%d\nbut code read = %d\nline %lld of %s", matchCode, code, m_LineNumber,
          m_FileName.c_str());
    return false;
  }
  if (!ReadValueLine(line)) return false;
  switch (KindOfCode(code)) {
    case ValueKind::Text:
      SetText(line);
      m_bValueBad = false;
      break;
    case ValueKind::Double: m_bValueBad = !ParseValueDouble(line, m_Double); break;
    case ValueKind::Int: m_bValueBad = !ParseValueInt(line, m_Int); break;
    case ValueKind::None: return true;  // nothing stored: the previous value stays
  }
  m_Kind = KindOfCode(code);
  return true;
}

// A group other than a group 0, where the bytes ahead hold it whole, is
// taken by its code line and the end of its value line alone; a group 0 is
// read as Read(0) reads it.
bool DxfGroupReader::PassGroup() {
  const std::string_view ahead = m_Source.Ahead();
  const char* const begin = ahead.data();
  const char* const stop = begin + ahead.size();
  if (stop - begin >= m_QuickWindow) {
    int code = 0;
    const char* const value = ShortCodeLine(begin, code);
    if (value != nullptr && code == 0) return Read(0);
    if (value != nullptr) {
      size_t n = 0;
      const char* const next = TextLineAt(value, stop, n);
      if (next != nullptr) {
        m_Code = code;
        m_LineNumber += 2;
        m_Source.Skip(static_cast<size_t>(next - begin));
        return true;
      }
    }
  }
  return PassGroupSlowly();
}

bool DxfGroupReader::PassGroupSlowly() {
  int code = 0;
  if (!ReadCodeLine(code)) return false;
  m_Code = code;
  std::string_view line;
  if (!ReadValueLine(line)) return false;
  if (code == 0) {
    SetText(line);
    m_Kind = ValueKind::Text;
    m_bValueBad = false;
  }
  return true;
}

// A code line, counted; false (with the reason kept) at the end of the
// input, at a line starting "EOF" or at a line that holds no code.
bool DxfGroupReader::ReadCodeLine(int& code) {
  std::string_view line;
  if (!ReadValueLine(line)) return false;
  if (line.size() >= 3 && IsEofStart(line)) {
    DxfMsg("EOF found");
    Trace("EOF found at line %lld of <%s>", m_LineNumber, m_FileName.c_str());
    return false;
  }
  if (!ParseCode(line, code)) {
    Trace("DXF_Error,could not read group code at\nline %lld of <%s>", m_LineNumber, m_FileName.c_str());
    return false;
  }
  return true;
}

// A line of a group, counted; false (with the reason kept) at the end of the
// input.
bool DxfGroupReader::ReadValueLine(std::string_view& line) {
  if (ReadLine(line)) return true;
  Trace("DXF_Error, end of file at line %lld of <%s>", m_LineNumber, m_FileName.c_str());
  return false;
}

bool DxfGroupReader::ReadLine(std::string_view& line) {
  if (!ReadTextLine(line)) return false;
  ++m_LineNumber;
  return true;
}

// One line without its end (LF, CR LF, or CR in a file of carriage returns);
// at most kMaxLine characters are kept, the rest of a longer line is passed
// over, and a NUL ends what is kept. False at the end of the input. A line
// whose end is among the bytes read ahead, with no NUL and no more than
// kMaxLine characters, is looked at where it lies; any other is gathered.
inline bool DxfGroupReader::ReadTextLine(std::string_view& line) {
  if (m_bGeneralOnly) return GatherTextLine(line);
  const std::string_view ahead = m_Source.Ahead();
  const char* begin = ahead.data();
  size_t n = 0;
  const char* next = TextLineAt(begin, begin + ahead.size(), n);
  if (next == nullptr) return GatherTextLine(line);
  m_Source.Skip(static_cast<size_t>(next - begin));
  line = std::string_view(begin, n);
  return true;
}

bool DxfGroupReader::GatherTextLine(std::string_view& line) {
  std::string& text = m_LineBuffer;
  text.clear();
  line = {};
  const char lineEnd = m_bCrLineEnds ? '\r' : '\n';
  for (bool first = true;; first = false) {
    // The bytes up to the line end, or all those read ahead when it is not among them.
    const std::string_view ahead = m_Source.Ahead();
    if (ahead.empty()) {
      if (first) return false;
      break;
    }
    const void* end = std::memchr(ahead.data(), lineEnd, ahead.size());
    const size_t n = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - ahead.data()) : ahead.size();
    if (text.size() < kMaxLine) text.append(ahead.data(), std::min(n, kMaxLine - text.size()));
    m_Source.Skip(n);
    if (end != nullptr) {
      m_Source.Skip(1);
      if (m_bCrLineEnds && m_Source.Peek() == '\n') m_Source.Get();
      break;
    }
  }
  if (!m_bCrLineEnds && !text.empty() && text.back() == '\r') text.pop_back();
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  line = text;
  return true;
}
