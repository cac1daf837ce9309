/*
 * Checks a layout that throws disks into the unit square centred on the origin and draws each as a
 * circle, radial spokes and dots. Most tests set a generator up, queue raw random values or fix a
 * seed, lay the form out, and then read back its primitives and the number of draws used. The
 * random source, the message log and the abort flag are global, so values are queued just before
 * the call that uses them. Further tests load preset text and pin a hash of whole forms.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/DisksOfDotsLay.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GrafArray.h"

namespace {

// Circles only, with no variation of the radius.
CDisksOfDotsLay CirclesOnly(int count, double radius, double overlap) {
  // Densities and spoke length keep their defaults here, and the spokes-and-dots test relies on
  // that.
  CDisksOfDotsLay gen;
  gen.SetNumLayDisks(count);
  gen.SetLayDiskRadii(radius);
  gen.SetLayDiskVar(0.0);
  gen.SetDiskOverlap(overlap);
  gen.SetLayHasDisks(true);
  gen.SetLayHasDots(false);
  gen.SetNumRadialLines(0);
  return gen;
}

const CGEllipse& CircleAt(const CTeskLay& form, unsigned i) {
  // The cast is unchecked: i must be below GetNumPrims() and must name an ellipse, so spokes and
  // dots have to be off or come later in the form. The reference points into the form and must not
  // outlive it.
  return *static_cast<const CGEllipse*>(form.GetShape(i));
}

}  // namespace

TEST(PackedDisksLayout, RandomizeRepeatsUntilSomethingIsDrawn) {
  CDisksOfDotsLay gen;
  EXPECT_EQ(gen.GetNumLayDisks(), 25);
  EXPECT_EQ(gen.GetNumRadialLines(), 12);
  EXPECT_DOUBLE_EQ(gen.GetLayDiskRadii(), 0.205);
  EXPECT_EQ(gen.GetLayDiskVar(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetInnerDotDensity(), 0.255);
  EXPECT_EQ(gen.GetDiskOverlap(), 0.0);
  EXPECT_EQ(gen.GetLayLineLen(), 0.5);
  EXPECT_TRUE(gen.GetLayHasDots());
  EXPECT_FALSE(gen.GetLayHasDisks());
  // The second value yields the disk count; the first shows up in no result checked below. A round
  // with all three coins false repeats the coins alone, not the count, which gives 1 + 1 + 3 + 3 +
  // 1 + 6 = 15 draws.
  RandomTestHooks::QueueRawDraws({kRawHigh, RawForInt(25, 50, 30),
                                  // nothing on: again
                                  kRawCoinFalse, kRawCoinFalse, kRawCoinFalse,
                                  // spokes only
                                  kRawCoinFalse, kRawCoinFalse, kRawCoinTrue, RawForInt(12, 24, 20),
                                  // radius, variation, densities, overlap, spoke length
                                  kRawHigh, kRawHigh, kRawLow, kRawHigh, kRawLow, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 15u);
  EXPECT_EQ(gen.GetNumLayDisks(), 30);
  EXPECT_FALSE(gen.GetLayHasDots());
  EXPECT_FALSE(gen.GetLayHasDisks());
  EXPECT_EQ(gen.GetNumRadialLines(), 20);
  EXPECT_EQ(gen.GetLayDiskRadii(), 0.4);
  EXPECT_EQ(gen.GetLayDiskVar(), 0.5);
  EXPECT_EQ(gen.GetInnerDotDensity(), 0.01);
  EXPECT_EQ(gen.GetOuterDotDensity(), 0.5);
  EXPECT_EQ(gen.GetDiskOverlap(), -0.05);
  EXPECT_EQ(gen.GetLayLineLen(), 1.0);
}

// Disk 1 at (-0.5, -0.5), disk 2 on the same row at distance d: kept or
// rejected by the sum of the radii scaled by 1 + overlap.
TEST(PackedDisksLayout, TheOverlapScalesTheRequiredDistance) {
  const int rawX2 = 8000;
  const CVec c1(-0.5, -0.5, 0.0);
  const CVec c2(-0.5 + rawX2 / 32767.0, -0.5, 0.0);
  // The distance is computed in the same form as in the seam test below, with a zero offset. It
  // has to be exact, because the first two cases differ only by the smallest step of a double.
  const double d = (c1 + CVec(0, 0, 0)).Dist2D(c2);
  struct Case {
    const char* what;
    double overlap, radius;
    bool kept;
  };
  // A disk is kept while 2 * radius * (1 + overlap) <= d. With overlap 0.5 and radius d / 3 that
  // is 2d / 3 * 1.5 = d, exactly the limit. The factors 1 - 1e-9 and 1 + 1e-9 step clear of it, so
  // that rounding in the scaling cannot decide the case.
  const Case cases[] = {
      {"touching", 0.0, d / 2, true},
      {"just overlapping", 0.0, std::nextafter(d / 2, 1.0), false},
      {"half the sum apart", -0.5, d * (1 - 1e-9), true},
      {"closer than half the sum", -0.5, d * (1 + 1e-9), false},
      {"a gap of half the sum", 0.5, d / 3 * (1 - 1e-9), true},
      {"less than the gap", 0.5, d / 3 * (1 + 1e-9), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDisksOfDotsLay gen = CirclesOnly(2, c.radius, c.overlap);
    // Each throw takes three draws in the order y, x, radius variation. That is why rawX2 stands
    // fifth: it is the x of the second throw.
    RandomTestHooks::QueueRawDraws({kRawLow, kRawLow, kRawLow, kRawLow, rawX2, kRawLow});
    auto form = LayOutAlone(gen);
    ASSERT_GE(form->GetNumPrims(), 1u);
    EXPECT_EQ(CircleAt(*form, 0).GetCentre(), c1);
    EXPECT_EQ(CircleAt(*form, 0).GetXRadius(), c.radius);
    // After a rejection another throw may supply the second circle, so a count of two proves
    // nothing; the centre must be exactly c2. The count is tested first to keep the index valid.
    const bool kept = form->GetNumPrims() >= 2 && CircleAt(*form, 1).GetCentre() == c2;
    EXPECT_EQ(kept, c.kept);
  }
}

// A disk at the left edge and one at the right edge, far apart in the
// square, meet through the copy one square away: the second is rejected.
TEST(PackedDisksLayout, DisksAtOppositeEdgesMeetAcrossTheSeam) {
  CDisksOfDotsLay gen = CirclesOnly(2, 0.1, 0.0);
  // Both throws share one y and land at x = -0.5 and x = 0.5. Directly they are 1.0 apart, well
  // over the 0.2 needed, but the first disk's copy at -0.5 + 1 coincides with the second.
  RandomTestHooks::QueueRawDraws({16383, kRawLow, kRawLow, 16383, kRawHigh, kRawLow});
  auto form = LayOutAlone(gen);
  ASSERT_GE(form->GetNumPrims(), 1u);
  EXPECT_EQ(CircleAt(*form, 0).GetCentre().x, -0.5);
  for (unsigned i = 1; i < form->GetNumPrims(); ++i) EXPECT_NE(CircleAt(*form, i).GetCentre().x, 0.5);
}

// One disk: its circle, then its spokes from a quarter to three quarters of
// the radius, then its dots, whose draws come after the throw's three.
TEST(PackedDisksLayout, CirclesThenSpokesThenDots) {
  CDisksOfDotsLay gen = CirclesOnly(1, 0.2, 0.0);
  gen.SetNumRadialLines(4);
  gen.SetLayHasDots(true);
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow});
  LaidOut out;
  LayOutCounting(gen, out);
  const CVec centre(-0.5, 0.5, 0.0);
  // A disk of dots built on its own supplies the expected draws and dot count, so neither is
  // hard-coded. Its two 0.255 densities must match the generator's defaults. The counter is reset
  // after seeding so that it covers the construction alone.
  SeedRandom(1);
  RandomTestHooks::ResetDrawCount();
  const CDiskOfDots dots(centre, 0.2, CDisksOfDotsLay::kInnerDotRadius, CDisksOfDotsLay::kOuterDotRadius, 0.255, 0.255);
  const std::uint64_t dotDraws = RandomTestHooks::DrawCount();
  // Three draws for the throw plus those of the dots leave none for the circle or the spokes.
  EXPECT_EQ(out.draws, 3u + dotDraws);
  EXPECT_EQ(PrimKinds(out.form), "ELLLL" + std::string(dots.GetNumDots(), 'P'));
  EXPECT_EQ(CircleAt(out.form, 0).GetCentre(), centre);
  const auto* spoke = static_cast<const CGLine*>(out.form.GetShape(1));
  // The default length 0.5 covers the middle half of the radius: 0.2 * 0.25 = 0.05 and 0.2 * 0.75
  // = 0.15 from the centre at x = -0.5.
  EXPECT_XY(spoke->GetStart(), -0.45, 0.5);
  EXPECT_XY(spoke->GetEnd(), -0.35, 0.5);
  const auto* upright = static_cast<const CGLine*>(out.form.GetShape(2));
  EXPECT_NEAR(upright->GetStart().y, 0.55, 1e-12);
  EXPECT_NEAR(upright->GetEnd().y, 0.65, 1e-12);

  // Full-length spokes run from the centre to the rim.
  gen.SetLayLineLen(1.0);
  gen.SetLayHasDots(false);
  // The first layout used up the queue, so the same throw is queued again to put the disk back at
  // the same centre.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawLow});
  auto full = LayOutAlone(gen);
  EXPECT_XY(static_cast<const CGLine*>(full->GetShape(1))->GetStart(), -0.5, 0.5);
  EXPECT_XY(static_cast<const CGLine*>(full->GetShape(1))->GetEnd(), -0.3, 0.5);
}

TEST(PackedDisksLayout, NothingToDrawStillPlacesTheDisks) {
  CDisksOfDotsLay gen = CirclesOnly(3, 0.05, 0.0);
  gen.SetLayHasDisks(false);
  SeedRandom(4);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_EQ(out.form.GetNumPrims(), 0u);
  // Three disks at three draws each make nine; rejected throws can only add to that.
  EXPECT_GE(out.draws, 9u);
}

// A full variation drawn at its low end gives a disk of radius 0: it keeps
// the small stand-in circle, without a message in the middle of a drawing.
TEST(PackedDisksLayout, ADiskOfRadiusZeroDrawsTheStandInCircleSilently) {
  CDisksOfDotsLay gen = CirclesOnly(1, 0.2, 0.0);
  gen.SetLayDiskVar(1.0);
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawHigh, kRawLow});
  // Messages left by earlier tests would otherwise fail the check for silence.
  Messages().Clear();
  auto form = LayOutAlone(gen);
  ASSERT_EQ(form->GetNumPrims(), 1u);
  EXPECT_EQ(CircleAt(*form, 0).GetXRadius(), 0.01);
  EXPECT_TRUE(Messages().Texts().empty());
}

// No disk overlaps another, or a copy of another one square away, for the
// parameters Randomize makes.
TEST(PackedDisksLayout, NoTwoDisksOverlapAcrossTheSeams) {
  for (int seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(seed);
    SeedRandom(static_cast<std::uint32_t>(seed));
    CDisksOfDotsLay gen;
    gen.Randomize();
    // Set after Randomize, these switches leave one ellipse per disk, so primitive indices are
    // disk indices, while count, radius, variation and overlap stay random.
    gen.SetLayHasDisks(true);
    gen.SetLayHasDots(false);
    gen.SetNumRadialLines(0);
    auto form = LayOutAlone(gen);
    // A disk that finds no room is left out, so the form may hold fewer than asked for.
    ASSERT_LE(form->GetNumPrims(), static_cast<unsigned>(gen.GetNumLayDisks()));
    const double overlap = gen.GetDiskOverlap();
    for (unsigned j = 1; j < form->GetNumPrims(); ++j) {
      const CGEllipse& later = CircleAt(*form, j);
      for (unsigned i = 0; i < j; ++i) {
        const CGEllipse& earlier = CircleAt(*form, i);
        const double sum = earlier.GetXRadius() + later.GetXRadius();
        for (int k = -1; k <= 1; ++k) {
          for (int l = -1; l <= 1; ++l) {
            const double d = (earlier.GetCentre() + CVec(k, l, 0.0)).Dist2D(later.GetCentre());
            // There is no tolerance here. At overlap -0.05, for example, radii summing to 0.4 need
            // a distance of at least 0.38.
            ASSERT_LE(sum + overlap * sum, d) << i << " " << j << " " << k << " " << l;
          }
        }
      }
    }
  }
}

TEST(PackedDisksLayout, TheAbortFlagStopsTheLayout) {
  CDisksOfDotsLay gen;
  g_bAbort = true;
  LaidOut out;
  LayOutCounting(gen, out);
  // The flag is cleared before the checks, since it is global and would stop the layouts of later
  // tests too.
  g_bAbort = false;
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.draws, 0u);
  EXPECT_EQ(out.form.GetNumPrims(), 0u);
}

TEST(PackedDisksLayout, PresetKeysAndAbsurdValues) {
  const std::string defaults = PresetTextOf(CDisksOfDotsLay());
  EXPECT_EQ(PresetKeysOf(defaults),
            (std::vector<std::string>{"m_LayDiskRadii", "m_iNumRadialLines", "m_iNumLayDisks", "m_LayDiskVar",
                                      "m_InnerDotDensity", "m_OuterDotDensity", "m_DiskOverlap", "m_LayLineLen",
                                      "m_bLayHasDots", "m_bLayHasDisks"}));
  // A radius below the dialog's would place no disk: it reads as the default.
  CDisksOfDotsLay small;
  EXPECT_NE(LoadPresetAndLog(small, "m_LayDiskRadii=0.000001\nm_iNumLayDisks=5\n").find("m_LayDiskRadii"),
            std::string::npos);
  EXPECT_EQ(small.GetLayDiskRadii(), CDisksOfDotsLay().GetLayDiskRadii());

  struct Case {
    const char* line;
    // Text to look for in the log; it may be longer than a key, as in the entry that also checks
    // the replacement value.
    const char* guardedKey;  // null: loads as it stands
  };
  const Case cases[] = {
      {"m_LayDiskRadii=1e300", "m_LayDiskRadii"},       {"m_LayDiskRadii=0.6", "m_LayDiskRadii"},
      {"m_iNumLayDisks=0", "m_iNumLayDisks"},           {"m_iNumLayDisks=4294967295", "m_iNumLayDisks"},
      {"m_iNumRadialLines=4294967295", "m_iNumRadialLines"}, {"m_LayDiskVar=1.5", "m_LayDiskVar"},
      {"m_DiskOverlap=-1", "m_DiskOverlap"},             {"m_InnerDotDensity=1e300", "m_InnerDotDensity"},
      // More, larger or denser disks, or longer spokes, than the settings give.
      {"m_iNumLayDisks=51", "m_iNumLayDisks"},           {"m_DiskOverlap=3", "m_DiskOverlap"},
      {"m_LayDiskRadii=0.41", "m_LayDiskRadii"},         {"m_LayDiskRadii=0.0099", "m_LayDiskRadii"},         {"m_iNumRadialLines=25", "m_iNumRadialLines"},
      {"m_OuterDotDensity=0.6", "m_OuterDotDensity"},    {"m_LayLineLen=10", "m_LayLineLen"},
      {"m_LayLineLen=-1", "m_LayLineLen=-1 taken as 0.5"},
      {"m_iNumLayDisks=50", nullptr},                    {"m_LayLineLen=1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string key = std::string(c.line).substr(0, std::string(c.line).find('='));
    std::string text;
    // The preset is rebuilt from the default lines in their own order with just the tested line
    // swapped, so a message in the log can be put down to that line.
    for (const std::string& k : PresetKeysOf(defaults)) {
      if (k.empty()) continue;
      if (k == key) {
        text += std::string(c.line) + "\n";
      } else {
        const size_t at = defaults.find(k + "=");
        text += defaults.substr(at, defaults.find('\n', at) - at + 1);
      }
    }
    CDisksOfDotsLay gen;
    const std::string log = LoadPresetAndLog(gen, text);
    if (c.guardedKey != nullptr) {
      EXPECT_NE(log.find(c.guardedKey), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find("Preset value"), std::string::npos) << log;
    }
    // Circles are off by default; with them on, the disk count and radius that were really loaded
    // show in the size of the form.
    gen.SetLayHasDisks(true);
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_LT(out.form.GetNumPrims(), 2000000u);
  }
}

TEST(PackedDisksLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CDisksOfDotsLay()); }

TEST(PackedDisksLayout, PinnedFormsForFixedSeeds) {
  // A change in the order or number of draws can alter this hash even when the disks still obey
  // every rule above. A mismatch prints the new value in hex, like the literal.
  const std::uint64_t hash = PinnedFormsHash(CDisksOfDotsLay());
  EXPECT_EQ(hash, 0x711a57782883f15cu) << std::hex << hash;
}
