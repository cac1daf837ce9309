/*
 * Draws circles and spokes about the origin, with a flag deciding which are added to the form
 * first. The spoke angle offset is drawn between the two, and AddCircles itself draws no random
 * numbers.
 */
#include "generators/layouts/WheelLay.h"

#include <cmath>

#include "foundation/Constants.h"
#include "model/TeskLay.h"

void CAsWheelLay::Randomize() {
  NextRandom();
  // For a range of 0.1 to 0.7 this is 0.4, giving outer radii from 0.44 and inner ones up to about
  // 0.364.
  const double mid = (kRadiusRange.min + kRadiusRange.max) / 2;
  m_iNumSpokes = GenRandInt(3, kNumSpokesRange.max);
  m_iNumCircles = GenRandInt(kNumCirclesRange);
  // The inner radius always ends below the outer one.
  m_Radius = GenRandDouble(mid * 1.1, kRadiusRange.max);
  m_InnerRadius = GenRandDouble(kRadiusRange.min, mid / 1.1);
  m_bCirclesFirst = GenCoinFlip();
}

void CAsWheelLay::AddCircles(CTeskLay* form) const {
  const int n = m_iNumCircles;
  // A single circle goes halfway between the radii, since the spacing below would divide by zero.
  // A count of 0 adds nothing.
  if (n == 1) {
    form->AddCircle(g_ZeroVec, (m_Radius + m_InnerRadius) / 2);
    return;
  }
  // The outer circle first, the inner one last.
  for (int i = 0; i < n; ++i) {
    // Three circles between 0.6 and 0.2 get radii 0.6, 0.4 and 0.2.
    form->AddCircle(g_ZeroVec, (n - 1 - i) * (m_Radius - m_InnerRadius) / (n - 1) + m_InnerRadius);
  }
}

bool CAsWheelLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  if (m_bCirclesFirst) AddCircles(form);
  // Drawn whatever the number of spokes.
  const double offset = GenCoinFlip() ? 0.0 : g_Pi / 2;
  for (int i = 0; i < m_iNumSpokes; ++i) {
    const double angle = i * g_TwoPi / m_iNumSpokes + offset;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    form->AddLineVec(CVec(c * m_InnerRadius, s * m_InnerRadius, 0.0), CVec(c * m_Radius, s * m_Radius, 0.0));
  }
  if (!m_bCirclesFirst) AddCircles(form);
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsWheelLay)
