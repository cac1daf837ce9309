/*
 * Sketches a form by mapping its unit box to device pixels with one matrix and drawing its
 * primitives in order under a clip and a hollow brush. A single shape takes the same path, wrapped
 * in a temporary form that is first normalised to the unit box. Points that give no device
 * coordinate drop the pixel, edge or ellipse they belong to, and the rest is still drawn.
 */
#include "dialogs/frame/FormPreview.h"

#include "foundation/Matrix.h"
#include "foundation/Vec.h"
#include "model/TeskLay.h"
#include "platform/DeviceContext.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GrafPrim.h"
#include "render/Shape.h"

namespace {

// The form point in device pixels, truncated toward zero; false for a point
// that cannot be a device coordinate (it is then not drawn).
bool ToDevice(const CMatrix& m, const CVec& p, POINT* out) {
  // The output is written only when both coordinates convert, so callers must test the result
  // before they use their uninitialised POINT.
  CVec d;
  m.Transform2D(d, p);
  int x = 0;
  int y = 0;
  if (!DeviceCoordFromDouble(d.x, &x) || !DeviceCoordFromDouble(d.y, &y)) return false;
  out->x = x;
  out->y = y;
  return true;
}

void DrawEdge(DeviceContext& dc, const CMatrix& m, const CVec& a, const CVec& b) {
  POINT p0;
  POINT p1;
  if (ToDevice(m, a, &p0) && ToDevice(m, b, &p1)) dc.Line(p0.x, p0.y, p1.x, p1.y);
}

void DrawPrim(DeviceContext& dc, const CMatrix& m, const CGrafPrim& prim) {
  switch (prim.GetType()) {
    case kGrafPoint: {
      POINT p;
      if (ToDevice(m, static_cast<const CGPoint&>(prim).GetPos(), &p)) dc.SetPixel(p.x, p.y, RGB(0, 0, 0));
      break;
    }
    case kGrafLine: {
      // A line whose ends meet in one pixel still marks that pixel, as the
      // picture draws it as a dot.
      const auto& line = static_cast<const CGLine&>(prim);
      POINT p0;
      POINT p1;
      if (!ToDevice(m, line.GetStart(), &p0) || !ToDevice(m, line.GetEnd(), &p1)) break;
      if (p0.x == p1.x && p0.y == p1.y)
        dc.SetPixel(p0.x, p0.y, RGB(0, 0, 0));
      else
        dc.Line(p0.x, p0.y, p1.x, p1.y);
      break;
    }
    case kGrafEllipse: {
      const auto& ell = static_cast<const CGEllipse&>(prim);
      const CVec& c = ell.GetCentre();
      POINT a;
      POINT b;
      if (!ToDevice(m, CVec(c.x - ell.GetXRadius(), c.y + ell.GetYRadius(), 0.0), &a) ||
          !ToDevice(m, CVec(c.x + ell.GetXRadius(), c.y - ell.GetYRadius(), 0.0), &b)) {
        break;
      }
      // The corners are sorted because the matrix flips y, and a rectangle under 4 pixels wide or
      // high makes w or h negative and mirrors that axis.
      RECT box;
      box.left = a.x < b.x ? a.x : b.x;
      box.right = a.x < b.x ? b.x : a.x;
      box.top = a.y < b.y ? a.y : b.y;
      box.bottom = a.y < b.y ? b.y : a.y;
      dc.Ellipse(box);
      break;
    }
    case kGrafShape: {
      const auto& shape = static_cast<const CShape&>(prim);
      const unsigned n = shape.GetNumPoints();
      for (unsigned j = 0; j < n; ++j) {
        // The modulo joins the last point to the first; with no points the loop body never runs,
        // so there is no division by zero.
        DrawEdge(dc, m, shape.GetPointAtIndex(j), shape.GetPointAtIndex((j + 1) % n));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void DrawLayoutIntoDlgRect(DeviceContext& dc, const RECT& rect, const CTeskLay& form) {
  const POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom},
                            {rect.left, rect.bottom}};
  dc.ClipToPolygon(corners, 4);

  const int w = rect.right - rect.left - 4;
  const int h = rect.bottom - rect.top - 4;
  const int cx = rect.left + w / 2 + 2;
  const int cy = rect.top + h / 2 + 2;
  CMatrix m;
  // The negative height turns y up into device y down. A rectangle from (0, 0) to (104, 54) gives
  // w = 100, h = 50 and centre (52, 27), so (0.5, 0.5) lands on (102, 2).
  m.SetScaleRotateTranslate(CVec(w, -h, 1.0), 0.0, CVec(cx, cy, 0.0));

  const DcBrush oldBrush = dc.SelectHollowBrush();
  for (unsigned i = 0; i < form.GetNumPrims(); ++i) {
    const CGrafPrim* prim = form.GetShape(i);
    if (prim != nullptr) DrawPrim(dc, m, *prim);
  }
  dc.RemoveClip();
  dc.SelectBrush(oldBrush);
}

void DrawShapeIntoDlgRect(DeviceContext& dc, const RECT& rect, const CVertList& shape) {
  CTeskLay form;
  form.AddShape(shape);
  form.NormaliseToUnitBox();
  DrawLayoutIntoDlgRect(dc, rect, form);
}
