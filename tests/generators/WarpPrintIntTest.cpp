#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/OstrevantInt.h"
#include "generators/interps/WarpPrintInt.h"

using namespace interp_test;

namespace {

CShape WarpSquare(double cx, double cy, double h) {
  const double xy[4][2] = {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

// Threads 0.01 wide and 0.1 long, unvaried.
CAsWarpPrintInt WarpPrintGen(HorVer dir, WarpCol col) {
  CAsWarpPrintInt gen;
  gen.SetIntLineWidth(1);
  gen.SetIntLineLength(10);
  gen.SetIntLineLengthVar(0);
  gen.SetWarpDir(dir);
  gen.SetWarpCol(col);
  return gen;
}

struct ThreadRun {
  std::uint64_t draws;
  std::vector<DcCall> lines;
  std::vector<long long> pens;  // the colour of each thread
};

ThreadRun RunThreadCallback(InterpCallbackFn cb, const CGrafPrim& prim, const CAsWarpPrintInt& gen, double variation = 0) {
  CTolvanePalette palette = MakePalette(variation);
  Recorder rec;
  ThreadRun run;
  run.draws = DrawsOf([&] { cb(&rec.dest, &prim, &palette, &kDevice, &gen); });
  run.lines = rec.Named("Line");
  const auto pens = rec.Named("Pen");
  // Each thread selects its pen and puts the old one back.
  for (std::size_t i = 0; i < pens.size(); i += 2) run.pens.push_back(pens[i].args.at(0));
  return run;
}

long long Colour(unsigned part) { return Ref(MakePalette(0).GetIndexedColorNoVar(part)); }

}  // namespace

TEST(WarpPrintInt, DefaultsPartsCallbacksAndKeywords) {
  CAsWarpPrintInt gen;
  EXPECT_DOUBLE_EQ(gen.GetIntLineWidth(), 0.55);
  EXPECT_DOUBLE_EQ(gen.GetIntLineLength(), 13);
  EXPECT_DOUBLE_EQ(gen.GetIntLineLengthVar(), 0.5);
  EXPECT_EQ(gen.GetWarpDir(), HV_VERTICAL);
  EXPECT_EQ(gen.GetWarpCol(), WC_GRADED);
  EXPECT_EQ(gen.GetIntId(), 19);

  const char* parts[] = {"Background", "LineCol1", "LineCol2", "FillCol1", "FillCol2"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "warp print , warp , weft , print , traditional ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsWarpPrintIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAsWarpPrintIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsWarpPrintIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsWarpPrintIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsWarpPrintIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(WarpPrintInt, SettersClampAndEnumsAreStoredUnchecked) {
  struct Case {
    double value;
    double width, length, var;
  };
  CAsWarpPrintInt gen;
  for (const Case& c : {Case{-1, 0.1, 1, 0}, Case{0.5, 0.5, 1, 0.5}, Case{20, 1, 20, 1}, Case{1e300, 1, 25, 1}}) {
    gen.SetIntLineWidth(c.value);
    gen.SetIntLineLength(c.value);
    gen.SetIntLineLengthVar(c.value);
    EXPECT_DOUBLE_EQ(gen.GetIntLineWidth(), c.width) << c.value;
    EXPECT_DOUBLE_EQ(gen.GetIntLineLength(), c.length) << c.value;
    EXPECT_DOUBLE_EQ(gen.GetIntLineLengthVar(), c.var) << c.value;
  }
  gen.SetWarpDir(static_cast<HorVer>(5));
  gen.SetWarpCol(static_cast<WarpCol>(-1));
  EXPECT_EQ(gen.GetWarpDir(), 5);
  EXPECT_EQ(gen.GetWarpCol(), -1);
}

TEST(WarpPrintInt, PresetLinesInOrderAndAbsurdValuesGuarded) {
  const CAsWarpPrintInt gen = WarpPrintGen(HV_HORIZONTAL, WC_ALTERNATE);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_IntLineWidth=          1.000000000000\n"
            "m_IntLineLength=         10.000000000000\n"
            "m_IntLineLengthVar=          0.000000000000\n"
            "m_eWarpDir=0\n"
            "m_eWarpCol=0\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(19, text)), text);

  for (int seed = 1; seed <= 40; ++seed) {
    CAsWarpPrintInt random;
    SeedRandom(seed);
    random.Randomize();
    const std::string written = PresetTextOf(random);
    EXPECT_EQ(PresetTextOf(*LoadGen(19, written)), written) << seed;
  }

  struct Case {
    const char* text;
    double width, length, var;
  };
  const Case cases[] = {
      {"m_IntLineWidth=0\nm_IntLineLength=0\nm_IntLineLengthVar=-3\n", 0.55, 13, 0.5},
      {"m_IntLineWidth=-1\nm_IntLineLength=-1e300\nm_IntLineLengthVar=1e300\n", 0.55, 13, 0.5},
      {"m_IntLineWidth=1e300\nm_IntLineLength=1e-300\nm_IntLineLengthVar=0.25\n", 0.55, 13, 0.25},
      {"m_IntLineWidth=0.05\nm_IntLineLength=60\nm_IntLineLengthVar=1\n", 0.55, 13, 1},
      {"m_IntLineWidth=1\nm_IntLineLength=25\nm_IntLineLengthVar=1\n", 1, 25, 1},
      {"", 0.55, 13, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto loaded = LoadGen(19, c.text);
    const auto& g = static_cast<const CAsWarpPrintInt&>(*loaded);
    EXPECT_DOUBLE_EQ(g.GetIntLineWidth(), c.width);
    EXPECT_DOUBLE_EQ(g.GetIntLineLength(), c.length);
    EXPECT_DOUBLE_EQ(g.GetIntLineLengthVar(), c.var);
  }
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(WarpPrintInt, RandomizeDrawsTheVariationOnlyWhenItsCoinSaysSo) {
  CAsWarpPrintInt gen;
  // Dropped, width, length, variation coin (true), variation, direction coin
  // (true: horizontal), colouring coin (false: alternate).
  RandomTestHooks::QueueRawDraws({9, 0, 32767, 32766, 16383, 32766, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 7u);
  EXPECT_DOUBLE_EQ(gen.GetIntLineWidth(), 0.1);
  EXPECT_DOUBLE_EQ(gen.GetIntLineLength(), 25);
  EXPECT_DOUBLE_EQ(gen.GetIntLineLengthVar(), 16383 / 32767.0);
  EXPECT_EQ(gen.GetWarpDir(), HV_HORIZONTAL);
  EXPECT_EQ(gen.GetWarpCol(), WC_ALTERNATE);

  // A false variation coin takes no further draw: the next draws are the
  // direction (false: vertical) and the colouring (true: graded).
  RandomTestHooks::QueueRawDraws({9, 32767, 0, 0, 0, 32766});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 6u);
  EXPECT_DOUBLE_EQ(gen.GetIntLineWidth(), 1);
  EXPECT_DOUBLE_EQ(gen.GetIntLineLength(), 1);
  EXPECT_DOUBLE_EQ(gen.GetIntLineLengthVar(), 0);
  EXPECT_EQ(gen.GetWarpDir(), HV_VERTICAL);
  EXPECT_EQ(gen.GetWarpCol(), WC_GRADED);
}

// A line is given threads by its extent across them, spread over its whole
// length, and a line along the threads gets none.
TEST(WarpPrintIntLiner, ThreadsCountedAcrossAndSpreadAlong) {
  struct Case {
    const char* what;
    HorVer dir;
    CGLine line;
    std::size_t threads;
  };
  const Case cases[] = {
      {"horizontal line, horizontal threads", HV_HORIZONTAL, CGLine(CVec(-0.3, 0, 0), CVec(0.3, 0, 0)), 0},
      {"vertical line, vertical threads", HV_VERTICAL, CGLine(CVec(0.1, -0.3, 0), CVec(0.1, 0.3, 0)), 0},
      {"diagonal, vertical threads", HV_VERTICAL, CGLine(CVec(-0.2, -0.1, 0), CVec(0.2, 0.3, 0)), 60},
      {"diagonal, horizontal threads", HV_HORIZONTAL, CGLine(CVec(-0.2, -0.1, 0), CVec(0.2, 0.1, 0)), 30},
      {"just one thread's width across", HV_VERTICAL, CGLine(CVec(0, 0, 0), CVec(0.01, 0.3, 0)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ThreadRun run = RunThreadCallback(&CAsWarpPrintIntLiner, c.line, WarpPrintGen(c.dir, WC_ALTERNATE));
    ASSERT_EQ(run.lines.size(), c.threads);
    // Six colour draws and one length draw per thread, also with no variation.
    EXPECT_EQ(run.draws, c.threads == 0 ? 0u : 6 + c.threads);
    if (c.threads == 0) continue;
    // Threads 0.1 long (10 px) centred on the ends of the line.
    const CVec& s = c.line.GetStart();
    const std::vector<long long> first = c.dir == HV_VERTICAL
                                             ? std::vector<long long>{30, 55, 30, 65}
                                             : std::vector<long long>{35, 60, 25, 60};
    EXPECT_EQ(run.lines.front().args, first) << s.x;
    // Alternate: index 0 takes the second line colour, index 1 the first.
    EXPECT_EQ(run.pens[0], Colour(CAsWarpPrintInt::kLineCol2));
    EXPECT_EQ(run.pens[1], Colour(CAsWarpPrintInt::kLineCol1));
  }
  const ThreadRun last =
      RunThreadCallback(&CAsWarpPrintIntLiner, CGLine(CVec(-0.2, -0.1, 0), CVec(0.2, 0.3, 0)), WarpPrintGen(HV_VERTICAL, WC_GRADED));
  EXPECT_EQ(last.lines.back().args, (std::vector<long long>{70, 15, 70, 24}));
  EXPECT_EQ(last.pens.front(), Colour(CAsWarpPrintInt::kLineCol1));
  EXPECT_EQ(last.pens.back(), Colour(CAsWarpPrintInt::kLineCol2));
}

TEST(WarpPrintInt, OutlinesAndEllipsesGradeThereAndBack) {
  const CAsWarpPrintInt gen = WarpPrintGen(HV_VERTICAL, WC_GRADED);
  // A square of side 0.4: 1.6 long, 240 threads; the first and the last
  // stand at the first corner in the first colour, half way is the second.
  const CShape square = WarpSquare(0, 0, 0.2);
  const ThreadRun outline = RunThreadCallback(&CAsWarpPrintIntOutliner, square, gen);
  EXPECT_EQ(outline.draws, 6u + 240u);
  ASSERT_EQ(outline.lines.size(), 240u);
  EXPECT_EQ(outline.lines.front().args, (std::vector<long long>{30, 65, 30, 75}));
  EXPECT_EQ(outline.lines.back().args, outline.lines.front().args);
  EXPECT_EQ(outline.pens.front(), Colour(CAsWarpPrintInt::kLineCol1));
  EXPECT_EQ(outline.pens.back(), Colour(CAsWarpPrintInt::kLineCol1));
  const CTolvanePalette pal = MakePalette(0);
  const CColor a = pal.GetIndexedColorNoVar(1);
  const CColor b = pal.GetIndexedColorNoVar(2);
  EXPECT_EQ(outline.pens[119], Ref(BlendColors(a, b, 2 * (119 / 239.0))));
  EXPECT_EQ(outline.pens[120], Ref(BlendColors(a, b, 2 * (1 - 120 / 239.0))));

  // An ellipse of radii 0.15 and 0.1: (0.25 pi) long, 117 threads from angle 0.
  const CGEllipse ellipse(CVec(0, 0, 0), 0.15, 0.1);
  const ThreadRun ring = RunThreadCallback(&CAsWarpPrintIntEllipser, ellipse, gen);
  EXPECT_EQ(ring.draws, 6u + 117u);
  ASSERT_EQ(ring.lines.size(), 117u);
  EXPECT_EQ(ring.lines.front().args, (std::vector<long long>{65, 45, 65, 55}));

  // Too short for two threads: the outline draws nothing after its colours,
  // and so does the ellipse.
  const CShape tiny = WarpSquare(0, 0, 0.001);
  const CGEllipse dot(CVec(0, 0, 0), 0.001, 0.001);
  for (const ThreadRun& run :
       {RunThreadCallback(&CAsWarpPrintIntOutliner, tiny, gen), RunThreadCallback(&CAsWarpPrintIntEllipser, dot, gen)}) {
    EXPECT_EQ(run.draws, 6u);
    EXPECT_TRUE(run.lines.empty());
  }
}

TEST(WarpPrintIntFiller, GridOfThreadsInsideTheShapeCentredOnItsVertexMean) {
  // A square of side 0.2 with vertical threads: 30 columns 0.2/30 apart, 3
  // rows 0.2/3 apart, from the lower left corner.
  const CShape square = WarpSquare(0, 0, 0.1);
  const ThreadRun alt = RunThreadCallback(&CAsWarpPrintIntFiller, square, WarpPrintGen(HV_VERTICAL, WC_ALTERNATE));
  const std::size_t n = alt.lines.size();
  EXPECT_EQ(alt.draws, 6 + n);
  EXPECT_GE(n, 29u * 2u);
  EXPECT_LE(n, 90u);
  // A checkerboard of the fill colours by the parity of column + row.
  for (std::size_t k = 0; k < n; ++k) {
    const long long x = (alt.lines[k].args[0] + alt.lines[k].args[2]) / 2;
    EXPECT_TRUE(alt.pens[k] == Colour(3) || alt.pens[k] == Colour(4)) << x;
  }
  EXPECT_NE(alt.pens[0], alt.pens[1]);

  // Horizontal threads swap the two spacings: 3 columns, 30 rows.
  const ThreadRun across = RunThreadCallback(&CAsWarpPrintIntFiller, square, WarpPrintGen(HV_HORIZONTAL, WC_GRADED));
  EXPECT_FALSE(across.lines.empty());
  EXPECT_EQ(across.lines[0].args[1], across.lines[0].args[3]);

  // Vertices crowded in one corner pull the grid's centre there: the far
  // side of the shape stays bare.
  const double crowded[7][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.17}, {0.2, 0.18}, {0.2, 0.19}, {0.2, 0.2}, {-0.2, 0.2}};
  const CShape lopsided = CShape::CShapeFromVex(crowded, 7, nullptr);
  const ThreadRun off = RunThreadCallback(&CAsWarpPrintIntFiller, lopsided, WarpPrintGen(HV_VERTICAL, WC_GRADED));
  ASSERT_FALSE(off.lines.empty());
  long long leftmost = 100;
  for (const DcCall& line : off.lines) leftmost = std::min(leftmost, line.args[0]);
  // The mean x of the vertices is 0.2 - 0.4 x 2/7, so the grid starts at
  // x = -0.114 (pixel 38), not at the shape's left side (pixel 30).
  EXPECT_GE(leftmost, 38);

  // No width or no height: not filled, no draws.
  const double flat[3][2] = {{-0.2, 0}, {0.2, 0}, {0, 0}};
  const CShape line = CShape::CShapeFromVex(flat, 3, nullptr);
  const ThreadRun none = RunThreadCallback(&CAsWarpPrintIntFiller, line, WarpPrintGen(HV_VERTICAL, WC_GRADED));
  EXPECT_EQ(none.draws, 0u);
  EXPECT_TRUE(none.lines.empty());
}

TEST(WarpPrintInt, PointIsOneThreadInTheSecondOrTheMiddleColour) {
  const CGPoint point(CVec(0, 0, 0));
  const ThreadRun alt = RunThreadCallback(&CAsWarpPrintIntPointer, point, WarpPrintGen(HV_HORIZONTAL, WC_ALTERNATE));
  EXPECT_EQ(alt.draws, 7u);
  ASSERT_EQ(alt.lines.size(), 1u);
  EXPECT_EQ(alt.lines[0].args, (std::vector<long long>{55, 50, 45, 50}));
  EXPECT_EQ(alt.pens[0], Colour(2));
  const ThreadRun graded = RunThreadCallback(&CAsWarpPrintIntPointer, point, WarpPrintGen(HV_VERTICAL, static_cast<WarpCol>(3)));
  const CTolvanePalette pal = MakePalette(0);
  EXPECT_EQ(graded.pens[0], Ref(BlendColors(pal.GetIndexedColorNoVar(1), pal.GetIndexedColorNoVar(2), 0.5)));
}

TEST(WarpPrintInt, LengthVariationVariesEachThread) {
  CAsWarpPrintInt gen = WarpPrintGen(HV_VERTICAL, WC_GRADED);
  gen.SetIntLineLengthVar(1);
  const CGLine line(CVec(-0.2, 0, 0), CVec(0.2, 0, 0));
  // Variation 1: the half length 0.05 times 1 + d, d from -1 to 1.
  RandomTestHooks::QueueRawDraws({0, 0, 0, 0, 0, 0, 0, 32767});
  const ThreadRun varied = RunThreadCallback(&CAsWarpPrintIntLiner, line, gen);
  EXPECT_EQ(varied.lines[0].args, (std::vector<long long>{30, 50, 30, 50}));
  EXPECT_EQ(varied.lines[1].args[1], 40);
}

TEST(WarpPrintInt, ThreadsOutsideThePictureKeepTheirDrawsAndAbortStops) {
  const CAsWarpPrintInt gen = WarpPrintGen(HV_VERTICAL, WC_GRADED);
  const ThreadRun in = RunThreadCallback(&CAsWarpPrintIntFiller, WarpSquare(0, 0, 0.2), gen, 0.2);
  const ThreadRun out = RunThreadCallback(&CAsWarpPrintIntFiller, WarpSquare(-2, 3, 0.2), gen, 0.2);
  EXPECT_EQ(in.draws, out.draws);
  EXPECT_FALSE(in.lines.empty());
  EXPECT_TRUE(out.lines.empty());

  const FixedPrims prims;
  g_bAbort = true;
  EXPECT_EQ(RunThreadCallback(&CAsWarpPrintIntFiller, prims.pentagon, gen).lines.size(), 1u);
  EXPECT_EQ(RunThreadCallback(&CAsWarpPrintIntEllipser, prims.ellipse, gen).lines.size(), 0u);
  EXPECT_EQ(RunThreadCallback(&CAsWarpPrintIntOutliner, prims.pentagon, gen).lines.size(), 0u);
  EXPECT_EQ(RunThreadCallback(&CAsWarpPrintIntLiner, prims.line, gen).lines.size(), 0u);
  g_bAbort = false;
}

// Threads that miss the picture are not drawn, yet each counts against the
// picture's budget of drawing calls: an outline blown up far past the
// picture is ended by the budget instead of being walked thread by thread.
TEST(WarpPrintInt, ThreadsOutsideThePictureSpendTheBudgetOfDrawingCalls) {
  const CAsWarpPrintInt gen = WarpPrintGen(HV_VERTICAL, WC_GRADED);
  // 2000 units round, 150 threads a unit, none of them on the picture.
  const CShape far = WarpSquare(0, 0, 250);
  CTolvanePalette palette = MakePalette(0);
  Recorder rec;
  constexpr std::uint64_t kBudget = 1000;
  rec.dest.SetDrawingCallBudget(kBudget);
  CAsWarpPrintIntOutliner(&rec.dest, &far, &palette, &kDevice, &gen);
  EXPECT_TRUE(rec.dest.IsDrawingBudgetSpent());
  EXPECT_EQ(rec.dest.GetDrawingCalls(), kBudget + 1);
  EXPECT_TRUE(g_bAbort.load());
  EXPECT_TRUE(rec.Named("Line").empty());
  g_bAbort = false;
  g_Logger.ResetForTest();
  Messages().Clear();
}

TEST(WarpPrintInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  COstrevantInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAsWarpPrintIntOutliner, "Bad pointer in CAsWarpPrintIntOutliner()"},
                         {&CAsWarpPrintIntFiller, "Bad pointer in CAsWarpPrintIntFiller()"},
                         {&CAsWarpPrintIntLiner, "Bad pointer in CAsWarpPrintIntLiner()", &prims.line},
                         {&CAsWarpPrintIntPointer, "Bad pointer in CAsWarpPrintIntPointer()", &prims.point},
                         {&CAsWarpPrintIntEllipser, "Bad pointer in CAsWarpPrintIntEllipser()", &prims.ellipse}});
}

TEST(WarpPrintInt, RecordedCallsAndPicturesArePinned) {
  CAsWarpPrintInt gen;
  gen.SetIntLineWidth(0.8);
  gen.SetIntLineLength(6);
  const FixedPrims prims;
  // Six colour draws and one length draw per thread: the pentagon's outline
  // 1.18 long gives 220 threads, the line 0.65 across 121, the ellipse 147.
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAsWarpPrintIntOutliner, &prims.pentagon, 226, 660, 18237509483762169379ull},
      {"Filler", &CAsWarpPrintIntFiller, &prims.pentagon, 437, 1293, 6874034981142342600ull},
      {"Liner", &CAsWarpPrintIntLiner, &prims.line, 127, 363, 13750704478215573656ull},
      {"Pointer", &CAsWarpPrintIntPointer, &prims.point, 7, 3, 10059259053776876346ull},
      {"Ellipser", &CAsWarpPrintIntEllipser, &prims.ellipse, 153, 441, 3113230260016875479ull},
  });
  gen.SetWarpDir(HV_HORIZONTAL);
  gen.SetWarpCol(WC_ALTERNATE);
  ExpectPinnedCallbacks(gen, {
      {"Filler across", &CAsWarpPrintIntFiller, &prims.pentagon, 419, 1239, 5171925337266731372ull},
      {"Liner across", &CAsWarpPrintIntLiner, &prims.line, 81, 225, 18307342895892337191ull},
  });

  const CAsWarpPrintInt defaults;
  EXPECT_EQ(PictureHash(defaults, 12, 7), 15710656391232855655ull);
  EXPECT_EQ(PictureHash(defaults, 5, 3), 5998710349535461221ull);
  CAsWarpPrintInt fixed;
  fixed.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(fixed, 12, 7), 14544894547537370918ull);
}
