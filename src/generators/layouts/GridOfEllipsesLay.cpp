/*
 * Covers the layout square with one ellipse polygon per tile, sized as a share of that tile, so a
 * finer grid gives smaller ellipses. Randomize only picks the settings; LayOut makes the separate
 * draws for each ellipse.
 */
#include "generators/layouts/GridOfEllipsesLay.h"

#include <algorithm>

#include "foundation/Constants.h"
#include "foundation/Vec.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/Grid.h"
#include "render/Shape.h"

void CAsGridofEllsLay::Randomize() {
  NextRandom();
  m_iXSpaces = GenRandInt(kSpacesRange);
  m_iYSpaces = GenRandInt(kSpacesRange);
  m_xRadiusPcent = GenRandDouble(kRadiusPcentRange);
  m_yRadiusPcent = GenRandDouble(kRadiusPcentRange);
  m_LayRadiusVar = GenRandDouble(kLayRadiusVarRange);
  m_LayDegsAngle = GenRandDouble(kLayDegsAngleRange);
  m_LayDegsAngleVar = GenRandDouble(kLayDegsAngleVarRange);
}

bool CAsGridofEllsLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const CRectGrid grid(static_cast<unsigned>(m_iXSpaces), static_cast<unsigned>(m_iYSpaces), g_LayoutMin,
                       g_LayoutMax);
  const CVec tile = grid.GetTileSize();
  for (unsigned ix = 0; ix < grid.GetNumXTiles(); ++ix) {
    for (unsigned iy = 0; iy < grid.GetNumYTiles(); ++iy) {
      // On a tile 0.25 wide, 40 percent gives 0.1 before variation. The two axes are varied by
      // separate calls, so equal percentages on square tiles need not give circles.
      const double rx = tile.x * GenRandFactor(m_xRadiusPcent / 100, m_LayRadiusVar);
      const double ry = tile.y * GenRandFactor(m_yRadiusPcent / 100, m_LayRadiusVar);
      const double degs = GenRandFactor(m_LayDegsAngle, m_LayDegsAngleVar);
      const double angle = GenDegToRad(degs);
      // Twenty outline points, and more for ellipses larger than the picture.
      const unsigned n = static_cast<unsigned>(std::max(rx, ry) / 100 * 80 + 20);
      // The count is cut to a whole number: a larger radius of 0.25 gives 20.2, so 20 points.
      auto points = std::make_unique<double[][2]>(n);
      MakeEllipsePoints(points.get(), n, grid.GetTileCentre(ix, iy), rx, ry, angle);
      form->AddShape(CShape::CShapeFromVex(points.get(), n, nullptr));
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsGridofEllsLay)
