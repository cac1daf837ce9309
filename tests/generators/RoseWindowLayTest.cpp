#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/InterpTestKit.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/RoseWindowLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

namespace {
}  // namespace

TEST(RoseWindowLayout, RandomizeDrawsInOrderAndMapsTheDieToADecoration) {
  const RoseWindowDecor byDie[] = {RWD_CIRCLE, RWD_SEMI_CIRCLE, RWD_INVERTED_SEMI_CIRCLE, RWD_QUADRILATERAL,
                                   RWD_DIAMOND};
  for (int die = 1; die <= 5; ++die) {
    SCOPED_TRACE(die);
    CRoseWindowLay gen;
    const int other = 6 - die;
    RandomTestHooks::QueueRawDraws({kRawHigh, kRawHigh, kRawHigh, kRawLow, RawForInt(1, 5, die), kRawLow, kRawHigh,
                                    RawForInt(1, 5, other)});
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 8u);
    EXPECT_EQ(gen.GetOuterRadius(), 0.5);
    EXPECT_EQ(gen.GetMiddleRadius(), 0.25);
    EXPECT_EQ(gen.GetInnerRadius(), 0.0625);
    EXPECT_EQ(gen.GetNumInnerSegs(), 6);
    EXPECT_EQ(gen.GetNumOuterSegs(), 12);
    EXPECT_EQ(gen.GetDecorOuter(), byDie[die - 1]);
    EXPECT_EQ(gen.GetDecorInner(), byDie[other - 1]);
  }
}

TEST(RoseWindowLayout, DefaultsOuterCirclesThenInnerSemicircles) {
  CRoseWindowLay gen;
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 0u);
  ASSERT_EQ(out.form.GetNumPrims(), 28u);
  const double w1 = 0.3 * std::tan(g_TwoPi / 14 / 2);
  CVec min;
  CVec max;
  const CShape& circle = ShapeAt(out.form, 0);
  EXPECT_EQ(circle.GetNumPoints(), 25u);
  circle.GetExtents(min, max);
  EXPECT_DOUBLE_EQ(min.y, 0.3);  // stretched between the middle and outer radius
  EXPECT_DOUBLE_EQ(max.y, 0.5);
  EXPECT_DOUBLE_EQ(max.x, 2 * w1);  // the circle's first point
  EXPECT_NEAR(max.x - min.x, 4 * w1, 0.002);
  // The next outer segment is the first turned by a fourteenth of a turn.
  CShape turned = circle;
  turned.RotatePointsAbout(g_TwoPi / 14, CVec(0, 0, 0));
  EXPECT_XY(ShapeAt(out.form, 1).GetPoints()[7], turned.GetPoints()[7].x, turned.GetPoints()[7].y);

  const CShape& semi = ShapeAt(out.form, 14);
  EXPECT_EQ(semi.GetNumPoints(), 24u);
  semi.GetExtents(min, max);
  EXPECT_DOUBLE_EQ(min.y, 0.15);
  EXPECT_DOUBLE_EQ(max.y, 0.3);
  // From the right midpoint, clockwise through the side towards the origin.
  EXPECT_GT(semi.GetPoints()[0].x, 0.0);
  EXPECT_LT(semi.GetPoints()[23].x, 0.0);
  EXPECT_NEAR(semi.GetPoints()[12].y, 0.15, 1e-12);
}

TEST(RoseWindowLayout, SegmentTemplatesByDecoration) {
  const double r1 = 0.2;
  const double r2 = 0.4;
  const double t = std::tan(g_TwoPi / 8 / 2);
  const double w1 = r1 * t;
  const double w2 = r2 * t;
  const CShape quad = CRoseWindowLay::MakeSegmentTemplate(r1, r2, 8, RWD_QUADRILATERAL);
  ASSERT_EQ(quad.GetNumPoints(), 4u);
  EXPECT_XY(quad.GetPoints()[0], -w1, r1);  // the inner left corner first
  EXPECT_XY(quad.GetPoints()[1], -w2, r2);
  EXPECT_XY(quad.GetPoints()[3], w1, r1);

  const CShape diamond = CRoseWindowLay::MakeSegmentTemplate(r1, r2, 8, RWD_DIAMOND);
  ASSERT_EQ(diamond.GetNumPoints(), 4u);
  EXPECT_XY(diamond.GetPoints()[0], -w1, 0.3);
  EXPECT_XY(diamond.GetPoints()[1], 0.0, r2);
  EXPECT_XY(diamond.GetPoints()[2], w1, 0.3);
  EXPECT_XY(diamond.GetPoints()[3], 0.0, r1);

  // The inverted half circle bulges away from the origin.
  const CShape inverted = CRoseWindowLay::MakeSegmentTemplate(r1, r2, 8, RWD_INVERTED_SEMI_CIRCLE);
  ASSERT_EQ(inverted.GetNumPoints(), 24u);
  EXPECT_LT(inverted.GetPoints()[0].x, 0.0);
  EXPECT_NEAR(inverted.GetPoints()[12].y, r2, 1e-12);

  EXPECT_EQ(CRoseWindowLay::MakeSegmentTemplate(r1, r2, 8, static_cast<RoseWindowDecor>(7)).GetNumPoints(), 0u);
}

// A middle radius of 0 (Randomize can draw it, and an inner radius of 0
// with it) collapses the inner ring to the origin: its half circles are
// their one point, as the other outlines are, so the picture draws.
TEST(RoseWindowLayout, MiddleRadiusZeroCollapsesTheInnerRing) {
  CRoseWindowLay gen;
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawHigh, kRawLow, kRawHigh, RawForInt(1, 5, 4), kRawLow, kRawLow,
                                  RawForInt(1, 5, 2)});
  gen.Randomize();
  EXPECT_EQ(gen.GetMiddleRadius(), 0.0);
  EXPECT_EQ(gen.GetInnerRadius(), 0.0);
  EXPECT_EQ(gen.GetDecorInner(), RWD_SEMI_CIRCLE);
  g_Logger.ResetForTest();
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_FALSE(g_Logger.IsErrorPending());
  ASSERT_EQ(out.form.GetNumPrims(), 12u);
  EXPECT_XY(ShapeAt(out.form, 0).GetPoints()[0], 0.0, 0.0);  // outer segments start at the centre
  EXPECT_EQ(ShapeAt(out.form, 6).GetNumPoints(), CRoseWindowLay::kSemicirclePoints);
  for (const CVec& p : ShapeAt(out.form, 6).GetPoints()) EXPECT_XY(p, 0.0, 0.0);
}

// Either ring whose two radii are 0, outlined by either half circle, lies at
// the centre, and the picture draws without an error.
TEST(RoseWindowLayout, ARingWhoseRadiiAreZeroDrawsWithHalfCircles) {
  struct Case {
    double inner, middle, outer;
    bool innerRing;
  };
  const Case cases[] = {{0.0, 0.0, 0.5, true}, {0.2, 0.0, 0.0, false}, {0.0, 0.0, 0.0, true}};
  auto standard = CAsIntGen::MakeDefaultInterpGen(1);
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  for (const Case& c : cases) {
    for (RoseWindowDecor decor : {RWD_SEMI_CIRCLE, RWD_INVERTED_SEMI_CIRCLE}) {
      SCOPED_TRACE(testing::Message() << c.inner << " " << c.middle << " " << c.outer << ", decoration " << decor);
      CRoseWindowLay gen;
      gen.SetInnerRadius(c.inner);
      gen.SetMiddleRadius(c.middle);
      gen.SetOuterRadius(c.outer);
      if (c.innerRing) {
        gen.SetDecorInner(decor);
      } else {
        gen.SetDecorOuter(decor);
      }
      gen.m_bRandomizeOnBuild = false;
      const CShape ring = c.innerRing ? CRoseWindowLay::MakeSegmentTemplate(c.inner, c.middle, 14, decor)
                                      : CRoseWindowLay::MakeSegmentTemplate(c.middle, c.outer, 14, decor);
      ASSERT_EQ(ring.GetNumPoints(), CRoseWindowLay::kSemicirclePoints);
      for (const CVec& p : ring.GetPoints()) EXPECT_XY(p, 0.0, 0.0);
      g_Logger.ResetForTest();
      const CTeskLay form(&gen, 7);
      const CTeskColScheme scheme(schemeGen.get(), 8);
      const CTeskInterp interp(standard.get(), 9);
      interp_test::Recorder rec(32);
      EXPECT_TRUE(DrawTeskLay(&rec.dest, &interp, &form, &scheme, interp_test::DeviceMatrix(32)));
      EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
    }
  }
  g_Logger.ResetForTest();
}

TEST(RoseWindowLayout, SettersPresetOrderAndAbsurdValues) {
  CRoseWindowLay gen;
  gen.SetNumInnerSegs(3);
  gen.SetNumOuterSegs(25);
  gen.SetInnerRadius(-0.1);
  gen.SetMiddleRadius(0.8);
  gen.SetOuterRadius(0.1);  // nothing keeps the radii in order
  gen.SetDecorInner(static_cast<RoseWindowDecor>(9));
  EXPECT_EQ(gen.GetNumInnerSegs(), 4);
  EXPECT_EQ(gen.GetNumOuterSegs(), 24);
  EXPECT_EQ(gen.GetInnerRadius(), 0.0);
  EXPECT_EQ(gen.GetMiddleRadius(), 0.75);
  EXPECT_EQ(gen.GetOuterRadius(), 0.1);
  EXPECT_EQ(static_cast<int>(gen.GetDecorInner()), 9);
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_InnerRadius", "m_iNumInnerSegs", "m_iNumOuterSegs", "m_MiddleRadius",
                                      "m_OuterRadius", "m_eDecorOuter", "m_eDecorInner"}));
  gen.LoadFromPreset(nullptr);
  gen.SaveToPreset(nullptr);
  EXPECT_EQ(gen.GetNumOuterSegs(), 24);

  CRoseWindowLay loaded;
  const std::string log = LoadPresetAndLog(
      loaded, "m_InnerRadius=-1e300\nm_iNumInnerSegs=0\nm_iNumOuterSegs=4294967295\nm_MiddleRadius=2\n"
              "m_OuterRadius=1e300\nm_eDecorOuter=-1\nm_eDecorInner=4\n");
  EXPECT_EQ(loaded.GetInnerRadius(), 0.15);
  EXPECT_EQ(loaded.GetNumInnerSegs(), 14);
  EXPECT_EQ(loaded.GetNumOuterSegs(), 14);
  EXPECT_EQ(loaded.GetMiddleRadius(), 0.3);
  EXPECT_EQ(loaded.GetOuterRadius(), 0.5);
  EXPECT_EQ(loaded.GetDecorOuter(), RWD_CIRCLE);
  EXPECT_EQ(loaded.GetDecorInner(), RWD_DIAMOND);
  for (const char* key : {"m_InnerRadius=", "m_iNumInnerSegs=", "m_iNumOuterSegs=", "m_MiddleRadius=",
                          "m_OuterRadius=", "m_eDecorOuter="}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  EXPECT_EQ(log.find("m_eDecorInner="), std::string::npos);
}

// Values a little past the ranges, which the earlier bounds let through: a
// ring far larger than the picture, a decoration outside the list (no
// outline: nothing would be drawn) and two segments (each a half plane, the
// picture one line across). Each is refused for the first value, so the
// form is the default one.
TEST(RoseWindowLayout, ValuesJustPastTheRangesAreRefused) {
  const std::string defaults = PresetTextOf(CRoseWindowLay());
  for (const std::string line : {"m_OuterRadius=90.42", "m_MiddleRadius=-0.5", "m_eDecorOuter=7", "m_eDecorInner=5",
                                 "m_iNumOuterSegs=2", "m_iNumInnerSegs=3", "m_iNumInnerSegs=25"}) {
    SCOPED_TRACE(line);
    CRoseWindowLay loaded;
    const std::string key = line.substr(0, line.find('=') + 1);
    std::string text = defaults;
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find('\n', at) - at, line);
    const std::string log = LoadPresetAndLog(loaded, text);
    EXPECT_NE(log.find(key), std::string::npos);
    EXPECT_EQ(PresetTextOf(loaded), defaults);
  }
}

TEST(RoseWindowLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CRoseWindowLay()); }

TEST(RoseWindowLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CRoseWindowLay());
  EXPECT_EQ(hash, 0xdba540f1ad463b68u) << std::hex << hash;
}
