// Polygons: the out-of-line parts of the scan of many corners on whole
// pixels (RasterPolygonScan.h), and the fill of a polygon with a solid brush.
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

#if ZX_X86_KERNELS()
#include <immintrin.h>
#endif

namespace Raster {

namespace {

// Where all of the points p[0..count) and `end` lie: bit 1 when every x is
// below `left`, 2 every y below `top`, 4 every x at `right` or past it, 8
// every y at `bottom` or past it. Two points at a time, as whole vectors.
enum : unsigned { kAllLeft = 1, kAllAbove = 2, kAllRight = 4, kAllBelow = 8 };
unsigned SidesOfAll(const POINT* p, std::size_t count, const POINT& end, int left, int top, int right,
                    int bottom) {
  typedef int Lanes __attribute__((vector_size(16)));
  static_assert(sizeof(POINT) == 2 * sizeof(int), "two points to a vector");
  const Lanes low = {left, top, left, top};
  const Lanes high = {right - 1, bottom - 1, right - 1, bottom - 1};
  const Lanes last = {end.x, end.y, end.x, end.y};
  Lanes before = last < low;
  Lanes past = last > high;
  std::size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    Lanes v;
    std::memcpy(&v, p + i, sizeof v);
    before &= v < low;
    past &= v > high;
  }
  if (i < count) {
    const Lanes v = {p[i].x, p[i].y, p[i].x, p[i].y};
    before &= v < low;
    past &= v > high;
  }
  return ((before[0] & before[2]) != 0 ? kAllLeft : 0u) | ((before[1] & before[3]) != 0 ? kAllAbove : 0u) |
         ((past[0] & past[2]) != 0 ? kAllRight : 0u) | ((past[1] & past[3]) != 0 ? kAllBelow : 0u);
}

thread_local WholeCrossings t_WholeCrossings;

#if ZX_X86_KERNELS()
// Which of the kCornerBlock edges from p[k] to p[k + 1] (p[kCornerBlock]
// is read) are level: bit 2k + 1 is set for a level edge k (bit 2k for one
// whose ends share x). Two points at a time compared with the two after
// them, the answers narrowed to a byte a word and gathered into one mask.
[[gnu::always_inline]] inline std::uint32_t LevelEdgesOfBlock(const POINT* p) {
  static_assert(kCornerBlock == 16 && sizeof(POINT) == 2 * sizeof(int), "sixteen edges, two points a vector");
  auto same = [p](std::size_t k) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k + 1));
    return _mm_cmpeq_epi32(a, b);
  };
  const __m128i low = _mm_packs_epi16(_mm_packs_epi32(same(0), same(2)), _mm_packs_epi32(same(4), same(6)));
  const __m128i high = _mm_packs_epi16(_mm_packs_epi32(same(8), same(10)), _mm_packs_epi32(same(12), same(14)));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(low)) |
         static_cast<std::uint32_t>(_mm_movemask_epi8(high)) << 16;
}

// Of the kCornerBlock edges from p[k] to p[k + 1] (p[kCornerBlock] is
// read), those that rise or fall by one row: bit k of the answer. Those of
// them whose row lies in [lo, hi) have bit k of *inRows set, row[k] their
// row less lo and bound[k] the pixel bound of their one crossing. An edge
// from (xa, y) to (xb, y +- 1) crosses the centre line of the upper row at
// x = (xa + xb) / 2, a half pixel held exactly in doubles, so the bound
// ceil(x - 0.5) cut to [0, w] is floor((xa + xb) / 2) cut to [0, w], here
// worked out without the sum (which may not fit in 32 bits). With every y
// of a row at most a million from the rows, a difference of ys that wraps
// is never one. Out of line: the loop that calls it is compiled for the
// wider vectors only where it is inlined into its caller.
[[gnu::target("avx2"), gnu::noinline]] std::uint32_t OneRowEdgesOfBlock(const POINT* p, int lo, int hi, int w,
                                                                       std::uint32_t* inRows, int* row, int* bound) {
  static_assert(kCornerBlock == 16 && sizeof(POINT) == 2 * sizeof(int), "sixteen edges, eight to a vector");
  const __m256i apart = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  // The xs and ys of points p[k] to p[k + 7].
  auto xsYs = [&](std::size_t k, __m256i* xs, __m256i* ys) __attribute__((always_inline, target("avx2"))) {
    const __m256i a = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k)), apart);
    const __m256i b =
        _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k + 4)), apart);
    *xs = _mm256_permute2x128_si256(a, b, 0x20);
    *ys = _mm256_permute2x128_si256(a, b, 0x31);
  };
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i minusOne = _mm256_set1_epi32(-1);
  const __m256i low = _mm256_set1_epi32(lo);
  const __m256i high = _mm256_set1_epi32(hi);
  const __m256i right = _mm256_set1_epi32(w);
  std::uint32_t ones = 0;
  std::uint32_t in = 0;
  for (std::size_t k = 0; k < kCornerBlock; k += 8) {
    __m256i x0, y0, x1, y1;
    xsYs(k, &x0, &y0);
    xsYs(k + 1, &x1, &y1);
    const __m256i dy = _mm256_sub_epi32(y1, y0);
    const __m256i isOne = _mm256_or_si256(_mm256_cmpeq_epi32(dy, one), _mm256_cmpeq_epi32(dy, minusOne));
    const __m256i upper = _mm256_min_epi32(y0, y1);
    const __m256i within = _mm256_and_si256(
        isOne, _mm256_andnot_si256(_mm256_cmpgt_epi32(low, upper), _mm256_cmpgt_epi32(high, upper)));
    const __m256i half = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_srai_epi32(x0, 1), _mm256_srai_epi32(x1, 1)),
        _mm256_and_si256(_mm256_and_si256(x0, x1), one));
    const __m256i cut = _mm256_min_epi32(_mm256_max_epi32(half, _mm256_setzero_si256()), right);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + k), _mm256_sub_epi32(upper, low));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bound + k), cut);
    ones |= static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(isOne))) << k;
    in |= static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(within))) << k;
  }
  *inRows = in;
  return ones;
}

// Bit k of sixteen moved to bit 2k + 1, as LevelEdgesOfBlock has its edges.
inline std::uint32_t OddBitsOf(std::uint32_t m) {
  m = (m | (m << 8)) & 0x00FF00FFu;
  m = (m | (m << 4)) & 0x0F0F0F0Fu;
  m = (m | (m << 2)) & 0x33333333u;
  m = (m | (m << 1)) & 0x55555555u;
  return m << 1;
}
#endif

// Drops the crossings of the polygon's edges with rows [lo, hi) (lo < hi)
// into t_WholeCrossings; `within` when no corner lies outside the window's
// rows. Wide: compiled for the wider vectors, whose processors round up in
// one instruction.
template <bool Wide>
[[gnu::always_inline]] inline void DropWholeCrossingsBody(const POINT* p, std::size_t n, int w, RowWindow rows, int lo,
                                                          int hi, bool within, const RECT* blocks) {
  constexpr std::size_t kPlaces = WholeCrossings::kPlaces;
  WholeCrossings& c = t_WholeCrossings;
  const std::size_t rowCount = static_cast<std::size_t>(hi - lo);
  if (c.crossings.size() < rowCount) {
    c.crossings.resize(rowCount);
    c.places.resize(rowCount * kPlaces);
  }
  c.aside.clear();
  int* const crossings = c.crossings.data();
  std::memset(crossings, 0, rowCount * sizeof(int));
  int* const places = c.places.data();
  const double right = static_cast<double>(w);
  auto putAside = [](std::size_t r, int bound) __attribute__((noinline, cold)) {
    t_WholeCrossings.aside.push_back(WholeCrossings::Aside{r, bound});
  };
  // A crossing's bound put into its row r.
  auto drop = [&](std::size_t r, int bound) __attribute__((always_inline)) {
    const std::size_t k = static_cast<std::size_t>(crossings[r]++);
    if (k < kPlaces) [[likely]] {
      places[r * kPlaces + k] = bound;
    } else {
      putAside(r, bound);
    }
  };
  // An edge that is not level.
  auto takeSloped = [&](const POINT& from, const POINT& to) {
    const bool down = from.y < to.y;
    const POINT& a = down ? from : to;
    const POINT& b = down ? to : from;
    const int first = std::max(a.y, lo);
    const int end = std::min(b.y, hi);
    const double xa = static_cast<double>(a.x);
    const double ya = static_cast<double>(a.y);
    const double dx = static_cast<double>(b.x) - xa;
    const double dy = static_cast<double>(b.y) - ya;
    for (int y = first; y < end; ++y) {
      // The bound ceil(x - 0.5) cut to [0, w] is that of x - 0.5 cut
      // first, and the ceiling of a number in [0, w] is its whole part,
      // plus one when that falls short.
      const double yc = y + 0.5;
      const double x = xa + (yc - ya) * dx / dy;
      const double cut = std::clamp(x - 0.5, 0.0, right);
      int bound;
      if constexpr (Wide) {
        bound = static_cast<int>(std::ceil(cut));
      } else {
        const int whole = static_cast<int>(cut);
        bound = whole + (static_cast<double>(whole) < cut ? 1 : 0);
      }
      drop(static_cast<std::size_t>(y - lo), bound);
    }
  };
  auto take = [&](const POINT& from, const POINT& to) {
    // A level edge (most of those of a smooth shape's many corners) crosses
    // no row's centre.
    if (from.y != to.y) {
      takeSloped(from, to);
    }
  };
  // The edges of a block of corners all above or all below the rows (a
  // shape drawn in bands: most of its outline lies in other bands) cross no
  // row there and are not looked at.
  for (std::size_t from = 0; from < n; from += kCornerBlock) {
    const std::size_t to = std::min(n, from + kCornerBlock);
    if (!within) {
      // Every y at most rows.top, or every y at rows.bottom or past it.
      const bool outside =
          blocks != nullptr
              ? blocks[from / kCornerBlock].bottom <= rows.top || blocks[from / kCornerBlock].top >= rows.bottom
              : SidesOfAll(p + from, to - from, p[to < n ? to : 0], INT_MIN, rows.top + 1, INT_MAX, rows.bottom) != 0;
      if (outside) {
        continue;
      }
    }
#if ZX_X86_KERNELS()
    if (to < n) {
      // A whole block followed by a corner: its level edges found a vector
      // at a time, and in code for the wider vectors the crossings of those
      // that rise or fall by one row (most of the others of a smooth
      // shape's many corners) too; the others taken in order.
      std::uint32_t taken = 0;
      if constexpr (Wide) {
        std::uint32_t inRows = 0;
        alignas(32) int row[kCornerBlock];
        alignas(32) int bound[kCornerBlock];
        taken = OddBitsOf(OneRowEdgesOfBlock(p + from, lo, hi, w, &inRows, row, bound));
        for (; inRows != 0; inRows &= inRows - 1) {
          const int k = __builtin_ctz(inRows);
          drop(static_cast<std::size_t>(row[k]), bound[k]);
        }
      }
      for (std::uint32_t sloped = ~(LevelEdgesOfBlock(p + from) | taken) & 0xAAAAAAAAu; sloped != 0;
           sloped &= sloped - 1) {
        const std::size_t i = from + static_cast<std::size_t>(__builtin_ctz(sloped) >> 1);
        takeSloped(p[i], p[i + 1]);
      }
      continue;
    }
#endif
    const std::size_t stop = to < n ? to : n - 1;
    for (std::size_t i = from; i < stop; ++i) {
      take(p[i], p[i + 1]);
    }
    if (to == n) {
      take(p[n - 1], p[0]);
    }
  }
  // The crossings put aside, by their rows.
  std::sort(c.aside.begin(), c.aside.end(),
            [](const WholeCrossings::Aside& a, const WholeCrossings::Aside& b) { return a.row < b.row; });
}

// Out of line: one loop for every kind of scan, its values held in
// registers.
[[gnu::noinline]] void DropWholeCrossingsPlain(const POINT* p, std::size_t n, int w, RowWindow rows, int lo, int hi,
                                               bool within, const RECT* blocks) {
  DropWholeCrossingsBody<false>(p, n, w, rows, lo, hi, within, blocks);
}

#if ZX_X86_KERNELS()
[[gnu::target("avx2"), gnu::noinline]] void DropWholeCrossingsWide(const POINT* p, std::size_t n, int w,
                                                                   RowWindow rows, int lo, int hi, bool within,
                                                                   const RECT* blocks) {
  DropWholeCrossingsBody<true>(p, n, w, rows, lo, hi, within, blocks);
}

#endif

// A polygon's spans painted with a solid brush by `paint` and kept in the
// region `kept`, whose builder is held in registers as the spans come.
// Wide: compiled for the wider vectors (a run is set by stores of eight
// pixels in one register).
[[gnu::always_inline]] inline void FillManyCornersBody(RasterDeviceContext::Impl& im, const POINT* p, std::size_t n,
                                                       const PointBox& box, const RECT* blocks, std::uint32_t px,
                                                       Region& kept) {
  const RowWindow rows = im.Rows();
  WholeRowsBuilder builder(kept, std::max(box.top, rows.top), std::min(box.bottom, rows.bottom));
  // The spans are non-empty and in the rows drawn.
  std::uint32_t* const bits = im.bits;
  const std::size_t stride = im.stridePixels;
  const Eight eight{px, px, px, px, px, px, px, px};
  const bool clipped = im.clip != nullptr;
  std::uint64_t spans = 0;
  std::uint64_t pixels = 0;
  ScanManyWholeCorners(
      p, n, im.width, rows, box.top, box.bottom,
      [&](int y, int x0, int x1) __attribute__((always_inline)) {
        builder.Add(x0, x1);
        ++spans;
        if (clipped) {
          pixels += im.FillClippedSpan(y, x0, x1, px);
          return;
        }
        pixels += static_cast<std::uint64_t>(x1 - x0);
        FillRun(bits + static_cast<std::size_t>(y) * stride, x0, x1, eight);
      },
      blocks, builder);
  builder.Finish();
  im.AddTally(FillTally{spans, pixels});
}

[[gnu::noinline]] void FillManyCornersPlain(RasterDeviceContext::Impl& im, const POINT* p, std::size_t n,
                                            const PointBox& box, const RECT* blocks, std::uint32_t px, Region& kept) {
  FillManyCornersBody(im, p, n, box, blocks, px, kept);
}

#if ZX_X86_KERNELS()
[[gnu::target("avx2"), gnu::noinline]] void FillManyCornersWide(RasterDeviceContext::Impl& im, const POINT* p,
                                                                std::size_t n, const PointBox& box,
                                                                const RECT* blocks, std::uint32_t px,
                                                                Region& kept) {
  FillManyCornersBody(im, p, n, box, blocks, px, kept);
}
#endif

// The spans of a polygon with corners on whole pixels (see
// ScanWholePolygon) filled with a solid brush and kept in `kept`.
void FillWholePolygon(RasterDeviceContext::Impl& im, const POINT* p, std::size_t n, const PointBox& box,
                      const RECT* blocks, std::uint32_t px, Region& kept) {
  if (n > kScanFew) {
#if ZX_X86_KERNELS()
    if (WideKernels::g_InUse) {
      FillManyCornersWide(im, p, n, box, blocks, px, kept);
      return;
    }
#endif
    FillManyCornersPlain(im, p, n, box, blocks, px, kept);
    return;
  }
  RasterDeviceContext::Impl::StrokeSpanPainter paint(im, px);
  RegionBuilder builder(kept);
  ScanPolygon(p, n, im.width, im.Rows(), [&](int y, int x0, int x1) {
    paint(y, x0, x1);
    builder.Add(y, x0, x1);
  });
  builder.Finish();
  paint.Finish();
}

}  // namespace

#if ZX_X86_KERNELS()
WholeCrossings& DropWholeCrossings(const POINT* p, std::size_t n, int w, RowWindow rows, int lo, int hi, bool within,
                                   const RECT* blocks) {
  if (WideKernels::g_InUse) {
    DropWholeCrossingsWide(p, n, w, rows, lo, hi, within, blocks);
  } else {
    DropWholeCrossingsPlain(p, n, w, rows, lo, hi, within, blocks);
  }
  return t_WholeCrossings;
}
#else
WholeCrossings& DropWholeCrossings(const POINT* p, std::size_t n, int w, RowWindow rows, int lo, int hi, bool within,
                                   const RECT* blocks) {
  DropWholeCrossingsPlain(p, n, w, rows, lo, hi, within, blocks);
  return t_WholeCrossings;
}
#endif

}  // namespace Raster

using namespace Raster;

namespace RasterScan {

void Polygon(const Point* points, std::size_t count, int w, int h, const SpanSink& out) {
  ScanPolygon(points, count, w, RowWindow{0, h, h}, out);
}

void WholePolygon(const POINT* points, std::size_t count, int w, int h, int top, int bottom, const RECT* blocks,
                  const SpanSink& out) {
  if (count == 0) {
    return;
  }
  const PointBox box = BoxOf(points, count);
  ScanWholePolygon(points, count, w, RowWindow{top, bottom, h}, box.top, box.bottom, out, blocks);
}

}  // namespace RasterScan

void RasterDeviceContext::Polygon(const POINT* points, std::size_t count) {
  if (points == nullptr || count < 3) {
    return;
  }
  Polygon(points, count, KnownPoints{RectOf(BoxOf(points, count)), nullptr});
}

void RasterDeviceContext::Polygon(const POINT* points, std::size_t count, const KnownPoints& known) {
  // A clip said to follow this call takes its region only when this call
  // kept one.
  m_Impl->filledKept = false;
  if (points == nullptr || count < 3) {
    return;
  }
  const PointBox box = BoxOfRect(known.box);
  if (!InRange(box)) {
    return;
  }
  if (m_Brush.style == BrushStyle::Solid) {
    Impl& im = *m_Impl;
    const std::uint32_t px = PixelFromColorRef(m_Brush.colour);
    if (known.keepPoints) {
      im.filledPoints.assign(points, points + count);
    } else {
      im.filledPoints.clear();
    }
    if (im.filledRegion == nullptr) {
      im.filledRegion = std::make_unique<Region>();
    }
    if (!FillMisses(box, im.width, im.Rows())) {
      // A run without a clip set eight pixels at a time, as a wide pen's.
      FillWholePolygon(im, points, count, box, known.blocks, px, *im.filledRegion);
    } else {
      RegionBuilder(*im.filledRegion).Finish();
    }
    im.filledKept = true;
  }
  if (m_Pen.style == PenStyle::Solid) {
    m_Impl->StrokePixels(points, count, box, known.blocks, true, false, m_Pen);
  }
}
