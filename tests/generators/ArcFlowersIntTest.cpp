/*
 * Exercises the generator that grows branches with leaves and flowers along lines, outlines and
 * ellipses, and draws a single flower at a point. Settings are checked through setters, random
 * draws and preset text, including absurd presets that must still draw in bounded time. Most
 * drawing tests predict the exact number of random draws from the settings and compare it with
 * what a callback used, then count clips or gradient fills to see which parts were drawn. Colours,
 * leaf places and flower places share one random stream, so their order is part of what is tested.
 * The closing tests pin pictures and recorded calls as hashes.
 */
#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "PresetWorkKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/ArcFlowersInt.h"
#include "generators/interps/OstrevantInt.h"

using namespace interp_test;

namespace {

// No leaves and no flowers: a branch costs its brush's colours alone.
CAsArcFlowersInt Bare(int type) {
  CAsArcFlowersInt gen;
  gen.SetBranchType(type);
  // With density 0 the leaves cost no draws at all, but each flower place still takes one draw to
  // decide that it stays empty. That is why the counts below add one for each flower place.
  gen.SetLeafDensity(0);
  gen.SetFlowerDensity(0);
  return gen;
}

}  // namespace

TEST(ArcFlowersInt, DefaultsPartsCallbacksAndKeywords) {
  CAsArcFlowersInt gen;
  EXPECT_EQ(gen.GetNumPetals(), 10u);
  EXPECT_EQ(gen.GetLeafDensity(), 50u);
  EXPECT_EQ(gen.GetFlowerDensity(), 50u);
  EXPECT_EQ(gen.GetBranchType(), 0);
  EXPECT_DOUBLE_EQ(gen.GetArcLength(), 0.255);
  EXPECT_DOUBLE_EQ(gen.GetArcBulge(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetArcWidth(), 0.425);
  EXPECT_DOUBLE_EQ(gen.GetFlowerInnerRadius(), 0.025);
  EXPECT_DOUBLE_EQ(gen.GetFlowerOuterRadius(), 0.0375);
  EXPECT_DOUBLE_EQ(gen.GetLeafLength(), 0.0625);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetCurviness(), 0.5);
  // The first shape of each category.
  EXPECT_STREQ(gen.GetLeafShape(), "IVY");
  EXPECT_STREQ(gen.GetPetalShape(), "FOLENA");
  EXPECT_EQ(gen.GetIntId(), 24);

  const char* parts[] = {"Background",    "LeafOutline",   "LeafCol1",      "LeafCol2",
                         "PetalOutline",  "PetalCol1",     "PetalCol2",     "FlowerCenCol1",
                         "FlowerCenCol2", "BranchOutline", "BranchCol1",    "BranchCol2"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 12u);
  // The order matters as well as the names: the replay of the leaves further down asks the palette
  // for colours by these positions, 1 to 3 for the leaf and 9 to 11 for the branch.
  for (unsigned i = 0; i < 12; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "flower, flowers, floral, plant, organic, leaf, leaves, natural, nature, ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsArcFlowersIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CAsArcFlowersIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsArcFlowersIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsArcFlowersIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(ArcFlowersInt, SettersClampAndRefuseBadTypesAndEmptyNames) {
  CAsArcFlowersInt gen;
  // The values lie outside their ranges on either side and must come back as the nearer limit: 0
  // petals become 1, a density of 101 becomes 100 and an arc width of 1 becomes 0.85.
  gen.SetNumPetals(0);
  gen.SetLeafDensity(101);
  gen.SetArcLength(0);
  gen.SetArcWidth(1);
  gen.SetFlowerOuterRadius(0.1);
  gen.SetLeafLength(0.2);
  gen.SetOutlineWidth(-1);
  gen.SetCurviness(3);
  EXPECT_EQ(gen.GetNumPetals(), 1u);
  EXPECT_EQ(gen.GetLeafDensity(), 100u);
  EXPECT_DOUBLE_EQ(gen.GetArcLength(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetArcWidth(), 0.85);
  EXPECT_DOUBLE_EQ(gen.GetFlowerOuterRadius(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetLeafLength(), 0.1);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0);
  EXPECT_DOUBLE_EQ(gen.GetCurviness(), 1);

  Messages().Clear();
  // Type 2 is the highest one accepted and differs from the default 0, so it shows that refusing 3
  // and -1 keeps the current type. Bad types are refused with a message, not clamped like the
  // numbers above.
  gen.SetBranchType(2);
  gen.SetBranchType(3);
  gen.SetBranchType(-1);
  EXPECT_EQ(gen.GetBranchType(), 2);
  EXPECT_TRUE(Messages().Contains("CAsArcFlowersInt, SetBranchType(3) error"));
  EXPECT_TRUE(Messages().Contains("CAsArcFlowersInt, SetBranchType(-1) error"));
  // An empty name and a null pointer are treated alike: the old name stays and a message is
  // written.
  gen.SetLeafShape("");
  gen.SetPetalShape(nullptr);
  EXPECT_STREQ(gen.GetLeafShape(), "IVY");
  EXPECT_STREQ(gen.GetPetalShape(), "FOLENA");
  EXPECT_TRUE(Messages().Contains("CAsArcFlowersInt, SetLeafShape with empty string"));
  EXPECT_TRUE(Messages().Contains("CAsArcFlowersInt, SetPetalShape with empty string"));
  // Any name is kept as given, up to 256 characters.
  gen.SetLeafShape("OAK.DXF");
  EXPECT_STREQ(gen.GetLeafShape(), "OAK.DXF");
  // A name that is too long is cut, not refused: of 300 characters the first 256 remain.
  gen.SetPetalShape(std::string(300, 'P').c_str());
  EXPECT_EQ(std::string(gen.GetPetalShape()).size(), 256u);
  Messages().Clear();
}

TEST(ArcFlowersInt, RandomizeDrawsEachMemberInOrder) {
  CAsArcFlowersInt gen;
  // Dropped, petals, two densities, length, type, bulge, curviness, width,
  // inner and outer radius, leaf length, outline width, leaf and petal names.
  RandomTestHooks::QueueRawDraws(
      {7, 32766, 0, 32766, 32767, 16383, 32767, 0, 32767, 32767, 0, 0, 32767, 0, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 15u);
  // Whole numbers reach their top with raw 32766, as the flower density of 100 shows, and real
  // ones with 32767, as the arc width of 0.85, its upper limit, shows. The leading 7 is used up
  // without setting a member, so the petals come from the second value.
  EXPECT_EQ(gen.GetNumPetals(), 7u);
  EXPECT_EQ(gen.GetLeafDensity(), 0u);
  EXPECT_EQ(gen.GetFlowerDensity(), 100u);
  EXPECT_DOUBLE_EQ(gen.GetArcLength(), 0.255);  // up to the middle of the range only
  EXPECT_EQ(gen.GetBranchType(), 1);
  EXPECT_DOUBLE_EQ(gen.GetArcBulge(), 1);
  EXPECT_DOUBLE_EQ(gen.GetCurviness(), 0);
  EXPECT_DOUBLE_EQ(gen.GetArcWidth(), 0.85);
  // The inner radius has to be drawn before the outer one, whose range starts at it. Here the
  // inner gets raw 32767 and the outer raw 0, so both end at 0.025.
  EXPECT_DOUBLE_EQ(gen.GetFlowerInnerRadius(), 0.025);
  EXPECT_DOUBLE_EQ(gen.GetFlowerOuterRadius(), 0.025);  // never below the inner radius
  EXPECT_DOUBLE_EQ(gen.GetLeafLength(), 0.025);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);
  EXPECT_STREQ(gen.GetLeafShape(), "IVY");
  EXPECT_STREQ(gen.GetPetalShape(), "FOLENA");
  // The type is the sixth draw, so five fillers precede the value under test. Together with 16383
  // above, which gave type 1, raw 0 and 32766 cover all three types. The members after it get no
  // queued value and are not checked.
  for (const auto& [raw, type] : {std::pair{0, 0}, std::pair{32766, 2}}) {
    RandomTestHooks::QueueRawDraws({0, 0, 0, 0, 0, raw});
    gen.Randomize();
    EXPECT_EQ(gen.GetBranchType(), type);
  }
}

TEST(ArcFlowersInt, PresetLinesInTheirOrderAndBack) {
  CAsArcFlowersInt gen;
  gen.SetBranchType(2);
  const std::string text = PresetTextOf(gen);
  // The outer radius needs more digits than the others: it is not the double nearest to 0.0375,
  // and twelve decimals would read back as a different number. The padding shrinks to keep the
  // field 24 characters wide.
  EXPECT_EQ(text,
            "m_iNumPetals=10\n"
            "m_iLeafDensity=50\n"
            "m_iFlowerDensity=50\n"
            "m_eBranchType=2\n"
            "m_ArcLength=          0.255000000000\n"
            "m_ArcBulge=          0.500000000000\n"
            "m_Curviness=          0.500000000000\n"
            "m_ArcWidth=          0.425000000000\n"
            "m_FlowerInnerRadius=          0.025000000000\n"
            "m_FlowerOuterRadius=    0.037500000000000006\n"
            "m_LeafLength=          0.062500000000\n"
            "m_OutlineWidth=          0.005000000000\n"
            "m_szLeafShape=IVY\n"
            "m_szPetalShape=FOLENA\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(24, text)), text);
  // Random settings have long fractions, unlike the round defaults, so they are the harder test of
  // writing a value and reading the same one back.
  for (int seed : {4, 66}) {
    CAsArcFlowersInt r;
    SeedRandom(seed);
    r.Randomize();
    const std::string t = PresetTextOf(r);
    EXPECT_EQ(PresetTextOf(*LoadGen(24, t)), t);
  }
}

TEST(ArcFlowersInt, AbsurdPresetValuesAreGuardedAndDrawBounded) {
  auto gen = LoadGen(24,
                     "m_iNumPetals=4294967295\nm_iLeafDensity=-1\nm_iFlowerDensity=2000000000\nm_eBranchType=9\n"
                     "m_ArcLength=0\nm_ArcBulge=1e300\nm_Curviness=nan\nm_ArcWidth=-1\nm_FlowerInnerRadius=1e9\n"
                     "m_FlowerOuterRadius=1e308\nm_LeafLength=-5\nm_OutlineWidth=1e9\nm_szLeafShape=\n"
                     "m_szPetalShape=\n");
  const auto& g = static_cast<const CAsArcFlowersInt&>(*gen);
  // Two kinds of guard show here. An absurd petal count, length, bulge or radius falls back to the
  // default, while the densities are cut to 100; a density of -1 also ends at 100, so it counts as
  // huge and not as below zero.
  EXPECT_EQ(g.GetNumPetals(), 10u);
  EXPECT_EQ(g.GetLeafDensity(), 100u);
  EXPECT_EQ(g.GetFlowerDensity(), 100u);
  EXPECT_EQ(g.GetBranchType(), 9);  // draws no branches
  EXPECT_DOUBLE_EQ(g.GetArcLength(), 0.255);
  EXPECT_DOUBLE_EQ(g.GetArcBulge(), 0.5);
  EXPECT_DOUBLE_EQ(g.GetFlowerOuterRadius(), 0.0375);
  EXPECT_DOUBLE_EQ(g.GetOutlineWidth(), 0.005);
  Recorder rec;
  // The loaded settings must be the ones drawn, so random rebuilding is switched off before the
  // interpreter is made. The limit of 20000 calls guards against values that would multiply the
  // work; it does not describe a normal picture.
  auto scheme = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme colours(scheme.get(), 3);
  gen->m_bRandomizeOnBuild = false;
  CTeskInterp interp(gen.get(), 5);
  DrawFixedForm(&rec.dest, kDevice, interp, colours);
  EXPECT_LE(rec.dc.Calls().size(), 20000u);
  Messages().Clear();
  g_Logger.ResetForTest();
}

// Branch segments shorter than the dialog gives multiply the drawing of
// every line and outline; flowers and leaves larger than it gives, and more
// petals, multiply what each segment costs.
TEST(ArcFlowersInt, PresetValuesPastTheRangesKeepPicturesCheap) {
  // The values lie past the setters' limits: arc lengths under 0.01, an outer radius above 0.05
  // and a leaf length above 0.1. They arrive as preset lines because the setters would clamp them.
  const struct {
    const char* layout;
    std::vector<std::string> lines;
  } cases[] = {
      {"Single Line", {"m_ArcLength=0.005"}},
      {"Single Line", {"m_ArcLength=0.001"}},
      {"Grid Of Polygons",
       {"m_iNumPetals=100", "m_FlowerInnerRadius=0.25", "m_FlowerOuterRadius=0.5", "m_LeafLength=1"}},
  };
  const std::string defaults = PresetTextOf(*CAsIntGen::MakeDefaultInterpGen(24));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layout << ": " << c.lines.front());
    auto layout = CAsLayGen::MakeDefaultLayGen(GetLayoutNumFromString(c.layout));
    // The default generator is measured on the same layout first, and the altered one is then
    // judged against that work. The allowance so follows the layout, and a costly layout is not
    // mistaken for a costly preset.
    const preset_work::DrawingWork base =
        preset_work::WorkOf(*layout, *CAsIntGen::MakeDefaultInterpGen(24), CGrafDest::kDrawingCallBudget);
    auto gen = LoadGen(24, preset_work::WithLines(defaults, c.lines));
    preset_work::ExpectModest(preset_work::WorkOf(*layout, *gen, preset_work::ModestCalls(base)), base);
  }
  g_Logger.ResetForTest();
}

TEST(ArcFlowersIntLiner, SegmentsPerArcLengthAndOneFlowerPlaceEach) {
  CTolvanePalette pal = MakePalette(0);
  struct Case {
    int type;
    double length;
    double arcLength;
    unsigned segments;
  };
  // A line shorter than a segment is one segment; 0.5 / 0.1 gives 5.
  for (const Case& c : {Case{0, 0.05, 0.255, 1}, Case{0, 0.5, 0.1, 5}, Case{1, 0.5, 0.1, 5}, Case{2, 0.5, 0.1, 5}}) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.length);
    CAsArcFlowersInt gen = Bare(c.type);
    gen.SetArcLength(c.arcLength);
    const CGLine line(CVec(-0.25, 0, 0), CVec(-0.25 + c.length, 0, 0));
    Recorder rec(1000);
    const CMatrix device = DeviceMatrix(1000);
    // The brush's colours, the arch of every curve segment, one flower draw
    // per segment end.
    const std::uint64_t arches = c.type == 2 ? 8u * c.segments : 0u;
    EXPECT_EQ(DrawsOf([&] { CAsArcFlowersIntLiner(&rec.dest, &line, &pal, &device, &gen); }),
              9u + arches + c.segments);
    // Each segment's outline is filled with the rim colour, then shaded and outlined.
    EXPECT_EQ(rec.Count("GradientFill"), c.segments);
  }
}

TEST(ArcFlowersIntLiner, AZeroLengthCurveStillDrawsItsArch) {
  CTolvanePalette pal = MakePalette(0);
  const CGLine dot(CVec(0.1, 0.1, 0), CVec(0.1, 0.1, 0));
  struct Case {
    int type;
    std::uint64_t draws;
  };
  // A line without length still counts as one segment for the draws: 9 for the brush and 1 for the
  // flower place, plus 8 for the arch of type 2, which makes 18. Nothing is filled, but using the
  // same draws keeps the random stream in step for whatever is drawn next.
  for (const Case& c : {Case{0, 10}, Case{1, 10}, Case{2, 18}}) {
    CAsArcFlowersInt gen = Bare(c.type);
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { CAsArcFlowersIntLiner(&rec.dest, &dot, &pal, &kDevice, &gen); }), c.draws);
    EXPECT_EQ(rec.Count("GradientFill"), 0u);
  }
}

TEST(ArcFlowersIntLiner, LeavesFollowTheirDrawsAndLieUnderTheSegment) {
  CAsArcFlowersInt gen = Bare(0);
  gen.SetLeafDensity(100);
  // The line is about 0.41 long, less than one arc length, so there is a single segment. That
  // gives the one flower place and the one closing crescent expected below.
  gen.SetArcLength(0.5);
  const CTolvanePalette pal = MakePalette(0.3);
  const CGLine line(CVec(-0.2, 0, 0), CVec(0.2, 0.1, 0));
  for (int seed : {3, 12}) {
    SCOPED_TRACE(seed);
    // Replay: brush colours, mirror coin, then each of the 40 places.
    SeedRandom(seed);
    RandomTestHooks::ResetDrawCount();
    // The odd index asks for colours 10, 11 and then 9: the two branch colours before the outline.
    // The mirror coin after them belongs to the leaves and is not drawn when their density is 0.
    for (int i = 0; i < 3; ++i) pal.GetIndexedColor(10 + (i == 2 ? -1 : i));
    GenCoinFlip();
    unsigned leaves = 0;
    std::size_t graded = 0;
    for (int k = 0; k < 40; ++k) {
      // The draw can be 100 itself, so even a density of 100 now and then leaves a place empty.
      // The test therefore asks for at least 38 leaves out of 40, not for all of them.
      if (GenRandInt(0, 100) >= 100) continue;
      // The result is dropped on purpose: the replay only has to use up the same draws in the same
      // order. Otherwise the choice between graded and plain leaves below would read the wrong
      // number.
      GenRandInt(1, 3);
      ++leaves;
      const int r = GenRandIntAlt(0, 100);
      pal.GetIndexedColor(1);
      if (r < 50) {
        ++graded;
        pal.GetIndexedColor(3);
        pal.GetIndexedColor(2);
      } else {
        GenCoinFlip();
        pal.GetIndexedColor(2);
      }
      for (int d = 0; d < 3; ++d) NextRandom();
    }
    GenRandInt(1, 100);  // the one flower place
    const std::uint64_t expected = RandomTestHooks::DrawCount();

    Recorder rec(1000);
    const CMatrix device = DeviceMatrix(1000);
    // The callback takes a palette it may change, so it gets a copy. The original stays as it was
    // for the replay of the next seed.
    CTolvanePalette drawPal = pal;
    SeedRandom(seed);
    EXPECT_EQ(DrawsOf([&] { CAsArcFlowersIntLiner(&rec.dest, &line, &drawPal, &device, &gen); }), expected);
    EXPECT_GE(leaves, 38u);
    // Graded leaves clip to their outline; the crescent of 64 points comes
    // last, over its leaves.
    const auto clips = rec.Named("ClipToPolygon");
    // A plain leaf makes no clip, so every clip but the last belongs to a graded leaf. The last
    // one holds 64 points with two coordinates each, 128 arguments.
    ASSERT_EQ(clips.size(), graded + 1);
    EXPECT_EQ(clips.back().args.size(), 128u);
  }
}

TEST(ArcFlowersIntPointer, AFlowerOfPetalsAndAGradedCentre) {
  const CTolvanePalette pal = MakePalette(0);
  const CGPoint point(CVec(0, 0, 0));
  struct Case {
    double outer;
    double inner;
    double outline;
    std::uint64_t draws;
    std::size_t petalClips;
  };
  // The start angle, three petal colours, then two centre colours.
  for (const Case& c : {Case{0.04, 0.02, 0, 16, 5}, Case{0.04, 0.02, 0.004, 16, 10}, Case{0, 0.02, 0.004, 16, 0},
                        Case{0.04, 0, 0, 10, 5}}) {
    SCOPED_TRACE(testing::Message() << c.outer << " " << c.inner << " " << c.outline);
    CAsArcFlowersInt gen;
    gen.SetNumPetals(5);
    gen.SetFlowerOuterRadius(c.outer);
    gen.SetFlowerInnerRadius(c.inner);
    gen.SetOutlineWidth(c.outline);
    Recorder rec(1000);
    const CMatrix device = DeviceMatrix(1000);
    CTolvanePalette drawPal = pal;
    // One angle and five colours make 1 + 5 * 3 = 16 draws. Without an inner radius the centre's
    // two colours are not drawn, leaving 10. An outer radius of 0 still costs the petal colours,
    // although no petal appears.
    EXPECT_EQ(DrawsOf([&] { CAsArcFlowersIntPointer(&rec.dest, &point, &drawPal, &device, &gen); }), c.draws);
    // Five petals clip once each when there is no outline and twice each when there is one, hence
    // 5 and 10.
    EXPECT_EQ(rec.Count("ClipToPolygon"), c.petalClips);
  }
}

TEST(ArcFlowersInt, EllipsesGetBranchesWithoutFlowers) {
  CAsArcFlowersInt gen = Bare(0);
  // At full density nearly every flower place would bloom, so the absence of flowers must come
  // from the ellipse itself and not from chance. The 9 draws are the brush's three colours and
  // nothing more.
  gen.SetFlowerDensity(100);
  gen.SetArcLength(0.1);
  CTolvanePalette pal = MakePalette(0);
  // Outline about 0.79 long: 7 segments of length 0.1, and no flower draws.
  const CGEllipse ellipse(CVec(0, 0, 0), 0.15, 0.1);
  Recorder rec(1000);
  const CMatrix device = DeviceMatrix(1000);
  EXPECT_EQ(DrawsOf([&] { CAsArcFlowersIntEllipser(&rec.dest, &ellipse, &pal, &device, &gen); }), 9u);
  // Only whole segments count: 0.79 / 0.1 is 7.9, which gives 7. The length is rounded down, but a
  // line shorter than one segment still gets one, as the liner test shows.
  EXPECT_EQ(rec.Count("GradientFill"), 7u);
}

TEST(ArcFlowersInt, ClosedShapesGetFiveFlowerPlacesPerSegment) {
  CAsArcFlowersInt gen = Bare(0);
  gen.SetArcLength(0.2);
  CTolvanePalette pal = MakePalette(0);
  const double xy[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  const CShape square = CShape::CShapeFromVex(xy, 4, nullptr);  // 1.6 long: 8 segments
  Recorder rec(1000);
  const CMatrix device = DeviceMatrix(1000);
  // Eight segments with five places each make 40 flower draws, none of which yields a flower at
  // density 0. An open line has one place per segment instead.
  EXPECT_EQ(DrawsOf([&] { CAsArcFlowersIntOutliner(&rec.dest, &square, &pal, &device, &gen); }), 9u + 40u);
  EXPECT_EQ(rec.Count("GradientFill"), 8u);
}

TEST(ArcFlowersInt, MissingLeafOrPetalIsToldOncePerDrawing) {
  auto gen = LoadGen(24,
                     "m_iNumPetals=5\nm_iLeafDensity=80\nm_iFlowerDensity=100\nm_eBranchType=0\nm_ArcLength=0.1\n"
                     "m_ArcBulge=0.5\nm_Curviness=0.5\nm_ArcWidth=0.4\nm_FlowerInnerRadius=0.02\n"
                     "m_FlowerOuterRadius=0.03\nm_LeafLength=0.05\nm_OutlineWidth=0.002\nm_szLeafShape=OAK\n"
                     "m_szPetalShape=ROSE\n");
  gen->m_bRandomizeOnBuild = false;
  TempDir dir;
  const std::string logPath = (dir / "log.txt").string();
  g_Logger.SetToFile(logPath.c_str(), true);
  Messages().Clear();
  auto scheme = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme colours(scheme.get(), 3);
  CTeskInterp interp(gen.get(), 5);
  Recorder rec;
  EXPECT_TRUE(DrawFixedForm(&rec.dest, kDevice, interp, colours));
  // No segment (its leaf is missing) and no flower (its petal is missing).
  EXPECT_EQ(rec.Count("GradientFill"), 0u);
  g_Logger.ResetForTest();
  const std::string log = ReadFileBytes(logPath);
  for (const char* text : {"Could not find Leaf shape OAK", "Could not find petal shape ROSE"}) {
    EXPECT_NE(log.find(text), std::string::npos) << text;
    // Finding the text at the same position from the front and from the back proves that it occurs
    // exactly once.
    EXPECT_EQ(log.find(text), log.rfind(text)) << text;
  }
  // A missing shape is a matter for the log alone: no message goes out, the drawing is not
  // aborted, and DrawFixedForm still reports success above.
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_FALSE(g_bAbort.load());
}

TEST(ArcFlowersInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  COstrevantInt other;
  // Each callback must recognise a generator of another class, here a COstrevantInt, as well as a
  // missing one, and report it under its own name.
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAsArcFlowersIntOutliner, "Bad pointer in CAsArcFlowersIntOutliner()"},
                         {&CAsArcFlowersIntLiner, "Bad pointer in CAsArcFlowersIntLiner()", &prims.line},
                         {&CAsArcFlowersIntPointer, "Bad pointer in CAsArcFlowersIntPointer()", &prims.point},
                         {&CAsArcFlowersIntEllipser, "Bad pointer in CAsArcFlowersIntEllipser()", &prims.ellipse}});
}

TEST(ArcFlowersInt, PictureOfTheFixedFormIsPinned) {
  CAsArcFlowersInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 1958482650330992696ull);
  // The second hash covers the plain default settings, while the first is taken with the flag as
  // the constructor leaves it. Both change if the geometry, the colours or the order of draws
  // changes.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 10791883611674680300ull);
}

TEST(ArcFlowersInt, RecordedCallsOfEachCallbackArePinned) {
  CAsArcFlowersInt gen;
  CAsArcFlowersInt curves;
  curves.SetBranchType(2);
  CAsArcFlowersInt ellipses;
  ellipses.SetBranchType(1);
  const FixedPrims prims;
  // The first number is the count of draws. The pointer's 16 equals the count for five petals in
  // the flower test, although the default is ten: petal colours are picked once per flower, not
  // per petal.
  ExpectPinnedCallbacks(gen, {
                                 {"Outliner", &CAsArcFlowersIntOutliner, &prims.pentagon, 1319, 2636, 10952465861182382199ull},
                                 {"Liner", &CAsArcFlowersIntLiner, &prims.line, 641, 502, 18201899895433359521ull},
                                 {"Pointer", &CAsArcFlowersIntPointer, &prims.point, 16, 211, 8251503376162721257ull},
                                 {"Ellipser", &CAsArcFlowersIntEllipser, &prims.ellipse, 880, 407, 11480506503206970931ull},
                             });
  ExpectPinnedCallbacks(curves, {{"Curves", &CAsArcFlowersIntLiner, &prims.line, 679, 722, 9729155505694448964ull}});
  // Types 0 and 1 give the same two counts, 641 and 502, on this line. Only the hash tells them
  // apart, so a branch drawn as the wrong one of these types would slip through the counts.
  ExpectPinnedCallbacks(ellipses, {{"Ellipses", &CAsArcFlowersIntLiner, &prims.line, 641, 502, 15484572089866281247ull}});
}
