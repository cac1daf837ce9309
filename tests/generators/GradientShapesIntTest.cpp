/*
 * Checks the generator that fills closed shapes and ellipses and sets catalogue shapes along lines
 * and on points, from its settings and preset text down to the calls its four callbacks make.
 * Draws come from one global random sequence, so the tests queue raw values or reseed before
 * comparing, and they count draws because one draw more or less shifts every later result. The
 * message list and the logger are shared between tests too; they are cleared before a check that
 * reads them and after a test that leaves notes behind. The last tests pin hashes of whole
 * pictures and of recorded calls.
 */
#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/GradientShapesInt.h"
#include "generators/interps/OstrevantInt.h"
#include "model/DrawingNotices.h"

using namespace interp_test;

namespace {

CSzArray ListOf(std::initializer_list<const char*> names) {
  CSzArray list;
  for (const char* n : names) list.AddString(n);
  return list;
}

// Copies the list into plain strings, in list order, so that whole lists compare by value and
// order and a failure prints the names. An empty list gives an empty vector.
std::vector<std::string> Names(const CSzArray& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) out.emplace_back(list.GetStringAt(static_cast<unsigned>(i)));
  return out;
}

// The order counts: both lists of a new generator start with these names in this order, and the
// keyword and preset tests spell the same order out in their expected text.
const std::vector<std::string> kBuiltIns = {"LEAVES\\IVY", "PETALS\\FOLENA", "GEOMETRIC\\EQUITRIG"};

}  // namespace

TEST(GradientShapesInt, DefaultsPartsCallbacksAndListsOfTheFirstShapes) {
  CGradientShapesInt gen;
  EXPECT_EQ(gen.GetLineDensity(), 50u);
  EXPECT_DOUBLE_EQ(gen.GetPntOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetPntAngle(), 0);
  EXPECT_DOUBLE_EQ(gen.GetLineAngleVar(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetLineShapeSize(), 0.105);
  EXPECT_DOUBLE_EQ(gen.GetPointShapeSizeVar(), 0.5);
  EXPECT_EQ(gen.GetIntId(), 26);
  // The built-in catalogue: one shape in each of three categories.
  EXPECT_EQ(Names(gen.LineShapeList()), kBuiltIns);
  EXPECT_EQ(Names(gen.PointShapeList()), kBuiltIns);

  // A part's position is its colour index. Positions 1 to 3 belong to the point shapes, and the
  // pointer test below reads its palette with those same indexes.
  const char* parts[] = {"Background",       "PntShapesOutlineCol", "PntShapesColor1", "PntShapesColor2",
                         "LineShapesOutlineCol", "LineShapesColor1", "LineShapesColor2", "FillOutlineCol",
                         "FillColor1",       "FillColor2"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 10u);
  for (unsigned i = 0; i < 10; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  // Built without a generator, so the callbacks found afterwards can only come from
  // InstallCallbacks. A null outliner and overaller are the expected result: this generator
  // supplies neither.
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), nullptr);
  EXPECT_EQ(interp.GetFiller(), &CGradientShapesIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CGradientShapesIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CGradientShapesIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CGradientShapesIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(GradientShapesInt, SettersClampAndListsAreCopiedBothWays) {
  CGradientShapesInt gen;
  // Each value lies outside its range and must stop at the nearer end: density 101 at 100, width 1
  // at 0.01, angles at -180 and 180, variations at 0 and 1, and sizes 0 and 0.5 at 0.01 and 0.2.
  // Nothing is refused here, unlike most values read from a preset.
  gen.SetLineDensity(101);
  gen.SetPntOutlineWidth(1);
  gen.SetPntAngle(-200);
  gen.SetLineAngle(190);
  gen.SetLineAngleVar(2);
  gen.SetLineShapeSize(0);
  gen.SetPointShapeSize(0.5);
  gen.SetPointShapeSizeVar(-1);
  EXPECT_EQ(gen.GetLineDensity(), 100u);
  EXPECT_DOUBLE_EQ(gen.GetPntOutlineWidth(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetPntAngle(), -180);
  EXPECT_DOUBLE_EQ(gen.GetLineAngle(), 180);
  EXPECT_DOUBLE_EQ(gen.GetLineAngleVar(), 1);
  EXPECT_DOUBLE_EQ(gen.GetLineShapeSize(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetPointShapeSize(), 0.2);
  EXPECT_DOUBLE_EQ(gen.GetPointShapeSizeVar(), 0);

  CSzArray list = ListOf({"PETALS\\FOLENA"});
  gen.SetPointShapeList(list);
  list.AddString("LEAVES\\IVY");  // the generator keeps its own copy
  // Starts with a name that must disappear, which shows that the getter replaces the caller's list
  // and does not add to it.
  CSzArray out = ListOf({"X"});
  gen.GetPointShapeList(out);
  EXPECT_EQ(Names(out), std::vector<std::string>{"PETALS\\FOLENA"});
  // An empty list is a valid setting. The getter must then clear the name still in out from the
  // call before.
  gen.SetLineShapeList(CSzArray());
  gen.GetLineShapeList(out);
  EXPECT_EQ(out.GetCount(), 0);
}

TEST(GradientShapesInt, RandomizeDrawsInOrderAndTooSmallACatalogueEmptiesTheListsQuietly) {
  // The raws feed one call of Randomize, and draws counts all of them, the dropped first one
  // included. The four results are the fields whose draws depend on a coin.
  struct Case {
    std::vector<int> raws;
    std::uint64_t draws;
    double pntAngle, pntAngleVar, lineAngle, lineAngleVar;
  };
  // Dropped draw, density, three widths, coin [angle] variation, coin [angle]
  // variation, four sizes.
  const Case cases[] = {
      {{9, 32766, 32767, 0, 32767, 32766, 32767, 0, 0, 32767, 0, 0, 32767, 32767}, 14, 180, 0, 0, 0.1},
      {{9, 0, 0, 0, 0, 0, 32767, 32766, 0, 32767, 0, 0, 0, 0}, 14, 0, 0.1, -180, 1},
  };
  // A true coin adds a draw for the angle and lets the variation reach 1; a false one leaves the
  // angle at 0 and the variation at most 0.1. In the first case the point coin 32766 is true, so
  // 32767 gives 180 and 0 gives no variation; the line coin 0 is false, so the next 32767 is
  // already the variation, 0.1. The second case swaps the two, and each comes to 14 draws.
  for (const Case& c : cases) {
    g_Logger.ResetForTest();
    CGradientShapesInt gen;
    RandomTestHooks::QueueRawDraws(c.raws);
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), c.draws);
    EXPECT_DOUBLE_EQ(gen.GetPntAngle(), c.pntAngle);
    EXPECT_DOUBLE_EQ(gen.GetPntAngleVar(), c.pntAngleVar);
    EXPECT_DOUBLE_EQ(gen.GetLineAngle(), c.lineAngle);
    EXPECT_DOUBLE_EQ(gen.GetLineAngleVar(), c.lineAngleVar);
    // The new generator held three names in each list, so the zeros show that Randomize emptied
    // them. The logger must stay without a pending error.
    EXPECT_EQ(gen.LineShapeList().GetCount(), 0);
    EXPECT_EQ(gen.PointShapeList().GetCount(), 0);
    EXPECT_FALSE(g_Logger.IsErrorPending());
  }
  CGradientShapesInt gen;
  // Both coins are 0 here, so neither angle takes a draw and 13 values are enough: one dropped,
  // the density, three widths, two coin and variation pairs and four sizes. The high values show
  // the top of each range.
  RandomTestHooks::QueueRawDraws({9, 32766, 32767, 32767, 32767, 0, 0, 0, 0, 32767, 32767, 32767, 32767});
  gen.Randomize();
  EXPECT_EQ(gen.GetLineDensity(), 100u);
  EXPECT_DOUBLE_EQ(gen.GetFillOutlineWidth(), 0.01 / 3);  // a third of the range only
  EXPECT_DOUBLE_EQ(gen.GetLineShapeSize(), 0.2);
  EXPECT_DOUBLE_EQ(gen.GetPointShapeSizeVar(), 1);
}

TEST(GradientShapesInt, KeywordsAreTheListsFullNamesCutAt2047Characters) {
  CGradientShapesInt gen;
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words,
            "LEAVES\\IVY,PETALS\\FOLENA,GEOMETRIC\\EQUITRIG,LEAVES\\IVY,PETALS\\FOLENA,GEOMETRIC\\EQUITRIG,");
  // The message list is global. Without clearing it, text from an earlier call could satisfy the
  // check that follows.
  Messages().Clear();
  gen.GetKeywords(nullptr);
  EXPECT_TRUE(Messages().Contains("CGradientShapesInt::GetKeywords called with NULL pointer"));

  // Twelve names of 199 characters: 2400 in the line list alone.
  CSzArray longList;
  // Each name is 190 copies of one letter and the ten characters of the ending. With a comma after
  // each, the twelve come to 12 x 201 = 2412 characters, past the limit of 2047.
  for (int i = 0; i < 12; ++i) longList.AddString(std::string(190, 'A' + i) + "\\SHAPE.DXF");
  gen.SetLineShapeList(longList);
  Messages().Clear();
  gen.GetKeywords(&words);
  EXPECT_EQ(words.size(), 2047u);
  EXPECT_TRUE(Messages().Contains("Suspicious length of Gradient Shapes LineShapes keywords"));
  // With the line list empty, the overflow now comes from the point list, which is added second.
  // The cut is the same, but the message names both lists, so the two stages can be told apart.
  gen.SetLineShapeList(CSzArray());
  gen.SetPointShapeList(longList);
  Messages().Clear();
  gen.GetKeywords(&words);
  EXPECT_EQ(words.size(), 2047u);
  EXPECT_TRUE(Messages().Contains("Suspicious length of Gradient Shapes Line And Point Shapes keywords"));
  Messages().Clear();
}

TEST(GradientShapesInt, PresetLinesWithBothListsAndBack) {
  CGradientShapesInt gen;
  // One name here against three in the line list, so that swapped lists would show in the counts
  // and names of the text.
  gen.SetPointShapeList(ListOf({"PETALS\\FOLENA"}));
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_iLineDensity=50\n"
            "m_PntOutlineWidth=          0.005000000000\n"
            "m_LineOutlineWidth=          0.005000000000\n"
            "m_FillOutlineWidth=          0.005000000000\n"
            "m_PntAngle=          0.000000000000\n"
            "m_PntAngleVar=          0.500000000000\n"
            "m_LineAngle=          0.000000000000\n"
            "m_LineAngleVar=          0.500000000000\n"
            "m_LineShapeSize=     0.10500000000000001\n"
            "m_LineShapeSizeVar=          0.500000000000\n"
            "m_PointShapeSize=     0.10500000000000001\n"
            "m_PointShapeSizeVar=          0.500000000000\n"
            "m_LineShapeList_Count=3\n"
            "m_LineShapeList_0_SzArray=LEAVES\\IVY\n"
            "m_LineShapeList_1_SzArray=PETALS\\FOLENA\n"
            "m_LineShapeList_2_SzArray=GEOMETRIC\\EQUITRIG\n"
            "m_PointShapeList_Count=1\n"
            "m_PointShapeList_0_SzArray=PETALS\\FOLENA\n");
  auto loaded = LoadGen(26, text);
  EXPECT_EQ(PresetTextOf(*loaded), text);
  // The same picture from the same seed.
  loaded->m_bRandomizeOnBuild = false;
  // Randomizing during the build would replace the loaded settings in both generators alike, and
  // the hashes could agree whatever had been read.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(*loaded, 4, 5), PictureHash(gen, 4, 5));
  // Randomized settings must survive writing and reading as well. Randomize leaves both lists
  // empty with this catalogue, so these rounds also cover stored counts of 0.
  for (int seed : {2, 19}) {
    CGradientShapesInt r;
    SeedRandom(seed);
    r.Randomize();
    const std::string t = PresetTextOf(r);
    EXPECT_EQ(PresetTextOf(*LoadGen(26, t)), t);
  }
}

// A stored count beyond the lines present, or below 0, leaves the list a new
// generator has, with a note; a missing count empties it.
TEST(GradientShapesInt, StoredListCountsAreNotTrustedBeyondTheLinesPresent) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // Taken from a new generator and not spelled out, so the cases keep their meaning if the default
  // list changes.
  const std::vector<std::string> defaults = Names(CGradientShapesInt().LineShapeList());
  // A refused count drops the whole stored list: with 5 stored and two lines present, the two
  // readable names are not kept and the three default names stay. 4294967295 is the largest 32-bit
  // count, and it must fail in the same way as 5.
  const Case cases[] = {
      {"m_LineShapeList_Count=2\nm_LineShapeList_0_SzArray=LEAVES\\IVY\nm_LineShapeList_1_SzArray=A\\B\n",
       {"LEAVES\\IVY", "A\\B"}},
      {"m_LineShapeList_Count=5\nm_LineShapeList_0_SzArray=LEAVES\\IVY\nm_LineShapeList_1_SzArray=A\\B\n", defaults},
      {"m_LineShapeList_Count=4294967295\nm_LineShapeList_0_SzArray=LEAVES\\IVY\n", defaults},
      {"m_LineShapeList_Count=-3\n", defaults},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto gen = LoadGen(26, c.text);
    EXPECT_EQ(Names(static_cast<const CGradientShapesInt&>(*gen).LineShapeList()), c.lines);
  }
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(GradientShapesInt, AbsurdPresetValuesAreGuarded) {
  // Except for the density, values out of range or not a number give the default and not the
  // nearest limit: a width of 1e308 becomes 0.005, where the setter would stop at 0.01. The
  // density 4294967295 is cut to 100, although its default is 50.
  auto gen = LoadGen(26,
                     "m_iLineDensity=4294967295\nm_PntOutlineWidth=1e308\nm_LineOutlineWidth=nan\n"
                     "m_FillOutlineWidth=-1\nm_PntAngle=1e300\nm_PntAngleVar=-1\nm_LineAngle=nan\n"
                     "m_LineAngleVar=1e9\nm_LineShapeSize=1e9\nm_LineShapeSizeVar=5\nm_PointShapeSize=-1\n"
                     "m_PointShapeSizeVar=nan\n");
  const auto& g = static_cast<const CGradientShapesInt&>(*gen);
  EXPECT_EQ(g.GetLineDensity(), 100u);
  EXPECT_DOUBLE_EQ(g.GetPntOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(g.GetFillOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(g.GetPntAngle(), 0);
  EXPECT_DOUBLE_EQ(g.GetLineAngleVar(), 0.5);
  EXPECT_DOUBLE_EQ(g.GetLineShapeSize(), 0.105);
  EXPECT_DOUBLE_EQ(g.GetLineShapeSizeVar(), 0.5);
  EXPECT_DOUBLE_EQ(g.GetPointShapeSize(), 0.105);
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(GradientShapesIntLiner, ShapeCountsFromDensityAndSize) {
  CGradientShapesInt gen;
  gen.SetLineShapeSize(0.125);
  gen.SetLineShapeList(ListOf({"GEOMETRIC\\EQUITRIG"}));
  CTolvanePalette pal = MakePalette(0);
  const CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));  // 0.5 long: n = 4
  struct Case {
    unsigned density;
    unsigned shapes;
  };
  // The counts fit n x density / 50, with n = 0.5 / 0.125 = 4: density 100 gives 8. Densities 10
  // and 1 would give less than one shape but come out as 2, the fewest for which i / (count - 1)
  // has a divisor above 0. Density 0 draws nothing.
  for (const Case& c : {Case{50, 4}, Case{100, 8}, Case{10, 2}, Case{1, 2}, Case{0, 0}}) {
    SCOPED_TRACE(c.density);
    gen.SetLineDensity(c.density);
    // A new recorder for each density, since the fills are counted over everything it has
    // recorded.
    Recorder rec;
    // Per shape: three colours, the size, the shape and the angle.
    EXPECT_EQ(DrawsOf([&] { CGradientShapesIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 12u * c.shapes);
    EXPECT_EQ(rec.Count("GradientFill"), c.shapes);
  }
  // Without size variation and turn, the first and last triangles sit on the
  // line's ends: the clip of shape i is centred on point i / (count - 1).
  gen.SetLineDensity(50);
  gen.SetLineShapeSizeVar(0);
  gen.SetLineAngleVar(0);
  Recorder rec;
  CGradientShapesIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
  const auto clips = rec.Named("ClipToPolygon");
  ASSERT_EQ(clips.size(), 4u);
  // The arguments run x, y, x, y, so a step of two reads only the x values. The result is the
  // middle between the leftmost and rightmost corner.
  auto centreX = [](const DcCall& c) {
    long long lo = c.args[0], hi = c.args[0];
    for (std::size_t i = 0; i < c.args.size(); i += 2) {
      lo = std::min(lo, c.args[i]);
      hi = std::max(hi, c.args[i]);
    }
    return (lo + hi) / 2.0;
  };
  // The line's ends at x = -0.25 and 0.25 land on pixels 25 and 75, as the picture is 100 pixels
  // wide with 0 in the middle. The tolerance leaves room for corners rounded to whole pixels.
  EXPECT_NEAR(centreX(clips[0]), 25, 1.5);
  EXPECT_NEAR(centreX(clips[3]), 75, 1.5);
  // An empty list draws nothing and takes no draw.
  gen.SetLineShapeList(CSzArray());
  EXPECT_EQ(DrawsOf([&] { CGradientShapesIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 0u);
}

TEST(GradientShapesIntPointer, DrawOrderShapeAngleColoursSize) {
  CGradientShapesInt gen;
  gen.SetPointShapeList(ListOf({"LEAVES\\IVY", "GEOMETRIC\\EQUITRIG"}));
  gen.SetPointShapeSizeVar(0);
  gen.SetPntAngleVar(0);
  const CTolvanePalette pal = MakePalette(0.3);
  const CGPoint point(CVec(0, 0, 0));
  // Replays by hand the draws the callback should make from the same seed: the shape out of two,
  // the angle, then colours 2, 3 and 1. The first two colours are fetched only to move the
  // sequence on. As the outline comes third, its value is right only if all the draws before it
  // match in number and order.
  SeedRandom(3);
  GenRandInt(0, 1);
  NextRandom();  // the angle
  pal.GetIndexedColor(2);
  pal.GetIndexedColor(3);
  const CColor outline = pal.GetIndexedColor(1);
  Recorder rec(1000);
  const CMatrix device = DeviceMatrix(1000);
  // The callback takes a palette it may change, so it gets a copy and the constant one stays as
  // the replay used it.
  CTolvanePalette drawPal = pal;
  SeedRandom(3);
  // Twelve draws are made although both variations are 0: shape, angle, nine for the three
  // colours, and the size. A setting of 0 must not shorten the sequence.
  EXPECT_EQ(DrawsOf([&] { CGradientShapesIntPointer(&rec.dest, &point, &drawPal, &device, &gen); }), 12u);
  EXPECT_EQ(rec.Colours("Pen").front(), Ref(outline));
  // An empty list: silent, no draw.
  gen.SetPointShapeList(CSzArray());
  Recorder none;
  EXPECT_EQ(DrawsOf([&] { CGradientShapesIntPointer(&none.dest, &point, &drawPal, &kDevice, &gen); }), 0u);
  EXPECT_TRUE(none.dc.Calls().empty());
}

TEST(GradientShapesInt, MissingNamesAreLeftOutAndToldOncePerDrawing) {
  CGradientShapesInt gen;
  gen.SetLineShapeList(ListOf({"NOPE\\GONE"}));
  gen.SetPointShapeList(ListOf({"NOPE\\GONE"}));
  // Randomize would empty both lists, and there would be no missing name left to report.
  gen.m_bRandomizeOnBuild = false;
  TempDir dir;
  const std::string logPath = (dir / "log.txt").string();
  g_Logger.SetToFile(logPath.c_str(), true);
  Messages().Clear();
  auto scheme = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme colours(scheme.get(), 3);
  CTeskInterp interp(&gen, 5);
  Recorder rec;
  EXPECT_TRUE(DrawFixedForm(&rec.dest, kDevice, interp, colours));
  EXPECT_FALSE(g_bAbort.load());
  // The two shapes and the ellipse are still filled.
  EXPECT_EQ(rec.Count("GradientFill"), 3u);
  g_Logger.ResetForTest();
  const std::string log = ReadFileBytes(logPath);
  // The first and the last place where the text is found are the same, so it occurs at most once.
  // The next check rules out that it is absent, when both searches would also agree.
  EXPECT_EQ(log.find("GetRandomShape failed"), log.rfind("GetRandomShape failed"));
  EXPECT_NE(log.find("GetRandomShape failed"), std::string::npos);
  EXPECT_NE(log.find("Could not find shape 0, NOPE\\GONE"), std::string::npos);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(GradientShapesInt, AnEllipseIsFilledLikeItsOutlineOf140Points) {
  const CGradientShapesInt gen;
  const CGEllipse ellipse(CVec(0.1, 0, 0), 0.2, 0.15);
  const CShape outline = CShape::CShapeFromEllipse(ellipse, 140);
  CTolvanePalette pal = MakePalette(0.2);
  Recorder a;
  Recorder b;
  SeedRandom(8);
  // Nine draws are the three colours alone, as a fill picks no shape, size or angle. The seed is
  // set again before the filler so that both calls get the same colours and their logs can be
  // equal.
  EXPECT_EQ(DrawsOf([&] { CGradientShapesIntEllipser(&a.dest, &ellipse, &pal, &kDevice, &gen); }), 9u);
  SeedRandom(8);
  CGradientShapesIntFiller(&b.dest, &outline, &pal, &kDevice, &gen);
  EXPECT_EQ(a.dc.Log(), b.dc.Log());
  EXPECT_EQ(a.Count("HollowBrush"), 1u);
}

TEST(GradientShapesInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  // A valid generator of another type: the callbacks must check what kind of generator they are
  // given, and not only that there is one.
  COstrevantInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CGradientShapesIntFiller, "Bad pointer in CGradientShapesIntFiller()"},
                         {&CGradientShapesIntLiner, "Bad pointer in CGradientShapesIntLiner()", &prims.line},
                         {&CGradientShapesIntPointer, "Bad pointer in CGradientShapesIntPointer()", &prims.point},
                         {&CGradientShapesIntEllipser, "Bad pointer in CGradientShapesIntEllipser()",
                          &prims.ellipse}});
}

TEST(GradientShapesInt, PictureOfTheFixedFormIsPinned) {
  CGradientShapesInt gen;
  // The first hash covers Randomize together with drawing; the second draws the default settings
  // and their built-in shape lists. A changed draw order, colour or coordinate shows here even
  // when the tests above still pass.
  EXPECT_EQ(PictureHash(gen, 12, 7), 15637682447138394412ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 18115289152883053508ull);
}

TEST(GradientShapesInt, RecordedCallsOfEachCallbackArePinned) {
  const CGradientShapesInt gen;  // the built-in shapes in both lists
  const FixedPrims prims;
  // The first number of each row is its draws: 9 for a fill, 12 for one point shape, and 84 = 7 x
  // 12 for seven shapes along the line. The second grows in the same proportion, 8 for each shape
  // drawn and 7 x 8 = 56 for the line.
  ExpectPinnedCallbacks(gen, {
                                 {"Filler", &CGradientShapesIntFiller, &prims.pentagon, 9, 8, 4909809069417874622ull},
                                 {"Liner", &CGradientShapesIntLiner, &prims.line, 84, 56, 740846163613564740ull},
                                 {"Pointer", &CGradientShapesIntPointer, &prims.point, 12, 8, 1659130382302078276ull},
                                 {"Ellipser", &CGradientShapesIntEllipser, &prims.ellipse, 9, 8, 14036888345341103118ull},
                             });
}
