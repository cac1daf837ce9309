/*
 * Tests a generator that draws small many-cornered blotches: its defaults, setter limits, preset
 * text, random parameters and the callbacks that place blotches on points, lines, shapes and
 * ellipses. The callback tests mostly build a generator with KlayBlotchGen, run one callback
 * through DrawWith into a fresh Recorder, and compare the recorded polygons and the number of
 * random draws with values worked out by hand. BlotchDraws gives the expected draws of one blotch,
 * so a total also tells how many blotches were made. Queued raw draws are taken in order, so each
 * queue must match the sequence in which Randomize asks for them. The last test pins hashes, which
 * depend on the seed and on the order of the draws.
 */
#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "generators/interps/ClumpsInt.h"
#include "generators/interps/KlayBlotchInt.h"
#include "render/PrimTestSupport.h"

using namespace interp_test;

namespace {

// Sides n..n, regular, size 0.05, following the form, filled only.
CAsKlayBlotchInt KlayBlotchGen(unsigned sides, bool outlined, bool radial, OutFill outFill = OF_FILLED) {
  // Regularity, orientation and density are not set here. They stay at the defaults checked in the
  // first test (1, AO_FOLLOWS_FORM, 125), so changing a default also changes what the callback
  // tests expect.
  CAsKlayBlotchInt gen;
  gen.SetIntMinSides(sides);
  gen.SetIntMaxSides(sides);
  gen.SetBlotchSize(0.05);
  gen.SetOutlined(outlined);
  gen.SetRadial(radial);
  gen.SetOutFill(outFill);
  return gen;
}

// The draws of one blotch of n corners: its corner count, one variation per
// corner, four per random colour (index and variation).
std::uint64_t BlotchDraws(unsigned n, bool outlined, bool radial) {
  // The corner count costs a draw even when minimum and maximum are equal. A plain triangle takes
  // 1 + 3 + 4 = 8 draws; twelve corners, outlined and radial, take 1 + 12 + 4 + 4 + 48 = 69. A
  // random orientation costs one more, which the caller adds.
  return 1 + n + 4 + (outlined ? 4 : 0) + (radial ? 4 * n : 0);
}

struct Drawn {
  std::uint64_t draws;
  std::size_t polygons;
  std::vector<DcCall> polys;
};
Drawn DrawWith(InterpCallbackFn cb, const CGrafPrim& prim, const CAsIntGen& gen) {
  CTolvanePalette pal = MakePalette(0);
  Recorder rec;
  Drawn out;
  // Only the callback runs inside DrawsOf, so making the palette and the recorder cannot add to
  // the count. No seed is set here, so callers should check only results that hold for any drawn
  // values.
  out.draws = DrawsOf([&] { cb(&rec.dest, &prim, &pal, &kDevice, &gen); });
  out.polys = rec.Named("Polygon");
  out.polygons = out.polys.size();
  return out;
}

}  // namespace

TEST(KlayBlotchInt, DefaultsPartsCallbacksAndKeywords) {
  CAsKlayBlotchInt gen;
  EXPECT_EQ(gen.GetIntId(), 12);
  EXPECT_FALSE(gen.GetOutlined());
  EXPECT_TRUE(gen.GetRadial());
  EXPECT_EQ(gen.GetIntMinSides(), 7u);
  EXPECT_EQ(gen.GetIntMaxSides(), 7u);
  EXPECT_EQ(gen.GetNumBlotchesPerShape(), 125u);
  EXPECT_DOUBLE_EQ(gen.GetRegularity(), 1);
  EXPECT_DOUBLE_EQ(gen.GetLineThickness(), 0.0105);
  EXPECT_DOUBLE_EQ(gen.GetBlotchSize(), 0.055);
  EXPECT_EQ(gen.GetIntDegsFixedAngle(), 0);
  EXPECT_EQ(gen.GetOutFill(), OF_FILLED);
  EXPECT_EQ(gen.GetAngOrient(), AO_FOLLOWS_FORM);
  const char* parts[] = {"Background", "Blotch 1", "Blotch 2", "Blotch 3", "Blotch 4", "Blotch 5"};
  // Asserted rather than expected, because the loop below indexes six names.
  ASSERT_EQ(gen.NamedCols().GetCount(), 6u);
  for (unsigned i = 0; i < 6; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "abstract ");
  // The interpretation is made without a generator, so the callbacks found on it below come from
  // the explicit InstallCallbacks call.
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsKlayBlotchIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAsKlayBlotchIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsKlayBlotchIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsKlayBlotchIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsKlayBlotchIntCircler);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

// Each numeric setter gets a value outside its range and must store the nearest bound: 1 side
// becomes 3, 99 become 12, and an angle of -999 becomes -180.
TEST(KlayBlotchInt, SettersClampAndOutFillRefusesNone) {
  CAsKlayBlotchInt gen;
  gen.SetIntMinSides(1);
  gen.SetIntMaxSides(99);
  gen.SetNumBlotchesPerShape(0);
  gen.SetIntDegsFixedAngle(-999);
  gen.SetRegularity(2);
  gen.SetBlotchSize(0);
  gen.SetLineThickness(1);
  EXPECT_EQ(gen.GetIntMinSides(), 3u);
  EXPECT_EQ(gen.GetIntMaxSides(), 12u);
  EXPECT_EQ(gen.GetNumBlotchesPerShape(), 1u);
  EXPECT_EQ(gen.GetIntDegsFixedAngle(), -180);
  EXPECT_DOUBLE_EQ(gen.GetRegularity(), 1);
  EXPECT_DOUBLE_EQ(gen.GetBlotchSize(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetLineThickness(), 0.02);
  // Moves the out-fill away from its default OF_FILLED first, so that the check after the refused
  // OF_NONE shows the previous value was kept and not reset.
  gen.SetOutFill(OF_OUTLINED);
  {
    LogCapture log;
    gen.SetOutFill(OF_NONE);
    EXPECT_TRUE(log.Has("CAsKlayBlotchInt::SetOutFill error: 0"));
  }
  EXPECT_EQ(gen.GetOutFill(), OF_OUTLINED);
}

TEST(KlayBlotchInt, PresetLinesInTheirOrderBackAndGuarded) {
  CAsKlayBlotchInt gen = KlayBlotchGen(5, true, false, OF_RANDOM);
  gen.SetIntMaxSides(9);
  gen.SetNumBlotchesPerShape(40);
  gen.SetRegularity(0.5);
  gen.SetLineThickness(0.002);
  gen.SetIntDegsFixedAngle(-45);
  gen.SetAngOrient(AO_FIXED);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_IntMinSides=5\n"
            "m_IntMaxSides=9\n"
            "m_iNumBlotchesPerShape=40\n"
            "m_Regularity=          0.500000000000\n"
            "m_LineThickness=          0.002000000000\n"
            "m_BlotchSize=          0.050000000000\n"
            "m_IntDegsFixedAngle=-45\n"
            "m_OutFill=4\n"
            "m_AngOrient=2\n"
            "m_bOutlined=1\n"
            "m_bRadial=0\n");
  // Loading the text into a new generator and writing it again must give the same text, so every
  // line has to be read back as well as written.
  EXPECT_EQ(PresetTextOf(*LoadGen(12, text)), text);

  LogCapture log;
  // Loading does not clamp as the setters do. An unusable value leaves the default and is noted in
  // the log: 4294967295 sides give 7, and a size of -1 gives 0.055. A minimum of 0 sides is
  // accepted as it is, though SetIntMinSides would raise it to 3.
  auto loaded = LoadGen(12, "m_IntMinSides=0\nm_IntMaxSides=4294967295\nm_iNumBlotchesPerShape=1e300\n"
                            "m_Regularity=7\nm_LineThickness=1e300\nm_BlotchSize=-1\n");
  const auto& k = dynamic_cast<const CAsKlayBlotchInt&>(*loaded);
  EXPECT_EQ(k.GetIntMinSides(), 0u);
  EXPECT_EQ(k.GetIntMaxSides(), 7u);
  EXPECT_DOUBLE_EQ(k.GetRegularity(), 1);
  EXPECT_DOUBLE_EQ(k.GetLineThickness(), 0.0105);
  EXPECT_DOUBLE_EQ(k.GetBlotchSize(), 0.055);
  EXPECT_TRUE(log.Has("Preset value m_IntMaxSides="));
  EXPECT_TRUE(log.Has("Preset value m_BlotchSize="));
}

TEST(KlayBlotchInt, RandomizeDrawsEachMemberInOrder) {
  CAsKlayBlotchInt gen;
  // Dropped, count, coin true, min sides, max sides, regularity, size,
  // thickness, out-fill "None" then drawn again, orientation 1 ("Fixed"),
  // angle, outlined, radial.
  RandomTestHooks::QueueRawDraws({3, 32767, 32767, 0, 32767, 16383, 0, 32767, 0, 32767, 16383, 0, 32767, 0});
  // All 14 queued values must be used up, including the second out-fill draw; a leftover would
  // feed the next Randomize and shift its members.
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 14u);
  EXPECT_EQ(gen.GetNumBlotchesPerShape(), 250u);
  EXPECT_EQ(gen.GetIntMinSides(), 3u);
  EXPECT_EQ(gen.GetIntMaxSides(), 12u);
  // The middle raw draw is not an exact half: 16383 / 32767 is about 0.49998, hence the tolerance.
  EXPECT_NEAR(gen.GetRegularity(), 0.5, 1e-4);
  EXPECT_DOUBLE_EQ(gen.GetBlotchSize(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetLineThickness(), 0.0105);
  EXPECT_EQ(gen.GetOutFill(), OF_RANDOM);
  // The drawn index is not the number kept in a preset: index 1 gives AO_FIXED, which the preset
  // test writes as 2.
  EXPECT_EQ(gen.GetAngOrient(), AO_FIXED);
  EXPECT_EQ(gen.GetIntDegsFixedAngle(), -180);
  EXPECT_TRUE(gen.GetOutlined());
  EXPECT_FALSE(gen.GetRadial());
  // Coin false: equal sides and full regularity without draws; orientation
  // 0 follows the form, 2 is random.
  RandomTestHooks::QueueRawDraws({3, 0, 0, 16383, 0, 0, 16383, 0, 16383, 0, 0});
  // Three draws fewer than before: maximum sides and regularity are not drawn, and the out-fill is
  // accepted the first time.
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 11u);
  EXPECT_EQ(gen.GetIntMinSides(), gen.GetIntMaxSides());
  // The same generator still held about 0.5 from the first run, so this shows that the coin's
  // false branch writes the regularity.
  EXPECT_DOUBLE_EQ(gen.GetRegularity(), 1);
  EXPECT_EQ(gen.GetOutFill(), OF_FILLED);
  EXPECT_EQ(gen.GetAngOrient(), AO_FOLLOWS_FORM);
  // The eighth value is the orientation draw; at its highest it picks the last index.
  RandomTestHooks::QueueRawDraws({3, 0, 0, 16383, 0, 0, 16383, 32767, 0, 0, 0});
  gen.Randomize();
  EXPECT_EQ(gen.GetAngOrient(), AO_RANDOM);
}

TEST(KlayBlotchIntCallbacks, BlotchDrawsAndCornersByTheirSwitches) {
  const CGPoint point(CVec(0.1, -0.1, 0));
  struct Case {
    unsigned sides;
    bool outlined, radial;
    AngOrient orient;
  };
  // A point gets one blotch whatever the density. The expected draws are 8, 16, 69 and, with the
  // extra one for the random orientation, 1 + 5 + 20 + 4 + 1 = 31.
  for (const Case& c : {Case{3, false, false, AO_FIXED}, Case{7, true, false, AO_FIXED}, Case{12, true, true, AO_FIXED},
                        Case{5, false, true, AO_RANDOM}}) {
    SCOPED_TRACE(testing::Message() << c.sides << c.outlined << c.radial << c.orient);
    CAsKlayBlotchInt gen = KlayBlotchGen(c.sides, c.outlined, c.radial);
    gen.SetAngOrient(c.orient);
    CTolvanePalette pal = MakePalette(0);
    Recorder rec;
    const std::uint64_t draws = DrawsOf([&] { CAsKlayBlotchIntPointer(&rec.dest, &point, &pal, &kDevice, &gen); });
    EXPECT_EQ(draws, BlotchDraws(c.sides, c.outlined, c.radial) + (c.orient == AO_RANDOM ? 1 : 0));
    const auto polys = rec.Named("Polygon");
    ASSERT_EQ(polys.size(), 1u);
    // A polygon is recorded as an x and a y for each corner, so a triangle has 6 arguments.
    EXPECT_EQ(polys[0].args.size(), 2u * c.sides);
    EXPECT_EQ(rec.Count("Line"), c.radial ? c.sides : 0u);
  }
}

TEST(KlayBlotchIntCallbacks, LinesAreStrungWithBlotches) {
  const CAsKlayBlotchInt gen = KlayBlotchGen(4, false, false);
  const std::uint64_t one = BlotchDraws(4, false, false);
  struct Case {
    double length;
    std::size_t blotches;
  };
  // Size 0.05: the nearest whole number of sizes, halves up, at least one.
  for (const Case& c : {Case{0.01, 1}, Case{0.074, 1}, Case{0.076, 2}, Case{0.2, 4}, Case{0.61, 12}}) {
    SCOPED_TRACE(c.length);
    const CGLine line(CVec(-0.3, 0, 0), CVec(-0.3 + c.length, 0, 0));
    const Drawn d = DrawWith(CAsKlayBlotchIntLiner, line, gen);
    EXPECT_EQ(d.polygons, c.blotches);
    EXPECT_EQ(d.draws, one * c.blotches);
  }
  // One blotch sits on the midpoint; of several the first on the start.
  const CGLine shortLine(CVec(-0.3, 0, 0), CVec(-0.26, 0, 0));  // midpoint at 22 px
  // The length 0.04 is 0.8 sizes, so one blotch. Placed on the start it would give 22.5 px instead
  // of 24.5, which the tolerance of 1 px still tells apart.
  const Drawn mid = DrawWith(CAsKlayBlotchIntLiner, shortLine, gen);
  // A regular square turned by the line's angle 0: corners at centre +-2.5 px.
  EXPECT_NEAR(static_cast<double>(mid.polys[0].args[0]), 22 + 2.5, 1);
  // Four sizes long, so the first blotch belongs at -0.3, which is 20 px; the midpoint would be at
  // 30 px.
  const CGLine longLine(CVec(-0.3, 0, 0), CVec(-0.1, 0, 0));
  const Drawn start = DrawWith(CAsKlayBlotchIntLiner, longLine, gen);
  EXPECT_NEAR(static_cast<double>(start.polys[0].args[0]), 20 + 2.5, 1);
}

TEST(KlayBlotchIntCallbacks, OutFillChoosesTheGridTheEdgesOrBoth) {
  const FixedPrims prims;  // a pentagon of radius 0.2
  struct Case {
    OutFill outFill;
    bool edges, grid;
  };
  // The outliner and the filler each look at the out-fill themselves, so both run for every case
  // and the one not chosen must draw nothing. OF_RANDOM is expected to let both draw.
  for (const Case& c : {Case{OF_OUTLINED, true, false}, Case{OF_FILLED, false, true},
                        Case{OF_OUTLINED_AND_FILLED, true, true}, Case{OF_RANDOM, true, true}}) {
    SCOPED_TRACE(c.outFill);
    const CAsKlayBlotchInt gen = KlayBlotchGen(3, false, false, c.outFill);
    const Drawn edges = DrawWith(CAsKlayBlotchIntOutliner, prims.pentagon, gen);
    const Drawn grid = DrawWith(CAsKlayBlotchIntFiller, prims.pentagon, gen);
    // Five edges 0.235 long: five blotches each.
    EXPECT_EQ(edges.polygons, c.edges ? 25u : 0u);
    EXPECT_EQ(grid.polygons > 0, c.grid);
  }
  // The filling density bounds the grid.
  CAsKlayBlotchInt sparse = KlayBlotchGen(3, false, false);
  sparse.SetNumBlotchesPerShape(4);
  EXPECT_LE(DrawWith(CAsKlayBlotchIntFiller, prims.pentagon, sparse).polygons, 16u);
}

TEST(KlayBlotchIntCallbacks, EllipsesGetOneFiveOrARing) {
  // Size 0.05 (radius 0.025). The ring of radii 0.2 and 0.1 runs 0.942
  // round, 18 sizes: from 9 blotches at the lowest density to 18 at the
  // highest.
  struct Case {
    double rx, ry;
    unsigned density;
    std::size_t blotches;
  };
  // The first ellipse is smaller than a blotch's radius both ways and gets a single one. On the
  // ring 0.942 / 0.05 = 18.85 counts as 18 whole sizes, where the liner's rounding would make it
  // 19. Density 125, about halfway from 1 to 250, gives 13, between 9 and 18.
  for (const Case& c : {Case{0.02, 0.01, 125, 1}, Case{0.09, 0.05, 125, 5}, Case{0.2, 0.1, 1, 9},
                        Case{0.2, 0.1, 125, 13}, Case{0.2, 0.1, 250, 18}}) {
    SCOPED_TRACE(testing::Message() << c.rx << " " << c.ry << " " << c.density);
    CAsKlayBlotchInt gen = KlayBlotchGen(3, false, false);
    gen.SetNumBlotchesPerShape(c.density);
    const CGEllipse ellipse(CVec(0, 0, 0), c.rx, c.ry);
    EXPECT_EQ(DrawWith(CAsKlayBlotchIntCircler, ellipse, gen).polygons, c.blotches);
  }
}

TEST(KlayBlotchIntCallbacks, SizeZeroAndZeroSidesDrawNothing) {
  // Only a preset can give them.
  const FixedPrims prims;
  auto zeroSize = LoadGen(12, "m_BlotchSize=0\n");
  // Radial is switched on so that the count of lines would also show spokes drawn for a blotch
  // without corners.
  auto zeroSides = LoadGen(12, "m_IntMinSides=0\nm_IntMaxSides=0\nm_bRadial=1\n");
  // Clears whatever loading the presets may have logged, so that the final check covers the
  // callbacks alone.
  g_Logger.ResetForTest();
  for (const CAsIntGen* gen : {zeroSize.get(), zeroSides.get()}) {
    // The first pair spells out its type because the element type of the list cannot be deduced
    // from bare braces.
    for (auto [cb, prim] : {std::pair<InterpCallbackFn, const CGrafPrim*>{CAsKlayBlotchIntLiner, &prims.line},
                            {CAsKlayBlotchIntFiller, &prims.pentagon},
                            {CAsKlayBlotchIntCircler, &prims.ellipse}}) {
      CTolvanePalette pal = MakePalette(0);
      Recorder rec;
      cb(&rec.dest, prim, &pal, &kDevice, gen);
      EXPECT_EQ(rec.Count("Polygon"), 0u);
      EXPECT_EQ(rec.Count("Line"), 0u);
    }
  }
  EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
}

TEST(KlayBlotchIntCallbacks, RefuseForeignGenerators) {
  const FixedPrims prims;
  // The generator passed is a valid one of another type, so each callback has to notice the type
  // and not merely a null pointer, and report under its own name.
  ExpectCallbacksRefuse(prims.pentagon, CAsClumpsInt(),
                        {{CAsKlayBlotchIntOutliner, "Bad pointer in CAsKlayBlotchIntOutliner()"},
                         {CAsKlayBlotchIntFiller, "Bad pointer in CAsKlayBlotchIntFiller()"},
                         {CAsKlayBlotchIntLiner, "Bad pointer in CAsKlayBlotchIntLiner()", &prims.line},
                         {CAsKlayBlotchIntPointer, "Bad pointer in CAsKlayBlotchIntPointer()", &prims.point},
                         {CAsKlayBlotchIntCircler, "Bad pointer in CAsKlayBlotchIntCircler()", &prims.ellipse}});
}

TEST(KlayBlotchInt, PinnedCallbacksAndPictures) {
  const FixedPrims prims;
  CAsKlayBlotchInt gen;
  // These settings make the callbacks take the optional paths together: edges and grid, outline,
  // spokes (radial by default), 4 to 7 corners and a random angle.
  gen.SetOutFill(OF_OUTLINED_AND_FILLED);
  gen.SetOutlined(true);
  gen.SetRegularity(0.4);
  gen.SetIntMinSides(4);
  gen.SetAngOrient(AO_RANDOM);
  // The first number of a row is its draws. The pointer's 45 is one blotch of 7 corners: 1 + 7 + 4
  // + 4 + 28, plus 1 for the random orientation.
  ExpectPinnedCallbacks(gen, {{"outliner", CAsKlayBlotchIntOutliner, &prims.pentagon, 700, 400, 12270436465929325849u},
                              {"filler", CAsKlayBlotchIntFiller, &prims.pentagon, 6659, 3537, 12710229017265782298u},
                              {"liner", CAsKlayBlotchIntLiner, &prims.line, 475, 271, 12505529706185899025u},
                              {"pointer", CAsKlayBlotchIntPointer, &prims.point, 45, 26, 6248268650535927543u},
                              {"circler", CAsKlayBlotchIntCircler, &prims.ellipse, 350, 200, 6981465771580106791u}});
  CAsKlayBlotchInt randomized;
  // Must come before Randomize, or the parameters behind the second picture hash would differ from
  // run to run.
  SeedRandom(5);
  randomized.Randomize();
  EXPECT_EQ(PictureHash(CAsKlayBlotchInt(), 1, 2), 9299207893035230419u);
  EXPECT_EQ(PictureHash(randomized, 3, 4), 17638911141150498870u);
}
