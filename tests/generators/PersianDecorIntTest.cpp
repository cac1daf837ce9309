/*
 * Checks CPersianDecorInt, which decorates lines and outlines with a toothed band or crown and
 * strewn disks, and a point with a single disk. The tests set up a generator, run one of its
 * callbacks through RunPersian on a recording device, and read back the polygons, ellipses, pens
 * and brushes. The number of random draws is checked beside the geometry, because an extra or
 * missing draw would shift whatever is drawn after it. Settings are tested apart from drawing,
 * through setters, presets and Randomize. The global abort flag and logger are shared with other
 * tests, so the tests that touch them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestKit.h"
#include "LayoutTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/PersianDecorInt.h"

using namespace interp_test;

namespace {

// 1000 pixels across layout space: device x = 1000 x + 500, y = 500 - 1000 y.
const CMatrix kFinePersian = DeviceMatrix(1000);

// The draws of one disk: its two colours, its radius and its outline width;
// along lines and outlines two more colours come first.
constexpr std::uint64_t kDisk = 8;
// Two colours take six draws, so a disk costs 6 + 1 + 1 = 8 and a strewn one 14.
constexpr std::uint64_t kStrewnDisk = 6 + kDisk;

// Both orders start at the lower left corner, so the two squares differ only in the way they run
// round.
CShape PersianSquare(double side, bool clockwise = false) {
  const double h = side / 2;
  const double anti[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  const double clock[4][2] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
  return CShape::CShapeFromVex(clockwise ? clock : anti, 4, nullptr);
}

// Without variability the sizes are exact and can be worked out by hand. The band then takes no
// jitter draws, but a disk still takes all of its eight.
CPersianDecorInt Plain() {
  CPersianDecorInt gen;
  gen.SetVariability(0);
  return gen;
}

// The palette is made before the seeding and outside the counted call, so only the draws of the
// callback count. The same seed on each run lets two callbacks be compared call by call.
std::uint64_t RunPersian(InterpCallbackFn cb, const CGrafPrim& prim, const CAsIntGen& gen, Recorder& rec) {
  CTolvanePalette pal = MakePalette(0.2);
  SeedRandom(3);
  return DrawsOf([&] { cb(&rec.dest, &prim, &pal, &kFinePersian, &gen); });
}

}  // namespace

TEST(PersianDecorInt, DefaultsPartsCallbacksAndKeywords) {
  CPersianDecorInt gen;
  EXPECT_DOUBLE_EQ(gen.GetProtubeFreq(), 50.5);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.0055);
  EXPECT_DOUBLE_EQ(gen.GetDiskOutlineWidth(), 0.0055);
  EXPECT_DOUBLE_EQ(gen.GetProtubeWidthPcent(), 50.5);
  EXPECT_DOUBLE_EQ(gen.GetProtubeLengthPcent(), 55);
  EXPECT_DOUBLE_EQ(gen.GetDiskFreq(), 15.5);
  EXPECT_DOUBLE_EQ(gen.GetDiskSizePcent(), 50);
  EXPECT_DOUBLE_EQ(gen.GetVariability(), 1);
  EXPECT_DOUBLE_EQ(gen.GetMainLineWidth(), 0.0755);
  EXPECT_EQ(gen.GetIntId(), 42);

  // The order matters beyond the names, since colours are fetched by index: 3 is the disk's inner
  // colour and 4 its outer one, as the disk test below relies on.
  const char* parts[] = {"Background",       "Outline Color",     "Main Line Color",  "Disk Inner Color",
                         "Disk Outer Color", "Shape Inner Color", "Shape Outer Color"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 7u);
  for (unsigned i = 0; i < 7; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words = "kept";
  // A null target has to be tolerated; the call after it replaces the old text as a whole.
  gen.GetKeywords(nullptr);
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " some inpterp key words ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CPersianDecorIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CPersianDecorIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CPersianDecorIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CPersianDecorIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(PersianDecorInt, SettersClampEachToItsOwnRange) {
  CPersianDecorInt gen;
  struct Case {
    double value;
    double freq, width, pcentW, pcentL, diskFreq, diskSize, var, main;
  };
  // One value goes to all nine setters, so each row shows where the ranges part. For example 1.5
  // is kept as a frequency, cut to 0.01 as an outline width, raised to 10 as a tooth length and
  // cut to 0.15 as the main line width.
  for (const Case& c : {Case{-5, 1, 0.001, 1, 10, 1, 0, 0, 0.001}, Case{0.005, 1, 0.005, 1, 10, 1, 0.005, 0.005, 0.005},
                        Case{1.5, 1.5, 0.01, 1.5, 10, 1.5, 1.5, 1.5, 0.15}, Case{50, 50, 0.01, 50, 50, 30, 50, 2, 0.15},
                        Case{1e9, 100, 0.01, 100, 100, 30, 100, 2, 0.15}}) {
    SCOPED_TRACE(c.value);
    gen.SetProtubeFreq(c.value);
    gen.SetOutlineWidth(c.value);
    gen.SetDiskOutlineWidth(c.value);
    gen.SetProtubeWidthPcent(c.value);
    gen.SetProtubeLengthPcent(c.value);
    gen.SetDiskFreq(c.value);
    gen.SetDiskSizePcent(c.value);
    gen.SetVariability(c.value);
    gen.SetMainLineWidth(c.value);
    EXPECT_DOUBLE_EQ(gen.GetProtubeFreq(), c.freq);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), c.width);
    EXPECT_DOUBLE_EQ(gen.GetDiskOutlineWidth(), c.width);
    EXPECT_DOUBLE_EQ(gen.GetProtubeWidthPcent(), c.pcentW);
    EXPECT_DOUBLE_EQ(gen.GetProtubeLengthPcent(), c.pcentL);
    EXPECT_DOUBLE_EQ(gen.GetDiskFreq(), c.diskFreq);
    EXPECT_DOUBLE_EQ(gen.GetDiskSizePcent(), c.diskSize);
    EXPECT_DOUBLE_EQ(gen.GetVariability(), c.var);
    EXPECT_DOUBLE_EQ(gen.GetMainLineWidth(), c.main);
  }
}

TEST(PersianDecorInt, PresetLinesInTheirOrderAndBackWithTwoOutlineWidths) {
  CPersianDecorInt gen;
  // The two widths differ from each other and from the default 0.0055, so a key that was swapped
  // or left out would show after loading.
  gen.SetOutlineWidth(0.002);
  gen.SetDiskOutlineWidth(0.008);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_ProtubeFreq=         50.500000000000\n"
            "m_OutlineWidth=          0.002000000000\n"
            "m_DiskOutlineWidth=          0.008000000000\n"
            "m_ProtubeWidthPcent=         50.500000000000\n"
            "m_ProtubeLengthPcent=         55.000000000000\n"
            "m_DiskFreq=         15.500000000000\n"
            "m_DiskSizePcent=         50.000000000000\n"
            "m_Variability=          1.000000000000\n"
            "m_MainLineWidth=          0.075500000000\n");
  auto loaded = LoadGen(42, text);
  const auto& persian = static_cast<const CPersianDecorInt&>(*loaded);
  EXPECT_DOUBLE_EQ(persian.GetOutlineWidth(), 0.002);
  EXPECT_DOUBLE_EQ(persian.GetDiskOutlineWidth(), 0.008);
  EXPECT_EQ(PresetTextOf(persian), text);
  // Null presets are ignored in both directions, which the unchanged text below confirms.
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
  ExpectRandomizedPresetsLoadUnchanged(gen, 24, 12);
}

TEST(PersianDecorInt, RandomizeDrawsEachMemberInOrder) {
  CPersianDecorInt gen;
  // The leading 9 is used up before the nine members, which then take low and high values in turn,
  // starting with the lowest tooth frequency.
  RandomTestHooks::QueueRawDraws({9, 0, 32767, 0, 32767, 0, 32767, 0, 32767, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 10u);
  EXPECT_DOUBLE_EQ(gen.GetProtubeFreq(), 1);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetDiskOutlineWidth(), 0.001);
  EXPECT_DOUBLE_EQ(gen.GetProtubeWidthPcent(), 50);
  EXPECT_DOUBLE_EQ(gen.GetProtubeLengthPcent(), 10);
  EXPECT_DOUBLE_EQ(gen.GetDiskFreq(), 30);
  EXPECT_DOUBLE_EQ(gen.GetDiskSizePcent(), 20);
  EXPECT_DOUBLE_EQ(gen.GetVariability(), 1);
  EXPECT_DOUBLE_EQ(gen.GetMainLineWidth(), 0.001);
  // The same order with the ends exchanged gives the other limit of each member. Some ranges are
  // narrower than those of the setters: the disk outline width stops at 0.0025 and not at 0.01,
  // the disk size at 50 and not at 100.
  RandomTestHooks::QueueRawDraws({9, 32767, 0, 32767, 0, 32767, 0, 32767, 0, 32767});
  gen.Randomize();
  EXPECT_DOUBLE_EQ(gen.GetProtubeFreq(), 100);
  EXPECT_DOUBLE_EQ(gen.GetDiskOutlineWidth(), 0.0025);
  EXPECT_DOUBLE_EQ(gen.GetDiskSizePcent(), 50);
  EXPECT_DOUBLE_EQ(gen.GetVariability(), 0);
  EXPECT_DOUBLE_EQ(gen.GetMainLineWidth(), 0.15);
}

TEST(PersianDecorIntMakeBand, TeethOnBothEdgesInTheirOrder) {
  // Three teeth of half their spacing, standing 40 % out: s = 0.5, tooth
  // width 0.25, inner edges at +-0.3.
  std::unique_ptr<CShape> band;
  EXPECT_EQ(DrawsOf([&] { band = CPersianDecorIntMakeBand(50, 40, 3, 0); }), 0u);
  // The corners run along the upper edge from left to right and back along the lower one. An edge
  // with n teeth has 2 n tip corners and 2 (n - 1) gap corners, so the band has 8 n - 4 in all,
  // here 20.
  const double want[20][2] = {{-0.625, 0.5},  {-0.375, 0.5},  {-0.375, 0.3},  {-0.125, 0.3},  {-0.125, 0.5},
                              {0.125, 0.5},   {0.125, 0.3},   {0.375, 0.3},   {0.375, 0.5},   {0.625, 0.5},
                              {0.625, -0.5},  {0.375, -0.5},  {0.375, -0.3},  {0.125, -0.3},  {0.125, -0.5},
                              {-0.125, -0.5}, {-0.125, -0.3}, {-0.375, -0.3}, {-0.375, -0.5}, {-0.625, -0.5}};
  ASSERT_EQ(band->GetNumPoints(), 20u);
  for (unsigned i = 0; i < 20; ++i) {
    EXPECT_NEAR(band->GetPointAtIndex(i).x, want[i][0], 1e-12) << i;
    EXPECT_NEAR(band->GetPointAtIndex(i).y, want[i][1], 1e-12) << i;
  }

  // Jittered by 1 %: two draws per corner; with every draw at its highest
  // each corner moves by (+0.005, +0.005), and an inner corner starts from
  // the x of the jittered tip before it.
  RandomTestHooks::QueueRawDraws(std::vector<int>(40, 32767));
  EXPECT_EQ(DrawsOf([&] { band = CPersianDecorIntMakeBand(50, 40, 3, 1); }), 40u);
  EXPECT_NEAR(band->GetPointAtIndex(1).x, -0.37, 1e-12);
  EXPECT_NEAR(band->GetPointAtIndex(2).x, -0.365, 1e-12);
  EXPECT_NEAR(band->GetPointAtIndex(2).y, 0.305, 1e-12);
  // The far corner of a gap starts afresh from its unjittered place, -0.125 + 0.005, so the shifts
  // do not add up along the band.
  EXPECT_NEAR(band->GetPointAtIndex(3).x, -0.12, 1e-12);
  EXPECT_NEAR(band->GetPointAtIndex(12).x, 0.385, 1e-12);  // from the jittered 0.38
}

TEST(PersianDecorInt, DisksTakeTheirSizeFromTheBandAndAPointIsAlwaysOne) {
  // r0 = 50 x ((100 - 55) x 0.0755 / 100) / 100 / 2 = 0.00849375, unvaried.
  CPersianDecorInt gen = Plain();
  const CGPoint point(CVec(0, 0, 0));
  Recorder rec(1000);
  // The draw count is the same at zero variability, so the setting does not change which random
  // numbers later shapes get.
  EXPECT_EQ(RunPersian(CPersianDecorIntPointer, point, gen, rec), kDisk);
  // A disk is filled, then outlined: two ellipse calls.
  const auto boxes = rec.Named("Ellipse");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NEAR(boxes[0].args[2] - boxes[0].args[0], 2 * 8.49375, 1);
  // Filled with "Disk Outer Color", outlined with "Disk Inner Color" at the
  // disk outline width.
  const CTolvanePalette pal = MakePalette(0);
  CPersianDecorInt flat = Plain();
  Recorder colours(1000);
  CTolvanePalette drawPal = MakePalette(0);
  // Called directly because RunPersian makes a palette with variation 0.2, under which the colours
  // would not match exactly. This palette has none, so the brush and pen can be compared with
  // GetIndexedColorNoVar.
  CPersianDecorIntPointer(&colours.dest, &point, &drawPal, &kFinePersian, &flat);
  EXPECT_EQ(colours.Named("Brush").front().args[0], Ref(pal.GetIndexedColorNoVar(4)));
  // The outline's pen (0.0055 x 1000 pixels) among the pens selected and
  // put back.
  bool outlined = false;
  // 0.0055 x 1000 is 5.5 pixels, which reaches the pen as 5.
  for (const DcCall& pen : colours.Named("Pen")) {
    outlined = outlined || pen.args == std::vector<long long>{Ref(pal.GetIndexedColorNoVar(3)), 5};
  }
  EXPECT_TRUE(outlined);

  // No disk size, or a full tooth length: a disk of radius 0, still drawn.
  for (double size : {0.0, 50.0}) {
    // The first round sets the disk size to 0. The second keeps it at 50 but makes the teeth 100 %
    // long, which leaves (100 - 100) x 0.0755 = 0 of the band for the disk.
    CPersianDecorInt g = Plain();
    g.SetDiskSizePcent(size);
    if (size > 0) g.SetProtubeLengthPcent(100);
    Recorder zero(1000);
    EXPECT_EQ(RunPersian(CPersianDecorIntPointer, point, g, zero), kDisk);
    ASSERT_EQ(zero.Count("Ellipse"), 2u);
    EXPECT_EQ(zero.Named("Ellipse")[0].args[0], zero.Named("Ellipse")[0].args[2]);
  }
}

TEST(PersianDecorIntLiner, BandTeethAndDisksAlongTheLine) {
  CPersianDecorInt gen = Plain();
  gen.SetProtubeFreq(10);
  gen.SetDiskFreq(10);
  const CGLine line(CVec(-0.25, 0.1, 0), CVec(0.25, 0.1, 0));
  Recorder rec(1000);
  // 5 teeth (no jitter draws), the band's width and colours, then 5 disks.
  EXPECT_EQ(RunPersian(CPersianDecorIntLiner, line, gen, rec), 1 + 6 + 5 * kStrewnDisk);
  const auto polys = rec.Named("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].args.size(), 2u * (8 * 5 - 4));
  // The band stands 0.0755 high about the line; its outer teeth overhang the
  // ends by half a tooth.
  long long top = 10000;
  // Device y grows downwards, so the top is the smallest y and the bottom the largest.
  long long bottom = -10000;
  long long left = 10000;
  for (std::size_t i = 0; i < polys[0].args.size(); i += 2) {
    left = std::min(left, polys[0].args[i]);
    top = std::min(top, polys[0].args[i + 1]);
    bottom = std::max(bottom, polys[0].args[i + 1]);
  }
  EXPECT_NEAR(bottom - top, 75.5, 1);
  // Five teeth have four spacings between them, each 0.25 of the 500 pixels. A tooth fills 50.5 %
  // of a spacing, so half a tooth is about 31.6 pixels and the band starts near 218.4.
  EXPECT_NEAR(left, 250 - 0.5 * 0.25 * 0.505 * 500, 1);
  // The first and last disks sit on the line's ends.
  const auto disks = rec.Named("Ellipse");
  ASSERT_EQ(disks.size(), 2u * 5);
  EXPECT_NEAR((disks.front().args[0] + disks.front().args[2]) / 2.0, 250, 1);
  EXPECT_NEAR((disks.back().args[0] + disks.back().args[2]) / 2.0, 750, 1);

  // A short line still gets 2 teeth and no disks (k = 1); no disk size: no disks.
  const CGLine shortLine(CVec(0, 0, 0), CVec(0.15, 0, 0));
  Recorder s(1000);
  // 10 x 0.15 = 1.5 is too little for two of either. The teeth are raised to 2, which gives 8 x 2
  // - 4 = 12 corners, while the disks are left out along with their draws.
  EXPECT_EQ(RunPersian(CPersianDecorIntLiner, shortLine, gen, s), 7u);
  EXPECT_EQ(s.Named("Polygon").at(0).args.size(), 2u * 12);
  gen.SetDiskSizePcent(0);
  Recorder none(1000);
  // Along a line a disk size of 0 skips the disks altogether, unlike at a point, where a disk of
  // radius 0 is still drawn.
  EXPECT_EQ(RunPersian(CPersianDecorIntLiner, line, gen, none), 7u);
  EXPECT_EQ(none.Count("Ellipse"), 0u);
}

TEST(PersianDecorIntOutliner, TheCrownStandsOutwardWhicheverWayTheOutlineRuns) {
  CPersianDecorInt gen = Plain();
  gen.SetProtubeFreq(5);          // 5 x 1.6 = 8 teeth
  gen.SetDiskFreq(2);             // 3 disks
  gen.SetProtubeLengthPcent(50);  // teeth 0.1 long
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    const CShape sq = PersianSquare(0.4, clockwise);
    Recorder rec(1000);
    // The square's outline is 4 x 0.4 = 1.6 long, so a disk frequency of 2 gives 3.2, cut to 3
    // disks. The crown itself draws only its two colours, as there is no jitter.
    EXPECT_EQ(RunPersian(CPersianDecorIntOutliner, sq, gen, rec), 6 + 3 * kStrewnDisk);
    const auto polys = rec.Named("Polygon");
    ASSERT_EQ(polys.size(), 1u);
    // Eight teeth of four corners each, stored as x and y in turn, so tooth t starts at entry 8 t.
    // Corners 1 and 2 are its tips.
    ASSERT_EQ(polys[0].args.size(), 2u * 32);
    // The teeth at the middles of the edges (odd t) have their tips 0.1
    // outside the square (100 pixels beyond 300..700); those at the corners
    // point away from the centre along the diagonals.
    for (std::size_t t = 1; t < 8; t += 2) {
      for (std::size_t c : {1u, 2u}) {
        const long long x = polys[0].args[8 * t + 2 * c];
        const long long y = polys[0].args[8 * t + 2 * c + 1];
        // The distance past whichever side of the square the corner lies beyond; it would be
        // negative for a corner inside.
        const long long beyond = std::max(std::max(300 - x, x - 700), std::max(300 - y, y - 700));
        EXPECT_NEAR(beyond, 100, 1) << t << " " << c;
      }
    }
    EXPECT_EQ(rec.Count("Ellipse"), 2u * 3);
  }
  // 2 teeth or fewer give no crown, 2 disks or fewer none.
  gen.SetProtubeFreq(1.25);
  gen.SetDiskFreq(1.25);
  const CShape sq = PersianSquare(0.4);
  Recorder bare(1000);
  // 1.25 x 1.6 = 2 for both counts. The callback then leaves before it draws a colour or touches
  // the device.
  EXPECT_EQ(RunPersian(CPersianDecorIntOutliner, sq, gen, bare), 0u);
  EXPECT_TRUE(bare.dc.Calls().empty());
}

TEST(PersianDecorInt, AnEllipseIsOutlinedAsA24PointShape) {
  CPersianDecorInt gen;
  const FixedPrims prims;
  const CShape shape = CShape::CShapeFromEllipse(prims.ellipse, 24);
  Recorder viaEllipse;
  Recorder viaShape;
  const std::uint64_t draws = RunPersian(CPersianDecorIntEllipser, prims.ellipse, gen, viaEllipse);
  // RunPersian seeds again, so both runs jitter alike, and the logs agree only if the ellipse
  // callback uses the same 24 points.
  EXPECT_EQ(RunPersian(CPersianDecorIntOutliner, shape, gen, viaShape), draws);
  EXPECT_EQ(viaEllipse.dc.Log(), viaShape.dc.Log());
}

TEST(PersianDecorInt, AbsurdPresetValuesGoThroughTheGuards) {
  const char* cases[] = {
      ("m_ProtubeFreq=1e300\nm_OutlineWidth=1e300\nm_DiskOutlineWidth=1e300\nm_ProtubeWidthPcent=1e300\n"
       "m_ProtubeLengthPcent=1e300\nm_DiskFreq=1e300\nm_DiskSizePcent=1e300\nm_Variability=1e300\n"
       "m_MainLineWidth=1e300\n"),
      ("m_ProtubeFreq=-1\nm_OutlineWidth=-1\nm_DiskOutlineWidth=-1\nm_ProtubeWidthPcent=-1\n"
       "m_ProtubeLengthPcent=-1\nm_DiskFreq=-1\nm_DiskSizePcent=-1\nm_Variability=-1\nm_MainLineWidth=-1\n"),
      "",
  };
  const FixedPrims prims;
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto gen = LoadGen(42, text);
    const auto& p = static_cast<const CPersianDecorInt&>(*gen);
    // The limits for loaded values are wider than those of the setters, which stop at 100 teeth,
    // 30 disks and a variability of 2.
    EXPECT_LE(p.GetProtubeFreq(), 200);
    EXPECT_LE(p.GetDiskFreq(), 300);
    EXPECT_LE(p.GetVariability(), 100);
    EXPECT_GE(p.GetVariability(), 0);
    // Cleared after loading, so that the check below concerns only requests raised while drawing.
    Messages().Clear();
    Recorder rec;
    const std::uint64_t draws = RunPersian(CPersianDecorIntOutliner, prims.pentagon, *gen, rec);
    // At most 200 x 1.2 teeth of four jittered corners and 300 x 1.2 disks.
    EXPECT_LE(draws, 240u * 8 + 6 + 360u * kStrewnDisk);
    EXPECT_TRUE(Messages().Requests().empty());
  }
  // The logger is global, so entries from the absurd values must not stay behind for later tests.
  g_Logger.ResetForTest();
}

TEST(PersianDecorInt, AbortEndsTheToothAndDiskLoopsButDrawsTheCrown) {
  CPersianDecorInt gen = Plain();
  const FixedPrims prims;
  Recorder rec(1000);
  g_bAbort = true;
  // One tooth (no jitter), the crown's colours, one disk.
  EXPECT_EQ(RunPersian(CPersianDecorIntOutliner, prims.pentagon, gen, rec), 6 + kStrewnDisk);
  EXPECT_EQ(rec.Named("Polygon").at(0).args.size(), 8u);
  Recorder line(1000);
  // The band still costs its seven draws, one for the width and six for the colours, and one disk
  // follows.
  EXPECT_EQ(RunPersian(CPersianDecorIntLiner, prims.line, gen, line), 7 + kStrewnDisk);
  // The flag is global, so left set it would cut short the drawing in the tests that follow.
  g_bAbort = false;
}

TEST(PersianDecorInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  // A valid generator of another class, so the callbacks have to check the type and not just for
  // null.
  CBreakupInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CPersianDecorIntOutliner, "Bad pointer in CPersianDecorIntOutliner()"},
                         {&CPersianDecorIntLiner, "Bad pointer in CPersianDecorIntLiner()", &prims.line},
                         {&CPersianDecorIntPointer, "Bad pointer in CPersianDecorIntPointer()", &prims.point},
                         {&CPersianDecorIntEllipser, "Bad pointer in CPersianDecorIntEllipser()", &prims.ellipse}});
}

TEST(PersianDecorInt, PictureOfTheFixedFormIsPinned) {
  CPersianDecorInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 5440568815997444317ull);
  // Only this flag changes between the two pictures, and since the hashes differ, both ways of
  // building are pinned.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 10813464953065010650ull);
}

TEST(PersianDecorInt, RecordedCallsOfEachCallbackArePinned) {
  CPersianDecorInt gen;
  const FixedPrims prims;
  // The first number of each row is the draws at the default settings. The point's 8 is one disk.
  // The outline's 730 fits 59 teeth x 8, 6 for the colours and 18 disks x 14. The line's 761 fits
  // 38 teeth with 300 corners x 2, 7 for the band's width and colours, and 11 disks x 14.
  ExpectPinnedCallbacks(gen,
                        {
                            {"Outliner", &CPersianDecorIntOutliner, &prims.pentagon, 730, 185, 3671754218821196409ull},
                            {"Liner", &CPersianDecorIntLiner, &prims.line, 761, 115, 10761390929698490346ull},
                            {"Pointer", &CPersianDecorIntPointer, &prims.point, 8, 10, 6127093184458392270ull},
                            {"Ellipser", &CPersianDecorIntEllipser, &prims.ellipse, 486, 125, 13148565960805194791ull},
                        });
}
