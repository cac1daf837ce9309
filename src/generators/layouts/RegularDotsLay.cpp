/*
 * Takes its points from MakeJitteredPointGrid and adds them to the form in the order returned.
 * Randomize picks the counts, the lattice style and the wobble that this call uses.
 */
#include "generators/layouts/RegularDotsLay.h"

#include <vector>

#include "foundation/Logger.h"
#include "foundation/Vec.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"

void CAsRegularDotsLay::SetStyle(int style) {
  if (style == 1 || style == 2) {
    m_eStyle = style;
  } else {
    g_Logger.Log(0, "RDL:SetGridType (%d)", style);
  }
}

void CAsRegularDotsLay::Randomize() {
  NextRandom();
  // Drawn before either count; a square lattice makes no draw for the rows.
  const bool twoCounts = GenCoinFlip();
  m_iNumXDots = GenRandInt(kMinRandomDots, kNumDotsRange.max);
  // Otherwise a square lattice.
  m_iNumYDots = twoCounts ? GenRandInt(kMinRandomDots, kNumDotsRange.max) : m_iNumXDots;
  m_eStyle = GenCoinFlip() ? 2 : 1;
  // About half of the random forms are left without any wobble and make no draw for it.
  if (GenCoinFlip()) {
    m_LayWobble = GenRandDouble(kLayWobbleRange);
  } else {
    m_LayWobble = 0.0;
  }
}

bool CAsRegularDotsLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  unsigned count = 0;
  const std::vector<CVec> points =
      MakeJitteredPointGrid(count, static_cast<unsigned>(m_eStyle), m_iNumXDots, m_iNumYDots, m_LayWobble);
  for (const CVec& p : points) form->AddPointXY(p.x, p.y);
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsRegularDotsLay)
