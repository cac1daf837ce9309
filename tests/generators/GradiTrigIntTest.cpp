/*
 * Checks a generator that places pairs of gradient-shaded triangles along lines, across outlines
 * and on points. The callback tests compare two recordings made from the same seed: one by the
 * callback, one by a loop that fetches the colours and draws each pair at a place worked out in
 * the test. The pair itself is checked separately against triangles painted directly with a
 * gradient brush, and its corners against coordinates. Draw counts tie these levels together, as a
 * pair costs 15 draws for colours, 12 more with wobble and 1 more with random shading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/Constants.h"
#include "generators/interps/EssDiskInt.h"
#include "generators/interps/GradiTrigInt.h"
#include "foundation/AppServices.h"
#include "render/Brushes.h"

using namespace interp_test;

namespace {

// The setters clamp, so callers must stay within their limits (sizes 0.01 to 0.15, outline up to
// 0.01, offset up to 1.5 either way); otherwise the tests' worked numbers would not be the ones
// drawn.
CGradiTrigInt GradiTrigGen(double length, double width, double outline, double offset, double wobble, GradShad shading) {
  CGradiTrigInt gen;
  gen.SetLength(length);
  gen.SetWidth(width);
  gen.SetOutlineWidth(outline);
  gen.SetCenterYOffset(offset);
  gen.SetSizeWobble(wobble);
  gen.SetGradShad(shading);
  return gen;
}

// The log of the pairs a callback should draw: per place, the colours of
// the given parts fetched in the order outline, B2, B1, A2, A1 from the
// same stream, then the pair itself.
struct Place {
  CVec at;
  // In radians, counterclockwise: g_HalfPi carries the top corner to the left.
  double angle;
};

// The palette varies its colours, so a fetch in another order would give other colours. The seed
// is set after the palette is made, as in CallbackLog, so that both streams start at the first
// fetch. Since the pair is drawn by DrawGradientTrianglePair itself, this log can prove places,
// angles and colours, but not how a pair should look.
std::string ExpectedLog(const CGradiTrigInt& gen, const CGradiTrigInt::PairColours& parts,
                        const std::vector<Place>& places, int seed) {
  CTolvanePalette pal = MakePalette(0.4);
  Recorder rec;
  SeedRandom(seed);
  for (const Place& p : places) {
    // Each fetch has its own statement because C++ does not fix the order in which call arguments
    // are evaluated, and here that order decides the colours.
    const CColor outline = pal.GetIndexedColor(parts.outline);
    const CColor b2 = pal.GetIndexedColor(parts.b2);
    const CColor b1 = pal.GetIndexedColor(parts.b1);
    const CColor a2 = pal.GetIndexedColor(parts.a2);
    const CColor a1 = pal.GetIndexedColor(parts.a1);
    DrawGradientTrianglePair(&rec.dest, p.at, p.angle, gen, a1, a2, b1, b2, outline, kDevice);
  }
  return rec.dc.Log();
}

std::string CallbackLog(InterpCallbackFn cb, const CGrafPrim& prim, const CGradiTrigInt& gen, int seed,
                        std::uint64_t* draws = nullptr) {
  CTolvanePalette pal = MakePalette(0.4);
  Recorder rec;
  SeedRandom(seed);
  const std::uint64_t n = DrawsOf([&] { cb(&rec.dest, &prim, &pal, &kDevice, &gen); });
  if (draws != nullptr) *draws = n;
  return rec.dc.Log();
}

// Leaves z out of the comparison; the tolerance covers the rounding of sines and cosines.
void ExpectNear(const CVec& got, double x, double y) {
  EXPECT_NEAR(got.x, x, 1e-12);
  EXPECT_NEAR(got.y, y, 1e-12);
}

}  // namespace

TEST(GradiTrigInt, DefaultsPartsCallbacksAndKeywords) {
  CGradiTrigInt gen;
  EXPECT_DOUBLE_EQ(gen.GetLength(), 0.08);
  EXPECT_DOUBLE_EQ(gen.GetWidth(), 0.08);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetCenterYOffset(), 0);
  EXPECT_DOUBLE_EQ(gen.GetSizeWobble(), 0.5);
  EXPECT_EQ(gen.GetGradShad(), GS_RANDOM);
  EXPECT_EQ(gen.GetIntId(), 33);

  // The outline colours stand last, at 13 to 15, apart from the triangle colours of lines (1 to
  // 4), shapes (5 to 8) and points (9 to 12).
  const char* parts[] = {"Background",
                         "Line Triangle A Color1",
                         "Line Triangle A Color2",
                         "Line Triangle B Color1",
                         "Line Triangle B Color2",
                         "Shape Triangle A Color1",
                         "Shape Triangle A Color2",
                         "Shape Triangle B Color1",
                         "Shape Triangle B Color2",
                         "Point Triangle A Color1",
                         "Point Triangle A Color2",
                         "Point Triangle B Color1",
                         "Point Triangle B Color2",
                         "Line Outline Color",
                         "Shape Outline Color",
                         "Point Outline Color"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 16u);
  for (unsigned i = 0; i < 16; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " sharp, triangle, geometric, shaded,  ");

  // Closed shapes are outlined with pairs and never filled.
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CGradiTrigIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CGradiTrigIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CGradiTrigIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CGradiTrigIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(GradiTrigInt, SettersClampAndShadingIsStoredUnchecked) {
  CGradiTrigInt gen;
  struct Case {
    double value;
    double wantSize, wantOutline, wantOffset, wantWobble;
  };
  // One value goes to all the numeric setters, and the rows probe limits that differ: 0.012 is a
  // legal size but above the outline limit of 0.01, while 0.009 is a legal outline but below the
  // size floor of 0.01.
  for (const Case& c : {Case{-2, 0.01, 0, -1.5, 0}, Case{0.012, 0.012, 0.01, 0.012, 0.012},
                        Case{0.009, 0.01, 0.009, 0.009, 0.009}, Case{0.5, 0.15, 0.01, 0.5, 0.5},
                        Case{1e300, 0.15, 0.01, 1.5, 1}}) {
    SCOPED_TRACE(c.value);
    gen.SetLength(c.value);
    gen.SetWidth(c.value);
    gen.SetOutlineWidth(c.value);
    gen.SetCenterYOffset(c.value);
    gen.SetSizeWobble(c.value);
    EXPECT_DOUBLE_EQ(gen.GetLength(), c.wantSize);
    EXPECT_DOUBLE_EQ(gen.GetWidth(), c.wantSize);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), c.wantOutline);
    EXPECT_DOUBLE_EQ(gen.GetCenterYOffset(), c.wantOffset);
    EXPECT_DOUBLE_EQ(gen.GetSizeWobble(), c.wantWobble);
  }
  gen.SetGradShad(static_cast<GradShad>(-4));
  EXPECT_EQ(gen.GetGradShad(), -4);
}

// The settings all differ from the defaults, so a line that failed to load would change the second
// text. The 2 for GS_RECTANGULAR is the enum's value, not the 3 that Randomize draws for it.
TEST(GradiTrigInt, PresetLinesInTheirOrderAndBack) {
  CGradiTrigInt gen = GradiTrigGen(0.05, 0.125, 0.0025, -1.25, 0, GS_RECTANGULAR);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_Length=          0.050000000000\n"
            "m_Width=          0.125000000000\n"
            "m_OutlineWidth=          0.002500000000\n"
            "m_CenterYOffset=         -1.250000000000\n"
            "m_SizeWobble=          0.000000000000\n"
            "m_eGradShad=2\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(33, text)), text);
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
}

// Each row queues exactly the raw values Randomize should take, so its length is also the expected
// draw count. That runs from 7 to 9, because the outline width and the wobble take a draw only if
// their own coin came up true.
TEST(GradiTrigInt, RandomizeDrawsEachMemberInOrder) {
  struct Case {
    std::vector<int> raw;
    double length, width, outline, offset, wobble;
    GradShad shading;
  };
  const Case cases[] = {
      // Dropped draw, length, width, coin false (no outline), offset, coin
      // false (no wobble), shading 1: random.
      {{77, 0, 32767, 0, 32767, 0, 0}, 0.01, 0.15, 0, 1.5, 0, GS_RANDOM},
      // Both coins true: the outline width and the wobble are drawn after
      // them; shading 2: disk.
      {{0, 32767, 0, 32766, 32767, 0, 32766, 16383, 16383},
       0.15,
       0.01,
       0.005,
       -1.5,
       16383 / 32767.0,
       GS_DISK},
      // Shading 3: rectangular.
      {{0, 0, 0, 32766, 0, 16383, 0, 32766}, 0.01, 0.01, 0, -1.5 + 3 * 16383 / 32767.0, 0, GS_RECTANGULAR},
  };
  // In row two raw 32767 gives the outline 0.005, half of what the setter allows. In row three the
  // outline's coin is true, but raw 0 gives width 0, the same value as a false coin; only the
  // count of 8 tells the two apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw.size());
    CGradiTrigInt gen;
    RandomTestHooks::QueueRawDraws(c.raw);
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), c.raw.size());
    EXPECT_DOUBLE_EQ(gen.GetLength(), c.length);
    EXPECT_DOUBLE_EQ(gen.GetWidth(), c.width);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), c.outline);
    EXPECT_DOUBLE_EQ(gen.GetCenterYOffset(), c.offset);
    EXPECT_DOUBLE_EQ(gen.GetSizeWobble(), c.wobble);
    EXPECT_EQ(gen.GetGradShad(), c.shading);
  }
}

// Corners come in the order left tip, top, right tip, bottom, and the offset moves only top and
// bottom. At 0.5 the shift is 0.06 x 0.5 = 0.03, taking the top to 0.06 and the bottom to 0.
TEST(GradiTrigInt, CornersByOffsetAngleAndWobble) {
  // L = 0.1, W = 0.06: tips at x = -+0.05, top and bottom at y = +-0.03,
  // both shifted by W x offset.
  struct Case {
    double offset;
    double topY, bottomY;
  };
  // 0 is symmetric; 0.5 puts the bottom on the long axis, -0.5 the top;
  // 1.5 folds the diamond into an arrowhead across the axis.
  for (const Case& c : {Case{0, 0.03, -0.03}, Case{0.5, 0.06, 0}, Case{-0.5, 0, -0.06}, Case{1.5, 0.12, 0.06}}) {
    SCOPED_TRACE(c.offset);
    const CGradiTrigInt gen = GradiTrigGen(0.1, 0.06, 0, c.offset, 0, GS_DISK);
    CVec corners[4];
    EXPECT_EQ(DrawsOf([&] { MakeGradientTriangleCorners(corners, CVec(0, 0, 0), 0, gen); }), 0u);
    ExpectNear(corners[0], -0.05, 0);
    ExpectNear(corners[1], 0, c.topY);
    ExpectNear(corners[2], 0.05, 0);
    ExpectNear(corners[3], 0, c.bottomY);
  }

  // Turned by a quarter turn about the local origin, then moved to the centre.
  const CGradiTrigInt turned = GradiTrigGen(0.1, 0.06, 0, 0.5, 0, GS_DISK);
  CVec corners[4];
  // The offset is applied before the turn and so turns with the pair. The top at (0, 0.06) goes to
  // (-0.06, 0), then to (0.14, -0.1); the bottom, at the local origin, lands on the centre.
  MakeGradientTriangleCorners(corners, CVec(0.2, -0.1, 0), g_HalfPi, turned);
  ExpectNear(corners[0], 0.2, -0.15);
  ExpectNear(corners[1], 0.14, -0.1);
  ExpectNear(corners[2], 0.2, -0.05);
  ExpectNear(corners[3], 0.2, -0.1);

  // The wobble moves x, y and z of each corner in turn by up to wobble x
  // (L + W) / 2, before the offset: twelve draws.
  const CGradiTrigInt wobbly = GradiTrigGen(0.1, 0.06, 0, 0.5, 0.5, GS_DISK);
  // Three raw values a corner, for x, y and z: 32767 pushes by +a and 0 by -a, where a is 0.04.
  // The top takes 0, 32767, 0, so its y becomes 0.03 + 0.04 + 0.03 = 0.1; the offset's own shift
  // of 0.03 is not altered by the wobble.
  RandomTestHooks::QueueRawDraws({32767, 0, 32767, 0, 32767, 0, 32767, 32767, 0, 0, 0, 0});
  EXPECT_EQ(DrawsOf([&] { MakeGradientTriangleCorners(corners, CVec(0, 0, 0), 0, wobbly); }), 12u);
  const double a = 0.5 * 0.16 / 2;
  ExpectNear(corners[0], -0.05 + a, -a);
  ExpectNear(corners[1], -a, 0.03 + a + 0.03);
  ExpectNear(corners[2], 0.05 + a, a);
  ExpectNear(corners[3], -a, -0.03 - a + 0.03);
}

// Paints by hand what a pair should send to the device. The kind of brush is chosen once for both
// triangles, so random shading costs one coin a pair: raw 0 picks the disk, 32766 the rectangle.
// The unknown shading 9 is painted as a rectangle and takes no coin.
TEST(GradiTrigInt, APairShadesTheLeftAndRightTrianglesWithOneBrush) {
  const CVec centre(0.1, -0.05, 0);
  const double angle = 0.4;
  const CColor a1 = CColor::CColorRGB(10, 20, 30);
  const CColor a2 = CColor::CColorRGB(40, 50, 60);
  const CColor b1 = CColor::CColorRGB(70, 80, 90);
  const CColor b2 = CColor::CColorRGB(100, 110, 120);
  const CColor edge = CColor::CColorRGB(130, 140, 150);
  struct Case {
    GradShad shading;
    double outline;
    int coinRaw;  // -1: no coin
    bool disk;
  };
  for (const Case& c : {Case{GS_DISK, 0.004, -1, true}, Case{GS_RECTANGULAR, 0.004, -1, false},
                        Case{GS_RECTANGULAR, 0, -1, false}, Case{GS_RANDOM, 0.004, 0, true},
                        Case{GS_RANDOM, 0, 32766, false}, Case{static_cast<GradShad>(9), 0.004, -1, false}}) {
    SCOPED_TRACE(testing::Message() << c.shading << " " << c.outline);
    const CGradiTrigInt gen = GradiTrigGen(0.12, 0.08, c.outline, 0.25, 0, c.shading);

    // The two triangles: (left tip, top, bottom) and (bottom, top, right tip).
    CVec k[4];
    // With wobble 0 this takes no draw and gives the same corners that the pair works out for
    // itself below.
    MakeGradientTriangleCorners(k, centre, angle, gen);
    std::unique_ptr<CVirtBrush> brush;
    if (c.disk) {
      brush = std::make_unique<CGradientDisk>();
    } else {
      brush = std::make_unique<CGradientRect>();
    }
    brush->m_iStyle = c.outline > 0 ? 1 : 0;
    brush->m_OutlineWidth = c.outline;
    brush->m_OutlineColor = edge;
    Recorder want;
    for (const auto& [tri, first, second] :
         {std::tuple{CShape::CShapeFromVecList({k[0], k[1], k[3]}), a1, a2},
          std::tuple{CShape::CShapeFromVecList({k[3], k[1], k[2]}), b1, b2}}) {
      brush->m_Color1 = first;
      brush->m_Color2 = second;
      const double d = tri.GetPcogMaxDiameter();
      // The brush has to be placed anew for each triangle, because it is centred on that
      // triangle's centre of gravity; the angle stays that of the pair.
      brush->SetBrushXform(g_ZeroVec, CVec(d, d, 0), angle, tri.GetPcog());
      brush->PaintWithMe(&want.dest, tri, g_IdentityMatrix, 0, kDevice);
    }

    // Queued only now, so that painting the expected log cannot use up the coin meant for the call
    // below.
    if (c.coinRaw >= 0) RandomTestHooks::QueueRawDraws({c.coinRaw});
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { DrawGradientTrianglePair(&rec.dest, centre, angle, gen, a1, a2, b1, b2, edge, kDevice); }),
              c.coinRaw >= 0 ? 1u : 0u);
    EXPECT_EQ(rec.dc.Log(), want.dc.Log());
    // Two empty logs would also be equal, so the fills are counted as well.
    EXPECT_EQ(rec.Count("GradientFill"), 2u);
    EXPECT_EQ(rec.Count("HollowBrush"), c.outline > 0 ? 2u : 0u);
  }
}

TEST(GradiTrigIntLiner, PairsFromStartToEndInTheLineColours) {
  struct Case {
    double length;
    std::vector<double> tees;
  };
  // Shorter than two pair lengths: still two pairs, one on each end; 0.5
  // over 0.08 gives six pairs, 0.2 apart in t.
  for (const Case& c : {Case{0.1, {0, 1}}, Case{0.5, {0, 0.2, 0.4, 0.6, 0.8, 1}}}) {
    SCOPED_TRACE(c.length);
    const CGradiTrigInt gen = GradiTrigGen(0.08, 0.05, 0.003, 0.3, 0, GS_RECTANGULAR);
    // The direction (0.8, 0.6) has length 1, so the line is c.length long; its slant shows that
    // the pairs follow the line's angle.
    const CGLine line(CVec(-0.2, -0.1, 0), CVec(-0.2 + c.length * 0.8, -0.1 + c.length * 0.6, 0));
    std::vector<Place> places;
    for (double t : c.tees) places.push_back({line.GetPointAtTee(t, "test"), line.GetAngle()});
    std::uint64_t draws = 0;
    // Without wobble or random shading a pair takes only its colours.
    EXPECT_EQ(CallbackLog(&CGradiTrigIntLiner, line, gen, 6, &draws), ExpectedLog(gen, gen.kLineCols, places, 6));
    EXPECT_EQ(draws, 15 * c.tees.size());
  }

  // With wobble and random shading each pair also takes its twelve corner
  // draws and its coin, so one line can mix both shadings.
  const CGradiTrigInt gen = GradiTrigGen(0.02, 0.05, 0, 0, 0.3, GS_RANDOM);
  const CGLine line(CVec(-0.4, 0, 0), CVec(0.4, 0, 0));
  Recorder rec;
  CTolvanePalette pal = MakePalette(0);
  SeedRandom(2);
  // 0.8 / 0.02 = 40 pairs, each with 15 draws for colours, 12 for corners and 1 for the coin.
  EXPECT_EQ(DrawsOf([&] { CGradiTrigIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 40u * 28);
  // A disk fills its triangle before the gradient, with no pen.
  const std::size_t disks = rec.Count("NullPen");
  // Some but not all of the 80 triangles are disks, which shows that the coin is tossed for each
  // pair and not once for the line.
  EXPECT_GT(disks, 0u);
  EXPECT_LT(disks, 80u);
}

// The count comes from the pair's width, not its length, because a pair turned to the radial angle
// has its width running along the outline. Dividing by the length, 0.84 / 0.06, would give 14.
TEST(GradiTrigInt, OutlinesGetARingOfPairsStandingAcrossThem) {
  // A square of side 0.21: length 0.84 = 10.5 widths of 0.08, ten pairs at
  // t = 0, 1/9 .. 1, the first and the last on the same point.
  static const double kXy[4][2] = {{-0.105, -0.105}, {0.105, -0.105}, {0.105, 0.105}, {-0.105, 0.105}};
  const CShape square = CShape::CShapeFromVex(kXy, 4, nullptr);
  const CGradiTrigInt gen = GradiTrigGen(0.06, 0.08, 0.002, 0, 0, GS_DISK);
  std::vector<Place> places;
  for (int i = 0; i < 10; ++i) {
    const double t = i / 9.0;
    places.push_back({square.GetPointAtTee(t, "test"), square.GetRadialAngleAtTee(t)});
  }
  ExpectNear(places.front().at, places.back().at.x, places.back().at.y);
  std::uint64_t draws = 0;
  EXPECT_EQ(CallbackLog(&CGradiTrigIntOutliner, square, gen, 8, &draws), ExpectedLog(gen, gen.kShapeCols, places, 8));
  EXPECT_EQ(draws, 10u * 15);

  // An ellipse is handed on as an outline of 36 points.
  const CGEllipse ellipse(CVec(0.1, 0, 0), 0.2, 0.12);
  const CShape outline = CShape::CShapeFromEllipse(ellipse, 36);
  EXPECT_EQ(CallbackLog(&CGradiTrigIntEllipser, ellipse, gen, 3), CallbackLog(&CGradiTrigIntOutliner, outline, gen, 3));
}

// A point has no direction, so the angle is 0 and the pair's length lies along x. The offset still
// applies: -0.5 puts the top corner, not the middle of the pair, at the point.
TEST(GradiTrigInt, PointsGetOneUprightPairInThePointColours) {
  const CGradiTrigInt gen = GradiTrigGen(0.1, 0.04, 0.002, -0.5, 0, GS_RECTANGULAR);
  const CGPoint point(CVec(-0.2, 0.3, 0));
  std::uint64_t draws = 0;
  EXPECT_EQ(CallbackLog(&CGradiTrigIntPointer, point, gen, 4, &draws),
            ExpectedLog(gen, gen.kPointCols, {{point.GetPos(), 0}}, 4));
  EXPECT_EQ(draws, 15u);
}

// The flag is raised before the call, yet one whole pair is expected, so it must be tested after a
// pair and not before the first. Left alone, the line would get 0.8 / 0.15 = 5 pairs, or 75 draws.
TEST(GradiTrigInt, AbortStopsAfterTheCurrentPair) {
  const CGradiTrigInt gen = GradiTrigGen(0.15, 0.15, 0, 0, 0, GS_DISK);
  const CGLine line(CVec(-0.4, 0, 0), CVec(0.4, 0, 0));
  const CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.3);
  for (const auto& [cb, prim] : {std::pair<InterpCallbackFn, const CGrafPrim*>{&CGradiTrigIntLiner, &line},
                                 std::pair<InterpCallbackFn, const CGrafPrim*>{&CGradiTrigIntEllipser, &ellipse}}) {
    Recorder rec;
    CTolvanePalette pal = MakePalette(0);
    g_bAbort = true;
    // The init captures are there because a C++17 lambda cannot capture structured bindings
    // directly.
    EXPECT_EQ(DrawsOf([&, cb = cb, prim = prim] { cb(&rec.dest, prim, &pal, &kDevice, &gen); }), 15u);
    // The flag is global; left set, it would cut later drawings short after one pair.
    g_bAbort = false;
    EXPECT_EQ(rec.Count("ClipToPolygon"), 2u) << prim->GetTypeName();
  }
}

TEST(GradiTrigInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.2);
  const CShape outline = CShape::CShapeFromEllipse(ellipse, 12);
  CAsEssDiskInt other;
  ExpectCallbacksRefuse(outline, other,
                        {{&CGradiTrigIntOutliner, "Bad pointer in CGradiTrigIntOutliner()"},
                         {&CGradiTrigIntLiner, "Bad pointer in CGradiTrigIntLiner()"},
                         {&CGradiTrigIntPointer, "Bad pointer in CGradiTrigIntPointer()"}});
  ExpectCallbacksRefuse(ellipse, other, {{&CGradiTrigIntEllipser, "Bad pointer in CGradiTrigIntEllipser()"}});
}

TEST(GradiTrigInt, AbsurdPresetValuesDrawBounded) {
  const char* cases[] = {
      "m_Length=0\nm_Width=0\nm_OutlineWidth=0\nm_CenterYOffset=0\nm_SizeWobble=0\nm_eGradShad=0\n",
      "m_Length=-1\nm_Width=-1\nm_OutlineWidth=-1\nm_CenterYOffset=-1e300\nm_SizeWobble=-1\nm_eGradShad=-1\n",
      ("m_Length=1e300\nm_Width=1e300\nm_OutlineWidth=1e300\nm_CenterYOffset=1e300\nm_SizeWobble=1e300\n"
       "m_eGradShad=99\n"),
      "m_Length=nan\nm_Width=inf\nm_OutlineWidth=nan\nm_CenterYOffset=nan\nm_SizeWobble=inf\nm_eGradShad=1\n",
      "",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto gen = LoadGen(33, text);
    // Left on, this would let Randomize replace the loaded values before they are drawn.
    gen->m_bRandomizeOnBuild = false;
    auto scheme = CAsSchGen::MakeDefaultColGen(1);
    CTeskColScheme colours(scheme.get(), 3);
    CTeskInterp interp(gen.get(), 5);
    Recorder rec;
    const std::uint64_t draws = DrawsOf([&] { DrawFixedForm(&rec.dest, kDevice, interp, colours); });
    // Two outlines, an ellipse, a line and a point: at most 200 pairs each.
    EXPECT_LE(draws, 4u * 200 * 28 + 28);
    EXPECT_LE(rec.Count("GradientFill"), 2u * (4 * 200 + 1));
  }
  Messages().Clear();
  g_Logger.ResetForTest();
}

// The first hash depends on Randomize and on the drawing, the second on the defaults alone. If
// only the first changes, look at the draws or ranges in Randomize.
TEST(GradiTrigInt, PictureOfTheFixedFormIsPinned) {
  CGradiTrigInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 5811551828119698485ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 13119880733410423381ull);
}

TEST(GradiTrigInt, RecordedCallsOfEachCallbackArePinned) {
  // The defaults: wobble and random shading, 28 draws a pair; fourteen
  // pairs around the pentagon, nine along the line and around the ellipse.
  const CGradiTrigInt gen;
  const FixedPrims prims;
  // 14 x 28 = 392 and 9 x 28 = 252. The counts are fixed although the shading is random, because
  // the coin costs one draw whichever way it falls. Lines divide by the length and outlines by the
  // width, but both default to 0.08.
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CGradiTrigIntOutliner, &prims.pentagon, 392, 274, 11303551939317172905ull},
      {"Liner", &CGradiTrigIntLiner, &prims.line, 252, 184, 8786177797840208484ull},
      {"Pointer", &CGradiTrigIntPointer, &prims.point, 28, 16, 6662500160911906837ull},
      {"Ellipser", &CGradiTrigIntEllipser, &prims.ellipse, 252, 184, 9668734377780097171ull},
  });
}
