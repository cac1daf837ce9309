// The line sketch of a form that the layout settings dialogs show as their
// preview, and of a single outline shape for the shape previews: black
// one-pixel strokes, no colours, no fills.
//
// The unit box of the form (x and y from -0.5 to 0.5, y up) is mapped onto
// the rectangle less a margin of 2 pixels on every side: with w = right -
// left - 4 and h = bottom - top - 4, a point (x, y) goes to
// (cx + w * x, cy - h * y), cx = left + w / 2 + 2 and cy = top + h / 2 + 2
// (halves in integers), truncated toward zero. Drawing is clipped to the
// rectangle itself (right and bottom edges exclusive), not to the margin.
//
// Plain C++: it draws through the program's device context, so the preview
// keeps the raster rules of every other picture.
#pragma once

#include "foundation/BasicTypes.h"

class DeviceContext;
class CTeskLay;
class CVertList;

// Draws every point (one black pixel), line, ellipse (outline) and closed
// shape (outline) of the form, in the form's order; polylines, arcs and
// other kinds are skipped. The caller fills the background. The current pen
// draws; the brush is hollow while drawing and restored afterwards; the clip
// region is the rectangle while drawing and removed afterwards.
void DrawLayoutIntoDlgRect(DeviceContext& dc, const RECT& rect, const CTeskLay& form);

// Draws one shape, centred and scaled so that its longer side fills the
// rectangle's unit box; the shape itself is not changed.
void DrawShapeIntoDlgRect(DeviceContext& dc, const RECT& rect, const CVertList& shape);
