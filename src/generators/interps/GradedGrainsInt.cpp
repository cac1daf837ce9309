/*
 * Draws primitives as grains by giving each grain a gradient position u, which sets both its
 * half-size and its blend of two colours. The callbacks differ in how they derive u and in the
 * colour pair they fetch: lines and outlines take the outline pair, fills and points the fill
 * pair. Grain counts follow from the density and the mean grain size and are at least 1, which the
 * Outliner's division by the count relies on. The loops stop once the abort flag is set.
 */
#include "generators/interps/GradedGrainsInt.h"

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GrafArray.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

namespace {

// x truncated, at least 1 and at most kMaxGrains (also for a value that is
// not a number).
unsigned GrainCount(double x) { return BoundedCount(x, 1, 1, CAsGradedGrainsInt::kMaxGrains); }

}  // namespace

CAsGradedGrainsInt::CAsGradedGrainsInt() {
  m_NamedCols.AddPartNames({"Fill Grain Col 1", "Fill Grain Col 2", "Outline Grain Col 1", "Outline Grain Col 2"});
}

void CAsGradedGrainsInt::Randomize() {
  NextRandom();
  m_StartGrainSize = GenRandDouble(0.001, 0.04);
  m_EndGrainSize = GenRandDouble(0.001, 0.04);
  m_GrainVar = GenRandDouble(0, 0.5);
  // The first coin gives half the cases to outline and fill together; the second splits the rest
  // evenly. The grain shape below is chosen the same way, with diamonds taking half.
  if (GenCoinFlip()) {
    m_eOutFill = OF_OUTLINED_AND_FILLED;
  } else {
    const bool outlined = GenCoinFlip();
    m_eOutFill = outlined ? OF_OUTLINED : OF_FILLED;
  }
  if (GenCoinFlip()) {
    m_eShape = SS_DIAMOND;
  } else {
    const bool square = GenCoinFlip();
    m_eShape = square ? SS_SQUARE : SS_DISK;
  }
  // The count in an area grows with the inverse square of the mean size, so fine grains that also
  // fill are held to a low density. At a mean of 0.001, an area of 1 gives 333333 grains at
  // density 100 but 50000 at density 15. Outlines alone grow linearly and keep the full range.
  if (GetMeanGrainSize() < 0.0025 && m_eOutFill != OF_OUTLINED) {
    m_iDensity = static_cast<unsigned>(GenRandInt(1, 15));
  } else {
    m_iDensity = static_cast<unsigned>(GenRandInt(1, 100));
  }
}

unsigned CAsGradedGrainsInt::GetNumGrainsAlongLength(double length) const {
  // The density acts as a percentage of the grains that would fit end to end: length 0.5, mean
  // size 0.02 and density 50 give 25 * 50 / 100 = 12.5, so 12 grains.
  return GrainCount(length / GetMeanGrainSize() * m_iDensity / 100);
}

unsigned CAsGradedGrainsInt::GetNumGrainsInArea(double area) const {
  const double m = GetMeanGrainSize();
  // Dividing by 300 instead of 100 leaves at most a third of the grain squares that fit: area
  // 0.25, mean size 0.02 and density 50 give 625 * 50 / 300, so 104.
  return GrainCount(area / (m * m) * m_iDensity / 300);
}

void CAsGradedGrainsInt::DrawGradedGrain(CGrafDest* dest, const CVec& p, double s, const CColor& colour,
                                         const CMatrix& device) const {
  if (m_eShape == SS_SQUARE) {
    GO_FillRegularPolygon(dest, p, 4, s, g_Pi / 4, colour, device);
  } else if (m_eShape == SS_DISK) {
    GO_FillCircle(dest, p, s, colour, device);
  } else {
    GO_FillRegularPolygon(dest, p, 4, s, 0, colour, device);
  }
}

ZX_DRAW_CALLBACK(CAsGradedGrainsIntLiner, CAsGradedGrainsInt, CGLine, "Bad pointer in CAsGradedGrainsIntLiner()") {
  const unsigned n = a.gen.GetNumGrainsAlongLength(a.prim.GetLength());
  const CColor c1 = a.palette.GetIndexedColor(CAsGradedGrainsInt::kOutlineGrainCol1);
  const CColor c2 = a.palette.GetIndexedColor(CAsGradedGrainsInt::kOutlineGrainCol2);
  // A single grain has no start or end to grade between, and the loop's n - 1 would be zero, so it
  // sits at the midpoint with the middle size and colour.
  if (n == 1) {
    a.gen.DrawGradedGrain(a.dest, a.prim.GetMidpoint(), a.gen.GetHalfSizeAt(0.5), BlendColors(c1, c2, 0.5), a.matrix);
    return;
  }
  for (unsigned i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / (n - 1);
    const CVec p = a.prim.GetPointAtTee(u, "GradedGrainsIntLiner,Center");
    a.gen.DrawGradedGrain(a.dest, p, a.gen.GetHalfSizeAt(u), BlendColors(c1, c2, u), a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsGradedGrainsIntOutliner, CAsGradedGrainsInt, CVertList,
                 "Bad pointer in CAsGradedGrainsIntOutliner()") {
  const OutFill mode = a.gen.GetOutFill();
  if (mode != OF_OUTLINED && mode != OF_OUTLINED_AND_FILLED) return;
  const unsigned n = a.gen.GetNumGrainsAlongLength(a.prim.GetTotalLength());
  const CColor c1 = a.palette.GetIndexedColor(CAsGradedGrainsInt::kOutlineGrainCol1);
  const CColor c2 = a.palette.GetIndexedColor(CAsGradedGrainsInt::kOutlineGrainCol2);
  for (unsigned i = 0; i < n; ++i) {
    if (g_bAbort) break;
    // Dividing by n, not n - 1, keeps the last grain off the first, as t = 1 is the start again on
    // a closed outline. With n = 4, t runs 0, 0.25, 0.5, 0.75 and the folded u is 0, 0.5, 1, 0.5,
    // so size and colour meet without a jump.
    const double t = static_cast<double>(i) / n;
    const CVec p = a.prim.GetPointAtTee(t, nullptr);
    double u = t > 0.5 ? 1 - t : t;
    u = 2 * u;
    a.gen.DrawGradedGrain(a.dest, p, a.gen.GetHalfSizeAt(u), BlendColors(c1, c2, u), a.matrix);
  }
}

ZX_DRAW_CALLBACK(CAsGradedGrainsIntFiller, CAsGradedGrainsInt, CVertList,
                 "Bad pointer in CAsGradedGrainsIntFiller()") {
  const OutFill mode = a.gen.GetOutFill();
  if (mode != OF_FILLED && mode != OF_OUTLINED_AND_FILLED) return;
  double w = 0;
  double h = 0;
  a.prim.GetSize(w, h);
  // The limit is worked out from width times height, not from the area the outline encloses.
  const unsigned limit = a.gen.GetNumGrainsInArea(w * h);
  auto grid = CreateDiamondGrafArray(&a.prim, a.gen.GetMeanGrainSize() / 2, 0, 0, static_cast<int>(limit));
  if (!grid) return;
  const CColor c1 = a.palette.GetIndexedColor(CAsGradedGrainsInt::kFillGrainCol1);
  const CColor c2 = a.palette.GetIndexedColor(CAsGradedGrainsInt::kFillGrainCol2);
  const double r = a.prim.GetPcogMaxRadius();
  const CVec g = a.prim.GetPcog();
  for (unsigned i = 0; i < grid->GetNumPoints(); ++i) {
    if (g_bAbort) break;
    const CVec& p = grid->GetPointAtIndex(i);
    // With r = 0.2, a grain 0.05 from the centre of gravity has u = 0.25; start and end sizes of
    // 0.01 and 0.03 then give it a half-size of 0.0075.
    const double u = g.Dist2D(p) / r;
    a.gen.DrawGradedGrain(a.dest, p, a.gen.GetHalfSizeAt(u), BlendColors(c1, c2, u), a.matrix);
  }
}

ZX_DRAW_CALLBACK(CAsGradedGrainsIntPointer, CAsGradedGrainsInt, CGPoint,
                 "Bad pointer in CAsGradedGrainsIntPointer()") {
  const CColor c1 = a.palette.GetIndexedColor(CAsGradedGrainsInt::kFillGrainCol1);
  const CColor c2 = a.palette.GetIndexedColor(CAsGradedGrainsInt::kFillGrainCol2);
  // The mean size is passed as the half-size, so a point's grain is twice as large as one at the
  // middle of a line. The outline and fill mode is not consulted here.
  a.gen.DrawGradedGrain(a.dest, a.prim.GetPos(), a.gen.GetMeanGrainSize(), BlendColors(c1, c2, 0.5), a.matrix);
}

ZX_DRAW_CALLBACK(CAsGradedGrainsIntEllipser, CAsGradedGrainsInt, CGEllipse,
                 "Bad pointer in CAsGradedGrainsIntEllipser()") {
  // Both callbacks are handed over whatever the mode, because each tests it for itself.
  DrawEllipseAsOutline(a, 40, CAsGradedGrainsIntFillerChecked, CAsGradedGrainsIntOutlinerChecked);
}

const DrawCallbacks CAsGradedGrainsInt::kCallbacks{
    .outliner = CAsGradedGrainsIntOutliner, .filler = CAsGradedGrainsIntFiller, .liner = CAsGradedGrainsIntLiner,
    .pointer = CAsGradedGrainsIntPointer, .ellipser = CAsGradedGrainsIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsGradedGrainsInt)
