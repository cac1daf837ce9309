/*
 * Checks an interpreter generator that draws lines, outlines and filled shapes as many short
 * jagged strokes. RunWriggly is the common path: it seeds the random generator, calls one callback
 * on a recording device and returns the number of draws used, so a test can check both what was
 * drawn and how much randomness it cost. Expected counts are built from the cost of one wriggle,
 * which makes them sensitive to any added, dropped or reordered draw. Tests that raise the global
 * abort flag must lower it again, since later tests share it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "InterpTestKit.h"
#include "LayoutTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/WriggliesInt.h"

using namespace interp_test;

namespace {

// 1000 pixels across layout space: device x = 1000 x + 500, y = 500 - 1000 y.
const CMatrix kWrigglyFine = DeviceMatrix(1000);

// The draws of one drawn wriggle: 9 inner points of the jagged copy (y and
// x each), the width, and a colour.
constexpr std::uint64_t kJagged = 18;
// 18 + 1 + 3 = 22 draws. The colour costs its three even when the palette has no variation, as the
// runs with a colour variation of 0 show.
constexpr std::uint64_t kLineWriggle = kJagged + 1 + 3;

CShape WriggliesSquare(double side) {
  const double h = side / 2;
  const double xy[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

// Seeding anew on every call makes runs repeatable and independent of test order. The palette is
// built outside DrawsOf, so nothing it might draw is counted. One test replays seed 3 by hand and
// must change along with it.
std::uint64_t RunWriggly(InterpCallbackFn cb, const CGrafPrim& prim, const CAsIntGen& gen, Recorder& rec,
                      double colourVar = 0.2) {
  CTolvanePalette pal = MakePalette(colourVar);
  SeedRandom(3);
  return DrawsOf([&] { cb(&rec.dest, &prim, &pal, &kWrigglyFine, &gen); });
}

// CWriggliesIntLiner takes a colour part as a sixth argument and so does not fit InterpCallbackFn.
// This wrapper fixes the part at 3, the outline colour, where the plain liner callback uses 4, the
// line colour.
void OutlinerEdgePart3(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                       const CAsIntGen* gen) {
  CWriggliesIntLiner(dest, prim, palette, matrix, gen, 3);
}

}  // namespace

TEST(WriggliesInt, DefaultsPartsCallbacksAndKeywords) {
  CWriggliesInt gen;
  // The defaults are the midpoints of the setter ranges tested in SettersClamp: length (0.01 +
  // 0.1) / 2 = 0.055, line width (0.0001 + 0.01) / 2 = 0.00505.
  EXPECT_DOUBLE_EQ(gen.GetLength(), 0.055);
  EXPECT_DOUBLE_EQ(gen.GetDensity(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetDegsAngle(), 0);
  EXPECT_DOUBLE_EQ(gen.GetWriggliness(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetAngleVar(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.00505);
  EXPECT_DOUBLE_EQ(gen.GetLineWidthVar(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetDotDiam(), 0.025);
  EXPECT_EQ(gen.GetIntId(), 36);

  const char* parts[] = {"Background", "Fill Color 1", "Fill Color 2", "Outline Color", "Line Color"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words = "kept";
  gen.GetKeywords(nullptr);
  gen.GetKeywords(&words);
  // The earlier content is gone: keywords replace the string and are not appended to it. The null
  // call before it must simply return.
  EXPECT_EQ(words, " some inpterp key words ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CWriggliesIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CWriggliesIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CWriggliesIntLinerCallback);
  EXPECT_EQ(interp.GetPointer(), &CWriggliesIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CWriggliesIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(WriggliesInt, SettersClamp) {
  CWriggliesInt gen;
  struct Case {
    double value;
    double length, unit, angle, width, dot;
  };
  // One value goes into all eight setters, so each row shows where the ranges differ. 0.005 is too
  // short for a length and becomes 0.01 but fits everywhere else; 0.07 is a valid length but too
  // large for the line width and the dot diameter.
  for (const Case& c : {Case{-1000, 0.01, 0, -180, 0.0001, 0}, Case{0.005, 0.01, 0.005, 0.005, 0.005, 0.005},
                        Case{0.07, 0.07, 0.07, 0.07, 0.01, 0.05}, Case{1000, 0.1, 1, 180, 0.01, 0.05}}) {
    SCOPED_TRACE(c.value);
    gen.SetLength(c.value);
    gen.SetDensity(c.value);
    gen.SetDegsAngle(c.value);
    gen.SetWriggliness(c.value);
    gen.SetAngleVar(c.value);
    gen.SetLineWidth(c.value);
    gen.SetLineWidthVar(c.value);
    gen.SetDotDiam(c.value);
    EXPECT_DOUBLE_EQ(gen.GetLength(), c.length);
    EXPECT_DOUBLE_EQ(gen.GetDensity(), c.unit);
    EXPECT_DOUBLE_EQ(gen.GetDegsAngle(), c.angle);
    EXPECT_DOUBLE_EQ(gen.GetWriggliness(), c.unit);
    EXPECT_DOUBLE_EQ(gen.GetAngleVar(), c.unit);
    EXPECT_DOUBLE_EQ(gen.GetLineWidth(), c.width);
    EXPECT_DOUBLE_EQ(gen.GetLineWidthVar(), c.unit);
    EXPECT_DOUBLE_EQ(gen.GetDotDiam(), c.dot);
  }
}

TEST(WriggliesInt, PresetLinesInTheirOwnOrderAndBack) {
  CWriggliesInt gen;
  gen.SetDotDiam(0.04);
  gen.SetDegsAngle(-30);
  const std::string text = PresetTextOf(gen);
  // The text pins the order of the keys as well as the number format. The dot diameter comes third
  // here, although the setters above were called in another order.
  EXPECT_EQ(text,
            "m_Length=          0.055000000000\n"
            "m_Density=          0.500000000000\n"
            "m_DotDiam=          0.040000000000\n"
            "m_DegsAngle=        -30.000000000000\n"
            "m_Wriggliness=          0.500000000000\n"
            "m_AngleVar=          0.500000000000\n"
            "m_LineWidth=          0.005050000000\n"
            "m_LineWidthVar=          0.500000000000\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(36, text)), text);
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
  ExpectRandomizedPresetsLoadUnchanged(gen, 24, 12);
}

TEST(WriggliesInt, RandomizeDrawsEachMemberInOrder) {
  CWriggliesInt gen;
  // Dropped draw, length, density, dot, angle, angle variation, width,
  // wriggliness, width variation.
  RandomTestHooks::QueueRawDraws({1, 0, 32767, 0, 32767, 0, 32767, 0, 32767});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 9u);
  EXPECT_DOUBLE_EQ(gen.GetLength(), 0.055);
  EXPECT_DOUBLE_EQ(gen.GetDensity(), 0.4);
  EXPECT_DOUBLE_EQ(gen.GetDotDiam(), 0);
  EXPECT_DOUBLE_EQ(gen.GetDegsAngle(), 180);
  EXPECT_DOUBLE_EQ(gen.GetAngleVar(), 0);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.006);
  EXPECT_DOUBLE_EQ(gen.GetWriggliness(), 0.1);
  EXPECT_DOUBLE_EQ(gen.GetLineWidthVar(), 0.5);
}

TEST(WriggliesIntLiner, ALineIsCoveredEndToEndByAtMost200Wriggles) {
  struct Case {
    double length;
    const char* preset;
    unsigned wriggles;
  };
  // 0.03 < 0.055: one wriggle over the whole line; 0.5 / 0.055 = 9.09: 9;
  // 2.5 / 0.01 = 250 (the shortest the dialog gives, along a line longer
  // than the picture): 200.
  const char* defaults = "m_Length=0.055\nm_Wriggliness=0.5\nm_LineWidth=0.005\nm_LineWidthVar=0.5\n";
  const char* shortest = "m_Length=0.01\nm_Wriggliness=0.5\nm_LineWidth=0.005\nm_LineWidthVar=0.5\n";
  for (const Case& c : {Case{0.03, defaults, 1}, Case{0.5, defaults, 9}, Case{2.5, shortest, 200}}) {
    SCOPED_TRACE(c.length);
    const auto gen = LoadGen(36, c.preset);
    const CGLine line(CVec(-0.45, 0.1, 0), CVec(-0.45 + c.length, 0.1, 0));
    Recorder rec(1000);
    // For the 0.5 line this is 9 * 22 = 198 draws.
    EXPECT_EQ(RunWriggly(CWriggliesIntLinerCallback, line, *gen, rec, 0), c.wriggles * kLineWriggle);
    const auto polylines = rec.Named("Polyline");
    ASSERT_EQ(polylines.size(), c.wriggles);
    // Eleven points each, the first wriggle from the line's start, the last
    // to its end; in the line colour.
    EXPECT_EQ(polylines.front().args.size(), 22u);
    // x = -0.45 maps to 1000 * -0.45 + 500 = 50; the slack of 1 covers rounding to whole pixels.
    EXPECT_NEAR(polylines.front().args[0], 50, 1);
    // Arguments alternate x and y, so index 20 is the x of the eleventh and last point. For the
    // 0.5 line that is 1000 * 0.05 + 500 = 550.
    EXPECT_NEAR(polylines.back().args[20], 1000 * (-0.45 + c.length) + 500, 1);
    // With a variation of 0 a second palette yields the same base colours as the one inside
    // RunWriggly, so the pens can be compared exactly.
    CTolvanePalette pal = MakePalette(0);
    EXPECT_EQ(rec.Named("Pen").front().args[0], Ref(pal.GetIndexedColorNoVar(4)));
  }
  // The Outliner's edges take the outline colour.
  CWriggliesInt plain;
  const CGLine edge(CVec(0, 0, 0), CVec(0.1, 0, 0));
  Recorder rec(1000);
  RunWriggly(OutlinerEdgePart3, edge, plain, rec, 0);
  CTolvanePalette pal = MakePalette(0);
  EXPECT_EQ(rec.Named("Pen").front().args[0], Ref(pal.GetIndexedColorNoVar(3)));
}

TEST(WriggliesInt, NoWrigglinessDrawsEachChordStraightWithTheWidthAndColourDraws) {
  CWriggliesInt gen;
  gen.SetWriggliness(0);
  // 0.3 / 0.055 = 5.45, rounded down to 5. The pieces are stretched to cover the line, 0.3 / 5 =
  // 0.06 or 60 pixels each.
  const CGLine line(CVec(0, 0, 0), CVec(0.3, 0, 0));  // 5 wriggles
  // Cleared first, so that an error found pending below must come from this drawing.
  g_Logger.ResetForTest();
  Recorder rec(1000);
  // The width and the colour of each wriggle; the jagged copy draws nothing.
  EXPECT_EQ(RunWriggly(CWriggliesIntLinerCallback, line, gen, rec), 5u * 4);
  const auto polylines = rec.Named("Polyline");
  ASSERT_EQ(polylines.size(), 5u);
  for (std::size_t i = 0; i < polylines.size(); ++i) {
    // Four numbers are just two points: a straight chord takes the place of the usual eleven-point
    // stroke.
    EXPECT_EQ(polylines[i].args, (std::vector<long long>{500 + 60 * static_cast<long long>(i), 500,
                                                         560 + 60 * static_cast<long long>(i), 500}));
  }
  EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
  // A stopped drawing leaves the chord empty, as the jagged copy is.
  g_bAbort.store(true);
  Recorder stopped(1000);
  // Four draws mean the first wriggle still chose its width and colour before the loop noticed the
  // stop.
  EXPECT_EQ(RunWriggly(CWriggliesIntLinerCallback, line, gen, stopped), 4u);
  EXPECT_EQ(stopped.Count("Polyline"), 0u);
  g_bAbort.store(false);
  g_Logger.ResetForTest();
}

TEST(WriggliesIntFiller, WrigglesStayInsideInOneDirectionAndNeverCross) {
  CWriggliesInt gen;
  gen.SetAngleVar(0);
  gen.SetDegsAngle(30);
  // Small but not 0: the strokes stay almost straight, so their end points describe them well, yet
  // keep eleven points. With 0 they would have two, and the indices 20 and 21 read below would not
  // exist.
  gen.SetWriggliness(0.01);
  const CShape sq = WriggliesSquare(0.6);
  Recorder rec(1000);
  RunWriggly(CWriggliesIntFiller, sq, gen, rec);
  const auto polylines = rec.Named("Polyline");
  // 0.5 x (0.3^2 pi) x 2 / (0.055^2 / 3) = 280: at most 200 wriggles.
  ASSERT_GT(polylines.size(), 50u);
  EXPECT_LE(polylines.size(), 200u);
  struct Chord {
    double x0, y0, x1, y1;
  };
  std::vector<Chord> chords;
  for (const DcCall& c : polylines) {
    const Chord ch{static_cast<double>(c.args[0]), static_cast<double>(c.args[1]), static_cast<double>(c.args[20]),
                   static_cast<double>(c.args[21])};
    for (double v : {ch.x0, ch.y0, ch.x1, ch.y1}) {
      // The square spans -0.3 to 0.3, which is 200 to 800 in device units; one more pixel is
      // allowed for rounding.
      EXPECT_GE(v, 199);
      EXPECT_LE(v, 801);
    }
    EXPECT_NEAR(std::hypot(ch.x1 - ch.x0, ch.y1 - ch.y0), 55, 2);
    // 30 degrees in layout space; device y runs down.
    EXPECT_NEAR(std::atan2(ch.y0 - ch.y1, ch.x1 - ch.x0), g_Pi / 6, 0.05);
    chords.push_back(ch);
  }
  // In any direction, no chord clearly crosses another: a crossing would
  // put the ends of each chord more than 3 pixels to either side of the
  // other (pixel rounding aside).
  gen.SetAngleVar(1);
  Recorder any(1000);
  RunWriggly(CWriggliesIntFiller, sq, gen, any);
  std::vector<Chord> free;
  for (const DcCall& c : any.Named("Polyline")) {
    free.push_back(Chord{static_cast<double>(c.args[0]), static_cast<double>(c.args[1]),
                         static_cast<double>(c.args[20]), static_cast<double>(c.args[21])});
  }
  ASSERT_GT(free.size(), 50u);
  // The signed distance of (x, y) from the line through the chord.
  auto side = [](const Chord& c, double x, double y) {
    const double len = std::hypot(c.x1 - c.x0, c.y1 - c.y0);
    // The cross product divided by the chord length; its sign tells the side. For a chord from (0,
    // 0) to (55, 0) the point (20, -2) gives 55 * -2 / 55 = -2.
    return ((c.x1 - c.x0) * (y - c.y0) - (c.y1 - c.y0) * (x - c.x0)) / len;
  };
  for (std::size_t i = 0; i < free.size(); ++i) {
    for (std::size_t j = i + 1; j < free.size(); ++j) {
      const Chord& a = free[i];
      const Chord& b = free[j];
      const double d1 = side(a, b.x0, b.y0);
      const double d2 = side(a, b.x1, b.y1);
      const double d3 = side(b, a.x0, a.y0);
      const double d4 = side(b, a.x1, a.y1);
      // Both products are negative when each chord has its ends on opposite sides of the other.
      // The smallest distance must also exceed 3, so an end that pokes 2 pixels past another chord
      // is not counted as a crossing.
      const bool crosses =
          d1 * d2 < 0 && d3 * d4 < 0 && std::min({std::abs(d1), std::abs(d2), std::abs(d3), std::abs(d4)}) > 3;
      EXPECT_FALSE(crosses) << i << " " << j;
    }
  }
}

TEST(WriggliesIntFiller, AShapeTooSmallForAnyWriggleTakesTwentyTriesOfThreeDraws) {
  CWriggliesInt gen;
  const CShape tiny = WriggliesSquare(0.01);
  Recorder rec;
  // A wriggle 0.055 long cannot fit in a square of side 0.01, so all 20 tries fail at three draws
  // each, for x, y and angle, and no width or colour is drawn.
  EXPECT_EQ(RunWriggly(CWriggliesIntFiller, tiny, gen, rec), 60u);
  EXPECT_TRUE(rec.dc.Calls().empty());
  // The Ellipser fills the decagon (one wriggle's 60 draws) and outlines its
  // ten edges (one wriggle each).
  const CGEllipse small(CVec(0, 0, 0), 0.01, 0.01);
  Recorder ell;
  // 60 + 10 * 22 = 280. The decagon's edges are about 0.006 long, far below the wriggle length, so
  // each gets a single wriggle.
  EXPECT_EQ(RunWriggly(CWriggliesIntEllipser, small, gen, ell), 60u + 10 * kLineWriggle);
  EXPECT_EQ(ell.Count("Polyline"), 10u);
  // A point is such a circle of the dot diameter; none for 0.
  const CGPoint point(CVec(0, 0, 0));
  gen.SetDotDiam(0.01);
  Recorder dot;
  EXPECT_EQ(RunWriggly(CWriggliesIntPointer, point, gen, dot), 60u + 10 * kLineWriggle);
  gen.SetDotDiam(0);
  Recorder none;
  EXPECT_EQ(RunWriggly(CWriggliesIntPointer, point, gen, none), 0u);
  EXPECT_TRUE(none.dc.Calls().empty());
}

TEST(WriggliesIntFiller, StoppedPlacementStillDrawsItsFirstWriggleEmpty) {
  CWriggliesInt gen;
  gen.SetAngleVar(0);
  const CShape sq = WriggliesSquare(0.6);
  // Replayed: tries of three draws until the first chord fits.
  SeedRandom(3);
  std::uint64_t tries = 0;
  for (;;) {
    ++tries;
    const double x = GenRandDouble(-0.3, 0.3);
    const double y = GenRandDouble(-0.3, 0.3);
    // With an angle variation of 0 the result is fixed, but the filler still spends a draw on it;
    // leaving it out would shift every later try.
    GenRandDouble(0, 0);
    // The default angle is 0, so the chord runs 0.055 to the right of (x, y). A start at x = 0.25
    // would end at 0.305, outside the square, and be tried again.
    if (std::abs(y) < 0.3 && x > -0.3 && x + 0.055 < 0.3) break;
  }
  Recorder rec(1000);
  g_bAbort = true;
  const std::uint64_t draws = RunWriggly(CWriggliesIntFiller, sq, gen, rec);
  g_bAbort = false;
  // Width, coin and colour of the refused first wriggle, then the end.
  EXPECT_EQ(draws, 3 * tries + 5);
  EXPECT_EQ(rec.Count("Polyline"), 0u);
}

TEST(WriggliesInt, PresetLengthAndWidthGoThroughTheGuards) {
  struct Case {
    const char* text;
    double length, width;
  };
  // Loading limits differ from the setters': a line width of -1 becomes 0 here, while SetLineWidth
  // stops at 0.0001. An empty preset ends at the low limits, 0.01 and 0, not at the constructor's
  // defaults.
  for (const Case& c :
       {Case{"m_Length=0\nm_Density=1e300\nm_LineWidth=1e300\nm_LineWidthVar=5\n", 0.01, 0.01},
        Case{"m_Length=-1\nm_Density=-1\nm_LineWidth=-1\nm_LineWidthVar=-1\n", 0.01, 0},
        Case{"m_Length=1e300\nm_Density=nan\nm_LineWidth=0.02\nm_LineWidthVar=0\n", 0.1, 0.01},
        Case{"", 0.01, 0}}) {
    SCOPED_TRACE(c.text);
    auto gen = LoadGen(36, c.text);
    const auto& w = static_cast<const CWriggliesInt&>(*gen);
    EXPECT_DOUBLE_EQ(w.GetLength(), c.length);
    EXPECT_DOUBLE_EQ(w.GetLineWidth(), c.width);
    const FixedPrims prims;
    Recorder rec;
    RunWriggly(CWriggliesIntLinerCallback, prims.line, *gen, rec);
    // The cap of 200 strokes must hold whatever the preset says, even for a density given as nan
    // or 1e300.
    EXPECT_LE(rec.Count("Polyline"), 200u);
    Recorder fill;
    RunWriggly(CWriggliesIntFiller, prims.pentagon, *gen, fill);
    EXPECT_LE(fill.Count("Polyline"), 200u);
  }
  // Clears whatever the odd presets have logged, so that the next test starts without a pending
  // error.
  g_Logger.ResetForTest();
}

TEST(WriggliesInt, AbortEndsLinesAndOutlines) {
  CWriggliesInt gen;
  const FixedPrims prims;
  struct Case {
    InterpCallbackFn cb;
    const CGrafPrim* prim;
  };
  // The first jagged copy is refused once the drawing is stopped: one empty
  // stroke's width and colour, then the loop ends.
  for (const Case& c : {Case{CWriggliesIntLinerCallback, &prims.line}, Case{CWriggliesIntOutliner, &prims.pentagon}}) {
    Recorder rec;
    g_bAbort = true;
    // The pentagon costs the same 1 + 3 draws as the single line, so the stop ends the walk over
    // its edges too and not just the current edge.
    EXPECT_EQ(RunWriggly(c.cb, *c.prim, gen, rec), 4u);
    g_bAbort = false;
  }
}

TEST(WriggliesInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  CBreakupInt other;
  // Entries without a primitive of their own are run on the pentagon. The wrapper for part 3
  // reports the same text as the liner callback.
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CWriggliesIntOutliner, "Bad pointer in CWriggliesIntOutliner()"},
                         {&CWriggliesIntFiller, "Bad pointer in CWriggliesIntFiller()"},
                         {&CWriggliesIntLinerCallback, "Bad pointer in CWriggliesIntLiner()", &prims.line},
                         {&OutlinerEdgePart3, "Bad pointer in CWriggliesIntLiner()", &prims.line},
                         {&CWriggliesIntPointer, "Bad pointer in CWriggliesIntPointer()", &prims.point},
                         {&CWriggliesIntEllipser, "Bad pointer in CWriggliesIntEllipser()", &prims.ellipse}});
}

TEST(WriggliesInt, PictureOfTheFixedFormIsPinned) {
  CWriggliesInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 4712902298013390630ull);
  gen.m_bRandomizeOnBuild = false;
  // Form and seed arguments are unchanged, so the different hash is due to the flag alone.
  EXPECT_EQ(PictureHash(gen, 12, 7), 8663339932787178457ull);
}

TEST(WriggliesInt, RecordedCallsOfEachCallbackArePinned) {
  CWriggliesInt gen;
  const FixedPrims prims;
  // The numbers are draws, recorded calls and a hash. A line wriggle makes three calls, so the
  // outliner's 440 draws and 60 calls are 20 wriggles, and the liner's 286 and 39 are 13. The
  // pointer's 280 is the 60 draws of a failed fill plus ten edges of 22.
  ExpectPinnedCallbacks(gen,
                        {
                            {"Outliner", &CWriggliesIntOutliner, &prims.pentagon, 440, 60, 5184614052219535089ull},
                            {"Filler", &CWriggliesIntFiller, &prims.pentagon, 4612, 303, 9404057551867596542ull},
                            {"Liner", &CWriggliesIntLinerCallback, &prims.line, 286, 39, 8512720181063325844ull},
                            {"Pointer", &CWriggliesIntPointer, &prims.point, 280, 30, 419287899901128743ull},
                            {"Ellipser", &CWriggliesIntEllipser, &prims.ellipse, 3409, 192, 7855361269294548646ull},
                        });
}
