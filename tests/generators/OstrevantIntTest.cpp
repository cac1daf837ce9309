#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/OstrevantInt.h"

using namespace interp_test;

namespace {

// A square of side 0.4 about the origin: device corners 30..70.
CShape OstrevantSquare() {
  static const double kXy[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  return CShape::CShapeFromVex(kXy, 4, nullptr);
}

}  // namespace

TEST(OstrevantInt, DefaultsPartsCallbacksAndKeywords) {
  COstrevantInt gen;
  EXPECT_EQ(gen.GetNumRings(), 7u);
  EXPECT_DOUBLE_EQ(gen.GetShapeLineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetLineLineWidth(), 0.005);
  EXPECT_EQ(gen.GetGradShad(), GS_RECTANGULAR);
  EXPECT_EQ(gen.GetIntId(), 34);

  const char* parts[] = {"Background",   "Outer Shape Color", "Inner Shape Color", "Line Color 1",
                         "Line Color 2", "Shade Color 1",     "Shade Color 2"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 7u);
  for (unsigned i = 0; i < 7; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " some inpterp key words ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), nullptr);
  EXPECT_EQ(interp.GetFiller(), &COstrevantIntFiller);
  EXPECT_EQ(interp.GetLiner(), &COstrevantIntLiner);
  EXPECT_EQ(interp.GetPointer(), &COstrevantIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &COstrevantIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(OstrevantInt, SettersClampAndEnumIsStoredUnchecked) {
  COstrevantInt gen;
  struct Case {
    unsigned rings;
    double width;
    unsigned wantRings;
    double wantWidth;
  };
  for (const Case& c :
       {Case{0, -1, 2, 0}, Case{5, 0.004, 5, 0.004}, Case{13, 0.02, 12, 0.01}, Case{4000000000u, 1e9, 12, 0.01}}) {
    gen.SetNumRings(c.rings);
    gen.SetShapeLineWidth(c.width);
    gen.SetLineLineWidth(c.width);
    EXPECT_EQ(gen.GetNumRings(), c.wantRings);
    EXPECT_DOUBLE_EQ(gen.GetShapeLineWidth(), c.wantWidth);
    EXPECT_DOUBLE_EQ(gen.GetLineLineWidth(), c.wantWidth);
  }
  gen.SetGradShad(static_cast<GradShad>(9));
  EXPECT_EQ(gen.GetGradShad(), 9);
}

TEST(OstrevantInt, PresetLinesInTheirOrderAndBack) {
  COstrevantInt gen;
  gen.SetNumRings(9);
  gen.SetShapeLineWidth(0.0025);
  gen.SetGradShad(GS_DISK);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_ShapeLineWidth=          0.002500000000\n"
            "m_iNumRings=9\n"
            "m_LineLineWidth=          0.005000000000\n"
            "m_eGradShad=1\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(34, text)), text);

  // A null file is left alone both ways.
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
}

TEST(OstrevantInt, RandomizeDrawsEachMemberInOrder) {
  COstrevantInt gen;
  // Dropped draw, rings, shape width, line width, shading.
  RandomTestHooks::QueueRawDraws({123, 0, 16383, 32767, 16383});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 5u);
  EXPECT_EQ(gen.GetNumRings(), 7u);
  EXPECT_DOUBLE_EQ(gen.GetShapeLineWidth(), 0.01 * 16383 / 32767.0);
  EXPECT_DOUBLE_EQ(gen.GetLineLineWidth(), 0.01);
  EXPECT_EQ(gen.GetGradShad(), GS_DISK);

  // The shading draw 1..3 gives random, disk, rectangular.
  struct Case {
    int raw;
    GradShad want;
  };
  for (const Case& c : {Case{0, GS_RANDOM}, Case{16383, GS_DISK}, Case{32766, GS_RECTANGULAR}}) {
    RandomTestHooks::QueueRawDraws({0, 32766, 0, 0, c.raw});
    gen.Randomize();
    EXPECT_EQ(gen.GetGradShad(), c.want) << c.raw;
    EXPECT_EQ(gen.GetNumRings(), 12u);
  }
}

TEST(OstrevantIntFiller, DrawsAndCallsPerShadingAndWidth) {
  struct Case {
    GradShad shading;
    double width;
    int coinRaw;  // the coin of random shading: 0 false (disk), 32766 true
    std::uint64_t draws;
    bool disk;
    std::size_t rings;
  };
  const Case cases[] = {
      {GS_RECTANGULAR, 0.005, -1, 12, false, 7},
      {GS_DISK, 0.005, -1, 12, true, 7},
      {GS_RANDOM, 0.005, 0, 13, true, 7},
      {GS_RANDOM, 0.005, 32766, 13, false, 7},
      {GS_RECTANGULAR, 0, -1, 6, false, 0},
      {GS_RANDOM, 0, 0, 7, true, 0},
      {static_cast<GradShad>(7), 0.005, -1, 12, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shading << " " << c.width << " " << c.coinRaw);
    COstrevantInt gen;
    gen.SetGradShad(c.shading);
    gen.SetShapeLineWidth(c.width);
    Recorder rec;
    CTolvanePalette pal = MakePalette(0);
    CShape sq = OstrevantSquare();
    if (c.coinRaw >= 0) RandomTestHooks::QueueRawDraws({c.coinRaw});
    EXPECT_EQ(DrawsOf([&] { COstrevantIntFiller(&rec.dest, &sq, &pal, &kDevice, &gen); }), c.draws);
    // The gradient is painted inside a clip of the shape; the disk first
    // fills the shape with its rim colour, shade colour 1.
    EXPECT_EQ(rec.Count("ClipToPolygon"), 1u);
    EXPECT_EQ(rec.Count("GradientFill"), 1u);
    EXPECT_EQ(rec.Count("RemoveClip"), 1u);
    EXPECT_EQ(rec.Count("NullPen"), c.disk ? 1u : 0u);
    if (c.disk) {
      EXPECT_EQ(rec.Colours("Brush").front(), Ref(pal.GetIndexedColorNoVar(5)));
    }
    EXPECT_EQ(rec.Count("HollowBrush"), c.rings);
  }
}

TEST(OstrevantIntFiller, RingColoursFollowTheDrawOrderAndShrinkAboutTheCentre) {
  COstrevantInt gen;
  gen.SetGradShad(GS_RANDOM);
  gen.SetNumRings(4);
  const CTolvanePalette pal = MakePalette(0.4);
  // Replay the draws in their stated order: coin, shade 1, shade 2, inner, outer.
  SeedRandom(31);
  const bool rect = GenCoinFlip();
  const CColor shade1 = pal.GetIndexedColor(5);
  pal.GetIndexedColor(6);
  const CColor inner = pal.GetIndexedColor(2);
  const CColor outer = pal.GetIndexedColor(1);
  ASSERT_FALSE(rect);  // seed 31 gives disk shading, whose first fill shows shade 1

  SeedRandom(31);
  Recorder rec;
  CTolvanePalette drawPal = pal;
  CShape sq = OstrevantSquare();
  COstrevantIntFiller(&rec.dest, &sq, &drawPal, &kDevice, &gen);
  EXPECT_EQ(rec.Colours("Brush").front(), Ref(shade1));

  std::vector<long long> ringPens;
  std::vector<std::vector<long long>> ringPolys;
  const auto& calls = rec.dc.Calls();
  for (std::size_t i = 0; i + 2 < calls.size(); ++i) {
    if (calls[i].name == "Pen" && calls[i + 1].name == "HollowBrush" && calls[i + 2].name == "Polygon") {
      ringPens.push_back(calls[i].args[0]);
      ringPolys.push_back(calls[i + 2].args);
    }
  }
  ASSERT_EQ(ringPens.size(), 4u);
  for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(ringPens[i], Ref(BlendColors(inner, outer, i / 4.0))) << i;
  // Rings at 1/4 .. 4/4 of the square about its centre: half sides 5, 10, 15, 20 px.
  EXPECT_EQ(ringPolys[0], (std::vector<long long>{45, 55, 55, 55, 55, 45, 45, 45}));
  EXPECT_EQ(ringPolys[3], (std::vector<long long>{30, 70, 70, 70, 70, 30, 30, 30}));
}

TEST(OstrevantIntLiner, FiftyPiecesGradedAlongTheLine) {
  COstrevantInt gen;
  gen.SetLineLineWidth(0.01);
  const CTolvanePalette pal = MakePalette(0);
  CTolvanePalette drawPal = pal;
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { COstrevantIntLiner(&rec.dest, &line, &drawPal, &kDevice, &gen); }), 6u);
  const auto lines = rec.Named("Line");
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines.front().args, (std::vector<long long>{25, 50, 26, 50}));
  EXPECT_EQ(lines.back().args, (std::vector<long long>{74, 50, 75, 50}));
  const auto pens = rec.Colours("Pen");
  const CColor c3 = pal.GetIndexedColorNoVar(3);
  const CColor c4 = pal.GetIndexedColorNoVar(4);
  // Each piece selects its pen (width 1 px) and the old pen comes back.
  ASSERT_EQ(pens.size(), 100u);
  EXPECT_EQ(pens[0], Ref(BlendColors(c3, c4, 0.01)));
  EXPECT_EQ(pens[98], Ref(BlendColors(c3, c4, 0.99)));
  EXPECT_EQ(rec.Named("Pen")[0].args[1], 1);

  // Width exactly 0: nothing drawn and no draws.
  gen.SetLineLineWidth(0);
  Recorder none;
  EXPECT_EQ(DrawsOf([&] { COstrevantIntLiner(&none.dest, &line, &drawPal, &kDevice, &gen); }), 0u);
  EXPECT_TRUE(none.dc.Calls().empty());
}

TEST(OstrevantInt, PointsAndEllipsesBecomeOutlinesForTheFiller) {
  COstrevantInt gen;
  gen.SetNumRings(2);
  CTolvanePalette pal = MakePalette(0);
  struct Case {
    const char* kind;
    std::size_t points;
  };
  CGPoint point(CVec(0.1, 0.1, 0));
  CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.2);
  for (const Case& c : {Case{"point", 20}, Case{"ellipse", 100}}) {
    SCOPED_TRACE(c.kind);
    Recorder rec;
    const bool isPoint = std::string(c.kind) == "point";
    std::uint64_t draws = DrawsOf([&] {
      if (isPoint) {
        COstrevantIntPointer(&rec.dest, &point, &pal, &kDevice, &gen);
      } else {
        COstrevantIntEllipser(&rec.dest, &ellipse, &pal, &kDevice, &gen);
      }
    });
    EXPECT_EQ(draws, 12u);
    const auto polys = rec.Named("Polygon");
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[1].args.size(), 2 * c.points);
    EXPECT_EQ(rec.Named("ClipToPolygon")[0].args.size(), 2 * c.points);
  }
}

TEST(OstrevantInt, AbortStopsRingsAndPieces) {
  COstrevantInt gen;
  CTolvanePalette pal = MakePalette(0);
  CShape sq = OstrevantSquare();
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  Recorder rec;
  g_bAbort = true;
  COstrevantIntFiller(&rec.dest, &sq, &pal, &kDevice, &gen);
  COstrevantIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
  g_bAbort = false;
  EXPECT_EQ(rec.Count("HollowBrush"), 1u);
  EXPECT_EQ(rec.Count("Line"), 1u);
}

TEST(OstrevantInt, CallbacksRefuseAMissingOrForeignGenerator) {
  CShape sq = OstrevantSquare();
  CBreakupInt other;
  ExpectCallbacksRefuse(sq, other,
                        {{&COstrevantIntFiller, "Bad pointer in COstrevantIntFiller()"},
                         {&COstrevantIntLiner, "Bad pointer in COstrevantIntLiner()"},
                         {&COstrevantIntPointer, "Bad pointer in COstrevantIntPointer()"},
                         {&COstrevantIntEllipser, "Bad pointer in COstrevantIntEllipser()"}});
}

TEST(OstrevantInt, AbsurdPresetValuesDrawBoundedAndValidOnesUnchanged) {
  struct Case {
    const char* text;
    unsigned wantRings;
  };
  const Case cases[] = {
      {"m_iNumRings=0\nm_ShapeLineWidth=0.005\nm_LineLineWidth=0.005\nm_eGradShad=2\n", 0},
      {"m_iNumRings=-1\nm_ShapeLineWidth=0.005\nm_LineLineWidth=0.005\nm_eGradShad=0\n", 12},
      {"m_iNumRings=2000000000\nm_ShapeLineWidth=1e300\nm_LineLineWidth=-1e300\nm_eGradShad=-4\n", 12},
      {"m_iNumRings=13\nm_ShapeLineWidth=0.005\nm_LineLineWidth=0.005\nm_eGradShad=0\n", 12},
      {"m_iNumRings=5\nm_ShapeLineWidth=nan\nm_LineLineWidth=inf\nm_eGradShad=99\n", 5},
      {"m_iNumRings=12\nm_ShapeLineWidth=-3\nm_LineLineWidth=nan\nm_eGradShad=1\n", 12},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto gen = LoadGen(34, c.text);
    EXPECT_EQ(static_cast<const COstrevantInt&>(*gen).GetNumRings(), c.wantRings);
    Recorder rec;
    auto scheme = CAsSchGen::MakeDefaultColGen(1);
    CTeskColScheme colours(scheme.get(), 3);
    gen->m_bRandomizeOnBuild = false;
    CTeskInterp interp(gen.get(), 5);
    DrawFixedForm(&rec.dest, kDevice, interp, colours);
    // Two shapes, the point and the ellipse: at most the dialog's 12 rings
    // each, and 50 pieces for the line.
    EXPECT_LE(rec.Count("Polygon"), 4u * 13u);
    EXPECT_LE(rec.Count("Line"), 50u);
  }
  Messages().Clear();
}

TEST(OstrevantInt, PictureOfTheFixedFormIsPinned) {
  COstrevantInt gen;
  // Randomised from the seed, then with the default parameters kept.
  EXPECT_EQ(PictureHash(gen, 12, 7), 6592157015001428823ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 2807415368410859165ull);
}

TEST(OstrevantInt, RecordedCallsOfEachCallbackArePinned) {
  COstrevantInt gen;
  gen.SetGradShad(GS_RANDOM);  // one coin per filled primitive
  const FixedPrims prims;
  // A shape, point or ellipse: the coin and four colours; a line: two colours.
  ExpectPinnedCallbacks(gen, {
      {"Filler", &COstrevantIntFiller, &prims.pentagon, 13, 43, 15804284317945812914ull},
      {"Liner", &COstrevantIntLiner, &prims.line, 6, 150, 4250040333335979588ull},
      {"Pointer", &COstrevantIntPointer, &prims.point, 13, 42, 13735873577300786590ull},
      {"Ellipser", &COstrevantIntEllipser, &prims.ellipse, 13, 43, 5502117905116236437ull},
  });
}
