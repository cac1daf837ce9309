/*
 * Grows a curve step by step, turns it upright and scales it to unit size, and can thin the result
 * into a vertex list. SetRandomTeardrop only stores settings. MakePoints computes the curve afresh
 * from them at each call, and FillVertList builds on MakePoints, so settings must be in place
 * before either is called.
 */
#include "generators/layouts/GrowthLine.h"

#include <cmath>

#include "foundation/Matrix.h"
#include "foundation/Random.h"
#include "render/VertList.h"

void CGrowthLine::SetRandomTeardrop() {
  m_iNumSegs = 200;
  m_FuncFreq = 0.1;
  m_DeltaVecLen = 0.1;
  m_DeltaIncMult = GenRandDouble(0.16, 0.6);
  // The decay bounds the raw length: steps starting at 0.1 add up to less than 0.1 / (1 - 0.97),
  // about 3.3. MakePoints rescales the curve, so only its proportions survive.
  m_LengthDecay = GenRandDouble(0.84, 0.97);
  m_AngleDecay = GenRandDouble(0.77, 0.93);
}

std::vector<CVec> CGrowthLine::MakePoints() const {
  const unsigned n = m_iNumSegs > 0 ? static_cast<unsigned>(m_iNumSegs) : 0u;
  std::vector<CVec> points(n, CVec(0.0, 0.0, 0.0));
  if (n == 0) return points;
  points[0] = CVec(0.0, 0.25, 0.0);
  // A single point has no chord to turn and no extent to scale by, so it is returned as it stands.
  if (n < 2) return points;

  // Grow: every step turned further than the last, both decaying.
  double angle = 0;
  double lengthFactor = 1;
  double angleFactor = 1;
  for (unsigned i = 1; i < n; ++i) {
    CVec step(0.0, m_DeltaVecLen * lengthFactor, 0.0);
    // The angle adds up while its factor shrinks. With a turn of 0.4, a decay of 0.8 and a cosine
    // near 1, the directions run 0, 0.32, 0.51, 0.61, 0.66 and then sink back towards 0. The first
    // step points straight up.
    step.Rotate(angle * angleFactor);
    points[i] = points[i - 1] + step;
    angle = angle + std::cos(static_cast<double>(i) * g_TwoPi * m_FuncFreq / static_cast<double>(n)) * m_DeltaIncMult;
    lengthFactor = lengthFactor * m_LengthDecay;
    angleFactor = angleFactor * m_AngleDecay;
  }

  // Stand the chord from the first to the last point upright.
  const double dx = points[n - 1].x - points[0].x;
  const double dy = points[n - 1].y - points[0].y;
  // The swapped arguments measure the angle from the y axis: a chord of (1, 1) gives a quarter of
  // pi, the turn that stands it upright.
  const double a = std::atan2(dx, dy);
  for (CVec& p : points) p.Rotate(a);

  // Centre on the origin with the larger extent 1.
  double minX = 1e26;
  double minY = 1e26;
  double maxX = -1e26;
  double maxY = -1e26;
  for (const CVec& p : points) {
    if (p.x < minX) minX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.x > maxX) maxX = p.x;
    if (p.y > maxY) maxY = p.y;
  }
  const double w = maxX - minX;
  const double h = maxY - minY;
  // One factor serves both axes and keeps the proportions: an extent of 0.5 x 2 gives s = 0.5 and
  // ends as 0.25 x 1.
  const double s = h <= w ? 1 / w : 1 / h;
  const CVec centre((maxX + minX) / 2, (maxY + minY) / 2, 0.0);
  CMatrix m;
  m.SetScaleRotateAboutPoint(centre, CVec(s, s, 0.0), 0.0, g_ZeroVec);
  for (CVec& p : points) m.Transform2D(p, p);
  return points;
}

void CGrowthLine::FillVertList(CVertList& list, double minDist) const {
  list.Clear();
  const std::vector<CVec> points = MakePoints();
  if (points.empty()) return;
  CVec last = points[0];
  list.AddPoint(last);
  for (std::size_t i = 1; i < points.size(); ++i) {
    // The gap is measured from the last point kept, not the previous point, so short steps add up.
    // On a straight run with points 0.01 apart and minDist 0.025, every third point is kept. The
    // curve's final point is dropped if it lies too close.
    if (points[i].Dist2D(last) >= minDist) {
      last = points[i];
      list.AddPoint(last);
    }
  }
}
