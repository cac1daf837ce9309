/*
 * Walks a grid of cells and puts into each used cell a copy of a randomly picked catalogue shape,
 * scaled, turned and moved into place. The list of shape names is what the methods share: the
 * constructor, Randomize and SetShapeList fill it, falling back on StartShapeList, and LayOut
 * turns it into shape pointers before the first cell. Positions are worked out in a unit square
 * centred on the origin. The order of the random draws decides the drawing, so moving a draw
 * changes the results.
 */
#include "generators/layouts/GridOfShapesLay.h"

#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/GenUtils.h"
#include "model/ShapeCatalog.h"
#include "model/TeskLay.h"

namespace {

// The catalogue shape of the name, found without a message of its own.
const CShape* FindCatalogueShape(const char* name) {
  if (name == nullptr) return nullptr;
  for (unsigned i = 0; i < g_ShapeCatalog.GetNumShapes(); ++i) {
    const CShape* shape = g_ShapeCatalog.GetEntry(i).GetShape();
    // Case is ignored, and the first match in catalogue order wins. The pointer refers to the
    // catalogue's own shape, so callers copy the shape before changing it.
    if (shape != nullptr && EqualsNoCase(shape->GetName(), name)) return shape;
  }
  return nullptr;
}

}  // namespace

CGridOfShapesLay::CGridOfShapesLay() { StartShapeList(m_ShapeList); }

void CGridOfShapesLay::Randomize() {
  NextRandom();
  m_iNumXShapes = GenRandInt(kNumShapesRange);
  m_iNumYShapes = GenRandInt(kNumShapesRange);
  // The other branch stores exact zeros and makes no draws, so the number of draws Randomize makes
  // depends on each coin flip.
  if (GenCoinFlip()) {
    m_HPosVar = GenRandDouble(0.0, 0.15);
    m_VPosVar = GenRandDouble(0.0, 0.15);
  } else {
    m_HPosVar = 0.0;
    m_VPosVar = 0.0;
  }
  if (GenCoinFlip()) {
    m_Angle = GenRandDouble(kAngleRange);
    m_AngleVar = GenRandDouble(0.0, 1.0 / 3.0);
  } else {
    m_Angle = 0.0;
    m_AngleVar = 0.0;
  }
  // The largest size leaves room for the size variation.
  m_ShapeSize = GenRandDouble(0.02, kShapeSizeRange.max / 1.2);
  if (GenCoinFlip()) {
    m_ShapeSizeVar = GenRandDouble(0.0, 0.5);
  } else {
    m_ShapeSizeVar = 0.0;
  }
  m_eGridType = GenCoinFlip() ? kSquare : kChequer;
  // A catalogue too small for a random list keeps one shape of each
  // category, without a draw.
  if (g_ShapeCatalog.GetNumShapes() >= kRandomListSize) g_ShapeCatalog.RandomInitShapeList(m_ShapeList);
  // With 11 shapes the random list was not asked for and m_ShapeList still holds its earlier
  // names, so it is reset here. With 12 or more the reset happens only if the random list came
  // back empty.
  if (m_ShapeList.GetCount() == 0 || g_ShapeCatalog.GetNumShapes() < kRandomListSize) {
    StartShapeList(m_ShapeList);
  }
}

void CGridOfShapesLay::SetShapeList(const CSzArray& list) {
  if (list.GetCount() > 0) {
    m_ShapeList = list;
  } else {
    StartShapeList(m_ShapeList);
  }
}

void CGridOfShapesLay::StartShapeList(CSzArray& list) { g_ShapeCatalog.InitShapeListForConstructor(list); }

bool CGridOfShapesLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const int count = m_ShapeList.GetCount();
  // An empty list has to stop here, because the pick further down draws an index from 0 to count -
  // 1.
  if (count <= 0) {
    g_Logger.Log(1, "GetRandomShape failed");
    return false;
  }
  // Each name is looked up once: a name the catalogue does not hold leaves
  // the cells that pick it empty, with one message for the drawing.
  std::vector<const CShape*> shapes;
  shapes.reserve(static_cast<size_t>(count));
  // Entry k belongs to name k of m_ShapeList, and a name that was not found keeps its place as a
  // null. The one drawn index therefore serves both the shape and the name in the message.
  for (int k = 0; k < count; ++k) shapes.push_back(FindCatalogueShape(m_ShapeList.GetStringAt(static_cast<unsigned>(k))));
  bool reported = false;
  unsigned added = 0;

  const int nx = m_iNumXShapes;
  const int ny = m_iNumYShapes;
  // A 1 x 1 grid counts as square whatever its type: its only cell has odd parity, so chequer mode
  // would skip it and draw nothing.
  const bool everyCell = nx * ny < 2 || m_eGridType != kChequer;
  const double angle = GenDegToRad(m_Angle);
  for (int i = 0; i < nx; ++i) {
    int parity = i & 1;
    for (int j = 0; j < ny; ++j) {
      // Parity starts from the column's own and is raised before the test, so chequer mode draws
      // the cells where i + j is odd. In a 2 x 2 grid these are (0, 1) and (1, 0). Skipped cells
      // make no draws.
      ++parity;
      if (!everyCell && (parity & 1) != 0) continue;
      // The variation acts on the position within 0..1, before the shift that centres the grid.
      // With ten columns and no variation, the first centre is 0.05 - 0.5 = -0.45 and the last
      // 0.45.
      const double x = DoRandomVarition((i + 0.5) / nx, m_HPosVar) - 0.5;
      const double y = DoRandomVarition((j + 0.5) / ny, m_VPosVar) - 0.5;
      const int k = GenRandInt(0, count - 1);
      const double s = DoRandomVarition(m_ShapeSize, m_ShapeSizeVar);
      const double a = RandomAngleVariation(angle, m_AngleVar);
      const CShape* shape = shapes[static_cast<size_t>(k)];
      // The test comes after all the cell's draws, so a missing shape leaves its cell empty
      // without shifting the draws of the cells that follow.
      if (shape == nullptr) {
        if (!reported) {
          g_Logger.Log(1, "Grid of Shapes: the shape catalogue holds no shape called:\n%s",
                       m_ShapeList.GetStringAt(static_cast<unsigned>(k)));
          reported = true;
        }
      } else {
        CShape copy = CShape::CShapeCopy(*shape);
        CMatrix m;
        m.SetScaleRotateTranslate(CVec(s, s, 0.0), a, CVec(x, y, 0.0));
        copy.Transform(m);
        form->AddShape(copy);
        ++added;
      }
      // An abort is noticed after each used cell. Shapes already added stay in the form, and they
      // count as success.
      if (g_bAbort) return added > 0;
    }
  }
  // False when every used cell picked a name the catalogue does not hold.
  return added > 0;
}

ZX_DEFINE_LAYOUT_MAKER(CGridOfShapesLay)
