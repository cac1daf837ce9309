/*
 * Builds closed outlines from polygons, ellipses, arc pairs and raw point lists, then checks their
 * points, names, measures and resampled copies. Expected corners come from small figures that can
 * be worked out by hand, while one test pins hashes of less regular shapes. A point count out of
 * range does not stop a constructor: it still returns a shape and reports the count, so these
 * tests check both the resulting points and the exact text in Messages() or the log.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "render/Aspect.h"
#include "render/GArc.h"
#include "render/GEllipse.h"
#include "render/GPline.h"
#include "render/PrimTestSupport.h"
#include "render/Shape.h"
#include "render/RenderTestKit.h"

namespace {

using Shape = PrimTest;

}  // namespace

TEST_F(Shape, RegularPolygonRunsCounterClockwise) {
  CShape s = CShape::CShapeRegularPolygon(CVec(0, 0, 0), 1, 4, 0);
  ASSERT_EQ(s.GetNumPoints(), 4u);
  const double expected[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  // Corner i lies at i x 90 degrees on the unit circle, so i = 1 gives (0, 1) and i = 3 gives (0,
  // -1).
  for (unsigned i = 0; i < 4; ++i) EXPECT_VEC_NEAR(s.GetPointAtIndex(i), expected[i][0], expected[i][1], 1e-11);
  EXPECT_TRUE(s.IsAntiClockwise());
  EXPECT_EQ(s.GetType(), 4);
  EXPECT_STREQ(s.GetTypeName(), "Shape");
  EXPECT_TRUE(Messages().Texts().empty());

  // The three bad counts end differently: 0 leaves the shape empty, 2 is kept as asked and 7000 is
  // cut to 6000, yet each adds the same kind of message.
  CShape none = CShape::CShapeRegularPolygon(CVec(), 1, 0, 0);
  EXPECT_EQ(none.GetNumPoints(), 0u);
  CShape two = CShape::CShapeRegularPolygon(CVec(), 1, 2, 0);
  EXPECT_EQ(two.GetNumPoints(), 2u);
  CShape many = CShape::CShapeRegularPolygon(CVec(), 1, 7000, 0);
  EXPECT_EQ(many.GetNumPoints(), 6000u);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Too few or many points for a CShape constructor: 0",
                                                          "Too few or many points for a CShape constructor: 2",
                                                          "Too few or many points for a CShape constructor: 7000"}));
}

TEST_F(Shape, EllipseOutline) {
  // Centre (1, 0) with half axes 2 and 1. With 8 points the step is 45 degrees, so point 5 is at
  // 225 degrees: x = 1 - 2 x 0.7071 and y = -0.7071.
  CGEllipse e(CVec(1, 0, 0), 2, 1);
  CShape s = CShape::CShapeFromEllipse(e, 8);
  ASSERT_EQ(s.GetNumPoints(), 8u);
  EXPECT_EQ(s.GetPointAtIndex(0), CVec(3, 0, 0));
  EXPECT_VEC_NEAR(s.GetPointAtIndex(2), 1, 1, 1e-11);
  EXPECT_VEC_NEAR(s.GetPointAtIndex(5), 1 - std::sqrt(2.0), -std::sqrt(0.5), 1e-11);

  // Unlike the polygon, an ellipse does not clamp a bad count: 2 and 6001 both fall back to 3000
  // points.
  CShape bad = CShape::CShapeFromEllipse(e, 2);
  EXPECT_EQ(bad.GetNumPoints(), 3000u);
  CShape big = CShape::CShapeFromEllipse(e, 6001);
  EXPECT_EQ(big.GetNumPoints(), 3000u);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Too few or many points for an elliptical CShape: 2",
                                                          "Too few or many points for an elliptical CShape: 6001"}));
}

TEST_F(Shape, OutlinesFromFixedInputsArePinned) {
  CShape hexagon = CShape::CShapeRegularPolygon(CVec(0.1, -0.2, 0), 0.3, 6, 0.25);
  CShape ellipse = CShape::CShapeFromEllipse(CGEllipse(CVec(-0.1, 0.05, 0), 0.4, 0.15), 50);
  CShape lens = CShape::CShapeFromArcs(CGArc(CVec(-0.3, 0, 0), CVec(0.3, 0.1, 0), 0.4),
                                       CGArc(CVec(-0.3, 0, 0), CVec(0.3, 0.1, 0), -0.6));
  // Wobbling a copy keeps the hexagon's own hash below independent of the random draws.
  CShape wobbled = hexagon;
  // Must come directly before Wobble: any draw in between would shift the sequence and change the
  // pinned hash.
  SeedRandom(5);
  wobbled.Wobble(30, 20, 10);
  EXPECT_EQ(HashXY(hexagon.GetPoints()), 11451565581364812741u);
  EXPECT_EQ(HashXY(ellipse.GetPoints()), 15196455465673493465u);
  EXPECT_EQ(HashXY(lens.GetPoints()), 7272308530758233174u);
  EXPECT_EQ(HashXY(wobbled.GetPoints()), 12956186973169375247u);
}

TEST_F(Shape, LensFromTwoArcs) {
  // Over the same chord, a bulge of +0.5 bows below it and -0.5 above. Each arc gives 32 points,
  // and the second is walked backwards from (1, 0), so the two join into one loop. Indices 15 and
  // 47 lie near the middle of each arc.
  CGArc below(CVec(0, 0, 0), CVec(1, 0, 0), 0.5);
  CGArc above(CVec(0, 0, 0), CVec(1, 0, 0), -0.5);
  CShape lens = CShape::CShapeFromArcs(below, above);
  ASSERT_EQ(lens.GetNumPoints(), 64u);
  EXPECT_VEC_NEAR(lens.GetPointAtIndex(0), 0, 0, 1e-12);
  EXPECT_VEC_NEAR(lens.GetPointAtIndex(31), 1, 0, 1e-12);
  EXPECT_VEC_NEAR(lens.GetPointAtIndex(32), 1, 0, 1e-12);  // the shared end appears twice
  EXPECT_VEC_NEAR(lens.GetPointAtIndex(63), 0, 0, 1e-12);
  EXPECT_LT(lens.GetPointAtIndex(15).y, 0);
  EXPECT_GT(lens.GetPointAtIndex(47).y, 0);
}

TEST_F(Shape, CountChecksOfTheConstructors) {
  const double two[2][2] = {{0, 0}, {1, 1}};
  CShape s = CShape::CShapeFromVex(two, 2, "LEAVES\\OAK.DXF");
  EXPECT_EQ(s.GetNumPoints(), 2u);
  EXPECT_STREQ(s.GetName(), "LEAVES\\OAK.DXF");
  // This constructor flattens z, so (4, 5, 6) is stored as (4, 5, 0), whereas CShapeFromPoints
  // below keeps the 6.
  CShape v = CShape::CShapeFromVecList({CVec(1, 2, 3), CVec(4, 5, 6)});
  EXPECT_EQ(v.GetPointAtIndex(1), CVec(4, 5, 0));
  CVec pts[2] = {CVec(1, 2, 3), CVec(4, 5, 6)};
  CShape p = CShape::CShapeFromPoints(pts, 2);  // no check
  EXPECT_EQ(p.GetPointAtIndex(1), CVec(4, 5, 6));
  // Comparing the whole list also shows that CShapeFromPoints added no message for its two points.
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Too few or many points for a CShape(1): 2\n(pVex constructor)\n",
                                      "Too few or many points for a CShape(1): 2\n(VecList_t constructor)\n"}));
}

TEST_F(Shape, NamesTravelWithClonesAndCopiesOfShapesOnly) {
  CShape s = CShape::CShapeFromVex(kSquare, 4, "LEAVES\\IVY");
  auto clone = s.Clone();
  EXPECT_STREQ(static_cast<const CShape&>(*clone).GetName(), "LEAVES\\IVY");
  EXPECT_EQ(static_cast<const CShape&>(*clone).GetPoints(), s.GetPoints());
  EXPECT_STREQ(CShape::CShapeCopy(s).GetName(), "LEAVES\\IVY");

  auto scaled = s.CreateAspectScaledCopy(CAspect(), 0, -1);
  const auto& sc = static_cast<const CShape&>(*scaled);
  EXPECT_STREQ(sc.GetName(), "");
  // The default aspect leaves the sizes alone, so only the offset (0, -1) acts: y goes from -0.5
  // to -1.5.
  EXPECT_EQ(sc.GetPointAtIndex(0), CVec(-0.5, -1.5, 0));

  // A trip through a polyline keeps the four points but loses the name.
  CGPline pline = CGPline::CGPlineFromVertList(s);
  CShape fromPline = CShape::CShapeCopy(pline);
  EXPECT_STREQ(fromPline.GetName(), "");
  EXPECT_EQ(fromPline.GetNumPoints(), 4u);

  s.SetName(nullptr);
  EXPECT_STREQ(s.GetName(), "");
  // An overlong name is cut to its first 259 characters and logged, not refused.
  s.SetName(std::string(300, 'n').c_str());
  EXPECT_EQ(std::string(s.GetName()), std::string(259, 'n'));
  EXPECT_TRUE(log.Has("CShape::SetName, name too long"));
}

TEST_F(Shape, ClosedOutlineMeasures) {
  const double tri[3][2] = {{0, 0}, {3, 0}, {0, 4}};
  CShape t = CShape::CShapeFromVex(tri, 3, nullptr);
  // The sides are 3, 5 and 4. The last one closes the outline from (0, 4) to the origin, and
  // without it the length would be 8.
  EXPECT_EQ(t.GetNumLines(), 3u);
  EXPECT_EQ(t.GetLength(), 12);

  CShape s = CShape::CShapeFromVex(kSquare, 4, nullptr);
  EXPECT_DOUBLE_EQ(s.GetClosestDistTo(CVec(0, 0, 0)), 0.5);
  EXPECT_DOUBLE_EQ(s.GetClosestDistTo(CVec(1, 0, 0)), 0.5);
  // The nearest place to (1, 1) is the corner (0.5, 0.5), hence the square root of 0.25 + 0.25.
  EXPECT_DOUBLE_EQ(s.GetClosestDistTo(CVec(1, 1, 0)), std::sqrt(0.5));
  EXPECT_NEAR(s.GetClosestDistTo(CVec(-0.5, 0.1, 0)), 0, 1e-15);  // on the closing edge
}

TEST_F(Shape, DetailedCopies) {
  CShape s = CShape::CShapeFromVex(kSquare, 4, "Q\\SQUARE");
  // Eight points share a perimeter of 4, one every 0.5 from the first corner, so corners and edge
  // midpoints alternate.
  auto eight = CreateDetailedCopy(s, 8);
  ASSERT_EQ(eight->GetNumPoints(), 8u);
  EXPECT_STREQ(eight->GetName(), "");
  const double expected[8][2] = {{-0.5, -0.5}, {0, -0.5}, {0.5, -0.5}, {0.5, 0},
                                 {0.5, 0.5},   {0, 0.5},  {-0.5, 0.5}, {-0.5, 0}};
  for (unsigned i = 0; i < 8; ++i) EXPECT_VEC_NEAR(eight->GetPointAtIndex(i), expected[i][0], expected[i][1], 1e-12);

  // Asking for the count the shape already has keeps its points exactly, and its name too.
  auto same = CreateDetailedCopy(s, 4);
  EXPECT_EQ(same->GetPoints(), s.GetPoints());
  EXPECT_STREQ(same->GetName(), "Q\\SQUARE");

  const double two[2][2] = {{0, 0}, {1, 1}};
  CShape line = CShape::CShapeFromVex(two, 2, nullptr);
  // A two-point outline has too few lines to walk, so each of the four lookups logs once and
  // yields the origin.
  auto zeros = CreateDetailedCopy(line, 4);
  EXPECT_EQ(zeros->GetPoints(), VecList_t(4, CVec()));
  EXPECT_EQ(log.Count("CVertList::GetPointAtTee SegPoint iNumLines=2, caller =CreateDetailedCopy"), 4);

  auto capped = CreateDetailedCopy(s, 100000);
  EXPECT_EQ(capped->GetNumPoints(), 6000u);
}
