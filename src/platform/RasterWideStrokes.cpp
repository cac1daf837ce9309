// Wide pens: polylines, outlines, ellipses and arcs stroked through the
// union of their shapes (RasterWideStrokes.h) and painted span by span.
#include "platform/RasterWideStrokes.h"

using namespace Raster;

// A wide pen's stroke through the points (see StrokePixels). The pixel
// centres go straight into the stroke's scratch: every band a stroke
// reaches takes its whole path, and a list of its own for each was a fresh
// allocation and a second copy.
void RasterDeviceContext::Impl::StrokeWidePath(const POINT* pts, std::size_t n, bool closed, const DcPen& pen) {
  const double radius = std::min(pen.width, kMaxDeviceCoord) / 2.0;
  StrokeSpanPainter painter(*this, PixelFromColorRef(pen.colour));
  WideStrokeScratch& scratch = ThreadStrokeScratch();
  scratch.pts.clear();
  for (std::size_t i = 0; i < n; ++i) {
    AddStrokePoint(scratch.pts, DPoint{pts[i].x + 0.5, pts[i].y + 0.5});
  }
  ScanWideStrokeOf(scratch, closed, radius, width, Rows(), painter);
  painter.Finish();
}

// A wide outline along the path EllipsePath gives for these arguments in
// pixel coordinates, its points taken straight into the stroke's scratch:
// a picture may stroke hundreds of thousands of short arcs.
void RasterDeviceContext::Impl::StrokeWideEllipsePath(double cx, double cy, double a, double b, double t0, double t1,
                                                      bool closed, const DcPen& pen) {
  const double radius = std::min(pen.width, kMaxDeviceCoord) / 2.0;
  StrokeSpanPainter painter(*this, PixelFromColorRef(pen.colour));
  ScanWideEllipseStroke(cx, cy, a, b, t0, t1, closed, radius, width, Rows(), painter);
  painter.Finish();
}
