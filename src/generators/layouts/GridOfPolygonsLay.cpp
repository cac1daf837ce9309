/*
 * Places equal regular polygons at cell centres of a unit square around the origin, with the grid
 * type deciding which cells are filled.
 */
#include "generators/layouts/GridOfPolygonsLay.h"

#include "foundation/Vec.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

void CAsLayGOP::Randomize() {
  NextRandom();
  m_iNumXShapes = GenRandInt(kNumShapesRange);
  m_iNumYShapes = GenRandInt(kNumShapesRange);
  m_iNumSides = GenRandInt(kNumSidesRange);
  m_LayRadius = GenRandDouble(kLayRadiusRange);
  m_LayAngle = GenRandDouble(kLayAngleRange);
  m_eGridType = GenCoinFlip() ? 1 : 0;
}

bool CAsLayGOP::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const int nx = m_iNumXShapes;
  const int ny = m_iNumYShapes;
  // A single cell always gets its polygon, whatever the grid type.
  const bool everyCell = nx * ny < 2 || m_eGridType != 0;
  for (int i = 0; i < nx; ++i) {
    const double x = (i + 0.5) / nx - 0.5;
    int parity = i & 1;
    for (int j = 0; j < ny; ++j) {
      // Raised before the test, so check mode skips cell (0, 0) and fills those where i + j is
      // odd: a 2 x 2 grid gets (0, 1) and (1, 0), a 3 x 3 grid four polygons.
      ++parity;
      if (!everyCell && (parity & 1) != 0) continue;
      const double y = (j + 0.5) / ny - 0.5;
      form->AddShape(CShape::CShapeRegularPolygon(CVec(x, y, 0.0), m_LayRadius, static_cast<unsigned>(m_iNumSides),
                                                  m_LayAngle));
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsLayGOP)
