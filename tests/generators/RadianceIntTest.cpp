/*
 * Calls the radiance generator's callbacks on a recording 100 x 100 destination and compares the
 * lines, pens and random draw counts with worked values. A test sets up a generator and a
 * primitive and passes both to RunRayCallback, which returns what was recorded. Draw counts matter
 * as much as pixels, because random numbers form one sequence and a draw more or less in one ray
 * shifts whatever is drawn after it. Raw draws queued beforehand force a particular random choice.
 * The draw queue, the abort flag and the logger outlive a test, so one that changes them has to
 * leave them clean for the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/OstrevantInt.h"
#include "generators/interps/RadianceInt.h"

using namespace interp_test;

namespace {

// A square of side 2h about c.
CShape RadianceSquare(double cx, double cy, double h) {
  // The corner order matters: rays are spread along the outline from the first vertex, so ray 0
  // starts at (cx - h, cy - h), the lower left corner with y up.
  const double xy[4][2] = {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

// The radii stay at their default of 0.125, which is 12.5 px on the recording destination. Density
// passes through a clamping setter, but the two enums are stored as given, so tests can also build
// generators with values outside the enums.
CAsRadianceInt RadianceGen(unsigned density, Sidedness sides, ColorMode mode = CM_GRADED) {
  CAsRadianceInt gen;
  gen.SetIntDensity(density);
  gen.SetSidedness(sides);
  gen.SetColorMode(mode);
  return gen;
}

// The pens list has two entries for each ray, the ray's own pen and then the old one put back, so
// ray i has its colour at pens[2 * i].
struct RayRun {
  std::uint64_t draws;
  std::vector<DcCall> lines;
  std::vector<long long> pens;
};

// One callback on a 100 x 100 recording destination; the palette's colours
// are unvaried unless a variation is given.
RayRun RunRayCallback(InterpCallbackFn cb, const CGrafPrim& prim, const CAsRadianceInt& gen, double variation = 0) {
  CTolvanePalette palette = MakePalette(variation);
  Recorder rec;
  RayRun run;
  // Only the callback runs inside the counter, so any draws made while building the palette or the
  // recorder are left out.
  run.draws = DrawsOf([&] { cb(&rec.dest, &prim, &palette, &kDevice, &gen); });
  run.lines = rec.Named("Line");
  for (const DcCall& c : rec.Named("Pen")) run.pens.push_back(c.args.at(0));
  return run;
}

}  // namespace

TEST(RadianceInt, DefaultsPartsCallbacksAndKeywords) {
  CAsRadianceInt gen;
  EXPECT_EQ(gen.GetIntDensity(), 50u);
  EXPECT_DOUBLE_EQ(gen.GetRayWidth(), 0.0105);
  EXPECT_DOUBLE_EQ(gen.GetInnerRad(), 0.125);
  EXPECT_DOUBLE_EQ(gen.GetOuterRad(), 0.125);
  EXPECT_EQ(gen.GetSidedness(), SD_BOTH);
  EXPECT_EQ(gen.GetColorMode(), CM_GRADED);
  // This id is what LoadGen takes in the preset test to build the same kind of generator.
  EXPECT_EQ(gen.GetIntId(), 18);

  const char* parts[] = {"Background", "Ray1", "Ray2", "Ray3", "Ray4"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  // Names are checked by position because callbacks pick colours by index; a reordered part list
  // would recolour the rays.
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "geometrical , geometry, lines , line , radiance");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsRadianceIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAsRadianceIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsRadianceIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsRadianceIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsRadianceIntEllipser);
  // No overall callback is installed, so this generator works only through the five primitive
  // callbacks above.
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

// Density is held to 1..100, ray width to 0.001..0.02 and both radii to 0..0.25. One value feeds
// the three double setters, so 0.3 shows up as width 0.02 and radius 0.25, while 0.015 lies within
// both ranges and passes unchanged.
TEST(RadianceInt, SettersClampAndEnumsAreStoredUnchecked) {
  struct Case {
    unsigned density;
    double value;
    unsigned wantDensity;
    double wantWidth;
    double wantRad;
  };
  const Case cases[] = {{0, -1, 1, 0.001, 0},
                        {37, 0.015, 37, 0.015, 0.015},
                        {101, 0.3, 100, 0.02, 0.25},
                        {4294967295u, 1e300, 100, 0.02, 0.25}};
  CAsRadianceInt gen;
  for (const Case& c : cases) {
    gen.SetIntDensity(c.density);
    gen.SetRayWidth(c.value);
    gen.SetInnerRad(c.value);
    gen.SetOuterRad(c.value);
    EXPECT_EQ(gen.GetIntDensity(), c.wantDensity);
    EXPECT_DOUBLE_EQ(gen.GetRayWidth(), c.wantWidth);
    EXPECT_DOUBLE_EQ(gen.GetInnerRad(), c.wantRad);
    EXPECT_DOUBLE_EQ(gen.GetOuterRad(), c.wantRad);
  }
  // Neither 9 nor -2 names an enumerator, yet both come back as given. The callbacks therefore
  // have to cope with unknown values themselves.
  gen.SetSidedness(static_cast<Sidedness>(9));
  gen.SetColorMode(static_cast<ColorMode>(-2));
  EXPECT_EQ(gen.GetSidedness(), 9);
  EXPECT_EQ(gen.GetColorMode(), -2);
}

TEST(RadianceInt, PresetLinesInOrderAndAbsurdValuesGuarded) {
  CAsRadianceInt gen = RadianceGen(12, SD_RANDOMLY, CM_RANDOM);
  gen.SetInnerRad(0.0625);
  const std::string text = PresetTextOf(gen);
  // The text pins the order and number format of the preset lines as well as the values. Enums are
  // written as integers: 3 for SD_RANDOMLY and 1 for CM_RANDOM.
  EXPECT_EQ(text,
            "m_IntDensity=12\n"
            "m_RayWidth=          0.010500000000\n"
            "m_InnerRad=          0.062500000000\n"
            "m_OuterRad=          0.125000000000\n"
            "m_eSidedness=3\n"
            "m_eColorMode=1\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(18, text)), text);

  // Values Randomize gives load unchanged, over many seeds.
  for (int seed = 1; seed <= 40; ++seed) {
    CAsRadianceInt random;
    SeedRandom(seed);
    random.Randomize();
    // Texts are compared instead of fields because a double is written with 12 decimals. A
    // randomized value may lose its last digits in the first writing, but writing the loaded value
    // again must give the same text.
    const std::string written = PresetTextOf(random);
    EXPECT_EQ(PresetTextOf(*LoadGen(18, written)), written) << seed;
  }

  struct Case {
    const char* text;
    unsigned density;
    double width;
    double inner;
  };
  // Loading is guarded by wider limits than the setters: density 0 and inner radius -0.25 are
  // kept, though the setters would raise them to 1 and 0. Beyond the limits, density falls to 100,
  // while width and inner radius go back to their defaults of 0.0105 and 0.125.
  const Case cases[] = {
      {"m_IntDensity=0\nm_RayWidth=0.005\nm_InnerRad=-0.25\n", 0, 0.005, -0.25},
      {"m_IntDensity=0\nm_RayWidth=0.005\nm_InnerRad=-0.5\n", 0, 0.005, 0.125},
      {"m_IntDensity=-1\nm_RayWidth=1e300\nm_InnerRad=7\n", 100, 0.0105, 0.125},
      {"m_IntDensity=4294967295\nm_RayWidth=-1e300\nm_InnerRad=1e-300\n", 100, 0.0105, 1e-300},
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto loaded = LoadGen(18, c.text);
    const auto& g = static_cast<const CAsRadianceInt&>(*loaded);
    EXPECT_EQ(g.GetIntDensity(), c.density);
    EXPECT_DOUBLE_EQ(g.GetRayWidth(), c.width);
    EXPECT_DOUBLE_EQ(g.GetInnerRad(), c.inner);
  }
  // The message list and the logger are global, so whatever the loads above left in them is
  // emptied before the next test runs.
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(RadianceInt, RandomizeDrawsColourModeBeforeSidedness) {
  CAsRadianceInt gen;
  // Dropped, density, width, inner, outer, colour-mode coin, sidedness.
  RandomTestHooks::QueueRawDraws({5, 0, 32767, 16383, 0, 32766, 0});
  // Seven draws are queued and seven must be used. One more would take an unqueued number, and one
  // fewer would leave a value behind for a later test.
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 7u);
  EXPECT_EQ(gen.GetIntDensity(), 1u);
  EXPECT_DOUBLE_EQ(gen.GetRayWidth(), 0.02);
  // A raw draw is scaled by 32767, so 16383 gives about 0.05. Randomize stays within 0.1 for the
  // radii, well inside the 0.25 that the setter accepts.
  EXPECT_DOUBLE_EQ(gen.GetInnerRad(), 0.1 * 16383 / 32767.0);
  EXPECT_DOUBLE_EQ(gen.GetOuterRad(), 0.0);
  EXPECT_EQ(gen.GetColorMode(), CM_RANDOM);
  EXPECT_EQ(gen.GetSidedness(), SD_INNER);

  struct Case {
    int sideRaw;
    Sidedness want;
  };
  // The side draw is split into four equal parts. 8192 and 16384 lie just above a quarter and a
  // half of 32767, so they test the lower edges of the second and third parts.
  for (const Case& c : {Case{8192, SD_OUTER}, Case{16384, SD_BOTH}, Case{32766, SD_RANDOMLY}}) {
    RandomTestHooks::QueueRawDraws({0, 32766, 0, 32767, 32767, 0, c.sideRaw});
    gen.Randomize();
    EXPECT_EQ(gen.GetSidedness(), c.want) << c.sideRaw;
    EXPECT_EQ(gen.GetColorMode(), CM_GRADED);
    EXPECT_EQ(gen.GetIntDensity(), 100u);
    EXPECT_DOUBLE_EQ(gen.GetOuterRad(), 0.1);
  }
}

// The default generator on a square: the Filler's 100 inward and the
// Outliner's 100 outward rays start at the same outline points, and the
// colours run once round the cycle Ray1, Ray2, Ray3, Ray4.
TEST(RadianceInt, DefaultShapeGetsAHundredRaysEachWayInAGradedCycle) {
  const CAsRadianceInt gen;
  const CShape square = RadianceSquare(0, 0, 0.3);
  const RayRun in = RunRayCallback(&CAsRadianceIntFiller, square, gen);
  const RayRun out = RunRayCallback(&CAsRadianceIntOutliner, square, gen);
  // Two rays for each unit of density 50 make 100 rays, and six colour draws for each make 600.
  // The draws are made even though this palette has no variation.
  EXPECT_EQ(in.draws, 600u);
  EXPECT_EQ(out.draws, 600u);
  ASSERT_EQ(in.lines.size(), 100u);
  ASSERT_EQ(out.lines.size(), 100u);
  const CTolvanePalette pal = MakePalette(0);
  for (unsigned i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(in.lines[i].args[0], out.lines[i].args[0]);
    EXPECT_EQ(in.lines[i].args[1], out.lines[i].args[1]);
    // Each ray selects its pen and puts the old one back.
    EXPECT_EQ(in.pens[2 * i], Ref(pal.GetGradedColor(i / 100.0, 5)));
    EXPECT_EQ(out.pens[2 * i], in.pens[2 * i]);
  }
  // A quarter of the 100 rays separates neighbouring colours, so rays 0, 25, 50 and 75 carry Ray1
  // to Ray4 unblended.
  for (unsigned ray = 1; ray <= 4; ++ray) EXPECT_EQ(in.pens[2 * 25 * (ray - 1)], Ref(pal.GetIndexedColorNoVar(ray)));
  // The first point is the first corner (20, 80): inward 12.5 px towards the
  // centre along the diagonal, outward as far away from it.
  EXPECT_EQ(in.lines[0].args, (std::vector<long long>{20, 80, 28, 71}));
  // The diagonal step is 12.5 / sqrt(2), about 8.84 px. Inward this gives (28.84, 71.16) and
  // outward (11.16, 88.84), and the recorded pixels are these with the fraction cut off.
  EXPECT_EQ(out.lines[0].args, (std::vector<long long>{20, 80, 11, 88}));
}

// The Filler answers for inward rays and the Outliner for outward ones, while the Ellipser handles
// both sides in one call and so doubles its rays for SD_BOTH. The Pointer ignores sidedness. With
// an unknown sidedness the Filler and Outliner still draw, but the Ellipser draws nothing.
TEST(RadianceInt, SidednessPicksTheRaysOfEachCallback) {
  const CShape square = RadianceSquare(0, 0, 0.2);
  const CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.2);
  const CGPoint point(CVec(0.1, 0.1, 0));
  struct Case {
    // For SD_RANDOMLY the raw values 0, 16383 and 32766 stand for the choices 1, 2 and 3. The
    // Filler and the Outliner each draw on 1 and 3 and skip on 2.
    Sidedness sides;
    int sideRaw;  // the raw value of the side draw, -1 for none
    std::size_t filler, outliner, ellipser;
  };
  // Density 2: four rays per outline pass, two per point.
  const Case cases[] = {
      {SD_INNER, -1, 4, 0, 4},     {SD_OUTER, -1, 0, 4, 4},
      {SD_BOTH, -1, 4, 4, 8},      {SD_RANDOMLY, 0, 4, 4, 4},
      {SD_RANDOMLY, 16383, 0, 0, 4}, {SD_RANDOMLY, 32766, 4, 4, 8},
      {static_cast<Sidedness>(7), -1, 4, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sides << " " << c.sideRaw);
    const CAsRadianceInt gen = RadianceGen(2, c.sides);
    const std::uint64_t sideDraws = c.sideRaw >= 0 ? 1 : 0;
    const struct {
      InterpCallbackFn cb;
      const CGrafPrim* prim;
      std::size_t rays;
      std::uint64_t sideDraws;
    } runs[] = {{&CAsRadianceIntFiller, &square, c.filler, sideDraws},
                {&CAsRadianceIntOutliner, &square, c.outliner, sideDraws},
                {&CAsRadianceIntEllipser, &ellipse, c.ellipser, sideDraws},
                {&CAsRadianceIntPointer, &point, 2, 0}};
    for (const auto& r : runs) {
      // The Pointer makes no side draw, so a value queued for it would go to its first colour draw
      // instead.
      if (r.sideDraws > 0) RandomTestHooks::QueueRawDraws({c.sideRaw});
      const RayRun run = RunRayCallback(r.cb, *r.prim, gen);
      EXPECT_EQ(run.lines.size(), r.rays);
      EXPECT_EQ(run.draws, r.sideDraws + 6 * r.rays);
    }
    // Drops any value still queued, so that it cannot decide a draw in the next case.
    RandomTestHooks::ClearQueuedDraws();
  }

  // Randomly on an ellipse: 1 gives outward rays only, 2 inward only.
  const CAsRadianceInt randomly = RadianceGen(2, SD_RANDOMLY);
  RandomTestHooks::QueueRawDraws({0});
  const RayRun outward = RunRayCallback(&CAsRadianceIntEllipser, ellipse, randomly);
  RandomTestHooks::QueueRawDraws({16383});
  const RayRun inward = RunRayCallback(&CAsRadianceIntEllipser, ellipse, randomly);
  // The first point is (0.3, 0): pixel 80, rays of 12.5 px towards or away from the centre.
  EXPECT_EQ(outward.lines[0].args, (std::vector<long long>{80, 50, 92, 50}));
  EXPECT_EQ(inward.lines[0].args, (std::vector<long long>{80, 50, 67, 50}));
}

TEST(RadianceInt, RaysStopAtTheCentreAndZeroRadiiGiveNoLength) {
  // A square of half side 0.05 with the inward reach 0.25: every inward ray
  // ends exactly at the centre.
  CAsRadianceInt gen = RadianceGen(4, SD_BOTH);
  // The corners of the small square are only about 0.071 from its centre, so a reach of 0.25 would
  // carry the rays far past it if their length were not limited.
  gen.SetInnerRad(0.25);
  gen.SetOuterRad(0);
  const CShape small = RadianceSquare(0, 0, 0.05);
  const RayRun in = RunRayCallback(&CAsRadianceIntFiller, small, gen);
  ASSERT_EQ(in.lines.size(), 8u);
  for (const DcCall& line : in.lines) {
    EXPECT_EQ(line.args[2], 50);
    EXPECT_EQ(line.args[3], 50);
  }
  // Outer radius 0: outward rays and a point's rays end where they start,
  // also the point's, whose direction is then undefined.
  const RayRun out = RunRayCallback(&CAsRadianceIntOutliner, small, gen);
  const CGPoint point(CVec(0.1, 0.1, 0));
  const RayRun star = RunRayCallback(&CAsRadianceIntPointer, point, gen);
  ASSERT_EQ(out.lines.size(), 8u);
  ASSERT_EQ(star.lines.size(), 4u);
  for (const auto* lines : {&out.lines, &star.lines}) {
    for (const DcCall& line : *lines) {
      EXPECT_EQ(line.args[0], line.args[2]);
      EXPECT_EQ(line.args[1], line.args[3]);
    }
  }
}

TEST(RadianceInt, LinerRadiatesFromARectangleOfTheInnerWidth) {
  CAsRadianceInt gen = RadianceGen(2, SD_BOTH);
  // For a line the inner radius has two uses: it is the full width of the rectangle, hence y =
  // +-0.05 or pixels 45 and 55, and it is also the length of the inward rays, here 10 px.
  gen.SetInnerRad(0.1);
  const CGLine line(CVec(-0.2, 0, 0), CVec(0.2, 0, 0));
  const RayRun both = RunRayCallback(&CAsRadianceIntLiner, line, gen);
  // The Filler's four inward rays, then the Outliner's four outward rays, all
  // from the rectangle's outline at y = +-0.05.
  ASSERT_EQ(both.lines.size(), 8u);
  EXPECT_EQ(both.draws, 48u);
  for (const DcCall& ray : both.lines) EXPECT_TRUE(ray.args[1] == 45 || ray.args[1] == 55) << ray.args[1];
  // The ray leaves (30, 45) for the centre (50, 50), along (20, 5), whose length is about 20.6.
  // Ten pixels that way add (9.7, 2.4), giving (39.7, 47.4) before the fraction is cut.
  EXPECT_EQ(both.lines[0].args, (std::vector<long long>{30, 45, 39, 47}));

  // Randomly: the Filler's side draw comes first, then the Outliner's.
  gen.SetSidedness(SD_RANDOMLY);
  // 16383 makes the Filler skip its rays and 0 lets the Outliner draw. Both side draws are made
  // even when a pass draws nothing, hence 2 plus 4 rays of 6 draws.
  RandomTestHooks::QueueRawDraws({16383, 0});
  const RayRun outerOnly = RunRayCallback(&CAsRadianceIntLiner, line, gen);
  EXPECT_EQ(outerOnly.draws, 2u + 24u);
  EXPECT_EQ(outerOnly.lines.size(), 4u);

  // Inner radius 0: a rectangle of no width whose inward rays have no length.
  gen.SetSidedness(SD_INNER);
  gen.SetInnerRad(0);
  const RayRun flat = RunRayCallback(&CAsRadianceIntLiner, line, gen);
  ASSERT_EQ(flat.lines.size(), 4u);
  for (const DcCall& ray : flat.lines) {
    EXPECT_EQ(ray.args[1], 50);
    EXPECT_EQ(ray.args[0], ray.args[2]);
  }
}

TEST(RadianceInt, PointIsAStarOfQuarterLengthRaysGradedRoundIt) {
  // SD_INNER would suppress outward rays on a shape, but a point has no inside and gets its star
  // whatever the sidedness.
  CAsRadianceInt gen = RadianceGen(4, SD_INNER);
  gen.SetOuterRad(0.2);
  const CGPoint point(CVec(0, 0, 0));
  const RayRun star = RunRayCallback(&CAsRadianceIntPointer, point, gen);
  EXPECT_EQ(star.draws, 24u);
  ASSERT_EQ(star.lines.size(), 4u);
  // D rays, not 2D, of a quarter of the outer radius: 5 px, y up (the
  // program's pi leaves the second a hair left of straight up).
  EXPECT_EQ(star.lines[0].args, (std::vector<long long>{50, 50, 55, 50}));
  EXPECT_EQ(star.lines[1].args, (std::vector<long long>{50, 50, 49, 45}));
  EXPECT_EQ(star.lines[2].args, (std::vector<long long>{50, 50, 45, 50}));
  EXPECT_EQ(star.lines[3].args, (std::vector<long long>{50, 50, 50, 55}));
  const CTolvanePalette pal = MakePalette(0);
  for (unsigned i = 0; i < 4; ++i) {
    const double angle = i * g_TwoPi / 4;
    // The grading follows the angle round the point, so with four rays each one lands on a colour
    // of the cycle and the first is plain Ray1.
    EXPECT_EQ(star.pens[2 * i], Ref(pal.GetGradedColor(angle / g_TwoPi, 5))) << i;
  }
  EXPECT_EQ(star.pens[0], Ref(pal.GetIndexedColorNoVar(1)));
}

TEST(RadianceInt, RandomColoursReachTheSchemesFifthColour) {
  // Density 1 on a point gives a single ray, so one queued value is enough to fix its colour
  // index.
  const CAsRadianceInt gen = RadianceGen(1, SD_INNER, CM_RANDOM);
  const CGPoint point(CVec(0, 0, 0));
  // The index 1..5 drawn first, then the three draws of the variation.
  for (int raw : {0, 32766}) {
    RandomTestHooks::QueueRawDraws({raw});
    const RayRun star = RunRayCallback(&CAsRadianceIntPointer, point, gen);
    EXPECT_EQ(star.draws, 4u);
    ASSERT_EQ(star.pens.size(), 2u);
    // The lowest raw draw gives index 1 and the highest index 5, one beyond the four rays that the
    // graded cycle uses.
    EXPECT_EQ(star.pens[0], Ref(MakePalette(0).GetIndexedColorNoVar(raw == 0 ? 1 : 5)));
  }
}

TEST(RadianceInt, AColourModeFromNowhereGivesRayOneReportedOnce) {
  const CAsRadianceInt gen = RadianceGen(3, SD_BOTH, static_cast<ColorMode>(4));
  const CShape square = RadianceSquare(0, 0, 0.2);
  // The exact comparison of the pending text below needs a logger without earlier messages.
  g_Logger.ResetForTest();
  const RayRun run = RunRayCallback(&CAsRadianceIntOutliner, square, gen);
  // An unknown colour mode makes no draws at all, unlike the six of a graded ray or the four of a
  // random one.
  EXPECT_EQ(run.draws, 0u);
  ASSERT_EQ(run.lines.size(), 6u);
  for (std::size_t i = 0; i < run.pens.size(); i += 2) {
    EXPECT_EQ(run.pens[i], Ref(gen.NamedCols().GetColByIndex(CAsRadianceInt::kRay1Col)));
  }
  // Six rays meet the bad mode, but the text holds a single message, so repeats are not added.
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "RadianceGetColor, bad color mode: \n");
  g_Logger.ResetForTest();
}

// A form may lie mostly outside the picture: rays there go to no device but
// make the same draws, so the rest of the picture is unchanged.
TEST(RadianceInt, RaysOutsideThePictureKeepTheirDrawsButSkipTheDevice) {
  const CAsRadianceInt gen;
  const CShape inside = RadianceSquare(0, 0, 0.2);
  const CShape outside = RadianceSquare(3, -2, 0.2);
  const CGLine farLine(CVec(4, 4, 0), CVec(5, 4.5, 0));
  // A variation of 0.2 is used here so that the colours really depend on the draws. Only the count
  // is compared, because the two runs are not given the same seed.
  for (InterpCallbackFn cb : {&CAsRadianceIntFiller, &CAsRadianceIntOutliner}) {
    const RayRun in = RunRayCallback(cb, inside, gen, 0.2);
    const RayRun out = RunRayCallback(cb, outside, gen, 0.2);
    EXPECT_EQ(in.draws, out.draws);
    EXPECT_EQ(in.lines.size(), 100u);
    EXPECT_TRUE(out.lines.empty());
  }
  const RayRun line = RunRayCallback(&CAsRadianceIntLiner, farLine, gen, 0.2);
  // The Liner runs the inward and the outward pass, so 2 x 100 rays of 6 draws make 1200.
  EXPECT_EQ(line.draws, 1200u);
  EXPECT_TRUE(line.lines.empty());
}

TEST(RadianceInt, AbortEndsEveryRayLoop) {
  const CAsRadianceInt gen;
  const FixedPrims prims;
  // The flag is global and must be cleared again at the end, or later tests would draw nothing.
  // The default sidedness SD_BOTH needs no side draw, so a count of zero means that no ray was
  // coloured.
  g_bAbort = true;
  for (InterpCallbackFn cb : {&CAsRadianceIntFiller, &CAsRadianceIntOutliner}) {
    EXPECT_EQ(RunRayCallback(cb, prims.pentagon, gen).draws, 0u);
  }
  EXPECT_EQ(RunRayCallback(&CAsRadianceIntLiner, prims.line, gen).draws, 0u);
  EXPECT_EQ(RunRayCallback(&CAsRadianceIntPointer, prims.point, gen).draws, 0u);
  EXPECT_EQ(RunRayCallback(&CAsRadianceIntEllipser, prims.ellipse, gen).draws, 0u);
  g_bAbort = false;
}

TEST(RadianceInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  // A generator of another class stands in for the foreign one; each callback must report its own
  // name in the error text.
  COstrevantInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAsRadianceIntOutliner, "Bad pointer in CAsRadianceIntOutliner()"},
                         {&CAsRadianceIntFiller, "Bad pointer in CAsRadianceIntFiller()"},
                         {&CAsRadianceIntLiner, "Bad pointer in CAsRadianceIntLiner()", &prims.line},
                         {&CAsRadianceIntPointer, "Bad pointer in CAsRadianceIntPointer()", &prims.point},
                         {&CAsRadianceIntEllipser, "Bad pointer in CAsRadianceIntEllipser()", &prims.ellipse}});
}

// Density 7 gives 14 rays on an outline, so 14 x 6 + 1 side draw = 85 draws, and three recorded
// calls per ray make 42. The Liner doubles both numbers with its two passes, and the Pointer has 7
// rays and no side draw: 42 and 21. A changed draw order or pixel rounding can alter the hashes
// while these counts stay the same.
TEST(RadianceInt, RecordedCallsAndPicturesArePinned) {
  CAsRadianceInt gen = RadianceGen(7, SD_RANDOMLY, CM_GRADED);
  const FixedPrims prims;
  // Randomly: a side draw, then six colour draws per ray (four when random).
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAsRadianceIntOutliner, &prims.pentagon, 85, 42, 14561270874541583672ull},
      {"Filler", &CAsRadianceIntFiller, &prims.pentagon, 85, 42, 6728250340653406278ull},
      {"Liner", &CAsRadianceIntLiner, &prims.line, 170, 84, 13437039124452354375ull},
      {"Pointer", &CAsRadianceIntPointer, &prims.point, 42, 21, 16789511020016326491ull},
      {"Ellipser", &CAsRadianceIntEllipser, &prims.ellipse, 85, 42, 8273669207344704765ull},
  });
  gen.SetColorMode(CM_RANDOM);
  // With SD_BOTH the side draw is gone: 14 x 4 = 56 draws for the Outliner, and twice that for the
  // Ellipser, which draws both directions.
  gen.SetSidedness(SD_BOTH);
  ExpectPinnedCallbacks(gen, {
      {"Outliner random", &CAsRadianceIntOutliner, &prims.pentagon, 56, 42, 4371351334532691366ull},
      {"Ellipser random", &CAsRadianceIntEllipser, &prims.ellipse, 112, 84, 17959361458919277763ull},
  });

  const CAsRadianceInt defaults;
  EXPECT_EQ(PictureHash(defaults, 12, 7), 2606150484391137277ull);
  EXPECT_EQ(PictureHash(defaults, 5, 3), 3250947710195334310ull);
  CAsRadianceInt fixed;
  // With the same picture arguments as the first hash, the different result shows that this flag
  // affects the picture.
  fixed.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(fixed, 12, 7), 1080966092017911332ull);
}
