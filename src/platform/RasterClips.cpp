// Clip regions: built from a polygon's or an ellipse's spans, or taken from
// the region of the polygon filled just before.
#include "platform/RasterEllipseScan.h"
#include "platform/RasterPolygonScan.h"
#include "platform/X86Kernels.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace Raster {

namespace {

// The region of a polygon's spans, as above.
[[gnu::always_inline]] inline void ClipManyCornersBody(Region& region, const POINT* p, std::size_t n, int w,
                                                       RowWindow rows, const PointBox& box, const RECT* blocks) {
  WholeRowsBuilder builder(region, std::max(box.top, rows.top), std::min(box.bottom, rows.bottom));
  ScanManyWholeCorners(
      p, n, w, rows, box.top, box.bottom,
      [&](int, int x0, int x1) __attribute__((always_inline)) { builder.Add(x0, x1); }, blocks, builder);
  builder.Finish();
}

[[gnu::noinline]] void ClipManyCornersPlain(Region& region, const POINT* p, std::size_t n, int w, RowWindow rows,
                                            const PointBox& box, const RECT* blocks) {
  ClipManyCornersBody(region, p, n, w, rows, box, blocks);
}

#if ZX_X86_KERNELS()
[[gnu::target("avx2"), gnu::noinline]] void ClipManyCornersWide(Region& region, const POINT* p, std::size_t n,
                                                                int w, RowWindow rows, const PointBox& box,
                                                                const RECT* blocks) {
  ClipManyCornersBody(region, p, n, w, rows, box, blocks);
}
#endif

// The region of a polygon with corners on whole pixels (see
// ScanWholePolygon).
void ClipWholePolygon(Region& region, const POINT* p, std::size_t n, int w, RowWindow rows, const PointBox& box,
                      const RECT* blocks) {
  if (n > kScanFew) {
#if ZX_X86_KERNELS()
    if (WideKernels::g_InUse) {
      ClipManyCornersWide(region, p, n, w, rows, box, blocks);
      return;
    }
#endif
    ClipManyCornersPlain(region, p, n, w, rows, box, blocks);
    return;
  }
  RegionBuilder builder(region);
  ScanPolygon(p, n, w, rows, [&](int y, int x0, int x1) { builder.Add(y, x0, x1); });
  builder.Finish();
}

// The clip region of a polygon of count >= 3 points; `known` holds their
// box when the caller found it, else it is found here when it is needed.
void ClipToPoints(RasterDeviceContext::Impl& im, const POINT* points, std::size_t count, const KnownPoints* known) {
  static_assert(sizeof(POINT) == 2 * sizeof(int), "points compared as their bytes");
  const bool lastFilled = known != nullptr && known->lastFilled;
  if (im.filledKept && (lastFilled || (count == im.filledPoints.size() &&
                                       std::memcmp(points, im.filledPoints.data(), count * sizeof(POINT)) == 0))) {
    // The polygon just filled: the region of its spans is the clip's, and
    // the memory of the clip's last one keeps the next fill's.
    std::unique_ptr<Region> spare = im.TakeRegion();
    im.clip = std::move(im.filledRegion);
    im.filledRegion = std::move(spare);
    im.filledKept = false;
    return;
  }
  std::unique_ptr<Region> region = im.TakeRegion();
  // Out-of-range points give an empty region: drawing meant for the region
  // must not spill over the picture.
  const PointBox box = known != nullptr ? BoxOfRect(known->box) : BoxOf(points, count);
  if (InRange(box) && CountingFills()) {
    CountClipScan();
  }
  if (InRange(box) && !FillMisses(box, im.width, im.Rows())) {
    ClipWholePolygon(*region, points, count, im.width, im.Rows(), box, known != nullptr ? known->blocks : nullptr);
  } else {
    RegionBuilder(*region).Finish();
  }
  im.clip = std::move(region);
}

}  // namespace

}  // namespace Raster

using namespace Raster;

void RasterDeviceContext::ClipToPolygon(const POINT* points, std::size_t count) {
  if (points == nullptr || count < 3) {
    return;
  }
  ClipToPoints(*m_Impl, points, count, nullptr);
}

void RasterDeviceContext::ClipToPolygon(const POINT* points, std::size_t count, const KnownPoints& known) {
  if (points == nullptr || count < 3) {
    return;
  }
  ClipToPoints(*m_Impl, points, count, &known);
}

void RasterDeviceContext::ClipToEllipse(const RECT& box) {
  Impl& im = *m_Impl;
  std::unique_ptr<Region> region = im.TakeRegion();
  RegionBuilder builder(*region);
  if (InRange(box)) {
    if (CountingFills()) {
      CountClipScan();
    }
    const RECT b = Normalised(box);
    ScanEllipse((static_cast<double>(b.left) + b.right) / 2.0, (static_cast<double>(b.top) + b.bottom) / 2.0,
                (static_cast<double>(b.right) - b.left) / 2.0, (static_cast<double>(b.bottom) - b.top) / 2.0,
                im.width, im.Rows(), [&](int y, int x0, int x1) { builder.Add(y, x0, x1); });
  }
  builder.Finish();
  im.clip = std::move(region);
}

void RasterDeviceContext::ClipToNothing() {
  Impl& im = *m_Impl;
  std::unique_ptr<Region> region = im.TakeRegion();
  RegionBuilder(*region).Finish();
  im.clip = std::move(region);
}

void RasterDeviceContext::RemoveClip() { m_Impl->RemoveClip(); }

bool RasterDeviceContext::HasClip() const { return m_Impl->clip != nullptr; }
