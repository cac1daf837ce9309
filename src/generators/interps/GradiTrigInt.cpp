/*
 * Places pairs of gradient-shaded triangles along lines, around closed outlines and on points.
 * Each callback works out a position and an angle, then FetchColoursAndDrawPair fetches that
 * primitive kind's five colours and passes them to DrawGradientTrianglePair, which builds four
 * corners, picks a brush and paints the two halves. Random numbers are used along the way, by the
 * corner wobble and then by a random shading, so the order of these steps affects the picture. The
 * line and outline loops check the abort flag after each pair, so a pair is not left half drawn by
 * them.
 */
#include "generators/interps/GradiTrigInt.h"

#include <memory>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "generators/interps/GradientShading.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CGradiTrigInt::CGradiTrigInt() {
  // The order of the names matches the part numbers in kLineCols, kShapeCols and kPointCols: 1 to
  // 4 for lines, 5 to 8 for shapes, 9 to 12 for points, then the three outlines as 13 to 15.
  // Moving a name would pair it with another part's colour.
  m_NamedCols.AddPartNames({"Line Triangle A Color1", "Line Triangle A Color2", "Line Triangle B Color1",
                            "Line Triangle B Color2", "Shape Triangle A Color1", "Shape Triangle A Color2",
                            "Shape Triangle B Color1", "Shape Triangle B Color2", "Point Triangle A Color1",
                            "Point Triangle A Color2", "Point Triangle B Color1", "Point Triangle B Color2",
                            "Line Outline Color", "Shape Outline Color", "Point Outline Color"});
}

void CGradiTrigInt::Randomize() {
  NextRandom();
  m_Length = GenRandDouble(0.01, 0.15);
  m_Width = GenRandDouble(0.01, 0.15);
  bool outlined = GenCoinFlip();
  if (outlined) {
    m_OutlineWidth = GenRandDouble(0, 0.005);
  } else {
    // A width of exactly 0 is what switches the outline off when a pair is drawn.
    m_OutlineWidth = 0;
  }
  m_CenterYOffset = GenRandDouble(-1.5, 1.5);
  bool wobbly = GenCoinFlip();
  if (wobbly) {
    m_SizeWobble = GenRandDouble(0, 1);
  } else {
    m_SizeWobble = 0;
  }
  int shading = GenRandInt(1, 3);
  // A draw of 1 stores random shading itself, which is then settled anew for each pair, so one
  // picture can mix disk and rectangular gradients.
  m_eGradShad = shading == 2 ? GS_DISK : shading == 3 ? GS_RECTANGULAR : GS_RANDOM;
}

namespace {

// A closed triangle of three corners.
CShape Triangle(const CVec& p, const CVec& q, const CVec& r) {
  CShape shape;
  shape.AddPoint(p);
  shape.AddPoint(q);
  shape.AddPoint(r);
  return shape;
}

// Shades one triangle with the brush in these colours, the brush laid over
// the triangle's centre of gravity, as wide as the triangle and turned to
// the pair's angle.
void PaintTriangle(CGrafDest* dest, CVirtBrush& brush, const CShape& triangle, const CColor& first,
                   const CColor& second, double angle, const CMatrix& matrix) {
  // Both triangles of a pair share one brush. Colours and placement are set afresh here, while the
  // style and outline set by the caller carry over from the first triangle to the second.
  brush.m_Color1 = first;
  brush.m_Color2 = second;
  const double d = triangle.GetPcogMaxDiameter();
  brush.SetBrushXform(g_ZeroVec, CVec(d, d, 0), angle, triangle.GetPcog());
  brush.PaintWithMe(dest, triangle, g_IdentityMatrix, 0, matrix);
}

// The pair's five colours, fetched in their fixed order (outline, B2, B1,
// A2, A1), then the pair drawn.
void FetchColoursAndDrawPair(CGrafDest* dest, const CVec& centre, double angle, const CGradiTrigInt& gen,
                             const CGradiTrigInt::PairColours& parts, CTolvanePalette& palette,
                             const CMatrix& matrix) {
  // Each colour goes into a variable of its own because C++ leaves the evaluation order of
  // function arguments open; calls placed directly in the argument list could run in another
  // order.
  CColor outline = palette.GetIndexedColor(parts.outline);
  CColor b2 = palette.GetIndexedColor(parts.b2);
  CColor b1 = palette.GetIndexedColor(parts.b1);
  CColor a2 = palette.GetIndexedColor(parts.a2);
  CColor a1 = palette.GetIndexedColor(parts.a1);
  DrawGradientTrianglePair(dest, centre, angle, gen, a1, a2, b1, b2, outline, matrix);
}

}  // namespace

void MakeGradientTriangleCorners(CVec (&corners)[4], const CVec& centre, double angle, const CGradiTrigInt& gen) {
  const double l = gen.GetLength();
  const double w = gen.GetWidth();
  corners[0] = CVec(-l / 2, 0, 0);
  corners[1] = CVec(0, w / 2, 0);
  corners[2] = CVec(l / 2, 0, 0);
  corners[3] = CVec(0, -w / 2, 0);
  const double wobble = gen.GetSizeWobble();
  if (wobble > 0) {
    // The wobble is scaled by the mean of the two axes: length 0.1, width 0.06 and wobble 0.5 give
    // 0.04. Without a wobble no corner is moved.
    const double amount = wobble * (l + w) / 2;
    for (CVec& c : corners) c.Wobble(amount);
  }
  // Top and bottom move by the same amount, so the side between them keeps its length. An offset
  // beyond 0.5 in either direction puts both on one side of the long axis and the diamond becomes
  // a dart: width 0.06 and offset 1.5, unwobbled, shift by 0.09 and leave them at 0.12 and 0.06.
  const double shift = w * gen.GetCenterYOffset();
  corners[1].y += shift;
  corners[3].y += shift;
  // The corners are still laid out around the origin here, so turning must come before moving; the
  // other order would swing the pair away from its centre.
  for (CVec& c : corners) {
    c.Rotate(angle);
    c = c + centre;
  }
}

void DrawGradientTrianglePair(CGrafDest* dest, const CVec& centre, double angle, const CGradiTrigInt& gen,
                              const CColor& a1, const CColor& a2, const CColor& b1, const CColor& b2,
                              const CColor& outline, const CMatrix& matrix) {
  CVec c[4];
  MakeGradientTriangleCorners(c, centre, angle, gen);
  // The halves share corners 1 and 3, so they stay joined along that side however the corners have
  // wobbled.
  const CShape left = Triangle(c[0], c[1], c[3]);
  const CShape right = Triangle(c[3], c[1], c[2]);

  // Settled once per pair, after the corners are made, so both halves get the same kind of
  // gradient.
  const std::unique_ptr<CVirtBrush> brush = NewGradShadBrush(SettleGradShad(gen.GetGradShad()));
  const double width = gen.GetOutlineWidth();
  if (width > 0) {
    brush->m_iStyle = 1;
    brush->m_OutlineWidth = width;
  } else {
    brush->m_iStyle = 0;
  }
  brush->m_OutlineColor = outline;
  PaintTriangle(dest, *brush, left, a1, a2, angle, matrix);
  PaintTriangle(dest, *brush, right, b1, b2, angle, matrix);
}

ZX_DRAW_CALLBACK(CGradiTrigIntLiner, CGradiTrigInt, CGLine, "Bad pointer in CGradiTrigIntLiner()") {
  // Pairs lie with their long axis along the line, so the length sets their number; on an outline
  // they stand across it, and the Outliner counts by the width instead.
  const unsigned n = GetNumSegmentsAlongLine(a.prim, a.gen.GetLength());
  const double angle = a.prim.GetAngle();
  // The first pair stands on the line's start, the last on its end.
  for (unsigned i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / (n - 1);
    CVec at = a.prim.GetPointAtTee(t, "GradientTrig, Pos");
    FetchColoursAndDrawPair(a.dest, at, angle, a.gen, CGradiTrigInt::kLineCols, a.palette, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CGradiTrigIntOutliner, CGradiTrigInt, CVertList, "Bad pointer in CGradiTrigIntOutliner()") {
  const unsigned n = GetNumSegmentsAlongVertList(a.prim, a.gen.GetWidth());
  // t runs from 0 to 1 inclusive, so the outline's start gets two pairs.
  for (unsigned i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / (n - 1);
    CVec at = a.prim.GetPointAtTee(t, "Gradient trigs");
    // The radial angle turns the long axis across the outline rather than along it.
    double angle = a.prim.GetRadialAngleAtTee(t);
    FetchColoursAndDrawPair(a.dest, at, angle, a.gen, CGradiTrigInt::kShapeCols, a.palette, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CGradiTrigIntPointer, CGradiTrigInt, CGPoint, "Bad pointer in CGradiTrigIntPointer()") {
  // An angle of 0 leaves the long axis along x.
  FetchColoursAndDrawPair(a.dest, a.prim.GetPos(), 0, a.gen, CGradiTrigInt::kPointCols, a.palette, a.matrix);
}

ZX_DRAW_CALLBACK(CGradiTrigIntEllipser, CGradiTrigInt, CGEllipse, "Bad pointer in CGradiTrigIntEllipser()") {
  // The point count sets how closely the outline follows the ellipse; the number of pairs on it
  // still comes from the Outliner's own count by width.
  DrawEllipseAsOutline(a, CGradiTrigInt::kEllipsePoints, CGradiTrigIntOutlinerChecked);
}

// Closed shapes are outlined with pairs and never filled.
const DrawCallbacks CGradiTrigInt::kCallbacks{.outliner = CGradiTrigIntOutliner, .liner = CGradiTrigIntLiner,
                                              .pointer = CGradiTrigIntPointer, .ellipser = CGradiTrigIntEllipser};

ZX_DEFINE_INTERP_MAKER(CGradiTrigInt)
