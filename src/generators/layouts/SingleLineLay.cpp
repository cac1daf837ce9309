/*
 * Adds one line whose ends are a half-length vector and its negative, so that its midpoint stays
 * at the origin whatever angle and length Randomize or the settings give.
 */
#include "generators/layouts/SingleLineLay.h"

#include <cmath>

#include "model/TeskLay.h"

void CAsSingleLineLay::Randomize() {
  NextRandom();
  m_LayAngle = GenRandDouble(-g_Pi, g_Pi);
  m_LayLength = GenRandDouble(0.01, 1.0);
}

bool CAsSingleLineLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const double h = m_LayLength / 2;
  const double dx = h * std::cos(m_LayAngle);
  const double dy = h * std::sin(m_LayAngle);
  form->AddLineVec(CVec(-dx, -dy, 0.0), CVec(dx, dy, 0.0));
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsSingleLineLay)
