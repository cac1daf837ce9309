// What the stages of the raster device context share, private to its files
// (RasterDeviceContext.cpp and the Raster*.cpp stages): spans and the rows a
// context draws, clip regions and their builders, the boxes of a shape's
// points, a few integer helpers, and the context's own state,
// RasterDeviceContext::Impl, whose members each stage defines for itself.
// The small helpers the span loops call stay inline here, so that a loop in
// any stage has them in line as before.
#pragma once

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include <sys/mman.h>

#include "platform/PositionExtremes.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RasterScan.h"

namespace Raster {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Whether the loops written for wider vectors run: where the processor has
// them, unless a test asks for the loops for any x86-64 processor.
extern const bool g_CanShadeWide;
extern bool g_ShadeWide;
#endif

using DPoint = RasterScan::Point;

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
};

// Fills a region from the spans of one scan, which come row after row, rows
// rising, and within a row from left to right; spans that touch are joined.
// The region's memory is kept for the next one. What it has built so far is
// held in the builder (in registers, where the scan is inlined) and written
// to the region by Finish.
class RegionBuilder {
 public:
  explicit RegionBuilder(Region& region) : m_Region(region) {
    if (region.rowStart.size() < kFirstPlaces) {
      region.rowStart.resize(kFirstPlaces);
    }
    if (region.spans.size() < kFirstPlaces) {
      region.spans.resize(kFirstPlaces);
    }
    m_Spans = region.spans.data();
    m_Next = m_Spans;
    m_SpansEnd = m_Spans + region.spans.size();
    m_Starts = region.rowStart.data();
    m_StartCount = region.rowStart.size();
  }

  [[gnu::always_inline]] void Add(int y, int x0, int x1) {
    if (y != m_Row) {
      OpenRow(y, x0, x1);
    } else if (x0 <= m_Next[-1].x1) {
      m_X0 = std::min(m_X0, x0);
      m_X1 = std::max(m_X1, x1);
      m_Next[-1].x1 = std::max(m_Next[-1].x1, x1);
      return;
    }
    m_X0 = std::min(m_X0, x0);
    m_X1 = std::max(m_X1, x1);
    if (m_Next == m_SpansEnd) [[unlikely]] {
      const std::size_t count = static_cast<std::size_t>(m_Next - m_Spans);
      m_Spans = MoreSpans(m_Region, count);
      m_Next = m_Spans + count;
      m_SpansEnd = m_Spans + m_Region.spans.size();
    }
    *m_Next++ = Span{x0, x1};
  }

  // The region: its rows, their starts and its columns.
  void Finish() {
    Region& r = m_Region;
    const std::size_t count = static_cast<std::size_t>(m_Next - m_Spans);
    if (m_Row == kNoRow) {
      r.y0 = 0;
      r.y1 = 0;
      r.x0 = 0;
      r.x1 = 0;
      m_Starts[0] = 0;
      return;
    }
    r.y0 = m_Y0;
    r.y1 = m_Row + 1;
    r.x0 = m_X0;
    r.x1 = m_X1;
    m_Starts[static_cast<std::size_t>(m_Row - m_Y0) + 1] = count;
  }

 private:
  static constexpr std::size_t kFirstPlaces = 64;

  // Rows up to y, those without spans empty; the first span's row is the
  // region's first.
  [[gnu::always_inline]] void OpenRow(int y, int x0, int x1) {
    int from = m_Row + 1;
    if (m_Row == kNoRow) {
      m_Y0 = y;
      m_X0 = x0;
      m_X1 = x1;
      from = y;
    }
    // Row y's start and the end of the region after it.
    const std::size_t need = static_cast<std::size_t>(y - m_Y0) + 2;
    if (need > m_StartCount) [[unlikely]] {
      m_Starts = MoreStarts(m_Region, need);
      m_StartCount = m_Region.rowStart.size();
    }
    const std::size_t count = static_cast<std::size_t>(m_Next - m_Spans);
    for (int row = from; row <= y; ++row) {
      m_Starts[row - m_Y0] = count;
    }
    m_Row = y;
  }

  // The region's vectors grown to hold at least `need` places, those in
  // use kept; their places.
  [[gnu::noinline]] static Span* MoreSpans(Region& r, std::size_t need) {
    r.spans.resize(std::max(need + 1, 2 * r.spans.size()));
    return r.spans.data();
  }
  [[gnu::noinline]] static std::size_t* MoreStarts(Region& r, std::size_t need) {
    r.rowStart.resize(std::max(need, 2 * r.rowStart.size()));
    return r.rowStart.data();
  }

  static constexpr int kNoRow = INT_MIN;
  Region& m_Region;
  Span* m_Spans = nullptr;
  Span* m_Next = nullptr;
  Span* m_SpansEnd = nullptr;
  std::size_t* m_Starts = nullptr;
  std::size_t m_StartCount = 0;
  // The row of the last span added (a span of it is the last of the
  // region's spans); kNoRow before the first.
  int m_Row = kNoRow;
  int m_Y0 = 0;
  int m_X0 = 0;
  int m_X1 = 0;
};

// Fills a region, as RegionBuilder does, from the spans of a scan that
// tells the start of every row it scans, rows [lo, hi) rising one by one
// (see ScanManyWholeCorners): Rows(m) makes room for the m spans at most
// to come, Row() opens the next row, Add(x0, x1) adds a span to it. Each
// row's start is written as it is opened and its spans without asking for
// their row or for room; the region's first and last rows with spans, and
// its columns, are found by Finish.
class WholeRowsBuilder {
 public:
  WholeRowsBuilder(Region& region, int lo, int hi) : m_Region(region), m_Lo(lo) {
    const std::size_t starts = static_cast<std::size_t>(std::max(hi - lo, 0)) + 1;
    if (region.rowStart.size() < starts) {
      region.rowStart.resize(std::max(starts, 2 * region.rowStart.size()));
    }
    m_Spans = region.spans.data();
    m_Next = m_Spans;
    m_RowFirst = m_Spans;
    m_Starts = region.rowStart.data();
    m_NextStart = m_Starts;
  }

  // Room for `spans` spans; before the first row.
  void Rows(std::size_t spans) {
    if (m_Region.spans.size() < spans) {
      m_Region.spans.resize(std::max(spans, 2 * m_Region.spans.size()));
      m_Spans = m_Region.spans.data();
      m_Next = m_Spans;
      m_RowFirst = m_Spans;
    }
  }

  [[gnu::always_inline]] void Row() {
    m_RowFirst = m_Next;
    *m_NextStart++ = static_cast<std::size_t>(m_Next - m_Spans);
  }

  [[gnu::always_inline]] void Add(int x0, int x1) {
    if (m_Next != m_RowFirst && x0 <= m_Next[-1].x1) {
      m_Next[-1].x1 = std::max(m_Next[-1].x1, x1);
      return;
    }
    *m_Next++ = Span{x0, x1};
  }

  // The region: the rows from the first with a span to the last, their
  // starts and its columns.
  void Finish() {
    Region& r = m_Region;
    const std::size_t count = static_cast<std::size_t>(m_Next - m_Spans);
    const std::size_t rows = static_cast<std::size_t>(m_NextStart - m_Starts);
    *m_NextStart = count;
    if (count == 0) {
      r.y0 = 0;
      r.y1 = 0;
      r.x0 = 0;
      r.x1 = 0;
      m_Starts[0] = 0;
      return;
    }
    std::size_t first = 0;
    while (m_Starts[first + 1] == 0) {
      ++first;
    }
    std::size_t last = rows - 1;
    while (m_Starts[last] == count) {
      --last;
    }
    int x0 = m_Spans[0].x0;
    int x1 = m_Spans[0].x1;
    for (std::size_t i = 1; i < count; ++i) {
      x0 = std::min(x0, m_Spans[i].x0);
      x1 = std::max(x1, m_Spans[i].x1);
    }
    r.y0 = m_Lo + static_cast<int>(first);
    r.y1 = m_Lo + static_cast<int>(last) + 1;
    r.x0 = x0;
    r.x1 = x1;
    if (first > 0) {
      std::memmove(m_Starts, m_Starts + first, (last - first + 2) * sizeof(std::size_t));
    }
  }

 private:
  Region& m_Region;
  int m_Lo;
  Span* m_Spans = nullptr;
  Span* m_Next = nullptr;
  Span* m_RowFirst = nullptr;
  std::size_t* m_Starts = nullptr;
  std::size_t* m_NextStart = nullptr;
};

// Puts the few values v[0..count) of a row in rising order, by insertion:
// a row holds a handful of crossings, mostly in order already.
template <class T>
inline void SortFew(T* v, std::size_t count) {
  for (std::size_t i = 1; i < count; ++i) {
    const T x = v[i];
    std::size_t j = i;
    while (j > 0 && v[j - 1] > x) {
      v[j] = v[j - 1];
      --j;
    }
    v[j] = x;
  }
}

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

// Whether a polygon with its corners in the box has no span in the rows
// scanned: every corner x at most 0 or at least w puts every crossing's
// pixel bound outside [0, w), every y at most rows.top or at least
// rows.bottom every row centre outside the rows.
inline bool FillMisses(const PointBox& b, int w, RowWindow rows) {
  return b.right <= 0 || b.left >= w || b.bottom <= rows.top || b.top >= rows.bottom;
}

inline RECT Normalised(const RECT& r) {
  RECT n = r;
  if (n.left > n.right) {
    std::swap(n.left, n.right);
  }
  if (n.top > n.bottom) {
    std::swap(n.top, n.bottom);
  }
  return n;
}

// A segment of a one-pixel line that moves at most two pixels either way
// sets its first pixel and, of two steps, the one halfway: for a difference
// d of at most 2 either way, (d + 1) >> 1 is both floor((2 d + 2) / 4) and,
// for d = +-2, d / 2. By the move, k = (dy + 2) * 5 + dx + 2: the pixels it
// sets, and in rows `stride` pixels apart the offsets from its first pixel
// to its last (the next segment's first) and to the one halfway (0 unless
// it has two steps).
inline constexpr std::uint8_t kShortThinPixels[25] = {2, 2, 2, 2, 2, 2, 1, 1, 1, 2, 2, 1, 0,
                                               1, 2, 2, 1, 1, 1, 2, 2, 2, 2, 2, 2};
struct ShortThinMoves {
  std::ptrdiff_t stride = -1;
  std::ptrdiff_t move[25] = {};
  std::ptrdiff_t half[25] = {};

  void For(std::ptrdiff_t rowStep) {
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
};

// The pixels of a surface. A large surface is mapped from the system in
// huge pages where it has them: its first writes then cost one page fault
// every 2 MiB instead of every 4 KiB (a fault costs as much as filling its
// page), and it is given back at once. A small one comes from calloc.
struct PixelMemory {
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static constexpr std::size_t kMappedFrom = 4 * kHugePage;

  void* pixels = nullptr;
  void* mapping = nullptr;  // null when the pixels came from calloc
  std::size_t mappedBytes = 0;

  static PixelMemory Allocate(std::size_t bytes) {
    PixelMemory m;
    if (bytes >= kMappedFrom) {
      // One huge page more than asked, so that the pixels can start on a
      // huge page boundary.
      const std::size_t length = (bytes + 2 * kHugePage - 1) / kHugePage * kHugePage;
      void* map = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (map != MAP_FAILED) {
        const auto base = reinterpret_cast<std::uintptr_t>(map);
        const std::uintptr_t aligned = (base + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
#ifdef MADV_HUGEPAGE
        // Advice only: without huge pages the memory works as well.
        ::madvise(reinterpret_cast<void*>(aligned), length - (aligned - base), MADV_HUGEPAGE);
#endif
        m.pixels = reinterpret_cast<void*>(aligned);
        m.mapping = map;
        m.mappedBytes = length;
        return m;
      }
    }
    m.pixels = std::calloc(bytes, 1);
    return m;
  }

  void Release() {
    if (mapping != nullptr) {
      ::munmap(mapping, mappedBytes);
    } else {
      std::free(pixels);
    }
    pixels = nullptr;
    mapping = nullptr;
  }

  static void ReleaseHeld(void* held) {
    auto* m = static_cast<PixelMemory*>(held);
    m->Release();
    delete m;
  }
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
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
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
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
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

  // Whether a shape lying within [x0, x1] x [y0, y1] (area coordinates) may
  // set a pixel here: false when it lies wholly outside the surface's
  // columns, the rows drawn or the clip region's bounds.
  bool MayReach(double x0, double y0, double x1, double y1) const {
    double left = 0.0;
    double right = width;
    double top = rowTop;
    double bottom = rowBottom;
    if (clip) {
      left = std::max(left, static_cast<double>(clip->x0));
      right = std::min(right, static_cast<double>(clip->x1));
      top = std::max(top, static_cast<double>(clip->y0));
      bottom = std::min(bottom, static_cast<double>(clip->y1));
    }
    return left < right && top < bottom && x1 >= left && x0 <= right && y1 >= top && y0 <= bottom;
  }

  // Whether a wide pen's stroke along the ellipse with centre (cx, cy) and
  // radii a, b may set a pixel here: the stroke keeps within half the pen's
  // width of the curve (two pixels are added for the rounding of its parts).
  bool WideOutlineMayReach(double cx, double cy, double a, double b, const DcPen& pen) const {
    const double reach = std::min(pen.width, kMaxDeviceCoord) / 2.0 + 2.0;
    return MayReach(cx - a - reach, cy - b - reach, cx + a + reach, cy + b + reach);
  }

  // The same for the part of an ellipse that an arc takes (RasterEllipses.cpp).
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

  // Sets pixels [a, b) of a row by stores of eight pixels that may overlap
  // (the same pixels, without a loop for the rest): a run of 8 to 16 pixels
  // by its first and last eight, one of up to 32 by its first and last 16,
  // a longer one 32 at a time and its last 32 once more where the steps end
  // short of them; a shorter one pixel by pixel. In code for the wider
  // vectors the eight are one store. `eight` holds the pixel eight times.
  typedef std::uint32_t Eight __attribute__((vector_size(32)));
  [[gnu::always_inline]] static void FillRun(std::uint32_t* row, int a, int b, const Eight& eight) {
    if (b - a < 8) {
      for (int x = a; x < b; ++x) {
        row[x] = eight[0];
      }
      return;
    }
    auto put = [&](std::uint32_t* at) __attribute__((always_inline)) { std::memcpy(at, &eight, sizeof eight); };
    std::uint32_t* p = row + a;
    std::uint32_t* const end = row + b;
    if (b - a <= 16) {
      put(p);
      put(end - 8);
      return;
    }
    if (b - a <= 32) {
      put(p);
      put(p + 8);
      put(end - 16);
      put(end - 8);
      return;
    }
    for (; p < end - 32; p += 32) {
      put(p);
      put(p + 8);
      put(p + 16);
      put(p + 24);
    }
    put(end - 32);
    put(end - 24);
    put(end - 16);
    put(end - 8);
  }

  // SpanPainter for wide pens, FillSpan's work in line where the runs are
  // handed on: by code for the wider vectors where the processor has them,
  // whose fill then sets eight pixels at a time. A clipped run is left to
  // FillSpan, apart from the common case. The context's fields it reads are
  // its own copies, and it counts the spans and pixels itself, so that the
  // rows can be handed on from a copy of it in registers; Finish adds its
  // counts to the context's.
  struct StrokeSpanPainter {
    static constexpr bool kCopiedWhileRowsGo = true;

    StrokeSpanPainter(Impl& context, std::uint32_t pixel)
        : im(&context),
          bits(context.bits),
          stride(context.stridePixels),
          top(context.rowTop),
          bottom(context.rowBottom),
          px(pixel),
          eight{pixel, pixel, pixel, pixel, pixel, pixel, pixel, pixel},
          clipped(context.clip != nullptr) {}

    [[gnu::always_inline]] void operator()(int y, int x0, int x1) {
      ++spans;
      if (clipped) {
        pixels += im->FillClippedSpan(y, x0, x1, px);
        return;
      }
      // (y - top, unsigned, is below the rows' count for the rows drawn only.)
      if (x0 < x1 && static_cast<unsigned>(y) - static_cast<unsigned>(top) <
                         static_cast<unsigned>(bottom) - static_cast<unsigned>(top)) {
        pixels += static_cast<std::uint64_t>(x1 - x0);
        FillRun(bits + static_cast<std::size_t>(y) * stride, x0, x1, eight);
      }
    }

    void Finish() const { im->AddTally(Raster::FillTally{spans, pixels}); }

    Impl* im;
    std::uint32_t* bits;
    std::size_t stride;
    int top;
    int bottom;
    std::uint32_t px;
    Eight eight;
    bool clipped;
    std::uint64_t spans = 0;
    std::uint64_t pixels = 0;
  };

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
