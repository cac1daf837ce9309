/*
 * Covers forms with polygon blotches in random palette colours. Each callback only works out
 * centres and turns, and DrawTipsyBlotch paints the blotch. Lines carry a row of blotches,
 * outlines go to the line callback edge by edge, closed shapes are filled from a grid of points,
 * and ellipses choose a layout by their size against the blotch. The outline and fill callbacks
 * consult the out/fill setting and return early when it excludes them.
 */
#include "generators/interps/KlayBlotchInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/GenUtils.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GrafArray.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CAsKlayBlotchInt::CAsKlayBlotchInt() {
  m_NamedCols.AddPartNames({"Blotch 1", "Blotch 2", "Blotch 3", "Blotch 4", "Blotch 5"});
}

void CAsKlayBlotchInt::Randomize() {
  NextRandom();
  m_iNumBlotchesPerShape = static_cast<unsigned>(GenRandInt(1, 250));
  // One side gives uneven blotches, with the largest side count drawn from the smallest upwards so
  // that the range is never reversed. The other gives regular polygons: equal side counts and a
  // regularity of 1, which leaves no variation.
  if (GenCoinFlip()) {
    m_IntMinSides = static_cast<unsigned>(GenRandInt(3, 12));
    m_IntMaxSides = static_cast<unsigned>(GenRandInt(static_cast<int>(m_IntMinSides), 12));
    m_Regularity = GenRandDouble(0, 1);
  } else {
    m_IntMinSides = static_cast<unsigned>(GenRandInt(3, 12));
    m_IntMaxSides = m_IntMinSides;
    m_Regularity = 1;
  }
  m_BlotchSize = GenRandDouble(0.01, 0.1);
  m_LineThickness = GenRandDouble(0.001, 0.0105);
  m_OutFill = GetRandomVisibleOutFill();
  const int r = GenRandInt(0, 2);
  m_AngOrient = r == 1 ? AO_FIXED : r == 2 ? AO_RANDOM : AO_FOLLOWS_FORM;
  // Drawn whichever orientation was chosen, so the number of draws does not depend on it. The
  // value is in degrees and is converted in BlotchTurn.
  m_IntDegsFixedAngle = GenRandIntAlt(-180, 180);
  m_bOutlined = GenCoinFlip();
  m_bRadial = GenCoinFlip();
}

namespace {

// Whether blotches of this size are drawn at all.
bool DrawsBlotches(const CAsKlayBlotchInt& gen) {
  // Rows and rings divide by the blotch size, so this test must come before those divisions.
  return gen.GetBlotchSize() >= CAsKlayBlotchInt::kMinDrawnBlotchSize;
}

// The turn of one blotch for the form angle: a draw when it is random.
double BlotchTurn(const CAsKlayBlotchInt& gen, double formAngle) {
  return GetAngle(gen.GetAngOrient(), formAngle, GenDegToRad(gen.GetIntDegsFixedAngle()));
}

// One blotch about p turned by a: its corners at varied distances, filled
// (and outlined) in random palette colours, then its spokes.
template <class Args>
void DrawTipsyBlotch(const Args& a, const CVec& p, double turn) {
  const CAsKlayBlotchInt& gen = a.gen;
  const int n = GenRandInt(static_cast<int>(gen.GetIntMinSides()), static_cast<int>(gen.GetIntMaxSides()));
  const double radius = gen.GetBlotchSize() / 2;
  // Regularity 1 gives variation 0, so the corners lie on a circle; regularity 0.7 gives a
  // variation of 0.3.
  const double variation = 1 - gen.GetRegularity();
  CShape blotch;
  for (int i = 0; i < n; ++i) {
    const double r = DoRandomVarition(radius, variation);
    // Only the distance of a corner varies. The directions stay evenly spaced, 90 degrees apart
    // for four corners, and the turn shifts them together.
    const double u = i * g_TwoPi / n + turn;
    blotch.AddPoint(p.x + r * std::cos(u), p.y + r * std::sin(u));
    if (g_bAbort) break;
  }
  const CColor fill = a.palette.ChooseRandomColor();
  if (gen.GetOutlined()) {
    const CColor outline = a.palette.ChooseRandomColor();
    // The corners are already placed about p, so the shape's own matrix is the identity.
    GO_FillAndOutlineVertList(a.dest, blotch, g_IdentityMatrix, fill, outline, gen.GetLineThickness(), a.matrix);
  } else {
    GO_FillVertList(a.dest, blotch, g_IdentityMatrix, fill, a.matrix);
  }
  if (gen.GetRadial()) {
    // The spokes come after the fill so that they show on top. They reuse the stored corners,
    // because working them out again would draw new distances and miss the polygon.
    for (unsigned j = 0; j < blotch.GetNumPoints(); ++j) {
      const CColor colour = a.palette.ChooseRandomColor();
      GO_Line(a.dest, p, blotch.GetPointAtIndex(j), colour, gen.GetLineThickness(), a.matrix);
      if (g_bAbort) break;
    }
  }
}

}  // namespace

ZX_DRAW_CALLBACK(CAsKlayBlotchIntLiner, CAsKlayBlotchInt, CGLine, "Bad pointer in CAsKlayBlotchIntLiner()") {
  if (!DrawsBlotches(a.gen)) return;
  // The nearest whole number of blotch sizes, halves up; at least one.
  const double count = std::trunc(a.prim.GetLength() / a.gen.GetBlotchSize() + 0.5);
  // A length of 0.52 with blotches of 0.1 gives 5; a length of 0.04 gives 0, which becomes 1. The
  // limit is applied before the cast, since a double too large for an unsigned has no defined
  // conversion.
  unsigned n = 1;
  if (count > 1) n = count < 1e6 ? static_cast<unsigned>(count) : 1000000u;
  const double formAngle = a.prim.GetAngle();
  // A lone blotch belongs in the middle; the loop below would put it on the start.
  if (n == 1) {
    const double turn = BlotchTurn(a.gen, formAngle);
    DrawTipsyBlotch(a, a.prim.GetMidpoint(), turn);
    return;
  }
  // The first blotch on the start, none on the end, so that the edges of a
  // closed outline share no blotch.
  for (unsigned i = 0; i < n; ++i) {
    // With five blotches the positions are 0, 0.2, 0.4, 0.6 and 0.8.
    const CVec p = a.prim.GetPointAtTee(static_cast<double>(i) / n, "Klay Blotch Center");
    const double turn = BlotchTurn(a.gen, formAngle);
    DrawTipsyBlotch(a, p, turn);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsKlayBlotchIntOutliner, CAsKlayBlotchInt, CVertList, "Bad pointer in CAsKlayBlotchIntOutliner()") {
  // This test and its counterpart in the fill callback each shut out one setting; any other value
  // lets both run.
  if (a.gen.GetOutFill() == OF_FILLED) return;
  DrawOutlineEdges(a, CAsKlayBlotchIntLinerChecked);
}

ZX_DRAW_CALLBACK(CAsKlayBlotchIntFiller, CAsKlayBlotchInt, CVertList, "Bad pointer in CAsKlayBlotchIntFiller()") {
  if (a.gen.GetOutFill() == OF_OUTLINED) return;
  if (!DrawsBlotches(a.gen)) return;
  // The corner variation, 1 minus the regularity, is also passed to the grid. A null grid means
  // that no blotches are drawn.
  const auto grid = CreateDiamondGrafArray(&a.prim, a.gen.GetBlotchSize() / 2, 0, 1 - a.gen.GetRegularity(),
                                           static_cast<int>(a.gen.GetNumBlotchesPerShape()));
  if (!grid) return;
  for (unsigned i = 0; i < grid->GetNumPoints(); ++i) {
    // A place inside a shape has no direction of its own, so the form angle is 0.
    const double turn = BlotchTurn(a.gen, 0);
    DrawTipsyBlotch(a, grid->GetPointAtIndex(i), turn);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsKlayBlotchIntPointer, CAsKlayBlotchInt, CGPoint, "Bad pointer in CAsKlayBlotchIntPointer()") {
  const double turn = BlotchTurn(a.gen, 0);
  DrawTipsyBlotch(a, a.prim.GetPos(), turn);
}

ZX_DRAW_CALLBACK(CAsKlayBlotchIntCircler, CAsKlayBlotchInt, CGEllipse, "Bad pointer in CAsKlayBlotchIntCircler()") {
  const CAsKlayBlotchInt& gen = a.gen;
  const double size = gen.GetBlotchSize();
  const double radius = size / 2;
  const CVec m = a.prim.GetCentre();
  const double rx = a.prim.GetXRadius();
  const double ry = a.prim.GetYRadius();
  // Both radii must be small for the simple layouts. With a blotch radius of 0.05, a circle of
  // radius 0.04 gets one blotch, one of 0.15 gets five, and one of 0.25 goes on to the ring.
  if (radius > rx && radius > ry) {
    const double turn = BlotchTurn(gen, 0);
    DrawTipsyBlotch(a, m, turn);
    return;
  }
  if (4 * radius > rx && 4 * radius > ry) {
    struct Place {
      CVec p;
      double formAngle;
    };
    const Place places[] = {{CVec(m.x, m.y + ry, 0), -1.570796326795},
                            {CVec(m.x, m.y - ry, 0), 3.14159265359},
                            {CVec(m.x - rx, m.y, 0), 1.570796326795},
                            {CVec(m.x + rx, m.y, 0), 0},
                            {m, 0}};
    // The centre is last in the list, so its blotch lies over the four outer ones.
    for (const Place& place : places) {
      const double turn = BlotchTurn(gen, place.formAngle);
      DrawTipsyBlotch(a, place.p, turn);
    }
    return;
  }
  if (!DrawsBlotches(gen)) return;
  // A ring from half to the full circumference in blotch sizes, by the
  // filling density.
  const double around = 2 * 3.14159265359 * (rx + ry) / 2;
  const double whole = std::trunc(around / size);
  // The blotch setting scales the ring from half to full: for radii of 0.3 and a size of 0.1, 18
  // blotches fit; a setting of 250 keeps 18, and 125 gives 18 * 0.75 = 13.5, cut to 13.
  const double count = std::trunc(whole * (gen.GetNumBlotchesPerShape() / 250.0 / 2 + 0.5));
  // Written as a negated test so that a count that is not a number also ends here.
  if (!(count >= 1)) return;
  const unsigned n = count < 1e6 ? static_cast<unsigned>(count) : 1000000u;
  for (unsigned i = 0; i < n; ++i) {
    // The same angle places the blotch and serves as its form angle, so a blotch that follows the
    // form turns as the ring goes round.
    const double u = i * g_TwoPi / n;
    const CVec p(m.x + rx * std::cos(u), m.y + ry * std::sin(u), 0);
    const double turn = BlotchTurn(gen, u);
    DrawTipsyBlotch(a, p, turn);
  }
}

// The ellipse callback does not read the out/fill setting, so ellipses are drawn the same way
// under each of its values.
const DrawCallbacks CAsKlayBlotchInt::kCallbacks{
    .outliner = CAsKlayBlotchIntOutliner, .filler = CAsKlayBlotchIntFiller, .liner = CAsKlayBlotchIntLiner,
    .pointer = CAsKlayBlotchIntPointer, .ellipser = CAsKlayBlotchIntCircler};

ZX_DEFINE_INTERP_MAKER(CAsKlayBlotchInt)
