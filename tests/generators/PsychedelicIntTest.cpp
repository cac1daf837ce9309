#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestKit.h"
#include "LayoutTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/PsychedelicInt.h"
#include "model/ShapeUtils.h"
#include "render/GrafArray.h"

using namespace interp_test;

namespace {

// 1000 pixels across layout space: device x = 1000 x + 500, y = 500 - 1000 y.
const CMatrix kPsychedelicFine = DeviceMatrix(1000);

CShape PsychedelicSquare(double side) {
  const double h = side / 2;
  const double xy[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

// No variation: every varied value is its setting (one draw each all the same).
CPsychedelicInt Steady() {
  CPsychedelicInt gen;
  gen.SetPsycheVar(0);
  return gen;
}

std::uint64_t RunPsychedelic(InterpCallbackFn cb, const CGrafPrim& prim, const CAsIntGen& gen, Recorder& rec,
                      const CTolvanePalette& palette) {
  CTolvanePalette pal = palette;
  SeedRandom(3);
  return DrawsOf([&] { cb(&rec.dest, &prim, &pal, &kPsychedelicFine, &gen); });
}

std::uint64_t RunPsychedelic(InterpCallbackFn cb, const CGrafPrim& prim, const CAsIntGen& gen, Recorder& rec) {
  return RunPsychedelic(cb, prim, gen, rec, MakePalette(0.2));
}

}  // namespace

TEST(PsychedelicInt, DefaultsPartsCallbacksAndKeywords) {
  CPsychedelicInt gen;
  EXPECT_DOUBLE_EQ(gen.GetSmoothing(), 0.125);
  EXPECT_DOUBLE_EQ(gen.GetLineCurvingMag(), 0.125);
  EXPECT_DOUBLE_EQ(gen.GetDotFillSize(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetDotFillDensity(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.0125);
  EXPECT_DOUBLE_EQ(gen.GetPsycheVar(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetLineCurveFreq(), 12.5);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.0125);
  EXPECT_DOUBLE_EQ(gen.GetLineFillLen(), 0.5);
  EXPECT_EQ(gen.GetIntId(), 31);

  const char* parts[] = {"Background",      "FillShapeCol1", "FillShapeCol2", "InnerDotCol", "OuterDotCol",
                         "ShapeOutlineCol", "LineCol1",      "LineCol2",      "DotCol1",     "DotCol2"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 10u);
  for (unsigned i = 0; i < 10; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words = "kept";
  gen.GetKeywords(nullptr);
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " psyche, psychedelic, LSD, L.S.D., op-art, optical-art, pop-art,");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CPsychedelicIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CPsychedelicIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CPsychedelicIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CPsychedelicIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(PsychedelicInt, SettersClampToZeroAndTheirMaximum) {
  CPsychedelicInt gen;
  struct Case {
    double value;
    double quarter, hundredth, unit, fortieth, freq;
  };
  for (const Case& c :
       {Case{-1, 0, 0, 0, 0, 0}, Case{0.005, 0.005, 0.005, 0.005, 0.005, 0.005}, Case{0.2, 0.2, 0.01, 0.2, 0.025, 0.2},
        Case{24, 0.25, 0.01, 1, 0.025, 24}, Case{1e9, 0.25, 0.01, 1, 0.025, 25}}) {
    SCOPED_TRACE(c.value);
    gen.SetSmoothing(c.value);
    gen.SetLineCurvingMag(c.value);
    gen.SetDotFillSize(c.value);
    gen.SetDotFillDensity(c.value);
    gen.SetOutlineWidth(c.value);
    gen.SetPsycheVar(c.value);
    gen.SetLineCurveFreq(c.value);
    gen.SetLineWidth(c.value);
    gen.SetLineFillLen(c.value);
    EXPECT_DOUBLE_EQ(gen.GetSmoothing(), c.quarter);
    EXPECT_DOUBLE_EQ(gen.GetLineCurvingMag(), c.quarter);
    EXPECT_DOUBLE_EQ(gen.GetDotFillSize(), c.hundredth);
    EXPECT_DOUBLE_EQ(gen.GetDotFillDensity(), c.unit);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), c.fortieth);
    EXPECT_DOUBLE_EQ(gen.GetPsycheVar(), c.unit);
    EXPECT_DOUBLE_EQ(gen.GetLineCurveFreq(), c.freq);
    EXPECT_DOUBLE_EQ(gen.GetLineWidth(), c.fortieth);
    EXPECT_DOUBLE_EQ(gen.GetLineFillLen(), c.unit);
  }
}

TEST(PsychedelicInt, PresetLinesInTheirOrderAndBack) {
  CPsychedelicInt gen;
  gen.SetLineCurveFreq(3.25);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_Smoothing=          0.125000000000\n"
            "m_LineCurvingMag=          0.125000000000\n"
            "m_DotFillSize=          0.005000000000\n"
            "m_DotFillDensity=          0.500000000000\n"
            "m_OutlineWidth=          0.012500000000\n"
            "m_PsycheVar=          0.500000000000\n"
            "m_LineCurveFreq=          3.250000000000\n"
            "m_LineWidth=          0.012500000000\n"
            "m_LineFillLen=          0.500000000000\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(31, text)), text);
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
  ExpectRandomizedPresetsLoadUnchanged(gen, 24, 12);
}

TEST(PsychedelicInt, RandomizeDrawsEachMemberInOrderAndTheVariationOnlyOnHeads) {
  CPsychedelicInt gen;
  // Dropped draw, smoothing, curving, dot size, density, outline, coin (heads),
  // variation, frequency, line width, fill length.
  RandomTestHooks::QueueRawDraws({1, 32767, 32767, 0, 32767, 32767, 32766, 16383, 32767, 32767, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 11u);
  EXPECT_DOUBLE_EQ(gen.GetSmoothing(), 0.25);
  EXPECT_DOUBLE_EQ(gen.GetLineCurvingMag(), 0.125);
  EXPECT_DOUBLE_EQ(gen.GetDotFillSize(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetDotFillDensity(), 1);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.0125);
  EXPECT_DOUBLE_EQ(gen.GetPsycheVar(), 16383 / 32767.0);
  EXPECT_DOUBLE_EQ(gen.GetLineCurveFreq(), 25);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.0125);
  EXPECT_DOUBLE_EQ(gen.GetLineFillLen(), 0);
  // Tails: no variation and no draw for it.
  RandomTestHooks::QueueRawDraws({1, 0, 0, 32767, 0, 0, 0, 0, 0, 32767});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 10u);
  EXPECT_DOUBLE_EQ(gen.GetPsycheVar(), 0);
  EXPECT_DOUBLE_EQ(gen.GetDotFillSize(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetLineFillLen(), 1);
}

TEST(PsychedelicIntLiner, AGrowingWaveOfTaperingDashesFromColourToColour) {
  CPsychedelicInt gen = Steady();
  gen.SetLineCurveFreq(2.25);  // 0.5 x 50 x 2.25 = 56 wave points
  gen.SetLineCurvingMag(0.1);
  gen.SetLineWidth(0.025);
  gen.SetLineFillLen(1);
  const CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  const CTolvanePalette pal = MakePalette(0);
  Recorder rec(1000);
  // Three varied values and the two colours; no draw per dash.
  EXPECT_EQ(RunPsychedelic(CPsychedelicIntLiner, line, gen, rec, pal), 3u + 6);
  const auto dashes = rec.Named("Line");
  ASSERT_EQ(dashes.size(), 55u);
  // The first dash starts on the line's start (no swing at t = 0); joined
  // dashes end where the next begins; the last ends a full swing (0.1) above
  // the line's end, sin(2.25 turns) being 1.
  EXPECT_EQ(dashes.front().args[0], 250);
  EXPECT_EQ(dashes.front().args[1], 500);
  for (std::size_t i = 0; i + 1 < dashes.size(); ++i) {
    EXPECT_EQ(dashes[i].args[2], dashes[i + 1].args[0]);
    EXPECT_EQ(dashes[i].args[3], dashes[i + 1].args[1]);
  }
  EXPECT_NEAR(dashes.back().args[2], 750, 1);
  EXPECT_NEAR(dashes.back().args[3], 400, 1);
  // Pens: each dash selects its own and puts the old one back. The first is
  // (1.2 - 1/55) x 25 pixels wide, the last (1.2 - 1) x 25 in the end colour,
  // truncated to 4 (1.2 - 1 is a little below 0.2).
  const auto pens = rec.Named("Pen");
  ASSERT_EQ(pens.size(), 2 * dashes.size());
  EXPECT_EQ(pens.front().args[1], 29);
  EXPECT_EQ(pens[pens.size() - 2].args[1], 4);
  EXPECT_EQ(pens[pens.size() - 2].args[0], Ref(pal.GetIndexedColorNoVar(7)));

  // No fill length: dashes of no length, one per step.
  gen.SetLineFillLen(0);
  Recorder none(1000);
  RunPsychedelic(CPsychedelicIntLiner, line, gen, none, pal);
  for (const DcCall& c : none.Named("Line")) {
    EXPECT_EQ(c.args[0], c.args[2]);
    EXPECT_EQ(c.args[1], c.args[3]);
  }
  // A line too short for two points still gets two, and one dash.
  const CGLine dot(CVec(0, 0, 0), CVec(0.001, 0, 0));
  Recorder two(1000);
  RunPsychedelic(CPsychedelicIntLiner, dot, gen, two, pal);
  EXPECT_EQ(two.Count("Line"), 1u);
}

TEST(PsychedelicIntOutliner, DotsOfTheDiskFollowTheirColourDrawsDrawnOrNot) {
  CPsychedelicInt gen = Steady();
  gen.SetSmoothing(0);
  const CShape sq = PsychedelicSquare(0.4);
  // Replay the disk the Outliner builds: the copy of the square, its centre
  // and half size, the dot size unvaried.
  const std::unique_ptr<CShape> copy = CreateSmoothedShape(sq, 0);
  std::uint64_t ringDraws = 0;
  unsigned count = 0;
  ringDraws = DrawsOf([&] {
    const CDiskOfDots disk(copy->GetCenterOfExtents(), copy->GetMaxHalfSize(), 0.005, 0.005 / 7, 0.5, 0.5 / 3);
    count = disk.GetNumDots();
  });
  ASSERT_GT(count, 100u);
  Recorder rec(1000);
  // Three shape colours and the outline width, the dot size, the rings'
  // start angles, then two colours for every dot.
  EXPECT_EQ(RunPsychedelic(CPsychedelicIntOutliner, sq, gen, rec), 9 + 1 + 1 + ringDraws + 6 * count);
  EXPECT_EQ(rec.Count("GradientFill"), 1u);
  // Dots of the disk's rim that would cross the square's edge are skipped.
  const std::size_t drawn = rec.Count("Ellipse");
  EXPECT_GT(drawn, 0u);
  EXPECT_LT(drawn, count);

  // No dot size or no dot density: no dots and no dot draws at all.
  for (int which = 0; which < 2; ++which) {
    CPsychedelicInt bare = Steady();
    if (which == 0) bare.SetDotFillSize(0);
    if (which == 1) bare.SetDotFillDensity(0);
    Recorder r(1000);
    EXPECT_EQ(RunPsychedelic(CPsychedelicIntOutliner, sq, bare, r), 10u) << which;
    EXPECT_EQ(r.Count("Ellipse"), 0u);
  }
}

TEST(PsychedelicIntOutliner, ADotSizeVariedToNothingGivesTheSingleCentreDot) {
  CPsychedelicInt gen;
  gen.SetPsycheVar(1);
  const CShape sq = PsychedelicSquare(0.4);
  // Colours and outline width (ten draws), then the dot size varied by -1.
  std::vector<int> raw(10, 16383);
  raw.push_back(0);
  RandomTestHooks::QueueRawDraws(raw);
  Recorder rec(1000);
  CTolvanePalette pal = MakePalette(0.2);
  // One dot: its two colours, no ring.
  EXPECT_EQ(DrawsOf([&] { CPsychedelicIntOutliner(&rec.dest, &sq, &pal, &kPsychedelicFine, &gen); }), 11u + 6);
  EXPECT_EQ(rec.Count("Ellipse"), 1u);
  RandomTestHooks::ClearQueuedDraws();

  // Nearly nothing: the rings are cut to the cap, one start angle each.
  raw.back() = 1;
  RandomTestHooks::QueueRawDraws(raw);
  const std::uint64_t draws = DrawsOf([&] { CPsychedelicIntOutliner(nullptr, &sq, &pal, &kPsychedelicFine, &gen); });
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_GT(draws, 11u + CPsychedelicInt::kMaxDotRings);
  EXPECT_LE(draws, 11u + CPsychedelicInt::kMaxDotRings + 6u * (CPsychedelicInt::kMaxDotRings * 250 + 1));
}

TEST(PsychedelicInt, APointIsOneDotOfARandomBlend) {
  CPsychedelicInt gen = Steady();
  const CGPoint point(CVec(0, 0, 0));
  Recorder rec(1000);
  // The blend, two colours, the varied size.
  EXPECT_EQ(RunPsychedelic(CPsychedelicIntPointer, point, gen, rec), 8u);
  const auto boxes = rec.Named("Ellipse");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0].args[2] - boxes[0].args[0], 10, 1);
}

TEST(PsychedelicInt, TheTwoUnusedDotColoursChangeNothing) {
  CPsychedelicInt gen;
  const FixedPrims prims;
  CTolvanePalette other = MakePalette(0.2);
  CTolvanePalette changed;
  for (unsigned i = 0; i < 100; ++i) {
    changed.AddColor(i == 3 || i == 4 ? CColor::CColorRGB(7, 7, 7) : other.GetIndexedColorNoVar(i));
  }
  changed.SetColorVar(0.2);
  struct Case {
    InterpCallbackFn cb;
    const CGrafPrim* prim;
  };
  for (const Case& c : {Case{CPsychedelicIntOutliner, &prims.pentagon}, Case{CPsychedelicIntLiner, &prims.line},
                        Case{CPsychedelicIntPointer, &prims.point}, Case{CPsychedelicIntEllipser, &prims.ellipse}}) {
    Recorder a;
    Recorder b;
    RunPsychedelic(c.cb, *c.prim, gen, a, other);
    RunPsychedelic(c.cb, *c.prim, gen, b, changed);
    EXPECT_EQ(a.dc.Log(), b.dc.Log()) << c.prim->GetTypeName();
  }
}

TEST(PsychedelicInt, AbsurdPresetValuesDrawBounded) {
  const char* cases[] = {
      "m_Smoothing=1e300\nm_LineCurvingMag=1e300\nm_DotFillSize=1e300\nm_DotFillDensity=1e300\n"
      "m_OutlineWidth=1e300\nm_PsycheVar=1e300\nm_LineCurveFreq=1e300\nm_LineWidth=1e300\nm_LineFillLen=1e300\n",
      "m_Smoothing=-1\nm_LineCurvingMag=-1\nm_DotFillSize=1e-300\nm_DotFillDensity=-1\n"
      "m_OutlineWidth=-1\nm_PsycheVar=-1\nm_LineCurveFreq=-1\nm_LineWidth=-1\nm_LineFillLen=-1\n",
      "m_DotFillSize=1e-300\nm_DotFillDensity=10\nm_PsycheVar=0\n",
      "",
  };
  const FixedPrims prims;
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto gen = LoadGen(31, text);
    const auto& p = static_cast<const CPsychedelicInt&>(*gen);
    EXPECT_LE(p.GetLineCurveFreq(), 250);
    EXPECT_LE(p.GetDotFillDensity(), 10);
    Recorder line;
    RunPsychedelic(CPsychedelicIntLiner, prims.line, *gen, line);
    // 0.77 x 50 x 250 points at most.
    EXPECT_LE(line.Count("Line"), 10000u);
    Recorder shape;
    RunPsychedelic(CPsychedelicIntOutliner, prims.pentagon, *gen, shape);
    // At most the capped rings of a disk of dots, 250 dots each.
    EXPECT_LE(shape.Count("Ellipse"), static_cast<std::size_t>(CPsychedelicInt::kMaxDotRings) * 250 + 1);
  }
  g_Logger.ResetForTest();
}

TEST(PsychedelicInt, APresetDotSizeLoadsAsWrittenAndATinyOneDrawsItsDisksAtTheFloor) {
  struct Case {
    const char* value;
    double want;
    bool logged;
  };
  const FixedPrims prims;
  for (const Case& c : {Case{"1e-300", 1e-300, false}, Case{"0.001", 0.001, false}, Case{"0", 0, false},
                        Case{"-1", 0, true}, Case{"0.004", 0.004, false}}) {
    SCOPED_TRACE(c.value);
    CPsychedelicInt gen;
    std::string text = PresetTextOf(gen);
    const std::size_t at = text.find("m_DotFillSize=");
    text.replace(at, text.find('\n', at) - at, std::string("m_DotFillSize=") + c.value);
    const std::string log = LoadPresetAndLog(gen, text);
    EXPECT_DOUBLE_EQ(gen.GetDotFillSize(), c.want);
    EXPECT_EQ(log.find("Preset value m_DotFillSize=") != std::string::npos, c.logged) << log;
    // Saved and loaded again, the setting is the same.
    EXPECT_EQ(PresetTextOf(*LoadGen(31, PresetTextOf(gen))), PresetTextOf(gen));
    if (!(c.want > 0) || c.want >= CPsychedelicInt::kMinDrawnDotFillSize) continue;
    // A shape's dots are drawn as at the floor; a point keeps its own size.
    CPsychedelicInt floor = gen;
    floor.SetDotFillSize(CPsychedelicInt::kMinDrawnDotFillSize);
    Recorder tiny;
    Recorder floored;
    RunPsychedelic(CPsychedelicIntOutliner, prims.pentagon, gen, tiny);
    RunPsychedelic(CPsychedelicIntOutliner, prims.pentagon, floor, floored);
    EXPECT_EQ(tiny.dc.Log(), floored.dc.Log());
    Recorder point;
    Recorder flooredPoint;
    RunPsychedelic(CPsychedelicIntPointer, prims.point, gen, point);
    RunPsychedelic(CPsychedelicIntPointer, prims.point, floor, flooredPoint);
    EXPECT_NE(point.dc.Log(), flooredPoint.dc.Log());
  }
}

TEST(PsychedelicInt, AbortEndsTheWaveAndTheDots) {
  CPsychedelicInt gen = Steady();
  const FixedPrims prims;
  g_bAbort = true;
  Recorder line;
  EXPECT_EQ(RunPsychedelic(CPsychedelicIntLiner, prims.line, gen, line), 9u);
  EXPECT_EQ(line.Count("Line"), 0u);
  Recorder shape;
  RunPsychedelic(CPsychedelicIntOutliner, prims.pentagon, gen, shape);
  EXPECT_LE(shape.Count("Ellipse"), 1u);
  g_bAbort = false;
}

TEST(PsychedelicInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  CBreakupInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CPsychedelicIntOutliner, "Bad pointer in CPsychedelicIntOutliner()"},
                         {&CPsychedelicIntLiner, "Bad pointer in CPsychedelicIntLiner()", &prims.line},
                         {&CPsychedelicIntPointer, "Bad pointer in CPsychedelicIntPointer()", &prims.point},
                         {&CPsychedelicIntEllipser, "Bad pointer in CPsychedelicIntEllipser()", &prims.ellipse}});
}

TEST(PsychedelicInt, PictureOfTheFixedFormIsPinned) {
  CPsychedelicInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 7803128057776700119ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 7219737345359033302ull);
}

TEST(PsychedelicInt, RecordedCallsOfEachCallbackArePinned) {
  CPsychedelicInt gen;
  const FixedPrims prims;
  ExpectPinnedCallbacks(
      gen, {
               {"Outliner", &CPsychedelicIntOutliner, &prims.pentagon, 20540, 15108, 9928918018073207421ull},
               {"Liner", &CPsychedelicIntLiner, &prims.line, 9, 714, 18336419469826172304ull},
               {"Pointer", &CPsychedelicIntPointer, &prims.point, 8, 5, 2049980246235461782ull},
               {"Ellipser", &CPsychedelicIntEllipser, &prims.ellipse, 14105, 6648, 12157073250877172375ull},
           });
}
