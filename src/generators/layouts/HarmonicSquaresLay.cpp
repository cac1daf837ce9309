/*
 * Grows a chain of equal squares by trial and then draws it. LayOut draws a direction, NextCentre
 * turns it into the centre that gives the wanted overlap with the last square, and CanPlace
 * accepts or rejects the candidate. The chain vector links these steps: only accepted squares
 * enter it, and nothing reaches the form until it is complete.
 */
#include "generators/layouts/HarmonicSquaresLay.h"

#include <cmath>

#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

void CAsHarmonicSquaresLay::Randomize() {
  NextRandom();
  m_AreaOverlap = GenRandDouble(kAreaOverlapRange);
  m_LaySize = GenRandDouble(kLaySizeRange);
  m_LayAngle = GenRandDouble(0.0, g_TwoPi);
  // At least the middle of the settings' range.
  m_iNumSquares = GenRandInt(kNumSquaresRange.Mid(), kNumSquaresRange.max);
  m_iTailBack = GenRandInt(kTailBackRange);
}

CVec CAsHarmonicSquaresLay::NextCentre(const CVec& prev, double thetaDegrees, double b, double s) {
  const double v = WrapAngle(GenDegToRad(thetaDegrees));
  const double tenth = GenDegToRad(0.1);
  const bool nearHorizontal = std::fabs(v) <= tenth || std::fabs(v) >= GenDegToRad(179.9);
  const bool nearVertical = std::fabs(v - g_HalfPi) <= tenth || std::fabs(v + g_HalfPi) <= tenth;
  const double threeQuarterPi = 0.75 * g_Pi;

  int octant = 3;
  if (v < -threeQuarterPi) {
    octant = -4;
  } else if (v < -g_HalfPi) {
    octant = -3;
  } else if (v < -g_QuarterPi) {
    octant = -2;
  } else if (v < 0) {
    octant = -1;
  } else if (v <= g_QuarterPi) {
    octant = 0;
  } else if (v <= g_HalfPi) {
    octant = 1;
  } else if (v <= threeQuarterPi) {
    octant = 2;
  }

  // The angle folded into the first octant (the last case only by its
  // tangent and the sizes of its sine and cosine).
  double u = 0;
  switch (octant) {
    case -4: u = v + g_Pi; break;
    case -3: u = g_HalfPi - (v + g_Pi); break;
    case -2: u = g_HalfPi + v; break;
    case -1: u = -v; break;
    case 0: u = v; break;
    case 1: u = g_HalfPi - v; break;
    case 2: u = v - g_HalfPi; break;
    // For 170 degrees this gives 190, whose tangent equals that of 10 degrees. The signs of its
    // sine and cosine are dropped below.
    default: u = g_TwoPi - v; break;
  }

  // Offsets along the folded directions as fractions of the side, chosen so
  // that (1 - X)(1 - Y) = b.
  double x = 0;
  double y = 0;
  // Within a tenth of a degree of an axis one offset is taken as 0 and the other as 1 - b. The
  // distance is then (1 - b) * s in both cases.
  if (nearHorizontal) {
    x = 1 - b;
  } else if (nearVertical) {
    y = 1 - b;
  } else {
    const double t = std::tan(u);
    // k stands for 1 - Y. Putting Y = t * X into (1 - X)(1 - Y) = b gives k * k + (t - 1) * k - b
    // * t = 0, and this is its positive root. For t = 1 and b = 0.25, k is 0.5 and both offsets
    // are 0.5.
    const double k = std::fabs(std::sqrt((t - 1) * (t - 1) + 4 * b * t) - (t - 1)) / 2;
    x = 1 - b / k;
    y = 1 - k;
  }
  const double d = std::sqrt(x * x + y * y) * s;
  const double a = std::fabs(std::cos(u) * d);
  const double c = std::fabs(std::sin(u) * d);

  double dx = 0;
  double dy = 0;
  // Octants beside the x axis give the longer leg a to dx, those beside the y axis give it to dy.
  // For 120 degrees u is 30, so the centre moves left by the sine leg and up by the cosine leg.
  switch (octant) {
    case -4: dx = -a; dy = -c; break;
    case -3: dx = -c; dy = -a; break;
    case -2: dx = c; dy = -a; break;
    case -1: dx = a; dy = -c; break;
    case 0: dx = a; dy = c; break;
    case 1: dx = c; dy = a; break;
    case 2: dx = -c; dy = a; break;
    default: dx = -a; dy = c; break;
  }
  return CVec(prev.x + dx, prev.y + dy, prev.z);
}

bool CAsHarmonicSquaresLay::CanPlace(const CConnectedSquare& square, const std::vector<CConnectedSquare>& chain,
                                     int tailBack) {
  const CVec& centre = square.GetCentre();
  // Only the centre is tested, so a square may reach half a side past the edge. The negated form
  // also rejects a centre that is not a number.
  if (!(g_LayoutMin.x <= centre.x && centre.x <= g_LayoutMax.x && g_LayoutMin.y <= centre.y &&
        centre.y <= g_LayoutMax.y)) {
    return false;
  }
  if (tailBack == 0) return true;
  const long long count = static_cast<long long>(chain.size());
  // The predecessor, which every new square overlaps, is not tested.
  for (int k = 2; k < tailBack && count - k >= 0; ++k) {
    if (square.IsOverlapping(chain[static_cast<size_t>(count - k)])) return false;
  }
  return true;
}

bool CAsHarmonicSquaresLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const double s = m_LaySize;
  std::vector<CConnectedSquare> chain;
  chain.reserve(static_cast<size_t>(m_iNumSquares));
  chain.emplace_back(g_ZeroVec, s, 0.0);
  for (int i = 1; i < m_iNumSquares; ++i) {
    bool placed = false;
    for (int attempt = 0; attempt < kMaxAttempts && !placed; ++attempt) {
      const double theta = GenRandDouble(-180.0, 180.0);
      const CConnectedSquare next(NextCentre(chain.back().GetCentre(), theta, m_AreaOverlap, s), s, 0.0);
      // A rejected candidate is dropped, and the next attempt starts from the same predecessor in
      // a new direction.
      if (CanPlace(next, chain, m_iTailBack)) {
        chain.push_back(next);
        placed = true;
      }
    }
    // Once all attempts for one square fail, the chain stays shorter than asked and is still
    // drawn.
    if (!placed) break;
  }

  for (size_t i = 0; i < chain.size(); ++i) {
    const CVec& c = chain[i].GetCentre();
    CShape square;
    square.AddPoint(c.x - s / 2, c.y - s / 2);
    square.AddPoint(c.x + s / 2, c.y - s / 2);
    square.AddPoint(c.x + s / 2, c.y + s / 2);
    square.AddPoint(c.x - s / 2, c.y + s / 2);
    form->AddShape(square);
    // The first square has no predecessor and gets no line.
    if (i > 0) form->AddLineVec(c, chain[i - 1].GetCentre());
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsHarmonicSquaresLay)
