// The wide strokes' scans for their tests (RasterScan.h): the same union
// of shapes as a wide pen paints, handed to a sink.
#include "platform/RasterWideStrokes.h"

using namespace Raster;

namespace RasterScan {

void WideStroke(const std::vector<Point>& path, bool closed, double radius, int w, int h,
                const SpanSink& out) {
  ScanWideStroke(path, closed, radius, w, RowWindow{0, h, h}, out);
}

void WideEllipseStroke(double cx, double cy, double a, double b, double t0, double t1, bool closed, double radius,
                       int w, int h, const SpanSink& out) {
  ScanWideEllipseStroke(cx, cy, a, b, t0, t1, closed, radius, w, RowWindow{0, h, h}, out);
}

}  // namespace RasterScan
