#include "generators/interps/RoughSketchInt.h"

#include <cmath>
#include <memory>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "generators/interps/DrawByParts.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CRoughSketchInt::CRoughSketchInt() {
  m_NamedCols.AddPartNames({"OutlineColA", "OutlineColB", "OutlineOutlineCol", "LineColA", "LineColB",
                            "LineOutlineCol", "PointColA", "PointColB", "PointOutlineCol", "FillColA", "FillColB",
                            "FillOutlineCol"});
}

void CRoughSketchInt::Randomize() {
  NextRandom();
  m_iOutlineSplits = static_cast<unsigned>(GenRandInt(2, 10));
  m_iLineSplits = static_cast<unsigned>(GenRandInt(1, 10));
  // The edge widths of bands and strokes take the lower third of their range
  // only, the fill's edge the whole of it.
  m_OutlineSize = GenRandDouble(0.001, 0.05);
  m_OutlineRoughness = GenRandDouble(0, 1);
  m_OutlineSmoothing = GenRandDouble(0, 0.1);
  m_OutlineOutLineWidth = GenRandDouble(0, 0.025 / 3);
  m_RSLineSize = GenRandDouble(0.001, 0.05);
  m_LineRoughness = GenRandDouble(0, 1);
  m_LineSmoothing = GenRandDouble(0, 0.1);
  m_LineOutlineWidth = GenRandDouble(0, 0.025 / 3);
  m_PointSize = GenRandDouble(0.02, 0.06);
  m_PointRoughness = GenRandDouble(0, 1);
  m_FillRoughness = GenRandDouble(0, 0.25);
  m_FillOutlineWidth = GenRandDouble(0, 0.025);
}

namespace {

// How a piece is painted: its edge, and the three colour parts fetched in
// the order first colour, second colour, edge colour.
struct PieceStyle {
  bool outlined;
  double edgeWidth;
  unsigned first;
  unsigned second;
  unsigned edge;
};

// Paints the piece with a vertical two-colour gradient over its own extent.
template <class Args>
void PaintPiece(const Args& a, const CShape& piece, const PieceStyle& style) {
  const CVec size = piece.GetSize();
  CGradientRect brush;
  brush.m_bHorizontal = 0;
  brush.m_iStyle = style.outlined ? 1 : 0;
  brush.m_OutlineWidth = style.edgeWidth;
  brush.m_Color1 = a.palette.GetIndexedColor(style.first);
  brush.m_Color2 = a.palette.GetIndexedColor(style.second);
  brush.m_OutlineColor = a.palette.GetIndexedColor(style.edge);
  brush.SetBrushXform(g_ZeroVec, size, 0, piece.GetCenterOfExtents());
  brush.PaintWithMe(a.dest, piece, g_IdentityMatrix, 0, a.matrix);
}

// Roughens the piece when the roughness is above 0, then smooths it when the
// smoothing is.
void RoughenAndSmooth(std::unique_ptr<CShape>& piece, double roughness, double smoothing) {
  if (roughness > 0) RoughenShape(piece, roughness);
  if (smoothing > 0) ReplaceWithSmoothedShape(piece, smoothing);
}

// trunc(length x perUnit) + extra pieces, kept to what a loop may run.
unsigned SketchPieceCount(double length, unsigned perUnit, unsigned extra) {
  return BoundedCount(length * perUnit, 0, 0, CRoughSketchInt::kMaxPieces) + extra;
}

}  // namespace

ZX_DRAW_CALLBACK(CRoughSketchIntLiner, CRoughSketchInt, CGLine, "Bad pointer in CRoughSketchIntLiner()") {
  const CRoughSketchInt& g = a.gen;
  const unsigned k = SketchPieceCount(a.prim.GetLength(), g.GetLineSplits(), 1);
  const PieceStyle style{true, g.GetLineOutlineWidth(), CRoughSketchInt::kLineColA, CRoughSketchInt::kLineColB,
                         CRoughSketchInt::kLineOutlineCol};
  for (unsigned i = 0; i < k; ++i) {
    const CVec p0 = a.prim.GetPointAtTee(static_cast<double>(i) / k, "RoughSketch LineStart");
    const CVec p1 = a.prim.GetPointAtTee(static_cast<double>(i + 1) / k, "RoughSketch LineEnd");
    std::unique_ptr<CShape> piece = CreateThickLineShape(p0, p1, g.GetRSLineSize());
    piece->CheckVertices("RoughSketchIntLiner");
    RoughenAndSmooth(piece, g.GetLineRoughness(), g.GetLineSmoothing());
    PaintPiece(a, *piece, style);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CRoughSketchIntOutliner, CRoughSketchInt, CShape, "Bad pointer in CRoughSketchIntOutliner()") {
  const CRoughSketchInt& g = a.gen;
  const unsigned k = SketchPieceCount(a.prim.GetTotalLength(), g.GetOutlineSplits(), 2);
  const std::unique_ptr<CShape> detailed = CreateDetailedCopy(a.prim, CRoughSketchInt::kDetailedPoints);
  const PieceStyle style{true, g.GetOutlineOutLineWidth(), CRoughSketchInt::kOutlineColA,
                         CRoughSketchInt::kOutlineColB, CRoughSketchInt::kOutlineOutlineCol};
  const unsigned steps = CRoughSketchInt::kBandSteps;
  for (unsigned i = 0; i < k; ++i) {
    const double t0 = static_cast<double>(i) / k;
    const double t1 = static_cast<double>(i + 1) / k;
    // Corners 0..9 run along the inner side of the outline, 10..19 come back
    // along the outer side.
    CVec corners[2 * steps];
    for (unsigned j = 0; j < steps; ++j) {
      const double t = t0 + j * (t1 - t0) / (steps - 1);
      SegPoint sp;
      detailed->GetSegPointAtTee(sp, t, "RoughSketchIntOutliner");
      CVec v(g.GetOutlineSize() / 2, 0, 0);
      v.Rotate(sp.m_RadialAngle);
      corners[j] = sp.m_Point + v;
      corners[2 * steps - 1 - j] = sp.m_Point - v;
    }
    auto piece = std::make_unique<CShape>(CShape::CShapeFromPoints(corners, 2 * steps));
    piece->CheckVertices("RoughSketchIntOutliner");
    RoughenAndSmooth(piece, g.GetOutlineRoughness(), g.GetOutlineSmoothing());
    PaintPiece(a, *piece, style);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(RoughSketchIntFiller, CRoughSketchInt, CShape, "Bad pointer in RoughSketchIntFiller()") {
  const CRoughSketchInt& g = a.gen;
  auto piece = std::make_unique<CShape>(CShape::CShapeCopy(a.prim));
  piece->CheckVertices("RoughSketchIntFiller");
  if (g.GetFillRoughness() > 0) {
    RoughenShape(piece, g.GetFillRoughness());
    ReplaceWithSmoothedShape(piece, CRoughSketchInt::kFillSmoothing);
  }
  const double width = g.GetFillOutlineWidth();
  const bool outlined = width > 0;
  // The fill's gradient runs from B to A, the other way round from the
  // strokes, bands and blobs.
  const PieceStyle style{outlined, outlined ? width : 0.0, CRoughSketchInt::kFillColB, CRoughSketchInt::kFillColA,
                         CRoughSketchInt::kFillOutlineCol};
  PaintPiece(a, *piece, style);
}

ZX_DRAW_CALLBACK(CRoughSketchIntPointer, CRoughSketchInt, CGPoint, "Bad pointer in CRoughSketchIntPointer()") {
  const CRoughSketchInt& g = a.gen;
  auto piece = std::make_unique<CShape>(
      CShape::CShapeRegularPolygon(a.prim.GetPos(), g.GetPointSize() / 2, CRoughSketchInt::kBlobCorners, 0));
  piece->CheckVertices("RoughSketchIntPointer");
  // Points have no smoothing or edge width of their own: they take the
  // lines' smoothing and the bands' edge width.
  RoughenAndSmooth(piece, g.GetPointRoughness(), g.GetLineSmoothing());
  const PieceStyle style{true, g.GetOutlineOutLineWidth(), CRoughSketchInt::kPointColA, CRoughSketchInt::kPointColB,
                         CRoughSketchInt::kPointOutlineCol};
  PaintPiece(a, *piece, style);
}

ZX_DRAW_CALLBACK(CRoughSketchIntEllipser, CRoughSketchInt, CGEllipse, "Bad pointer in CRoughSketchIntEllipser()") {
  DrawEllipseAsOutline<CShape>(a, CRoughSketchInt::kEllipsePoints, CRoughSketchIntOutlinerChecked);
}

const DrawCallbacks CRoughSketchInt::kCallbacks{
    .outliner = CRoughSketchIntOutliner, .filler = RoughSketchIntFiller, .liner = CRoughSketchIntLiner,
    .pointer = CRoughSketchIntPointer, .ellipser = CRoughSketchIntEllipser};

ZX_DEFINE_INTERP_MAKER(CRoughSketchInt)
