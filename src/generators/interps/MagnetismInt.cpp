/*
 * Lets one field strength f, worked out for each grid tile the form reaches, set the colour, angle
 * and length of that tile's stroke together. Randomize picks the grid, strengths and reach but
 * leaves the line width as it was. The overaller reads every setting before the loop, so the work
 * for a tile is only blending, rotating and one GO_Line call.
 */
#include "generators/interps/MagnetismInt.h"

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/interps/FormField.h"
#include "render/Color.h"
#include "render/GraphicsOutput.h"
#include "render/Grid.h"
#include "render/TolvanePalette.h"

CAsMagnetismInt::CAsMagnetismInt() { m_NamedCols.AddPartNames({"Col1", "Col2", "Col3", "Col4"}); }

void CAsMagnetismInt::Randomize() {
  NextRandom();
  m_iXDivs = static_cast<unsigned>(GenRandInt(32, 60));
  m_iYDivs = static_cast<unsigned>(GenRandInt(32, 60));
  m_AngleStrength = GenRandDouble(-1, 1);
  m_SizeStrength = GenRandDouble(0, 1);
  m_InfluenceDist = GenRandDouble(0.01, 0.2);
}

ZX_DRAW_FORM_CALLBACK(CAsMagnetismIntOveraller, CAsMagnetismInt, "Bad pointer in CAsMagnetismIntOveraller()") {
  const CAsMagnetismInt& gen = a.gen;
  const CRectGrid grid(gen.GetXDivs(), gen.GetYDivs(), g_LayoutMin, g_LayoutMax);
  const double reach = gen.GetInfluenceDist();
  const double turn = gen.GetAngleStrength() * 3.14159265359;
  const double length = gen.GetSizeStrength() * grid.GetTileDiagonal();
  const double width = gen.GetLineWidthPcent() / 100;
  // The ramp from the weakest field to the strongest, once per call.
  const CColor c1 = a.palette.GetIndexedColor(1);
  const CColor c2 = a.palette.GetIndexedColor(2);
  const CColor c3 = a.palette.GetIndexedColor(3);
  const CColor c4 = a.palette.GetIndexedColor(4);
  const CFormField field(a.prims, grid, reach);
  field.ForEachReachedTile(reach, [&](unsigned i, unsigned j, double f) {
    CColor colour;
    // Each third of f runs its own blend from 0 to 1: f = 0.5 gives 3 * (0.5 - 0.333333), about
    // 0.5, halfway between c2 and c3.
    if (f < 0.3333) {
      colour = BlendColors(c1, c2, 3 * f);
    } else if (f < 0.666667) {
      colour = BlendColors(c2, c3, 3 * (f - 0.333333));
    } else {
      colour = BlendColors(c3, c4, 3 * (f - 0.666667));
    }
    const CVec p = grid.GetTileCentre(i, j);
    const double angle = f * turn;
    const double h = f * length;
    // The ends lie h either side of the origin, so the stroke is 2 * h long: f = 0.5 at size
    // strength 1 gives one tile diagonal. Rotating before p is added turns the stroke about its
    // own middle.
    CVec end1(h, 0, 0);
    CVec end2(-h, 0, 0);
    end1.Rotate(angle);
    end2.Rotate(angle);
    GO_Line(a.dest, p + end1, p + end2, colour, width, a.matrix);
  });
}

const DrawCallbacks CAsMagnetismInt::kCallbacks{.overaller = CAsMagnetismIntOveraller};

ZX_DEFINE_INTERP_MAKER(CAsMagnetismInt)
