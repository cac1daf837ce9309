// The shapes of the surface's wide pens in code for the wider vectors, in a unit of
// their own (see StrokeShapesWide).
#include "platform/RasterWideStrokes.h"

namespace Raster {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx2"), gnu::flatten, gnu::noipa]] void StrokeShapesWide(
    WideStrokeScratch& scratch, bool closed, double radius, int w, RowWindow rows,
    RasterDeviceContext::Impl::StrokeSpanPainter& out) {
  StrokeShapes<true>(scratch, closed, radius, w, rows, out);
}
#endif

}  // namespace Raster
