/*
 * Shades closed shapes with a gradient and lays concentric outlines over it, and draws lines as
 * short pieces that step between two colours. The filler does all the work for shapes: points and
 * ellipses are turned into polygons and passed to it. Shapes and lines have separate widths, and a
 * zero width leaves out the rings or the whole line.
 */
#include "generators/interps/OstrevantInt.h"

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "generators/interps/GradientShading.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

COstrevantInt::COstrevantInt() {
  m_NamedCols.AddPartNames(
      {"Outer Shape Color", "Inner Shape Color", "Line Color 1", "Line Color 2", "Shade Color 1", "Shade Color 2"});
}

void COstrevantInt::Randomize() {
  NextRandom();
  m_iNumRings = static_cast<unsigned>(GenRandInt(7, 12));
  m_ShapeLineWidth = GenRandDouble(0, 0.01);
  m_LineLineWidth = GenRandDouble(0, 0.01);
  int r = GenRandInt(1, 3);
  // A draw of 1 stores GS_RANDOM itself, which leaves the choice to SettleGradShad at each fill.
  m_eGradShad = r == 2 ? GS_DISK : r == 3 ? GS_RECTANGULAR : GS_RANDOM;
}

ZX_DRAW_CALLBACK(COstrevantIntFiller, COstrevantInt, CVertList, "Bad pointer in COstrevantIntFiller()") {
  std::unique_ptr<CVirtBrush> brush = NewGradShadBrush(SettleGradShad(a.gen.GetGradShad()));
  brush->m_iStyle = 0;
  CVec size = a.prim.GetSize();
  brush->m_Color1 = a.palette.GetIndexedColor(COstrevantInt::kShadeCol1);
  brush->m_Color2 = a.palette.GetIndexedColor(COstrevantInt::kShadeCol2);
  // The brush is fitted to the shape's own extents, and this must come before PaintWithMe so that
  // the gradient matches the shape's size and place.
  brush->SetBrushXform(g_ZeroVec, size, 0, a.prim.GetCenterOfExtents());
  brush->PaintWithMe(a.dest, a.prim, g_IdentityMatrix, 0, a.matrix);
  brush.reset();

  double width = a.gen.GetShapeLineWidth();
  // Without a positive width the shape keeps its shading and gets no rings.
  if (!(width > 0)) return;
  unsigned n = a.gen.GetNumRings();
  CColor inner = a.palette.GetIndexedColor(COstrevantInt::kInnerShapeCol);
  CColor outer = a.palette.GetIndexedColor(COstrevantInt::kOuterShapeCol);
  for (unsigned i = 0; i < n; ++i) {
    // Four rings take blends of 0, 0.25, 0.5 and 0.75, so the outermost comes near the outer
    // colour without reaching it.
    CColor colour = BlendColors(inner, outer, static_cast<double>(i) / n);
    // Each ring scales a fresh copy, so the factors do not multiply up. Four rings have scales of
    // 0.25, 0.5, 0.75 and 1, the last lying on the shape's own edge.
    CShape ring = CShape::CShapeCopy(a.prim);
    ring.ScaleAboutPcog(static_cast<double>(i + 1) / n);
    GO_OutlineVertList(a.dest, ring, g_IdentityMatrix, colour, width, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(COstrevantIntLiner, COstrevantInt, CGLine, "Bad pointer in COstrevantIntLiner()") {
  const double width = a.gen.GetLineLineWidth();
  if (width == 0) return;
  CColor c1 = a.palette.GetIndexedColor(COstrevantInt::kLineCol1);
  CColor c2 = a.palette.GetIndexedColor(COstrevantInt::kLineCol2);
  const unsigned n = COstrevantInt::kLinePieces;
  for (unsigned i = 0; i < n; ++i) {
    double t0 = static_cast<double>(i) / n;
    // The end of one piece is computed just as the start of the next, so the pieces join without
    // gaps.
    double t1 = static_cast<double>(i + 1) / n;
    CVec p = a.prim.GetPointAtTee(t0, "OstrevantIntLiner, t0");
    CVec q = a.prim.GetPointAtTee(t1, "OstrevantIntLiner, t1");
    // Each piece has one flat colour, taken at its middle: a piece from 0.2 to 0.3 uses a blend of
    // 0.25.
    CColor colour = BlendColors(c1, c2, (t0 + t1) / 2);
    GO_Line(a.dest, p, q, colour, width, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(COstrevantIntPointer, COstrevantInt, CGPoint, "Bad pointer in COstrevantIntPointer()") {
  // A point becomes a small circle so that the filler can give it the same shading and rings as
  // any closed shape.
  CGEllipse circle = CGEllipse::CGEllipseCircle(a.prim.GetPos(), 0.01);
  CShape shape = CShape::CShapeFromEllipse(circle, 20);
  COstrevantIntFillerChecked(a.With<CVertList>(shape));
}

ZX_DRAW_CALLBACK(COstrevantIntEllipser, COstrevantInt, CGEllipse, "Bad pointer in COstrevantIntEllipser()") {
  DrawEllipseAsOutline(a, 100, COstrevantIntFillerChecked);
}

// No outliner is set, as the rings that follow a shape's edge are drawn by the filler.
const DrawCallbacks COstrevantInt::kCallbacks{.filler = COstrevantIntFiller, .liner = COstrevantIntLiner,
                                              .pointer = COstrevantIntPointer, .ellipser = COstrevantIntEllipser};

ZX_DEFINE_INTERP_MAKER(COstrevantInt)
