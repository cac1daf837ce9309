#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/GrowthLine.h"
#include "generators/layouts/TearDropData.h"
#include "model/FormHash.h"
#include "model/PresetFile.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/PrimTestSupport.h"
#include "render/Shape.h"

namespace {

// The bend every drop of these tests takes: its three draws.
const std::vector<int> kBend = {9000, 20000, 14000};

// The number of centre points of a drop with that bend.
unsigned CentrePoints() {
  CGrowthLine line;
  RandomTestHooks::QueueRawDraws(kBend);
  line.SetRandomTeardrop();
  CGPline centre;
  line.FillVertList(centre, CGrowthLine::kTeardropMinDist);
  return centre.GetNumPoints();
}

struct Drop {
  CTeskLay form;
  std::uint64_t draws = 0;
};

Drop DrawDrop(const CTearDropData& data) {
  Drop drop;
  RandomTestHooks::QueueRawDraws(kBend);
  RandomTestHooks::ResetDrawCount();
  data.DrawIntoLayout(drop.form, g_LayoutMin, g_LayoutMax);
  drop.draws = RandomTestHooks::DrawCount();
  RandomTestHooks::ClearQueuedDraws();
  return drop;
}

CTearDropData DropRecord(RibsType ribs, bool outlined, bool centreLined, bool centreDotted, bool outlineDotted) {
  CTearDropData data;
  data.eRibsType = ribs;
  data.bShapeOutlined = outlined;
  data.bCenterLined = centreLined;
  data.bCenterDotted = centreDotted;
  data.bOutlineDotted = outlineDotted;
  return data;
}

std::string Repeat(const std::string& s, unsigned n) {
  std::string out;
  for (unsigned i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

TEST(TearDrop, PrimitivesComeInTheirOrderForEveryRibsType) {
  const unsigned m = CentrePoints();
  ASSERT_GE(m, 12u);
  const unsigned k = m / 3;
  // A record that adds nothing still bends its centre line.
  const Drop empty = DrawDrop(DropRecord(RT_NO_RIBS, false, false, false, false));
  EXPECT_EQ(empty.form.GetNumPrims(), 0u);
  EXPECT_EQ(empty.draws, 3u);

  struct Case {
    RibsType ribs;
    std::string expected;
  };
  // Horizontal ribs at every step, upward ones at all but the last, downward
  // ones at all but the first; every ribs type fans over the start cap.
  const Case ribsOnly[] = {
      {RT_HORIZONTAL_RIBS, Repeat("LL", m - 1) + Repeat("L", k)},
      {RT_UPWARD_RIBS, Repeat("LL", m - 2) + Repeat("L", k)},
      {RT_DOWNWARD_RIBS, Repeat("LL", m - 2) + Repeat("L", k)},
      // Unknown types draw no ribs along the drop but fan over the cap.
      {static_cast<RibsType>(7), Repeat("L", k)},
  };
  for (const Case& c : ribsOnly) {
    const Drop drop = DrawDrop(DropRecord(c.ribs, false, false, false, false));
    EXPECT_EQ(PrimKinds(drop.form), c.expected) << c.ribs;
    EXPECT_EQ(drop.draws, 3u);
  }

  // Everything: per step the centre dot, two outline dots and the ribs; the
  // cap's ribs and dots; the outline shape; the centre line.
  const Drop all = DrawDrop(DropRecord(RT_UPWARD_RIBS, true, true, true, true));
  const std::string expected =
      Repeat("PPPLL", m - 2) + "PPP" + Repeat("LP", k) + "S" + Repeat("L", m - 1);
  EXPECT_EQ(PrimKinds(all.form), expected);
  const auto& outline = *static_cast<const CShape*>(all.form.GetShape(static_cast<unsigned>(expected.find('S'))));
  EXPECT_EQ(outline.GetNumPoints(), 2 * (m - 1) + (k - 2) + 28);
}

TEST(TearDrop, TheDropTapersAlongItsCentreLineAndFillsTheBox) {
  const Drop drop = DrawDrop(DropRecord(RT_NO_RIBS, false, false, true, true));
  const unsigned m = CentrePoints();
  const unsigned steps = m - 1;
  ASSERT_GE(steps, 10u);
  // Three points per step, then the dots of the start cap.
  ASSERT_EQ(drop.form.GetNumPrims(), 3 * steps + m / 3);
  auto pos = [&](unsigned i) { return static_cast<const CGPoint*>(drop.form.GetShape(i))->GetPos(); };
  double lastHalfWidth = 1e9;
  for (unsigned s = 0; s + 1 < steps; ++s) {
    const CVec p = pos(3 * s);
    const CVec r = pos(3 * s + 1);
    const CVec l = pos(3 * s + 2);
    const CVec ahead = pos(3 * s + 3) - p;
    // The side points stand square to the centre line, the right one on
    // the right, both at the same half width, which shrinks along the drop.
    EXPECT_NEAR(r.Dist2D(p), l.Dist2D(p), 1e-9) << s;
    EXPECT_NEAR((r - p).Dot(ahead), 0.0, 1e-9) << s;
    EXPECT_LT(ahead.x * (r - p).y - ahead.y * (r - p).x, 0.0) << s;
    EXPECT_LT(r.Dist2D(p), lastHalfWidth) << s;
    lastHalfWidth = r.Dist2D(p);
  }
  // The start is 7.5 times as wide as the end.
  EXPECT_GT(pos(1).Dist2D(pos(0)) / lastHalfWidth, 5.0);
  // Fitted into the box: one side spans it, the other lies within it.
  CVec lo;
  CVec hi;
  drop.form.GetExtents(lo, hi);
  const double w = hi.x - lo.x;
  const double h = hi.y - lo.y;
  EXPECT_NEAR(std::max(w, h), 1.0, 1e-9);
  EXPECT_LE(std::min(w, h), 1.0 + 1e-9);
}

TEST(TearDrop, RibsTypeTexts) {
  LogCapture log;
  EXPECT_STREQ(GetRibsTypeDesc(0), "No Ribs");
  EXPECT_STREQ(GetRibsTypeDesc(3), "Downward Ribs");
  EXPECT_STREQ(GetRibsTypeDesc(7), "No Ribs");
  EXPECT_TRUE(log.Has("GetRibsTypeDesc(7) error"));
  EXPECT_EQ(GetRibsTypeFromDesc("upward ribs"), RT_UPWARD_RIBS);
  EXPECT_EQ(GetRibsTypeFromDesc("Horizontal Ribs"), RT_HORIZONTAL_RIBS);
  EXPECT_EQ(GetRibsTypeFromDesc("Sideways Ribs"), RT_NO_RIBS);
  EXPECT_TRUE(log.Has("GetRibsTypeFromDesc(Sideways Ribs) error"));
  ASSERT_EQ(GetRibsTypeRows().size(), 4u);
  EXPECT_STREQ(GetRibsTypeRows()[2].text, "Upward Ribs");
}

TEST(TearDrop, PresetLinesCarryTheOwnersPrefix) {
  const CTearDropData saved = DropRecord(RT_DOWNWARD_RIBS, true, false, true, false);
  const std::string text = WrittenText([&](std::FILE* f) { SaveTearDropData(f, "m_SmallTearDropData", saved); });
  EXPECT_EQ(PresetKeysOf(text),
            (std::vector<std::string>{"m_SmallTearDropData__bShapeOutlined", "m_SmallTearDropData__bCenterLined",
                                      "m_SmallTearDropData__bCenterDotted", "m_SmallTearDropData__bOutlineDotted",
                                      "m_SmallTearDropData__eRibsType"}));
  EXPECT_NE(text.find("m_SmallTearDropData__eRibsType=3"), std::string::npos) << text;
  CTearDropData loaded;
  {
    CMemoryPresetFile file(text);
    LoadTearDropData(file.File(), "m_SmallTearDropData", loaded);
  }
  EXPECT_EQ(loaded, saved);
  // Another prefix finds none of the keys: every field falls back to false
  // or 0, with the reader's message.
  CTearDropData other = saved;
  {
    CMemoryPresetFile file(text);
    LoadTearDropData(file.File(), "m_BigTearDropData", other);
  }
  EXPECT_EQ(other, CTearDropData{});
  EXPECT_FALSE(Messages().Texts().empty());
  // A null file is left alone.
  SaveTearDropData(nullptr, "m_BigTearDropData", saved);
  LoadTearDropData(nullptr, "m_BigTearDropData", other);
  EXPECT_EQ(other, CTearDropData{});
}

TEST(TearDrop, PinnedDrops) {
  std::string all;
  for (int ribs = 0; ribs <= 3; ++ribs) {
    all += FormText(DrawDrop(DropRecord(static_cast<RibsType>(ribs), true, true, true, true)).form);
  }
  SeedRandom(11);
  CTeskLay seeded;
  DropRecord(RT_HORIZONTAL_RIBS, true, false, false, true).DrawIntoLayout(seeded, CVec(0.1, 0.1, 0), CVec(0.3, 0.2, 0));
  all += FormText(seeded);
  EXPECT_EQ(Fnv1a64(all), 0x6a8a83c08beb5043u) << std::hex << Fnv1a64(all);
}
