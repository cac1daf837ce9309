#include "generators/layouts/StickFlowersLay.h"

#include <cmath>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Vec.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/GrafArray.h"

void CStickFlowersLay::Randomize() {
  NextRandom();
  // Three to six dots and petals: at most half of what the settings allow.
  m_iLayNumDots = GenRandInt(3, kLayNumDotsRange.Mid());
  m_iLayNumDisks = GenRandInt(3, kLayNumDisksRange.Mid());
  m_StickLen = GenRandDouble(kStickLenRange);
  m_StickLenVar = GenRandDouble(kStickLenVarRange.min, kStickLenVarRange.Mid());
  m_StickAngle = GenRandDouble(-10.0, 10.0);
  m_StickAngleVar = GenRandDouble(kStickAngleVarRange.min, (kStickAngleVarRange.min + kStickAngleVarRange.max) / 4);
  m_StickDiskRad = GenRandDouble(kStickDiskRadRange.min, kStickDiskRadRange.Mid());
  m_StickDiskRadVar = GenRandDouble(kStickDiskRadVarRange.min, kStickDiskRadVarRange.Mid());
  if (GenCoinFlip()) {
    m_eGridType = kGrid;
    m_iLayNumHoriz = GenRandInt(2, kLayNumHorizRange.max);
    m_iLayNumVerti = GenRandInt(2, kLayNumVertiRange.max);
  } else {
    // A square diamond lattice of 2, 4 or 6 points a side.
    m_eGridType = kDiamond;
    int b = 0;
    do {
      b = GenRandInt(1, kLayNumHorizRange.Mid());
    } while (GenIsOdd(b));
    m_iLayNumHoriz = b;
    m_iLayNumVerti = b;
  }
}

void CStickFlowersLay::AddFlower(CTeskLay* form, const CVec& p) const {
  const double spread = m_StickAngleVar * g_HalfPi;
  const double tilt = GenRandDouble(-spread, spread);
  const double angle = GenDegToRad(m_StickAngle + 90.0) + tilt;
  const double len = DoRandomVarition(m_StickLen, m_StickLenVar);
  const CVec tip = p + CVec(std::cos(angle) * len, std::sin(angle) * len, 0.0);
  form->AddLineVec(p, tip);
  if (m_iLayNumDots != 0) {
    for (int i = 0; i < m_iLayNumDots; ++i) {
      const double a = i * g_TwoPi / m_iLayNumDots + angle;
      form->AddPointVec(tip + CVec(std::cos(a) * len / 4, std::sin(a) * len / 4, 0.0));
    }
  }
  if (m_iLayNumDisks != 0) {
    for (int j = 0; j < m_iLayNumDisks; ++j) {
      const double a = j * g_TwoPi / m_iLayNumDisks + angle;
      const double r = DoRandomVarition(m_StickDiskRad, m_StickDiskRadVar);
      // A full variation can shrink a petal to nothing: it is left out
      // rather than refused as a circle without a radius.
      if (!(r > 0)) continue;
      // Each petal's rim passes through the tip.
      form->AddCircle(tip + CVec(std::cos(a) * r, std::sin(a) * r, 0.0), r);
    }
  }
}

bool CStickFlowersLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned nx = static_cast<unsigned>(m_iLayNumHoriz);
  const unsigned ny = static_cast<unsigned>(m_iLayNumVerti);
  if (m_eGridType != kGrid && m_eGridType != kDiamond) {
    // Only this form fails: the abort flag is left alone, so that the next,
    // unrelated drawing is not stopped by it.
    g_Logger.Log(1, "Bad grid type (%d) in Stick Flowers layout\n", m_eGridType);
    return false;
  }
  const std::unique_ptr<CGrafArray> lattice = NewLayoutLattice(m_eGridType == kDiamond, nx, ny, 0.0);
  for (const CVec& p : lattice->GetPoints()) AddFlower(form, p);
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CStickFlowersLay)
