/*
 * Works on a segment held as just its two ends; length, angle and midpoint are computed afresh at
 * each call, so moving an end leaves nothing stale. The shape methods turn the segment into four
 * corners in a list the caller supplies, replacing what it held. Wobble chains the other methods,
 * scaling first and then reading the angle, length and midpoint of the scaled line. A parameter
 * that is not finite sets the shared g_bAbort flag and gives the start point.
 */
#include "render/GLine.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Geometry.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/VertList.h"

double CGLine::GetAngle() const { return std::atan2(m_End.y - m_Start.y, m_End.x - m_Start.x); }

CVec CGLine::GetPointAtTee(double t, const char* caller) const {
  if (!std::isfinite(t)) {
    if (caller != nullptr) {
      g_Logger.Log(1, "CGLine::GetPointAtTee kTee=nan, called by:\n<%s>", caller);
    } else {
      g_Logger.Log(1, "CGLine::GetPointAtTee kTee=nan, caller unspecified");
    }
    g_bAbort = true;
    return m_Start;
  }
  return m_Start + (m_End - m_Start) * t;
}

void CGLine::ScaleAboutMidpoint(double k) {
  // The midpoint and half vector are taken before either end is overwritten. For ends at x = 0 and
  // 10, k = 1.1 gives -0.5 and 10.5; a negative k swaps the ends' sides.
  CVec m = GetMidpoint();
  CVec half = m_End - m;
  m_Start = m - half * k;
  m_End = m + half * k;
}

void CGLine::MakeThickLineShape(CVertList& out, double width) const {
  double a = GetAngle();
  // A line from (0, 0) to (10, 0) with width 2 gives n = (0, 1) and the corners (0, 1), (10, 1),
  // (10, -1), (0, -1). This order follows the perimeter, so the outline does not cross itself.
  CVec n(-std::sin(a) * width / 2, std::cos(a) * width / 2, 0.0);
  out.Clear();
  out.AddPoint(m_Start + n);
  out.AddPoint(m_End + n);
  out.AddPoint(m_End - n);
  out.AddPoint(m_Start - n);
}

void CGLine::MakeTaperedLineShape(CVertList& out, double startWidth, double endWidth) const {
  double a = GetAngle();
  // Half widths start along y and are turned by the line's angle, which sets them square to the
  // line. An end width of 0 makes the two middle points coincide, leaving a triangle.
  CVec u(0.0, startWidth / 2, 0.0);
  CVec v(0.0, endWidth / 2, 0.0);
  u.Rotate(a);
  v.Rotate(a);
  out.Clear();
  out.AddPoint(m_Start + u);
  out.AddPoint(m_End + v);
  out.AddPoint(m_End - v);
  out.AddPoint(m_Start - u);
}

void CGLine::GetOffsetEnds(CVec& outStart, CVec& outEnd, double d, double a) const {
  // With a = 0 the ends slide along the line by d; with a = pi / 2 the line moves sideways,
  // parallel to itself.
  CVec v(d, 0.0, 0.0);
  v.Rotate(GetAngle() + a);
  outStart = m_Start + v;
  outEnd = m_End + v;
}

void CGLine::RotateAbout(const CVec& centre, double angle) {
  m_Start.RotateAbout(angle, centre);
  m_End.RotateAbout(angle, centre);
}

void CGLine::RotateAboutMidpoint(double angle) {
  CVec m = GetMidpoint();
  RotateAbout(m, angle);
}

std::unique_ptr<CGrafPrim> CGLine::CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const {
  CAspectTileMap map(aspect, ix, iy);
  return std::make_unique<CGLine>(map.Map(m_Start), map.Map(m_End));
}

std::unique_ptr<CGrafPrim> CGLine::Clone() const { return std::make_unique<CGLine>(m_Start, m_End); }

void CGLine::GetExtents(CVec& min, CVec& max) const {
  min.x = m_Start.x < m_End.x ? m_Start.x : m_End.x;
  max.x = m_Start.x < m_End.x ? m_End.x : m_Start.x;
  min.y = m_Start.y < m_End.y ? m_Start.y : m_End.y;
  max.y = m_Start.y < m_End.y ? m_End.y : m_Start.y;
}

CVec CGLine::GetSize() const {
  CVec min;
  CVec max;
  GetExtents(min, max);
  return CVec(max.x - min.x, max.y - min.y, 0.0);
}

void CGLine::Transform(const CMatrix& m) {
  m_End = m.Transformed2D(m_End);
  m_Start = m.Transformed2D(m_Start);
}

void CGLine::Wobble(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) {
  // Returning here also leaves the random sequence untouched.
  if (sizePcent == 0 && anglePcent == 0 && posPcent == 0) return;
  double size = sizePcent;
  // 100 percent is half a turn either way, so 10 gives up to 18 degrees. The shift below is in
  // coordinate units, not relative to the length: 10 gives up to 0.05.
  double turn = anglePcent * g_Pi / 100;
  double shift = posPcent / 200.0;

  double k = GenRandDouble(-size / 200, size / 200);
  ScaleAboutMidpoint(1 + k);

  double dAngle = GenRandDouble(-turn, turn);
  double theta = GetAngle() + dAngle;

  double h = GetLength() / 2;
  CVec m = GetMidpoint();
  double c = std::cos(theta);
  double s = std::sin(theta);
  m_Start = CVec(m.x + h * c, m.y + h * s, 0.0);
  m_End = CVec(m.x - h * c, m.y - h * s, 0.0);

  // The y shift is drawn before x; swapping the two calls would change the result for the same
  // random sequence. Both ends get the same shift, so length and angle stay.
  double dy = GenRandDouble(-shift, shift);
  double dx = GenRandDouble(-shift, shift);
  CVec d(dx, dy, 0.0);
  m_Start += d;
  m_End += d;
}

double CGLine::GetClosestDistTo(const CVec& p) const {
  // The ends are measured first, so a point beyond either end has its answer without the segment
  // test. For a line from (0, 0) to (10, 0) and p = (3, 4) they give 5 and 8.06, and the distance
  // 4 at t = 0.3 then wins.
  double best = 1e100;
  double dStart = p.Dist2D(m_Start);
  if (dStart < best) best = dStart;
  double dEnd = p.Dist2D(m_End);
  if (dEnd < best) best = dEnd;
  double dist = 0;
  double t = 0;
  PointSegmentDistance(dist, t, m_Start, m_End, p);
  if (t > 0 && t <= 1 && dist < best) best = dist;
  return best;
}
