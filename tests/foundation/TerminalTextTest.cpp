#include "foundation/TerminalText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>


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
      {"hair space, hyphen, per mille", "\xE2\x80\x8A\xE2\x80\x90\xE2\x80\xB0", "\xE2\x80\x8A\xE2\x80\x90\xE2\x80\xB0"},
      {"no-break space, Arabic comma", "\xC2\xA0\xD8\x8C", "\xC2\xA0\xD8\x8C"},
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
// box holds are kept whole, their line breaks and blanks among them.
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
       "Cannot write /t/a\tb\nc\r d  .png: full"},
      {"a name ending in blanks before a break", "Use\n x \n\nnow", {" x "}, "Use  x  now"},
      {"a name that is the start of another", "<a\nb\nc>\nd", {"a\nb", "a\nb\nc"}, "<a\nb\nc> d"},
      {"a name twice", "a\nb and a\nb", {"a\nb"}, "a\nb and a\nb"},
      {"an empty name is none", "a\nb", {""}, "a b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OneLine(c.text, c.names), c.line);
  }
}
