#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/HarmonicSquaresLay.h"
#include "model/TeskLay.h"
#include "render/GLine.h"
#include "render/Shape.h"

using SquaresLay = CAsHarmonicSquaresLay;

TEST(ConnectedSquaresLayout, RandomizeDrawsInOrder) {
  SquaresLay gen;
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawHigh, kRawHigh, kRawLow, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 6u);
  EXPECT_EQ(gen.GetAreaOverlap(), 0.0025);
  EXPECT_EQ(gen.GetLaySize(), 0.2);
  EXPECT_EQ(gen.GetLayAngle(), g_TwoPi);
  EXPECT_EQ(gen.GetNumSquares(), 35);
  EXPECT_EQ(gen.GetTailBack(), 50);
}

TEST(ConnectedSquaresLayout, NextSquareSharesTheOverlapInItsDirection) {
  // Along an axis (within a tenth of a degree) the step is (1 - b) s long,
  // still in the direction drawn.
  struct Axis {
    double theta, dx, dy;
  };
  const Axis axes[] = {{0, 0.075, 0}, {0.05, 0.075, 0}, {90, 0, 0.075}, {180, -0.075, 0}, {-90, 0, -0.075},
                       {-179.95, -0.075, 0}};
  for (const Axis& a : axes) {
    const CVec c = SquaresLay::NextCentre(CVec(0.1, 0.2, 0), a.theta, 0.25, 0.1);
    EXPECT_NEAR(std::hypot(c.x - 0.1, c.y - 0.2), 0.075, 1e-15) << a.theta;
    EXPECT_NEAR(c.x, 0.1 + a.dx, 1e-4) << a.theta;
    EXPECT_NEAR(c.y, 0.2 + a.dy, 1e-4) << a.theta;
  }
  // Every other direction: the overlap is b s^2 and the step points along it.
  for (double theta : {10.0, 30.0, 45.0, 60.0, 100.0, 135.0, 170.0, -10.0, -45.0, -60.0, -120.0, -170.0}) {
    for (double b : {0.0025, 0.3, 0.5}) {
      const double s = 0.2;
      const CVec c = SquaresLay::NextCentre(CVec(0, 0, 0), theta, b, s);
      const double overlap = (s - std::fabs(c.x)) * (s - std::fabs(c.y));
      EXPECT_NEAR(overlap, b * s * s, 1e-12) << theta << " " << b;
      EXPECT_NEAR(std::atan2(c.y, c.x), GenDegToRad(theta), 1e-9) << theta << " " << b;
    }
  }
}

TEST(ConnectedSquaresLayout, PlacementTestsCentreAndSquaresFurtherBack) {
  const double s = 0.1;
  // A chain whose new square would touch the square two places back.
  const std::vector<CConnectedSquare> chain = {{CVec(0, 0, 0), s, 0}, {CVec(0.075, 0, 0), s, 0}};
  const CConnectedSquare back(CVec(0.1, 0, 0), s, 0);
  EXPECT_TRUE(SquaresLay::CanPlace(back, chain, 0));
  EXPECT_TRUE(SquaresLay::CanPlace(back, chain, 1));
  EXPECT_TRUE(SquaresLay::CanPlace(back, chain, 2));
  EXPECT_FALSE(SquaresLay::CanPlace(back, chain, 3));
  // Squares that only touch count as touching.
  EXPECT_FALSE(SquaresLay::CanPlace(CConnectedSquare(CVec(0.1, 0.1, 0), s, 0), chain, 3));
  EXPECT_TRUE(SquaresLay::CanPlace(CConnectedSquare(CVec(0.1, 0.11, 0), s, 0), chain, 3));
  // The centre must lie in the layout square, bounds included.
  EXPECT_TRUE(SquaresLay::CanPlace(CConnectedSquare(CVec(0.5, -0.5, 0), s, 0), chain, 0));
  EXPECT_FALSE(SquaresLay::CanPlace(CConnectedSquare(CVec(0.5000001, 0, 0), s, 0), chain, 0));
}

TEST(ConnectedSquaresLayout, ChainFromTheOriginWithLinesToEachPredecessor) {
  SquaresLay gen;
  gen.SetNumSquares(3);
  gen.SetAreaOverlap(0.25);
  gen.SetLaySize(0.1);
  gen.SetTailBack(3);
  // Directions 0 and 0 (raw 16384 gives 0.0055 degrees).
  RandomTestHooks::QueueRawDraws({16384, 16384});
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 2u);
  ASSERT_EQ(PrimKinds(out.form), "SSLSL");
  const VecList_t& first = static_cast<const CShape*>(out.form.GetShape(0))->GetPoints();
  EXPECT_XY(first[0], -0.05, -0.05);
  EXPECT_XY(first[2], 0.05, 0.05);
  const auto* line = static_cast<const CGLine*>(out.form.GetShape(4));
  EXPECT_NEAR(line->GetStart().x, 0.15, 1e-9);
  EXPECT_NEAR(line->GetEnd().x, 0.075, 1e-9);

  // One square makes no draw.
  gen.SetNumSquares(1);
  LaidOut one;
  LayOutCounting(gen, one);
  EXPECT_EQ(one.draws, 0u);
  EXPECT_EQ(PrimKinds(one.form), "S");
}

TEST(ConnectedSquaresLayout, ChainEndsAfterAHundredFailedAttempts) {
  // Squares that share half their area lie at most half a side apart along
  // each axis: the third always touches the first, two places back.
  SquaresLay gen;
  gen.SetAreaOverlap(0.5);
  gen.SetLaySize(0.1);
  gen.SetLayAngle(0);
  gen.SetNumSquares(5);
  gen.SetTailBack(3);
  LaidOut out;
  SeedRandom(3);
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  // One draw places the second square, a hundred fail for the third.
  EXPECT_EQ(out.draws, 101u);
  EXPECT_EQ(PrimKinds(out.form), "SSL");
}

TEST(ConnectedSquaresLayout, DefaultsClampsPresetOrderAndGuards) {
  SquaresLay gen;
  EXPECT_EQ(gen.GetAreaOverlap(), 0.25125);
  EXPECT_EQ(gen.GetLaySize(), 0.125);
  EXPECT_EQ(gen.GetLayAngle(), 3.14159265359);
  EXPECT_EQ(gen.GetNumSquares(), 35);
  EXPECT_EQ(gen.GetTailBack(), 25);
  gen.SetAreaOverlap(0.9);
  gen.SetLaySize(0.01);
  gen.SetNumSquares(0);
  gen.SetTailBack(51);
  EXPECT_EQ(gen.GetAreaOverlap(), 0.5);
  EXPECT_EQ(gen.GetLaySize(), 0.05);
  EXPECT_EQ(gen.GetNumSquares(), 1);
  EXPECT_EQ(gen.GetTailBack(), 50);
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_AreaOverlap", "m_LaySize", "m_LayAngle", "m_iNumSquares", "m_iTailBack"}));

  SquaresLay loaded;
  const std::string log =
      LoadPresetAndLog(loaded, "m_AreaOverlap=-1\nm_LaySize=0\nm_LayAngle=1e300\nm_iNumSquares=4294967295\n");
  EXPECT_EQ(loaded.GetAreaOverlap(), 0.25125);
  EXPECT_EQ(loaded.GetLaySize(), 0.125);
  EXPECT_EQ(loaded.GetNumSquares(), 35);
  EXPECT_EQ(loaded.GetTailBack(), 25);  // missing: read as 0, which no setter gives
  for (const char* key : {"m_AreaOverlap", "m_LaySize", "m_iNumSquares", "m_iTailBack"}) {
    EXPECT_NE(log.find(std::string("Preset value ") + key), std::string::npos) << key;
  }
  SeedRandom(9);
  EXPECT_GE(LayOutAlone(loaded)->GetNumPrims(), 1u);

  // Longer chains or larger squares than the settings give take the defaults.
  SquaresLay longer;
  const std::string refused =
      LoadPresetAndLog(longer, "m_AreaOverlap=0.5\nm_LaySize=0.21\nm_LayAngle=0\nm_iNumSquares=71\nm_iTailBack=51\n");
  EXPECT_EQ(longer.GetLaySize(), 0.125);
  EXPECT_EQ(longer.GetNumSquares(), 35);
  EXPECT_EQ(longer.GetTailBack(), 25);
  for (const char* key : {"m_LaySize", "m_iNumSquares", "m_iTailBack"}) {
    EXPECT_NE(refused.find(std::string("Preset value ") + key), std::string::npos) << key;
  }
}

TEST(ConnectedSquaresLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(SquaresLay()); }

TEST(ConnectedSquaresLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(SquaresLay());
  EXPECT_EQ(hash, 0x0e3afd27368d4270u) << std::hex << hash;
}
