#include "render/GrafArray.h"

#include <cmath>
#include <cstdint>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"

CGrafArray::CGrafArray(const CVec& a, const CVec& b, double randomness)
    : m_Randomness(randomness), m_First(a), m_Second(b) {}

const CVec& CGrafArray::GetPointAtIndex(unsigned i) const {
  if (i >= m_Points.size()) {
    g_Logger.Log(0, "CGrafArray::GetPointAtIndex (%d) out of range", static_cast<int>(i));
    return g_ZeroVec;
  }
  return m_Points[i];
}

namespace {

// The area of a lattice, checked: false (after the message) when it has no
// extent in x or in y, or is not a number.
bool GetLatticeExtent(CVec& e, const CVec& a, const CVec& b) {
  e = b - a;
  if (!(e.x > 0) || !(e.y > 0)) {
    g_Logger.Log(0, "CRectGrafArray(%6.3f %6.3f) Extents error", e.x, e.y);
    return false;
  }
  return true;
}

}  // namespace

CRectGrafArray::CRectGrafArray(unsigned nx, unsigned ny, const CVec& a, const CVec& b, double randomness)
    : CGrafArray(a, b, randomness) {
  std::uint64_t count = static_cast<std::uint64_t>(nx) * ny;
  if (nx == 0 || ny == 0 || count > kMaxPoints) {
    g_Logger.Log(0, "CRectGrafArray(%d %d) NumPoints error", static_cast<int>(nx), static_cast<int>(ny));
    return;
  }
  CVec e;
  if (!GetLatticeExtent(e, a, b)) return;
  m_Points.reserve(static_cast<std::size_t>(count));

  double cw = e.x / nx;
  double ch = e.y / ny;
  double hx = cw / 2;
  double hy = ch / 2;
  CVec o = a + CVec(hx, hy, 0.0);
  double r = randomness;
  for (unsigned i = 0; i < nx; ++i) {
    double columnShift = GenRandDouble(-r * hx, r * hx);
    double cx = o.x + e.x * i / nx + columnShift;
    for (unsigned j = 0; j < ny; ++j) {
      double dx = GenRandDouble(-r * hx, r * hx);
      double x = cx + 2 * dx;
      double dy = GenRandDouble(-r * hy, r * hy);
      double y = o.y + e.y * j / ny + 2 * dy;
      m_Points.emplace_back(x, y, 0.0);
      if (g_bAbort) return;
    }
  }
}

CDiamondGrafArray::CDiamondGrafArray(unsigned nx, unsigned ny, const CVec& a, const CVec& b, double randomness,
                                     const CVertList* shape, double margin)
    : CGrafArray(a, b, randomness) {
  std::uint64_t cells = static_cast<std::uint64_t>(nx) * ny;
  if (nx == 0 || ny == 0 || cells > kMaxPoints / 2) {
    g_Logger.Log(0, "CDiamondGrafArray(%d %d)\nNumPoints error", static_cast<int>(nx), static_cast<int>(ny));
    return;
  }
  CVec e;
  if (!GetLatticeExtent(e, a, b)) return;
  if (shape == nullptr) m_Points.reserve(static_cast<std::size_t>(2 * cells));

  unsigned columns = 2 * nx;
  unsigned rows = 2 * ny;
  double hx = e.x / columns / 2;
  double hy = e.y / rows / 2;
  CVec o = a + CVec(hx, hy, 0.0);
  double r = randomness;
  for (unsigned i = 0; i < columns; ++i) {
    // The first used row of column i: 1 in even columns, 0 in odd ones.
    for (unsigned j = (i % 2 == 0) ? 1 : 0; j < rows; j += 2) {
      double dx = GenRandDouble(-r * hx, r * hx);
      double x = o.x + e.x * i / columns + 2 * dx;
      double dy = GenRandDouble(-r * hy, r * hy);
      double y = o.y + e.y * j / rows + 2 * dy;
      CVec p(x, y, 0.0);
      if (shape == nullptr || shape->IsPointInside(p, margin)) m_Points.push_back(p);
      if (g_bAbort) return;
    }
  }
}

namespace {

// Cuts columns x rows down to at most maxCount by taking one from the larger
// count (from both when they are equal) until the product fits, in closed
// form: the counts are at least 1 and maxCount is positive.
void ReduceToMaxCount(std::int64_t& e, std::int64_t& f, std::int64_t maxCount) {
  if (e * f <= maxCount) return;
  bool eLarger = e >= f;
  std::int64_t& large = eLarger ? e : f;
  std::int64_t& small = eLarger ? f : e;
  // The larger count falls alone until it fits or meets the smaller one.
  std::int64_t fit = maxCount / small;
  if (fit >= small) {
    large = fit;
    return;
  }
  // Both then fall together to the largest square that fits.
  std::int64_t s = static_cast<std::int64_t>(std::sqrt(static_cast<double>(maxCount)));
  while (s * s > maxCount) --s;
  while ((s + 1) * (s + 1) <= maxCount) ++s;
  large = s;
  small = s;
}

}  // namespace

std::unique_ptr<CDiamondGrafArray> CreateDiamondGrafArray(const CVertList* shape, double radius, double margin,
                                                          double randomness, int maxCount) {
  if (!(radius > 0)) {
    g_Logger.Log(1, "CDGA Bad Object Radius: %6.3f", radius);
    return nullptr;
  }
  if (shape == nullptr) {
    g_Logger.Log(1, "CDGA Bad Shape Pointer: %i", 0);
    return nullptr;
  }
  if (!(margin >= 0)) {
    g_Logger.Log(1, "CDGA Bad Inside Margin: %6.3f", margin);
    return nullptr;
  }
  if (maxCount <= 0) return nullptr;

  double w = 0;
  double h = 0;
  shape->GetSize(w, h);
  // How many objects of the radius cover half the shape's box. The counts are
  // worked out in doubles, so that a tiny radius cannot overflow them.
  double c = std::floor((w * h / 2) / (radius * radius * g_Pi));
  if (!(c >= 1)) return nullptr;
  CVec min;
  CVec max;
  shape->GetExtents(min, max);
  double columns = std::floor(c * w / (w + h));
  double rows = std::floor(c * h / (w + h));
  if (!(columns >= 1) || !(rows >= 1)) return nullptr;
  // Counts above maxCount (with the other at least 1) always come down
  // through maxCount, so starting there changes nothing.
  std::int64_t e = columns > maxCount ? maxCount : static_cast<std::int64_t>(columns);
  std::int64_t f = rows > maxCount ? maxCount : static_cast<std::int64_t>(rows);
  ReduceToMaxCount(e, f, maxCount);
  return std::make_unique<CDiamondGrafArray>(static_cast<unsigned>(e), static_cast<unsigned>(f), min, max,
                                             randomness, shape, margin);
}

CDiskOfDots::CDiskOfDots(const CVec& centre, double R, double innerDotRadius, double outerDotRadius,
                         double innerDensity, double outerDensity, int maxRings) {
  const int cap = maxRings >= 2 && maxRings <= kMaxRings ? maxRings : kMaxRings;
  // A ring count that is not a number or is unbounded (no dot size) leaves
  // the single centre dot.
  double rings = R / (innerDotRadius + outerDotRadius);
  if (!(rings >= 2) || !std::isfinite(rings)) {
    m_Dots.push_back(DiskDot{centre, innerDotRadius});
    return;
  }
  int n = cap;
  if (rings < cap + 1) {
    n = static_cast<int>(rings);
  } else {
    g_Logger.Log(2, "CDiskOfDots: %.0f rings cut to %d", rings, cap);
  }

  m_Dots.push_back(DiskDot{centre, innerDotRadius});
  for (int i = 0; i < n; ++i) {
    double u = static_cast<double>(i) / (n - 1);
    double d = innerDotRadius + u * (outerDotRadius - innerDotRadius);
    double rho = u * R;
    double f = innerDensity + u * (outerDensity - innerDensity);
    if (d <= 0) continue;
    double wanted = (g_TwoPi * rho / (2 * d)) * f;
    int count = 1;
    if (wanted > 250) {
      count = 250;
    } else if (wanted > -1) {
      count = static_cast<int>(wanted);
      if (count == 0) count = 1;
    } else if (wanted <= -1) {
      // A negative share gives a ring without dots (the start is still drawn).
      // The count is not converted: a share below the int range would be
      // undefined as an int.
      count = 0;
    }
    double start = GenRandDouble(-1.570796326795, 1.570796326795);
    for (int k = 0; k < count; ++k) {
      double phi = k * g_TwoPi / count + start;
      DiskDot dot{CVec(centre.x + rho * std::cos(phi), centre.y + rho * std::sin(phi), 0.0), d};
      if (std::isnan(dot.m_Centre.x) || std::isnan(dot.m_Centre.y) || std::isnan(dot.m_Radius)) {
        g_Logger.Log(0, "CDiskOfDots::CDiskOfDots produced a nan:\npos=%6.3f %6.3f radius=%6.3f", dot.m_Centre.x,
                     dot.m_Centre.y, dot.m_Radius);
        return;
      }
      m_Dots.push_back(dot);
    }
  }
}

DiskDot CDiskOfDots::GetDotAt(unsigned i) const {
  if (i >= m_Dots.size()) {
    g_Logger.Log(1, "CDiskOfDots::GetDotAt out of range");
    return m_Dots.empty() ? DiskDot{} : m_Dots[0];
  }
  return m_Dots[i];
}
