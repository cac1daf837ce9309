// Wide pens: the union of a stroke's segment rectangles and vertex discs,
// row by row. Private to the stroke of a wide pen (RasterWideStrokes.cpp) and
// to the scans its tests hold it against (RasterWideStrokeScan.cpp): the
// templates are instantiated for each in a unit of its own.
#pragma once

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

#if ZX_X86_KERNELS()
#include <immintrin.h>
#endif

namespace Raster {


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
#if ZX_X86_KERNELS()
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

#if ZX_X86_KERNELS()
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

#if ZX_X86_KERNELS()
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

#if ZX_X86_KERNELS()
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
#if ZX_X86_KERNELS()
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
#if ZX_X86_KERNELS()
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

#if ZX_X86_KERNELS()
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

#if ZX_X86_KERNELS()
// StrokeShapes in code for the wider vectors. Every call in it is taken in
// line (flatten), among them the loops for the wider vectors that
// StrokeShapes's own code, made for any processor, cannot take in line
// itself. It is compiled for the scratch it is handed (noipa), not for the
// one thread's scratch it is always called with: that would be reached
// through the thread's storage again and again, each time by a call. One
// for the surface's painter and one for the tests' sink, each in a unit of
// its own (RasterWideStrokesWideVectors.cpp, RasterWideStrokeScanWideVectors.cpp):
// they are the slowest code of the build to compile.
// Clang has no noipa: noinline is the nearest it has.
#if defined(__clang__)
#define ZX_NOIPA gnu::noinline
#else
#define ZX_NOIPA gnu::noipa
#endif
[[gnu::target("avx2"), gnu::flatten, ZX_NOIPA]] void StrokeShapesWide(
    WideStrokeScratch& scratch, bool closed, double radius, int w, RowWindow rows,
    RasterDeviceContext::Impl::StrokeSpanPainter& out);
[[gnu::target("avx2"), gnu::flatten, ZX_NOIPA]] void StrokeShapesWide(WideStrokeScratch& scratch, bool closed,
                                                                       double radius, int w, RowWindow rows,
                                                                       const RasterScan::SpanSink& out);
#endif

// The scratch of this thread's wide strokes.
inline WideStrokeScratch& ThreadStrokeScratch() {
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
#if ZX_X86_KERNELS()
  if (WideKernels::g_InUse) {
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


}  // namespace Raster
