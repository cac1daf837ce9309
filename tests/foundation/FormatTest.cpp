#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "foundation/Format.h"

// A whole number is what "%d" writes, with blanks around it; anything else,
// however much of it reads as a number at its start, is no whole number. One
// that is reads as the leading whole number does: the same signs and clamp.
TEST(Format, WholeNumberTexts) {
  struct Case {
    const char* text;
    bool whole;
    int value;
  };
  const Case cases[] = {
      {"640", true, 640},
      {"  -17 \r", true, -17},
      {"+4", true, 4},
      {"-0", true, 0},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"99999999999999999999999", true, INT_MAX},
      {"-2147483649", true, INT_MIN},
      {"1e308", false, 0},
      {"1e300", false, 0},
      {"1e-320", false, 0},
      {"12.5", false, 0},
      {"7abc", false, 0},
      {"1,5", false, 0},
      {"4 5", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"-", false, 0},
      {"+-3", false, 0},
      {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    int value = 12345;
    EXPECT_EQ(WholeNumberTextToInt(c.text, value), c.whole) << c.text;
    EXPECT_EQ(value, c.whole ? c.value : 12345) << c.text;
    int leading = 12345;
    if (c.whole) {
      EXPECT_TRUE(LeadingWholeNumber(c.text, leading) && leading == c.value) << c.text;
    }
  }
}

// UTF-8 texts are counted and cut in characters, never inside one; bytes
// that start no well-formed character count one each.
TEST(Format, Utf8TextsAreCutInCharacters) {
  const std::string ae = "\xC3\x84";          // two bytes
  const std::string euro = "\xE2\x82\xAC";    // three bytes
  const std::string clef = "\xF0\x9D\x84\x9E";  // four bytes
  struct Case {
    std::string text;
    std::size_t chars;
    std::size_t cutTo;
    std::string cut;
  };
  std::string eighteenAe;
  for (int i = 0; i < 18; ++i) eighteenAe += ae;
  const Case cases[] = {
      {"", 0, 0, ""},
      {"ABC", 3, 2, "AB"},
      {eighteenAe + "AB", 20, 20, eighteenAe + "AB"},
      {eighteenAe + "ABC", 21, 20, eighteenAe + "AB"},
      {"A" + ae + euro + clef + "B", 5, 4, "A" + ae + euro + clef},
      {"A" + ae + euro + clef + "B", 5, 2, "A" + ae},
      {ae + ae, 2, 1, ae},
      // A lead byte without its continuation, a stray continuation byte.
      {"\xC3" "A\x84" "B", 4, 3, "\xC3" "A\x84"},
      {euro.substr(0, 2), 2, 1, "\xE2"},
      // Overlong forms, surrogates and values past U+10FFFF are no
      // character: each of their bytes counts alone. U+10FFFF is one.
      {"\xC0\xAF" "A", 3, 1, "\xC0"},
      {"\xE0\x80\xAF", 3, 2, "\xE0\x80"},
      {"\xED\xA0\x80", 3, 1, "\xED"},
      {"\xF4\x90\x80\x80", 4, 1, "\xF4"},
      {"\xF8\x88\x80\x80\x80", 5, 5, "\xF8\x88\x80\x80\x80"},
      {"\xF4\x8F\xBF\xBF" "A", 2, 1, "\xF4\x8F\xBF\xBF"},
      {"\xED\x9F\xBF", 1, 1, "\xED\x9F\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8CharCount(c.text), c.chars) << c.text;
    std::string text = c.text;
    EXPECT_EQ(CutToUtf8Chars(text, c.cutTo), c.cut != c.text) << c.text;
    EXPECT_EQ(text, c.cut);
  }
}

// The fewest digits that read back as the very same double ("%.17g" writes
// 0.1 as 0.10000000000000001, "%g" drops digits that matter), in fixed or
// exponent form, whichever is shorter (fixed where both are as long).
TEST(Format, ShortestDoubleTexts) {
  using Limits = std::numeric_limits<double>;
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {2.0 / 3.0, "0.6666666666666666"},
      {1e23, "1e+23"},  // the double nearest to it is 9.9999999999999992e+22
      {Limits::max(), "1.7976931348623157e+308"},
      {-Limits::max(), "-1.7976931348623157e+308"},
      {Limits::min(), "2.2250738585072014e-308"},
      {std::nextafter(Limits::min(), 0.0), "2.225073858507201e-308"},  // the largest subnormal
      {Limits::denorm_min(), "5e-324"},
      {3 * Limits::denorm_min(), "1.5e-323"},
      {10000.0, "10000"},
      {100000.0, "1e+05"},
      {123456.0, "123456"},
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {0.00012, "0.00012"},
      {9007199254740992.0, "9007199254740992"},
      {1e16, "1e+16"},
      {123456789012345680.0, "123456789012345680"},
      {51.0, "51"},
      {-2.5, "-2.5"},
      {-0.0, "-0"},
  };
  for (const Case& c : cases) {
    const std::string text = ShortestDoubleText(c.value);
    EXPECT_EQ(text, c.text);
    double back = 1.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(c.value)) << text;
  }
  EXPECT_EQ(ShortestDoubleText(Limits::infinity()), "inf");
  EXPECT_EQ(ShortestDoubleText(-Limits::infinity()), "-inf");
  EXPECT_EQ(ShortestDoubleText(Limits::quiet_NaN()), "nan");
  EXPECT_EQ(ShortestDoubleText(-Limits::quiet_NaN()), "nan");  // a NaN's sign tells nothing
}
