/*
 * Checks a generator that draws outlines, lines, points, fills and ellipses as rough,
 * colour-graded pieces. The tests set the generator's members, run one callback against a
 * Recorder, then compare the logged device calls and the number of random draws with counts worked
 * out by hand. Settings are followed through setters, Randomize and preset text, where ranges,
 * order and format must hold. Random numbers, the abort flag, the message list and the logger are
 * shared by all tests, so a test that seeds, queues or sets them must leave them fit for the next.
 * Whole pictures are pinned by hash at the end.
 */
#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/OstrevantInt.h"
#include "generators/interps/RoughSketchInt.h"

using namespace interp_test;

namespace {

// Every roughness and smoothing at 0: pieces draw nothing but their colours.
CRoughSketchInt Smooth() {
  // Sizes, splits and edge widths keep their defaults, so a piece still picks two gradient colours
  // and an edge colour. At three draws a colour that makes the 9 draws a piece that the counting
  // tests multiply by.
  CRoughSketchInt gen;
  gen.SetOutlineRoughness(0);
  gen.SetLineRoughness(0);
  gen.SetPointRoughness(0);
  gen.SetFillRoughness(0);
  gen.SetOutlineSmoothing(0);
  gen.SetLineSmoothing(0);
  return gen;
}

}  // namespace

TEST(RoughSketchInt, DefaultsPartsCallbacksAndKeywords) {
  CRoughSketchInt gen;
  EXPECT_DOUBLE_EQ(gen.GetOutlineSize(), 0.0255);
  EXPECT_EQ(gen.GetOutlineSplits(), 6u);
  EXPECT_DOUBLE_EQ(gen.GetOutlineRoughness(), 0.5);
  EXPECT_EQ(gen.GetLineSplits(), 5u);
  EXPECT_DOUBLE_EQ(gen.GetOutlineSmoothing(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetOutlineOutLineWidth(), 0.0125);
  EXPECT_DOUBLE_EQ(gen.GetRSLineSize(), 0.0255);
  EXPECT_DOUBLE_EQ(gen.GetPointSize(), 0.04);
  EXPECT_DOUBLE_EQ(gen.GetFillRoughness(), 0.125);
  EXPECT_DOUBLE_EQ(gen.GetFillOutlineWidth(), 0.0125);
  EXPECT_EQ(gen.GetIntId(), 32);

  // The position in this list is the palette index the callbacks use: the liner takes 4, 5 and 6,
  // which are LineColA, LineColB and LineOutlineCol. Inserting a part in the middle would shift
  // the colours of those after it.
  const char* parts[] = {"Background", "OutlineColA", "OutlineColB", "OutlineOutlineCol", "LineColA",
                         "LineColB",   "LineOutlineCol", "PointColA", "PointColB", "PointOutlineCol",
                         "FillColA",   "FillColB",       "FillOutlineCol"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 13u);
  for (unsigned i = 0; i < 13; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " rough, blobby, rounded, random, sketch, stone, rocky, rocks,");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CRoughSketchIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &RoughSketchIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CRoughSketchIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CRoughSketchIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CRoughSketchIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

// A setter moves a value outside its range to the nearer end, unlike a preset, which falls back to
// the default. Each setter is tried past one end only: 1 split becomes 2, 11 splits become 10.
TEST(RoughSketchInt, SettersClampToTheirRanges) {
  CRoughSketchInt gen;
  gen.SetOutlineSplits(1);
  gen.SetLineSplits(11);
  gen.SetFillRoughness(0.5);  // the fill's roughness goes to 0.25 only
  gen.SetPointSize(0.01);
  gen.SetOutlineSize(1);
  gen.SetLineOutlineWidth(-1);
  gen.SetOutlineSmoothing(0.2);
  EXPECT_EQ(gen.GetOutlineSplits(), 2u);
  EXPECT_EQ(gen.GetLineSplits(), 10u);
  EXPECT_DOUBLE_EQ(gen.GetFillRoughness(), 0.25);
  EXPECT_DOUBLE_EQ(gen.GetPointSize(), 0.02);
  EXPECT_DOUBLE_EQ(gen.GetOutlineSize(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetLineOutlineWidth(), 0);
  EXPECT_DOUBLE_EQ(gen.GetOutlineSmoothing(), 0.1);
}

TEST(RoughSketchInt, RandomizeDrawsEachMemberInOrder) {
  CRoughSketchInt gen;
  // Dropped draw, the two counts, then the twelve doubles in member order.
  RandomTestHooks::QueueRawDraws({5, 0, 32766, 32767, 0, 32767, 32767, 32767, 0, 0, 32767, 0, 32767, 32767, 32767});
  // Fifteen values are queued and fifteen draws expected: 1 dropped, 2 counts and 12 doubles. The
  // counts come first here although the preset text has them between the doubles, so the two
  // orders must be kept separately. A raw 0 gives the bottom of a member's range and 32767 the
  // top.
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 15u);
  EXPECT_EQ(gen.GetOutlineSplits(), 2u);
  EXPECT_EQ(gen.GetLineSplits(), 10u);
  EXPECT_DOUBLE_EQ(gen.GetOutlineSize(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetOutlineRoughness(), 0);
  EXPECT_DOUBLE_EQ(gen.GetOutlineSmoothing(), 0.1);
  EXPECT_DOUBLE_EQ(gen.GetOutlineOutLineWidth(), 0.025 / 3);  // the lower third only
  EXPECT_DOUBLE_EQ(gen.GetRSLineSize(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetLineRoughness(), 0);
  EXPECT_DOUBLE_EQ(gen.GetLineSmoothing(), 0);
  EXPECT_DOUBLE_EQ(gen.GetLineOutlineWidth(), 0.025 / 3);
  EXPECT_DOUBLE_EQ(gen.GetPointSize(), 0.02);
  EXPECT_DOUBLE_EQ(gen.GetPointRoughness(), 1);
  EXPECT_DOUBLE_EQ(gen.GetFillRoughness(), 0.25);
  EXPECT_DOUBLE_EQ(gen.GetFillOutlineWidth(), 0.025);  // the whole range
}

TEST(RoughSketchInt, PresetLinesInTheirOrderAndBack) {
  CRoughSketchInt gen;
  const std::string text = PresetTextOf(gen);
  // The text is compared character by character, so member order, padding and decimals are all
  // part of the format. The two sizes of 0.0255 are written with eighteen decimals and the others
  // with twelve. The defaults test accepts the tiny difference because EXPECT_DOUBLE_EQ allows a
  // few units in the last place.
  EXPECT_EQ(text,
            "m_OutlineSize=    0.025500000000000002\n"
            "m_iOutlineSplits=6\n"
            "m_OutlineRoughness=          0.500000000000\n"
            "m_iLineSplits=5\n"
            "m_OutlineSmoothing=          0.050000000000\n"
            "m_OutlineOutLineWidth=          0.012500000000\n"
            "m_RSLineSize=    0.025500000000000002\n"
            "m_LineRoughness=          0.500000000000\n"
            "m_LineSmoothing=          0.050000000000\n"
            "m_LineOutlineWidth=          0.012500000000\n"
            "m_PointSize=          0.040000000000\n"
            "m_PointRoughness=          0.500000000000\n"
            "m_FillRoughness=          0.125000000000\n"
            "m_FillOutlineWidth=          0.012500000000\n");
  for (int seed : {2, 77, 901}) {
    CRoughSketchInt r;
    SeedRandom(seed);
    r.Randomize();
    const std::string t = PresetTextOf(r);
    // Comparing text written before and after loading covers all fourteen members at once, and a
    // digit lost on the way would show. 32 is the id that GetIntId returns for this generator.
    EXPECT_EQ(PresetTextOf(*LoadGen(32, t)), t);
  }
  // The dialog's largest loads unchanged; past it, the default.
  auto loaded = LoadGen(32, "m_FillRoughness=0.25\nm_iLineSplits=10\n");
  EXPECT_DOUBLE_EQ(static_cast<const CRoughSketchInt&>(*loaded).GetFillRoughness(), 0.25);
  EXPECT_EQ(static_cast<const CRoughSketchInt&>(*loaded).GetLineSplits(), 10u);
  // The setter would have turned 0.5 into 0.25 and 20 into 10. A preset value out of range gives
  // the default instead, 0.125 and 5.
  auto past = LoadGen(32, "m_FillRoughness=0.5\nm_iLineSplits=20\n");
  EXPECT_DOUBLE_EQ(static_cast<const CRoughSketchInt&>(*past).GetFillRoughness(), 0.125);
  EXPECT_EQ(static_cast<const CRoughSketchInt&>(*past).GetLineSplits(), 5u);
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(RoughSketchInt, AbsurdPresetValuesAreGuardedAndDrawBounded) {
  const std::string text =
      "m_OutlineSize=1e300\nm_iOutlineSplits=4294967295\nm_OutlineRoughness=nan\nm_iLineSplits=2000000000\n"
      "m_OutlineSmoothing=-1\nm_OutlineOutLineWidth=1e308\nm_RSLineSize=inf\nm_LineRoughness=1e9\n"
      "m_LineSmoothing=1e9\nm_LineOutlineWidth=-5\nm_PointSize=1e9\nm_PointRoughness=-1\n"
      "m_FillRoughness=1e300\nm_FillOutlineWidth=1e9\n";
  auto gen = LoadGen(32, text);
  const auto& g = static_cast<const CRoughSketchInt&>(*gen);
  EXPECT_EQ(g.GetOutlineSplits(), 6u);
  EXPECT_EQ(g.GetLineSplits(), 5u);
  EXPECT_DOUBLE_EQ(g.GetOutlineSize(), 0.0255);
  EXPECT_DOUBLE_EQ(g.GetPointSize(), 0.04);
  EXPECT_DOUBLE_EQ(g.GetFillRoughness(), 0.125);
  EXPECT_DOUBLE_EQ(g.GetFillOutlineWidth(), 0.0125);
  Recorder rec;
  auto scheme = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme colours(scheme.get(), 3);
  // Turned off before the interp is built from the generator, so that the drawing below uses the
  // guarded values just checked and not random ones.
  gen->m_bRandomizeOnBuild = false;
  CTeskInterp interp(gen.get(), 5);
  DrawFixedForm(&rec.dest, kDevice, interp, colours);
  // The default strokes and bands, each one gradient.
  EXPECT_LE(rec.Count("GradientFill"), 100u);
  // Messages and log entries outlive the test, so whatever the bad values left there is dropped
  // before the next one looks.
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(RoughSketchIntLiner, StrokeCountsAndColourOrder) {
  CRoughSketchInt gen = Smooth();
  const CTolvanePalette pal = MakePalette(0.3);
  struct Case {
    double length;
    unsigned splits;
    std::size_t strokes;
  };
  // 0.1 x 5 truncates to 0, plus 1; 1 x 5 gives 6.
  for (const Case& c : {Case{0.1, 5, 1}, Case{1.0, 5, 6}, Case{0.45, 10, 5}}) {
    SCOPED_TRACE(c.length);
    gen.SetLineSplits(c.splits);
    CGLine line(CVec(-0.5, 0, 0), CVec(-0.5 + c.length, 0, 0));
    Recorder rec;
    // The callback takes a palette it may change, so each run gets its own copy and pal stays as
    // it was built.
    CTolvanePalette drawPal = pal;
    SeedRandom(4);
    EXPECT_EQ(DrawsOf([&] { CRoughSketchIntLiner(&rec.dest, &line, &drawPal, &kDevice, &gen); }), 9 * c.strokes);
    EXPECT_EQ(rec.Count("GradientFill"), c.strokes);
    // Every stroke asks for its edge (the width may be 0).
    EXPECT_EQ(rec.Count("HollowBrush"), c.strokes);
  }
  // Colours: first 4, second 5, edge 6, in that order.
  SeedRandom(4);
  // The first two results are thrown away: the calls only use up the draws that come before the
  // edge colour. The same seed is set again before the liner runs, so its pen matches only if it
  // asks for 4, 5 and 6 in that order.
  pal.GetIndexedColor(4);
  pal.GetIndexedColor(5);
  const CColor edge = pal.GetIndexedColor(6);
  gen.SetLineSplits(1);
  CGLine line(CVec(-0.2, 0, 0), CVec(0.2, 0, 0));
  Recorder rec;
  CTolvanePalette drawPal = pal;
  SeedRandom(4);
  CRoughSketchIntLiner(&rec.dest, &line, &drawPal, &kDevice, &gen);
  EXPECT_EQ(rec.Colours("Pen").front(), Ref(edge));
  // The unroughened stroke is the rectangle of the line's width: 0.0255 is 2.55 px.
  const auto polys = rec.Named("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  // The device has 100 pixels to a unit with the origin at 50, so the line runs from about x 30 to
  // 70. Half the width is 1.275 pixels, which puts the sides at y 48.725 and 51.275, cut to 48 and
  // 51. A length of 0.4 with 1 split truncates to 0, plus 1, hence the single polygon.
  EXPECT_EQ(polys[0].args, (std::vector<long long>{29, 48, 69, 48, 70, 51, 30, 51}));
}

TEST(RoughSketchIntOutliner, BandCountsFollowTheOutlineLength) {
  CRoughSketchInt gen = Smooth();
  CTolvanePalette pal = MakePalette(0);
  struct Case {
    double side;
    unsigned splits;
    std::size_t bands;
  };
  // A square of side s has outline 4s: trunc(4s x splits) + 2 bands.
  for (const Case& c : {Case{0.02, 6, 2}, Case{0.25, 6, 8}, Case{0.25, 2, 4}}) {
    SCOPED_TRACE(c.side);
    gen.SetOutlineSplits(c.splits);
    const double h = c.side / 2;
    const double xy[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    const CShape square = CShape::CShapeFromVex(xy, 4, nullptr);
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { CRoughSketchIntOutliner(&rec.dest, &square, &pal, &kDevice, &gen); }), 9 * c.bands);
    EXPECT_EQ(rec.Count("GradientFill"), c.bands);
    // Each band of twenty corners is outlined.
    for (const DcCall& p : rec.Named("Polygon")) EXPECT_EQ(p.args.size(), 40u);
  }
}

TEST(RoughSketchInt, FillIsGradedFromBToAAndEdgedOnlyWithAWidth) {
  CRoughSketchInt gen = Smooth();
  const CTolvanePalette pal = MakePalette(0);
  const FixedPrims prims;
  struct Case {
    double width;
    std::size_t edges;
  };
  // Width 0 drops the edge but not the picking of its colour: both cases take 9 draws. The random
  // numbers that follow a fill therefore don't depend on whether it has an edge.
  for (const Case& c : {Case{0.01, 1}, Case{0, 0}}) {
    gen.SetFillOutlineWidth(c.width);
    Recorder rec;
    CTolvanePalette drawPal = pal;
    EXPECT_EQ(DrawsOf([&] { RoughSketchIntFiller(&rec.dest, &prims.pentagon, &drawPal, &kDevice, &gen); }), 9u);
    EXPECT_EQ(rec.Count("HollowBrush"), c.edges);
    // The unroughened copy: the pentagon's own five corners.
    EXPECT_EQ(rec.Named("ClipToPolygon")[0].args.size(), 10u);
  }
  // Roughened fills: one draw per resampled point besides the colours, and a
  // smoothed outline of many points.
  gen.SetFillRoughness(0.2);
  Recorder rec;
  CTolvanePalette drawPal = pal;
  EXPECT_GT(DrawsOf([&] { RoughSketchIntFiller(&rec.dest, &prims.pentagon, &drawPal, &kDevice, &gen); }), 9u);
  EXPECT_GT(rec.Named("ClipToPolygon")[0].args.size(), 10u);
}

TEST(RoughSketchInt, PointIsADecagonOfThePointSizeAndEllipsesAreOnlyBanded) {
  CRoughSketchInt gen = Smooth();
  gen.SetPointSize(0.04);
  CTolvanePalette pal = MakePalette(0);
  const CGPoint point(CVec(0, 0, 0));
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CRoughSketchIntPointer(&rec.dest, &point, &pal, &kDevice, &gen); }), 9u);
  const auto polys = rec.Named("ClipToPolygon");
  ASSERT_EQ(polys.size(), 1u);
  // Ten corners with an x and a y each. The point size is the diameter, so 0.04 gives a radius of
  // 0.02.
  ASSERT_EQ(polys[0].args.size(), 20u);
  EXPECT_EQ(polys[0].args[0], 52);  // radius 0.02 = 2 px right of the centre
  EXPECT_EQ(polys[0].args[1], 50);

  // An ellipse of mean circumference about 0.79: trunc(0.79 x 6) + 2 = 6 bands.
  const CGEllipse ellipse(CVec(0, 0, 0), 0.15, 0.1);
  Recorder ring;
  EXPECT_EQ(DrawsOf([&] { CRoughSketchIntEllipser(&ring.dest, &ellipse, &pal, &kDevice, &gen); }), 9u * 6);
  EXPECT_EQ(ring.Count("GradientFill"), 6u);
}

TEST(RoughSketchInt, AbortEndsStrokeAndBandLoopsAfterTheCurrentPiece) {
  CRoughSketchInt gen = Smooth();
  CTolvanePalette pal = MakePalette(0);
  const FixedPrims prims;
  Recorder rec;
  // The flag is looked at after a piece is drawn, so each of the two callbacks still leaves one
  // gradient. The outliner makes at least two bands when not stopped, so a missed abort would
  // raise the total. The flag is global and must be false again before other tests draw.
  g_bAbort = true;
  CRoughSketchIntLiner(&rec.dest, &prims.line, &pal, &kDevice, &gen);
  CRoughSketchIntOutliner(&rec.dest, &prims.pentagon, &pal, &kDevice, &gen);
  g_bAbort = false;
  EXPECT_EQ(rec.Count("GradientFill"), 2u);
}

TEST(RoughSketchInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  COstrevantInt other;
  // The foreign generator is a real one of another class, so a check for null alone would not
  // pass. The filler has no leading C in its name, and its message must match that.
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CRoughSketchIntOutliner, "Bad pointer in CRoughSketchIntOutliner()"},
                         {&RoughSketchIntFiller, "Bad pointer in RoughSketchIntFiller()"},
                         {&CRoughSketchIntLiner, "Bad pointer in CRoughSketchIntLiner()", &prims.line},
                         {&CRoughSketchIntPointer, "Bad pointer in CRoughSketchIntPointer()", &prims.point},
                         {&CRoughSketchIntEllipser, "Bad pointer in CRoughSketchIntEllipser()", &prims.ellipse}});
}

TEST(RoughSketchInt, PictureOfTheFixedFormIsPinned) {
  CRoughSketchInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 5212178750096961023ull);
  // The same arguments now give another hash, so this flag alone must not be changed without
  // expecting a different picture. The first hash is taken with the flag at its default.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 10137569530769759267ull);
}

TEST(RoughSketchInt, RecordedCallsOfEachCallbackArePinned) {
  CRoughSketchInt gen;
  const FixedPrims prims;
  // These runs use the default roughness and smoothing, which the counting tests set to 0, so they
  // also cover the roughening itself. Changing a default or the order of draws can alter these
  // numbers even where the counts above still hold.
  ExpectPinnedCallbacks(gen, {
                                 {"Outliner", &CRoughSketchIntOutliner, &prims.pentagon, 216, 72, 9007952212139248963ull},
                                 {"Filler", &RoughSketchIntFiller, &prims.pentagon, 67, 8, 9761032438681448879ull},
                                 {"Liner", &CRoughSketchIntLiner, &prims.line, 120, 32, 13167621270888144248ull},
                                 {"Pointer", &CRoughSketchIntPointer, &prims.point, 15, 8, 11084515429082812748ull},
                                 {"Ellipser", &CRoughSketchIntEllipser, &prims.ellipse, 144, 48, 1658234850254177202ull},
                             });
}
