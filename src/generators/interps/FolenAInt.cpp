/*
 * Draws closed shapes as rough-edged bodies strewn with flowers, lines as jagged branches with
 * flowers along them, and points as single flowers. DrawFolenFlower is the shared end of these
 * paths and takes its petal from the shape catalogue. If the petal is not there, bodies and
 * branches are still drawn but carry no flowers. Ellipses are turned into outlines and go through
 * the Filler, which paints the body and its outline together.
 */
#include "generators/interps/FolenAInt.h"

#include <cmath>
#include <cstdlib>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/ShapeCatalog.h"
#include "render/Brushes.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/GrafArray.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CAsFolenAInt::CAsFolenAInt() {
  m_NamedCols.AddPartNames({"Shape Body 1", "Shape Body 2", "Flower Center", "Flower Petal", "Petal Outline",
                            "Shape Outline", "Branch Center", "Branch Edge"});
}

void CAsFolenAInt::Randomize() {
  NextRandom();
  m_iNumPetals = static_cast<unsigned>(GenRandInt(3, 7));
  m_IntVariability = GenRandDouble(0, 0.33);
  m_BranchWidth = GenRandDouble(0, 0.02);
  // The lower half of the diameter's range.
  m_IntFlowerDiameter = GenRandDouble(0.015, 0.045);
  m_iNumFlowersPerShape = static_cast<unsigned>(GenRandInt(16, 100));
  // True for 80 of the 101 values from 0 to 100, so about four in five generators are outlined.
  m_bOutlined = GenRandInt(0, 100) > 20;
  // The upper half of the widths' range.
  m_ShapeOutlineWidth = GenRandDouble(0.003, 0.005);
  m_PetalOutlineWidth = GenRandDouble(0.003, 0.005);
}

void DrawFolenFlower(CGrafDest* dest, const CVec& p, CTolvanePalette& palette, const CMatrix& device,
                     const CAsFolenAInt& gen) {
  const double d = gen.GetIntFlowerDiameter();
  const unsigned n = gen.GetNumPetals();
  // One turn serves the whole flower, petals and centre alike. It is drawn before the catalogue
  // lookup, so a missing petal does not change how many random numbers a flower uses.
  const double turn = GenRandDouble(-3.14159265359, 3.14159265359);
  const CShape* petal = g_ShapeCatalog.GetShapePtrFromCategoryAndName("PETALS", "FOLENA");
  if (petal == nullptr) {
    g_Logger.Log(1, "Could not find FOLEN leaves shape");
    return;
  }
  CSolidBrush brush;
  brush.m_iStyle = 0;
  brush.m_Color1 = palette.GetIndexedColor(CAsFolenAInt::kFlowerPetalCol);
  brush.m_OutlineColor = palette.GetIndexedColor(CAsFolenAInt::kPetalOutlineCol);
  // The petal's point (-0.5, 0) sits on the centre, so the petals radiate.
  const CVec origin(-0.5, 0, 0);
  const CVec scale(d / 2, d / 2, 0);
  // The brush is captured by reference, so the second call sees the style and width changed in
  // between.
  auto drawPetals = [&] {
    for (unsigned i = 0; i < n && !g_bAbort; ++i) {
      // The product is taken in floating point before the division, so no angle is lost to
      // truncation: with 5 petals, i equal to 2 gives 144 degrees plus the turn.
      DSSAT(dest, petal, origin, scale, i * g_TwoPi / n + turn, p, &brush, device);
    }
  };
  drawPetals();
  // The outline run waits until the first run has painted all the petals, so a neighbour's fill
  // cannot hide an outline.
  if (gen.GetOutlined()) {
    brush.m_OutlineWidth = gen.GetPetalOutlineWidth();
    brush.m_iStyle = 2;
    drawPetals();
  }
  // The centre is a polygon with as many corners as there are petals, painted last so that it
  // covers the spot where the petal points meet.
  const CShape centre = CShape::CShapeRegularPolygon(p, d / 4, n, turn);
  const CColor colour = palette.GetIndexedColor(CAsFolenAInt::kFlowerCenterCol);
  GO_FillVertList(dest, centre, g_IdentityMatrix, colour, device);
}

ZX_DRAW_CALLBACK(CAsFolenAIntFiller, CAsFolenAInt, CVertList, "Bad pointer in CAsFolenAIntFiller()") {
  const CAsFolenAInt& g = a.gen;
  // The body: every edge broken at its midpoint, shifted by up to a fifth of
  // the edge's run in x and in y.
  CShape body;
  const unsigned n = a.prim.GetNumPoints();
  for (unsigned i = 0; i < n; ++i) {
    // Tested before each pair of points is added, so the body can pass the limit by at most one
    // point. Stopping early leaves out the remaining edges.
    if (g_bAbort || body.GetNumPoints() >= CAsFolenAInt::kMaxBodyPoints) break;
    const CVec& p = a.prim.GetPointAtIndex(i);
    const CVec& q = a.prim.GetPointAtIndex((i + 1) % n);
    CVec m = (p + q) / 2;
    // An edge from (0, 0) to (1, 0.5) has its midpoint (0.5, 0.25) moved by up to 0.2 in x and 0.1
    // in y. A level or upright edge moves its midpoint only along itself and so stays straight.
    const double dx = std::abs(p.x - q.x) / 5;
    m.x += GenRandDouble(-dx, dx);
    const double dy = std::abs(p.y - q.y) / 5;
    m.y += GenRandDouble(-dy, dy);
    // The original corners are kept; only the inserted midpoints move, so n points become 2n.
    body.AddPoint(p);
    body.AddPoint(m);
  }

  CGradientRect brush;
  brush.m_bHorizontal = 0;
  brush.m_Color1 = a.palette.GetIndexedColor(CAsFolenAInt::kShapeBody1Col);
  brush.m_Color2 = a.palette.GetIndexedColor(CAsFolenAInt::kShapeBody2Col);
  brush.m_OutlineColor = a.palette.GetIndexedColor(CAsFolenAInt::kShapeOutlineCol);
  if (g.GetOutlined()) {
    brush.m_iStyle = 1;
    brush.m_OutlineWidth = g.GetShapeOutlineWidth();
  } else {
    brush.m_iStyle = 0;
  }
  // The gradient is fitted to the original shape's extents, not to those of the roughened body.
  brush.SetBrushXform(g_ZeroVec, a.prim.GetSize(), 0, a.prim.GetCenterOfExtents());
  brush.PaintWithMe(a.dest, body, g_IdentityMatrix, 0, a.matrix);

  const double d = g.GetIntFlowerDiameter();
  // Places are also found from the original shape, and the flowers are drawn after the body so
  // that they lie on it. Without places the body stays bare.
  auto places = CreateDiamondGrafArray(&a.prim, d / 2, d / 4, g.GetIntVariability(),
                                       static_cast<int>(g.GetNumFlowersPerShape()));
  if (!places) return;
  for (const CVec& p : places->GetPoints()) {
    if (g_bAbort) break;
    DrawFolenFlower(a.dest, p, a.palette, a.matrix, g);
  }
}

ZX_DRAW_CALLBACK(CAsFolenAIntOutliner, CAsFolenAInt, CVertList, "Bad pointer in CAsFolenAIntOutliner()") {
  // The Filler draws the body's outline; nothing more here.
  (void)a;
}

ZX_DRAW_CALLBACK(CAsFolenAIntLiner, CAsFolenAInt, CGLine, "Bad pointer in CAsFolenAIntLiner()") {
  const CAsFolenAInt& g = a.gen;
  if (g_bAbort) return;
  const int pieces = GenRandInt(4, 16);
  CGPline branch;
  // When no jagged line can be made, neither branch nor flowers are drawn.
  if (!branch.CreateJaggedPline(a.prim, static_cast<unsigned>(pieces), CAsFolenAInt::kBranchJaggedness)) return;
  const double w = g.GetBranchWidth();
  const CColor edge = a.palette.GetIndexedColor(CAsFolenAInt::kBranchEdgeCol);
  GO_Polyline(a.dest, branch, edge, w, a.matrix);
  const CColor centre = a.palette.GetIndexedColor(CAsFolenAInt::kBranchCenterCol);
  // The centre is laid over the wider edge stroke, so this order matters: a width of 0.018 leaves
  // a 0.006 centre with 0.006 of edge colour on either side.
  GO_Polyline(a.dest, branch, centre, w / 3, a.matrix);

  // Flower places a diameter apart, the first and last on the branch's ends;
  // about half of them get a flower.
  const double places = std::trunc(2 * branch.GetLength() / g.GetIntFlowerDiameter());
  // At least two places are needed because the tee below divides by n - 1; the negated test also
  // turns away NaN.
  if (!(places >= 2)) return;
  const unsigned n = static_cast<unsigned>(places);
  for (unsigned i = 0; i < n; ++i) {
    const bool flower = GenCoinFlip();
    if (flower) DrawFolenFlower(a.dest, branch.GetPointAtTee(static_cast<double>(i) / (n - 1), nullptr), a.palette, a.matrix, g);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsFolenAIntPointer, CAsFolenAInt, CGPoint, "Bad pointer in CAsFolenAIntPointer()") {
  DrawFolenFlower(a.dest, a.prim.GetPos(), a.palette, a.matrix, a.gen);
}

ZX_DRAW_CALLBACK(CAsFolenAIntCircler, CAsFolenAInt, CGEllipse, "Bad pointer in CAsFolenAIntCircler()") {
  // The Filler treats the resulting points like any closed shape, so an ellipse gets the same
  // shifted midpoints, gradient and flowers.
  DrawEllipseAsOutline(a, CAsFolenAInt::kEllipsePoints, CAsFolenAIntFillerChecked);
}

// Closed shapes have both an outliner and a filler entry, but the filler does all of their
// drawing.
const DrawCallbacks CAsFolenAInt::kCallbacks{
    .outliner = CAsFolenAIntOutliner, .filler = CAsFolenAIntFiller, .liner = CAsFolenAIntLiner,
    .pointer = CAsFolenAIntPointer, .ellipser = CAsFolenAIntCircler};

ZX_DEFINE_INTERP_MAKER(CAsFolenAInt)
