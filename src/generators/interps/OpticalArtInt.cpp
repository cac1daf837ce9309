/*
 * Draws one gradient-filled diamond at each grid tile that the form's field reaches, with the
 * field strength f setting its size and turn. The overaller reads the settings once, builds the
 * field from all the primitives, then makes a shape and a brush for each tile.
 */
#include "generators/interps/OpticalArtInt.h"

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/interps/FormField.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/Grid.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

COpticalArtInt::COpticalArtInt() { m_NamedCols.AddPartNames({"Top Color", "Bottom Color", "Outline Color"}); }

void COpticalArtInt::Randomize() {
  NextRandom();
  m_iNumOpXTiles = static_cast<unsigned>(GenRandInt(10, 20));
  m_iNumOpYTiles = static_cast<unsigned>(GenRandInt(10, 20));
  m_OpPolySize = GenRandDouble(0.01, 0.1);
  m_OpForce = GenRandDouble(0, 0.5);
  m_OpPolyAngle = GenRandDouble(-180, 180);
  m_OpAngleForce = GenRandDouble(0, 1);
  // About half the random settings have no outline, since a width of 0 selects the plain brush in
  // the overaller.
  if (GenCoinFlip()) {
    m_OpLineWidth = GenRandDouble(0, 0.005);
  } else {
    m_OpLineWidth = 0;
  }
  m_OpInfluenceDist = GenRandDouble(0.001, 0.1);
}

ZX_DRAW_FORM_CALLBACK(COpticalArtIntOveraller, COpticalArtInt, "Bad pointer in COpticalArtIntOveraller()") {
  const COpticalArtInt& gen = a.gen;
  const CRectGrid grid(gen.GetNumOpXTiles(), gen.GetNumOpYTiles(), g_LayoutMin, g_LayoutMax);
  const double reach = COpticalArtInt::kFieldReach;
  const double angleForce = gen.GetOpAngleForce();
  const double baseAngle = GenDegToRad(gen.GetOpPolyAngle());
  const double force = gen.GetOpForce();
  const double polySize = gen.GetOpPolySize();
  const double lineWidth = gen.GetOpLineWidth();
  const CFormField field(a.prims, grid, reach);
  field.ForEachReachedTile(reach, [&](unsigned i, unsigned j, double f) {
    // The base angle is converted from degrees, but the force adds radians: f = 1 with a force of
    // 1 turns the diamond by 1 radian, about 57 degrees.
    const double angle = f * angleForce + baseAngle;
    // The force is a share of the base size: 0.1 with a force of 0.5 grows to 0.15 at f = 1 and
    // stays near 0.1 where the field is weak.
    const double size = polySize + f * polySize * force;
    const CShape diamond = CShape::CShapeRegularPolygon(g_ZeroVec, 0.5, 4, 0);
    const CColor c1 = a.palette.GetIndexedColor(COpticalArtInt::kTopCol);
    const CColor c2 = a.palette.GetIndexedColor(COpticalArtInt::kBottomCol);
    const CColor c3 = a.palette.GetIndexedColor(COpticalArtInt::kOutlineCol);
    CGradientRect brush;
    brush.m_bHorizontal = 0;
    // Negative widths, which a preset may give, take the same path as 0 and leave the outline
    // fields unset.
    if (lineWidth > 0) {
      brush.m_iStyle = 1;
      brush.m_OutlineWidth = lineWidth;
      brush.m_OutlineColor = c3;
    } else {
      brush.m_iStyle = 0;
    }
    brush.m_Color1 = c1;
    brush.m_Color2 = c2;
    DSSAT(a.dest, &diamond, g_ZeroVec, CVec(size, size, 0), angle, grid.GetTileCentre(i, j), &brush, a.matrix);
  });
}

const DrawCallbacks COpticalArtInt::kCallbacks{.overaller = COpticalArtIntOveraller};

ZX_DEFINE_INTERP_MAKER(COpticalArtInt)
