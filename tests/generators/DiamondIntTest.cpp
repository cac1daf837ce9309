#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/Constants.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/DiamondInt.h"
#include "foundation/AppServices.h"
#include "render/Brushes.h"
#include "render/PrimTestSupport.h"

using namespace interp_test;

namespace {

// Layout space onto 10000 x 10000 device units, y up: fine enough to read
// corners and angles back from the recorded polygons.

// A recorded filled triangle: the pen and brush selected for it and its
// corners back in layout units.
struct Triangle {
  long long pen = -1;
  long long brush = -1;
  std::vector<CVec> corners;
};

std::vector<Triangle> Triangles(const Recorder& rec) {
  std::vector<Triangle> out;
  Triangle current;
  for (const DcCall& c : rec.dc.Calls()) {
    if (c.name == "Pen") current.pen = c.args[0];
    if (c.name == "Brush") current.brush = c.args[0];
    if (c.name == "Polygon") {
      current.corners.clear();
      for (std::size_t i = 0; i + 1 < c.args.size(); i += 2) {
        current.corners.emplace_back((c.args[i] - 5000) / 10000.0, (5000 - c.args[i + 1]) / 10000.0, 0);
      }
      out.push_back(current);
    }
  }
  return out;
}

// Per diamond (four triangles, each starting at the centre): its centre and
// the direction of its front corner, the third corner of the first triangle.
struct Placed {
  CVec centre;
  double angle;
};

std::vector<Placed> Diamonds(const Recorder& rec) {
  std::vector<Placed> out;
  const auto tris = Triangles(rec);
  for (std::size_t i = 0; i + 3 < tris.size(); i += 4) {
    const CVec& m = tris[i].corners[0];
    const CVec& f = tris[i].corners[2];
    out.push_back({m, std::atan2(f.y - m.y, f.x - m.x)});
  }
  return out;
}

// The smallest difference of two angles, whole turns ignored.
double AngleGap(double a, double b) { return std::abs(std::remainder(a - b, 2 * M_PI)); }

CAsDiamondInt DiamondGen(double size, double bar, AngOrient type, double fixed = 0) {
  CAsDiamondInt gen;
  gen.SetDiaSize(size);
  gen.SetBarWidth(bar);
  gen.SetAngType(type);
  gen.SetFixedAngle(fixed);
  return gen;
}

}  // namespace

TEST(DiamondInt, DefaultsPartsCallbacksAndKeywords) {
  CAsDiamondInt gen;
  EXPECT_DOUBLE_EQ(gen.GetDiaSize(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetBarWidth(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetFixedAngle(), 0);
  EXPECT_EQ(gen.GetAngType(), AO_FIXED);
  EXPECT_EQ(gen.GetIntId(), 5);

  const char* parts[] = {"Background", "Outline",   "Top Left",    "Bottom Left",
                         "Bottom Right", "Top Right", "Line Bottom", "Line Top"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 8u);
  for (unsigned i = 0; i < 8; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " geometric , diamond ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsDiamondIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAsDiamondIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsDiamondIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsDiamondIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsDiamondIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(DiamondInt, SettersClampAndAngleTypeIsStoredUnchecked) {
  CAsDiamondInt gen;
  struct Case {
    double value;
    double wantSize, wantBar, wantAngle;
  };
  for (const Case& c : {Case{-5, 0.02, 0, -g_Pi}, Case{0.03, 0.03, 0.03, 0.03}, Case{0.09, 0.08, 0.09, 0.09},
                        Case{4, 0.08, 0.1, g_Pi}, Case{1e300, 0.08, 0.1, g_Pi}}) {
    SCOPED_TRACE(c.value);
    gen.SetDiaSize(c.value);
    gen.SetBarWidth(c.value);
    gen.SetFixedAngle(c.value);
    EXPECT_DOUBLE_EQ(gen.GetDiaSize(), c.wantSize);
    EXPECT_DOUBLE_EQ(gen.GetBarWidth(), c.wantBar);
    EXPECT_DOUBLE_EQ(gen.GetFixedAngle(), c.wantAngle);
  }
  gen.SetAngType(static_cast<AngOrient>(7));
  EXPECT_EQ(gen.GetAngType(), 7);
}

TEST(DiamondInt, PresetLinesInTheirOrderAndBack) {
  CAsDiamondInt gen = DiamondGen(0.03, 0.0125, AO_RANDOM, -1.5);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_DiaSize=          0.030000000000\n"
            "m_BarWidth=          0.012500000000\n"
            "m_FixedAngle=         -1.500000000000\n"
            "m_eAngType=0\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(5, text)), text);
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
}

TEST(DiamondInt, RandomizeDrawsEachMemberInOrder) {
  struct Case {
    std::vector<int> raw;
    double size, bar;
    AngOrient type;
    double angle;  // the fixed angle was 0.25 before
  };
  const Case cases[] = {
      // Dropped draw, size, bar width, coin true: follows the form, the
      // fixed angle kept.
      {{77, 32767, 32767, 32766}, 0.08, 0.1, AO_FOLLOWS_FORM, 0.25},
      // A bar width below 0.001 becomes 0; two coins false: random angles.
      {{0, 0, 300, 0, 0}, 0.02, 0, AO_RANDOM, 0.25},
      // Just above 0.001 stays; coin false then true: a fixed angle drawn.
      {{0, 16383, 328, 0, 32766, 0}, 0.02 + 0.06 * 16383 / 32767.0, 0.1 * 328 / 32767.0, AO_FIXED, -g_Pi},
      {{0, 0, 0, 0, 32766, 32767}, 0.02, 0, AO_FIXED, g_Pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.raw.size() << " " << c.type);
    CAsDiamondInt gen;
    gen.SetFixedAngle(0.25);
    RandomTestHooks::QueueRawDraws(c.raw);
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), c.raw.size());
    EXPECT_DOUBLE_EQ(gen.GetDiaSize(), c.size);
    EXPECT_DOUBLE_EQ(gen.GetBarWidth(), c.bar);
    EXPECT_EQ(gen.GetAngType(), c.type);
    EXPECT_DOUBLE_EQ(gen.GetFixedAngle(), c.angle);
  }
}

TEST(DiamondInt, ADiamondIsFourTrianglesAboutItsCentreInTheirColours) {
  const CAsDiamondInt gen = DiamondGen(0.08, 0, AO_FIXED, 0);
  const CTolvanePalette pal = MakePalette(0.4);
  // Replay: top right, bottom right, bottom left, top left, outline.
  SeedRandom(5);
  const CColor c5 = pal.GetIndexedColor(5);
  const CColor c4 = pal.GetIndexedColor(4);
  const CColor c3 = pal.GetIndexedColor(3);
  const CColor c2 = pal.GetIndexedColor(2);
  const CColor c1 = pal.GetIndexedColor(1);

  SeedRandom(5);
  CTolvanePalette drawPal = pal;
  Recorder rec;
  const double angle = 0.5;
  EXPECT_EQ(DrawsOf([&] { CAsDiamondIntDrawDiamond(&rec.dest, CVec(0.1, -0.2, 0), angle, gen, drawPal, kFineDevice); }),
            15u);
  const auto tris = Triangles(rec);
  ASSERT_EQ(tris.size(), 4u);
  const CVec m(0.1, -0.2, 0);
  const CVec front = m + CVec(0.04 * std::cos(angle), 0.04 * std::sin(angle), 0);
  const CVec back = m - CVec(0.04 * std::cos(angle), 0.04 * std::sin(angle), 0);
  const CVec upper = m + CVec(-0.04 * std::sin(angle), 0.04 * std::cos(angle), 0);
  const CVec lower = m - CVec(-0.04 * std::sin(angle), 0.04 * std::cos(angle), 0);
  const CVec want[4][3] = {{m, upper, front}, {m, lower, front}, {m, lower, back}, {m, upper, back}};
  const CColor fills[4] = {c5, c4, c3, c2};
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(tris[t].brush, Ref(fills[t]));
    EXPECT_EQ(tris[t].pen, Ref(c1));
    ASSERT_EQ(tris[t].corners.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(tris[t].corners[k].x, want[t][k].x, 2e-4);
      EXPECT_NEAR(tris[t].corners[k].y, want[t][k].y, 2e-4);
    }
  }
  // The fine outline: 0.001 layout units is 10 device units here.
  EXPECT_EQ(rec.Named("Pen")[0].args[1], 10);
}

TEST(DiamondIntLiner, DiamondsAndBarAlongTheLine) {
  // Size 0.0625 and lines of exact binary lengths, so L / size is exact.
  struct Case {
    double length;
    double bar;
    AngOrient type;
    std::size_t diamonds;
    std::uint64_t draws;
  };
  const Case cases[] = {
      // Ten sizes long: nine diamonds; the bar's two colours come first.
      {0.625, 0.05, AO_FIXED, 9, 6 + 9 * 15},
      // No bar, no bar colours.
      {0.625, 0, AO_FIXED, 9, 9 * 15},
      // Random angles: one more draw per diamond, before its colours.
      {0.625, 0.05, AO_RANDOM, 9, 6 + 9 * 16},
      // Three sizes: n = 3 gives two diamonds.
      {0.1875, 0.05, AO_FIXED, 2, 6 + 2 * 15},
      // Shorter than three sizes: the bar and one diamond at the midpoint.
      {0.125, 0.05, AO_FIXED, 1, 6 + 15},
      {0.03, 0, AO_RANDOM, 1, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " " << c.bar << " " << c.type);
    const CAsDiamondInt gen = DiamondGen(0.0625, c.bar, c.type);
    const CGLine line(CVec(-0.3, 0.1, 0), CVec(-0.3 + c.length, 0.1, 0));
    Recorder rec;
    EXPECT_EQ(RunOnFineDevice(&CAsDiamondIntLiner, line, gen, rec), c.draws);
    EXPECT_EQ(rec.Count("GradientFill"), c.bar > 0 ? 1u : 0u);
    const auto placed = Diamonds(rec);
    ASSERT_EQ(placed.size(), c.diamonds);
    if (c.diamonds == 1) {
      EXPECT_NEAR(placed[0].centre.x, -0.3 + c.length / 2, 2e-4);
      EXPECT_NEAR(placed[0].centre.y, 0.1, 2e-4);
    }
  }

  // Ten sizes long: the first diamond half a size from the start, the others
  // L / 9 apart.
  const CAsDiamondInt gen = DiamondGen(0.0625, 0, AO_FIXED);
  const CGLine line(CVec(-0.3, 0.1, 0), CVec(0.325, 0.1, 0));
  Recorder rec;
  RunOnFineDevice(&CAsDiamondIntLiner, line, gen, rec);
  const auto placed = Diamonds(rec);
  ASSERT_EQ(placed.size(), 9u);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_NEAR(placed[i].centre.x, -0.3 + 0.03125 + i * 0.625 / 9, 2e-4) << i;
  }
}

TEST(DiamondIntLiner, TheBarIsAGradientLineFromLineTopToLineBottomUnderTheDiamonds) {
  const CAsDiamondInt gen = DiamondGen(0.05, 0.1, AO_FIXED);
  const CTolvanePalette pal = MakePalette(0.4);
  SeedRandom(9);
  const CColor top = pal.GetIndexedColor(7);
  const CColor bottom = pal.GetIndexedColor(6);
  const CGLine line(CVec(-0.2, 0, 0), CVec(0.2, 0.1, 0));
  Recorder bar;
  DrawGradientLine(&bar.dest, line, 0.1, top, bottom, kDevice);

  SeedRandom(9);
  CTolvanePalette drawPal = pal;
  Recorder rec;
  CAsDiamondIntLiner(&rec.dest, &line, &drawPal, &kDevice, &gen);
  const std::string log = rec.dc.Log();
  ASSERT_FALSE(bar.dc.Log().empty());
  EXPECT_EQ(log.substr(0, bar.dc.Log().size()), bar.dc.Log());
  EXPECT_EQ(Triangles(rec).size(), 4u * 7);
}

TEST(DiamondInt, FollowsFormTurnsDiamondsWithLinesAndEllipses) {
  const double fixed = 0.3;
  const CAsDiamondInt gen = DiamondGen(0.05, 0, AO_FOLLOWS_FORM, fixed);

  // Along a slanted line: the line's direction plus the fixed angle.
  const CGLine line(CVec(-0.3, -0.2, 0), CVec(0.3, 0.25, 0));
  Recorder onLine;
  RunOnFineDevice(&CAsDiamondIntLiner, line, gen, onLine);
  const auto alongLine = Diamonds(onLine);
  ASSERT_GT(alongLine.size(), 3u);
  for (const Placed& p : alongLine) EXPECT_LT(AngleGap(p.angle, std::atan2(0.45, 0.6) + fixed), 0.01);

  // Around a large ellipse: the angle about the ellipse plus the fixed angle;
  // n = pi (rx + ry) / size diamonds.
  const CGEllipse ellipse(CVec(0.05, 0, 0), 0.3, 0.2);
  Recorder onEllipse;
  const std::uint64_t draws = RunOnFineDevice(&CAsDiamondIntEllipser, ellipse, gen, onEllipse);
  const auto around = Diamonds(onEllipse);
  ASSERT_EQ(around.size(), 31u);
  EXPECT_EQ(draws, 31u * 15);
  for (std::size_t i = 0; i < around.size(); ++i) {
    const double a = g_TwoPi * i / 31;
    EXPECT_NEAR(around[i].centre.x, 0.05 + 0.3 * std::cos(a), 2e-4);
    EXPECT_NEAR(around[i].centre.y, 0.2 * std::sin(a), 2e-4);
    EXPECT_LT(AngleGap(around[i].angle, a + fixed), 0.01) << i;
  }

  // Points and shape centres: the fixed angle alone.
  const CGPoint point(CVec(0.1, 0.1, 0));
  const CShape tri = CShape::CShapeRegularPolygon(CVec(-0.1, 0.05, 0), 0.2, 3, 0);
  for (const auto& [cb, prim] : {std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsDiamondIntPointer, &point},
                                 std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsDiamondIntFiller, &tri}}) {
    Recorder rec;
    EXPECT_EQ(RunOnFineDevice(cb, *prim, gen, rec), 15u);
    const auto one = Diamonds(rec);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_LT(AngleGap(one[0].angle, fixed), 0.01);
  }
  Recorder centre;
  RunOnFineDevice(&CAsDiamondIntFiller, tri, gen, centre);
  EXPECT_NEAR(Diamonds(centre)[0].centre.x, tri.GetPcog().x, 2e-4);
  EXPECT_NEAR(Diamonds(centre)[0].centre.y, tri.GetPcog().y, 2e-4);
}

TEST(DiamondIntEllipser, OneFiveOrARingBySize) {
  // Size 0.08: h = 0.04.
  const CAsDiamondInt gen = DiamondGen(0.08, 0, AO_FOLLOWS_FORM, 0);
  struct Case {
    double rx, ry;
    std::size_t diamonds;
  };
  // Both radii below h; both below 4h; one radius at 4h or more: the ring,
  // pi (0.2 + 0.1) / 0.08 = 11.78 diamonds.
  for (const Case& c : {Case{0.039, 0.03, 1}, Case{0.05, 0.03, 5}, Case{0.159, 0.159, 5}, Case{0.2, 0.1, 11},
                        Case{0.16, 0.01, 6}}) {
    SCOPED_TRACE(testing::Message() << c.rx << " " << c.ry);
    const CGEllipse ellipse(CVec(0.1, -0.1, 0), c.rx, c.ry);
    Recorder rec;
    EXPECT_EQ(RunOnFineDevice(&CAsDiamondIntEllipser, ellipse, gen, rec), 15 * c.diamonds);
    EXPECT_EQ(Diamonds(rec).size(), c.diamonds);
  }

  // The five: top, bottom, left, right, centre, turned by -pi/2, pi, pi/2, 0
  // and 0 when they follow the form.
  const CGEllipse ellipse(CVec(0.1, -0.1, 0), 0.1, 0.06);
  Recorder rec;
  RunOnFineDevice(&CAsDiamondIntEllipser, ellipse, gen, rec);
  const auto five = Diamonds(rec);
  ASSERT_EQ(five.size(), 5u);
  const double want[5][3] = {
      {0.1, -0.04, -g_HalfPi}, {0.1, -0.16, g_Pi}, {0.0, -0.1, g_HalfPi}, {0.2, -0.1, 0}, {0.1, -0.1, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(five[i].centre.x, want[i][0], 2e-4) << i;
    EXPECT_NEAR(five[i].centre.y, want[i][1], 2e-4) << i;
    EXPECT_LT(AngleGap(five[i].angle, want[i][2]), 0.01) << i;
  }
}

TEST(DiamondIntOutliner, EveryEdgeIsALineAndTheCentreGetsOneDiamond) {
  const CAsDiamondInt gen = DiamondGen(0.08, 0.02, AO_FIXED);
  // A square of side 0.4: each edge five sizes long, four diamonds each.
  static const double kXy[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  const CShape square = CShape::CShapeFromVex(kXy, 4, nullptr);
  Recorder rec;
  EXPECT_EQ(RunOnFineDevice(&CAsDiamondIntOutliner, square, gen, rec), 4u * (6 + 4 * 15));
  EXPECT_EQ(rec.Count("GradientFill"), 4u);
  EXPECT_EQ(Diamonds(rec).size(), 16u);

  Recorder centre;
  EXPECT_EQ(RunOnFineDevice(&CAsDiamondIntFiller, square, gen, centre), 15u);
  ASSERT_EQ(Diamonds(centre).size(), 1u);
  EXPECT_NEAR(Diamonds(centre)[0].centre.x, 0, 2e-4);

  // A repeated point gives an edge of length 0: its bar paints nothing and
  // one diamond stands on the point; nothing is refused.
  static const double kDup[4][2] = {{-0.2, -0.2}, {-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}};
  const CShape withDup = CShape::CShapeFromVex(kDup, 4, nullptr);
  g_Logger.ResetForTest();
  Recorder dup;
  RunOnFineDevice(&CAsDiamondIntOutliner, withDup, gen, dup);
  EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
  EXPECT_NEAR(Diamonds(dup)[0].centre.x, -0.2, 2e-4);
  EXPECT_NEAR(Diamonds(dup)[0].centre.y, -0.2, 2e-4);
}

TEST(DiamondInt, AbortStopsRowsRingsAndEdges) {
  const CAsDiamondInt gen = DiamondGen(0.02, 0, AO_FIXED);
  const CGLine line(CVec(-0.4, 0, 0), CVec(0.4, 0, 0));
  const CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.3);
  static const double kXy[3][2] = {{-0.3, -0.3}, {0.3, -0.3}, {0, 0.3}};
  const CShape tri = CShape::CShapeFromVex(kXy, 3, nullptr);
  for (const auto& [cb, prim] : {std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsDiamondIntLiner, &line},
                                 std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsDiamondIntEllipser, &ellipse},
                                 std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsDiamondIntOutliner, &tri}}) {
    Recorder rec;
    g_bAbort = true;
    RunOnFineDevice(cb, *prim, gen, rec);
    g_bAbort = false;
    EXPECT_EQ(Diamonds(rec).size(), 1u) << prim->GetTypeName();
  }
}

TEST(DiamondInt, CallbacksRefuseAMissingOrForeignGenerator) {
  static const double kXy[3][2] = {{-0.3, -0.3}, {0.3, -0.3}, {0, 0.3}};
  const CShape tri = CShape::CShapeFromVex(kXy, 3, nullptr);
  CBreakupInt other;
  ExpectCallbacksRefuse(tri, other,
                        {{&CAsDiamondIntOutliner, "Bad pointer in CAsDiamondIntOutliner()"},
                         {&CAsDiamondIntFiller, "Bad pointer in CAsDiamondIntFiller()"},
                         {&CAsDiamondIntLiner, "Bad pointer in CAsDiamondIntLiner()"},
                         {&CAsDiamondIntPointer, "Bad pointer in CAsDiamondIntPointer()"},
                         {&CAsDiamondIntEllipser, "Bad pointer in CAsDiamondIntEllipser()"}});
}

TEST(DiamondInt, PresetSizeGoesThroughTheGuardAndBadAngleTypesTurnByZero) {
  struct Case {
    const char* size;
    double want;
  };
  // What the dialog and Randomize make loads unchanged; 0, negative and sizes
  // past the dialog's range are brought to the guard's bounds; not a number
  // reads as the default.
  const double top = 0.08;
  for (const Case& c : {Case{"0.020000000000", 0.02}, Case{"0.079999", 0.079999}, Case{"0.08", 0.08},
                        Case{"0.5", top}, Case{"0.019", 0.02}, Case{"0", 0.02}, Case{"-1", 0.02},
                        Case{"1e-300", 0.02}, Case{"nan", 0.05}, Case{"1e300", top}}) {
    SCOPED_TRACE(c.size);
    auto gen = LoadGen(5, std::string("m_DiaSize=") + c.size + "\nm_BarWidth=0.01\nm_FixedAngle=0\nm_eAngType=2\n");
    EXPECT_DOUBLE_EQ(static_cast<const CAsDiamondInt&>(*gen).GetDiaSize(), c.want);
    const CGLine line(CVec(-0.45, -0.45, 0), CVec(0.45, 0.45, 0));
    Recorder rec;
    // At most 127 diamonds on a line of length 1.27.
    EXPECT_LE(RunOnFineDevice(&CAsDiamondIntLiner, line, *gen, rec), 6u + 127 * 15);
  }

  // An angle type no dialog gives reads as the default, fixed, with a note.
  LogCapture log;
  auto gen = LoadGen(5, "m_DiaSize=0.05\nm_BarWidth=0\nm_FixedAngle=nan\nm_eAngType=9\n");
  EXPECT_TRUE(log.Has("Preset value m_eAngType=9 taken as 2"));
  g_Logger.ResetForTest();
  const CGPoint point(CVec(0, 0, 0));
  Recorder rec;
  EXPECT_EQ(RunOnFineDevice(&CAsDiamondIntPointer, point, *gen, rec), 15u);
  EXPECT_FALSE(g_Logger.IsErrorPending());
  ASSERT_EQ(Diamonds(rec).size(), 1u);
  EXPECT_NEAR(Diamonds(rec)[0].angle, 0, 1e-3);
  g_Logger.ResetForTest();
  Messages().Clear();
}

TEST(DiamondInt, PictureOfTheFixedFormIsPinned) {
  CAsDiamondInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 7238386139340717231ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 3480931511152500625ull);
}

TEST(DiamondInt, RecordedCallsOfEachCallbackArePinned) {
  const CAsDiamondInt gen = DiamondGen(0.05, 0.05, AO_RANDOM);
  const FixedPrims prims;
  // Random angles: one draw per diamond before its fifteen colour draws.
  // The pentagon's edges carry three diamonds on a bar each (5 x (6 + 3 x
  // 16)), the line fourteen, the ellipse a ring of fifteen.
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAsDiamondIntOutliner, &prims.pentagon, 270, 315, 16572989495777851881ull},
      {"Filler", &CAsDiamondIntFiller, &prims.pentagon, 16, 20, 11479400884062852335ull},
      {"Liner", &CAsDiamondIntLiner, &prims.line, 230, 283, 7566539951468908346ull},
      {"Pointer", &CAsDiamondIntPointer, &prims.point, 16, 20, 149373431258955633ull},
      {"Ellipser", &CAsDiamondIntEllipser, &prims.ellipse, 240, 300, 18297102419549673077ull},
  });
}
