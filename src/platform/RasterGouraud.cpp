// Gradient fills: each triangle's rows scanned and its runs shaded, from its
// planes directly for a small one, else by the stepping or the exact shading
// it is set up for (RasterGouraudSetUp.cpp); in code for the wider vectors
// where the processor has them.
#include "platform/RasterGouraud.h"
#include "platform/RasterPolygonScan.h"
#include "platform/RasterTriangleScan.h"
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

#if ZX_X86_KERNELS()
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
  return WideKernels::g_InUse ? ShadeStepsWide<Clamp, N>(start, step, margin, count, out)
                     : ShadeStepsPlain<Clamp, N>(start, step, margin, count, out);
}
#else
template <bool Clamp, int N>
std::uint32_t ShadeSteps(const std::uint32_t* start, const std::int32_t* step,
                         const std::int32_t* margin, int count, std::uint32_t* out) {
  return ShadeStepsPlain<Clamp, N>(start, step, margin, count, out);
}
#endif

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
      return CeilDiv((c + 1) * kCell - s.start64[k], step);
    }
    if (step < 0) {
      return FloorDiv(s.start64[k] - c * kCell, -step) + 1;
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
    const std::int64_t j0 = std::max<std::int64_t>(CeilDiv(lo - m + 1, kCell), 1);
    const std::int64_t j1 = std::min<std::int64_t>(FloorDiv(hi + m, kCell), 255);
    for (std::int64_t j = j0; j <= j1; ++j) {
      // Pixels g with a value in [j kCell - m, j kCell + m - 1].
      const std::int64_t vlo = j * kCell - m;
      const std::int64_t vhi = j * kCell + m - 1;
      std::int64_t g0 = 0;
      std::int64_t g1 = n - 1;
      if (step > 0) {
        g0 = CeilDiv(vlo - first, step);
        g1 = FloorDiv(vhi - first, step);
      } else if (step < 0) {
        g0 = CeilDiv(first - vhi, -step);
        g1 = FloorDiv(first - vlo, -step);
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

#if ZX_X86_KERNELS()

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
#if ZX_X86_KERNELS()
    if (WideKernels::g_InUse) {
      ShadePixelsWide(p, a, b, ry, row);
      return;
    }
#endif
    for (int x = a; x < b; ++x) {
      row[x] = ShadePixel(p, x, ry);
    }
  }
}

#if ZX_X86_KERNELS()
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

#if ZX_X86_KERNELS()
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
  WideKernels::g_InUse ? ShadeExactSpanWide(e, y, a, b, row) : ShadeExactSpanPlain(e, y, a, b, row);
}

inline void ShadeExactSpan(ShadeExact& e, int y, int a, int b, std::uint32_t* row) {
  if (WideKernels::g_InUse && b - a <= (e.mayClamp ? kShadeShortRun<true> : kShadeShortRun<false>)) {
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

#if ZX_X86_KERNELS()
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
// the context's rows and the clip region's; adds the pixels shaded to
// *filled.
[[gnu::noinline]] void ShadeGradientTriangle(RasterDeviceContext::Impl& im, const GradientVertex* const v[3],
                                             const CornerBox& box, const ShadePlanes& planes, double det,
                                             RowWindow rows, ShadeExact& exact, std::uint64_t* filled) {
  // The triangle's visible runs, each shaded by shade(y, a, b, row): its
  // spans stepped in whole numbers where its corners allow, else scanned
  // as a polygon; the same spans either way.
  const POINT corners[3] = {{v[0]->x, v[0]->y}, {v[1]->x, v[1]->y}, {v[2]->x, v[2]->y}};
  // IsExactTriangle(corners), from the corners' box.
  const bool stepped = box.minX >= -kExactTriangleReach && box.maxX <= kExactTriangleReach &&
                       box.minY >= -kExactTriangleReach && box.maxY <= kExactTriangleReach;
  auto shadeRuns = [&](const auto& shade) {
    if (stepped) {
      *filled += im.ShadeTriangle(corners, rows, shade);
      return;
    }
    const DPoint tri[3] = {{planes.x0, planes.y0},
                           {static_cast<double>(v[1]->x), static_cast<double>(v[1]->y)},
                           {static_cast<double>(v[2]->x), static_cast<double>(v[2]->y)}};
    ScanPolygon(tri, 3, im.width, rows, [&](int y, int xs, int xe) {
      std::uint32_t* row = im.Row(y);
      im.ForVisible(y, xs, xe, [&](int a, int b) {
        *filled += static_cast<std::uint64_t>(b - a);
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

#if ZX_X86_KERNELS()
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
        filled += im.ShadeExactTriangleWide(exact, v, rows);
        continue;
      }
    }
    ShadeGradientTriangle(im, v, box, planes, det, rows, exact, &filled);
  }
  im.AddTally(FillTally{0, filled});
}
#endif

}  // namespace

}  // namespace Raster

using namespace Raster;

// Calls shade(y, a, b, row) for the visible runs [a, b) of the rows of the
// triangle with corners v (that pass IsExactTriangle) in `rows`, which lie
// within this context's rows and the clip region's. Out of line: the loop
// over a small triangle's short runs keeps its own registers. Returns the
// pixels shaded.
template <class Shade>
[[gnu::noinline]] std::uint64_t RasterDeviceContext::Impl::ShadeTriangle(
    const POINT* v, RowWindow rows, const Shade& shade) {
  const Region* c = clip.get();
  std::uint64_t filled = 0;
  ScanTriangle(v, width, rows, [&](int y, int xs, int xe) {
    std::uint32_t* row = Row(y);
    auto run = [&](int a, int b) {
      filled += static_cast<std::uint64_t>(b - a);
      shade(y, a, b, row);
    };
    if (c == nullptr) {
      run(xs, xe);
    } else {
      ForClipRuns(*c, y, xs, xe, run);
    }
  });
  return filled;
}

#if ZX_X86_KERNELS()
// ShadeTriangle for the wide vectors, the pixels set in the loop: a small
// triangle straight from the lanes l of its planes, with its first corner
// at (x0, y0), as ShadeRun shades it, with the clip region or without
// one (Clipped). Returns the pixels shaded.
template <bool Clipped>
[[gnu::target("avx2"), gnu::noinline]] std::uint64_t RasterDeviceContext::Impl::ShadeSmallTriangleWide(
    const ShadeLanesWide& l, double x0, double y0, const GradientVertex* const v[3], RowWindow rows) {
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
// Returns the pixels shaded.
[[gnu::target("avx2"), gnu::noinline]] std::uint64_t RasterDeviceContext::Impl::ShadeExactTriangleWide(
    ShadeExact& e, const GradientVertex* const v[3], RowWindow rows) {
  const bool clipped = clip != nullptr;
  if (e.mayClamp) {
    return clipped ? ShadeExactRowsWide<true, true>(e, v, rows) : ShadeExactRowsWide<true, false>(e, v, rows);
  }
  return clipped ? ShadeExactRowsWide<false, true>(e, v, rows) : ShadeExactRowsWide<false, false>(e, v, rows);
}

// The rows of ShadeExactTriangleWide, with the clamp or without, with the
// clip region or without one. A row's values at e.left step by the row's
// step from those of the first row: whole numbers and halves far below
// 2^53, the same doubles as worked out afresh.
template <bool Clamp, bool Clipped>
[[gnu::target("avx2"), gnu::always_inline]] inline std::uint64_t RasterDeviceContext::Impl::ShadeExactRowsWide(
    ShadeExact& e, const GradientVertex* const v[3], RowWindow rows) {
  const TriangleRowsWide scan(v, rows);
  if (scan.Empty()) {
    return 0;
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
  return filled;
}
#endif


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
#if ZX_X86_KERNELS()
  if (WideKernels::g_InUse) {
    GradientFillWide(im, vertices, triangles, triangleCount, rows, clipLeft, clipRight);
    return true;
  }
#endif
  ShadeExact exact;
  std::uint64_t filled = 0;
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
    ShadeGradientTriangle(im, v, box, planes, det, rows, exact, &filled);
  }
  im.AddTally(FillTally{0, filled});
  return true;
}
