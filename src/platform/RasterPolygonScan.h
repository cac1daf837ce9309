// Polygons scanned into spans by the even-odd rule: a few corners edge by
// edge, many corners on whole pixels by dropping each edge's crossings into
// their rows. Templates, so that each stage's span loop (fills, clips, wide
// strokes, gradients) has the scan in line; the out-of-line parts are in
// RasterPolygonScan.cpp. With them what fills, clips and wide strokes share:
// the clip regions' builders and the wide pens' painter.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/RasterInternal.h"
#include "platform/RasterScan.h"

namespace Raster {

using DPoint = RasterScan::Point;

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
      r.SetEmpty();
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
      r.SetEmpty();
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

// Whether a polygon with its corners in the box has no span in the rows
// scanned: every corner x at most 0 or at least w puts every crossing's
// pixel bound outside [0, w), every y at most rows.top or at least
// rows.bottom every row centre outside the rows.
inline bool FillMisses(const PointBox& b, int w, RowWindow rows) {
  return b.right <= 0 || b.left >= w || b.bottom <= rows.top || b.top >= rows.bottom;
}

// Sets pixels [a, b) of a row by stores of eight pixels that may overlap
// (the same pixels, without a loop for the rest): a run of 8 to 16 pixels
// by its first and last eight, one of up to 32 by its first and last 16,
// a longer one 32 at a time and its last 32 once more where the steps end
// short of them; a shorter one pixel by pixel. In code for the wider
// vectors the eight are one store. `eight` holds the pixel eight times.
typedef std::uint32_t Eight __attribute__((vector_size(32)));
[[gnu::always_inline]] inline void FillRun(std::uint32_t* row, int a, int b, const Eight& eight) {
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

}  // namespace Raster

// SpanPainter for wide pens, FillSpan's work in line where the runs are
// handed on: by code for the wider vectors where the processor has them,
// whose fill then sets eight pixels at a time. A clipped run is left to
// FillSpan, apart from the common case. The context's fields it reads are
// its own copies, and it counts the spans and pixels itself, so that the
// rows can be handed on from a copy of it in registers; Finish adds its
// counts to the context's.
struct RasterDeviceContext::Impl::StrokeSpanPainter {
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
      Raster::FillRun(bits + static_cast<std::size_t>(y) * stride, x0, x1, eight);
    }
  }

  void Finish() const { im->AddTally(Raster::FillTally{spans, pixels}); }

  Impl* im;
  std::uint32_t* bits;
  std::size_t stride;
  int top;
  int bottom;
  std::uint32_t px;
  Raster::Eight eight;
  bool clipped;
  std::uint64_t spans = 0;
  std::uint64_t pixels = 0;
};

namespace Raster {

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

// Drops the crossings of the polygon's edges with rows [lo, hi) (lo < hi)
// into this thread's WholeCrossings, which it returns; `within` when no
// corner lies outside the window's rows.
WholeCrossings& DropWholeCrossings(const POINT* p, std::size_t n, int w, RowWindow rows, int lo, int hi, bool within,
                                   const RECT* blocks);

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
  WholeCrossings& c =
      DropWholeCrossings(p, n, w, rows, lo, hi, boxTop >= rows.top && boxBottom <= rows.bottom, blocks);
  constexpr std::size_t kPlaces = WholeCrossings::kPlaces;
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

}  // namespace Raster
