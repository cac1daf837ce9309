/*
 * Places a randomly picked catalogue shape at each point of a lattice, with its own width, height
 * and turn. Randomize sets the parameters, and LayOut first builds the whole lattice and then
 * visits its points in index order. Unlike a layout with its own list of names, it draws straight
 * from the catalogue by index.
 */
#include "generators/layouts/GriddedShapesLay.h"

#include <memory>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/GenUtils.h"
#include "model/ShapeCatalog.h"
#include "model/TeskLay.h"
#include "render/GrafArray.h"

void CAsGriddedShapesLay::Randomize() {
  NextRandom();
  m_iNumX = GenRandInt(kNumRange);
  m_iNumY = GenRandInt(kNumRange);
  m_LaySize = GenRandDouble(kLaySizeRange);
  m_LaySizeWobble = GenRandDouble(kLaySizeWobbleRange);
  m_LayAngle = GenRandDouble(kLayAngleRange);
  m_LayAngleWobble = GenRandDouble(kLayAngleWobbleRange);
  m_eGridType = GenCoinFlip() ? kGrid : kDiamond;
}

bool CAsGriddedShapesLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned nx = static_cast<unsigned>(m_iNumX);
  const unsigned ny = static_cast<unsigned>(m_iNumY);
  // Every grid type except kGrid passes true here. The lattice is owned by this call and freed on
  // return, so the form must get finished shapes and no reference to the points.
  const std::unique_ptr<CGrafArray> positions = NewLayoutLattice(m_eGridType != kGrid, nx, ny, 0.0);
  const int numShapes = static_cast<int>(g_ShapeCatalog.GetNumShapes());
  for (unsigned i = 0; i < positions->GetNumPoints(); ++i) {
    const int k = GenRandInt(0, numShapes - 1);
    const CShape* shape = g_ShapeCatalog.Get(static_cast<unsigned>(k));
    // A null entry leaves its point empty and skips the size and angle draws too, so the draws of
    // all later points move up.
    if (shape != nullptr) {
      CShape copy = CShape::CShapeCopy(*shape);
      const double sx = DoRandomVarition(m_LaySize, m_LaySizeWobble);
      // A second draw from the same base size stretches the shape: the height varies independently
      // of the width.
      const double sy = DoRandomVarition(m_LaySize, m_LaySizeWobble);
      // The angle is already in radians, so it goes to the matrix without conversion.
      const double angle = RandomAngleVariation(m_LayAngle, m_LayAngleWobble);
      CMatrix m;
      m.SetScaleRotateTranslate(CVec(sx, sy, 0.0), angle, positions->GetPointAtIndex(i));
      copy.Transform(m);
      form->AddShape(copy);
    }
    if (g_bAbort) break;
  }
  // Also reached after an abort, with the shapes placed so far left in the form.
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsGriddedShapesLay)
