/*
 * Turns numbers into text and text into numbers without regard to the process locale, and counts,
 * cuts and writes UTF-8. Formatting goes through StrVPrintf, which switches the calling thread to
 * the "C" locale for the call; parsing uses std::from_chars, which knows no locale. The Parse
 * functions demand that the whole text be a number and leave their output alone on failure, while
 * the TextTo functions read what stands at the start and fall back to 0. The UTF-8 counting and
 * cutting both step through a text with Utf8CharLength, so they agree on what one character is.
 */
#include "foundation/Format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <system_error>

namespace {

// The "C" locale, made once and used for every formatting call of this thread
// through uselocale(), which affects only the calling thread.
locale_t CLocale() {
  // Initialised once even when several threads arrive together, then shared by them all and not
  // freed here.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// Restores the thread's former locale on every way out of the scope. Copying is barred because a
// second destructor would restore it again, perhaps at the wrong time.
class ScopedCLocale {
 public:
  ScopedCLocale() : old_(uselocale(CLocale())) {}
  ~ScopedCLocale() { uselocale(old_); }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t old_;
};

// The result points into the given string and must not outlive it.
std::string_view Trim(const std::string& text) {
  std::string_view v(text);
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\r' || v.front() == '\n')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r' || v.back() == '\n')) v.remove_suffix(1);
  return v;
}

template <typename T>
bool ParseIntegral(const std::string& text, T& out) {
  std::string_view v = Trim(text);
  // from_chars accepts no plus sign, so it is taken off first.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return false;
  T value{};
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // Both tests are needed: "12x" converts to 12 without an error but stops before the end, and a
  // number beyond the range of T gives an error instead of being clamped.
  if (ec != std::errc() || ptr != v.data() + v.size()) return false;
  out = value;
  return true;
}

}  // namespace

// Tries a buffer on the stack first and formats a second time only when the text is longer. A null
// format or a formatting error gives an empty text.
std::string StrVPrintf(const char* format, va_list args) {
  if (format == nullptr) return std::string();
  ScopedCLocale c_locale;
  va_list copy;
  // The first pass uses up its argument list, so it runs on a copy and leaves args for the second.
  va_copy(copy, args);
  char small[512];
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // n leaves out the closing null: 511 characters still fit in the 512 bytes, 512 do not.
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  // One byte more for the null vsnprintf writes, cut off again below.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string StrPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = StrVPrintf(format, args);
  va_end(args);
  return s;
}

bool ParseDouble(const std::string& text, double& out) {
  std::string_view v = Trim(text);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return false;
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // "1.5 mm" fails here, since the conversion stops at the blank; out keeps its old value.
  if (ec != std::errc() || ptr != v.data() + v.size()) return false;
  out = value;
  return true;
}

namespace {

std::string_view SkipLeadingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

}  // namespace

double TextToDouble(std::string_view text) {
  text = SkipLeadingBlanks(text);
  // A plus before a minus stays in place, so that "+-5" does not convert and gives 0 instead of
  // -5.
  if (text.size() >= 2 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // NaN, infinities and numbers beyond the range of a double are no usable
  // parameter: they read as 0 like any other text that does not convert.
  if (ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

bool LeadingWholeNumber(std::string_view text, int& out) {
  text = SkipLeadingBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // With a digit certain here, the conversion below can only succeed or run out of range.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  unsigned long long magnitude = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // from_chars leaves magnitude at 0 when the digits overflow, so the largest value is put in for
  // the clamping below.
  if (ec == std::errc::result_out_of_range) magnitude = ULLONG_MAX;
  constexpr auto kMaxPositive = static_cast<unsigned long long>(INT_MAX);
  if (!negative) {
    out = magnitude > kMaxPositive ? INT_MAX : static_cast<int>(magnitude);
  } else {
    // The magnitude of INT_MIN is one more than INT_MAX, so "-2147483648" takes the clamped branch
    // and still comes out exact. Negating happens only where the value fits an int.
    out = magnitude > kMaxPositive ? INT_MIN : -static_cast<int>(magnitude);
  }
  return true;
}

int TextToInt(std::string_view text) {
  int value = 0;
  // The result can be ignored: on failure value keeps its 0.
  LeadingWholeNumber(text, value);
  return value;
}

bool WholeNumberTextToInt(std::string_view text, int& out) {
  text = SkipLeadingBlanks(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // Nothing but one sign and digits; the leading reader then gives their value.
  std::string_view digits = text;
  // Only one sign is taken off, so "+-5" fails at the minus in the loop below.
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty()) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return LeadingWholeNumber(text, out);
}

std::string ShortestDoubleText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char digits[64];
  // Without a format or precision, to_chars writes the shortest text that reads back as the same
  // value.
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  if (ec != std::errc()) return StrPrintf("%.17g", value);
  return std::string(digits, end);
}

std::size_t Utf8CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < 0x80) return 1;
  // The lead byte gives the length and the range of the first continuation
  // byte, so that overlong forms, surrogates and values past U+10FFFF are
  // no character: 0xC0, 0xC1 and 0xF5 to 0xFF never start one.
  std::size_t n = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    // These limits shut out the ill-formed ranges: after 0xE0 a byte below 0xA0 would be an
    // overlong form, and after 0xED one above 0x9F a surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    // Likewise, after 0xF0 a byte below 0x90 is overlong, and after 0xF4 one above 0x8F passes
    // U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 1;
  }
  // A sequence cut short counts byte by byte; this test also keeps the reads below inside the
  // text.
  if (n > text.size()) return 1;
  const auto first = static_cast<unsigned char>(text[1]);
  if (first < low || first > high) return 1;
  for (std::size_t i = 2; i < n; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

std::size_t Utf8CharCount(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    // The length is at least 1 for a text that is not empty, so the loop ends.
    text.remove_prefix(Utf8CharLength(text));
    ++count;
  }
  return count;
}

// The lead byte takes the top bits and each following byte six more: U+20AC becomes 0xE2 0x82
// 0xAC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool CutToUtf8Chars(std::string& text, std::size_t maxChars) {
  std::string_view rest(text);
  for (std::size_t i = 0; i < maxChars && !rest.empty(); ++i) rest.remove_prefix(Utf8CharLength(rest));
  if (rest.empty()) return false;
  // What was not stepped over is the part to drop: "héllo" cut to 2 characters leaves 3 of its 6
  // bytes, so 3 remain.
  text.resize(text.size() - rest.size());
  return true;
}

bool ParseInt(const std::string& text, int& out) { return ParseIntegral(text, out); }
// A minus sign fails here, as from_chars takes one only for signed types.
bool ParseUInt(const std::string& text, unsigned& out) { return ParseIntegral(text, out); }
bool ParseInt64(const std::string& text, long long& out) { return ParseIntegral(text, out); }

int CompareNoCase(const std::string& a, const std::string& b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    char ca = LowerAsciiChar(a[i]);
    char cb = LowerAsciiChar(b[i]);
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII whether or not char is signed.
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When one text begins the other, the shorter comes first: "ab" is before "ABC".
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

std::string CountText(unsigned long long count, const char* one, const char* many) {
  return StrPrintf("%llu %s", count, count == 1 ? one : many);
}

std::string ToUpperAscii(std::string s) {
  for (char& c : s) c = UpperAsciiChar(c);
  return s;
}

std::string ToLowerAscii(std::string s) {
  for (char& c : s) c = LowerAsciiChar(c);
  return s;
}
