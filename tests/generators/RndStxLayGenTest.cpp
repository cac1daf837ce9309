#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/RndStxLayGen.h"
#include "model/TeskLay.h"
#include "render/GLine.h"

namespace {

// Raw draws that put a stick's centre and angle near chosen values: the
// centre coordinates at -0.5, about 0, about 0.25 or 0.5, the angle about 0
// or about a quarter turn.
constexpr int kRawMinus = kRawLow;
constexpr int kRawZero = 16383;
constexpr int kRawQuarter = 24575;
constexpr int kRawPlus = kRawHigh;

// The four draws of one attempt: y, x, the length variation, the angle.
std::vector<int> Attempt(int rawY, int rawX, int rawAngle) { return {rawY, rawX, kRawLow, rawAngle}; }

std::vector<int> Joined(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

CAsRndStxLayGen FixedSticks(int count, double length, double overlap) {
  CAsRndStxLayGen gen;
  gen.SetNumStix(count);
  gen.SetLayLength(length);
  gen.SetStixVariation(0.0);
  gen.SetStixOverlap(overlap);
  return gen;
}


}  // namespace

TEST(RandomSticksLayout, RandomizeDiscardsTwoDrawsAndDrawsTheCountLast) {
  CAsRndStxLayGen gen;
  EXPECT_EQ(gen.GetNumStix(), 26);
  EXPECT_EQ(gen.GetLayLength(), 0.09375);
  EXPECT_EQ(gen.GetStixVariation(), 0.5);
  EXPECT_EQ(gen.GetStixOverlap(), 0.1);
  RandomTestHooks::QueueRawDraws({kRawLow, kRawLow, kRawHigh, kRawLow, kRawHigh, RawForInt(5, 100, 77)});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 6u);
  EXPECT_EQ(gen.GetLayLength(), 0.35);
  EXPECT_EQ(gen.GetStixVariation(), 0.0);
  EXPECT_EQ(gen.GetStixOverlap(), 0.2);
  EXPECT_EQ(gen.GetNumStix(), 77);
}

TEST(RandomSticksLayout, StickClearanceIsZeroForCrossingOrTouchingElseTheNearestEnds) {
  struct Case {
    const char* what;
    CVec a, b, c, d;
    double expected;
  };
  const Case cases[] = {
      {"crossing", {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, 0.0},
      {"touching ends", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}, 0.0},
      {"parallel", {0, 0, 0}, {1, 0, 0}, {0.25, 0.5, 0}, {1, 0.5, 0}, 0.5},
      // An end close to the inside of the other stick is not measured.
      {"T without contact", {0, 0, 0}, {1, 0, 0}, {0.5, 0.1, 0}, {0.5, 1, 0}, std::sqrt(0.26)},
      {"collinear apart", {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {2, 0, 0}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(CAsRndStxLayGen::StickClearance(c.a, c.b, c.c, c.d), c.expected);
  }
}

TEST(RandomSticksLayout, WithoutClearanceEveryAttemptIsPlacedAtTheSetLength) {
  CAsRndStxLayGen gen = FixedSticks(7, 0.3, 0.0);
  // Two sticks crossing at the centre are both kept.
  RandomTestHooks::QueueRawDraws(
      Joined({Attempt(kRawZero, kRawZero, kRawZero), Attempt(kRawZero, kRawZero, kRawQuarter)}));
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 4u * 7u);
  ASSERT_EQ(PrimKinds(out.form), "LLLLLLL");
  for (unsigned i = 0; i < 7; ++i) {
    const CGLine& line = LineAt(out.form, i);
    EXPECT_NEAR(line.GetStart().Dist2D(line.GetEnd()), 0.3, 1e-12);
  }
  const CGLine& first = LineAt(out.form, 0);
  EXPECT_NEAR(first.GetStart().x, 0.15, 1e-4);
  EXPECT_NEAR(first.GetEnd().x, -0.15, 1e-4);
  EXPECT_NEAR(LineAt(out.form, 1).GetStart().y, 0.15, 1e-4);
}

// The first stick lies across the corner of the square; two sticks that meet
// it only through their copies one square away are rejected, one at the
// centre is kept.
TEST(RandomSticksLayout, SticksThatCrossACopyBeyondTheSeamAreRejected) {
  CAsRndStxLayGen gen = FixedSticks(5, 0.2, 0.001);
  RandomTestHooks::QueueRawDraws(Joined({
      Attempt(kRawMinus, kRawMinus, kRawZero),   // kept: centre (-0.5, -0.5), level
      Attempt(kRawPlus, kRawPlus, kRawQuarter),  // upright at (0.5, 0.5): crosses over the corner
      Attempt(kRawMinus, kRawPlus, kRawQuarter), // upright at (0.5, -0.5): crosses over the left edge
      Attempt(kRawZero, kRawZero, kRawZero),     // kept: centre of the square
  }));
  auto form = LayOutAlone(gen);
  ASSERT_GE(form->GetNumPrims(), 2u);
  EXPECT_NEAR(LineAt(*form, 0).GetStart().x, -0.4, 1e-4);
  EXPECT_NEAR(LineAt(*form, 0).GetStart().y, -0.5, 1e-4);
  EXPECT_NEAR(LineAt(*form, 1).GetStart().x, 0.1, 1e-4);
  EXPECT_NEAR(LineAt(*form, 1).GetStart().y, 0.0, 1e-4);
}

TEST(RandomSticksLayout, EndsCloserThanTheClearanceAcrossTheSeamAreRejected) {
  // The second stick lies level at (0.25, -0.5); its copy one square to the
  // left ends 0.05 from the first stick's left end.
  for (const double overlap : {0.1, 0.04}) {
    SCOPED_TRACE(overlap);
    CAsRndStxLayGen gen = FixedSticks(5, 0.2, overlap);
    RandomTestHooks::QueueRawDraws(
        Joined({Attempt(kRawMinus, kRawMinus, kRawZero), Attempt(kRawMinus, kRawQuarter, kRawZero)}));
    auto form = LayOutAlone(gen);
    ASSERT_GE(form->GetNumPrims(), 2u);
    const bool kept = std::fabs(LineAt(*form, 1).GetStart().x - 0.35) < 1e-4 &&
                      std::fabs(LineAt(*form, 1).GetStart().y + 0.5) < 1e-4;
    EXPECT_EQ(kept, overlap < 0.05);
  }
}

TEST(RandomSticksLayout, ACrowdedSquareGivesUpAfter149PassesWithShorterSticks) {
  // 200 ends at least 0.2 apart cannot fit in the square: every pass makes
  // all its attempts until the length is below a twentieth.
  CAsRndStxLayGen gen = FixedSticks(100, 0.35, 0.2);
  SeedRandom(3);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_EQ(out.draws, 149u * 100u * 4u);
  EXPECT_GT(out.form.GetNumPrims(), 0u);
  EXPECT_LT(out.form.GetNumPrims(), 100u);
  // The first stick has the full length; later ones may be shorter.
  const CGLine& first = LineAt(out.form, 0);
  EXPECT_NEAR(first.GetStart().Dist2D(first.GetEnd()), 0.35, 1e-12);
}

// No stick comes closer to another, or to a copy of another one square away,
// than the clearance, for the parameters Randomize makes.
TEST(RandomSticksLayout, NoTwoSticksComeCloserThanTheClearanceAcrossTheSeams) {
  for (int seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(seed);
    SeedRandom(static_cast<std::uint32_t>(seed));
    CAsRndStxLayGen gen;
    gen.Randomize();
    auto form = LayOutAlone(gen);
    ASSERT_LE(form->GetNumPrims(), static_cast<unsigned>(gen.GetNumStix()));
    if (gen.GetStixOverlap() == 0) continue;
    for (unsigned j = 1; j < form->GetNumPrims(); ++j) {
      const CGLine& later = LineAt(*form, j);
      for (unsigned i = 0; i < j; ++i) {
        const CGLine& earlier = LineAt(*form, i);
        for (int k = -1; k <= 1; ++k) {
          for (int l = -1; l <= 1; ++l) {
            const CVec shift(k, l, 0.0);
            const double clearance = CAsRndStxLayGen::StickClearance(later.GetStart() + shift, later.GetEnd() + shift,
                                                                     earlier.GetStart(), earlier.GetEnd());
            ASSERT_GE(clearance, gen.GetStixOverlap()) << i << " " << j << " " << k << " " << l;
          }
        }
      }
    }
  }
}

TEST(RandomSticksLayout, TheAbortFlagStopsTheLayout) {
  CAsRndStxLayGen gen = FixedSticks(100, 0.35, 0.2);
  g_bAbort = true;
  LaidOut out;
  LayOutCounting(gen, out);
  g_bAbort = false;
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.draws, 0u);
  EXPECT_EQ(out.form.GetNumPrims(), 0u);
}

TEST(RandomSticksLayout, PresetKeysAndAbsurdValues) {
  EXPECT_EQ(PresetKeysOf(PresetTextOf(CAsRndStxLayGen())),
            (std::vector<std::string>{"m_iNumStix", "m_LayLength", "m_StixVariation", "m_StixOverlap"}));
  struct Case {
    const char* text;
    const char* guardedKey;  // null: loads as it stands
  };
  const Case cases[] = {
      {"m_iNumStix=0\nm_LayLength=0.1\nm_StixVariation=0.5\nm_StixOverlap=0.1\n", "m_iNumStix"},
      {"m_iNumStix=4294967295\nm_LayLength=0.1\nm_StixVariation=0.5\nm_StixOverlap=0.1\n", "m_iNumStix"},
      // A length of 0 or nan would shrink for ever.
      {"m_iNumStix=20\nm_LayLength=0\nm_StixVariation=0.5\nm_StixOverlap=0.1\n", "m_LayLength"},
      {"m_iNumStix=20\nm_LayLength=nan\nm_StixVariation=0.5\nm_StixOverlap=0.1\n", "m_LayLength"},
      {"m_iNumStix=20\nm_LayLength=0.1\nm_StixVariation=3\nm_StixOverlap=0.1\n", "m_StixVariation"},
      {"m_iNumStix=20\nm_LayLength=0.1\nm_StixVariation=0.5\nm_StixOverlap=1e300\n", "m_StixOverlap"},
      // Past the ranges the dialog and Randomize give.
      {"m_iNumStix=150\nm_LayLength=0.1\nm_StixVariation=0.5\nm_StixOverlap=0.1\n", "m_iNumStix"},
      {"m_iNumStix=20\nm_LayLength=0.5\nm_StixVariation=0.5\nm_StixOverlap=0.1\n", "m_LayLength"},
      {"m_iNumStix=20\nm_LayLength=0.1\nm_StixVariation=1.5\nm_StixOverlap=0.1\n", "m_StixVariation"},
      {"m_iNumStix=20\nm_LayLength=0.1\nm_StixVariation=0.5\nm_StixOverlap=0.3\n", "m_StixOverlap=0.3 taken as 0.1"},
      {"m_iNumStix=100\nm_LayLength=0.35\nm_StixVariation=1\nm_StixOverlap=0.2\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CAsRndStxLayGen gen;
    const std::string log = LoadPresetAndLog(gen, c.text);
    if (c.guardedKey != nullptr) {
      EXPECT_NE(log.find(c.guardedKey), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find("Preset value"), std::string::npos) << log;
    }
    EXPECT_GE(gen.GetNumStix(), 1);
    EXPECT_GT(gen.GetLayLength(), 0.0);
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_LE(out.form.GetNumPrims(), static_cast<unsigned>(gen.GetNumStix()));
  }
}

TEST(RandomSticksLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsRndStxLayGen()); }

// Sticks longer than the dialog gives cost interpretations that draw along a
// line for their whole length.
TEST(RandomSticksLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  preset_work::ExpectModestWorkFromPresets(
      CAsRndStxLayGen(), {{"Floral", {"m_LayLength=350"}}, {"Flamed", {"m_LayLength=3500"}}});
}

TEST(RandomSticksLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsRndStxLayGen());
  EXPECT_EQ(hash, 0x2982c4d08d495284u) << std::hex << hash;
}
