/*
 * Scatters circles one at a time, drawing the centre before the radius, and looks for a stop after
 * each.
 */
#include "generators/layouts/RandomCirclesLay.h"

#include "foundation/AppServices.h"
#include "generators/layouts/RandomPosition.h"
#include "model/TeskLay.h"

void CAsRandomCirclesLay::Randomize() {
  NextRandom();
  m_iNumCircles = GenRandInt(3, kNumCirclesRange.max);
  m_LayAvgRadius = GenRandDouble(kLayAvgRadiusRange);
  m_LayVariability = GenRandDouble(kLayVariabilityRange);
}

bool CAsRandomCirclesLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned n = static_cast<unsigned>(m_iNumCircles);
  for (unsigned i = 0; i < n; ++i) {
    const CVec centre = DrawRandomLayoutPosition();
    const double d = GenRandDouble(-m_LayVariability, m_LayVariability);
    // The spread is relative: an average of 0.1 with a variability of 0.5 gives radii from 0.05 to
    // 0.15.
    const double radius = (1 + d) * m_LayAvgRadius;
    form->AddCircle(centre, radius);
    if (g_bAbort) return false;
  }
  // Also catches a stop that arrives after the loop's last check.
  return !g_bAbort;
}

ZX_DEFINE_LAYOUT_MAKER(CAsRandomCirclesLay)
