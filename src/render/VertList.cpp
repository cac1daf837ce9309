/*
 * Keeps a list of points with a running box and a running centre, and measures, walks, transforms
 * and checks the outline they form. Points added singly or in bulk go through the same FollowPoint
 * step, so the running values come out alike either way. The size queries read those running
 * values, while GetExtents and the length and inside tests read the points themselves. Wobble,
 * TransformToLineCoords and the unit scalings each build one matrix and hand it to Transform,
 * which measures box and centre afresh. GetNumLines and GetType, answered by the derived class,
 * decide whether the closing segment takes part.
 */
#include "render/VertList.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Geometry.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "foundation/RandomVariation.h"
#include "render/GLine.h"

namespace {

// Two equal points give 0, since atan2(0, 0) is 0.
double Direction(const CVec& from, const CVec& to) { return std::atan2(to.y - from.y, to.x - from.x); }

bool IsFinite(const CVec& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// The steps of adding p, the count-th point, to the running values: the
// extents widened, the centre moved to the mean of the count points. Callers
// that follow many points keep the values in locals, which stay in registers;
// it is always inlined, so that AddPoint stays one function without calls.
[[gnu::always_inline]] inline void FollowPoint(CVec& min, CVec& max, CVec& pcog, std::size_t count, const CVec& p) {
  // A NaN coordinate fails these comparisons and so leaves the box as it was, though it still
  // enters the mean below.
  if (min.x > p.x) min.x = p.x;
  if (min.y > p.y) min.y = p.y;
  if (max.x < p.x) max.x = p.x;
  if (max.y < p.y) max.y = p.y;
  const double n = static_cast<double>(count);
  // The old mean stands for count - 1 points and the new point for one. For x values 2, 4 and 9
  // the centre goes 2, then 2 * 1/2 + 4 * 1/2 = 3, then 3 * 2/3 + 9 * 1/3 = 5. With count 1 the
  // factor is 0, so an old finite centre drops out.
  const double f = (n - 1) / n;
  if (count == 1 && !IsFinite(pcog)) {
    // The first point replaces the centre whatever it held; a centre left
    // non-finite by an earlier list would otherwise survive as NaN.
    pcog = p;
  } else {
    pcog = pcog * f + p * (1 - f);
  }
}

}  // namespace

void SegPoint::SetSegmentAngle(double a) { m_SegmentAngle = WrapAngle(a); }
void SegPoint::SetRadialAngle(double a) { m_RadialAngle = WrapAngle(a); }

// ---------------------------------------------------------------------------
// Construction, adding and access

// Once the list is full every further point would be refused with a message
// of its own: the first refusal is reported and the rest are passed over.
void CVertList::CVertListFromPairs(const double (*xy)[2], unsigned n) {
  if (xy == nullptr) return;
  for (unsigned i = 0; i < n; ++i) {
    // Sampled before the add, so that the point filling the last place does not end the loop. With
    // 6001 pairs and an empty list, index 5999 is stored, and index 6000 is refused, logged and
    // ends it.
    bool full = m_Points.size() >= kMaxPoints;
    AddPoint(xy[i][0], xy[i][1]);
    if (full) return;
  }
}

void CVertList::CVertListFromVecList(const VecList_t& list) {
  for (const CVec& p : list) {
    bool full = m_Points.size() >= kMaxPoints;
    AddPoint(p.x, p.y);
    if (full) return;
  }
}

void CVertList::CVertListFromPoints(const CVec* points, unsigned n) {
  if (points == nullptr) return;
  for (unsigned i = 0; i < n; ++i) {
    bool full = m_Points.size() >= kMaxPoints;
    AddPoint(points[i]);
    if (full) return;
  }
}

void CVertList::AddPoint(double x, double y) {
  // Tested here as well as in the other overload, so that a refusal gives one message with this
  // overload's text and the call below is reached only while there is room.
  if (m_Points.size() >= kMaxPoints) {
    g_Logger.Log(1, "CVertList::AddPoint(x,y) too many points (max =%d)\n", static_cast<int>(kMaxPoints));
    return;
  }
  AddPoint(CVec(x, y, 0.0));
}

void CVertList::AddPoint(const CVec& p) {
  if (m_Points.size() >= kMaxPoints) {
    g_Logger.Log(1, "CVertList::AddPoint(Point) too many points (max=%d)\n", static_cast<int>(kMaxPoints));
    return;
  }
  m_Points.push_back(p);
  // The point must already be in the list here, because FollowPoint wants the count with p
  // included.
  FollowPoint(m_Min, m_Max, m_Pcog, m_Points.size(), p);
}

void CVertList::FollowAddedPoints(std::size_t first) {
  CVec min = m_Min;
  CVec max = m_Max;
  CVec pcog = m_Pcog;
  const std::size_t count = m_Points.size();
  const CVec* points = m_Points.data();
  // i + 1 is the count the list had when point i would have been added singly: with four points
  // present before, the first new one is followed as the fifth.
  for (std::size_t i = first; i < count; ++i) FollowPoint(min, max, pcog, i + 1, points[i]);
  m_Min = min;
  m_Max = max;
  m_Pcog = pcog;
}

void CVertList::RefusePoints(std::size_t n) const {
  for (std::size_t i = 0; i < n; ++i) {
    g_Logger.Log(1, "CVertList::AddPoint(Point) too many points (max=%d)\n", static_cast<int>(kMaxPoints));
  }
}

void CVertList::Clear() {
  m_Points.clear();
  ResetExtents();
}

// The box starts inside out, so the first point with coordinates within these bounds sets both of
// its sides. The centre needs no reset, because the next point followed as number one replaces it.
void CVertList::ResetExtents() {
  m_Min.x = 1e23;
  m_Min.y = 1e23;
  m_Max.x = -1e23;
  m_Max.y = -1e23;
}

const CVec& CVertList::GetPointAtIndex(unsigned i) const {
  if (i >= m_Points.size()) {
    g_Logger.Log(1, "GetPointAtIndex (%d) failed, there are %d points", static_cast<int>(i),
                 static_cast<int>(m_Points.size()));
    // A const reference: nobody can write through it into the constant.
    return g_ZeroVec;
  }
  return m_Points[i];
}

void CVertList::AddSemicircle(const CVec& a, const CVec& b, unsigned n, bool withEnds) {
  // Equal ends give no diameter and no direction, so nothing is added and nothing logged. The test
  // on n below keeps the step count m from being 0 or wrapping round.
  if (a == b) return;
  if (n < 2) {
    g_Logger.Log(1, "CVertList::AddSemicircle needs at least 2 points, not %d", static_cast<int>(n));
    return;
  }
  CVec c = (a + b) / 2;
  double r = (a - b).Length2D() / 2;
  double alpha = std::atan2(a.y - b.y, a.x - b.x);
  double m = n - 1;
  unsigned first = withEnds ? 0 : 1;
  unsigned last = withEnds ? n : n - 1;
  for (unsigned i = first; i < last; ++i) {
    // A full list reports the first refused point and takes no more.
    bool full = m_Points.size() >= kMaxPoints;
    // alpha points from the centre to a, and the angle falls by pi over m equal steps, which makes
    // the run clockwise. For a = (1, 0), b = (-1, 0) and n = 3 the angles are 0, -pi/2 and -pi,
    // giving (1, 0), (0, -1) and (-1, 0); without the ends only (0, -1) is added.
    double phi = alpha - i * g_Pi / m;
    AddPoint(c.x + r * std::cos(phi), c.y + r * std::sin(phi));
    if (full) return;
  }
}

void CVertList::MirrorToFourQuadrants() {
  unsigned n = GetNumPoints();
  for (unsigned i = n; i-- > 0;) {
    CVec q = m_Points[i];
    q.y = -q.y;
    AddPoint(q);
  }
  AppendMirroredX();
}

void CVertList::AppendMirroredX() {
  // The count is fixed before the loop, since AddPoint grows the list and only the points present
  // now are to be mirrored. The unsigned countdown stops after index 0 and does nothing for an
  // empty list.
  unsigned n = GetNumPoints();
  for (unsigned i = n; i-- > 0;) {
    // A copy, not a reference: AddPoint may move the list's storage, and the stored point has to
    // keep its own x.
    CVec q = m_Points[i];
    q.x = -q.x;
    AddPoint(q);
  }
}

// ---------------------------------------------------------------------------
// Measures

void CVertList::GetSize(double& width, double& height) const {
  if (m_Points.empty()) {
    g_Logger.Log(1, "GetSize on empty CVertList");
    // A small size other than 0 keeps a caller that divides by it finite.
    width = 0.01;
    height = 0.01;
    return;
  }
  width = m_Max.x - m_Min.x;
  height = m_Max.y - m_Min.y;
}

void CVertList::GetSizeIntoVec(CVec& out) const {
  double w = 0;
  double h = 0;
  GetSize(w, h);
  out = CVec(w, h, 0.0);
}

CVec CVertList::GetSize() const {
  CVec out;
  GetSizeIntoVec(out);
  return out;
}

double CVertList::GetWidth() const {
  double w = 0;
  double h = 0;
  GetSize(w, h);
  return w;
}

double CVertList::GetHeight() const {
  double w = 0;
  double h = 0;
  GetSize(w, h);
  return h;
}

// Half the larger side of the running box: 3 for a box of 6 by 4, and 0.005 for an empty list,
// through GetSize's fallback.
double CVertList::GetMaxHalfSize() const {
  double w = 0;
  double h = 0;
  GetSize(w, h);
  return (w > h ? w : h) / 2;
}

CVec CVertList::GetPcog() const {
  if (m_Points.empty()) {
    g_Logger.Log(1, "GetPcog on empty CVertList");
    return CVec();
  }
  return m_Pcog;
}

// Measures the current points against the running centre, so the result is the outline's own
// radius only while that centre still belongs to these points.
double CVertList::GetPcogMaxRadius() const {
  if (m_Points.empty()) {
    g_Logger.Log(1, "GetPcogMaxRadius on empty CVertList");
    return 1.0;
  }
  double best = 0;
  for (const CVec& p : m_Points) {
    double d = m_Pcog.Dist2D(p);
    if (d > best) best = d;
  }
  return best;
}

double CVertList::GetPcogMaxDiameter() const { return 2 * GetPcogMaxRadius(); }

CVec CVertList::GetCenterOfExtents() const {
  if (m_Points.empty()) {
    g_Logger.Log(1, "GetCenterOfExtents on empty CVertList");
    return CVec();
  }
  return CVec((m_Min.x + m_Max.x) / 2, (m_Min.y + m_Max.y) / 2, 0.0);
}

// The search starts from an inside-out box at 1e10, so the result is exact for coordinates within
// +-1e10, the same range that CheckVertList tests.
void CVertList::GetExtents(CVec& min, CVec& max) const {
  if (m_Points.empty()) {
    g_Logger.Log(1, "GetExtents on empty CVertList");
    min = CVec();
    max = CVec();
    return;
  }
  // Measured in locals, stored once.
  CVec lo(1e10, 1e10, 0.0);
  CVec hi(-1e10, -1e10, 0.0);
  for (const CVec& p : m_Points) {
    if (p.x < lo.x) lo.x = p.x;
    if (p.y < lo.y) lo.y = p.y;
    if (p.x > hi.x) hi.x = p.x;
    if (p.y > hi.y) hi.y = p.y;
  }
  min = lo;
  max = hi;
}

bool CVertList::HasNonZeroExtents() const {
  if (m_Points.size() <= 1) return false;
  return (m_Max.x - m_Min.x) > 0.001 || (m_Max.y - m_Min.y) > 0.001;
}

double CVertList::GetOrientationAngle() const {
  return (m_Max.y - m_Min.y) <= (m_Max.x - m_Min.x) ? 0.0 : g_QuarterPi;
}

bool CVertList::IsAntiClockwise() const {
  // Fewer than three points enclose nothing and have no sense of turning; they count as
  // anticlockwise.
  if (m_Points.size() < 3) return true;
  return !IsPolygonClockwise(m_Points.data(), GetNumPoints());
}

double CVertList::GetLength() const {
  unsigned n = GetNumPoints();
  unsigned lines = GetNumLines();
  double total = 0;
  // The modulo serves the closing segment: a shape of 3 points has 3 lines, and the last runs from
  // point 2 to point 0. A polyline has one line fewer and never wraps. Testing n > 0 ends the loop
  // at once for an empty list, whatever GetNumLines answers, and keeps the modulo from dividing by
  // zero.
  for (unsigned i = 0; i < lines && n > 0; ++i) total += m_Points[i].Dist2D(m_Points[(i + 1) % n]);
  return total;
}

double CVertList::GetLengthOfFirstSegments(unsigned k) const {
  unsigned n = GetNumPoints();
  if (n < 2) return 0;
  if (k >= n - 1) return GetLength();
  double total = 0;
  for (unsigned i = 0; i < k; ++i) total += m_Points[i].Dist2D(m_Points[i + 1]);
  return total;
}

double CVertList::GetSegmentAngle(unsigned i) const {
  unsigned n = GetNumPoints();
  if (i >= n) {
    g_Logger.Log(0, "CVertList::GetSegmentAngle (%3d), iStart out of range", static_cast<int>(i));
    return 0;
  }
  unsigned j = i + 1;
  // The type decides what follows the last point. A polyline has no segment there, so it is an
  // error with angle 0; in a shape of 4 points, segment 3 runs from point 3 back to point 0.
  int type = GetType();
  if (type == kGrafPline) {
    if (j >= n) {
      g_Logger.Log(0, "CVertList::GetSegmentAngle (%d), gpLine, iEnd(%d) out of range", static_cast<int>(i),
                   static_cast<int>(j));
      return 0;
    }
  } else if (type == kGrafShape) {
    j = j % n;
  } else {
    g_Logger.Log(1, "CVertList::GetSegmentAngle, bad type:%d\n", type);
    return 0;
  }
  return WrapAngle(Direction(m_Points[i], m_Points[j]));
}

double CVertList::GetInwardAngle() const {
  if (m_Points.size() < 2) {
    g_Logger.Log(1, "CVertList::GetInwardAngle on a list of %d points", static_cast<int>(m_Points.size()));
    return g_HalfPi;
  }
  // Probes one side of the first edge: a vector along the edge is turned by a quarter turn, cut to
  // a thousandth of the edge's length and added to the edge's midpoint. If that point is inside,
  // the same quarter turn leads inward, otherwise the opposite one does. An edge of length 2 is
  // probed 0.002 away from its middle.
  CVec v = m_Points[1] - m_Points[0];
  v.Rotate(g_HalfPi);
  v = v * 0.001;
  CVec test = (m_Points[0] + m_Points[1]) * 0.5 + v;
  return IsPointInside(test, 0) ? g_HalfPi : -g_HalfPi;
}

bool CVertList::IsPointInside(const CVec& p, double margin) const {
  unsigned n = GetNumPoints();
  // The test ray runs from p at constant y to x = 50, so both p and the outline are expected to
  // lie left of that. Each edge crossed switches between inside and outside: from the middle of a
  // unit square at the origin one edge is crossed, an odd count, so the point is inside.
  CVec r(50.0, p.y, p.z);
  unsigned crossings = 0;
  for (unsigned i = 0; i < n; ++i) {
    if (SegmentsIntersect(p, r, m_Points[i], m_Points[(i + 1) % n])) ++crossings;
  }
  if (crossings % 2 == 0) return false;
  if (margin <= 0) return true;
  for (unsigned i = 0; i < n; ++i) {
    const CVec& a = m_Points[i];
    double d = 0;
    double t = 0;
    PointSegmentDistance(d, t, a, m_Points[(i + 1) % n], p);
    // When the foot of the perpendicular falls off the edge, the distance to the edge's start is
    // taken. The edge's end needs no test here, because it is the start of the next edge and gets
    // its turn there.
    double considered = (t < 0 || t > 1) ? p.Dist2D(a) : d;
    if (margin > considered) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Along the outline

void CVertList::GetSegPointAtTee(SegPoint& out, double t, const char* caller) const {
  const char* who = caller != nullptr ? caller : "Unknown";
  // NaN has to be caught first: it fails both end tests below and would otherwise reach the walk.
  if (std::isnan(t)) {
    g_Logger.Log(1, "CVertList::GetPointAtTee SegPoint t=nan, caller=%s", who);
    return;
  }
  unsigned n = GetNumPoints();
  unsigned lines = GetNumLines();
  // The ends read p[1] and p[n - 2], and a list under three points is refused before either,
  // leaving out untouched.
  if (n < 3) {
    g_Logger.Log(1, "CVertList::GetPointAtTee SegPoint iNumLines=%d, caller =%s", static_cast<int>(lines), who);
    return;
  }
  const VecList_t& p = m_Points;
  // The ends are answered straight from the stored points, so they carry no rounding, and a t
  // outside 0..1 is held at the nearer end.
  if (t <= 0) {
    out.SetPoint(p[0]);
    out.SetSegmentAngle(Direction(p[0], p[1]));
    out.SetRadialAngle(GetRadialAngleAt(p[0]));
    return;
  }
  int type = GetType();
  if (t >= 1) {
    if (type == kGrafPline) {
      out.SetPoint(p[n - 1]);
      out.SetSegmentAngle(Direction(p[n - 2], p[n - 1]));
      out.SetRadialAngle(GetRadialAngleAt(p[n - 1]));
    } else if (type == kGrafShape) {
      // A closed outline ends where it began, but the direction is that of the closing segment
      // arriving at p[0], not of the first segment leaving it as at t = 0.
      out.SetPoint(p[0]);
      out.SetSegmentAngle(Direction(p[n - 1], p[0]));
      out.SetRadialAngle(GetRadialAngleAt(p[0]));
    } else {
      g_Logger.Log(1, "CVertList::GetPointAtTee,  SegPoint bad type:%d, caller=%s\n", type, who);
    }
    return;
  }

  double total = GetLength();
  // With no length there is no segment to divide by or to take a direction from, hence the fixed
  // angles. Coinciding points are accepted and give p[0]; points that differ in spite of a zero
  // length stop the drawing through g_bAbort. A NaN total fails this test and is caught at its
  // segment in the loop below.
  if (total <= 0) {
    bool allSame = true;
    for (const CVec& q : p) {
      if (q != p[0]) {
        allSame = false;
        break;
      }
    }
    out.SetSegmentAngle(0);
    out.SetRadialAngle(g_HalfPi);
    if (allSame) {
      out.SetPoint(p[0]);
      return;
    }
    g_Logger.Log(1, "CVertList::GetPointAtTee  SegPoint with length =%6.3f, %d points, type=%d, caller=%s\n", total,
                 static_cast<int>(n), type, who);
    out.SetPoint(CVec());
    g_bAbort = true;
    DumpToLog();
    return;
  }

  // The target is a distance along the outline. On a square of side 1 with t = 0.6 it is 2.4; the
  // sums run 1, 2, 3, so the walk stops in segment 2 with segPrev 2 and segCum 3, and u below
  // becomes 0.4.
  double target = t * total;
  double prev = 0;
  double cum = 0;
  // When t x total rounds up to the total no segment is found: the last
  // segment of some length is taken then, at its end.
  bool found = false;
  unsigned seg = 0;
  double segPrev = 0;
  double segCum = 0;
  for (unsigned j = 0; j < lines; ++j) {
    unsigned k = (j + 1) % n;
    double length = p[j].Dist2D(p[k]);
    if (std::isnan(length)) {
      g_Logger.Log(1,
                   "CVertList::GetPointAtTee ThisLength=nan, caller=%s\nLine= i=%d(%12.8f,%12.8f) -->  "
                   "j=%d(%12.8f,%12.8f)\nNumPoints=%d",
                   who, static_cast<int>(j), p[j].x, p[j].y, static_cast<int>(k), p[k].x, p[k].y,
                   static_cast<int>(n));
      return;
    }
    prev = cum;
    cum += length;
    // Only a segment that adds length is remembered, so repeated points at the end of the list
    // cannot become the fallback and make the division for u one by zero.
    if (cum > prev) {
      seg = j;
      segPrev = prev;
      segCum = cum;
    }
    // The comparison is strict, so a target exactly on a corner belongs to the segment that starts
    // there: t = 0.5 on the unit square gives segment 2 with u = 0.
    if (target < cum) {
      seg = j;
      segPrev = prev;
      segCum = cum;
      found = true;
      break;
    }
  }
  (void)found;
  unsigned k = (seg + 1) % n;
  CGLine line(p[seg], p[k]);
  out.SetSegmentAngle(line.GetAngle());
  double u = (target - segPrev) / (segCum - segPrev);
  CVec point;
  if (std::isfinite(u)) {
    point = line.GetPointAtTee(u, nullptr);
  } else {
    // Only now is the caller text needed: the line reports it and stops the
    // drawing.
    std::string text = caller != nullptr
                           ? StrPrintf("CVertList,Pos, caller=%s, NextLength=%20.10f PrevLength=%20.10f "
                                       "iNumPoints=%d iNumLines=%d",
                                       caller, segCum, segPrev, static_cast<int>(n), static_cast<int>(lines))
                           : StrPrintf("CVertList,Pos, unknown caller, NextLength=%20.10f PrevLength=%20.10f",
                                       segCum, segPrev);
    point = line.GetPointAtTee(u, text.c_str());
  }
  out.SetPoint(point);
  out.SetRadialAngle(GetRadialAngleAt(point));
}

CVec CVertList::GetPointAtTee(double t, const char* caller) const {
  if (std::isnan(t)) {
    g_Logger.Log(1, "CVertList::GetPointAtTee kTee=nan, caller=%s", caller != nullptr ? caller : "Unknown");
    return m_Points.empty() ? CVec() : m_Points[0];
  }
  // A walk that gives up leaves this fresh SegPoint unfilled, so the caller then gets its default
  // point, with the message already logged.
  SegPoint sp;
  GetSegPointAtTee(sp, t, caller);
  return sp.m_Point;
}

double CVertList::GetRadialAngleAtTee(double t) const {
  // NaN gives 0 without a message, and a refused walk gives the 0 that a new SegPoint starts with.
  if (std::isnan(t)) return 0;
  SegPoint sp;
  GetSegPointAtTee(sp, t, "GetRadialAngleAtTee");
  return sp.m_RadialAngle;
}

double CVertList::GetRadialAngleAt(const CVec& p) const { return std::atan2(m_Pcog.y - p.y, m_Pcog.x - p.x); }

// ---------------------------------------------------------------------------
// Transforms

void CVertList::Transform(const CMatrix& m) {
  // MutablePoints hands out the list without a limit, so it can be longer than AddPoint allows.
  // The points are swapped out first because Clear empties the list they are added back to; with
  // 6010 of them the last 10 are refused, each with a message.
  if (m_Points.size() > kMaxPoints) {
    // A list filled past the limit is cut to it, as adding its points again does.
    VecList_t old;
    old.swap(m_Points);
    Clear();
    m_Points.reserve(kMaxPoints);
    for (const CVec& p : old) AddPoint(m.Transformed2D(p));
    return;
  }
  // Each point is turned where it lies, and the extents and the centre follow
  // it with the same steps AddPoint takes, so they come out as if every point
  // were added again, without building the list anew.
  ResetExtents();
  CVec min = m_Min;
  CVec max = m_Max;
  CVec pcog = m_Pcog;
  size_t count = 0;
  for (CVec& point : m_Points) {
    const CVec p = m.Transformed2D(point);
    point = p;
    // The count starts at 1 for the first point, which gives the centre from before the transform
    // no weight in the new one.
    FollowPoint(min, max, pcog, ++count, p);
  }
  m_Min = min;
  m_Max = max;
  m_Pcog = pcog;
}

void CVertList::Wobble(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) {
  // Returning before the draws keeps the random stream where it was when there is nothing to do.
  if (sizePcent == 0 && anglePcent == 0 && posPcent == 0) return;
  CVec c = GetCenterOfExtents();
  // The amounts are full widths in percent, spread evenly about zero: a size of 20 gives a factor
  // between 0.9 and 1.1, a position of 20 shifts by up to 0.1 units each way, and an angle of 50
  // turns by up to pi/2 either way.
  double shift = posPcent / 200.0;
  double size = sizePcent / 200.0;
  double turn = anglePcent * g_Pi / 100;
  // Each draw has its own statement because C++ leaves the evaluation order of function arguments
  // open. Changing the order x, y, size, turn would change the drawing that a given random
  // sequence produces.
  double dx = GenRandDouble(-shift, shift);
  double dy = GenRandDouble(-shift, shift);
  double ds = GenRandDouble(-size, size);
  double k = 1 + ds;
  double theta = GenRandDouble(-turn, turn);
  CMatrix m;
  m.SetScaleRotateAboutPoint(c, CVec(k, k, 0.0), theta, c + CVec(dx, dy, 0.0));
  Transform(m);
}

void CVertList::TransformToLineCoords(const CGLine& line) {
  double length = line.GetLength();
  if (length <= 0) g_Logger.Log(1, "Line with length %6.3f in call to TransformToLineCoords\n", length);
  CMatrix m;
  // Scaling by the length, turning and then moving to the midpoint puts -0.5 and 0.5 on the line's
  // ends: for a line from (0, 0) to (4, 0), x = 0.5 becomes 0.5 * 4 + 2 = 4.
  m.SetScaleRotateTranslate(CVec(length, length, 0.0), line.GetAngle(), line.GetMidpoint());
  Transform(m);
}

void CVertList::ScaleToUnitSize() {
  CVec min;
  CVec max;
  GetExtents(min, max);
  CVec mid((min.x + max.x) / 2, (min.y + max.y) / 2, 0.0);
  double w = 0;
  double h = 0;
  GetSize(w, h);
  // The larger side sets one factor for both axes, which keeps the proportions: a box of 4 by 2
  // gets k = 0.25 and becomes 1 by 0.5. The side comes from the running size and the middle from
  // the recomputed box, so the running values must be current when this is called.
  double side = h <= w ? w : h;
  double k = 1 / side;
  // A side of 0, as with a single point, makes 1 / side infinite; with k = 1 the list is then only
  // moved to the origin.
  if (!std::isfinite(k)) {
    g_Logger.Log(2, "CVertList::ScaleToUnitSize with a size of %g, not scaled", side);
    k = 1;
  }
  CMatrix m;
  m.SetScaleRotateAboutPoint(mid, CVec(k, k, 0.0), 0, CVec());
  Transform(m);
}

void CVertList::ScaleToUnitBox() {
  CVec min;
  CVec max;
  GetExtents(min, max);
  CVec mid((min.x + max.x) / 2, (min.y + max.y) / 2, 0.0);
  // Each axis has its own factor, so proportions change: a box of 4 by 2 gets 0.25 and 0.5. A flat
  // outline has one infinite factor, which is replaced by 1 below, so that axis is centred but not
  // stretched.
  double sx = 1 / (max.x - min.x);
  double sy = 1 / (max.y - min.y);
  if (!std::isfinite(sx)) {
    g_Logger.Log(2, "CVertList::ScaleToUnitBox with a width of %g, not scaled in x", max.x - min.x);
    sx = 1;
  }
  if (!std::isfinite(sy)) {
    g_Logger.Log(2, "CVertList::ScaleToUnitBox with a height of %g, not scaled in y", max.y - min.y);
    sy = 1;
  }
  CMatrix m;
  m.SetScaleRotateAboutPoint(mid, CVec(sx, sy, 0.0), 0, CVec());
  Transform(m);
}

void CVertList::MapYIntoRange(double a, double b) {
  CVec min;
  CVec max;
  GetExtents(min, max);
  CMatrix m;
  // Window and viewport share the same x limits, so only y is remapped: with y from 2 to 6 and the
  // range 0 to 1, a y of 3 lands at 0.25.
  m.SetWindowToViewport(min, max, CVec(min.x, a, 0.0), CVec(max.x, b, 0.0));
  for (CVec& p : m_Points) p = m.Transformed2D(p);
}

// Negating y swaps the roles of lowest and highest, so the y side of the box is measured again
// while the x side stays valid. The mean of negated values is the negated mean, so the centre only
// changes sign. The point order is kept, which reverses the outline's sense of turning.
void CVertList::FlipY() {
  m_Min.y = 1e32;
  m_Max.y = -1e32;
  for (CVec& p : m_Points) {
    p.y = -p.y;
    if (m_Min.y > p.y) m_Min.y = p.y;
    if (m_Max.y < p.y) m_Max.y = p.y;
  }
  m_Pcog.y = -m_Pcog.y;
}

// The counterpart of FlipY for x. Applying both amounts to a half turn about the origin and
// restores the sense of turning.
void CVertList::FlipX() {
  m_Min.x = 1e32;
  m_Max.x = -1e32;
  for (CVec& p : m_Points) {
    p.x = -p.x;
    if (m_Min.x > p.x) m_Min.x = p.x;
    if (m_Max.x < p.x) m_Max.x = p.x;
  }
  m_Pcog.x = -m_Pcog.x;
}

// Scales about the origin, so an outline lying elsewhere also moves; z is left alone.
void CVertList::ScalePoints(double k) {
  for (CVec& p : m_Points) {
    p.x = k * p.x;
    p.y = k * p.y;
  }
}

void CVertList::ScaleAboutPcog(double k) {
  // The centre is the fixed point of this scaling, so a current m_Pcog is still right afterwards,
  // while the running box is not. k = 1 changes nothing and k = 0 gathers the points at the
  // centre.
  for (CVec& p : m_Points) p = m_Pcog + (p - m_Pcog) * k;
}

void CVertList::RotatePoints(double angle) {
  for (CVec& p : m_Points) p.Rotate(angle);
}

void CVertList::RotatePointsAbout(double angle, const CVec& centre) {
  for (CVec& p : m_Points) {
    // The turn is about the origin, so the centre is subtracted before it and added back after it.
    CVec q = p - centre;
    q.Rotate(angle);
    p = q + centre;
  }
}

void CVertList::TranslatePoints(const CVec& v) {
  for (CVec& p : m_Points) p += v;
}

void CVertList::GetAspectScaledPoints(VecList_t& out, const CAspect& aspect, int ix, int iy) const {
  // out is emptied before the points are read, so it must not be this list's own storage.
  out.clear();
  CAspectTileMap map(aspect, ix, iy);
  out.reserve(m_Points.size());
  for (const CVec& p : m_Points) out.push_back(map.Map(p));
}

// ---------------------------------------------------------------------------
// Checks and dumps

void CVertList::CheckVertices(const char* caller) const {
  for (unsigned i = 0; i < GetNumPoints(); ++i) {
    const CVec& p = m_Points[i];
    const double c[3] = {p.x, p.y, p.z};
    for (int j = 0; j < 3; ++j) {
      // Only NaN is looked for, so an infinite coordinate passes. The c in the message is 0, 1 or
      // 2 for x, y or z, and the first find ends the check, so a bad list gives one message.
      if (std::isnan(c[j])) {
        g_Logger.Log(1, "CheckVertices(%s) found nan at i=%d c=%d", caller != nullptr ? caller : "Unknown",
                     static_cast<int>(i), j);
        return;
      }
    }
  }
}

void CVertList::DumpToLog() const {
  g_Logger.Log(2, "Vertex list dump, %d points\n", static_cast<int>(m_Points.size()));
  for (unsigned i = 0; i < GetNumPoints(); ++i) {
    g_Logger.Log(2, "%3d = %6.3f %6.3f\n", static_cast<int>(i), m_Points[i].x, m_Points[i].y);
  }
  g_Logger.Log(2, "\n");
}

void CVertList::DumpToTrace(const char* title) const {
  // The title goes through "%s", so a percent sign in it is printed as text and not read as a
  // format.
  if (title != nullptr) DebugTrace("%s", title);
  DebugTrace("Vertex list dump, %d points\n", static_cast<int>(m_Points.size()));
  for (unsigned i = 0; i < GetNumPoints(); ++i) {
    DebugTrace("%3d = %6.3f %6.3f\n", static_cast<int>(i), m_Points[i].x, m_Points[i].y);
  }
  DebugTrace("\n");
}

void CheckVertList(const VecList_t& list, const char* caller) {
  const char* who = caller != nullptr ? caller : "Unknown";
  // x is checked over the whole list before y, so a bad x in the last point is reported ahead of a
  // bad y in the first, and there is at most one message. NaN fails these comparisons and passes;
  // CheckVertices is the test for that.
  for (const CVec& p : list) {
    if (p.x > 1e10 || p.x < -1e10) {
      g_Logger.Log(1, "CheckVertList X error from %s, %d points.", who, static_cast<int>(list.size()));
      return;
    }
  }
  for (const CVec& p : list) {
    if (p.y > 1e10 || p.y < -1e10) {
      g_Logger.Log(1, "CheckVertList Y error from %s.%d pionts", who, static_cast<int>(list.size()));
      return;
    }
  }
}
