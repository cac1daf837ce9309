/*
 * Checks the mirrored zee interpretation, which places pairs of an outer and an inner zee along
 * lines, outlines, chords and ellipses, and a single pair at a point. Settings are tested through
 * setters, presets and Randomize, and the zee shape is tested by itself. The callbacks then run
 * against a Recorder, where polygons show what was drawn and draw counts show which random
 * requests were made. Many expectations are written as pairs times draws per pair, with the cost
 * of one colour fetch taken from FetchDraws. The last tests pin hashes of whole pictures and of
 * recorded calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/MirroredZeeInt.h"

using namespace interp_test;

namespace {

// Sets the values that decide pair count and draw count; the remaining members keep their
// defaults. Both fills default to outlined and filled, so a pair normally gives two polygons.
CMirroredZeeInt MirroredZeeGen(double density, double variability, OutFill outer = OF_OUTLINED_AND_FILLED,
                    OutFill inner = OF_OUTLINED_AND_FILLED) {
  CMirroredZeeInt gen;
  gen.SetDensityAlongLine(density);
  gen.SetVariabilityPcent(variability);
  gen.SetOuterFillType(outer);
  gen.SetInnerFillType(inner);
  return gen;
}

}  // namespace

TEST(MirroredZeeInt, DefaultsPartsCallbacksAndKeywords) {
  CMirroredZeeInt gen;
  EXPECT_DOUBLE_EQ(gen.GetDensityAlongLine(), 50.5);
  EXPECT_DOUBLE_EQ(gen.GetLineSeparation(), 50.5);
  EXPECT_DOUBLE_EQ(gen.GetWidthPcent(), 125);
  EXPECT_DOUBLE_EQ(gen.GetHeightPcent(), 125);
  EXPECT_DOUBLE_EQ(gen.GetVariabilityPcent(), 50);
  EXPECT_DOUBLE_EQ(gen.GetInnerWidth(), 50);
  EXPECT_DOUBLE_EQ(gen.GetInnerHeight(), 50);
  EXPECT_DOUBLE_EQ(gen.GetOuterOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetInnerOutlineWidth(), 0.005);
  EXPECT_EQ(gen.GetOuterFillType(), OF_OUTLINED_AND_FILLED);
  EXPECT_EQ(gen.GetInnerFillType(), OF_OUTLINED_AND_FILLED);
  EXPECT_EQ(gen.GetIntId(), 43);
  const char* parts[] = {"Background", "Outer Outline", "Outer Fill", "Inner Outline", "Inner Fill"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " some inpterp key words ");
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  // All five primitive callbacks are installed here, so a form made of any of these primitives
  // gets zees.
  EXPECT_EQ(interp.GetOutliner(), &CMirroredZeeIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CMirroredZeeIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CMirroredZeeIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CMirroredZeeIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CMirroredZeeIntEllipser);
}

TEST(MirroredZeeInt, SettersClampFillTypesStoreUncheckedAndPresetsRoundTrip) {
  CMirroredZeeInt gen;
  gen.SetDensityAlongLine(0);
  gen.SetWidthPcent(1e300);
  gen.SetVariabilityPcent(-1);
  gen.SetInnerWidth(101);
  gen.SetOuterOutlineWidth(1);
  EXPECT_DOUBLE_EQ(gen.GetDensityAlongLine(), 1);
  EXPECT_DOUBLE_EQ(gen.GetWidthPcent(), 200);
  EXPECT_DOUBLE_EQ(gen.GetVariabilityPcent(), 0);
  EXPECT_DOUBLE_EQ(gen.GetInnerWidth(), 100);
  EXPECT_DOUBLE_EQ(gen.GetOuterOutlineWidth(), 0.01);
  // Fill types are stored as given, and the preset text below shows their numbers: 0 for none and
  // 4 for random.
  gen.SetOuterFillType(OF_NONE);
  gen.SetInnerFillType(OF_RANDOM);
  EXPECT_EQ(gen.GetOuterFillType(), OF_NONE);
  EXPECT_EQ(gen.GetInnerFillType(), OF_RANDOM);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(PresetTextOf(*LoadGen(43, text)), text);
  EXPECT_NE(text.find("m_InnerOutlineWidth=          0.005000000000\nm_eOuterFillType=0\nm_eInnerFillType=4\n"),
            std::string::npos)
      << text;
}

TEST(MirroredZeeInt, RandomizeDrawsEachMemberAndRedrawsBothFillsWhileBothAreNone) {
  CMirroredZeeInt gen;
  // Both None once (raw 0, 0), then Filled inner and None outer.
  RandomTestHooks::QueueRawDraws({1, 0, 32767, 0, 32767, 0, 32767, 0, 0, 32767, 0, 0, 16383, 0});
  // The count is one leading draw, nine for the numeric members and four for the fills. The
  // leading draw sets nothing checked here; after it, 0 gives density 8 and 32767 gives separation
  // 50.
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 14u);
  EXPECT_DOUBLE_EQ(gen.GetDensityAlongLine(), 8);
  EXPECT_DOUBLE_EQ(gen.GetLineSeparation(), 50);
  EXPECT_DOUBLE_EQ(gen.GetWidthPcent(), 100);
  EXPECT_DOUBLE_EQ(gen.GetHeightPcent(), 200);
  EXPECT_DOUBLE_EQ(gen.GetVariabilityPcent(), 0);
  EXPECT_DOUBLE_EQ(gen.GetInnerWidth(), 100);
  EXPECT_DOUBLE_EQ(gen.GetInnerHeight(), 0);
  EXPECT_DOUBLE_EQ(gen.GetOuterOutlineWidth(), 0);
  EXPECT_DOUBLE_EQ(gen.GetInnerOutlineWidth(), 0.002);
  // Inner is drawn before outer in each round, so raw 16383 belongs to inner and the final 0 to
  // outer. One fill may be none as long as the other is not.
  EXPECT_EQ(gen.GetInnerFillType(), OF_FILLED);
  EXPECT_EQ(gen.GetOuterFillType(), OF_NONE);
}

TEST(MirroredZeeInt, TheZeeShapeIsPointSymmetricAndWobblesOnlyWithVariability) {
  const CShape exact = MakeMirroredZeeShape(0);
  EXPECT_EQ(DrawsOf([] { MakeMirroredZeeShape(0); }), 0u);
  ASSERT_EQ(exact.GetNumPoints(), 10u);
  // Corner i + 5 is corner i turned half a turn about the origin, so five corners determine the
  // shape.
  for (unsigned i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(exact.GetPointAtIndex(i).x, -exact.GetPointAtIndex(i + 5).x);
    EXPECT_DOUBLE_EQ(exact.GetPointAtIndex(i).y, -exact.GetPointAtIndex(i + 5).y);
  }
  EXPECT_EQ(exact.GetPointAtIndex(3), CVec(0.5, 0, 0));
  // Two draws for each of the ten corners. At variability 0 these draws are skipped altogether,
  // which changes the draw count of a whole callback.
  EXPECT_EQ(DrawsOf([] { MakeMirroredZeeShape(50); }), 20u);
}

TEST(MirroredZeeIntLiner, PairsFromEndToEndWithTheirDraws) {
  struct Case {
    double length;
    unsigned pairs;
  };
  // Without variability each pair makes its two variation draws and four
  // colour fetches; a short line still gets a pair on each end.
  const std::uint64_t fetch = FetchDraws();
  // The pair count is length x density, truncated, with a minimum of two. At density 10, 0.05
  // gives 0.5 and is raised to 2, 0.35 gives 3.5 and becomes 3, and 0.81 gives 8.1 and becomes 8.
  for (const Case& c : {Case{0.05, 2}, Case{0.35, 3}, Case{0.81, 8}}) {
    SCOPED_TRACE(c.length);
    const CMirroredZeeInt gen = MirroredZeeGen(10, 0);
    const CGLine line(CVec(-0.4, 0, 0), CVec(-0.4 + c.length, 0, 0));
    Recorder rec;
    EXPECT_EQ(RunOnFineDevice(&CMirroredZeeIntLiner, line, gen, rec), c.pairs * (2 + 4 * fetch));
    EXPECT_EQ(rec.Count("Polygon"), 2u * c.pairs);
  }
  // No inner zee when its width is 0: parts 3 and 4 are not fetched.
  CMirroredZeeInt flat = MirroredZeeGen(10, 0);
  flat.SetInnerWidth(0);
  const CGLine line(CVec(-0.4, 0, 0), CVec(0.4, 0, 0));
  Recorder rec;
  // Length 0.8 at density 10 gives 8 pairs, each with two colour fetches instead of four.
  EXPECT_EQ(RunOnFineDevice(&CMirroredZeeIntLiner, line, flat, rec), 8 * (2 + 2 * fetch));
  EXPECT_EQ(rec.Count("Polygon"), 8u);
  // "None" outside still makes its draws; "Random" draws a type per zee.
  Recorder none;
  EXPECT_EQ(RunOnFineDevice(&CMirroredZeeIntLiner, line, MirroredZeeGen(10, 0, OF_NONE, OF_RANDOM), none), 8 * (2 + 4 * fetch + 1));
  // An upper bound is enough here: the outer zees draw nothing, and the random type decides what
  // an inner one shows.
  EXPECT_LE(none.Count("Polygon"), 8u);
  // No length, nothing.
  Recorder dot;
  // The minimum of two pairs does not apply to a line without length, which returns before any
  // draw.
  EXPECT_EQ(RunOnFineDevice(&CMirroredZeeIntLiner, CGLine(CVec(0, 0, 0), CVec(0, 0, 0)), flat, dot), 0u);
}

TEST(MirroredZeeInt, ShapesGetOutlinePairsAndChordsEllipsesTheirOutlinePointsOnePair) {
  const std::uint64_t fetch = FetchDraws();
  static const double kXy[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  const CShape square = CShape::CShapeFromVex(kXy, 4, nullptr);
  const CMirroredZeeInt gen = MirroredZeeGen(10, 0);
  Recorder outline;
  // 1.6 x 10 = 16 pairs, none on the end.
  EXPECT_EQ(RunOnFineDevice(&CMirroredZeeIntOutliner, square, gen, outline), 16 * (2 + 4 * fetch));
  // Width 0.4 x 10 = 4: no chords.
  Recorder narrow;
  EXPECT_EQ(RunOnFineDevice(&CMirroredZeeIntFiller, square, gen, narrow), 0u);
  // At density 20: 8, h = 4, chords at 1/4, 2/4 (no length), 3/4.
  Recorder chords;
  const CMirroredZeeInt dense = MirroredZeeGen(20, 0);
  // A lower bound is used because the test concerns whether chords appear at all; the exact filler
  // count is pinned in the last test.
  EXPECT_GT(RunOnFineDevice(&CMirroredZeeIntFiller, square, dense, chords), 0u);
  Recorder ellipse;
  const CGEllipse e(CVec(0, 0, 0), 0.3, 0.2);
  EXPECT_GT(RunOnFineDevice(&CMirroredZeeIntEllipser, e, gen, ellipse), 0u);
  Recorder point;
  // A point has no length to divide, so density plays no part and one pair is made.
  EXPECT_EQ(RunOnFineDevice(&CMirroredZeeIntPointer, CGPoint(CVec(0.1, 0.1, 0)), gen, point), 2 + 4 * fetch);
  EXPECT_EQ(point.Count("Polygon"), 2u);
}

TEST(MirroredZeeInt, PresetValuesGoThroughTheGuards) {
  for (const char* value : {"0", "-1", "nan", "1e300", "4294967295"}) {
    SCOPED_TRACE(value);
    const std::string v = value;
    std::string text;
    for (const char* key : {"m_DensityAlongLine", "m_LineSeparation", "m_WidthPcent", "m_HeightPcent",
                            "m_VariabilityPcent", "m_InnerWidth", "m_InnerHeight", "m_OuterOutlineWidth",
                            "m_InnerOutlineWidth"}) {
      // The same awkward value goes into every numeric key at once, so the guards are also tried
      // in combination.
      text += std::string(key) + "=" + v + "\n";
    }
    auto loaded = LoadGen(43, text + "m_eOuterFillType=3\nm_eInnerFillType=3\n");
    // The reference points into the object held by loaded, which must live until the drawing below
    // is done.
    const auto& gen = static_cast<const CMirroredZeeInt&>(*loaded);
    // Within what the dialog and Randomize give.
    EXPECT_TRUE(gen.GetDensityAlongLine() >= 0 && gen.GetDensityAlongLine() <= 100);
    // Written as two comparisons, the check also fails for nan, since any comparison with nan is
    // false.
    EXPECT_TRUE(gen.GetVariabilityPcent() >= 0 && gen.GetVariabilityPcent() <= 100);
    EXPECT_TRUE(gen.GetWidthPcent() >= 0 && gen.GetWidthPcent() <= 200 + 1e-9);
    EXPECT_TRUE(gen.GetInnerHeight() >= 0 && gen.GetInnerHeight() <= 100 + 1e-9);
    EXPECT_TRUE(gen.GetOuterOutlineWidth() >= 0 && gen.GetOuterOutlineWidth() <= 0.01);
    g_Logger.ResetForTest();
    Recorder rec;
    // Drawing with the loaded values shows that they are usable as well as in range: no error may
    // be left pending.
    RunOnFineDevice(&CMirroredZeeIntLiner, CGLine(CVec(-0.1, 0, 0), CVec(0.1, 0, 0)), gen, rec);
    EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
  }
  g_Logger.ResetForTest();
}

TEST(MirroredZeeInt, AbortStopsEveryLoop) {
  const CMirroredZeeInt gen = MirroredZeeGen(20, 10);
  static const double kXy[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  const CShape square = CShape::CShapeFromVex(kXy, 4, nullptr);
  const CGLine line(CVec(-0.4, 0, 0), CVec(0.4, 0, 0));
  // Set before the callbacks start and cleared before the expectations, because the flag is shared
  // by the whole program.
  g_bAbort = true;
  Recorder a, b, c;
  RunOnFineDevice(&CMirroredZeeIntLiner, line, gen, a);
  RunOnFineDevice(&CMirroredZeeIntOutliner, square, gen, b);
  RunOnFineDevice(&CMirroredZeeIntPointer, CGPoint(CVec(0, 0, 0)), gen, c);
  g_bAbort = false;
  EXPECT_EQ(a.Count("Polygon"), 2u);  // the first pair only
  // Line and outline look at the flag after a pair has been drawn, so one pair of two polygons
  // remains. The point callback draws nothing.
  EXPECT_EQ(b.Count("Polygon"), 2u);
  EXPECT_TRUE(c.dc.Calls().empty());
}

TEST(MirroredZeeInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  // The default generator of id 7 serves as the foreign one. Entries without a primitive of their
  // own run on the pentagon.
  ExpectCallbacksRefuse(prims.pentagon, *CAsIntGen::MakeDefaultInterpGen(7),
                        {{&CMirroredZeeIntOutliner, "Bad pointer in CMirroredZeeIntOutliner()"},
                         {&CMirroredZeeIntFiller, "Bad pointer in CMirroredZeeIntFiller()"},
                         {&CMirroredZeeIntLiner, "Bad pointer in CMirroredZeeIntLiner()", &prims.line},
                         {&CMirroredZeeIntPointer, "Bad pointer in CMirroredZeeIntPointer()", &prims.point},
                         {&CMirroredZeeIntEllipser, "Bad pointer in CMirroredZeeIntEllipser()", &prims.ellipse}});
}

TEST(MirroredZeeInt, PictureOfTheFixedFormIsPinned) {
  CMirroredZeeInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 16555782166139566188ull);
  // With the flag cleared the picture shows the settings of gen itself, hence a different hash
  // from the same arguments.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 8034354862653515433ull);
}

TEST(MirroredZeeInt, RecordedCallsOfEachCallbackArePinned) {
  const FixedPrims prims;
  // Per pair: 2 place wobble, 2 variation, 4 colour fetches, 1 random fill
  // type and 2 x 10 corner wobbles: 57 draws.
  ExpectPinnedCallbacks(MirroredZeeGen(20, 30, OF_RANDOM, OF_OUTLINED), {
      {"Outliner", &CMirroredZeeIntOutliner, &prims.pentagon, 1311, 230, 16635718371422412230ull},
      {"Filler", &CMirroredZeeIntFiller, &prims.pentagon, 570, 100, 3996238965315732919ull},
      {"Liner", &CMirroredZeeIntLiner, &prims.line, 855, 150, 12979469210470272408ull},
      {"Pointer", &CMirroredZeeIntPointer, &prims.point, 57, 10, 14538118920164818145ull},
      {"Ellipser", &CMirroredZeeIntEllipser, &prims.ellipse, 855, 150, 790372234429619614ull},
  });
}
