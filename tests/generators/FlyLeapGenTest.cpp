/*
 * Checks a layout generator from its defaults and randomising through the shapes it puts into a
 * form to preset loading, aborting and a pinned hash. Several tests queue raw random values and
 * then run the generator, so the queue must follow the exact order in which the generator draws.
 * The draw count is compared beside the shapes, because one extra or missing draw shifts every
 * value after it. The abort flag, the message list and the random source are shared state, which
 * the tests set, clear or restore around a run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/FlyLeapGen.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GLine.h"

namespace {

// Sets the four counts and nothing else, so the radii and variations stay at the constructor's
// defaults; the expected circle radius of 0.15 and the arc radius further down rest on that.
CFlyLeapGen Items(int circles, int leaps, int strings, int dots) {
  CFlyLeapGen gen;
  gen.SetNumCircles(circles);
  gen.SetNumLeaps(leaps);
  gen.SetNumDotStrings(strings);
  gen.SetNumDots(dots);
  return gen;
}

}  // namespace

TEST(FlyingLeapLayout, RandomizeDrawsCountsUntilThereIsSomethingToDraw) {
  CFlyLeapGen gen;
  EXPECT_EQ(gen.GetNumLeaps(), 4);
  EXPECT_EQ(gen.GetNumCircles(), 7);
  EXPECT_EQ(gen.GetNumDots(), 50);
  EXPECT_EQ(gen.GetNumDotStrings(), 10);
  EXPECT_EQ(gen.GetCircleRadius(), 0.15);
  EXPECT_EQ(gen.GetDotStringRadiusVar(), 0.5);
  // One value comes first, then rounds of four (dots, circles, leaps, arcs) until a round leaves
  // something to draw, then the four radii and variations: 1 + 3 * 4 + 4 = 17. The first two
  // rounds are rejected because dots and arcs are of use only together.
  RandomTestHooks::QueueRawDraws({kRawHigh,
                                  // arcs without dots: again
                                  kRawLow, kRawLow, kRawLow, RawForInt(0, 20, 5),
                                  // dots without arcs: again
                                  kRawHigh, kRawLow, kRawLow, kRawLow,
                                  // three circles
                                  kRawLow, RawForInt(0, 15, 3), kRawLow, kRawLow,
                                  // radii and variations
                                  kRawHigh, kRawLow, kRawLow, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 17u);
  EXPECT_EQ(gen.GetNumDots(), 0);
  EXPECT_EQ(gen.GetNumCircles(), 3);
  EXPECT_EQ(gen.GetNumLeaps(), 0);
  EXPECT_EQ(gen.GetNumDotStrings(), 0);
  EXPECT_EQ(gen.GetCircleRadius(), 0.25);
  EXPECT_EQ(gen.GetCircleRadiusVar(), 0.0);
  EXPECT_EQ(gen.GetDotStringRadius(), 0.05);
  EXPECT_EQ(gen.GetDotStringRadiusVar(), 1.0);
  EXPECT_TRUE(gen.HasItemsToDraw());
  // A hundred dots with no arc to sit on count as nothing to draw, while one arc with one dot is
  // enough.
  EXPECT_FALSE(Items(0, 0, 0, 100).HasObjects());
  EXPECT_TRUE(Items(0, 0, 1, 1).HasObjects());
}

// Circles, then leaps, then dotted arcs, each kind complete: 3, 6 and 5
// draws an item (an arc draws its centre's y and x, its start, its sweep and
// its radius).
TEST(FlyingLeapLayout, CirclesThenLeapsThenDottedArcs) {
  CFlyLeapGen gen = Items(1, 1, 1, 4);
  // With no variation the circle keeps the default radius 0.15, yet its radius draw is still made
  // and needs a place in the queue.
  gen.SetCircleRadiusVar(0.0);
  RandomTestHooks::QueueRawDraws({// circle: y, x, radius
                                  kRawHigh, kRawLow, kRawLow,
                                  // leap: y, x, outer radius, start angle, direction (clockwise), 10 points
                                  kRawLow, kRawHigh, kRawHigh, kRawHigh, kRawCoinTrue, RawForInt(10, 20, 10),
                                  // arc: y, x, start angle, sweep, radius
                                  kRawLow, kRawLow, kRawLow, kRawHigh, 16383});
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 3u + 6u + 5u);
  // The string fixes the indexes used below: shape 0 is the circle, 1 to 9 are the leap's lines
  // (10 points make 9 lines) and 10 to 13 are the arc's four dots.
  EXPECT_EQ(PrimKinds(out.form), 'E' + std::string(9, 'L') + "PPPP");

  const auto* circle = static_cast<const CGEllipse*>(out.form.GetShape(0));
  // The queue gives y before x, so the high value lands in y and the low one in x; swapped draws
  // would give (0.5, -0.5).
  EXPECT_XY(circle->GetCentre(), -0.5, 0.5);
  EXPECT_EQ(circle->GetXRadius(), 0.15);

  // The leap starts exactly at its centre (0.5, -0.5), winds once clockwise
  // and ends 0.35 from it at the start angle pi.
  const CVec centre(0.5, -0.5, 0.0);
  const auto* first = static_cast<const CGLine*>(out.form.GetShape(1));
  EXPECT_EQ(first->GetStart(), centre);
  const CVec a = first->GetEnd() - centre;
  const CVec b = static_cast<const CGLine*>(out.form.GetShape(2))->GetEnd() - centre;
  // The z part of the cross product of two successive offsets from the centre is negative when the
  // turn is clockwise.
  EXPECT_LT(a.x * b.y - a.y * b.x, 0.0);
  const CVec end = static_cast<const CGLine*>(out.form.GetShape(9))->GetEnd();
  // The outer radius is 0.35 and the angle pi, so x is 0.5 - 0.35 = 0.15 and y stays at the
  // centre's -0.5.
  EXPECT_NEAR(end.x, 0.15, 1e-9);
  EXPECT_NEAR(end.y, -0.5, 1e-9);
  for (unsigned i = 2; i <= 9; ++i) {
    EXPECT_EQ(static_cast<const CGLine*>(out.form.GetShape(i))->GetStart(),
              static_cast<const CGLine*>(out.form.GetShape(i - 1))->GetEnd());
  }

  // The arc about (-0.25, -0.5) from -pi over three quarters of its sweep pi.
  const double r = 0.15 * (1 + (-0.5 + 16383 / 32767.0));
  // Four dots divide the sweep into quarters beginning at the start angle, so the last sits at 3/4
  // and not at the end: -pi + 0.75 pi = -pi/4.
  const auto* last = static_cast<const CGPoint*>(out.form.GetShape(13));
  EXPECT_NEAR(last->GetPos().x, -0.25 + std::cos(-g_Pi + 0.75 * g_Pi) * r, 1e-12);
  EXPECT_NEAR(last->GetPos().y, -0.5 + std::sin(-g_Pi + 0.75 * g_Pi) * r, 1e-12);
}

TEST(FlyingLeapLayout, AnArcWithoutDotsStillMakesItsDraws) {
  CFlyLeapGen gen = Items(0, 0, 3, 0);
  LaidOut out;
  LayOutCounting(gen, out);
  // Three arcs at five draws each. The draws do not depend on the dot count, so setting it to 0
  // leaves the random sequence for whatever follows unchanged.
  EXPECT_EQ(out.draws, 15u);
  EXPECT_EQ(out.form.GetNumPrims(), 0u);
}

// A full variation drawn at its low end gives radius 0: the stand-in circle
// without a message.
TEST(FlyingLeapLayout, ACircleOfRadiusZeroDrawsTheStandInSilently) {
  CFlyLeapGen gen = Items(1, 0, 0, 0);
  // The lowest draw takes away the whole radius: 0.15 * (1 - 1) = 0, and the form then holds a
  // circle of radius 0.01.
  gen.SetCircleRadiusVar(1.0);
  RandomTestHooks::QueueRawDraws({kRawLow, kRawLow, kRawLow});
  Messages().Clear();
  auto form = LayOutAlone(gen);
  ASSERT_EQ(form->GetNumPrims(), 1u);
  EXPECT_EQ(static_cast<const CGEllipse*>(form->GetShape(0))->GetXRadius(), 0.01);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(FlyingLeapLayout, PresetKeysAndAbsurdValues) {
  EXPECT_EQ(PresetKeysOf(PresetTextOf(CFlyLeapGen())),
            (std::vector<std::string>{"m_iNumLeaps", "m_iNumCircles", "m_iNumDots", "m_iNumDotStrings",
                                      "m_CircleRadius", "m_CircleRadiusVar", "m_DotStringRadius",
                                      "m_DotStringRadiusVar"}));
  struct Case {
    const char* line;
    const char* guardedKey;
  };
  const Case cases[] = {
      {"m_iNumDots=4294967295", "m_iNumDots"},        {"m_iNumDotStrings=100000", "m_iNumDotStrings"},
      {"m_CircleRadius=0", "m_CircleRadius"},         {"m_CircleRadiusVar=2", "m_CircleRadiusVar"},
      {"m_DotStringRadius=1e300", "m_DotStringRadius"}, {"m_iNumCircles=-1", "m_iNumCircles"},
  };
  const std::string defaults = PresetTextOf(CFlyLeapGen());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string key = std::string(c.line).substr(0, std::string(c.line).find('='));
    std::string text = defaults;
    // The "=" belongs to the search, since "m_CircleRadius" is also the beginning of
    // "m_CircleRadiusVar".
    const size_t at = text.find(key + "=");
    // Replaces the line up to its newline, so one key is absurd and the others keep their default
    // text.
    text.replace(at, text.find('\n', at) - at, c.line);
    CFlyLeapGen gen;
    EXPECT_NE(LoadPresetAndLog(gen, text).find(c.guardedKey), std::string::npos);
    // Drops what loading reported, so the check below sees only messages from laying out with the
    // repaired values.
    Messages().Clear();
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_TRUE(Messages().Texts().empty());
  }
}

TEST(FlyingLeapLayout, TheAbortFlagStopsTheLayout) {
  CFlyLeapGen gen;
  g_bAbort = true;
  LaidOut out;
  LayOutCounting(gen, out);
  // Restored before the checks, because the flag is global and would stop the layouts of later
  // tests too.
  g_bAbort = false;
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.draws, 0u);
}

TEST(FlyingLeapLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CFlyLeapGen()); }

// Circles larger, or items more, than the dialog gives cost interpretations
// that draw along an outline or at every point.
TEST(FlyingLeapLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  // Each row pairs an interpretation with the preset lines meant to strain it; the last needs both
  // lines, as 200 arcs of 1000 dots ask for 200,000 points.
  preset_work::ExpectModestWorkFromPresets(
      CFlyLeapGen(), {{"Graphic leaved", {"m_CircleRadius=25"}},
                      {"Flamed", {"m_CircleRadius=250"}},
                      {"Floral", {"m_iNumLeaps=900"}},
                      {"String Art", {"m_iNumDots=1000", "m_iNumDotStrings=200"}}});
}

TEST(FlyingLeapLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CFlyLeapGen());
  // A change in draw order or geometry shows up here, and the failure prints the new hash in hex.
  EXPECT_EQ(hash, 0x6324d0dd1d4f7afau) << std::hex << hash;
}
