/*
 * Breaks closed outlines into separately painted fragments and reduces every other primitive to
 * such an outline. A point becomes a short line, a line becomes a bar and an ellipse a polygon;
 * each then reaches CBreakupIntFiller, which picks the fan or the stripes. Both cuttings start at
 * a random place on the outline and send their corners through PaintFragment, whose false result
 * ends the loop.
 */
#include "generators/interps/BreakupInt.h"

#include <initializer_list>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/GenUtils.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

// The names stand in the order of the colour part enum, which counts from 1.
CBreakupInt::CBreakupInt() { m_NamedCols.AddPartNames({"FragCol1", "FragCol2", "FragOutlineCol", "LineOutlineCol"}); }

void CBreakupInt::Randomize() {
  NextRandom();
  m_NumBreaks = static_cast<unsigned>(GenRandInt(4, 21));
  m_OutlineWidth = GenRandDouble(0, 0.005);
  // Only the lower half of the range 0 to 1, so random pictures roughen by at most 0.75 * 0.5 =
  // 0.375.
  m_Var = GenRandDouble(0, 0.5);
  m_LineWidth = GenRandDouble(0, 0.1);
  bool fromCenter = GenCoinFlip();
  m_eBreakupType = fromCenter ? BT_FROM_CENTER : BT_IN_STRIPES;
}

namespace {

// Builds the fragment from its corners, roughens it and paints it: filled in
// fragment colour 1 and outlined in the outline colour, or, with no outline
// width, filled in the outline colour. False when the drawing is stopped.
bool PaintFragment(CGrafDest* dest, std::initializer_list<CVec> corners, const CBreakupInt& gen,
                   const CTolvanePalette& palette, const CMatrix& matrix) {
  auto fragment = std::make_unique<CShape>();
  for (const CVec& c : corners) fragment->AddPoint(c);
  RoughenShape(fragment, 0.75 * gen.GetVar());
  CColor fill = palette.GetIndexedColor(CBreakupInt::kFragCol1);
  CColor outline = palette.GetIndexedColor(CBreakupInt::kFragOutlineCol);
  double width = gen.GetOutlineWidth();
  if (width > 0) {
    GO_FillAndOutlineVertList(dest, *fragment, g_IdentityMatrix, fill, outline, width, matrix);
  } else {
    GO_FillVertList(dest, *fragment, g_IdentityMatrix, outline, matrix);
  }
  // Tested after painting, so the fragment in hand is finished before the caller stops.
  return !g_bAbort;
}

}  // namespace

ZX_DRAW_CALLBACK(CBreakupIntCenterBreak, CBreakupInt, CVertList, "Bad pointer in CBreakupIntFiller()") {
  const unsigned n = a.gen.GetNumBreaks();
  double b = GenRandDouble(0, 0.5);
  CVec centre = a.prim.GetPcog();
  // n - 1 triangles; written so that a count of 0 cuts none.
  for (unsigned i = 0; i + 1 < n; ++i) {
    // With n = 5 and b = 0.3 the four triangles meet the outline at 0.3, 0.55, 0.8, 0.05 and 0.3
    // again, which closes the fan. No value exceeds 1.5, so taking off 1 once is enough.
    double tA = static_cast<double>(i) / (n - 1) + b;
    double tB = static_cast<double>(i + 1) / (n - 1) + b;
    if (tA > 1) tA -= 1;
    if (tB > 1) tB -= 1;
    CVec p = a.prim.GetPointAtTee(tA, "BreakupIntCenterBreak");
    CVec q = a.prim.GetPointAtTee(tB, "BreakupIntCenterBreak");
    if (!PaintFragment(a.dest, {centre, p, q}, a.gen, a.palette, a.matrix)) return;
  }
}

ZX_DRAW_CALLBACK(CBreakupIntOutliner, CBreakupInt, CVertList, "Bad pointer in CBreakupIntOutliner()") {
  const unsigned n = a.gen.GetNumBreaks();
  double b = GenRandDouble(0, 0.5);
  // The offset is drawn before this test, so a count of 0 still uses up a random number.
  if (n == 0) return;
  // Stripe q joins the stretch from q * h to (q + 1) * h ahead of b to the matching stretch behind
  // it. With n = 4, h is 0.125 and stripe 1 has corners at b + 0.125, b + 0.25, b - 0.25 and b -
  // 0.125, an order that runs round the stripe without crossing. The end stripes are triangles: pa
  // equals pd in the first, pb and pc meet at half way round in the last.
  const double h = 1.0 / (2.0 * n);
  for (unsigned q = 0; q < n; ++q) {
    double tA = WrapToUnitInterval(b + q * h);
    double tB = WrapToUnitInterval(b + (q + 1) * h);
    double tC = WrapToUnitInterval(b - (q + 1) * h);
    double tD = WrapToUnitInterval(b - q * h);
    CVec pa = a.prim.GetPointAtTee(tA, "BreakupIntOutliner");
    CVec pb = a.prim.GetPointAtTee(tB, "BreakupIntOutliner");
    CVec pc = a.prim.GetPointAtTee(tC, "BreakupIntOutliner");
    CVec pd = a.prim.GetPointAtTee(tD, "BreakupIntOutliner");
    if (!PaintFragment(a.dest, {pa, pb, pc, pd}, a.gen, a.palette, a.matrix)) return;
  }
}

ZX_DRAW_CALLBACK(CBreakupIntFiller, CBreakupInt, CVertList, "Bad pointer in CBreakupIntFiller()") {
  if (a.gen.GetBreakupType() != BT_FROM_CENTER) {
    CBreakupIntOutlinerChecked(a);
  } else {
    CBreakupIntCenterBreakChecked(a);
  }
}

ZX_DRAW_CALLBACK(CBreakupIntLiner, CBreakupInt, CGLine, "Bad pointer in CBreakupIntLiner()") {
  double width = a.gen.GetLineWidth();
  // Written as a negation so that a width that is not a number also draws nothing.
  if (!(width > 0)) return;
  std::unique_ptr<CShape> bar = CreateThickLineShape(a.prim.GetStart(), a.prim.GetEnd(), width);
  if (bar) CBreakupIntFillerChecked(a.With<CVertList>(*bar));
}

ZX_DRAW_CALLBACK(CBreakupIntPointer, CBreakupInt, CGPoint, "Bad pointer in CBreakupIntPointer()") {
  // The line is as long as it is thick: a width of 0.04 gives a bar 0.04 by 0.04. A width of 0
  // draws no point, since the Liner returns early.
  CVec half(a.gen.GetLineWidth() / 2, 0.0, 0.0);
  CGLine line(a.prim.GetPos() - half, a.prim.GetPos() + half);
  CBreakupIntLinerChecked(a.With(line));
}

ZX_DRAW_CALLBACK(CBreakupIntEllipser, CBreakupInt, CGEllipse, "Bad pointer in CBreakupIntEllipser()") {
  DrawEllipseAsOutline(a, 10, CBreakupIntFillerChecked);
}

// Closed shapes enter by the filler slot; CBreakupIntOutliner is the stripe cutting behind it and
// is not registered. Designated initialisers must keep the order of the struct's members.
const DrawCallbacks CBreakupInt::kCallbacks{.filler = CBreakupIntFiller, .liner = CBreakupIntLiner,
                                            .pointer = CBreakupIntPointer, .ellipser = CBreakupIntEllipser};

ZX_DEFINE_INTERP_MAKER(CBreakupInt)
