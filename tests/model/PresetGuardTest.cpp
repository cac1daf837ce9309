#include <cstdlib>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "model/GenHelpers.h"
#include "model/PresetFile.h"
#include "render/PrimTestSupport.h"

// ZX_PARAMS gives every named line a range constant; these local test classes leave some unread.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wunused-const-variable"
#endif

namespace {

struct GuardedMembers {
  int m_iCount = 5;
  int m_iWidth = 4;
  double m_Ratio = 0.5;
  int m_eKind = 1;

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iCount", self.m_iCount, PresetGuardOrDefault(1, 100, 5));
    f("m_iWidth", self.m_iWidth, PresetGuard<int>{1, 100});
    f("m_Ratio", self.m_Ratio, PresetGuardOrDefault(0.0, 1.0, 0.5));
    f("m_eKind", self.m_eKind, kPresetAsEnum);
  }
};

std::string Written(const GuardedMembers& g) {
  return WrittenText([&](std::FILE* f) { SavePresetMembers(g, f); });
}

GuardedMembers Read(const std::string& text) {
  CMemoryPresetFile file(text);
  GuardedMembers g;
  LoadPresetMembers(g, file.File());
  return g;
}

}  // namespace

TEST(PresetGuards, DefaultGuardRefusesWhileBoundGuardClamps) {
  LogCapture log;
  GuardedMembers in;
  in.m_iCount = 100;
  in.m_Ratio = 0.0;
  in.m_eKind = -3;
  GuardedMembers same = Read(Written(in));
  EXPECT_EQ(same.m_iCount, 100);
  EXPECT_EQ(same.m_Ratio, 0.0);
  EXPECT_EQ(same.m_eKind, -3);
  EXPECT_FALSE(log.Has("Preset value"));

  GuardedMembers bad = Read("m_iCount=-1\nm_iWidth=-1\nm_Ratio=1e300\nm_eKind=7\n");
  EXPECT_EQ(bad.m_iCount, 5);
  EXPECT_EQ(bad.m_iWidth, 1);
  EXPECT_EQ(bad.m_Ratio, 0.5);
  EXPECT_EQ(bad.m_eKind, 7);
  GuardedMembers huge = Read("m_iCount=4294967295\nm_iWidth=4294967295\nm_Ratio=0\nm_eKind=0\n");
  EXPECT_EQ(huge.m_iCount, 5);
  EXPECT_EQ(huge.m_iWidth, 100);
  EXPECT_TRUE(log.Has("Preset value m_iCount=-1 taken as 5"));
  EXPECT_TRUE(log.Has("Preset value m_iWidth=4294967295 taken as 100"));
  EXPECT_FALSE(g_Logger.IsErrorPending());
}

TEST(PresetGuards, EnumMemberUsesTheEnumeratorReaderMessage) {
  GuardedMembers g = Read("m_iCount=3\nm_iWidth=3\nm_Ratio=0.25\n");
  EXPECT_EQ(g.m_eKind, 0);
  EXPECT_TRUE(Messages().Contains("Could not read enumerator preset value"));
}

namespace {

// Members of a generator that reads its ints with the unsigned reader, as
// layouts do.
struct UnsignedReadMembers {
  static constexpr bool kPresetIntsAsUnsigned = true;
  int m_iCount = 5;
  int m_iOffset = 0;

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iCount", self.m_iCount, PresetGuard<int>{1, 100});
    f("m_iOffset", self.m_iOffset);
  }
};

}  // namespace

TEST(PresetGuards, IntMembersOfLayoutsUseTheUnsignedReader) {
  // The values are those of the signed reader: -1 stays -1 (then the guard).
  struct Case {
    const char* text;
    int count;
    int offset;
  };
  for (const Case& c : {Case{"m_iCount=4294967295\nm_iOffset=-7\n", 100, -7}, Case{"m_iCount=-1\nm_iOffset=12\n", 1, 12},
                        Case{"m_iCount=3\nm_iOffset=-2147483648\n", 3, -2147483647 - 1}}) {
    SCOPED_TRACE(c.text);
    CMemoryPresetFile file(c.text);
    UnsignedReadMembers u;
    LoadPresetMembers(u, file.File());
    EXPECT_EQ(u.m_iCount, c.count);
    EXPECT_EQ(u.m_iOffset, c.offset);
  }
  Messages().Clear();
  UnsignedReadMembers u;
  CMemoryPresetFile missing("m_iCount=3\n");
  LoadPresetMembers(u, missing.File());
  EXPECT_EQ(u.m_iOffset, 0);
  EXPECT_TRUE(Messages().Contains("Could not read unsigned integer preset value:\nm_iOffset"));
  EXPECT_FALSE(Messages().Contains("Could not read integer preset value"));
}

// A whole number's text is read as C's text-to-int conversion reads it, up
// to the end of its digits ("1e300" is 1, "50.5" is 50), with a note naming
// the value taken, then guarded; a text with no number at its start keeps
// the member's default, with a note.
TEST(PresetGuards, WholeNumbersAreReadAsCReadsThem) {
  LogCapture log;
  GuardedMembers g = Read("m_iCount=1e300\nm_iWidth=50.5\nm_Ratio=0.25\nm_eKind=2e3\n");
  EXPECT_EQ(g.m_iCount, 1);
  EXPECT_EQ(g.m_iWidth, 50);
  EXPECT_EQ(g.m_Ratio, 0.25);
  EXPECT_EQ(g.m_eKind, 2);
  EXPECT_TRUE(log.Has("Preset value m_iCount=1e300 taken as 1"));
  EXPECT_TRUE(log.Has("Preset value m_iWidth=50.5 taken as 50"));
  EXPECT_TRUE(log.Has("Preset value m_eKind=2e3 taken as 2"));
  GuardedMembers none = Read("m_iCount=abc\nm_iWidth=200.5\nm_Ratio=0.25\nm_eKind=x\n");
  EXPECT_EQ(none.m_iCount, 5);
  EXPECT_EQ(none.m_iWidth, 100);
  EXPECT_EQ(none.m_eKind, 1);
  EXPECT_TRUE(log.Has("Preset value m_iCount=abc taken as 5"));
  EXPECT_TRUE(log.Has("Preset value m_iWidth=200.5 taken as 100"));
  EXPECT_EQ(log.Count("Preset value m_iWidth="), 2);

  // Layouts read their ints with the unsigned reader: the same.
  CMemoryPresetFile file("m_iCount=1e300\nm_iOffset=-3x\n");
  UnsignedReadMembers u;
  u.m_iOffset = -9;
  LoadPresetMembers(u, file.File());
  EXPECT_EQ(u.m_iCount, 1);
  EXPECT_EQ(u.m_iOffset, -3);
  CMemoryPresetFile damaged("m_iCount=e3\nm_iOffset=x3\n");
  UnsignedReadMembers v;
  v.m_iOffset = -9;
  LoadPresetMembers(v, damaged.File());
  EXPECT_EQ(v.m_iCount, 5);
  EXPECT_EQ(v.m_iOffset, -9);
  EXPECT_FALSE(g_Logger.IsErrorPending());
}

namespace {

// An angle between 10 degrees and a half turn, one guard refusing a value
// past it and one taking the nearer bound; the bounds worked out from the
// two spellings of pi.
struct AngleMembers {
  static constexpr double kLeast = 10 * 3.14159265359 / 180;
  static constexpr double kMost = std::numbers::pi;
  double m_Refused = 1.0;
  double m_Clamped = 1.0;

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_Refused", self.m_Refused, PresetGuardOrDefault(kLeast, kMost, 1.0));
    f("m_Clamped", self.m_Clamped, PresetGuard<double>{kLeast, kMost});
  }
};

}  // namespace

// A bound as a twelve-decimal writer gives it, or worked out from the other
// spelling of pi, is that bound, without a note, at both ends of either kind
// of guard; a value a digit further out is past the guard.
TEST(PresetGuards, ABoundAsAWriterRoundsItIsThatBound) {
  struct Case {
    const char* text;
    double refused;  // what each guard takes
    double clamped;
  };
  const double least = AngleMembers::kLeast;
  const double most = AngleMembers::kMost;
  const Case cases[] = {
      {"0.174532925199", least, least},
      {"      0.174532925199", least, least},
      {"0.17453292519943295", least, least},
      {"0.174532925200", 0.1745329252, 0.1745329252},
      {"0.174532925198", 1.0, least},
      {"3.14159265359", most, most},
      {"3.141592653590", most, most},
      {"3.141592653591", 1.0, most},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    const std::string text = c.text;
    CMemoryPresetFile file("m_Refused=" + text + "\nm_Clamped=" + text + "\n");
    AngleMembers a;
    LoadPresetMembers(a, file.File());
    EXPECT_EQ(a.m_Refused, c.refused);
    EXPECT_EQ(a.m_Clamped, c.clamped);
    const bool past = c.refused == 1.0;
    EXPECT_EQ(log.Count("Preset value "), past ? 2 : 0) << log.Text();
  }
  // The same for a guard applied by hand.
  LogCapture log;
  EXPECT_EQ(GuardPresetValue("m_X", 0.174532925199, AngleMembers::kLeast, AngleMembers::kMost), AngleMembers::kLeast);
  EXPECT_EQ(GuardPresetValue("m_X", 3.14159265359, 0.0, AngleMembers::kMost), AngleMembers::kMost);
  EXPECT_EQ(log.Count("Preset value "), 0);
}

namespace {

// Every form of parameter line, as a generator class lists them.
struct ListedParams {
  int rebuilds = 0;
  void Rebuild() { ++rebuilds; }

  ZX_PARAMS((Count, m_iCount, Clamped(2, 9).GuardOrDefault(1, 100)),
            (Ratio, m_Ratio, Clamped(0.0, 1.0).Init(0.25).Guard(), Rebuild),
            (Width, m_Width, Clamped<unsigned>(10, 20).Guard(1, 50)),
            (Angle, m_Angle, Plain(-3.0).GuardOrDefault(-10.0, 10.0, 7.0)),
            (m_eKind, Plain(2).AsEnum()),
            (Flag, m_bFlag, Plain(true)))
  int Kind() const { return m_eKind; }
};

}  // namespace

TEST(PresetGuards, ParameterLinesGiveAccessorsDefaultsKeysAndGuards) {
  static_assert(ListedParams::kCountRange.min == 2 && ListedParams::kCountRange.max == 9);
  static_assert(std::is_same_v<decltype(ListedParams::kWidthRange), const ParamRange<unsigned>>);
  ListedParams p;
  EXPECT_EQ(p.GetCount(), 5);
  EXPECT_EQ(p.GetRatio(), 0.25);
  EXPECT_EQ(p.GetWidth(), 15u);
  EXPECT_EQ(p.GetAngle(), -3.0);
  EXPECT_EQ(p.Kind(), 2);
  EXPECT_TRUE(p.GetFlag());

  p.SetCount(40);  // clamped
  EXPECT_EQ(p.GetCount(), 9);
  p.SetRatio(-1.0);  // clamped, then the After call
  EXPECT_EQ(p.GetRatio(), 0.0);
  EXPECT_EQ(p.rebuilds, 1);
  p.SetAngle(400.0);  // stored as given
  EXPECT_EQ(p.GetAngle(), 400.0);

  const std::string text = WrittenText([&](std::FILE* f) { SavePresetMembers(p, f); });
  const char* keys[] = {"m_iCount=", "m_Ratio=", "m_Width=", "m_Angle=", "m_eKind=", "m_bFlag="};
  size_t at = 0;
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    const size_t found = text.find(key);
    ASSERT_NE(found, std::string::npos);
    EXPECT_GE(found, at);
    at = found;
  }

  LogCapture log;
  CMemoryPresetFile file("m_iCount=0\nm_Ratio=3\nm_Width=70\nm_Angle=11\nm_eKind=6\nm_bFlag=0\n");
  ListedParams read;
  LoadPresetMembers(read, file.File());
  EXPECT_EQ(read.GetCount(), 5);      // refused: the first value
  EXPECT_EQ(read.GetRatio(), 1.0);    // the range's nearer bound
  EXPECT_EQ(read.GetWidth(), 50u);    // the guard's nearer bound
  EXPECT_EQ(read.GetAngle(), 7.0);    // refused: the named fallback
  EXPECT_EQ(read.Kind(), 6);
  EXPECT_FALSE(read.GetFlag());
  EXPECT_EQ(read.rebuilds, 0);
  EXPECT_TRUE(log.Has("Preset value m_iCount=0 taken as 5"));
}

namespace {

// A choice guarded in its parameter line, and a double whose top is the
// largest value a draw gives.
struct TableGuardedMembers {
  ZX_PARAMS(
      (Kind, m_eKind, Plain(1).AsEnum().GuardOrDefault(1, 3)),
      (Shade, m_eShade, Plain(2).GuardOrDefault(1, 3).AsEnum()),
      (Ratio, m_Ratio, Clamped(0.0, 1.0).Guard().WithDrawSlack()))
};

}  // namespace

TEST(PresetGuards, AChoiceCarriesItsGuardInItsLine) {
  struct Case {
    std::string text;
    int kind;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"m_eKind=3\n", 3, {}},
      {"m_eKind=7\n", 1, {"Preset value m_eKind=7 taken as 1"}},
      {"m_eKind=-1\n", 1, {"Preset value m_eKind=-1 taken as 1"}},
      // Past the int range: one note, quoting the preset.
      {"m_eKind=99999999999\n", 1, {"Preset value m_eKind=99999999999 taken as 1"}},
      // A missing key gives the enumeration reader's message, and its 0 the default.
      {"", 1, {"Preset value m_eKind=0 taken as 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Messages().Clear();
    std::vector<std::string> notes;
    SetPresetNoteListener([&](const std::string& note) {
      if (note.find("m_eKind") != std::string::npos) notes.push_back(note);
    });
    CMemoryPresetFile file(c.text + "m_eShade=9\nm_Ratio=0.5\n");
    TableGuardedMembers g;
    LoadPresetMembers(g, file.File());
    SetPresetNoteListener({});
    EXPECT_EQ(g.GetKind(), c.kind);
    EXPECT_EQ(g.GetShade(), 2);
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(Messages().Contains("Could not read enumerator preset value:\nm_eKind"), c.text.empty());
  }
}

TEST(PresetGuards, ADrawAtTheTopIsKeptAndAValuePastItTakesTheTopItself) {
  struct Case {
    const char* text;
    double ratio;
    const char* note;
  };
  const Case cases[] = {
      {"1", 1.0, nullptr},
      {"1.0000000005", 1.0000000005, nullptr},
      {"1.000000002", 1.0, "Preset value m_Ratio=1.000000002 taken as 1"},
      {"          1.500000000000", 1.0, "Preset value m_Ratio=1.500000000000 taken as 1"},
      {"-0.0000000001", 0.0, "Preset value m_Ratio=-0.0000000001 taken as 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> notes;
    SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
    CMemoryPresetFile file(std::string("m_eKind=1\nm_eShade=1\nm_Ratio=") + c.text + "\n");
    TableGuardedMembers g;
    LoadPresetMembers(g, file.File());
    SetPresetNoteListener({});
    EXPECT_EQ(g.GetRatio(), c.ratio);
    EXPECT_EQ(notes, c.note == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.note});
  }
}

namespace {

// A line that older files lack, guarded when it is there; a list of texts
// that an empty list would leave with nothing.
void FillTwo(CSzArray& list) {
  list.AddString("A");
  list.AddString("B");
}

struct LaterMembers {
  ZX_PARAMS((Size, m_Size, Plain(0.5).Guard(0.0, 1.0).IfMissing()),
            (Count, m_iCount, Clamped(1, 9).GuardOrDefault().IfMissing()),
            (m_Names, Plain(CSzArray()).GuardNotEmpty(&FillTwo)))
};

}  // namespace

TEST(PresetGuards, ALineOlderFilesLackCarriesItsGuard) {
  struct Case {
    std::string text;
    double size;
    int count;
    int names;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"m_Names_Count=1\nm_Names_0_SzArray=C\n", 0.5, 5, 1, {}},
      {"m_Size=0.25\nm_iCount=7\nm_Names_Count=1\nm_Names_0_SzArray=C\n", 0.25, 7, 1, {}},
      {"m_Size=3\nm_iCount=70\nm_Names_Count=0\n", 1.0, 5, 2,
       {"Preset value m_Size=3 taken as 1", "Preset value m_iCount=70 taken as 5",
        "Preset value m_Names_Count=0 taken as 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Messages().Clear();
    std::vector<std::string> notes;
    SetPresetNoteListener([&](const std::string& note) { notes.push_back(note); });
    CMemoryPresetFile file(c.text);
    LaterMembers m;
    LoadPresetMembers(m, file.File());
    SetPresetNoteListener({});
    EXPECT_EQ(m.GetSize(), c.size);
    EXPECT_EQ(m.GetCount(), c.count);
    const std::string written = WrittenText([&](std::FILE* f) { SavePresetMembers(m, f); });
    EXPECT_NE(written.find("m_Names_Count=" + std::to_string(c.names)), std::string::npos) << written;
    EXPECT_EQ(notes, c.notes);
    EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
  }
}
