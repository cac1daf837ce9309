// Ellipses scanned into spans by the centre rule, row by row: fills and
// clips of ellipses (RasterEllipses.cpp, RasterClips.cpp) and the discs of
// wide strokes (RasterWideStrokes.cpp).
#pragma once

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/RasterInternal.h"

namespace Raster {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The box with its corners in order: left at most right, top at most bottom.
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
inline bool EllipseRows(double cy, double b, RowWindow rows, double* first, double* last) {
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

inline bool IsOnEllipseRim(double cx, double cy, double a, double b, double x, double y) {
  const RowRun run = EllipseRow(cx, cy, a, b, y);
  if (!run.Contains(x)) {
    return false;
  }
  return x == run.x0 || x == run.x1 - 1.0 || !EllipseRow(cx, cy, a, b, y - 1.0).Contains(x) ||
         !EllipseRow(cx, cy, a, b, y + 1.0).Contains(x);
}


}  // namespace Raster
