/*
 * Builds banded strokes by painting in layers: the two thin rails first, then the middle band,
 * then the inner band, so that each later layer lies over the earlier ones. The line callback does
 * this work. An ellipse is turned into a polygon outline, which the outline callback splits into
 * edges for the line callback, while a point paints its own ring and disks. The widths are held as
 * percentages and divided by 100 at each drawing call.
 */
#include "generators/interps/InLinesOutLinesInt.h"

#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CAsInLinesOutLinesInt::CAsInLinesOutLinesInt() {
  // The names stand in the order of the colour part enum, which starts at 1, so "InnerLine"
  // belongs to kInnerLineCol.
  m_NamedCols.AddPartNames({"InnerLine", "MiddleLine", "OutLine", "Shapes"});
}

void CAsInLinesOutLinesInt::Randomize() {
  NextRandom();
  // Each width is drawn below the one before, so that inner <= middle <= outer.
  m_IntOuterWidthPcent = GenRandDouble(0.5, 5);
  // The order of these draws matters, as each result is the next upper bound: an outer width of 4
  // allows a middle width of 0.5 to 4, and a middle width of 2 then allows an inner one of 0.5 to
  // 2.
  m_IntMiddleWidthPcent = GenRandDouble(0.5, m_IntOuterWidthPcent);
  m_IntInnerWidthPcent = GenRandDouble(0.5, m_IntMiddleWidthPcent);
  m_IntOutlineWidthPcent = GenRandDouble(0.05, 1);
}

namespace {

// A quarter turn as the rails are offset by it.
constexpr double kQuarterTurn = 1.570796326795;

}  // namespace

ZX_DRAW_CALLBACK(CAsInLinesOutLinesIntLiner, CAsInLinesOutLinesInt, CGLine,
                 "Bad pointer in CAsInLinesOutLinesIntLiner()") {
  const double rail = a.gen.GetIntOutlineWidthPcent() / 100;
  // The outer width is a distance from the line, not a stroke width: a setting of 4 puts a rail
  // 0.04 away on each side, 0.08 apart.
  const double offset = a.gen.GetIntOuterWidthPcent() / 100;
  CVec p;
  CVec q;

  CColor colour = a.palette.GetIndexedColor(CAsInLinesOutLinesInt::kOutLineCol);
  a.prim.GetOffsetEnds(p, q, offset, kQuarterTurn);
  GO_Line(a.dest, p, q, colour, rail, a.matrix);

  colour = a.palette.GetIndexedColor(CAsInLinesOutLinesInt::kOutLineCol);
  // The opposite quarter turn gives the rail on the other side; p and q are overwritten, so the
  // first rail must be drawn by now.
  a.prim.GetOffsetEnds(p, q, offset, -kQuarterTurn);
  GO_Line(a.dest, p, q, colour, rail, a.matrix);

  colour = a.palette.GetIndexedColor(CAsInLinesOutLinesInt::kMiddleLineCol);
  GO_DrawGLine(a.dest, a.prim, colour, a.gen.GetIntMiddleWidthPcent() / 100, a.matrix);

  colour = a.palette.GetIndexedColor(CAsInLinesOutLinesInt::kInnerLineCol);
  GO_DrawGLine(a.dest, a.prim, colour, a.gen.GetIntInnerWidthPcent() / 100, a.matrix);
}

ZX_DRAW_CALLBACK(CAsInLinesOutLinesIntOutliner, CAsInLinesOutLinesInt, CVertList,
                 "Bad pointer in CAsInLinesOutLinesIntOutliner()") {
  DrawOutlineEdges(a, CAsInLinesOutLinesIntLinerChecked);
}

ZX_DRAW_CALLBACK(CAsInLinesOutLinesIntPointer, CAsInLinesOutLinesInt, CGPoint,
                 "Bad pointer in CAsInLinesOutLinesIntPointer()") {
  const CVec& p = a.prim.GetPos();

  CColor colour = a.palette.GetIndexedColor(CAsInLinesOutLinesInt::kOutLineCol);
  // Here the outer width serves as the ring's radius, which matches the distance of a rail from
  // its line.
  GO_OutlineCircle(a.dest, p, a.gen.GetIntOuterWidthPcent() / 100, colour, a.gen.GetIntOutlineWidthPcent() / 100,
                   a.matrix);

  colour = a.palette.GetIndexedColor(CAsInLinesOutLinesInt::kMiddleLineCol);
  const double middle = a.gen.GetIntMiddleWidthPcent() / 100;
  // The same value for both axes makes the ellipse a circle.
  GO_FillEllipse(a.dest, p, middle, middle, colour, a.matrix);

  colour = a.palette.GetIndexedColor(CAsInLinesOutLinesInt::kInnerLineCol);
  const double inner = a.gen.GetIntInnerWidthPcent() / 100;
  GO_FillEllipse(a.dest, p, inner, inner, colour, a.matrix);
}

ZX_DRAW_CALLBACK(CAsInLinesOutLinesIntEllipser, CAsInLinesOutLinesInt, CGEllipse,
                 "Bad pointer in CAsInLinesOutLinesIntEllipser()") {
  DrawEllipseAsOutline(a, CAsInLinesOutLinesInt::kEllipsePoints, CAsInLinesOutLinesIntOutlinerChecked);
}

const DrawCallbacks CAsInLinesOutLinesInt::kCallbacks{
    .outliner = CAsInLinesOutLinesIntOutliner, .liner = CAsInLinesOutLinesIntLiner,
    .pointer = CAsInLinesOutLinesIntPointer, .ellipser = CAsInLinesOutLinesIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsInLinesOutLinesInt)
