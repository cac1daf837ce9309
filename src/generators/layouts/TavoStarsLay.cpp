/*
 * Walks a grid column by column, moves each tile's centre at random and draws equally spaced arms
 * from it. Randomize uses one number for both grid sides, while a preset may set them apart.
 */
#include "generators/layouts/TavoStarsLay.h"

#include <cmath>

#include "foundation/Constants.h"
#include "model/TeskLay.h"
#include "render/Grid.h"

void CAsTavoStarsLay::Randomize() {
  NextRandom();
  const int n = GenRandInt(3, 6);
  m_iHStars = n;
  m_iVStars = n;
  m_iNumArms = GenRandInt(3, 7);
  m_LayWobble = GenRandDouble(kLayWobbleRange.min, kLayWobbleRange.max / 2);
  m_ArmLenPcent = GenRandDouble(kArmLenPcentRange.min, 13.0);
}

bool CAsTavoStarsLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned nx = static_cast<unsigned>(m_iHStars);
  const unsigned ny = static_cast<unsigned>(m_iVStars);
  const CRectGrid grid(nx, ny, g_LayoutMin, g_LayoutMax);
  const double wobble = grid.GetTileDiagonal() * m_LayWobble / 2;
  const double armLength = m_ArmLenPcent / 100;
  const int arms = m_iNumArms;
  for (unsigned ix = 0; ix < nx; ++ix) {
    for (unsigned iy = 0; iy < ny; ++iy) {
      CVec centre = grid.GetTileCentre(ix, iy);
      centre.Wobble(wobble);
      // One draw per star keeps its arms evenly spaced. Half a turn covers every look of a star
      // with two or more arms: one with 3 repeats after 120 degrees.
      const double start = GenRandDouble(0.0, g_Pi);
      for (int k = 0; k < arms; ++k) {
        const double angle = k * g_TwoPi / arms + start;
        form->AddLineVec(centre, centre + CVec(armLength * std::cos(angle), armLength * std::sin(angle), 0.0));
      }
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsTavoStarsLay)
