/*
 * Builds open polylines from point lists or by jittering a straight line, and measures distance to
 * them. The from-functions fill a default polyline through the base class's list loaders, and both
 * copying methods are built on them. A bad count is only logged, so the queries cope with empty
 * and one-point lists themselves.
 */
#include "render/GPline.h"

#include "foundation/AppServices.h"
#include "foundation/Geometry.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/GLine.h"

namespace {

void CheckPlineCount(unsigned count, const char* from) {
  if (count < 2 || count > CVertList::kMaxPoints) {
    g_Logger.Log(0, "Too few or many points for a CGPline: %d\n(%s constructor)\n", static_cast<int>(count), from);
  }
}

}  // namespace

CGPline CGPline::CGPlineFromVertList(const CVertList& list) {
  CGPline pline;
  // Skips CheckPlineCount, so Clone of a short polyline does not repeat its message.
  pline.CVertListFromPoints(list.GetPoints().data(), list.GetNumPoints());
  return pline;
}

CGPline CGPline::CGPlineFromPoints(const CVec* points, unsigned n) {
  CGPline pline;
  // A null pointer counts as zero points, which the check below then reports.
  pline.CVertListFromPoints(points, points != nullptr ? n : 0);
  CheckPlineCount(points != nullptr ? n : 0, "Vertices");
  return pline;
}

CGPline CGPline::CGPlineFromVecList(const VecList_t& list) {
  CGPline pline;
  pline.CVertListFromVecList(list);
  CheckPlineCount(static_cast<unsigned>(list.size()), "VecList");
  return pline;
}

CVec CGPline::GetFirstPoint() const { return GetNumPoints() > 0 ? GetPoints().front() : CVec(); }

CVec CGPline::GetLastPoint() const { return GetNumPoints() > 0 ? GetPoints().back() : CVec(); }

bool CGPline::CreateJaggedPline(const CGLine& line, unsigned n, double jaggedness) {
  if (g_bAbort) return false;
  // Written as a negated range so that a NaN is refused too.
  if (!(jaggedness > 0 && jaggedness <= 1)) {
    g_Logger.Log(1, "Extreme Jaggedness factor\nin CreateJaggedPline (%6.3f)", jaggedness);
    return false;
  }
  // n segments need n + 1 points, so n itself must stay below kMaxPoints.
  if (n <= 2 || n >= kMaxPoints) {
    g_Logger.Log(1, "Bad segment count in \nin CreateJaggedPline (%d)", static_cast<int>(n));
    return false;
  }
  VecList_t& points = MutablePoints();
  points.clear();
  points.reserve(n + 1);
  const CVec& start = line.GetStart();
  const CVec& end = line.GetEnd();
  double range = jaggedness * line.GetLength();
  CVec along = end - start;
  points.push_back(start);
  for (unsigned i = 1; i < n; ++i) {
    // Each offset starts from the straight line, not the previous point, so jitter never
    // accumulates. With n = 4 the bases lie at 1/4, 1/2 and 3/4.
    CVec p = start + along * (static_cast<double>(i) / n);
    double dy = GenRandDouble(-range, range);
    double dx = GenRandDouble(-range, range);
    p += CVec(dx, dy, 0.0);
    points.push_back(p);
  }
  points.push_back(end);
  return true;
}

std::unique_ptr<CGrafPrim> CGPline::CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const {
  VecList_t scaled;
  GetAspectScaledPoints(scaled, aspect, ix, iy);
  return std::make_unique<CGPline>(CGPlineFromVecList(scaled));
}

std::unique_ptr<CGrafPrim> CGPline::Clone() const { return std::make_unique<CGPline>(CGPlineFromVertList(*this)); }

double CGPline::GetClosestDistTo(const CVec& p) const {
  double best = 1e100;
  const VecList_t& points = GetPoints();
  // Adding to i rather than subtracting from size() avoids unsigned wraparound on an empty list.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const CVec& a = points[i];
    const CVec& b = points[i + 1];
    double da = p.Dist2D(a);
    if (da < best) best = da;
    double db = p.Dist2D(b);
    if (db < best) best = db;
    double d = 0;
    double t = 0;
    PointSegmentDistance(d, t, a, b, p);
    if (t > 0 && t <= 1 && d < best) best = d;
  }
  return best;
}

unsigned CGPline::GetNumLines() const {
  unsigned n = GetNumPoints();
  // Tested before subtracting, since an unsigned 0 - 1 would wrap to a huge count.
  return n < 2 ? 0 : n - 1;
}
