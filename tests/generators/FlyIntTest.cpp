/*
 * Exercises a generator that fills shapes with a gradient, lays rows of disks along lines and
 * winds spirals of dots in ellipses. Its settings are checked first, through setters, random draws
 * and preset text, and then the drawing callbacks. Callbacks draw into a Recorder, whose logged
 * calls are counted or compared, while DrawsOf counts the random numbers taken. Both matter: one
 * draw more or less shifts the values that later drawing receives, even where the shapes look
 * right. Queued raw draws and the global abort flag outlive a single call, so a test must use up
 * or reset what it sets.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/FlyInt.h"

using namespace interp_test;

TEST(FlyInt, DefaultsPartsCallbacksAndKeywords) {
  CAsFlyInt gen;
  EXPECT_DOUBLE_EQ(gen.GetDiskRadius(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetDiskSpacing(), 0.775);
  EXPECT_DOUBLE_EQ(gen.GetSpiralTurns(), 3.25);
  EXPECT_DOUBLE_EQ(gen.GetIntVariation(), 0.45);
  EXPECT_EQ(gen.GetSpiralDirection(), CD_CLOCKWISE);
  EXPECT_EQ(gen.GetIntId(), 3);

  const char* parts[] = {"Background",  "Disk Line Col 1", "Disk Line Col 2", "Shape Col 1", "Shape Col 2",
                         "Spiral Col 1", "Spiral Col 2",   "Dot Col 1",       "Dot Col 2"};
  // This has to be an ASSERT, because the loop below would otherwise ask for the names of parts
  // that do not exist.
  ASSERT_EQ(gen.NamedCols().GetCount(), 9u);
  for (unsigned i = 0; i < 9; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "complex , random ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  // Four slots are filled and two stay null. The ellipse slot holds PemrickCircler, so look there
  // when ellipses change.
  EXPECT_EQ(interp.GetOutliner(), nullptr);
  EXPECT_EQ(interp.GetFiller(), &PemrickFiller);
  EXPECT_EQ(interp.GetLiner(), &PemrickLiner);
  EXPECT_EQ(interp.GetPointer(), &PemrickPointer);
  EXPECT_EQ(interp.GetEllipser(), &PemrickCircler);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(FlyInt, SettersClampAndDirectionIsStoredUnchecked) {
  CAsFlyInt gen;
  struct Case {
    double in;
    double radius, spacing, turns, variation;
  };
  // Each setter stops at its own bounds. The middle input, 0.8, lies inside the ranges of spacing,
  // turns and variation and passes unchanged, yet is far above the largest radius and becomes
  // 0.015. The lowest spacing is negative, which lets neighbouring disks overlap.
  for (const Case& c : {Case{-1, 0.005, -0.45, 0.5, 0}, Case{0.8, 0.015, 0.8, 0.8, 0.8},
                        Case{1e9, 0.015, 2, 6, 0.9}}) {
    gen.SetDiskRadius(c.in);
    gen.SetDiskSpacing(c.in);
    gen.SetSpiralTurns(c.in);
    gen.SetIntVariation(c.in);
    EXPECT_DOUBLE_EQ(gen.GetDiskRadius(), c.radius) << c.in;
    EXPECT_DOUBLE_EQ(gen.GetDiskSpacing(), c.spacing) << c.in;
    EXPECT_DOUBLE_EQ(gen.GetSpiralTurns(), c.turns) << c.in;
    EXPECT_DOUBLE_EQ(gen.GetIntVariation(), c.variation) << c.in;
  }
  gen.SetSpiralDirection(static_cast<ClockDir>(7));
  EXPECT_EQ(gen.GetSpiralDirection(), 7);
}

TEST(FlyInt, RandomizeDrawsEachMemberInOrder) {
  CAsFlyInt gen;
  // Dropped draw, radius, spacing, turns, variation, direction.
  RandomTestHooks::QueueRawDraws({123, 0, 32767, 0, 32767, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 6u);
  EXPECT_DOUBLE_EQ(gen.GetDiskRadius(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetDiskSpacing(), 2);
  EXPECT_DOUBLE_EQ(gen.GetSpiralTurns(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetIntVariation(), 0.9);
  // The direction draw 0..2 gives random, clockwise, anti-clockwise.
  struct Case {
    int raw;
    ClockDir want;
  };
  // A draw is not the stored number: draw 0 selects CD_RANDOM, which presets write as 2. Every
  // round queues six values because the direction is the last of the six draws.
  for (const Case& c : {Case{0, CD_RANDOM}, Case{16383, CD_CLOCKWISE}, Case{32766, CD_ANTI_CLOCKWISE}}) {
    RandomTestHooks::QueueRawDraws({0, 0, 0, 0, 0, c.raw});
    gen.Randomize();
    EXPECT_EQ(gen.GetSpiralDirection(), c.want) << c.raw;
  }
}

TEST(FlyInt, PresetLinesInTheirOrderAndAbsurdValuesGuarded) {
  CAsFlyInt gen;
  gen.SetSpiralDirection(CD_RANDOM);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_DiskRadius=          0.010000000000\n"
            "m_DiskSpacing=          0.775000000000\n"
            "m_SpiralTurns=          3.250000000000\n"
            "m_IntVariation=          0.450000000000\n"
            "m_eSpiralDirection=2\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(3, text)), text);

  struct Case {
    const char* text;
    double radius, spacing, turns, variation;
  };
  // Loading has its own lower bound for the turns: -1 becomes 0 here, whereas SetSpiralTurns(-1)
  // gives 0.5. The other bounds match those of the setters.
  const Case cases[] = {
      {"m_DiskRadius=0\nm_DiskSpacing=-5\nm_SpiralTurns=-1\nm_IntVariation=-1\n", 0.005, -0.45, 0, 0},
      // Past the tops: the tops themselves.
      {"m_DiskRadius=1e300\nm_DiskSpacing=1e300\nm_SpiralTurns=1e300\nm_IntVariation=4294967295\n", 0.015, 2, 6,
       0.9},
      // Not a number: the defaults.
      {"m_DiskRadius=nan\nm_DiskSpacing=nan\nm_SpiralTurns=nan\nm_IntVariation=nan\n", 0.01, 0.775, 3.25, 0.45},
      // Just past what the dialog and Randomize give: their bounds.
      {"m_DiskRadius=0.002\nm_DiskSpacing=-0.8\nm_SpiralTurns=20\nm_IntVariation=1\n", 0.005, -0.45, 6, 0.9},
      // What they give loads unchanged.
      {"m_DiskRadius=0.015\nm_DiskSpacing=-0.45\nm_SpiralTurns=6\nm_IntVariation=0.9\n", 0.015, -0.45, 6, 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto loaded = LoadGen(3, c.text);
    // The unchecked cast relies on id 3 building a CAsFlyInt, the id that the defaults test pins.
    const auto& fly = static_cast<const CAsFlyInt&>(*loaded);
    EXPECT_DOUBLE_EQ(fly.GetDiskRadius(), c.radius);
    EXPECT_DOUBLE_EQ(fly.GetDiskSpacing(), c.spacing);
    EXPECT_DOUBLE_EQ(fly.GetSpiralTurns(), c.turns);
    EXPECT_DOUBLE_EQ(fly.GetIntVariation(), c.variation);
  }
}

TEST(PemrickLiner, DiskCountFollowsTheSpacingAndShortLinesDrawNothing) {
  CAsFlyInt gen;
  gen.SetIntVariation(0);
  struct Case {
    double spacing;
    double x1;
    std::size_t disks;
  };
  // Length 0.5, radius 0.01: pitch 1.55 r gives 32 disks, pitch 4 r 12; a
  // line of 0.03 holds one disk of pitch 1.55 r, so nothing is drawn.
  for (const Case& c : {Case{-0.45, 0.25, 32}, Case{2, 0.25, 12}, Case{-0.45, -0.22, 0}}) {
    SCOPED_TRACE(c.spacing);
    gen.SetDiskSpacing(c.spacing);
    CGLine line(CVec(-0.25, 0, 0), CVec(c.x1, 0, 0));
    CTolvanePalette pal = MakePalette(0);
    Recorder rec;
    // The eight draws are made even when the line is too short for any disk, so a short line uses
    // up as much of the random sequence as a long one.
    EXPECT_EQ(DrawsOf([&] { PemrickLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 8u);
    EXPECT_EQ(rec.Count("Ellipse"), c.disks);
    // With no disks, front() and back() below would read from an empty vector.
    if (c.disks == 0) continue;
    // The first disk is twice the radius at the start, in colour 1; the
    // last a half radius at the end, in colour 2.
    const auto disks = rec.Named("Ellipse");
    // The start, x = -0.25, is pixel 25 of 100, and a radius of 0.02 is 2 pixels, hence 23 to 27.
    // The end is pixel 75 with half a pixel of radius: 74.5 and 75.5 are cut to 74 and 75.
    EXPECT_EQ(disks.front().args, (std::vector<long long>{23, 52, 27, 48}));
    EXPECT_EQ(disks.back().args, (std::vector<long long>{74, 50, 75, 49}));
    const auto brushes = rec.Colours("Brush");
    EXPECT_EQ(brushes.front(), Ref(pal.GetIndexedColorNoVar(1)));
    // The last disk's colour is expected one before the end of the brush list, so adding or
    // removing a brush after the disks moves this index.
    EXPECT_EQ(brushes[brushes.size() - 2], Ref(pal.GetIndexedColorNoVar(2)));
  }
}

TEST(PemrickFiller, GradientFillWithoutOutlineAndAbortDrawsNothing) {
  CAsFlyInt gen;
  CTolvanePalette pal = MakePalette(0);
  const FixedPrims prims;
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { PemrickFiller(&rec.dest, &prims.pentagon, &pal, &kDevice, &gen); }), 8u);
  EXPECT_EQ(rec.Count("GradientFill"), 1u);
  EXPECT_EQ(rec.Count("HollowBrush"), 0u);
  EXPECT_EQ(rec.Count("Polygon"), 0u);

  Recorder aborted;
  g_bAbort = true;
  // Zero draws shows that the abort flag is tested before any random number is taken, not merely
  // before drawing.
  EXPECT_EQ(DrawsOf([&] { PemrickFiller(&aborted.dest, &prims.pentagon, &pal, &kDevice, &gen); }), 0u);
  // The flag is global; left set, it would stop the drawing in later tests too.
  g_bAbort = false;
  EXPECT_TRUE(aborted.dc.Calls().empty());
}

TEST(PemrickCircler, TwoPassesOfDotsFromRimToATenthAndTheCoinOnlyWhenRandom) {
  CAsFlyInt gen;
  gen.SetIntVariation(0);
  gen.SetSpiralTurns(2);
  CTolvanePalette pal = MakePalette(0);
  const CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.2);
  struct Case {
    ClockDir dir;
    std::uint64_t draws;
  };
  for (const Case& c : {Case{CD_CLOCKWISE, 10}, Case{CD_ANTI_CLOCKWISE, 10}, Case{CD_RANDOM, 11}}) {
    SCOPED_TRACE(c.dir);
    gen.SetSpiralDirection(c.dir);
    // Step 20 degrees: 18 dots a turn, two turns; the dots run from the rim
    // down to a tenth of it, 0.9 x 36 + 1 dots a pass.
    RandomTestHooks::QueueRawDraws({16383});
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { PemrickCircler(&rec.dest, &ellipse, &pal, &kDevice, &gen); }), c.draws);
    // 0.9 x 36 = 32.4 is cut to 32, and the dot on the rim makes 33 for each of the two passes.
    // The direction changes the number of draws but not the number of dots.
    EXPECT_EQ(rec.Count("Ellipse"), 2u * 33u);
  }
  // At the least radius there is the spiral's step rounds to zero and it
  // would never shrink: its draws are made, no dot is drawn.
  const CGEllipse flat(CVec(0, 0, 0), 5e-324, 0.2);
  Recorder rec;
  gen.SetSpiralDirection(CD_CLOCKWISE);
  EXPECT_EQ(DrawsOf([&] { PemrickCircler(&rec.dest, &flat, &pal, &kDevice, &gen); }), 10u);
  EXPECT_EQ(rec.Count("Ellipse"), 0u);
}

TEST(FlyInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  // Any generator of another class would serve; a CBreakupInt shows that a non-null pointer of the
  // wrong type is refused as well.
  CBreakupInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&PemrickFiller, "PemrickFiller bad pointer"},
                         {&PemrickLiner, "PemrickLiner bad pointer", &prims.line},
                         {&PemrickPointer, "PemrickPointer bad pointer", &prims.point},
                         {&PemrickCircler, "PemrickCircler bad pointer", &prims.ellipse}});
}

TEST(FlyInt, PicturesAndCallbacksArePinned) {
  // One generator serves all the steps, so whatever a step leaves in it reaches the next. Keep
  // their order when adding cases, or the pinned values may change.
  CAsFlyInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 3620549648290025309ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 7066421760592577041ull);
  // A random direction brings in the extra coin draw, which is why the ellipse row below starts
  // with 11 and not 10. The filler and liner rows start with 8, the draw counts their own tests
  // expect.
  gen.SetSpiralDirection(CD_RANDOM);
  const FixedPrims prims;
  ExpectPinnedCallbacks(gen, {
      {"Filler", &PemrickFiller, &prims.pentagon, 8, 3, 17837420800039437906ull},
      {"Liner", &PemrickLiner, &prims.line, 8, 95, 13523570890497062937ull},
      // On 100 pixels the shaded disk spans too few pixels to be drawn.
      {"Pointer", &PemrickPointer, &prims.point, 7, 0, 1469598103934665603ull},
      {"Ellipser", &PemrickCircler, &prims.ellipse, 11, 1350, 15994003219505628000ull},
  });
}
