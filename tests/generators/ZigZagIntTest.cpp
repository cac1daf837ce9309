/*
 * Checks an interpreter generator that replaces lines, edges, points and ellipses with zigzag
 * bands. The generator keeps two templates of unit length, a centre line and a closed body around
 * it, and rebuilds them whenever a setting that shapes them changes. The line callback fits them
 * onto each piece of a line; outlines, points and ellipses show the same zigzags along edges, a
 * short stroke or spokes. The tests turn recorded device calls back into layout coordinates and
 * count random draws in units of one colour fetch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "generators/interps/ZigZagInt.h"

using namespace interp_test;

namespace {

// Layout space onto 10000 x 10000 device units, y up.

// The points of every recorded call of that name.
std::vector<std::vector<CVec>> PointLists(const Recorder& rec, const std::string& name) {
  // Recorded arguments alternate x and y. They are mapped back to layout space, so expectations
  // can use the same units as the primitives; a device unit is 0.0001 there, which limits how
  // closely points can agree.
  std::vector<std::vector<CVec>> out;
  for (const DcCall& c : rec.Named(name)) {
    std::vector<CVec> pts;
    for (std::size_t i = 0; i + 1 < c.args.size(); i += 2) pts.push_back(FromFineDevice(c.args[i], c.args[i + 1]));
    out.push_back(pts);
  }
  return out;
}

// The values pass through the clamping setters, so they arrive unchanged only within 3 to 10
// strokes, lengths of 0.05 to 0.5 and widths of 0 to 0.01. Peak and body width keep their
// defaults.
CAsZigZagInt ZigZagGen(unsigned zigs, double maxLength, double outline, double centre) {
  CAsZigZagInt gen;
  gen.SetIntNumZigs(zigs);
  gen.SetIntMaxLength(maxLength);
  gen.SetOutlineWidth(outline);
  gen.SetCenterLineWidth(centre);
  return gen;
}

std::vector<CVec> Points(const CVertList& list) {
  std::vector<CVec> out;
  for (unsigned i = 0; i < list.GetNumPoints(); ++i) out.push_back(list.GetPointAtIndex(i));
  return out;
}

}  // namespace

TEST(ZigZagInt, DefaultsPartsCallbacksAndKeywords) {
  CAsZigZagInt gen;
  EXPECT_EQ(gen.GetIntNumZigs(), 6u);
  EXPECT_DOUBLE_EQ(gen.GetIntMaxLength(), 0.275);
  EXPECT_DOUBLE_EQ(gen.GetPeak(), 0.2575);
  EXPECT_DOUBLE_EQ(gen.GetWidth(), 0.2525);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetCenterLineWidth(), 0.005);
  EXPECT_EQ(gen.GetIntId(), 11);

  const char* parts[] = {"Background", "Outline", "Body", "Center Line"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 4u);
  for (unsigned i = 0; i < 4; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "zigzag,zig-zag,zig,zag,thorn,thorny,geometric,geometrical,");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsZigZagIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &ZigZagIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsZigZagIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsZigZagIntCircler);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(ZigZagInt, TheDefaultTemplates) {
  const CAsZigZagInt gen;
  const double p = 0.2575;
  // The body is shifted half its width up and half down from the centre line.
  const double h = 0.2525 / 2;
  const std::vector<CVec> centre = Points(gen.GetCenterLineTemplate());
  // Six strokes need seven points, spaced 1/6 apart from -0.5 to 0.5. The two ends lie on the axis
  // and the five between alternate, starting with a peak above it.
  const double xs[7] = {-0.5, -1.0 / 3, -1.0 / 6, 0, 1.0 / 6, 1.0 / 3, 0.5};
  const double ys[7] = {0, p, -p, p, -p, p, 0};
  ASSERT_EQ(centre.size(), 7u);
  for (unsigned i = 0; i < 7; ++i) {
    EXPECT_NEAR(centre[i].x, xs[i], 1e-12);
    EXPECT_DOUBLE_EQ(centre[i].y, ys[i]);
  }
  // The upper edge left to right between the two tips, then the lower edge
  // back from right to left.
  const std::vector<CVec> body = Points(gen.GetBodyTemplate());
  ASSERT_EQ(body.size(), 12u);
  // Maps each body point to the centre line point it is derived from. The tips, 0 and 6, appear
  // once and the inner points twice, which gives 2 * 6 = 12 points.
  const unsigned from[12] = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1};
  for (unsigned i = 0; i < 12; ++i) {
    const unsigned k = from[i];
    // Point 1 is on the upper edge at 0.2575 + 0.12625 = 0.38375 and point 11, from the same
    // centre point, on the lower edge at 0.2575 - 0.12625 = 0.13125. The tips get no shift, so the
    // band ends in a point.
    const double y = (i == 0 || i == 6) ? 0 : i < 6 ? ys[k] + h : ys[k] - h;
    EXPECT_NEAR(body[i].x, xs[k], 1e-12) << i;
    EXPECT_DOUBLE_EQ(body[i].y, y) << i;
  }
}

TEST(ZigZagInt, SettersClampAndRebuildCopiesCarryTheTemplates) {
  struct Case {
    unsigned zigs;
    std::size_t centre, body;
  };
  CAsZigZagInt gen;
  // For n strokes the centre line has n + 1 points and the body 2n. A request for 0 is raised to
  // 3, hence 4 and 6, and the largest unsigned value is lowered to 10, hence 11 and 20.
  for (const Case& c : {Case{0, 4, 6}, Case{3, 4, 6}, Case{10, 11, 20}, Case{11, 11, 20}, Case{4294967295u, 11, 20}}) {
    gen.SetIntNumZigs(c.zigs);
    EXPECT_EQ(gen.GetCenterLineTemplate().GetNumPoints(), c.centre) << c.zigs;
    EXPECT_EQ(gen.GetBodyTemplate().GetNumPoints(), c.body) << c.zigs;
  }
  gen.SetPeak(1);
  EXPECT_DOUBLE_EQ(gen.GetPeak(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetCenterLineTemplate().GetPointAtIndex(1).y, 0.5);
  gen.SetWidth(0);
  EXPECT_DOUBLE_EQ(gen.GetWidth(), 0.005);
  // The width of 0 was raised to 0.005, so the first upper point lies at 0.5 + 0.0025 = 0.5025.
  // This also shows that SetWidth rebuilt the body.
  EXPECT_DOUBLE_EQ(gen.GetBodyTemplate().GetPointAtIndex(1).y, 0.5025);
  gen.SetIntMaxLength(0);
  EXPECT_DOUBLE_EQ(gen.GetIntMaxLength(), 0.05);
  gen.SetIntMaxLength(1);
  EXPECT_DOUBLE_EQ(gen.GetIntMaxLength(), 0.5);
  gen.SetOutlineWidth(-1);
  gen.SetCenterLineWidth(1);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0);
  EXPECT_DOUBLE_EQ(gen.GetCenterLineWidth(), 0.01);

  // The copy must carry its own finished templates, since no setter is called on it that would
  // rebuild them.
  const auto clone = gen.Clone();
  const auto& copy = static_cast<const CAsZigZagInt&>(*clone);
  EXPECT_EQ(Points(copy.GetBodyTemplate()), Points(gen.GetBodyTemplate()));
  EXPECT_EQ(Points(copy.GetCenterLineTemplate()), Points(gen.GetCenterLineTemplate()));
}

TEST(ZigZagInt, PresetLinesInTheirOrderAndTheTemplatesRebuiltOnLoad) {
  CAsZigZagInt gen = ZigZagGen(4, 0.125, 0.0025, 0);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_IntNumZigs=4\n"
            "m_IntMaxLength=          0.125000000000\n"
            "m_Peak=          0.257500000000\n"
            "m_Width=          0.252500000000\n"
            "m_OutlineWidth=          0.002500000000\n"
            "m_CenterLineWidth=          0.000000000000\n");
  auto loaded = LoadGen(11, text);
  EXPECT_EQ(PresetTextOf(*loaded), text);
  // Four strokes make 2 * 4 = 8 points. The templates are not in the text, so they must have been
  // rebuilt from the loaded settings.
  EXPECT_EQ(static_cast<const CAsZigZagInt&>(*loaded).GetBodyTemplate().GetNumPoints(), 8u);
  // Twenty strokes, beyond the dialog's range, stop at its ten and build 11
  // and 20 points.
  auto twenty = LoadGen(11, "m_IntNumZigs=20\n");
  EXPECT_EQ(static_cast<const CAsZigZagInt&>(*twenty).GetCenterLineTemplate().GetNumPoints(), 11u);
  EXPECT_EQ(static_cast<const CAsZigZagInt&>(*twenty).GetBodyTemplate().GetNumPoints(), 20u);
}

TEST(ZigZagInt, RandomizeDrawsEachMemberInOrderAndRebuilds) {
  CAsZigZagInt gen;
  // Seven draws for six members. Extremes alternate from the peak on, so a swap there would be
  // visible.
  RandomTestHooks::QueueRawDraws({3, 0, 0, 32767, 0, 32767, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 7u);
  EXPECT_EQ(gen.GetIntNumZigs(), 3u);
  EXPECT_DOUBLE_EQ(gen.GetIntMaxLength(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetPeak(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);  // the lower half of its range
  EXPECT_DOUBLE_EQ(gen.GetCenterLineWidth(), 0);
  // 2 * 3 points, so the templates follow the new stroke count and not the six strokes they were
  // built with.
  EXPECT_EQ(gen.GetBodyTemplate().GetNumPoints(), 6u);
  EXPECT_DOUBLE_EQ(gen.GetCenterLineTemplate().GetPointAtIndex(1).y, 0.5);
}

TEST(ZigZagIntLiner, OneZigzagOverTheLineItsOddPointsOnTheLeft) {
  // A vertical line 0.2 long, upward: the left is -x; three strokes.
  const CAsZigZagInt gen = ZigZagGen(3, 0.2, 0.002, 0.002);
  const CGLine line(CVec(0.1, -0.1, 0), CVec(0.1, 0.1, 0));
  Recorder rec;
  // One fetch each for outline, body and centre line.
  EXPECT_EQ(RunOnFineDevice(&ZigZagIntLiner, line, gen, rec), 3 * FetchDraws());
  const auto polylines = PointLists(rec, "Polyline");
  ASSERT_EQ(polylines.size(), 1u);
  const auto& pts = polylines[0];
  ASSERT_EQ(pts.size(), 4u);
  // The template has length 1 and is scaled evenly, so a line of 0.2 also shrinks the peak to
  // 0.2575 * 0.2 = 0.0515.
  const double peak = 0.2575 * 0.2;
  ExpectNear(pts[0], CVec(0.1, -0.1, 0));
  ExpectNear(pts[1], CVec(0.1 - peak, -0.1 + 0.2 / 3, 0));
  ExpectNear(pts[2], CVec(0.1 + peak, -0.1 + 0.4 / 3, 0));
  ExpectNear(pts[3], CVec(0.1, 0.1, 0));
  EXPECT_EQ(rec.Count("Polygon"), 1u);
}

TEST(ZigZagIntLiner, LongLinesAreCutIntoTheFewestPiecesNoLongerThanTheMaximum) {
  struct Case {
    double length;
    unsigned pieces;
  };
  // Exactly the maximum: one; 2.5 times: three, not two.
  for (const Case& c : {Case{0.1, 1}, Case{0.2, 1}, Case{0.5, 3}, Case{0.81, 5}}) {
    SCOPED_TRACE(c.length);
    const CAsZigZagInt gen = ZigZagGen(5, 0.2, 0, 0.002);
    const CGLine line(CVec(-0.4, 0, 0), CVec(-0.4 + c.length, 0, 0));
    Recorder rec;
    // The outline width is 0: two fetches per zigzag, no outline.
    EXPECT_EQ(RunOnFineDevice(&ZigZagIntLiner, line, gen, rec), 2 * FetchDraws() * c.pieces);
    const auto polylines = PointLists(rec, "Polyline");
    ASSERT_EQ(polylines.size(), c.pieces);
    // The pieces are equally long, with no short remainder at the end: 0.5 is cut into three of
    // 0.167.
    const double piece = c.length / c.pieces;
    for (unsigned i = 0; i < c.pieces; ++i) {
      ExpectNear(polylines[i].front(), CVec(-0.4 + i * piece, 0, 0));
      ExpectNear(polylines[i].back(), CVec(-0.4 + (i + 1) * piece, 0, 0));
      // The zig height scales with the piece.
      EXPECT_NEAR(polylines[i][1].y, 0.2575 * piece, 2e-4);
    }
  }
}

TEST(ZigZagIntLiner, WidthsOfZeroSkipTheirColourAndDrawing) {
  struct Case {
    double outline, centre;
    std::uint64_t fetches;
    std::size_t polylines;
  };
  const CGLine line(CVec(-0.1, 0, 0), CVec(0.1, 0.05, 0));
  // The body is drawn and its colour fetched in every row, which leaves one fetch even when both
  // widths are 0. Each width above 0 adds a fetch, and the centre line alone decides whether there
  // is a polyline.
  for (const Case& c : {Case{0.002, 0.002, 3, 1}, Case{0, 0.002, 2, 1}, Case{0.002, 0, 2, 0}, Case{0, 0, 1, 0}}) {
    const CAsZigZagInt gen = ZigZagGen(6, 0.3, c.outline, c.centre);
    Recorder rec;
    EXPECT_EQ(RunOnFineDevice(&ZigZagIntLiner, line, gen, rec), c.fetches * FetchDraws());
    EXPECT_EQ(rec.Count("Polyline"), c.polylines);
    EXPECT_EQ(rec.Count("Polygon"), 1u);
  }
  // No length: nothing, no draw, no message.
  g_Logger.ResetForTest();
  const CGLine dot(CVec(0.1, 0.1, 0), CVec(0.1, 0.1, 0));
  Recorder none;
  // A line without length has no direction to lay the template along, so the callback must leave
  // before its first colour fetch.
  EXPECT_EQ(RunOnFineDevice(&ZigZagIntLiner, dot, ZigZagGen(6, 0.3, 0.002, 0.002), none), 0u);
  EXPECT_TRUE(none.dc.Calls().empty());
  EXPECT_FALSE(g_Logger.IsErrorPending());
}

TEST(ZigZagInt, AMaximumLengthFromAPresetOutsideItsGuardTakesTheDefault) {
  // Not a positive number, or shorter or longer than the dialog gives: the
  // default length of 0.275 cuts this line into 4.
  const CGLine line(CVec(-0.45, 0, 0), CVec(0.45, 0, 0));
  // 0.0499 and 0.5001 lie just outside the limits of 0.05 and 0.5. The number of pieces depends on
  // this value: a kept 0.02 would cut the line into 45, and 0 could not be divided by.
  for (const char* value : {"0", "-1", "nan", "inf", "-inf", "1e-300", "0.02", "0.0499", "0.5001", "9", "11"}) {
    SCOPED_TRACE(value);
    auto gen = LoadGen(11, std::string("m_IntNumZigs=6\nm_IntMaxLength=") + value + "\n");
    // Loading differs from SetIntMaxLength, which moves 0 to the limit 0.05; here the midpoint
    // 0.275 is put back.
    EXPECT_DOUBLE_EQ(static_cast<const CAsZigZagInt&>(*gen).GetIntMaxLength(), CAsZigZagInt::kMaxLengthRange.Mid());
    Recorder rec;
    RunOnFineDevice(&ZigZagIntLiner, line, *gen, rec);
    // 0.9 / 0.275 = 3.27, rounded up to 4.
    EXPECT_EQ(rec.Count("Polygon"), 4u);
  }
  // The longest the dialog gives is kept, and cuts this line into 2.
  auto longest = LoadGen(11, "m_IntNumZigs=6\nm_IntMaxLength=0.5\n");
  EXPECT_DOUBLE_EQ(static_cast<const CAsZigZagInt&>(*longest).GetIntMaxLength(), 0.5);
  Recorder rec;
  RunOnFineDevice(&ZigZagIntLiner, line, *longest, rec);
  // 0.9 / 0.5 = 1.8, rounded up to 2.
  EXPECT_EQ(rec.Count("Polygon"), 2u);
}

TEST(ZigZagInt, OutlinesAreZigzaggedEdgeByEdge) {
  // A square with a repeated corner: the edge of no length draws nothing.
  static const double kXy[5][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  const CShape square = CShape::CShapeFromVex(kXy, 5, nullptr);
  const CAsZigZagInt gen = ZigZagGen(4, 0.5, 0.002, 0.002);
  Recorder rec;
  // Four real edges, each 0.4 long and so within the maximum of 0.5, make one zigzag of three
  // fetches each. The repeated corner adds neither a fetch nor a polyline.
  EXPECT_EQ(RunOnFineDevice(&CAsZigZagIntOutliner, square, gen, rec), 4 * 3 * FetchDraws());
  const auto polylines = PointLists(rec, "Polyline");
  ASSERT_EQ(polylines.size(), 4u);
  // The fourth polyline is the closing edge from the last corner back to the first, which the five
  // points do not list as a pair of neighbours.
  ExpectNear(polylines[3].front(), CVec(-0.2, 0.2, 0));
  ExpectNear(polylines[3].back(), CVec(-0.2, -0.2, 0));
}

TEST(ZigZagInt, APointIsOneSmallZigzagInARandomDirection) {
  const CAsZigZagInt gen = ZigZagGen(4, 0.5, 0, 0.002);
  const CGPoint point(CVec(0.1, 0.2, 0));
  // Taken before the queue is filled, so that whatever it draws cannot use up the value meant for
  // the direction.
  const std::uint64_t fetch = FetchDraws();
  // 32767 gives pi: from the right of the point to its left, 0.1 long.
  RandomTestHooks::QueueRawDraws({32767});
  Recorder rec;
  // One draw for the direction, then the body and centre line colours; the outline width is 0.
  EXPECT_EQ(RunOnFineDevice(&CAsZigZagIntPointer, point, gen, rec), 1 + 2 * fetch);
  const auto polylines = PointLists(rec, "Polyline");
  ASSERT_EQ(polylines.size(), 1u);
  // The stroke is centred on the point. In direction pi it starts half its length to the right, at
  // 0.1 + 0.05 = 0.15, and ends at 0.05.
  ExpectNear(polylines[0].front(), CVec(0.15, 0.2, 0));
  ExpectNear(polylines[0].back(), CVec(0.05, 0.2, 0));
}

TEST(ZigZagInt, EllipsesAreFansOfSpokesNeverFour) {
  const CGEllipse ellipse(CVec(0.1, -0.1, 0), 0.3, 0.2);
  struct Case {
    int countDraw;
    std::size_t spokes;
  };
  // The count draws 3 .. 12 from raw 0 .. 32766; a 4 becomes 3.
  const std::uint64_t fetch = FetchDraws();
  // Ten possible counts share the raw range, about 3277 values each. 3277 therefore lands on the
  // second count, 4, and is turned into 3, while 6554 gives 5 and 32766 the last, 12.
  for (const Case& c : {Case{0, 3}, Case{3277, 3}, Case{6554, 5}, Case{32766, 12}}) {
    SCOPED_TRACE(c.countDraw);
    const CAsZigZagInt gen = ZigZagGen(4, 0.5, 0, 0.002);
    // The phase is drawn first and the count second. 16384 is the middle of the raw range.
    RandomTestHooks::QueueRawDraws({16384, c.countDraw});
    Recorder rec;
    // Two draws for phase and count, then two colour fetches per spoke. No spoke is longer than
    // 0.3, within the maximum of 0.5, so each stays one zigzag.
    EXPECT_EQ(RunOnFineDevice(&CAsZigZagIntCircler, ellipse, gen, rec), 2 + 2 * fetch * c.spokes);
    const auto polylines = PointLists(rec, "Polyline");
    ASSERT_EQ(polylines.size(), c.spokes);
    // The phase is about 0: the first spoke runs to the right end.
    ExpectNear(polylines[0].front(), ellipse.GetCentre());
    EXPECT_NEAR(polylines[0].back().x, 0.4, 1e-3);
  }
}

TEST(ZigZagInt, PresetValuesGoThroughTheGuards) {
  for (const char* value : {"0", "-1", "4294967295", "nan", "1e300"}) {
    SCOPED_TRACE(value);
    const std::string v = value;
    auto loaded = LoadGen(11, "m_IntNumZigs=" + v + "\nm_IntMaxLength=0.2\nm_Peak=" + v + "\nm_Width=" + v +
                                  "\nm_OutlineWidth=" + v + "\nm_CenterLineWidth=" + v + "\n");
    const auto& gen = static_cast<const CAsZigZagInt&>(*loaded);
    // Within what the dialog and Randomize give.
    EXPECT_LE(gen.GetIntNumZigs(), 10u);
    EXPECT_LE(gen.GetCenterLineTemplate().GetNumPoints(), 11u);
    // Written as a plain comparison because nan >= 0 is false, so a nan that got through would
    // fail here. The 1e-9 leaves room for rounding at the upper end.
    EXPECT_TRUE(gen.GetPeak() >= 0 && gen.GetPeak() <= 0.5 + 1e-9);
    EXPECT_TRUE(gen.GetWidth() >= 0 && gen.GetWidth() <= 0.5 + 1e-9);
    EXPECT_TRUE(gen.GetOutlineWidth() >= 0 && gen.GetOutlineWidth() <= 0.01);
    EXPECT_TRUE(gen.GetCenterLineWidth() >= 0 && gen.GetCenterLineWidth() <= 0.01);
  }
}

TEST(ZigZagInt, AbortStopsTheCuttingAndTheEdgeWalk) {
  // With pieces of 0.05 the line of length 0.8 would be cut into 16, so an empty recording shows
  // that the stop came before the first piece.
  const CAsZigZagInt gen = ZigZagGen(4, 0.05, 0.002, 0.002);
  const CGLine line(CVec(-0.4, 0, 0), CVec(0.4, 0, 0));
  static const double kXy[3][2] = {{-0.3, -0.3}, {0.3, -0.3}, {0, 0.3}};
  const CShape tri = CShape::CShapeFromVex(kXy, 3, nullptr);
  // The pairs name their type in full, as the list needs one common type for two different
  // primitives and callbacks.
  for (const auto& [cb, prim] : {std::pair<InterpCallbackFn, const CGrafPrim*>{&ZigZagIntLiner, &line},
                                 std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsZigZagIntOutliner, &tri}}) {
    Recorder rec;
    g_bAbort = true;
    RunOnFineDevice(cb, *prim, gen, rec);
    // The flag is global and would silence the next round and later tests if left set.
    g_bAbort = false;
    EXPECT_TRUE(rec.dc.Calls().empty());
  }
}

TEST(ZigZagInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  // Interpreter 7 is not the zigzag's 11, so it serves as the foreign generator.
  ExpectCallbacksRefuse(prims.pentagon, *CAsIntGen::MakeDefaultInterpGen(7),
                        {{&CAsZigZagIntOutliner, "Bad pointer in CAsZigZagIntOutliner()"},
                         {&ZigZagIntLiner, "Bad pointer in ZigZagIntLiner()", &prims.line},
                         {&CAsZigZagIntPointer, "Bad pointer in CAsZigZagIntPointer()", &prims.point},
                         {&CAsZigZagIntCircler, "Bad pointer in CAsZigZagIntCircler()", &prims.ellipse}});
}

TEST(ZigZagInt, PictureOfTheFixedFormIsPinned) {
  CAsZigZagInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 16750114959369626519ull);
  gen.m_bRandomizeOnBuild = false;
  // The same generator and arguments as above; the flag alone accounts for the second hash.
  EXPECT_EQ(PictureHash(gen, 12, 7), 14320126439276083030ull);
}

TEST(ZigZagInt, RecordedCallsOfEachCallbackArePinned) {
  const FixedPrims prims;
  // Three colour fetches per zigzag: two per pentagon edge, four along the
  // line, one for the point after its direction, eleven spokes after the
  // phase and count.
  ExpectPinnedCallbacks(ZigZagGen(5, 0.2, 0.004, 0.003), {
      {"Outliner", &CAsZigZagIntOutliner, &prims.pentagon, 90, 80, 7154882054469822763ull},
      {"Liner", &ZigZagIntLiner, &prims.line, 36, 32, 15375424906174527071ull},
      {"Pointer", &CAsZigZagIntPointer, &prims.point, 10, 8, 4771719034013575779ull},
      {"Circler", &CAsZigZagIntCircler, &prims.ellipse, 101, 88, 6471211425037394407ull},
  });
}
