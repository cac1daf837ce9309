/*
 * Puts a two-line chevron at each point of a lattice. LayOut checks the grid type, gets the
 * jittered positions from NewLayoutLattice and adds the same chevron at each, so the lattice alone
 * makes the positions vary. The width and the apex angle together fix the height.
 */
#include "generators/layouts/ChevronsLay.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Vec.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/TeskLay.h"
#include "render/GrafArray.h"

void CAsChevronsLay::Randomize() {
  NextRandom();
  m_iNumHoriz = GenRandInt(kNumRange);
  m_iNumVert = GenRandInt(kNumRange);
  // A third of the largest jitter.
  m_LayVariation = GenRandDouble(kLayVariationRange.min, kLayVariationRange.max / 3);
  m_LayWidth = GenRandDouble(kLayWidthRange);
  m_LayAngle = GenRandDouble(kLayAngleRange);
  m_eGridType = GenCoinFlip() ? 1 : 2;
}

bool CAsChevronsLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned nx = static_cast<unsigned>(m_iNumHoriz);
  const unsigned ny = static_cast<unsigned>(m_iNumVert);
  if (m_eGridType != 1 && m_eGridType != 2) {
    // Only this form fails: the abort flag is left alone, so that no other
    // drawing is stopped by it.
    g_Logger.Log(1, "Bad grid type (%d) in Chevrons layout\n", m_eGridType);
    return false;
  }
  const std::unique_ptr<CGrafArray> positions = NewLayoutLattice(m_eGridType == 2, nx, ny, m_LayVariation);
  const double w = m_LayWidth / 2;
  // Half the width over the tangent of half the apex angle: a width of 0.2 at 90 degrees gives a
  // height of 0.1. The angle must stay strictly between 0 and a half turn to keep this positive
  // and finite.
  const double h = w / std::tan(m_LayAngle / 2);
  for (unsigned i = 0; i < positions->GetNumPoints(); ++i) {
    if (g_bAbort) break;
    const CVec& p = positions->GetPointAtIndex(i);
    // The feet lie half the height below the lattice point and the apex half above, which centres
    // the chevron on it.
    const CVec p1(p.x - w, p.y - h / 2, 0.0);
    const CVec p2(p.x, p.y + h / 2, 0.0);
    const CVec p3(p.x + w, p.y - h / 2, 0.0);
    form->AddLineVec(p1, p2);
    form->AddLineVec(p2, p3);
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsChevronsLay)
