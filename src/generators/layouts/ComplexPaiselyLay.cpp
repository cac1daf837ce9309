/*
 * Fills a form with two layers of teardrops, the big grid before the small one, and picks random
 * settings for both. Randomize ends a round by running LayOut on a throwaway form and keeps the
 * settings only if that yields primitives. LayOut passes each grid to AddDrops, which appends its
 * drops to whatever the form already holds.
 */
#include "generators/layouts/ComplexPaiselyLay.h"

#include "foundation/Constants.h"
#include "foundation/Vec.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/Grid.h"

namespace {

// A drop feature is chosen when its draw in 0..100 comes out above this.
constexpr int kBigFeatureThreshold = 25;

}  // namespace

void CComplexPaiselyLay::Randomize() {
  NextRandom();
  for (;;) {
    if (GenCoinFlip()) {
      if (GenCoinFlip()) {
        m_iBigXObjects = 2;
        m_iBigYObjects = 2;
      } else {
        // Six columns: beyond what the settings allow.
        m_iBigXObjects = 6;
        m_iBigYObjects = 3;
      }
    } else {
      m_iBigXObjects = GenRandInt(kBigXObjectsRange);
      m_iBigYObjects = GenRandInt(kBigYObjectsRange);
    }
    if (GenCoinFlip()) {
      const int n = GenCoinFlip() ? 2 : 4;
      m_iSmallXObjects = n;
      m_iSmallYObjects = n;
    } else {
      m_iSmallXObjects = GenRandInt(kSmallXObjectsRange);
      m_iSmallYObjects = GenRandInt(kSmallYObjectsRange);
    }
    // Counts are never negative, so the sum is 0 only when both grids are empty, as with 0 x 3 and
    // 5 x 0. One empty grid is allowed.
    if (m_iBigXObjects * m_iBigYObjects + m_iSmallXObjects * m_iSmallYObjects == 0) continue;

    m_BigSize = GenRandDouble(kBigSizeRange);
    m_SmallSize = GenRandDouble(kSmallSizeRange);
    m_BigSizeVar = GenRandDouble(0.0, 0.25);
    // The upper bound is the big variation just drawn, so this line must stay below that one.
    m_SmallSizeVar = GenRandDouble(0.0, m_BigSizeVar);
    m_BigAngle = GenRandDouble(kBigAngleRange);
    m_SmallAngle = GenRandDouble(kSmallAngleRange);
    m_BigAngleVar = GenRandDouble(0.0, 0.25);
    m_SmallAngleVar = GenRandDouble(0.0, 0.25);
    m_BigPosVar = GenRandDouble(0.0, 0.0875);
    m_SmallPosVar = GenRandDouble(0.0, 0.0875);

    m_BigTearDropData.bShapeOutlined = GenRandInt(0, 100) > kBigFeatureThreshold;
    m_BigTearDropData.bCenterLined = GenRandInt(0, 100) > kBigFeatureThreshold;
    m_BigTearDropData.bCenterDotted = GenRandInt(0, 100) > kBigFeatureThreshold;
    m_BigTearDropData.bOutlineDotted = GenRandInt(0, 100) > kBigFeatureThreshold;
    m_BigTearDropData.eRibsType = RT_UPWARD_RIBS;

    // The small drops show one feature each.
    m_SmallTearDropData = CTearDropData{};
    // Relies on the reset just above: the loop can come round again, and without it the features
    // of a rejected round would add up.
    switch (GenRandInt(1, 5)) {
      case 1: m_SmallTearDropData.eRibsType = RT_HORIZONTAL_RIBS; break;
      case 2: m_SmallTearDropData.bShapeOutlined = true; break;
      case 3: m_SmallTearDropData.bCenterLined = true; break;
      case 4: m_SmallTearDropData.bCenterDotted = true; break;
      default: m_SmallTearDropData.bOutlineDotted = true; break;
    }

    CTeskLay scratch;
    LayOut(&scratch);
    // Nonzero counts do not settle this, since what a drop adds depends on its drawing flags;
    // hence the count of primitives.
    if (scratch.GetNumPrims() > 0) break;
  }
}

void CComplexPaiselyLay::AddDrops(CTeskLay* form, int nx, int ny, double size, double sizeVar,
                                  const CTearDropData& data) {
  if (nx * ny == 0) return;
  const CRectGrid grid(static_cast<unsigned>(nx), static_cast<unsigned>(ny), g_LayoutMin, g_LayoutMax);
  for (unsigned i = 0; i < grid.GetNumXTiles(); ++i) {
    for (unsigned j = 0; j < grid.GetNumYTiles(); ++j) {
      if (!grid.IsEvenTile(static_cast<int>(i), static_cast<int>(j))) continue;
      // Drawn after the tile test, so skipped tiles use up no size draw. The size is not scaled to
      // the tile, so large drops can overlap.
      const double s = DoRandomVarition(size, sizeVar);
      const CVec c = grid.GetTileCentre(i, j);
      const CVec half(s / 2, s / 2, 0.0);
      CTeskLay drop;
      data.DrawIntoLayout(drop, c - half, c + half);
      form->AppendPrimitives(drop);
    }
  }
}

bool CComplexPaiselyLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  AddDrops(form, m_iBigXObjects, m_iBigYObjects, m_BigSize, m_BigSizeVar, m_BigTearDropData);
  AddDrops(form, m_iSmallXObjects, m_iSmallYObjects, m_SmallSize, m_SmallSizeVar, m_SmallTearDropData);
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CComplexPaiselyLay)
