#include "foundation/TerminalText.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Format.h"

namespace {

std::string Utf8(std::uint32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

std::string ByBytes(const std::string& text) {
  std::string out;
  for (const char byte : text) out += StrPrintf("\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
  return out;
}

}  // namespace

// What a terminal is shown: every character that is not seen, or that moves
// the cursor or the order of the letters, by its bytes; what is seen, as it is.
TEST(TerminalText, InvisibleAndControlCharactersAreShownByTheirBytes) {
  const struct {
    const char* what;
    std::string text;
    std::string shown;
  } cases[] = {
      {"escape, bell and DEL", "a\x1B[2J\x07\x7F", "a\\x1B[2J\\x07\\x7F"},
      {"tab, CR and line break", "a\tb\rc\nd", "a\\x09b\\x0Dc\\x0Ad"},
      {"a C1 control", "a\xC2\x9B" "b", "a\\xC2\\x9Bb"},
      {"a byte that starts no character", "a\xFF" "b", "a\\xFFb"},
      {"a backslash", "a\\x1Bb", "a\\\\x1Bb"},
      {"right-to-left override and isolate", "a\xE2\x80\xAE" "b\xE2\x81\xA6", "a\\xE2\\x80\\xAEb\\xE2\\x81\\xA6"},
      {"left-to-right and right-to-left marks", "a\xE2\x80\x8E" "b\xE2\x80\x8F", "a\\xE2\\x80\\x8Eb\\xE2\\x80\\x8F"},
      {"the Arabic letter mark", "a\xD8\x9C" "b", "a\\xD8\\x9Cb"},
      {"zero-width space and joiner", "a\xE2\x80\x8B" "b\xE2\x80\x8D", "a\\xE2\\x80\\x8Bb\\xE2\\x80\\x8D"},
      {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\\xE2\\x80\\xA8b\\xE2\\x80\\xA9"},
      {"soft hyphen and byte order mark", "a\xC2\xAD" "b\xEF\xBB\xBF", "a\\xC2\\xADb\\xEF\\xBB\\xBF"},
      {"word joiner, invisible operators", "\xE2\x81\xA0\xE2\x81\xA4", "\\xE2\\x81\\xA0\\xE2\\x81\\xA4"},
      {"Arabic number sign", "\xD8\x80" "1", "\\xD8\\x801"},
      {"a tag character (four bytes)", "a\xF3\xA0\x81\x81", "a\\xF3\\xA0\\x81\\x81"},
      {"the last Egyptian format control", "\xF0\x93\x90\xBF", "\\xF0\\x93\\x90\\xBF"},
      // Their visible neighbours stay as they are.
      {"accented letters", "\xC3\xA9t\xC3\xA9 \xC3\x85", "\xC3\xA9t\xC3\xA9 \xC3\x85"},
      {"hyphen, per mille", "\xE2\x80\x90\xE2\x80\xB0", "\xE2\x80\x90\xE2\x80\xB0"},
      {"Arabic comma", "\xD8\x8C", "\xD8\x8C"},
      {"a hieroglyph after the format controls", "\xF0\x93\x91\x80", "\xF0\x93\x91\x80"},
      {"an emoji", "\xF0\x9F\x8C\xBC", "\xF0\x9F\x8C\xBC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TerminalSafe(c.text), c.shown);
  }
}

// A box's text on one line: its layout's line breaks, with the blanks around
// them, become one blank; within a line every character stays; the names the
// box holds are kept whole, their line breaks and blanks among them, each
// between quotes unless the text sets it off itself.
TEST(TerminalText, OneLineJoinsTheLayoutAndKeepsNamesWhole) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> names;
    std::string line;
  } cases[] = {
      {"lines", "Cannot write f:\nthe disk is full", {}, "Cannot write f: the disk is full"},
      {"blanks around breaks", "  Could not open 1.5 \n \n x \r\n", {}, "Could not open 1.5 x"},
      {"a tab and blanks within a line", "a\tb  c\nd", {}, "a\tb  c d"},
      {"a name with every blank", "Cannot write /t/a\tb\nc\r d  .png:\nfull", {"/t/a\tb\nc\r d  .png"},
       "Cannot write '/t/a\tb\nc\r d  .png': full"},
      {"a name ending in blanks before a break", "Use\n x \n\nnow", {" x "}, "Use ' x ' now"},
      {"a name that is the start of another", "<a\nb\nc>\nd", {"a\nb", "a\nb\nc"}, "<a\nb\nc> d"},
      {"a name twice", "a\nb and a\nb", {"a\nb"}, "'a\nb' and 'a\nb'"},
      {"a name the text quotes", "Cannot read 'a b':\nno", {"a b"}, "Cannot read 'a b': no"},
      {"a name within a longer path", "Cannot write /t/a/b.png", {"/t/a"}, "Cannot write /t/a/b.png"},
      {"an empty name is none", "a\nb", {""}, "a b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OneLine(c.text, c.names), c.line);
  }
}

// On screen a box shows each name as its line on a terminal does: escaped,
// and between quotes unless the text sets it off itself; the box's own line
// breaks stay.
TEST(TerminalText, ABoxShowsEachNameQuotedAndEscaped) {
  const struct {
    std::string text;
    std::vector<std::string> names;
    std::string shown;
  } cases[] = {
      {"Cannot write /t/a\tb.png:\nthe disk is full", {"/t/a\tb.png"},
       "Cannot write '/t/a\\x09b.png':\nthe disk is full"},
      {"File /t/STAR.DXF  is\nnot of the right type", {"/t/STAR.DXF "}, "File '/t/STAR.DXF\\x20' is\nnot of the right type"},
      {"The folder does not exist:\n</t/x\ny>", {"/t/x\ny"}, "The folder does not exist:\n</t/x\\x0Ay>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WithNamesShown(c.text, c.names), c.shown);
  }
}

// Every character that is not seen, by the ranges Unicode gives: each is
// shown by its bytes, wherever it stands in a name; the characters just
// outside each range, where they are seen, as they are.
TEST(TerminalText, EveryCharacterThatIsNotSeenIsShownByItsBytes) {
  struct Range {
    std::uint32_t first;
    std::uint32_t last;
  };
  const struct {
    const char* what;
    std::vector<Range> ranges;
  } unseen[] = {
      // Default_Ignorable_Code_Point, as DerivedCoreProperties lists it.
      {"default-ignorable",
       {{0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
        {0x180B, 0x180D},   {0x180E, 0x180E},   {0x180F, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x2064},   {0x2065, 0x2065},   {0x2066, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0000}, {0xE0001, 0xE0001}, {0xE0002, 0xE001F}, {0xE0020, 0xE007F}, {0xE0080, 0xE00FF},
        {0xE0100, 0xE01EF}, {0xE01F0, 0xE0FFF}}},
      // The format characters (Cf) that are not default-ignorable.
      {"other format characters",
       {{0x0600, 0x0605},
        {0x06DD, 0x06DD},
        {0x070F, 0x070F},
        {0x0890, 0x0891},
        {0x08E2, 0x08E2},
        {0xFFF9, 0xFFFB},
        {0x110BD, 0x110BD},
        {0x110CD, 0x110CD},
        {0x13430, 0x1343F}}},
      // Zs but U+0020, Zl and Zp.
      {"spaces and separators",
       {{0x00A0, 0x00A0},
        {0x1680, 0x1680},
        {0x2000, 0x200A},
        {0x202F, 0x202F},
        {0x205F, 0x205F},
        {0x3000, 0x3000},
        {0x2028, 0x2029}}},
      {"the braille blank", {{0x2800, 0x2800}}},
  };
  const auto isUnseen = [&unseen](std::uint32_t c) {
    for (const auto& kind : unseen) {
      for (const Range& range : kind.ranges) {
        if (c >= range.first && c <= range.last) return true;
      }
    }
    return false;
  };
  for (const auto& kind : unseen) {
    SCOPED_TRACE(kind.what);
    for (const Range& range : kind.ranges) {
      for (std::uint32_t c = range.first; c <= range.last; ++c) {
        const std::string character = Utf8(c);
        ASSERT_EQ(TerminalSafe('a' + character + 'b'), 'a' + ByBytes(character) + 'b') << std::hex << c;
      }
      // The neighbours that are seen (C1 controls below U+00A0 are controls).
      for (const std::uint32_t c : {range.first - 1, range.last + 1}) {
        if (c < 0xA0 || isUnseen(c)) continue;
        const std::string character = Utf8(c);
        EXPECT_EQ(TerminalSafe("a" + character + "b"), "a" + character + "b") << std::hex << c;
      }
    }
  }
}

// A blank between two other characters is seen; one that begins or ends the
// text, or follows another, is not, and is shown by its byte.
TEST(TerminalText, ABlankThatIsNotSeenIsShownByItsByte) {
  const struct {
    const char* what;
    std::string text;
    std::string shown;
  } cases[] = {
      {"blanks between words", "wrote a b.png", "wrote a b.png"},
      {"a name that ends in a blank", "wrote p ", "wrote p\\x20"},
      {"a name that begins with a blank", "wrote  p", "wrote \\x20p"},
      {"a run of blanks", "a   b", "a \\x20\\x20b"},
      {"only blanks", "  ", "\\x20\\x20"},
      {"one blank", " ", "\\x20"},
      {"a blank before a line break", "a \nb", "a \\x0Ab"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TerminalSafe(c.text), c.shown);
  }
}
