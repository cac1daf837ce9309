#include "generators/layouts/FlyLeapGen.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GrafPrim.h"

bool CFlyLeapGen::HasItemsToDraw() const {
  const unsigned items = static_cast<unsigned>(m_iNumDots) * static_cast<unsigned>(m_iNumDotStrings) +
                         static_cast<unsigned>(m_iNumCircles) + static_cast<unsigned>(m_iNumLeaps);
  return items != 0;
}

void CFlyLeapGen::Randomize() {
  NextRandom();
  for (int round = 0; round < kMaxRandomizeRounds; ++round) {
    // Up to half the most dots per arc.
    m_iNumDots = GenRandInt(kNumDotsRange.min, kNumDotsRange.max / 2);
    m_iNumCircles = GenRandInt(kNumCirclesRange);
    m_iNumLeaps = GenRandInt(kNumLeapsRange);
    m_iNumDotStrings = GenRandInt(kNumDotStringsRange);
    if (HasItemsToDraw()) break;
  }
  m_CircleRadius = GenRandDouble(kRadiusRange);
  m_CircleRadiusVar = GenRandDouble(kRadiusVarRange);
  m_DotStringRadius = GenRandDouble(kRadiusRange);
  m_DotStringRadiusVar = GenRandDouble(kRadiusVarRange);
}

bool CFlyLeapGen::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  for (int i = 0; i < m_iNumCircles && !g_bAbort; ++i) {
    const double y = GenRandDouble(-0.5, 0.5);
    const double x = GenRandDouble(-0.5, 0.5);
    const CVec centre(x, y, 0.0);
    const double radius = DoRandomVarition(m_CircleRadius, m_CircleRadiusVar);
    // A full variation drawn at its low end gives radius 0: the circle keeps
    // the small stand-in radius, without a message in the middle of a
    // drawing.
    form->AddEllipse(radius > 0 ? CGEllipse::CGEllipseCircle(centre, radius) : CGEllipse(centre, 0.01, 0.01));
  }
  for (int i = 0; i < m_iNumLeaps && !g_bAbort; ++i) {
    const double y = GenRandDouble(-0.5, 0.5);
    const double x = GenRandDouble(-0.5, 0.5);
    const CVec centre(x, y, 0.0);
    const double outer = GenRandDouble(0.05, 0.35);
    const double start = GenRandDouble(-g_Pi, g_Pi);
    const int direction = GenCoinFlip() ? -1 : 1;
    const int n = GenRandInt(10, 20);
    // One turn about the centre while the radius grows from 0 to the outer.
    CVec previous = centre;
    for (int k = 1; k < n; ++k) {
      const double t = static_cast<double>(k) / (n - 1);
      const double angle = t * direction * g_TwoPi + start;
      const CVec point = centre + CVec(std::cos(angle) * t * outer, std::sin(angle) * t * outer, 0.0);
      form->AddLineVec(previous, point);
      previous = point;
    }
  }
  for (int i = 0; i < m_iNumDotStrings && !g_bAbort; ++i) {
    // Dotted arcs keep to the middle half of the square in x.
    const double y = GenRandDouble(-0.5, 0.5);
    const double x = GenRandDouble(-0.25, 0.25);
    const double start = GenRandDouble(-g_Pi, g_Pi);
    const double sweep = GenRandDouble(g_Pi / 4, g_Pi);
    const double r = DoRandomVarition(m_DotStringRadius, m_DotStringRadiusVar);
    for (int k = 0; k < m_iNumDots; ++k) {
      const double angle = k * sweep / m_iNumDots + start;
      form->AddPoint(CGPoint::CGPointFromCoords(x + std::cos(angle) * r, y + std::sin(angle) * r));
    }
  }
  return !g_bAbort;
}

ZX_DEFINE_LAYOUT_MAKER(CFlyLeapGen)
