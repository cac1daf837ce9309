// Plane geometry on the x and y of CVec (z and w are ignored): triangle area,
// turn direction, segment crossing, distances, polygon orientation,
// point-in-polygon and triangle overlap. Polygons are an array and a count,
// closed implicitly (the last vertex joins the first).
#pragma once

#include "foundation/Vec.h"

// The unsigned area of the triangle t[0], t[1], t[2].
double TriangleArea(const CVec* t);
// +1 when o -> p -> q turns counter-clockwise (y up), -1 otherwise,
// collinear points included. Never 0.
int Orientation(const CVec& o, const CVec& p, const CVec& q);
// Whether segment a-b crosses segment c-d. A touching end usually counts as
// crossing; collinear overlapping segments do not.
bool SegmentsIntersect(const CVec& a, const CVec& b, const CVec& c, const CVec& d);
// The distance from p to the foot of its perpendicular on the line a-b, and
// that foot's parameter t (0 at a, 1 at b; not limited to [0, 1]).
// A zero-length segment gives distance 1.0 and t = 0.
void PointSegmentDistance(double& distance, double& t, const CVec& a, const CVec& b, const CVec& p);
// The smallest distance from p to a vertex or an edge of the polygon;
// 1e100 when it has no vertices.
double MinDistanceToPolygon(const CVec* v, unsigned count, const CVec& p);
// Whether the outline runs clockwise (y up), judged at its lowest vertex.
// Fewer than three vertices: false; a degenerate outline counts as clockwise.
bool IsPolygonClockwise(const CVec* v, unsigned count);
// Whether p lies inside the polygon (odd count of edge crossings of a ray to
// the right). A polygon with no vertices contains nothing.
bool IsPointInPolygon(const CVec* v, int count, const CVec& p);
// Whether two triangles share any area: crossing edges or a corner inside.
bool TrianglesOverlap(const CVec* a, const CVec* b);
// Degrees to radians with the program's pi.
double GeomDegToRad(double degrees);
