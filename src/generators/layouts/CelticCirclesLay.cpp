#include "generators/layouts/CelticCirclesLay.h"

#include <cmath>

#include "foundation/Constants.h"
#include "model/TeskLay.h"
#include "render/GLine.h"

void CAsCelticCirclesLay::Randomize() {
  NextRandom();
  m_LayNumCircles = GenRandInt(kLayNumCirclesRange);
  m_LayOuterRadius = GenRandDouble(kLayOuterRadiusRange);
  m_LayInnerRadius = GenRandDouble(kLayInnerRadiusRange);
  // Circles and lines, lines only, or circles only.
  const int r = GenRandInt(0, 2);
  m_LayCircles = r != 1;
  m_LayLines = r != 2;
}

bool CAsCelticCirclesLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const double ri = m_LayInnerRadius / 200;
  const double ro = m_LayOuterRadius / 200;
  // The ring's circles touch the inner and the outer circle; the ranges keep
  // the inner radius below the outer one.
  const double mid = (m_LayOuterRadius + m_LayInnerRadius) / 400;
  const double half = (m_LayOuterRadius - m_LayInnerRadius) / 400;
  if (m_LayCircles) {
    form->AddCircle(g_ZeroVec, ri);
    form->AddCircle(g_ZeroVec, ro);
  }
  for (int i = 0; i < m_LayNumCircles; ++i) {
    // The first straight above the origin, then counter-clockwise.
    const double a = i * g_TwoPi / m_LayNumCircles + g_HalfPi;
    const CVec c(std::cos(a) * mid, std::sin(a) * mid, 0.0);
    if (m_LayCircles) form->AddCircle(c, half);
    if (m_LayLines) {
      // From the inner circle a quarter turn to either side of the ring
      // position, to the side of the ring's circle.
      double t = a + g_HalfPi;
      for (int side = 0; side < 2; ++side) {
        const CVec from(std::cos(t) * ri, std::sin(t) * ri, 0.0);
        const CVec to = c + CVec(std::cos(t), std::sin(t), 0.0) * half;
        form->AddLine(CGLine(from, to));
        t += g_Pi;
      }
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsCelticCirclesLay)
