/*
 * Checks an interpretation that lines strokes and outlines with rows of catalogue shapes, from its
 * random settings down to the polygons it emits. The first tests follow the generator's own state:
 * the names drawn on construction, clamped offsets, the draw order of Randomize, and preset text
 * out and back. The later ones call the drawing callbacks against a Recorder and compare its calls
 * with shapes drawn directly through DSSAT, with draw counts, or with pinned hashes. Random raws,
 * the abort flag, the logger and the message list are shared global state, so a test must queue
 * its raws just before the code that consumes them and put flags back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogTestKit.h"
#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "generators/interps/OstrevantInt.h"
#include "generators/interps/PaisleyInt.h"
#include "render/Brushes.h"

using namespace interp_test;

namespace {

// Sets just the name, size, outline width and size variation; the other numbers stay as CShapeData
// makes them. The default outline width is above 0, so a shape is outlined unless a test passes 0.
CShapeData Record(const char* name, double width, double height, double lineWidth = 0.001, double sizeVar = 0) {
  CShapeData d;
  d.m_szFullName = name;
  d.m_Width = width;
  d.m_Height = height;
  d.m_LineWidth = lineWidth;
  d.m_SizeVar = sizeVar;
  return d;
}

// The corners start at the lower left and run along the bottom edge first, so a row's first shape
// has angle 0 and the closing edge runs straight down. The outline is 8 * half long: 1.6 for a
// half of 0.2.
CShape PaisleySquare(double half) {
  const double xy[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

// The draws of one shape: fill and outline colours, height and width.
constexpr std::uint64_t kShapeDraws = 3 + 3 + 1 + 1;

}  // namespace

TEST(PaisleyInt, ADefaultGeneratorDrawsItsFourNamesAndStartsItsRecords) {
  // Inner, fill, line, outer: IVY, EQUITRIG, FOLENA, IVY.
  RandomTestHooks::QueueRawDraws({0, 32767, 16383, 0});
  // Built inside the counted lambda so that the constructor's own draws are measured; the pointer
  // outside keeps the generator alive for the checks below.
  std::uint64_t draws = 0;
  std::unique_ptr<CPaisleyInt> made;
  draws = DrawsOf([&] { made = std::make_unique<CPaisleyInt>(); });
  EXPECT_EQ(draws, 4u);
  const CPaisleyInt& gen = *made;
  EXPECT_EQ(gen.GetInShpData().m_szFullName, "LEAVES\\IVY");
  EXPECT_EQ(gen.GetFillShpData().m_szFullName, "GEOMETRIC\\EQUITRIG");
  EXPECT_EQ(gen.GetLineShpData().m_szFullName, "PETALS\\FOLENA");
  EXPECT_EQ(gen.GetOutShpData().m_szFullName, "LEAVES\\IVY");
  for (const CShapeData* d : {&gen.GetInShpData(), &gen.GetOutShpData(), &gen.GetFillShpData(), &gen.GetLineShpData()}) {
    EXPECT_DOUBLE_EQ(d->m_Width, 0.05);
    EXPECT_DOUBLE_EQ(d->m_Height, 0.05);
    EXPECT_DOUBLE_EQ(d->m_WidthMax, 0.1);
    EXPECT_DOUBLE_EQ(d->m_HeightMax, 0.1);
    EXPECT_DOUBLE_EQ(d->m_WidthMin, 0);
    EXPECT_DOUBLE_EQ(d->m_HeightMin, 0);
    EXPECT_DOUBLE_EQ(d->m_LineWidth, CShapeData().m_LineWidth);
  }
  EXPECT_EQ(gen.GetInShpOffset(), 0);
  EXPECT_EQ(gen.GetOutShpOffset(), 0);
  EXPECT_EQ(gen.GetIntId(), 27);
  // A copy draws nothing.
  EXPECT_EQ(DrawsOf([&] { gen.Clone(); }), 0u);

  // A name's place in this list is also its colour index. The drawing tests below rely on it: 2
  // and 4 are the inner and outer fills, 7 and 8 the liner's outline and fill.
  const char* parts[] = {"Background",          "Inner Shape Outline", "Innner Shape Fill",
                         "Outer Shape Outline", "Outer Shape Fill",    "Filler Shape Outline",
                         "Filler Shape Fill",   "Liner Shape Outline", "Liner Shape Fill"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 9u);
  for (unsigned i = 0; i < 9; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " graded shapes, gradient color, random shapes, ");

  // The interpretation starts without a generator, so the callbacks found in it come from
  // InstallCallbacks. The filler slot stays null although the generator carries a fill record.
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CPaisleyIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CPaisleyIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CPaisleyIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CPaisleyIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(PaisleyInt, OffsetsClampAndRecordsAreStoredWhole) {
  CPaisleyInt gen;
  gen.SetInShpOffset(-0.5);
  gen.SetOutShpOffset(3);
  EXPECT_EQ(gen.GetInShpOffset(), 0);
  EXPECT_EQ(gen.GetOutShpOffset(), 1);
  gen.SetOutShpOffset(0.25);
  EXPECT_EQ(gen.GetOutShpOffset(), 0.25);
  // The fill record's name is drawn at random by the constructor, so it is read here rather than
  // written as a literal. Comparing it at the end shows that storing the other three records
  // leaves it alone.
  const CShapeData fill = gen.GetFillShpData();
  gen.SetLineShpData(Record("LEAVES\\IVY", 0.07, 0.02, 0.004, 0.3));
  EXPECT_EQ(gen.GetLineShpData().m_Width, 0.07);
  EXPECT_EQ(gen.GetLineShpData().m_SizeVar, 0.3);
  gen.SetInShpData(Record("A\\B", 0.01, 0.02));
  gen.SetOutShpData(Record("C\\D", 0.03, 0.04));
  EXPECT_EQ(gen.GetInShpData().m_szFullName, "A\\B");
  EXPECT_EQ(gen.GetOutShpData().m_Height, 0.04);
  EXPECT_EQ(gen.GetFillShpData().m_szFullName, fill.m_szFullName);
}

TEST(PaisleyInt, RandomizeDrawsEachRecordAndOffsetInOrder) {
  // Constructed before the raws are queued; otherwise its four name draws would use up the first
  // of them.
  CPaisleyInt gen;
  // Dropped; inner w, h, name; inner offset; outer w, h, name; outer offset;
  // fill w, h, name; line w, h, name.
  RandomTestHooks::QueueRawDraws(
      {1, 32767, 0, 32766, 16383, 0, 32767, 0, 32767, 16383, 16383, 16383, 0, 32767, 32767});
  // One dropped draw, three for each of four records and two offsets make 15. Records go inner,
  // outer, fill, line here, while the constructor draws its names in the order inner, fill, line,
  // outer.
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 15u);
  // A raw r becomes 0.1 * r / 32767, so 32767 gives the full 0.1 and 0 gives 0. For a name, a low
  // raw picks IVY, a middle one FOLENA and a high one EQUITRIG.
  EXPECT_DOUBLE_EQ(gen.GetInShpData().m_Width, 0.1);
  EXPECT_DOUBLE_EQ(gen.GetInShpData().m_Height, 0);
  EXPECT_EQ(gen.GetInShpData().m_szFullName, "GEOMETRIC\\EQUITRIG");
  EXPECT_DOUBLE_EQ(gen.GetInShpOffset(), 0.1 * 16383 / 32767.0);
  EXPECT_DOUBLE_EQ(gen.GetOutShpData().m_Width, 0);
  EXPECT_DOUBLE_EQ(gen.GetOutShpData().m_Height, 0.1);
  EXPECT_EQ(gen.GetOutShpData().m_szFullName, "LEAVES\\IVY");
  EXPECT_DOUBLE_EQ(gen.GetOutShpOffset(), 0.1);
  EXPECT_EQ(gen.GetFillShpData().m_szFullName, "PETALS\\FOLENA");
  EXPECT_DOUBLE_EQ(gen.GetLineShpData().m_Width, 0);
  EXPECT_DOUBLE_EQ(gen.GetLineShpData().m_Height, 0.1);
  EXPECT_EQ(gen.GetLineShpData().m_szFullName, "GEOMETRIC\\EQUITRIG");
  // The other numbers of a record keep their values.
  EXPECT_DOUBLE_EQ(gen.GetLineShpData().m_WidthMax, 0.1);
  EXPECT_DOUBLE_EQ(gen.GetLineShpData().m_LineWidth, CShapeData().m_LineWidth);
}

TEST(PaisleyInt, PresetHoldsTheOffsetsThenFourRecordsAndReadsThemBack) {
  // Four raws of 0 give every record the name IVY, which the expected start of the text depends
  // on.
  RandomTestHooks::QueueRawDraws({0, 0, 0, 0});
  CPaisleyInt gen;
  gen.SetInShpOffset(0.5);
  gen.SetLineShpData(Record("PETALS\\FOLENA", 0.07, 0.02, 0.004, 0.3));
  const std::string text = PresetTextOf(gen);
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test.
  EXPECT_EQ(text.rfind("m_InShpOffset=          0.500000000000\n"
                       "m_OutShpOffset=          0.000000000000\n"
                       "m_InShpData__m_szFullName=LEAVES\\IVY\n"
                       "m_InShpData__m_Width=          0.050000000000\n",
                       0),
            0u);
  std::vector<std::string> keys;
  // Collects the text before each '='. The walk needs a newline after the last line too: without
  // one, find returns npos, adding 1 wraps to 0 and the loop starts again.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t eq = text.find('=', at);
    keys.push_back(text.substr(at, eq - at));
    at = text.find('\n', at) + 1;
  }
  // Two offsets come first, then 13 keys per record, 54 in all. The records therefore begin at 2,
  // 15, 28 and 41, in the order inner, outer, fill, line.
  ASSERT_EQ(keys.size(), 2u + 4 * 13);
  EXPECT_EQ(keys[2 + 13], "m_OutShpData__m_szFullName");
  EXPECT_EQ(keys[2 + 26], "m_FillShpData__m_szFullName");
  EXPECT_EQ(keys[2 + 39], "m_LineShpData__m_szFullName");
  EXPECT_EQ(keys.back(), "m_LineShpData__m_SizeVarMin");
  // Comparing text with text covers each field the preset writes, without naming them one by one.
  EXPECT_EQ(PresetTextOf(*LoadGen(27, text)), text);

  for (int seed = 1; seed <= 30; ++seed) {
    CPaisleyInt r;
    // The first two rounds force the extremes with exactly the 15 raws Randomize takes: sizes and
    // offsets of 0, then of 0.1. Both ends must survive a reload unchanged.
    if (seed <= 2) {
      RandomTestHooks::QueueRawDraws(std::vector<int>(15, seed == 1 ? 0 : 32767));
    } else {
      SeedRandom(static_cast<std::uint32_t>(seed));
    }
    r.Randomize();
    const std::string randomized = PresetTextOf(r);
    EXPECT_EQ(PresetTextOf(*LoadGen(27, randomized)), randomized);
  }
}

TEST(PaisleyInt, AbsurdRecordNumbersAreGuarded) {
  struct Case {
    const char* value;
    // The value 0.3 shows the limits apart: as a size it falls back to 0.05, as an outline width
    // to 0.001, but as a variation or an offset it is kept. A negative outline width is not
    // replaced: -1 loads as -1.
    double size, lineWidth, sizeVar, offset;
  };
  // Sizes: below 0 become 0 (no row), above the shape chooser's 0.1 or not
  // a number the default; an outline width above its 0.01 the record's
  // default; a size variation outside 0..1 none; offsets outside 0..1 none.
  for (const Case& c : {Case{"0", 0, 0, 0, 0}, Case{"-1", 0, -1, 0, 0}, Case{"1e300", 0.05, 0.001, 0, 0},
                        Case{"0.01", 0.01, 0.01, 0.01, 0.01}, Case{"0.1", 0.1, 0.001, 0.1, 0.1},
                        Case{"0.3", 0.05, 0.001, 0.3, 0.3}, Case{"-1e300", 0, -1e300, 0, 0}}) {
    SCOPED_TRACE(c.value);
    const std::string v = c.value;
    std::string text = "m_InShpOffset=" + v + "\nm_OutShpOffset=" + v + "\n";
    for (const char* rec : {"m_InShpData", "m_OutShpData", "m_FillShpData", "m_LineShpData"}) {
      const std::string r = rec;
      text += r + "__m_szFullName=LEAVES\\IVY\n" + r + "__m_Width=" + v + "\n" + r + "__m_Height=" + v + "\n" + r +
              "__m_LineWidth=" + v + "\n" + r + "__m_SizeVar=" + v + "\n";
    }
    // The cast below is unchecked and relies on 27 being this generator's id, as the first test
    // asserts. The returned owner must outlive the reference taken from it.
    auto gen = LoadGen(27, text);
    const auto& g = static_cast<const CPaisleyInt&>(*gen);
    EXPECT_DOUBLE_EQ(g.GetInShpOffset(), c.offset);
    EXPECT_DOUBLE_EQ(g.GetOutShpOffset(), c.offset);
    for (const CShapeData* d : {&g.GetInShpData(), &g.GetOutShpData(), &g.GetFillShpData(), &g.GetLineShpData()}) {
      EXPECT_DOUBLE_EQ(d->m_Width, c.size);
      EXPECT_DOUBLE_EQ(d->m_Height, c.size);
      EXPECT_DOUBLE_EQ(d->m_LineWidth, c.lineWidth);
      EXPECT_DOUBLE_EQ(d->m_SizeVar, c.sizeVar);
    }
  }
  // Leaves the shared message list empty, since other tests here assert that nothing was
  // requested.
  Messages().Clear();
}

TEST(PaisleyIntLiner, ShapesFromEndToEndSpacedByTheShapesLongerSide) {
  // Kept in a named object because the callback and the checks look these shapes up by name until
  // the end of the test.
  ScopedCatalogShapes lent({{"TEST\\TALL", kTallPoints}, {"TEST\\WIDE", kWidePoints}});
  CPaisleyInt gen;
  CTolvanePalette pal = MakePalette(0);
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  struct Case {
    const char* name;
    double width, height;
    // Length over spacing: 0.5 / 0.05 is 10, 0.5 / 0.1 is 5, 0.5 / 1.0 is raised to 2 and 0.5 /
    // 0.001, which is 500, is cut to 200. The last case also shows that the name is found in lower
    // case.
    std::size_t shapes;
  };
  // 0.5 long: a wide shape is spaced by its width, a tall one by its height;
  // at least 2 shapes, at most 200, and a spacing of 0 gives the most.
  for (const Case& c : {Case{"TEST\\WIDE", 0.05, 0.1, 10}, Case{"TEST\\TALL", 0.05, 0.1, 5},
                        Case{"TEST\\WIDE", 1.0, 0.1, 2}, Case{"TEST\\WIDE", 0, 0.1, 200},
                        Case{"test\\wide", 0.001, 0.1, 200}}) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.width);
    gen.SetLineShpData(Record(c.name, c.width, c.height));
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { CPaisleyIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), kShapeDraws * c.shapes);
    EXPECT_EQ(rec.Count("Polygon"), c.shapes);
  }

  // The tall shape turned an eighth of a turn beyond the line's direction;
  // the wide one follows the direction. The first stands on the start.
  for (const char* name : {"TEST\\TALL", "TEST\\WIDE"}) {
    const CShape* shape = g_ShapeCatalog.GetShapePtrFromName(name);
    // The line is horizontal, so its angle adds nothing and the turn is the shape's own
    // orientation: a quarter of pi for the tall shape, 0 for the wide one.
    const double turn = shape->GetOrientationAngle() + line.GetAngle();
    EXPECT_EQ(turn, std::string(name) == "TEST\\TALL" ? g_QuarterPi : 0.0);
    gen.SetLineShpData(Record(name, 0.2, 0.2, 0.01));
    Recorder rec;
    CPaisleyIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
    // The expected polygon is drawn directly, with the shape's origin placed on the line's start.
    // Pens and colours are not set up for it, so just the polygon's arguments are compared and the
    // colours are checked separately.
    Recorder want;
    CSolidBrush brush;
    brush.m_iStyle = 1;
    DSSAT(&want.dest, shape, g_ZeroVec, CVec(0.2, 0.2, 0), turn, line.GetStart(), &brush, kDevice);
    EXPECT_EQ(rec.Named("Polygon")[0].args, want.Named("Polygon")[0].args);
    // Outlined (width above 0) with the outline colour requested second.
    EXPECT_EQ(rec.Named("Pen")[0].args[0], Ref(pal.GetIndexedColorNoVar(7)));
    EXPECT_EQ(rec.Colours("Brush")[0], Ref(pal.GetIndexedColorNoVar(8)));
  }
  // No outline width: filled only, the outline colour still requested.
  gen.SetLineShpData(Record("TEST\\WIDE", 0.25, 0.1, 0));
  Recorder rec;
  // A spacing of 0.25 on a length of 0.5 gives 2 shapes. Each still takes eight draws, so dropping
  // the outline does not shift the random sequence for what follows.
  EXPECT_EQ(DrawsOf([&] { CPaisleyIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 2 * kShapeDraws);
  EXPECT_EQ(rec.Count("NullPen"), 2u);
}

TEST(PaisleyIntLiner, ASizeVariationOfZeroStillDrawsBothScales) {
  CPaisleyInt gen;
  CTolvanePalette pal = MakePalette(0);
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  // The variation used here is 0.5, which lets the scale run from 1 - 0.5 to 1 + 0.5. That both
  // scales are drawn at a variation of 0 shows in the eight draws per shape counted in the test
  // above.
  gen.SetLineShpData(Record("GEOMETRIC\\EQUITRIG", 0.25, 0.1, 0, 0.5));
  // Per shape: six colour draws, then the height (raw 0: x 0.5) and the
  // width (raw 32767: x 1.5).
  RandomTestHooks::QueueRawDraws({0, 0, 0, 0, 0, 0, 0, 32767});
  Recorder rec;
  CPaisleyIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
  Recorder want;
  CSolidBrush brush;
  // Width 0.25 * 1.5 is 0.375 and height 0.1 * 0.5 is 0.05. The raws cover the first shape alone,
  // so only the first polygon is compared.
  DSSAT(&want.dest, g_ShapeCatalog.GetShapePtrFromName("GEOMETRIC\\EQUITRIG"), g_ZeroVec, CVec(0.375, 0.05, 0), 0,
        line.GetStart(), &brush, kDevice);
  EXPECT_EQ(rec.Named("Polygon")[0].args, want.Named("Polygon")[0].args);
}

TEST(PaisleyIntOutliner, OuterThenInnerRowsStandOffTheOutlineBothEndsOnTheStart) {
  CPaisleyInt gen;
  CTolvanePalette pal = MakePalette(0);
  // Spacing 0.1 divides the length into 16 pieces and 0.2 into 8. A row has one shape more than it
  // has pieces, because both its first and last shape stand on the start corner.
  CShape sq = PaisleySquare(0.2);  // length 1.6
  gen.SetOutShpData(Record("LEAVES\\IVY", 0.1, 0.1));
  gen.SetInShpData(Record("GEOMETRIC\\EQUITRIG", 0.2, 0.05));
  gen.SetOutShpOffset(0.5);
  gen.SetInShpOffset(0.5);
  Recorder rec;
  // 16 + 1 outer shapes, 8 + 1 inner ones.
  EXPECT_EQ(DrawsOf([&] { CPaisleyIntOutliner(&rec.dest, &sq, &pal, &kDevice, &gen); }), kShapeDraws * 26);
  const auto fills = rec.Colours("Brush");
  ASSERT_EQ(rec.Count("Polygon"), 26u);
  EXPECT_EQ(fills[0], Ref(pal.GetIndexedColorNoVar(4)));
  // The recorder lists two brush colours per shape, so the 17 outer shapes fill entries 0 to 33
  // and the inner row begins at 34.
  EXPECT_EQ(fills[2 * 17], Ref(pal.GetIndexedColorNoVar(2)));
  // The first outer shape: IVY, its point (0, 0.5) moved to the start of the
  // bottom edge, so the shape hangs below it (outside the square); the
  // last one is turned along the closing edge.
  const CShape* ivy = g_ShapeCatalog.GetShapePtrFromName("LEAVES\\IVY");
  CSolidBrush brush;
  brush.m_iStyle = 1;
  for (auto [index, angle] : {std::pair<std::size_t, double>{0, 0.0}, {16, -g_HalfPi}}) {
    Recorder want;
    DSSAT(&want.dest, ivy, CVec(0, 0.5, 0), CVec(0.1, 0.1, 0), angle, CVec(-0.2, -0.2, 0), &brush, kDevice);
    // The walk's last point and edge direction come out of its sums, a
    // rounding away from the exact corner and quarter turn.
    const auto got = rec.Named("Polygon")[index].args;
    const auto exact = want.Named("Polygon")[0].args;
    ASSERT_EQ(got.size(), exact.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], exact[k], 1) << index << " " << k;
  }

  // A record without width or height draws no row of its side.
  gen.SetOutShpData(Record("LEAVES\\IVY", 0, 0.1));
  // One side that is 0 or negative is enough to drop a row: the outer record lacks a width, the
  // inner one has a negative height. The row is skipped before any colour is drawn, hence 0 draws.
  gen.SetInShpData(Record("LEAVES\\IVY", 0.1, -1));
  Recorder none;
  EXPECT_EQ(DrawsOf([&] { CPaisleyIntOutliner(&none.dest, &sq, &pal, &kDevice, &gen); }), 0u);
  EXPECT_TRUE(none.dc.Calls().empty());
}

TEST(PaisleyInt, EllipsesAndPointsBecomeOutlines) {
  CPaisleyInt gen;
  // Without a size the inner record draws no row, so the shape counts in this test come from the
  // outer record alone.
  gen.SetInShpData(Record("LEAVES\\IVY", 0, 0));
  gen.SetOutShpData(Record("LEAVES\\IVY", 0.05, 0.05));
  CTolvanePalette pal = MakePalette(0);
  CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.2);
  CShape outline = CShape::CShapeFromEllipse(ellipse, 36);
  Recorder viaEllipse;
  Recorder viaOutline;
  // Both recordings start from the same seed, so equal logs mean the ellipse gave the same calls
  // with the same colours and sizes as its 36-piece outline.
  SeedRandom(4);
  CPaisleyIntEllipser(&viaEllipse.dest, &ellipse, &pal, &kDevice, &gen);
  SeedRandom(4);
  CPaisleyIntOutliner(&viaOutline.dest, &outline, &pal, &kDevice, &gen);
  EXPECT_EQ(viaEllipse.dc.Log(), viaOutline.dc.Log());

  // A point: a circle of radius 0.01 (length about 0.063: 2 pieces, 3 shapes).
  CGPoint point(CVec(0.1, 0.1, 0));
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CPaisleyIntPointer(&rec.dest, &point, &pal, &kDevice, &gen); }), 3 * kShapeDraws);
}

TEST(PaisleyInt, AShapeNameTheCatalogueLacksStopsThePictureWithOneMessage) {
  CPaisleyInt gen;
  // The two missing names differ, so each message shows which record its callback looked up.
  gen.SetLineShpData(Record("LEAVES\\GONE", 0.05, 0.05));
  gen.SetOutShpData(Record("FLAMES\\GONE", 0.05, 0.05));
  CTolvanePalette pal = MakePalette(0);
  const FixedPrims prims;
  struct Case {
    InterpCallbackFn cb;
    const CGrafPrim* prim;
    const char* message;
  };
  for (const Case& c : {Case{&CPaisleyIntLiner, &prims.line, "PaisleyIntLiner,GetShapePtrFromName(LEAVES\\GONE) failed"},
                        Case{&CPaisleyIntOutliner, &prims.pentagon,
                             "PaisleyIntOutliner,GetShapePtrFromName(FLAMES\\GONE) failed"}}) {
    g_Logger.ResetForTest();
    Recorder rec;
    // The inner record still holds a valid name and size, yet nothing is drawn: the missing outer
    // shape ends the callback before the inner row.
    EXPECT_EQ(DrawsOf([&] { c.cb(&rec.dest, c.prim, &pal, &kDevice, &gen); }), 0u);
    EXPECT_TRUE(rec.dc.Calls().empty());
    EXPECT_TRUE(g_bAbort);
    // The callback raises this global flag and leaves it up when called directly. It is lowered by
    // hand so that the next case starts clear; the whole picture below lowers it itself.
    g_bAbort = false;
    EXPECT_EQ(g_Logger.GetPendingErrorText(), c.message);
  }
  EXPECT_TRUE(Messages().Requests().empty());

  // A whole picture stops at the first such primitive: one message, no box,
  // and the flag is down again for the next drawing.
  g_Logger.ResetForTest();
  // Otherwise the build could randomize the generator and replace the missing names with ones the
  // catalogue has.
  gen.m_bRandomizeOnBuild = false;
  CTeskInterp interp(&gen, 3);
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme scheme(schemeGen.get(), 4);
  Recorder rec;
  EXPECT_FALSE(DrawFixedForm(&rec.dest, kDevice, interp, scheme));
  EXPECT_FALSE(g_bAbort);
  EXPECT_TRUE(Messages().Requests().empty());
  EXPECT_TRUE(g_Logger.IsErrorPending());
  g_Logger.ResetForTest();
}

TEST(PaisleyInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  COstrevantInt other;
  // The pentagon serves the entry that names no primitive; the others bring one of the kind their
  // callback draws.
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CPaisleyIntOutliner, "Bad pointer in CPaisleyIntOutliner()"},
                         {&CPaisleyIntLiner, "Bad pointer in CPaisleyIntLiner()", &prims.line},
                         {&CPaisleyIntPointer, "Bad pointer in CPaisleyIntPointer()", &prims.point},
                         {&CPaisleyIntEllipser, "Bad pointer in CPaisleyIntEllipser()", &prims.ellipse}});
}

TEST(PaisleyInt, RecordedCallsOfEachCallbackArePinned) {
  CPaisleyInt gen;
  // The records these callbacks draw from are set in full, because the constructor's random names
  // would change the pinned hashes.
  gen.SetInShpData(Record("GEOMETRIC\\EQUITRIG", 0.04, 0.03, 0.002, 0.4));
  gen.SetOutShpData(Record("LEAVES\\IVY", 0.06, 0.05, 0.003, 0.2));
  gen.SetLineShpData(Record("PETALS\\FOLENA", 0.05, 0.08, 0, 0.5));
  gen.SetInShpOffset(0.3);
  gen.SetOutShpOffset(0.6);
  const FixedPrims prims;
  // The first count is eight draws per shape and the second is five per shape. For the point, a
  // circle about 0.063 long takes 3 shapes in each of its two rows: 6 * 8 is 48 and 6 * 5 is 30.
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CPaisleyIntOutliner, &prims.pentagon, 400, 250, 17126025123626211499ull},
      {"Liner", &CPaisleyIntLiner, &prims.line, 120, 75, 9087498967313513998ull},
      {"Pointer", &CPaisleyIntPointer, &prims.point, 48, 30, 12487686671418749496ull},
      {"Ellipser", &CPaisleyIntEllipser, &prims.ellipse, 272, 170, 15953038932756949615ull},
  });
}

TEST(PaisleyInt, PictureOfTheFixedFormIsPinned) {
  // Fixes the four names the constructor draws, so the pictures do not depend on where earlier
  // tests left the random sequence.
  RandomTestHooks::QueueRawDraws({0, 16383, 32767, 0});
  CPaisleyInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 287481882337672494ull);
  // The same seeds with randomizing switched off give a second pinned picture, so both ways of
  // building are covered.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 4588102622231003279ull);
}
