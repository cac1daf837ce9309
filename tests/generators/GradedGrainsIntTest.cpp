/*
 * Checks a generator that strews small shapes, graded in size and colour, along lines and
 * outlines, inside closed shapes and on points. Settings arrive through clamping setters, queued
 * raw random values or preset text. The generator then goes with a palette and a device to the
 * draw callbacks, while a recorder keeps the device calls for comparison with worked pixels and
 * colours. Random draws are counted too, because an extra draw would shift whatever is drawn after
 * it. Queued raw values outlive a generator, so they must be used up or cleared before the next
 * test.
 */
#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/GradedGrainsInt.h"

using namespace interp_test;

namespace {

// Raw random values that make a coin come up false and true. Numeric draws are scaled instead: raw
// 0 gives the bottom of a range, raw 32767 the top.
constexpr int kFalse = 0;
constexpr int kTrue = 32766;

}  // namespace

TEST(GradedGrainsInt, DefaultsPartsCallbacksAndKeywords) {
  CAsGradedGrainsInt gen;
  EXPECT_EQ(gen.GetDensity(), 50u);
  EXPECT_DOUBLE_EQ(gen.GetStartGrainSize(), 0.0255);
  EXPECT_DOUBLE_EQ(gen.GetEndGrainSize(), 0.0255);
  EXPECT_DOUBLE_EQ(gen.GetGrainVar(), 0.25);
  EXPECT_EQ(gen.GetOutFill(), OF_OUTLINED_AND_FILLED);
  EXPECT_EQ(gen.GetShape(), SS_DIAMOND);
  EXPECT_EQ(gen.GetIntId(), 17);
  const char* parts[] = {"Background", "Fill Grain Col 1", "Fill Grain Col 2", "Outline Grain Col 1",
                         "Outline Grain Col 2"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "blobs , abstract , shapes , shape ");
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsGradedGrainsIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAsGradedGrainsIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsGradedGrainsIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsGradedGrainsIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsGradedGrainsIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(GradedGrainsInt, SettersClampAndOutFillRefusesNone) {
  CAsGradedGrainsInt gen;
  gen.SetDensity(0);
  EXPECT_EQ(gen.GetDensity(), 1u);
  gen.SetDensity(4000000000u);
  EXPECT_EQ(gen.GetDensity(), 100u);
  gen.SetStartGrainSize(0);
  gen.SetEndGrainSize(1);
  gen.SetGrainVar(-1);
  EXPECT_DOUBLE_EQ(gen.GetStartGrainSize(), 0.001);
  EXPECT_DOUBLE_EQ(gen.GetEndGrainSize(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetGrainVar(), 0);
  gen.SetShape(static_cast<SimShape>(5));
  EXPECT_EQ(gen.GetShape(), 5);

  // Starts from a mode that is not the default, so that keeping the old mode after OF_NONE can be
  // told from a reset to OF_OUTLINED_AND_FILLED.
  gen.SetOutFill(OF_FILLED);
  Messages().Clear();
  gen.SetOutFill(OF_NONE);
  EXPECT_EQ(gen.GetOutFill(), OF_FILLED);
  EXPECT_TRUE(Messages().Contains("CAsGradedGrainsInt::SetOutFill error: 0"));
  Messages().Clear();
  gen.SetOutFill(static_cast<OutFill>(9));
  EXPECT_EQ(gen.GetOutFill(), 9);
}

// One true coin settles the fill mode, and one the shape; a false coin calls for a second. So a
// row takes 7 to 9 draws: four leading values, two to four coins and the density.
TEST(GradedGrainsInt, RandomizeDrawsCoinsThenDensityByMeanSize) {
  struct Case {
    std::vector<int> raw;  // dropped, start, end, var, coins..., density
    OutFill fill;
    SimShape shape;
    unsigned density;
    std::uint64_t draws;
  };
  // A mean size below 0.0025 (raw 0: 0.001) draws the density from 1..15
  // unless the shapes are only outlined.
  const Case cases[] = {
      {{1, 0, 0, 0, kTrue, kTrue, 32767}, OF_OUTLINED_AND_FILLED, SS_DIAMOND, 15, 7},
      {{1, 0, 0, 0, kFalse, kTrue, kFalse, kTrue, 32767}, OF_OUTLINED, SS_SQUARE, 100, 9},
      {{1, 0, 0, 0, kFalse, kFalse, kFalse, kFalse, 32767}, OF_FILLED, SS_DISK, 15, 9},
      {{1, 32767, 0, 0, kTrue, kTrue, 32767}, OF_OUTLINED_AND_FILLED, SS_DIAMOND, 100, 7},
  };
  // In row two the coins false, true give OF_OUTLINED and the next false, true SS_SQUARE. Its mean
  // size is only 0.001, yet raw 32767 gives 100, as outlined shapes keep the full density range.
  // Row four has the mean (0.04 + 0.001) / 2 = 0.0205, above the limit, and reaches 100 too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draws);
    CAsGradedGrainsInt gen;
    RandomTestHooks::QueueRawDraws(c.raw);
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), c.draws);
    EXPECT_EQ(gen.GetOutFill(), c.fill);
    EXPECT_EQ(gen.GetShape(), c.shape);
    EXPECT_EQ(gen.GetDensity(), c.density);
  }
  CAsGradedGrainsInt gen;
  RandomTestHooks::QueueRawDraws({1, 32767, 0, 32767});
  gen.Randomize();
  EXPECT_DOUBLE_EQ(gen.GetStartGrainSize(), 0.04);
  EXPECT_DOUBLE_EQ(gen.GetEndGrainSize(), 0.001);
  EXPECT_DOUBLE_EQ(gen.GetGrainVar(), 0.5);
  RandomTestHooks::ClearQueuedDraws();
}

// The sizes are 1/64 and 3/64, so their mean is exact in binary and rounding cannot upset the
// truncation. Length 1 gives 32 x 0.5 = 16 grains.
TEST(GradedGrainsInt, GrainCountsHaveAFloorOfOne) {
  CAsGradedGrainsInt gen;
  gen.SetStartGrainSize(0.015625);
  gen.SetEndGrainSize(0.046875);  // mean 1/32
  gen.SetDensity(50);
  EXPECT_EQ(gen.GetNumGrainsAlongLength(1), 16u);
  EXPECT_EQ(gen.GetNumGrainsAlongLength(0.1), 1u);  // 1.6 truncated
  EXPECT_EQ(gen.GetNumGrainsAlongLength(0.05), 1u);  // 0.8: the floor
  EXPECT_EQ(gen.GetNumGrainsAlongLength(0), 1u);
  // 0.75 over the squared mean is 0.75 x 1024 = 768; at density 50 a sixth of that is expected.
  EXPECT_EQ(gen.GetNumGrainsInArea(0.75), 128u);
  EXPECT_EQ(gen.GetNumGrainsInArea(0), 1u);
}

TEST(CAsGradedGrainsIntLiner, GrainsRunFromStartToEndOrOneSitsInTheMiddle) {
  CAsGradedGrainsInt gen;
  gen.SetStartGrainSize(0.02);
  gen.SetEndGrainSize(0.04);  // mean 0.03, half-sizes 0.01 .. 0.02
  gen.SetDensity(30);
  gen.SetShape(SS_DISK);
  CTolvanePalette pal = MakePalette(0);
  const CColor c3 = pal.GetIndexedColorNoVar(3);
  const CColor c4 = pal.GetIndexedColorNoVar(4);
  // Length 0.5: 0.5 / 0.03 x 0.3 = 5 grains.
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  Recorder rec;
  // Two colours at three draws each. The count does not grow with the grains, since the end
  // colours are fetched once and blended in between.
  EXPECT_EQ(DrawsOf([&] { CAsGradedGrainsIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 6u);
  auto disks = rec.Named("Ellipse");
  ASSERT_EQ(disks.size(), 5u);
  EXPECT_EQ(disks.front().args, (std::vector<long long>{24, 51, 26, 49}));
  EXPECT_EQ(disks.back().args, (std::vector<long long>{73, 52, 77, 48}));
  auto brushes = rec.Colours("Brush");
  EXPECT_EQ(brushes.front(), Ref(c3));
  // Each grain leaves two brush entries, the first being its fill colour, so the last grain's
  // colour stands second from the end.
  EXPECT_EQ(brushes[brushes.size() - 2], Ref(c4));

  // Length 0.1: below 2 grains: one at the midpoint, mean size, mid colour.
  CGLine shortLine(CVec(0, 0, 0), CVec(0.1, 0, 0));
  Recorder one;
  CAsGradedGrainsIntLiner(&one.dest, &shortLine, &pal, &kDevice, &gen);
  disks = one.Named("Ellipse");
  ASSERT_EQ(disks.size(), 1u);
  EXPECT_EQ(disks[0].args, (std::vector<long long>{53, 51, 56, 48}));
  EXPECT_EQ(one.Colours("Brush").front(), Ref(BlendColors(c3, c4, 0.5)));
}

TEST(CAsGradedGrainsIntLiner, GrainShapes) {
  struct Case {
    SimShape shape;
    const char* call;
    std::vector<long long> firstArgs;
  };
  // Half-size 0.1 about (0, 0): a diamond's corners on the axes, a square's
  // on the diagonals.
  const Case cases[] = {
      {SS_DIAMOND, "Polygon", {60, 50, 49, 40, 40, 50, 50, 60}},
      {static_cast<SimShape>(3), "Polygon", {60, 50, 49, 40, 40, 50, 50, 60}},
      {SS_SQUARE, "Polygon", {57, 42, 42, 42, 42, 57, 57, 57}},
      {SS_DISK, "Ellipse", {40, 60, 60, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    CAsGradedGrainsInt gen;
    gen.SetShape(c.shape);
    Recorder rec;
    gen.DrawGradedGrain(&rec.dest, CVec(0, 0, 0), 0.1, g_ColorBlack, kDevice);
    ASSERT_EQ(rec.Count(c.call), 1u);
    EXPECT_EQ(rec.Named(c.call)[0].args, c.firstArgs);
  }
}

// On a closed outline the grading has to meet itself, so it runs from start to end over the first
// half and back over the second. Grain i of n is the twin of grain n - i, and the largest grains
// lie near n / 2.
TEST(CAsGradedGrainsIntOutliner, GrainsAtTAndOneMinusTMatchAndOutFillDecides) {
  CAsGradedGrainsInt gen;
  gen.SetStartGrainSize(0.01);
  gen.SetEndGrainSize(0.05);
  gen.SetDensity(100);
  gen.SetShape(SS_DISK);
  CTolvanePalette pal = MakePalette(0);
  const CGEllipse circle(CVec(0, 0, 0), 0.3, 0.3);
  const CShape ring = CShape::CShapeFromEllipse(circle, 40);
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CAsGradedGrainsIntOutliner(&rec.dest, &ring, &pal, &kDevice, &gen); }), 6u);
  const auto disks = rec.Named("Ellipse");
  const auto brushes = rec.Colours("Brush");
  const std::size_t n = disks.size();
  ASSERT_GT(n, 10u);
  auto diameter = [&](std::size_t i) { return disks[i].args[2] - disks[i].args[0]; };
  // Grain 0 has no twin, as index n is past the end. Twins may differ by one pixel, since each is
  // cut to the pixel grid at its own place.
  for (std::size_t i = 1; i < n / 2; ++i) {
    EXPECT_NEAR(diameter(i), diameter(n - i), 1) << i;
    EXPECT_EQ(brushes[2 * i], brushes[2 * (n - i)]) << i;
  }
  EXPECT_LT(diameter(0), diameter(n / 2));

  // Ellipses: the filler then the outliner, each by the fill mode.
  struct Case {
    OutFill fill;
    bool inside;
    bool ring;
  };
  for (const Case& c : {Case{OF_OUTLINED, false, true}, Case{OF_FILLED, true, false},
                        Case{OF_OUTLINED_AND_FILLED, true, true}, Case{static_cast<OutFill>(4), false, false}}) {
    SCOPED_TRACE(c.fill);
    gen.SetOutFill(c.fill);
    Recorder both;
    const std::uint64_t draws =
        DrawsOf([&] { CAsGradedGrainsIntEllipser(&both.dest, &circle, &pal, &kDevice, &gen); });
    const std::size_t grains = both.Count("Ellipse");
    const std::size_t ringGrains = c.ring ? n : 0;
    // The two count checks work together: for OF_OUTLINED they leave exactly n grains, for mode 4
    // exactly none, and with both parts on they demand more than n.
    EXPECT_EQ(grains > ringGrains, c.inside);
    EXPECT_GE(grains, ringGrains);
    // A ring costs six draws for its colours; only the filler's jitter takes the count past that.
    // When neither part is drawn, no colour is fetched either.
    EXPECT_EQ(draws > 6u, c.inside);
    EXPECT_EQ(draws == 0u, !c.inside && !c.ring);
  }
}

TEST(CAsGradedGrainsIntFiller, GrainsGradeOutwardsFromTheCentreOfGravity) {
  CAsGradedGrainsInt gen;
  gen.SetOutFill(OF_FILLED);
  gen.SetStartGrainSize(0.01);
  gen.SetEndGrainSize(0.05);
  gen.SetShape(SS_DISK);
  CTolvanePalette pal = MakePalette(0);
  const double kXy[4][2] = {{-0.3, -0.3}, {0.3, -0.3}, {0.3, 0.3}, {-0.3, 0.3}};
  const CShape square = CShape::CShapeFromVex(kXy, 4, nullptr);
  Recorder rec;
  CAsGradedGrainsIntFiller(&rec.dest, &square, &pal, &kDevice, &gen);
  const auto disks = rec.Named("Ellipse");
  ASSERT_GT(disks.size(), 4u);
  // The grain nearest the centre is the smallest, the farthest the largest.
  long long smallest = 1000, largest = 0, nearest = 0, farthest = 0;
  double nearD = 1e9, farD = -1;
  for (const DcCall& d : disks) {
    const double cx = (d.args[0] + d.args[2]) / 2.0 - 50;
    const double cy = (d.args[1] + d.args[3]) / 2.0 - 50;
    // The square is centred on the origin, which the device puts at pixel 50, so cx and cy are
    // offsets from its centre of gravity. The squared distance orders the grains just as the
    // distance would; on a tie the first one drawn is kept.
    const double dist = cx * cx + cy * cy;
    const long long size = d.args[2] - d.args[0];
    smallest = std::min(smallest, size);
    largest = std::max(largest, size);
    if (dist < nearD) nearD = dist, nearest = size;
    if (dist > farD) farD = dist, farthest = size;
  }
  EXPECT_EQ(nearest, smallest);
  EXPECT_EQ(farthest, largest);
  EXPECT_LT(smallest, largest);
}

// The middle grain of a line has half the mean size as its half-size, a point's grain the whole
// mean: (0.02 + 0.06) / 2 = 0.04. Its colour lies halfway between parts 1 and 2, the fill colours,
// and not between the outline colours that lines use.
TEST(CAsGradedGrainsIntPointer, APointsGrainIsTwiceTheMiddleGrainOfALine) {
  CAsGradedGrainsInt gen;
  gen.SetShape(SS_DISK);
  gen.SetOutFill(static_cast<OutFill>(4));  // not consulted
  gen.SetStartGrainSize(0.02);
  gen.SetEndGrainSize(0.06);
  CTolvanePalette pal = MakePalette(0);
  CGPoint point(CVec(0, 0, 0));
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CAsGradedGrainsIntPointer(&rec.dest, &point, &pal, &kDevice, &gen); }), 6u);
  // Half-size 0.04 (the mean): 8 pixels across.
  ASSERT_EQ(rec.Count("Ellipse"), 1u);
  EXPECT_EQ(rec.Named("Ellipse")[0].args, (std::vector<long long>{46, 53, 53, 46}));
  EXPECT_EQ(rec.Colours("Brush").front(),
            Ref(BlendColors(pal.GetIndexedColorNoVar(1), pal.GetIndexedColorNoVar(2), 0.5)));
}

TEST(GradedGrainsInt, PresetsRoundTripAndAbsurdValuesAreGuarded) {
  CAsGradedGrainsInt gen;
  gen.SetShape(SS_SQUARE);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_iDensity=50\n"
            "m_StartGrainSize=    0.025500000000000002\n"
            "m_EndGrainSize=    0.025500000000000002\n"
            "m_GrainVar=          0.250000000000\n"
            "m_eOutFill=3\n"
            "m_eShape=1\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(17, text)), text);
  struct Case {
    const char* text;
    unsigned density;
    double size;
  };
  // Values outside the guards take the defaults.
  for (const Case& c : {Case{"m_iDensity=0\nm_StartGrainSize=0\nm_EndGrainSize=-1\n", 50, 0.0255},
                        Case{"m_iDensity=4294967295\nm_StartGrainSize=1e300\nm_EndGrainSize=nan\n", 50, 0.0255}}) {
    SCOPED_TRACE(c.text);
    auto loaded = LoadGen(17, c.text);
    const auto& g = static_cast<const CAsGradedGrainsInt&>(*loaded);
    EXPECT_EQ(g.GetDensity(), c.density);
    EXPECT_DOUBLE_EQ(g.GetStartGrainSize(), c.size);
  }
}

// A callback is handed its generator by the caller, so it has to check the type before it reads
// any grain setting from it.
TEST(GradedGrainsInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  CBreakupInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAsGradedGrainsIntOutliner, "Bad pointer in CAsGradedGrainsIntOutliner()"},
                         {&CAsGradedGrainsIntFiller, "Bad pointer in CAsGradedGrainsIntFiller()"},
                         {&CAsGradedGrainsIntLiner, "Bad pointer in CAsGradedGrainsIntLiner()", &prims.line},
                         {&CAsGradedGrainsIntPointer, "Bad pointer in CAsGradedGrainsIntPointer()", &prims.point},
                         {&CAsGradedGrainsIntEllipser, "Bad pointer in CAsGradedGrainsIntEllipser()",
                          &prims.ellipse}});
}

// The first hash is taken before randomising on build is switched off, so it depends on Randomize
// too; the later ones depend on the settings as they stand.
TEST(GradedGrainsInt, PicturesAndCallbacksArePinned) {
  CAsGradedGrainsInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 7995776061746179586ull);
  // The grain variation takes no part in the drawing.
  gen.m_bRandomizeOnBuild = false;
  const std::uint64_t fixed = PictureHash(gen, 12, 7);
  EXPECT_EQ(fixed, 8230162269386077612ull);
  gen.SetGrainVar(0.4);
  EXPECT_EQ(PictureHash(gen, 12, 7), fixed);
  const FixedPrims prims;
  // The pentagon's 106 draws are 50 lattice cells x 2 plus 6 for two colours. The ellipse's 48 are
  // 18 cells x 2 plus 6 from the filler, then 6 from the outliner, because the default fill mode
  // draws both.
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAsGradedGrainsIntOutliner, &prims.pentagon, 6, 115, 10632749709478763576ull},
      // The lattice's jitter (two draws a cell), then two colours.
      {"Filler", &CAsGradedGrainsIntFiller, &prims.pentagon, 106, 170, 8298416681344200033ull},
      {"Liner", &CAsGradedGrainsIntLiner, &prims.line, 6, 70, 8703749445427748077ull},
      {"Pointer", &CAsGradedGrainsIntPointer, &prims.point, 6, 5, 11370104544181293694ull},
      {"Ellipser", &CAsGradedGrainsIntEllipser, &prims.ellipse, 48, 155, 6906616595279840320ull},
  });
}
