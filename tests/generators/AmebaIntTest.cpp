#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/AmebaInt.h"
#include "generators/interps/BreakupInt.h"

using namespace interp_test;

namespace {

// A square of side 0.4 about the origin, running counter-clockwise (y up).
CShape Square(bool clockwise) {
  static const double kCcw[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  static const double kCw[4][2] = {{-0.2, -0.2}, {-0.2, 0.2}, {0.2, 0.2}, {0.2, -0.2}};
  return CShape::CShapeFromVex(clockwise ? kCw : kCcw, 4, nullptr);
}

// The tips of the twigs: the second end of every device line but the branch.
std::vector<std::pair<long long, long long>> TwigTips(const Recorder& rec) {
  std::vector<std::pair<long long, long long>> out;
  for (const DcCall& c : rec.Named("Line")) out.emplace_back(c.args[2], c.args[3]);
  return out;
}

}  // namespace

TEST(AmebaInt, DefaultsPartsCallbacksAndKeywords) {
  CAmebaInt gen;
  EXPECT_DOUBLE_EQ(gen.GetDotSize(), 0.025);
  EXPECT_DOUBLE_EQ(gen.GetTwigLength(), 0.0255);
  EXPECT_DOUBLE_EQ(gen.GetTwigWidth(), 0.0055);
  EXPECT_DOUBLE_EQ(gen.GetBranchWidth(), 0.0055);
  EXPECT_DOUBLE_EQ(gen.GetTwigDensity(), 50.5);
  EXPECT_DOUBLE_EQ(gen.GetAmebaVar(), 0.5);
  EXPECT_EQ(gen.GetIntId(), 30);
  const char* parts[] = {"Background", "Dot Col 1",  "Dot Col 2",  "Dot Col 3",
                         "Twig Col 1", "Twig Col 2", "Twig Col 3", "BranchCol"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 8u);
  for (unsigned i = 0; i < 8; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " points, dots, lines, points and lines, disk, disks, ");
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAmebaIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CAmebaIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAmebaIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAmebaIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(AmebaInt, SettersClamp) {
  CAmebaInt gen;
  for (double v : {-1.0, 1e9}) {
    gen.SetDotSize(v);
    gen.SetTwigLength(v);
    gen.SetTwigWidth(v);
    gen.SetBranchWidth(v);
    gen.SetTwigDensity(v);
    gen.SetAmebaVar(v);
    const bool low = v < 0;
    EXPECT_DOUBLE_EQ(gen.GetDotSize(), low ? 0 : 0.05);
    EXPECT_DOUBLE_EQ(gen.GetTwigLength(), low ? 0.001 : 0.05);
    EXPECT_DOUBLE_EQ(gen.GetTwigWidth(), low ? 0.001 : 0.01);
    EXPECT_DOUBLE_EQ(gen.GetBranchWidth(), low ? 0.001 : 0.01);
    EXPECT_DOUBLE_EQ(gen.GetTwigDensity(), low ? 1 : 100);
    EXPECT_DOUBLE_EQ(gen.GetAmebaVar(), low ? 0 : 1);
  }
}

TEST(AmebaInt, RandomizeDrawsEachMemberInOrder) {
  CAmebaInt gen;
  struct Case {
    int coin;
    double branch;
  };
  for (const Case& c : {Case{32766, 0.0055}, Case{0, 0}}) {
    RandomTestHooks::QueueRawDraws({5, 32767, 0, 32767, c.coin, 0, 32767});
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 7u);
    EXPECT_DOUBLE_EQ(gen.GetDotSize(), 0.0125);
    EXPECT_DOUBLE_EQ(gen.GetTwigLength(), 0.0255);
    EXPECT_DOUBLE_EQ(gen.GetTwigWidth(), 0.01);
    EXPECT_DOUBLE_EQ(gen.GetBranchWidth(), c.branch);
    EXPECT_DOUBLE_EQ(gen.GetTwigDensity(), 1);
    EXPECT_DOUBLE_EQ(gen.GetAmebaVar(), 1.0 / 3);
  }
  // A branch width of 0 survives the preset round trip.
  EXPECT_EQ(PresetTextOf(*LoadGen(30, PresetTextOf(gen))), PresetTextOf(gen));
}

TEST(AmebaInt, PresetLinesAndAbsurdValues) {
  CAmebaInt gen;
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_DotSize=          0.025000000000\n"
            "m_TwigLength=    0.025500000000000002\n"
            "m_TwigWidth=          0.005500000000\n"
            "m_BranchWidth=          0.005500000000\n"
            "m_TwigDensity=         50.500000000000\n"
            "m_AmebaVar=          0.500000000000\n");
  auto loaded = LoadGen(30, "m_DotSize=-1\nm_TwigLength=1e300\nm_TwigDensity=1e300\nm_AmebaVar=7\n");
  const auto& g = static_cast<const CAmebaInt&>(*loaded);
  EXPECT_DOUBLE_EQ(g.GetDotSize(), 0);
  EXPECT_DOUBLE_EQ(g.GetTwigLength(), 0.05);
  EXPECT_DOUBLE_EQ(g.GetTwigDensity(), 100);
  EXPECT_DOUBLE_EQ(g.GetAmebaVar(), 1);
}

TEST(CAmebaIntLiner, TwigsAlternateSidesAndShortLinesDrawNothing) {
  CAmebaInt gen;
  gen.SetAmebaVar(0);
  gen.SetTwigDensity(10);
  gen.SetTwigLength(0.05);
  CTolvanePalette pal = MakePalette(0);
  // Length 0.5 x density 10: 5 twigs, 5 px long, at right angles.
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  Recorder rec;
  // Branch colour 3, then per twig 18 colour draws and 4 twig draws.
  EXPECT_EQ(DrawsOf([&] { CAmebaIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 3u + 5u * 22u);
  const auto lines = rec.Named("Line");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].args, (std::vector<long long>{25, 50, 75, 50}));  // the branch
  const auto tips = TwigTips(rec);
  EXPECT_EQ(tips[1], std::make_pair(24LL, 55LL));  // i = 0: below the line (device y down)
  EXPECT_EQ(tips[2], std::make_pair(37LL, 45LL));  // i = 1: above
  // Each dot is filled, then rimmed in the twig colour.
  EXPECT_EQ(rec.Count("Ellipse"), 2u * 5u);

  // No dots: one draw fewer a twig; no branch (only a preset or Randomize
  // gives a width of 0): no branch colour.
  auto noBranch = LoadGen(30, "m_DotSize=0\nm_BranchWidth=0\nm_TwigDensity=10\nm_AmebaVar=0\n");
  Recorder bare;
  EXPECT_EQ(DrawsOf([&] { CAmebaIntLiner(&bare.dest, &line, &pal, &kDevice, noBranch.get()); }), 5u * 21u);
  EXPECT_EQ(bare.Count("Line"), 5u);
  EXPECT_EQ(bare.Count("Ellipse"), 0u);

  // Shorter than 2 / density: nothing, not even the branch.
  CGLine shortLine(CVec(0, 0, 0), CVec(0.19, 0, 0));
  Recorder none;
  EXPECT_EQ(DrawsOf([&] { CAmebaIntLiner(&none.dest, &shortLine, &pal, &kDevice, &gen); }), 0u);
  EXPECT_TRUE(none.dc.Calls().empty());
}

TEST(CAmebaIntOutliner, TwigsStandOnTheRightOfTheOutlinesDirection) {
  CAmebaInt gen;
  gen.SetAmebaVar(0);
  gen.SetTwigDensity(1);  // 1.6 x 1 + 1: two twigs, at t = 0 and 0.5
  gen.SetTwigLength(0.05);
  CTolvanePalette pal = MakePalette(0);
  struct Case {
    bool clockwise;
    std::pair<long long, long long> firstTip;
  };
  // From (-0.2, -0.2) counter-clockwise the first edge runs right: its twig
  // points down, out of the square; clockwise the first edge runs up and its
  // twig points right, into the square.
  for (const Case& c : {Case{false, {29, 75}}, Case{true, {35, 70}}}) {
    SCOPED_TRACE(c.clockwise);
    const CShape sq = Square(c.clockwise);
    Recorder rec;
    // Four branch edges (3 draws each), two twigs (22 each).
    EXPECT_EQ(DrawsOf([&] { CAmebaIntOutliner(&rec.dest, &sq, &pal, &kDevice, &gen); }), 12u + 2u * 22u);
    const auto tips = TwigTips(rec);
    ASSERT_EQ(tips.size(), 6u);
    EXPECT_EQ(tips[4], c.firstTip);
  }
  // Even a tiny outline gets its one twig.
  gen.SetBranchWidth(0.001);
  const double kTiny[3][2] = {{0, 0}, {0.001, 0}, {0, 0.001}};
  const CShape tiny = CShape::CShapeFromVex(kTiny, 3, nullptr);
  Recorder rec;
  CAmebaIntOutliner(&rec.dest, &tiny, &pal, &kDevice, &gen);
  EXPECT_EQ(rec.Count("Line"), 3u + 1u);
}

TEST(CAmebaIntPointer, AStarOfFivePlusATenthOfTheDensityTwigs) {
  CAmebaInt gen;
  gen.SetTwigDensity(37);
  CTolvanePalette pal = MakePalette(0);
  CGPoint point(CVec(0, 0, 0));
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CAmebaIntPointer(&rec.dest, &point, &pal, &kDevice, &gen); }), 7u + 8u * 4u);
  EXPECT_EQ(rec.Count("Line"), 8u);
  // One twig colour and one dot colour for the whole star.
  const auto pens = rec.Colours("Pen");
  EXPECT_EQ(pens.front(), Ref(pal.GetIndexedColorNoVar(4)));
  EXPECT_EQ(rec.Colours("Brush").front(), Ref(pal.GetIndexedColorNoVar(1)));
}

TEST(AmebaInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  CBreakupInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAmebaIntOutliner, "Bad pointer in CAmebaIntOutliner()"},
                         {&CAmebaIntLiner, "Bad pointer in CAmebaIntLiner()", &prims.line},
                         {&CAmebaIntPointer, "Bad pointer in CAmebaIntPointer()", &prims.point},
                         {&CAmebaIntEllipser, "Bad pointer in CAmebaIntEllipser()", &prims.ellipse}});
}

TEST(AmebaInt, PicturesAndCallbacksArePinned) {
  CAmebaInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 656798160074247450ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 1180118546418384808ull);
  const FixedPrims prims;
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAmebaIntOutliner, &prims.pentagon, 1335, 795, 10304822753448042852ull},
      {"Liner", &CAmebaIntLiner, &prims.line, 839, 497, 15099083634083805381ull},
      {"Pointer", &CAmebaIntPointer, &prims.point, 47, 130, 8640127420584771137ull},
      {"Ellipser", &CAmebaIntEllipser, &prims.ellipse, 1010, 641, 4745074617473250525ull},
  });
}
