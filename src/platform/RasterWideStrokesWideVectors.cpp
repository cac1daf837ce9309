// The shapes of the surface's wide pens in code for the wider vectors, in a unit of
// their own (see StrokeShapesWide).
#include "platform/RasterWideStrokes.h"
#include "platform/X86Kernels.h"

namespace Raster {

#if ZX_X86_KERNELS()
[[gnu::target("avx2"), gnu::flatten, ZX_NOIPA]] void StrokeShapesWide(
    WideStrokeScratch& scratch, bool closed, double radius, int w, RowWindow rows,
    RasterDeviceContext::Impl::StrokeSpanPainter& out) {
  StrokeShapes<true>(scratch, closed, radius, w, rows, out);
}
#endif

}  // namespace Raster
