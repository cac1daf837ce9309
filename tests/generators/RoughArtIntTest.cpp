#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "InterpTestKit.h"
#include "LayoutTestKit.h"
#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "generators/interps/OstrevantInt.h"
#include "generators/interps/RoughArtInt.h"

using namespace interp_test;

namespace {

CShape RoughArtSquare(double half) {
  const double xy[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

// Every orientation fixed, so no polygon draws an angle.
void FixAllAngles(CRoughArtInt& gen) {
  gen.SetFillAngOrient(AO_FIXED);
  gen.SetLineAngOrient(AO_FIXED);
  gen.SetDotAngOrient(AO_FIXED);
}

}  // namespace

TEST(RoughArtInt, DefaultsPartsCallbacksAndKeywords) {
  CRoughArtInt gen;
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.055);
  EXPECT_DOUBLE_EQ(gen.GetFillRadius(), 0.055);
  EXPECT_DOUBLE_EQ(gen.GetDotSize(), 0.055);
  EXPECT_EQ(gen.GetDotNumSides(), 13u);
  EXPECT_EQ(gen.GetFillNumSides(), 13u);
  EXPECT_EQ(gen.GetLineNumSides(), 13u);
  EXPECT_EQ(gen.GetFillAngDegs(), 0);
  EXPECT_EQ(gen.GetFillAngOrient(), AO_RANDOM);
  EXPECT_EQ(gen.GetLineAngOrient(), AO_RANDOM);
  EXPECT_EQ(gen.GetDotAngOrient(), AO_RANDOM);
  EXPECT_EQ(gen.GetIntId(), 28);

  const char* parts[] = {"Background",        "Top Fill Color", "Bottom Fill Color", "Top Line Color",
                         "Bottom Line Color", "Top Dot Color",  "Bottom Dot Color"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 7u);
  for (unsigned i = 0; i < 7; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " polygon, graded, shaded, regular polygon,");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CRoughArtIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CRoughArtIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CRoughArtIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CRoughArtIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CRoughArtIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(RoughArtInt, OnlyTheTwoSizesAreClamped) {
  CRoughArtInt gen;
  gen.SetLineWidth(0.2);
  gen.SetFillRadius(-1);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.1);
  EXPECT_DOUBLE_EQ(gen.GetFillRadius(), 0.01);
  gen.SetDotSize(0.3);
  gen.SetDotNumSides(40);
  gen.SetFillAngDegs(500);
  gen.SetLineAngOrient(static_cast<AngOrient>(7));
  EXPECT_DOUBLE_EQ(gen.GetDotSize(), 0.3);
  EXPECT_EQ(gen.GetDotNumSides(), 40u);
  EXPECT_DOUBLE_EQ(gen.GetFillAngDegs(), 500);
  EXPECT_EQ(gen.GetLineAngOrient(), 7);
}

TEST(RoughArtInt, RandomizeDrawsEachMemberInOrder) {
  CRoughArtInt gen;
  // Dropped; line, fill, dot sizes; fill, line, dot degrees; three
  // orientations; dot, fill, line sides.
  RandomTestHooks::QueueRawDraws({5, 0, 32767, 16383, 0, 32767, 16383, 0, 16383, 32767, 0, 16383, 32767});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 13u);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetFillRadius(), 0.1);
  EXPECT_DOUBLE_EQ(gen.GetDotSize(), 0.01 + 0.09 * 16383 / 32767.0);
  EXPECT_DOUBLE_EQ(gen.GetFillAngDegs(), -180);
  EXPECT_DOUBLE_EQ(gen.GetLineAngDegs(), 180);
  EXPECT_DOUBLE_EQ(gen.GetDotAngDegs(), -180 + 360 * 16383 / 32767.0);
  EXPECT_EQ(gen.GetFillAngOrient(), AO_RANDOM);
  EXPECT_EQ(gen.GetLineAngOrient(), AO_FOLLOWS_FORM);
  EXPECT_EQ(gen.GetDotAngOrient(), AO_FIXED);
  EXPECT_EQ(gen.GetDotNumSides(), 3u);
  EXPECT_EQ(gen.GetFillNumSides(), 4u);
  EXPECT_EQ(gen.GetLineNumSides(), 6u);
}

TEST(RoughArtInt, PresetKeepsTheDotSizeAfterTheElevenMembers) {
  CRoughArtInt gen;
  gen.SetFillRadius(0.02);
  gen.SetLineAngOrient(AO_FIXED);
  gen.SetDotAngDegs(-45);
  gen.SetFillNumSides(4);
  gen.SetDotSize(0.07);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_FillRadius=          0.020000000000\n"
            "m_LineWidth=          0.055000000000\n"
            "m_eFillAngOrient=0\n"
            "m_eLineAngOrient=2\n"
            "m_eDotAngOrient=0\n"
            "m_FillAngDegs=          0.000000000000\n"
            "m_LineAngDegs=          0.000000000000\n"
            "m_DotAngDegs=        -45.000000000000\n"
            "m_iDotNumSides=13\n"
            "m_iFillNumSides=4\n"
            "m_iLineNumSides=13\n"
            "m_DotSize=          0.070000000000\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(28, text)), text);

  // A preset written without the dot size loads silently with the first
  // dot size, as a preset is read into a new generator.
  const std::string old = text.substr(0, text.find("m_DotSize"));
  CRoughArtInt loaded;
  loaded.SetDotSize(0.09);
  EXPECT_EQ(LoadPresetAndLog(loaded, old).find("m_DotSize"), std::string::npos);
  EXPECT_TRUE(Messages().Requests().empty());
  EXPECT_DOUBLE_EQ(loaded.GetDotSize(), CRoughArtInt().GetDotSize());
  EXPECT_DOUBLE_EQ(loaded.GetFillRadius(), 0.02);

  // A null file is left alone both ways.
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
}

TEST(RoughArtInt, RandomizedPresetsLoadUnchanged) {
  for (int seed = 1; seed <= 40; ++seed) {
    CRoughArtInt gen;
    if (seed <= 2) {
      RandomTestHooks::QueueRawDraws(std::vector<int>(13, seed == 1 ? 0 : 32767));
    } else {
      SeedRandom(static_cast<std::uint32_t>(seed));
    }
    gen.Randomize();
    const std::string text = PresetTextOf(gen);
    CRoughArtInt loaded;
    EXPECT_EQ(LoadPresetAndLog(loaded, text).find("Preset value"), std::string::npos) << text;
    EXPECT_EQ(PresetTextOf(loaded), text);
  }
}

TEST(RoughArtInt, AbsurdPresetValuesAreGuarded) {
  struct Case {
    const char* value;
    double size;
    unsigned sides;
  };
  // Sizes outside what the dialog and Randomize give, 0.01..0.1, and side
  // counts outside 3..24 take the defaults.
  for (const Case& c : {Case{"0", 0.055, 13}, Case{"-1", 0.055, 13}, Case{"4294967295", 0.055, 13},
                        Case{"nan", 0.055, 13}, Case{"1e300", 0.055, 13}, Case{"0.3", 0.055, 13},
                        Case{"0.1", 0.1, 13}, Case{"0.01", 0.01, 13}, Case{"24", 0.055, 24}, Case{"3", 0.055, 3}}) {
    SCOPED_TRACE(c.value);
    const std::string v = c.value;
    const std::string text = "m_FillRadius=" + v + "\nm_LineWidth=" + v + "\nm_DotSize=" + v +
                             "\nm_iDotNumSides=" + v + "\nm_iFillNumSides=" + v + "\nm_iLineNumSides=" + v + "\n";
    auto gen = LoadGen(28, text);
    const auto& g = static_cast<const CRoughArtInt&>(*gen);
    EXPECT_DOUBLE_EQ(g.GetFillRadius(), c.size);
    EXPECT_DOUBLE_EQ(g.GetLineWidth(), c.size);
    EXPECT_DOUBLE_EQ(g.GetDotSize(), c.size);
    EXPECT_EQ(g.GetDotNumSides(), c.sides);
    EXPECT_EQ(g.GetFillNumSides(), c.sides);
    EXPECT_EQ(g.GetLineNumSides(), c.sides);
  }
  // Below the dialog's least, the fill pitch as the other sizes.
  auto gen = LoadGen(28, "m_FillRadius=0.005\nm_LineWidth=0.005\n");
  EXPECT_DOUBLE_EQ(static_cast<const CRoughArtInt&>(*gen).GetFillRadius(), 0.055);
  EXPECT_DOUBLE_EQ(static_cast<const CRoughArtInt&>(*gen).GetLineWidth(), 0.055);
  Messages().Clear();
}

TEST(RoughArtIntLiner, RowsOfPolygonsEndToEndWithTheirDraws) {
  CRoughArtInt gen;
  CTolvanePalette pal = MakePalette(0);
  struct Case {
    double x1;
    AngOrient orient;
    std::size_t polygons;
  };
  // 0.5 long over 0.055: 9 pieces + 3; a short line: 2 + 3.
  for (const Case& c : {Case{0.25, AO_RANDOM, 12}, Case{0.25, AO_FIXED, 12}, Case{-0.2, AO_RANDOM, 5}}) {
    SCOPED_TRACE(c.polygons);
    gen.SetLineAngOrient(c.orient);
    CGLine line(CVec(-0.25, 0, 0), CVec(c.x1, 0, 0));
    Recorder rec;
    const std::uint64_t perPolygon = c.orient == AO_RANDOM ? 7 : 6;
    EXPECT_EQ(DrawsOf([&] { CRoughArtIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), perPolygon * c.polygons);
    ASSERT_EQ(rec.Count("GradientFill"), c.polygons);
  }
  // Fixed at 0 degrees, every 13-gon is the same upright one: the first
  // centred on the start (device x 25), the last on the end (x 75).
  gen.SetLineAngOrient(AO_FIXED);
  gen.SetLineWidth(0.1);
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  Recorder rec;
  CRoughArtIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
  const auto clips = rec.Named("ClipToPolygon");
  ASSERT_EQ(clips.size(), 8u);
  EXPECT_EQ(clips.front().args.size(), 26u);
  EXPECT_EQ(clips.front().args[0], 30);  // (0.5 x 0.1) to the right of x 25
  EXPECT_EQ(clips.front().args[1], 50);
  EXPECT_EQ(clips.back().args[0], 80);
}

TEST(RoughArtIntOutliner, PolygonsGoRoundWithoutRepeatingTheStart) {
  CRoughArtInt gen;
  FixAllAngles(gen);
  gen.SetLineNumSides(4);
  CTolvanePalette pal = MakePalette(0);
  struct Case {
    double half;
    std::size_t polygons;
  };
  // A square of side 0.4 (length 1.6): 29 pieces + 2 = 31 points, 30
  // polygons; a tiny one: 2 + 2 = 4 points, 3 polygons.
  for (const Case& c : {Case{0.2, 30}, Case{0.001, 3}}) {
    CShape sq = RoughArtSquare(c.half);
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { CRoughArtIntOutliner(&rec.dest, &sq, &pal, &kDevice, &gen); }), 6 * c.polygons);
    EXPECT_EQ(rec.Count("GradientFill"), c.polygons);
  }
  // Following the form, a square's corner points towards the centre.
  gen.SetLineAngOrient(AO_FOLLOWS_FORM);
  CShape sq = RoughArtSquare(0.2);
  Recorder rec;
  CRoughArtIntOutliner(&rec.dest, &sq, &pal, &kDevice, &gen);
  const auto first = rec.Named("ClipToPolygon").front().args;
  // The first polygon stands on the corner (-0.2, -0.2), device (30, 70); its
  // first vertex lies 0.0275 towards the centre: device (31.9, 68.1).
  EXPECT_EQ(first[0], 31);
  EXPECT_EQ(first[1], 68);
}

TEST(RoughArtIntFiller, GridOfThreeTilesPerPolygonWithTwoJitterDrawsEach) {
  CRoughArtInt gen;
  CTolvanePalette pal = MakePalette(0);
  // A square 0.5 wide: 3 x (9 + 1) = 30 tiles each way, 1800 jitter draws;
  // every drawn polygon adds two colours and, at random angles, one more.
  CShape sq = RoughArtSquare(0.25);
  for (AngOrient o : {AO_RANDOM, AO_FOLLOWS_FORM}) {
    gen.SetFillAngOrient(o);
    Recorder rec;
    const std::uint64_t draws = DrawsOf([&] { CRoughArtIntFiller(&rec.dest, &sq, &pal, &kDevice, &gen); });
    const std::uint64_t polygons = rec.Count("GradientFill");
    EXPECT_GT(polygons, 700u);
    EXPECT_LT(polygons, 900u);
    EXPECT_EQ(draws, 1800 + polygons * (o == AO_RANDOM ? 7 : 6));
  }
  // A thin triangle: the tiles outside it draw nothing but still jitter.
  const double tri[3][2] = {{-0.25, -0.25}, {0.25, -0.25}, {-0.25, -0.2}};
  CShape thin = CShape::CShapeFromVex(tri, 3, nullptr);
  gen.SetFillAngOrient(AO_FIXED);
  Recorder rec;
  const std::uint64_t draws = DrawsOf([&] { CRoughArtIntFiller(&rec.dest, &thin, &pal, &kDevice, &gen); });
  // 30 columns x 3 rows of tiles.
  EXPECT_EQ(draws, 180 + 6 * rec.Count("GradientFill"));
  EXPECT_LT(rec.Count("GradientFill"), 40u);
}

TEST(RoughArtIntFiller, AShapeWiderThanTheGridAllowsTakesTheGridsMostTiles) {
  CRoughArtInt gen;
  FixAllAngles(gen);
  gen.SetFillRadius(0.01);
  CTolvanePalette pal = MakePalette(0);
  // 2 wide and 0.01 high: 3 x 201 = 603 columns asked for, 400 made; 6 rows.
  const double band[4][2] = {{-1, -0.005}, {1, -0.005}, {1, 0.005}, {-1, 0.005}};
  CShape wide = CShape::CShapeFromVex(band, 4, nullptr);
  Recorder rec;
  const std::uint64_t draws = DrawsOf([&] { CRoughArtIntFiller(&rec.dest, &wide, &pal, &kDevice, &gen); });
  // Polygons of one pixel paint nothing; each still takes its six draws.
  ASSERT_GT(draws, 2u * 400 * 6);
  EXPECT_EQ((draws - 2 * 400 * 6) % 6, 0u);
  EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
  EXPECT_TRUE(Messages().Requests().empty());
}

TEST(RoughArtInt, PointsAndEllipses) {
  CRoughArtInt gen;
  CTolvanePalette pal = MakePalette(0);
  // A point: one polygon of the dot size; following the form it turns by
  // the direction from the origin.
  gen.SetDotAngOrient(AO_FOLLOWS_FORM);
  gen.SetDotAngDegs(90);
  gen.SetDotNumSides(4);
  gen.SetDotSize(0.2);
  CGPoint point(CVec(0.2, 0, 0));
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CRoughArtIntPointer(&rec.dest, &point, &pal, &kDevice, &gen); }), 6u);
  const auto clip = rec.Named("ClipToPolygon");
  ASSERT_EQ(clip.size(), 1u);
  // RoughArtSquare of radius 0.1 about (0.2, 0) turned by 90 degrees: first vertex
  // straight up, device (70, 40).
  EXPECT_NEAR(clip[0].args[0], 70, 1);
  EXPECT_NEAR(clip[0].args[1], 40, 1);

  // An ellipse is filled as its 36-point outline; it gets no ring.
  FixAllAngles(gen);
  CGEllipse ellipse(CVec(0, 0, 0), 0.25, 0.25);
  CShape outline = CShape::CShapeFromEllipse(ellipse, 36);
  Recorder viaEllipse;
  Recorder viaFiller;
  SeedRandom(3);
  CRoughArtIntEllipser(&viaEllipse.dest, &ellipse, &pal, &kDevice, &gen);
  SeedRandom(3);
  CRoughArtIntFiller(&viaFiller.dest, &outline, &pal, &kDevice, &gen);
  EXPECT_EQ(viaEllipse.dc.Log(), viaFiller.dc.Log());
  EXPECT_GT(viaEllipse.Count("GradientFill"), 500u);
}

// An orientation no list gives reads from a preset as the default, random:
// one more draw, for the angle, and no error.
TEST(RoughArtInt, AnOrientationFromABadPresetReadsAsTheDefault) {
  auto gen = LoadGen(28, "m_eDotAngOrient=9\nm_iDotNumSides=4\nm_DotSize=0.1\n");
  EXPECT_EQ(static_cast<const CRoughArtInt&>(*gen).GetDotAngOrient(), AO_RANDOM);
  CTolvanePalette pal = MakePalette(0);
  CGPoint point(CVec(0, 0, 0));
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CRoughArtIntPointer(&rec.dest, &point, &pal, &kDevice, gen.get()); }), 7u);
  EXPECT_FALSE(g_Logger.IsErrorPending());
  Messages().Clear();
}

TEST(RoughArtInt, AbortStopsRowsAndFills) {
  CRoughArtInt gen;
  CTolvanePalette pal = MakePalette(0);
  CShape sq = RoughArtSquare(0.25);
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  Recorder rec;
  g_bAbort = true;
  CRoughArtIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
  CRoughArtIntOutliner(&rec.dest, &sq, &pal, &kDevice, &gen);
  CRoughArtIntFiller(&rec.dest, &sq, &pal, &kDevice, &gen);
  g_bAbort = false;
  EXPECT_EQ(rec.Count("GradientFill"), 3u);
}

TEST(RoughArtInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  COstrevantInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CRoughArtIntOutliner, "Bad pointer in CRoughArtIntOutliner()"},
                         {&CRoughArtIntFiller, "Bad pointer in CRoughArtIntFiller()"},
                         {&CRoughArtIntLiner, "Bad pointer in CRoughArtIntLiner()", &prims.line},
                         {&CRoughArtIntPointer, "Bad pointer in CRoughArtIntPointer()", &prims.point},
                         {&CRoughArtIntEllipser, "Bad pointer in CRoughArtIntEllipser()", &prims.ellipse}});
}

TEST(RoughArtInt, RecordedCallsOfEachCallbackArePinned) {
  CRoughArtInt gen;
  gen.SetLineAngOrient(AO_FOLLOWS_FORM);
  gen.SetLineAngDegs(30);
  gen.SetLineNumSides(5);
  gen.SetFillNumSides(6);
  gen.SetDotNumSides(3);
  const FixedPrims prims;
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CRoughArtIntOutliner, &prims.pentagon, 132, 66, 14374657557034948473ull},
      {"Filler", &CRoughArtIntFiller, &prims.pentagon, 2989, 903, 9722362118766238877ull},
      {"Liner", &CRoughArtIntLiner, &prims.line, 96, 48, 5793828121268572831ull},
      {"Pointer", &CRoughArtIntPointer, &prims.point, 7, 3, 4012729869920645306ull},
      {"Ellipser", &CRoughArtIntEllipser, &prims.ellipse, 1587, 495, 12059091509001779811ull},
  });
}

TEST(RoughArtInt, PictureOfTheFixedFormIsPinned) {
  CRoughArtInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 12477057085023448409ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 9005968862762124914ull);
}
