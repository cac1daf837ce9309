/*
 * Checks behaviour the generators share: copying, named colours, the drawing of a colour
 * variation, and the round trip of members through preset text. Random results are made exact by
 * queuing raw draws and counting how many are used. Rejected names and colour sets are checked by
 * the result and by the text logged in Messages().
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "model/ColSchemeGens.h"
#include "model/FakeGenerators.h"
#include "model/PresetFile.h"

TEST(GeneratorBases, CloneKeepsFlagAndSeparateNamedColours) {
  CFakeIntGen gen;
  gen.m_bRandomizeOnBuild = false;
  gen.NamedCols().SetColByIndex(1, CColor::CColorRGB(9, 9, 9));
  auto clone = gen.Clone();
  EXPECT_FALSE(clone->m_bRandomizeOnBuild);
  EXPECT_EQ(clone->NamedCols().GetColByIndex(1), CColor::CColorRGB(9, 9, 9));
  clone->NamedCols().SetColByIndex(1, g_ColorWhite);
  EXPECT_EQ(gen.NamedCols().GetColByIndex(1), CColor::CColorRGB(9, 9, 9));
  EXPECT_STREQ(clone->GetName(), "NoName");
  EXPECT_STREQ(clone->GetInterpName(), "Standard");
}

TEST(GeneratorBases, NamedColoursThroughTheGenerator) {
  CFakeIntGen gen;
  CNamedCols other;  // one entry against the generator's three
  gen.SetNamedCols(other);
  EXPECT_EQ(gen.NamedCols().GetCount(), 3u);
  EXPECT_TRUE(Messages().Contains("SetNamedCols error, different number\nof colors new=1, old=3"));

  CNamedCols same;
  gen.GetNamedCols(same);
  // Entry 2 is changed and marked fixed before the set goes back; the counts now match, so it is
  // taken. Entry 1 was not fixed and 3 is past the last index, so both report false.
  same.SetColByIndex(2, g_ColorWhite);
  same.SetFixedVal(true, 2);
  gen.SetNamedCols(same);
  CColor c;
  EXPECT_TRUE(gen.GetFixedColor(c, 2));
  EXPECT_EQ(c, g_ColorWhite);
  EXPECT_FALSE(gen.GetFixedColor(c, 1));
  EXPECT_FALSE(gen.GetFixedColor(c, 3));

  const char* fill = gen.NamedCols().GetPartName(2);
  // Compares addresses: the generator's own stored name comes back, not the argument.
  EXPECT_EQ(gen.GetNamedColorPointer("FILL"), fill);
  Messages().Clear();
  EXPECT_STREQ(gen.GetNamedColorPointer("Stripes"), "Background");
  EXPECT_TRUE(Messages().Contains("GetNamedColorPointer Stripes failed"));
}

TEST(GeneratorBases, SchemeBaseRandomizeDrawsAndColourVariation) {
  // r = 1: one draw and no variation; r = 2: a second draw gives it.
  CRandColsGen gen;
  // Starting from 0.5 shows that a draw of r = 1 resets the variation to 0 instead of leaving it.
  gen.SetColorVar(0.5);
  RandomTestHooks::QueueRawDraws({0});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 1u);
  EXPECT_EQ(gen.GetColorVar(), 0.0);

  RandomTestHooks::QueueRawDraws({10000, 32767});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 2u);
  EXPECT_DOUBLE_EQ(gen.GetColorVar(), 0.25);

  gen.SetColorVar(1.5);
  EXPECT_EQ(gen.GetColorVar(), 1.0);
  gen.SetColorVar(-0.2);
  EXPECT_EQ(gen.GetColorVar(), 0.0);
}

namespace {

struct CListedMembers {
  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iCount", self.m_iCount, PresetGuard<int>{1, 10});
    f("m_Names", self.m_Names);
    f("m_Width", self.m_Width);
  }
  int m_iCount = 3;
  CSzArray m_Names;
  double m_Width = 0.5;
};

}  // namespace

TEST(GeneratorBases, MembersWithListsAndGuardsRoundTrip) {
  CListedMembers members;
  members.m_Names.AddString("LEAVES\\IVY");
  members.m_Names.AddString("SHAPES\\STAR");
  const std::string text = WrittenText([&](std::FILE* f) { SavePresetMembers(members, f); });

  CMemoryPresetFile file(text);
  CListedMembers loaded;
  // The stale entry must vanish: a count of 2 after loading shows the list is replaced, not
  // appended to.
  loaded.m_Names.AddString("old");
  LoadPresetMembers(loaded, file.File());
  ASSERT_EQ(loaded.m_Names.GetCount(), 2);
  EXPECT_STREQ(loaded.m_Names.GetStringAt(1), "SHAPES\\STAR");
  EXPECT_EQ(loaded.m_iCount, 3);

  // The guard pulls -7 up to its lower bound of 1, while m_Width has none and takes 2 as written.
  CMemoryPresetFile damaged("m_iCount=-7\nm_Names_Count=0\nm_Width=2\n");
  LoadPresetMembers(loaded, damaged.File());
  EXPECT_EQ(loaded.m_iCount, 1);
  EXPECT_EQ(loaded.m_Width, 2.0);
}
