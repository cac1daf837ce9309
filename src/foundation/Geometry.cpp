/*
 * Answers plane questions about points, segments, triangles and polygons. Orientation gives the
 * side a point lies on; SegmentsIntersect combines four such answers, and the point-in-polygon and
 * triangle tests build on it. Nothing is stored between calls, and the array functions trust the
 * caller's count.
 */
#include "foundation/Geometry.h"

#include <cmath>

#include "foundation/Random.h"

namespace {
double Dist2D(double ax, double ay, double bx, double by) {
  double dx = ax - bx;
  double dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

double TriangleArea(const CVec* t) {
  return std::fabs(((t[2].y - t[0].y) * (t[1].x - t[0].x) - (t[1].y - t[0].y) * (t[2].x - t[0].x)) * 0.5);
}

int Orientation(const CVec& o, const CVec& p, const CVec& q) {
  // The sign of a cross product: from (0,0) over (1,0) to (0,1) compares 0 < 1 and gives 1.
  return (p.y - o.y) * (q.x - o.x) < (q.y - o.y) * (p.x - o.x) ? 1 : -1;
}

bool SegmentsIntersect(const CVec& a, const CVec& b, const CVec& c, const CVec& d) {
  // Both c and d lie on the same side of a-b, so there is no crossing.
  if (Orientation(a, b, c) * Orientation(a, b, d) > 0) return false;
  return Orientation(c, d, a) * Orientation(c, d, b) <= 0;
}

void PointSegmentDistance(double& distance, double& t, const CVec& a, const CVec& b, const CVec& p) {
  double ex = b.x - a.x;
  double ey = b.y - a.y;
  double len2 = ey * ey + ex * ex;
  // Written this way round so that a NaN length also ends here, before the division.
  if (!(len2 > 0)) {
    distance = 1.0;
    t = 0.0;
    return;
  }
  // For a = (0,0), b = (4,0) and p = (1,3), t is 4 / 16 = 0.25 and the distance 3.
  t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / len2;
  distance = Dist2D(a.x + t * ex, a.y + t * ey, p.x, p.y);
}

double MinDistanceToPolygon(const CVec* v, unsigned count, const CVec& p) {
  double best = 1e100;
  for (unsigned i = 0; i < count; ++i) {
    unsigned j = (i + 1) % count;
    double d = p.Dist2D(v[i]);
    if (d < best) best = d;
    d = p.Dist2D(v[j]);
    if (d < best) best = d;
    // An edge of zero length (a repeated vertex) is only its end point, which
    // is already counted; its stand-in distance of 1.0 must not count.
    if (v[i].x == v[j].x && v[i].y == v[j].y) continue;
    double t = 0.0;
    PointSegmentDistance(d, t, v[i], v[j], p);
    // A foot outside the edge is not on the polygon; the nearest point is then an end, already
    // counted.
    if (t >= 0.0 && t <= 1.0 && d < best) best = d;
  }
  return best;
}

bool IsPolygonClockwise(const CVec* v, unsigned count) {
  if (count < 3) return false;
  unsigned k = 0;
  for (unsigned i = 1; i < count; ++i) {
    // The lowest vertex, the rightmost of equals, is a corner of the convex hull, so the turn
    // there tells the direction of the whole outline.
    if (v[i].y < v[k].y || (v[i].y == v[k].y && v[i].x > v[k].x)) k = i;
  }
  unsigned prev = k == 0 ? count - 1 : k - 1;
  unsigned next = (k + 1) % count;
  double e1x = v[k].x - v[prev].x;
  double e1y = v[k].y - v[prev].y;
  double e2x = v[next].x - v[k].x;
  double e2y = v[next].y - v[k].y;
  double z = e1x * e2y - e1y * e2x;
  return !(z > 0);
}

bool IsPointInPolygon(const CVec* v, int count, const CVec& p) {
  if (count < 1) return false;
  CVec far = p;
  far.x = 1e8;
  int crossings = 0;
  for (int i = 0; i + 1 < count; ++i) {
    // A vertex at p's own height counts as below the ray, so an outline rising through it is
    // counted once, not twice.
    if (SegmentsIntersect(p, far, v[i], v[i + 1])) ++crossings;
  }
  if (SegmentsIntersect(p, far, v[count - 1], v[0])) ++crossings;
  return crossings % 2 == 1;
}

bool TrianglesOverlap(const CVec* a, const CVec* b) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (SegmentsIntersect(a[i], a[(i + 1) % 3], b[j], b[(j + 1) % 3])) return true;
    }
  }
  for (int k = 0; k < 3; ++k) {
    // Reached when no edges cross: one triangle may still lie wholly inside the other, hence both
    // directions.
    if (IsPointInPolygon(b, 3, a[k])) return true;
    if (IsPointInPolygon(a, 3, b[k])) return true;
  }
  return false;
}

double GeomDegToRad(double degrees) { return degrees * g_Pi / 180.0; }
