/*
 * Draws primitives with shaken outlines, graded fills and varied strokes, and scatters small
 * polygons over them. The Liner settles a width and a line type, then DrawVelmoraLine draws the
 * stroke and places polygons along it. The Filler shades a shaken copy of the shape and adds
 * polygons if it is large, while a point becomes a single polygon. DrawVelmoraSmallPolygon serves
 * all three and calls the Outliner for its rim. Ellipses are turned into a point outline for the
 * Filler and Outliner.
 */
#include "generators/interps/VelmoraInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "generators/interps/GradientShading.h"
#include "model/GenUtils.h"
#include "render/GArc.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/Gradient.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CVelmoraInt::CVelmoraInt() {
  // The order must match the enum of colour parts, which counts from 1: the fifth name is kLineCol
  // and the tenth kShapeOutlineCol.
  m_NamedCols.AddPartNames({"Polygon Inner Color", "Polygon Outer Color", "Shape Inner Color", "Shape Outer Color",
                            "Arc and Line Color", "Small Disk Inner Color", "Small Disk Outer Color",
                            "Polygon Disk Col 1", "Polygon Disk Col 2", "Shape Outline Color"});
}

void CVelmoraInt::Randomize() {
  NextRandom();
  m_iNumNearDisks = static_cast<unsigned>(GenRandInt(1, 3));
  m_iNumInnerDisks = static_cast<unsigned>(GenRandInt(2, 5));
  m_NearDiskDistance = GenRandDouble(0, 0.05);
  m_eLineType = static_cast<SILineType>(GenRandInt(0, 4));
  // Mostly rectangular shading, never disk shading alone.
  const int r = GenRandInt(0, 100);
  // r takes 101 values, 0 to 100, and 11 of them choose GS_RANDOM, so about one result in nine.
  m_eGradShad = r <= 10 ? GS_RANDOM : GS_RECTANGULAR;
  m_OutlineWidth = GenRandDouble(0, 0.005);
  m_Variability = GenRandDouble(0, 0.25);
  m_LineWidth = GenRandDouble(0, 0.005);
}

namespace {

using Args = DrawArgs<CVelmoraInt, CVertList>;

// A wave along the line from a to b: 40 points of almost three periods,
// amplitude a thirtieth of the length.
void DrawVelmoraCurvedLine(CGrafDest* dest, const CVec& a, const CVec& b, double width, const CColor& colour,
                           const CMatrix& matrix) {
  const double length = a.Dist2D(b);
  const double angle = std::atan2(b.y - a.y, b.x - a.x);
  CGPline wave;
  for (int i = 0; i < 40; ++i) {
    // The distance runs the full 0 to length, but the phase stops at 39/40 of three periods. The
    // last point therefore lies about 0.015 of the length to the side of b.
    if (g_bAbort) break;
    wave.AddPoint(i * length / 39, std::sin(g_TwoPi * 3 * i / 40) * length / 30);
  }
  // The wave is built along the x axis from the origin, so it must be turned before it is moved to
  // a.
  wave.RotatePoints(angle);
  wave.TranslatePoints(a);
  GO_Polyline(dest, wave, colour, width, matrix);
}

// Two rails widening from a twentieth of the length at a to a tenth at b,
// and eight rungs across them.
void DrawLadderLine(CGrafDest* dest, const CVec& a, const CVec& b, double width, const CColor& colour,
                    const CMatrix& matrix) {
  const CGLine line(a, b);
  const double length = line.GetLength();
  CShape rails;
  line.MakeTaperedLineShape(rails, length / 20, length / 10);
  GO_OutlineVertList(dest, rails, g_UnitMatrix, colour, width, matrix);
  // Half a rung, turned square to the line. A ladder of length 0.5 gets rungs 0.1 long, placed at
  // ninths of the line so that none falls on an end.
  CVec q(length / 10, 0, 0);
  q.Rotate(line.GetAngle() + 1.570796326795);
  for (int i = 1; i <= 8; ++i) {
    const CVec m = line.GetPointAtTee(i / 9.0, "drawladderline");
    GO_Line(dest, m - q, m + q, colour, width, matrix);
    if (g_bAbort) break;
  }
}

}  // namespace

// Defined with the Outliner, which outlines every small polygon.
template <class A>
static void DrawVelmoraSmallPolygon(const A& a, double radius, const CVec& centre);

ZX_DRAW_CALLBACK(CVelmoraIntOutliner, CVelmoraInt, CVertList, "Bad pointer in CVelmoraIntOutliner()") {
  const double variability = a.gen.GetVariability();
  // All corners are shaken before any edge is drawn, so neighbouring edges share the same moved
  // corner and the outline stays joined.
  CGPline jittered;
  for (unsigned i = 0; i < a.prim.GetNumPoints(); ++i) {
    CVec p = a.prim.GetPointAtIndex(i);
    p.Wobble(variability / 10);
    jittered.AddPoint(p);
  }
  const double width = DoRandomVarition(a.gen.GetOutlineWidth(), variability);
  const CColor colour = a.palette.GetIndexedColor(CVelmoraInt::kShapeOutlineCol);
  const unsigned n = jittered.GetNumPoints();
  for (unsigned j = 0; j < n; ++j) {
    // The remainder closes the outline: with four points, edge 3 runs back to point 0. An empty
    // list never enters the loop, so n is not 0 here.
    GO_Line(a.dest, jittered.GetPointAtIndex(j), jittered.GetPointAtIndex((j + 1) % n), colour, width, a.matrix);
    if (g_bAbort) break;
  }
}

// A small polygon of three to five corners about the centre, shaken in size
// and turn, filled in the shape colour and outlined by the Outliner.
template <class A>
static void DrawVelmoraSmallPolygon(const A& a, double radius, const CVec& centre) {
  // Also refuses a negative radius, which a negative line width gives through the Pointer, and one
  // that is not a number.
  if (!(radius > 0)) return;
  const int n = GenRandInt(3, 5);
  CShape polygon = CShape::CShapeRegularPolygon(centre, radius, static_cast<unsigned>(n), 0);
  polygon.Wobble(50, 50, 0);
  const CColor fill = a.palette.GetIndexedColor(CVelmoraInt::kShapeInnerCol);
  // Filled directly, not through the Filler, which places small polygons itself and could call
  // back here for a large one.
  GO_FillVertList(a.dest, polygon, g_UnitMatrix, fill, a.matrix);
  // The Outliner shakes the corners again, so with some variability the rim need not follow the
  // edge of the fill exactly.
  CVelmoraIntOutlinerChecked(a.template With<CVertList>(polygon));
}

namespace {

// A line of the given type from p to q, then `near` small polygons at random
// places along it, each a twelfth of the line's length in radius.
template <class A>
void DrawVelmoraLine(const A& a, const CVec& p, const CVec& q, double width, const CColor& colour, int type,
                     unsigned near) {
  if (type == SIL_SIMPLE) {
    GO_Line(a.dest, p, q, colour, width, a.matrix);
  } else if (type == SIL_CURVED) {
    DrawVelmoraCurvedLine(a.dest, p, q, width, colour, a.matrix);
  } else if (type == SIL_LADDER) {
    DrawLadderLine(a.dest, p, q, width, colour, a.matrix);
  } else {
    // Any type other than the three above lands here, SIL_RANDOM included, which is why the Liner
    // settles that one first. The bulge stays positive; the coin swaps the ends of the arc
    // instead.
    const bool forwards = GenCoinFlip();
    const double bulge = GenRandDouble(0.1, 0.3);
    const CGArc arc = forwards ? CGArc(p, q, bulge) : CGArc(q, p, bulge);
    GO_DrawGArc(a.dest, arc, colour, width, a.matrix);
  }
  for (unsigned i = 0; i < near; ++i) {
    // A line of 0.6 gives a radius of 0.05; a line of no length gives 0, which draws nothing.
    // Centres lie on the straight line from p to q, even when the stroke is an arc or a wave.
    const double radius = p.Dist2D(q) / 12;
    const double s = GenRandDouble(0, 1);
    DrawVelmoraSmallPolygon(a, radius, p + (q - p) * s);
    if (g_bAbort) break;
  }
}

}  // namespace

ZX_DRAW_CALLBACK(CVelmoraIntLiner, CVelmoraInt, CGLine, "Bad pointer in CVelmoraIntLiner()") {
  const double width = DoRandomVarition(a.gen.GetLineWidth(), a.gen.GetVariability());
  const CColor colour = a.palette.GetIndexedColor(CVelmoraInt::kLineCol);
  int type = a.gen.GetLineType();
  if (type == SIL_RANDOM) type = GenRandInt(0, 3);
  DrawVelmoraLine(a, a.prim.GetStart(), a.prim.GetEnd(), width, colour, type, a.gen.GetNumNearDisks());
}

ZX_DRAW_CALLBACK(CVelmoraIntFiller, CVelmoraInt, CVertList, "Bad pointer in CVelmoraIntFiller()") {
  // A list of up to four points takes the polygon colours. An ellipse arrives with 20 points and
  // so takes the shape colours.
  const bool polygon = a.prim.GetNumPoints() < 5;
  const CColor first = a.palette.GetIndexedColor(polygon ? CVelmoraInt::kPolygonInnerCol : CVelmoraInt::kShapeInnerCol);
  const CColor second =
      a.palette.GetIndexedColor(polygon ? CVelmoraInt::kPolygonOuterCol : CVelmoraInt::kShapeOuterCol);
  const int shading = SettleGradShad(a.gen.GetGradShad());
  CShape shaken = CShape::CShapeCopy(a.prim);
  // Truncation leaves few steps: variability below 0.2 gives 0, and 0.2 to 0.25 gives 1.
  const auto k = static_cast<unsigned>(std::trunc(a.gen.GetVariability() * 5));
  shaken.Wobble(k, k, k);
  if (shading == GS_RECTANGULAR) {
    GO_FillShapeGradientRect(a.dest, shaken, first, second, a.matrix, 0);
  } else {
    GO_FillShapeGradientDisk(a.dest, shaken, first, second, a.matrix);
  }
  const double half = a.prim.GetMaxHalfSize();
  // Measured on the unshaken shape. A half size of 0.12 gives polygons of radius 0.04, each
  // centred 0.04 from the centre of gravity in a random direction. They come after the shading so
  // that they lie on top of it.
  if (half > 0.08) {
    const CVec centre = a.prim.GetPcog();
    for (unsigned i = 0; i < a.gen.GetNumInnerDisks(); ++i) {
      const double radius = half / 3;
      CVec p = centre + CVec(radius, 0, 0);
      p.RotateAbout(GenRandDouble(0, g_TwoPi), centre);
      DrawVelmoraSmallPolygon(a, radius, p);
      if (g_bAbort) break;
    }
  }
}

ZX_DRAW_CALLBACK(CVelmoraIntPointer, CVelmoraInt, CGPoint, "Bad pointer in CVelmoraIntPointer()") {
  // The dot scales with the line width: 0.005 gives a radius between 0.02 and 0.1, and a width of
  // 0 draws nothing.
  const double radius = GenRandDouble(4, 20) * a.gen.GetLineWidth();
  DrawVelmoraSmallPolygon(a, radius, a.prim.GetPos());
}

ZX_DRAW_CALLBACK(CVelmoraIntEllipser, CVelmoraInt, CGEllipse, "Bad pointer in CVelmoraIntEllipser()") {
  DrawEllipseAsOutline(a, CVelmoraInt::kEllipsePoints, CVelmoraIntFillerChecked, CVelmoraIntOutlinerChecked);
}

const DrawCallbacks CVelmoraInt::kCallbacks{
    .outliner = CVelmoraIntOutliner, .filler = CVelmoraIntFiller, .liner = CVelmoraIntLiner,
    .pointer = CVelmoraIntPointer, .ellipser = CVelmoraIntEllipser};

ZX_DEFINE_INTERP_MAKER(CVelmoraInt)
