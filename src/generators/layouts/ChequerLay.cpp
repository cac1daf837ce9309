/*
 * Draws a board of four-cornered shapes over the unit square, either alternate squares or all of
 * them. LayOut goes column by column, skips squares by parity and by random breakage, then wobbles
 * the corners of those that remain.
 */
#include "generators/layouts/ChequerLay.h"

#include <algorithm>

#include "foundation/Vec.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

void CAsCheckLay::Randomize() {
  NextRandom();
  m_iNumXSquares = GenRandInt(kNumSquaresRange);
  m_iNumYSquares = GenRandInt(kNumSquaresRange);
  if (GenCoinFlip()) {
    m_LayWobble = GenRandDouble(kLayWobbleRange);
  } else {
    m_LayWobble = 0.0;
  }
  m_LayBreakage = 0.0;
  // Only a board of more than nine squares may lose some.
  if (m_iNumXSquares * m_iNumYSquares > 9) {
    if (GenCoinFlip()) m_LayBreakage = GenRandDouble(kLayBreakageRange);
  }
  m_GridType = GenCoinFlip() ? 0 : 1;
}

bool CAsCheckLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const int nx = m_iNumXSquares;
  const int ny = m_iNumYSquares;
  const double cell = std::min(1.0 / nx, 1.0 / ny);
  // At most half the shorter cell side, scaled by the setting: 10 by 5 squares and a wobble of 0.5
  // give 0.025.
  const double w = m_LayWobble * cell / 2;
  for (int i = 0; i < nx; ++i) {
    const double x0 = static_cast<double>(i) / nx - 0.5;
    const double x1 = static_cast<double>(i + 1) / nx - 0.5;
    int parity = i & 1;
    for (int j = 0; j < ny; ++j) {
      // Must advance before either skip, or a dropped square would flip the pattern above it.
      // Square (0, 0) gets parity 1 and stays empty in the alternate pattern.
      ++parity;
      if (m_GridType == 0 && (parity & 1) != 0) continue;
      if (IsDroppedAtRandom(m_LayBreakage)) continue;
      const double y0 = static_cast<double>(j) / ny - 0.5;
      const double y1 = static_cast<double>(j + 1) / ny - 0.5;
      CVec p1(x0, y1, 0.0);
      CVec p2(x1, y1, 0.0);
      CVec p3(x0, y0, 0.0);
      CVec p4(x1, y0, 0.0);
      p1.Wobble(w);
      p2.Wobble(w);
      p3.Wobble(w);
      p4.Wobble(w);
      // Goes round the outline; in the order p1 to p4 the edges would cross.
      const CVec corners[4] = {p1, p2, p4, p3};
      form->AddShape(CShape::CShapeFromPoints(corners, 4));
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsCheckLay)
