// Callbacks that draw a primitive through the class's callbacks for simpler
// ones: an ellipse as a closed outline of a fixed number of corners, a
// closed outline as its edges, each a line.
#pragma once

#include "foundation/AppServices.h"
#include "model/GenBase.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"

// Draws the ellipse of `a` as its outline of `points` corners through each of
// `draws` (checked callback bodies of the class), in the order given. Prim is
// the kind those bodies take.
template <class Prim = CVertList, class Gen, class... Draw>
void DrawEllipseAsOutline(const DrawArgs<Gen, CGEllipse>& a, unsigned points, Draw&&... draws) {
  const CShape outline = CShape::CShapeFromEllipse(a.prim, points);
  const DrawArgs<Gen, Prim> args = a.template With<Prim>(outline);
  (draws(args), ...);
}

// Draws each edge of the closed outline of `a`, corner i to corner i + 1 and
// the last back to the first, through draw (given the edge's arguments);
// stops after the edge during which an abort is set.
template <class Gen, class Prim, class Draw>
void DrawOutlineEdges(const DrawArgs<Gen, Prim>& a, Draw&& draw) {
  const unsigned n = a.prim.GetNumPoints();
  for (unsigned i = 0; i < n; ++i) {
    const CGLine edge(a.prim.GetPointAtIndex(i), a.prim.GetPointAtIndex((i + 1) % n));
    draw(a.template With<CGLine>(edge));
    if (g_bAbort) break;
  }
}
