/*
 * Scatters ellipses one at a time, drawing the centre, then the x radius, then the y radius;
 * another order would change the pictures.
 */
#include "generators/layouts/RandomEllipsesLay.h"

#include "generators/layouts/RandomPosition.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"

void CAsRandomEllipsesLay::Randomize() {
  NextRandom();
  m_iNumEllipses = GenRandInt(kNumEllipsesRange);
  m_xRadius = GenRandDouble(kRadiusRange);
  m_yRadius = GenRandDouble(kRadiusRange);
  m_LayVariability = GenRandDouble(kLayVariabilityRange);
}

bool CAsRandomEllipsesLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned n = static_cast<unsigned>(m_iNumEllipses);
  for (unsigned i = 0; i < n; ++i) {
    const CVec centre = DrawRandomLayoutPosition();
    // Each radius varies by its own draw, so the proportions differ between ellipses even where
    // both set radii are equal.
    const double rx = DoRandomVarition(m_xRadius, m_LayVariability);
    const double ry = DoRandomVarition(m_yRadius, m_LayVariability);
    form->AddEllipseVec(centre, rx, ry);
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsRandomEllipsesLay)
