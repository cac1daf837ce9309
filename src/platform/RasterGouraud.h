// Gouraud shading of a gradient's triangles: the planes of a triangle's
// channels, the stepping of a run in integers and the exact shading of a
// triangle set up once. Shared by the shading of runs (RasterGouraud.cpp)
// and the set-up of triangles (RasterGouraudSetUp.cpp).
#pragma once

#include "platform/RasterInternal.h"
#include "platform/X86Kernels.h"

#if ZX_X86_KERNELS()
#include <immintrin.h>
#endif

namespace Raster {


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

struct ShadeSpan {
  std::int64_t start64[3];
  std::int64_t step64[3];
  std::int64_t margin64[3];
  std::int32_t step[3];
  std::int32_t margin[3];
};

#if ZX_X86_KERNELS()
// ShadePixel for pixels [a, b) of a row, the three channels side by side:
// each lane makes its channel's sums in the same order, so the bytes are the
// same. The planes' lanes: c0, gx and gy (gy ry for the row), then the
// nudge and the clamp's bounds.
struct ShadeLanesWide {
  __m256d c0, gx, gy, nudge, low, high;
  __m128i pack;
};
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

// Set up in RasterGouraudSetUp.cpp.
ShadeStepping SetUpStepping(const ShadePlanes& p, int left, int top, int right, int bottom);
[[gnu::noinline]] bool SetUpExact(const GradientVertex* const v[3], const ShadePlanes& p, int left, int top,
                                  int right, int bottom, ShadeExact& e);
#if ZX_X86_KERNELS()
[[gnu::target("avx2"), gnu::noinline]] bool SetUpExactWide(const GradientVertex* const v[3], const ShadePlanes& p,
                                                           int left, int top, int right, int bottom, ShadeExact& e);
#endif
[[gnu::noinline]] void SetUpExactLanes(ShadeExact& e);

}  // namespace Raster
