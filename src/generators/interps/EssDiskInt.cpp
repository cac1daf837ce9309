/*
 * Turns lines, closed outlines, points and ellipses into S-shaped motifs with a disk in the
 * middle. The callbacks work out where each motif lies, and CAsEssDiskIntDrawEssDisk paints it,
 * taking settings from the generator, colours from the palette and the mapping from the matrix.
 * DrawEssDiskAt serves the callbacks that know a centre and an angle instead of two ends.
 * Randomize sets the parameters beforehand; during drawing, the Pointer alone asks for a random
 * number here.
 */
#include "generators/interps/EssDiskInt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

// The names follow the order of the colour part enum, which counts from 1, so "Outline" belongs to
// kOutlineCol.
CAsEssDiskInt::CAsEssDiskInt() { m_NamedCols.AddPartNames({"Outline", "Disk Color 1", "Disk Color 2"}); }

void CAsEssDiskInt::Randomize() {
  NextRandom();
  m_iEssUint = static_cast<unsigned>(GenRandInt(1, 10));
  m_EssLength = GenRandDouble(0.02, 0.2);
  // The width depends on the length, so the length must be drawn first. A length of 0.02 gives
  // 0.0005 to 0.0025, which can fall below the parameter's minimum of 0.001 and is then raised to
  // it.
  double width = GenRandDouble(m_EssLength / 40, m_EssLength / 8);
  m_OutlineWidth = GenKeepWithinRange(width, kOutlineWidthRange.min, kOutlineWidthRange.max);
  bool linear = GenCoinFlip();
  m_VBrush = linear ? 1 : 0;
}

namespace {

// A motif of this length centred at centre, turned to angle.
void DrawEssDiskAt(CGrafDest* dest, const CVec& centre, double length, double angle, bool fill,
                   const CAsEssDiskInt& gen, CTolvanePalette& palette, const CMatrix& matrix) {
  const double h = length / 2;
  const CVec v(h * std::cos(angle), h * std::sin(angle), 0);
  CAsEssDiskIntDrawEssDisk(dest, centre - v, centre + v, fill, gen, palette, matrix);
}

// A line's length over the motif length, truncated, as a count of motifs:
// at least 1, and never above the cap.
unsigned MotifCount(double quotient) { return BoundedCount(quotient, 1, 1, CAsEssDiskInt::kMaxMotifsPerLine); }

}  // namespace

void CAsEssDiskIntDrawEssDisk(CGrafDest* dest, const CVec& a, const CVec& b, bool fill, const CAsEssDiskInt& gen,
                              CTolvanePalette& palette, const CMatrix& matrix) {
  const double d = a.Dist2D(b);
  // Written as a negation so that a NaN distance is rejected along with zero.
  if (!(d > 0)) return;
  // Three circles of this radius fit end to end between a and b. For a motif 0.12 long, r is 0.02
  // and the centres lie 0.02, 0.06 and 0.10 from a.
  const double r = d / 6;
  const CVec m = (a + b) / 2;
  const double angle = a.AngleTo(b);
  const CColor outline = palette.GetIndexedColor(CAsEssDiskInt::kOutlineCol);
  if (fill) {
    const CVec scale(2 * r, 2 * r, 0);
    const CGEllipse disk = CGEllipse::CGEllipseCircle(m, r);
    std::unique_ptr<CVirtBrush> brush;
    if (gen.GetVBrush() == 0) {
      brush = std::make_unique<CGradientDisk>();
      brush->m_Color1 = palette.GetIndexedColor(CAsEssDiskInt::kDiskCol1);
      brush->m_Color2 = palette.GetIndexedColor(CAsEssDiskInt::kDiskCol2);
      brush->SetBrushXformNoOrigin(scale, 0, m);
    } else {
      // The linear gradient is turned with the motif, while the radial one above looks the same at
      // any angle and passes 0.
      brush = std::make_unique<CGradientRect>();
      brush->m_Color1 = palette.GetIndexedColor(CAsEssDiskInt::kDiskCol1);
      brush->m_Color2 = palette.GetIndexedColor(CAsEssDiskInt::kDiskCol2);
      brush->SetBrushXformNoOrigin(scale, angle, m);
    }
    brush->m_iStyle = 0;
    brush->PaintWithMe(dest, disk, matrix);
  }
  const double width = gen.GetOutlineWidth();
  // The outline comes after the fill so that it stays on top, and outside the fill branch because
  // unfilled motifs need it too.
  GO_OutlineCircle(dest, m, r, outline, width, matrix);
  const CVec step = (b - a) / 6;
  // The two arcs cover opposite halves of their circles, one on each side of the line from a to b,
  // which makes an S rather than a wave with both bumps on one side.
  GO_Arc(dest, a + step, r, angle + g_Pi, angle, outline, width, matrix);
  GO_Arc(dest, a + step * 5, r, angle, angle + g_Pi, outline, width, matrix);
}

ZX_DRAW_CALLBACK(CAsEssDiskIntLiner, CAsEssDiskInt, CGLine, "Bad pointer in CAsEssDiskIntLiner()") {
  const double length = a.prim.GetLength();
  if (!(length > 0)) return;
  // Motifs are stretched to fill the line exactly: a length of 1 with a motif length of 0.15 gives
  // 6.67, so 6 motifs, each 1/6 long.
  const unsigned n = MotifCount(length / a.gen.GetEssLength());
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    CVec start = a.prim.GetPointAtTee(static_cast<double>(i) / n, "EssDisk Start");
    CVec end = a.prim.GetPointAtTee(static_cast<double>(i + 1) / n, "EssDisk End");
    CAsEssDiskIntDrawEssDisk(a.dest, start, end, true, a.gen, a.palette, a.matrix);
  }
}

ZX_DRAW_CALLBACK(CAsEssDiskIntOutliner, CAsEssDiskInt, CVertList, "Bad pointer in CAsEssDiskIntOutliner()") {
  const unsigned n = GetNumSegmentsAlongVertList(a.prim, a.gen.GetEssLength());
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    CVec start = a.prim.GetPointAtTee(static_cast<double>(i) / n, "EssDisk Outliner");
    // The modulo brings the last motif back to tee 0, closing the row. With n equal to 1 both ends
    // coincide and the motif is skipped for having no length; with n equal to 0 the loop never
    // reaches the modulo.
    CVec end = a.prim.GetPointAtTee(static_cast<double>((i + 1) % n) / n, "EssDisk Outliner");
    CAsEssDiskIntDrawEssDisk(a.dest, start, end, true, a.gen, a.palette, a.matrix);
  }
}

// Closed shapes are drawn by the Outliner alone.
ZX_DRAW_CALLBACK(CAsEssDiskIntFiller, CAsEssDiskInt, CVertList, "Bad pointer in CAsEssDiskIntFiller()") {}

ZX_DRAW_CALLBACK(CAsEssDiskIntPointer, CAsEssDiskInt, CGPoint, "Bad pointer in CAsEssDiskIntPointer()") {
  double angle = GenRandDouble(-g_Pi, g_Pi);
  DrawEssDiskAt(a.dest, a.prim.GetPos(), a.gen.GetEssLength(), angle, true, a.gen, a.palette, a.matrix);
}

ZX_DRAW_CALLBACK(CAsEssDiskIntCircler, CAsEssDiskInt, CGEllipse, "Bad pointer in CAsEssDiskIntCircler()") {
  // The smaller radius keeps the motifs within the ellipse's narrow direction. Radii of 0.3 and
  // 0.6 give motifs 0.6 long with a shared disk of radius 0.1; a zero radius draws nothing.
  const double r = std::min(a.prim.GetXRadius(), a.prim.GetYRadius());
  // Four motifs crossing at the centre; only the first fills the disk they
  // share, all four outline it.
  for (int b = 0; b < 4; ++b) {
    DrawEssDiskAt(a.dest, a.prim.GetCentre(), 2 * r, b * g_HalfPi, b == 0, a.gen, a.palette, a.matrix);
  }
}

// Designated initialisers must keep the order in which DrawCallbacks declares its members.
const DrawCallbacks CAsEssDiskInt::kCallbacks{
    .outliner = CAsEssDiskIntOutliner, .filler = CAsEssDiskIntFiller, .liner = CAsEssDiskIntLiner,
    .pointer = CAsEssDiskIntPointer, .ellipser = CAsEssDiskIntCircler};

ZX_DEFINE_INTERP_MAKER(CAsEssDiskInt)
