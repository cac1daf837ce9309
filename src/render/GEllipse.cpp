/*
 * Describes an ellipse by its centre and two radii and derives outline points, sizes and tests
 * from these on demand. GetPointAtAngle is the base of the outline: GetPointAtTee turns a fraction
 * of a round into its angle, and GetClosestDistTo measures to the point it gives. Transform and
 * Wobble change the ellipse in place, while the copying methods build a new one through the
 * checking constructor. A parameter that is not finite sets the shared g_bAbort flag and still
 * yields a usable point.
 */
#include "render/GEllipse.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "foundation/RandomVariation.h"

namespace {

// NaN fails the comparison with 0, and infinity fails the second test.
bool IsGoodRadius(double r) { return r > 0 && std::isfinite(r); }

}  // namespace

CGEllipse::CGEllipse(const CVec& centre, double rx, double ry) : m_Centre(centre), m_xRadius(rx), m_yRadius(ry) {
  if (!IsGoodRadius(rx)) {
    g_Logger.Log(0, "Ellipse constructor with bad xRadius:%6.3f\n", rx);
    m_xRadius = 0.01;
  }
  if (!IsGoodRadius(ry)) {
    g_Logger.Log(0, "Ellipse constructor with bad yRadius:%6.3f\n", ry);
    m_yRadius = 0.01;
  }
}

// A bad radius leaves both radii at the default 0.01, but the centre is still the one asked for.
CGEllipse CGEllipse::CGEllipseCircle(const CVec& centre, double r) {
  CGEllipse e;
  e.m_Centre = centre;
  if (!IsGoodRadius(r)) {
    g_Logger.Log(0, "Ellipse constructor with bad radius:%6.3f\n", r);
    return e;
  }
  e.m_xRadius = r;
  e.m_yRadius = r;
  return e;
}

bool CGEllipse::IsInside(double x, double y) const {
  double cx = m_Centre.x;
  double cy = m_Centre.y;
  if (x < cx - m_xRadius || x > cx + m_xRadius || y < cy - m_yRadius || y > cy + m_yRadius) return false;
  double dx = x - cx;
  // Stretching y by rx / ry turns the ellipse into a circle of radius rx. With radii 4 and 2, a
  // point 2 right and 1 up gives dy = 2, and 4 + 4 = 8 is below 16, so it is inside.
  double dy = (y - cy) * m_xRadius / m_yRadius;
  return dx * dx + dy * dy < m_xRadius * m_xRadius;
}

double CGEllipse::GetCircumference() const { return (m_xRadius + m_yRadius) * g_TwoPi / 2; }

double CGEllipse::GetArea() const {
  double r = (m_xRadius + m_yRadius) / 2;
  return g_Pi * (r * r);
}

// The angle is the ellipse's parameter, not the direction seen from the centre: with radii 4 and
// 2, pi / 4 gives the offset (2.83, 1.41), which lies at about 26.6 degrees.
CVec CGEllipse::GetPointAtAngle(double a) const {
  return CVec(m_Centre.x + m_xRadius * std::cos(a), m_Centre.y + m_yRadius * std::sin(a), 0.0);
}

CVec CGEllipse::GetPointAtTee(double t) const {
  if (!std::isfinite(t)) {
    g_Logger.Log(1, "CGEllipse::GetPointAtTee kTee=nan");
    g_bAbort = true;
    return GetPointAtAngle(0);
  }
  return GetPointAtAngle(t * g_TwoPi);
}

std::unique_ptr<CGrafPrim> CGEllipse::CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const {
  CAspectTileMap map(aspect, ix, iy);
  return std::make_unique<CGEllipse>(map.Map(m_Centre), m_xRadius * map.GetBox().x, m_yRadius * map.GetBox().y);
}

std::unique_ptr<CGrafPrim> CGEllipse::Clone() const {
  return std::make_unique<CGEllipse>(m_Centre, m_xRadius, m_yRadius);
}

void CGEllipse::GetExtents(CVec& min, CVec& max) const {
  min = CVec(m_Centre.x - m_xRadius, m_Centre.y - m_yRadius, 0.0);
  max = CVec(m_Centre.x + m_xRadius, m_Centre.y + m_yRadius, 0.0);
}

CVec CGEllipse::GetSize() const {
  double cx = m_Centre.x;
  double cy = m_Centre.y;
  return CVec(std::fabs((cx + m_xRadius) - (cx - m_xRadius)), std::fabs((cy + m_yRadius) - (cy - m_yRadius)),
              0.0);
}

void CGEllipse::Transform(const CMatrix& m) {
  double cx = m_Centre.x;
  double cy = m_Centre.y;
  // All four axis ends are mapped before any field changes, since each needs the old centre and
  // radii. The absolute values below keep a mirrored ellipse's radii from turning negative.
  CVec q0 = m.Transformed2D(CVec(cx - m_xRadius, cy, 0.0));
  CVec q1 = m.Transformed2D(CVec(cx + m_xRadius, cy, 0.0));
  CVec q2 = m.Transformed2D(CVec(cx, cy + m_yRadius, 0.0));
  CVec q3 = m.Transformed2D(CVec(cx, cy - m_yRadius, 0.0));
  m_xRadius = std::fabs(q1.x - q0.x) / 2;
  m_yRadius = std::fabs(q2.y - q3.y) / 2;
  m_Centre = CVec((q0.x + q1.x) / 2, (q2.y + q3.y) / 2, 0.0);
}

void CGEllipse::Wobble(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) {
  WobblePoint2DPcent(m_Centre, static_cast<double>(posPcent));
  // Converted to double first, as unsigned division by 200 would drop the fraction. A sizePcent of
  // 20 gives a factor between 0.9 and 1.1, shared by both radii so the proportions stay.
  double size = sizePcent;
  double k = GenRandDouble(1 - size / 200, 1 + size / 200);
  m_xRadius *= k;
  m_yRadius *= k;
}

double CGEllipse::GetClosestDistTo(const CVec& p) const {
  double a = std::atan2(p.y - m_Centre.y, p.x - m_Centre.x);
  return p.Dist2D(GetPointAtAngle(a));
}
