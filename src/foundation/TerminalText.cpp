#include "foundation/TerminalText.h"

#include <cstdint>
#include <cstdio>

#include "foundation/Format.h"

namespace {

// The name among `names` that the text starts with at `at`, the longest when
// one is the start of another; null for none.
const std::string* KeptNameAt(std::string_view text, std::size_t at, const std::vector<std::string>& names) {
  const std::string* found = nullptr;
  for (const std::string& name : names) {
    if (name.empty() || name.size() > text.size() - at || (found != nullptr && name.size() <= found->size())) continue;
    if (text.compare(at, name.size(), name) == 0) found = &name;
  }
  return found;
}

struct CodePointRange {
  std::uint32_t first;
  std::uint32_t last;
};

// The characters that are not seen, as of Unicode 15: every
// Default_Ignorable_Code_Point (DerivedCoreProperties: 00AD, 034F, 061C,
// 115F..1160, 17B4..17B5, 180B..180F, 200B..200F, 202A..202E, 2060..206F,
// 3164, FE00..FE0F, FEFF, FFA0, FFF0..FFF8, 1BCA0..1BCA3, 1D173..1D17A,
// E0000..E0FFF); the other format characters (category Cf: 0600..0605,
// 06DD, 070F, 0890..0891, 08E2, FFF9..FFFB, 110BD, 110CD, 13430..1343F);
// every space but U+0020 (category Zs: 00A0, 1680, 2000..200A, 202F, 205F,
// 3000) and the line and paragraph separators (Zl, Zp: 2028, 2029); and
// U+2800, the braille pattern blank, drawn as a space. None of them is seen
// as itself, and many change how the text around them is shown or read.
// Joined where they meet, in order.
constexpr CodePointRange kInvisibleRanges[] = {
    {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},
    {0x1680, 0x1680},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},
    {0x205F, 0x206F},   {0x2800, 0x2800},   {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool IsInvisibleCharacter(std::uint32_t c) {
  for (const CodePointRange& range : kInvisibleRanges) {
    if (c < range.first) return false;
    if (c <= range.last) return true;
  }
  return false;
}

// The code point of one well-formed UTF-8 character of n bytes.
std::uint32_t DecodeUtf8(std::string_view c) {
  const auto byte = [&c](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(c[i])); };
  switch (c.size()) {
    case 2:
      return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
      return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4:
      return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    default:
      return byte(0);
  }
}

// Whether the name found at `at` in the text is set off already: between
// quotes or angle brackets the text gives it, or as a part of a longer path
// (a separator next to it).
bool NameSetOff(std::string_view text, std::size_t at, std::size_t size) {
  const char before = at > 0 ? text[at - 1] : '\0';
  const char after = at + size < text.size() ? text[at + size] : '\0';
  return (before == '\'' && after == '\'') || (before == '<' && after == '>') || before == '/' || after == '/';
}

}  // namespace

std::string OneLine(std::string_view text, const std::vector<std::string>& keptWhole) {
  std::string out;
  out.reserve(text.size());
  // The end of the last name kept whole: blanks before it are its own.
  std::size_t kept = 0;
  // A line break (or the start of the text) waits to be said as one blank
  // before whatever follows it.
  bool atBreak = true;
  const auto endBreak = [&] {
    if (atBreak && !out.empty()) out += ' ';
    atBreak = false;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (const std::string* name = KeptNameAt(text, i, keptWhole)) {
      endBreak();
      const bool quote = !NameSetOff(text, i, name->size());
      if (quote) out += '\'';
      out += *name;
      if (quote) out += '\'';
      kept = out.size();
      i += name->size();
      continue;
    }
    const char c = text[i++];
    const bool blank = c == ' ' || c == '\r';
    if (c == '\n') {
      while (out.size() > kept && (out.back() == ' ' || out.back() == '\r')) out.pop_back();
      atBreak = true;
    } else if (!(atBreak && blank)) {
      endBreak();
      out += c;
    }
  }
  while (out.size() > kept && (out.back() == ' ' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string TerminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A blank is seen between two other characters only: one that begins or
  // ends the text, or follows another, is shown by its byte, so that a name
  // that begins or ends with a blank, or holds a run of them, reads as it is.
  bool afterBlank = true;
  while (!text.empty()) {
    const std::size_t n = Utf8CharLength(text);
    const std::string_view character = text.substr(0, n);
    const auto first = static_cast<unsigned char>(text.front());
    // U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8.
    const bool c1 = n == 2 && first == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
    const bool control = n == 1 && (first < 0x20 || first >= 0x7F);
    const bool blank = first == ' ';
    const bool unseenBlank = blank && (afterBlank || text.size() == 1);
    afterBlank = blank;
    if (first == '\\') {
      out += "\\\\";
    } else if (control || c1 || unseenBlank || (n > 1 && IsInvisibleCharacter(DecodeUtf8(character)))) {
      for (const char byte : character) {
        out += StrPrintf("\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
      }
    } else {
      out.append(character);
    }
    text.remove_prefix(n);
  }
  return out;
}

std::string WithNamesShown(std::string_view text, const std::vector<std::string>& names) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (const std::string* name = KeptNameAt(text, i, names)) {
      const bool quote = !NameSetOff(text, i, name->size());
      if (quote) out += '\'';
      out += TerminalSafe(*name);
      if (quote) out += '\'';
      i += name->size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

void PrintTerminalLine(std::string_view prefix, std::string_view text) {
  std::string line(prefix);
  line += ": ";
  line += text;
  line = TerminalSafe(line) + "\n";
  std::fputs(line.c_str(), stderr);
}
