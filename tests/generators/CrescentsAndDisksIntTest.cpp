#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestKit.h"
#include "generators/interps/CloudsInt.h"
#include "generators/interps/CrescentsAndDisksInt.h"
#include "foundation/AppServices.h"

using namespace interp_test;

namespace {

CAsCrescentsAndDisksInt CrescentsAndDisksGen(unsigned disks, double top, double bottom) {
  CAsCrescentsAndDisksInt gen;
  gen.SetNumDisks(disks);
  gen.SetTopCurvePcent(top);
  gen.SetBottomCurvePcent(bottom);
  gen.SetOutlineWidth(0.01);
  return gen;
}

// The pen colour in use at each call of that name.
std::vector<long long> PenColoursAt(const Recorder& rec, const std::string& name) {
  std::vector<long long> out;
  long long pen = -1;
  for (const DcCall& c : rec.dc.Calls()) {
    if (c.name == "Pen") pen = c.args[0];
    if (c.name == name) out.push_back(pen);
  }
  return out;
}

// Where an arc's circle lies and where it starts and ends, in device pixels.
struct ArcPixels {
  double cx, cy, r;
  double sx, sy, ex, ey;
};
ArcPixels ArcOf(const DcCall& arc) {
  const auto& a = arc.args;
  return {(a[0] + a[2]) / 2.0,      (a[1] + a[3]) / 2.0,      (a[2] - a[0]) / 2.0,      static_cast<double>(a[4]),
          static_cast<double>(a[5]), static_cast<double>(a[6]), static_cast<double>(a[7])};
}

// The arc's ends lie on the given pixels, give or take the truncation of a
// point computed back from the centre.
void ExpectEnds(const ArcPixels& arc, double sx, double sy, double ex, double ey) {
  EXPECT_NEAR(arc.sx, sx, 1);
  EXPECT_NEAR(arc.sy, sy, 1);
  EXPECT_NEAR(arc.ex, ex, 1);
  EXPECT_NEAR(arc.ey, ey, 1);
}

}  // namespace

TEST(CrescentsAndDisksInt, DefaultsPartsCallbacksAndKeywords) {
  CAsCrescentsAndDisksInt gen;
  EXPECT_EQ(gen.GetNumDisks(), 30u);
  EXPECT_EQ(gen.GetNumCrescents(), 5u);
  EXPECT_DOUBLE_EQ(gen.GetDiskRadius(), 0.025);
  EXPECT_DOUBLE_EQ(gen.GetTopCurvePcent(), 20.5);
  EXPECT_DOUBLE_EQ(gen.GetBottomCurvePcent(), 20.5);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.0175);
  EXPECT_EQ(gen.GetIntId(), 15);

  const char* parts[] = {"Background",  "Curve Outer",   "Curve Inner",  "Point Outer",
                         "Point Inner", "Ellipse Outer", "Ellipse Inner"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 7u);
  for (unsigned i = 0; i < 7; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " crescent , crescents, disks, disk, abstract ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsCrescentsAndDisksIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAsCrescentsAndDisksIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsCrescentsAndDisksIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsCrescentsAndDisksIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsCrescentsAndDisksIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);

  // The Filler is installed but fills nothing, whatever it is given.
  static const double kTri[3][2] = {{0, 0}, {0.2, 0}, {0, 0.2}};
  const CShape tri = CShape::CShapeFromVex(kTri, 3, nullptr);
  CTolvanePalette pal = MakePalette(0.2);
  Recorder rec;
  for (const CAsIntGen* g : {static_cast<const CAsIntGen*>(&gen), static_cast<const CAsIntGen*>(nullptr)}) {
    EXPECT_EQ(DrawsOf([&] { CAsCrescentsAndDisksIntFiller(&rec.dest, &tri, &pal, &kDevice, g); }), 0u);
  }
  EXPECT_TRUE(rec.dc.Calls().empty());
  EXPECT_FALSE(g_Logger.IsErrorPending());
}

TEST(CrescentsAndDisksInt, SettersClamp) {
  CAsCrescentsAndDisksInt gen;
  struct Case {
    unsigned count;
    double value;
    unsigned disks, crescents;
    double radius, pcent, width;
  };
  for (const Case& c : {Case{0, -1, 1, 1, 0, 1, 0}, Case{7, 0.02, 7, 7, 0.02, 1, 0.02},
                        Case{11, 30, 11, 10, 0.05, 30, 0.035}, Case{4294967295u, 41.5, 60, 10, 0.05, 40, 0.035}}) {
    gen.SetNumDisks(c.count);
    gen.SetNumCrescents(c.count);
    gen.SetDiskRadius(c.value);
    gen.SetTopCurvePcent(c.value);
    gen.SetBottomCurvePcent(c.value);
    gen.SetOutlineWidth(c.value);
    EXPECT_EQ(gen.GetNumDisks(), c.disks);
    EXPECT_EQ(gen.GetNumCrescents(), c.crescents);
    EXPECT_DOUBLE_EQ(gen.GetDiskRadius(), c.radius);
    EXPECT_DOUBLE_EQ(gen.GetTopCurvePcent(), c.pcent);
    EXPECT_DOUBLE_EQ(gen.GetBottomCurvePcent(), c.pcent);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), c.width);
  }
}

TEST(CrescentsAndDisksInt, PresetLinesInTheirOrderBackAndGuarded) {
  CAsCrescentsAndDisksInt gen = CrescentsAndDisksGen(12, 3, 35);
  gen.SetNumCrescents(2);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_iNumDisks=12\n"
            "m_iNumCrescents=2\n"
            "m_DiskRadius=          0.025000000000\n"
            "m_TopCurvePcent=          3.000000000000\n"
            "m_BottomCurvePcent=         35.000000000000\n"
            "m_OutlineWidth=          0.010000000000\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(15, text)), text);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);

  // The nest size drives every loop: a count past the dialog's 60 (-1 reads
  // back as 4294967295) takes the default; 0 draws empty nests. A bulge past
  // the range takes the default too; a missing one reads as 0.
  struct Case {
    const char* disks;
    unsigned guarded;
  };
  for (const Case& c : {Case{"4294967295", 30}, Case{"1000", 30}, Case{"61", 30}, Case{"60", 60}, Case{"0", 0}}) {
    auto loaded = LoadGen(15, std::string("m_iNumDisks=") + c.disks + "\nm_TopCurvePcent=90\n");
    const auto& cad = dynamic_cast<const CAsCrescentsAndDisksInt&>(*loaded);
    EXPECT_EQ(cad.GetNumDisks(), c.guarded) << c.disks;
    EXPECT_DOUBLE_EQ(cad.GetTopCurvePcent(), 20.5);
    EXPECT_DOUBLE_EQ(cad.GetBottomCurvePcent(), 0);
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

TEST(CrescentsAndDisksInt, RandomizeDrawsEachMemberInOrder) {
  CAsCrescentsAndDisksInt gen;
  // Dropped draw, disks, crescents, radius, top, bottom, width.
  RandomTestHooks::QueueRawDraws({9, 0, 32766, 32767, 0, 32767, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 7u);
  EXPECT_EQ(gen.GetNumDisks(), 1u);
  EXPECT_EQ(gen.GetNumCrescents(), 10u);
  EXPECT_DOUBLE_EQ(gen.GetDiskRadius(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetTopCurvePcent(), 2.5);
  EXPECT_DOUBLE_EQ(gen.GetBottomCurvePcent(), 40);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0);
  RandomTestHooks::QueueRawDraws({9, 32766, 0, 0, 32767, 0, 32767});
  gen.Randomize();
  EXPECT_EQ(gen.GetNumDisks(), 60u);
  EXPECT_EQ(gen.GetNumCrescents(), 1u);
  EXPECT_DOUBLE_EQ(gen.GetTopCurvePcent(), 40);
  EXPECT_DOUBLE_EQ(gen.GetBottomCurvePcent(), 1);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.035);
}

TEST(CrescentsAndDisksIntLiner, OneLensIsTwoArcsBulgingToEitherSide) {
  // Line (-0.2, 0) -> (0.2, 0): half-length 0.2. A bulge of 20 % gives the
  // radius (0.2^2 - 0.04^2) / (2 x 0.04) = 0.48 with its centre 0.4363 to
  // the side, so each arc rises 0.0437 from the line.
  const CAsCrescentsAndDisksInt gen = CrescentsAndDisksGen(1, 20, 20);
  CTolvanePalette pal = MakePalette(0);
  const CGLine line(CVec(-0.2, 0, 0), CVec(0.2, 0, 0));
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CAsCrescentsAndDisksIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 6u);
  const auto arcs = rec.Named("Arc");
  ASSERT_EQ(arcs.size(), 2u);
  // The first arc runs from the start to the end about a centre to the left
  // (above): counter-clockwise in world coordinates it passes below the line.
  const ArcPixels right = ArcOf(arcs[0]);
  EXPECT_NEAR(right.r, 48, 1);
  EXPECT_NEAR(right.cx, 50, 1);
  EXPECT_NEAR(right.cy, 50 - 43.63, 1);
  ExpectEnds(right, 30, 50, 70, 50);
  // The second runs back from the end about a centre below: it passes above.
  const ArcPixels left = ArcOf(arcs[1]);
  EXPECT_NEAR(left.cy, 50 + 43.63, 1);
  ExpectEnds(left, 70, 50, 30, 50);
  // A nest of one takes the blend halfway between the two curve colours.
  const long long half = Ref(BlendColors(PartColour(1), PartColour(2), 0.5));
  EXPECT_EQ(PenColoursAt(rec, "Arc"), (std::vector<long long>{half, half}));

  // On the bitmap the first side sweeps below the line (a few pixels at the
  // middle) and leaves the space above it alone.
  auto dc = RasterDeviceContext::Create(100, 100);
  CGrafDest dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), dc.get(), nullptr, 1, 100, 1, 1, TG_OFF,
                 CAspect::CAspectFromRatio(1, 1));
  const CColor red = CColor::CColorRGB(255, 0, 0);
  DrawLensSide(&dest, line.GetStart(), line.GetEnd(), 20, red, 0.01, kDevice);
  std::string column;
  for (int y = 40; y < 60; ++y) column += dc->GetPixel(50, y) == CColorToCOLORREF(red) ? '#' : '.';
  EXPECT_EQ(column, ".............#......");
}

TEST(CrescentsAndDisksIntLiner, LensesShrinkTowardsTheMiddleAndBlendOuterToInner) {
  const CAsCrescentsAndDisksInt gen = CrescentsAndDisksGen(3, 10, 30);
  CTolvanePalette pal = MakePalette(0);
  const CGLine line(CVec(-0.3, 0.1, 0), CVec(0.3, 0.1, 0));
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CAsCrescentsAndDisksIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 6u);
  const auto arcs = rec.Named("Arc");
  ASSERT_EQ(arcs.size(), 6u);
  // Lens i spans (3 - i) / 3 of the line; the bottom bulge (30 %) on the
  // first side gives a smaller circle than the top bulge (10 %) on the second.
  const double starts[] = {20, 30, 40};
  for (int i = 0; i < 3; ++i) {
    const ArcPixels a = ArcOf(arcs[2 * i]);
    const ArcPixels b = ArcOf(arcs[2 * i + 1]);
    ExpectEnds(a, starts[i], 40, 100 - starts[i], 40);
    ExpectEnds(b, 100 - starts[i], 40, starts[i], 40);
    EXPECT_LT(a.r, b.r);
    EXPECT_LT(a.cy, 40);  // centre above the line, arc below it
    EXPECT_GT(b.cy, 40);
  }
  const long long c0 = Ref(PartColour(1));
  const long long c1 = Ref(BlendColors(PartColour(1), PartColour(2), 0.5));
  const long long c2 = Ref(PartColour(2));
  EXPECT_EQ(PenColoursAt(rec, "Arc"), (std::vector<long long>{c0, c0, c1, c1, c2, c2}));
}

TEST(CrescentsAndDisksIntLiner, FlatAndSteepBulges) {
  // 0 (a preset without the key) draws the straight line on both targets; the
  // steepest bulge the dialog gives is an arc. A bulge beyond about 41.4 %
  // would give no circle through both ends, nor would a negative one: a
  // preset's bulge past the range reads as the default.
  struct Case {
    const char* top;
    const char* bottom;
    std::size_t lines, arcs;
  };
  for (const Case& c : {Case{"0", "0", 2, 0}, Case{"0", "20", 1, 1}, Case{"40", "41.5", 0, 2},
                        Case{"-10", "20", 0, 2}, Case{"50", "1e300", 0, 2}}) {
    SCOPED_TRACE(testing::Message() << c.top << " " << c.bottom);
    const std::string text = std::string("m_iNumDisks=1\nm_TopCurvePcent=") + c.top + "\nm_BottomCurvePcent=" +
                             c.bottom + "\nm_OutlineWidth=0.01\n";
    auto gen = LoadGen(15, text);
    CTolvanePalette pal = MakePalette(0);
    const CGLine line(CVec(-0.2, 0.1, 0), CVec(0.2, 0.1, 0));
    Recorder rec;
    CAsCrescentsAndDisksIntLiner(&rec.dest, &line, &pal, &kDevice, gen.get());
    EXPECT_EQ(rec.Count("Line"), c.lines);
    EXPECT_EQ(rec.Count("Arc"), c.arcs);
    // The first side runs from the start, the second back from the end.
    const auto lines = rec.Named("Line");
    if (std::string(c.top) == "0") {
      EXPECT_EQ(lines.back().args, (std::vector<long long>{70, 40, 30, 40}));
    }
    if (std::string(c.bottom) == "0") {
      EXPECT_EQ(lines.front().args, (std::vector<long long>{30, 40, 70, 40}));
    }
    EXPECT_FALSE(g_bAbort);
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

TEST(CrescentsAndDisksInt, OutlinesAreNestsOfLensesEdgeAfterEdge) {
  const CAsCrescentsAndDisksInt gen = CrescentsAndDisksGen(2, 20, 20);
  CTolvanePalette pal = MakePalette(0);
  static const double kTri[3][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0, 0.2}};
  const CShape tri = CShape::CShapeFromVex(kTri, 3, nullptr);
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CAsCrescentsAndDisksIntOutliner(&rec.dest, &tri, &pal, &kDevice, &gen); }), 18u);
  const auto arcs = rec.Named("Arc");
  ASSERT_EQ(arcs.size(), 12u);
  // The first edge's nest comes first: its outer lens spans the whole edge.
  ExpectEnds(ArcOf(arcs[0]), 30, 70, 70, 70);
  EXPECT_EQ(rec.Count("Brush"), 0u);  // nothing filled
}

TEST(CrescentsAndDisksInt, PointsAndEllipsesAreConcentricNests) {
  CAsCrescentsAndDisksInt gen = CrescentsAndDisksGen(3, 20, 20);
  gen.SetDiskRadius(0.03);
  gen.SetOutlineWidth(0);  // hairlines
  CTolvanePalette pal = MakePalette(0);
  const CGPoint point(CVec(0, 0, 0));
  const CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.15);
  struct Case {
    const char* name;
    unsigned n;
    InterpCallbackFn cb;
    const CGrafPrim* prim;
    std::vector<std::vector<long long>> boxes;
    std::vector<long long> colours;
  };
  const long long p34 = Ref(BlendColors(PartColour(3), PartColour(4), 0.5));
  const long long p56 = Ref(BlendColors(PartColour(5), PartColour(6), 0.5));
  const Case cases[] = {
      // The outermost circle has the "inner" colour, the innermost the "outer".
      {"point", 3, &CAsCrescentsAndDisksIntPointer, &point,
       {{47, 53, 53, 47}, {48, 52, 52, 48}, {49, 51, 51, 49}},
       {Ref(PartColour(4)), p34, Ref(PartColour(3))}},
      {"point of one", 1, &CAsCrescentsAndDisksIntPointer, &point, {{47, 53, 53, 47}}, {p34}},
      {"point of none", 0, &CAsCrescentsAndDisksIntPointer, &point, {}, {}},
      {"ellipse", 3, &CAsCrescentsAndDisksIntEllipser, &ellipse,
       {{20, 65, 80, 35}, {30, 60, 70, 40}, {40, 55, 60, 45}},
       {Ref(PartColour(5)), p56, Ref(PartColour(6))}},
      {"ellipse of one", 1, &CAsCrescentsAndDisksIntEllipser, &ellipse, {{20, 65, 80, 35}}, {p56}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CAsIntGen> g = gen.Clone();
    if (c.n == 0) {
      g = LoadGen(15, "m_iNumDisks=0\nm_DiskRadius=0.03\n");
    } else {
      dynamic_cast<CAsCrescentsAndDisksInt&>(*g).SetNumDisks(c.n);
    }
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { c.cb(&rec.dest, c.prim, &pal, &kDevice, g.get()); }), 6u);
    std::vector<std::vector<long long>> boxes;
    for (const DcCall& e : rec.Named("Ellipse")) boxes.push_back(e.args);
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(PenColoursAt(rec, "Ellipse"), c.colours);
    for (const DcCall& pen : rec.Named("Pen")) {
      if (pen.args[0] != 0) {
        EXPECT_EQ(pen.args[1], 0);
      }
    }
  }
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(CrescentsAndDisksInt, CallbacksRefuseAMissingOrForeignGenerator) {
  static const double kTri[3][2] = {{0, 0}, {0.2, 0}, {0, 0.2}};
  const CShape tri = CShape::CShapeFromVex(kTri, 3, nullptr);
  CCloudsInt other;
  ExpectCallbacksRefuse(tri, other,
                        {{&CAsCrescentsAndDisksIntOutliner, "Bad pointer in CAsCrescentsAndDisksIntOutliner()"},
                         {&CAsCrescentsAndDisksIntLiner, "Bad pointer in CAsCrescentsAndDisksIntLiner()"},
                         {&CAsCrescentsAndDisksIntPointer, "Bad pointer in CAsCrescentsAndDisksIntPointer()"},
                         {&CAsCrescentsAndDisksIntEllipser, "Bad pointer in CAsCrescentsAndDisksIntEllipser()"}});
}

TEST(CrescentsAndDisksInt, PictureOfTheFixedFormIsPinned) {
  CAsCrescentsAndDisksInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 3691332204515270685ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 12137819760621297439ull);
}

TEST(CrescentsAndDisksInt, RecordedCallsOfEachCallbackArePinned) {
  CAsCrescentsAndDisksInt gen = CrescentsAndDisksGen(5, 12, 33);
  gen.SetDiskRadius(0.04);
  const FixedPrims prims;
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAsCrescentsAndDisksIntOutliner, &prims.pentagon, 30, 150, 15586702832690315835ull},
      {"Liner", &CAsCrescentsAndDisksIntLiner, &prims.line, 6, 30, 4857639738335514893ull},
      {"Pointer", &CAsCrescentsAndDisksIntPointer, &prims.point, 6, 25, 16388476585293672116ull},
      {"Ellipser", &CAsCrescentsAndDisksIntEllipser, &prims.ellipse, 6, 25, 8542210077539689748ull},
  });
}
