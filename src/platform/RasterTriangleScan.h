// Triangles with corners on whole pixels scanned in whole numbers, the
// same spans as the polygon scan gives them: the rows a gradient's
// triangles are shaded in (RasterGouraud.cpp).
#pragma once

#include "platform/RasterInternal.h"
#include "platform/X86Kernels.h"

#if ZX_X86_KERNELS()
#include <immintrin.h>
#endif

namespace Raster {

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

#if ZX_X86_KERNELS()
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

}  // namespace Raster
