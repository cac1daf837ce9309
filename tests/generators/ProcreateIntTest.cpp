/*
 * Checks an interpretation that draws a primitive as small children of itself: copies of a shape
 * or an ellipse on its own outline, dots on a ring round a point, dashes in a grid about a line. A
 * test fills a generator by its setters, by queued random draws or from preset text, then runs one
 * callback through RunProcreate into a Recorder and compares the device calls and the number of
 * random draws. The logger, the messages, the random generator and the abort flag are global, so
 * tests seed, clear or restore them around their checks. Pinned hashes close the file.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestKit.h"
#include "render/PrimTestSupport.h"
#include "LayoutTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/ProcreateInt.h"

using namespace interp_test;

namespace {

// 1000 pixels across layout space: device x = 1000 x + 500, y = 500 - 1000 y.
const CMatrix kProcreateFine = DeviceMatrix(1000);

// The vertices run from the lower left corner through the lower right, upper right and upper left.
// The filler test relies on that order: its first copy must land on the first vertex and the
// others a quarter of the outline apart.
CShape ProcreateSquare(double side) {
  const double h = side / 2;
  const double xy[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

// The values pass through the setters, so a count outside 2 to 8 or a scale outside 0.1 to 1 would
// be clamped and None refused; such cases need a preset instead. The widths and the dot radius
// keep their defaults.
CAsProcreateInt ProcreateGen(unsigned n, double scale, OutFill e) {
  CAsProcreateInt gen;
  gen.SetNumChildren(n);
  gen.SetChildScale(scale);
  gen.SetOutFill(e);
  return gen;
}

// Seeding happens outside DrawsOf, so the count returned holds the callback's own draws only. The
// fixed seed makes colours and random outline/fill choices repeat from run to run. The matrix is
// the 1000-pixel one whatever the recorder's size, so positions are compared only in tests that
// use Recorder(1000).
std::uint64_t RunProcreate(InterpCallbackFn cb, const CGrafPrim& prim, const CAsIntGen& gen, Recorder& rec) {
  CTolvanePalette pal = MakePalette(0.2);
  SeedRandom(3);
  return DrawsOf([&] { cb(&rec.dest, &prim, &pal, &kProcreateFine, &gen); });
}

}  // namespace

TEST(ProcreateInt, DefaultsPartsCallbacksAndKeywords) {
  CAsProcreateInt gen;
  EXPECT_EQ(gen.GetNumChildren(), 5u);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetIntBigRectWidth(), 0.505);
  EXPECT_DOUBLE_EQ(gen.GetChildScale(), 0.55);
  EXPECT_DOUBLE_EQ(gen.GetDotCircRad(), 0.03);
  EXPECT_EQ(gen.GetOutFill(), OF_OUTLINED_AND_FILLED);
  EXPECT_EQ(gen.GetIntId(), 13);

  const char* parts[] = {"Background",     "Line Outline", "Line Fill",   "Shape Outline", "Shape Fill",
                         "Circle Outline", "Circle Fill",  "Dot Outline", "Dot Fill"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 9u);
  for (unsigned i = 0; i < 9; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "abstract, linear , lines , circles , points ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), nullptr);
  EXPECT_EQ(interp.GetFiller(), &CAsProcreateIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsProcreateIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsProcreateIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsProcreateIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(ProcreateInt, SettersClampAndNoneIsRefused) {
  CAsProcreateInt gen;
  struct Case {
    unsigned n;
    double value;
    unsigned wantN;
    double wantOutline, wantRect, wantScale, wantRad;
  };
  // The rows go below every range, inside most, and above. 0.015 is a legal outline width, grid
  // height and dot radius but still under the scale's minimum of 0.1. 4000000000 does not fit a
  // signed 32-bit int: it must clamp to 8, not turn negative and end at 2.
  for (const Case& c : {Case{0, -1, 2, 0, 0.01, 0.1, 0.01}, Case{6, 0.015, 6, 0.015, 0.015, 0.1, 0.015},
                        Case{9, 0.5, 8, 0.02, 0.5, 0.5, 0.05}, Case{4000000000u, 1e9, 8, 0.02, 1, 1, 0.05}}) {
    gen.SetNumChildren(c.n);
    gen.SetOutlineWidth(c.value);
    gen.SetIntBigRectWidth(c.value);
    gen.SetChildScale(c.value);
    gen.SetDotCircRad(c.value);
    EXPECT_EQ(gen.GetNumChildren(), c.wantN);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), c.wantOutline);
    EXPECT_DOUBLE_EQ(gen.GetIntBigRectWidth(), c.wantRect);
    EXPECT_DOUBLE_EQ(gen.GetChildScale(), c.wantScale);
    EXPECT_DOUBLE_EQ(gen.GetDotCircRad(), c.wantRad);
  }
  // Filled differs from the default, so the check after the refused None shows that the previous
  // choice is kept, not that the default is put back.
  gen.SetOutFill(OF_FILLED);
  Messages().Clear();
  gen.SetOutFill(OF_NONE);
  EXPECT_EQ(gen.GetOutFill(), OF_FILLED);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"CAsProcreateInt::SetOutFill error: 0"}));
  gen.SetOutFill(OF_RANDOM);
  EXPECT_EQ(gen.GetOutFill(), OF_RANDOM);
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(ProcreateInt, PresetLinesInTheirOrderAndBack) {
  CAsProcreateInt gen = ProcreateGen(7, 0.25, OF_RANDOM);
  const std::string text = PresetTextOf(gen);
  // The dot radius needs more digits than the twelve decimals of its neighbours:
  // 0.030000000000000002 is the double just above the one nearest 0.03, and 0.030000000000 would
  // read back as another value.
  EXPECT_EQ(text,
            "m_iNumChildren=7\n"
            "m_OutlineWidth=          0.010000000000\n"
            "m_IntBigRectWidth=          0.505000000000\n"
            "m_ChildScale=          0.250000000000\n"
            "m_DotCircRad=    0.030000000000000002\n"
            "m_OutFill=4\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(13, text)), text);
  // Without a file, saving and loading must both leave the members as they are; the text is
  // compared again below.
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
  ExpectRandomizedPresetsLoadUnchanged(gen, 24, 12);
}

TEST(ProcreateInt, RandomizeDrawsEachMemberInOrderAndRedrawsNone) {
  CAsProcreateInt gen;
  // Dropped draw, children, outline width, line grid height, dot ring radius
  // (before the scale), child scale, then outline/fill until it is not None.
  RandomTestHooks::QueueRawDraws({1, 0, 32767, 0, 32767, 0, 0, 0, 16383});
  // Six draws reach the child scale, and the outline/fill choice takes three: the two zeros give
  // None and are drawn again, and 16383 gives Filled. The second queue needs no repeat, hence
  // seven.
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 9u);
  EXPECT_EQ(gen.GetNumChildren(), 2u);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.02);
  EXPECT_DOUBLE_EQ(gen.GetIntBigRectWidth(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetDotCircRad(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetChildScale(), 0.2);  // not the clamp minimum 0.1
  EXPECT_EQ(gen.GetOutFill(), OF_FILLED);
  RandomTestHooks::QueueRawDraws({1, 32767, 0, 32767, 0, 32767, 32767});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 7u);
  EXPECT_EQ(gen.GetNumChildren(), 8u);
  EXPECT_DOUBLE_EQ(gen.GetChildScale(), 1);
  EXPECT_EQ(gen.GetOutFill(), OF_RANDOM);
}

TEST(ProcreateIntLiner, DashesLieInAGridOfRowsCentredOnTheLine) {
  // Line of 0.5 along x: c = 0.25, with grid height 0.5 x 0.5 the row pitch
  // r = 0.125; scale 0.5 gives dashes of 0.125 from margin 0.0625, 0.0625 wide.
  CAsProcreateInt gen = ProcreateGen(2, 0.5, OF_FILLED);
  gen.SetIntBigRectWidth(0.5);
  const CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  Recorder rec(1000);
  // Two children make a grid of two columns by two rows. Each dash takes six draws for its two
  // colours, though Filled uses only one of them.
  EXPECT_EQ(RunProcreate(CAsProcreateIntLiner, line, gen, rec), 4u * 6);
  const auto polys = rec.Named("Polygon");
  ASSERT_EQ(polys.size(), 4u);
  // Column by column, rows from below: (x from, x to, y centre).
  const double want[4][3] = {
      {-0.1875, -0.0625, -0.0625}, {-0.1875, -0.0625, 0.0625}, {0.0625, 0.1875, -0.0625}, {0.0625, 0.1875, 0.0625}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const auto& p = polys[static_cast<std::size_t>(k)].args;
    ASSERT_EQ(p.size(), 8u);
    // The arguments are x, y pairs of the corners, starting at the dash's upper left and going
    // along its top edge. For the first dash x runs from 312.5 to 437.5 and y from 531.25 down the
    // bitmap to 593.75; the tolerance of 1 covers rounding to whole pixels.
    EXPECT_NEAR(p[0], 1000 * want[k][0] + 500, 1);
    EXPECT_NEAR(p[2], 1000 * want[k][1] + 500, 1);
    EXPECT_NEAR(p[1], 500 - 1000 * (want[k][2] + 0.03125), 1);
    EXPECT_NEAR(p[5], 500 - 1000 * (want[k][2] - 0.03125), 1);
  }

  // Eight children: 64 dashes; at scale 1 a row's dashes meet end to end.
  gen = ProcreateGen(8, 1, OF_FILLED);
  Recorder full(1000);
  EXPECT_EQ(RunProcreate(CAsProcreateIntLiner, line, gen, full), 64u * 6);
  const auto dashes = full.Named("Polygon");
  ASSERT_EQ(dashes.size(), 64u);
  // With eight dashes to a column, index col * 8 is the lowest dash of each, so this walks the
  // bottom row. The last column has no neighbour to meet.
  for (std::size_t col = 0; col + 1 < 8; ++col) EXPECT_NEAR(dashes[col * 8].args[2], dashes[(col + 1) * 8].args[0], 1);
}

TEST(ProcreateInt, OutFillPicksTheDrawingAndRandomDrawsOncePerChild) {
  const CGPoint point(CVec(0, 0, 0));
  struct Case {
    OutFill e;
    std::uint64_t drawsPerChild;
    std::size_t minEllipses, maxEllipses;  // both: a fill and an outline per dot
  };
  // A filling that no choice gives reads as the default, both.
  for (const Case& c : {Case{OF_OUTLINED, 6, 5, 5}, Case{OF_FILLED, 6, 5, 5}, Case{OF_OUTLINED_AND_FILLED, 6, 10, 10},
                        Case{OF_RANDOM, 7, 6, 9}, Case{OF_NONE, 6, 10, 10}, Case{static_cast<OutFill>(9), 6, 10, 10}}) {
    SCOPED_TRACE(static_cast<int>(c.e));
    // The setter refuses None, so the choices come in as preset text, which can also hold the
    // unknown 9.
    auto gen = LoadGen(13,
                       "m_iNumChildren=5\nm_OutlineWidth=0.01\nm_IntBigRectWidth=0.5\nm_ChildScale=0.5\n"
                       "m_DotCircRad=0.03\nm_OutFill=" +
                           std::to_string(static_cast<int>(c.e)) + "\n");
    // Clears what loading an invalid choice may have logged, so that the check after the drawing
    // sees only the callback's own errors.
    g_Logger.ResetForTest();
    Recorder rec(1000);
    EXPECT_EQ(RunProcreate(CAsProcreateIntPointer, point, *gen, rec), 5 * c.drawsPerChild);
    // A dot gives one ellipse or two, so five dots give 5 to 10. The 6 to 9 asked of Random means
    // that, with this seed, at least one dot gets both and at least one gets a single one.
    EXPECT_GE(rec.Count("Ellipse"), c.minEllipses);
    EXPECT_LE(rec.Count("Ellipse"), c.maxEllipses);
    EXPECT_FALSE(g_Logger.IsErrorPending());
  }
  g_Logger.ResetForTest();
}

TEST(ProcreateIntFiller, CopiesShrinkAboutTheOriginOntoTheOutline) {
  // A square of 0.4, four copies scaled by 0.5 / 4 and moved onto its corners
  // (its outline at t = 0, 1/4, 1/2, 3/4 from the first corner).
  CAsProcreateInt gen = ProcreateGen(4, 0.5, OF_OUTLINED);
  // At 0.02 the copy's pen is 2.5 pixels wide, recorded as 2, where an unscaled pen would be 20.
  gen.SetOutlineWidth(0.02);
  const CShape sq = ProcreateSquare(0.4);
  Recorder rec(1000);
  EXPECT_EQ(RunProcreate(CAsProcreateIntFiller, sq, gen, rec), 4u * 6);
  const auto polys = rec.Named("Polygon");
  ASSERT_EQ(polys.size(), 4u);
  const double k = 0.125;
  const double corners[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  for (int i = 0; i < 4; ++i) {
    const auto& p = polys[static_cast<std::size_t>(i)].args;
    ASSERT_EQ(p.size(), 8u);
    // Index 0 is the copy's first vertex and index 4 the x of the opposite one. A copy reaches 0.2
    // x 0.125 = 0.025 either side of its corner, so the first spans x from 275 to 325.
    EXPECT_NEAR(p[0], 1000 * (corners[i][0] - 0.2 * k) + 500, 1) << i;
    EXPECT_NEAR(p[1], 500 - 1000 * (corners[i][1] - 0.2 * k), 1) << i;
    EXPECT_NEAR(p[4], 1000 * (corners[i][0] + 0.2 * k) + 500, 1) << i;
  }
  // The outline width shrinks with the copy: 0.02 x 0.125 x 1000 pixels.
  EXPECT_EQ(rec.Named("Pen").front().args[1], 2);

  // A flat shape has no area: its copies still take 0.5 / 4 and are drawn.
  const double flatXy[3][2] = {{-0.2, 0.1}, {0.0, 0.1}, {0.2, 0.1}};
  // Three points on one horizontal line: a copy's size cannot depend on the shape's area here, or
  // it would shrink to nothing.
  const CShape flat = CShape::CShapeFromVex(flatXy, 3, nullptr);
  Recorder line(1000);
  EXPECT_EQ(RunProcreate(CAsProcreateIntFiller, flat, gen, line), 4u * 6);
  const auto flatPolys = line.Named("Polygon");
  ASSERT_EQ(flatPolys.size(), 4u);
  EXPECT_NEAR(flatPolys[0].args[0], 1000 * (-0.2 - 0.2 * k) + 500, 1);
}

TEST(ProcreateIntEllipser, ChildrenKeepTheParentsProportionsOnItsOutline) {
  CAsProcreateInt gen = ProcreateGen(4, 1, OF_FILLED);
  const CGEllipse ellipse(CVec(0.1, 0, 0), 0.2, 0.1);
  Recorder rec(1000);
  EXPECT_EQ(RunProcreate(CAsProcreateIntEllipser, ellipse, gen, rec), 4u * 6);
  const auto boxes = rec.Named("Ellipse");
  ASSERT_EQ(boxes.size(), 4u);
  // cx = sqrt(rx^2 / 4) = 0.1, cy = 0.05; the first child sits at (E.x + rx, E.y).
  const auto& b = boxes[0].args;
  EXPECT_NEAR(b[0], 1000 * (0.3 - 0.1) + 500, 1);
  EXPECT_NEAR(b[2], 1000 * (0.3 + 0.1) + 500, 1);
  // The height is taken without its sign, as y is flipped between layout and device. With cy =
  // 0.05 the box is 100 pixels high, half as high as it is wide, like the parent.
  EXPECT_NEAR(std::abs(b[3] - b[1]), 1000 * 0.1, 1);
  EXPECT_NEAR((b[1] + b[3]) / 2.0, 500, 1);
  // The second at (E.x, E.y + ry).
  EXPECT_NEAR((boxes[1].args[0] + boxes[1].args[2]) / 2.0, 600, 1);
  EXPECT_NEAR((boxes[1].args[1] + boxes[1].args[3]) / 2.0, 500 - 100, 1);

  // A point's dots: radius scale x R pi / n on the ring of radius R.
  const CGPoint point(CVec(0, 0, 0));
  gen.SetDotCircRad(0.04);
  Recorder dots(1000);
  RunProcreate(CAsProcreateIntPointer, point, gen, dots);
  const std::vector<long long> d = dots.Named("Ellipse").at(0).args;
  // At scale 1 the dots' diameters add up to the ring's circumference: 4 x 2q = 2 pi R. Here q is
  // about 0.0314, so the first dot spans x from 508.6 to 571.4.
  const double q = 0.04 * g_Pi / 4;
  EXPECT_NEAR(d[0], 1000 * (0.04 - q) + 500, 1);
  EXPECT_NEAR(d[2], 1000 * (0.04 + q) + 500, 1);
}

// Fewer than two children would draw nothing: a preset's 0 or 1 reads as
// the default, with a note, and every kind of primitive is drawn.
TEST(ProcreateInt, FewerThanTwoChildrenFromAPresetReadAsTheDefault) {
  const FixedPrims prims;
  for (const char* n : {"0", "1"}) {
    SCOPED_TRACE(n);
    LogCapture log;
    auto gen = LoadGen(13, std::string("m_iNumChildren=") + n +
                               "\nm_OutlineWidth=0.01\nm_IntBigRectWidth=0.5\nm_ChildScale=0.5\n"
                               "m_DotCircRad=0.03\nm_OutFill=3\n");
    // A preset's bad count goes to the default 5, unlike SetNumChildren, which brings 0 up to its
    // minimum of 2.
    EXPECT_EQ(static_cast<const CAsProcreateInt&>(*gen).GetNumChildren(), 5u);
    EXPECT_TRUE(log.Has(std::string("Preset value m_iNumChildren=") + n + " taken as 5"));
    for (const CGrafPrim* prim : {static_cast<const CGrafPrim*>(&prims.line), static_cast<const CGrafPrim*>(&prims.point)}) {
      Recorder rec;
      RunProcreate(prim == &prims.line ? CAsProcreateIntLiner : CAsProcreateIntPointer, *prim, *gen, rec);
      EXPECT_FALSE(rec.dc.Calls().empty());
    }
    EXPECT_FALSE(g_Logger.IsErrorPending());
  }
  g_Logger.ResetForTest();
}

TEST(ProcreateInt, AbsurdPresetValuesDrawBounded) {
  const char* cases[] = {
      ("m_iNumChildren=4294967295\nm_OutlineWidth=1e300\nm_IntBigRectWidth=1e300\nm_ChildScale=1e300\n"
       "m_DotCircRad=1e300\nm_OutFill=4\n"),
      "m_iNumChildren=-1\nm_OutlineWidth=-1\nm_IntBigRectWidth=-1\nm_ChildScale=-1\nm_DotCircRad=-1\nm_OutFill=-1\n",
      "m_iNumChildren=8\nm_OutlineWidth=nan\nm_IntBigRectWidth=nan\nm_ChildScale=nan\nm_DotCircRad=nan\nm_OutFill=2\n",
      "",
  };
  const FixedPrims prims;
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto gen = LoadGen(13, text);
    const auto& pro = static_cast<const CAsProcreateInt&>(*gen);
    // These limits are looser than the setters' 8, 0.02 and 1; the test asks only that some bound
    // holds. A NaN would fail them too, since it compares false with everything.
    EXPECT_LE(pro.GetNumChildren(), 100u);
    EXPECT_LE(pro.GetOutlineWidth(), 0.1);
    EXPECT_LE(pro.GetChildScale(), 10.0);
    Recorder rec;
    RunProcreate(CAsProcreateIntLiner, prims.line, *gen, rec);
    // The liner's work grows with the square of the count: 100 children would already mean 10000
    // dashes.
    EXPECT_LE(rec.Count("Polygon"), 100u * 100);
  }
  g_Logger.ResetForTest();
}

TEST(ProcreateInt, AbortStopsAfterTheCurrentChild) {
  CAsProcreateInt gen = ProcreateGen(6, 0.5, OF_FILLED);
  const FixedPrims prims;
  struct Case {
    InterpCallbackFn cb;
    const CGrafPrim* prim;
    std::size_t calls;
  };
  // The line's grid stops after its first column and is then not drawn.
  for (const Case& c :
       {Case{CAsProcreateIntLiner, &prims.line, 0}, Case{CAsProcreateIntFiller, &prims.pentagon, 1},
        Case{CAsProcreateIntEllipser, &prims.ellipse, 1}, Case{CAsProcreateIntPointer, &prims.point, 1}}) {
    Recorder rec;
    // The flag is up before the callback starts, so a count of 1 shows that a child is drawn first
    // and the flag looked at after it. Filled gives one polygon or ellipse per child.
    g_bAbort = true;
    RunProcreate(c.cb, *c.prim, gen, rec);
    // The flag is global; left set, it would cut short the drawings of later cases and tests.
    g_bAbort = false;
    EXPECT_EQ(rec.Count("Polygon") + rec.Count("Ellipse"), c.calls) << c.prim->GetTypeName();
  }
}

TEST(ProcreateInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  CBreakupInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAsProcreateIntFiller, "Bad pointer in CAsProcreateIntFiller()"},
                         {&CAsProcreateIntLiner, "Bad pointer in CAsProcreateIntLiner()", &prims.line},
                         {&CAsProcreateIntPointer, "Bad pointer in CAsProcreateIntPointer()", &prims.point},
                         {&CAsProcreateIntEllipser, "Bad pointer in CAsProcreateIntEllipser()", &prims.ellipse}});
}

TEST(ProcreateInt, PictureOfTheFixedFormIsPinned) {
  CAsProcreateInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 7278235501121709968ull);
  // The first hash covers a generator whose members are randomized as the picture is built; with
  // that off, the second pins the drawing at the default members.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 12828855675646305523ull);
}

TEST(ProcreateInt, RecordedCallsOfEachCallbackArePinned) {
  // Outline/fill "Random": per child one choice and two colours.
  CAsProcreateInt gen = ProcreateGen(5, 0.55, OF_RANDOM);
  const FixedPrims prims;
  // The first number of each row is the random draws: 5 children x 7 = 35, and for the liner 5 x 5
  // dashes x 7 = 175.
  ExpectPinnedCallbacks(gen, {
                                 {"Filler", &CAsProcreateIntFiller, &prims.pentagon, 35, 25, 16425719720851883586ull},
                                 {"Liner", &CAsProcreateIntLiner, &prims.line, 175, 125, 8920544304473951036ull},
                                 {"Pointer", &CAsProcreateIntPointer, &prims.point, 35, 35, 12498188380662741352ull},
                                 {"Ellipser", &CAsProcreateIntEllipser, &prims.ellipse, 35, 35, 8356705619862346336ull},
                             });
}
