// The set-up of a gradient's triangle for Gouraud shading: its stepping in
// integers over a box, or its exact shading, channel by channel or the three
// side by side.
#include "platform/RasterGouraud.h"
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

#if ZX_X86_KERNELS()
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
#if ZX_X86_KERNELS()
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


}  // namespace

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

[[gnu::noinline]] bool SetUpExact(const GradientVertex* const v[3], const ShadePlanes& p, int left, int top,
                                  int right, int bottom, ShadeExact& e) {
#if ZX_X86_KERNELS()
  return SetUpExactIn(v, p, left, top, right, bottom, e, WideKernels::g_InUse);
#else
  return SetUpExactIn(v, p, left, top, right, bottom, e, false);
#endif
}

#if ZX_X86_KERNELS()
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

}  // namespace Raster
