/*
 * Tests a generator that breaks shapes, lines, points and ellipses into roughened fragments: its
 * settings and presets first, then the pictures its callbacks draw. The drawing tests hand a
 * callback a Recorder as its target, count the random draws it takes, and read the fragments back
 * from the recorded device calls through Polygons(). Draw counts are checked so closely because
 * the random stream is shared: one draw more or less can change everything drawn after it. The
 * abort flag and the message log are shared too, so a test that touches them has to put them back
 * before it ends.
 */
#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/OstrevantInt.h"

using namespace interp_test;

namespace {

// A square of this side about the origin. Fragments of a square of side 0.01
// have outlines shorter than 0.1, so roughening each takes 6 samples: 6 draws.
CShape BreakupSquare(double side) {
  // Side 0.01 puts the corners 0.005 from the axes and gives an outline of 0.04. A fragment cut
  // from this convex shape cannot have a longer one, which keeps it below the 0.1 that the draw
  // counts rely on.
  const double h = side / 2;
  const double xy[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

// Per device polygon, the pen and brush selected for it: "Pen c w" or
// "NullPen", and the brush colour.
struct PaintedPolygon {
  std::string pen;
  // Stays -1 if no brush was selected before the polygon, so it cannot be mistaken for a colour.
  long long brush = -1;
  // Device coordinates as a flat run of x, y pairs: 6 points give 12 values.
  std::vector<long long> points;
};

// Replays the calls in order, keeping the last pen and brush seen. They are not reset after a
// polygon, as a device keeps its selection too, so a polygon drawn without a new pen or brush is
// listed with the earlier one.
std::vector<PaintedPolygon> Polygons(const Recorder& rec) {
  std::vector<PaintedPolygon> out;
  PaintedPolygon current;
  for (const DcCall& c : rec.dc.Calls()) {
    if (c.name == "Pen" || c.name == "NullPen") current.pen = c.ToString();
    if (c.name == "Brush") current.brush = c.args[0];
    if (c.name == "Polygon") {
      current.points = c.args;
      out.push_back(current);
    }
  }
  return out;
}

// Roughness and line width keep their defaults of 0.5 and 0.05. The values pass through the
// clamping setters, so breaks outside 4..21 or an outline wider than 0.01 would not arrive as
// given.
CBreakupInt Gen(unsigned breaks, BreakupType type, double outline) {
  CBreakupInt gen;
  gen.SetNumBreaks(breaks);
  gen.SetBreakupType(type);
  gen.SetOutlineWidth(outline);
  return gen;
}

}  // namespace

TEST(BreakupInt, DefaultsPartsCallbacksAndKeywords) {
  CBreakupInt gen;
  EXPECT_EQ(gen.GetNumBreaks(), 12u);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetVar(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.05);
  EXPECT_EQ(gen.GetBreakupType(), BT_FROM_CENTER);
  EXPECT_EQ(gen.GetIntId(), 35);

  const char* parts[] = {"Background", "FragCol1", "FragCol2", "FragOutlineCol", "LineOutlineCol"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  // The old text must be gone afterwards: GetKeywords replaces the string instead of appending to
  // it, and a null pointer is let through.
  std::string words = "kept";
  gen.GetKeywords(nullptr);
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " some inpterp key words ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  // No outliner is installed although CBreakupIntOutliner exists; other tests here call that one
  // directly.
  EXPECT_EQ(interp.GetOutliner(), nullptr);
  EXPECT_EQ(interp.GetFiller(), &CBreakupIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CBreakupIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CBreakupIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CBreakupIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(BreakupInt, SettersClamp) {
  CBreakupInt gen;
  struct Case {
    unsigned breaks;
    double value;
    unsigned wantBreaks;
    double wantOutline, wantVar, wantLine;
  };
  // The rows show the limits: breaks 4..21, outline 0..0.01, roughness 0..1, line width 0..0.1.
  // The value 0.5, for example, is cut to 0.01 as an outline, kept as roughness and cut to 0.1 as
  // a line width. The count 4000000000 must end at the upper limit, which it would not if it were
  // taken for a negative number.
  for (const Case& c : {Case{0, -1, 4, 0, 0, 0}, Case{9, 0.007, 9, 0.007, 0.007, 0.007},
                        Case{22, 0.5, 21, 0.01, 0.5, 0.1}, Case{4000000000u, 7, 21, 0.01, 1, 0.1}}) {
    gen.SetNumBreaks(c.breaks);
    gen.SetOutlineWidth(c.value);
    gen.SetVar(c.value);
    gen.SetLineWidth(c.value);
    EXPECT_EQ(gen.GetNumBreaks(), c.wantBreaks);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), c.wantOutline);
    EXPECT_DOUBLE_EQ(gen.GetVar(), c.wantVar);
    EXPECT_DOUBLE_EQ(gen.GetLineWidth(), c.wantLine);
  }
  // The type is the one setting stored without a check, so the callbacks have to cope with values
  // outside the enumeration.
  gen.SetBreakupType(static_cast<BreakupType>(-3));
  EXPECT_EQ(gen.GetBreakupType(), -3);
}

TEST(BreakupInt, PresetLinesInTheirOrderAndBack) {
  CBreakupInt gen = Gen(5, BT_IN_STRIPES, 0.0025);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_NumBreaks=5\n"
            "m_OutlineWidth=          0.002500000000\n"
            "m_Var=          0.500000000000\n"
            "m_LineWidth=          0.050000000000\n"
            "m_eBreakupType=1\n");
  // Loading the text into a fresh generator and saving it again must give the same text, which
  // covers reading and writing together. 35 is the id GetIntId() returns.
  EXPECT_EQ(PresetTextOf(*LoadGen(35, text)), text);
  // A null preset has to leave the settings alone in both directions.
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
}

TEST(BreakupInt, RandomizeDrawsEachMemberInOrder) {
  CBreakupInt gen;
  // Dropped draw, breaks, outline width, roughness, line width, coin.
  RandomTestHooks::QueueRawDraws({77, 32766, 32767, 16383, 0, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 6u);
  // The second raw draw, 32766, gives the highest count, 21. The third, 32767, gives an outline of
  // 0.005, only half of what the setter allows. The fourth gives a roughness of about 0.25, and a
  // coin of 0 chooses stripes.
  EXPECT_EQ(gen.GetNumBreaks(), 21u);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetVar(), 0.5 * 16383 / 32767.0);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0);
  EXPECT_EQ(gen.GetBreakupType(), BT_IN_STRIPES);
  RandomTestHooks::QueueRawDraws({0, 0, 0, 0, 0, 32766});
  gen.Randomize();
  EXPECT_EQ(gen.GetNumBreaks(), 4u);
  EXPECT_EQ(gen.GetBreakupType(), BT_FROM_CENTER);
}

// A fan from the centre gives one fragment fewer than there are breaks, while stripes give as many
// as there are breaks. An unknown type such as 5 is cut like stripes. The cost follows from the
// fragments: 4 breaks from the centre give 3 of them, so 1 + 12 * 3 = 37 draws.
TEST(BreakupIntFiller, FragmentCountsAndDrawsPerCutting) {
  struct Case {
    BreakupType type;
    unsigned breaks;
    std::size_t fragments;
  };
  for (const Case& c : {Case{BT_FROM_CENTER, 4, 3}, Case{BT_IN_STRIPES, 4, 4}, Case{BT_FROM_CENTER, 21, 20},
                        Case{BT_IN_STRIPES, 21, 21}, Case{static_cast<BreakupType>(5), 6, 6}}) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.breaks);
    CBreakupInt gen = Gen(c.breaks, c.type, 0.005);
    CShape sq = BreakupSquare(0.01);
    CTolvanePalette pal = MakePalette(0);
    Recorder rec;
    // The offset b, then per fragment 6 roughening draws and two colours.
    EXPECT_EQ(DrawsOf([&] { CBreakupIntFiller(&rec.dest, &sq, &pal, &kDevice, &gen); }), 1 + 12 * c.fragments);
    EXPECT_EQ(Polygons(rec).size(), c.fragments);
    // No roughness still resamples every fragment and makes its draws.
    gen.SetVar(0);
    Recorder smooth;
    EXPECT_EQ(DrawsOf([&] { CBreakupIntFiller(&smooth.dest, &sq, &pal, &kDevice, &gen); }), 1 + 12 * c.fragments);
  }
}

TEST(BreakupIntFiller, ColoursFollowTheRougheningAndTheOutlineWidth) {
  // Both widths share one replay because both colours are drawn even when there is no outline.
  // Skipping the unused colour would shift the random stream for the fragments that follow.
  for (double outline : {0.005, 0.0}) {
    SCOPED_TRACE(outline);
    CBreakupInt gen = Gen(4, BT_IN_STRIPES, outline);
    const CTolvanePalette pal = MakePalette(0.4);
    // Replay: b, then per fragment 6 roughening draws, part 1, part 3.
    SeedRandom(8);
    // Takes the place of the offset b. Without it, each later draw of the replay would be one step
    // early.
    NextRandom();
    std::vector<CColor> fill;
    std::vector<CColor> edge;
    for (int f = 0; f < 4; ++f) {
      for (int k = 0; k < 6; ++k) NextRandom();
      // Looking up a colour takes random draws itself, so the replay has to ask for part 1 before
      // part 3, as the filler does. The numbers index the part names: 1 is FragCol1 and 3 is
      // FragOutlineCol.
      fill.push_back(pal.GetIndexedColor(1));
      edge.push_back(pal.GetIndexedColor(3));
    }
    // The same seed again, so that the filler meets the very draws the replay used.
    SeedRandom(8);
    CShape sq = BreakupSquare(0.01);
    CTolvanePalette drawPal = pal;
    Recorder rec;
    CBreakupIntFiller(&rec.dest, &sq, &drawPal, &kDevice, &gen);
    const auto polys = Polygons(rec);
    ASSERT_EQ(polys.size(), 4u);
    for (int f = 0; f < 4; ++f) {
      if (outline > 0) {
        EXPECT_EQ(polys[f].brush, Ref(fill[f]));
        // The last number is the pen width in pixels. At 100 pixels to a unit an outline of 0.005
        // is half a pixel, and the pen is recorded with width 0.
        EXPECT_EQ(polys[f].pen, "Pen " + std::to_string(Ref(edge[f])) + " 0");
      } else {
        // Unoutlined fragments are filled with the outline colour.
        EXPECT_EQ(polys[f].brush, Ref(edge[f]));
        EXPECT_EQ(polys[f].pen, "NullPen");
      }
      EXPECT_EQ(polys[f].points.size(), 12u);  // 6 roughened points
    }
  }
}

TEST(BreakupIntFiller, FanStartsAtTheCentreOfGravityAndStripesSpanTheShape) {
  // No roughness: the fragments keep their edges (resampled).
  CBreakupInt gen = Gen(4, BT_FROM_CENTER, 0.005);
  gen.SetVar(0);
  CShape sq = BreakupSquare(0.4);
  CTolvanePalette pal = MakePalette(0);
  Recorder fan;
  CBreakupIntFiller(&fan.dest, &sq, &pal, &kDevice, &gen);
  const auto fanPolys = Polygons(fan);
  ASSERT_EQ(fanPolys.size(), 3u);
  // Each fragment's outline begins at the tip of the fan. The square's centre of gravity is the
  // origin, which lies at pixel 50, 50; one pixel is allowed for rounding.
  for (const auto& p : fanPolys) {
    EXPECT_NEAR(p.points[0], 50, 1);
    EXPECT_NEAR(p.points[1], 50, 1);
  }

  gen.SetBreakupType(BT_IN_STRIPES);
  Recorder stripes;
  CBreakupIntFiller(&stripes.dest, &sq, &pal, &kDevice, &gen);
  const auto stripePolys = Polygons(stripes);
  ASSERT_EQ(stripePolys.size(), 4u);
  // Every stripe's corners lie on the square's outline (30..70 px).
  for (const auto& p : stripePolys) {
    // x and y values are checked alike, which works because the square is centred and covers the
    // same pixels both ways.
    for (long long v : p.points) {
      EXPECT_GE(v, 29);
      EXPECT_LE(v, 70);
    }
  }
}

TEST(BreakupInt, LinesPointsAndEllipsesAreBrokenAsOutlines) {
  CBreakupInt gen = Gen(4, BT_FROM_CENTER, 0.005);
  // A narrow line keeps the outlines short enough for 6 samples a fragment. With 4 breaks from the
  // centre each primitive then takes 1 + 12 * 3 = 37 draws, just like the small square.
  gen.SetLineWidth(0.005);
  CTolvanePalette pal = MakePalette(0);
  CGLine line(CVec(0, 0, 0), CVec(0.01, 0, 0));
  CGPoint point(CVec(0.1, 0.1, 0));
  CGEllipse ellipse(CVec(0, 0, 0), 0.005, 0.004);
  struct Case {
    const CGrafPrim* prim;
    void (*cb)(CGrafDest*, const CGrafPrim*, CTolvanePalette*, const CMatrix*, const CAsIntGen*);
  };
  for (const Case& c :
       {Case{&line, &CBreakupIntLiner}, Case{&point, &CBreakupIntPointer}, Case{&ellipse, &CBreakupIntEllipser}}) {
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { c.cb(&rec.dest, c.prim, &pal, &kDevice, &gen); }), 37u) << c.prim->GetTypeName();
    EXPECT_EQ(Polygons(rec).size(), 3u);
  }

  // Line width 0: lines and points draw nothing and take no draws; ellipses
  // are still broken.
  gen.SetLineWidth(0);
  for (const Case& c : {Case{&line, &CBreakupIntLiner}, Case{&point, &CBreakupIntPointer}}) {
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { c.cb(&rec.dest, c.prim, &pal, &kDevice, &gen); }), 0u);
    EXPECT_TRUE(rec.dc.Calls().empty());
  }
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CBreakupIntEllipser(&rec.dest, &ellipse, &pal, &kDevice, &gen); }), 37u);
}

// A preset has an upper limit of 21 but not the setter's lower limit of 4, so 1 and 2 stay as they
// are and the cuttings must handle them. One break gives no fragment from the centre and one
// stripe, hence 1 and 13 draws. The text -1 counts as too large and becomes 21, not 0.
TEST(BreakupInt, PresetBreakCountGoesThroughTheGuard) {
  struct Case {
    const char* value;
    unsigned want;
    std::uint64_t fanDraws;     // tiny square, from the centre
    std::uint64_t stripeDraws;  // the same square in stripes
  };
  // 0 (also what a preset without the key gives) breaks nothing in either
  // cutting: only the offset is drawn.
  // Past the 21 the dialog and Randomize give, 21.
  for (const Case& c : {Case{"0", 0, 1, 1}, Case{"-1", 21, 1 + 12 * 20, 1 + 12 * 21}, Case{"1", 1, 1, 13},
                        Case{"2", 2, 13, 25}, Case{"7", 7, 1 + 12 * 6, 1 + 12 * 7},
                        Case{"22", 21, 1 + 12 * 20, 1 + 12 * 21}, Case{"300", 21, 1 + 12 * 20, 1 + 12 * 21}}) {
    SCOPED_TRACE(c.value);
    auto gen = LoadGen(35, std::string("m_NumBreaks=") + c.value +
                               "\nm_OutlineWidth=0.005\nm_Var=0.5\nm_LineWidth=0.05\nm_eBreakupType=0\n");
    auto& breakup = static_cast<CBreakupInt&>(*gen);
    EXPECT_EQ(breakup.GetNumBreaks(), c.want);
    CShape sq = BreakupSquare(0.01);
    CTolvanePalette pal = MakePalette(0);
    Recorder fan;
    EXPECT_EQ(DrawsOf([&] { CBreakupIntFiller(&fan.dest, &sq, &pal, &kDevice, gen.get()); }), c.fanDraws);
    // Takes away the draw for the offset and divides by the 12 draws of a fragment: 85 draws mean
    // 7 polygons.
    EXPECT_EQ(Polygons(fan).size(), (c.fanDraws - 1) / 12);
    breakup.SetBreakupType(BT_IN_STRIPES);
    Recorder stripes;
    EXPECT_EQ(DrawsOf([&] { CBreakupIntFiller(&stripes.dest, &sq, &pal, &kDevice, gen.get()); }), c.stripeDraws);
    EXPECT_EQ(Polygons(stripes).size(), (c.stripeDraws - 1) / 12);
  }
}

// Only upper bounds are checked, since the aim is that zero, negative, huge, infinite and
// not-a-number settings, or an empty preset, still end in a limited amount of work.
TEST(BreakupInt, AbsurdPresetValuesDrawBounded) {
  const char* cases[] = {
      "m_NumBreaks=0\nm_OutlineWidth=0\nm_Var=0\nm_LineWidth=0\nm_eBreakupType=1\n",
      "m_NumBreaks=-5\nm_OutlineWidth=-1\nm_Var=-1\nm_LineWidth=-1\nm_eBreakupType=-3\n",
      "m_NumBreaks=21\nm_OutlineWidth=1e300\nm_Var=1e300\nm_LineWidth=1e300\nm_eBreakupType=99\n",
      "m_NumBreaks=21\nm_OutlineWidth=nan\nm_Var=nan\nm_LineWidth=inf\nm_eBreakupType=0\n",
      "m_NumBreaks=21\nm_OutlineWidth=inf\nm_Var=inf\nm_LineWidth=nan\nm_eBreakupType=1\n",
      "",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto gen = LoadGen(35, text);
    // Switched off so that the drawing is measured with the settings from the preset.
    gen->m_bRandomizeOnBuild = false;
    auto scheme = CAsSchGen::MakeDefaultColGen(1);
    CTeskColScheme colours(scheme.get(), 3);
    CTeskInterp interp(gen.get(), 5);
    Recorder rec;
    std::uint64_t draws = DrawsOf([&] { DrawFixedForm(&rec.dest, kDevice, interp, colours); });
    // Five outlines broken into at most 200 fragments of at most 500 samples.
    EXPECT_LE(draws, 5u * (1 + 200u * 506));
    // The limit of 506 draws a fragment is 500 samples plus 6 draws for the two colours.
    EXPECT_LE(Polygons(rec).size(), 5u * 200);
  }
  // Clears what the loads may have left in the shared message list and logger, so that later tests
  // start without it.
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(BreakupInt, AbortStopsAfterTheCurrentFragment) {
  CBreakupInt gen = Gen(8, BT_IN_STRIPES, 0.005);
  CShape sq = BreakupSquare(0.01);
  CTolvanePalette pal = MakePalette(0);
  Recorder rec;
  // The flag is looked at only after a fragment has been painted, so one of the 8 stripes still
  // appears. It is global and has to be cleared before the test ends, or later drawing would stop
  // early as well.
  g_bAbort = true;
  CBreakupIntFiller(&rec.dest, &sq, &pal, &kDevice, &gen);
  g_bAbort = false;
  EXPECT_EQ(Polygons(rec).size(), 1u);
}

TEST(BreakupInt, CallbacksRefuseAMissingOrForeignGenerator) {
  CShape sq = BreakupSquare(0.2);
  // A valid generator of another class: the callbacks must check the type and not just for null.
  // The expected texts also show that CBreakupIntCenterBreak reports under the filler's name.
  COstrevantInt other;
  ExpectCallbacksRefuse(sq, other,
                        {{&CBreakupIntFiller, "Bad pointer in CBreakupIntFiller()"},
                         {&CBreakupIntCenterBreak, "Bad pointer in CBreakupIntFiller()"},
                         {&CBreakupIntOutliner, "Bad pointer in CBreakupIntOutliner()"},
                         {&CBreakupIntLiner, "Bad pointer in CBreakupIntLiner()"},
                         {&CBreakupIntPointer, "Bad pointer in CBreakupIntPointer()"},
                         {&CBreakupIntEllipser, "Bad pointer in CBreakupIntEllipser()"}});
}

TEST(BreakupInt, PictureOfTheFixedFormIsPinned) {
  // The first hash is taken with randomizing on build left as constructed, the second with it off
  // and the default settings in use. A change in draw order, geometry or colours is likely to show
  // in both.
  CBreakupInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 16173663235195983311ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 1709399539647725689ull);
}

// The counts can be checked by hand. The point's 11 fragments take 6 samples and 6 colour draws
// each, so 1 + 11 * 12 = 133 draws. The second count is 5 for each fragment: 55 for the fans and
// 60 for the 12 stripes.
TEST(BreakupInt, RecordedCallsOfEachCallbackArePinned) {
  CBreakupInt gen;
  const FixedPrims prims;
  // The offset, then per fragment its roughening samples and two colours:
  // 11 fragments from the centre, 12 stripes.
  ExpectPinnedCallbacks(gen, {
      {"Filler, from the centre", &CBreakupIntFiller, &prims.pentagon, 309, 55, 4962169534593121937ull},
      {"Stripes", &CBreakupIntOutliner, &prims.pentagon, 387, 60, 8011598868905159581ull},
      {"Liner", &CBreakupIntLiner, &prims.line, 364, 55, 15197412126741071870ull},
      {"Pointer", &CBreakupIntPointer, &prims.point, 133, 55, 5553195803662987595ull},
      {"Ellipser", &CBreakupIntEllipser, &prims.ellipse, 232, 55, 15795813061309954174ull},
  });
}
