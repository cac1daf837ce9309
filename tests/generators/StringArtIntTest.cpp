/*
 * Checks the interpretation that draws strokes as two fans of straight threads, each fan running
 * to an apex on one side of the stroke. A generator holds the offsets, the thread count, the line
 * width and the choice of outline or fill; the callbacks read it and draw on a Recorder, whose
 * call list Threads() turns back into end points and pen colours. The tests compare these with
 * worked points, and the number of random draws with the number of colours fetched. Draw counts
 * matter because a surplus draw would change the colours of whatever is drawn next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/StringArtInt.h"

using namespace interp_test;

namespace {

// Layout space onto 10000 x 10000 device units, y up.

struct Thread {
  // One recorded line in layout coordinates: from lies on the stroke and to is the apex of the
  // fan. The colour is in the form that Ref() gives, or -1 if no pen came before the line.
  CVec from, to;
  long long colour;
};

// The threads as recorded, each with the colour of the pen it was drawn in.
std::vector<Thread> Threads(const Recorder& rec) {
  std::vector<Thread> out;
  long long pen = -1;
  // The calls are replayed in order because a line does not carry its colour: it takes that of the
  // last Pen before it.
  for (const DcCall& c : rec.dc.Calls()) {
    if (c.name == "Pen") pen = c.args.at(0);
    if (c.name == "Line") out.push_back({FromFineDevice(c.args[0], c.args[1]), FromFineDevice(c.args[2], c.args[3]), pen});
  }
  return out;
}

void ExpectNearStringArt(const CVec& got, const CVec& want) {
  // Ends are recorded in device units of 1e-4, so 2e-4 leaves room for rounding to whole units.
  EXPECT_NEAR(got.x, want.x, 2e-4);
  EXPECT_NEAR(got.y, want.y, 2e-4);
}

// Goes through the setters and so is bound by their limits: a thread count below 2 or above 20 has
// to come from a preset instead.
CAsStringArtInt StringArtGen(unsigned upper, unsigned lower, unsigned lines, OutFill e = OF_OUTLINED_AND_FILLED) {
  CAsStringArtInt gen;
  gen.SetUpperOffset(upper);
  gen.SetLowerOffset(lower);
  gen.SetIntNumLines(lines);
  gen.SetOutFill(e);
  return gen;
}

// Side 0.4, with the corners counterclockwise when y points up. The inside therefore lies to the
// left of each edge, where the apex of the upper offset falls.
const double kStringArtSquareXy[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};

}  // namespace

TEST(StringArtInt, DefaultsPartsCallbacksAndKeywords) {
  CAsStringArtInt gen;
  EXPECT_EQ(gen.GetUpperOffset(), 25u);
  EXPECT_EQ(gen.GetLowerOffset(), 25u);
  EXPECT_EQ(gen.GetIntNumLines(), 11u);
  EXPECT_DOUBLE_EQ(gen.GetLineWidthPcent(), 1.05);
  EXPECT_EQ(gen.GetOutFill(), OF_OUTLINED_AND_FILLED);
  // The LoadGen(16, ...) calls further down depend on this id.
  EXPECT_EQ(gen.GetIntId(), 16);

  const char* parts[] = {"Background", "Lines 1", "Lines 2", "Fills 1", "Fills 2", "Curves 1", "Curves 2"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 7u);
  for (unsigned i = 0; i < 7; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "string art, string, strings, geometric, geometrical, abstract, ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsStringArtIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAsStringArtIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsStringArtIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsStringArtIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsStringArtIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(StringArtInt, SettersClampAndNoneIsRefusedWithAMessage) {
  CAsStringArtInt gen;
  struct Case {
    unsigned n;
    double width;
    unsigned wantOffset, wantLines;
    double wantWidth;
  };
  // Offsets are held to 1 to 50, the thread count to 2 to 20 and the width to 0.1 to 2. The 21
  // tells the two integer limits apart, being a valid offset but one thread too many. The last
  // count is what -1 becomes as an unsigned number, and it has to land on the upper limits.
  for (const Case& c : {Case{0, -1, 1, 2, 0.1}, Case{1, 0.05, 1, 2, 0.1}, Case{7, 1.5, 7, 7, 1.5},
                        Case{21, 2.5, 21, 20, 2}, Case{4294967295u, 1e300, 50, 20, 2}}) {
    gen.SetUpperOffset(c.n);
    gen.SetLowerOffset(c.n);
    gen.SetIntNumLines(c.n);
    gen.SetLineWidthPcent(c.width);
    EXPECT_EQ(gen.GetUpperOffset(), c.wantOffset) << c.n;
    EXPECT_EQ(gen.GetLowerOffset(), c.wantOffset) << c.n;
    EXPECT_EQ(gen.GetIntNumLines(), c.wantLines) << c.n;
    EXPECT_DOUBLE_EQ(gen.GetLineWidthPcent(), c.wantWidth) << c.width;
  }
  // Starts from a choice that is not the default, so that an OF_NONE which reset the choice
  // instead of leaving it alone would show.
  gen.SetOutFill(OF_FILLED);
  Messages().Clear();
  gen.SetOutFill(OF_NONE);
  EXPECT_EQ(gen.GetOutFill(), OF_FILLED);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"CAsStringArtInt::SetOutFill error: 0"}));
  gen.SetOutFill(OF_RANDOM);
  EXPECT_EQ(gen.GetOutFill(), OF_RANDOM);
  // The messages and the logger outlive this test, so the error provoked here is cleared before
  // the next one runs.
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(StringArtInt, PresetLinesInTheirOrderAndBack) {
  CAsStringArtInt gen = StringArtGen(3, 40, 5, OF_FILLED);
  gen.SetLineWidthPcent(0.5);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_iUpperOffset=3\n"
            "m_iLowerOffset=40\n"
            "m_IntNumLines=5\n"
            "m_LineWidthPcent=          0.500000000000\n"
            "m_eOutFill=2\n");
  // Loading the text and writing it again must give the same text, so a value that is lost or read
  // into the wrong member shows up.
  EXPECT_EQ(PresetTextOf(*LoadGen(16, text)), text);
}

TEST(StringArtInt, RandomizeDrawsEachMemberInOrder) {
  struct Case {
    std::vector<int> raw;
    std::uint64_t draws;
    unsigned upper, lower, lines;
    double width;
    OutFill e;
  };
  // The raw value 16383 lies just under half of the range, so an offset from 1 to 50 becomes 25
  // and a count from 2 to 20 becomes 11. The top raw value gives a width of 1.05, the middle of
  // 0.1 to 2, so the wider half is reached through the setter and not by Randomize. If the first
  // coin is false, a second one decides between outlined and filled, which makes seven draws
  // instead of six.
  const Case cases[] = {
      // Dropped draw, the offsets, the count, the lower half of the width
      // range; a first coin true is outlined and filled, with no second coin.
      {{5, 0, 32766, 32766, 0, 32766}, 6, 1, 50, 20, 0.1, OF_OUTLINED_AND_FILLED},
      {{0, 16383, 0, 0, 32767, 0, 32766}, 7, 25, 1, 2, 1.05, OF_OUTLINED},
      {{0, 0, 0, 16383, 0, 0, 0}, 7, 1, 1, 11, 0.1, OF_FILLED},
  };
  for (const Case& c : cases) {
    CAsStringArtInt gen;
    RandomTestHooks::QueueRawDraws(c.raw);
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), c.draws);
    EXPECT_EQ(gen.GetUpperOffset(), c.upper);
    EXPECT_EQ(gen.GetLowerOffset(), c.lower);
    EXPECT_EQ(gen.GetIntNumLines(), c.lines);
    EXPECT_DOUBLE_EQ(gen.GetLineWidthPcent(), c.width);
    EXPECT_EQ(gen.GetOutFill(), c.e);
  }
}

TEST(StringArtIntLiner, TwoFansShadedAlongTheLineToApexesOnEitherSide) {
  // A line 0.6 long: the first apex 10% of it above the midpoint, the second
  // 20% below; three threads per fan from the ends and the middle.
  const CAsStringArtInt gen = StringArtGen(10, 20, 3);
  const CGLine line(CVec(-0.3, -0.1, 0), CVec(0.3, -0.1, 0));
  const std::uint64_t fetch = FetchDraws();
  const CTolvanePalette pal = MakePalette(0.4);
  // Fetching a colour uses up random draws. The expected colours are therefore taken in the order
  // the callback takes them, and the seed is set again afterwards so that the callback gets the
  // same two.
  SeedRandom(5);
  const CColor first = pal.GetIndexedColor(1);
  const CColor second = pal.GetIndexedColor(2);
  SeedRandom(5);
  CTolvanePalette drawPal = pal;
  Recorder rec;
  // The two fetches are the only draws the liner makes; the shade in the middle is blended from
  // them.
  EXPECT_EQ(DrawsOf([&] { CAsStringArtIntLiner(&rec.dest, &line, &drawPal, &kFineDevice, &gen); }), 2 * fetch);
  const auto threads = Threads(rec);
  ASSERT_EQ(threads.size(), 6u);
  const CVec starts[3] = {CVec(-0.3, -0.1, 0), CVec(0, -0.1, 0), CVec(0.3, -0.1, 0)};
  const long long colours[3] = {Ref(first), Ref(BlendColors(first, second, 0.5)), Ref(second)};
  // Threads 0 to 2 are the first fan and 3 to 5 the second. Both run from the line's start to its
  // end, so i % 3 picks the starting point and the shade. The apexes follow from the length: 10%
  // of 0.6 is 0.06, from y = -0.1 up to -0.04, and 20% is 0.12, down to -0.22.
  for (unsigned i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ExpectNearStringArt(threads[i].from, starts[i % 3]);
    ExpectNearStringArt(threads[i].to, i < 3 ? CVec(0, -0.04, 0) : CVec(0, -0.22, 0));
    EXPECT_EQ(threads[i].colour, colours[i % 3]);
  }

  // Drawn right to left the apexes change sides.
  const CGLine back(line.GetEnd(), line.GetStart());
  Recorder rev;
  RunOnFineDevice(&CAsStringArtIntLiner, back, gen, rev);
  // The upper offset is measured to the left of the drawing direction. From right to left that is
  // downwards, -0.1 - 0.06 = -0.16, and the lower offset goes up to -0.1 + 0.12 = 0.02.
  ExpectNearStringArt(Threads(rev)[0].to, CVec(0, -0.16, 0));
  ExpectNearStringArt(Threads(rev)[3].to, CVec(0, 0.02, 0));
}

TEST(StringArtIntLiner, ThreadCountsFromAPresetIncludingOneAndNone) {
  // A line gives twice the thread count; one thread per fan starts at the
  // line's start, none draws nothing; a line of no length draws nothing but
  // still takes its two colours.
  struct Case {
    const char* lines;
    std::size_t threads;
  };
  const CGLine line(CVec(-0.3, 0.2, 0), CVec(0.1, -0.1, 0));
  // The counts come from a preset because the setter would raise both 1 and 0 to 2.
  for (const Case& c : {Case{"20", 40}, Case{"2", 4}, Case{"1", 2}, Case{"0", 0}}) {
    SCOPED_TRACE(c.lines);
    auto gen = LoadGen(16, std::string("m_iUpperOffset=25\nm_iLowerOffset=25\nm_IntNumLines=") + c.lines +
                               "\nm_LineWidthPcent=1\nm_eOutFill=3\n");
    Recorder rec;
    // Both colours are fetched even for a count of 0, so the thread count does not shift the
    // random draws of later shapes.
    EXPECT_EQ(RunOnFineDevice(&CAsStringArtIntLiner, line, *gen, rec), 2 * FetchDraws());
    const auto threads = Threads(rec);
    ASSERT_EQ(threads.size(), c.threads);
    for (const Thread& t : threads) {
      if (c.threads == 2) ExpectNearStringArt(t.from, line.GetStart());
    }
    // The last recorded thread belongs to the second fan and has to reach the far end of the line.
    // This needs at least two threads a fan, one for either end.
    if (c.threads > 2) {
      ExpectNearStringArt(threads.front().from, line.GetStart());
      ExpectNearStringArt(threads.back().from, line.GetEnd());
    }
  }
  const CAsStringArtInt gen;
  const CGLine dot(CVec(0.1, 0.1, 0), CVec(0.1, 0.1, 0));
  Recorder rec;
  EXPECT_EQ(RunOnFineDevice(&CAsStringArtIntLiner, dot, gen, rec), 2 * FetchDraws());
  // The call list has to be empty altogether: not even a pen is selected for a line of no length.
  EXPECT_TRUE(rec.dc.Calls().empty());
}

TEST(StringArtInt, ClosedShapesFollowTheOutlineAndFillChoice) {
  // A square: four edges of two colours each when outlined, and spokes from
  // its centre with one pair of colours when filled; "Random" draws nothing.
  const CShape square = CShape::CShapeFromVex(kStringArtSquareXy, 4, nullptr);
  struct Case {
    OutFill e;
    std::size_t edgeThreads, spokeThreads;
    std::uint64_t edgeFetches, spokeFetches;
  };
  // 4 threads per fan, so 2 spokes of 8 threads.
  for (const Case& c : {Case{OF_OUTLINED, 4 * 8, 0, 8, 0}, Case{OF_FILLED, 0, 2 * 8, 0, 2},
                        Case{OF_OUTLINED_AND_FILLED, 4 * 8, 2 * 8, 8, 2}, Case{OF_RANDOM, 0, 0, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.e));
    const CAsStringArtInt gen = StringArtGen(25, 25, 4, c.e);
    Recorder edges;
    // Outlined, the square gives 4 edges x 2 fans x 4 threads = 32 threads and 4 x 2 = 8 fetches.
    // Filled, it gives 2 spokes x 8 threads = 16 with only 2 fetches, because all spokes of a
    // shape share one pair of colours.
    EXPECT_EQ(RunOnFineDevice(&CAsStringArtIntOutliner, square, gen, edges), c.edgeFetches * FetchDraws());
    const auto edgeThreads = Threads(edges);
    ASSERT_EQ(edgeThreads.size(), c.edgeThreads);
    if (!edgeThreads.empty()) {
      ExpectNearStringArt(edgeThreads[0].from, CVec(-0.2, -0.2, 0));
      ExpectNearStringArt(edgeThreads[0].to, CVec(0, -0.1, 0));  // a quarter of 0.4 inside the edge
      ExpectNearStringArt(edgeThreads.back().from, CVec(-0.2, -0.2, 0));  // the last edge closes the square
    }
    Recorder spokes;
    EXPECT_EQ(RunOnFineDevice(&CAsStringArtIntFiller, square, gen, spokes), c.spokeFetches * FetchDraws());
    const auto spokeThreads = Threads(spokes);
    ASSERT_EQ(spokeThreads.size(), c.spokeThreads);
    // The first spoke runs from the centre to the outline's start, the last
    // (t = 1) to its start again.
    if (!spokeThreads.empty()) {
      // A spoke has 8 threads, and the first 4 are its first fan. Index 3 is thus the outer end of
      // the first spoke and 11 that of the second. Both lie on the same corner, since two spokes
      // fall on t = 0 and t = 1 of a closed outline.
      ExpectNearStringArt(spokeThreads[0].from, CVec(0, 0, 0));
      ExpectNearStringArt(spokeThreads[3].from, CVec(-0.2, -0.2, 0));
      ExpectNearStringArt(spokeThreads[11].from, CVec(-0.2, -0.2, 0));
    }
  }
}

TEST(StringArtInt, SpokesOfEllipsesAndPoints) {
  // Two spokes for 2 or 3 threads, half the threads from 4 on.
  const CGEllipse ellipse(CVec(0.1, -0.1, 0), 0.3, 0.2);
  struct Case {
    unsigned lines, spokes;
  };
  // Half the thread count is rounded down and raised to at least 2: 3 threads give 2 spokes, 7
  // give 3 and 20 give 10. The choice is OF_OUTLINED here, which does not keep the ellipse from
  // getting its spokes.
  for (const Case& c : {Case{2, 2}, Case{3, 2}, Case{4, 2}, Case{7, 3}, Case{20, 10}}) {
    SCOPED_TRACE(c.lines);
    const CAsStringArtInt gen = StringArtGen(25, 25, c.lines, OF_OUTLINED);
    Recorder rec;
    EXPECT_EQ(RunOnFineDevice(&CAsStringArtIntEllipser, ellipse, gen, rec), 2 * FetchDraws());
    const auto threads = Threads(rec);
    ASSERT_EQ(threads.size(), 2u * c.lines * c.spokes);
    // The last thread of each spoke's fans starts on the ellipse, at angle
    // i x 2pi / spokes; the first at the centre.
    for (unsigned i = 0; i < c.spokes; ++i) {
      const double angle = i * g_TwoPi / c.spokes;
      // Unlike those of a closed shape, these spokes divide the full turn by their number, so the
      // last does not repeat the first. With 7 threads and 3 spokes, spoke 1 begins at index 14,
      // its outer thread is 20 and its angle is a third of a turn.
      ExpectNearStringArt(threads[2 * c.lines * i].from, ellipse.GetCentre());
      ExpectNearStringArt(threads[2 * c.lines * i + c.lines - 1].from,
                 CVec(0.1 + 0.3 * std::cos(angle), -0.1 + 0.2 * std::sin(angle), 0));
    }
  }

  // A point is a circle of radius 0.025 in the curve colours.
  const CAsStringArtInt gen = StringArtGen(25, 25, 6);
  const CGPoint point(CVec(0.2, 0.3, 0));
  Recorder byPoint;
  Recorder byCircle;
  const CGEllipse circle = CGEllipse::CGEllipseCircle(point.GetPos(), 0.025);
  // Both runs start from the same seed, otherwise the pens in the two logs would differ although
  // the lines agree.
  SeedRandom(9);
  const std::uint64_t draws = RunOnFineDevice(&CAsStringArtIntPointer, point, gen, byPoint);
  SeedRandom(9);
  RunOnFineDevice(&CAsStringArtIntEllipser, circle, gen, byCircle);
  EXPECT_EQ(draws, 2 * FetchDraws());
  EXPECT_EQ(byPoint.dc.Log(), byCircle.dc.Log());
  // With six threads a fan, index 5 is the outer end of the first spoke, at angle 0 and so 0.025
  // to the right of the point.
  ExpectNearStringArt(Threads(byPoint)[5].from, CVec(0.225, 0.3, 0));
}

TEST(StringArtInt, PresetValuesGoThroughTheGuards) {
  struct Case {
    const char* value;
    unsigned wantCount;
    double wantWidth;
  };
  // Values Randomize makes load unchanged; absurd ones are brought into the
  // guards, so a picture stays quick; a count that is no whole number ("nan")
  // keeps its default.
  for (const Case& c : {Case{"20", 20, 20}, Case{"1", 1, 1}, Case{"0", 0, 0}, Case{"-1", 200, 0},
                        Case{"4294967295", 200, 10}, Case{"nan", 11, 0}, Case{"1e300", 200, 10}}) {
    SCOPED_TRACE(c.value);
    const std::string v = c.value;
    auto loaded = LoadGen(16, "m_iUpperOffset=" + v + "\nm_iLowerOffset=" + v + "\nm_IntNumLines=" + v +
                                  "\nm_LineWidthPcent=" + v + "\nm_eOutFill=3\n");
    const auto& gen = static_cast<const CAsStringArtInt&>(*loaded);
    // The preset limits of 200 threads, 1000 for the offsets and 10 for the width are wider than
    // the setters' 20, 50 and 2. A preset can therefore hold counts that a setter would change,
    // such as 0 and 1.
    EXPECT_LE(gen.GetIntNumLines(), 200u);
    EXPECT_LE(gen.GetUpperOffset(), 1000u);
    EXPECT_LE(gen.GetLowerOffset(), 1000u);
    EXPECT_LE(gen.GetLineWidthPcent(), 10.0);
    // Counts up to 20 must match exactly, among them the default of 11 that "nan" leaves in place.
    // For the larger ones the upper bound above is enough.
    if (c.wantCount <= 20) {
      EXPECT_EQ(gen.GetIntNumLines(), c.wantCount);
    }
    Recorder rec;
    RunOnFineDevice(&CAsStringArtIntLiner, CGLine(CVec(-0.2, 0, 0), CVec(0.2, 0, 0)), gen, rec);
    // One line has two fans, so 200 threads a fan give at most 400.
    EXPECT_LE(Threads(rec).size(), 400u);
  }
  auto missing = LoadGen(16, "");
  EXPECT_EQ(static_cast<const CAsStringArtInt&>(*missing).GetIntNumLines(), 0u);
}

TEST(StringArtInt, AbortStopsEdgesAndSpokes) {
  const CAsStringArtInt gen = StringArtGen(25, 25, 8);
  const CShape square = CShape::CShapeFromVex(kStringArtSquareXy, 4, nullptr);
  const CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.2);
  for (const auto& [cb, prim] : {std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsStringArtIntOutliner, &square},
                                 std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsStringArtIntFiller, &square},
                                 std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsStringArtIntEllipser, &ellipse}}) {
    Recorder rec;
    // The flag is global, so it is raised for the callback alone and lowered before the check;
    // left on, it would stop the tests that follow. An empty call list means the abort is noticed
    // before the first pen, not after a first edge or spoke.
    g_bAbort = true;
    RunOnFineDevice(cb, *prim, gen, rec);
    g_bAbort = false;
    EXPECT_TRUE(rec.dc.Calls().empty());
  }
}

TEST(StringArtInt, CallbacksRefuseAMissingOrForeignGenerator) {
  // The generator with id 7 plays the foreign one, as this interpretation has id 16. The outliner
  // and the filler are given the pentagon, while the other callbacks name a primitive of their own
  // kind. The messages differ by callback, so a name copied from a neighbour would fail.
  const FixedPrims prims;
  ExpectCallbacksRefuse(prims.pentagon, *CAsIntGen::MakeDefaultInterpGen(7),
                        {{&CAsStringArtIntOutliner, "Bad pointer in CAsStringArtIntOutliner()"},
                         {&CAsStringArtIntFiller, "Bad pointer in CAsStringArtIntFiller()"},
                         {&CAsStringArtIntLiner, "Bad pointer in CAsStringArtIntLiner()", &prims.line},
                         {&CAsStringArtIntPointer, "Bad pointer in CAsStringArtIntPointer()", &prims.point},
                         {&CAsStringArtIntEllipser, "Bad pointer in CAsStringArtIntEllipser()", &prims.ellipse}});
}

TEST(StringArtInt, PictureOfTheFixedFormIsPinned) {
  CAsStringArtInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 4564211899423930831ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 11259072298802745895ull);
}

// The two counts before a hash can be worked out. The pentagon's outline takes 5 edges x 2 fetches
// x 3 draws = 30 draws and makes 5 x 18 threads x 3 calls = 270 calls; its filling takes 2 x 3 = 6
// draws and makes 4 x 18 x 3 = 216 calls. If a hash changes while both counts still hold, look at
// positions, colours or widths first, not at the number of threads.
TEST(StringArtInt, RecordedCallsOfEachCallbackArePinned) {
  const FixedPrims prims;
  // Two colour fetches per edge, per shape, per line and per ellipse; 18
  // threads per segment; 4 spokes for 9 threads.
  ExpectPinnedCallbacks(StringArtGen(30, 12, 9), {
      {"Outliner", &CAsStringArtIntOutliner, &prims.pentagon, 30, 270, 16445778346710358664ull},
      {"Filler", &CAsStringArtIntFiller, &prims.pentagon, 6, 216, 16154572695377173084ull},
      {"Liner", &CAsStringArtIntLiner, &prims.line, 6, 54, 17188758279530725225ull},
      {"Pointer", &CAsStringArtIntPointer, &prims.point, 6, 216, 1921650223123692935ull},
      {"Ellipser", &CAsStringArtIntEllipser, &prims.ellipse, 6, 216, 15332767539723249141ull},
  });
}
