/*
 * Scatters the set number of points by drawing one position after another, reporting progress and
 * looking for a stop after each.
 */
#include "generators/layouts/RandDotsGen.h"

#include "foundation/AppServices.h"
#include "generators/layouts/RandomPosition.h"
#include "model/TeskLay.h"
#include "render/GrafPrim.h"

void CRandDotsGen::Randomize() {
  NextRandom();
  m_iLayNumDots = GenRandInt(25, kLayNumDotsRange.max);
}

bool CRandDotsGen::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned n = static_cast<unsigned>(m_iLayNumDots);
  for (unsigned i = 0; i < n; ++i) {
    const CVec p = DrawRandomLayoutPosition();
    form->AddPoint(CGPoint(p));
    if (g_bAbort) return false;
    // Whole percent, rounded down: with 25 dots the last one reports 96.
    SetGenerationProgress(static_cast<int>(i * 100 / n));
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CRandDotsGen)
