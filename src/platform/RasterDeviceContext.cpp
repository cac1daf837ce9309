// Rasterisation for the raster device context. Everything here works in
// spans: a shape is turned into runs [x0, x1) of one row, already cut to the
// surface, and the runs are then cut by the clip region and painted. Only
// rows and columns inside the surface are ever visited, so coordinates far
// outside (up to +-2^30) cost nothing.
#include "platform/RasterDeviceContext.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <numbers>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif


#include <sys/mman.h>
#include <unistd.h>

#include "platform/GuiApp.h"
#include "platform/GuiModule.h"
#include "platform/PositionExtremes.h"
#include "platform/RasterScan.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Whether the loops written for wider vectors run: where the processor has
// them, unless a test asks for the loops for any x86-64 processor.
const bool g_CanShadeWide = __builtin_cpu_supports("avx2") != 0;
bool g_ShadeWide = g_CanShadeWide;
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

// An edge of a polygon being scanned: its ends, upper end first, and the
// rows whose centres it spans.
struct ScanEdge {
  double xa, ya, xb, yb;
  int firstRow, lastRow;
};

// The edge from `from` to `to` within the rows scanned; false for one that
// crosses no row centre there (a level one too).
template <class P>
[[gnu::always_inline]] inline bool MakeScanEdge(const P& from, const P& to, RowWindow rows, ScanEdge* e) {
  DPoint a{static_cast<double>(from.x), static_cast<double>(from.y)};
  DPoint b{static_cast<double>(to.x), static_cast<double>(to.y)};
  if (a.y == b.y) {
    return false;
  }
  if (a.y > b.y) {
    std::swap(a, b);
  }
  // Rows whose centre y + 0.5 lies in [a.y, b.y).
  const double first = std::max(std::ceil(a.y - 0.5), static_cast<double>(rows.top));
  const double last = std::min(std::ceil(b.y - 0.5) - 1.0, static_cast<double>(rows.bottom) - 1.0);
  if (first > last) {
    return false;
  }
  *e = ScanEdge{a.x, a.y, b.x, b.y, static_cast<int>(first), static_cast<int>(last)};
  return true;
}

// Where the edge crosses the centre line of its row y.
inline double CrossingAt(const ScanEdge& e, double yc) { return e.xa + (yc - e.ya) * (e.xb - e.xa) / (e.yb - e.ya); }

// Puts the few values v[0..count) of a row in rising order, by insertion:
// a row holds a handful of crossings, mostly in order already.
template <class T>
void SortFew(T* v, std::size_t count) {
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

// The spans of row y between its crossings: sorted, then taken in pairs.
template <class Emit>
void EmitCrossings(int y, double* xs, std::size_t count, int w, Emit&& out) {
  SortFew(xs, count);
  for (std::size_t k = 0; k + 1 < count; k += 2) {
    const double a = std::clamp(std::ceil(xs[k] - 0.5), 0.0, static_cast<double>(w));
    const double b = std::clamp(std::ceil(xs[k + 1] - 0.5), 0.0, static_cast<double>(w));
    if (a < b) {
      out(y, static_cast<int>(a), static_cast<int>(b));
    }
  }
}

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

// Spans of a polygon by the even-odd rule. Vertices are in area coordinates
// (pixel (x, y) is the square [x, x+1) x [y, y+1)); a pixel is inside when its
// centre is, with centres on left and top edges inside and on right and bottom
// edges outside.
//
// The points are DPoint or POINT: the corners are read as doubles where they
// lie, not copied. (A polygon of more than kScanFew corners on whole pixels
// is scanned by ScanWholePolygon.)
constexpr std::size_t kScanFew = 4;
template <class P, class Emit>
void ScanPolygon(const P* p, std::size_t n, int w, RowWindow rows, Emit&& out) {
  if (n == 0) {
    return;
  }
  constexpr std::size_t kFew = kScanFew;
  // The polygon's rows first: one wholly above or below the rows scanned has
  // no span there, and its edges are not built.
  {
    double top = static_cast<double>(p[0].y);
    double bottom = top;
    for (std::size_t i = 1; i < n; ++i) {
      const double y = static_cast<double>(p[i].y);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    if (std::ceil(top - 0.5) > static_cast<double>(rows.bottom) - 1.0 ||
        std::ceil(bottom - 0.5) - 1.0 < static_cast<double>(rows.top)) {
      return;
    }
  }
  // A polygon of a few corners (a gradient's triangle, a piece of a wide
  // stroke): every row asks each of its edges, with no lists kept.
  if (n <= kFew) {
    ScanEdge few[kFew];
    std::size_t count = 0;
    int firstRow = INT_MAX;
    int lastRow = INT_MIN;
    for (std::size_t i = 0; i < n; ++i) {
      if (MakeScanEdge(p[i], i + 1 < n ? p[i + 1] : p[0], rows, &few[count])) {
        firstRow = std::min(firstRow, few[count].firstRow);
        lastRow = std::max(lastRow, few[count].lastRow);
        ++count;
      }
    }
    for (int y = firstRow; y <= lastRow; ++y) {
      const double yc = y + 0.5;
      double xs[kFew];
      std::size_t crossings = 0;
      for (std::size_t i = 0; i < count; ++i) {
        if (few[i].firstRow <= y && y <= few[i].lastRow) {
          xs[crossings++] = CrossingAt(few[i], yc);
        }
      }
      EmitCrossings(y, xs, crossings, w, out);
    }
    return;
  }
  // Scratch buffers kept per thread: wide strokes scan many small polygons.
  // The edge buffer only grows: its places are written before they are read,
  // and are not set up afresh for every polygon.
  thread_local std::vector<ScanEdge> edgeBuffer;
  thread_local std::vector<const ScanEdge*> active;
  thread_local std::vector<double> xs;
  active.clear();
  if (edgeBuffer.size() < n) {
    edgeBuffer.resize(n);
  }
  ScanEdge* const edges = edgeBuffer.data();
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    count += MakeScanEdge(p[i], i + 1 < n ? p[i + 1] : p[0], rows, &edges[count]) ? 1 : 0;
  }
  if (count == 0) {
    return;
  }
  // The edges in the order of their first rows (the order among edges of
  // one row does not matter: the crossings of a row are sorted). Over few
  // rows a counting sort of the edges' places, else a plain sort of them.
  thread_local std::vector<const ScanEdge*> order;
  thread_local std::vector<std::uint32_t> rowCount;
  int lowRow = edges[0].firstRow;
  int highRow = lowRow;
  for (std::size_t i = 0; i < count; ++i) {
    lowRow = std::min(lowRow, edges[i].firstRow);
    highRow = std::max(highRow, edges[i].firstRow);
  }
  const std::size_t rowSpan = static_cast<std::size_t>(highRow - lowRow) + 1;
  order.resize(count);
  if (rowSpan <= 4 * count + 64) {
    rowCount.assign(rowSpan + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
      ++rowCount[static_cast<std::size_t>(edges[i].firstRow - lowRow) + 1];
    }
    for (std::size_t r = 1; r <= rowSpan; ++r) {
      rowCount[r] += rowCount[r - 1];
    }
    for (std::size_t i = 0; i < count; ++i) {
      order[rowCount[static_cast<std::size_t>(edges[i].firstRow - lowRow)]++] = &edges[i];
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      order[i] = &edges[i];
    }
    std::sort(order.begin(), order.end(),
              [](const ScanEdge* a, const ScanEdge* b) { return a->firstRow < b->firstRow; });
  }
  std::size_t next = 0;
  int y = order[0]->firstRow;
  while (true) {
    while (next < order.size() && order[next]->firstRow <= y) {
      active.push_back(order[next++]);
    }
    active.erase(std::remove_if(active.begin(), active.end(),
                                [y](const ScanEdge* e) { return e->lastRow < y; }),
                 active.end());
    if (active.empty()) {
      if (next >= order.size()) {
        break;
      }
      y = order[next]->firstRow;
      continue;
    }
    const double yc = y + 0.5;
    const std::size_t crossings = active.size();
    if (xs.size() < crossings) {
      xs.resize(crossings);
    }
    double* const x = xs.data();
    for (std::size_t k = 0; k < crossings; ++k) {
      x[k] = CrossingAt(*active[k], yc);
    }
    if (crossings == 2) {
      // The common row of a small shape: its two edges come in either order
      // from row to row, and are put in order without a branch.
      const double first = x[0];
      const double second = x[1];
      x[0] = std::min(first, second);
      x[1] = std::max(first, second);
    }
    EmitCrossings(y, x, crossings, w, out);
    ++y;
    if (y >= rows.bottom) {
      break;
    }
  }
}

// The crossings of a polygon of many corners on whole pixels with rows
// [lo, hi), each row's pixel bounds in places of its own: see
// ScanWholePolygon. Kept per thread, only growing: a row's places are
// written before they are read.
struct WholeCrossings {
  // Each row holds the bounds of its first kPlaces crossings in places of
  // its own (a row of a small shape has two, some four or six); the
  // crossings past them, of a shape that winds across itself, are put
  // aside with their rows.
  static constexpr std::size_t kPlaces = 8;
  struct Aside {
    std::size_t row;
    int bound;
  };
  std::vector<int> crossings;  // of each row
  std::vector<int> places;     // kPlaces for each row
  std::vector<Aside> aside;    // by their rows once dropped
  std::vector<int> row;        // a row of more than kPlaces, put together
};
thread_local WholeCrossings t_WholeCrossings;

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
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
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx2"), gnu::noinline]] void DropWholeCrossingsWide(const POINT* p, std::size_t n, int w,
                                                                   RowWindow rows, int lo, int hi, bool within,
                                                                   const RECT* blocks) {
  DropWholeCrossingsBody<true>(p, n, w, rows, lo, hi, within, blocks);
}

void DropWholeCrossings(const POINT* p, std::size_t n, int w, RowWindow rows, int lo, int hi, bool within,
                        const RECT* blocks) {
  if (g_ShadeWide) {
    DropWholeCrossingsWide(p, n, w, rows, lo, hi, within, blocks);
  } else {
    DropWholeCrossingsPlain(p, n, w, rows, lo, hi, within, blocks);
  }
}
#else
void DropWholeCrossings(const POINT* p, std::size_t n, int w, RowWindow rows, int lo, int hi, bool within,
                        const RECT* blocks) {
  DropWholeCrossingsPlain(p, n, w, rows, lo, hi, within, blocks);
}
#endif

// The spans of a polygon with corners on whole pixels, all of them in rows
// [boxTop, boxBottom] (ends included), as ScanPolygon gives them. Most
// edges of a small shape of many corners are level and most others cross a
// row or two: each edge's crossings are dropped, as the edge is met, into
// places kept for their rows, so that no edges are kept, put in order or
// walked row after row; each row then puts its few pixel bounds in order.
// A crossing is CrossingAt's and its bound that of EmitCrossings: bounds
// rise with the crossings and are cut to the same columns, so in order they
// pair into the same spans as the crossings would. `blocks`, when given,
// holds the box of each block of kCornerBlock corners with the corner after
// it (see PointBlockBoxes).
//
// ScanManyWholeCorners takes a polygon of more than kScanFew corners and is
// inlined into its caller, so that a caller compiled for the wider vectors
// emits its spans in code for them too, and the state of what it does with
// them is held in registers. Before the rows it scans it calls
// rowsOut.Rows(m), m being at least the number of spans to come, and
// rowsOut.Row() before the spans of each row, rows rising one by one.
struct NoRowsOut {
  void Rows(std::size_t) {}
  void Row() {}
};
template <class Emit, class RowsOut>
[[gnu::always_inline]] inline void ScanManyWholeCorners(const POINT* p, std::size_t n, int w, RowWindow rows,
                                                        int boxTop, int boxBottom, Emit&& out, const RECT* blocks,
                                                        RowsOut& rowsOut) {
  // The rows crossed, [lo, hi): those of the box within the window. Every
  // edge's rows are cut to them, so a box that does not hold the corners
  // gives wrong spans but writes nowhere else.
  const int lo = std::max(boxTop, rows.top);
  const int hi = std::min(boxBottom, rows.bottom);
  if (lo >= hi) {
    return;
  }
  // A box within the rows has no block of corners outside them.
  DropWholeCrossings(p, n, w, rows, lo, hi, boxTop >= rows.top && boxBottom <= rows.bottom, blocks);
  constexpr std::size_t kPlaces = WholeCrossings::kPlaces;
  WholeCrossings& c = t_WholeCrossings;
  const std::size_t rowCount = static_cast<std::size_t>(hi - lo);
  const int* const crossings = c.crossings.data();
  int* const places = c.places.data();
  const WholeCrossings::Aside* aside = c.aside.data();
  const WholeCrossings::Aside* const asideEnd = aside + c.aside.size();
  // A row has at most half its crossings' spans: at most kPlaces / 2, and
  // half of those put aside past them.
  rowsOut.Rows(rowCount * (kPlaces / 2) + c.aside.size() / 2);
  // Each row's bounds in order, taken in pairs: two (the common row of a
  // small shape) and four put in order without branches, more by insertion.
  for (std::size_t r = 0; r < rowCount; ++r) {
    const int y = lo + static_cast<int>(r);
    const std::size_t k = static_cast<std::size_t>(crossings[r]);
    int* b = places + r * kPlaces;
    rowsOut.Row();
    if (k == 2) {
      const int x0 = std::min(b[0], b[1]);
      const int x1 = std::max(b[0], b[1]);
      if (x0 < x1) {
        out(y, x0, x1);
      }
      continue;
    }
    if (k == 4) {
      auto order = [](int& u, int& v) {
        const int low = std::min(u, v);
        v = std::max(u, v);
        u = low;
      };
      order(b[0], b[1]);
      order(b[2], b[3]);
      order(b[0], b[2]);
      order(b[1], b[3]);
      order(b[1], b[2]);
    } else {
      if (k > kPlaces) {
        // The row's places and its crossings put aside, together.
        c.row.assign(b, b + kPlaces);
        for (; aside != asideEnd && aside->row == r; ++aside) {
          c.row.push_back(aside->bound);
        }
        b = c.row.data();
      }
      SortFew(b, k);
    }
    for (std::size_t i = 0; i + 1 < k; i += 2) {
      if (b[i] < b[i + 1]) {
        out(y, b[i], b[i + 1]);
      }
    }
  }
}

template <class Emit>
void ScanWholePolygon(const POINT* p, std::size_t n, int w, RowWindow rows, int boxTop, int boxBottom, Emit&& out,
                      const RECT* blocks) {
  if (n <= kScanFew) {
    ScanPolygon(p, n, w, rows, out);
    return;
  }
  NoRowsOut none;
  ScanManyWholeCorners(p, n, w, rows, boxTop, boxBottom, out, blocks, none);
}

// A triangle with corners on whole pixels, scanned as ScanPolygon scans it
// but stepped in whole numbers, without a division a row. Row y's centre line
// crosses the edge from (xa, ya) to (xb, yb) at
//   x = xa + (y + 0.5 - ya) (xb - xa) / (yb - ya),
// and the pixel bound ceil(x - 0.5) is ceil(N / D) with D = 2 (yb - ya) and
// N = 2 xa (yb - ya) + (2 (y - ya) + 1) (xb - xa) - (yb - ya), which grows by
// 2 (xb - xa) a row.
// Why the bounds equal those of the crossings in doubles: with every corner
// within +-kExactTriangleReach (2^15) the product in the crossing is exact,
// and the three roundings after it move x - 0.5 by less than 2^-34. Where
// N / D is a whole number the crossing is a half pixel held exactly, so every
// step is exact; elsewhere N / D lies at least 1 / D >= 2^-17 from a whole
// number, too far for the roundings to carry it past one. Two crossings that
// the roundings put out of order have the same bound, so the span, from the
// lower bound to the higher, is the same too.
constexpr int kExactTriangleReach = 1 << 15;

class TriangleEdge {
 public:
  TriangleEdge() = default;
  // The edge from a to b (a.y < b.y) at row y, one of its rows. With the
  // corners within kExactTriangleReach, N needs 64 bits, but the bound (a
  // crossing between the corners, rounded), D = 2 dy <= 2^17, the rest in
  // [0, D) and the steps are below 2^18 in size: they are kept in 32.
  TriangleEdge(const POINT& a, const POINT& b, int y) {
    const std::int64_t dy = static_cast<std::int64_t>(b.y) - a.y;
    const std::int64_t dx = static_cast<std::int64_t>(b.x) - a.x;
    const std::int64_t d = 2 * dy;
    const std::int64_t n = 2 * a.x * dy + (2 * (static_cast<std::int64_t>(y) - a.y) + 1) * dx - dy;
    const std::int64_t bound = CeilDiv(n, d);
    const std::int64_t boundStep = FloorDiv(2 * dx, d);
    m_D = static_cast<std::int32_t>(d);
    m_Bound = static_cast<std::int32_t>(bound);
    m_Rest = static_cast<std::int32_t>(bound * d - n);
    m_BoundStep = static_cast<std::int32_t>(boundStep);
    m_RestStep = static_cast<std::int32_t>(2 * dx - boundStep * d);
  }
  int Bound() const { return m_Bound; }
  // Without a branch: whether the rest wraps is as good as random from row
  // to row, and a mispredicted branch costs more than the two instructions.
  void Next() {
    m_Bound += m_BoundStep;
    m_Rest -= m_RestStep;
    const std::int32_t wraps = m_Rest >> 31;  // -1 when the rest fell below 0
    m_Rest += m_D & wraps;
    m_Bound -= wraps;
  }

 private:
  static std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
  }
  static std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

  // The bound ceil(N / D) at the current row and m_Bound D - N, in [0, D).
  std::int32_t m_Bound = 0;
  std::int32_t m_Rest = 0;
  std::int32_t m_D = 1;
  std::int32_t m_BoundStep = 0;
  std::int32_t m_RestStep = 0;
};

// Whether ScanTriangle takes the corners.
inline bool IsExactTriangle(const POINT* v) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(v[i].x) > kExactTriangleReach || std::abs(v[i].y) > kExactTriangleReach) {
      return false;
    }
  }
  return true;
}

// The rows of one part of a triangle (see TriangleRows), row after row:
// the part's two edges stepped together.
class TrianglePart {
 public:
  TrianglePart(const TriangleEdge& along, const TriangleEdge& other, int y, int end)
      : m_Along(along), m_Other(other), m_Y(y), m_End(end) {}

  int Y() const { return m_Y; }
  // The lower and the higher of the row's two bounds, not cut to the
  // columns; for a triangle whose corners lie in columns 0 to w, the span
  // itself: crossings between its corners rounded to whole pixels.
  int Low() const { return std::min(m_Along.Bound(), m_Other.Bound()); }
  int High() const { return std::max(m_Along.Bound(), m_Other.Bound()); }

  // On to the next row of the part; false when the part is done.
  bool Step() {
    if (++m_Y > m_End) {
      return false;
    }
    m_Other.Next();
    m_Along.Next();
    return true;
  }

 private:
  friend class TriangleRows;
  TriangleEdge m_Along;
  TriangleEdge m_Other;
  int m_Y;
  int m_End;
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// A triangle's rows as TriangleRows steps them, for the loops written for
// wider vectors: its three edges set up at once, each in a lane of vectors
// of doubles, and the rows of both parts stepped in one vector, its two
// edges' bounds and rests side by side, by the same 32-bit operations as
// TriangleEdge::Next. Taken as
//   const TriangleRowsWide t(v, rows);
//   t.ForRows([&](int y, __m128i state) { row y from Low(state) ... });
// Why the set-up gives TriangleEdge's integers: with the corners within
// kExactTriangleReach, D = 2 dy, 2 dx and N (see TriangleEdge) are whole
// numbers below 2^36 in size, exact in doubles, and so are the products
// and sums that give them. At a row the edge crosses, N / D is the
// crossing less a half, below 2^15 + 1 in size, and 2 dx / D at most 2^16;
// where such a quotient is not a whole number it lies at least 1 / D >=
// 2^-17 from one, and its double, correctly rounded, within 2^-37: its
// ceiling and floor are those of the quotient itself. The rest and its
// step are then whole numbers below 2^35, exact again.
class TriangleRowsWide {
 public:
  // The triangle with corners v, read from the corners' first two ints, x
  // and y (as in a POINT or a GradientVertex).
  template <class Corner>
  [[gnu::target("avx2"), gnu::always_inline]] TriangleRowsWide(const Corner* const v[3], RowWindow rows) {
    static_assert(offsetof(Corner, x) == 0 && offsetof(Corner, y) == sizeof(int) && sizeof(Corner) >= 8);
    const Corner* top = v[0];
    const Corner* mid = v[1];
    const Corner* bottom = v[2];
    if (mid->y < top->y) std::swap(mid, top);
    if (bottom->y < mid->y) std::swap(bottom, mid);
    if (mid->y < top->y) std::swap(mid, top);
    m_Y = std::max(top->y, rows.top);
    m_Last = std::min(bottom->y - 1, rows.bottom - 1);
    m_Mid = mid->y;
    // Lanes: the edge from top to bottom at row m_Y (along both parts),
    // from top to mid at m_Y (the first part's other) and from mid to
    // bottom at its first row of the second part; the fourth lane repeats
    // the first.
    const __m128i t = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top));
    const __m128i m = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mid));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom));
    const __m128i from = _mm_unpacklo_epi64(t, m);  // top x, top y, mid x, mid y
    const __m128i to = _mm_unpacklo_epi64(b, m);    // bottom x, bottom y, mid x, mid y
    const __m128i xa = _mm_shuffle_epi32(from, _MM_SHUFFLE(0, 2, 0, 0));
    const __m128i ya = _mm_shuffle_epi32(from, _MM_SHUFFLE(1, 3, 1, 1));
    const __m128i xb = _mm_shuffle_epi32(to, _MM_SHUFFLE(0, 0, 2, 0));
    const __m128i yb = _mm_shuffle_epi32(to, _MM_SHUFFLE(1, 1, 3, 1));
    const __m128i y = _mm_setr_epi32(m_Y, m_Y, std::max(m_Y, m_Mid), m_Y);
    // A lane whose edge is not stepped (a part without rows) may hold
    // anything; D = 1 keeps an edge in one row (dy = 0) finite.
    const __m128i dy = _mm_sub_epi32(yb, ya);
    const __m256d dyD = _mm256_cvtepi32_pd(dy);
    const __m256d dxD = _mm256_cvtepi32_pd(_mm_sub_epi32(xb, xa));
    const __m256d d = _mm256_max_pd(_mm256_add_pd(dyD, dyD), _mm256_set1_pd(1.0));
    const __m256d twoDx = _mm256_add_pd(dxD, dxD);
    const __m256d rows2 = _mm256_cvtepi32_pd(_mm_add_epi32(_mm_slli_epi32(_mm_sub_epi32(y, ya), 1), _mm_set1_epi32(1)));
    const __m256d xa2 = _mm256_cvtepi32_pd(_mm_slli_epi32(xa, 1));
    const __m256d n = _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(xa2, dyD), _mm256_mul_pd(rows2, dxD)), dyD);
    const __m256d bound = _mm256_round_pd(_mm256_div_pd(n, d), _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
    const __m256d boundStep = _mm256_round_pd(_mm256_div_pd(twoDx, d), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m128i bounds = _mm256_cvttpd_epi32(bound);
    const __m128i rests = _mm256_cvttpd_epi32(_mm256_sub_pd(_mm256_mul_pd(bound, d), n));
    const __m128i steps = _mm256_cvttpd_epi32(boundStep);
    const __m128i restSteps = _mm256_cvttpd_epi32(_mm256_sub_pd(twoDx, _mm256_mul_pd(boundStep, d)));
    const __m128i ds = _mm256_cvttpd_epi32(d);
    const __m128i negRestSteps = _mm_sub_epi32(_mm_setzero_si128(), restSteps);
    const __m128i ones = _mm_set1_epi32(1);
    // The first part: lanes 0 and 1; the second: lanes 0 and 2 as 0 and 1.
    m_State = _mm_unpacklo_epi64(bounds, rests);
    m_Step = _mm_unpacklo_epi64(steps, negRestSteps);
    m_Wrap = _mm_unpacklo_epi64(ones, ds);
    constexpr int kOther = _MM_SHUFFLE(2, 2, 0, 0);
    m_Second = _mm_shuffle_epi32(_mm_unpackhi_epi64(bounds, rests), kOther);
    m_SecondStep = _mm_shuffle_epi32(_mm_unpackhi_epi64(steps, negRestSteps), kOther);
    m_SecondWrap = _mm_shuffle_epi32(_mm_unpackhi_epi64(ones, ds), kOther);
  }

  // Whether the triangle has no row in the window, and its first row.
  bool Empty() const { return m_Y > m_Last; }
  int First() const { return m_Y; }

  // A row's state with its two bounds cut to [0, w] (w in every lane).
  [[gnu::target("avx2"), gnu::always_inline]] static __m128i Cut(__m128i state, __m128i w) {
    return _mm_min_epi32(_mm_max_epi32(state, _mm_setzero_si128()), w);
  }
  // The lower and the higher of a row's two bounds.
  [[gnu::target("avx2"), gnu::always_inline]] static int Low(__m128i state) {
    return _mm_cvtsi128_si32(_mm_min_epi32(state, _mm_shuffle_epi32(state, 1)));
  }
  [[gnu::target("avx2"), gnu::always_inline]] static int High(__m128i state) {
    return _mm_cvtsi128_si32(_mm_max_epi32(state, _mm_shuffle_epi32(state, 1)));
  }

  // Calls row(y, state) for the rows from the first to the last, each
  // with its part's two edges in lanes 0 and 1 of state (none when Empty).
  template <class Row>
  [[gnu::target("avx2"), gnu::always_inline]] void ForRows(Row&& row) const {
    int y = m_Y;
    __m128i state = m_State;
    __m128i step = m_Step;
    __m128i wrap = m_Wrap;
    int end = std::min(m_Last, m_Mid - 1);
    for (;;) {
      for (; y <= end; ++y) {
        row(y, state);
        // Each bound grows by its step and each rest falls by its own;
        // where the rest falls below 0 (its sign, -1, in both lanes of
        // the edge) the bound gains 1 and the rest D.
        const __m128i moved = _mm_add_epi32(state, step);
        const __m128i wraps = _mm_shuffle_epi32(_mm_srai_epi32(moved, 31), _MM_SHUFFLE(3, 2, 3, 2));
        state = _mm_add_epi32(moved, _mm_and_si128(wraps, wrap));
      }
      if (end == m_Last) {
        return;
      }
      // On to the second part: the edge along goes on, the other is the
      // one from mid to bottom.
      end = m_Last;
      state = _mm_blend_epi32(state, m_Second, 0b1010);
      step = _mm_blend_epi32(step, m_SecondStep, 0b1010);
      wrap = _mm_blend_epi32(wrap, m_SecondWrap, 0b1010);
    }
  }

 private:
  __m128i m_State;  // along's bound, other's bound, along's rest, other's rest
  __m128i m_Step;
  __m128i m_Wrap;  // 1, 1, along's D, other's D
  __m128i m_Second;  // the edge from mid to bottom in lanes 1 and 3
  __m128i m_SecondStep;
  __m128i m_SecondWrap;
  int m_Y = 0;
  int m_Last = -1;
  int m_Mid = 0;
};
#endif

// The spans of a triangle whose corners are not in one line and pass
// IsExactTriangle, row after row: those of ScanPolygon on the same corners.
// Rows whose centres lie in [top, bottom); the edge from top to bottom
// crosses all of them, the one from top to mid those above mid (the first
// part), the one from mid to bottom the others (the second). Taken as
//   while (t.NextPart()) {
//     TrianglePart part = t.Part();
//     do { row part.Y() from part.Low() to part.High() } while (part.Step());
//     t.EndPart(part);
//   }
class TriangleRows {
 public:
  TriangleRows(const POINT* v, RowWindow rows) {
    m_Top = &v[0];
    m_Mid = &v[1];
    m_Bottom = &v[2];
    if (m_Mid->y < m_Top->y) std::swap(m_Mid, m_Top);
    if (m_Bottom->y < m_Mid->y) std::swap(m_Bottom, m_Mid);
    if (m_Mid->y < m_Top->y) std::swap(m_Mid, m_Top);
    m_Y = std::max(m_Top->y, rows.top);
    m_Last = std::min(m_Bottom->y - 1, rows.bottom - 1);
  }

  // Starts the next part of the rows; false when there is none.
  bool NextPart() {
    if (m_Part == 0) {
      m_Part = m_Y < m_Mid->y ? 1 : 2;
      if (m_Y > m_Last) {
        return false;
      }
      m_Along = TriangleEdge(*m_Top, *m_Bottom, m_Y);
      if (m_Part == 1) {
        m_Other = TriangleEdge(*m_Top, *m_Mid, m_Y);
        m_End = std::min(m_Last, m_Mid->y - 1);
        return true;
      }
    } else if (m_Part == 1 && m_Y <= m_Last) {
      m_Part = 2;
      m_Along.Next();
    } else {
      return false;
    }
    m_Other = TriangleEdge(*m_Mid, *m_Bottom, m_Y);
    m_End = m_Last;
    return true;
  }

  int Y() const { return m_Y; }

  // The current part's rows, from Y() on, as a copy that the loop over them
  // keeps in registers; EndPart takes back where it ends.
  TrianglePart Part() const { return TrianglePart(m_Along, m_Other, m_Y, m_End); }
  void EndPart(const TrianglePart& part) {
    m_Along = part.m_Along;
    m_Y = part.m_Y;
  }

 private:
  const POINT* m_Top;
  const POINT* m_Mid;
  const POINT* m_Bottom;
  TriangleEdge m_Along;
  TriangleEdge m_Other;
  int m_Y = 0;
  int m_End = -1;
  int m_Last = -1;
  int m_Part = 0;
};

template <class Emit>
void ScanTriangle(const POINT* v, int w, RowWindow rows, Emit&& out) {
  TriangleRows scan(v, rows);
  while (scan.NextPart()) {
    TrianglePart part = scan.Part();
    do {
      const int a = std::clamp(part.Low(), 0, w);
      const int b = std::clamp(part.High(), 0, w);
      if (a < b) {
        out(part.Y(), a, b);
      }
    } while (part.Step());
    scan.EndPart(part);
  }
}

// The run [x0, x1) of row y inside the ellipse with centre (cx, cy) and radii
// a, b in area coordinates, by the same centre rule as polygons; not cut to
// any surface. Empty (x0 >= x1) when the row misses the ellipse.
struct RowRun {
  double x0 = 0;
  double x1 = 0;
  bool Contains(double x) const { return x >= x0 && x < x1; }
};

[[gnu::always_inline]] inline RowRun EllipseRow(double cx, double cy, double a, double b, double y) {
  const double t = (y + 0.5 - cy) / b;
  const double q = 1.0 - t * t;
  if (!(a > 0.0) || !(b > 0.0) || !(q > 0.0)) {
    return {};
  }
  const double dx = a * std::sqrt(q);
  return {std::ceil(cx - dx - 0.5), std::ceil(cx + dx - 0.5)};
}

// Rows of the surface that the ellipse may touch.
bool EllipseRows(double cy, double b, RowWindow rows, double* first, double* last) {
  *first = std::max(std::floor(cy - b - 0.5), static_cast<double>(rows.top));
  *last = std::min(std::ceil(cy + b - 0.5), static_cast<double>(rows.bottom) - 1.0);
  return *first <= *last;
}

template <class Emit>
[[gnu::always_inline]] inline void EmitCut(Emit&& out, double y, double x0, double x1, int w) {
  const double a = std::clamp(x0, 0.0, static_cast<double>(w));
  const double b = std::clamp(x1, 0.0, static_cast<double>(w));
  if (a < b) {
    out(static_cast<int>(y), static_cast<int>(a), static_cast<int>(b));
  }
}

template <class Emit>
void ScanEllipse(double cx, double cy, double a, double b, int w, RowWindow rows, Emit&& out) {
  double first = 0;
  double last = 0;
  if (!(a > 0.0) || !(b > 0.0) || !EllipseRows(cy, b, rows, &first, &last)) {
    return;
  }
  for (double y = first; y <= last; y += 1.0) {
    const RowRun run = EllipseRow(cx, cy, a, b, y);
    EmitCut(out, y, run.x0, run.x1, w);
  }
}

// The ellipse's pixels split into its one-pixel rim (pixels with a neighbour
// above, below, left or right outside the ellipse) and the interior.
template <class Rim, class Interior>
void ScanEllipseRim(double cx, double cy, double a, double b, int w, RowWindow rows, Rim&& rim,
                    Interior&& interior) {
  double first = 0;
  double last = 0;
  if (!(a > 0.0) || !(b > 0.0) || !EllipseRows(cy, b, rows, &first, &last)) {
    return;
  }
  for (double y = first; y <= last; y += 1.0) {
    const RowRun run = EllipseRow(cx, cy, a, b, y);
    if (!(run.x0 < run.x1)) {
      continue;
    }
    const RowRun up = EllipseRow(cx, cy, a, b, y - 1.0);
    const RowRun down = EllipseRow(cx, cy, a, b, y + 1.0);
    const double i0 = std::max({run.x0 + 1.0, up.x0, down.x0});
    const double i1 = std::min({run.x1 - 1.0, up.x1, down.x1});
    if (!(up.x0 < up.x1) || !(down.x0 < down.x1) || !(i0 < i1)) {
      EmitCut(rim, y, run.x0, run.x1, w);
      continue;
    }
    EmitCut(rim, y, run.x0, i0, w);
    EmitCut(interior, y, i0, i1, w);
    EmitCut(rim, y, i1, run.x1, w);
  }
}

bool IsOnEllipseRim(double cx, double cy, double a, double b, double x, double y) {
  const RowRun run = EllipseRow(cx, cy, a, b, y);
  if (!run.Contains(x)) {
    return false;
  }
  return x == run.x0 || x == run.x1 - 1.0 || !EllipseRow(cx, cy, a, b, y - 1.0).Contains(x) ||
         !EllipseRow(cx, cy, a, b, y + 1.0).Contains(x);
}

long long FloorDiv(__int128 a, __int128 b) {  // b > 0
  // Values within 64 bits (every line on a surface) divide without the
  // 128-bit division's library call.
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

// A segment of a one-pixel line that moves at most two pixels either way
// sets its first pixel and, of two steps, the one halfway: for a difference
// d of at most 2 either way, (d + 1) >> 1 is both floor((2 d + 2) / 4) and,
// for d = +-2, d / 2. By the move, k = (dy + 2) * 5 + dx + 2: the pixels it
// sets, and in rows `stride` pixels apart the offsets from its first pixel
// to its last (the next segment's first) and to the one halfway (0 unless
// it has two steps).
constexpr std::uint8_t kShortThinPixels[25] = {2, 2, 2, 2, 2, 2, 1, 1, 1, 2, 2, 1, 0,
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

// The discs of one radius along a path: a disc centred on a pixel centre has
// the same half-widths, row for row, wherever it lies, so they are worked out
// once (by the very arithmetic of EllipseRow) and only shifted to each centre.
class DiscRows {
 public:
  explicit DiscRows(double radius) : m_Radius(radius) {}

  // The spans of the disc centred on (cx, cy), as ScanEllipse gives them.
  template <class Emit>
  void Scan(double cx, double cy, int w, RowWindow rows, Emit&& out) const {
    double first = 0;
    double last = 0;
    if (!Rows(cx, cy, w, rows, &first, &last)) {
      return;
    }
    const bool centred = Centred(cx, cy);
    for (double y = first; y <= last; y += 1.0) {
      const double dx = HalfWidth(cy, y, centred);
      if (dx >= 0.0) {
        EmitCut(out, y, std::ceil(cx - dx - 0.5), std::ceil(cx + dx - 0.5), w);
      }
    }
  }

  // The rows [first, last] of the window that the disc centred on (cx, cy)
  // may have spans in; false for none, as for a disc wholly left or right of
  // the surface.
  bool Rows(double cx, double cy, int w, RowWindow rows, double* first, double* last) const {
    if (cx + m_Radius + 1.0 < 0.0 || cx - m_Radius - 1.0 > w || !(m_Radius > 0.0)) {
      return false;
    }
    return EllipseRows(cy, m_Radius, rows, first, last);
  }

  // Whether the centre lies on a pixel centre, where the table serves.
  bool Centred(double cx, double cy) const {
    const double ox = cx - 0.5;
    const double oy = cy - 0.5;
    return m_Radius <= kMaxTabled && ox == std::floor(ox) && oy == std::floor(oy);
  }

  // The half-width dx in row y of the disc centred on (cx, cy), its span
  // being [ceil(cx - dx - 0.5), ceil(cx + dx - 0.5)) as in EllipseRow;
  // negative where the row misses the disc.
  [[gnu::always_inline]] double HalfWidth(double cy, double y, bool centred) const {
    if (!centred) {
      const double t = (y + 0.5 - cy) / m_Radius;
      const double q = 1.0 - t * t;
      return q > 0.0 ? m_Radius * std::sqrt(q) : -1.0;
    }
    // The table is made at the first disc on a pixel centre (the discs of a
    // curve's outline lie between pixel centres and never need it).
    if (m_HalfWidth.empty()) {
      m_Reach = static_cast<int>(std::ceil(m_Radius)) + 2;
      m_HalfWidth.resize(static_cast<std::size_t>(2 * m_Reach + 1));
      for (int k = -m_Reach; k <= m_Reach; ++k) {
        const double t = static_cast<double>(k) / m_Radius;
        const double q = 1.0 - t * t;
        m_HalfWidth[static_cast<std::size_t>(k + m_Reach)] = q > 0.0 ? m_Radius * std::sqrt(q) : -1.0;
      }
    }
    // y + 0.5 - cy is the whole number y - (cy - 0.5), exactly.
    return m_HalfWidth[static_cast<std::size_t>(static_cast<int>(y - (cy - 0.5)) + m_Reach)];
  }

 private:
  static constexpr double kMaxTabled = 4096.0;
  double m_Radius;
  mutable int m_Reach = 0;
  mutable std::vector<double> m_HalfWidth;  // by row offset; negative for rows outside
};

// std::ceil by way of the truncating conversion, a few instructions where the
// processor has no rounding instruction to spare the library's sequence. The
// same value for every double, but +0 for values in (-1, 0), which std::ceil
// makes -0: the two zeros compare and convert alike, which is all the row
// bounds and run ends that use it do with them.
[[gnu::always_inline]] inline double CeilOf(double v) {
  if (!(std::fabs(v) < 0x1p52)) {
    return v;  // a whole number already, or not a number, or infinite
  }
  const double t = static_cast<double>(static_cast<long long>(v));
  return t < v ? t + 1.0 : t;
}

// The union of a wide stroke's shapes, row by row. Each shape gives a row
// its run as unrounded ends (a, b), the pixels being [ceil(a), ceil(b)) as
// the shape's own scan rounds them. Rounding up keeps order, so runs that
// touch, joined, give [ceil(min a), ceil(max b)): the ends are rounded once
// a row, not once a shape. (An empty run, with no whole number in (a, b],
// needs no care: every run that touches it reaches its one rounded end, so
// those runs touch each other.) Each row keeps the hull of the runs joined
// so far; a run apart from it is listed and asked again when the row is
// handed on, and a row whose runs still lie apart then (a ring's row) is
// rounded and joined run by run. A very large stroke is handed on in
// batches.
class StrokeRows {
 public:
  // Runs are then added in rows [rows.top, rows.bottom) only.
  void Begin(RowWindow rows) {
    m_Base = rows.top;
    // Three rows to spare past the window, which never get runs: HoldsFour
    // may ask for the rows just past the last one.
    const std::size_t count = static_cast<std::size_t>(std::max(rows.bottom - rows.top, 0)) + 3;
    if (m_Rows.size() < count) {
      m_Rows.resize(count);
    }
  }

  [[gnu::always_inline]] void Add(int y, double a, double b) {
    Hull& h = m_Rows[static_cast<std::size_t>(y - m_Base)];
    if (!h.any) {
      h = Hull{a, b, true, false};
      m_Y0 = std::min(m_Y0, y);
      m_Y1 = std::max(m_Y1, y + 1);
      return;
    }
    Join(h, y, a, b);
  }
  // The rows [top, bottom] handed on by the next Flush, whether or not they
  // get runs (a row without runs is passed over).
  void Cover(int top, int bottom) {
    m_Y0 = std::min(m_Y0, top);
    m_Y1 = std::max(m_Y1, bottom + 1);
  }
  // Add for a row that Cover has taken in since the last Flush.
  [[gnu::always_inline]] void AddCovered(int y, double a, double b) {
    Hull& h = m_Rows[static_cast<std::size_t>(y - m_Base)];
    if (!h.any) {
      h = Hull{a, b, true, false};
      return;
    }
    Join(h, y, a, b);
  }
  bool Full() const { return m_Apart.size() >= (std::size_t{1} << 16); }
  // Whether row y's hull holds (a, b), so that such a run adds nothing.
  bool Holds(int y, double a, double b) const {
    const Hull& h = m_Rows[static_cast<std::size_t>(y - m_Base)];
    return h.lo <= a && b <= h.hi;
  }
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // Holds for rows y to y + 3 at once, the runs' ends in lanes in the order
  // of rows y, y + 2, y + 1, y + 3: bit k of the result for the row in lane k.
  // Rows up to three past the window may be asked for. A run is held here
  // when its pixels lie within the hull's, [ceil(a), ceil(b)) within
  // [ceil(lo), ceil(hi)), even where it reaches a little past the hull: it
  // adds no pixel, and the hull it would have made rounds to the same ends,
  // so that every later run that would have met it touches the hull's pixels
  // and is joined all the same.
  [[gnu::target("avx2"), gnu::always_inline]] inline int HoldsFour(int y, __m256d a, __m256d b) const {
    const Hull* h = &m_Rows[static_cast<std::size_t>(y - m_Base)];
    // Each hull's ends (lo, hi) side by side, rows y and y + 1 in one
    // vector, rows y + 2 and y + 3 in the other.
    const __m256d near = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&h[0].lo)),
                                              _mm_loadu_pd(&h[1].lo), 1);
    const __m256d far = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&h[2].lo)),
                                             _mm_loadu_pd(&h[3].lo), 1);
    constexpr int kUp = _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC;
    const __m256d lo = _mm256_round_pd(_mm256_unpacklo_pd(near, far), kUp);
    const __m256d hi = _mm256_round_pd(_mm256_unpackhi_pd(near, far), kUp);
    return _mm256_movemask_pd(_mm256_and_pd(_mm256_cmp_pd(lo, _mm256_round_pd(a, kUp), _CMP_LE_OQ),
                                            _mm256_cmp_pd(_mm256_round_pd(b, kUp), hi, _CMP_LE_OQ)));
  }
#endif

  // The rows handed on; kRound in code for the wider vectors, which round
  // up in one instruction (and fill the runs eight pixels at a time). A
  // painter that says it may be copied
  // (kCopiedWhileRowsGo) paints from a copy in locals, whose fields a pixel
  // store cannot change for all the compiler knows, and is given back its
  // counts afterwards.
  template <bool kRound, class Out>
  [[gnu::always_inline]] inline void Flush(int w, Out& out) {
    if (m_Y0 >= m_Y1) {
      return;
    }
    if constexpr (requires { Out::kCopiedWhileRowsGo; }) {
      Out local = out;
      HandRowsOn<kRound>(w, local);
      out = local;
    } else {
      HandRowsOn<kRound>(w, out);
    }
  }

 private:
  template <bool kRound, class Out>
  [[gnu::always_inline]] inline void HandRowsOn(int w, Out& out) {
    const std::size_t rows = static_cast<std::size_t>(m_Y1 - m_Y0);
    if (!m_Apart.empty()) {
      // The listed runs gathered by rows, by a counting sort.
      m_Start.assign(rows + 1, 0);
      for (const Run& r : m_Apart) {
        ++m_Start[static_cast<std::size_t>(r.y - m_Y0) + 1];
      }
      for (std::size_t i = 1; i <= rows; ++i) {
        m_Start[i] += m_Start[i - 1];
      }
      m_Sorted.resize(m_Apart.size());
      m_Fill.assign(m_Start.begin(), m_Start.end() - 1);
      for (const Run& r : m_Apart) {
        m_Sorted[m_Fill[static_cast<std::size_t>(r.y - m_Y0)]++] = r;
      }
    }
    // (Held apart from the members, which painting might change for all
    // the compiler knows.)
    Hull* const hulls = m_Rows.data() + (m_Y0 - m_Base);
    const int top = m_Y0;
    for (std::size_t row = 0; row < rows; ++row) {
      const int y = top + static_cast<int>(row);
      Hull& h = hulls[row];
      if (!h.any) {
        continue;
      }
      // The ends read before the row is emptied, not the whole hull copied
      // (the row is handed on from registers).
      const double lo = h.lo;
      const double hi = h.hi;
      const bool apart = h.apart;
      h = Hull{};
      if (!apart) {
        if constexpr (kRound) {
          EmitCut(out, y, std::ceil(lo), std::ceil(hi), w);
        } else {
          EmitCut(out, y, CeilOf(lo), CeilOf(hi), w);
        }
        continue;
      }
      const std::vector<Span>& spans =
          RowApart(w, Hull{lo, hi, true, true}, m_Sorted.data() + m_Start[row], m_Start[row + 1] - m_Start[row]);
      for (const Span& s : spans) {
        out(y, s.x0, s.x1);
      }
    }
    m_Apart.clear();
    m_Y0 = INT_MAX;
    m_Y1 = INT_MIN;
  }

 private:
  // A row without runs has ends that no run lies within, which Holds and
  // HoldsFour need not tell apart.
  struct Hull {
    double lo = HUGE_VAL;
    double hi = -HUGE_VAL;
    bool any = false;
    bool apart = false;  // some of the row's runs are listed
  };
  static_assert(sizeof(Hull) == 3 * sizeof(double), "a hull's ends three doubles apart");
  struct Run {
    int y = 0;
    double a = 0;
    double b = 0;
  };

  // A run added to a row that has runs already.
  [[gnu::always_inline]] void Join(Hull& h, int y, double a, double b) {
    if ((a <= h.hi && h.lo <= b) || PixelsTouch(a, b, h)) {
      h.lo = std::min(h.lo, a);
      h.hi = std::max(h.hi, b);
    } else {
      h.apart = true;
      m_Apart.push_back(Run{y, a, b});
    }
  }

  // Whether the pixels of run (a, b) and of the hull overlap or meet end to
  // end: joined, they too give [ceil(min a), ceil(max b)). (An empty run
  // lies within the other's pixels then, and adds nothing.) Runs on either
  // side of a join too slight for its disc are a hair apart, but rarely a
  // pixel.
  [[gnu::always_inline]] static bool PixelsTouch(double a, double b, const Hull& h) {
    return CeilOf(a) <= CeilOf(h.hi) && CeilOf(h.lo) <= CeilOf(b);
  }

  // A row's hull and its listed runs: those that touch the hull as it grows
  // are joined to it; any left are rounded and joined pixel for pixel. The
  // row's spans, cut to the surface, in order. Out of line: the rows that
  // need it are few, and the loops over rows keep their values in registers
  // without it.
  [[gnu::noinline]] const std::vector<Span>& RowApart(int w, Hull hull, Run* runs, std::size_t count) {
    for (bool joined = true; joined && count > 0;) {
      joined = false;
      std::size_t left = 0;
      for (std::size_t i = 0; i < count; ++i) {
        const Run r = runs[i];
        if (r.a <= hull.hi && hull.lo <= r.b) {
          hull.lo = std::min(hull.lo, r.a);
          hull.hi = std::max(hull.hi, r.b);
          joined = true;
        } else {
          runs[left++] = r;
        }
      }
      count = left;
    }
    m_Pixels.clear();
    m_Merged.clear();
    if (count == 0) {
      EmitCut([&](int, int x0, int x1) { m_Merged.push_back(Span{x0, x1}); }, 0, std::ceil(hull.lo),
              std::ceil(hull.hi), w);
      return m_Merged;
    }
    const double wide = static_cast<double>(w);
    auto keep = [&](double a, double b) {
      const double x0 = std::clamp(std::ceil(a), 0.0, wide);
      const double x1 = std::clamp(std::ceil(b), 0.0, wide);
      if (x0 < x1) {
        m_Pixels.push_back(Span{static_cast<int>(x0), static_cast<int>(x1)});
      }
    };
    keep(hull.lo, hull.hi);
    for (std::size_t i = 0; i < count; ++i) {
      keep(runs[i].a, runs[i].b);
    }
    if (m_Pixels.empty()) {
      return m_Merged;
    }
    std::sort(m_Pixels.begin(), m_Pixels.end(), [](const Span& p, const Span& q) { return p.x0 < q.x0; });
    Span run = m_Pixels[0];
    for (std::size_t i = 1; i < m_Pixels.size(); ++i) {
      const Span& s = m_Pixels[i];
      if (s.x0 <= run.x1) {
        run.x1 = std::max(run.x1, s.x1);
      } else {
        m_Merged.push_back(run);
        run = s;
      }
    }
    m_Merged.push_back(run);
    return m_Merged;
  }

  std::vector<Hull> m_Rows;  // from m_Base on
  int m_Base = 0;
  std::vector<Run> m_Apart;
  std::vector<std::size_t> m_Start;
  std::vector<std::size_t> m_Fill;
  std::vector<Run> m_Sorted;
  std::vector<Span> m_Pixels;
  std::vector<Span> m_Merged;
  int m_Y0 = INT_MAX;
  int m_Y1 = INT_MIN;
};

// Sorts the first n values ascending by insertion: for the few crossings or
// marks of a segment's rectangle.
template <class T>
void SortFew(T* values, int n) {
  for (int i = 1; i < n; ++i) {
    const T v = values[i];
    int j = i;
    while (j > 0 && values[j - 1] > v) {
      values[j] = values[j - 1];
      --j;
    }
    values[j] = v;
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The rows of a rectangle's stretch between edges e and f, four at a time:
// a row whose run surely lies within its hull (asked as ScanStrokeQuad asks
// it) is passed over, any other has its run added. The rows handled end at
// the one returned.
// Only the rows whose lanes are in `kept` are taken (the rest lie past the
// stretch).
template <class Add>
[[gnu::target("avx2"), gnu::always_inline]] inline int StretchHeldWide(const ScanEdge& e, const ScanEdge& f, double slopeE, double slopeF,
                                                   double room, int from, int to, const StrokeRows& union_,
                                                   Add& add, int kept = 15) {
  // Rows y, y + 2, y + 1, y + 3 in the lanes, as HoldsFour takes them.
  const __m256d step = _mm256_setr_pd(0.5, 2.5, 1.5, 3.5);
  constexpr int kRowOfLane[4] = {0, 2, 1, 3};
  const __m256d xe = _mm256_set1_pd(e.xa);
  const __m256d ye = _mm256_set1_pd(e.ya);
  const __m256d se = _mm256_set1_pd(slopeE);
  const __m256d xf = _mm256_set1_pd(f.xa);
  const __m256d yf = _mm256_set1_pd(f.ya);
  const __m256d sf = _mm256_set1_pd(slopeF);
  const __m256d wide = _mm256_set1_pd(room + 0.5);
  const __m256d narrow = _mm256_set1_pd(room - 0.5);
  int y = from;
  for (; y + 4 <= to; y += 4) {
    const __m256d yc = _mm256_add_pd(_mm256_set1_pd(y), step);
    const __m256d nearE = _mm256_add_pd(xe, _mm256_mul_pd(_mm256_sub_pd(yc, ye), se));
    const __m256d nearF = _mm256_add_pd(xf, _mm256_mul_pd(_mm256_sub_pd(yc, yf), sf));
    // ScanStrokeQuad's bounds, room and the half pixel added in the other
    // order (a rounding apart, far inside room).
    const __m256d low = _mm256_sub_pd(_mm256_min_pd(nearE, nearF), wide);
    const __m256d high = _mm256_add_pd(_mm256_max_pd(nearE, nearF), narrow);
    const int open = ~union_.HoldsFour(y, low, high) & kept;
    if (open == 0) {
      continue;
    }
    // The rows left open, top down.
    for (int lane : {0, 2, 1, 3}) {
      if (((open >> lane) & 1) == 0) {
        continue;
      }
      const int k = kRowOfLane[lane];
      const double yc1 = y + k + 0.5;
      const double x0 = CrossingAt(e, yc1);
      const double x1 = CrossingAt(f, yc1);
      add(y + k, std::min(x0, x1) - 0.5, std::max(x0, x1) - 0.5);
    }
  }
  return y;
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// StretchHeldWide for rows [from, to), none if from >= to: the last rows
// asked with the rows past them, which are left out.
template <class Add>
[[gnu::target("avx2"), gnu::always_inline]] inline void StretchRowsWide(const ScanEdge& e, const ScanEdge& f,
                                                                         double slopeE, double slopeF, double room,
                                                                         int from, int to,
                                                                         const StrokeRows& union_, Add& add) {
  if (from >= to) {
    return;
  }
  const int y0 = StretchHeldWide(e, f, slopeE, slopeF, room, from, to, union_, add);
  if (y0 < to) {
    // The lanes of the first 1, 2 or 3 rows (rows y, y + 2, y + 1, y + 3
    // in the lanes).
    constexpr int kLanesOfFirst[4] = {0, 1, 1 | 4, 1 | 4 | 2};
    StretchHeldWide(e, f, slopeE, slopeF, room, y0, y0 + 4, union_, add, kLanesOfFirst[to - y0]);
  }
}
#endif

// The runs of rows [from, to) of a rectangle between its crossing edges,
// sorted and taken in pairs (where other than two edges cross them).
template <class Add>
void AddCrossingRuns(const ScanEdge* const* crossing, int crossings, int from, int to, Add& add) {
  for (int y = from; y < to; ++y) {
    const double yc = y + 0.5;
    double xs[4];
    for (int k = 0; k < crossings; ++k) {
      xs[k] = CrossingAt(*crossing[k], yc);
    }
    SortFew(xs, crossings);
    for (int k = 0; k + 1 < crossings; k += 2) {
      add(y, xs[k] - 0.5, xs[k + 1] - 0.5);
    }
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// ScanStrokeQuad in code for the wider vectors, the same runs: the four
// edges, their rows and slopes worked out side by side (each lane by the
// same operations as the single edge, so the same bits), and the rows of a
// stretch of two edges asked four at a time, those after the last four
// among four more whose rows past the stretch are left out.
template <bool kBands, class Add>
[[gnu::target("avx2")]] inline void ScanStrokeQuadWide(const std::array<DPoint, 4>& quad, RowWindow rows, Add& add,
                                                       const StrokeRows& union_, int reach) {
  // Corners k in lane k, and corners k + 1 (the other end of edge k).
  const __m256d near = _mm256_loadu_pd(&quad[0].x);  // x0 y0 x1 y1
  const __m256d far = _mm256_loadu_pd(&quad[2].x);   // x2 y2 x3 y3
  const __m256d x = _mm256_permute4x64_pd(_mm256_unpacklo_pd(near, far), 0xD8);
  const __m256d y = _mm256_permute4x64_pd(_mm256_unpackhi_pd(near, far), 0xD8);
  const __m256d xNext = _mm256_permute4x64_pd(x, 0x39);
  const __m256d yNext = _mm256_permute4x64_pd(y, 0x39);
  const __m256d bound = _mm256_round_pd(_mm256_sub_pd(y, _mm256_set1_pd(0.5)), _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
  const __m256d boundNext = _mm256_permute4x64_pd(bound, 0x39);
  // An edge's upper end first: its corners swapped where the next lies
  // higher.
  const __m256d swap = _mm256_cmp_pd(y, yNext, _CMP_GT_OQ);
  const __m256d xa = _mm256_blendv_pd(x, xNext, swap);
  const __m256d ya = _mm256_blendv_pd(y, yNext, swap);
  const __m256d xb = _mm256_blendv_pd(xNext, x, swap);
  const __m256d yb = _mm256_blendv_pd(yNext, y, swap);
  const __m256d top = _mm256_set1_pd(rows.top);
  const __m256d first = _mm256_max_pd(_mm256_blendv_pd(bound, boundNext, swap), top);
  const __m256d last = _mm256_min_pd(_mm256_sub_pd(_mm256_blendv_pd(boundNext, bound, swap), _mm256_set1_pd(1.0)),
                                     _mm256_set1_pd(static_cast<double>(rows.bottom) - 1.0));
  const int edges = _mm256_movemask_pd(_mm256_and_pd(_mm256_cmp_pd(y, yNext, _CMP_NEQ_UQ),
                                                     _mm256_cmp_pd(first, last, _CMP_LE_OQ)));
  if (edges == 0) {
    return;
  }
  const __m256d slope = _mm256_div_pd(_mm256_sub_pd(xb, xa), _mm256_sub_pd(yb, ya));
  alignas(32) double xas[4];
  alignas(32) double yas[4];
  alignas(32) double xbs[4];
  alignas(32) double ybs[4];
  alignas(32) double slopes[4];
  alignas(16) int firsts[4];
  alignas(16) int lasts[4];
  alignas(16) int marks[4];
  _mm256_store_pd(xas, xa);
  _mm256_store_pd(yas, ya);
  _mm256_store_pd(xbs, xb);
  _mm256_store_pd(ybs, yb);
  _mm256_store_pd(slopes, slope);
  _mm_store_si128(reinterpret_cast<__m128i*>(firsts), _mm256_cvttpd_epi32(first));
  _mm_store_si128(reinterpret_cast<__m128i*>(lasts), _mm256_cvttpd_epi32(last));
  // Where the set of edges crossing a row may change: an edge's rows begin
  // and end at its corners' bounds, held to the window.
  _mm_store_si128(reinterpret_cast<__m128i*>(marks),
                  _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(bound, top),
                                                    _mm256_set1_pd(static_cast<double>(rows.bottom)))));
  SortFew(marks, 4);
  // The rows that the discs at the rectangle's ends may leave uncovered
  // (kBands; every row without): [top1, end1) and [top2, end2), those
  // within `reach` rows of the rows of a side along the segment (corners 0
  // and 1, 3 and 2), held to the window and a row past it either way.
  int top1 = INT_MIN;
  int end1 = INT_MAX;
  int top2 = 0;
  int end2 = 0;
  if constexpr (kBands) {
    const __m256d pair = _mm256_permute4x64_pd(bound, 0xB1);  // corners 1 0 3 2
    const __m256d margin = _mm256_set1_pd(reach);
    const __m256d low = _mm256_set1_pd(static_cast<double>(rows.top) - 1.0);
    const __m256d high = _mm256_set1_pd(static_cast<double>(rows.bottom) + 1.0);
    alignas(16) int tops[4];
    alignas(16) int ends[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(tops),
                    _mm256_cvttpd_epi32(_mm256_min_pd(
                        _mm256_max_pd(_mm256_sub_pd(_mm256_min_pd(bound, pair), margin), low), high)));
    _mm_store_si128(reinterpret_cast<__m128i*>(ends),
                    _mm256_cvttpd_epi32(_mm256_min_pd(
                        _mm256_max_pd(_mm256_add_pd(_mm256_max_pd(bound, pair), _mm256_add_pd(margin, _mm256_set1_pd(1.0))), low),
                        high)));
    top1 = std::min(tops[0], tops[2]);
    end1 = tops[0] <= tops[2] ? ends[0] : ends[2];
    top2 = std::max(tops[0], tops[2]);
    end2 = tops[0] <= tops[2] ? ends[2] : ends[0];
    if (top2 <= end1) {  // the two overlap or meet
      end1 = std::max(end1, end2);
      top2 = end2 = 0;
    }
  }
  const __m128i firstRows = _mm_load_si128(reinterpret_cast<const __m128i*>(firsts));
  const __m128i lastRows = _mm_load_si128(reinterpret_cast<const __m128i*>(lasts));
  for (int m = 0; m < 3; ++m) {
    const int from = marks[m];
    const int to = marks[m + 1];
    if (from == to) {
      continue;
    }
    const __m128i at = _mm_set1_epi32(from);
    const int crossing = edges & ~_mm_movemask_ps(_mm_castsi128_ps(
                                     _mm_or_si128(_mm_cmpgt_epi32(firstRows, at), _mm_cmpgt_epi32(at, lastRows))));
    if (__builtin_popcount(static_cast<unsigned>(crossing)) == 2) {
      // Only the stretch's rows that the discs may leave uncovered.
      const int from1 = std::max(from, top1);
      const int to1 = std::min(to, end1);
      const int from2 = std::max(from, top2);
      const int to2 = std::min(to, end2);
      if (kBands && from1 >= to1 && from2 >= to2) {
        continue;
      }
      const int i = __builtin_ctz(static_cast<unsigned>(crossing));
      const int j = __builtin_ctz(static_cast<unsigned>(crossing & (crossing - 1)));
      const ScanEdge e{xas[i], yas[i], xbs[i], ybs[i], firsts[i], lasts[i]};
      const ScanEdge f{xas[j], yas[j], xbs[j], ybs[j], firsts[j], lasts[j]};
      const double room =
          1e-12 * (std::fabs(e.xa) + std::fabs(e.xb) + std::fabs(f.xa) + std::fabs(f.xb) + 1.0);
      if constexpr (kBands) {
        StretchRowsWide(e, f, slopes[i], slopes[j], room, from1, to1, union_, add);
        StretchRowsWide(e, f, slopes[i], slopes[j], room, from2, to2, union_, add);
      } else {
        StretchRowsWide(e, f, slopes[i], slopes[j], room, from, to, union_, add);
      }
      continue;
    }
    const ScanEdge* crossingEdges[4];
    ScanEdge kept[4];
    int crossings = 0;
    for (int k = 0; k < 4; ++k) {
      if ((crossing >> k) & 1) {
        kept[crossings] = ScanEdge{xas[k], yas[k], xbs[k], ybs[k], firsts[k], lasts[k]};
        crossingEdges[crossings] = &kept[crossings];
        ++crossings;
      }
    }
    AddCrossingRuns(crossingEdges, crossings, from, to, add);
  }
}
#endif

// A segment's rectangle, as ScanPolygon scans a shape of few corners: its
// edges that cross row centres in the window, each row's crossings sorted
// and taken in pairs. The rows are taken in stretches over which the same
// edges cross them; a stretch of two edges, the common one, gives one run
// a row without sorting.
//
// A row whose hull in `union_` holds the row's run, so that the run adds
// nothing, is passed over when the run lies within it for certain, asked by
// a bound of each crossing from the edge's slope (a product in place of a
// quotient), widened well past the rounding of either. In code for the
// wider vectors, a reach of 0 or more leaves out the rows of a stretch of two
// edges that lie farther than that from the rows of both sides along the
// segment (StrokeShapes says when the discs at its ends cover them).
template <bool kWide, class Add>
[[gnu::always_inline]] inline void ScanStrokeQuad(const std::array<DPoint, 4>& quad, RowWindow rows, Add&& add,
                                                  const StrokeRows& union_, int reach) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if constexpr (kWide) {
    if (reach >= 0) {
      ScanStrokeQuadWide<true>(quad, rows, add, union_, reach);
    } else {
      ScanStrokeQuadWide<false>(quad, rows, add, union_, reach);
    }
    return;
  }
#endif
  (void)reach;
  // The edges as MakeScanEdge makes them, each corner's row bound
  // ceil(y - 0.5) worked out once for the two edges that meet there.
  double bound[4];
  for (int k = 0; k < 4; ++k) {
    bound[k] = CeilOf(quad[k].y - 0.5);
  }
  const double top = rows.top;
  const double bottom = static_cast<double>(rows.bottom) - 1.0;
  ScanEdge edges[4];
  int count = 0;
  for (int k = 0; k < 4; ++k) {
    int upper = k;
    int lower = (k + 1) % 4;
    if (quad[upper].y == quad[lower].y) {
      continue;
    }
    if (quad[upper].y > quad[lower].y) {
      std::swap(upper, lower);
    }
    const double first = std::max(bound[upper], top);
    const double last = std::min(bound[lower] - 1.0, bottom);
    if (first > last) {
      continue;
    }
    edges[count++] = ScanEdge{quad[upper].x, quad[upper].y, quad[lower].x, quad[lower].y,
                              static_cast<int>(first), static_cast<int>(last)};
  }
  if (count == 0) {
    return;
  }
  // Where the set of edges crossing a row may change: an edge's rows begin
  // and end at its corners' bounds, held to the window.
  int marks[4];
  for (int k = 0; k < 4; ++k) {
    marks[k] = static_cast<int>(std::clamp(bound[k], top, static_cast<double>(rows.bottom)));
  }
  constexpr int markCount = 4;
  SortFew(marks, markCount);
  for (int m = 0; m + 1 < markCount; ++m) {
    const int from = marks[m];
    const int to = marks[m + 1];
    if (from == to) {
      continue;
    }
    const ScanEdge* crossing[4];
    int crossings = 0;
    for (int k = 0; k < count; ++k) {
      if (edges[k].firstRow <= from && from <= edges[k].lastRow) {
        crossing[crossings++] = &edges[k];
      }
    }
    if (crossings == 2) {
      const ScanEdge& e = *crossing[0];
      const ScanEdge& f = *crossing[1];
      const double slopeE = (e.xb - e.xa) / (e.yb - e.ya);
      const double slopeF = (f.xb - f.xa) / (f.yb - f.ya);
      const double room =
          1e-12 * (std::fabs(e.xa) + std::fabs(e.xb) + std::fabs(f.xa) + std::fabs(f.xb) + 1.0);
      for (int y = from; y < to; ++y) {
        const double yc = y + 0.5;
        const double nearE = e.xa + (yc - e.ya) * slopeE;
        const double nearF = f.xa + (yc - f.ya) * slopeF;
        if (union_.Holds(y, std::min(nearE, nearF) - room - 0.5, std::max(nearE, nearF) + room - 0.5)) {
          continue;
        }
        const double x0 = CrossingAt(e, yc);
        const double x1 = CrossingAt(f, yc);
        add(y, std::min(x0, x1) - 0.5, std::max(x0, x1) - 0.5);
      }
      continue;
    }
    AddCrossingRuns(crossing, crossings, from, to, add);
  }
}

// The runs of one row that overlap, joined as they come: a run apart from
// those so far hands them on and begins anew.
struct RowChain {
  double lo = 0;
  double hi = 0;
  bool any = false;

  template <class Add>
  [[gnu::always_inline]] void Join(double a, double b, Add&& add) {
    if (any && a <= hi && lo <= b) {
      lo = std::min(lo, a);
      hi = std::max(hi, b);
      return;
    }
    if (any) {
      add(lo, hi);
    }
    *this = RowChain{a, b, true};
  }
};

// The discs of a wide stroke, taken row by row: in each row the runs of all
// the discs (four rows at a time where the processor has the vectors for
// it), each by DiscRows's arithmetic, joined along the path while they
// overlap, so that a row's union gets one run where it got one for every
// disc. The discs are kept in the path's order, each with its rows, and in
// blocks of four with the rows of each block.
class StrokeDiscs {
 public:
  static constexpr int kLanes = 4;

  void Clear() {
    m_X.clear();
    m_Y.clear();
    m_First.clear();
    m_Last.clear();
    m_DiscFirst.clear();
    m_DiscLast.clear();
    m_DiscRows = 0;
    m_Count = 0;
    m_Top = INT_MAX;
    m_Bottom = INT_MIN;
  }

  // A disc whose rows [first, last] of the window may have spans.
  [[gnu::always_inline]] void Add(double cx, double cy, int first, int last) {
    if (m_Count == m_X.size()) {
      m_X.resize(m_Count + kLanes, 0.0);
      m_Y.resize(m_Count + kLanes, std::numeric_limits<double>::quiet_NaN());  // no rows
      m_First.push_back(first);
      m_Last.push_back(last);
    }
    m_X[m_Count] = cx;
    m_Y[m_Count] = cy;
    ++m_Count;
    m_DiscFirst.push_back(first);
    m_DiscLast.push_back(last);
    m_DiscRows += static_cast<long long>(last) - first + 1;
    m_First.back() = std::min(m_First.back(), first);
    m_Last.back() = std::max(m_Last.back(), last);
    m_Top = std::min(m_Top, first);
    m_Bottom = std::max(m_Bottom, last);
  }

  // The rows [Top(), Bottom()] hold every row of the discs added, if any.
  bool Any() const { return m_Count > 0; }
  std::size_t Count() const { return m_Count; }
  int Top() const { return m_Top; }
  int Bottom() const { return m_Bottom; }

  // Each row's runs of the discs, as add(y, a, b) with the run's unrounded
  // ends, the pixels being [ceil(a), ceil(b)); rowDone(y) after each row.
  template <bool kWide, class AddRun, class RowDone>
  [[gnu::always_inline]] inline void Scan(double radius, AddRun&& add, RowDone&& rowDone) const {
    if (m_Count == 0) {
      return;
    }
    // Discs that seldom share a row (a thin pen's, far apart) are taken
    // one by one.
    if (m_DiscRows < 2 * (static_cast<long long>(m_Bottom) - m_Top + 1)) {
      for (std::size_t i = 0; i < m_Count; ++i) {
        for (int y = m_DiscFirst[i]; y <= m_DiscLast[i]; ++y) {
          double a = 0;
          double b = 0;
          if (LaneRun(radius, m_X[i], m_Y[i], y, &a, &b)) {
            add(y, a, b);
          }
        }
        rowDone(m_DiscLast[i]);
      }
      return;
    }
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if constexpr (kWide) {
      ScanWide(radius, add, rowDone);
      return;
    }
#endif
    const std::size_t blocks = m_First.size();
    for (int y = m_Top; y <= m_Bottom; ++y) {
      RowChain chain;
      auto hand = [&](double a, double b) __attribute__((always_inline)) { add(y, a, b); };
      for (std::size_t k = 0; k < blocks; ++k) {
        if (m_First[k] <= y && y <= m_Last[k]) {
          BlockPlain(radius, &m_X[k * kLanes], &m_Y[k * kLanes], y, chain, hand);
        }
      }
      if (chain.any) {
        add(y, chain.lo, chain.hi);
      }
      rowDone(y);
    }
  }

 private:
  // Row y's run (a, b) of the disc of radius r centred on (cx, cy), by the
  // arithmetic of DiscRows::HalfWidth and of its callers (a disc centred on
  // a pixel centre, which DiscRows takes from its table, comes out the
  // same); false where the row misses the disc.
  [[gnu::always_inline]] static bool LaneRun(double r, double cx, double cy, int y, double* a, double* b) {
    const double t = (static_cast<double>(y) + 0.5 - cy) / r;
    const double q = 1.0 - t * t;
    if (!(q > 0.0)) {
      return false;
    }
    const double dx = r * std::sqrt(q);
    *a = cx - dx - 0.5;
    *b = cx + dx - 0.5;
    return true;
  }

  // Row y's runs of four discs, joined to the chain.
  template <class Hand>
  [[gnu::always_inline]] static void BlockPlain(double r, const double* xs, const double* ys, int y,
                                                RowChain& chain, Hand&& hand) {
    for (int i = 0; i < kLanes; ++i) {
      double a = 0;
      double b = 0;
      if (LaneRun(r, xs[i], ys[i], y, &a, &b)) {
        chain.Join(a, b, hand);
      }
    }
  }

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // Scan with the wider vectors: four rows at a time, one to a lane, the
  // discs taken in the path's order, each lane keeping its row's chain. A
  // disc's run of each row is the same bits as LaneRun's (the same
  // operations on the same values), and each row's chain is joined and
  // handed on exactly as a row at a time does it: a run that does not meet
  // its row's chain hands the chain on. What is handed on is held until the
  // row is done, so that each row's runs are added in the same order as a
  // row at a time adds them, and rowDone follows them.
  template <class AddRun, class RowDone>
  [[gnu::target("avx2")]] void ScanWide(double radius, AddRun& add, RowDone& rowDone) const {
    // (Held apart from the members, which the runs added might change for
    // all the compiler knows.)
    const std::size_t count = m_Count;
    const int* const firsts = m_DiscFirst.data();
    const int* const lasts = m_DiscLast.data();
    const double* const xs = m_X.data();
    const double* const ys = m_Y.data();
    const int bottom = m_Bottom;
    std::vector<HeldRun>& held = m_Held;
    const __m256d r = _mm256_set1_pd(radius);
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d inf = _mm256_set1_pd(HUGE_VAL);
    const __m256d minusInf = _mm256_set1_pd(-HUGE_VAL);
    for (int y = m_Top; y <= bottom; y += kLanes) {
      // Rows y to y + 3, their centres. A disc has no run in a row of these
      // outside its rows but past the last row (where the window may cut it
      // off): those rows are left out when the rows are done.
      const __m256d centreY = _mm256_add_pd(_mm256_set1_pd(y), _mm256_setr_pd(0.5, 1.5, 2.5, 3.5));
      // Each row's chain; none yet where lo > hi.
      __m256d lo = inf;
      __m256d hi = minusInf;
      held.clear();
      for (std::size_t i = 0; i < count; ++i) {
        if (firsts[i] > y + (kLanes - 1) || lasts[i] < y) {
          continue;
        }
        const __m256d t = _mm256_div_pd(_mm256_sub_pd(centreY, _mm256_set1_pd(ys[i])), r);
        const __m256d q = _mm256_sub_pd(one, _mm256_mul_pd(t, t));
        const __m256d inside = _mm256_cmp_pd(q, zero, _CMP_GT_OQ);
        if (_mm256_movemask_pd(inside) == 0) {
          continue;
        }
        const __m256d centreX = _mm256_set1_pd(xs[i]);
        const __m256d dx = _mm256_mul_pd(r, _mm256_sqrt_pd(q));
        const __m256d a = _mm256_blendv_pd(inf, _mm256_sub_pd(_mm256_sub_pd(centreX, dx), half), inside);
        const __m256d b = _mm256_blendv_pd(minusInf, _mm256_sub_pd(_mm256_add_pd(centreX, dx), half), inside);
        // The rows whose chain the run does not meet.
        const __m256d meets = _mm256_and_pd(_mm256_cmp_pd(a, hi, _CMP_LE_OQ), _mm256_cmp_pd(lo, b, _CMP_LE_OQ));
        const __m256d chained = _mm256_cmp_pd(lo, hi, _CMP_LE_OQ);
        const __m256d apart = _mm256_andnot_pd(meets, _mm256_and_pd(inside, chained));
        const int handed = _mm256_movemask_pd(apart);
        if (handed != 0) {
          alignas(32) double los[kLanes];
          alignas(32) double his[kLanes];
          _mm256_store_pd(los, lo);
          _mm256_store_pd(his, hi);
          for (int k = 0; k < kLanes; ++k) {
            if ((handed >> k) & 1) {
              held.push_back(HeldRun{k, los[k], his[k]});
            }
          }
          lo = _mm256_blendv_pd(lo, inf, apart);
          hi = _mm256_blendv_pd(hi, minusInf, apart);
        }
        lo = _mm256_min_pd(lo, a);
        hi = _mm256_max_pd(hi, b);
      }
      alignas(32) double los[kLanes];
      alignas(32) double his[kLanes];
      _mm256_store_pd(los, lo);
      _mm256_store_pd(his, hi);
      const int last = std::min(bottom - y, kLanes - 1);
      const bool anyHeld = !held.empty();
      for (int k = 0; k <= last; ++k) {
        if (anyHeld) {
          for (const HeldRun& run : held) {
            if (run.lane == k) {
              add(y + k, run.lo, run.hi);
            }
          }
        }
        if (los[k] <= his[k]) {
          add(y + k, los[k], his[k]);
        }
        rowDone(y + k);
      }
    }
  }
#endif

  // A row's chain handed on in ScanWide, held until the row is done.
  struct HeldRun {
    int lane;
    double lo;
    double hi;
  };
  mutable std::vector<HeldRun> m_Held;

  std::vector<double> m_X;  // centres, kLanes to a block
  std::vector<double> m_Y;
  std::vector<int> m_First;  // each block's rows
  std::vector<int> m_Last;
  std::vector<int> m_DiscFirst;  // each disc's rows
  std::vector<int> m_DiscLast;
  long long m_DiscRows = 0;
  std::size_t m_Count = 0;
  int m_Top = INT_MAX;
  int m_Bottom = INT_MIN;
};

// What a wide stroke works in, kept per thread: a picture may stroke
// hundreds of thousands of short arcs.
struct WideStrokeScratch {
  std::vector<DPoint> pts;
  std::vector<double> lengths;
  std::vector<std::array<DPoint, 4>> quads;
  StrokeRows rows;
  StrokeDiscs discs;
};

// The shapes of a wide stroke of at least two points, WideStrokeScratch's
// pts, each segment's rectangle and each disc taken into the union, which
// is then handed on; kWide in code for the wider vectors.
template <bool kWide, class Emit>
[[gnu::always_inline]] inline void StrokeShapes(WideStrokeScratch& scratch, bool closed, double radius, int w,
                                                RowWindow rows, Emit& out) {
  const DPoint* const pts = scratch.pts.data();
  const std::size_t n = scratch.pts.size();
  const DiscRows disc(radius);
  StrokeRows& union_ = scratch.rows;
  StrokeDiscs& discs = scratch.discs;
  std::vector<std::array<DPoint, 4>>& quads = scratch.quads;
  std::vector<double>& lengths = scratch.lengths;
  quads.clear();
  discs.Clear();
  union_.Begin(rows);
  auto add = [&](int y, double a, double b) __attribute__((always_inline)) {
    union_.Add(y, a, b);
  };
  const std::size_t segments = closed ? n : n - 1;
  // Each segment's length, which the joins at its ends use again.
  lengths.resize(segments);
  double longest = 0.0;  // the greatest square of a segment's length
  for (std::size_t i = 0; i < segments; ++i) {
    const DPoint a = pts[i];
    const DPoint b = pts[i + 1 < n ? i + 1 : 0];
    const double ex = b.x - a.x;
    const double ey = b.y - a.y;
    longest = std::max(longest, ex * ex + ey * ey);
    const double len = std::hypot(ex, ey);
    lengths[i] = len;
    const double nx = -ey / len * radius;
    const double ny = ex / len * radius;
    const DPoint quad[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny},
                            {a.x - nx, a.y - ny}};
    // A rectangle wholly left or right of the surface has no pixel in it.
    const double left = std::min({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const double right = std::max({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    if (right < -1.0 || left > w + 1.0) {
      continue;
    }
    quads.push_back(std::to_array(quad));
  }
  for (std::size_t i = 0; i < n; ++i) {
    const bool end = !closed && (i == 0 || i == n - 1);
    if (!end) {
      // The segments into and out of the join (those of a closed path's
      // first join: the last segment and the first).
      const std::size_t in = i > 0 ? i - 1 : n - 1;
      const DPoint& prev = pts[in];
      const DPoint& next = pts[i + 1 < n ? i + 1 : 0];
      const double ax = pts[i].x - prev.x;
      const double ay = pts[i].y - prev.y;
      const double bx = next.x - pts[i].x;
      const double by = next.y - pts[i].y;
      const double cosTurn = (ax * bx + ay * by) / (lengths[in] * lengths[i]);
      const double gap = radius * (1.0 - std::sqrt(std::max(0.0, (1.0 + cosTurn) / 2.0)));
      if (gap < 0.01) {
        continue;
      }
    }
    double first = 0;
    double last = 0;
    if (disc.Rows(pts[i].x, pts[i].y, w, rows, &first, &last)) {
      discs.Add(pts[i].x, pts[i].y, static_cast<int>(first), static_cast<int>(last));
    }
  }
  // The discs' rows are taken in at once, not run by run (and again after
  // a batch is handed on).
  if (discs.Any()) {
    union_.Cover(discs.Top(), discs.Bottom());
  }
  bool handedOn = false;
  discs.template Scan<kWide>(
      radius,
      [&](int y, double a, double b) __attribute__((always_inline)) { union_.AddCovered(y, a, b); },
      [&](int) __attribute__((always_inline)) {
        if (union_.Full()) {
          union_.template Flush<kWide>(w, out);
          union_.Cover(discs.Top(), discs.Bottom());
          handedOn = true;
        }
      });
  // The rectangles after the discs, which leave most of their rows drawn.
  //
  // Where every point has its disc in the union, a rectangle's rows but
  // those near its sides along the segment lie within the discs at its
  // ends. A point of
  // a rectangle of length L and radius r at s along the segment from its
  // nearer end (s <= L / 2) and h across it lies within sqrt(s^2 + h^2) of
  // that end's centre: where |h| <= h0 - 1, h0 being sqrt(r^2 - L^2 / 4),
  // that is at most sqrt(r^2 - (2 h0 - 1)), within the disc by
  // (2 h0 - 1) / (2 r) at least: a quarter of a pixel for r >= 2 and
  // L^2 <= 3 r^2 (so that h0 >= r / 2 >= 1), far beyond the rounding of
  // the corners, the crossings and the discs' runs. So the run of a row
  // lies within the two discs' runs, its pixels within theirs, unless some
  // of its points have |h| > h0 - 1: less than r - h0 + 1 <= L^2 / (4 r) + 1
  // inside a side along the segment, in a row whose centre lies as near
  // that side's rows. The rows within reach of them are taken, a quarter of
  // a pixel more for the rounding. (Rows handed on in a batch before are
  // drawn again with the rest, as before: all rows are taken then. A pen
  // too thin to leave rows out between the two sides' takes them all.)
  int reach = -1;
  if (radius >= 2.0 && radius <= 4096.0 && discs.Count() == n && longest <= 3.0 * radius * radius) {
    reach = static_cast<int>(std::ceil(longest / (4.0 * radius) + 1.25));
    if (radius < 4.0 * reach) {
      reach = -1;
    }
  }
  for (const auto& quad : quads) {
    ScanStrokeQuad<kWide>(quad, rows, add, union_, handedOn ? -1 : reach);
    if (union_.Full()) {
      union_.template Flush<kWide>(w, out);
      handedOn = true;
    }
  }
  union_.template Flush<kWide>(w, out);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// StrokeShapes in code for the wider vectors. Every call in it is taken in
// line (flatten), among them the loops for the wider vectors that
// StrokeShapes's own code, made for any processor, cannot take in line
// itself. It is compiled for the scratch it is handed (noipa), not for the
// one thread's scratch it is always called with: that would be reached
// through the thread's storage again and again, each time by a call.
template <class Emit>
[[gnu::target("avx2"), gnu::flatten, gnu::noipa]] void StrokeShapesWide(WideStrokeScratch& scratch, bool closed,
                                                                       double radius, int w, RowWindow rows,
                                                                       Emit& out) {
  StrokeShapes<true>(scratch, closed, radius, w, rows, out);
}
#endif

// The scratch of this thread's wide strokes.
WideStrokeScratch& ThreadStrokeScratch() {
  thread_local WideStrokeScratch t_Scratch;
  return t_Scratch;
}

// A point of a wide stroke's path taken into the scratch's points, unless it
// repeats the one before.
[[gnu::always_inline]] inline void AddStrokePoint(std::vector<DPoint>& pts, DPoint p) {
  if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y) {
    pts.push_back(p);
  }
}

// A wide stroke with round caps and joins is the union of one rectangle per
// segment and one disc per vertex. The points are the scratch's, pixel
// centres in area coordinates, none repeating the one before. A join that
// turns so little that its disc would add less than a hundredth of a pixel
// is left out (dense curve outlines have hundreds). The union is handed on
// once, row by row.
template <class Emit>
void ScanWideStrokeOf(WideStrokeScratch& scratch, bool closed, double radius, int w, RowWindow rows, Emit&& out) {
  std::vector<DPoint>& pts = scratch.pts;
  if (closed && pts.size() > 1 && pts.front().x == pts.back().x &&
      pts.front().y == pts.back().y) {
    pts.pop_back();
  }
  const std::size_t n = pts.size();
  if (n == 0) {
    return;
  }
  // A pen that reaches every corner of the bitmap, with a pixel to spare,
  // from one point of the path covers the whole bitmap: it is filled once,
  // not once for every segment and join. The pixels are the same, whatever
  // the pen's width beyond that.
  // (The distance is at least the larger of dx and dy: a pen shorter than
  // that needs no distance worked out.)
  for (const DPoint& p : pts) {
    const double dx = std::max(std::abs(p.x), std::abs(p.x - w));
    const double dy = std::max(std::abs(p.y), std::abs(p.y - rows.height));
    if (std::max(dx, dy) + 1.0 <= radius && std::hypot(dx, dy) + 1.0 <= radius) {
      for (int y = rows.top; y < rows.bottom; ++y) {
        out(y, 0, w);
      }
      return;
    }
  }
  if (n == 1) {
    DiscRows(radius).Scan(pts[0].x, pts[0].y, w, rows, out);
    return;
  }
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (g_ShadeWide) {
    StrokeShapesWide(scratch, closed, radius, w, rows, out);
    return;
  }
#endif
  StrokeShapes<false>(scratch, closed, radius, w, rows, out);
}

// The wide stroke along any path of pixel centres.
template <class Emit>
void ScanWideStroke(const std::vector<DPoint>& path, bool closed, double radius, int w, RowWindow rows,
                    Emit&& out) {
  // Found once here: the code for the shapes reaches it through this, not
  // through the thread's storage every time.
  WideStrokeScratch& scratch = ThreadStrokeScratch();
  scratch.pts.clear();
  for (const DPoint& p : path) {
    AddStrokePoint(scratch.pts, p);
  }
  ScanWideStrokeOf(scratch, closed, radius, w, rows, out);
}

// Points along the ellipse x = cx + a cos t, y = cy - b sin t (y down, so t
// grows counter-clockwise in the picture) from t0 to t1 > t0, close enough
// that no chord strays more than a twentieth of a pixel from the curve, each
// handed to put(x, y) in turn. A closed outline leaves out the repeated end
// point.
template <class Put>
[[gnu::always_inline]] inline void EllipsePath(double cx, double cy, double a, double b, double t0, double t1,
                                               bool closed, Put&& put) {
  const double full = std::clamp(std::ceil(kPi * std::sqrt(10.0 * std::max(a, b))), 16.0, 65536.0);
  const int steps =
      static_cast<int>(std::clamp(std::ceil(full * (t1 - t0) / kTwoPi), 2.0, 65536.0));
  const int end = closed ? steps - 1 : steps;
  for (int i = 0; i <= end; ++i) {
    const double t = (i == steps) ? t1 : t0 + (t1 - t0) * i / steps;
    put(cx + a * std::cos(t), cy - b * std::sin(t));
  }
}

// The wide stroke along the path EllipsePath gives, its points moved to
// pixel centres, taken into this thread's scratch as they come.
template <class Emit>
void ScanWideEllipseStroke(double cx, double cy, double a, double b, double t0, double t1, bool closed,
                           double radius, int w, RowWindow rows, Emit&& out) {
  WideStrokeScratch& scratch = ThreadStrokeScratch();
  std::vector<DPoint>& pts = scratch.pts;
  pts.clear();
  EllipsePath(cx, cy, a, b, t0, t1, closed,
              [&](double x, double y) __attribute__((always_inline)) { AddStrokePoint(pts, DPoint{x + 0.5, y + 0.5}); });
  ScanWideStrokeOf(scratch, closed, radius, w, rows, out);
}

// The box of the points that EllipsePath gives (moved to pixel centres) for
// an arc of the ellipse with centre (cx, cy) and radii a, b: from where the
// ray (ux, uy) from the centre (y up) meets the ellipse, counter-clockwise
// through `sweep` < 2 pi to where the ray (vx, vy) does, t0 being the first
// ray's angle. The ends are found without angles, and the box widened to the
// ellipse's extreme in each direction the arc passes. Its points lie within
// `margin` of the box, far above the rounding of the ends, the angles and
// the path's points. False where the ends cannot be found so (a flat
// ellipse, a ray from the centre itself).
struct ArcExtent {
  double x0, y0, x1, y1;
  double margin;
};

bool ArcExtentOf(double cx, double cy, double a, double b, double ux, double uy, double vx, double vy, double t0,
                 double sweep, ArcExtent* out) {
  if (!(a > 0.0) || !(b > 0.0)) {
    return false;
  }
  // The ray (x, y) meets the ellipse at (x, y) a b / |(b x, a y)|.
  auto meet = [&](double x, double y, double* px, double* py) {
    const double norm = std::hypot(b * x, a * y);
    if (!(norm > 0.0) || !std::isfinite(norm)) {
      return false;
    }
    const double scale = a * b / norm;
    *px = cx + x * scale;
    *py = cy - y * scale;
    return true;
  };
  double sx = 0;
  double sy = 0;
  double ex = 0;
  double ey = 0;
  if (!meet(ux, uy, &sx, &sy) || !meet(vx, vy, &ex, &ey)) {
    return false;
  }
  ArcExtent e{std::min(sx, ex), std::min(sy, ey), std::max(sx, ex), std::max(sy, ey), 0.0};
  // The extremes at angles 0, pi / 2, pi and 3 pi / 2 that the arc passes
  // (or nearly: one a hair past an end widens the box by nothing to speak of).
  for (int quarter = 0; quarter < 4; ++quarter) {
    double turn = quarter * (kPi / 2.0) - t0;
    while (turn < 0.0) {
      turn += kTwoPi;
    }
    while (turn >= kTwoPi) {
      turn -= kTwoPi;
    }
    if (turn <= sweep + 1e-9 || turn >= kTwoPi - 1e-9) {
      switch (quarter) {
        case 0: e.x1 = std::max(e.x1, cx + a); break;
        case 1: e.y0 = std::min(e.y0, cy - b); break;
        case 2: e.x0 = std::min(e.x0, cx - a); break;
        default: e.y1 = std::max(e.y1, cy + b); break;
      }
    }
  }
  e.margin = 1.0 + 1e-9 * (std::fabs(cx) + std::fabs(cy) + a + b);
  *out = e;
  return std::isfinite(e.x0) && std::isfinite(e.y0) && std::isfinite(e.x1) && std::isfinite(e.y1) &&
         std::isfinite(e.margin);
}

bool InRange(long long v) { return IsDeviceCoordInRange(v); }
bool InRange(const POINT& p) { return InRange(p.x) && InRange(p.y); }
bool InRange(const RECT& r) {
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

// The box of count >= 1 points, found kPoints points at a time in whole
// vectors of their coordinates (x in the even lanes, y in the odd ones).
typedef int BoxLanes2 __attribute__((vector_size(16)));
typedef int BoxLanes4 __attribute__((vector_size(32)));

template <class Lanes>
[[gnu::always_inline]] inline PointBox BoxOfBody(const POINT* p, std::size_t count) {
  static_assert(sizeof(POINT) == 2 * sizeof(int) && offsetof(POINT, y) == sizeof(int), "points read as whole vectors");
  const PositionExtremes e = PositionExtremesOf<Lanes>(p, count);
  return PointBox{e.x0, e.y0, e.x1, e.y1};
}

PointBox BoxOfPlain(const POINT* p, std::size_t count) { return BoxOfBody<BoxLanes2>(p, count); }

// Two points' lanes folded into one vector of two points: the least (or
// greatest) x and y of each pair of lanes.
[[gnu::always_inline]] inline BoxLanes2 FoldLow(BoxLanes2 v) { return v; }
[[gnu::always_inline]] inline BoxLanes2 FoldHigh(BoxLanes2 v) { return v; }
[[gnu::always_inline]] inline BoxLanes2 FoldLow(BoxLanes4 v) {
  BoxLanes2 a;
  BoxLanes2 b;
  std::memcpy(&a, &v, sizeof a);
  std::memcpy(&b, reinterpret_cast<const char*>(&v) + sizeof a, sizeof b);
  return a < b ? a : b;
}
[[gnu::always_inline]] inline BoxLanes2 FoldHigh(BoxLanes4 v) {
  BoxLanes2 a;
  BoxLanes2 b;
  std::memcpy(&a, &v, sizeof a);
  std::memcpy(&b, reinterpret_cast<const char*>(&v) + sizeof a, sizeof b);
  return a > b ? a : b;
}

// The boxes of the blocks of kCornerBlock sides of a path through count
// points (see PointBlockBoxes), and the box of them all. A whole block's
// points are taken kPoints at a time, each lane keeping the least and the
// greatest of its word, and the lanes folded in vectors.
template <class Lanes>
[[gnu::always_inline]] inline PointBox BlockBoxesBody(const POINT* p, std::size_t count, bool closed, RECT* blocks) {
  constexpr std::size_t kPoints = sizeof(Lanes) / sizeof(POINT);
  static_assert(kCornerBlock % kPoints == 0, "blocks of whole vectors");
  const std::size_t sides = closed ? count : count - 1;
  BoxLanes2 allLow = {p[0].x, p[0].y, p[0].x, p[0].y};
  BoxLanes2 allHigh = allLow;
  for (std::size_t from = 0; from < sides; from += kCornerBlock) {
    const std::size_t to = std::min(sides, from + kCornerBlock);
    BoxLanes2 low;
    BoxLanes2 high;
    if (to - from == kCornerBlock) {
      Lanes l;
      std::memcpy(&l, p + from, sizeof l);
      Lanes h = l;
      for (std::size_t i = from + kPoints; i < to; i += kPoints) {
        Lanes v;
        std::memcpy(&v, p + i, sizeof v);
        l = v < l ? v : l;
        h = v > h ? v : h;
      }
      low = FoldLow(l);
      high = FoldHigh(h);
    } else {
      const PointBox b = BoxOfBody<Lanes>(p + from, to - from);
      low = BoxLanes2{b.left, b.top, b.left, b.top};
      high = BoxLanes2{b.right, b.bottom, b.right, b.bottom};
    }
    const POINT& end = p[to < count ? to : 0];
    const BoxLanes2 e = {end.x, end.y, end.x, end.y};
    low = e < low ? e : low;
    high = e > high ? e : high;
    const BoxLanes2 lowSwapped = __builtin_shufflevector(low, low, 2, 3, 0, 1);
    const BoxLanes2 highSwapped = __builtin_shufflevector(high, high, 2, 3, 0, 1);
    low = lowSwapped < low ? lowSwapped : low;
    high = highSwapped > high ? highSwapped : high;
    blocks[from / kCornerBlock] = RECT{low[0], low[1], high[0], high[1]};
    allLow = low < allLow ? low : allLow;
    allHigh = high > allHigh ? high : allHigh;
  }
  return PointBox{allLow[0], allLow[1], allHigh[0], allHigh[1]};
}

PointBox BlockBoxesPlain(const POINT* p, std::size_t count, bool closed, RECT* blocks) {
  return BlockBoxesBody<BoxLanes2>(p, count, closed, blocks);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx2")]] PointBox BoxOfWide(const POINT* p, std::size_t count) { return BoxOfBody<BoxLanes4>(p, count); }

PointBox BoxOf(const POINT* p, std::size_t count) {
  return g_ShadeWide ? BoxOfWide(p, count) : BoxOfPlain(p, count);
}

[[gnu::target("avx2")]] PointBox BlockBoxesWide(const POINT* p, std::size_t count, bool closed, RECT* blocks) {
  return BlockBoxesBody<BoxLanes4>(p, count, closed, blocks);
}

PointBox BlockBoxes(const POINT* p, std::size_t count, bool closed, RECT* blocks) {
  return g_ShadeWide ? BlockBoxesWide(p, count, closed, blocks) : BlockBoxesPlain(p, count, closed, blocks);
}
#else
PointBox BoxOf(const POINT* p, std::size_t count) { return BoxOfPlain(p, count); }
PointBox BlockBoxes(const POINT* p, std::size_t count, bool closed, RECT* blocks) {
  return BlockBoxesPlain(p, count, closed, blocks);
}
#endif

// Whether every point of the box is in range.
bool InRange(const PointBox& b) { return InRange(b.left) && InRange(b.top) && InRange(b.right) && InRange(b.bottom); }

RECT RectOf(const PointBox& b) { return RECT{b.left, b.top, b.right, b.bottom}; }
PointBox BoxOfRect(const RECT& r) { return PointBox{r.left, r.top, r.right, r.bottom}; }

// Whether a polygon with its corners in the box has no span in the rows
// scanned: every corner x at most 0 or at least w puts every crossing's
// pixel bound outside [0, w), every y at most rows.top or at least
// rows.bottom every row centre outside the rows.
bool FillMisses(const PointBox& b, int w, RowWindow rows) {
  return b.right <= 0 || b.left >= w || b.bottom <= rows.top || b.top >= rows.bottom;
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
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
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

RECT Normalised(const RECT& r) {
  RECT n = r;
  if (n.left > n.right) {
    std::swap(n.left, n.right);
  }
  if (n.top > n.bottom) {
    std::swap(n.top, n.bottom);
  }
  return n;
}

// Gouraud shading. Each channel of a triangle is a plane evaluated at the
// pixel's top left corner in 16-bit colour units, nudged up by a millionth,
// clamped and cut to its top byte. ShadePixel evaluates it directly, in
// doubles; ShadeRun gets the same bytes along a row by stepping the planes in
// integers, many times cheaper.
struct ShadePlanes {
  double x0 = 0;
  double y0 = 0;
  // Red, green, blue, and a fourth lane kept 0 so that the three can be
  // loaded as one vector.
  double c0[4] = {0, 0, 0, 0};
  double gx[4] = {0, 0, 0, 0};
  double gy[4] = {0, 0, 0, 0};
};

inline double ShadeValue(const ShadePlanes& p, int k, double rx, double ry) {
  return p.c0[k] + p.gx[k] * rx + p.gy[k] * ry + 1e-6;
}

inline std::uint32_t ShadePixel(const ShadePlanes& p, int x, double ry) {
  const double rx = x - p.x0;
  std::uint32_t px = 0;
  for (int k = 0; k < 3; ++k) {
    const double c = std::clamp(ShadeValue(p, k, rx, ry), 0.0, 65535.0);
    px = (px << 8) | (static_cast<std::uint32_t>(c) >> 8);
  }
  return px;
}

// The stepped value of a channel is its plane in fixed point, scaled so that
// a byte is one cell of 2^kShadeBits units: the byte is the value shifted
// down (clamped to 0..255), and the byte changes where the value passes a
// multiple of 2^kShadeBits. A run is stepped in 32 bits in chunks of
// kShadeChunk pixels; each chunk starts from an exact 64-bit stepping with
// kShadeExtra more bits, which drifts too little to matter.
constexpr int kShadeBits = 21;
constexpr double kShadeScale = 1 << (kShadeBits - 8);  // units per colour unit
constexpr int kShadeExtra = 27;
constexpr int kShadeChunk = 64;
constexpr int kShadeMinRun = 24;  // shorter runs are cheaper evaluated directly
constexpr int kShadeMinSteppedRun = 4;  // the same, for a triangle set up once
constexpr double kShadeSetUpArea = 32;  // smaller triangles (in pixels) are not set up
constexpr int kShadeRunLength = 12;  // pixels of one colour worth filling as such
constexpr std::int32_t kShadeMask = (1 << kShadeBits) - 1;
constexpr std::int64_t kShadeMask64 = (std::int64_t{1} << (kShadeBits + kShadeExtra)) - 1;

// Why the stepped bytes equal the direct ones. Let F be the exact plane value
// (real arithmetic on the same double coefficients) and f its direct
// evaluation: four roundings, so |f - F| <= E = 2^-51 (|c0| + |gx rx| +
// |gy ry| + 1e-6) (1 + 2^-50). The byte is a step function of the value with
// steps at multiples of 256.
// In 64-bit units (2^40 a colour unit) the run's start is f at its first
// pixel, truncated (error < 1 + E), and the step is gx truncated (error < 1 a
// pixel), while F steps by exactly gx: at pixel g of the run the 64-bit value
// lies within 1 + g + E of the scaled F. In 32-bit units a chunk's start is
// that floored and its step rounded (error <= 0.5 + 2^-27 a pixel): at pixel
// i of a chunk the 32-bit value lies within D = 1.25 + 0.5 i + E of the
// scaled F (runs have at most 2^20 pixels).
// A value at least a margin m > D + E away from every cell boundary has F,
// and so f, in its own cell: the same byte. The 32-bit stepping flags the
// pixels nearer than that (in the pixel's unused top byte); for those the
// 64-bit value decides with its much smaller margin, and the pixels near even
// so are evaluated directly. The margins take E as 2^-48 (|c0| + ...) to
// cover the rounding of the bounds themselves.
//
// The stepping runs in unsigned 32 bits, where stepping past the pixels
// asked for (a chunk is rounded up to whole vectors) wraps harmlessly; the
// pixels asked for hold values well inside the signed range, so their bytes
// come from the signed values.
constexpr int kShadeVector = 8;  // pixels a chunk is rounded up to

template <bool Clamp, int N>
[[gnu::always_inline]] inline std::uint32_t ShadeStepsBody(const std::uint32_t* start,
                                                           const std::int32_t* step,
                                                           const std::int32_t* margin, int count,
                                                           std::uint32_t* out) {
  const int n = N > 0 ? N : count;
  std::uint32_t r = start[0];
  std::uint32_t g = start[1];
  std::uint32_t b = start[2];
  const std::uint32_t mr = static_cast<std::uint32_t>(margin[0]);
  const std::uint32_t mg = static_cast<std::uint32_t>(margin[1]);
  const std::uint32_t mb = static_cast<std::uint32_t>(margin[2]);
  // Steps in locals: `out` may not be assumed apart from them.
  const std::uint32_t sr = static_cast<std::uint32_t>(step[0]);
  const std::uint32_t sg = static_cast<std::uint32_t>(step[1]);
  const std::uint32_t sb = static_cast<std::uint32_t>(step[2]);
  constexpr std::uint32_t kMask = kShadeMask;
  std::uint32_t near = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t flag = static_cast<std::uint32_t>(((r + mr) & kMask) < 2 * mr) |
                               static_cast<std::uint32_t>(((g + mg) & kMask) < 2 * mg) |
                               static_cast<std::uint32_t>(((b + mb) & kMask) < 2 * mb);
    near |= flag;
    std::int32_t rb = static_cast<std::int32_t>(r) >> kShadeBits;
    std::int32_t gb = static_cast<std::int32_t>(g) >> kShadeBits;
    std::int32_t bb = static_cast<std::int32_t>(b) >> kShadeBits;
    if constexpr (Clamp) {
      rb = std::clamp(rb, 0, 255);
      gb = std::clamp(gb, 0, 255);
      bb = std::clamp(bb, 0, 255);
    }
    out[i] = (flag << 24) | (static_cast<std::uint32_t>(rb) << 16) |
             (static_cast<std::uint32_t>(gb) << 8) | static_cast<std::uint32_t>(bb);
    r += sr;
    g += sg;
    b += sb;
  }
  return near;
}

// The same loop twice: for any x86-64 processor, and in wider vectors for
// those that have them (the bytes are integers either way).
template <bool Clamp, int N>
std::uint32_t ShadeStepsPlain(const std::uint32_t* start, const std::int32_t* step,
                              const std::int32_t* margin, int count, std::uint32_t* out) {
  return ShadeStepsBody<Clamp, N>(start, step, margin, count, out);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
template <bool Clamp, int N>
[[gnu::target("avx2")]] std::uint32_t ShadeStepsWide(const std::uint32_t* start,
                                                     const std::int32_t* step,
                                                     const std::int32_t* margin, int count,
                                                     std::uint32_t* out) {
  return ShadeStepsBody<Clamp, N>(start, step, margin, count, out);
}

template <bool Clamp, int N>
std::uint32_t ShadeSteps(const std::uint32_t* start, const std::int32_t* step,
                         const std::int32_t* margin, int count, std::uint32_t* out) {
  return g_ShadeWide ? ShadeStepsWide<Clamp, N>(start, step, margin, count, out)
                     : ShadeStepsPlain<Clamp, N>(start, step, margin, count, out);
}
#else
template <bool Clamp, int N>
std::uint32_t ShadeSteps(const std::uint32_t* start, const std::int32_t* step,
                         const std::int32_t* margin, int count, std::uint32_t* out) {
  return ShadeStepsPlain<Clamp, N>(start, step, margin, count, out);
}
#endif

struct ShadeSpan {
  std::int64_t start64[3];
  std::int64_t step64[3];
  std::int64_t margin64[3];
  std::int32_t step[3];
  std::int32_t margin[3];
};

// The pixels of a chunk flagged by the 32-bit stepping: their bytes from the
// 64-bit values, or directly. `out` holds the chunk's n pixels from x on.
void ShadeFlagged(const ShadePlanes& p, const ShadeSpan& s, int a, int x, int n, double ry,
                  std::uint32_t* out) {
  for (int i = 0; i < n; ++i) {
    if ((out[i] >> 24) == 0) {
      continue;
    }
    std::uint32_t px = 0;
    for (int k = 0; k < 3; ++k) {
      const std::int64_t v = s.start64[k] + s.step64[k] * (x + i - a);
      if (((v + s.margin64[k]) & kShadeMask64) < 2 * s.margin64[k]) {
        px = ShadePixel(p, x + i, ry);
        break;
      }
      const std::int64_t byte = std::clamp<std::int64_t>(v >> (kShadeBits + kShadeExtra), 0, 255);
      px = (px << 8) | static_cast<std::uint32_t>(byte);
    }
    out[i] = px;
  }
}

// Copies n < 8 pixels: four and four overlapping, or one by one.
inline void CopyFew(const std::uint32_t* from, int n, std::uint32_t* to) {
  if (n >= 4) {
    std::memcpy(to, from, sizeof(std::uint32_t) * 4);
    std::memcpy(to + n - 4, from + n - 4, sizeof(std::uint32_t) * 4);
    return;
  }
  for (int i = 0; i < n; ++i) {
    to[i] = from[i];
  }
}

// Copies n < kShadeChunk pixels in blocks of fixed size, the last block
// overlapping the one before: a string copy starts too slowly for so few.
inline void CopyShort(const std::uint32_t* from, int n, std::uint32_t* to) {
  constexpr int kBlock = 8;
  if (n >= kBlock) {
    for (int i = 0; i + kBlock < n; i += kBlock) {
      std::memcpy(to + i, from + i, sizeof(std::uint32_t) * kBlock);
    }
    std::memcpy(to + n - kBlock, from + n - kBlock, sizeof(std::uint32_t) * kBlock);
    return;
  }
  CopyFew(from, n, to);
}

// Whole chunks are written in place; a shorter one goes through a buffer,
// rounded up to whole vectors.
template <bool Clamp>
void ShadeChunks(const ShadePlanes& p, const ShadeSpan& s, int a, int b, double ry,
                 std::uint32_t* row) {
  alignas(64) std::uint32_t part[kShadeChunk];
  for (int x = a; x < b; x += kShadeChunk) {
    const int n = std::min(kShadeChunk, b - x);
    std::uint32_t start[3];
    for (int k = 0; k < 3; ++k) {
      start[k] = static_cast<std::uint32_t>((s.start64[k] + s.step64[k] * (x - a)) >> kShadeExtra);
    }
    const bool whole = n == kShadeChunk;
    std::uint32_t* out = whole ? row + x : part;
    const std::uint32_t near =
        whole ? ShadeSteps<Clamp, kShadeChunk>(start, s.step, s.margin, n, out)
              : ShadeSteps<Clamp, 0>(start, s.step, s.margin,
                                     (n + kShadeVector - 1) / kShadeVector * kShadeVector, out);
    if (near != 0) {
      ShadeFlagged(p, s, a, x, n, ry, out);
    }
    if (!whole) {
      CopyShort(part, n, row + x);
    }
  }
}

// Runs of equal pixels: where the planes are shallow (the usual case: a
// colour changes its byte every few tens of pixels) the run is filled in
// stretches of one colour, found from the 64-bit values, and only the pixels
// whose 64-bit value lies within the margin of a byte boundary are evaluated
// directly. Both are found by division, once for each byte change.
std::int64_t FloorDiv64(std::int64_t a, std::int64_t b) {  // b > 0
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t CeilDiv64(std::int64_t a, std::int64_t b) { return -FloorDiv64(-a, b); }

void ShadeByRuns(const ShadePlanes& p, const ShadeSpan& s, int a, int n, double ry,
                 std::uint32_t* row) {
  constexpr int kCellBits = kShadeBits + kShadeExtra;
  constexpr std::int64_t kCell = std::int64_t{1} << kCellBits;
  std::int64_t cell[3];
  std::int64_t next[3];
  // The first pixel after g whose value lies in another cell than the one
  // at g (n when none).
  auto nextChange = [&](int k, std::int64_t c) -> std::int64_t {
    const std::int64_t step = s.step64[k];
    if (step > 0) {
      return CeilDiv64((c + 1) * kCell - s.start64[k], step);
    }
    if (step < 0) {
      return FloorDiv64(s.start64[k] - c * kCell, -step) + 1;
    }
    return n;
  };
  auto pixelOf = [&]() {
    std::uint32_t px = 0;
    for (int k = 0; k < 3; ++k) {
      px = (px << 8) | static_cast<std::uint32_t>(std::clamp<std::int64_t>(cell[k], 0, 255));
    }
    return px;
  };
  for (int k = 0; k < 3; ++k) {
    cell[k] = s.start64[k] >> kCellBits;
    next[k] = std::min<std::int64_t>(nextChange(k, cell[k]), n);
  }
  std::int64_t at = 0;
  while (at < n) {
    const std::int64_t to = std::min({next[0], next[1], next[2]});
    std::fill(row + a + at, row + a + to, pixelOf());
    at = to;
    for (int k = 0; k < 3; ++k) {
      if (next[k] == at && at < n) {
        cell[k] = (s.start64[k] + s.step64[k] * at) >> kCellBits;
        next[k] = std::min<std::int64_t>(nextChange(k, cell[k]), n);
      }
    }
  }
  // Pixels whose value lies within the margin of a boundary between bytes
  // 0..255 (boundaries past them part equal bytes).
  for (int k = 0; k < 3; ++k) {
    const std::int64_t step = s.step64[k];
    const std::int64_t m = s.margin64[k];
    const std::int64_t first = s.start64[k];
    const std::int64_t last = first + step * (n - 1);
    const std::int64_t lo = std::min(first, last);
    const std::int64_t hi = std::max(first, last);
    const std::int64_t j0 = std::max<std::int64_t>(CeilDiv64(lo - m + 1, kCell), 1);
    const std::int64_t j1 = std::min<std::int64_t>(FloorDiv64(hi + m, kCell), 255);
    for (std::int64_t j = j0; j <= j1; ++j) {
      // Pixels g with a value in [j kCell - m, j kCell + m - 1].
      const std::int64_t vlo = j * kCell - m;
      const std::int64_t vhi = j * kCell + m - 1;
      std::int64_t g0 = 0;
      std::int64_t g1 = n - 1;
      if (step > 0) {
        g0 = CeilDiv64(vlo - first, step);
        g1 = FloorDiv64(vhi - first, step);
      } else if (step < 0) {
        g0 = CeilDiv64(first - vhi, -step);
        g1 = FloorDiv64(first - vlo, -step);
      }
      for (std::int64_t g = std::max<std::int64_t>(g0, 0); g <= std::min<std::int64_t>(g1, n - 1);
           ++g) {
        row[a + g] = ShadePixel(p, static_cast<int>(a + g), ry);
      }
    }
  }
}

// Shades the pixels [a, b) of a row from a span whose 64-bit values and
// margins are set: in runs of one colour where the planes are shallow, else
// in chunks, clamped where the values may leave the bytes 0..255.
void ShadeSpanPixels(const ShadePlanes& p, const ShadeSpan& s, int a, int b, double ry,
                     std::uint32_t* row) {
  constexpr int kCellBits = kShadeBits + kShadeExtra;
  // Values that may leave the cells of 0..255 need the clamp; the slack
  // (half a colour unit) covers every error above.
  constexpr std::int64_t kSlack = std::int64_t{1} << (12 + kShadeExtra);
  constexpr std::int64_t kTop = std::int64_t{256} << kCellBits;
  const int n = b - a;
  bool clamp = false;
  // Byte changes along the run, counted from its two ends.
  std::int64_t changes = 0;
  for (int k = 0; k < 3; ++k) {
    const std::int64_t first = s.start64[k];
    const std::int64_t last = first + s.step64[k] * (n - 1);
    clamp = clamp || std::min(first, last) < kSlack || std::max(first, last) > kTop - kSlack;
    const std::int64_t c0 = std::clamp<std::int64_t>(first >> kCellBits, -1, 256);
    const std::int64_t c1 = std::clamp<std::int64_t>(last >> kCellBits, -1, 256);
    changes += std::abs(c1 - c0);
  }
  if (changes * kShadeRunLength < n) {
    ShadeByRuns(p, s, a, n, ry, row);
  } else if (clamp) {
    ShadeChunks<true>(p, s, a, b, ry, row);
  } else {
    ShadeChunks<false>(p, s, a, b, ry, row);
  }
}

// Shades pixels [a, b) of a row by stepping; false (nothing written) when
// the values do not fit the fixed point or the margins, as with planes far
// steeper than any colour range or runs so far from the triangle's origin
// that the direct evaluation itself is coarse.
bool ShadeStepped(const ShadePlanes& p, int a, int b, double ry, std::uint32_t* row) {
  ShadeSpan s;
  const int n = b - a;
  const double rxFirst = a - p.x0;
  const double rxLast = (b - 1) - p.x0;
  constexpr double kExtra = std::int64_t{1} << kShadeExtra;
  for (int k = 0; k < 3; ++k) {
    const double first = ShadeValue(p, k, rxFirst, ry) * kShadeScale;
    const double scaledStep = p.gx[k] * kShadeScale;
    const double last = first + scaledStep * (n - 1);
    if (!(std::abs(first) <= 0x1p29) || !(std::abs(scaledStep) <= 0x1p29) ||
        !(std::abs(last) <= 0x1p29)) {
      return false;
    }
    const double size = std::abs(p.c0[k]) +
                        std::abs(p.gx[k]) * std::max(std::abs(rxFirst), std::abs(rxLast)) +
                        std::abs(p.gy[k] * ry) + 1e-6;
    const double error = 2.0 * size * 0x1p-48 * kShadeScale;  // 2 E, in 32-bit units
    const double bound = 1.25 + 0.5 * (kShadeChunk - 1) + error;
    const double bound64 = 1.0 + n + error * kExtra;
    if (!(bound < 0x1p10) || !(bound64 < 0x1p44)) {
      return false;
    }
    s.margin[k] = static_cast<std::int32_t>(bound) + 1;
    s.margin64[k] = static_cast<std::int64_t>(bound64) + 1;
    s.start64[k] = static_cast<std::int64_t>(first * kExtra);
    s.step64[k] = static_cast<std::int64_t>(scaledStep * kExtra);
    s.step[k] = static_cast<std::int32_t>(
        (s.step64[k] + (std::int64_t{1} << (kShadeExtra - 1))) >> kShadeExtra);
  }
  ShadeSpanPixels(p, s, a, b, ry, row);
  return true;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// ShadePixel for pixels [a, b) of a row, the three channels side by side:
// each lane makes its channel's sums in the same order, so the bytes are the
// same. The planes' lanes: c0, gx and gy (gy ry for the row), then the
// nudge and the clamp's bounds.
struct ShadeLanesWide {
  __m256d c0, gx, gy, nudge, low, high;
  __m128i pack;
};

[[gnu::target("avx2"), gnu::always_inline]] inline ShadeLanesWide ShadeLanesOf(__m256d c0, __m256d gx, __m256d gy) {
  // Red, green and blue from the second bytes of lanes 0, 1 and 2: the
  // clamped values shifted down by 8.
  return ShadeLanesWide{c0,
                        gx,
                        gy,
                        _mm256_set1_pd(1e-6),
                        _mm256_setzero_pd(),
                        _mm256_set1_pd(65535.0),
                        _mm_setr_epi8(9, 5, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)};
}

[[gnu::target("avx2"), gnu::always_inline]] inline ShadeLanesWide ShadeLanesOf(const ShadePlanes& p) {
  return ShadeLanesOf(_mm256_loadu_pd(p.c0), _mm256_loadu_pd(p.gx), _mm256_loadu_pd(p.gy));
}


// One pixel's bytes, x0 and gyRy as for ShadePixelsWideBody.
[[gnu::target("avx2"), gnu::always_inline]] inline std::uint32_t ShadePixelWide(const ShadeLanesWide& l, double x0,
                                                                              int x, __m256d gyRy) {
  const __m256d rx = _mm256_set1_pd(x - x0);
  const __m256d v = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(l.c0, _mm256_mul_pd(l.gx, rx)), gyRy), l.nudge);
  // The planes are finite: the clamp as std::clamp gives it.
  const __m128i c = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(v, l.low), l.high));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi8(c, l.pack)));
}

[[gnu::target("avx2"), gnu::always_inline]] inline void ShadePixelsWideBody(const ShadeLanesWide& l, double x0,
                                                                         int a, int b, __m256d gyRy,
                                                                         std::uint32_t* row) {
  for (int x = a; x < b; ++x) {
    row[x] = ShadePixelWide(l, x0, x, gyRy);
  }
}

// The same for a run of one or two pixels: its first and its last (one
// pixel twice for a run of one, the same bytes twice), without a branch on
// its length.
[[gnu::target("avx2"), gnu::always_inline]] inline void ShadeOneOrTwoWide(const ShadeLanesWide& l, double x0, int a,
                                                                       int b, __m256d gyRy, std::uint32_t* row) {
  const std::uint32_t first = ShadePixelWide(l, x0, a, gyRy);
  const std::uint32_t last = ShadePixelWide(l, x0, b - 1, gyRy);
  row[a] = first;
  row[b - 1] = last;
}

[[gnu::target("avx2")]] void ShadePixelsWide(const ShadePlanes& p, int a, int b, double ry,
                                             std::uint32_t* row) {
  const ShadeLanesWide l = ShadeLanesOf(p);
  ShadePixelsWideBody(l, p.x0, a, b, _mm256_mul_pd(l.gy, _mm256_set1_pd(ry)), row);
}
#endif

// Shades the pixels [a, b) of row y.
void ShadeRun(const ShadePlanes& p, int y, int a, int b, std::uint32_t* row) {
  const double ry = y - p.y0;
  if (b - a < kShadeMinRun || !ShadeStepped(p, a, b, ry, row)) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (g_ShadeWide) {
      ShadePixelsWide(p, a, b, ry, row);
      return;
    }
#endif
    for (int x = a; x < b; ++x) {
      row[x] = ShadePixel(p, x, ry);
    }
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// A long run of a triangle shaded from lanes l, with its first corner at
// (x0, y0), by ShadeRun. Out of line: few small triangles have one.
[[gnu::target("avx2"), gnu::noinline]] void ShadeRunOfLanes(const ShadeLanesWide& l, double x0, double y0, int y,
                                                            int a, int b, std::uint32_t* row) {
  ShadePlanes p;
  p.x0 = x0;
  p.y0 = y0;
  _mm256_storeu_pd(p.c0, l.c0);
  _mm256_storeu_pd(p.gx, l.gx);
  _mm256_storeu_pd(p.gy, l.gy);
  ShadeRun(p, y, a, b, row);
}
#endif

// The stepping of a whole triangle, set up once: over a box of pixels that
// holds all its spans, each channel's 64-bit value at pixel (x, y) is
// c64 + step64 (x - left) + gy64 (y - top), all in integers, with margins
// that hold anywhere in the box. A span then costs a few multiplications to
// set up, where ShadeStepped evaluates its planes in doubles.
// Why the bytes are the same: with E the bound of the direct evaluation's
// error anywhere in the box (as above), c64 lies within E + 1 of the scaled
// exact value at the box's corner and the two slopes, truncated, within 1 a
// pixel of theirs, so any value in a box of W x H pixels lies within
// e = E + 1 + W + H of the scaled exact plane; the margins of ShadeStepped
// follow with e in place of its start and run-length terms.
struct ShadeStepping {
  bool ok = false;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  std::int64_t c64[3] = {0, 0, 0};
  std::int64_t gy64[3] = {0, 0, 0};
  ShadeSpan span{};  // steps and margins; the start is set for each span
};

ShadeStepping SetUpStepping(const ShadePlanes& p, int left, int top, int right, int bottom) {
  ShadeStepping st;
  if (left >= right || top >= bottom) {
    return st;
  }
  st.left = left;
  st.top = top;
  st.right = right;
  st.bottom = bottom;
  constexpr double kUnits = 0x1p40;  // 64-bit units per colour unit
  const double w = right - left;
  const double h = bottom - top;
  const double rx0 = left - p.x0;
  const double ry0 = top - p.y0;
  const double rxMax = std::max(std::abs(rx0), std::abs(right - 1 - p.x0));
  const double ryMax = std::max(std::abs(ry0), std::abs(bottom - 1 - p.y0));
  for (int k = 0; k < 3; ++k) {
    const double corner = ShadeValue(p, k, rx0, ry0);
    // Every value in the box, and one step past it, within 2^22 colour
    // units: no 64-bit value overflows. (Thin triangles reach far outside
    // the colours in their box; each span checks the 32-bit range itself.)
    if (!(std::abs(corner) + std::abs(p.gx[k]) * (w + 1) + std::abs(p.gy[k]) * h <= 0x1p22)) {
      return st;
    }
    const double size =
        std::abs(p.c0[k]) + std::abs(p.gx[k]) * rxMax + std::abs(p.gy[k]) * ryMax + 1e-6;
    const double error = 2.0 * size * 0x1p-48 * kUnits;  // 2 E, in 64-bit units
    const double bound64 = 1.0 + w + h + error;
    const double bound = 1.25 + 0.5 * (kShadeChunk - 1) + bound64 * 0x1p-27;
    if (!(bound < 0x1p10) || !(bound64 < 0x1p44)) {
      return st;
    }
    st.c64[k] = static_cast<std::int64_t>(corner * kUnits);
    st.gy64[k] = static_cast<std::int64_t>(p.gy[k] * kUnits);
    ShadeSpan& s = st.span;
    s.step64[k] = static_cast<std::int64_t>(p.gx[k] * kUnits);
    s.step[k] = static_cast<std::int32_t>(
        (s.step64[k] + (std::int64_t{1} << (kShadeExtra - 1))) >> kShadeExtra);
    s.margin[k] = static_cast<std::int32_t>(bound) + 1;
    s.margin64[k] = static_cast<std::int64_t>(bound64) + 1;
  }
  st.ok = true;
  return st;
}

// Shades the pixels [a, b) of row y of a triangle set up as `st`.
void ShadeTriangleRun(const ShadePlanes& p, const ShadeStepping& st, int y, int a, int b,
                      std::uint32_t* row) {
  if (!st.ok || b - a < kShadeMinSteppedRun || a < st.left || b > st.right || y < st.top ||
      y >= st.bottom) {
    ShadeRun(p, y, a, b, row);
    return;
  }
  // The 32-bit stepping holds values within 2^16 colour units, up to one
  // step past the span.
  constexpr std::int64_t kRange = std::int64_t{1} << 56;
  ShadeSpan s = st.span;
  bool fits = true;
  for (int k = 0; k < 3; ++k) {
    s.start64[k] = st.c64[k] + s.step64[k] * (a - st.left) + st.gy64[k] * (y - st.top);
    const std::int64_t past = s.start64[k] + s.step64[k] * (b - a);
    fits = fits && std::abs(s.start64[k]) <= kRange && std::abs(past) <= kRange;
  }
  if (!fits) {
    ShadeRun(p, y, a, b, row);
    return;
  }
  ShadeSpanPixels(p, s, a, b, y - p.y0, row);
}

// Exact shading in integers, for triangles whose numbers are small enough
// (nearly all of them). With the corners' offsets (ax, ay) and (bx, by)
// from the first corner, det = ax by - bx ay (made positive, the signs of
// the numerators with it), each channel's plane times det is an integer at
// every pixel:
//   N(x, y) = c0 det + Gx (x - x0) + Gy (y - y0),
// Gx = da by - db ay, Gy = db ax - da bx. With t the double nearest 1e-6 and
// K = floor(det t), the byte of the exact plane nudged by t is
//   floor((N + K) / (256 det)),
// clamped to 0..255 (N + K >= q 256 det is N + det t >= q 256 det, as N is
// an integer and det t is none). Along a row that quotient steps with its
// remainder, every pixel adding Gx: no rounding anywhere.
// Why it is the byte of the direct evaluation: the exact nudged value
// V = N / det + t lies (n + det t) / det from a byte boundary 256 j, n an
// integer, so at least mu = dist(det t, Z) / det from every boundary. The
// direct evaluation f rounds gx = Gx / det and gy (every product of the
// corners' coordinates is exact in doubles), the two products and three
// sums: |f - V| <= S 2^-50 with S = |c0| + |gx rx| + |gy ry| + 1. Where
// S 2^-50 < mu over the triangle's whole box (checked with a factor of four
// to spare), f and V lie on the same side of every boundary 256 .. 255 * 256;
// the boundaries at 0 and past 255 * 256 part equal bytes after the clamp.
// Triangles where that is not shown, or whose numbers do not fit 32-bit
// lanes, take the stepping in doubles.
constexpr int kShadeLanes = 8;  // pixels a vector holds
typedef std::uint32_t ShadeVec __attribute__((vector_size(4 * kShadeLanes)));
typedef std::int32_t ShadeVecS __attribute__((vector_size(4 * kShadeLanes)));
// The same, at any address: a run's pixels.
typedef std::uint32_t ShadeVecU __attribute__((vector_size(4 * kShadeLanes), aligned(4)));

struct ShadeExact {
  bool ok = false;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  std::int64_t den = 0;  // 256 det, below 2^31
  double inverse = 0;    // 1 / den
  std::int64_t corner[3];  // N + K at (left, top)
  std::int64_t gx[3];
  std::int64_t gy[3];
  // A run is shaded in two vectors at a time, lanes 0..7 and 8..15 of 16
  // pixels. Lane i lies i Gx = laneQ den + laneR (0 <= laneR < den) on from
  // the run's first pixel; the vectors step 16 Gx = stepQ den + stepR at a
  // time, stepD = stepR - den (modulo 2^32). The packed forms hold the three
  // channels' quotients as the bytes of a pixel (modulo 2^32).
  ShadeVecS laneQ[2][3];
  ShadeVec laneR[2][3];
  ShadeVec laneP[2];
  ShadeVecS stepQ[3];
  ShadeVec stepR[3];
  ShadeVec stepD[3];
  ShadeVec stepP;
  ShadeVec denominator;  // den in every lane
  // Whether a quotient may leave 0..255 anywhere in the triangle.
  bool mayClamp = true;
  // Whether the lanes above are set: only once a run asks for them, as most
  // triangles of small discs have none long enough.
  bool lanesSet = false;
  // N + K at (left, top) and the two steps, channel by channel (the fourth
  // lane 0), in doubles: every value over the box is a whole number far
  // below 2^53, so that sums and products of them are exact.
  alignas(32) double cornerD[4];
  alignas(32) double gxD[4];
  alignas(32) double gyD[4];
};

// floor(v / den) give or take one, for |v| < 2^53 and a quotient within
// 2^15 (shifted up to be cut off as a positive number), from inverse = 1 /
// den.
inline std::int64_t Quotient(std::int64_t v, double inverse) {
  constexpr double kUp = 1 << 16;
  return static_cast<std::int64_t>(static_cast<double>(v) * inverse + kUp) - (1 << 16);
}

// v = q den + r with 0 <= r < den, for v and den as Quotient takes them.
inline void Divide(std::int64_t v, std::int64_t den, double inverse, std::int64_t* q,
                   std::int64_t* r) {
  std::int64_t quo = Quotient(v, inverse);
  std::int64_t rest = v - quo * den;
  if (rest < 0) {
    --quo;
    rest += den;
  } else if (rest >= den) {
    ++quo;
    rest -= den;
  }
  *q = quo;
  *r = rest;
}

// What SetUpExact works out for every channel, from the corners' offsets
// (ax, ay), (bx, by) from the first corner, the sign and size of their
// determinant, the nudge's whole part and distance from whole numbers, the
// box's offsets from the first corner and its size (with a vector's lanes
// past its right edge), and the direct evaluation's reach over the box.
struct ExactChannelsIn {
  std::int64_t ax, ay, bx, by, sign, det;
  double nudge, whole, apart;
  std::int64_t offsetX, offsetY, wide, high;
  double rxMax, ryMax;
};

// SetUpExact's work for each channel, channel after channel in 64-bit
// integers and 128-bit sums; false when a channel cannot be set up.
bool SetUpExactChannels(const GradientVertex* const v[3], const ShadePlanes& p, const ExactChannelsIn& in,
                        ShadeExact& e) {
  const std::int64_t det = in.det;
  const std::int64_t den = e.den;
  for (int k = 0; k < 3; ++k) {
    const double size =
        std::abs(p.c0[k]) + std::abs(p.gx[k]) * in.rxMax + std::abs(p.gy[k]) * in.ryMax + 1.0;
    if (!(in.apart - in.nudge * 0x1p-50 > size * static_cast<double>(det) * 0x1p-48)) {
      return false;
    }
    auto channel = [k](const GradientVertex* c) -> std::int64_t {
      return k == 0 ? c->red : (k == 1 ? c->green : c->blue);
    };
    const std::int64_t c0 = channel(v[0]);
    const std::int64_t da = channel(v[1]) - c0;
    const std::int64_t db = channel(v[2]) - c0;
    const std::int64_t gx = in.sign * (da * in.by - db * in.ay);
    const std::int64_t gy = in.sign * (db * in.ax - da * in.bx);
    // Every value over the box, and a vector's lanes past its right edge,
    // within 2^22 colour units: quotients far inside 32 bits.
    using Wide = __int128;
    const Wide at = Wide{c0} * det + Wide{gx} * in.offsetX + Wide{gy} * in.offsetY +
                    static_cast<std::int64_t>(in.whole);
    const Wide span = Wide{std::llabs(gx)} * in.wide + Wide{std::llabs(gy)} * in.high;
    if ((at < 0 ? -at : at) + span > (Wide{det} << 22)) {
      return false;
    }
    e.corner[k] = static_cast<std::int64_t>(at);
    e.gx[k] = gx;
    e.gy[k] = gy;
    e.cornerD[k] = static_cast<double>(e.corner[k]);
    e.gxD[k] = static_cast<double>(gx);
    e.gyD[k] = static_cast<double>(gy);
    // A pixel's sample point (its top left corner) lies in the triangle
    // moved by half a pixel up and left, where the plane's extremes are at
    // the corners: 2 (N + K) there, against 0 and 2 * 256 den.
    const std::int64_t moved = 2 * static_cast<std::int64_t>(in.whole) - gx - gy;
    const std::int64_t lo = 2 * det * std::min({c0, c0 + da, c0 + db}) + moved;
    const std::int64_t hi = 2 * det * std::max({c0, c0 + da, c0 + db}) + moved;
    e.mayClamp = e.mayClamp || lo < 0 || hi >= 2 * 256 * den;
  }
  return true;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Corners within this of the first and a box within twice this of it and
// as wide and high: then every number SetUpExactChannels works out is a
// whole number below 2^45, exact in doubles, and the three channels can be
// worked out side by side with the same results.
constexpr std::int64_t kExactChannelsNear = std::int64_t{1} << 12;

// The same as SetUpExactChannels for such triangles, the three channels in
// the lanes of a vector of doubles (the fourth lane 0). The sizes are the
// same operations in the same order on the same doubles.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d ColoursWide(const GradientVertex* c) {
  return _mm256_setr_pd(c->red, c->green, c->blue, 0.0);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256d MagnitudeWide(__m256d x) {
  return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256d TimesWide(__m256d x, std::int64_t f) {
  return _mm256_mul_pd(x, _mm256_set1_pd(static_cast<double>(f)));
}

// Whether a comparison holds in the lanes of the three channels.
[[gnu::target("avx2"), gnu::always_inline]] inline bool AllChannelsWide(__m256d mask) {
  return (_mm256_movemask_pd(mask) & 7) == 7;
}

[[gnu::target("avx2")]] bool SetUpExactChannelsWide(const GradientVertex* const v[3], const ShadePlanes& p,
                                                    const ExactChannelsIn& in, ShadeExact& e) {
  const double det = static_cast<double>(in.det);
  const __m256d size = _mm256_add_pd(
      _mm256_add_pd(_mm256_add_pd(MagnitudeWide(_mm256_loadu_pd(p.c0)),
                                  _mm256_mul_pd(MagnitudeWide(_mm256_loadu_pd(p.gx)), _mm256_set1_pd(in.rxMax))),
                    _mm256_mul_pd(MagnitudeWide(_mm256_loadu_pd(p.gy)), _mm256_set1_pd(in.ryMax))),
      _mm256_set1_pd(1.0));
  const __m256d apart = _mm256_set1_pd(in.apart - in.nudge * 0x1p-50);
  const __m256d reach = _mm256_mul_pd(_mm256_mul_pd(size, _mm256_set1_pd(det)), _mm256_set1_pd(0x1p-48));
  if (!AllChannelsWide(_mm256_cmp_pd(apart, reach, _CMP_GT_OQ))) {
    return false;
  }
  const __m256d c0 = ColoursWide(v[0]);
  const __m256d c1 = ColoursWide(v[1]);
  const __m256d c2 = ColoursWide(v[2]);
  const __m256d da = _mm256_sub_pd(c1, c0);
  const __m256d db = _mm256_sub_pd(c2, c0);
  const __m256d sign = _mm256_set1_pd(static_cast<double>(in.sign));
  const __m256d gx = _mm256_mul_pd(sign, _mm256_sub_pd(TimesWide(da, in.by), TimesWide(db, in.ay)));
  const __m256d gy = _mm256_mul_pd(sign, _mm256_sub_pd(TimesWide(db, in.ax), TimesWide(da, in.bx)));
  const __m256d whole = _mm256_set1_pd(in.whole);
  const __m256d at = _mm256_add_pd(
      _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(c0, _mm256_set1_pd(det)), TimesWide(gx, in.offsetX)),
                    TimesWide(gy, in.offsetY)),
      whole);
  const __m256d span = _mm256_add_pd(TimesWide(MagnitudeWide(gx), in.wide), TimesWide(MagnitudeWide(gy), in.high));
  const __m256d limit = _mm256_set1_pd(det * 0x1p22);
  if (!AllChannelsWide(_mm256_cmp_pd(_mm256_add_pd(MagnitudeWide(at), span), limit, _CMP_LE_OQ))) {
    return false;
  }
  // The fourth lanes held 0.
  _mm256_store_pd(e.cornerD, _mm256_blend_pd(at, _mm256_setzero_pd(), 8));
  _mm256_store_pd(e.gxD, _mm256_blend_pd(gx, _mm256_setzero_pd(), 8));
  _mm256_store_pd(e.gyD, _mm256_blend_pd(gy, _mm256_setzero_pd(), 8));
  for (int k = 0; k < 3; ++k) {
    e.corner[k] = static_cast<std::int64_t>(e.cornerD[k]);
    e.gx[k] = static_cast<std::int64_t>(e.gxD[k]);
    e.gy[k] = static_cast<std::int64_t>(e.gyD[k]);
  }
  const __m256d moved = _mm256_sub_pd(_mm256_sub_pd(_mm256_add_pd(whole, whole), gx), gy);
  const __m256d twiceDet = _mm256_set1_pd(2.0 * det);
  const __m256d lo =
      _mm256_add_pd(_mm256_mul_pd(twiceDet, _mm256_min_pd(_mm256_min_pd(c0, c1), c2)), moved);
  const __m256d hi =
      _mm256_add_pd(_mm256_mul_pd(twiceDet, _mm256_max_pd(_mm256_max_pd(c0, c1), c2)), moved);
  const __m256d out = _mm256_or_pd(_mm256_cmp_pd(lo, _mm256_setzero_pd(), _CMP_LT_OQ),
                                   _mm256_cmp_pd(hi, _mm256_set1_pd(2.0 * 256.0 * static_cast<double>(e.den)),
                                                 _CMP_GE_OQ));
  e.mayClamp = (_mm256_movemask_pd(out) & 7) != 0;
  return true;
}
#endif

// Sets `e` up for the triangle v with planes p over the box [left, right) x
// [top, bottom); false when it cannot be (e is then not to be used).
// SetUpExact's work, in line in the code for each kind of processor: the
// channels side by side where wideChannels and the corners allow.
[[gnu::always_inline]] inline bool SetUpExactIn(const GradientVertex* const v[3], const ShadePlanes& p, int left,
                                                int top, int right, int bottom, ShadeExact& e, bool wideChannels) {
  e.ok = false;
  if (left >= right || top >= bottom) {
    return false;
  }
  const std::int64_t ax = std::int64_t{v[1]->x} - v[0]->x;
  const std::int64_t ay = std::int64_t{v[1]->y} - v[0]->y;
  const std::int64_t bx = std::int64_t{v[2]->x} - v[0]->x;
  const std::int64_t by = std::int64_t{v[2]->y} - v[0]->y;
  constexpr std::int64_t kReach = std::int64_t{1} << 26;  // products exact in doubles
  if (std::max({std::llabs(ax), std::llabs(ay), std::llabs(bx), std::llabs(by)}) >= kReach) {
    return false;
  }
  std::int64_t det = ax * by - bx * ay;
  const std::int64_t sign = det < 0 ? -1 : 1;
  det *= sign;
  if (det == 0 || det >= (std::int64_t{1} << 23)) {
    return false;
  }
  const double nudge = static_cast<double>(det) * 1e-6;  // det t, within 2^-53 of it
  const double whole = std::floor(nudge);
  const double apart = std::min(nudge - whole, whole + 1.0 - nudge);
  const double rxMax = std::max(std::abs(left - p.x0), std::abs(right - 1 - p.x0));
  const double ryMax = std::max(std::abs(top - p.y0), std::abs(bottom - 1 - p.y0));
  const std::int64_t den = det * 256;
  e.left = left;
  e.top = top;
  e.right = right;
  e.bottom = bottom;
  e.den = den;
  e.inverse = 1.0 / static_cast<double>(den);
  e.mayClamp = false;
  e.lanesSet = false;
  e.cornerD[3] = 0.0;
  e.gxD[3] = 0.0;
  e.gyD[3] = 0.0;
  const ExactChannelsIn in{ax, ay, bx, by, sign, det, nudge, whole, apart,
                           left - std::int64_t{v[0]->x}, top - std::int64_t{v[0]->y},
                           std::int64_t{right} - left + kShadeLanes, std::int64_t{bottom} - top, rxMax, ryMax};
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  constexpr std::int64_t kNear = kExactChannelsNear;
  if (wideChannels && std::max({std::llabs(ax), std::llabs(ay), std::llabs(bx), std::llabs(by)}) < kNear &&
      std::max<std::int64_t>({std::llabs(in.offsetX), std::llabs(in.offsetY), in.wide, in.high}) < 2 * kNear) {
    e.ok = SetUpExactChannelsWide(v, p, in, e);
    return e.ok;
  }
#else
  (void)wideChannels;
#endif
  e.ok = SetUpExactChannels(v, p, in, e);
  return e.ok;
}

[[gnu::noinline]] bool SetUpExact(const GradientVertex* const v[3], const ShadePlanes& p, int left, int top,
                                  int right, int bottom, ShadeExact& e) {
  return SetUpExactIn(v, p, left, top, right, bottom, e, g_ShadeWide);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same in code for the wider vectors (the same IEEE operations, so
// the same set-up), for the loops written for them.
[[gnu::target("avx2"), gnu::noinline]] bool SetUpExactWide(const GradientVertex* const v[3], const ShadePlanes& p,
                                                           int left, int top, int right, int bottom, ShadeExact& e) {
  return SetUpExactIn(v, p, left, top, right, bottom, e, true);
}
#endif

// Sets the lanes of `e`, set up by SetUpExact, that long runs step.
[[gnu::noinline]] void SetUpExactLanes(ShadeExact& e) {
  const std::int64_t den = e.den;
  e.laneP[0] = ShadeVec{};
  e.laneP[1] = ShadeVec{};
  e.stepP = ShadeVec{};
  e.denominator = ShadeVec{} + static_cast<std::uint32_t>(den);
  for (int k = 0; k < 3; ++k) {
    // Lane by lane, a pixel's step carried into the quotient (without
    // branches: the carries come as they may).
    std::int64_t qx = 0;
    std::int64_t rx = 0;
    Divide(e.gx[k], den, e.inverse, &qx, &rx);
    const int shift = 16 - 8 * k;
    std::int64_t q = 0;
    std::int64_t r = 0;
    for (int i = 0; i < 2 * kShadeLanes; ++i) {
      const int half = i / kShadeLanes;
      const int lane = i % kShadeLanes;
      e.laneQ[half][k][lane] = static_cast<std::int32_t>(q);
      e.laneR[half][k][lane] = static_cast<std::uint32_t>(r);
      e.laneP[half][lane] += static_cast<std::uint32_t>(q) << shift;
      r += rx;
      const std::int64_t carry = r >= den ? 1 : 0;
      q += qx + carry;
      r -= carry * den;
    }
    e.stepQ[k] = ShadeVecS{} + static_cast<std::int32_t>(q);
    e.stepR[k] = ShadeVec{} + static_cast<std::uint32_t>(r);
    e.stepD[k] = ShadeVec{} + static_cast<std::uint32_t>(r - den);
    e.stepP += static_cast<std::uint32_t>(q) << shift;
  }
  e.lanesSet = true;
}

// Adds s to the remainders r (each below den, as s is), carrying den into
// the quotient: d = s - den (modulo 2^32), so r + d is the remainder after a
// carry and wraps far above r + s without one. m: all ones where a carry.
// The new remainder is one step behind the old, whatever the carries.
[[gnu::always_inline]] inline void ShadeCarry(ShadeVec& r, const ShadeVec& s, const ShadeVec& d,
                                              ShadeVec& m) {
  const ShadeVec sum = r + s;
  const ShadeVec less = r + d;
  r = less < sum ? less : sum;
  m = (ShadeVec)(r == less);
}

// Eight pixels of a run: their remainders and quotients, packed as pixels
// (modulo 2^32) or channel by channel.
struct ShadeLanes {
  ShadeVec r0, r1, r2;
  ShadeVec px;
  ShadeVecS q0, q1, q2;
};

// Shades n pixels from `out` on, the first pixel's quotients and
// remainders given, 16 pixels in two interleaved sets of lanes (the
// carries of one step wait for the one before: two sets keep the processor
// busy). Without Clamp every quotient of the run must lie in 0..255: the
// three are then stepped packed as a pixel, each carry added at its
// channel's byte.
// The quotients and remainders of a pixel, channel by channel.
struct ShadeStart {
  std::int32_t q0, q1, q2;
  std::uint32_t r0, r1, r2;
};

// Its steps are inlined whatever the rest of the file weighs: called apart,
// they cost twice the instructions.
template <bool Clamp>
[[gnu::always_inline]] inline void ShadeExactBody(const ShadeExact& e, const ShadeStart& at, int n,
                                                  std::uint32_t* out) {
  const ShadeVec den = e.denominator;
  const ShadeVec s0 = e.stepR[0];
  const ShadeVec s1 = e.stepR[1];
  const ShadeVec s2 = e.stepR[2];
  const ShadeVec d0 = e.stepD[0];
  const ShadeVec d1 = e.stepD[1];
  const ShadeVec d2 = e.stepD[2];
  ShadeVec m0;
  ShadeVec m1;
  ShadeVec m2;
  auto carries = [&](ShadeLanes& v) __attribute__((always_inline)) {
    if constexpr (Clamp) {
      v.q0 -= (ShadeVecS)m0;
      v.q1 -= (ShadeVecS)m1;
      v.q2 -= (ShadeVecS)m2;
    } else {
      v.px -= (m0 << 16) + (m1 << 8) + m2;
    }
  };
  // The lanes of set `half` at the run's start.
  auto start = [&](ShadeLanes& v, int half) __attribute__((always_inline)) {
    const ShadeVec* lane = e.laneR[half];
    v.r0 = ShadeVec{} + at.r0;
    v.r1 = ShadeVec{} + at.r1;
    v.r2 = ShadeVec{} + at.r2;
    ShadeCarry(v.r0, lane[0], lane[0] - den, m0);
    ShadeCarry(v.r1, lane[1], lane[1] - den, m1);
    ShadeCarry(v.r2, lane[2], lane[2] - den, m2);
    if constexpr (Clamp) {
      v.q0 = e.laneQ[half][0] + at.q0;
      v.q1 = e.laneQ[half][1] + at.q1;
      v.q2 = e.laneQ[half][2] + at.q2;
    } else {
      v.px = e.laneP[half] + ((static_cast<std::uint32_t>(at.q0) << 16) +
                              (static_cast<std::uint32_t>(at.q1) << 8) +
                              static_cast<std::uint32_t>(at.q2));
    }
    carries(v);
  };
  auto step = [&](ShadeLanes& v) __attribute__((always_inline)) {
    ShadeCarry(v.r0, s0, d0, m0);
    ShadeCarry(v.r1, s1, d1, m1);
    ShadeCarry(v.r2, s2, d2, m2);
    if constexpr (Clamp) {
      v.q0 += e.stepQ[0];
      v.q1 += e.stepQ[1];
      v.q2 += e.stepQ[2];
    } else {
      v.px += e.stepP;
    }
    carries(v);
  };
  auto store = [&](const ShadeLanes& v, std::uint32_t* to, int count) __attribute__((always_inline)) {
    ShadeVec px;
    if constexpr (Clamp) {
      const ShadeVecS top = ShadeVecS{} + 255;
      ShadeVecS b0 = v.q0 & ~(v.q0 >> 31);  // at least 0
      ShadeVecS b1 = v.q1 & ~(v.q1 >> 31);
      ShadeVecS b2 = v.q2 & ~(v.q2 >> 31);
      b0 = (b0 | ((top - b0) >> 31)) & top;  // at most 255
      b1 = (b1 | ((top - b1) >> 31)) & top;
      b2 = (b2 | ((top - b2) >> 31)) & top;
      px = (ShadeVec)((b0 << 16) | (b1 << 8) | b2);
    } else {
      px = v.px;
    }
    if (count == kShadeLanes) {
      *reinterpret_cast<ShadeVecU*>(to) = px;
    } else {
      alignas(32) std::uint32_t last[kShadeLanes];
      *reinterpret_cast<ShadeVecU*>(last) = px;
      CopyFew(last, count, to);
    }
  };
  ShadeLanes lo;
  ShadeLanes hi;
  start(lo, 0);
  if (n > kShadeLanes) {
    start(hi, 1);
  }
  int i = 0;
  for (; i + 2 * kShadeLanes <= n; i += 2 * kShadeLanes) {
    store(lo, out + i, kShadeLanes);
    store(hi, out + i + kShadeLanes, kShadeLanes);
    step(lo);
    step(hi);
  }
  if (i + kShadeLanes <= n) {
    store(lo, out + i, kShadeLanes);
    i += kShadeLanes;
    if (i == n) {
      return;
    }
    lo = hi;
  }
  if (i < n) {
    store(lo, out + i, n - i);
  }
}

// Shades the pixels [a, b) of row y, inside the box of a triangle set up as
// `e`: the quotients and remainders at a, and the clamp only where a
// quotient of the run may leave 0..255.
[[gnu::always_inline]] inline void ShadeExactSpanBody(const ShadeExact& e, int y, int a, int b,
                                                      std::uint32_t* row) {
  const int n = b - a;
  bool clamp = false;
  auto channel = [&](int k, std::int32_t* q, std::uint32_t* r) {
    const std::int64_t v = e.corner[k] + e.gx[k] * (a - e.left) + e.gy[k] * (y - e.top);
    std::int64_t quo = 0;
    std::int64_t rest = 0;
    Divide(v, e.den, e.inverse, &quo, &rest);
    *q = static_cast<std::int32_t>(quo);
    *r = static_cast<std::uint32_t>(rest);
    if (e.mayClamp) {
      const std::int64_t end = Quotient(v + e.gx[k] * (n - 1), e.inverse);
      clamp = clamp || quo < 0 || quo > 255 || end < 1 || end > 254;
    }
  };
  ShadeStart at;
  channel(0, &at.q0, &at.r0);
  channel(1, &at.q1, &at.r1);
  channel(2, &at.q2, &at.r2);
  if (clamp) {
    ShadeExactBody<true>(e, at, n, row + a);
  } else {
    ShadeExactBody<false>(e, at, n, row + a);
  }
}

void ShadeExactSpanPlain(const ShadeExact& e, int y, int a, int b, std::uint32_t* row) {
  ShadeExactSpanBody(e, y, a, b, row);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx2")]] void ShadeExactSpanWide(const ShadeExact& e, int y, int a, int b,
                                                std::uint32_t* row) {
  ShadeExactSpanBody(e, y, a, b, row);
}

// Runs up to this long are shaded straight from their values in doubles,
// four pixels at a time; longer ones step the lanes, which cost more to start
// but less a pixel. Without the clamp (see ShadeExactCut) a pixel costs less,
// and longer runs are worth shading so.
template <bool Clamp>
constexpr int kShadeShortRun = Clamp ? 64 : 128;

// The same bytes as ShadeExactSpanBody for a short run, without the lanes.
// A pixel's three values v = N + K are whole numbers with |v| <= 2^22 det,
// exact in doubles, and so is every step. The byte floor(v / den) (den =
// 256 det, so |v / den| <= 2^14) is that of p = (v + 1/2) * (1 / den) in
// doubles: (v + 1/2) / den lies at least 1 / (2 den) >= 2^-32 from every
// whole number, and p, two roundings away, within 2^14 2^-52 of it. Cut to
// 0..255 before it is truncated, p gives the clamped byte (truncation is the
// floor there).
// The constants of the loops below: the steps of the three channels side by
// side, and of each channel over four pixels side by side (lanes i Gx and
// the step 4 Gx, whole numbers exact in doubles).
struct ShadeExactWide {
  __m256d gx, inverse, zero, top;
  __m256d laneGx[3];
  __m256d stepGx[3];
  int left;  // the box's left edge, held here where no pixel stored may change it
};

[[gnu::target("avx2"), gnu::always_inline]] inline ShadeExactWide ShadeExactWideOf(const ShadeExact& e) {
  const __m256d lanes = _mm256_setr_pd(0.0, 1.0, 2.0, 3.0);
  ShadeExactWide k{_mm256_load_pd(e.gxD), _mm256_set1_pd(e.inverse), _mm256_setzero_pd(), _mm256_set1_pd(255.0),
                   {}, {}, e.left};
  for (int c = 0; c < 3; ++c) {
    k.laneGx[c] = _mm256_mul_pd(_mm256_set1_pd(e.gxD[c]), lanes);
    k.stepGx[c] = _mm256_set1_pd(e.gxD[c] * 4.0);
  }
  return k;
}

// The values N + K + 1/2 of row y at column e.left.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d ShadeExactRowWide(const ShadeExact& e, int y) {
  const __m256d dy = _mm256_set1_pd(static_cast<double>(y - e.top));
  return _mm256_add_pd(_mm256_add_pd(_mm256_load_pd(e.cornerD), _mm256_mul_pd(_mm256_load_pd(e.gyD), dy)),
                       _mm256_set1_pd(0.5));
}

// p cut to 0..255; without Clamp every quotient wanted lies there already
// (ShadeExact::mayClamp false), and lanes past the run are not stored.
template <bool Clamp>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d ShadeExactCut(const ShadeExactWide& k, __m256d p) {
  if constexpr (Clamp) {
    return _mm256_min_pd(_mm256_max_pd(p, k.zero), k.top);
  } else {
    return p;
  }
}

// The bytes of one channel at four pixels, v as above.
template <bool Clamp>
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i ShadeExactChannelWide(const ShadeExactWide& k,
                                                                              __m256d v) {
  return _mm256_cvttpd_epi32(ShadeExactCut<Clamp>(k, _mm256_mul_pd(v, k.inverse)));
}

// Pixels [a, b) of the row whose values at k.left are `at`: four at a time,
// a channel to a vector, the last one to three stored under a mask (the
// lanes past b lie within the vector's lanes past the box's right edge that
// the set-up allows for).
template <bool Clamp>
[[gnu::target("avx2"), gnu::always_inline]] inline void ShadeExactShortBody(const ShadeExactWide& k, __m256d at,
                                                                         int a, int b, std::uint32_t* row) {
  const __m256d v = _mm256_add_pd(at, _mm256_mul_pd(k.gx, _mm256_set1_pd(static_cast<double>(a - k.left))));
  __m256d red = _mm256_add_pd(_mm256_permute4x64_pd(v, 0x00), k.laneGx[0]);
  __m256d green = _mm256_add_pd(_mm256_permute4x64_pd(v, 0x55), k.laneGx[1]);
  __m256d blue = _mm256_add_pd(_mm256_permute4x64_pd(v, 0xAA), k.laneGx[2]);
  auto pixels = [&k](__m256d r, __m256d g, __m256d bl) __attribute__((target("avx2"))) {
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi32(ShadeExactChannelWide<Clamp>(k, r), 16),
                                     _mm_slli_epi32(ShadeExactChannelWide<Clamp>(k, g), 8)),
                        ShadeExactChannelWide<Clamp>(k, bl));
  };
  int x = a;
  for (; x + 4 <= b; x += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), pixels(red, green, blue));
    red = _mm256_add_pd(red, k.stepGx[0]);
    green = _mm256_add_pd(green, k.stepGx[1]);
    blue = _mm256_add_pd(blue, k.stepGx[2]);
  }
  if (x < b) {
    const __m128i keep = _mm_cmpgt_epi32(_mm_set1_epi32(b - x), _mm_setr_epi32(0, 1, 2, 3));
    _mm_maskstore_epi32(reinterpret_cast<int*>(row + x), keep, pixels(red, green, blue));
  }
}

[[gnu::target("avx2")]] void ShadeExactShortWide(const ShadeExact& e, int y, int a, int b,
                                                 std::uint32_t* row) {
  const ShadeExactWide k = ShadeExactWideOf(e);
  const __m256d at = ShadeExactRowWide(e, y);
  e.mayClamp ? ShadeExactShortBody<true>(k, at, a, b, row) : ShadeExactShortBody<false>(k, at, a, b, row);
}

// A long run: by the lanes, set up on the first.
void ShadeExactLong(ShadeExact& e, int y, int a, int b, std::uint32_t* row) {
  if (!e.lanesSet) {
    SetUpExactLanes(e);
  }
  g_ShadeWide ? ShadeExactSpanWide(e, y, a, b, row) : ShadeExactSpanPlain(e, y, a, b, row);
}

inline void ShadeExactSpan(ShadeExact& e, int y, int a, int b, std::uint32_t* row) {
  if (g_ShadeWide && b - a <= (e.mayClamp ? kShadeShortRun<true> : kShadeShortRun<false>)) {
    ShadeExactShortWide(e, y, a, b, row);
    return;
  }
  ShadeExactLong(e, y, a, b, row);
}
#else
inline void ShadeExactSpan(ShadeExact& e, int y, int a, int b, std::uint32_t* row) {
  if (!e.lanesSet) {
    SetUpExactLanes(e);
  }
  ShadeExactSpanPlain(e, y, a, b, row);
}
#endif

}  // namespace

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

void Ellipse(double cx, double cy, double a, double b, int w, int h, const SpanSink& out) {
  ScanEllipse(cx, cy, a, b, w, RowWindow{0, h, h}, out);
}

void WideStroke(const std::vector<Point>& path, bool closed, double radius, int w, int h,
                const SpanSink& out) {
  ScanWideStroke(path, closed, radius, w, RowWindow{0, h, h}, out);
}

void WideEllipseStroke(double cx, double cy, double a, double b, double t0, double t1, bool closed, double radius,
                       int w, int h, const SpanSink& out) {
  ScanWideEllipseStroke(cx, cy, a, b, t0, t1, closed, radius, w, RowWindow{0, h, h}, out);
}

}  // namespace RasterScan

namespace {
thread_local std::uint64_t t_FilledSpans = 0;
// Clip regions built by scanning their shape, on every thread. The threads
// that draw bands build regions at once: each counts its own, on a line of
// the cache of its own (one count that all of them add to would go from
// processor to processor at every clip), and the total is the sum of the
// counts of the threads alive and of those gone.
struct alignas(64) ClipScanCount {
  std::atomic<std::uint64_t> value{0};
};
struct ClipScanCounts {
  std::mutex mutex;
  std::vector<const ClipScanCount*> alive;
  std::uint64_t gone = 0;
};
// Never destroyed: a thread may end after the program's statics are gone.
ClipScanCounts& AllClipScanCounts() {
  static ClipScanCounts* const counts = new ClipScanCounts;
  return *counts;
}
struct ThreadClipScans {
  ClipScanCount count;
  ThreadClipScans() {
    ClipScanCounts& all = AllClipScanCounts();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.alive.push_back(&count);
  }
  ~ThreadClipScans() {
    ClipScanCounts& all = AllClipScanCounts();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.gone += count.value.load(std::memory_order_relaxed);
    all.alive.erase(std::find(all.alive.begin(), all.alive.end(), &count));
  }
};
thread_local ThreadClipScans t_ClipScans;
// Only this thread writes its count: no locked addition is needed.
void CountClipScan() {
  std::atomic<std::uint64_t>& value = t_ClipScans.count.value;
  value.store(value.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}
// Pixels written by the contexts gone, on every thread.
std::atomic<std::uint64_t> g_FilledPixels{0};
}  // namespace

namespace RasterDeviceContextTestHooks {
std::uint64_t FilledSpans() { return t_FilledSpans; }
std::uint64_t ClipScans() {
  ClipScanCounts& all = AllClipScanCounts();
  std::lock_guard<std::mutex> lock(all.mutex);
  std::uint64_t total = all.gone;
  for (const ClipScanCount* count : all.alive) total += count->value.load(std::memory_order_relaxed);
  return total;
}
std::uint64_t FilledPixels() { return g_FilledPixels.load(std::memory_order_relaxed); }
void UsePlainShading(bool plain) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  g_ShadeWide = g_CanShadeWide && !plain;
#else
  (void)plain;
#endif
}
}  // namespace RasterDeviceContextTestHooks

namespace {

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

}  // namespace

namespace {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// A clip region's rows as the loops over a triangle's rows read them, row
// after row from a first row: held in locals, where no pixel stored may
// change them (a 32-bit pixel may, as the compiler sees it, be an int of
// the region). Without Clipped there is no region: every row is one run,
// the whole row.
template <bool Clipped>
class ClipRowCursor {
 public:
  // The region c's rows from row y on (y and the rows asked lie among the
  // region's rows).
  ClipRowCursor(const Region* c, int y) {
    if constexpr (Clipped) {
      m_Spans = c->spans.data();
      m_At = c->rowStart.data() + (y - c->y0);
    }
  }

  // On to the next row.
  void Next() {
    if constexpr (Clipped) {
      ++m_At;
    }
  }

  // Calls run(r) for the runs r of the row that may meet [xs, xe); most
  // rows of the shapes clipped to hold one run, taken without the loop.
  template <class Run>
  [[gnu::target("avx2"), gnu::always_inline]] void ForRuns(int xs, int xe, Run&& run) const {
    if constexpr (!Clipped) {
      run(Span{xs, xe});
    } else {
      const Span* s = m_Spans + m_At[0];
      const Span* end = m_Spans + m_At[1];
      if (m_At[1] - m_At[0] == 1) [[likely]] {
        if (s->x0 < xe) {
          run(*s);
        }
        return;
      }
      for (; s != end && s->x0 < xe; ++s) {
        run(*s);
      }
    }
  }

 private:
  const Span* m_Spans = nullptr;
  const std::size_t* m_At = nullptr;  // the row's entry of the region's rowStart
};
#endif

}  // namespace

// Lines of the cache of its own (see RasterDeviceContext).
struct alignas(64) RasterDeviceContext::Impl {
  struct ReleaseMemory {
    void operator()(PixelMemory* held) const { PixelMemory::ReleaseHeld(held); }
  };
  // The pixel memory of a surface or a snapshot (none for a band).
  std::unique_ptr<PixelMemory, ReleaseMemory> memory;
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stridePixels = 0;
  // The moves of short one-pixel segments in rows of this stride.
  ShortThinMoves thinMoves;
  // The clip region, null when there is none; the memory of the last one
  // removed is kept for the next.
  std::unique_ptr<Region> clip;
  std::unique_ptr<Region> spareClip;
  // The last polygon filled by the brush: its points and the region of its
  // spans in this context's rows, built as they came. A clip to the same
  // points right after it (a shape filled, then painted over inside itself)
  // takes that region instead of scanning the polygon again.
  std::vector<POINT> filledPoints;
  std::unique_ptr<Region> filledRegion;
  bool filledKept = false;
  // The rows this context draws: all of them, or one band of a surface that
  // several contexts draw at once, each into its own rows.
  int rowTop = 0;
  int rowBottom = 0;
  // Pixels written by pens, brushes and gradient fills (a pixel written
  // twice counts twice), added to the hook's total when the context goes.
  std::uint64_t filledPixels = 0;

  RowWindow Rows() const { return RowWindow{rowTop, rowBottom, height}; }

  // Makes this a snapshot of block [left, right) x [top, bottom) of `src`,
  // in memory of its own. False when there is no memory for it.
  bool CopyOf(const Impl& src, long long left, long long top, long long right, long long bottom) {
    const std::size_t w = static_cast<std::size_t>(right - left);
    const std::size_t h = static_cast<std::size_t>(bottom - top);
    PixelMemory copy = PixelMemory::Allocate(w * h * 4);
    if (copy.pixels == nullptr) {
      return false;
    }
    auto* held = new (std::nothrow) PixelMemory(copy);
    if (held == nullptr) {
      copy.Release();
      return false;
    }
    memory.reset(held);
    bits = static_cast<std::uint32_t*>(held->pixels);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    stridePixels = w;
    rowTop = 0;
    rowBottom = height;
    for (std::size_t y = 0; y < h; ++y) {
      std::memcpy(bits + y * w, src.bits + (static_cast<std::size_t>(top) + y) * src.stridePixels + left, w * 4);
    }
    return true;
  }

  // A region to build the next clip in: the memory of the current or of the
  // last removed one.
  std::unique_ptr<Region> TakeRegion() {
    if (clip != nullptr) {
      return std::move(clip);
    }
    if (spareClip != nullptr) {
      return std::move(spareClip);
    }
    return std::make_unique<Region>();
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
  static void ClipRowOf(const Region& c, int y, const Span** s, const Span** end) {
    const std::size_t row = static_cast<std::size_t>(y - c.y0);
    *s = c.spans.data() + c.rowStart[row];
    *end = c.spans.data() + c.rowStart[row + 1];
  }

  // Calls f(a, b) for the runs of [x0, x1) in row y, one of the rows of
  // region c, that c lets through.
  template <class F>
  static void ForClipRuns(const Region& c, int y, int x0, int x1, F&& f) {
    const Span* s = nullptr;
    const Span* end = nullptr;
    ClipRowOf(c, y, &s, &end);
    for (; s != end && s->x0 < x1; ++s) {
      const int a = std::max(x0, s->x0);
      const int b = std::min(x1, s->x1);
      if (a < b) {
        f(a, b);
      }
    }
  }

  // Calls shade(y, a, b, row) for the visible runs [a, b) of the rows of the
  // triangle with corners v (that pass IsExactTriangle) in `rows`, which lie
  // within this context's rows and the clip region's. Out of line: the loop
  // over a small triangle's short runs keeps its own registers.
  template <class Shade>
  [[gnu::noinline]] void ShadeTriangle(const POINT* v, RowWindow rows, const Shade& shade) {
    const Region* c = clip.get();
    ScanTriangle(v, width, rows, [&](int y, int xs, int xe) {
      std::uint32_t* row = Row(y);
      auto run = [&](int a, int b) {
        filledPixels += static_cast<std::uint64_t>(b - a);
        shade(y, a, b, row);
      };
      if (c == nullptr) {
        run(xs, xe);
      } else {
        ForClipRuns(*c, y, xs, xe, run);
      }
    });
  }

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // ShadeTriangle for the wide vectors, the pixels set in the loop: a small
  // triangle straight from the lanes l of its planes, with its first corner
  // at (x0, y0), as ShadeRun shades it, with the clip region or without
  // one (Clipped). Returns the pixels shaded.
  template <bool Clipped>
  [[gnu::target("avx2"), gnu::noinline]] std::uint64_t ShadeSmallTriangleWide(const ShadeLanesWide& l, double x0,
                                                                              double y0,
                                                                              const GradientVertex* const v[3],
                                                                              RowWindow rows) {
    const TriangleRowsWide scan(v, rows);
    if (scan.Empty()) {
      return 0;
    }
    std::uint64_t filled = 0;
    const std::size_t stride = stridePixels;
    std::uint32_t* row = bits + static_cast<std::size_t>(scan.First()) * stride;
    ClipRowCursor<Clipped> c(clip.get(), scan.First());
    const __m128i w = _mm_set1_epi32(width);
    scan.ForRows([&](int y, __m128i state) __attribute__((always_inline, target("avx2"))) {
      const __m128i cut = TriangleRowsWide::Cut(state, w);
      const int xs = TriangleRowsWide::Low(cut);
      const int xe = TriangleRowsWide::High(cut);
      if (xs < xe) {
        const __m256d gyRy = _mm256_mul_pd(l.gy, _mm256_set1_pd(y - y0));
        c.ForRuns(xs, xe, [&](const Span& r) __attribute__((always_inline, target("avx2"))) {
          const int a = std::max(xs, r.x0);
          const int b = std::min(xe, r.x1);
          if (a < b) {
            filled += static_cast<std::uint64_t>(b - a);
            if (b - a <= 2) [[likely]] {
              ShadeOneOrTwoWide(l, x0, a, b, gyRy, row);
            } else if (b - a < kShadeMinRun) {
              ShadePixelsWideBody(l, x0, a, b, gyRy, row);
            } else {
              ShadeRunOfLanes(l, x0, y0, y, a, b, row);
            }
          }
        });
      }
      row += stride;
      c.Next();
    });
    return filled;
  }

  // The same for a triangle set up for the exact shading as `e`: every span
  // of the triangle lies in the box it is set up for (see GradientFill).
  [[gnu::target("avx2"), gnu::noinline]] void ShadeExactTriangleWide(ShadeExact& e, const GradientVertex* const v[3],
                                                                     RowWindow rows) {
    const bool clipped = clip != nullptr;
    if (e.mayClamp) {
      clipped ? ShadeExactRowsWide<true, true>(e, v, rows) : ShadeExactRowsWide<true, false>(e, v, rows);
    } else {
      clipped ? ShadeExactRowsWide<false, true>(e, v, rows) : ShadeExactRowsWide<false, false>(e, v, rows);
    }
  }

  // The rows of ShadeExactTriangleWide, with the clamp or without, with the
  // clip region or without one. A row's values at e.left step by the row's
  // step from those of the first row: whole numbers and halves far below
  // 2^53, the same doubles as worked out afresh.
  template <bool Clamp, bool Clipped>
  [[gnu::target("avx2"), gnu::always_inline]] void ShadeExactRowsWide(ShadeExact& e, const GradientVertex* const v[3],
                                                                      RowWindow rows) {
    const TriangleRowsWide scan(v, rows);
    if (scan.Empty()) {
      return;
    }
    const ShadeExactWide k = ShadeExactWideOf(e);
    const __m256d gy = _mm256_load_pd(e.gyD);
    __m256d at = ShadeExactRowWide(e, scan.First());
    // The surface's pixels, where no pixel stored may change them.
    const std::size_t stride = stridePixels;
    std::uint32_t* row = bits + static_cast<std::size_t>(scan.First()) * stride;
    ClipRowCursor<Clipped> c(clip.get(), scan.First());
    const __m128i w = _mm_set1_epi32(width);
    std::uint64_t filled = 0;
    scan.ForRows([&](int y, __m128i state) __attribute__((always_inline, target("avx2"))) {
      const __m128i cut = TriangleRowsWide::Cut(state, w);
      const int xs = TriangleRowsWide::Low(cut);
      const int xe = TriangleRowsWide::High(cut);
      if (xs < xe) {
        c.ForRuns(xs, xe, [&](const Span& r) __attribute__((always_inline, target("avx2"))) {
          const int a = std::max(xs, r.x0);
          const int b = std::min(xe, r.x1);
          if (a < b) {
            filled += static_cast<std::uint64_t>(b - a);
            if (b - a <= kShadeShortRun<Clamp>) [[likely]] {
              ShadeExactShortBody<Clamp>(k, at, a, b, row);
            } else {
              ShadeExactLong(e, y, a, b, row);
            }
          }
        });
      }
      at = _mm256_add_pd(at, gy);
      row += stride;
      c.Next();
    });
    filledPixels += filled;
  }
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

  // The same for the part of an ellipse that an arc takes.
  bool WideArcMayReach(const ArcExtent& e, const DcPen& pen) const {
    const double reach = std::min(pen.width, kMaxDeviceCoord) / 2.0 + 2.0 + e.margin;
    return MayReach(e.x0 - reach, e.y0 - reach, e.x1 + reach, e.y1 + reach);
  }

  bool Visible(int x, int y) const {
    bool visible = false;
    ForVisible(y, x, x + 1, [&](int, int) { visible = true; });
    return visible;
  }

  void FillSpan(int y, int x0, int x1, std::uint32_t px) {
    ++t_FilledSpans;
    std::uint32_t* row = Row(y);
    ForVisible(y, x0, x1, [&](int a, int b) {
      filledPixels += static_cast<std::uint64_t>(b - a);
      std::fill(row + a, row + b, px);
    });
  }

  void Plot(int x, int y, std::uint32_t px) {
    if (Visible(x, y)) {
      ++filledPixels;
      Row(y)[x] = px;
    }
  }

  auto SpanPainter(std::uint32_t px) {
    return [this, px](int y, int x0, int x1) { FillSpan(y, x0, x1, px); };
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
      if (clipped) {
        im->FillClippedSpan(y, x0, x1, px);
        return;
      }
      ++spans;
      // (y - top, unsigned, is below the rows' count for the rows drawn only.)
      if (x0 < x1 && static_cast<unsigned>(y) - static_cast<unsigned>(top) <
                         static_cast<unsigned>(bottom) - static_cast<unsigned>(top)) {
        pixels += static_cast<std::uint64_t>(x1 - x0);
        FillRun(bits + static_cast<std::size_t>(y) * stride, x0, x1, eight);
      }
    }

    void Finish() const {
      t_FilledSpans += spans;
      im->filledPixels += pixels;
    }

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

  [[gnu::noinline]] void FillClippedSpan(int y, int x0, int x1, std::uint32_t px) { FillSpan(y, x0, x1, px); }

  // A one-pixel pen's pixels set without a clip region, counted as they are
  // set (the count is added to filledPixels afterwards).
  struct ThinPixels {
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
  struct ClippedThinPixels {
    Impl* im = nullptr;
    std::uint32_t px = 0;

    void operator()(int x, int y) const { im->Plot(x, y, px); }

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
  void StrokeThin(const POINT* pts, std::size_t n, const PointBox& box, const RECT* blocks, bool closed,
                  bool includeLast, PlotF& plot) {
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
  void StrokePixels(const POINT* pts, std::size_t n, const PointBox& box, const RECT* blocks, bool closed,
                    bool includeLast,
                    const DcPen& pen) {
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
        filledPixels += set.count;
      } else {
        ClippedThinPixels plot{this, px};
        StrokeThin(pts, n, box, blocks, closed, includeLast, plot);
      }
      return;
    }
    // The pixel centres go straight into the stroke's scratch: every band
    // a stroke reaches takes its whole path, and a list of its own for each
    // was a fresh allocation and a second copy.
    const double radius = std::min(pen.width, kMaxDeviceCoord) / 2.0;
    StrokeSpanPainter painter(*this, px);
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
  void StrokeWideEllipsePath(double cx, double cy, double a, double b, double t0, double t1, bool closed,
                             const DcPen& pen) {
    const double radius = std::min(pen.width, kMaxDeviceCoord) / 2.0;
    StrokeSpanPainter painter(*this, PixelFromColorRef(pen.colour));
    ScanWideEllipseStroke(cx, cy, a, b, t0, t1, closed, radius, width, Rows(), painter);
    painter.Finish();
  }

  // Stretches a block of `src` into this surface. A block copied within this
  // surface is read from a snapshot of the block (its part inside the
  // surface: a stretch reads nothing else), so overlapping blocks come out
  // right. Empty when the snapshot cannot be made.
  std::optional<bool> StretchFrom(const Impl& src, int dx, int dy, int dw, int dh, int sx, int sy,
                                  int sw, int sh) {
    if (&src != this || dw == 0 || dh == 0 || sw == 0 || sh == 0) {
      return Stretch(dx, dy, dw, dh, src, sx, sy, sw, sh, true);
    }
    // The block's columns and rows, [lo, hi), cut to the surface.
    auto span = [](long long origin, long long extent, long long size, long long* lo, long long* hi) {
      *lo = std::max(0LL, extent > 0 ? origin : origin + extent + 1);
      *hi = std::min(size, extent > 0 ? origin + extent : origin + 1);
      return *lo < *hi;
    };
    long long left = 0, right = 0, top = 0, bottom = 0;
    if (!span(sx, sw, width, &left, &right) || !span(sy, sh, height, &top, &bottom)) {
      return true;  // no source pixel: nothing is drawn
    }
    // A block moved, not stretched, reads only the pixels it also writes
    // from the snapshot, and the rest straight from the surface.
    BlockCopyPlan plan;
    const bool moved = dw == sw && dh == sh && PlanBlockCopyWithin(width, height, dx, dy, dw, dh, sx, sy, &plan);
    if (moved) {
      left = plan.overlap.left;
      right = plan.overlap.right;
      top = plan.overlap.top;
      bottom = plan.overlap.bottom;
    }
    Impl snapshot;
    if (left < right && top < bottom) {
      if (!snapshot.CopyOf(*this, left, top, right, bottom)) {
        return std::nullopt;
      }
    }
    if (!moved) {
      return Stretch(dx, dy, dw, dh, snapshot, static_cast<int>(sx - left), static_cast<int>(sy - top), sw, sh,
                     true);
    }
    for (int i = 0; i < plan.partCount; ++i) {
      const RECT& r = plan.parts[i];
      MoveBlock(*this, r, plan);
    }
    if (snapshot.width > 0) {
      MoveBlock(snapshot, plan.overlap, plan);
    }
    return true;
  }

  // Moves block `r` (surface coordinates) by the plan's move, read from
  // `src`: the surface itself, or a snapshot whose first pixel is r's.
  void MoveBlock(const Impl& src, const RECT& r, const BlockCopyPlan& plan) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const bool self = &src == this;
    Stretch(r.left + plan.moveX, r.top + plan.moveY, w, h, src, self ? r.left : 0, self ? r.top : 0, w, h, true);
  }

  // Copies or stretches a block of `src` (already a snapshot when it is this
  // surface) with nearest-pixel sampling. A negative extent runs from the
  // given pixel leftward or upward.
  bool Stretch(int dx, int dy, int dw, int dh, const Impl& src, int sx, int sy, int sw, int sh,
               bool useClip) {
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) {
      return false;
    }
    const long long adw = std::llabs(static_cast<long long>(dw));
    const long long adh = std::llabs(static_cast<long long>(dh));
    const long long asw = std::llabs(static_cast<long long>(sw));
    const long long ash = std::llabs(static_cast<long long>(sh));
    const int xDir = dw > 0 ? 1 : -1;
    const int yDir = dh > 0 ? 1 : -1;
    // The destination columns and rows drawn, [low, limit), as offsets along the block.
    auto offsetRange = [](long long origin, int dir, long long extent, long long low, long long limit,
                          long long* lo, long long* hi) {
      if (dir > 0) {
        *lo = std::max(0LL, low - origin);
        *hi = std::min(extent - 1, limit - 1 - origin);
      } else {
        *lo = std::max(0LL, origin - (limit - 1));
        *hi = std::min(extent - 1, origin - low);
      }
      return *lo <= *hi;
    };
    long long ilo = 0, ihi = 0, jlo = 0, jhi = 0;
    if (!offsetRange(dx, xDir, adw, 0, width, &ilo, &ihi) ||
        !offsetRange(dy, yDir, adh, rowTop, rowBottom, &jlo, &jhi)) {
      return true;
    }
    auto sourceIndex = [](long long i, long long dExtent, long long sExtent, long long origin,
                          int sExtentSigned) {
      const long long k = static_cast<long long>(
          (static_cast<__int128>(2 * i + 1) * sExtent) / (static_cast<__int128>(2) * dExtent));
      return sExtentSigned > 0 ? origin + k : origin - k;
    };
    // Source column of each destination column, or -1 outside the source.
    std::vector<int> columns(static_cast<std::size_t>(ihi - ilo + 1));
    for (long long i = ilo; i <= ihi; ++i) {
      const long long c = sourceIndex(i, adw, asw, sx, sw);
      columns[static_cast<std::size_t>(i - ilo)] =
          (c >= 0 && c < src.width) ? static_cast<int>(c) : -1;
    }
    for (long long j = jlo; j <= jhi; ++j) {
      const long long r = sourceIndex(j, adh, ash, sy, sh);
      if (r < 0 || r >= src.height) {
        continue;
      }
      const int y = static_cast<int>(dy + yDir * j);
      const std::uint32_t* srcRow = src.Row(static_cast<int>(r));
      std::uint32_t* dstRow = Row(y);
      const int xa = static_cast<int>(xDir > 0 ? dx + ilo : dx - ihi);
      const int xb = static_cast<int>(xDir > 0 ? dx + ihi : dx - ilo) + 1;
      auto copyRun = [&](int a, int b) {
        for (int x = a; x < b; ++x) {
          const long long i = xDir > 0 ? x - static_cast<long long>(dx)
                                       : static_cast<long long>(dx) - x;
          const int c = columns[static_cast<std::size_t>(i - ilo)];
          if (c >= 0) {
            dstRow[x] = srcRow[c];
          }
        }
      };
      if (useClip) {
        ForVisible(y, xa, xb, copyRun);
      } else {
        copyRun(xa, xb);
      }
    }
    return true;
  }
};

bool PlanBlockCopyWithin(int width, int height, int dx, int dy, int w, int h, int sx, int sy,
                         BlockCopyPlan* plan) {
  *plan = BlockCopyPlan{};
  if (w == 0 || h == 0) {
    return false;
  }
  // [lo, hi) of a block's columns or rows, cut to [0, size).
  auto span = [](long long origin, long long extent, long long size) {
    const long long lo = extent > 0 ? origin : origin + extent + 1;
    const long long hi = extent > 0 ? origin + extent : origin + 1;
    return std::pair<long long, long long>{std::max(0LL, lo), std::min(size, hi)};
  };
  const auto [x0, x1] = span(sx, w, width);
  const auto [y0, y1] = span(sy, h, height);
  if (x0 >= x1 || y0 >= y1) {
    return false;
  }
  const long long mx = static_cast<long long>(dx) - sx;
  const long long my = static_cast<long long>(dy) - sy;
  // The source cut to its own image moved by (mx, my).
  const long long ox0 = std::max(x0, x0 + mx);
  const long long ox1 = std::min(x1, x1 + mx);
  const long long oy0 = std::max(y0, y0 + my);
  const long long oy1 = std::min(y1, y1 + my);
  auto rect = [](long long l, long long t, long long r, long long b) {
    return RECT{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
  };
  auto add = [&](long long l, long long t, long long r, long long b) {
    if (l < r && t < b) {
      plan->parts[plan->partCount++] = rect(l, t, r, b);
    }
  };
  // Both moves are between two coordinates of the surface's range: an int.
  plan->moveX = static_cast<int>(mx);
  plan->moveY = static_cast<int>(my);
  if (ox0 >= ox1 || oy0 >= oy1) {
    add(x0, y0, x1, y1);
    return true;
  }
  plan->overlap = rect(ox0, oy0, ox1, oy1);
  add(x0, y0, x1, oy0);
  add(x0, oy1, x1, y1);
  add(x0, oy0, ox0, oy1);
  add(ox1, oy0, x1, oy1);
  return true;
}

RECT BoundsOfPoints(const POINT* points, std::size_t count) { return RectOf(BoxOf(points, count)); }

std::size_t PointBlockCount(std::size_t count, bool closed) {
  const std::size_t sides = closed ? count : count - 1;
  return (sides + kCornerBlock - 1) / kCornerBlock;
}

RECT PointBlockBoxes(const POINT* points, std::size_t count, bool closed, RECT* blocks) {
  return RectOf(BlockBoxes(points, count, closed, blocks));
}

std::unique_ptr<RasterDeviceContext> RasterDeviceContext::Create(int width, int height,
                                                                COLORREF fill) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      static_cast<long long>(width) * height > kMaxPixels) {
    return nullptr;
  }
  // Zeroed memory is black already, and the system hands large blocks of it
  // over without touching them: the pixels are written once, by the drawing.
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  PixelMemory memory = PixelMemory::Allocate(bytes);
  if (memory.pixels == nullptr) {
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  auto* held = new (std::nothrow) PixelMemory(memory);
  if (held == nullptr) {
    memory.Release();
    return nullptr;
  }
  impl->memory.reset(held);
  impl->bits = static_cast<std::uint32_t*>(held->pixels);
  impl->width = width;
  impl->height = height;
  impl->stridePixels = static_cast<std::size_t>(width);
  impl->rowTop = 0;
  impl->rowBottom = height;
  auto dc = std::unique_ptr<RasterDeviceContext>(new RasterDeviceContext(std::move(impl)));
  if (PixelFromColorRef(fill) != 0) {
    dc->Fill(fill);
  }
  return dc;
}

std::unique_ptr<RasterDeviceContext> RasterDeviceContext::CreateBand(RasterDeviceContext& surface,
                                                                    int top, int bottom) {
  const Impl& whole = *surface.m_Impl;
  if (top < 0 || bottom > whole.height || top >= bottom) {
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // The same pixel memory, not owned: the surface outlives its bands.
  impl->bits = whole.bits;
  impl->width = whole.width;
  impl->height = whole.height;
  impl->stridePixels = whole.stridePixels;
  impl->rowTop = top;
  impl->rowBottom = bottom;
  return std::unique_ptr<RasterDeviceContext>(new RasterDeviceContext(std::move(impl)));
}

RasterDeviceContext::RasterDeviceContext(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
RasterDeviceContext::~RasterDeviceContext() {
  if (m_Impl != nullptr) {
    g_FilledPixels.fetch_add(m_Impl->filledPixels, std::memory_order_relaxed);
  }
}

int RasterDeviceContext::Width() const { return m_Impl->width; }
int RasterDeviceContext::Height() const { return m_Impl->height; }
std::uint32_t* RasterDeviceContext::Pixels() { return m_Impl->bits; }
const std::uint32_t* RasterDeviceContext::Pixels() const { return m_Impl->bits; }
int RasterDeviceContext::StrideBytes() const { return static_cast<int>(m_Impl->stridePixels * 4); }

void RasterDeviceContext::Fill(COLORREF colour) {
  const std::uint32_t px = PixelFromColorRef(colour);
  for (int y = m_Impl->rowTop; y < m_Impl->rowBottom; ++y) {
    std::fill(m_Impl->Row(y), m_Impl->Row(y) + m_Impl->width, px);
  }
}

void RasterDeviceContext::CopyFrom(const RasterDeviceContext& other) {
  if (&other == this) {
    return;
  }
  const Impl& src = *other.m_Impl;
  if (src.width == m_Impl->width && src.height == m_Impl->height) {
    for (int y = 0; y < src.height; ++y) {
      std::memcpy(m_Impl->Row(y), src.Row(y), static_cast<std::size_t>(src.width) * 4);
    }
    return;
  }
  m_Impl->Stretch(0, 0, m_Impl->width, m_Impl->height, src, 0, 0, src.width, src.height, false);
}

bool RasterDeviceContext::ShrinkInPlace(int width, int height) {
  Impl& impl = *m_Impl;
  if (impl.memory == nullptr || width < 1 || height < 1 || width > impl.width || height > impl.height) {
    return false;
  }
  const std::size_t oldBytes = static_cast<std::size_t>(impl.height) * impl.stridePixels * 4;
  const std::size_t newBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  impl.width = width;
  impl.height = height;
  impl.stridePixels = static_cast<std::size_t>(width);
  impl.rowTop = 0;
  impl.rowBottom = height;
  impl.RemoveClip();
  impl.filledKept = false;
  // The whole pages past the picture go back to the system; the block stays
  // allocated (and is freed whole), its unused pages read as zeros.
  const long page = ::sysconf(_SC_PAGESIZE);
  if (page > 0) {
    const auto base = reinterpret_cast<std::uintptr_t>(impl.bits);
    const auto pageSize = static_cast<std::uintptr_t>(page);
    const std::uintptr_t from = (base + newBytes + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t to = (base + oldBytes) / pageSize * pageSize;
    if (to > from) {
      ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }
  }
  return true;
}

void RasterDeviceContext::GiveBackRowsPast(std::size_t keepBytes, int top, int bottom) {
  const Impl& impl = *m_Impl;
  if (impl.memory == nullptr || top < 0 || bottom > impl.height || top >= bottom) return;
  const std::size_t rowBytes = impl.stridePixels * 4;
  const std::size_t first = std::max(keepBytes, static_cast<std::size_t>(top) * rowBytes);
  const std::size_t end = static_cast<std::size_t>(bottom) * rowBytes;
  const auto base = reinterpret_cast<std::uintptr_t>(impl.bits);
  const std::uintptr_t huge = PixelMemory::kHugePage;
  const std::uintptr_t from = (base + first + huge - 1) / huge * huge;
  const std::uintptr_t to = (base + end) / huge * huge;
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

namespace {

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
  const RasterDeviceContext::Impl::Eight eight{px, px, px, px, px, px, px, px};
  const bool clipped = im.clip != nullptr;
  std::uint64_t spans = 0;
  std::uint64_t pixels = 0;
  ScanManyWholeCorners(
      p, n, im.width, rows, box.top, box.bottom,
      [&](int y, int x0, int x1) __attribute__((always_inline)) {
        builder.Add(x0, x1);
        if (clipped) {
          im.FillClippedSpan(y, x0, x1, px);
          return;
        }
        ++spans;
        pixels += static_cast<std::uint64_t>(x1 - x0);
        RasterDeviceContext::Impl::FillRun(bits + static_cast<std::size_t>(y) * stride, x0, x1, eight);
      },
      blocks, builder);
  builder.Finish();
  t_FilledSpans += spans;
  im.filledPixels += pixels;
}

[[gnu::noinline]] void FillManyCornersPlain(RasterDeviceContext::Impl& im, const POINT* p, std::size_t n,
                                            const PointBox& box, const RECT* blocks, std::uint32_t px, Region& kept) {
  FillManyCornersBody(im, p, n, box, blocks, px, kept);
}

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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx2"), gnu::noinline]] void FillManyCornersWide(RasterDeviceContext::Impl& im, const POINT* p,
                                                                std::size_t n, const PointBox& box,
                                                                const RECT* blocks, std::uint32_t px,
                                                                Region& kept) {
  FillManyCornersBody(im, p, n, box, blocks, px, kept);
}

[[gnu::target("avx2"), gnu::noinline]] void ClipManyCornersWide(Region& region, const POINT* p, std::size_t n,
                                                                int w, RowWindow rows, const PointBox& box,
                                                                const RECT* blocks) {
  ClipManyCornersBody(region, p, n, w, rows, box, blocks);
}
#endif

// The spans of a polygon with corners on whole pixels (see
// ScanWholePolygon) filled with a solid brush and kept in `kept`.
void FillWholePolygon(RasterDeviceContext::Impl& im, const POINT* p, std::size_t n, const PointBox& box,
                      const RECT* blocks, std::uint32_t px, Region& kept) {
  if (n > kScanFew) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (g_ShadeWide) {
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

// The region of a polygon with corners on whole pixels (see
// ScanWholePolygon).
void ClipWholePolygon(Region& region, const POINT* p, std::size_t n, int w, RowWindow rows, const PointBox& box,
                      const RECT* blocks) {
  if (n > kScanFew) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (g_ShadeWide) {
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

}  // namespace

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

void RasterDeviceContext::Ellipse(const RECT& box) {
  if (!InRange(box)) {
    return;
  }
  const RECT b = Normalised(box);
  if (b.right == b.left || b.bottom == b.top) {
    return;
  }
  const double w = static_cast<double>(b.right) - b.left;
  const double h = static_cast<double>(b.bottom) - b.top;
  const double cx = (static_cast<double>(b.left) + b.right) / 2.0;
  const double cy = (static_cast<double>(b.top) + b.bottom) / 2.0;
  const bool brush = m_Brush.style == BrushStyle::Solid;
  const bool pen = m_Pen.style == PenStyle::Solid;
  Impl& im = *m_Impl;
  const std::uint32_t brushPx = PixelFromColorRef(m_Brush.colour);
  if (pen && m_Pen.width <= 1) {
    // A one-pixel outline is the rim of the ellipse's own pixels.
    ScanEllipseRim(cx, cy, w / 2.0, h / 2.0, im.width, im.Rows(),
                   im.SpanPainter(PixelFromColorRef(m_Pen.colour)),
                   [&](int y, int x0, int x1) {
                     if (brush) {
                       im.FillSpan(y, x0, x1, brushPx);
                     }
                   });
    return;
  }
  if (brush) {
    ScanEllipse(cx, cy, w / 2.0, h / 2.0, im.width, im.Rows(), im.SpanPainter(brushPx));
  }
  if (pen && im.WideOutlineMayReach(cx, cy, (w - 1.0) / 2.0, (h - 1.0) / 2.0, m_Pen)) {
    // A wide pen is centred on the curve through the outermost pixels.
    im.StrokeWideEllipsePath(cx - 0.5, cy - 0.5, (w - 1.0) / 2.0, (h - 1.0) / 2.0, 0.0, kTwoPi, true, m_Pen);
  }
}

void RasterDeviceContext::Arc(const RECT& box, POINT start, POINT end) {
  if (!InRange(box) || !InRange(start) || !InRange(end) || m_Pen.style != PenStyle::Solid) {
    return;
  }
  const RECT b = Normalised(box);
  if (b.right == b.left || b.bottom == b.top) {
    return;
  }
  const double w = static_cast<double>(b.right) - b.left;
  const double h = static_cast<double>(b.bottom) - b.top;
  const double cx = (static_cast<double>(b.left) + b.right) / 2.0;
  const double cy = (static_cast<double>(b.top) + b.bottom) / 2.0;
  Impl& im = *m_Impl;
  // An arc of a wide pen whose ellipse lies wholly outside the pixels drawn
  // (a form reaches well past the surface, and each band draws only its
  // rows) is passed over before its angles are worked out.
  if (m_Pen.width > 1 && !im.WideOutlineMayReach(cx, cy, (w - 1.0) / 2.0, (h - 1.0) / 2.0, m_Pen)) {
    return;
  }
  // Directions from the centre with y up, so that growing angles turn
  // counter-clockwise in the picture.
  auto direction = [&](double x, double y) { return std::atan2(cy - y, x - cx); };
  auto turn = [](double angle) {  // into [0, 2 pi)
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0 ? angle + kTwoPi : angle;
  };
  const double t0 = direction(start.x + 0.5, start.y + 0.5);
  const double t1 = direction(end.x + 0.5, end.y + 0.5);
  double sweep = turn(t1 - t0);
  if (sweep == 0.0) {
    sweep = kTwoPi;
  }
  if (m_Pen.width > 1) {
    // The curve through the outermost pixels, by the ellipse's own parameter.
    const double a = (w - 1.0) / 2.0;
    const double r = (h - 1.0) / 2.0;
    // So is one whose own part of the ellipse lies outside them (a short
    // arc of a large circle, or a band its ellipse reaches but it does not).
    // Not an arc of almost no sweep, nor of a very flat ellipse: rounding
    // may take the end's parameter back past the start's, which makes the
    // path below the whole ellipse.
    if (sweep >= 1e-6 && sweep < kTwoPi && std::min(a, r) >= 1e-6 * std::max(a, r)) {
      ArcExtent extent;
      if (ArcExtentOf(cx, cy, a, r, start.x + 0.5 - cx, cy - (start.y + 0.5), end.x + 0.5 - cx,
                      cy - (end.y + 0.5), t0, sweep, &extent) &&
          !im.WideArcMayReach(extent, m_Pen)) {
        return;
      }
    }
    auto parameter = [&](double theta) {
      return std::atan2(a * std::sin(theta), r * std::cos(theta));
    };
    const double p0 = parameter(t0);
    double p1 = parameter(t0 + sweep);
    while (p1 <= p0) {
      p1 += kTwoPi;
    }
    if (sweep == kTwoPi) {
      p1 = p0 + kTwoPi;
    }
    im.StrokeWideEllipsePath(cx - 0.5, cy - 0.5, a, r, p0, p1, false, m_Pen);
    return;
  }
  const std::uint32_t px = PixelFromColorRef(m_Pen.colour);
  // The rim pixels whose centres lie within the sweep...
  ScanEllipseRim(
      cx, cy, w / 2.0, h / 2.0, im.width, im.Rows(),
      [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x) {
          if (turn(direction(x + 0.5, y + 0.5) - t0) <= sweep) {
            im.Plot(x, y, px);
          }
        }
      },
      [](int, int, int) {});
  // ...and at each end the rim pixel nearest to where the ray meets the
  // curve through the outermost pixels' centres.
  const double a = (w - 1.0) / 2.0;
  const double r = (h - 1.0) / 2.0;
  for (double theta : {t0, t1}) {
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double denom = std::hypot(r * c, a * s);
    const double rho = denom > 0.0 ? a * r / denom : 0.0;
    const double ex = cx + rho * c;
    const double ey = cy - rho * s;
    double best = INFINITY;
    double bx = 0;
    double by = 0;
    for (double y = std::floor(ey) - 1.0; y <= std::floor(ey) + 1.0; y += 1.0) {
      for (double x = std::floor(ex) - 1.0; x <= std::floor(ex) + 1.0; x += 1.0) {
        const double d = std::hypot(x + 0.5 - ex, y + 0.5 - ey);
        if (d < best && IsOnEllipseRim(cx, cy, w / 2.0, h / 2.0, x, y)) {
          best = d;
          bx = x;
          by = y;
        }
      }
    }
    if (best < INFINITY && bx >= 0 && by >= 0 && bx < im.width && by < im.height) {
      im.Plot(static_cast<int>(bx), static_cast<int>(by), px);
    }
  }
}

void RasterDeviceContext::FillSolidRect(const RECT& rect, COLORREF colour) {
  if (!InRange(rect) || rect.right <= rect.left || rect.bottom <= rect.top) {
    return;
  }
  const int x0 = std::clamp(rect.left, 0, m_Impl->width);
  const int x1 = std::clamp(rect.right, 0, m_Impl->width);
  const int y0 = std::clamp(rect.top, m_Impl->rowTop, m_Impl->rowBottom);
  const int y1 = std::clamp(rect.bottom, m_Impl->rowTop, m_Impl->rowBottom);
  const std::uint32_t px = PixelFromColorRef(colour);
  for (int y = y0; y < y1; ++y) {
    m_Impl->FillSpan(y, x0, x1, px);
  }
}

void RasterDeviceContext::TextOut(int x, int y, const std::string& text) {
  if (text.empty() || !InRange(POINT{x, y}) || !EnsureGuiApplication()) {
    return;
  }
  GuiTextCell cell;
  if (!GuiModule()->renderText(text, x, y, m_Impl->width, m_Impl->height, cell)) {
    return;
  }
  const std::uint32_t px = PixelFromColorRef(m_TextColour);
  const int w = cell.right - cell.left;
  for (int yy = cell.top; yy < cell.bottom; ++yy) {
    const std::uint32_t* line = cell.pixels.data() + static_cast<std::ptrdiff_t>(yy - cell.top) * w;
    for (int col = 0; col < w; ++col) {
      if (((line[col] >> 8) & 0xFF) >= 128) {
        m_Impl->Plot(cell.left + col, yy, px);
      }
    }
  }
}

namespace {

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
  if (InRange(box)) {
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
    CountClipScan();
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

namespace {

// Every span of a triangle lies within [minX, maxX) x [minY, maxY), its
// corners' box.
struct CornerBox {
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
};

// The box where a triangle's shading is set up: its corners' box a pixel
// or two wider, cut to the context's columns and rows.
struct ShadeBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

inline ShadeBox ShadeBoxOf(const RasterDeviceContext::Impl& im, const CornerBox& box) {
  return ShadeBox{std::max(box.minX - 2, 0), std::max(box.minY - 2, im.rowTop), std::min(box.maxX + 2, im.width),
                  std::min(box.maxY + 2, im.rowBottom)};
}

// Shades the triangle with corners v, their box, and the planes p of its
// channels (det, twice its signed area, not 0) in `rows`, which lie within
// the context's rows and the clip region's.
[[gnu::noinline]] void ShadeGradientTriangle(RasterDeviceContext::Impl& im, const GradientVertex* const v[3],
                                             const CornerBox& box, const ShadePlanes& planes, double det,
                                             RowWindow rows, ShadeExact& exact) {
  // The triangle's visible runs, each shaded by shade(y, a, b, row): its
  // spans stepped in whole numbers where its corners allow, else scanned
  // as a polygon; the same spans either way.
  const POINT corners[3] = {{v[0]->x, v[0]->y}, {v[1]->x, v[1]->y}, {v[2]->x, v[2]->y}};
  // IsExactTriangle(corners), from the corners' box.
  const bool stepped = box.minX >= -kExactTriangleReach && box.maxX <= kExactTriangleReach &&
                       box.minY >= -kExactTriangleReach && box.maxY <= kExactTriangleReach;
  auto shadeRuns = [&](const auto& shade) {
    if (stepped) {
      im.ShadeTriangle(corners, rows, shade);
      return;
    }
    const DPoint tri[3] = {{planes.x0, planes.y0},
                           {static_cast<double>(v[1]->x), static_cast<double>(v[1]->y)},
                           {static_cast<double>(v[2]->x), static_cast<double>(v[2]->y)}};
    ScanPolygon(tri, 3, im.width, rows, [&](int y, int xs, int xe) {
      std::uint32_t* row = im.Row(y);
      im.ForVisible(y, xs, xe, [&](int a, int b) {
        im.filledPixels += static_cast<std::uint64_t>(b - a);
        shade(y, a, b, row);
      });
    });
  };
  // A small triangle is shaded straight from its planes: setting the
  // exact stepping up would cost more than its few pixels. Every way
  // gives the same bytes.
  if (std::abs(det) < 2.0 * kShadeSetUpArea) {
    shadeRuns([&](int y, int a, int b, std::uint32_t* row) { ShadeRun(planes, y, a, b, row); });
    return;
  }
  const ShadeBox shadeBox = ShadeBoxOf(im, box);
  const int left = shadeBox.left;
  const int top = shadeBox.top;
  const int right = shadeBox.right;
  const int bottom = shadeBox.bottom;
  if (SetUpExact(v, planes, left, top, right, bottom, exact)) {
    // The spans of a stepped triangle lie in the box: their ends are
    // crossings of its edges, which lie between its corners, rounded to
    // whole pixels.
    shadeRuns([&](int y, int a, int b, std::uint32_t* row) {
      if (stepped || (a >= left && b <= right && y >= top && y < bottom)) {
        ShadeExactSpan(exact, y, a, b, row);
      } else {
        ShadeRun(planes, y, a, b, row);
      }
    });
    return;
  }
  const ShadeStepping stepping = SetUpStepping(planes, left, top, right, bottom);
  shadeRuns([&](int y, int a, int b, std::uint32_t* row) { ShadeTriangleRun(planes, stepping, y, a, b, row); });
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The triangles of a gradient fill for the wide vectors: a triangle's box,
// its rejection and its planes' set-up with its three channels side by side,
// each lane the same operations in the same order as the plain loop's
// channel (so the same doubles). A small triangle whose corners are stepped
// in whole numbers is shaded here straight from its planes' lanes; any
// other goes on to ShadeGradientTriangle.
[[gnu::target("avx2")]] void GradientFillWide(RasterDeviceContext::Impl& im, const GradientVertex* vertices,
                                              const GradientTriangle* triangles, std::size_t triangleCount,
                                              RowWindow rows, int clipLeft, int clipRight) {
  // Lanes x and y of a corner's box against the columns and rows seen: a
  // triangle is seen where maxX > clipLeft, maxY > rows.top, clipRight >
  // minX and rows.bottom > minY; stepped where every corner is within
  // kExactTriangleReach.
  const __m128i seenLow = _mm_setr_epi32(clipLeft, rows.top, 0, 0);
  const __m128i seenHigh = _mm_setr_epi32(clipRight, rows.bottom, 0, 0);
  const __m128i reachLow = _mm_set1_epi32(-kExactTriangleReach - 1);
  const __m128i reachHigh = _mm_set1_epi32(kExactTriangleReach + 1);
  // A corner's red, green and blue as 32-bit lanes, the fourth 0.
  const __m128i colours = _mm_setr_epi8(8, 9, -1, -1, 10, 11, -1, -1, 12, 13, -1, -1, -1, -1, -1, -1);
  ShadeExact exact;
  std::uint64_t filled = 0;
  const bool clipped = im.clip != nullptr;
  // A small triangle's lanes: its planes, the rest set once.
  ShadeLanesWide lanes = ShadeLanesOf(_mm256_setzero_pd(), _mm256_setzero_pd(), _mm256_setzero_pd());
  for (std::size_t i = 0; i < triangleCount; ++i) {
    const GradientVertex* v[3] = {&vertices[triangles[i].v0], &vertices[triangles[i].v1],
                                  &vertices[triangles[i].v2]};
    const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v[0]));
    const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v[1]));
    const __m128i p2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v[2]));
    const __m128i least = _mm_min_epi32(_mm_min_epi32(p0, p1), p2);
    const __m128i most = _mm_max_epi32(_mm_max_epi32(p0, p1), p2);
    const __m128i seen = _mm_and_si128(_mm_cmpgt_epi32(most, seenLow), _mm_cmpgt_epi32(seenHigh, least));
    if ((_mm_movemask_ps(_mm_castsi128_ps(seen)) & 3) != 3) {
      continue;
    }
    // (x0, y0), (ax, ay) and (bx, by) as the plain loop has them, and
    // det = ax by - bx ay.
    const __m128d corner0 = _mm_cvtepi32_pd(p0);
    const __m128d a = _mm_sub_pd(_mm_cvtepi32_pd(p1), corner0);
    const __m128d b = _mm_sub_pd(_mm_cvtepi32_pd(p2), corner0);
    const __m128d cross = _mm_mul_pd(a, _mm_shuffle_pd(b, b, 1));
    const double det = _mm_cvtsd_f64(_mm_sub_sd(cross, _mm_unpackhi_pd(cross, cross)));
    if (det == 0.0) {
      continue;
    }
    // Each channel is a plane c = c0 + gx (x - x0) + gy (y - y0), with
    // gx = (da by - db ay) / det and gy = (db ax - da bx) / det.
    const __m256d c0 = _mm256_cvtepi32_pd(_mm_shuffle_epi8(p0, colours));
    const __m256d da = _mm256_sub_pd(_mm256_cvtepi32_pd(_mm_shuffle_epi8(p1, colours)), c0);
    const __m256d db = _mm256_sub_pd(_mm256_cvtepi32_pd(_mm_shuffle_epi8(p2, colours)), c0);
    const __m256d ax = _mm256_broadcastsd_pd(a);
    const __m256d ay = _mm256_broadcastsd_pd(_mm_unpackhi_pd(a, a));
    const __m256d bx = _mm256_broadcastsd_pd(b);
    const __m256d by = _mm256_broadcastsd_pd(_mm_unpackhi_pd(b, b));
    const __m256d dets = _mm256_set1_pd(det);
    const __m256d gx = _mm256_div_pd(_mm256_sub_pd(_mm256_mul_pd(da, by), _mm256_mul_pd(db, ay)), dets);
    const __m256d gy = _mm256_div_pd(_mm256_sub_pd(_mm256_mul_pd(db, ax), _mm256_mul_pd(da, bx)), dets);
    const double x0 = _mm_cvtsd_f64(corner0);
    const double y0 = _mm_cvtsd_f64(_mm_unpackhi_pd(corner0, corner0));
    const bool stepped =
        (_mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(_mm_cmpgt_epi32(least, reachLow),
                                                        _mm_cmpgt_epi32(reachHigh, most)))) &
         3) == 3;
    if (stepped && std::abs(det) < 2.0 * kShadeSetUpArea) {
      lanes.c0 = c0;
      lanes.gx = gx;
      lanes.gy = gy;
      filled += clipped ? im.ShadeSmallTriangleWide<true>(lanes, x0, y0, v, rows)
                        : im.ShadeSmallTriangleWide<false>(lanes, x0, y0, v, rows);
      continue;
    }
    ShadePlanes planes;
    planes.x0 = x0;
    planes.y0 = y0;
    _mm256_storeu_pd(planes.c0, c0);
    _mm256_storeu_pd(planes.gx, gx);
    _mm256_storeu_pd(planes.gy, gy);
    CornerBox box;
    box.minX = _mm_cvtsi128_si32(least);
    box.minY = _mm_extract_epi32(least, 1);
    box.maxX = _mm_cvtsi128_si32(most);
    box.maxY = _mm_extract_epi32(most, 1);
    if (stepped) {
      // ShadeGradientTriangle's exact shading of a stepped triangle, the
      // set-up in code for the wider vectors: where it cannot be set up,
      // ShadeGradientTriangle finds so again and shades it otherwise.
      const ShadeBox b = ShadeBoxOf(im, box);
      if (SetUpExactWide(v, planes, b.left, b.top, b.right, b.bottom, exact)) {
        im.ShadeExactTriangleWide(exact, v, rows);
        continue;
      }
    }
    ShadeGradientTriangle(im, v, box, planes, det, rows, exact);
  }
  im.filledPixels += filled;
}
#endif

}  // namespace

bool RasterDeviceContext::GradientFill(const GradientVertex* vertices, std::size_t vertexCount,
                                       const GradientTriangle* triangles,
                                       std::size_t triangleCount) {
  if ((vertices == nullptr && vertexCount != 0) || (triangles == nullptr && triangleCount != 0)) {
    return false;
  }
  for (std::size_t i = 0; i < vertexCount; ++i) {
    if (!InRange(vertices[i].x) || !InRange(vertices[i].y)) {
      return false;
    }
  }
  for (std::size_t i = 0; i < triangleCount; ++i) {
    const GradientTriangle& t = triangles[i];
    if (t.v0 >= vertexCount || t.v1 >= vertexCount || t.v2 >= vertexCount) {
      return false;
    }
  }
  Impl& im = *m_Impl;
  // The rows scanned: this context's, cut to the clip region's, and the
  // columns the clip region lets through. A triangle that misses them has
  // no visible pixel and is not set up at all.
  RowWindow rows = im.Rows();
  int clipLeft = 0;
  int clipRight = im.width;
  if (im.clip != nullptr) {
    rows.top = std::max(rows.top, im.clip->y0);
    rows.bottom = std::min(rows.bottom, im.clip->y1);
    clipLeft = im.clip->x0;
    clipRight = im.clip->x1;
  }
  if (rows.top >= rows.bottom || clipLeft >= clipRight) {
    return true;
  }
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (g_ShadeWide) {
    GradientFillWide(im, vertices, triangles, triangleCount, rows, clipLeft, clipRight);
    return true;
  }
#endif
  ShadeExact exact;
  for (std::size_t i = 0; i < triangleCount; ++i) {
    const GradientVertex* v[3] = {&vertices[triangles[i].v0], &vertices[triangles[i].v1],
                                  &vertices[triangles[i].v2]};
    CornerBox box;
    box.minX = std::min({v[0]->x, v[1]->x, v[2]->x});
    box.maxX = std::max({v[0]->x, v[1]->x, v[2]->x});
    box.minY = std::min({v[0]->y, v[1]->y, v[2]->y});
    box.maxY = std::max({v[0]->y, v[1]->y, v[2]->y});
    if (box.maxY <= rows.top || box.minY >= rows.bottom || box.maxX <= clipLeft || box.minX >= clipRight) {
      continue;
    }
    const double x0 = v[0]->x;
    const double y0 = v[0]->y;
    const double ax = v[1]->x - x0;
    const double ay = v[1]->y - y0;
    const double bx = v[2]->x - x0;
    const double by = v[2]->y - y0;
    const double det = ax * by - bx * ay;
    if (det == 0.0) {
      continue;
    }
    // Each channel is a plane c = c0 + gx (x - x0) + gy (y - y0).
    ShadePlanes planes;
    planes.x0 = x0;
    planes.y0 = y0;
    for (int k = 0; k < 3; ++k) {
      auto channel = [k](const GradientVertex* p) {
        return static_cast<double>(k == 0 ? p->red : (k == 1 ? p->green : p->blue));
      };
      planes.c0[k] = channel(v[0]);
      const double da = channel(v[1]) - planes.c0[k];
      const double db = channel(v[2]) - planes.c0[k];
      planes.gx[k] = (da * by - db * ay) / det;
      planes.gy[k] = (db * ax - da * bx) / det;
    }
    ShadeGradientTriangle(im, v, box, planes, det, rows, exact);
  }
  return true;
}

bool RasterDeviceContext::LeavesUntouched(DeviceCall call, const DeviceBounds& box, const DcPen& pen) const {
  const Impl& im = *m_Impl;
  // The pixels the call may set lie in [left, right) x [top, bottom).
  double left = 0.0;
  double right = im.width;
  double top = im.rowTop;
  double bottom = im.rowBottom;
  if (call != DeviceCall::Clip && im.clip != nullptr) {
    left = std::max(left, static_cast<double>(im.clip->x0));
    right = std::min(right, static_cast<double>(im.clip->x1));
    top = std::max(top, static_cast<double>(im.clip->y0));
    bottom = std::min(bottom, static_cast<double>(im.clip->y1));
  }
  return CallMissesPixels(call, box, pen, left, top, right, bottom);
}

bool CallMissesPixels(DeviceCall call, const DeviceBounds& box, const DcPen& pen, double left, double top,
                      double right, double bottom) {
  if (left >= right || top >= bottom) {
    return true;
  }
  // Area pixels have their centres inside the points' hull; a one-pixel pen
  // sets pixels between its points, a wider one reaches past them by less
  // than its width.
  double reach = 0.0;
  if (call == DeviceCall::Polygon && pen.style == PenStyle::Solid) {
    reach = pen.width > 1 ? static_cast<double>(pen.width) + 2.0 : 1.0;
  }
  // Written so that a box that is not a number answers false.
  return box.right + reach < left || box.left - reach >= right || box.bottom + reach < top ||
         box.top - reach >= bottom;
}

bool RasterDeviceContext::BitBlt(int dx, int dy, int w, int h, const DeviceContext& source, int sx,
                                 int sy) {
  const auto* src = dynamic_cast<const RasterDeviceContext*>(&source);
  if (src == nullptr) {
    return false;
  }
  if (!InRange(dx) || !InRange(dy) || !InRange(w) || !InRange(h) || !InRange(sx) ||
      !InRange(sy)) {
    return true;
  }
  // A block of no size copies nothing and is no failure.
  return m_Impl->StretchFrom(*src->m_Impl, dx, dy, w, h, sx, sy, w, h).has_value();
}

bool RasterDeviceContext::StretchBlt(int dx, int dy, int dw, int dh, const DeviceContext& source,
                                     int sx, int sy, int sw, int sh) {
  const auto* src = dynamic_cast<const RasterDeviceContext*>(&source);
  if (src == nullptr) {
    return false;
  }
  if (!InRange(dx) || !InRange(dy) || !InRange(dw) || !InRange(dh) || !InRange(sx) ||
      !InRange(sy) || !InRange(sw) || !InRange(sh)) {
    return true;
  }
  return m_Impl->StretchFrom(*src->m_Impl, dx, dy, dw, dh, sx, sy, sw, sh).value_or(false);
}

void RasterDeviceContext::SetPixel(int x, int y, COLORREF colour) {
  if (x < 0 || y < 0 || x >= m_Impl->width || y >= m_Impl->height) {
    return;
  }
  m_Impl->Plot(x, y, PixelFromColorRef(colour));
}

COLORREF RasterDeviceContext::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_Impl->width || y >= m_Impl->height) {
    return CLR_INVALID;
  }
  return ColorRefFromPixel(m_Impl->Row(y)[x] & 0xFFFFFFu);
}
