#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Format.h"
#include "foundation/PresetLines.h"

namespace {

enum ETestFill { eFillNone = 0, eFillSolid = 1, eFillHatch = 7 };

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A temporary file holding the given bytes, open for reading and writing.
File FileWith(const std::string& bytes) {
  File f(std::tmpfile());
  std::fwrite(bytes.data(), 1, bytes.size(), f.get());
  std::fflush(f.get());
  return f;
}

std::string Contents(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string out;
  int c;
  while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<char>(c));
  return out;
}

template <typename Write>
std::string Written(Write write) {
  File f(std::tmpfile());
  write(f.get());
  return Contents(f.get());
}

}  // namespace

TEST(PresetLines, WritersProduceTheLineFormat) {
  EXPECT_EQ(Written([](std::FILE* f) { SavePreset(f, "m_X", 0.5); }), "m_X=          0.500000000000\n");
  EXPECT_EQ(Written([](std::FILE* f) { SavePreset(f, "m_X", -1234.5678); }), "m_X=      -1234.567800000000\n");
  EXPECT_EQ(Written([](std::FILE* f) { SavePreset(f, "m_iNum", -17); }), "m_iNum=-17\n");
  EXPECT_EQ(Written([](std::FILE* f) { SavePreset(f, "m_uNum", 4294967295u); }), "m_uNum=-1\n");
  EXPECT_EQ(Written([](std::FILE* f) { SavePreset(f, "m_bOn", true); }), "m_bOn=1\n");
  EXPECT_EQ(Written([](std::FILE* f) { SavePreset(f, "m_bOn", false); }), "m_bOn=0\n");
  EXPECT_EQ(Written([](std::FILE* f) { SavePreset(f, "Name", "Leaves\\Oak 50%.dxf"); }), "Name=Leaves\\Oak 50%.dxf\n");
  EXPECT_EQ(Written([](std::FILE* f) { SavePreset(f, "Name", std::string("")); }), "Name=\n");
  ETestFill fill = eFillHatch;
  EXPECT_EQ(Written([&](std::FILE* f) { SavePreset(f, "m_eOutFill", &fill); }), "m_eOutFill=7\n");
  // A line break in a text would start a line of its own: the text ends there.
  EXPECT_EQ(Written([](std::FILE* f) { SavePreset(f, "Name", "abc\nm_X=5"); }), "Name=abc\n");
  EXPECT_TRUE(Messages().Texts().empty());
}

// Every type round-trips: the values read back are equal and writing them
// again gives the same bytes (the suite also runs under a decimal-comma locale).
TEST(PresetLines, EveryTypeRoundTripsByteExactly) {
  const double doubles[] = {0.0, -0.0, 0.5, -0.25, 1.0 / 3.0, 21.59, 123456789.123456789, -1e-13, 1e15, 6.28318530718};
  const int ints[] = {0, 1, -1, 31000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  const unsigned uints[] = {0u, 7u, 2147483648u, 4294967295u};
  const std::string texts[] = {"", "Leaves\\Oak.dxf", "  leading and trailing  ", "a=b=c", "50% %s %d", "\xC3\xA4\xC3\xB6"};

  File f(std::tmpfile());
  int k = 0;
  for (double d : doubles) SavePreset(f.get(), ("m_d" + std::to_string(k++)).c_str(), d);
  for (int i : ints) SavePreset(f.get(), ("m_i" + std::to_string(k++)).c_str(), i);
  for (unsigned u : uints) SavePreset(f.get(), ("m_u" + std::to_string(k++)).c_str(), u);
  SavePreset(f.get(), "m_bYes", true);
  SavePreset(f.get(), "m_bNo", false);
  for (const auto& t : texts) SavePreset(f.get(), ("m_s" + std::to_string(k++)).c_str(), t);
  ETestFill fill = eFillSolid;
  SavePreset(f.get(), "m_eFill", &fill);
  const std::string first = Contents(f.get());

  File again(std::tmpfile());
  k = 0;
  for (double d : doubles) {
    std::string key = "m_d" + std::to_string(k++);
    double back = 99;
    ASSERT_TRUE(LoadPreset(f.get(), key.c_str(), &back));
    EXPECT_EQ(std::signbit(back), std::signbit(d)) << key;
    SavePreset(again.get(), key.c_str(), back);
  }
  for (int i : ints) {
    std::string key = "m_i" + std::to_string(k++);
    int back = 99;
    ASSERT_TRUE(LoadPreset(f.get(), key.c_str(), &back));
    EXPECT_EQ(back, i);
    SavePreset(again.get(), key.c_str(), back);
  }
  for (unsigned u : uints) {
    std::string key = "m_u" + std::to_string(k++);
    unsigned back = 99;
    ASSERT_TRUE(LoadPreset(f.get(), key.c_str(), &back));
    EXPECT_EQ(back, u);
    SavePreset(again.get(), key.c_str(), back);
  }
  for (const char* key : {"m_bYes", "m_bNo"}) {
    bool back = false;
    ASSERT_TRUE(LoadPreset(f.get(), key, &back));
    SavePreset(again.get(), key, back);
  }
  for (const auto& t : texts) {
    std::string key = "m_s" + std::to_string(k++);
    std::string back = "junk";
    ASSERT_TRUE(LoadPreset(f.get(), key.c_str(), &back));
    EXPECT_EQ(back, t);
    SavePreset(again.get(), key.c_str(), back);
  }
  ETestFill fillBack = eFillNone;
  ASSERT_TRUE(LoadPreset(f.get(), "m_eFill", &fillBack));
  EXPECT_EQ(fillBack, eFillSolid);
  SavePreset(again.get(), "m_eFill", &fillBack);

  EXPECT_EQ(Contents(again.get()), first);
  EXPECT_EQ(first.find(','), std::string::npos);
  EXPECT_TRUE(Messages().Texts().empty());
}

// A double reads back as the very same double, so that a picture rebuilt
// from its preset is the picture that was saved. Values that twelve decimals
// hold exactly keep that text; others get the fewest digits an exact
// read-back needs, plain when they fit in the 24-character column and in
// exponent form otherwise, so that no line grows past the 255 characters a
// reader of lines in pieces takes.
TEST(PresetLines, DoublesReadBackToTheLastBit) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    std::string text;  // the value text; empty: as "%24.12f" writes it
  };
  const Case cases[] = {
      {0.5, "          0.500000000000"},
      {0.1, "          0.100000000000"},
      {-0.0, "         -0.000000000000"},
      {6.28318530718, "          6.283185307180"},
      {99999999999.5, "99999999999.500000000000"},
      {999999999999.5, "          999999999999.5"},
      {0.1 + 0.2, "     0.30000000000000004"},
      {1.0 / 3.0, "      0.3333333333333333"},
      {-2.0 / 3.0, "     -0.6666666666666666"},
      {std::nextafter(1.0, 2.0), "      1.0000000000000002"},
      {123456789.123456789, ""},
      {-1e-13, "        -0.0000000000001"},
      {1.5e-12, "         0.0000000000015"},
      {1.2345678901234567e-7, "  1.2345678901234566e-07"},
      {1e15, "        1000000000000000"},
      {4503599627370495.5, "      4503599627370495.5"},
      {1e300, "                  1e+300"},
      {1e-300, "                  1e-300"},
      {std::numeric_limits<double>::max(), " 1.7976931348623157e+308"},
      {-std::numeric_limits<double>::min(), "-2.2250738585072014e-308"},
      {std::numeric_limits<double>::denorm_min(), "                  5e-324"},
  };
  for (const Case& c : cases) {
    const std::string expected = c.text.empty() ? StrPrintf("%24.12f", c.value) : c.text;
    SCOPED_TRACE(expected);
    const std::string line = Written([&](std::FILE* f) { SavePreset(f, "m_X", c.value); });
    EXPECT_EQ(line, "m_X=" + expected + "\n");
    EXPECT_EQ(line.find(','), std::string::npos);
    File f = FileWith(line);
    double back = 99;
    ASSERT_TRUE(LoadPreset(f.get(), "m_X", &back));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(c.value));
  }

  // Doubles of every size, from fractions of a pixel to whole pictures, as
  // generators compute them: each one reads back to its last bit.
  // Those of every other size too, down to the subnormals: each line holds
  // the key and the 24-character column, far below 255 characters.
  std::vector<double> values;
  std::uint64_t state = 12345;
  for (int i = 0; i < 8000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    const int exponent = i < 4000 ? static_cast<int>(state % 80) - 60 : static_cast<int>(state % 2100) - 1075;
    values.push_back(std::ldexp(unit, exponent) * ((i & 1) != 0 ? -1 : 1));
  }
  const std::string lines = Written([&](std::FILE* f) {
    for (double value : values) SavePreset(f, "m_X", value);
  });
  size_t start = 0;
  for (double value : values) {
    const size_t end = lines.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = lines.substr(start, end - start);
    start = end + 1;
    ASSERT_EQ(line.rfind("m_X=", 0), 0u) << line;
    ASSERT_EQ(line.size(), 4u + 24u) << line;
    const double back = PresetTextToDouble(std::string_view(line).substr(4));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << line;
  }

  // NaN and infinities are written as they always were and read as 0.
  for (double odd : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
    const std::string line = Written([&](std::FILE* f) { SavePreset(f, "m_X", odd); });
    EXPECT_EQ(line, "m_X=" + StrPrintf("%24.12f", odd) + "\n");
    File f = FileWith(line);
    double back = 99;
    EXPECT_TRUE(LoadPreset(f.get(), "m_X", &back));
    EXPECT_EQ(back, 0.0);
  }

  // Twelve decimals, as older presets and hand-written ones hold them, read
  // as they always did.
  File older = FileWith("m_A=          0.333333333333\nm_B=     -12.000000000001\nm_C=0.1\n");
  double a = 0;
  double b = 0;
  double third = 0;
  EXPECT_TRUE(LoadPreset(older.get(), "m_A", &a));
  EXPECT_TRUE(LoadPreset(older.get(), "m_B", &b));
  EXPECT_TRUE(LoadPreset(older.get(), "m_C", &third));
  EXPECT_EQ(a, 0.333333333333);
  EXPECT_EQ(b, -12.000000000001);
  EXPECT_EQ(third, 0.1);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(PresetLines, KeyMatching) {
  struct Case {
    const char* key;
    const char* line;
    bool matches;
  };
  const Case cases[] = {
      {"m_X", "m_X=1", true},       {"m_X", "M_X=1", true},       {"m_X", "m_X  =1", true},
      {"m_X", "m_X\t=1", false},    {"m_X", "m_XY=1", false},     {"m_XY", "m_X=1", false},
      {"m_X", "m_X 1", false},      {"m_X", " m_X=1", false},     {"", "=5", true},
      {"m_X", "=5", false},         {"m_X", "m_X=a=b", true},     {"m X", "m X =1", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPresetLineForKey(c.key, c.line), c.matches) << c.key << " | " << c.line;
  EXPECT_FALSE(IsPresetLineForKey(nullptr, "m_X=1"));
  EXPECT_FALSE(IsPresetLineForKey("m_X", nullptr));
}

TEST(PresetLines, ReadersFindTheFirstMatchingLineAnywhere) {
  File f = FileWith("m_A=1\nM_X  =42\nm_XY=9\nm_X=7\nm_B=2\nm_S=last line");
  int x = 0;
  EXPECT_TRUE(LoadPreset(f.get(), "m_x", &x));
  EXPECT_EQ(x, 42);
  int b = 0;
  EXPECT_TRUE(LoadPreset(f.get(), "m_B", &b));
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(LoadPreset(f.get(), "m_A", &b));  // a value may be read again, in any order
  EXPECT_EQ(b, 1);
  std::string s;
  EXPECT_TRUE(LoadPreset(f.get(), "m_S", &s));
  EXPECT_EQ(s, "last line");

  File crlf = FileWith("m_S=last line\r\nm_D=  2.5\r\n");
  std::string s2;
  EXPECT_TRUE(LoadPreset(crlf.get(), "m_S", &s2));
  EXPECT_EQ(s2, "last line");
  double d = 0;
  EXPECT_TRUE(LoadPreset(crlf.get(), "m_D", &d));
  EXPECT_EQ(d, 2.5);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(PresetLines, ValueConversions) {
  struct Case {
    const char* text;
    double asDouble;
    int asInt;
  };
  const Case cases[] = {
      {"  12.5", 12.5, 12},
      {"-3", -3, -3},
      {"+4.25", 4.25, 4},
      {"7abc", 7, 7},
      {"abc", 0, 0},
      {"", 0, 0},
      {"nan", 0, 0},
      {"-inf", 0, 0},
      {"1e999", 0, 1},
      {"99999999999999999999", 1e20, std::numeric_limits<int>::max()},
      {"-99999999999999999999", -1e20, std::numeric_limits<int>::min()},
      {"1,5", 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PresetTextToDouble(c.text), c.asDouble) << c.text;
    EXPECT_EQ(PresetTextToInt(c.text), c.asInt) << c.text;
  }
  File f = FileWith("m_b2=2\nm_bm=-1\nm_bw=yes\nm_u=-1\nm_e=-5\n");
  bool flag = false;
  LoadPreset(f.get(), "m_b2", &flag);
  EXPECT_TRUE(flag);
  LoadPreset(f.get(), "m_bm", &flag);
  EXPECT_FALSE(flag);
  flag = true;
  LoadPreset(f.get(), "m_bw", &flag);
  EXPECT_FALSE(flag);
  unsigned u = 0;
  LoadPreset(f.get(), "m_u", &u);
  EXPECT_EQ(u, 4294967295u);
  int e = 0;
  LoadPresetEnumInt(f.get(), "m_e", &e);
  EXPECT_EQ(e, -5);
  EXPECT_TRUE(Messages().Texts().empty());  // values that do not convert are never a box
}

// A whole number's text other than the writer's is read up to the end of its
// number ("1e300" is 1), a text without one leaves the value as it was, and
// a double whose text is no number reads as 0: each is noted in the log and
// handed to the listener, never in a box.
TEST(PresetLines, ValuesRefusedOnReadingAreNoted) {
  std::vector<std::string> notes;
  SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
  File f = FileWith("m_I=1e300\nm_U=12.5\nm_E=abc\nm_Long=" + std::string(100, '7') + "x\nm_Ok= -7 \nm_Big=" +
                    "99999999999\nm_D=junk\nm_D2=1e999\nm_D3=0.25\n");
  int i = 5;
  unsigned u = 7;
  ETestFill e = eFillHatch;
  int longValue = 3;
  int ok = 0;
  int big = 0;
  double d = 3;
  double d2 = 3;
  double d3 = 3;
  EXPECT_TRUE(LoadPreset(f.get(), "m_I", &i));
  EXPECT_TRUE(LoadPreset(f.get(), "m_U", &u));
  EXPECT_TRUE(LoadPreset(f.get(), "m_E", &e));
  EXPECT_TRUE(LoadPreset(f.get(), "m_Long", &longValue));
  EXPECT_TRUE(LoadPreset(f.get(), "m_Ok", &ok));
  EXPECT_TRUE(LoadPreset(f.get(), "m_Big", &big));
  EXPECT_TRUE(LoadPreset(f.get(), "m_D", &d));
  EXPECT_TRUE(LoadPreset(f.get(), "m_D2", &d2));
  EXPECT_TRUE(LoadPreset(f.get(), "m_D3", &d3));
  EXPECT_EQ(i, 1);
  EXPECT_EQ(u, 12u);
  EXPECT_EQ(e, eFillHatch);
  EXPECT_EQ(longValue, std::numeric_limits<int>::max());
  EXPECT_EQ(ok, -7);
  EXPECT_EQ(big, std::numeric_limits<int>::max());
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(d2, 0.0);
  EXPECT_EQ(d3, 0.25);
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "Preset value m_I=1e300 taken as 1",
                       "Preset value m_U=12.5 taken as 12",
                       "Preset value m_E=abc taken as 7",
                       "Preset value m_Long=" + std::string(64, '7') + "... (101 characters) taken as 2147483647",
                       "Preset value m_Big=99999999999 taken as 2147483647",
                       "Preset value m_D=junk taken as 0",
                       "Preset value m_D2=1e999 taken as 0",
                   }));
  EXPECT_TRUE(Messages().Texts().empty());

  SetPresetNoteListener({});
  EXPECT_TRUE(LoadPreset(f.get(), "m_I", &i));
  EXPECT_EQ(notes.size(), 7u);
}

TEST(PresetLines, MissingKeyGivesDefaultAndOneMessage) {
  File f = FileWith("m_Other=5\n");
  struct Case {
    std::function<void()> load;
    const char* message;
  };
  double d = 3;
  int i = 3;
  unsigned u = 3;
  bool b = true;
  std::string s = "x";
  ETestFill e = eFillHatch;
  const Case cases[] = {
      {[&] { EXPECT_FALSE(LoadPreset(f.get(), "m_D", &d)); }, "Could not read double preset value:\nm_D"},
      {[&] { EXPECT_FALSE(LoadPreset(f.get(), "m_I", &i)); }, "Could not read integer preset value:\nm_I"},
      {[&] { EXPECT_FALSE(LoadPreset(f.get(), "m_U", &u)); }, "Could not read unsigned integer preset value:\nm_U"},
      {[&] { EXPECT_FALSE(LoadPreset(f.get(), "m_B", &b)); }, "Could not read boolean preset value:\nm_B"},
      {[&] { EXPECT_FALSE(LoadPreset(f.get(), "m_S", &s)); }, "Could not read stringf preset value:\nm_S"},
      {[&] { EXPECT_FALSE(LoadPreset(f.get(), "m_E", &e)); }, "Could not read enumerator preset value:\nm_E"},
  };
  for (const auto& c : cases) {
    Messages().Clear();
    c.load();
    ASSERT_EQ(Messages().Texts().size(), 1u);
    EXPECT_EQ(Messages().Texts()[0], c.message);
  }
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(u, 0u);
  EXPECT_FALSE(b);
  EXPECT_EQ(s, "");
  EXPECT_EQ(e, eFillNone);
}

TEST(PresetLines, EnumeratorWithoutAddress) {
  File f = FileWith("m_E=3\n");
  SavePreset(f.get(), "m_E", static_cast<const ETestFill*>(nullptr));
  EXPECT_FALSE(LoadPreset(f.get(), "m_E", static_cast<ETestFill*>(nullptr)));
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Bad address in enumerator SavePreset", "Bad address in enumerator LoadPreset"}));
  EXPECT_EQ(Contents(f.get()), "m_E=3\n");
}

TEST(PresetLines, HostileFiles) {
  // A line far longer than any the program writes, without "=", then the key:
  // found, and the long line is never taken apart into lines of its own.
  std::string huge(10 * 1024 * 1024, 'x');
  huge.replace(300, 6, "m_X=66");
  File f = FileWith(huge + "\nm_X=5\n");
  int x = 0;
  EXPECT_TRUE(LoadPreset(f.get(), "m_X", &x));
  EXPECT_EQ(x, 5);

  // A long text value reads back whole.
  std::string longText(1000, 'p');
  File g(std::tmpfile());
  SavePreset(g.get(), "m_Path", longText);
  std::string back;
  EXPECT_TRUE(LoadPreset(g.get(), "m_Path", &back));
  EXPECT_EQ(back, longText);

  // Binary junk with NULs, no line end, and a value beyond the kept length.
  File junk = FileWith(std::string("\x00\xff=\x01\n\x00m_S=a\x00" "b\n", 14) + "m_V=" + std::string(200000, '9'));
  std::string s;
  EXPECT_FALSE(LoadPreset(junk.get(), "m_S", &s));
  double v = 1;
  EXPECT_TRUE(LoadPreset(junk.get(), "m_V", &v));
  EXPECT_EQ(v, 0.0);  // out of range of a double
  int iv = 0;
  EXPECT_TRUE(LoadPreset(junk.get(), "m_V", &iv));
  EXPECT_EQ(iv, std::numeric_limits<int>::max());

  File empty = FileWith("");
  EXPECT_FALSE(LoadPreset(empty.get(), "m_X", &x));
  EXPECT_FALSE(LoadPreset(nullptr, "m_X", &x));
}

// Every value whose text is not the value taken is said in one note naming
// the key, the text and what was taken; a text that is the value is taken
// without one. The values themselves are those the readers always took.
TEST(PresetLines, EveryValueChangedOnReadingIsNoted) {
  enum class Type { Int, Unsigned, Enum, Bool, Double };
  struct Case {
    Type type;
    std::string text;
    double taken;      // the value read (a member that starts at 5)
    std::string note;  // what the note says was taken; empty: no note
  };
  const double intMax = std::numeric_limits<int>::max();
  const double intMin = std::numeric_limits<int>::min();
  const Case cases[] = {
      // Whole numbers as the writer writes them, or with a fraction of zeros.
      {Type::Int, "42", 42, ""},
      {Type::Int, " -7 ", -7, ""},
      {Type::Int, "+3", 3, ""},
      {Type::Int, "1.000000000000", 1, ""},
      {Type::Int, "-12.000000000000", -12, ""},
      {Type::Int, "2147483647", intMax, ""},
      {Type::Int, "-2147483648", intMin, ""},
      {Type::Unsigned, "-1", 4294967295.0, ""},
      {Type::Enum, "3.0", 3, ""},
      // Beyond the range of an int: the nearer end, said.
      {Type::Int, "99999999999999999999", intMax, "2147483647"},
      {Type::Int, "2147483648", intMax, "2147483647"},
      {Type::Int, "-2147483649", intMin, "-2147483648"},
      {Type::Int, "99999999999999999999.000", intMax, "2147483647"},
      {Type::Unsigned, "4294967295", intMax, "2147483647"},
      {Type::Enum, "-99999999999", intMin, "-2147483648"},
      // Any other text as C's text-to-int reads it: the whole number at its
      // start, after blanks and one sign, said.
      {Type::Int, "1.5", 1, "1"},
      {Type::Int, "1.0000000000001", 1, "1"},
      {Type::Int, "1e3", 1, "1"},
      {Type::Int, " -3.9", -3, "-3"},
      {Type::Int, "+8x", 8, "8"},
      {Type::Int, "99999999999.5", intMax, "2147483647"},
      {Type::Unsigned, "12.5", 12, "12"},
      {Type::Enum, "2e1", 2, "2"},
      // No number at its start: the value stays as it was, said.
      {Type::Int, ".0", 5, "5"},
      {Type::Int, "", 5, "5"},
      {Type::Int, "abc", 5, "5"},
      {Type::Int, "- 4", 5, "5"},
      {Type::Unsigned, "x12", 5, "5"},
      {Type::Enum, "+-1", 5, "5"},
      // Booleans: 0 and 1 as written; any other text is said.
      {Type::Bool, "1", 1, ""},
      {Type::Bool, "0", 0, ""},
      {Type::Bool, " 1 ", 1, ""},
      {Type::Bool, "7", 1, "1"},
      {Type::Bool, "-1", 0, "0"},
      {Type::Bool, "yes", 0, "0"},
      {Type::Bool, "1.0", 1, "1"},
      {Type::Bool, "true", 0, "0"},
      {Type::Bool, "", 0, "0"},
      {Type::Bool, "99999999999", 1, "1"},
      // On when the text starts with a whole number above 0, as an int reads it.
      {Type::Bool, " 2", 1, "1"},
      {Type::Bool, "1e3", 1, "1"},
      {Type::Bool, "0.9", 0, "0"},
      // Doubles: the number at the start of the text, said unless it is the
      // whole text.
      {Type::Double, "          0.250000000000", 0.25, ""},
      {Type::Double, "-1e-300", -1e-300, ""},
      {Type::Double, "+4.5 ", 4.5, ""},
      {Type::Double, "1.", 1, ""},
      {Type::Double, "0,25", 0, "0"},
      {Type::Double, "0x1p-2", 0, "0"},
      {Type::Double, "0.25abc", 0.25, "0.25"},
      {Type::Double, "1e999", 0, "0"},
      {Type::Double, "nan", 0, "0"},
      {Type::Double, "-inf", 0, "0"},
      {Type::Double, "junk", 0, "0"},
      {Type::Double, "", 0, "0"},
  };
  std::vector<std::string> notes;
  SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    notes.clear();
    File f = FileWith("m_V=" + c.text + "\n");
    double taken = 0;
    if (c.type == Type::Int) {
      int v = 5;
      ASSERT_TRUE(LoadPreset(f.get(), "m_V", &v));
      taken = v;
    } else if (c.type == Type::Unsigned) {
      unsigned v = 5;
      ASSERT_TRUE(LoadPreset(f.get(), "m_V", &v));
      taken = v;
    } else if (c.type == Type::Enum) {
      int v = 5;
      ASSERT_TRUE(LoadPresetEnumInt(f.get(), "m_V", &v));
      taken = v;
    } else if (c.type == Type::Bool) {
      bool v = true;
      ASSERT_TRUE(LoadPreset(f.get(), "m_V", &v));
      taken = v ? 1 : 0;
    } else {
      double v = 5;
      ASSERT_TRUE(LoadPreset(f.get(), "m_V", &v));
      taken = v;
    }
    EXPECT_EQ(taken, c.taken);
    const std::vector<std::string> expected =
        c.note.empty() ? std::vector<std::string>{}
                       : std::vector<std::string>{"Preset value m_V=" + c.text + " taken as " + c.note};
    EXPECT_EQ(notes, expected);
  }
  SetPresetNoteListener({});
  EXPECT_TRUE(Messages().Texts().empty());
}

// The whole number at a text's start is read by one reader: TextToInt gives
// it (0 without one), and a preset's int line that is not a whole number as
// written takes it too, or keeps the value it had without one.
TEST(PresetLines, LeadingWholeNumbersReadAlikeEverywhere) {
  struct Case {
    const char* text;
    bool number;
    int value;
  };
  const int kMax = std::numeric_limits<int>::max();
  const int kMin = std::numeric_limits<int>::min();
  const Case cases[] = {
      {"7", true, 7},          {" \t-7", true, -7},       {"+4x", true, 4},     {"5.5", true, 5},
      {"1e1", true, 1},        {"007", true, 7},          {"0x10", true, 0},    {"2147483647", true, kMax},
      {"2147483648", true, kMax}, {"-2147483648", true, kMin}, {"-2147483649", true, kMin},
      {"99999999999999999999", true, kMax}, {"-99999999999999999999", true, kMin},
      {"+-5", false, 0},       {"-+5", false, 0},         {"+", false, 0},      {"-", false, 0},
      {"- 5", false, 0},       {"", false, 0},            {"  ", false, 0},     {"abc", false, 0},
      {".5", false, 0},
  };
  std::vector<std::string> notes;
  SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
  for (const Case& c : cases) {
    int leading = 12345;
    EXPECT_EQ(LeadingWholeNumber(c.text, leading), c.number) << c.text;
    EXPECT_EQ(leading, c.number ? c.value : 12345) << c.text;
    EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
    EXPECT_EQ(PresetTextToInt(c.text), c.value) << c.text;
    File f = FileWith(std::string("m_N=") + c.text + "\n");
    int read = 12345;
    EXPECT_TRUE(LoadPreset(f.get(), "m_N", &read));
    EXPECT_EQ(read, c.number ? c.value : 12345) << c.text;
  }
  SetPresetNoteListener({});
}
