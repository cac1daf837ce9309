// printf-style formatting into std::string, independent of the process locale.
//
// Every text the program formats (messages, log lines, preset values,
// PostScript, settings) goes through these functions, so that a decimal-comma
// locale can never put a comma into a number, and no text length can overflow
// a buffer.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

#define ZX_PRINTF_FORMAT(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))

std::string StrPrintf(const char* format, ...) ZX_PRINTF_FORMAT(1, 2);
std::string StrVPrintf(const char* format, va_list args);

// The blanks C's isspace knows in the C locale, without the process locale.
constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Parses a whole text as a number without the locale. Leading and trailing
// blanks are skipped; anything else left over is a failure.
bool ParseDouble(const std::string& text, double& out);
bool ParseInt(const std::string& text, int& out);
bool ParseUInt(const std::string& text, unsigned& out);
bool ParseInt64(const std::string& text, long long& out);

// Converts the number at the start of a text, as a C program's atof and atoi
// would but without the locale, and never failing: leading blanks are
// skipped, trailing text is ignored, and what does not convert gives 0. NaN,
// infinities and doubles beyond range give 0; ints beyond range are clamped.
double TextToDouble(std::string_view text);
int TextToInt(std::string_view text);

// The whole number at the start of a text, as TextToInt reads it: blanks,
// one sign and decimal digits; what follows is ignored ("5.5" is 5, "1e1" is
// 1) and a number beyond the range of an int is clamped to it. False, out
// unchanged, when no digit follows the blanks and the sign (TextToInt then
// gives 0).
bool LeadingWholeNumber(std::string_view text, int& out);

// A whole number as the program writes one ("%d"), without the locale:
// blanks around it, one sign and decimal digits, nothing else. A number
// beyond the range of an int is clamped to it. False, out unchanged, for any
// other text ("", "abc", "12.5", "7abc", "1e300").
bool WholeNumberTextToInt(std::string_view text, int& out);

// A count with its noun as a message says it: "1 byte", "0 bytes", "2 bytes".
std::string CountText(unsigned long long count, const char* one, const char* many);

// The fewest digits that read back as the very same double, without the
// locale, in plain or exponent form, whichever is shorter ("0.1", "1e-300");
// "nan", "inf" and "-inf" for the others.
std::string ShortestDoubleText(double value);

// UTF-8 texts counted in characters: a lead byte with its continuation bytes
// is one character; a byte that starts no well-formed sequence (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, a
// value past U+10FFFF) counts as one character of its own.
//
// The length in bytes of the first character of the text: 1 to 4, 1 for a
// byte that starts no well-formed sequence, 0 for the empty text.
std::size_t Utf8CharLength(std::string_view text);
std::size_t Utf8CharCount(std::string_view text);
// Cuts the text after its first maxChars characters, never inside one. True
// when something was cut.
bool CutToUtf8Chars(std::string& text, std::size_t maxChars);
// Appends the code point's UTF-8 bytes (1 to 4; a surrogate is written as
// its three bytes, as the caller gives it).
void AppendUtf8(std::string& out, char32_t c);

// ASCII-only case-insensitive comparisons; file extensions and names compare this way.
int CompareNoCase(const std::string& a, const std::string& b);
bool EqualsNoCase(const std::string& a, const std::string& b);
std::string ToUpperAscii(std::string s);
std::string ToLowerAscii(std::string s);
// One byte: a-z as A-Z (or A-Z as a-z); every other byte as it is.
inline char UpperAsciiChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char LowerAsciiChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
