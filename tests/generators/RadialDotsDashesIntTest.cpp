#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/OstrevantInt.h"
#include "generators/interps/RadialDotsDashesInt.h"

using namespace interp_test;

namespace {

CShape DotsDashesSquare(double cx, double cy, double h) {
  const double xy[4][2] = {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

// Dots of radius 0.01 standing 0.1 off, unvaried, no dashes and no fill.
CRadialDotsDashesInt RadialDotsDashesGen(unsigned freq, Sidedness dotSides) {
  CRadialDotsDashesInt gen;
  gen.SetDecorationFreq(freq);
  gen.SetDotSize(0.01);
  gen.SetOffsetDelta(0.1);
  gen.SetVariability(0);
  gen.SetDotSidedness(dotSides);
  gen.SetHasFill(false);
  return gen;
}

struct ElementRun {
  std::uint64_t draws;
  std::vector<DcCall> calls;
  // The device centres of the dots, doubled to stay whole.
  std::vector<std::vector<long long>> dots;
  std::vector<DcCall> dashes;
};

ElementRun RunCallback(InterpCallbackFn cb, const CGrafPrim& prim, const CRadialDotsDashesInt& gen,
                       double variation = 0) {
  CTolvanePalette palette = MakePalette(variation);
  Recorder rec;
  ElementRun run;
  run.draws = DrawsOf([&] { cb(&rec.dest, &prim, &palette, &kDevice, &gen); });
  run.calls = rec.dc.Calls();
  for (const DcCall& c : rec.Named("Ellipse")) run.dots.push_back({c.args[0] + c.args[2], c.args[1] + c.args[3]});
  run.dashes = rec.Named("Line");
  return run;
}

}  // namespace

TEST(RadialDotsDashesInt, DefaultsPartsCallbacksAndKeywords) {
  CRadialDotsDashesInt gen;
  EXPECT_EQ(gen.GetDecorationFreq(), 50u);
  EXPECT_DOUBLE_EQ(gen.GetDotSize(), 0.025);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0);
  EXPECT_DOUBLE_EQ(gen.GetOffsetDelta(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetTraceDistance(), 0.1);
  EXPECT_DOUBLE_EQ(gen.GetVariability(), 0.25);
  EXPECT_EQ(gen.GetDotSidedness(), SD_OUTER);
  EXPECT_EQ(gen.GetLineSidedness(), SD_INNER);
  EXPECT_TRUE(gen.GetHasFill());
  EXPECT_EQ(gen.GetIntId(), 41);

  const char* parts[] = {"Background", "Dot Color", "Line Color", "Inner Fill Color", "Outer Fill Color"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words = "untouched";
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CRadialDotsDashesIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CRadialDotsDashesIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CRadialDotsDashesIntLineCallback);
  EXPECT_EQ(interp.GetPointer(), &CRadialDotsDashesIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CRadialDotsDashesIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);

  // The default draws dots only: no dash on a line.
  const CGLine line(CVec(-0.3, 0, 0), CVec(0.3, 0.1, 0));
  const ElementRun run = RunCallback(&CRadialDotsDashesIntLineCallback, line, gen);
  EXPECT_FALSE(run.dots.empty());
  EXPECT_TRUE(run.dashes.empty());
}

TEST(RadialDotsDashesInt, SettersClampAndTheRestIsStoredUnchecked) {
  struct Case {
    unsigned freq;
    double value;
    unsigned wantFreq;
    double dot, width, offset, trace, variability;
  };
  const Case cases[] = {{0, -1, 1, 0, 0, 0, 0, 0},
                        {40, 0.01, 40, 0.01, 0.01, 0.01, 0.01, 0.01},
                        {200, 0.3, 100, 0.05, 0.02, 0.1, 0.2, 0.3},
                        {4294967295u, 1e300, 100, 0.05, 0.02, 0.1, 0.2, 0.5}};
  CRadialDotsDashesInt gen;
  for (const Case& c : cases) {
    gen.SetDecorationFreq(c.freq);
    gen.SetDotSize(c.value);
    gen.SetLineWidth(c.value);
    gen.SetOffsetDelta(c.value);
    gen.SetTraceDistance(c.value);
    gen.SetVariability(c.value);
    EXPECT_EQ(gen.GetDecorationFreq(), c.wantFreq);
    EXPECT_DOUBLE_EQ(gen.GetDotSize(), c.dot);
    EXPECT_DOUBLE_EQ(gen.GetLineWidth(), c.width);
    EXPECT_DOUBLE_EQ(gen.GetOffsetDelta(), c.offset);
    EXPECT_DOUBLE_EQ(gen.GetTraceDistance(), c.trace);
    EXPECT_DOUBLE_EQ(gen.GetVariability(), c.variability);
  }
  gen.SetDotSidedness(static_cast<Sidedness>(8));
  gen.SetLineSidedness(static_cast<Sidedness>(-1));
  gen.SetHasFill(false);
  EXPECT_EQ(gen.GetDotSidedness(), 8);
  EXPECT_EQ(gen.GetLineSidedness(), -1);
  EXPECT_FALSE(gen.GetHasFill());
}

TEST(RadialDotsDashesInt, PresetLinesInOrderAndAbsurdValuesGuarded) {
  CRadialDotsDashesInt gen = RadialDotsDashesGen(20, SD_BOTH);
  gen.SetLineWidth(0.005);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_DotSize=          0.010000000000\n"
            "m_iDecorationFreq=20\n"
            "m_LineWidth=          0.005000000000\n"
            "m_OffsetDelta=          0.100000000000\n"
            "m_TraceDistance=          0.100000000000\n"
            "m_Variability=          0.000000000000\n"
            "m_eDotSidedness=2\n"
            "m_eLineSidedness=0\n"
            "m_bHasFill=0\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(41, text)), text);

  for (int seed = 1; seed <= 40; ++seed) {
    CRadialDotsDashesInt random;
    SeedRandom(seed);
    random.Randomize();
    const std::string written = PresetTextOf(random);
    EXPECT_EQ(PresetTextOf(*LoadGen(41, written)), written) << seed;
  }

  struct Case {
    const char* text;
    unsigned freq;
    double dot, width, offset, variability;
  };
  const Case cases[] = {
      {"m_DotSize=-0.5\nm_iDecorationFreq=0\nm_LineWidth=1e300\nm_OffsetDelta=-1e300\nm_Variability=7\n", 0, 0.025,
       0, 0.05, 0.25},
      {"m_DotSize=1e300\nm_iDecorationFreq=-1\nm_LineWidth=0.5\nm_OffsetDelta=3\nm_Variability=-1\n", 100, 0.025, 0,
       0.05, 0.25},
      // A variability up to 1, which the variation takes, kept.
      {"m_DotSize=0.01\nm_iDecorationFreq=50\nm_LineWidth=0.01\nm_OffsetDelta=0.05\nm_Variability=1\n", 50, 0.01,
       0.01, 0.05, 1},
      {"m_DotSize=0.2\nm_iDecorationFreq=4294967295\nm_LineWidth=-3\nm_OffsetDelta=0.3\n", 100, 0.025, 0, 0.05, 0},
      // Up to what the dialog and Randomize give, either way, kept.
      {"m_DotSize=-0.05\nm_iDecorationFreq=100\nm_LineWidth=0.02\nm_OffsetDelta=-0.1\n", 100, -0.05, 0.02, -0.1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto loaded = LoadGen(41, c.text);
    const auto& g = static_cast<const CRadialDotsDashesInt&>(*loaded);
    EXPECT_EQ(g.GetDecorationFreq(), c.freq);
    EXPECT_DOUBLE_EQ(g.GetDotSize(), c.dot);
    EXPECT_DOUBLE_EQ(g.GetLineWidth(), c.width);
    EXPECT_DOUBLE_EQ(g.GetOffsetDelta(), c.offset);
    EXPECT_DOUBLE_EQ(g.GetVariability(), c.variability);
  }
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(RadialDotsDashesInt, RandomizeDrawsTheDashWidthOnlyAboveAThird) {
  struct Case {
    int widthRaw;  // the draw 0..100 deciding the dash width
    std::uint64_t draws;
    bool dashes;
  };
  for (const Case& c : {Case{10922, 10, false}, Case{11250, 11, true}}) {
    SCOPED_TRACE(c.widthRaw);
    CRadialDotsDashesInt gen;
    // Dropped, frequency, dot size, the third, [dash width], stand-off, trace,
    // variability, dot side, line side, fill.
    std::vector<int> raw = {3, 0, 32767, c.widthRaw};
    if (c.dashes) raw.push_back(32767);
    for (int r : {16383, 32767, 0, 8192, 32766, 0}) raw.push_back(r);
    RandomTestHooks::QueueRawDraws(raw);
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), c.draws);
    EXPECT_EQ(gen.GetDecorationFreq(), 50u);
    EXPECT_DOUBLE_EQ(gen.GetDotSize(), 0.005);
    EXPECT_DOUBLE_EQ(gen.GetLineWidth(), c.dashes ? 0.02 / 6 : 0.0);
    EXPECT_DOUBLE_EQ(gen.GetOffsetDelta(), 0.1 * 16383 / 32767.0);
    EXPECT_DOUBLE_EQ(gen.GetTraceDistance(), 0.2);
    EXPECT_DOUBLE_EQ(gen.GetVariability(), 0);
    EXPECT_EQ(gen.GetDotSidedness(), SD_OUTER);
    EXPECT_EQ(gen.GetLineSidedness(), SD_RANDOMLY);
    EXPECT_FALSE(gen.GetHasFill());
  }
}

// A line 0.25 long at frequency 20: five elements per kind and side at
// t = 1/6 .. 5/6, standing off by 0.1 sin(pi t).
TEST(RadialDotsDashesIntLiner, ElementsSwellTowardsTheMiddleOnTheChosenSide) {
  const CGLine line(CVec(-0.125, 0, 0), CVec(0.125, 0, 0));
  struct Case {
    Sidedness sides;
    int coinRaw;  // the side coin of Randomly, for every element
    std::size_t dots;
    std::uint64_t draws;
    int side;  // +1 above the line (device y smaller), -1 below, 0 both
  };
  // Per element: a coin for Randomly, the stand-off, the radius, three for the colour.
  const Case cases[] = {
      {SD_OUTER, -1, 5, 25, 1},      {SD_INNER, -1, 5, 25, -1},         {SD_BOTH, -1, 10, 45, 0},
      {SD_RANDOMLY, 0, 5, 30, 1},    {SD_RANDOMLY, 32766, 5, 30, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sides << " " << c.coinRaw);
    const CRadialDotsDashesInt gen = RadialDotsDashesGen(20, c.sides);
    if (c.coinRaw >= 0) {
      std::vector<int> raw;
      for (int i = 0; i < 5; ++i) {
        raw.push_back(c.coinRaw);
        for (int k = 0; k < 5; ++k) raw.push_back(16383);
      }
      RandomTestHooks::QueueRawDraws(raw);
    }
    const ElementRun run = RunCallback(&CRadialDotsDashesIntLineCallback, line, gen);
    EXPECT_EQ(run.draws, c.draws);
    ASSERT_EQ(run.dots.size(), c.dots);
    RandomTestHooks::ClearQueuedDraws();
    // Doubled device centres: x at t = k/6 of the 25 px line, y 10 sin(pi t) px off.
    const std::size_t step = c.side == 0 ? 2 : 1;
    const long long sign = c.side == 0 ? 1 : c.side;
    EXPECT_NEAR(run.dots[0][0], 2 * (37.5 + 25 / 6.0), 2) << "first at t = 1/6";
    // (Pixels are truncated: a doubled centre may fall two below.)
    EXPECT_NEAR(run.dots[0][1], 100 - sign * 10, 2);
    EXPECT_NEAR(run.dots[2 * step][1], 100 - sign * 20, 2) << "furthest at the middle";
    EXPECT_NEAR(run.dots[4 * step][0], 2 * (37.5 + 25 * 5 / 6.0), 2) << "last at t = 5/6";
    if (c.side == 0) {
      EXPECT_NEAR(run.dots[1][1], 110, 2);
    }
  }
}

TEST(RadialDotsDashesIntLiner, DashesComeFirstWithTheirOwnSidednessAndWidthDraw) {
  CRadialDotsDashesInt gen = RadialDotsDashesGen(20, SD_OUTER);
  gen.SetLineWidth(0.01);
  gen.SetLineSidedness(SD_INNER);
  const CGLine line(CVec(-0.125, 0, 0), CVec(0.125, 0, 0));
  const ElementRun run = RunCallback(&CRadialDotsDashesIntLineCallback, line, gen);
  // Five dashes of six draws, then five dots of five.
  EXPECT_EQ(run.draws, 30u + 25u);
  ASSERT_EQ(run.dashes.size(), 5u);
  ASSERT_EQ(run.dots.size(), 5u);
  EXPECT_EQ(run.calls.front().name, "Pen");
  // Dashes from the line down (Inner; the program's pi leaves them a hair
  // left of straight down), dots above.
  EXPECT_EQ(run.dashes[2].args, (std::vector<long long>{50, 50, 49, 60}));
  EXPECT_LT(run.dots[2][1], 100);

  // Too short for one element: nothing, no draws.
  const CGLine stub(CVec(0, 0, 0), CVec(0.04, 0, 0));
  EXPECT_EQ(RunCallback(&CRadialDotsDashesIntLineCallback, stub, gen).draws, 0u);
}

TEST(RadialDotsDashesInt, AroundShapesTheStandOffRisesAndFallsOnce) {
  // A circle of radius 0.2 (1.26 round) at frequency 10: a phase, then twelve
  // dots of four draws each, no stand-off draw.
  const CGEllipse circle(CVec(0, 0, 0), 0.2, 0.2);
  CRadialDotsDashesInt gen = RadialDotsDashesGen(10, SD_INNER);
  // Phase -pi/2: no stand-off at angle 0, twice the stand-off half way.
  RandomTestHooks::QueueRawDraws({0});
  const ElementRun inner = RunCallback(&CRadialDotsDashesIntEllipser, circle, gen);
  EXPECT_EQ(inner.draws, 1u + 12u * 4u);
  ASSERT_EQ(inner.dots.size(), 12u);
  EXPECT_EQ(inner.dots[0], (std::vector<long long>{140, 100}));
  // Half way round, at (-0.2, 0): 0.2 towards the centre, that is at it.
  EXPECT_EQ(inner.dots[6][0], 100);
  EXPECT_NEAR(inner.dots[6][1], 100, 2);

  // Phase 0: the stand-off 0.1 at angle 0, outward for Outer.
  gen.SetDotSidedness(SD_OUTER);
  RandomTestHooks::QueueRawDraws({16384});
  const ElementRun outer = RunCallback(&CRadialDotsDashesIntEllipser, circle, gen);
  EXPECT_EQ(outer.dots[0], (std::vector<long long>{160, 100}));

  // A square 1.6 round: sixteen dots from its first corner.
  gen.SetDotSidedness(SD_BOTH);
  const ElementRun both = RunCallback(&CRadialDotsDashesIntOutliner, DotsDashesSquare(0, 0, 0.2), gen);
  EXPECT_EQ(both.draws, 1u + 32u * 4u);
  EXPECT_EQ(both.dots.size(), 32u);

  // Too small for one element: the phase is drawn all the same.
  const CGEllipse dot(CVec(0, 0, 0), 0.01, 0.01);
  const ElementRun none = RunCallback(&CRadialDotsDashesIntEllipser, dot, gen);
  EXPECT_EQ(none.draws, 1u);
  EXPECT_TRUE(none.dots.empty());
}

TEST(RadialDotsDashesInt, FillsAreRadialGradientsTheOtherWayRoundOnEllipses) {
  CRadialDotsDashesInt gen = RadialDotsDashesGen(10, SD_OUTER);
  gen.SetDotSize(0);
  const CShape square = DotsDashesSquare(0, 0, 0.2);
  const CGEllipse ellipse(CVec(0, 0, 0), 0.2, 0.1);
  // No fill: the Filler does nothing, the Ellipser only decorates (no dots here).
  EXPECT_EQ(RunCallback(&CRadialDotsDashesIntFiller, square, gen).draws, 0u);
  EXPECT_TRUE(RunCallback(&CRadialDotsDashesIntFiller, square, gen).calls.empty());
  EXPECT_TRUE(RunCallback(&CRadialDotsDashesIntEllipser, ellipse, gen).calls.empty());

  gen.SetHasFill(true);
  const CTolvanePalette pal = MakePalette(0);
  const ElementRun shape = RunCallback(&CRadialDotsDashesIntFiller, square, gen);
  EXPECT_EQ(shape.draws, 6u);
  // The shape first takes its rim colour, part 3.
  Recorder rec;
  CTolvanePalette drawPal = pal;
  CRadialDotsDashesIntFiller(&rec.dest, &square, &drawPal, &kDevice, &gen);
  EXPECT_EQ(rec.Colours("Brush").front(), Ref(pal.GetIndexedColorNoVar(3)));
  const ElementRun filled = RunCallback(&CRadialDotsDashesIntEllipser, ellipse, gen);
  EXPECT_EQ(filled.draws, 6u);
  EXPECT_FALSE(filled.calls.empty());

  // Dots first, then the fill over them.
  gen.SetDotSize(0.01);
  Recorder order;
  CRadialDotsDashesIntEllipser(&order.dest, &ellipse, &drawPal, &kDevice, &gen);
  ASSERT_FALSE(order.dc.Calls().empty());
  EXPECT_EQ(order.Named("Ellipse").size(), 9u);
  EXPECT_EQ(order.dc.Calls().back().name, "GradientFill");
}

TEST(RadialDotsDashesInt, PointIsOneUnvariedDot) {
  CRadialDotsDashesInt gen = RadialDotsDashesGen(10, SD_BOTH);
  gen.SetVariability(0.5);
  const CGPoint point(CVec(0.1, 0.1, 0));
  const ElementRun run = RunCallback(&CRadialDotsDashesIntPointer, point, gen);
  EXPECT_EQ(run.draws, 3u);
  ASSERT_EQ(run.calls.size(), 5u);
  EXPECT_EQ(run.dots.size(), 1u);
  const DcCall dot = run.calls[2];
  EXPECT_EQ(dot.args, (std::vector<long long>{59, 41, 61, 39}));
}

TEST(RadialDotsDashesInt, ElementsOutsideThePictureKeepTheirDrawsAndAbortStops) {
  CRadialDotsDashesInt gen = RadialDotsDashesGen(50, SD_BOTH);
  gen.SetLineWidth(0.01);
  const ElementRun in = RunCallback(&CRadialDotsDashesIntOutliner, DotsDashesSquare(0, 0, 0.2), gen, 0.2);
  const ElementRun out = RunCallback(&CRadialDotsDashesIntOutliner, DotsDashesSquare(4, 0, 0.2), gen, 0.2);
  EXPECT_EQ(in.draws, out.draws);
  EXPECT_FALSE(in.calls.empty());
  EXPECT_TRUE(out.calls.empty());

  const FixedPrims prims;
  g_bAbort = true;
  EXPECT_TRUE(RunCallback(&CRadialDotsDashesIntOutliner, prims.pentagon, gen).dots.empty());
  EXPECT_TRUE(RunCallback(&CRadialDotsDashesIntLineCallback, prims.line, gen).dots.empty());
  g_bAbort = false;
}

TEST(RadialDotsDashesInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  COstrevantInt other;
  ExpectCallbacksRefuse(
      prims.pentagon, other,
      {{&CRadialDotsDashesIntOutliner, "Bad pointer in CRadialDotsDashesIntOutliner()"},
       {&CRadialDotsDashesIntFiller, "Bad pointer in CRadialDotsDashesIntFiller()"},
       {&CRadialDotsDashesIntLineCallback, "Bad pointer in CRadialDotsDashesIntLiner()", &prims.line},
       {&CRadialDotsDashesIntPointer, "Bad pointer in CRadialDotsDashesIntPointer()", &prims.point},
       {&CRadialDotsDashesIntEllipser, "Bad pointer in CRadialDotsDashesIntEllipser()", &prims.ellipse}});
}

TEST(RadialDotsDashesInt, RecordedCallsAndPicturesArePinned) {
  CRadialDotsDashesInt gen;
  gen.SetLineWidth(0.004);
  gen.SetDotSidedness(SD_RANDOMLY);
  gen.SetLineSidedness(SD_BOTH);
  const FixedPrims prims;
  // The pentagon's outline takes 58 places and the line 38: per dash its
  // radius and width draws and three for the colour, per dot a side coin,
  // its radius and colour; one phase per row round a shape, one stand-off
  // per place along the line.
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CRadialDotsDashesIntOutliner, &prims.pentagon, 872, 638, 4615636185209726938ull},
      {"Filler", &CRadialDotsDashesIntFiller, &prims.pentagon, 6, 8, 2350534410084070826ull},
      {"Liner", &CRadialDotsDashesIntLineCallback, &prims.line, 646, 418, 626094582709784011ull},
      {"Pointer", &CRadialDotsDashesIntPointer, &prims.point, 3, 5, 16040964695630852014ull},
      {"Ellipser", &CRadialDotsDashesIntEllipser, &prims.ellipse, 593, 430, 1343627386078633624ull},
  });

  const CRadialDotsDashesInt defaults;
  EXPECT_EQ(PictureHash(defaults, 12, 7), 14002281628081691106ull);
  EXPECT_EQ(PictureHash(defaults, 5, 3), 16775649552339695077ull);
  CRadialDotsDashesInt fixed;
  fixed.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(fixed, 12, 7), 13090486985986463000ull);
}
