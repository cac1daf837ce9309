#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/OstrevantInt.h"
#include "generators/interps/WavinessInt.h"

using namespace interp_test;

TEST(WavinessInt, DefaultsPartsCallbacksAndKeywords) {
  CWavinessInt gen;
  EXPECT_DOUBLE_EQ(gen.GetLineFreq(), 2.05);
  EXPECT_EQ(gen.GetShapeFreq(), 6u);
  EXPECT_DOUBLE_EQ(gen.GetLineAmp(), 0.505);
  EXPECT_DOUBLE_EQ(gen.GetShapeAmp(), 0.505);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);
  EXPECT_EQ(gen.GetGradShad(), GS_RECTANGULAR);
  EXPECT_EQ(gen.GetIntId(), 37);

  const char* parts[] = {"Background", "Line Color", "Shape Outline Color", "Shape Fill Color 1",
                         "Shape Fill Color 2"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " some inpterp key words ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), nullptr);
  EXPECT_EQ(interp.GetFiller(), &CWavinessIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CWavinessIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CWavinessIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CWavinessIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(WavinessInt, SettersClampAndShadingIsStoredUnchecked) {
  CWavinessInt gen;
  struct Case {
    double value;
    unsigned freq;
    double wantLineFreq, wantAmp, wantWidth;
    unsigned wantFreq;
  };
  for (const Case& c : {Case{-1, 0, 0.1, 0.01, 0, 1}, Case{0.5, 7, 0.5, 0.5, 0.01, 7},
                        Case{1e9, 4000000000u, 4, 1, 0.01, 12}}) {
    gen.SetLineFreq(c.value);
    gen.SetShapeFreq(c.freq);
    gen.SetLineAmp(c.value);
    gen.SetShapeAmp(c.value);
    gen.SetOutlineWidth(c.value);
    EXPECT_DOUBLE_EQ(gen.GetLineFreq(), c.wantLineFreq);
    EXPECT_EQ(gen.GetShapeFreq(), c.wantFreq);
    EXPECT_DOUBLE_EQ(gen.GetLineAmp(), c.wantAmp);
    EXPECT_DOUBLE_EQ(gen.GetShapeAmp(), c.wantAmp);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), c.wantWidth);
  }
  gen.SetGradShad(static_cast<GradShad>(9));
  EXPECT_EQ(gen.GetGradShad(), 9);
}

TEST(WavinessInt, RandomizeDrawsEachMemberInOrder) {
  CWavinessInt gen;
  // Dropped draw, line frequency, shape frequency, line amplitude, shape
  // amplitude, width, shading.
  RandomTestHooks::QueueRawDraws({123, 32767, 0, 0, 32767, 16383, 16383});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 7u);
  EXPECT_DOUBLE_EQ(gen.GetLineFreq(), 2.05);  // the top of the lower half only
  EXPECT_EQ(gen.GetShapeFreq(), 1u);
  EXPECT_DOUBLE_EQ(gen.GetLineAmp(), 0.505);  // the bottom of the upper half only
  EXPECT_DOUBLE_EQ(gen.GetShapeAmp(), 1.0);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.01 * 16383 / 32767.0);
  EXPECT_EQ(gen.GetGradShad(), GS_DISK);
  struct Case {
    int raw;
    GradShad want;
  };
  for (const Case& c : {Case{0, GS_RANDOM}, Case{32766, GS_RECTANGULAR}}) {
    RandomTestHooks::QueueRawDraws({0, 0, 32766, 32767, 0, 0, c.raw});
    gen.Randomize();
    EXPECT_EQ(gen.GetGradShad(), c.want);
    EXPECT_EQ(gen.GetShapeFreq(), 12u);
    EXPECT_DOUBLE_EQ(gen.GetLineFreq(), 0.1);
    EXPECT_DOUBLE_EQ(gen.GetLineAmp(), 1.0);
  }
}

TEST(WavinessInt, PresetLinesInTheirOrderAndBackUnclamped) {
  const std::string text =
      "m_LineFreq=          3.000000000000\n"
      "m_iShapeFreq=40\n"
      "m_LineAmp=          1.000000000000\n"
      "m_ShapeAmp=          0.002000000000\n"
      "m_OutlineWidth=          0.010000000000\n"
      "m_eGradShad=0\n";
  auto gen = LoadGen(37, text);
  const auto& w = static_cast<const CWavinessInt&>(*gen);
  // Loading does not clamp to the setters' ranges: the shape frequency,
  // which no guard holds, stays beyond its range, and the guarded values up
  // to what the dialog gives stay too.
  EXPECT_EQ(w.GetShapeFreq(), 40u);
  EXPECT_DOUBLE_EQ(w.GetLineAmp(), 1.0);
  EXPECT_DOUBLE_EQ(w.GetOutlineWidth(), 0.01);
  EXPECT_EQ(PresetTextOf(*gen), text);

  // What Randomize gives loads unchanged.
  for (int seed : {3, 40, 517}) {
    CWavinessInt r;
    SeedRandom(seed);
    r.Randomize();
    const std::string t = PresetTextOf(r);
    EXPECT_EQ(PresetTextOf(*LoadGen(37, t)), t);
  }
}

TEST(WavinessInt, AbsurdPresetValuesTakeTheDefaultAndDrawBounded) {
  const std::string text =
      "m_LineFreq=nan\nm_iShapeFreq=4294967295\nm_LineAmp=1e300\nm_ShapeAmp=-1\n"
      "m_OutlineWidth=1e308\nm_eGradShad=77\n";
  g_Logger.ResetForTest();
  auto gen = LoadGen(37, text);
  const auto& w = static_cast<const CWavinessInt&>(*gen);
  EXPECT_TRUE(w.GetLineFreq() >= 0 && w.GetLineFreq() <= 1000);
  EXPECT_DOUBLE_EQ(w.GetLineAmp(), 0.505);
  EXPECT_DOUBLE_EQ(w.GetShapeAmp(), 0.505);
  EXPECT_DOUBLE_EQ(w.GetOutlineWidth(), 0.005);
  Recorder rec;
  auto scheme = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme colours(scheme.get(), 3);
  gen->m_bRandomizeOnBuild = false;
  CTeskInterp interp(gen.get(), 5);
  DrawFixedForm(&rec.dest, kDevice, interp, colours);
  EXPECT_EQ(rec.Count("Polyline"), 1u);
  // Four filled primitives (the point's tiny disk may cover no pixel row).
  EXPECT_GE(rec.Count("GradientFill"), 3u);
  EXPECT_LE(rec.Count("GradientFill"), 4u);
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(WavinessIntLiner, PointCountWaveAndDraws) {
  CWavinessInt gen;
  gen.SetLineAmp(1.0);
  gen.SetLineFreq(1.0);
  CTolvanePalette pal = MakePalette(0);
  struct Case {
    CGLine line;
    std::size_t points;
  };
  // 0.01 long: 3 points; 0.5 long: 100 points.
  for (const Case& c : {Case{CGLine(CVec(0, 0, 0), CVec(0.01, 0, 0)), 3},
                        Case{CGLine(CVec(-0.25, 0, 0), CVec(0.25, 0, 0)), 100}}) {
    Recorder rec(1000);
    const CMatrix device = DeviceMatrix(1000);
    // The phase draw 0: the wave starts on the line and peaks (length / 10 to
    // the left, +y) a quarter of the way along.
    RandomTestHooks::QueueRawDraws({0});
    EXPECT_EQ(DrawsOf([&] { CWavinessIntLiner(&rec.dest, &c.line, &pal, &device, &gen); }), 4u);
    const auto polys = rec.Named("Polyline");
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].args.size(), 2 * c.points);
    EXPECT_EQ(rec.Colours("Pen")[0], Ref(pal.GetIndexedColorNoVar(1)));
  }
  // The line of length 0.5 seen point by point: y = -0.05 sin(2 pi t) in device rows.
  Recorder rec(1000);
  const CMatrix device = DeviceMatrix(1000);
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  RandomTestHooks::QueueRawDraws({0});
  CWavinessIntLiner(&rec.dest, &line, &pal, &device, &gen);
  const std::vector<long long> args = rec.Named("Polyline")[0].args;
  EXPECT_EQ(args[0], 250);
  EXPECT_EQ(args[1], 500);
  // Point 25 of 100 sits at t = 25/99, close to the crest 50 units above.
  EXPECT_NEAR(static_cast<double>(args[51]), 500 - 50 * std::sin(g_TwoPi * 25 / 99), 1.0);
}

TEST(WavinessIntFiller, CoinOnlyForRandomShadingAndOutlineOnlyWithWidth) {
  struct Case {
    GradShad shading;
    double width;
    int coinRaw;
    std::uint64_t draws;
    bool disk;
    bool outlined;
  };
  const Case cases[] = {
      {GS_RECTANGULAR, 0.005, -1, 10, false, true}, {GS_DISK, 0.005, -1, 10, true, true},
      {GS_RANDOM, 0.005, 0, 11, true, true},        {GS_RANDOM, 0.005, 32766, 11, false, true},
      {GS_RECTANGULAR, 0, -1, 7, false, false},     {static_cast<GradShad>(5), 0, -1, 7, false, false},
  };
  const CShape square = CShape::CShapeRegularPolygon(CVec(0, 0, 0), 0.3, 4, 0.2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shading << " " << c.width);
    CWavinessInt gen;
    gen.SetGradShad(c.shading);
    gen.SetOutlineWidth(c.width);
    CTolvanePalette pal = MakePalette(0);
    Recorder rec;
    // The phase, then the coin when there is one.
    if (c.coinRaw >= 0) {
      RandomTestHooks::QueueRawDraws({0, c.coinRaw});
    }
    EXPECT_EQ(DrawsOf([&] { CWavinessIntFiller(&rec.dest, &square, &pal, &kDevice, &gen); }), c.draws);
    EXPECT_EQ(rec.Count("GradientFill"), 1u);
    EXPECT_EQ(rec.Count("NullPen"), c.disk ? 1u : 0u);
    EXPECT_EQ(rec.Count("HollowBrush"), c.outlined ? 1u : 0u);
    // The waved outline: 100 samples round the 4-point square.
    EXPECT_EQ(rec.Named("ClipToPolygon")[0].args.size(), 200u);
  }
}

TEST(WavinessInt, PointsAndEllipsesAreWavedOutlinesOfOneHundredSamples) {
  CWavinessInt gen;
  CTolvanePalette pal = MakePalette(0);
  CGPoint point(CVec(0.1, 0.1, 0));
  CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.2);
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CWavinessIntPointer(&rec.dest, &point, &pal, &kDevice, &gen); }), 10u);
  EXPECT_EQ(DrawsOf([&] { CWavinessIntEllipser(&rec.dest, &ellipse, &pal, &kDevice, &gen); }), 10u);
  const auto clips = rec.Named("ClipToPolygon");
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].args.size(), 200u);
  EXPECT_EQ(clips[1].args.size(), 200u);
  // The point's waved disk stays within about 0.01 of it (1 px at this scale,
  // plus the wave of a small size measure).
  for (std::size_t i = 0; i < clips[0].args.size(); i += 2) {
    EXPECT_NEAR(clips[0].args[i], 60, 2);
    EXPECT_NEAR(clips[0].args[i + 1], 40, 2);
  }
}

TEST(WavinessInt, AbortDrawsThePartialWave) {
  CWavinessInt gen;
  CTolvanePalette pal = MakePalette(0);
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  const CShape square = CShape::CShapeRegularPolygon(CVec(0, 0, 0), 0.3, 4, 0.2);
  Recorder rec;
  g_bAbort = true;
  CWavinessIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
  CWavinessIntFiller(&rec.dest, &square, &pal, &kDevice, &gen);
  g_bAbort = false;
  // One point of each wave is built before the loop stops; what was built is
  // still drawn (a single point makes no polyline or polygon).
  EXPECT_EQ(rec.Count("Polyline"), 0u);
  EXPECT_EQ(rec.Count("GradientFill"), 0u);
}

TEST(WavinessInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  COstrevantInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CWavinessIntFiller, "Bad pointer in CWavinessIntFiller()"},
                         {&CWavinessIntLiner, "Bad pointer in CWavinessIntLiner()", &prims.line},
                         {&CWavinessIntPointer, "Bad pointer in CWavinessIntPointer()", &prims.point},
                         {&CWavinessIntEllipser, "Bad pointer in CWavinessIntEllipser()", &prims.ellipse}});
}

TEST(WavinessInt, PictureOfTheFixedFormIsPinned) {
  CWavinessInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 5440396060630356673ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 4076601509310670470ull);
}

TEST(WavinessInt, RecordedCallsOfEachCallbackArePinned) {
  CWavinessInt gen;
  gen.SetGradShad(GS_RANDOM);
  const FixedPrims prims;
  // A shape, point or ellipse: phase, coin and six colours of three; a line:
  // phase and one colour.
  ExpectPinnedCallbacks(gen, {
                                 {"Filler", &CWavinessIntFiller, &prims.pentagon, 11, 8, 10955082270427111942ull},
                                 {"Liner", &CWavinessIntLiner, &prims.line, 4, 3, 4301419899423656496ull},
                                 {"Pointer", &CWavinessIntPointer, &prims.point, 11, 7, 7140920294579895999ull},
                                 {"Ellipser", &CWavinessIntEllipser, &prims.ellipse, 11, 8, 12436844608361201364ull},
                             });
}
