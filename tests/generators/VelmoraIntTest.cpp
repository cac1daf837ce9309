/*
 * Checks an interpretation generator and its drawing callbacks by two measures: how many random
 * draws a step takes, and which drawing calls reach a recording destination. The helpers build a
 * generator, run one callback on one primitive and keep both results. Raw draws are queued in the
 * order in which the code under test takes them, so a draw added, dropped or moved shifts the
 * values after it and shows up in the expectations. The last test pins hashes of callbacks and
 * whole pictures, which also catches changes that keep the counts.
 */
#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "generators/interps/ClumpsInt.h"
#include "generators/interps/VelmoraInt.h"
#include "render/PrimTestSupport.h"

using namespace interp_test;

namespace {

// Goes through the setters, so values out of range arrive clamped, which SettersClamp relies on.
// Outline width, line width, near-disk distance and shading keep their constructor defaults until
// a test sets them.
CVelmoraInt VelmoraGen(SILineType type, unsigned near, unsigned inner, double variability) {
  CVelmoraInt gen;
  gen.SetLineType(type);
  gen.SetNumNearDisks(near);
  gen.SetNumInnerDisks(inner);
  gen.SetVariability(variability);
  return gen;
}

// Filled in place by VelmoraDrawWith; draws has no value before that call.
struct VelmoraDrawn {
  std::uint64_t draws;
  Recorder rec;
};
// The palette is made outside the counted lambda, so draws holds what the callback itself takes
// and nothing from the setup.
void VelmoraDrawWith(VelmoraDrawn& out, InterpCallbackFn cb, const CGrafPrim& prim, const CAsIntGen& gen) {
  CTolvanePalette pal = MakePalette(0);
  out.draws = DrawsOf([&] { cb(&out.rec.dest, &prim, &pal, &kDevice, &gen); });
}

// The draws of the Outliner on n points: three per point, the width, the
// colour.
std::uint64_t OutlineDraws(unsigned n) { return 3 * n + 1 + 3; }

}  // namespace

TEST(VelmoraInt, DefaultsPartsCallbacksAndKeywords) {
  CVelmoraInt gen;
  EXPECT_EQ(gen.GetIntId(), 40);
  EXPECT_EQ(gen.GetNumNearDisks(), 2u);
  EXPECT_EQ(gen.GetNumInnerDisks(), 2u);
  EXPECT_DOUBLE_EQ(gen.GetNearDiskDistance(), 0.025);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetVariability(), 0.125);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.005);
  EXPECT_EQ(gen.GetLineType(), SIL_SIMPLE);
  EXPECT_EQ(gen.GetGradShad(), GS_RECTANGULAR);
  const char* parts[] = {"Background",          "Polygon Inner Color",    "Polygon Outer Color",
                         "Shape Inner Color",   "Shape Outer Color",      "Arc and Line Color",
                         "Small Disk Inner Color", "Small Disk Outer Color", "Polygon Disk Col 1",
                         "Polygon Disk Col 2",  "Shape Outline Color"};
  // An ASSERT, because the loop below asks for eleven names by index and must not run with fewer
  // parts.
  ASSERT_EQ(gen.NamedCols().GetCount(), 11u);
  for (unsigned i = 0; i < 11; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  // Compared character for character, with the spaces at both ends and the spelling as they stand.
  EXPECT_EQ(words, " some inpterp key words ");
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CVelmoraIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CVelmoraIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CVelmoraIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CVelmoraIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CVelmoraIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

// Each 9 lies above its member's upper limit and the -9 below the line width's lower one, so what
// comes back is the limit itself: 9 near disks become 3, 9 inner disks become 5.
TEST(VelmoraInt, SettersClamp) {
  CVelmoraInt gen = VelmoraGen(SIL_ARC, 9, 9, 9);
  gen.SetNearDiskDistance(9);
  gen.SetOutlineWidth(9);
  gen.SetLineWidth(-9);
  EXPECT_EQ(gen.GetNumNearDisks(), 3u);
  EXPECT_EQ(gen.GetNumInnerDisks(), 5u);
  EXPECT_DOUBLE_EQ(gen.GetVariability(), 0.25);
  EXPECT_DOUBLE_EQ(gen.GetNearDiskDistance(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0);
}

// Covers the written text, its way back through loading, and values that loading must not take as
// they are.
TEST(VelmoraInt, PresetLinesInTheirOrderBackAndGuarded) {
  CVelmoraInt gen = VelmoraGen(SIL_LADDER, 1, 4, 0.2);
  gen.SetOutlineWidth(0.002);
  gen.SetLineWidth(0.003);
  gen.SetNearDiskDistance(0.01);
  gen.SetGradShad(GS_RANDOM);
  const std::string text = PresetTextOf(gen);
  // The whole text is compared, so the order of the lines and the number format are part of the
  // expectation. Enumerations are written as numbers: SIL_LADDER as 3, GS_RANDOM as 0.
  EXPECT_EQ(text,
            "m_OutlineWidth=          0.002000000000\n"
            "m_iNumNearDisks=1\n"
            "m_Variability=          0.200000000000\n"
            "m_iNumInnerDisks=4\n"
            "m_LineWidth=          0.003000000000\n"
            "m_NearDiskDistance=          0.010000000000\n"
            "m_eLineType=3\n"
            "m_eGradShad=0\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(40, text)), text);
  // Loading from no preset at all must leave every written member as it was.
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);

  LogCapture log;
  // Values out of range do not all end alike. Variability 1e300 comes down to its upper limit
  // 0.25, while the two widths and the two disk counts fall back to their defaults, 0.005 and 2.
  auto loaded = LoadGen(40, "m_OutlineWidth=1e300\nm_iNumNearDisks=4294967295\nm_Variability=1e300\n"
                            "m_iNumInnerDisks=500\nm_LineWidth=-1e300\n");
  // The cast to a reference throws if id 40 loads a generator of another type, so it checks the
  // type as well.
  const auto& v = dynamic_cast<const CVelmoraInt&>(*loaded);
  EXPECT_DOUBLE_EQ(v.GetOutlineWidth(), 0.005);
  EXPECT_EQ(v.GetNumNearDisks(), 2u);
  EXPECT_EQ(v.GetVariability(), 0.25);
  EXPECT_EQ(v.GetNumInnerDisks(), 2u);
  EXPECT_DOUBLE_EQ(v.GetLineWidth(), 0.005);
  EXPECT_TRUE(log.Has("Preset value m_iNumNearDisks="));
  EXPECT_TRUE(log.Has("Preset value m_Variability="));
}

TEST(VelmoraInt, RandomizeDrawsEachMemberInOrder) {
  CVelmoraInt gen;
  // Dropped, near, inner, distance, line type, shading draw (10 or less:
  // random shading), outline width, variability, line width.
  RandomTestHooks::QueueRawDraws({3, 32767, 0, 32767, 32767, 3300, 32767, 32767, 0});
  // Raw 32767 gives the top of a range and raw 0 the bottom. The ranges drawn from can be narrower
  // than the setters' limits: the outline width tops out at 0.005 although the setter takes 0.01.
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 9u);
  EXPECT_EQ(gen.GetNumNearDisks(), 3u);
  EXPECT_EQ(gen.GetNumInnerDisks(), 2u);
  EXPECT_DOUBLE_EQ(gen.GetNearDiskDistance(), 0.05);
  EXPECT_EQ(gen.GetLineType(), SIL_RANDOM);
  EXPECT_EQ(gen.GetGradShad(), GS_RANDOM);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetVariability(), 0.25);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0);
  // Only the shading draw matters here: 3300 is about 10 percent of 32767 and 3700 about 11, so
  // the two runs fall on either side of the limit of 10.
  RandomTestHooks::QueueRawDraws({3, 0, 0, 0, 0, 3700, 0, 0, 0});
  gen.Randomize();
  EXPECT_EQ(gen.GetGradShad(), GS_RECTANGULAR);
}

TEST(VelmoraIntLiner, EachLineTypeWithItsDrawsAndStrokes) {
  // Width variation one draw, the line colour three; an arc adds its side
  // and bulge; "Random" draws the type first.
  const CGLine line(CVec(-0.3, -0.1, 0), CVec(0.3, 0.1, 0));
  struct Case {
    SILineType type;
    std::uint64_t draws;
    // How many calls of each kind the line type should record; the ladder, for one, is eight lines
    // and a polygon.
    std::size_t lines, polylines, polygons, arcs;
  };
  for (const Case& c : {Case{SIL_SIMPLE, 4, 1, 0, 0, 0}, Case{SIL_ARC, 6, 0, 0, 0, 1}, Case{SIL_CURVED, 4, 0, 1, 0, 0},
                        Case{SIL_LADDER, 4, 8, 0, 1, 0}}) {
    SCOPED_TRACE(c.type);
    VelmoraDrawn d;
    // No near disks are asked for, so the draws and the polygon counted belong to the line itself.
    VelmoraDrawWith(d, CVelmoraIntLiner, line, VelmoraGen(c.type, 0, 0, 0.1));
    EXPECT_EQ(d.draws, c.draws);
    EXPECT_EQ(d.rec.Count("Line"), c.lines);
    EXPECT_EQ(d.rec.Count("Polyline"), c.polylines);
    EXPECT_EQ(d.rec.Count("Polygon"), c.polygons);
    // Once the polyline check above holds, this comes down to the Arc calls: the curved type gives
    // 0 + 1 - 1 = 0. The counts are unsigned, so a missing polyline would wrap to a huge number
    // and fail here too.
    EXPECT_EQ(d.rec.Count("Arc") + d.rec.Count("Polyline") - c.polylines, c.arcs);
    if (c.type == SIL_CURVED) {
      EXPECT_EQ(d.rec.Named("Polyline")[0].args.size(), 80u);
    }
  }
  // Random: one more draw for the type.
  VelmoraDrawn random;
  // Type 0 turns out as the simple line, hence the single Line call below; the draws are its usual
  // four plus the one for the type.
  RandomTestHooks::QueueRawDraws({3, 0, 0, 0, 0});  // width, type 0, colour
  VelmoraDrawWith(random, CVelmoraIntLiner, line, VelmoraGen(SIL_RANDOM, 0, 0, 0.1));
  EXPECT_EQ(random.draws, 5u);
  EXPECT_EQ(random.rec.Count("Line"), 1u);
}

TEST(VelmoraIntLiner, NearPolygonsAlongTheLineOutlinedByTheOutliner) {
  // Each small polygon: its place, its corner count, the four draws of its
  // shake, the fill colour, then the Outliner's draws on its corners; its
  // radius is a twelfth of the line's length whatever the widths.
  const CGLine line(CVec(-0.3, 0, 0), CVec(0.3, 0, 0));  // radius 0.05
  for (unsigned near : {0u, 1u, 3u}) {
    SCOPED_TRACE(near);
    CVelmoraInt gen = VelmoraGen(SIL_SIMPLE, near, 0, 0);
    // With both the line width and the variability at zero, the polygons must still have radius
    // 0.6 / 12 = 0.05.
    gen.SetLineWidth(0);
    VelmoraDrawn d;
    // The line's own four draws, one for the width and three for the colour, come before those of
    // any polygon.
    RandomTestHooks::QueueRawDraws({0, 0, 0, 0});
    // Per polygon: its place (the middle), three corners, an even shake, the
    // fill colour, the Outliner's nine jitters, width and colour.
    for (unsigned i = 0; i < near; ++i) {
      // Nine draws, then thirteen for the outline (3 x 3 + 1 + 3), make 22 a polygon. With three
      // polygons the callback takes 4 + 3 x 22 = 70 draws. 16383 is half of 32767, which puts the
      // place in the middle and cancels the shake.
      RandomTestHooks::QueueRawDraws({16383, 0, 16383, 16383, 16383, 16383, 0, 0, 0});
      RandomTestHooks::QueueRawDraws({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    VelmoraDrawWith(d, CVelmoraIntLiner, line, gen);
    // Three corners each (corner count raw 0): 1 + 1 + 4 + 3 + outline.
    EXPECT_EQ(d.draws, 4 + near * (1 + 1 + 4 + 3 + OutlineDraws(3)));
    EXPECT_EQ(d.rec.Count("Polygon"), near);
    // The line itself and three outline strokes for each triangle: 10 calls with three polygons.
    EXPECT_EQ(d.rec.Count("Line"), 1 + 3 * near);
    for (const DcCall& p : d.rec.Named("Polygon")) {
      // Centred on the line's middle (s = 0.5), unshaken, radius 5 px.
      EXPECT_NEAR(static_cast<double>(p.args[0]), 50 + 5, 1);
      // The first corner is level with the centre, so its y is the centre's own; the tolerance is
      // one pixel.
      EXPECT_NEAR(static_cast<double>(p.args[1]), 50, 1);
    }
  }
}

TEST(VelmoraIntFiller, ColoursShadingAndInnerPolygons) {
  // A shape of fewer than five points takes parts 1 and 2, else 3 and 4;
  // random shading draws a coin; a shape whose larger side is over 0.16
  // gets the inner polygons, each with its turn draw.
  static const double kSquare[4][2] = {{-0.1, -0.1}, {0.1, -0.1}, {0.1, 0.1}, {-0.1, 0.1}};
  // Its side is exactly 0.16, which is not over the limit, so the three inner polygons asked for
  // must not appear.
  static const double kSmall[4][2] = {{-0.08, -0.08}, {0.08, -0.08}, {0.08, 0.08}, {-0.08, 0.08}};
  const CShape square = CShape::CShapeFromVex(kSquare, 4, nullptr);
  const CShape small = CShape::CShapeFromVex(kSmall, 4, nullptr);
  // Six points take the other pair of parts, and a width of 0.1 is too small for the five inner
  // polygons asked for.
  const CShape hexagon = CShape::CShapeRegularPolygon(CVec(0, 0, 0), 0.05, 6, 0);
  struct Case {
    const CShape* shape;
    GradShad shading;
    double variability;
    unsigned inner;
    // For the square, random shading with variability 0.1 takes 6 + 1 = 7, since 0.5 stays under
    // 1; disk shading with 0.25 reaches 1.25 and takes 6 + 4 = 10.
    std::uint64_t fixedDraws;
    // Inner polygons expected. Zero asks for an exact draw count, anything else for a lower bound.
    std::size_t polygons;
  };
  // Fixed draws: six colour draws, the coin, the shake (four when
  // variability x 5 reaches 1).
  for (const Case& c : {Case{&square, GS_RECTANGULAR, 0, 0, 6, 0}, Case{&square, GS_RANDOM, 0.1, 0, 7, 0},
                        Case{&square, GS_DISK, 0.25, 0, 10, 0}, Case{&small, GS_RECTANGULAR, 0, 3, 6, 0},
                        Case{&hexagon, GS_RECTANGULAR, 0, 5, 6, 0}, Case{&square, GS_RECTANGULAR, 0, 2, 6, 2}}) {
    SCOPED_TRACE(testing::Message() << c.shape->GetNumPoints() << " " << c.shading << " " << c.variability << " "
                                    << c.inner);
    CVelmoraInt gen = VelmoraGen(SIL_SIMPLE, 0, c.inner, c.variability);
    gen.SetGradShad(c.shading);
    VelmoraDrawn d;
    VelmoraDrawWith(d, CVelmoraIntFiller, *c.shape, gen);
    if (c.polygons == 0) {
      EXPECT_EQ(d.draws, c.fixedDraws);
    } else {
      // Corner counts are not queued here, so only a minimum is known, with three corners each: 6
      // + 2 x 22 = 50 draws. Each further corner adds three for its jitter.
      EXPECT_GT(d.draws, c.fixedDraws + c.polygons * (1 + 1 + 4 + 3 + OutlineDraws(3)) - 1);
    }
  }
}

TEST(VelmoraIntPointer, RadiusFromTheLineWidth) {
  const CGPoint point(CVec(0.1, 0.1, 0));
  CVelmoraInt gen = VelmoraGen(SIL_SIMPLE, 0, 0, 0);
  gen.SetLineWidth(0);
  VelmoraDrawn none;
  VelmoraDrawWith(none, CVelmoraIntPointer, point, gen);
  EXPECT_EQ(none.draws, 1u);  // the radius draw, nothing drawn
  EXPECT_TRUE(none.rec.dc.Calls().empty());
  gen.SetLineWidth(0.005);
  VelmoraDrawn one;
  // No raw draws are queued, so the radius is left open and only the number of polygons is
  // checked.
  VelmoraDrawWith(one, CVelmoraIntPointer, point, gen);
  EXPECT_EQ(one.rec.Count("Polygon"), 1u);
}

// Each callback must notice that the generator handed to it is not its own type and report that
// under its own name. The liner, pointer and ellipser entries bring a primitive of their own kind.
TEST(VelmoraIntCallbacks, RefuseForeignGenerators) {
  const FixedPrims prims;
  ExpectCallbacksRefuse(prims.pentagon, CAsClumpsInt(),
                        {{CVelmoraIntOutliner, "Bad pointer in CVelmoraIntOutliner()"},
                         {CVelmoraIntFiller, "Bad pointer in CVelmoraIntFiller()"},
                         {CVelmoraIntLiner, "Bad pointer in CVelmoraIntLiner()", &prims.line},
                         {CVelmoraIntPointer, "Bad pointer in CVelmoraIntPointer()", &prims.point},
                         {CVelmoraIntEllipser, "Bad pointer in CVelmoraIntEllipser()", &prims.ellipse}});
}

TEST(VelmoraInt, PinnedCallbacksAndPictures) {
  const FixedPrims prims;
  CVelmoraInt gen = VelmoraGen(SIL_RANDOM, 2, 3, 0.2);
  gen.SetGradShad(GS_RANDOM);
  // The first number in each entry is the draw count: the outliner's 19 is OutlineDraws(5) for the
  // pentagon. A change in the order of draws can alter a hash even where the counts stay the same.
  ExpectPinnedCallbacks(gen, {{"outliner", CVelmoraIntOutliner, &prims.pentagon, 19, 15, 6652000308546958721u},
                              {"filler", CVelmoraIntFiller, &prims.pentagon, 86, 54, 354090400465942825u},
                              {"liner", CVelmoraIntLiner, &prims.line, 61, 43, 12422754503056699916u},
                              {"pointer", CVelmoraIntPointer, &prims.point, 28, 20, 8831120659930609853u},
                              {"ellipser", CVelmoraIntEllipser, &prims.ellipse, 150, 114, 6184999635262176516u}});
  CVelmoraInt randomized;
  // Seeded directly before Randomize, so the members, and with them the second picture's hash,
  // come out the same in each run.
  SeedRandom(5);
  randomized.Randomize();
  EXPECT_EQ(PictureHash(CVelmoraInt(), 1, 2), 15716111482686267009u);
  EXPECT_EQ(PictureHash(randomized, 3, 4), 10017229601906758065u);
  // The stored near-disk distance changes nothing in the picture.
  CVelmoraInt far = randomized;
  far.SetNearDiskDistance(0);
  EXPECT_EQ(PictureHash(far, 3, 4), PictureHash(randomized, 3, 4));
}
