// The raster device context's shape scanners, reachable by its tests so that
// fast paths can be held against plain references built from the same
// shapes. Coordinates are in area units: pixel (x, y) is the square
// [x, x+1) x [y, y+1). Every span [x0, x1) of row y handed to the sink is
// already cut to the w x h surface.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "foundation/BasicTypes.h"

namespace RasterScan {

struct Point {
  double x = 0;
  double y = 0;
};

using SpanSink = std::function<void(int y, int x0, int x1)>;

// Polygon by the even-odd rule, a pixel being inside when its centre is.
void Polygon(const Point* points, std::size_t count, int w, int h, const SpanSink& out);
// The same for corners on whole pixels, as fills and clips scan them, in
// rows [top, bottom) of a surface w x h (one band of it, or all); `blocks`,
// when not null, holds the boxes of the blocks of sides as PointBlockBoxes
// gives them for the closed path.
void WholePolygon(const POINT* points, std::size_t count, int w, int h, int top, int bottom, const RECT* blocks,
                  const SpanSink& out);
// Ellipse with centre (cx, cy) and radii a, b, by the same centre rule.
void Ellipse(double cx, double cy, double a, double b, int w, int h, const SpanSink& out);
// A wide stroke with round caps and joins through pixel centres.
void WideStroke(const std::vector<Point>& path, bool closed, double radius, int w, int h,
                const SpanSink& out);
// The same along the points x = cx + a cos t, y = cy - b sin t for t from t0
// to t1 > t0 (the end left out of a closed one), as many as wide pens take
// for an outline or arc of that ellipse, each moved by half a pixel to the
// pixel centres.
void WideEllipseStroke(double cx, double cy, double a, double b, double t0, double t1, bool closed, double radius,
                       int w, int h, const SpanSink& out);

}  // namespace RasterScan
