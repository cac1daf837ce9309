// printf-style formatting into std::string, independent of the process locale.
//
// Every text the program formats (messages, log lines, preset values,
// PostScript, settings) goes through these functions, so that a decimal-comma
// locale can never put a comma into a number, and no text length can overflow
// a buffer.
#pragma once

#include <cstdarg>
#include <string>

#define ZX_PRINTF_FORMAT(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))

std::string StrPrintf(const char* format, ...) ZX_PRINTF_FORMAT(1, 2);
std::string StrVPrintf(const char* format, va_list args);

// Parses a whole text as a number without the locale. Leading and trailing
// blanks are skipped; anything else left over is a failure.
bool ParseDouble(const std::string& text, double& out);
bool ParseInt(const std::string& text, int& out);
bool ParseUInt(const std::string& text, unsigned& out);
bool ParseInt64(const std::string& text, long long& out);

// ASCII-only case-insensitive comparisons; file extensions and names compare this way.
int CompareNoCase(const std::string& a, const std::string& b);
bool EqualsNoCase(const std::string& a, const std::string& b);
std::string ToUpperAscii(std::string s);
std::string ToLowerAscii(std::string s);
