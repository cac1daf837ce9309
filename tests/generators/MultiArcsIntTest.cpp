/*
 * Checks the multi arcs interpretation, which draws tufts of two mirrored arcs along lines,
 * outlines and ellipses, and one tuft at a point. Recorded device calls are turned back into arcs
 * in layout space, so the tests can compare centres, ends, radii and pen colours. One tuft is
 * examined first; the later tests then count tufts and look at the first and last ones along a
 * primitive. Draw counts follow one rule: the colour fetches of the callback plus two draws per
 * tuft. Presets, abort, refused generators and pinned hashes complete the set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "generators/interps/MultiArcsInt.h"

using namespace interp_test;

namespace {

// Layout space onto 10000 x 10000 device units, y up.

struct ArcWithPen {
  // One recorded arc in layout units, with the pen colour that was current when it was drawn.
  CVec centre, start, end;
  double r;
  long long colour;
};

// Replays the calls in order, because an arc carries no colour itself and takes that of the latest
// pen. The result keeps drawing order, so elements 2n and 2n + 1 are the arcs of tuft n.
std::vector<ArcWithPen> ArcsWithPens(const Recorder& rec) {
  std::vector<ArcWithPen> out;
  // Marks an arc that was drawn before any pen call.
  long long pen = -1;
  for (const DcCall& c : rec.dc.Calls()) {
    if (c.name == "Pen") pen = c.args.at(0);
    if (c.name != "Arc") continue;
    // The first four arguments are opposite corners of the bounding box. Their midpoint is the
    // centre and half the box width is the radius; the remaining four are the start and end
    // points.
    const CVec a = FromFineDevice(c.args[0], c.args[1]);
    const CVec b = FromFineDevice(c.args[2], c.args[3]);
    out.push_back(
        {(a + b) / 2, FromFineDevice(c.args[4], c.args[5]), FromFineDevice(c.args[6], c.args[7]), std::abs(b.x - a.x) / 2, pen});
  }
  return out;
}

CAsMultiArcsInt MultiArcsGen(double density, double variability) {
  CAsMultiArcsInt gen;
  gen.SetIntArcDensityPcent(density);
  gen.SetIntVariability(variability);
  // Radius 5 percent and a 90 degree turn give arcs of radius 0.05 whose ends lie straight beside
  // or above the centre, which keeps the expected coordinates simple.
  gen.SetIntArcRadiusPcent(5);
  gen.SetIntArcSizeDegs(90);
  return gen;
}

}  // namespace

TEST(MultiArcsInt, DefaultsPartsCallbacksAndKeywords) {
  CAsMultiArcsInt gen;
  EXPECT_DOUBLE_EQ(gen.GetThicknessPcent(), 1.05);
  EXPECT_DOUBLE_EQ(gen.GetIntArcSizeDegs(), 95);
  EXPECT_DOUBLE_EQ(gen.GetIntArcRadiusPcent(), 10.5);
  EXPECT_DOUBLE_EQ(gen.GetIntArcDensityPcent(), 50.5);
  EXPECT_DOUBLE_EQ(gen.GetIntVariability(), 0.1);
  EXPECT_EQ(gen.GetIntId(), 20);
  const char* parts[] = {"Background", "LineCol1", "LineCol2", "ShapeCol1", "ShapeCol2",
                         "DotCol", "EllipseCol1", "EllipseCol2"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 8u);
  for (unsigned i = 0; i < 8; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "colorful , shaded , gradient , gradients, grass, grasses, natural, nature, curves, ");
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsMultiArcsIntOutliner);
  // There is no filler, so the inside of a shape stays empty and its outline alone carries tufts.
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CAsMultiArcsIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsMultiArcsIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsMultiArcsIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(MultiArcsInt, SettersClampAndPresetLinesRoundTrip) {
  CAsMultiArcsInt gen;
  // One value below and one above every range, so each setter is seen at both of its limits.
  for (double v : {-1.0, 1e300}) {
    gen.SetThicknessPcent(v);
    gen.SetIntArcSizeDegs(v);
    gen.SetIntArcRadiusPcent(v);
    gen.SetIntArcDensityPcent(v);
    gen.SetIntVariability(v);
    const bool low = v < 0;
    EXPECT_DOUBLE_EQ(gen.GetThicknessPcent(), low ? 0.1 : 2);
    EXPECT_DOUBLE_EQ(gen.GetIntArcSizeDegs(), low ? 10 : 180);
    EXPECT_DOUBLE_EQ(gen.GetIntArcRadiusPcent(), low ? 1 : 20);
    EXPECT_DOUBLE_EQ(gen.GetIntArcDensityPcent(), low ? 1 : 100);
    EXPECT_DOUBLE_EQ(gen.GetIntVariability(), low ? 0 : 0.2);
  }
  // Thickness is not set by the helper, so its line shows the default 1.05.
  const std::string text = PresetTextOf(MultiArcsGen(40, 0.05));
  EXPECT_EQ(text,
            "m_ThicknessPcent=          1.050000000000\n"
            "m_IntArcSizeDegs=         90.000000000000\n"
            "m_IntArcRadiusPcent=          5.000000000000\n"
            "m_IntArcDensityPcent=         40.000000000000\n"
            "m_IntVariability=          0.050000000000\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(20, text)), text);
}

TEST(MultiArcsInt, RandomizeChoosesOneOfThreeKindsOfGrass) {
  struct Case {
    int kindDraw;
    double sizeLo, sizeHi, radiusLo, radiusHi;
  };
  // The third raw draw selects the kind, and the kind sets the ranges for size and radius. Raw 0
  // gives wide turns on small radii, 16383 gives short turns on large radii, and 32766 lies
  // between them.
  for (const Case& c : {Case{0, 90, 180, 1, 5}, Case{16383, 20, 35, 10, 20}, Case{32766, 50, 90, 5, 15}}) {
    SCOPED_TRACE(c.kindDraw);
    for (int edge : {0, 32767}) {
      CAsMultiArcsInt gen;
      // Seven draws serve five members: the first sets nothing checked here, and the third selects
      // the kind. Thickness takes 32767 and reaches 2, density takes 0 and gives 33, and
      // variability takes 32767 and gives 0.1, half of what the setter allows.
      RandomTestHooks::QueueRawDraws({1, 32767, c.kindDraw, edge, edge, 0, 32767});
      EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 7u);
      EXPECT_DOUBLE_EQ(gen.GetThicknessPcent(), 2);
      EXPECT_DOUBLE_EQ(gen.GetIntArcSizeDegs(), edge == 0 ? c.sizeLo : c.sizeHi);
      EXPECT_DOUBLE_EQ(gen.GetIntArcRadiusPcent(), edge == 0 ? c.radiusLo : c.radiusHi);
      EXPECT_DOUBLE_EQ(gen.GetIntArcDensityPcent(), 33);
      EXPECT_DOUBLE_EQ(gen.GetIntVariability(), 0.1);
    }
  }
}

TEST(MultiArcsInt, ATuftIsTwoMirroredArcsThroughItsPlace) {
  // No variability: both arcs pass through the place, each still with its
  // draw; direction +x: the first arc's centre lies left (+y), starts at the
  // place and turns through 90 degrees.
  const CAsMultiArcsInt gen = MultiArcsGen(50, 0);
  Recorder rec;
  const CVec p(0.1, -0.1, 0);
  // Both draws happen even at variability 0, so changing the variability does not shift the random
  // sequence.
  EXPECT_EQ(DrawsOf([&] { DrawMultiArcsTuft(&rec.dest, kFineDevice, p, 0, g_ColorWhite, gen); }), 2u);
  const auto arcs = ArcsWithPens(rec);
  ASSERT_EQ(arcs.size(), 2u);
  ExpectNear(arcs[0].centre, CVec(0.1, -0.05, 0));
  ExpectNear(arcs[0].start, p);
  ExpectNear(arcs[0].end, CVec(0.15, -0.05, 0));
  ExpectNear(arcs[1].centre, CVec(0.1, -0.15, 0));
  ExpectNear(arcs[1].start, CVec(0.15, -0.15, 0));
  // The second arc ends at the place, whereas the first one starts there. Later tests depend on
  // this when they read the start of the first arc and the end of the last.
  ExpectNear(arcs[1].end, p);
  // With variation the centres move but the radius stays.
  const CAsMultiArcsInt varied = MultiArcsGen(50, 0.2);
  // The distance from place to centre is scaled by 1 + 0.2 for the first arc and 1 - 0.2 for the
  // second: 0.06 up gives -0.04, and 0.04 down gives -0.14.
  RandomTestHooks::QueueRawDraws({32767, 0});
  Recorder moved;
  DrawMultiArcsTuft(&moved.dest, kFineDevice, p, 0, g_ColorWhite, varied);
  const auto movedArcs = ArcsWithPens(moved);
  ExpectNear(movedArcs[0].centre, CVec(0.1, -0.04, 0));
  ExpectNear(movedArcs[1].centre, CVec(0.1, -0.14, 0));
  // The tolerance covers rounding to device units of 0.0001.
  EXPECT_NEAR(movedArcs[0].r, 0.05, 2e-4);
  EXPECT_NEAR(movedArcs[1].r, 0.05, 2e-4);
}

TEST(MultiArcsInt, TuftCountsAndPlacesAlongLinesOutlinesAndEllipses) {
  struct Case {
    double length;
    unsigned tufts;
  };
  // Short lines still get two, one at each end; never more than 500.
  const std::uint64_t fetch = FetchDraws();
  // The count is length x density, truncated and held within 2 to 500. At density 50, 0.01 gives
  // 0.5 and is raised to 2, 0.11 gives 5.5 and becomes 5, and 20 gives 1000 and is cut to 500.
  for (const Case& c : {Case{0.01, 2}, Case{0.11, 5}, Case{0.5, 25}, Case{20, 500}}) {
    SCOPED_TRACE(c.length);
    const CAsMultiArcsInt gen = MultiArcsGen(50, 0.1);
    const CGLine line(CVec(-0.4, 0, 0), CVec(-0.4 + c.length, 0, 0));
    Recorder rec;
    // The two colours are fetched once per line, not per tuft, so the fetch cost does not grow
    // with the length.
    EXPECT_EQ(RunOnFineDevice(&CAsMultiArcsIntLiner, line, gen, rec), 2 * fetch + 2 * c.tufts);
    ASSERT_EQ(ArcsWithPens(rec).size(), 2u * c.tufts);
  }
  // The colours along a line run from part 1 to part 2.
  const CAsMultiArcsInt gen = MultiArcsGen(50, 0);
  const CTolvanePalette pal = MakePalette(0.4);
  SeedRandom(4);
  // Colours vary with the random source, so the expected pair is fetched from the same seed in the
  // order the callback uses, part 1 before part 2. Reseeding then lets the callback receive the
  // same two colours.
  const CColor first = pal.GetIndexedColor(1);
  const CColor second = pal.GetIndexedColor(2);
  SeedRandom(4);
  CTolvanePalette drawPal = pal;
  Recorder rec;
  const CGLine line(CVec(-0.2, 0.1, 0), CVec(0.2, 0.1, 0));  // 20 tufts
  CAsMultiArcsIntLiner(&rec.dest, &line, &drawPal, &kFineDevice, &gen);
  const auto arcs = ArcsWithPens(rec);
  ASSERT_EQ(arcs.size(), 40u);
  EXPECT_EQ(arcs.front().colour, Ref(first));
  EXPECT_EQ(arcs.back().colour, Ref(second));
  ExpectNear(arcs.front().start, line.GetStart());
  // The end of the last arc is the place of the last tuft, so this shows that the tufts reach the
  // very end of the line.
  ExpectNear(arcs.back().end, line.GetEnd());

  // A square of side 0.4 at density 10: 16 tufts, the start carrying two.
  static const double kXy[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  const CShape square = CShape::CShapeFromVex(kXy, 4, nullptr);
  Recorder outline;
  EXPECT_EQ(RunOnFineDevice(&CAsMultiArcsIntOutliner, square, MultiArcsGen(10, 0), outline), 2 * fetch + 32);
  const auto edgeArcs = ArcsWithPens(outline);
  ASSERT_EQ(edgeArcs.size(), 32u);
  ExpectNear(edgeArcs[0].start, CVec(-0.2, -0.2, 0));
  // Index 31 is the second arc of tuft 16, which ends at its place: the corner where the outline
  // began.
  ExpectNear(edgeArcs[31].end, CVec(-0.2, -0.2, 0));

  // An ellipse: circumference (0.3 + 0.2) pi x 10 = 15 tufts; first and last
  // coincide.
  const CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.2);
  Recorder round;
  EXPECT_EQ(RunOnFineDevice(&CAsMultiArcsIntEllipser, ellipse, MultiArcsGen(10, 0), round), 2 * fetch + 30);
  const auto ellArcs = ArcsWithPens(round);
  ASSERT_EQ(ellArcs.size(), 30u);
  ExpectNear(ellArcs[0].start, CVec(0.3, 0, 0));
  // Index 28 is the first arc of tuft 15, and it starts at the same place as index 0.
  ExpectNear(ellArcs[28].start, CVec(0.3, 0, 0));

  // A point: one colour, one tuft pointing up.
  Recorder dot;
  const CGPoint point(CVec(0.1, 0.2, 0));
  EXPECT_EQ(RunOnFineDevice(&CAsMultiArcsIntPointer, point, MultiArcsGen(10, 0), dot), fetch + 2);
  const auto dotArcs = ArcsWithPens(dot);
  ASSERT_EQ(dotArcs.size(), 2u);
  // The tuft points along +y, so the left side is -x and the first centre lies 0.05 to the left of
  // the point.
  ExpectNear(dotArcs[0].centre, CVec(0.05, 0.2, 0));
}

TEST(MultiArcsInt, PresetValuesGoThroughTheGuards) {
  for (const char* value : {"0", "-1", "nan", "1e300", "4294967295"}) {
    SCOPED_TRACE(value);
    const std::string v = value;
    auto loaded = LoadGen(20, "m_ThicknessPcent=" + v + "\nm_IntArcSizeDegs=" + v + "\nm_IntArcRadiusPcent=" + v +
                                  "\nm_IntArcDensityPcent=" + v + "\nm_IntVariability=" + v + "\n");
    const auto& gen = static_cast<const CAsMultiArcsInt&>(*loaded);
    // Within what the dialog and Randomize give.
    EXPECT_TRUE(gen.GetThicknessPcent() >= 0 && gen.GetThicknessPcent() <= 2 + 1e-9);
    EXPECT_TRUE(gen.GetIntArcSizeDegs() >= 0 && gen.GetIntArcSizeDegs() <= 180 + 1e-9);
    EXPECT_TRUE(gen.GetIntArcRadiusPcent() >= 0 && gen.GetIntArcRadiusPcent() <= 20 + 1e-9);
    EXPECT_TRUE(gen.GetIntVariability() >= 0 && gen.GetIntVariability() <= 0.2);
    const unsigned n = gen.TuftCount(1.0);
    // Whatever the preset held, the count must stay within 2 to 500, which bounds the work for a
    // line of any length.
    EXPECT_TRUE(n >= 2 && n <= 500) << n;
  }
}

TEST(MultiArcsInt, AbortStopsAfterTheFirstTuft) {
  const CAsMultiArcsInt gen = MultiArcsGen(50, 0.1);
  const CGLine line(CVec(-0.4, 0, 0), CVec(0.4, 0, 0));
  Recorder rec;
  g_bAbort = true;
  RunOnFineDevice(&CAsMultiArcsIntLiner, line, gen, rec);
  g_bAbort = false;
  // The flag takes effect after a tuft is complete, so both of its arcs are present.
  EXPECT_EQ(ArcsWithPens(rec).size(), 2u);
}

TEST(MultiArcsInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  ExpectCallbacksRefuse(prims.pentagon, *CAsIntGen::MakeDefaultInterpGen(7),
                        {{&CAsMultiArcsIntOutliner, "Bad pointer in CAsMultiArcsIntOutliner()"},
                         {&CAsMultiArcsIntLiner, "Bad pointer in CAsMultiArcsIntLiner()", &prims.line},
                         {&CAsMultiArcsIntPointer, "Bad pointer in CAsMultiArcsIntPointer()", &prims.point},
                         {&CAsMultiArcsIntEllipser, "Bad pointer in CAsMultiArcsIntEllipser()", &prims.ellipse}});
}

TEST(MultiArcsInt, PictureOfTheFixedFormIsPinned) {
  CAsMultiArcsInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 10691943406767947728ull);
  // Clearing the flag makes the picture follow the settings of gen itself, so the second hash
  // differs.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 18408033905704330598ull);
}

TEST(MultiArcsInt, RecordedCallsOfEachCallbackArePinned) {
  const FixedPrims prims;
  // Two colour fetches and two draws per tuft: 35 around the pentagon, 22
  // along the line, 23 round the ellipse; one fetch and one tuft at a point.
  ExpectPinnedCallbacks(MultiArcsGen(30, 0.1), {
      {"Outliner", &CAsMultiArcsIntOutliner, &prims.pentagon, 76, 210, 11590808067085444182ull},
      {"Liner", &CAsMultiArcsIntLiner, &prims.line, 50, 132, 1376526544713521027ull},
      {"Pointer", &CAsMultiArcsIntPointer, &prims.point, 5, 6, 9025615687833716859ull},
      {"Ellipser", &CAsMultiArcsIntEllipser, &prims.ellipse, 52, 138, 12978298582092454710ull},
  });
}
