/*
 * Checks a layout generator that builds a form from concentric circles and radial spokes. Where a
 * test needs a known random outcome it queues raw draws just before Randomize or the layout call,
 * which take them in order. The finished form is then read by shape index, so the expectations
 * rely on circles coming before spokes unless the generator was randomised the other way round.
 * Settings also travel through preset text and back, and a closing hash pins whole forms for fixed
 * seeds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/WheelLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GLine.h"

namespace {
// The cast is unchecked, so i must be the index of an ellipse; with circles first that means an
// index below the number of circles.
double RadiusOf(const CTeskLay& form, unsigned i) {
  return static_cast<const CGEllipse*>(form.GetShape(i))->GetXRadius();
}
}  // namespace

TEST(SpokedWheelLayout, RandomizeDrawsInOrderWithTheInnerRadiusBelowTheOuter) {
  CAsWheelLay gen;
  const double mid = (0.1 + 0.7) / 2;
  // The third draw picks the five circles and the closing coin puts the spokes first. The high and
  // low draws push the two radii apart from the midpoint 0.4, to 0.4 * 1.1 = 0.44 and 0.4 / 1.1 =
  // 0.364.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, RawForInt(0, 6, 5), kRawLow, kRawHigh, RawForCoin(false)});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 6u);
  EXPECT_EQ(gen.GetNumSpokes(), 3);
  EXPECT_EQ(gen.GetNumCircles(), 5);
  EXPECT_EQ(gen.GetRadius(), mid * 1.1);
  EXPECT_DOUBLE_EQ(gen.GetInnerRadius(), mid / 1.1);
  EXPECT_LT(gen.GetInnerRadius(), gen.GetRadius());
  EXPECT_FALSE(gen.GetCirclesFirst());
}

TEST(SpokedWheelLayout, DefaultsCirclesThenSpokesFromTheLowInnerRadius) {
  CAsWheelLay gen;
  EXPECT_EQ(gen.GetInnerRadius(), 0.05);
  // In doubles (0.1 + 0.7) / 2 falls just below 0.4, and EXPECT_EQ allows no rounding slack, hence
  // the long literal.
  EXPECT_EQ(gen.GetRadius(), 0.39999999999999997);
  for (bool heads : {true, false}) {
    RandomTestHooks::QueueRawDraws({RawForCoin(heads)});
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.draws, 1u);
    ASSERT_EQ(out.form.GetNumPrims(), 3u + 12u);
    // Evenly spaced from the outer radius to the inner one.
    EXPECT_DOUBLE_EQ(RadiusOf(out.form, 0), 0.4);
    EXPECT_DOUBLE_EQ(RadiusOf(out.form, 1), 0.225);
    EXPECT_DOUBLE_EQ(RadiusOf(out.form, 2), 0.05);
    const auto* spoke = static_cast<const CGLine*>(out.form.GetShape(3));
    // Heads starts the spokes at angle 0, tails a quarter turn on. With 12 spokes 30 degrees
    // apart, that is a shift of three steps.
    const double offset = heads ? 0.0 : g_Pi / 2;
    EXPECT_XY(spoke->GetStart(), std::cos(offset) * 0.05, std::sin(offset) * 0.05);
    EXPECT_XY(spoke->GetEnd(), std::cos(offset) * gen.GetRadius(), std::sin(offset) * gen.GetRadius());
    const double a = g_TwoPi / 12 + offset;
    EXPECT_XY(static_cast<const CGLine*>(out.form.GetShape(4))->GetEnd(), std::cos(a) * gen.GetRadius(),
              std::sin(a) * gen.GetRadius());
  }
}

TEST(SpokedWheelLayout, CircleCountsSpokesInwardsAndCirclesLast) {
  // One circle lies halfway; no spokes still makes the offset draw.
  CAsWheelLay gen;
  gen.SetNumCircles(1);
  gen.SetNumSpokes(0);
  gen.SetRadius(0.6);
  gen.SetInnerRadius(0.2);
  LaidOut one;
  LayOutCounting(gen, one);
  EXPECT_EQ(one.draws, 1u);
  ASSERT_EQ(one.form.GetNumPrims(), 1u);
  EXPECT_DOUBLE_EQ(RadiusOf(one.form, 0), 0.4);

  // An inner radius beyond the outer one swaps nothing.
  gen.SetNumCircles(2);
  gen.SetNumSpokes(4);
  gen.SetRadius(0.1);
  gen.SetInnerRadius(0.7);
  // Heads gives offset 0, so the first spoke lies on the x axis and its ends are the bare radii.
  RandomTestHooks::QueueRawDraws({RawForCoin(true)});
  LaidOut inwards;
  LayOutCounting(gen, inwards);
  ASSERT_EQ(inwards.form.GetNumPrims(), 6u);
  EXPECT_DOUBLE_EQ(RadiusOf(inwards.form, 0), 0.1);
  EXPECT_DOUBLE_EQ(RadiusOf(inwards.form, 1), 0.7);
  EXPECT_XY(static_cast<const CGLine*>(inwards.form.GetShape(2))->GetStart(), 0.7, 0.0);
  EXPECT_XY(static_cast<const CGLine*>(inwards.form.GetShape(2))->GetEnd(), 0.1, 0.0);

  // A wheel randomised to draw its spokes first adds its circles last.
  SeedRandom(1);
  // Randomize uses up all six values, so the layout's own offset draw comes from the generator
  // seeded above. Three spokes then fill indices 0 to 2 and two circles 3 and 4.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, RawForInt(0, 6, 2), kRawLow, kRawHigh, RawForCoin(false)});
  gen.Randomize();
  LaidOut last;
  LayOutCounting(gen, last);
  ASSERT_EQ(last.form.GetNumPrims(), 3u + 2u);
  EXPECT_EQ(last.form.GetShape(0)->GetType(), kGrafLine);
  EXPECT_EQ(last.form.GetShape(3)->GetType(), kGrafEllipse);
  EXPECT_EQ(last.form.GetShape(4)->GetType(), kGrafEllipse);
}

TEST(SpokedWheelLayout, PresetsKeepTheOrderOfCirclesAndSpokes) {
  CAsWheelLay gen;
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow, kRawLow, kRawHigh, RawForCoin(false)});
  gen.Randomize();
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(PresetKeysOf(text), (std::vector<std::string>{"m_iNumSpokes", "m_iNumCircles", "m_Radius",
                                                          "m_InnerRadius", "m_bCirclesFirst"}));
  CAsWheelLay loaded;
  LoadPresetAndLog(loaded, text);
  EXPECT_FALSE(loaded.GetCirclesFirst());
  EXPECT_EQ(PresetTextOf(loaded), text);

  // An older file without the key loads silently with circles first.
  CAsWheelLay spokesFirst = loaded;
  Messages().Clear();
  CMemoryPresetFile file("m_iNumSpokes=5\nm_iNumCircles=2\nm_Radius=0.5\nm_InnerRadius=0.2\n");
  spokesFirst.LoadFromPreset(file.File());
  EXPECT_TRUE(spokesFirst.GetCirclesFirst());
  EXPECT_TRUE(Messages().Texts().empty());
  // No expectation follows: with a null file both calls just have to return.
  spokesFirst.LoadFromPreset(nullptr);
  spokesFirst.SaveToPreset(nullptr);
}

TEST(SpokedWheelLayout, SettersAndAbsurdPresetValues) {
  CAsWheelLay gen;
  gen.SetNumSpokes(25);
  gen.SetNumCircles(-1);
  gen.SetRadius(0.0);
  gen.SetInnerRadius(0.8);
  EXPECT_EQ(gen.GetNumSpokes(), 24);
  EXPECT_EQ(gen.GetNumCircles(), 0);
  EXPECT_EQ(gen.GetRadius(), 0.1);
  EXPECT_EQ(gen.GetInnerRadius(), 0.7);

  CAsWheelLay loaded;
  // Unlike the setters above, loading does not move a value to the nearest limit but puts the
  // default back: 10001 circles become 3, and a radius of 0 becomes the midpoint, not 0.1.
  const std::string log = LoadPresetAndLog(
      loaded, "m_iNumSpokes=4294967295\nm_iNumCircles=10001\nm_Radius=0\nm_InnerRadius=1e300\nm_bCirclesFirst=0\n");
  EXPECT_EQ(loaded.GetNumSpokes(), 12);
  EXPECT_EQ(loaded.GetNumCircles(), 3);
  EXPECT_EQ(loaded.GetRadius(), gen.kRadiusRange.Mid());
  EXPECT_EQ(loaded.GetInnerRadius(), 0.05);
  EXPECT_FALSE(loaded.GetCirclesFirst());
  // The log must name each replaced value; m_bCirclesFirst=0 was accepted, so its key is not
  // looked for.
  for (const char* key : {"m_iNumSpokes", "m_iNumCircles", "m_Radius", "m_InnerRadius"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
}

TEST(SpokedWheelLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsWheelLay()); }

TEST(SpokedWheelLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsWheelLay());
  // Printed in hex on a mismatch, to match the notation of the literal.
  EXPECT_EQ(hash, 0xd372036c1fddf0cfu) << std::hex << hash;
}
