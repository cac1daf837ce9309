/*
 * Fills the square with triangles by trial and rejection. LayOut throws batches of shrinking
 * triangles from RandomTriangle, and TriangleKeepsClear tests each against those already placed,
 * first by bounding box and then exactly. Accepted triangles and their boxes sit at the same index
 * in two parallel arrays, and they reach the form only after the throwing has ended.
 */
#include "generators/layouts/PackedTrianglesLay.h"

#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Geometry.h"
#include "generators/layouts/PlacementBox.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

void CPackedTrianglesLay::Randomize() {
  NextRandom();
  m_iNumTriangles = GenRandInt(kNumTrianglesRange);
  m_Size = GenRandDouble(kSizeRange);
  m_Variation = GenRandDouble(kVariationRange);
  m_eTriangleType = static_cast<TriangleType>(GenRandInt(TT_EQUILATERAL, TT_MIXED));
}

CPackedTrianglesLay::Triangle CPackedTrianglesLay::RandomTriangle(double size, int type) {
  constexpr double T = g_TwoPi;
  double arcs[3] = {90, 180, 270};
  switch (type) {
    case TT_EQUILATERAL:
      arcs[0] = arcs[1] = arcs[2] = T / 3;
      break;
    case TT_ISOCELES: {
      // Equal arcs give two equal sides. c runs from 18 to 60 degrees, which leaves 324 to 240 for
      // the third arc; at c = 60 the triangle's angles are 30, 30 and 120.
      const double c = GenRandDouble(T / 20, T / 6);
      arcs[0] = arcs[1] = c;
      arcs[2] = T - 2 * c;
      break;
    }
    case TT_SCALENE:
      arcs[0] = GenRandDouble(T / 20, T / 6);
      arcs[1] = GenRandDouble(T / 20, T / 6);
      arcs[2] = T - (arcs[0] + arcs[1]);
      break;
    case TT_MIXED: {
      // The range stops at TT_SCALENE, so the call below does not come back to this case and
      // recurses just once.
      const int u = GenRandInt(TT_EQUILATERAL, TT_SCALENE);
      return RandomTriangle(size, u);
    }
    default:
      break;
  }
  const double y = GenRandDouble(g_LayoutMin.y, g_LayoutMax.y);
  const double x = GenRandDouble(g_LayoutMin.x, g_LayoutMax.x);
  const CVec centre(x, y, 0.0);
  double theta = GenRandDouble(0, T);
  Triangle t;
  for (int k = 0; k < 3; ++k) {
    // Each corner lies at distance size from the centre, which makes size the circumradius
    // whatever the arcs are.
    CVec arm(size, 0.0, 0.0);
    arm.Rotate(theta);
    t.corner[k] = centre + arm;
    theta += arcs[k];
  }
  return t;
}

namespace {

// The box of a triangle's corners.
PlacementBox TriangleBox(const CPackedTrianglesLay::Triangle& t) {
  PlacementBox b{t.corner[0].x, t.corner[0].y, t.corner[0].x, t.corner[0].y};
  for (const CVec& c : t.corner) {
    if (c.x < b.minX) b.minX = c.x;
    if (c.x > b.maxX) b.maxX = c.x;
    if (c.y < b.minY) b.minY = c.y;
    if (c.y > b.maxY) b.maxY = c.y;
  }
  return b;
}

// A cheap test before the exact one, with b moved by (dx, dy). A gap wider than the margin along
// one axis is enough; boxes that touch or nearly touch go on to the exact test.
bool TriangleBoxesApart(const PlacementBox& a, const PlacementBox& b, double dx, double dy) {
  return a.maxX + g_PlacementBoxMargin < b.minX + dx || b.maxX + dx + g_PlacementBoxMargin < a.minX ||
         a.maxY + g_PlacementBoxMargin < b.minY + dy || b.maxY + dy + g_PlacementBoxMargin < a.minY;
}

// Whether the triangle overlaps no placed triangle nor any copy of one moved
// by one square in x, y or both.
bool TriangleKeepsClear(const std::vector<CPackedTrianglesLay::Triangle>& placed,
                        const std::vector<PlacementBox>& boxes, unsigned count, const CPackedTrianglesLay::Triangle& t) {
  const PlacementBox box = TriangleBox(t);
  // The nine shifts include (0, 0), the placed triangle itself. A triangle at x = 0.45 moved by -1
  // lies at -0.55, so it can block a throw at -0.48 across the edge.
  for (int k = -1; k <= 1; ++k) {
    for (int l = -1; l <= 1; ++l) {
      const CVec shift(k, l, 0.0);
      for (unsigned m = 0; m < count; ++m) {
        if (TriangleBoxesApart(box, boxes[m], shift.x, shift.y)) continue;
        CPackedTrianglesLay::Triangle moved = placed[m];
        for (CVec& c : moved.corner) c += shift;
        if (TrianglesOverlap(t.corner, moved.corner)) return false;
      }
    }
  }
  return true;
}

}  // namespace

bool CPackedTrianglesLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned n = static_cast<unsigned>(m_iNumTriangles);
  std::vector<Triangle> triangles(n);
  std::vector<PlacementBox> boxes(n);
  unsigned placed = 0;
  // The first batch is thrown at the size set, even the smallest the dialog
  // gives; later ones while the size is above kSmallestSize. The guard keeps
  // the size within its range, so the batches end: at most 13 from the
  // largest size.
  bool first = true;
  // From a size of 0.1 the batches run at 0.1, 0.0875, 0.0766, 0.0670, 0.0586 and 0.0513; the
  // next, 0.0449, is below the limit.
  for (double s = m_Size; (first || s > kSmallestSize) && placed < n && !g_bAbort; s *= kShrink, first = false) {
    for (unsigned j = 0; j < 5 * n && placed < n; ++j) {
      if (g_bAbort) break;
      const Triangle t = RandomTriangle(s, m_eTriangleType);
      // A rejected throw still uses up one of the batch's 5 * n tries.
      if (!TriangleKeepsClear(triangles, boxes, placed, t)) continue;
      triangles[placed] = t;
      boxes[placed] = TriangleBox(t);
      ++placed;
    }
  }
  // Fewer than n triangles may have found room, and that still counts as success; after a stop,
  // those placed are added although the result is false.
  for (unsigned m = 0; m < placed; ++m) {
    CShape shape;
    for (const CVec& c : triangles[m].corner) shape.AddPoint(c);
    form->AddShape(shape);
  }
  return !g_bAbort;
}

ZX_DEFINE_LAYOUT_MAKER(CPackedTrianglesLay)
