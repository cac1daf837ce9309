/*
 * Places a closed star outline at each point of a lattice. LayOut makes the lattice and calls
 * AddStar per point, which varies the radii and the turn for that star alone and adds one shape.
 */
#include "generators/layouts/StarsLay.h"

#include <cmath>
#include <memory>
#include <utility>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/GrafArray.h"
#include "render/Shape.h"

void CAsStarsLay::Randomize() {
  NextRandom();
  m_iNumPoints = GenRandInt(kNumPointsRange);
  m_OuterRad = GenRandDouble(kOuterRadRange);
  const double innerFraction = GenRandDouble(0.1, 0.75);
  // The clamp matters at both ends: an outer radius of 0.15 with fraction 0.7 gives 0.105, which
  // is cut to 0.1, and very small stars are raised to 0.001.
  m_InnerRad = kInnerRadRange.Clamp(innerFraction * m_OuterRad);
  // Half of the draws take an angle from the whole range, and a quarter each take its lowest and
  // highest value.
  if (GenCoinFlip()) {
    m_LayAngle = GenRandDouble(kLayAngleRange);
  } else if (GenCoinFlip()) {
    m_LayAngle = kLayAngleRange.min;
  } else {
    m_LayAngle = kLayAngleRange.max;
  }
  m_LaySizeVar = GenRandDouble(kLaySizeVarRange);
  // A third of the largest jitter and of the largest angle variation.
  m_LayPosVar = GenRandDouble(kLayPosVarRange.min, kLayPosVarRange.max / 3);
  m_LayAngleVar = GenRandDouble(kLayAngleVarRange.min, kLayAngleVarRange.max / 3);
  m_iNumXStars = GenRandInt(2, 6);
  m_iNumYStars = GenRandInt(2, 6);
  m_eGridType = GenCoinFlip() ? kSquareGrid : kRandomDiamondGrid;
}

void CAsStarsLay::AddStar(CTeskLay* form, const CVec& centre) const {
  const unsigned n = static_cast<unsigned>(m_iNumPoints);
  const double step = g_TwoPi / n;
  const double half = step / 2;
  // Each radius has its own draw, so the inner one can come out larger even when the settings have
  // them in order.
  double rIn = DoRandomVarition(m_InnerRad, m_LaySizeVar);
  double rOut = DoRandomVarition(m_OuterRad, m_LaySizeVar);
  // Points always face outwards.
  if (rOut < rIn) std::swap(rIn, rOut);
  const double turn = DoRandomVarition(half, m_LayAngleVar);
  VecList_t corners;
  corners.reserve(2 * n);
  for (unsigned k = 0; k < n; ++k) {
    // Outer corners lie at g and inner ones half a step before. Five points give a step of 72
    // degrees; with a turn of 36 and no layout angle, the corners run 0 (inner), 36 (outer), 72
    // (inner) and so on.
    const double g = k * step + turn + m_LayAngle;
    const double a = g - half;
    corners.push_back(CVec(centre.x + rIn * std::cos(a), centre.y + rIn * std::sin(a), 0.0));
    corners.push_back(CVec(centre.x + rOut * std::cos(g), centre.y + rOut * std::sin(g), 0.0));
  }
  form->AddShape(CShape::CShapeFromVecList(corners));
}

bool CAsStarsLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned nx = static_cast<unsigned>(m_iNumXStars);
  const unsigned ny = static_cast<unsigned>(m_iNumYStars);
  const std::unique_ptr<CGrafArray> positions = NewLayoutLattice(m_eGridType != kSquareGrid, nx, ny, m_LayPosVar);
  for (unsigned i = 0; i < positions->GetNumPoints(); ++i) {
    // Checked before each star, so a stop takes effect between stars and leaves no partial
    // outline.
    if (g_bAbort) return false;
    AddStar(form, positions->GetPointAtIndex(i));
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsStarsLay)
