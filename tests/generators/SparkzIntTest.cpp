/*
 * Checks an interpretation that scatters short coloured strokes, called sparks, along lines and
 * edges, inside shapes and ellipses, and around points. Most tests call a drawing callback
 * directly with a primitive, a palette and a Recorder, then compare the recorded pen and line
 * calls and the number of random draws with counts worked out by hand. Others cover the settings:
 * clamping, preset text, the order in which Randomize draws, and how out-of-range presets are
 * read. Draw counts matter because all sparks share one random stream, so an extra draw shifts
 * everything after it. The pinned hashes at the end catch such shifts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestKit.h"
#include "LayoutTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/SparkzInt.h"

using namespace interp_test;

namespace {

// Lists the corners in order around a square centred on the origin: a side of 0.4 puts them at
// -0.2 and 0.2.
CShape SparkzSquare(double side) {
  const double h = side / 2;
  const double xy[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

// Runs one callback and returns how many random draws it took, while its device calls collect in
// rec. The palette is made before seeding, so the callback starts from the same point of the
// random stream each time and the counts repeat.
std::uint64_t DrawsOfCallback(InterpCallbackFn cb, const CGrafPrim& prim, const CAsIntGen& gen, Recorder& rec) {
  CTolvanePalette pal = MakePalette(0.2);
  SeedRandom(5);
  return DrawsOf([&] { cb(&rec.dest, &prim, &pal, &kDevice, &gen); });
}

}  // namespace

TEST(SparkzInt, DefaultsPartsCallbacksAndKeywords) {
  CAsSparkzInt gen;
  EXPECT_EQ(gen.GetIntDensity(), 50u);
  EXPECT_DOUBLE_EQ(gen.GetIntLength(), 0.0275);
  EXPECT_DOUBLE_EQ(gen.GetIntLenVar(), 0.125);
  EXPECT_DOUBLE_EQ(gen.GetIntWidth(), 0.00325);
  EXPECT_FALSE(gen.GetHasBorders());
  EXPECT_EQ(gen.GetIntId(), 6);

  const char* parts[] = {"Background", "Spark 1", "Spark 2", "Spark 3", "Spark 4", "Spark 5"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 6u);
  for (unsigned i = 0; i < 6; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " colorful , colourful, ditsies ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsSparkzIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAsSparkzIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsSparkzIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsSparkzIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsSparkzIntCircler);
  // No callback is installed for the picture as a whole; sparks come only from the five kinds of
  // primitive above.
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(SparkzInt, SettersClamp) {
  CAsSparkzInt gen;
  struct Case {
    unsigned density;
    double value;
    unsigned wantDensity;
    double wantLength, wantLenVar, wantWidth;
  };
  // One value goes to three setters with different ranges. For example 0.004 is raised to 0.005 as
  // a length but kept as a length variation and as a width, while 0.03 is kept by the first two
  // and cut to 0.005 as a width.
  for (const Case& c : {Case{0, -1, 1, 0.005, 0, 0.0015}, Case{40, 0.004, 40, 0.005, 0.004, 0.004},
                        Case{101, 0.03, 100, 0.03, 0.03, 0.005}, Case{4000000000u, 1e9, 100, 0.05, 0.25, 0.005}}) {
    gen.SetIntDensity(c.density);
    gen.SetIntLength(c.value);
    gen.SetIntLenVar(c.value);
    gen.SetIntWidth(c.value);
    EXPECT_EQ(gen.GetIntDensity(), c.wantDensity);
    EXPECT_DOUBLE_EQ(gen.GetIntLength(), c.wantLength);
    EXPECT_DOUBLE_EQ(gen.GetIntLenVar(), c.wantLenVar);
    EXPECT_DOUBLE_EQ(gen.GetIntWidth(), c.wantWidth);
  }
  gen.SetHasBorders(true);
  EXPECT_TRUE(gen.GetHasBorders());
}

TEST(SparkzInt, PresetLinesInTheirOrderAndBack) {
  CAsSparkzInt gen;
  gen.SetIntDensity(7);
  gen.SetHasBorders(true);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_IntDensity=7\n"
            "m_IntLength=          0.027500000000\n"
            "m_IntLenVar=          0.125000000000\n"
            "m_IntWidth=   0.0032500000000000003\n"
            "m_bHasBorders=1\n");
  // The text is loaded into a new generator made for id 6, the id this one reports, and must come
  // out the same when saved again.
  EXPECT_EQ(PresetTextOf(*LoadGen(6, text)), text);
  // Null is accepted in both directions and leaves the settings as they were, which the comparison
  // below confirms.
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
  ExpectRandomizedPresetsLoadUnchanged(gen, 24, 12);
}

TEST(SparkzInt, RandomizeDrawsEachMemberInOrder) {
  CAsSparkzInt gen;
  // Dropped draw, density, length, width, length variation, borders.
  RandomTestHooks::QueueRawDraws({5, 0, 32767, 0, 32767, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 6u);
  // The draw order differs from the preset order: width is drawn before length variation but saved
  // after it. The alternating raws 0 and 32767 would show a swap, since each setting must land on
  // a particular end of its range.
  EXPECT_EQ(gen.GetIntDensity(), 26u);  // never below 26, although the setter takes 1
  EXPECT_DOUBLE_EQ(gen.GetIntLength(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetIntWidth(), 0.0015);
  EXPECT_DOUBLE_EQ(gen.GetIntLenVar(), 0.25);
  EXPECT_FALSE(gen.GetHasBorders());
  // The opposite extremes: density and width now take their highest values, length and variation
  // their lowest, and 32766 turns borders on where 0 left them off.
  RandomTestHooks::QueueRawDraws({5, 32767, 0, 32767, 0, 32766});
  gen.Randomize();
  EXPECT_EQ(gen.GetIntDensity(), 100u);
  EXPECT_DOUBLE_EQ(gen.GetIntLength(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetIntWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetIntLenVar(), 0);
  EXPECT_TRUE(gen.GetHasBorders());
}

TEST(SparkzInt, EverySparkDrawsItsColourLengthAndAngleAboutItsCentre) {
  // Replayed: per spark a random colour (four draws), the varied half length,
  // the angle; the spark runs from centre + (cos, sin) h to centre - (cos, sin) h.
  CAsSparkzInt gen;
  // The widest variation, so half lengths run from 0.75 x 0.0275 to 1.25 x 0.0275.
  gen.SetIntLenVar(0.25);
  const CTolvanePalette pal = MakePalette(0.3);
  const CVec p(0.12, -0.2, 0);
  // The same seed is set again before the callback runs, so this replay must take its draws in the
  // callback's own order: colour, length, angle. Swapping two of them here would change every
  // expected line.
  SeedRandom(31);
  std::vector<long long> want;
  std::vector<long long> colours;
  for (int i = 0; i < 6; ++i) {
    colours.push_back(Ref(pal.ChooseRandomColor()));
    const double d = GenRandDouble(-0.25, 0.25);
    const double h = (d + 1) * 0.0275;
    const double angle = GenRandDouble(-g_Pi, g_Pi);
    for (double sign : {1.0, -1.0}) {
      // Maps -0.5..0.5 to 0..10000 pixels with y pointing down: the centre (0.12, -0.2) falls on
      // (6200, 7000). The cast truncates, hence the tolerance of one pixel in the comparison
      // below.
      want.push_back(static_cast<long long>(10000 * (p.x + sign * std::cos(angle) * h) + 5000));
      want.push_back(static_cast<long long>(-10000 * (p.y + sign * std::sin(angle) * h) + 5000));
    }
  }
  SeedRandom(31);
  Recorder rec(10000);
  CTolvanePalette drawPal = pal;
  const CGPoint point(p);
  const CMatrix device = DeviceMatrix(10000);
  // density 50: 50 / 10 + 1 = 6 sparks.
  EXPECT_EQ(DrawsOf([&] { CAsSparkzIntPointer(&rec.dest, &point, &drawPal, &device, &gen); }), 36u);
  const auto lines = rec.Named("Line");
  ASSERT_EQ(lines.size(), 6u);
  // Each line selects its pen and then puts the old one back.
  const auto pens = rec.Named("Pen");
  ASSERT_EQ(pens.size(), 12u);
  for (std::size_t i = 0; i < 6; ++i) {
    // Even entries select a spark's pen; the odd ones between them put the old pen back.
    EXPECT_EQ(pens[2 * i].args[0], colours[i]);
    EXPECT_EQ(pens[2 * i].args[1], 32);  // 0.00325 x 10000 pixels, truncated
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(lines[i].args[k], want[4 * i + k], 1) << i << " " << k;
  }
}

TEST(SparkzInt, SparkCountsAndDrawsPerPrimitive) {
  CAsSparkzInt gen;
  const CGLine longLine(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  const CGLine shortLine(CVec(0, 0, 0), CVec(0.01, 0, 0));
  const CGPoint point(CVec(0, 0, 0));
  // Line: 50 x trunc(0.5 / 0.0275 = 18.2) / 30 + 1 = 31 sparks of seven draws
  // (position, colour, length, angle); shorter than a spark: one.
  struct Case {
    const char* name;
    InterpCallbackFn cb;
    const CGrafPrim* prim;
    unsigned density;
    std::size_t sparks;
  };
  // The two point cases show whole-number division: 100 / 10 + 1 = 11 sparks, while 9 / 10 is 0,
  // leaving the one spark that is always added.
  for (const Case& c :
       {Case{"line", CAsSparkzIntLiner, &longLine, 50, 31}, Case{"short line", CAsSparkzIntLiner, &shortLine, 50, 1},
        Case{"point", CAsSparkzIntPointer, &point, 100, 11},
        Case{"point, density 9", CAsSparkzIntPointer, &point, 9, 1}}) {
    SCOPED_TRACE(c.name);
    gen.SetIntDensity(c.density);
    Recorder rec;
    // A spark on a line needs one draw more than one at a point, for its place along the line.
    const std::uint64_t perSpark = c.cb == CAsSparkzIntLiner ? 7 : 6;
    EXPECT_EQ(DrawsOfCallback(c.cb, *c.prim, gen, rec), perSpark * c.sparks);
    EXPECT_EQ(rec.Count("Line"), c.sparks);
  }

  // Inside shapes: 50 x (0.4 x 0.4) x 50 + 1 = 401 tries of two draws; each
  // one inside (nearly every one for a square) adds a spark of six draws.
  gen.SetIntDensity(50);
  const CShape sq = SparkzSquare(0.4);
  Recorder fill;
  const std::uint64_t fillDraws = DrawsOfCallback(CAsSparkzIntFiller, sq, gen, fill);
  EXPECT_GE(fill.Count("Line"), 395u);
  // Uses the recorded number of sparks, so the sum holds however many tries fell inside: each try
  // costs two draws, and each hit six more.
  EXPECT_EQ(fillDraws, 401u * 2 + fill.Count("Line") * 6);

  // Ellipse: 50 x (0.15 x 0.1) x 100 = 75 tries, about pi / 4 of them inside;
  // with borders 75 / 4 = 18 rim sparks of seven draws follow.
  const CGEllipse ellipse(CVec(0, 0, 0), 0.15, 0.1);
  for (bool borders : {false, true}) {
    SCOPED_TRACE(borders);
    gen.SetHasBorders(borders);
    Recorder rec;
    const std::uint64_t draws = DrawsOfCallback(CAsSparkzIntCircler, ellipse, gen, rec);
    const std::size_t rim = borders ? 18 : 0;
    // The recorder counts rim and inside sparks together, so the rim's known 18 are taken off
    // first. About 59 of the 75 tries should be inside, well within the bounds below.
    const std::size_t inside = rec.Count("Line") - rim;
    EXPECT_GT(inside, 40u);
    EXPECT_LT(inside, 75u);
    EXPECT_EQ(draws, 75u * 2 + inside * 6 + rim * 7);
  }
  // density x rx x ry x 100 below 1: nothing at all, borders or not.
  const CGEllipse tiny(CVec(0, 0, 0), 0.01, 0.01);
  // 50 x 0.01 x 0.01 x 100 is 0.5, which truncates to 0 tries. Borders are still on from the loop
  // above, so this also shows that the rim is skipped.
  Recorder none;
  EXPECT_EQ(DrawsOfCallback(CAsSparkzIntCircler, tiny, gen, none), 0u);
  EXPECT_TRUE(none.dc.Calls().empty());
}

TEST(SparkzInt, OutlinerSparksEveryEdgeOnlyWithBorders) {
  CAsSparkzInt gen;
  const CShape sq = SparkzSquare(0.4);
  Recorder off;
  // Borders are off by default, and the callback must then return before it takes a single draw,
  // or the random stream would shift for whatever is drawn next.
  EXPECT_EQ(DrawsOfCallback(CAsSparkzIntOutliner, sq, gen, off), 0u);
  EXPECT_TRUE(off.dc.Calls().empty());
  gen.SetHasBorders(true);
  // Four edges of 0.4: 50 x trunc(14.5) / 30 + 1 = 24 sparks each.
  Recorder on;
  EXPECT_EQ(DrawsOfCallback(CAsSparkzIntOutliner, sq, gen, on), 4u * 24 * 7);
  EXPECT_EQ(on.Count("Line"), 4u * 24);
}

TEST(SparkzInt, PresetCountsAndWidthsGoThroughTheGuards) {
  struct Case {
    const char* text;
    unsigned density;
    double length, width;
  };
  for (const Case& c :
       {Case{"m_IntDensity=4294967295\nm_IntLength=0\nm_IntLenVar=0\nm_IntWidth=1e300\n", 100, 0.005, 0.005},
        // Not a number reads as the default.
        Case{"m_IntDensity=0\nm_IntLength=nan\nm_IntLenVar=0\nm_IntWidth=-1\n", 0, 0.0275, 0}, Case{"", 0, 0.005, 0},
        Case{"m_IntDensity=300\nm_IntLength=0.01\nm_IntLenVar=0\nm_IntWidth=0.02\n", 100, 0.01, 0.005},
        Case{"m_IntDensity=100\nm_IntLength=0.05\nm_IntLenVar=0\nm_IntWidth=0.005\n", 100, 0.05, 0.005}}) {
    SCOPED_TRACE(c.text);
    auto gen = LoadGen(6, c.text);
    const auto& sparkz = static_cast<const CAsSparkzInt&>(*gen);
    EXPECT_EQ(sparkz.GetIntDensity(), c.density);
    EXPECT_DOUBLE_EQ(sparkz.GetIntLength(), c.length);
    EXPECT_DOUBLE_EQ(sparkz.GetIntWidth(), c.width);
    // The densest guarded line: 100 x trunc(1.2 / 0.005) / 30 + 1 sparks.
    const CGLine line(CVec(-0.6, 0, 0), CVec(0.6, 0, 0));
    Recorder rec;
    DrawsOfCallback(CAsSparkzIntLiner, line, *gen, rec);
    // 1.2 / 0.005 is at most 240 steps, and 100 x 240 / 30 + 1 = 801, so this is the ceiling for
    // each of the presets.
    EXPECT_LE(rec.Count("Line"), 801u);
  }
  g_Logger.ResetForTest();
}

TEST(SparkzInt, AbortStopsTheSparkLoops) {
  CAsSparkzInt gen;
  // Without borders the outliner would draw nothing, and its case could not show the single spark
  // expected below.
  gen.SetHasBorders(true);
  const FixedPrims prims;
  const CShape sq = SparkzSquare(0.4);
  struct Case {
    InterpCallbackFn cb;
    const CGrafPrim* prim;
  };
  for (const Case& c : {Case{CAsSparkzIntLiner, &prims.line}, Case{CAsSparkzIntOutliner, &sq},
                        Case{CAsSparkzIntFiller, &sq}, Case{CAsSparkzIntPointer, &prims.point}}) {
    Recorder rec;
    // The flag is already set when the callback starts, yet one spark is drawn: the loops look at
    // it after a spark, not before. For the outliner it is one spark in all, not one per edge. The
    // flag is global, so it is cleared before the check.
    g_bAbort = true;
    DrawsOfCallback(c.cb, *c.prim, gen, rec);
    g_bAbort = false;
    EXPECT_EQ(rec.Count("Line"), 1u) << c.prim->GetTypeName();
  }
}

// Each callback needs a generator of its own class, since it reads the spark settings from it. A
// CBreakupInt serves as the foreign one, and each message names its callback, so a mix-up between
// them would show.
TEST(SparkzInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  CBreakupInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAsSparkzIntOutliner, "Bad pointer in CAsSparkzIntOutliner()"},
                         {&CAsSparkzIntFiller, "Bad pointer in CAsSparkzIntFiller()"},
                         {&CAsSparkzIntLiner, "Bad pointer in CAsSparkzIntLiner()", &prims.line},
                         {&CAsSparkzIntPointer, "Bad pointer in CAsSparkzIntPointer()", &prims.point},
                         {&CAsSparkzIntCircler, "Bad pointer in CAsSparkzIntCircler()", &prims.ellipse}});
}

TEST(SparkzInt, PictureOfTheFixedFormIsPinned) {
  CAsSparkzInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 12967307950754470581ull);
  // Switched off so that the borders set on the next line are used in the picture instead of being
  // drawn again.
  gen.m_bRandomizeOnBuild = false;
  gen.SetHasBorders(true);
  EXPECT_EQ(PictureHash(gen, 12, 7), 4530741480138819114ull);
}

TEST(SparkzInt, RecordedCallsOfEachCallbackArePinned) {
  CAsSparkzInt gen;
  gen.SetHasBorders(true);
  const FixedPrims prims;
  // The two numbers before each hash are random draws and recorded device calls. A spark makes
  // three calls, two for pens and one line, so the pointer's 6 sparks give 6 x 6 = 36 draws and 18
  // calls, and the outliner's 70 give 70 x 7 = 490 and 210.
  ExpectPinnedCallbacks(gen,
                        {
                            {"Outliner", &CAsSparkzIntOutliner, &prims.pentagon, 490, 210, 16971363564441071417ull},
                            {"Filler", &CAsSparkzIntFiller, &prims.pentagon, 2120, 714, 3850652619873448066ull},
                            {"Liner", &CAsSparkzIntLiner, &prims.line, 322, 138, 7206127794006218684ull},
                            {"Pointer", &CAsSparkzIntPointer, &prims.point, 36, 18, 5737503348872473560ull},
                            {"Circler", &CAsSparkzIntCircler, &prims.ellipse, 642, 237, 3339535251812875025ull},
                        });
}
