// Ellipses and arcs: filled and outlined by one-pixel and wide pens, and the
// box of an arc's points found without angles.
#include "platform/RasterEllipseScan.h"
#include "platform/RasterScan.h"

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

// The ellipse that a box holds, in area coordinates: its centre and its
// whole width and height. False for a box out of range or without area,
// which draws nothing.
struct BoxEllipse {
  double w, h, cx, cy;
};

bool EllipseOfBox(const RECT& box, BoxEllipse* e) {
  if (!InRange(box)) {
    return false;
  }
  const RECT b = Normalised(box);
  if (b.right == b.left || b.bottom == b.top) {
    return false;
  }
  e->w = static_cast<double>(b.right) - b.left;
  e->h = static_cast<double>(b.bottom) - b.top;
  e->cx = (static_cast<double>(b.left) + b.right) / 2.0;
  e->cy = (static_cast<double>(b.top) + b.bottom) / 2.0;
  return true;
}

}  // namespace Raster

using namespace Raster;

namespace RasterScan {

void Ellipse(double cx, double cy, double a, double b, int w, int h, const SpanSink& out) {
  ScanEllipse(cx, cy, a, b, w, RowWindow{0, h, h}, out);
}

}  // namespace RasterScan

// Whether a shape lying within [x0, x1] x [y0, y1] (area coordinates) may
// set a pixel here: false when it lies wholly outside the surface's
// columns, the rows drawn or the clip region's bounds.
bool RasterDeviceContext::Impl::MayReach(double x0, double y0, double x1, double y1) const {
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
bool RasterDeviceContext::Impl::WideOutlineMayReach(double cx, double cy, double a, double b,
                                                    const DcPen& pen) const {
  const double reach = std::min(pen.width, kMaxDeviceCoord) / 2.0 + 2.0;
  return MayReach(cx - a - reach, cy - b - reach, cx + a + reach, cy + b + reach);
}

// The same for the part of an ellipse that an arc takes.
bool RasterDeviceContext::Impl::WideArcMayReach(const ArcExtent& e, const DcPen& pen) const {
  const double reach = std::min(pen.width, kMaxDeviceCoord) / 2.0 + 2.0 + e.margin;
  return MayReach(e.x0 - reach, e.y0 - reach, e.x1 + reach, e.y1 + reach);
}

void RasterDeviceContext::Ellipse(const RECT& box) {
  BoxEllipse e;
  if (!EllipseOfBox(box, &e)) {
    return;
  }
  const bool brush = m_Brush.style == BrushStyle::Solid;
  const bool pen = m_Pen.style == PenStyle::Solid;
  Impl& im = *m_Impl;
  const std::uint32_t brushPx = PixelFromColorRef(m_Brush.colour);
  FillTally tally;
  if (pen && m_Pen.width <= 1) {
    // A one-pixel outline is the rim of the ellipse's own pixels.
    ScanEllipseRim(e.cx, e.cy, e.w / 2.0, e.h / 2.0, im.width, im.Rows(),
                   im.SpanPainter(PixelFromColorRef(m_Pen.colour), tally),
                   [&](int y, int x0, int x1) {
                     if (brush) {
                       ++tally.spans;
                       tally.pixels += im.FillSpan(y, x0, x1, brushPx);
                     }
                   });
    im.AddTally(tally);
    return;
  }
  if (brush) {
    ScanEllipse(e.cx, e.cy, e.w / 2.0, e.h / 2.0, im.width, im.Rows(), im.SpanPainter(brushPx, tally));
    im.AddTally(tally);
  }
  if (pen && im.WideOutlineMayReach(e.cx, e.cy, (e.w - 1.0) / 2.0, (e.h - 1.0) / 2.0, m_Pen)) {
    // A wide pen is centred on the curve through the outermost pixels.
    im.StrokeWideEllipsePath(e.cx - 0.5, e.cy - 0.5, (e.w - 1.0) / 2.0, (e.h - 1.0) / 2.0, 0.0, kTwoPi, true, m_Pen);
  }
}

void RasterDeviceContext::Arc(const RECT& box, POINT start, POINT end) {
  BoxEllipse e;
  if (!InRange(start) || !InRange(end) || m_Pen.style != PenStyle::Solid || !EllipseOfBox(box, &e)) {
    return;
  }
  Impl& im = *m_Impl;
  // An arc of a wide pen whose ellipse lies wholly outside the pixels drawn
  // (a form reaches well past the surface, and each band draws only its
  // rows) is passed over before its angles are worked out.
  if (m_Pen.width > 1 && !im.WideOutlineMayReach(e.cx, e.cy, (e.w - 1.0) / 2.0, (e.h - 1.0) / 2.0, m_Pen)) {
    return;
  }
  // Directions from the centre with y up, so that growing angles turn
  // counter-clockwise in the picture.
  auto direction = [&](double x, double y) { return std::atan2(e.cy - y, x - e.cx); };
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
    const double a = (e.w - 1.0) / 2.0;
    const double r = (e.h - 1.0) / 2.0;
    // So is one whose own part of the ellipse lies outside them (a short
    // arc of a large circle, or a band its ellipse reaches but it does not).
    // Not an arc of almost no sweep, nor of a very flat ellipse: rounding
    // may take the end's parameter back past the start's, which makes the
    // path below the whole ellipse.
    if (sweep >= 1e-6 && sweep < kTwoPi && std::min(a, r) >= 1e-6 * std::max(a, r)) {
      ArcExtent extent;
      if (ArcExtentOf(e.cx, e.cy, a, r, start.x + 0.5 - e.cx, e.cy - (start.y + 0.5), end.x + 0.5 - e.cx,
                      e.cy - (end.y + 0.5), t0, sweep, &extent) &&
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
    im.StrokeWideEllipsePath(e.cx - 0.5, e.cy - 0.5, a, r, p0, p1, false, m_Pen);
    return;
  }
  const std::uint32_t px = PixelFromColorRef(m_Pen.colour);
  FillTally tally;
  // The rim pixels whose centres lie within the sweep...
  ScanEllipseRim(
      e.cx, e.cy, e.w / 2.0, e.h / 2.0, im.width, im.Rows(),
      [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x) {
          if (turn(direction(x + 0.5, y + 0.5) - t0) <= sweep) {
            tally.pixels += im.Plot(x, y, px);
          }
        }
      },
      [](int, int, int) {});
  // ...and at each end the rim pixel nearest to where the ray meets the
  // curve through the outermost pixels' centres.
  const double a = (e.w - 1.0) / 2.0;
  const double r = (e.h - 1.0) / 2.0;
  for (double theta : {t0, t1}) {
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double denom = std::hypot(r * c, a * s);
    const double rho = denom > 0.0 ? a * r / denom : 0.0;
    const double ex = e.cx + rho * c;
    const double ey = e.cy - rho * s;
    double best = INFINITY;
    double bx = 0;
    double by = 0;
    for (double y = std::floor(ey) - 1.0; y <= std::floor(ey) + 1.0; y += 1.0) {
      for (double x = std::floor(ex) - 1.0; x <= std::floor(ex) + 1.0; x += 1.0) {
        const double d = std::hypot(x + 0.5 - ex, y + 0.5 - ey);
        if (d < best && IsOnEllipseRim(e.cx, e.cy, e.w / 2.0, e.h / 2.0, x, y)) {
          best = d;
          bx = x;
          by = y;
        }
      }
    }
    if (best < INFINITY && bx >= 0 && by >= 0 && bx < im.width && by < im.height) {
      tally.pixels += im.Plot(static_cast<int>(bx), static_cast<int>(by), px);
    }
  }
  im.AddTally(tally);
}
