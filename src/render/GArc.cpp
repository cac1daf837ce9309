#include "render/GArc.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"

CGArc::CGArc(const CVec& a, const CVec& b, double bulge) {
  if (bulge > 1 || bulge < -1) g_Logger.Log(0, "CGArc with bulge= %6.3f not yet supported", bulge);
  double theta = 4 * std::atan(bulge);
  double h = a.Dist2D(b) / 2;
  double radius = std::fabs(h / std::sin(theta / 2));
  double rise = radius * radius - h * h;
  // |h / sin| is never below h, so this is 0 or more but for rounding.
  if (rise < 0) rise = 0;
  CVec s = b - a;
  s.SetLength2D(std::sqrt(rise));
  s.Rotate(bulge >= 0 ? g_HalfPi : -g_HalfPi);
  CVec centre = a / 2 + b / 2 + s;

  if (!std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(theta)) {
    // No circle with a finite centre: a bulge of 0 (or near it) is the
    // straight line from a to b. A bulge that is not a number cannot be
    // drawn at all: stop the drawing rather than hand on NaN.
    const bool straight = std::isfinite(bulge);
    if (straight) {
      m_bStraight = true;
      m_Start = a;
      m_End = b;
    } else {
      g_Logger.Log(1, "CGArc with bulge= %6.3f has no finite centre", bulge);
      g_bAbort = true;
    }
    m_Centre = a / 2 + b / 2;
    m_Centre.z = 0;
    m_Centre.w = 0;
    m_Radius = h;
    m_StartAngle = std::atan2(a.y - m_Centre.y, a.x - m_Centre.x);
    m_EndAngle = m_StartAngle;
    return;
  }

  m_Radius = radius;
  m_Centre = centre;
  m_StartAngle = std::atan2(a.y - centre.y, a.x - centre.x);
  m_EndAngle = m_StartAngle + theta;
}

CVec CGArc::GetPointAtTee(double t) const {
  if (!std::isfinite(t)) {
    g_Logger.Log(1, "CGArc::GetPointAtTee kTee=nan");
    g_bAbort = true;
    return m_Centre + CVec(m_Radius, 0.0, 0.0);
  }
  if (m_bStraight) {
    return CVec(m_Start.x + (m_End.x - m_Start.x) * t, m_Start.y + (m_End.y - m_Start.y) * t, 0.0);
  }
  double angle = m_StartAngle + t * (m_EndAngle - m_StartAngle);
  return CVec(m_Centre.x + m_Radius * std::cos(angle), m_Centre.y + m_Radius * std::sin(angle), 0.0);
}

std::unique_ptr<CGrafPrim> CGArc::CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const {
  PrintfMsgBox("Cloning CGArc");
  return nullptr;
}

std::unique_ptr<CGrafPrim> CGArc::Clone() const {
  PrintfMsgBox("Cloning CGArc");
  return nullptr;
}

void CGArc::GetExtents(CVec& min, CVec& max) const { PrintfMsgBox("CGArc::GetExtents"); }

CVec CGArc::GetSize() const {
  PrintfMsgBox("CGArc::GetSize");
  return CVec();
}

void CGArc::Transform(const CMatrix& m) { PrintfMsgBox("CGArc::Transform"); }

void CGArc::Wobble(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) { PrintfMsgBox("CGArc::Wobble"); }

double CGArc::GetClosestDistTo(const CVec& p) const {
  PrintfMsgBox("CGArc::GetClosestDistTo");
  return 0;
}

double GetChordCentreDistance(double a, double b) { return (a * a - b * b) / (2 * b); }
