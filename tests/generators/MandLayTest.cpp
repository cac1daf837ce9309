/*
 * Checks the mandala layout, which builds a form from a cross, concentric circles, mirrored
 * triangle pairs and a ring of points, in that order. The tests rely on this order to find a shape
 * by its index. Randomize and the triangle step take their values from the random source, so
 * queued raw draws fix the outcome and draw counts confirm the sequence. Further tests cover
 * setter clamping, the replacement of unusable preset values, the fallback when a form has no
 * generator, and a hash over forms from fixed seeds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/MandLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/Shape.h"

TEST(MandalaLayout, RandomizeDrawsInOrder) {
  CAsMandLay gen;
  // The three RawForInt entries pick 3 from 1 to 4 circles, 9 from 1 to 9 triangles and 2 from 2
  // to 24 points. The last five draws set the full width, points radius, inner ratio, arm width
  // and arm thickness.
  RandomTestHooks::QueueRawDraws({kRawHigh, RawForInt(1, 4, 3), RawForInt(1, 9, 9), RawForInt(2, 24, 2), kRawHigh,
                                  kRawLow, kRawHigh, kRawLow, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 9u);
  EXPECT_EQ(gen.GetNumCircles(), 3);
  EXPECT_EQ(gen.GetNumTriangles(), 9);
  EXPECT_EQ(gen.GetNumPoints(), 2);
  EXPECT_EQ(gen.GetLayFullWidth(), 1.0);
  EXPECT_EQ(gen.GetPointsRadius(), 0.1);
  EXPECT_DOUBLE_EQ(gen.GetInnerWidthRatio(), 0.9);
  EXPECT_EQ(gen.GetArmWidth(), 0.25);
  EXPECT_EQ(gen.GetArmThickness(), 0.25);
}

// A core narrower than 0.25 keeps the arm-width loop drawing until the
// topmost raw draw, which gives the core width itself.
TEST(MandalaLayout, NarrowCoreRepeatsTheArmWidthDrawUntilTheTopDraw) {
  CAsMandLay gen;
  // Seven draws lead to a core of 0.75 x 0.33 = 0.2475. The next two, low and 20000, give arms
  // wider than that and are rejected; the high draw gives exactly 0.2475. The final low draw sets
  // the thickness, making 7 + 3 + 1 = 11.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow,  // width 0.2475
                                  kRawLow, 20000, kRawHigh, kRawLow});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 11u);
  EXPECT_DOUBLE_EQ(gen.GetInnerWidth(), 0.2475);
  EXPECT_EQ(gen.GetArmWidth(), gen.GetInnerWidth());
  EXPECT_EQ(gen.GetArmThickness(), 0.01);
}

TEST(MandalaLayout, DefaultsLayOutCrossCirclesTrianglesAndPoints) {
  CAsMandLay gen;
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  // The draws come from the four triangle pairs, three for each; cross, circles and points use
  // none.
  EXPECT_EQ(out.draws, 4u * 3u);
  ASSERT_EQ(out.form.GetNumPrims(), 1u + 2u + 8u + 13u);

  // Halves of the default sizes: R = 0.875 / 2, ri = 0.875 x 0.615 / 2, a = 0.625 / 2 and t = 0.13
  // / 2. The bar depth g is half the gap between core and edge, (R - ri) / 2.
  const double R = 0.4375, ri = 0.2690625, a = 0.3125, t = 0.065, g = 0.08421875;
  ASSERT_EQ(out.form.GetShape(0)->GetType(), kGrafShape);
  const auto& cross = static_cast<const CShape*>(out.form.GetShape(0))->GetPoints();
  // Eleven corners describe the upper right quarter. Index 21 - i mirrors i below the x axis, then
  // 43 - i mirrors i to the left, so 5, 16 and 27 are the same corner in three quarters.
  ASSERT_EQ(cross.size(), 44u);
  EXPECT_XY(cross[0], 0.0, R);
  EXPECT_XY(cross[2], a, R - g);
  EXPECT_XY(cross[3], t, R - g);
  EXPECT_XY(cross[5], ri, ri);
  EXPECT_XY(cross[10], R, 0.0);
  EXPECT_XY(cross[12], R, -a);   // mirrored below the x axis
  EXPECT_XY(cross[21], 0.0, -R);
  EXPECT_XY(cross[27], -ri, -ri);  // then left of the y axis
  EXPECT_XY(cross[43], 0.0, R);

  const auto* outer = static_cast<const CGEllipse*>(out.form.GetShape(1));
  const auto* inner = static_cast<const CGEllipse*>(out.form.GetShape(2));
  EXPECT_XY(outer->GetCentre(), 0.0, 0.0);
  EXPECT_DOUBLE_EQ(outer->GetXRadius(), 0.538125 / 2.1);
  // With two circles the inner radius is half the outer one.
  EXPECT_DOUBLE_EQ(inner->GetXRadius(), 0.538125 / 4.2);

  for (unsigned i = 3; i < 11; ++i) EXPECT_EQ(out.form.GetShape(i)->GetType(), kGrafShape);
  const auto* first = static_cast<const CGPoint*>(out.form.GetShape(11));
  const auto* second = static_cast<const CGPoint*>(out.form.GetShape(12));
  // The ring starts at the top, at a quarter turn, and advances by 1/13 of a full turn.
  EXPECT_XY(first->GetPos(), std::cos(g_Pi / 2) * 0.3, 0.3);
  const double angle = g_TwoPi / 13 + g_Pi / 2;
  EXPECT_XY(second->GetPos(), std::cos(angle) * 0.3, std::sin(angle) * 0.3);  // counter-clockwise
}

TEST(MandalaLayout, TrianglePairDrawsTopBaseHalfAndIsMirrored) {
  CAsMandLay gen;
  gen.SetLayFullWidth(0.75);  // triangles within 0.25 of the centre
  gen.SetNumTriangles(1);
  gen.SetNumCircles(1);
  gen.SetNumPoints(2);
  // High puts the tip at 0.25, the first low puts the base at -0.25, and the second low gives the
  // smallest half width, 0.05.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow});
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_EQ(out.draws, 3u);
  ASSERT_EQ(out.form.GetNumPrims(), 1u + 1u + 2u + 2u);
  // A single circle takes the smallest radius.
  EXPECT_DOUBLE_EQ(static_cast<const CGEllipse*>(out.form.GetShape(1))->GetXRadius(), 0.75 * 0.615 / 4.2);
  const auto& up = static_cast<const CShape*>(out.form.GetShape(2))->GetPoints();
  const auto& down = static_cast<const CShape*>(out.form.GetShape(3))->GetPoints();
  ASSERT_EQ(up.size(), 3u);
  ASSERT_EQ(down.size(), 3u);
  EXPECT_XY(up[0], 0.0, 0.25);
  EXPECT_XY(up[1], 0.05, -0.25);
  EXPECT_XY(up[2], -0.05, -0.25);
  // The partner is the same triangle with y negated, made without draws of its own.
  EXPECT_XY(down[0], 0.0, -0.25);
  EXPECT_XY(down[1], 0.05, 0.25);
}

TEST(MandalaLayout, NoCirclesNoTrianglesMeansNoDraws) {
  CAsMandLay gen;
  gen.SetNumCircles(0);
  gen.SetNumTriangles(0);
  LaidOut out;
  LayOutCounting(gen, out);
  // The setters accept zero for both counts, although Randomize starts at one.
  EXPECT_EQ(out.draws, 0u);
  EXPECT_EQ(out.form.GetNumPrims(), 1u + 13u);
}

TEST(MandalaLayout, SettersPresetOrderAndAbsurdValues) {
  CAsMandLay gen;
  gen.SetNumCircles(-1);
  gen.SetNumTriangles(10);
  gen.SetNumPoints(1);
  gen.SetLayFullWidth(0.5);
  gen.SetInnerWidthRatio(1.0);
  gen.SetPointsRadius(0.6);
  EXPECT_EQ(gen.GetNumCircles(), 0);
  EXPECT_EQ(gen.GetNumTriangles(), 9);
  EXPECT_EQ(gen.GetNumPoints(), 2);
  EXPECT_EQ(gen.GetLayFullWidth(), 0.75);
  EXPECT_EQ(gen.GetInnerWidthRatio(), 0.9);
  EXPECT_EQ(gen.GetPointsRadius(), 0.5);
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iNumCircles", "m_iNumTriangles", "m_iNumPoints", "m_LayFullWidth",
                                      "m_InnerWidthRatio", "m_ArmWidth", "m_ArmThickness", "m_PointsRadius"}));

  CAsMandLay loaded;
  const std::string log = LoadPresetAndLog(
      loaded,
      "m_iNumCircles=-1\nm_iNumTriangles=7\nm_iNumPoints=4294967295\nm_LayFullWidth=0\nm_InnerWidthRatio=nan\n"
      "m_ArmWidth=2\nm_ArmThickness=1e300\n");
  // A refused preset value becomes the default, not the nearest limit: -1 circles load as 2,
  // whereas the setter above turned -1 into 0.
  EXPECT_EQ(loaded.GetNumCircles(), 2);
  EXPECT_EQ(loaded.GetNumTriangles(), 7);
  EXPECT_EQ(loaded.GetNumPoints(), 13);
  EXPECT_EQ(loaded.GetLayFullWidth(), 0.875);
  EXPECT_EQ(loaded.GetInnerWidthRatio(), 0.615);
  EXPECT_EQ(loaded.GetArmWidth(), 0.625);  // bars beyond the widest core are refused
  EXPECT_EQ(loaded.GetArmThickness(), 0.13);
  EXPECT_EQ(loaded.GetPointsRadius(), 0.3);  // the missing key reads 0, refused
  for (const char* key : {"m_iNumCircles", "m_iNumPoints", "m_LayFullWidth", "m_InnerWidthRatio", "m_ArmWidth=2",
                          "m_ArmThickness", "m_PointsRadius"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  // An accepted value must leave no message.
  EXPECT_EQ(log.find("m_iNumTriangles"), std::string::npos);

  // Ten times the defaults: every count past its range, every size past the
  // picture. Each is refused on its own, so they cannot multiply.
  CAsMandLay tenfold;
  const std::string tenfoldLog = LoadPresetAndLog(
      tenfold, "m_iNumCircles=20\nm_iNumTriangles=50\nm_iNumPoints=130\nm_LayFullWidth=8.75\n"
               "m_InnerWidthRatio=6.15\nm_ArmWidth=6.25\nm_ArmThickness=2.5\nm_PointsRadius=3\n");
  EXPECT_EQ(PresetTextOf(tenfold), PresetTextOf(CAsMandLay()));
  for (const std::string& key : PresetKeysOf(PresetTextOf(tenfold))) {
    EXPECT_NE(tenfoldLog.find(key), std::string::npos) << key;
  }
}

// Randomize has to stay inside the ranges that loading accepts; otherwise a saved random mandala
// would come back with defaults in it.
TEST(MandalaLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsMandLay()); }

// A form asked for without a generator is built from a default Mandala.
TEST(MandalaLayout, FormWithoutGeneratorFallsBackToMandala) {
  Messages().Clear();
  CTeskLay fromNull(nullptr, 4);
  CAsMandLay mandala;
  EXPECT_EQ(fromNull.GetLayId(), 1);
  EXPECT_STREQ(fromNull.GetLayoutName(), "Mandala");
  EXPECT_GT(fromNull.GetNumPrims(), 0u);
  // Both forms are built with the same second argument, so their text can match exactly.
  EXPECT_EQ(FormText(fromNull), FormText(CTeskLay(&mandala, 4)));
  // Clears the global logger and messages so that nothing from the fallback reaches the next test.
  g_Logger.ResetForTest();
  Messages().Clear();
}

TEST(MandalaLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsMandLay());
  EXPECT_EQ(hash, 0x1c34fe9ba7496be7u) << std::hex << hash;
}
