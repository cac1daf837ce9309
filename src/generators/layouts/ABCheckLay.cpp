/*
 * Fills a grid with two kinds of item in alternate tiles. Randomize picks the kinds, the tile
 * counts, the sizes and the angles. LayOut scales the tile size once for each kind, then walks the
 * tiles and hands each centre to AddItem, which adds the points, lines, ellipse or polygon to the
 * form. Sizes are multiples of a tile, so a size above 1 can reach into the neighbouring tiles.
 */
#include "generators/layouts/ABCheckLay.h"

#include "foundation/Constants.h"
#include "foundation/Vec.h"
#include "model/TeskLay.h"
#include "render/GLine.h"
#include "render/Grid.h"
#include "render/Shape.h"

void CABCheckLay::Randomize() {
  NextRandom();
  m_eAShape = static_cast<ABShape>(GenRandInt(AB_POINT, AB_SQUARE));
  // Draws again until B differs from A; a preset may still name one kind for both.
  do {
    m_eBShape = static_cast<ABShape>(GenRandInt(AB_POINT, AB_SQUARE));
  } while (m_eBShape == m_eAShape);
  // Odd counts are drawn again, leaving 2, 4, 6 or 8 tiles each way and as many A tiles as B
  // tiles.
  do {
    m_iNumXTiles = GenRandInt(kNumTilesRange);
  } while (m_iNumXTiles % 2 != 0);
  do {
    m_iNumYTiles = GenRandInt(kNumTilesRange);
  } while (m_iNumYTiles % 2 != 0);
  // From a fifth to a half of the largest size.
  m_ASize = GenRandDouble(kSizeRange.max / 5, kSizeRange.max / 2);
  m_BSize = GenRandDouble(kSizeRange.max / 5, kSizeRange.max / 2);
  int k = GenRandInt(0, 3);
  switch (k) {
    case 1:
      m_ADegsAngle = 0.0;
      m_BDegsAngle = GenRandDouble(0.0, 360.0);
      break;
    case 2:
      m_ADegsAngle = GenRandDouble(0.0, 360.0);
      m_BDegsAngle = 0.0;
      break;
    case 3:
      m_ADegsAngle = 45.0;
      m_BDegsAngle = 45.0;
      break;
    default:
      m_ADegsAngle = 0.0;
      m_BDegsAngle = 0.0;
      break;
  }
}

// The angle turns lines and squares about the centre; points and ellipses ignore it. A kind
// without a case, such as AB_NOTHING, adds nothing.
void CABCheckLay::AddItem(CTeskLay* form, ABShape kind, const CVec& c, const CVec& size, double degs) {
  const double angle = GenDegToRad(degs);
  const double sx = size.x;
  const double sy = size.y;
  switch (kind) {
    case AB_POINT:
      form->AddPointVec(c);
      break;
    case AB_VERTICAL_LINES:
      // The middle line comes last: a width of 0.3 gives offsets of -0.1, 0.1 and 0.
      for (double x : {c.x - sx / 3, c.x + sx / 3, c.x}) {
        CGLine line(CVec(x, c.y - sy / 2, 0.0), CVec(x, c.y + sy / 2, 0.0));
        line.RotateAbout(c, angle);
        form->AddLine(line);
      }
      break;
    case AB_HORIZONTAL_LINES:
      for (double y : {c.y - sy / 3, c.y + sy / 3, c.y}) {
        CGLine line(CVec(c.x - sx / 2, y, 0.0), CVec(c.x + sx / 2, y, 0.0));
        line.RotateAbout(c, angle);
        form->AddLine(line);
      }
      break;
    case AB_CIRCLE:
      form->AddEllipseVec(c, sx / 3, sy / 3);
      break;
    case AB_SQUARE:
      // A quarter turn more puts the sides parallel to the axes at angle 0.
      form->AddShape(CShape::CShapeRegularPolygon(c, sx / 2, 4, angle + g_QuarterPi));
      break;
    default:
      break;
  }
}

bool CABCheckLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const CRectGrid grid(static_cast<unsigned>(m_iNumXTiles), static_cast<unsigned>(m_iNumYTiles), g_LayoutMin,
                       g_LayoutMax);
  const CVec aSize = grid.GetTileSize() * m_ASize;
  const CVec bSize = grid.GetTileSize() * m_BSize;
  for (int ix = 0; ix < m_iNumXTiles; ++ix) {
    for (int iy = 0; iy < m_iNumYTiles; ++iy) {
      const CVec c = grid.GetTileCentre(static_cast<unsigned>(ix), static_cast<unsigned>(iy));
      // Tile (0, 0) has an even sum and holds B; (0, 1) and (1, 0) hold A.
      if ((ix + iy) % 2 != 0) {
        AddItem(form, m_eAShape, c, aSize, m_ADegsAngle);
      } else {
        AddItem(form, m_eBShape, c, bSize, m_BDegsAngle);
      }
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CABCheckLay)
