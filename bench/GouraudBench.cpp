// Gouraud triangles against solid fills of the very same triangles, so that
// the ratio printed for each group is the price of shading alone. Four
// streams: small and large triangles with a random colour at every corner
// (the worst case: a byte changes every pixel or two), radial fans (a centre
// colour running out to a rim colour in twenty slices) with random colours,
// and fans whose rim is a shade of their centre, as the pictures shade discs.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/RasterDeviceContext.h"

namespace {

constexpr int kSize = 2048;

struct Shaded {
  std::vector<GradientVertex> vertices;
  std::vector<GradientTriangle> triangles;
};

std::uint16_t Channel(std::mt19937& rng) { return static_cast<std::uint16_t>((rng() % 256u) << 8); }

GradientVertex Vertex(int x, int y, std::mt19937& rng) {
  GradientVertex v;
  v.x = x;
  v.y = y;
  v.red = Channel(rng);
  v.green = Channel(rng);
  v.blue = Channel(rng);
  return v;
}

// Triangles with corners spread up to `spread` pixels around random centres.
Shaded Triangles(int count, int spread, std::uint32_t seed) {
  std::mt19937 rng(seed);
  auto coord = [&rng](int lo, int hi) {
    return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
  };
  Shaded s;
  for (int i = 0; i < count; ++i) {
    const int cx = coord(0, kSize);
    const int cy = coord(0, kSize);
    const auto first = static_cast<std::uint32_t>(s.vertices.size());
    for (int k = 0; k < 3; ++k) {
      const int x = cx + coord(-spread, spread);
      const int y = cy + coord(-spread, spread);
      s.vertices.push_back(Vertex(x, y, rng));
    }
    s.triangles.push_back(GradientTriangle{first, first + 1, first + 2});
  }
  return s;
}

// Fans of twenty slices; a shaded fan's rim is a darker shade of its centre,
// as the pictures shade their discs.
Shaded Fans(int count, std::uint32_t seed, bool shaded) {
  std::mt19937 rng(seed);
  auto coord = [&rng](int lo, int hi) {
    return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
  };
  constexpr int kRim = 20;
  Shaded s;
  for (int i = 0; i < count; ++i) {
    const int cx = coord(0, kSize);
    const int cy = coord(0, kSize);
    const int r = coord(20, 400);
    const GradientVertex centre = Vertex(cx, cy, rng);
    GradientVertex rimColour = Vertex(0, 0, rng);
    if (shaded) {
      const unsigned keep = 40u + rng() % 50u;  // percent of the centre's colour
      rimColour.red = static_cast<std::uint16_t>(((centre.red >> 8) * keep / 100u) << 8);
      rimColour.green = static_cast<std::uint16_t>(((centre.green >> 8) * keep / 100u) << 8);
      rimColour.blue = static_cast<std::uint16_t>(((centre.blue >> 8) * keep / 100u) << 8);
    }
    const auto first = static_cast<std::uint32_t>(s.vertices.size());
    for (int k = 0; k < kRim; ++k) {
      const double theta = k * 2.0 * 3.141592653589793 / kRim;
      GradientVertex v = rimColour;
      v.x = cx + static_cast<int>(r * std::cos(theta));
      v.y = cy + static_cast<int>(r * std::sin(theta));
      s.vertices.push_back(v);
    }
    s.vertices.push_back(centre);
    for (int k = 0; k < kRim; ++k) {
      s.triangles.push_back(GradientTriangle{first + kRim, first + static_cast<std::uint32_t>(k),
                                             first + static_cast<std::uint32_t>((k + 1) % kRim)});
    }
  }
  return s;
}

const Shaded& Stream(int which) {
  static const Shaded small = Triangles(20000, 20, 7001u);
  static const Shaded large = Triangles(200, 600, 7002u);
  static const Shaded fans = Fans(200, 7003u, false);
  static const Shaded shades = Fans(200, 7004u, true);
  return which == 0 ? small : which == 1 ? large : which == 2 ? fans : shades;
}

void Gouraud(benchmark::State& state, int which) {
  const Shaded& s = Stream(which);
  auto dc = RasterDeviceContext::Create(kSize, kSize);
  for (auto _ : state) {
    dc->GradientFill(s.vertices.data(), s.vertices.size(), s.triangles.data(),
                     s.triangles.size());
    benchmark::DoNotOptimize(dc->Pixels());
    benchmark::ClobberMemory();
  }
}

void Solid(benchmark::State& state, int which) {
  const Shaded& s = Stream(which);
  auto dc = RasterDeviceContext::Create(kSize, kSize);
  dc->SelectNullPen();
  for (auto _ : state) {
    for (const GradientTriangle& t : s.triangles) {
      const GradientVertex* v[3] = {&s.vertices[t.v0], &s.vertices[t.v1], &s.vertices[t.v2]};
      const POINT corners[3] = {{v[0]->x, v[0]->y}, {v[1]->x, v[1]->y}, {v[2]->x, v[2]->y}};
      dc->SelectSolidBrush(RGB(v[0]->red >> 8, v[0]->green >> 8, v[0]->blue >> 8));
      dc->Polygon(corners, 3);
    }
    benchmark::DoNotOptimize(dc->Pixels());
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK_CAPTURE(Solid, GouraudSmall/Baseline, 0)->Name("GouraudSmall/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Gouraud, GouraudSmall/Gouraud, 0)->Name("GouraudSmall/Gouraud")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solid, GouraudLarge/Baseline, 1)->Name("GouraudLarge/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Gouraud, GouraudLarge/Gouraud, 1)->Name("GouraudLarge/Gouraud")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solid, GouraudFans/Baseline, 2)->Name("GouraudFans/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Gouraud, GouraudFans/Gouraud, 2)->Name("GouraudFans/Gouraud")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solid, GouraudShades/Baseline, 3)->Name("GouraudShades/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Gouraud, GouraudShades/Gouraud, 3)->Name("GouraudShades/Gouraud")->Unit(benchmark::kMillisecond);
