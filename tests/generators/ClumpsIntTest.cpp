#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestKit.h"
#include "generators/interps/CloudsInt.h"
#include "generators/interps/ClumpsInt.h"
#include "render/PrimTestSupport.h"

using namespace interp_test;

namespace {

CAsClumpsInt ClumpsGen(double size, double var, double outline) {
  CAsClumpsInt gen;
  gen.SetAvgClumpSize(size);
  gen.SetClumpsSizeVar(var);
  gen.SetOutlineSizePcent(outline);
  return gen;
}

// A recorded filled disk: its centre (doubled) and radius in device pixels,
// and the brush's colour.
struct DiskPx {
  long long cx2, cy2;
  double r;
  long long colour;
};
std::vector<DiskPx> Disks(const Recorder& rec) {
  std::vector<DiskPx> out;
  long long brush = -1;
  for (const DcCall& c : rec.dc.Calls()) {
    if (c.name == "Brush") brush = c.args[0];
    if (c.name == "Ellipse") {
      out.push_back({c.args[0] + c.args[2], c.args[1] + c.args[3], (c.args[2] - c.args[0]) / 2.0, brush});
    }
  }
  return out;
}

}  // namespace

TEST(ClumpsInt, DefaultsPartsCallbacksAndKeywords) {
  CAsClumpsInt gen;
  EXPECT_DOUBLE_EQ(gen.GetAvgClumpSize(), 2.625);
  EXPECT_DOUBLE_EQ(gen.GetClumpsSizeVar(), 0.175);
  EXPECT_DOUBLE_EQ(gen.GetOutlineSizePcent(), 25);
  EXPECT_EQ(gen.GetIntId(), 23);

  const char* parts[] = {"Background",      "Line Color 1",  "Line Color 2",  "Outline Color 1",
                         "Outline Color 2", "Shape Color 1", "Shape Color 2", "Point Color"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 8u);
  for (unsigned i = 0; i < 8; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " random shapes ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsClumpsIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CAsClumpsIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsClumpsIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsClumpsIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(ClumpsInt, SettersClamp) {
  struct Case {
    double value;
    double size, var, outline;
  };
  for (const Case& c : {Case{-1, 0.25, 0, 0}, Case{0.3, 0.3, 0.3, 0.3}, Case{4, 4, 0.35, 4}, Case{70, 5, 0.35, 50}}) {
    const CAsClumpsInt gen = ClumpsGen(c.value, c.value, c.value);
    EXPECT_DOUBLE_EQ(gen.GetAvgClumpSize(), c.size);
    EXPECT_DOUBLE_EQ(gen.GetClumpsSizeVar(), c.var);
    EXPECT_DOUBLE_EQ(gen.GetOutlineSizePcent(), c.outline);
  }
}

TEST(ClumpsInt, PresetLinesInTheirOrderBackAndGuarded) {
  CAsClumpsInt gen = ClumpsGen(1.5, 0.25, 12.5);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_AvgClumpSize=          1.500000000000\n"
            "m_ClumpsSizeVar=          0.250000000000\n"
            "m_OutlineSizePcent=         12.500000000000\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(23, text)), text);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);

  // The clump size divides every length into clumps: a size of 0 (or a
  // missing key) would mean endless clumps, so a size outside what the
  // dialog and Randomize give takes the default, with a line in the log; so
  // do a size variation outside 0..1 and an outline size outside its range.
  struct Case {
    const char* size;
    double guarded;
    bool logged;
  };
  for (const Case& c : {Case{"0", 2.625, true}, Case{"-3", 2.625, true}, Case{"1e300", 2.625, true},
                        Case{"0.24", 2.625, true}, Case{"0.25", 0.25, false}, Case{"0.3", 0.3, false},
                        Case{"5", 5, false}, Case{"5.01", 2.625, true}, Case{"100", 2.625, true}}) {
    SCOPED_TRACE(c.size);
    LogCapture log;
    auto loaded = LoadGen(23, std::string("m_AvgClumpSize=") + c.size + "\nm_ClumpsSizeVar=3\nm_OutlineSizePcent=-5\n");
    const auto& clumps = dynamic_cast<const CAsClumpsInt&>(*loaded);
    EXPECT_DOUBLE_EQ(clumps.GetAvgClumpSize(), c.guarded);
    EXPECT_DOUBLE_EQ(clumps.GetClumpsSizeVar(), 0.175);
    EXPECT_DOUBLE_EQ(clumps.GetOutlineSizePcent(), 25);
    EXPECT_EQ(log.Has("Preset value m_AvgClumpSize="), c.logged);
  }
}

TEST(ClumpsInt, RandomizeDrawsEachMemberInOrder) {
  CAsClumpsInt gen;
  // Dropped draw, size (up to the middle of its range only), variation, outline.
  RandomTestHooks::QueueRawDraws({3, 32767, 32767, 32767});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 4u);
  EXPECT_DOUBLE_EQ(gen.GetAvgClumpSize(), 2.625);
  EXPECT_DOUBLE_EQ(gen.GetClumpsSizeVar(), 0.35);
  EXPECT_DOUBLE_EQ(gen.GetOutlineSizePcent(), 50);
  RandomTestHooks::QueueRawDraws({3, 0, 0, 0});
  gen.Randomize();
  EXPECT_DOUBLE_EQ(gen.GetAvgClumpSize(), 0.25);
  EXPECT_DOUBLE_EQ(gen.GetClumpsSizeVar(), 0);
  EXPECT_DOUBLE_EQ(gen.GetOutlineSizePcent(), 0);
}

TEST(ClumpsIntLiner, DrawsPerClumpAndTooShortLines) {
  // Size 5: clumps 0.05 apart. Five draws per clump, then the colours.
  struct Case {
    double length;
    double outline;
    std::uint64_t draws;
    std::size_t disks;
  };
  const Case cases[] = {
      {0.099, 25, 0, 0},             // shorter than two clumps: nothing, not even a draw
      {0.101, 25, 2 * 5 + 12, 12},   // two clumps at the ends, outline disks under fill disks
      {0.21, 25, 4 * 5 + 12, 24},
      {0.21, 0, 4 * 5 + 6, 12},      // no outline disks and no outline colours
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " " << c.outline);
    const CAsClumpsInt gen = ClumpsGen(5, 0.2, c.outline);
    CTolvanePalette pal = MakePalette(0);
    const CGLine line(CVec(-0.1, 0, 0), CVec(-0.1 + c.length, 0, 0));
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { CAsClumpsIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), c.draws);
    EXPECT_EQ(rec.Count("Ellipse"), c.disks);
  }
}

TEST(ClumpsIntLiner, ClumpsOfThreeEqualDisksGradedAlongTheLine) {
  // No variation: every disk has radius 0.05 (5 px), the scattered ones lie
  // within 5 px of their clump point; outline disks are 40 % larger.
  const CAsClumpsInt gen = ClumpsGen(5, 0, 40);
  CTolvanePalette pal = MakePalette(0);
  const CGLine line(CVec(-0.3, 0.1, 0), CVec(0.31, 0.1, 0));  // 12.2: 12 clumps, 36 disks
  Recorder rec;
  SeedRandom(5);
  EXPECT_EQ(DrawsOf([&] { CAsClumpsIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 12u * 5 + 12);
  const auto disks = Disks(rec);
  ASSERT_EQ(disks.size(), 72u);
  for (int k = 0; k < 36; ++k) {
    SCOPED_TRACE(k);
    const DiskPx& outline = disks[k];
    const DiskPx& fill = disks[36 + k];
    EXPECT_EQ(outline.cx2, fill.cx2);
    EXPECT_EQ(outline.cy2, fill.cy2);
    EXPECT_NEAR(fill.r, 5, 0.5);
    EXPECT_NEAR(outline.r, 7, 0.5);
    // Clump i's point lies at x = 20 + 61 i / 11 px, y = 40 px.
    const double px2 = 2 * (20 + 61.0 * (k / 3) / 11);
    EXPECT_NEAR(static_cast<double>(fill.cx2), px2, k % 3 == 0 ? 2 : 12);
    EXPECT_NEAR(static_cast<double>(fill.cy2), 80, k % 3 == 0 ? 2 : 12);
  }
  // Outline disks run from the second outline colour to the first, fill
  // disks from the first line colour to the second.
  EXPECT_EQ(disks[0].colour, Ref(PartColour(4)));
  EXPECT_EQ(disks[35].colour, Ref(PartColour(3)));
  EXPECT_EQ(disks[36].colour, Ref(PartColour(1)));
  EXPECT_EQ(disks[71].colour, Ref(PartColour(2)));
  EXPECT_EQ(disks[36 + 15].colour, Ref(BlendColors(PartColour(1), PartColour(2), 15 / 35.0)));
}

TEST(ClumpsInt, OutlinesAreChainsWithMirroredColours) {
  // A square 1.2 round with clumps 0.047 apart: 25.5, so 25 clumps and 75
  // disks; disk 37 lies halfway round in the second colour, both ends in the
  // first.
  const CAsClumpsInt gen = ClumpsGen(4.7, 0, 0);
  CTolvanePalette pal = MakePalette(0);
  static const double kSquare[4][2] = {{-0.15, -0.15}, {0.15, -0.15}, {0.15, 0.15}, {-0.15, 0.15}};
  const CShape square = CShape::CShapeFromVex(kSquare, 4, nullptr);
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CAsClumpsIntOutliner(&rec.dest, &square, &pal, &kDevice, &gen); }), 25u * 7 + 6);
  const auto disks = Disks(rec);
  ASSERT_EQ(disks.size(), 75u);
  EXPECT_EQ(disks[0].colour, Ref(PartColour(5)));
  EXPECT_EQ(disks[74].colour, Ref(PartColour(5)));
  EXPECT_EQ(disks[37].colour, Ref(PartColour(6)));
  EXPECT_EQ(disks[18].colour, Ref(BlendColors(PartColour(5), PartColour(6), 2 * 18 / 74.0)));
  EXPECT_EQ(disks[56].colour, disks[18].colour);
  // The first and last clumps share the outline's first point.
  EXPECT_EQ(disks[0].cx2, disks[72].cx2);
  EXPECT_EQ(disks[0].cy2, disks[72].cy2);

  // An ellipse is walked as 24 points: the same 7 draws per clump.
  const CGEllipse circle(CVec(0, 0, 0), 0.2, 0.2);
  Recorder round;
  const std::uint64_t draws = DrawsOf([&] { CAsClumpsIntEllipser(&round.dest, &circle, &pal, &kDevice, &gen); });
  const CShape walked = CShape::CShapeFromEllipse(circle, 24);
  const auto clumps = static_cast<unsigned>(walked.GetTotalLength() / 0.047);
  EXPECT_EQ(draws, clumps * 7u + 6);
  EXPECT_EQ(round.Count("Ellipse"), 3u * clumps);
}

TEST(ClumpsIntPointer, OneDiskOverItsOutline) {
  struct Case {
    double outline;
    std::uint64_t draws;
    std::vector<long long> colours;
  };
  for (const Case& c : {Case{50, 7, {Ref(PartColour(3)), Ref(PartColour(7))}}, Case{0, 4, {Ref(PartColour(7))}}}) {
    const CAsClumpsInt gen = ClumpsGen(4, 0.25, c.outline);
    CTolvanePalette pal = MakePalette(0);
    const CGPoint point(CVec(0, 0, 0));
    Recorder rec;
    // The radius draw at the top of its range: 0.04 x 1.25 = 0.05.
    RandomTestHooks::QueueRawDraws({32767});
    EXPECT_EQ(DrawsOf([&] { CAsClumpsIntPointer(&rec.dest, &point, &pal, &kDevice, &gen); }), c.draws);
    const auto disks = Disks(rec);
    ASSERT_EQ(disks.size(), c.colours.size());
    for (std::size_t i = 0; i < disks.size(); ++i) EXPECT_EQ(disks[i].colour, c.colours[i]);
    EXPECT_NEAR(disks.back().r, 5, 0.5);
    if (c.outline > 0) {
      EXPECT_NEAR(disks.front().r, 7.5, 0.5);
    }
  }
}

TEST(ClumpsInt, CallbacksRefuseAMissingOrForeignGenerator) {
  static const double kTri[3][2] = {{0, 0}, {0.2, 0}, {0, 0.2}};
  const CShape tri = CShape::CShapeFromVex(kTri, 3, nullptr);
  CCloudsInt other;
  ExpectCallbacksRefuse(tri, other,
                        {{&CAsClumpsIntOutliner, "Bad pointer in CAsClumpsIntOutliner()"},
                         {&CAsClumpsIntLiner, "Bad pointer in CAsClumpsIntLiner()"},
                         {&CAsClumpsIntPointer, "Bad pointer in CAsClumpsIntPointer()"},
                         {&CAsClumpsIntEllipser, "Bad pointer in CAsClumpsIntEllipser()"}});
}

TEST(ClumpsInt, PictureOfTheFixedFormIsPinned) {
  CAsClumpsInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 8423233559317808517ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 4167116782731018828ull);
}

TEST(ClumpsInt, RecordedCallsOfEachCallbackArePinned) {
  const CAsClumpsInt gen = ClumpsGen(3, 0.3, 30);
  const FixedPrims prims;
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAsClumpsIntOutliner, &prims.pentagon, 285, 1170, 5590647163339965621ull},
      {"Liner", &CAsClumpsIntLiner, &prims.line, 137, 750, 14488532851756235410ull},
      {"Pointer", &CAsClumpsIntPointer, &prims.point, 7, 10, 4394203999327259066ull},
      {"Ellipser", &CAsClumpsIntEllipser, &prims.ellipse, 194, 780, 10651336900650549420ull},
  });
}
