#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/Constants.h"
#include "generators/interps/DiamondInt.h"
#include "generators/interps/EssDiskInt.h"
#include "foundation/AppServices.h"
#include "render/Brushes.h"

using namespace interp_test;

namespace {

// Layout space onto 10000 x 10000 device units, y up, so that centres and
// radii read back to 1e-4.

// An outlined circle as recorded: its centre and radius in layout units.
struct Circle {
  CVec centre;
  double r;
};

std::vector<Circle> Circles(const Recorder& rec) {
  std::vector<Circle> out;
  for (const DcCall& c : rec.Named("Ellipse")) {
    const CVec a = FromFineDevice(c.args[0], c.args[1]);
    const CVec b = FromFineDevice(c.args[2], c.args[3]);
    out.push_back({(a + b) / 2, std::abs(b.x - a.x) / 2});
  }
  return out;
}

// An arc as recorded: its centre, start and end points in layout units.
struct ArcEnds {
  CVec centre, start, end;
};

std::vector<ArcEnds> Arcs(const Recorder& rec) {
  std::vector<ArcEnds> out;
  for (const DcCall& c : rec.Named("Arc")) {
    const CVec a = FromFineDevice(c.args[0], c.args[1]);
    const CVec b = FromFineDevice(c.args[2], c.args[3]);
    out.push_back({(a + b) / 2, FromFineDevice(c.args[4], c.args[5]), FromFineDevice(c.args[6], c.args[7])});
  }
  return out;
}

CAsEssDiskInt EssDiskGen(double length, int vbrush) {
  CAsEssDiskInt gen;
  gen.SetEssLength(length);
  gen.SetVBrush(vbrush);
  return gen;
}

}  // namespace

TEST(EssDiskInt, DefaultsPartsCallbacksAndKeywords) {
  CAsEssDiskInt gen;
  EXPECT_EQ(gen.GetEssUint(), 5u);
  EXPECT_DOUBLE_EQ(gen.GetEssLength(), 0.11);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.013);
  EXPECT_EQ(gen.GetVBrush(), 1);
  EXPECT_EQ(gen.GetIntId(), 7);

  const char* parts[] = {"Background", "Outline", "Disk Color 1", "Disk Color 2"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 4u);
  for (unsigned i = 0; i < 4; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "hooks, hook, curves, disk, disks , circles ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsEssDiskIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAsEssDiskIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsEssDiskIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsEssDiskIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsEssDiskIntCircler);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(EssDiskInt, SettersClampAndTheBrushSwitchStoresOneOrZero) {
  CAsEssDiskInt gen;
  struct Case {
    unsigned n;
    double value;
    unsigned wantN;
    double wantLength, wantWidth;
  };
  for (const Case& c : {Case{0, -1, 1, 0.02, 0.001}, Case{7, 0.015, 7, 0.02, 0.015}, Case{11, 0.1, 10, 0.1, 0.025},
                        Case{4294967295u, 1e300, 10, 0.2, 0.025}}) {
    gen.SetEssUint(c.n);
    gen.SetEssLength(c.value);
    gen.SetOutlineWidth(c.value);
    EXPECT_EQ(gen.GetEssUint(), c.wantN);
    EXPECT_DOUBLE_EQ(gen.GetEssLength(), c.wantLength);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), c.wantWidth);
  }
  for (const auto& [value, want] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{2, 0}, std::pair{-1, 0}}) {
    gen.SetVBrush(value);
    EXPECT_EQ(gen.GetVBrush(), want) << value;
  }
}

TEST(EssDiskInt, PresetLinesInTheirOrderAndBack) {
  CAsEssDiskInt gen;
  gen.SetEssUint(3);
  gen.SetEssLength(0.0625);
  gen.SetVBrush(0);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_iEssUint=3\n"
            "m_EssLength=          0.062500000000\n"
            "m_OutlineWidth=    0.013000000000000001\n"
            "m_VBrush=0\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(7, text)), text);
  gen.SaveToPreset(nullptr);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
}

TEST(EssDiskInt, RandomizeDrawsEachMemberInOrder) {
  struct Case {
    std::vector<int> raw;
    unsigned n;
    double length, width;
    int vbrush;
  };
  const double mid = 0.02 + 0.18 * 16383 / 32767.0;
  const Case cases[] = {
      // Dropped draw, count, length, width (0.02 / 40 is clamped up to
      // 0.001), coin false: the radial disk.
      {{77, 0, 0, 0, 0}, 1, 0.02, 0.001, 0},
      // 0.2 / 8 = 0.025 is the top of the range; coin true: linear.
      {{0, 32766, 32767, 32767, 32766}, 10, 0.2, 0.025, 1},
      // The width is drawn between an 40th and an 8th of the length.
      {{0, 16383, 16383, 0, 32766}, 5, mid, mid / 40, 1},
      {{0, 16383, 16383, 32767, 0}, 5, mid, mid / 8, 0},
  };
  for (const Case& c : cases) {
    CAsEssDiskInt gen;
    RandomTestHooks::QueueRawDraws(c.raw);
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 5u);
    EXPECT_EQ(gen.GetEssUint(), c.n);
    EXPECT_DOUBLE_EQ(gen.GetEssLength(), c.length);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), c.width);
    EXPECT_EQ(gen.GetVBrush(), c.vbrush);
  }
}

TEST(EssDiskInt, AnEssDiskIsADiskBetweenTwoHalfCircles) {
  // From (-0.3, 0.1) to (0.3, 0.1): D = 0.6, r = 0.1.
  const CVec a(-0.3, 0.1, 0);
  const CVec b(0.3, 0.1, 0);
  for (bool fill : {true, false}) {
    SCOPED_TRACE(fill);
    const CAsEssDiskInt gen = EssDiskGen(0.1, 1);
    const CTolvanePalette pal = MakePalette(0.4);
    SeedRandom(3);
    const CColor outline = pal.GetIndexedColor(1);
    SeedRandom(3);
    CTolvanePalette drawPal = pal;
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { CAsEssDiskIntDrawEssDisk(&rec.dest, a, b, fill, gen, drawPal, kFineDevice); }),
              fill ? 9u : 3u);
    EXPECT_EQ(rec.Count("GradientFill"), fill ? 1u : 0u);
    const auto circles = Circles(rec);
    ASSERT_EQ(circles.size(), 1u);
    ExpectNear(circles[0].centre, CVec(0, 0.1, 0));
    EXPECT_NEAR(circles[0].r, 0.1, 2e-4);
    // The first half circle runs below the segment from a to the disk, the
    // second above it from b back to the disk.
    const auto arcs = Arcs(rec);
    ASSERT_EQ(arcs.size(), 2u);
    ExpectNear(arcs[0].centre, CVec(-0.2, 0.1, 0));
    ExpectNear(arcs[0].start, a);
    ExpectNear(arcs[0].end, CVec(-0.1, 0.1, 0));
    ExpectNear(arcs[1].centre, CVec(0.2, 0.1, 0));
    ExpectNear(arcs[1].start, b);
    ExpectNear(arcs[1].end, CVec(0.1, 0.1, 0));
    // Circle and arcs in the outline colour, the outline width wide.
    std::vector<long long> pen;
    int outlined = 0;
    for (const DcCall& c : rec.dc.Calls()) {
      if (c.name == "Pen") pen = c.args;
      if (c.name == "Ellipse" || c.name == "Arc") {
        EXPECT_EQ(pen, (std::vector<long long>{Ref(outline), 130})) << c.name;
        ++outlined;
      }
    }
    EXPECT_EQ(outlined, 3);
  }

  // No length, no draws and nothing drawn.
  const CAsEssDiskInt gen = EssDiskGen(0.1, 1);
  CTolvanePalette pal = MakePalette(0);
  Recorder none;
  EXPECT_EQ(DrawsOf([&] { CAsEssDiskIntDrawEssDisk(&none.dest, a, a, true, gen, pal, kFineDevice); }), 0u);
  EXPECT_TRUE(none.dc.Calls().empty());
}

TEST(EssDiskInt, TheDiskIsShadedAcrossTheMotifOrFromRimToCentre) {
  // A slanted motif: the linear gradient turns with it, the radial one does
  // not turn; both run from disk colour 1 to disk colour 2.
  const CVec a(-0.2, -0.1, 0);
  const CVec b(0.25, 0.2, 0);
  const double r = a.Dist2D(b) / 6;
  const CVec m = (a + b) / 2;
  for (int vbrush : {1, 0}) {
    SCOPED_TRACE(vbrush);
    const CAsEssDiskInt gen = EssDiskGen(0.1, vbrush);
    const CTolvanePalette pal = MakePalette(0.4);
    SeedRandom(21);
    pal.GetIndexedColor(1);
    const CColor first = pal.GetIndexedColor(2);
    const CColor second = pal.GetIndexedColor(3);
    std::unique_ptr<CVirtBrush> brush;
    if (vbrush == 1) {
      brush = std::make_unique<CGradientRect>();
    } else {
      brush = std::make_unique<CGradientDisk>();
    }
    brush->m_Color1 = first;
    brush->m_Color2 = second;
    brush->SetBrushXformNoOrigin(CVec(2 * r, 2 * r, 0), vbrush == 1 ? a.AngleTo(b) : 0, m);
    Recorder want;
    brush->PaintWithMe(&want.dest, CGEllipse::CGEllipseCircle(m, r), kFineDevice);

    SeedRandom(21);
    CTolvanePalette drawPal = pal;
    Recorder rec;
    CAsEssDiskIntDrawEssDisk(&rec.dest, a, b, true, gen, drawPal, kFineDevice);
    const std::string log = rec.dc.Log();
    EXPECT_EQ(log.substr(0, want.dc.Log().size()), want.dc.Log());
  }
}

TEST(EssDiskIntLiner, SegmentsOfAboutOneMotifLength) {
  struct Case {
    double length;
    unsigned motifs;
  };
  // Shorter than one motif: one over the whole line; 2.5 motifs: two, each
  // 1.25 motifs long; exactly four: four.
  for (const Case& c : {Case{0.05, 1}, Case{0.25, 2}, Case{0.4, 4}, Case{0.79, 7}}) {
    SCOPED_TRACE(c.length);
    const CAsEssDiskInt gen = EssDiskGen(0.1, 1);
    const CGLine line(CVec(-0.4, -0.1, 0), CVec(-0.4 + c.length, -0.1, 0));
    Recorder rec;
    EXPECT_EQ(RunOnFineDevice(&CAsEssDiskIntLiner, line, gen, rec), 9u * c.motifs);
    const auto circles = Circles(rec);
    ASSERT_EQ(circles.size(), c.motifs);
    const double piece = c.length / c.motifs;
    for (unsigned i = 0; i < c.motifs; ++i) {
      ExpectNear(circles[i].centre, CVec(-0.4 + (i + 0.5) * piece, -0.1, 0));
      EXPECT_NEAR(circles[i].r, piece / 6, 2e-4);
    }
  }
}

TEST(EssDiskInt, OutlinesAreCutIntoMotifsAndTheFillerDrawsNothing) {
  // A square of side 0.4: length 1.6, eight motifs of 0.2, the last ending
  // where the first starts.
  static const double kXy[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  const CShape square = CShape::CShapeFromVex(kXy, 4, nullptr);
  const CAsEssDiskInt gen = EssDiskGen(0.2, 0);
  Recorder rec;
  EXPECT_EQ(RunOnFineDevice(&CAsEssDiskIntOutliner, square, gen, rec), 8u * 9);
  const auto circles = Circles(rec);
  ASSERT_EQ(circles.size(), 8u);
  ExpectNear(circles[0].centre, CVec(-0.1, -0.2, 0));
  ExpectNear(circles[7].centre, CVec(-0.2, -0.1, 0));
  ExpectNear(Arcs(rec).back().start, CVec(-0.2, -0.2, 0));

  Recorder filler;
  EXPECT_EQ(RunOnFineDevice(&CAsEssDiskIntFiller, square, gen, filler), 0u);
  EXPECT_TRUE(filler.dc.Calls().empty());
}

TEST(EssDiskInt, PointsGetOneMotifAtARandomAngle) {
  const CAsEssDiskInt gen = EssDiskGen(0.12, 1);
  const CGPoint point(CVec(0.1, 0.2, 0));
  // The angle draw 32767 gives pi: the motif runs from right to left, so its
  // first half circle starts at the right end.
  RandomTestHooks::QueueRawDraws({32767});
  Recorder rec;
  EXPECT_EQ(RunOnFineDevice(&CAsEssDiskIntPointer, point, gen, rec), 10u);
  const auto circles = Circles(rec);
  ASSERT_EQ(circles.size(), 1u);
  ExpectNear(circles[0].centre, point.GetPos());
  EXPECT_NEAR(circles[0].r, 0.02, 2e-4);
  ExpectNear(Arcs(rec)[0].start, CVec(0.16, 0.2, 0));
}

TEST(EssDiskInt, EllipsesGetFourMotifsCrossingAtTheCentreOnlyTheFirstFilled) {
  const CAsEssDiskInt gen = EssDiskGen(0.1, 1);
  const CGEllipse ellipse(CVec(0.1, -0.1, 0), 0.3, 0.15);
  Recorder rec;
  // One filled motif and three outlined ones.
  EXPECT_EQ(RunOnFineDevice(&CAsEssDiskIntCircler, ellipse, gen, rec), 9u + 3 * 3);
  EXPECT_EQ(rec.Count("GradientFill"), 1u);
  const auto circles = Circles(rec);
  ASSERT_EQ(circles.size(), 4u);
  for (const Circle& c : circles) {
    ExpectNear(c.centre, ellipse.GetCentre());
    EXPECT_NEAR(c.r, 0.05, 2e-4);  // the smaller radius over 3
  }
  // The motifs start at the left, bottom, right and top of the circle of the
  // smaller radius.
  const auto arcs = Arcs(rec);
  ASSERT_EQ(arcs.size(), 8u);
  ExpectNear(arcs[0].start, CVec(-0.05, -0.1, 0));
  ExpectNear(arcs[2].start, CVec(0.1, -0.25, 0));
  ExpectNear(arcs[4].start, CVec(0.25, -0.1, 0));
  ExpectNear(arcs[6].start, CVec(0.1, 0.05, 0));
}

TEST(EssDiskInt, TheUnusedCountLeavesThePictureUnchanged) {
  CAsEssDiskInt gen;
  gen.m_bRandomizeOnBuild = false;
  gen.SetEssUint(1);
  const std::uint64_t one = PictureHash(gen, 4, 2);
  gen.SetEssUint(10);
  EXPECT_EQ(PictureHash(gen, 4, 2), one);
}

TEST(EssDiskInt, AbortStopsLinesAndOutlines) {
  const CAsEssDiskInt gen = EssDiskGen(0.02, 1);
  const CGLine line(CVec(-0.4, 0, 0), CVec(0.4, 0, 0));
  static const double kXy[3][2] = {{-0.3, -0.3}, {0.3, -0.3}, {0, 0.3}};
  const CShape tri = CShape::CShapeFromVex(kXy, 3, nullptr);
  for (const auto& [cb, prim] : {std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsEssDiskIntLiner, &line},
                                 std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsEssDiskIntOutliner, &tri}}) {
    Recorder rec;
    g_bAbort = true;
    EXPECT_EQ(RunOnFineDevice(cb, *prim, gen, rec), 0u);
    g_bAbort = false;
    EXPECT_TRUE(rec.dc.Calls().empty());
  }
}

TEST(EssDiskInt, CallbacksRefuseAMissingOrForeignGenerator) {
  static const double kXy[3][2] = {{-0.3, -0.3}, {0.3, -0.3}, {0, 0.3}};
  const CShape tri = CShape::CShapeFromVex(kXy, 3, nullptr);
  CAsDiamondInt other;
  ExpectCallbacksRefuse(tri, other,
                        {{&CAsEssDiskIntOutliner, "Bad pointer in CAsEssDiskIntOutliner()"},
                         {&CAsEssDiskIntFiller, "Bad pointer in CAsEssDiskIntFiller()"},
                         {&CAsEssDiskIntLiner, "Bad pointer in CAsEssDiskIntLiner()"},
                         {&CAsEssDiskIntPointer, "Bad pointer in CAsEssDiskIntPointer()"},
                         {&CAsEssDiskIntCircler, "Bad pointer in CAsEssDiskIntCircler()"}});
}

TEST(EssDiskInt, PresetLengthGoesThroughTheGuard) {
  struct Case {
    const char* length;
    double want;
  };
  // What the dialog and Randomize make loads unchanged; 0, negative and
  // lengths past the dialog's range are brought to the guard's bounds; not a
  // number reads as the default.
  const double top = 0.2;
  for (const Case& c : {Case{"0.020000000000", 0.02}, Case{"0.2", 0.2}, Case{"0.5", top}, Case{"0.019", 0.02},
                        Case{"0", 0.02}, Case{"-1", 0.02}, Case{"1e-300", 0.02}, Case{"nan", 0.11},
                        Case{"1e300", top}}) {
    SCOPED_TRACE(c.length);
    auto gen =
        LoadGen(7, std::string("m_iEssUint=4294967295\nm_EssLength=") + c.length + "\nm_OutlineWidth=0.01\nm_VBrush=7\n");
    EXPECT_DOUBLE_EQ(static_cast<const CAsEssDiskInt&>(*gen).GetEssLength(), c.want);
    const CGLine line(CVec(-0.45, -0.45, 0), CVec(0.45, 0.45, 0));
    Recorder rec;
    // At most 127 motifs on a line of length 1.27.
    EXPECT_LE(RunOnFineDevice(&CAsEssDiskIntLiner, line, *gen, rec), 127u * 9);
  }
}

TEST(EssDiskInt, PictureOfTheFixedFormIsPinned) {
  CAsEssDiskInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 9160934274690918623ull);
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 5851852645508120929ull);
}

TEST(EssDiskInt, RecordedCallsOfEachCallbackArePinned) {
  const FixedPrims prims;
  // Nine draws per filled motif: eleven around the pentagon, seven along the
  // line, one at the point after its angle, and on the ellipse one filled
  // and three outlined.
  ExpectPinnedCallbacks(EssDiskGen(0.1, 1), {
      {"Outliner, linear", &CAsEssDiskIntOutliner, &prims.pentagon, 99, 154, 9401554885610106779ull},
      {"Liner, linear", &CAsEssDiskIntLiner, &prims.line, 63, 98, 12947411628036691494ull},
      {"Pointer, linear", &CAsEssDiskIntPointer, &prims.point, 10, 14, 17870461506353915817ull},
      {"Circler, linear", &CAsEssDiskIntCircler, &prims.ellipse, 18, 47, 18046086966038895043ull},
  });
  ExpectPinnedCallbacks(EssDiskGen(0.1, 0), {
      {"Outliner, radial", &CAsEssDiskIntOutliner, &prims.pentagon, 99, 143, 1821038088191493587ull},
      {"Liner, radial", &CAsEssDiskIntLiner, &prims.line, 63, 91, 11106509476210909341ull},
      {"Pointer, radial", &CAsEssDiskIntPointer, &prims.point, 10, 13, 16674404704487798738ull},
      {"Circler, radial", &CAsEssDiskIntCircler, &prims.ellipse, 18, 47, 17185097165157349725ull},
  });
}
