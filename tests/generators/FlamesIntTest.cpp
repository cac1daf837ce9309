#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogTestKit.h"
#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "generators/interps/FlamesInt.h"
#include "generators/interps/OstrevantInt.h"

using namespace interp_test;

namespace {

// Two flames lent to the catalogue after its three built-in shapes: entries
// 3 and 4 of 5. A catalogue draw of raw 32766 picks entry 4 at once.
std::vector<LentShape> Flames() {
  return {{"FLAMES\\TALL", kTallPoints},
          {"FLAMES\\LEAN", {{-0.15, -0.5}, {0.15, -0.5}, {0.05, 0.2}, {0.02, 0.5}, {-0.05, 0.1}}}};
}
constexpr int kPickFlame = 32766;

// The draws of one flame once its shape is chosen: the brush choice, the
// colours, the placement.
constexpr std::uint64_t kGradientFlameDraws = 1 + 9 + 3;
constexpr std::uint64_t kSolidFlameDraws = 1 + 7 + 3;

// Flames drawn: gradient flames fill a gradient (and may outline it with a
// hollow brush), solid ones a polygon with a brush.
std::size_t FlameCount(const Recorder& rec) {
  return rec.Count("GradientFill") + rec.Count("Polygon") - rec.Count("HollowBrush");
}

CShape FlamesSquare(double half) {
  const double xy[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

}  // namespace

TEST(FlamesInt, DefaultsPartsCallbacksAndKeywords) {
  CAsFlamesInt gen;
  EXPECT_EQ(gen.GetFlameDensity(), 55u);
  EXPECT_DOUBLE_EQ(gen.GetFlameHeight(), 0.08);
  EXPECT_DOUBLE_EQ(gen.GetFlameWidth(), 0.08);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.0025);
  EXPECT_DOUBLE_EQ(gen.GetFlameSizeVar(), 0.25);
  EXPECT_EQ(gen.GetSidedness(), SD_OUTER);
  EXPECT_EQ(gen.GetIntId(), 14);
  const char* parts[] = {"Background", "Outline", "Inner Color A", "Inner Color B"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 4u);
  for (unsigned i = 0; i < 4; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "flames, fire ");
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsFlamesIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CAsFlamesIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsFlamesIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsFlamesIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(FlamesInt, SettersClampAndSidednessIsStoredUnchecked) {
  CAsFlamesInt gen;
  gen.SetFlameDensity(5);
  gen.SetFlameHeight(0);
  gen.SetFlameWidth(1);
  gen.SetOutlineWidth(-1);
  gen.SetFlameSizeVar(0.9);
  EXPECT_EQ(gen.GetFlameDensity(), 10u);
  EXPECT_DOUBLE_EQ(gen.GetFlameHeight(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetFlameWidth(), 0.15);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0);
  EXPECT_DOUBLE_EQ(gen.GetFlameSizeVar(), 0.5);
  gen.SetFlameDensity(4000000000u);
  EXPECT_EQ(gen.GetFlameDensity(), 100u);
  gen.SetSidedness(static_cast<Sidedness>(8));
  EXPECT_EQ(gen.GetSidedness(), 8);
}

TEST(FlamesInt, RandomizeDrawsEachMemberInOrder) {
  CAsFlamesInt gen;
  // Dropped; density, height, width, outline width, size variation, sides.
  RandomTestHooks::QueueRawDraws({3, 32767, 0, 32767, 16383, 0, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 7u);
  EXPECT_EQ(gen.GetFlameDensity(), 55u);
  EXPECT_DOUBLE_EQ(gen.GetFlameHeight(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetFlameWidth(), 0.15);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005 * 16383 / 32767.0);
  EXPECT_DOUBLE_EQ(gen.GetFlameSizeVar(), 0);
  struct Case {
    int raw;
    Sidedness want;
  };
  for (const Case& c : {Case{0, SD_INNER}, Case{8192, SD_OUTER}, Case{16384, SD_BOTH}, Case{32766, SD_RANDOMLY}}) {
    RandomTestHooks::QueueRawDraws({0, 0, 0, 0, 0, 0, c.raw});
    gen.Randomize();
    EXPECT_EQ(gen.GetSidedness(), c.want) << c.raw;
    EXPECT_EQ(gen.GetFlameDensity(), 10u);
  }
}

TEST(FlamesInt, PresetLinesAndGuards) {
  CAsFlamesInt gen;
  gen.SetFlameDensity(30);
  gen.SetSidedness(SD_RANDOMLY);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_iFlameDensity=30\n"
            "m_FlameHeight=          0.080000000000\n"
            "m_FlameWidth=          0.080000000000\n"
            "m_OutlineWidth=          0.002500000000\n"
            "m_FlameSizeVar=          0.250000000000\n"
            "m_eSidedness=3\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(14, text)), text);
  for (int seed = 1; seed <= 30; ++seed) {
    CAsFlamesInt r;
    if (seed <= 2) {
      RandomTestHooks::QueueRawDraws(std::vector<int>(7, seed == 1 ? 0 : 32767));
    } else {
      SeedRandom(static_cast<std::uint32_t>(seed));
    }
    r.Randomize();
    const std::string randomized = PresetTextOf(r);
    EXPECT_EQ(PresetTextOf(*LoadGen(14, randomized)), randomized);
  }
  // Outside what the dialog and Randomize give (a density above 100, a width
  // below 0.01, sizes above 0.15, an outline above 0.005, a variation above
  // 0.5) take the defaults.
  for (const char* v : {"-1", "4294967295", "-1e300"}) {
    SCOPED_TRACE(v);
    const std::string s = v;
    auto loaded = LoadGen(14, "m_iFlameDensity=" + s + "\nm_FlameHeight=" + s + "\nm_FlameWidth=" + s +
                                  "\nm_OutlineWidth=" + s + "\nm_FlameSizeVar=" + s + "\nm_eSidedness=1\n");
    EXPECT_EQ(PresetTextOf(*loaded), PresetTextOf(CAsFlamesInt()));
  }
  auto zero = LoadGen(14, "m_iFlameDensity=0\nm_FlameHeight=0\nm_FlameWidth=0\nm_OutlineWidth=0\nm_FlameSizeVar=0\n");
  const auto& z = static_cast<const CAsFlamesInt&>(*zero);
  EXPECT_EQ(z.GetFlameDensity(), 0u);
  EXPECT_DOUBLE_EQ(z.GetFlameHeight(), 0);
  EXPECT_DOUBLE_EQ(z.GetFlameWidth(), 0.08);
  Messages().Clear();
}

TEST(FlamesInt, NumberOfFlamesAlongAPath) {
  CAsFlamesInt gen;
  struct Case {
    double length;
    double width;
    unsigned density;
    unsigned want;
  };
  for (const Case& c : {Case{1, 0.08, 55, 34}, Case{0.5, 0.1, 100, 25}, Case{0.02, 0.08, 55, 2},
                        Case{0, 0.08, 55, 2}, Case{0.04, 0.08, 55, 2}, Case{0.06, 0.08, 55, 2}}) {
    gen.SetFlameWidth(c.width);
    gen.SetFlameDensity(c.density);
    EXPECT_EQ(gen.GetNumFlames(c.length), c.want) << c.length;
  }
}

TEST(FlamesInt, AFlameIsAGradientOrOneTimeInElevenASolidOutlinedColour) {
  ScopedCatalogShapes lent(Flames());
  CAsFlamesInt gen;
  gen.SetOutlineWidth(0);
  CTolvanePalette pal = MakePalette(0);
  struct Case {
    int brushRaw;
    std::uint64_t draws;
    bool solid;
  };
  // r = 89 of 0..100 still paints the gradient, 90 the solid colour.
  for (const Case& c : {Case{0, 1 + kGradientFlameDraws, false}, Case{29000, 1 + kGradientFlameDraws, false},
                        Case{29199, 1 + kSolidFlameDraws, true}, Case{32766, 1 + kSolidFlameDraws, true}}) {
    SCOPED_TRACE(c.brushRaw);
    RandomTestHooks::QueueRawDraws({kPickFlame, c.brushRaw});
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { CAsFlamesIntDrawFlame(&rec.dest, CVec(0, 0, 0), 0, pal, kDevice, gen); }), c.draws);
    EXPECT_EQ(rec.Count("GradientFill"), c.solid ? 0u : 1u);
    // The solid flame is outlined, in the outline colour, even with no
    // outline width; the gradient one is not.
    EXPECT_EQ(rec.Count("HollowBrush") + rec.Count("Polygon"), c.solid ? 1u : 0u);
    if (c.solid) {
      EXPECT_EQ(rec.Named("Pen")[0].args[0], Ref(pal.GetIndexedColorNoVar(1)));
    }
  }
  // Standing on its base: the flame's base centre on the point, tip up.
  gen.SetFlameSizeVar(0);
  RandomTestHooks::QueueRawDraws({kPickFlame, 0});
  Recorder rec;
  CAsFlamesIntDrawFlame(&rec.dest, CVec(0, 0, 0), 0, pal, kDevice, gen);
  const auto clip = rec.Named("ClipToPolygon")[0].args;
  long long top = 100;
  long long bottom = 0;
  for (std::size_t i = 1; i < clip.size(); i += 2) {
    top = std::min(top, clip[i]);
    bottom = std::max(bottom, clip[i]);
  }
  EXPECT_EQ(bottom, 50);     // base on the point (device y 50)
  EXPECT_NEAR(top, 42, 1);   // 0.08 high
}

TEST(FlamesInt, WithoutFlameShapesTheFirstEntryStandsInAndTheDrawingSaysSoOnce) {
  // The built-in catalogue has no flames: IVY is drawn, without a draw for
  // the choice, and no error reaches the user.
  CAsFlamesInt gen;
  CTolvanePalette pal = MakePalette(0);
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CAsFlamesIntDrawFlame(&rec.dest, CVec(0, 0, 0), 0, pal, kDevice, gen); }),
            kGradientFlameDraws);
  EXPECT_EQ(rec.Count("GradientFill"), 1u);

  TempDir dir;
  const std::string logPath = (dir / "log.txt").string();
  g_Logger.SetToFile(logPath.c_str(), true);
  gen.m_bRandomizeOnBuild = false;
  CTeskInterp interp(&gen, 3);
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme scheme(schemeGen.get(), 4);
  for (int drawing = 0; drawing < 2; ++drawing) {
    Recorder picture;
    EXPECT_TRUE(DrawFixedForm(&picture.dest, kDevice, interp, scheme));
  }
  g_Logger.ResetForTest();
  const std::string log = ReadFileBytes(logPath);
  std::size_t lines = 0;
  for (std::size_t at = log.find("is empty"); at != std::string::npos; at = log.find("is empty", at + 1)) ++lines;
  EXPECT_EQ(lines, 2u);  // once for each of the two drawings
  EXPECT_NE(log.find("flames are drawn as LEAVES\\IVY"), std::string::npos);
  EXPECT_TRUE(Messages().Requests().empty());
}

TEST(FlamesIntLiner, RowsOfFlamesFromEndToEndBySidedness) {
  ScopedCatalogShapes lent(Flames());
  CAsFlamesInt gen;
  CTolvanePalette pal = MakePalette(0);
  // 0.5 long: 0.5 / 0.08 x 5 x 55 / 100 = 17 places.
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  struct Case {
    Sidedness side;
    std::size_t flames;
    std::size_t coins;
  };
  for (const Case& c : {Case{SD_INNER, 17, 0}, Case{SD_OUTER, 17, 0}, Case{SD_BOTH, 34, 0}, Case{SD_RANDOMLY, 17, 17}}) {
    SCOPED_TRACE(c.side);
    gen.SetSidedness(c.side);
    Recorder rec;
    const std::uint64_t draws = DrawsOf([&] { CAsFlamesIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); });
    ASSERT_EQ(FlameCount(rec), c.flames);
    // The catalogue's draws vary; at least one per flame.
    EXPECT_GE(draws, c.coins + c.flames * (1 + kSolidFlameDraws));
  }
  // Inner and outer flames stand alike, to the left of the line.
  std::string logs[2];
  for (Sidedness side : {SD_INNER, SD_OUTER}) {
    gen.SetSidedness(side);
    Recorder rec;
    SeedRandom(8);
    CAsFlamesIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
    logs[side] = rec.dc.Log();
  }
  EXPECT_EQ(logs[0], logs[1]);
  // A short line still gets a flame at each end.
  CGLine shortLine(CVec(0, 0, 0), CVec(0.01, 0, 0));
  RandomTestHooks::QueueRawDraws({kPickFlame, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kPickFlame, 0});
  Recorder rec;
  CAsFlamesIntLiner(&rec.dest, &shortLine, &pal, &kDevice, &gen);
  EXPECT_EQ(FlameCount(rec), 2u);
}

TEST(FlamesInt, OutlinesPointOutwardOrInwardAndEllipsesAndPointsToo) {
  ScopedCatalogShapes lent(Flames());
  CAsFlamesInt gen;
  gen.SetFlameSizeVar(0);
  CTolvanePalette pal = MakePalette(0);
  // The square runs anticlockwise, so its inside lies to the left: on the
  // bottom edge (direction 0) an inner flame points up (angle 0), an outer
  // one down (pi).
  CShape sq = FlamesSquare(0.2);
  for (auto [side, angle] : {std::pair<Sidedness, double>{SD_INNER, 0.0}, {SD_OUTER, g_Pi}}) {
    gen.SetSidedness(side);
    Recorder rec;
    SeedRandom(21);
    CAsFlamesIntOutliner(&rec.dest, &sq, &pal, &kDevice, &gen);
    Recorder want;
    SeedRandom(21);
    CAsFlamesIntDrawFlame(&want.dest, CVec(-0.2, -0.2, 0), angle, pal, kDevice, gen);
    ASSERT_FALSE(want.dc.Calls().empty());
    EXPECT_EQ(rec.dc.Calls()[1].args, want.dc.Calls()[1].args) << side;
  }
  // An ellipse: flames at even angles, pointing outwards; the first at +x.
  CGEllipse ellipse(CVec(0, 0, 0), 0.2, 0.1);
  gen.SetSidedness(SD_OUTER);
  Recorder rec;
  SeedRandom(22);
  CAsFlamesIntEllipser(&rec.dest, &ellipse, &pal, &kDevice, &gen);
  Recorder want;
  SeedRandom(22);
  CAsFlamesIntDrawFlame(&want.dest, CVec(0.2, 0, 0), -g_HalfPi, pal, kDevice, gen);
  EXPECT_EQ(rec.dc.Calls()[1].args, want.dc.Calls()[1].args);
  // 0.3 pi round: 0.942 / 0.08 x 5 x 55 / 100 = 32 flames.
  EXPECT_EQ(FlameCount(rec), 32u);

  // A point: density / 10 flames round it, at least one (pointing up).
  CGPoint point(CVec(0, 0, 0));
  for (auto [density, flames] : {std::pair<unsigned, std::size_t>{55, 5}, {19, 1}, {100, 10}}) {
    gen.SetFlameDensity(density);
    Recorder stars;
    CAsFlamesIntPointer(&stars.dest, &point, &pal, &kDevice, &gen);
    EXPECT_EQ(FlameCount(stars), flames);
  }
}

TEST(FlamesInt, AbortStopsTheOutlinerAndEveryFlame) {
  ScopedCatalogShapes lent(Flames());
  CAsFlamesInt gen;
  CTolvanePalette pal = MakePalette(0);
  CShape sq = FlamesSquare(0.2);
  CGLine line(CVec(-0.25, 0, 0), CVec(0.25, 0, 0));
  Recorder rec;
  g_bAbort = true;
  CAsFlamesIntOutliner(&rec.dest, &sq, &pal, &kDevice, &gen);
  CAsFlamesIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
  g_bAbort = false;
  EXPECT_TRUE(rec.dc.Calls().empty());
}

TEST(FlamesInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  COstrevantInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAsFlamesIntOutliner, "Bad pointer in CAsFlamesIntOutliner()"},
                         {&CAsFlamesIntLiner, "Bad pointer in CAsFlamesIntLiner()", &prims.line},
                         {&CAsFlamesIntPointer, "Bad pointer in CAsFlamesIntPointer()", &prims.point},
                         {&CAsFlamesIntEllipser, "Bad pointer in CAsFlamesIntEllipser()", &prims.ellipse}});
}

TEST(FlamesInt, RecordedCallsOfEachCallbackArePinned) {
  ScopedCatalogShapes lent(Flames());
  CAsFlamesInt gen;
  gen.SetSidedness(SD_RANDOMLY);
  const FixedPrims prims;
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAsFlamesIntOutliner, &prims.pentagon, 665, 305, 1834298463268590263ull},
      {"Liner", &CAsFlamesIntLiner, &prims.line, 440, 199, 6975023054615336406ull},
      {"Pointer", &CAsFlamesIntPointer, &prims.point, 73, 34, 7443784413054607880ull},
      {"Ellipser", &CAsFlamesIntEllipser, &prims.ellipse, 440, 199, 12303304201204449852ull},
  });
}

TEST(FlamesInt, PictureOfTheFixedFormIsPinned) {
  ScopedCatalogShapes lent(Flames());
  CAsFlamesInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 10888610870881087748ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 15548303136784032838ull);
}
