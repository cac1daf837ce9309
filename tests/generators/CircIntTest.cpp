#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestKit.h"
#include "generators/interps/CircInt.h"
#include "generators/interps/CloudsInt.h"
#include "foundation/AppServices.h"
#include "render/PrimTestSupport.h"

using namespace interp_test;

namespace {

CAsCircInt CircGen(double radius, OutFill mode) {
  CAsCircInt gen;
  gen.SetRadius(radius);
  gen.SetOutFill(mode);
  return gen;
}

// The centres of the recorded ellipses in device pixels, doubled (box sums).
std::vector<std::pair<long long, long long>> Centres2(const Recorder& rec) {
  std::vector<std::pair<long long, long long>> out;
  for (const DcCall& c : rec.Named("Ellipse")) out.push_back({c.args[0] + c.args[2], c.args[1] + c.args[3]});
  return out;
}

// What each recorded ellipse was: "outline" in the pen's colour (hollow
// brush) or "fill" in the brush's colour (null pen).
using Stroke = std::pair<std::string, long long>;
std::vector<Stroke> Strokes(const Recorder& rec) {
  std::vector<Stroke> out;
  long long pen = -1;
  long long brush = -1;
  for (const DcCall& c : rec.dc.Calls()) {
    if (c.name == "Pen") pen = c.args[0];
    if (c.name == "NullPen") pen = -1;
    if (c.name == "Brush") brush = c.args[0];
    if (c.name == "HollowBrush" || c.name == "NullBrush") brush = -1;
    if (c.name == "Ellipse") out.push_back(brush >= 0 ? Stroke{"fill", brush} : Stroke{"outline", pen});
  }
  return out;
}

}  // namespace

TEST(CircInt, DefaultsPartsCallbacksAndKeywords) {
  CAsCircInt gen;
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.00505);
  EXPECT_DOUBLE_EQ(gen.GetRadius(), 0.0275);
  EXPECT_EQ(gen.GetCircsPerCirc(), 6u);
  EXPECT_EQ(gen.GetOutFill(), OF_OUTLINED);
  EXPECT_EQ(gen.GetIntId(), 2);

  const char* parts[] = {"Background", "Color 1", "Color 2", "Color 3", "Color 4", "Color 5", "Color 6"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 7u);
  for (unsigned i = 0; i < 7; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "circle , circles , circular , disk , disks ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsCircIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CAsCircIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsCircIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsCircIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(CircInt, SettersClampAndOutFillRefusesNone) {
  CAsCircInt gen;
  struct Case {
    double value;
    unsigned count;
    double width, radius;
    unsigned circles;
  };
  for (const Case& c : {Case{-1, 0, 0.0001, 0.005, 1}, Case{0.008, 7, 0.008, 0.008, 7},
                        Case{0.03, 13, 0.01, 0.03, 12}, Case{1, 4294967295u, 0.01, 0.05, 12}}) {
    gen.SetLineWidth(c.value);
    gen.SetRadius(c.value);
    gen.SetCircsPerCirc(c.count);
    EXPECT_DOUBLE_EQ(gen.GetLineWidth(), c.width);
    EXPECT_DOUBLE_EQ(gen.GetRadius(), c.radius);
    EXPECT_EQ(gen.GetCircsPerCirc(), c.circles);
  }
  gen.SetOutFill(OF_RANDOM);
  gen.SetOutFill(OF_NONE);
  EXPECT_EQ(gen.GetOutFill(), OF_RANDOM);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"CAsCircInt::SetOutFill error: 0"}));
  gen.SetOutFill(static_cast<OutFill>(7));
  EXPECT_EQ(gen.GetOutFill(), 7);
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(CircInt, PresetLinesInTheirOrderBackAndGuarded) {
  CAsCircInt gen = CircGen(0.02, OF_OUTLINED_AND_FILLED);
  gen.SetCircsPerCirc(9);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_LineWidth=          0.005050000000\n"
            "m_Radius=          0.020000000000\n"
            "m_iCircsPerCirc=9\n"
            "m_OutFill=3\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(2, text)), text);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);

  // The radius divides every length into circles, the count makes circles:
  // values past what the dialog and Randomize give take the defaults, with a
  // line in the log.
  struct Case {
    const char* radius;
    const char* count;
    double guardedRadius;
    unsigned guardedCount;
    bool radiusLogged;
  };
  for (const Case& c : {Case{"0", "0", 0.0275, 0, true}, Case{"-1", "4294967295", 0.0275, 6, true},
                        Case{"nan", "13", 0.0275, 6, true}, Case{"1e300", "1000", 0.0275, 6, true},
                        Case{"0.0049", "12", 0.0275, 12, true}, Case{"0.005", "12", 0.005, 12, false},
                        Case{"0.05", "1", 0.05, 1, false}, Case{"0.0501", "1", 0.0275, 1, true}}) {
    SCOPED_TRACE(c.radius);
    LogCapture log;
    const std::string hostile = std::string("m_LineWidth=0.005\nm_Radius=") + c.radius +
                                "\nm_iCircsPerCirc=" + c.count + "\nm_OutFill=0\n";
    auto loaded = LoadGen(2, hostile);
    const auto& circ = dynamic_cast<const CAsCircInt&>(*loaded);
    EXPECT_DOUBLE_EQ(circ.GetRadius(), c.guardedRadius);
    EXPECT_EQ(circ.GetCircsPerCirc(), c.guardedCount);
    // "None", which no choice gives, reads as the default.
    EXPECT_EQ(circ.GetOutFill(), OF_OUTLINED);
    EXPECT_EQ(log.Has("Preset value m_Radius="), c.radiusLogged);
    EXPECT_TRUE(log.Has("Preset value m_OutFill=0 taken as 1"));
  }
}

TEST(CircInt, RandomizeDrawsEachMemberInOrderAndNeverOutlinesOnly) {
  struct Case {
    int outFillRaw;
    OutFill expected;
  };
  for (const Case& c : {Case{0, OF_FILLED}, Case{10922, OF_FILLED}, Case{10923, OF_OUTLINED_AND_FILLED},
                        Case{21845, OF_RANDOM}, Case{32767, OF_RANDOM}}) {
    CAsCircInt gen;
    // Width, radius, circles per ellipse, outline-or-fill: no dropped draw.
    RandomTestHooks::QueueRawDraws({0, 32767, 32766, c.outFillRaw});
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 4u);
    EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.00505);
    EXPECT_DOUBLE_EQ(gen.GetRadius(), 0.0275);
    EXPECT_EQ(gen.GetCircsPerCirc(), 12u);
    EXPECT_EQ(gen.GetOutFill(), c.expected) << c.outFillRaw;
  }
}

TEST(CircInt, OneCircleDrawsItsColoursInEveryMode) {
  // Parts 1 and 6 from the index draws; with no colour variation each colour
  // is its palette entry, still three draws each.
  const long long a = Ref(CColor::CColorRGB(1, 2, 254));
  const long long b = Ref(CColor::CColorRGB(6, 12, 249));
  struct Case {
    int mode;
    int modeRaw;  // the random mode's own draw, queued when >= 0
    std::uint64_t draws;
    std::vector<Stroke> strokes;
  };
  const Case cases[] = {
      {OF_OUTLINED, -1, 8, {{"outline", a}}},
      {OF_FILLED, -1, 8, {{"fill", b}}},
      {OF_OUTLINED_AND_FILLED, -1, 8, {{"fill", b}, {"outline", a}}},
      // Modes that no choice gives read as the default, "Outlined".
      {OF_NONE, -1, 8, {{"outline", a}}},
      {9, -1, 8, {{"outline", a}}},
      {OF_RANDOM, 0, 9, {{"outline", a}}},
      {OF_RANDOM, 10000, 9, {{"fill", b}}},
      {OF_RANDOM, 20000, 9, {{"fill", b}, {"outline", a}}},
      {OF_RANDOM, 30000, 9, {{"outline", a}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.modeRaw);
    g_Logger.ResetForTest();
    const std::string text = "m_LineWidth=0.01\nm_Radius=0.05\nm_iCircsPerCirc=1\nm_OutFill=" + std::to_string(c.mode);
    const auto gen = LoadGen(2, text + "\n");
    std::vector<int> raw = {0, 32766, 1, 1, 1, 1, 1, 1};
    if (c.modeRaw >= 0) raw.push_back(c.modeRaw);
    RandomTestHooks::QueueRawDraws(raw);
    CTolvanePalette pal = MakePalette(0);
    Recorder rec;
    const auto& circ = dynamic_cast<const CAsCircInt&>(*gen);
    EXPECT_EQ(DrawsOf([&] { DrawCircInterpCirc(&rec.dest, CVec(0, 0, 0), 0.1, 0.05, pal, kDevice, circ); }),
              c.draws);
    EXPECT_EQ(Strokes(rec), c.strokes);
    EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
    // The ellipse of radii 0.1 x 0.05 about the centre.
    for (const DcCall& e : rec.Named("Ellipse")) EXPECT_EQ(e.args, (std::vector<long long>{40, 55, 60, 45}));
  }
  RandomTestHooks::ClearQueuedDraws();
  g_Logger.ResetForTest();
}

TEST(CircIntLiner, CirclesOneDiameterApartWithTheEndsOnTheLine) {
  // Radius 0.03: one diameter is 6 px. Filled circles, one ellipse each;
  // centres are given doubled, in device pixels.
  const CAsCircInt gen = CircGen(0.03, OF_FILLED);
  struct Case {
    double length;
    std::vector<std::pair<long long, long long>> centres2;
  };
  const Case cases[] = {
      {0.0299, {}},                  // below half a diameter
      {0.03, {{100, 100}}},          // half a diameter goes up to one circle, at the midpoint
      {0.0899, {{100, 100}}},        // just below one and a half
      {0.24, {{76, 100}, {92, 100}, {108, 100}, {124, 100}}},  // 4 diameters: t = 0, 1/3, 2/3, 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    CTolvanePalette pal = MakePalette(0);
    const CGLine line(CVec(-c.length / 2, 0, 0), CVec(c.length / 2, 0, 0));
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { CAsCircIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 8 * c.centres2.size());
    EXPECT_EQ(Centres2(rec), c.centres2);
  }
}

TEST(CircInt, OutlinesPointsAndEllipses) {
  CAsCircInt gen = CircGen(0.03, OF_OUTLINED);
  gen.SetCircsPerCirc(3);
  CTolvanePalette pal = MakePalette(0);

  // A square of side 0.24 is 16 diameters round: 16 circles from its first
  // corner, evenly spaced, none again at the end.
  static const double kSquare[4][2] = {{-0.12, -0.12}, {0.12, -0.12}, {0.12, 0.12}, {-0.12, 0.12}};
  const CShape square = CShape::CShapeFromVex(kSquare, 4, nullptr);
  Recorder round;
  EXPECT_EQ(DrawsOf([&] { CAsCircIntOutliner(&round.dest, &square, &pal, &kDevice, &gen); }), 16u * 8);
  const auto centres = Centres2(round);
  ASSERT_EQ(centres.size(), 16u);
  EXPECT_EQ(centres[0], (std::pair<long long, long long>{76, 124}));
  EXPECT_EQ(centres[4], (std::pair<long long, long long>{124, 124}));
  EXPECT_EQ(centres[8], (std::pair<long long, long long>{124, 76}));

  // A small triangle about one diameter round: one circle at the centre of
  // its extents; a smaller one: none.
  static const double kSmall[3][2] = {{0.2, 0.2}, {0.21, 0.2}, {0.2, 0.22}};
  const CShape small = CShape::CShapeFromVex(kSmall, 3, nullptr);
  Recorder one;
  CAsCircIntOutliner(&one.dest, &small, &pal, &kDevice, &gen);
  EXPECT_EQ(Centres2(one), (std::vector<std::pair<long long, long long>>{{140, 56}}));
  static const double kTiny[3][2] = {{0.2, 0.2}, {0.205, 0.2}, {0.2, 0.205}};  // 0.28 diameters
  const CShape tiny = CShape::CShapeFromVex(kTiny, 3, nullptr);
  Recorder none;
  EXPECT_EQ(DrawsOf([&] { CAsCircIntOutliner(&none.dest, &tiny, &pal, &kDevice, &gen); }), 0u);
  EXPECT_TRUE(none.dc.Calls().empty());

  // A point: one circle of the radius.
  const CGPoint point(CVec(0.1, 0.2, 0));
  Recorder dot;
  EXPECT_EQ(DrawsOf([&] { CAsCircIntPointer(&dot.dest, &point, &pal, &kDevice, &gen); }), 8u);
  EXPECT_EQ(dot.Named("Ellipse").at(0).args, (std::vector<long long>{57, 33, 63, 27}));

  // An ellipse: three true circles of the mean radius and smaller, the
  // largest first; one circle when the count is 1, none when a preset gives 0.
  const CGEllipse ellipse(CVec(0, 0, 0), 0.2, 0.1);
  Recorder rings;
  EXPECT_EQ(DrawsOf([&] { CAsCircIntEllipser(&rings.dest, &ellipse, &pal, &kDevice, &gen); }), 3u * 8);
  std::vector<std::vector<long long>> boxes;
  for (const DcCall& c : rings.Named("Ellipse")) boxes.push_back(c.args);
  EXPECT_EQ(boxes, (std::vector<std::vector<long long>>{{35, 65, 65, 35}, {40, 60, 60, 40}, {45, 55, 55, 45}}));
  gen.SetCircsPerCirc(1);
  Recorder single;
  CAsCircIntEllipser(&single.dest, &ellipse, &pal, &kDevice, &gen);
  EXPECT_EQ(single.Named("Ellipse").at(0).args, (std::vector<long long>{35, 65, 65, 35}));
  auto zero = LoadGen(2, "m_LineWidth=0.01\nm_Radius=0.05\nm_iCircsPerCirc=0\nm_OutFill=1\n");
  Recorder empty;
  EXPECT_EQ(DrawsOf([&] { CAsCircIntEllipser(&empty.dest, &ellipse, &pal, &kDevice, zero.get()); }), 0u);
  EXPECT_TRUE(empty.dc.Calls().empty());
}

TEST(CircInt, ChainsStopAfterTheCircleDuringWhichTheDrawingIsStopped) {
  const CAsCircInt gen = CircGen(0.01, OF_FILLED);
  CTolvanePalette pal = MakePalette(0);
  const CGLine line(CVec(-0.3, 0, 0), CVec(0.3, 0, 0));
  const CShape square = CShape::CShapeRegularPolygon(CVec(0, 0, 0), 0.2, 4, 0);
  g_bAbort = true;
  Recorder a;
  CAsCircIntLiner(&a.dest, &line, &pal, &kDevice, &gen);
  Recorder b;
  CAsCircIntOutliner(&b.dest, &square, &pal, &kDevice, &gen);
  g_bAbort = false;
  EXPECT_EQ(a.Count("Ellipse"), 1u);
  EXPECT_EQ(b.Count("Ellipse"), 1u);
}

TEST(CircInt, ChainsStayBoundedForTheSmallestRadiusAPresetGives) {
  // The smallest radius a preset keeps is the dialog's 0.005: a line across
  // the square is 100 diameters long.
  auto gen = LoadGen(2, "m_LineWidth=0.01\nm_Radius=0.005\nm_iCircsPerCirc=1\nm_OutFill=2\n");
  CTolvanePalette pal = MakePalette(0);
  const CGLine line(CVec(-0.5, 0, 0), CVec(0.5, 0, 0));
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CAsCircIntLiner(&rec.dest, &line, &pal, &kDevice, gen.get()); }), 100u * 8);
  // A line far beyond the square is cut to the most circles a chain takes.
  const CGLine huge(CVec(-1e9, 0, 0), CVec(1e9, 0, 0));
  Recorder far;
  EXPECT_EQ(DrawsOf([&] { CAsCircIntLiner(&far.dest, &huge, &pal, &kDevice, gen.get()); }),
            8ull * CAsCircInt::kMaxCirclesPerChain);
  g_Logger.ResetForTest();
}

TEST(CircInt, CallbacksRefuseAMissingOrForeignGenerator) {
  static const double kTri[3][2] = {{0, 0}, {0.2, 0}, {0, 0.2}};
  const CShape tri = CShape::CShapeFromVex(kTri, 3, nullptr);
  CCloudsInt other;
  ExpectCallbacksRefuse(tri, other,
                        {{&CAsCircIntOutliner, "Bad pointer in CAsCircIntOutliner()"},
                         {&CAsCircIntLiner, "Bad pointer in CAsCircIntLiner()"},
                         {&CAsCircIntPointer, "Bad pointer in CAsCircIntPointer()"},
                         {&CAsCircIntEllipser, "Bad pointer in CAsCircIntEllipser()"}});
}

TEST(CircInt, PictureOfTheFixedFormIsPinned) {
  CAsCircInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 8042457111590110849ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 9919421172325533868ull);
}

TEST(CircInt, RecordedCallsOfEachCallbackArePinned) {
  CAsCircInt gen = CircGen(0.02, OF_RANDOM);
  gen.SetCircsPerCirc(4);
  const FixedPrims prims;
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAsCircIntOutliner, &prims.pentagon, 261, 190, 7570553869923498162ull},
      {"Liner", &CAsCircIntLiner, &prims.line, 171, 115, 7921710488454875125ull},
      {"Pointer", &CAsCircIntPointer, &prims.point, 9, 5, 3533574779491585645ull},
      {"Ellipser", &CAsCircIntEllipser, &prims.ellipse, 36, 20, 5044667865096779917ull},
  });
}
