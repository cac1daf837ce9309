// The graphics output layer: the free functions through which every picture
// is drawn. Each draws the same thing on up to two targets of a destination,
// its device context (the off-screen bitmap) and its PostScript writer, the
// device context first; a target that is absent is skipped, and a null
// destination draws nothing.
//
// Geometry is given in world (form) coordinates; `device` maps world to device
// pixels with y flipped, and its element [0][0] (pixels per world unit) scales
// line widths. A `local` matrix maps a vertex list's own space to world: the
// device context draws its points through device x local, PostScript writes
// the untransformed points under a concat of local.
//
// On the device context a coordinate is the transformed double truncated
// toward zero; a call whose coordinates cannot be held as device coordinates
// draws nothing there. Pen widths follow one of two rules:
//   rule A: trunc(width x device[0][0]);
//   rule B: a negative width w is -w device pixels; otherwise rule A.
// On PostScript a rule B width of -w pixels is written as w / device[0][0]
// world units, and a negative rule A width (a one-pixel pen on the bitmap) as
// the thinnest line, 0, so that both targets draw the same line.
//
// A vertex list that is a shape with a name is written to PostScript once as
// a procedure "Draw_<name>" and called by name at every use.
#pragma once

#include <string>
#include <vector>

#include "foundation/Matrix.h"
#include "foundation/Vec.h"
#include "render/Color.h"

class CGrafDest;
class CVertList;
class CGLine;
class CGEllipse;
class CGArc;

// Closed vertex lists.
void GO_OutlineVertList(CGrafDest* dest, const CVertList& list, const CMatrix& local, const CColor& outline,
                        double width, const CMatrix& device);
void GO_FillVertList(CGrafDest* dest, const CVertList& list, const CMatrix& local, const CColor& fill,
                     const CMatrix& device);
void GO_FillAndOutlineVertList(CGrafDest* dest, const CVertList& list, const CMatrix& local, const CColor& fill,
                               const CColor& outline, double width, const CMatrix& device);
// A polygon of world points, filled then outlined.
void GO_FillAndOutlinePolygon(CGrafDest* dest, const std::vector<CVec>& points, const CColor& fill,
                              const CColor& outline, double width, const CMatrix& device);
// Vertex i at angle start + i x 2pi / n; nothing for n < 3 (or for more
// sides than kMaxRegularPolygonSides).
constexpr unsigned kMaxRegularPolygonSides = 1000000;
void GO_FillRegularPolygon(CGrafDest* dest, const CVec& centre, unsigned n, double radius, double startAngle,
                           const CColor& colour, const CMatrix& device);

// Open lines.
void GO_Polyline(CGrafDest* dest, const CVertList& list, const CColor& colour, double width, const CMatrix& device);
void GO_Line(CGrafDest* dest, const CVec& a, const CVec& b, const CColor& colour, double width,
             const CMatrix& device);
void GO_DrawGLine(CGrafDest* dest, const CGLine& line, const CColor& colour, double width, const CMatrix& device);

// Axis-aligned circles and ellipses.
void GO_FillCircle(CGrafDest* dest, const CVec& centre, double radius, const CColor& colour, const CMatrix& device);
void GO_OutlineCircle(CGrafDest* dest, const CVec& centre, double radius, const CColor& colour, double width,
                      const CMatrix& device);
void GO_FillEllipse(CGrafDest* dest, const CVec& centre, double rx, double ry, const CColor& colour,
                    const CMatrix& device);
void GO_OutlineEllipse(CGrafDest* dest, const CVec& centre, double rx, double ry, const CColor& colour,
                       double width, const CMatrix& device);
void GO_FillAndOutlineEllipse(CGrafDest* dest, const CVec& centre, double rx, double ry, const CColor& fill,
                              const CColor& outline, double width, const CMatrix& device);
void GO_FillGEllipse(CGrafDest* dest, const CGEllipse& ellipse, const CColor& colour, const CMatrix& device);
void GO_OutlineGEllipse(CGrafDest* dest, const CGEllipse& ellipse, const CColor& colour, double width,
                        const CMatrix& device);

// Circular arcs, counter-clockwise in world coordinates from the start angle
// to the end angle (radians), on both targets.
void GO_Arc(CGrafDest* dest, const CVec& centre, double radius, double startAngle, double endAngle,
            const CColor& colour, double width, const CMatrix& device);
// A straight arc (bulge 0) is drawn as the line between its ends.
void GO_DrawGArc(CGrafDest* dest, const CGArc& arc, const CColor& colour, double width, const CMatrix& device);
// The arc of this radius from a to b whose centre lies to the left of a -> b;
// nothing when the radius is not more than half the distance of a and b.
void GO_ArcBetweenPoints(CGrafDest* dest, const CVec& a, const CVec& b, double radius, const CColor& colour,
                         double width, const CMatrix& device);

// A row of n filled disks from a to b, radius and colour blended along it;
// nothing for n < 2 (or for more than kMaxGradedTubeDisks); disks of radius
// <= 0 are not drawn.
constexpr unsigned kMaxGradedTubeDisks = 100000;
void GO_GradedTube(CGrafDest* dest, const CVec& a, const CVec& b, const CColor& c1, const CColor& c2, double ra,
                   double rb, unsigned n, const CMatrix& device);

// Text on the device context only, with its current font and text colour.
void GO_DrawText(CGrafDest* dest, const CVec& position, const std::string& text, const CMatrix& device);
// Fills the destination's world extents.
void GO_FillBackground(CGrafDest* dest, const CColor& colour, const CMatrix& device);
// Device context only: copies the block of `size` at `source` to `target`
// (world coordinates through m, rounded).
void GO_CopyArea(CGrafDest* dest, const CVec& target, const CVec& source, const CVec& size, const CMatrix& m);

// Clips come in pairs: a GO_ClipTo..., the drawing, then GO_RemoveClip.
// Between GO_ClipToVertList and its GO_RemoveClip, PostScript output stands
// in the list's local space (the brushes paint their gradients there); draw
// world geometry inside such a clip only with an identity local matrix.
void GO_ClipToVertList(CGrafDest* dest, const CVertList& list, const CMatrix& local, const CMatrix& device);
void GO_ClipToEllipse(CGrafDest* dest, const CGEllipse& ellipse, const CMatrix& device);
void GO_RemoveClip(CGrafDest* dest);

// The width to write inside a concat of local so that the line is `width`
// world units wide.
double PsLineWidth(double width, const CMatrix& local);
