#include "generators/interps/PsychedelicInt.h"

#include <cmath>
#include <memory>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "generators/interps/DrawByParts.h"
#include "generators/interps/RunVariation.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GrafArray.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CPsychedelicInt::CPsychedelicInt() {
  m_NamedCols.AddPartNames({"FillShapeCol1", "FillShapeCol2", "InnerDotCol", "OuterDotCol", "ShapeOutlineCol",
                            "LineCol1", "LineCol2", "DotCol1", "DotCol2"});
}

void CPsychedelicInt::Randomize() {
  NextRandom();
  m_Smoothing = GenRandDouble(0, 0.25);
  m_LineCurvingMag = GenRandDouble(0, 0.125);
  m_DotFillSize = GenRandDouble(0.005, 0.01);
  m_DotFillDensity = GenRandDouble(0, 1);
  m_OutlineWidth = GenRandDouble(0, 0.0125);
  const bool varied = GenCoinFlip();
  m_PsycheVar = varied ? GenRandDouble(0, 1) : 0.0;
  m_LineCurveFreq = GenRandDouble(0, 25);
  m_LineWidth = GenRandDouble(0, 0.0125);
  m_LineFillLen = GenRandDouble(0, 1);
}

namespace {

// L x 50 x f truncated, at least 2; a count that is not a number gives 2.
unsigned WavePointCount(double x) { return BoundedCount(x, 2, 2, CPsychedelicInt::kMaxLinePoints); }

}  // namespace

// A line: a dash from each wave point towards the next, covering the fill
// length of the step, blended from the start colour to the end colour and
// tapering from 1.2 to 0.2 of the varied width. The wave stands across the
// line and grows linearly from nothing at its start.
ZX_DRAW_CALLBACK(CPsychedelicIntLiner, CPsychedelicInt, CGLine, "Bad pointer in CPsychedelicIntLiner()") {
  CRunVariation variation(a.gen.GetPsycheVar());
  const double f = variation.Apply(a.gen.GetLineCurveFreq());
  const double amplitude = variation.Apply(a.gen.GetLineCurvingMag());
  const double w = variation.Apply(a.gen.GetLineWidth());
  const unsigned n = WavePointCount(a.prim.GetLength() * 50 * f);
  const CColor start = a.palette.GetIndexedColor(CPsychedelicInt::kLineCol1);
  const CColor end = a.palette.GetIndexedColor(CPsychedelicInt::kLineCol2);
  const double across = a.prim.GetAngle() + g_HalfPi;
  const double fill = a.gen.GetLineFillLen();
  CVec prev;
  for (unsigned i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    CVec swing(std::sin(t * g_TwoPi * f) * amplitude * t, 0, 0);
    swing.Rotate(across);
    const CVec p = a.prim.GetPointAtTee(t, "Psyeche, LinePoint") + swing;
    if (i > 0) GO_Line(a.dest, prev, prev + (p - prev) * fill, BlendColors(start, end, t), (1.2 - t) * w, a.matrix);
    prev = p;
    if (g_bAbort) return;
  }
}

// A closed shape: its smoothed copy painted with a two-colour gradient and
// outlined, then a disk of dots over it, each dot drawn only where it lies
// inside the copy with its own radius to spare.
ZX_DRAW_CALLBACK(CPsychedelicIntOutliner, CPsychedelicInt, CVertList, "Bad pointer in CPsychedelicIntOutliner()") {
  const std::unique_ptr<CShape> smooth = CreateSmoothedShape(a.prim, a.gen.GetSmoothing());
  if (!smooth) return;
  const CVec size = smooth->GetSize();
  CRunVariation variation(a.gen.GetPsycheVar());
  CGradientRect brush;
  brush.m_bHorizontal = 0;
  brush.m_iStyle = 1;
  brush.m_Color1 = a.palette.GetIndexedColor(CPsychedelicInt::kFillShapeCol1);
  brush.m_Color2 = a.palette.GetIndexedColor(CPsychedelicInt::kFillShapeCol2);
  brush.m_OutlineColor = a.palette.GetIndexedColor(CPsychedelicInt::kShapeOutlineCol);
  brush.m_OutlineWidth = variation.Apply(a.gen.GetOutlineWidth());
  brush.SetBrushXform(g_ZeroVec, size, 0, smooth->GetCenterOfExtents());
  brush.PaintWithMe(a.dest, *smooth, g_IdentityMatrix, 0, a.matrix);

  if (!(a.gen.GetDotFillSize() > 0) || !(a.gen.GetDotFillDensity() > 0)) return;
  const CVec centre = smooth->GetCenterOfExtents();
  const double radius = smooth->GetMaxHalfSize();
  const double d = variation.Apply(a.gen.GetDrawnDotFillSize());
  const double density = a.gen.GetDotFillDensity();
  const CDiskOfDots dots(centre, radius, d, d / 7, density, density / 3, CPsychedelicInt::kMaxDotRings);
  const unsigned count = dots.GetNumDots();
  for (unsigned i = 0; i < count; ++i) {
    const DiskDot dot = dots.GetDotAt(i);
    const CColor rim = a.palette.GetIndexedColor(CPsychedelicInt::kDotCol2);
    const CColor middle = a.palette.GetIndexedColor(CPsychedelicInt::kDotCol1);
    const CColor colour = BlendColors(middle, rim, i / (count - 0.5));
    if (smooth->IsPointInside(dot.m_Centre, dot.m_Radius))
      GO_FillCircle(a.dest, dot.m_Centre, dot.m_Radius, colour, a.matrix);
    if (g_bAbort) return;
  }
}

// A point: one dot of a random blend of the two dot colours.
ZX_DRAW_CALLBACK(CPsychedelicIntPointer, CPsychedelicInt, CGPoint, "Bad pointer in CPsychedelicIntPointer()") {
  const double t = GenRandDouble(0, 1);
  const CColor rim = a.palette.GetIndexedColor(CPsychedelicInt::kDotCol2);
  const CColor middle = a.palette.GetIndexedColor(CPsychedelicInt::kDotCol1);
  const CColor colour = BlendColors(middle, rim, t);
  CRunVariation variation(a.gen.GetPsycheVar());
  const double r = variation.Apply(a.gen.GetDotFillSize());
  GO_FillCircle(a.dest, a.prim.GetPos(), r, colour, a.matrix);
}

ZX_DRAW_CALLBACK(CPsychedelicIntEllipser, CPsychedelicInt, CGEllipse, "Bad pointer in CPsychedelicIntEllipser()") {
  DrawEllipseAsOutline(a, 24, CPsychedelicIntOutlinerChecked);
}

const DrawCallbacks CPsychedelicInt::kCallbacks{.outliner = CPsychedelicIntOutliner, .liner = CPsychedelicIntLiner,
                                                .pointer = CPsychedelicIntPointer, .ellipser = CPsychedelicIntEllipser};

ZX_DEFINE_INTERP_MAKER(CPsychedelicInt)
