/*
 * Lays out a stack of level lines from top to bottom, then turns and jitters each one before
 * adding it to the form.
 */
#include "generators/layouts/ParallelLinesLay.h"

#include "foundation/Constants.h"
#include "model/TeskLay.h"
#include "render/GLine.h"

void CParallelLinesLay::Randomize() {
  NextRandom();
  m_iNumLines = GenRandInt(kNumLinesRange);
  m_DegsAngle = GenRandDouble(kDegsAngleRange);
  m_LineSize = GenRandDouble(kLineSizeRange);
  // A third of the variation the settings allow.
  m_Variation = GenRandDouble(kVariationRange.min, kVariationRange.max / 3);
}

bool CParallelLinesLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const double angle = GenDegToRad(m_DegsAngle);
  const int n = m_iNumLines;
  const double size = m_LineSize;
  // How far each end moves outwards: a size of 0.9 gives -0.05, so both ends draw in by 0.05.
  const double e = (size - 1) / 2;
  // The wobble in whole percent: below 0.1 there is none, and no draws.
  const auto pcent = static_cast<unsigned>(m_Variation * 10);
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 puts lines on both edges: 3 lines at size 0.9 lie at 0.45, 0 and -0.45.
    const double y = (0.5 - static_cast<double>(i) / (n - 1)) * size;
    CGLine line = CGLine::CGLineFromCoords(g_LayoutMin.x - e, y, g_LayoutMax.x + e, y);
    line.RotateAbout(g_ZeroVec, angle);
    line.Wobble(pcent, pcent, pcent);
    form->AddLine(line);
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CParallelLinesLay)
