/*
 * Builds a kite's tail as a chain of points and answers questions about it, and tests whether two
 * axis-aligned squares meet. Both ways of making a kite end in BuildTail, which reads the length,
 * angle and segment count from the members, so these must be stored first. The tail getters rely
 * on the points it leaves behind.
 */
#include "generators/layouts/Kite.h"

#include <cmath>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/GenUtils.h"

CKite CKite::CKiteDefault() {
  CKite kite;
  kite.BuildTail(g_ZeroVec);
  return kite;
}

CKite CKite::CKiteFromValues(double headLength, double headWidth, double tailLength, unsigned segments,
                             int headKind, double angleDegrees, const CVec& start) {
  CKite kite;
  kite.m_HeadLength = headLength;
  kite.m_HeadWidth = headWidth;
  kite.m_TailLength = tailLength;
  // The tail has room for 20 segments, and at least one keeps its length
  // finite.
  if (segments < static_cast<unsigned>(g_KitesMinTailSegs)) segments = g_KitesMinTailSegs;
  if (segments > static_cast<unsigned>(g_KitesMaxTailSegs)) segments = g_KitesMaxTailSegs;
  kite.m_iNumSegs = segments;
  kite.m_eHeadKind = headKind;
  kite.m_Angle = angleDegrees;
  kite.BuildTail(start);
  return kite;
}

void CKite::BuildTail(const CVec& start) {
  double s = m_TailLength / m_iNumSegs;
  m_TailPoints[0] = start;
  for (unsigned i = 1; i <= m_iNumSegs; ++i) {
    // Each segment varies the kite's own angle, not that of the segment before, so deviations do
    // not build up. At 90 degrees every segment stays between 78.75 and 101.25.
    double varied = DoRandomVarition(m_Angle, 0.125);
    double a = GenDegToRad(varied);
    // The minus signs send the tail away from the head. For the default kite, an unvaried segment
    // goes 0.3875 / 10 = 0.03875 straight down.
    m_TailPoints[i] = m_TailPoints[i - 1] + CVec(-s * std::cos(a), -s * std::sin(a), 0.0);
  }
}

CGLine CKite::GetSegmentLine(unsigned i) const {
  // A segment needs point i + 1 as well, so with 10 segments the valid indices are 0 to 9 although
  // there are 11 points.
  if (i >= m_iNumSegs) {
    g_Logger.Log(1, "CKite::GetSegmentLine(%d) segment out of range", static_cast<int>(i));
    i = 0;
  }
  return CGLine(m_TailPoints[i], m_TailPoints[i + 1]);
}

CVec CKite::GetTailPoint(unsigned i) const { return m_TailPoints[i <= m_iNumSegs ? i : m_iNumSegs]; }

void CConnectedSquare::GetBox(CVec& min, CVec& max) const {
  double h = m_Side / 2;
  min.x = m_Centre.x - h;
  min.y = m_Centre.y - h;
  max.x = m_Centre.x + h;
  max.y = m_Centre.y + h;
}

bool CConnectedSquare::IsOverlapping(const CConnectedSquare& other) const {
  CVec a;
  CVec b;
  CVec c;
  CVec d;
  GetBox(a, b);
  other.GetBox(c, d);
  // A gap on either axis is enough to part the boxes. The comparisons are strict, so squares
  // sharing just an edge or a corner count as overlapping.
  if (d.x < a.x) return false;
  if (d.y < a.y) return false;
  if (c.x > b.x) return false;
  if (c.y > b.y) return false;
  return true;
}
