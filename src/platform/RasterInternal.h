// What the stages of the raster device context share, private to its files
// (RasterDeviceContext.cpp and the Raster*.cpp stages): spans and the rows a
// context draws, clip regions, the boxes of a shape's points, a few integer
// helpers, and the context's own state, RasterDeviceContext::Impl, whose
// members each stage defines for itself. What only some stages use stays
// with them: the region builders and the wide pens' painter in
// RasterPolygonScan.h, the ellipse helpers in RasterEllipseScan.h, the
// vector instructions in the files that use them. The small helpers the span
// loops call stay inline here, so that a loop in any stage has them in line.
#pragma once

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/RasterDeviceContext.h"
#include "platform/X86Kernels.h"

namespace Raster {

struct Span {
  int x0 = 0;
  int x1 = 0;
};

// The rows a scan emits, [top, bottom), of a surface `height` rows high: the
// whole surface, or the band of it that one thread draws. A row's runs never
// depend on the window, so a banded drawing has the same pixels.
struct RowWindow {
  int top = 0;
  int bottom = 0;
  int height = 0;
};

// The pixels of a clip region: for each row from y0 to y1 - 1, sorted,
// disjoint runs [x0, x1). Written for every run of a shape filled; a line
// of the cache of its own, so that no other band's drawing thread, writing
// its own region, takes the line away (see RasterDeviceContext). Its
// vectors only grow, their places past the region's own kept for the next.
struct alignas(64) Region {
  int y0 = 0;
  int y1 = 0;
  // Every run lies within columns [x0, x1) (both 0 when there is none).
  int x0 = 0;
  int x1 = 0;
  std::vector<std::size_t> rowStart{0};  // the first (y1 - y0) + 1 entries
  std::vector<Span> spans;               // the first rowStart[y1 - y0]

  // No rows and no runs: what a scan that met no pixel leaves.
  void SetEmpty() {
    y0 = 0;
    y1 = 0;
    x0 = 0;
    x1 = 0;
    rowStart[0] = 0;
  }
};

// floor(a / b) for b > 0, and the ceiling. Values within 64 bits (every line
// on a surface, every shading step) divide without the 128-bit division's
// library call; always in line, so that for 64-bit values the range check
// folds away.
[[gnu::always_inline]] inline long long FloorDiv(__int128 a, __int128 b) {
  constexpr __int128 kLow = LLONG_MIN;
  constexpr __int128 kHigh = LLONG_MAX;
  if (a >= kLow && a <= kHigh && b <= kHigh) {
    const long long x = static_cast<long long>(a);
    const long long y = static_cast<long long>(b);
    long long q = x / y;
    if ((x % y != 0) && (x < 0)) {
      --q;
    }
    return q;
  }
  __int128 q = a / b;
  if ((a % b != 0) && (a < 0)) {
    --q;
  }
  return static_cast<long long>(q);
}
[[gnu::always_inline]] inline long long CeilDiv(__int128 a, __int128 b) { return -FloorDiv(-a, b); }

inline bool InRange(long long v) { return IsDeviceCoordInRange(v); }
inline bool InRange(const POINT& p) { return InRange(p.x) && InRange(p.y); }
inline bool InRange(const RECT& r) {
  return InRange(r.left) && InRange(r.top) && InRange(r.right) && InRange(r.bottom);
}

// The smallest box that holds some points: x in [left, right], y in [top,
// bottom], ends included.
struct PointBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The box of count >= 1 points, and the boxes of the blocks of sides of a
// path through them (see PointBlockBoxes) with the box of them all: found a
// few points at a time in whole vectors (see RasterDeviceContext.cpp).
PointBox BoxOf(const POINT* p, std::size_t count);
PointBox BlockBoxes(const POINT* p, std::size_t count, bool closed, RECT* blocks);

// Whether every point of the box is in range.
inline bool InRange(const PointBox& b) {
  return InRange(b.left) && InRange(b.top) && InRange(b.right) && InRange(b.bottom);
}

inline RECT RectOf(const PointBox& b) { return RECT{b.left, b.top, b.right, b.bottom}; }
inline PointBox BoxOfRect(const RECT& r) { return PointBox{r.left, r.top, r.right, r.bottom}; }

// The moves of short one-pixel segments in rows `stride` pixels apart
// (RasterThinLines.cpp): for each move k of at most two pixels either way,
// the offsets from a segment's first pixel to its last and to the one
// halfway.
struct ShortThinMoves {
  std::ptrdiff_t stride = -1;
  std::ptrdiff_t move[25] = {};
  std::ptrdiff_t half[25] = {};

  void For(std::ptrdiff_t rowStep);
};

// The pixels of a surface. A large surface is mapped from the system in
// huge pages where it has them: its first writes then cost one page fault
// every 2 MiB instead of every 4 KiB (a fault costs as much as filling its
// page), and it is given back at once. A small one comes from calloc
// (RasterDeviceContext.cpp).
struct PixelMemory {
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static constexpr std::size_t kMappedFrom = 4 * kHugePage;

  void* pixels = nullptr;
  void* mapping = nullptr;  // null when the pixels came from calloc
  std::size_t mappedBytes = 0;

  static PixelMemory Allocate(std::size_t bytes);
  void Release();
  static void ReleaseHeld(void* held);
};

// What the test hooks count (see RasterDeviceContextTestHooks): nothing
// until a test first asks for a count, so that a drawing as users run it
// counts nothing. A call asks once whether to count: its span loops tally
// into locals, which it adds here at its end when counting.
extern std::atomic<bool> g_CountFills;
inline bool CountingFills() { return g_CountFills.load(std::memory_order_relaxed); }
// The pixel rows filled so far on this thread by pens and brushes, and a
// clip region scanned from its shape.
extern constinit thread_local std::uint64_t t_FilledSpans;
void CountClipScan();

// The rows filled (spans handed to be painted) and pixels written by a call.
struct FillTally {
  std::uint64_t spans = 0;
  std::uint64_t pixels = 0;
};

struct ArcExtent;
#if ZX_X86_KERNELS()
struct ShadeLanesWide;
#endif
struct ShadeExact;

}  // namespace Raster

// Lines of the cache of its own (see RasterDeviceContext).
struct alignas(64) RasterDeviceContext::Impl {
  struct ReleaseMemory {
    void operator()(Raster::PixelMemory* held) const { Raster::PixelMemory::ReleaseHeld(held); }
  };
  // The pixel memory of a surface or a snapshot (none for a band).
  std::unique_ptr<Raster::PixelMemory, ReleaseMemory> memory;
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stridePixels = 0;
  // The moves of short one-pixel segments in rows of this stride.
  Raster::ShortThinMoves thinMoves;
  // The clip region, null when there is none; the memory of the last one
  // removed is kept for the next.
  std::unique_ptr<Raster::Region> clip;
  std::unique_ptr<Raster::Region> spareClip;
  // The last polygon filled by the brush: its points and the region of its
  // spans in this context's rows, built as they came. A clip to the same
  // points right after it (a shape filled, then painted over inside itself)
  // takes that region instead of scanning the polygon again.
  std::vector<POINT> filledPoints;
  std::unique_ptr<Raster::Region> filledRegion;
  bool filledKept = false;
  // The rows this context draws: all of them, or one band of a surface that
  // several contexts draw at once, each into its own rows.
  int rowTop = 0;
  int rowBottom = 0;
  // Pixels written by pens, brushes and gradient fills (a pixel written
  // twice counts twice) while the test hooks count, added to the hooks'
  // total when the context goes.
  std::uint64_t filledPixels = 0;

  Raster::RowWindow Rows() const { return Raster::RowWindow{rowTop, rowBottom, height}; }

  // A region to build the next clip in: the memory of the current or of the
  // last removed one.
  std::unique_ptr<Raster::Region> TakeRegion() {
    if (clip != nullptr) {
      return std::move(clip);
    }
    if (spareClip != nullptr) {
      return std::move(spareClip);
    }
    return std::make_unique<Raster::Region>();
  }

  void RemoveClip() {
    if (clip != nullptr) {
      spareClip = std::move(clip);
    }
  }

  std::uint32_t* Row(int y) { return bits + static_cast<std::size_t>(y) * stridePixels; }
  const std::uint32_t* Row(int y) const {
    return bits + static_cast<std::size_t>(y) * stridePixels;
  }

  // Calls f(a, b) for the runs of [x0, x1) in row y that the clip region lets
  // through. x0, x1 lie in [0, width], y in [0, height).
  template <class F>
  void ForVisible(int y, int x0, int x1, F&& f) const {
    if (x0 >= x1 || y < rowTop || y >= rowBottom) {
      return;
    }
    if (!clip) {
      f(x0, x1);
      return;
    }
    if (y < clip->y0 || y >= clip->y1) {
      return;
    }
    ForClipRuns(*clip, y, x0, x1, f);
  }

  // The runs [s, end) of row y, one of the rows of region c.
  static void ClipRowOf(const Raster::Region& c, int y, const Raster::Span** s, const Raster::Span** end) {
    const std::size_t row = static_cast<std::size_t>(y - c.y0);
    *s = c.spans.data() + c.rowStart[row];
    *end = c.spans.data() + c.rowStart[row + 1];
  }

  // Calls f(a, b) for the runs of [x0, x1) in row y, one of the rows of
  // region c, that c lets through.
  template <class F>
  static void ForClipRuns(const Raster::Region& c, int y, int x0, int x1, F&& f) {
    const Raster::Span* s = nullptr;
    const Raster::Span* end = nullptr;
    ClipRowOf(c, y, &s, &end);
    for (; s != end && s->x0 < x1; ++s) {
      const int a = std::max(x0, s->x0);
      const int b = std::min(x1, s->x1);
      if (a < b) {
        f(a, b);
      }
    }
  }

  // Gouraud shading of a gradient's triangles (RasterGouraud.cpp).
  template <class Shade>
  [[gnu::noinline]] std::uint64_t ShadeTriangle(const POINT* v, Raster::RowWindow rows, const Shade& shade);
#if ZX_X86_KERNELS()
  template <bool Clipped>
  [[gnu::target("avx2"), gnu::noinline]] std::uint64_t ShadeSmallTriangleWide(
      const Raster::ShadeLanesWide& l, double x0, double y0, const GradientVertex* const v[3], Raster::RowWindow rows);
  [[gnu::target("avx2"), gnu::noinline]] std::uint64_t ShadeExactTriangleWide(Raster::ShadeExact& e,
                                                                              const GradientVertex* const v[3],
                                                                              Raster::RowWindow rows);
  template <bool Clamp, bool Clipped>
  [[gnu::target("avx2"), gnu::always_inline]] inline std::uint64_t ShadeExactRowsWide(
      Raster::ShadeExact& e, const GradientVertex* const v[3], Raster::RowWindow rows);
#endif

  // Whether an ellipse's shape, outline or arc may set a pixel here
  // (RasterEllipses.cpp).
  bool MayReach(double x0, double y0, double x1, double y1) const;
  bool WideOutlineMayReach(double cx, double cy, double a, double b, const DcPen& pen) const;
  bool WideArcMayReach(const Raster::ArcExtent& e, const DcPen& pen) const;

  bool Visible(int x, int y) const {
    bool visible = false;
    ForVisible(y, x, x + 1, [&](int, int) { visible = true; });
    return visible;
  }

  // The visible runs of [x0, x1) in row y set to px; the pixels set.
  std::uint64_t FillSpan(int y, int x0, int x1, std::uint32_t px) {
    std::uint32_t* row = Row(y);
    std::uint64_t filled = 0;
    ForVisible(y, x0, x1, [&](int a, int b) {
      filled += static_cast<std::uint64_t>(b - a);
      std::fill(row + a, row + b, px);
    });
    return filled;
  }

  // Pixel (x, y) set to px when visible; whether it was.
  bool Plot(int x, int y, std::uint32_t px) {
    if (Visible(x, y)) {
      Row(y)[x] = px;
      return true;
    }
    return false;
  }

  // Paints the spans handed to it, tallied into `tally`.
  auto SpanPainter(std::uint32_t px, Raster::FillTally& tally) {
    return [this, px, &tally](int y, int x0, int x1) {
      ++tally.spans;
      tally.pixels += FillSpan(y, x0, x1, px);
    };
  }

  // A call's tally added to the counts, when the test hooks count.
  void AddTally(const Raster::FillTally& tally) {
    if (Raster::CountingFills()) {
      Raster::t_FilledSpans += tally.spans;
      filledPixels += tally.pixels;
    }
  }

  // SpanPainter for wide pens, with a fill of its own (RasterPolygonScan.h).
  struct StrokeSpanPainter;

  [[gnu::noinline]] std::uint64_t FillClippedSpan(int y, int x0, int x1, std::uint32_t px) {
    return FillSpan(y, x0, x1, px);
  }

  // One-pixel pens (RasterThinLines.cpp).
  struct ThinPixels;
  struct ClippedThinPixels;
  template <class PlotF>
  void StrokeThin(const POINT* pts, std::size_t n, const Raster::PointBox& box, const RECT* blocks, bool closed,
                  bool includeLast, PlotF& plot);
  void StrokePixels(const POINT* pts, std::size_t n, const Raster::PointBox& box, const RECT* blocks, bool closed,
                    bool includeLast, const DcPen& pen);

  // Wide pens (RasterWideStrokes.cpp).
  void StrokeWidePath(const POINT* pts, std::size_t n, bool closed, const DcPen& pen);
  void StrokeWideEllipsePath(double cx, double cy, double a, double b, double t0, double t1, bool closed,
                             const DcPen& pen);

  // Blocks copied and stretched (RasterBlits.cpp).
  bool CopyOf(const Impl& src, long long left, long long top, long long right, long long bottom);
  std::optional<bool> StretchFrom(const Impl& src, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);
  void MoveBlock(const Impl& src, const RECT& r, const BlockCopyPlan& plan);
  bool Stretch(int dx, int dy, int dw, int dh, const Impl& src, int sx, int sy, int sw, int sh, bool useClip);
};
