// One-pixel pens: segments walked pixel by pixel, short ones set without a
// branch, and the paths of polylines and outlines cut to the rows drawn;
// wider pens are handed on to RasterWideStrokes.cpp.
#include "platform/RasterInternal.h"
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

// A segment of a one-pixel line that moves at most two pixels either way
// sets its first pixel and, of two steps, the one halfway: for a difference
// d of at most 2 either way, (d + 1) >> 1 is both floor((2 d + 2) / 4) and,
// for d = +-2, d / 2. By the move, k = (dy + 2) * 5 + dx + 2: the pixels it
// sets, and in rows `stride` pixels apart the offsets from its first pixel
// to its last (the next segment's first) and to the one halfway (0 unless
// it has two steps).
inline constexpr std::uint8_t kShortThinPixels[25] = {2, 2, 2, 2, 2, 2, 1, 1, 1, 2, 2, 1, 0,
                                               1, 2, 2, 1, 1, 1, 2, 2, 2, 2, 2, 2};
void ShortThinMoves::For(std::ptrdiff_t rowStep) {
  if (rowStep == stride) {
    return;
  }
  stride = rowStep;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int k = (dy + 2) * 5 + dx + 2;
      move[k] = dy * rowStep + dx;
      half[k] = kShortThinPixels[k] == 2 ? ((dy + 1) >> 1) * rowStep + ((dx + 1) >> 1) : 0;
    }
  }
}

namespace {

// A one-pixel line between pixels; the last pixel only when asked. The minor
// coordinate is rounded with halves toward larger values, so a line and its
// reverse set the same pixels.
// The usual segment of a small shape's outline, one or two steps (n, the
// larger of |dx| and |dy|) without its last pixel: its first pixel, and for
// two steps the pixel one major step on at minor offset
// floor((2 dMinor + 2) / 4), as ScanThinLine's rule gives them. Each pixel
// is passed on when it lies inside the surface and the rows drawn.
template <class Plot>
inline void ScanShortThinLine(long long x0, long long y0, long long dx, long long dy, long long n, int w,
                              RowWindow rows, Plot&& plot) {
  auto plotInside = [&](long long x, long long y) {
    if (x >= 0 && x < w && y >= rows.top && y < rows.bottom) {
      plot(static_cast<int>(x), static_cast<int>(y));
    }
  };
  plotInside(x0, y0);
  if (n == 2) {
    if (std::llabs(dx) >= std::llabs(dy)) {
      plotInside(x0 + (dx > 0 ? 1 : -1), y0 + ((2 * dy + 2) >> 2));
    } else {
      plotInside(x0 + ((2 * dx + 2) >> 2), y0 + (dy > 0 ? 1 : -1));
    }
  }
}

// A segment of a one-pixel line of three or more steps (n) by (dx, dy),
// without its last pixel, whose ends lie inside the surface and the rows
// drawn, and so do all its pixels: ScanThinLine's pixels without its checks,
// the first at `first`, in rows rowStep pixels apart. The minor offset of
// step i, floor((2 i dMinor + n) / 2n), moves by one where a remainder
// counted up by 2 |dMinor| a step passes 2n: from n where dMinor is
// positive, from n - 1 where it is negative (the offset is then minus
// ceiling((2 i |dMinor| - n) / 2n)).
// Steps [i, i + count) of such a segment, the first at p, with r the
// remainder the walk has reached there: (2 i |dMinor| + n) mod 2n where
// dMinor is positive, (2 i |dMinor| + n - 1) mod 2n otherwise.
template <bool XMajor>
inline void ThinLineSteps(std::uint32_t* p, std::ptrdiff_t rowStep, int dx, int dy, int n, int r, int count,
                          std::uint32_t px) {
  const std::ptrdiff_t xStep = dx > 0 ? 1 : -1;
  const std::ptrdiff_t yStep = dy > 0 ? rowStep : -rowStep;
  const std::ptrdiff_t majorStep = XMajor ? xStep : yStep;
  const std::ptrdiff_t minorStep = XMajor ? yStep : xStep;
  const int dMinor = XMajor ? dy : dx;
  const int step = 2 * std::abs(dMinor);
  const int twoN = 2 * n;
  for (int i = 0; i < count; ++i) {
    *p = px;
    p += majorStep;
    r += step;
    if (r >= twoN) {
      r -= twoN;
      p += minorStep;
    }
  }
}

template <bool XMajor>
[[gnu::noinline]] void ThinLineInside(std::uint32_t* first, std::ptrdiff_t rowStep, int dx, int dy, int n,
                                      std::uint32_t px) {
  const int dMinor = XMajor ? dy : dx;
  if (dMinor > 0) {
    ThinLineSteps<XMajor>(first, rowStep, dx, dy, n, n, n, px);
  } else {
    ThinLineSteps<XMajor>(first, rowStep, dx, dy, n, n - 1, n, px);
  }
}

// Narrows the steps [*lo, *hi] of a line whose major coordinate starts at
// m0 and moves by one a step (up or down) to those where it lies in
// [low, limit).
inline void MajorStepsInside(long long m0, bool up, long long low, long long limit, long long* lo, long long* hi) {
  if (up) {
    *lo = std::max(*lo, low - m0);
    *hi = std::min(*hi, limit - 1 - m0);
  } else {
    *lo = std::max(*lo, m0 - (limit - 1));
    *hi = std::min(*hi, m0 - low);
  }
}

// A segment of a one-pixel line from a to b of three or more steps, without
// its last pixel, that crosses an edge of the surface's columns [0, w) or of
// the rows drawn (a long side across a band's edge): the pixels ScanThinLine
// gives, set in bits (rows rowStep pixels apart) and counted in *count, with
// no check per pixel. The steps inside are a range: those whose major
// coordinate is inside, and of them those whose minor offset
// q(i) = floor((2 i dMinor + n) / 2n), counted from the segment's start and
// moving one way only, lies in [qa, qb): for dMinor > 0 the steps from
// ceil((2 n qa - n) / 2 dMinor) to before ceil((2 n qb - n) / 2 dMinor), for
// dMinor < 0 (with |dMinor|) those past floor((n - 2 n qb) / 2 |dMinor|) up
// to floor((n - 2 n qa) / 2 |dMinor|). Returns false, setting nothing, for
// coordinates of 2^29 or more either way and for sides of 2^28 steps or
// more, which the general walk takes: the walk's remainder and its step
// (each below 2n) are added in an int.
bool ThinLineCut(const POINT& a, const POINT& b, int w, RowWindow rows, std::uint32_t* bits, std::ptrdiff_t rowStep,
                 std::uint32_t px, std::uint64_t* count) {
  constexpr long long kNear = 1LL << 29;
  const auto near = [](long long v) { return v > -kNear && v < kNear; };
  if (!near(a.x) || !near(a.y) || !near(b.x) || !near(b.y) || !near(rows.top) || !near(rows.bottom) || !near(w)) {
    return false;
  }
  const long long dx = static_cast<long long>(b.x) - a.x;
  const long long dy = static_cast<long long>(b.y) - a.y;
  const long long n = std::max(std::llabs(dx), std::llabs(dy));
  if (n >= (1LL << 28)) {
    return false;
  }
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long m0 = xMajor ? a.x : a.y;
  const long long n0 = xMajor ? a.y : a.x;
  const long long dMajor = xMajor ? dx : dy;
  const long long dMinor = xMajor ? dy : dx;
  const long long mLow = xMajor ? 0 : rows.top;
  const long long mLimit = xMajor ? w : rows.bottom;
  const long long qa = (xMajor ? rows.top : 0) - n0;
  const long long qb = (xMajor ? rows.bottom : w) - n0;
  long long lo = 0;
  long long hi = n - 1;
  MajorStepsInside(m0, dMajor > 0, mLow, mLimit, &lo, &hi);
  const long long twoD = 2 * std::llabs(dMinor);
  if (dMinor > 0) {
    lo = std::max(lo, -FloorDiv(n - 2 * n * qa, twoD));
    hi = std::min(hi, -FloorDiv(n - 2 * n * qb, twoD) - 1);
  } else if (dMinor < 0) {
    lo = std::max(lo, FloorDiv(n - 2 * n * qb, twoD) + 1);
    hi = std::min(hi, FloorDiv(n - 2 * n * qa, twoD));
  } else if (qa > 0 || qb <= 0) {
    return true;
  }
  if (lo > hi) {
    return true;
  }
  // The walk's remainder and the minor offset at step lo.
  const long long twoN = 2 * n;
  const long long base = lo * twoD + (dMinor > 0 ? n : n - 1);
  const long long wraps = base / twoN;
  const long long minor = n0 + (dMinor < 0 ? -wraps : wraps);
  const long long major = m0 + (dMajor > 0 ? lo : -lo);
  const long long x = xMajor ? major : minor;
  const long long y = xMajor ? minor : major;
  std::uint32_t* const p = bits + static_cast<std::ptrdiff_t>(y) * rowStep + static_cast<std::ptrdiff_t>(x);
  const int r = static_cast<int>(base - wraps * twoN);
  const int steps = static_cast<int>(hi - lo + 1);
  if (xMajor) {
    ThinLineSteps<true>(p, rowStep, static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(n), r, steps, px);
  } else {
    ThinLineSteps<false>(p, rowStep, static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(n), r, steps, px);
  }
  *count += static_cast<std::uint64_t>(steps);
  return true;
}


// One-pixel line segments from each point of [pts, last) to the next, each
// with both ends inside the surface and the rows drawn; the first point's
// pixel at `first`, rows moves.stride pixels apart. Adds the pixels set to
// *count and returns where the last point's pixel is. The short segments
// (most) are set without a branch: one of one step sets its first pixel
// twice, one of no length writes back the pixel that is there, and only the
// pixels a segment sets are counted.
std::uint32_t* ThinSegmentsInside(const POINT* pts, const POINT* last, std::uint32_t* first,
                                  const ShortThinMoves& moves, std::uint32_t px, std::uint64_t* count) {
  std::uint64_t set = 0;
  std::uint32_t* p = first;
  for (const POINT* a = pts; a != last; ++a) {
    const int dx = a[1].x - a[0].x;
    const int dy = a[1].y - a[0].y;
    const unsigned kx = static_cast<unsigned>(dx + 2);
    const unsigned ky = static_cast<unsigned>(dy + 2);
    if ((kx < 5) & (ky < 5)) {
      const unsigned k = ky * 5 + kx;
      const unsigned pixels = kShortThinPixels[k];
      const std::uint32_t there = *p;
      const std::uint32_t value = pixels != 0 ? px : there;
      *p = value;
      p[moves.half[k]] = value;
      set += pixels;
      p += moves.move[k];
      continue;
    }
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (std::abs(dx) >= std::abs(dy)) {
      ThinLineInside<true>(p, moves.stride, dx, dy, steps, px);
    } else {
      ThinLineInside<false>(p, moves.stride, dx, dy, steps, px);
    }
    set += static_cast<std::uint64_t>(steps);
    p += dy * moves.stride + dx;
  }
  *count += set;
  return p;
}

template <class Plot>
void ScanThinLine(long long x0, long long y0, long long x1, long long y1, bool includeLast,
                  int w, RowWindow rows, Plot&& plot) {
  const long long dx = x1 - x0;
  const long long dy = y1 - y0;
  const long long n = std::max(std::llabs(dx), std::llabs(dy));
  if (n == 0) {
    if (includeLast && x0 >= 0 && x0 < w && y0 >= rows.top && y0 < rows.bottom) {
      plot(static_cast<int>(x0), static_cast<int>(y0));
    }
    return;
  }
  const long long lastStep = includeLast ? n : n - 1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  if (n <= 2 && !includeLast) {
    ScanShortThinLine(x0, y0, dx, dy, n, w, rows, plot);
    return;
  }
  const long long m0 = xMajor ? x0 : y0;
  const long long mSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
  // The major and minor coordinates drawn: [low, limit).
  const long long mLow = xMajor ? 0 : rows.top;
  const long long mLimit = xMajor ? w : rows.bottom;
  const long long n0 = xMajor ? y0 : x0;
  const long long dMinor = xMajor ? dy : dx;
  const long long nLow = xMajor ? rows.top : 0;
  const long long nLimit = xMajor ? rows.bottom : w;
  // Steps whose major coordinate lies inside the surface.
  long long lo = 0;
  long long hi = lastStep;
  MajorStepsInside(m0, mSign > 0, mLow, mLimit, &lo, &hi);
  if (lo > hi) {
    return;
  }
  // The minor coordinate of step i is n0 + floor((2 i dMinor + n) / 2n): a
  // quotient q and a remainder r in [0, 2n), moved on by 2 dMinor a step
  // (at most 2n either way). Coordinates within +-2^30 keep every term
  // within 64 bits.
  const long long twoN = 2 * n;
  const long long step = 2 * dMinor;
  const __int128 first = static_cast<__int128>(2) * lo * dMinor + n;
  long long q = FloorDiv(first, twoN);
  long long r = static_cast<long long>(first - static_cast<__int128>(q) * twoN);
  for (long long i = lo; i <= hi; ++i) {
    const long long minor = n0 + q;
    if (minor >= nLow && minor < nLimit) {
      const long long major = m0 + mSign * i;
      if (xMajor) {
        plot(static_cast<int>(major), static_cast<int>(minor));
      } else {
        plot(static_cast<int>(minor), static_cast<int>(major));
      }
    }
    r += step;
    if (r >= twoN) {
      r -= twoN;
      ++q;
    } else if (r < 0) {
      r += twoN;
      --q;
    }
  }
}


// Whether one-pixel lines between points in the box set no pixel of the
// rows drawn: a segment's pixels lie between its ends.
bool ThinStrokeMisses(const PointBox& b, int w, RowWindow rows) {
  return b.right < 0 || b.left >= w || b.bottom < rows.top || b.top >= rows.bottom;
}

// The sides of the points p[0..count) and `end` (point count, count < 32)
// toward the pixels drawn, columns [0, w) and rows [rows.top, rows.bottom):
// point j sets bit 2j of *before when its x is below 0 and bit 2j + 1 when
// its y is above the rows, and of *past bit 2j when its x is w or more and
// bit 2j + 1 when its y is below the rows. Two points at a time.
void PointSideBits(const POINT* p, std::size_t count, const POINT& end, int w, RowWindow rows,
                   std::uint64_t* before, std::uint64_t* past) {
  std::uint64_t b = 0;
  std::uint64_t a = 0;
#if ZX_X86_KERNELS()
  static_assert(sizeof(POINT) == 2 * sizeof(int), "two points to a vector");
  const __m128i low = _mm_setr_epi32(0, rows.top, 0, rows.top);
  const __m128i high = _mm_setr_epi32(w - 1, rows.bottom - 1, w - 1, rows.bottom - 1);
  auto take = [&](__m128i v, std::size_t at) {
    b |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(v, low)))) << (2 * at);
    a |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(v, high)))) << (2 * at);
  };
  std::size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    take(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), i);
  }
  const POINT& last = i < count ? p[i] : end;
  take(_mm_setr_epi32(last.x, last.y, end.x, end.y), i);
#else
  for (std::size_t i = 0; i <= count; ++i) {
    const POINT& q = i < count ? p[i] : end;
    b |= (static_cast<std::uint64_t>(q.x < 0) | static_cast<std::uint64_t>(q.y < rows.top) << 1) << (2 * i);
    a |= (static_cast<std::uint64_t>(q.x >= w) | static_cast<std::uint64_t>(q.y >= rows.bottom) << 1) << (2 * i);
  }
#endif
  *before = b;
  *past = a;
}

}  // namespace

}  // namespace Raster

using namespace Raster;

// A one-pixel pen's pixels set without a clip region, counted as they are
// set (the count is added to filledPixels afterwards).
struct RasterDeviceContext::Impl::ThinPixels {
  std::uint32_t* first = nullptr;
  std::size_t stride = 0;
  std::uint32_t px = 0;
  std::uint64_t count = 0;
  const ShortThinMoves* moves = nullptr;

  void operator()(int x, int y) {
    ++count;
    first[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] = px;
  }

  // Segments [from, to) of a path of n points, the last joined to the
  // first, each with both ends inside the surface and the rows drawn.
  void Segments(const POINT* pts, std::size_t n, std::size_t from, std::size_t to) {
    const std::size_t open = std::min(to, n - 1);
    std::uint32_t* const at = first + static_cast<std::ptrdiff_t>(pts[from].y) * static_cast<std::ptrdiff_t>(stride) +
                              pts[from].x;
    std::uint32_t* const end = ThinSegmentsInside(pts + from, pts + open, at, *moves, px, &count);
    if (to > open) {
      const POINT last[2] = {pts[n - 1], pts[0]};
      ThinSegmentsInside(last, last + 1, end, *moves, px, &count);
    }
  }

  // A segment of three or more steps from a to b across an edge of the
  // pixels drawn, columns [0, w) and the rows.
  void Long(const POINT& a, const POINT& b, int w, RowWindow rows) {
    if (!ThinLineCut(a, b, w, rows, first, static_cast<std::ptrdiff_t>(stride), px, &count)) {
      ScanThinLine(a.x, a.y, b.x, b.y, false, w, rows, *this);
    }
  }
};

// The same under a clip region: each pixel goes to Plot, each segment
// by the general walk.
struct RasterDeviceContext::Impl::ClippedThinPixels {
  Impl* im = nullptr;
  std::uint32_t px = 0;
  std::uint64_t count = 0;

  void operator()(int x, int y) { count += im->Plot(x, y, px); }

  void Segments(const POINT* pts, std::size_t n, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const POINT& a = pts[i];
      const POINT& b = i + 1 < n ? pts[i + 1] : pts[0];
      ScanThinLine(a.x, a.y, b.x, b.y, false, im->width, im->Rows(), *this);
    }
  }

  void Long(const POINT& a, const POINT& b, int w, RowWindow rows) {
    ScanThinLine(a.x, a.y, b.x, b.y, false, w, rows, *this);
  }
};

// A one-pixel pen's pixels along the points, each set by plot (a
// ThinPixels or ClippedThinPixels) once it lies inside the surface and the
// rows drawn: plot(x, y) for one pixel, plot.Segments for segments with
// both ends inside. `blocks`, when given, holds the box of each block of
// kCornerBlock segments (see PointBlockBoxes). The pixels are of one
// colour and each is counted as it is set, so the order in which the
// segments are drawn does not matter.
template <class PlotF>
void RasterDeviceContext::Impl::StrokeThin(const POINT* pts, std::size_t n, const PointBox& box, const RECT* blocks,
                                           bool closed, bool includeLast, PlotF& plot) {
  if (n == 1) {
    ScanThinLine(pts[0].x, pts[0].y, pts[0].x, pts[0].y, includeLast, width, Rows(), plot);
    return;
  }
  // A segment's pixels lie between its ends: no segment sets a pixel of
  // the rows drawn when all the points lie on one side of them.
  if (ThinStrokeMisses(box, width, Rows())) {
    return;
  }
  const std::size_t segments = closed ? n : n - 1;
  auto next = [&](std::size_t i) -> const POINT& { return i + 1 < n ? pts[i + 1] : pts[0]; };
  auto within = [&](const PointBox& b) {
    return b.left >= 0 && b.right < width && b.top >= rowTop && b.bottom < rowBottom;
  };
  // A path wholly inside the pixels drawn (a shape on the picture).
  if (within(box)) {
    plot.Segments(pts, n, 0, segments);
  } else {
    // Otherwise a block of segments at a time: passed over when its points
    // all lie on one side of the pixels drawn (a shape drawn in bands, or
    // partly off the picture), drawn without checks when they all lie
    // inside, and segment by segment where the block crosses an edge.
    // There the points' sides are found together, two bits a point: a
    // segment (bit 2j for segment j of the block) is inside when neither
    // end has a side, sets no pixel when its ends share one (its pixels
    // lie between its ends), and is drawn by the general walk otherwise.
    constexpr std::uint64_t kEven = 0x5555555555555555ULL;
    for (std::size_t from = 0; from < segments; from += kCornerBlock) {
      const std::size_t to = std::min(segments, from + kCornerBlock);
      PointBox b;
      if (blocks != nullptr) {
        b = BoxOfRect(blocks[from / kCornerBlock]);
      } else {
        b = BoxOf(pts + from, to - from);
        const POINT& end = next(to - 1);
        b = PointBox{std::min(b.left, end.x), std::min(b.top, end.y), std::max(b.right, end.x),
                     std::max(b.bottom, end.y)};
      }
      if (ThinStrokeMisses(b, width, Rows())) {
        continue;
      }
      if (within(b)) {
        plot.Segments(pts, n, from, to);
        continue;
      }
      std::uint64_t before = 0;
      std::uint64_t past = 0;
      PointSideBits(pts + from, to - from, next(to - 1), width, Rows(), &before, &past);
      const std::uint64_t blockSegments = kEven & ((std::uint64_t{1} << (2 * (to - from))) - 1);
      const std::uint64_t sides = before | past;
      const std::uint64_t outside = (sides | (sides >> 1)) & kEven;
      std::uint64_t inside = ~(outside | (outside >> 2)) & blockSegments;
      const std::uint64_t shared = (before & (before >> 2)) | (past & (past >> 2));
      std::uint64_t walked = blockSegments & ~inside & ~((shared | (shared >> 1)) & kEven);
      // Runs of segments inside go on without checks.
      while (inside != 0) {
        const int start = __builtin_ctzll(inside);
        const int length = __builtin_ctzll(~(inside >> start) & kEven);
        plot.Segments(pts, n, from + start / 2, from + (start + length) / 2);
        inside &= ~(((std::uint64_t{1} << length) - 1) << start);
      }
      // Most segments across an edge are short: their one or two pixels
      // are checked here, without the general walk's set-up.
      for (; walked != 0; walked &= walked - 1) {
        const std::size_t i = from + __builtin_ctzll(walked) / 2;
        const POINT& a = pts[i];
        const POINT& e = next(i);
        const long long dx = static_cast<long long>(e.x) - a.x;
        const long long dy = static_cast<long long>(e.y) - a.y;
        const long long steps = std::max(std::llabs(dx), std::llabs(dy));
        if (steps <= 2) {
          ScanShortThinLine(a.x, a.y, dx, dy, steps, width, Rows(), plot);
        } else {
          plot.Long(a, e, width, Rows());
        }
      }
    }
  }
  if (!closed && includeLast) {
    ScanThinLine(pts[n - 1].x, pts[n - 1].y, pts[n - 1].x, pts[n - 1].y, true, width, Rows(),
                 plot);
  }
}

// Pen strokes. Points are pixels; `closed` joins the last to the first.
// A one-pixel pen leaves out the last pixel of every segment unless
// `includeLast`, which adds the final point's pixel of an open path.
void RasterDeviceContext::Impl::StrokePixels(const POINT* pts, std::size_t n, const PointBox& box, const RECT* blocks,
                                             bool closed, bool includeLast, const DcPen& pen) {
  if (pen.style != PenStyle::Solid || n == 0) {
    return;
  }
  const std::uint32_t px = PixelFromColorRef(pen.colour);
  if (pen.width <= 1) {
    // Without a clip region a pixel passed on (inside the surface and the
    // rows drawn) is simply set.
    if (clip == nullptr) {
      thinMoves.For(static_cast<std::ptrdiff_t>(stridePixels));
      ThinPixels set{bits, stridePixels, px, 0, &thinMoves};
      StrokeThin(pts, n, box, blocks, closed, includeLast, set);
      AddTally(FillTally{0, set.count});
    } else {
      ClippedThinPixels plot{this, px};
      StrokeThin(pts, n, box, blocks, closed, includeLast, plot);
      AddTally(FillTally{0, plot.count});
    }
    return;
  }
  StrokeWidePath(pts, n, closed, pen);
}

void RasterDeviceContext::Polyline(const POINT* points, std::size_t count) {
  if (points == nullptr || count < 2) {
    return;
  }
  Polyline(points, count, KnownPoints{RectOf(BoxOf(points, count)), nullptr});
}

void RasterDeviceContext::Polyline(const POINT* points, std::size_t count, const KnownPoints& known) {
  if (points == nullptr || count < 2) {
    return;
  }
  const PointBox box = BoxOfRect(known.box);
  if (!InRange(box)) {
    return;
  }
  m_Impl->StrokePixels(points, count, box, known.blocks, false, false, m_Pen);
}

void RasterDeviceContext::Line(int x0, int y0, int x1, int y1) {
  const POINT pts[2] = {{x0, y0}, {x1, y1}};
  Polyline(pts, 2);
}
