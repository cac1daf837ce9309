#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "model/GenHelpers.h"
#include "model/PresetFile.h"
#include "render/PrimTestSupport.h"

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
  EXPECT_TRUE(log.Has("Preset value m_iWidth=2147483647 taken as 100"));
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
