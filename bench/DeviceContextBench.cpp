// The raster device context against QPainter drawing the same stream of
// lines, polygons, ellipses and gradient triangles on a surface of the same
// size. QPainter has no Gouraud triangles; it draws each as a linear gradient
// from the first corner to the middle of the opposite edge, the nearest thing
// it offers.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include "platform/RasterDeviceContext.h"

namespace {

// Side in pixels of both surfaces. Shape centres are drawn from -50 to kSize + 50, so part of the
// stream crosses the edges and exercises clipping too.
constexpr int kSize = 1024;

// The order matters: the registrations at the end of the file pass these values as plain numbers
// (0 for lines up to 3 for gradients), and Wanted compares them after a cast.
enum class Kind { Line, Polygon, Ellipse, Gradient };

// Which fields count depends on kind: colours serves gradients only, outlined only polygons and
// ellipses, and width only lines and outlined shapes.
struct Prim {
  Kind kind = Kind::Line;
  std::vector<POINT> points;  // line: 2, polygon: 3..8, ellipse: box corners, gradient: 3
  COLORREF colour = 0;
  COLORREF colours[3] = {0, 0, 0};
  int width = 1;
  bool outlined = false;
};

// One fixed stream, the same on every run and machine.
const std::vector<Prim>& Stream() {
  // Built on the first call and shared afterwards, so both renderers walk the same primitives.
  static const std::vector<Prim> stream = [] {
    std::mt19937 rng(20240607u);
    auto uniform = [&rng](int lo, int hi) {
      // Both ends are included: uniform(0, 9) is 0 + rng() % 10. A plain remainder is used because
      // the standard fixes the output of mt19937 but not that of its distributions, which may
      // differ between libraries.
      return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
    };
    auto colour = [&] {
      // Each channel is drawn in its own statement, since the order in which function arguments
      // are evaluated is not fixed and would decide which channel gets which number.
      const int r = uniform(0, 255);
      const int g = uniform(0, 255);
      const int b = uniform(0, 255);
      return RGB(r, g, b);
    };
    auto point = [&](int cx, int cy, int spread) {
      const int x = cx + uniform(-spread, spread);
      const int y = cy + uniform(-spread, spread);
      return POINT{x, y};
    };
    std::vector<Prim> prims;
    for (int i = 0; i < 2000; ++i) {
      Prim p;
      const int pick = uniform(0, 9);
      // Of the ten values, 0 to 3 give a line, 4 and 5 a polygon, 6 and 7 an ellipse, 8 and 9 a
      // gradient: 40, 20, 20 and 20 percent.
      p.kind = pick < 4 ? Kind::Line : pick < 6 ? Kind::Polygon : pick < 8 ? Kind::Ellipse
                                                                             : Kind::Gradient;
      const int cx = uniform(-50, kSize + 50);
      const int cy = uniform(-50, kSize + 50);
      const int spread = uniform(4, 150);
      // Colour, width and outline are drawn for every kind, used or not. Adding, removing or
      // moving any draw shifts the generator and changes all the primitives after it.
      p.colour = colour();
      p.width = uniform(0, 1) == 0 ? 1 : uniform(2, 9);
      p.outlined = uniform(0, 1) == 1;
      switch (p.kind) {
        case Kind::Line:
          // Elements of a braced list are evaluated left to right, so the points take their random
          // numbers in a fixed order.
          p.points = {point(cx, cy, spread), point(cx, cy, spread)};
          break;
        case Kind::Polygon: {
          const int n = uniform(3, 8);
          for (int k = 0; k < n; ++k) {
            p.points.push_back(point(cx, cy, spread));
          }
          break;
        }
        case Kind::Ellipse: {
          // spread is at least 4, so the range from 2 is never empty and the box is at least 4
          // wide and high.
          const int rx = uniform(2, spread);
          const int ry = uniform(2, spread);
          p.points = {POINT{cx - rx, cy - ry}, POINT{cx + rx, cy + ry}};
          break;
        }
        case Kind::Gradient:
          p.points = {point(cx, cy, spread), point(cx, cy, spread), point(cx, cy, spread)};
          for (COLORREF& c : p.colours) {
            c = colour();
          }
          break;
      }
      prims.push_back(std::move(p));
    }
    return prims;
  }();
  return stream;
}

// A negative kind lets the whole stream through; otherwise only primitives of that kind are drawn.
bool Wanted(const Prim& p, int kind) { return kind < 0 || static_cast<int>(p.kind) == kind; }

void DrawWithDeviceContext(RasterDeviceContext& dc, int kind) {
  for (const Prim& p : Stream()) {
    if (!Wanted(p, kind)) {
      continue;
    }
    switch (p.kind) {
      case Kind::Line:
        dc.SelectSolidPen(p.colour, p.width);
        dc.Line(p.points[0].x, p.points[0].y, p.points[1].x, p.points[1].y);
        break;
      case Kind::Polygon:
      case Kind::Ellipse:
        if (p.outlined) {
          dc.SelectSolidPen(RGB(0, 0, 0), p.width);
        } else {
          // The pen of an earlier primitive would otherwise stay selected and outline this shape.
          dc.SelectNullPen();
        }
        dc.SelectSolidBrush(p.colour);
        if (p.kind == Kind::Polygon) {
          dc.Polygon(p.points.data(), p.points.size());
        } else {
          dc.Ellipse(RECT{p.points[0].x, p.points[0].y, p.points[1].x, p.points[1].y});
        }
        break;
      case Kind::Gradient: {
        GradientVertex v[3];
        for (int k = 0; k < 3; ++k) {
          v[k].x = p.points[static_cast<std::size_t>(k)].x;
          v[k].y = p.points[static_cast<std::size_t>(k)].y;
          // Gradient vertices hold 16-bit channels, so the 8-bit value goes into the high byte:
          // 255 becomes 65280.
          v[k].red = static_cast<std::uint16_t>(GetRValue(p.colours[k]) << 8);
          v[k].green = static_cast<std::uint16_t>(GetGValue(p.colours[k]) << 8);
          v[k].blue = static_cast<std::uint16_t>(GetBValue(p.colours[k]) << 8);
        }
        const GradientTriangle t{0, 1, 2};
        dc.GradientFill(v, 3, &t, 1);
        break;
      }
    }
  }
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QPen ToQPen(COLORREF c, int width) {
  QPen pen(ToQColor(c));
  // In Qt a pen of width 0 is cosmetic, one pixel wide under any transform.
  pen.setWidth(width <= 1 ? 0 : width);
  // Qt's defaults are square caps and bevel joins, so round ones must be asked for.
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

void DrawWithQPainter(QImage& image, int kind) {
  // Made anew for each pass, so starting and ending the painter is part of the measured time. Its
  // destructor finishes the painting before the caller looks at the pixels.
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const Prim& p : Stream()) {
    if (!Wanted(p, kind)) {
      continue;
    }
    QPolygon poly;
    for (const POINT& q : p.points) {
      poly << QPoint(q.x, q.y);
    }
    switch (p.kind) {
      case Kind::Line:
        painter.setPen(ToQPen(p.colour, p.width));
        painter.drawLine(poly[0], poly[1]);
        break;
      case Kind::Polygon:
      case Kind::Ellipse:
        if (p.outlined) {
          painter.setPen(ToQPen(RGB(0, 0, 0), p.width));
        } else {
          painter.setPen(Qt::NoPen);
        }
        painter.setBrush(ToQColor(p.colour));
        if (p.kind == Kind::Polygon) {
          painter.drawPolygon(poly, Qt::OddEvenFill);
        } else {
          painter.drawEllipse(QRect(poly[0], poly[1]));
        }
        break;
      case Kind::Gradient: {
        // With corners (0,0), (10,0) and (10,20) the middle is (10,10), and the gradient runs from
        // the first corner to there.
        const QPointF mid = (QPointF(poly[1]) + QPointF(poly[2])) / 2.0;
        QLinearGradient gradient(QPointF(poly[0]), mid);
        const QColor c1 = ToQColor(p.colours[1]);
        const QColor c2 = ToQColor(p.colours[2]);
        gradient.setColorAt(0.0, ToQColor(p.colours[0]));
        // The end colour is the channel-wise mean of the other two corners, rounded down: 255 and
        // 100 give 177.
        gradient.setColorAt(1.0, QColor((c1.red() + c2.red()) / 2, (c1.green() + c2.green()) / 2,
                                        (c1.blue() + c2.blue()) / 2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawPolygon(poly);
        break;
      }
    }
  }
}

void RunDeviceContext(benchmark::State& state, int kind) {
  auto dc = RasterDeviceContext::Create(kSize, kSize);
  // Builds the stream before the timed loop, so that the first iteration does not pay for it. The
  // surface is not cleared between iterations; each draws over the last.
  Stream();
  for (auto _ : state) {
    DrawWithDeviceContext(*dc, kind);
    benchmark::DoNotOptimize(dc->Pixels());
    benchmark::ClobberMemory();
  }
}

void RunQPainter(benchmark::State& state, int kind) {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels.
  image.fill(0);
  Stream();
  for (auto _ : state) {
    DrawWithQPainter(image, kind);
    // Together these two calls make the compiler treat the pixels as read, so it cannot drop the
    // drawing.
    benchmark::DoNotOptimize(image.constBits());
    benchmark::ClobberMemory();
  }
}

}  // namespace

// The part before the slash pairs the entries: RatioReporter divides each member's median time by
// that of its group's Baseline, so 2 ms against 4 ms prints 0.500. Both entries of a pair must
// pass the same kind; -1 is the whole stream.
BENCHMARK_CAPTURE(RunQPainter, DrawStream/Baseline, -1)->Name("DrawStream/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunDeviceContext, DrawStream/RasterDeviceContext, -1)->Name("DrawStream/RasterDeviceContext")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunQPainter, Lines/Baseline, 0)->Name("Lines/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunDeviceContext, Lines/RasterDeviceContext, 0)->Name("Lines/RasterDeviceContext")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunQPainter, Polygons/Baseline, 1)->Name("Polygons/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunDeviceContext, Polygons/RasterDeviceContext, 1)->Name("Polygons/RasterDeviceContext")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunQPainter, Ellipses/Baseline, 2)->Name("Ellipses/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunDeviceContext, Ellipses/RasterDeviceContext, 2)->Name("Ellipses/RasterDeviceContext")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunQPainter, GradientTriangles/Baseline, 3)->Name("GradientTriangles/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunDeviceContext, GradientTriangles/RasterDeviceContext, 3)->Name("GradientTriangles/RasterDeviceContext")->Unit(benchmark::kMillisecond);
