/*
 * Spreads parallel lines over the square, one per equal band, each shifted at random within its
 * band when the spacing is uneven. GetKeywords and LayOut test the orientation the same way, so
 * the words match the picture.
 */
#include "generators/layouts/StripesLay.h"

#include "foundation/AppServices.h"
#include "model/TeskLay.h"

void CAsStripesLay::GetKeywords(std::string* buffer) const {
  if (m_eLayVHOrient != HV_HORIZONTAL) {
    CopyKeywords(buffer, "stripes , vertical , vertical stripes");
  } else {
    CopyKeywords(buffer, "stripes , horizontal , horizontal stripes");
  }
}

void CAsStripesLay::Randomize() {
  NextRandom();
  m_iNumStripes = GenRandInt(kNumStripesRange);
  // Vertical in 8 cases out of 10.
  const int r = GenRandInt(1, 10);
  m_eLayVHOrient = r >= 3 ? HV_VERTICAL : HV_HORIZONTAL;
  m_bEvenSpacing = GenCoinFlip();
}

bool CAsStripesLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const double s = 1.0 / m_iNumStripes;
  // A quarter band each way keeps stripes in order: 5 stripes have s = 0.2 and b = 0.05, so
  // neighbours stay between 0.1 and 0.3 apart.
  const double b = m_bEvenSpacing ? 0.0 : s / 4;
  for (int i = 0; i < m_iNumStripes; ++i) {
    const double c = s / 2 - 0.5 + s * i;
    // One draw per stripe, also when the spacing is even.
    const double v = c + GenRandDouble(-b, b);
    if (m_eLayVHOrient != HV_HORIZONTAL) {
      form->AddLineXY(v, -0.5, v, 0.5);
    } else {
      form->AddLineXY(-0.5, v, 0.5, v);
    }
    if (g_bAbort) break;
  }
  return !g_bAbort;
}

ZX_DEFINE_LAYOUT_MAKER(CAsStripesLay)
