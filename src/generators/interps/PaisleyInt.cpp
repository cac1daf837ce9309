/*
 * Strings catalogue shapes along lines and sets them in rows round closed outlines, spaced by the
 * shape's own size and turned with the path. Points become circles and ellipses become closed
 * outlines, so both end in the outliner, which lays the outer row and then the inner one; lines go
 * to the liner. PlaceShape draws the single shape for both. A failed shape lookup logs a message
 * and stops the picture through g_bAbort, which the loops test after each shape.
 */
#include "generators/interps/PaisleyInt.h"

#include <cmath>
#include <string>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/DrawData.h"
#include "model/DrawingNotices.h"
#include "model/Enums.h"
#include "model/GenUtils.h"
#include "model/ShapeUtils.h"
#include "render/Brushes.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

namespace {

// Line width and size variation stay as CShapeData sets them. The name is a random draw, so the
// order of the calls decides which record gets which name.
void StartRecord(CShapeData& d) {
  d.m_Width = CPaisleyInt::kDefaultShapeSize;
  d.m_Height = CPaisleyInt::kDefaultShapeSize;
  d.m_WidthMax = CPaisleyInt::kMaxShapeSize;
  d.m_HeightMax = CPaisleyInt::kMaxShapeSize;
  d.m_WidthMin = 0;
  d.m_HeightMin = 0;
  d.m_szFullName = g_ShapeCatalog.GetRandomShapeName();
}

void RandomizeRecord(CShapeData& d) {
  d.m_Width = GenRandDouble(0, 0.1);
  d.m_Height = GenRandDouble(0, 0.1);
  d.m_szFullName = g_ShapeCatalog.GetRandomShapeName();
}

// A shape that stands taller than wide is spaced by the record's height and
// turned a further eighth of a turn.
double PieceLength(const CShapeData& d, double orientation) { return orientation == 0 ? d.m_Width : d.m_Height; }

// One shape of a row: colours fill then outline, the height's and then the
// width's variation, then the shape placed by its origin at p.
void PlaceShape(CGrafDest* dest, CTolvanePalette& palette, const CMatrix& device, const CShape* shape,
                const CShapeData& d, const CVec& origin, double turn, const CVec& p, unsigned fillPart,
                unsigned outlinePart) {
  CSolidBrush brush;
  brush.m_Color1 = palette.GetIndexedColor(fillPart);
  brush.m_OutlineColor = palette.GetIndexedColor(outlinePart);
  brush.m_OutlineWidth = d.m_LineWidth;
  brush.m_iStyle = d.m_LineWidth > 0 ? 1 : 0;
  // Separate statements fix the order of the two variations. As arguments of one CVec call they
  // could be evaluated in either order, and the same random stream could then give other sizes.
  const double sy = DoRandomVarition(d.m_Height, d.m_SizeVar);
  const double sx = DoRandomVarition(d.m_Width, d.m_SizeVar);
  DSSAT(dest, shape, origin, CVec(sx, sy, 0), turn, p, &brush, device);
}

// A row of shapes of the record along the closed outline, on its inner or
// outer side.
void DoClosedShape(CGrafDest* dest, const CVertList& outline, const CShapeData& d, Sidedness side,
                   CTolvanePalette& palette, unsigned fillPart, unsigned outlinePart, const CMatrix& device,
                   const CPaisleyInt& gen) {
  // A row that failed before has stopped the picture: no second message.
  if (g_bAbort) return;
  const CShape* shape = FindCatalogShape(d.m_szFullName.c_str());
  if (shape == nullptr) {
    g_Logger.Log(1, "PaisleyIntOutliner,GetShapePtrFromName(%s) failed", d.m_szFullName.c_str());
    StopPictureFromGenerator();
    return;
  }
  CVec origin;
  if (side == SD_INNER) {
    // The offset moves the shape's origin, not the point on the outline. The two sides differ in
    // sign alone, so at offset 0 both rows use the same origin.
    origin = CVec(0, -gen.GetInShpOffset(), 0);
  } else if (side == SD_OUTER) {
    origin = CVec(0, gen.GetOutShpOffset(), 0);
  } else {
    g_Logger.Log(1, "DoClosedShape bad sidedness parameter:%d", static_cast<int>(side));
    StopPictureFromGenerator();
    return;
  }
  const double o = shape->GetOrientationAngle();
  // This counts gaps, not shapes: 4 pieces give t = 0, 0.25, 0.5, 0.75 and 1, which is five
  // shapes. The division below needs a count of at least 1.
  const unsigned pieces = GetNumSegmentsAlongVertList(outline, PieceLength(d, o));
  // Both ends of the walk fall on the outline's start: it carries two shapes,
  // along the first and along the closing edge.
  for (unsigned i = 0; i <= pieces; ++i) {
    const double t = static_cast<double>(i) / pieces;
    const CVec p = outline.GetPointAtTee(t, "DoClosedShape");
    // The angle is that of the segment at t, so shapes on one straight edge share a turn and the
    // row changes direction at the corners.
    SegPoint sp;
    outline.GetSegPointAtTee(sp, t, "PaisleyIntLiner");
    PlaceShape(dest, palette, device, shape, d, origin, sp.m_SegmentAngle + o, p, fillPart, outlinePart);
    if (g_bAbort) break;
  }
}

}  // namespace

CPaisleyInt::CPaisleyInt() {
  // The names follow the numbering of the colour enum, which starts at 1. The two filler names
  // hold places 5 and 6, so that the liner's stay at 7 and 8.
  m_NamedCols.AddPartNames({"Inner Shape Outline", "Innner Shape Fill", "Outer Shape Outline", "Outer Shape Fill",
                            "Filler Shape Outline", "Filler Shape Fill", "Liner Shape Outline", "Liner Shape Fill"});
  StartRecord(m_InShpData);
  StartRecord(m_FillShpData);
  StartRecord(m_LineShpData);
  StartRecord(m_OutShpData);
}

void CPaisleyInt::Randomize() {
  NextRandom();
  RandomizeRecord(m_InShpData);
  m_InShpOffset = GenRandDouble(0, 0.1);
  RandomizeRecord(m_OutShpData);
  m_OutShpOffset = GenRandDouble(0, 0.1);
  // Nothing draws this record, but its draws come before the line record's: without them the same
  // random stream would give the line record other values.
  RandomizeRecord(m_FillShpData);
  RandomizeRecord(m_LineShpData);
}

ZX_DRAW_CALLBACK(CPaisleyIntLiner, CPaisleyInt, CGLine, "Bad pointer in CPaisleyIntLiner()") {
  if (g_bAbort) return;
  const CShapeData& d = a.gen.GetLineShpData();
  const CShape* shape = FindCatalogShape(d.m_szFullName.c_str());
  if (shape == nullptr) {
    g_Logger.Log(1, "PaisleyIntLiner,GetShapePtrFromName(%s) failed", d.m_szFullName.c_str());
    StopPictureFromGenerator();
    return;
  }
  const double o = shape->GetOrientationAngle();
  // At least 2 and at most 200 shapes, the first and last on the line's ends.
  const unsigned n = GetNumSegmentsAlongLine(a.prim, PieceLength(d, o));
  const double turn = a.prim.GetAngle() + o;
  for (unsigned i = 0; i < n; ++i) {
    // Here the count is of shapes, not of gaps as on a closed outline, hence n - 1: five shapes
    // stand at t = 0, 0.25, 0.5, 0.75 and 1.
    const CVec p = a.prim.GetPointAtTee(static_cast<double>(i) / (n - 1), "Paisley, ShapePos");
    PlaceShape(a.dest, a.palette, a.matrix, shape, d, g_ZeroVec, turn, p, CPaisleyInt::kLinerFillCol,
               CPaisleyInt::kLinerOutlineCol);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CPaisleyIntOutliner, CPaisleyInt, CVertList, "Bad pointer in CPaisleyIntOutliner()") {
  const CShapeData& out = a.gen.GetOutShpData();
  // A width or height of 0 switches a row off before its shape is looked up. The outer row goes
  // first, so the inner one paints over it where they overlap; if the outer row stops the picture,
  // the inner call returns at once.
  if (out.m_Height > 0 && out.m_Width > 0) {
    DoClosedShape(a.dest, a.prim, out, SD_OUTER, a.palette, CPaisleyInt::kOuterFillCol,
                  CPaisleyInt::kOuterOutlineCol, a.matrix, a.gen);
  }
  const CShapeData& in = a.gen.GetInShpData();
  if (in.m_Height > 0 && in.m_Width > 0) {
    DoClosedShape(a.dest, a.prim, in, SD_INNER, a.palette, CPaisleyInt::kInnerFillCol,
                  CPaisleyInt::kInnerOutlineCol, a.matrix, a.gen);
  }
}

ZX_DRAW_CALLBACK(CPaisleyIntEllipser, CPaisleyInt, CGEllipse, "Bad pointer in CPaisleyIntEllipser()") {
  DrawEllipseAsOutline(a, CPaisleyInt::kEllipsePoints, CPaisleyIntOutlinerChecked);
}

// With a radius of 0.01 the circle is about 0.063 round. It passes through the ellipser as a
// 36-point outline and so can carry both rows.
ZX_DRAW_CALLBACK(CPaisleyIntPointer, CPaisleyInt, CGPoint, "Bad pointer in CPaisleyIntPointer()") {
  const CGEllipse circle(a.prim.GetPos(), CPaisleyInt::kPointRadius, CPaisleyInt::kPointRadius);
  CPaisleyIntEllipserChecked(a.With<CGEllipse>(circle));
}

// No filler is set: closed shapes come in through the outliner. The designated members must keep
// the order in which DrawCallbacks declares them.
const DrawCallbacks CPaisleyInt::kCallbacks{.outliner = CPaisleyIntOutliner, .liner = CPaisleyIntLiner,
                                            .pointer = CPaisleyIntPointer, .ellipser = CPaisleyIntEllipser};

ZX_DEFINE_INTERP_MAKER(CPaisleyInt)
