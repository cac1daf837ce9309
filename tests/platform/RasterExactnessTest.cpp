// The rasteriser's fast paths against plain reference drawings of the same
// shapes, byte for byte, over many random shapes: the references are the
// slow, obvious way to the same pixels and live only here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/RasterDeviceContext.h"
#include "platform/RasterScan.h"

namespace {

// A draw from [lo, hi], as every randomized case here takes it.
int UniformInt(std::mt19937& rng, int lo, int hi) {
  return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
}

// One Gouraud triangle pixel by pixel: each channel a plane through the
// corners' colours, evaluated in doubles at the pixel's top left corner,
// nudged up by a millionth, clamped and cut to its top byte; the pixels are
// those a solid fill of the same corners (under the same clip) sets.
void ReferenceGouraud(RasterDeviceContext& dc, const RasterDeviceContext& coverage,
                      const GradientVertex* v0, const GradientVertex* v1,
                      const GradientVertex* v2) {
  const double x0 = v0->x;
  const double y0 = v0->y;
  const double ax = v1->x - x0;
  const double ay = v1->y - y0;
  const double bx = v2->x - x0;
  const double by = v2->y - y0;
  const double det = ax * by - bx * ay;
  if (det == 0.0) {
    return;
  }
  double c0[3];
  double gx[3];
  double gy[3];
  const GradientVertex* v[3] = {v0, v1, v2};
  for (int k = 0; k < 3; ++k) {
    auto channel = [k](const GradientVertex* p) {
      return static_cast<double>(k == 0 ? p->red : (k == 1 ? p->green : p->blue));
    };
    c0[k] = channel(v[0]);
    const double da = channel(v[1]) - c0[k];
    const double db = channel(v[2]) - c0[k];
    gx[k] = (da * by - db * ay) / det;
    gy[k] = (db * ax - da * bx) / det;
  }
  for (int y = 0; y < dc.Height(); ++y) {
    const std::uint32_t* covered = coverage.Pixels() + y * (coverage.StrideBytes() / 4);
    std::uint32_t* row = dc.Pixels() + y * (dc.StrideBytes() / 4);
    const double ry = y - y0;
    for (int x = 0; x < dc.Width(); ++x) {
      if (covered[x] == 0) {
        continue;
      }
      const double rx = x - x0;
      std::uint32_t px = 0;
      for (int k = 0; k < 3; ++k) {
        const double c = std::clamp(c0[k] + gx[k] * rx + gy[k] * ry + 1e-6, 0.0, 65535.0);
        px = (px << 8) | (static_cast<std::uint32_t>(c) >> 8);
      }
      row[x] = px;
    }
  }
}

// How far apart the two surfaces are: the first differing pixel, or -1.
long long FirstDifference(const RasterDeviceContext& a, const RasterDeviceContext& b) {
  for (int y = 0; y < a.Height(); ++y) {
    const std::uint32_t* ra = a.Pixels() + y * (a.StrideBytes() / 4);
    const std::uint32_t* rb = b.Pixels() + y * (b.StrideBytes() / 4);
    for (int x = 0; x < a.Width(); ++x) {
      if (ra[x] != rb[x]) {
        return static_cast<long long>(y) * a.Width() + x;
      }
    }
  }
  return -1;
}

enum class Clip { None, Ellipse, Polygon };

void ApplyClip(RasterDeviceContext& dc, Clip clip) {
  if (clip == Clip::Ellipse) {
    dc.ClipToEllipse(RECT{-40, -10, 500, 60});
  } else if (clip == Clip::Polygon) {
    const POINT star[] = {{0, 0}, {690, 20}, {10, 39}, {300, -5}, {400, 45}};
    dc.ClipToPolygon(star, 5);
  }
}

// Shades the triangles through the device context into `dc` and through the
// reference, one by one, into `expected`, both under the clip.
void ShadeBothWays(RasterDeviceContext& dc, RasterDeviceContext& expected,
                   RasterDeviceContext& coverage, Clip clip, const GradientVertex* v,
                   std::size_t vertexCount, const GradientTriangle* triangles,
                   std::size_t triangleCount) {
  ApplyClip(dc, clip);
  ASSERT_TRUE(dc.GradientFill(v, vertexCount, triangles, triangleCount));
  dc.RemoveClip();
  for (std::size_t i = 0; i < triangleCount; ++i) {
    const GradientTriangle& t = triangles[i];
    coverage.Fill(RGB(0, 0, 0));
    ApplyClip(coverage, clip);
    coverage.SelectNullPen();
    coverage.SelectSolidBrush(RGB(255, 255, 255));
    const POINT corners[] = {{v[t.v0].x, v[t.v0].y}, {v[t.v1].x, v[t.v1].y},
                             {v[t.v2].x, v[t.v2].y}};
    coverage.Polygon(corners, 3);
    coverage.RemoveClip();
    ReferenceGouraud(expected, coverage, &v[t.v0], &v[t.v1], &v[t.v2]);
  }
}

// Triangles of every kind the pictures and hostile input can give: small and
// slivers, huge ones reaching far past the surface, axis-aligned ones whose
// planes pass exactly through byte boundaries at pixels, nearly flat shades,
// colours at the ends of the range, and corners in one line.
GradientVertex RandomVertex(std::mt19937& rng, int kind, int w, int h) {
  auto uniform = [&rng](long long lo, long long hi) {
    return lo + static_cast<long long>(rng() % static_cast<std::uint64_t>(hi - lo + 1));
  };
  GradientVertex v{};
  switch (kind) {
    case 0:  // around the surface
      v.x = static_cast<int>(uniform(-60, w + 60));
      v.y = static_cast<int>(uniform(-20, h + 20));
      break;
    case 1:  // anywhere in the coordinate range
      v.x = static_cast<int>(uniform(-kMaxDeviceCoord, kMaxDeviceCoord));
      v.y = static_cast<int>(uniform(-kMaxDeviceCoord, kMaxDeviceCoord));
      break;
    case 3:  // a few thousand pixels around: twice the area runs into the millions
      v.x = static_cast<int>(uniform(-2000, w + 2000));
      v.y = static_cast<int>(uniform(-1500, h + 1500));
      break;
    default:  // on a coarse lattice
      v.x = static_cast<int>(uniform(-4, 8) * 100);
      v.y = static_cast<int>(uniform(-2, 4) * 16);
      break;
  }
  auto channel = [&]() -> std::uint16_t {
    switch (uniform(0, 4)) {
      case 0:
        return static_cast<std::uint16_t>(uniform(0, 65535));
      case 1:
        return static_cast<std::uint16_t>(uniform(0, 1) * 0xFF00);
      case 2:
        return 0xFFFF;
      default:
        return static_cast<std::uint16_t>(uniform(0, 255) << 8);
    }
  };
  v.red = channel();
  v.green = channel();
  v.blue = channel();
  return v;
}

// Shades by the loops for any processor while it lives.
struct PlainShading {
  explicit PlainShading(bool plain) { RasterDeviceContextTestHooks::UsePlainKernels(plain); }
  ~PlainShading() { RasterDeviceContextTestHooks::UsePlainKernels(false); }
};

// Five hundred rounds of random triangles of the kinds firstKind to
// firstKind + kinds - 1, shaded by the plain loops when `plain`.
void ShadeRandomTriangles(std::uint32_t seed, int kinds, int firstKind, bool plain) {
  constexpr int kW = 700;
  constexpr int kH = 40;
  const PlainShading shading(plain);
  std::mt19937 rng(seed);
  auto dc = RasterDeviceContext::Create(kW, kH, RGB(9, 9, 9));
  auto expected = RasterDeviceContext::Create(kW, kH, RGB(9, 9, 9));
  auto coverage = RasterDeviceContext::Create(kW, kH);
  ASSERT_TRUE(dc && expected && coverage);
  for (int round = 0; round < 500; ++round) {
    const int kind = firstKind + static_cast<int>(rng() % static_cast<unsigned>(kinds));
    const Clip clip = static_cast<Clip>(rng() % 3);
    GradientVertex v[4];
    for (GradientVertex& corner : v) {
      corner = RandomVertex(rng, kind, kW, kH);
    }
    switch (rng() % 6) {
      case 0:  // a sliver: the third corner next to the first
        v[2].x = v[0].x + static_cast<int>(rng() % 3);
        v[2].y = v[0].y + 1;
        break;
      case 1:  // nearly flat: every channel within a few steps of the first
        for (int k = 1; k < 4; ++k) {
          v[k].red = static_cast<std::uint16_t>(std::min<int>(v[0].red + rng() % 700, 65535));
          v[k].green = v[0].green;
          v[k].blue = static_cast<std::uint16_t>(std::max<int>(v[0].blue - rng() % 300, 0));
        }
        break;
      case 2: {  // corners in one line
        const long long x = 2LL * v[1].x - v[0].x;
        const long long y = 2LL * v[1].y - v[0].y;
        if (IsDeviceCoordInRange(x) && IsDeviceCoordInRange(y)) {
          v[2].x = static_cast<int>(x);
          v[2].y = static_cast<int>(y);
        }
        break;
      }
      default:
        break;
    }
    // Two triangles sharing an edge, in one call: the later one wins.
    const GradientTriangle mesh[] = {{0, 1, 2}, {1, 2, 3}};
    ASSERT_NO_FATAL_FAILURE(ShadeBothWays(*dc, *expected, *coverage, clip, v, 4, mesh, 2));
    const long long diff = FirstDifference(*dc, *expected);
    ASSERT_EQ(diff, -1) << "round " << round << " kind " << kind << " at x " << diff % kW
                        << " y " << diff / kW;
  }
}

TEST(RasterExactness, GouraudTrianglesMatchThePerPixelPlanes) {
  ASSERT_NO_FATAL_FAILURE(ShadeRandomTriangles(1789u, 3, 0, false));
  // Triangles a few thousand pixels across, whose planes in whole numbers
  // have the millionth's nudge above a unit (and meet it at multiples of a
  // million), and past the sizes shaded in whole numbers.
  ASSERT_NO_FATAL_FAILURE(ShadeRandomTriangles(1790u, 1, 3, false));
  ASSERT_NO_FATAL_FAILURE(ShadeRandomTriangles(1791u, 4, 0, true));
}

// Fans as the pictures shade discs: a centre colour running out to one rim
// colour, whole bytes at every corner, so the planes meet byte boundaries
// exactly at many pixels; radii from a few pixels to past the surface, so
// spans run from one pixel to several chunks, under every clip.
void ShadeRandomFans(std::uint32_t seed, unsigned maxRadius, bool plain) {
  constexpr int kW = 420;
  constexpr int kH = 150;
  constexpr int kSlices = 6;
  const PlainShading shading(plain);
  std::mt19937 rng(seed);
  auto dc = RasterDeviceContext::Create(kW, kH, RGB(9, 9, 9));
  auto expected = RasterDeviceContext::Create(kW, kH, RGB(9, 9, 9));
  auto coverage = RasterDeviceContext::Create(kW, kH);
  ASSERT_TRUE(dc && expected && coverage);
  for (int round = 0; round < 40; ++round) {
    const Clip clip = static_cast<Clip>(rng() % 3);
    const int cx = static_cast<int>(rng() % kW);
    const int cy = static_cast<int>(rng() % kH);
    const double radius = 2.0 + static_cast<double>(rng() % maxRadius);
    auto byte = [&rng]() { return static_cast<std::uint16_t>((rng() % 256u) << 8); };
    auto colour = [&byte](GradientVertex& c) {
      c.red = byte();
      c.green = byte();
      c.blue = byte();
    };
    GradientVertex v[kSlices + 1];
    v[kSlices].x = cx;
    v[kSlices].y = cy;
    colour(v[kSlices]);
    GradientVertex rim;
    colour(rim);
    for (int k = 0; k < kSlices; ++k) {
      const double theta = k * 2.0 * 3.141592653589793 / kSlices + round;
      v[k] = rim;
      v[k].x = cx + static_cast<int>(radius * std::cos(theta));
      v[k].y = cy + static_cast<int>(radius * std::sin(theta));
    }
    GradientTriangle fan[kSlices];
    for (int k = 0; k < kSlices; ++k) {
      fan[k] = GradientTriangle{kSlices, static_cast<std::uint32_t>(k),
                                static_cast<std::uint32_t>((k + 1) % kSlices)};
    }
    ASSERT_NO_FATAL_FAILURE(
        ShadeBothWays(*dc, *expected, *coverage, clip, v, kSlices + 1, fan, kSlices));
    const long long diff = FirstDifference(*dc, *expected);
    ASSERT_EQ(diff, -1) << "round " << round << " at x " << diff % kW << " y " << diff / kW;
  }
}

TEST(RasterExactness, GouraudFansMatchThePerPixelPlanes) {
  ASSERT_NO_FATAL_FAILURE(ShadeRandomFans(2417u, 600, false));
  // Slices of several million in twice their area, where planes just below
  // a byte boundary still get the byte above from the millionth's nudge.
  ASSERT_NO_FATAL_FAILURE(ShadeRandomFans(2418u, 3600, false));
  ASSERT_NO_FATAL_FAILURE(ShadeRandomFans(2419u, 3600, true));
}

// Small fans, as the pictures shade their many small discs: a few pixels
// across, whole bytes at every corner (so that the planes meet byte
// boundaries exactly), odd and even spans of one to a dozen pixels, some
// under a clip. Shaded by the vector loops and by the plain ones: the same
// bytes.
TEST(RasterExactness, SmallGouraudSlicesShadeAsThePlainLoops) {
  constexpr int kW = 160;
  constexpr int kH = 120;
  std::mt19937 rng(6011u);
  auto wide = RasterDeviceContext::Create(kW, kH, RGB(9, 9, 9));
  auto plain = RasterDeviceContext::Create(kW, kH, RGB(9, 9, 9));
  ASSERT_TRUE(wide && plain);
  for (int round = 0; round < 2000; ++round) {
    const int cx = static_cast<int>(rng() % kW);
    const int cy = static_cast<int>(rng() % kH);
    const double radius = 2.0 + static_cast<double>(rng() % 10);
    const int slices = 5 + static_cast<int>(rng() % 36);
    auto byte = [&rng]() { return static_cast<std::uint16_t>((rng() % 256u) << 8); };
    GradientVertex v[41];
    GradientTriangle fan[40];
    GradientVertex rim;
    rim.red = byte();
    rim.green = byte();
    rim.blue = byte();
    for (int k = 0; k < slices; ++k) {
      const double theta = k * 2.0 * 3.141592653589793 / slices;
      v[k] = rim;
      v[k].x = cx + static_cast<int>(radius * std::cos(theta));
      v[k].y = cy + static_cast<int>(radius * std::sin(theta));
      fan[k] = GradientTriangle{static_cast<std::uint32_t>(slices), static_cast<std::uint32_t>(k),
                                static_cast<std::uint32_t>((k + 1) % slices)};
    }
    v[slices] = GradientVertex{cx, cy, byte(), byte(), byte(), 0};
    for (RasterDeviceContext* dc : {wide.get(), plain.get()}) {
      const PlainShading shading(dc == plain.get());
      if (round % 4 == 0) {
        const POINT clip[3] = {{cx - 6, cy - 9}, {cx + 9, cy}, {cx - 3, cy + 8}};
        dc->ClipToPolygon(clip, 3);
      }
      const std::size_t n = static_cast<std::size_t>(slices);
      ASSERT_TRUE(dc->GradientFill(v, n + 1, fan, n));
      dc->RemoveClip();
    }
    const long long diff = FirstDifference(*wide, *plain);
    ASSERT_EQ(diff, -1) << "round " << round << " at x " << diff % kW << " y " << diff / kW;
  }
}

// Small gradient triangles (twice their area below 64) of every shape: a few
// pixels across, and slivers along edges tens of thousands of pixels long,
// corners out to +-2^15, lying or standing, whose edges the vector loops set
// up in doubles. Whole and in bands (a band's first row below a corner),
// under clips: the same bytes and the same pixel counts as the plain loops.
TEST(RasterExactness, SmallGradientTrianglesAndSliversShadeAsThePlainLoops) {
  constexpr int kW = 90;
  constexpr int kH = 60;
  constexpr int kReach = 32768;
  std::mt19937 rng(7411u);
  auto uniform = [&rng](int lo, int hi) { return UniformInt(rng, lo, hi); };
  auto wide = RasterDeviceContext::Create(kW, kH, RGB(9, 9, 9));
  auto plain = RasterDeviceContext::Create(kW, kH, RGB(9, 9, 9));
  ASSERT_TRUE(wide && plain);
  int shaded = 0;
  for (int round = 0; round < 4000; ++round) {
    // Offsets of the second and third corners from the first, (l, h) and
    // (l2, h2), with l h2 - l2 h small: a few pixels; along x, then turned
    // to stand; or slanting, long both ways, through the surface or, in
    // its rows, far to the side.
    const int px = round % 8 == 7 ? uniform(-kReach + 20, kReach - 20) : uniform(-4, kW + 4);
    const int py = uniform(-4, kH + 4);
    long long l = 0;
    long long h = 0;
    long long l2 = 0;
    long long h2 = 0;
    const int kind = round % 4;
    if (kind == 0) {
      l = uniform(-6, 6);
      h = uniform(-6, 6);
      l2 = uniform(-6, 6);
      h2 = uniform(-6, 6);
    } else if (kind < 3) {
      l = kind == 1 ? uniform(-2 * kReach + 200, 2 * kReach - 200) : uniform(-300, 300);
      h = uniform(1, 12);
      h2 = uniform(0, static_cast<int>(h));
      l2 = (l * h2 - ((l * h2) % h + h) % h) / h + uniform(-2, 2);
      if (round % 2 == 1) {
        std::swap(l, h);
        std::swap(l2, h2);
      }
    } else {
      // l h2 - l2 h = gcd(l, h) by Euclid's steps, the third corner then
      // moved along the edge to about its middle.
      l = uniform(-2 * kReach + 200, 2 * kReach - 200);
      h = uniform(-2 * kReach + 200, 2 * kReach - 200);
      long long r0 = l;
      long long r1 = h;
      long long s0 = 0;  // r = l t - h s, kept for r0 and r1
      long long s1 = -1;
      long long t0 = 1;
      long long t1 = 0;
      while (r1 != 0) {
        const long long q = r0 / r1;
        std::swap(r0, r1);
        r1 -= q * r0;
        std::swap(s0, s1);
        s1 -= q * s0;
        std::swap(t0, t1);
        t1 -= q * t0;
      }
      // l t0 - h s0 = r0 = +-gcd: (l2, h2) = (s0, t0) gives det = r0.
      const long long g = std::llabs(r0);
      if (g == 0) {
        continue;
      }
      const long long k = std::llabs(l) >= std::llabs(h) ? (l / 2 - s0) / (l / g) : (h / 2 - t0) / (h / g);
      l2 = s0 + k * (l / g);
      h2 = t0 + k * (h / g);
    }
    const long long det = l * h2 - l2 * h;
    if (det == 0 || std::llabs(det) >= 64) {
      continue;
    }
    // The first corner so that the edge to the second passes near (px, py),
    // every corner within the reach.
    const long long ax = std::clamp<long long>(px - l / 2, -kReach, kReach);
    const long long ay = std::clamp<long long>(py - h / 2, -kReach, kReach);
    const long long xs[3] = {ax, ax + l, ax + l2};
    const long long ys[3] = {ay, ay + h, ay + h2};
    bool within = true;
    for (int k = 0; k < 3; ++k) {
      within = within && std::llabs(xs[k]) <= kReach && std::llabs(ys[k]) <= kReach;
    }
    if (!within) {
      continue;
    }
    GradientVertex v[3];
    for (int k = 0; k < 3; ++k) {
      v[k] = RandomVertex(rng, 0, kW, kH);
      v[k].x = static_cast<int>(xs[k]);
      v[k].y = static_cast<int>(ys[k]);
    }
    const GradientTriangle t[] = {{0, 1, 2}};
    const Clip clip = static_cast<Clip>(rng() % 3);
    const int bandRows = round % 4 == 0 ? 7 : kH;
    std::uint64_t filled[2] = {};
    for (RasterDeviceContext* dc : {wide.get(), plain.get()}) {
      const PlainShading shading(dc == plain.get());
      const std::uint64_t before = RasterDeviceContextTestHooks::FilledPixels();
      for (int top = 0; top < kH; top += bandRows) {
        auto band = RasterDeviceContext::CreateBand(*dc, top, std::min(top + bandRows, kH));
        ASSERT_TRUE(band);
        ApplyClip(*band, clip);
        ASSERT_TRUE(band->GradientFill(v, 3, t, 1));
      }
      filled[dc == plain.get()] = RasterDeviceContextTestHooks::FilledPixels() - before;
    }
    shaded += filled[0] != 0 ? 1 : 0;
    const long long diff = FirstDifference(*wide, *plain);
    ASSERT_EQ(diff, -1) << "round " << round << " at x " << diff % kW << " y " << diff / kW << ": (" << v[0].x
                        << ", " << v[0].y << ") (" << v[1].x << ", " << v[1].y << ") (" << v[2].x << ", "
                        << v[2].y << ")";
    ASSERT_EQ(filled[0], filled[1]) << "round " << round;
  }
  // Most rounds reach the surface.
  EXPECT_GT(shaded, 1000);
}

// Red planes 1 / det below a byte boundary at a pixel: the millionth's
// nudge lifts a large triangle's (det = 4494647) to the byte above at
// (30, 20), and leaves a small one's (det = 77, corners close enough to be
// set up in doubles) below at (11, 6).
TEST(RasterExactness, GouraudNudgeLiftsAPlaneJustBelowAByte) {
  struct Case {
    GradientVertex v[3];
    int x, y;
    std::uint32_t red;
  };
  const Case cases[] = {{{{-1500, -700, 30707, 0x4000, 0x8000, 0},
                          {1500, -647, 1077, 0x4000, 0x1200, 0},
                          {-1399, 800, 1526, 0x4000, 0xF000, 0}},
                         30,
                         20,
                         10u},
                        {{{10, 5, 0, 0x4000, 0x8000, 0}, {21, 5, 2808, 0x4000, 0x1200, 0}, {10, 12, 5, 0x4000, 0xF000, 0}},
                         11,
                         6,
                         0u}};
  const GradientTriangle t[] = {{0, 1, 2}};
  for (const Case& c : cases) {
    for (const bool plain : {false, true}) {
      const PlainShading shading(plain);
      auto dc = RasterDeviceContext::Create(64, 32);
      auto expected = RasterDeviceContext::Create(64, 32);
      auto coverage = RasterDeviceContext::Create(64, 32);
      ASSERT_TRUE(dc && expected && coverage);
      ASSERT_NO_FATAL_FAILURE(ShadeBothWays(*dc, *expected, *coverage, Clip::None, c.v, 3, t, 1));
      EXPECT_EQ(dc->Pixels()[c.y * 64 + c.x] >> 16, c.red) << "plain " << plain;
      EXPECT_EQ(FirstDifference(*dc, *expected), -1) << "plain " << plain;
    }
  }
}

// The pixels of a polygon by the even-odd rule, row by row over all its
// edges: the crossing of each edge with the row's centre line, sorted and
// taken in pairs, each pair's pixel bounds rounded as the rasteriser does.
std::vector<std::uint8_t> ReferencePolygon(const std::vector<POINT>& p, int w, int h) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const double yc = y + 0.5;
    std::vector<double> xs;
    for (std::size_t i = 0; i < p.size(); ++i) {
      POINT a = p[i];
      POINT b = p[(i + 1) % p.size()];
      if (a.y > b.y) {
        std::swap(a, b);
      }
      if (a.y == b.y || !(a.y <= yc && yc < b.y)) {
        continue;
      }
      const double xa = a.x;
      const double ya = a.y;
      xs.push_back(xa + (yc - ya) * (static_cast<double>(b.x) - xa) / (static_cast<double>(b.y) - ya));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      const int x0 = static_cast<int>(std::clamp(std::ceil(xs[k] - 0.5), 0.0, static_cast<double>(w)));
      const int x1 = static_cast<int>(std::clamp(std::ceil(xs[k + 1] - 0.5), 0.0, static_cast<double>(w)));
      std::fill(mask.begin() + y * w + std::min(x0, x1), mask.begin() + y * w + x1, 1);
    }
  }
  return mask;
}

// Which pixels of the surface are not black.
std::vector<std::uint8_t> Painted(const RasterDeviceContext& dc) {
  std::vector<std::uint8_t> mask;
  for (int y = 0; y < dc.Height(); ++y) {
    for (int x = 0; x < dc.Width(); ++x) {
      mask.push_back(dc.GetPixel(x, y) != 0 ? 1 : 0);
    }
  }
  return mask;
}

// Shapes of many corners as gradient brushes paint them: small wavy blobs
// whose corners repeat and run level, inside, across the edges of and far
// outside the surface, some pressed flat against one of its sides (every x
// at most 0 or 1, at least w - 1 or w, and so for y).
std::vector<POINT> RandomBlob(std::mt19937& rng, int w, int h) {
  auto uniform = [&rng](int lo, int hi) { return UniformInt(rng, lo, hi); };
  const int n = uniform(3, 160);
  const double cx = uniform(-w, 2 * w);
  const double cy = uniform(-h, 2 * h);
  const double rx = uniform(1, 40);
  const double ry = uniform(1, 40);
  const int waves = uniform(0, 9);
  std::vector<POINT> p;
  for (int i = 0; i < n; ++i) {
    const double t = i * 2 * 3.14159265358979 / n;
    const double r = 1.0 + 0.3 * std::sin(waves * t);
    p.push_back(POINT{static_cast<int>(cx + rx * r * std::cos(t)), static_cast<int>(cy + ry * r * std::sin(t))});
  }
  const int side = uniform(0, 11);
  const int slack = uniform(0, 1);
  for (POINT& q : p) {
    switch (side) {
      case 0: q.x = std::min(q.x, slack); break;
      case 1: q.x = std::max(q.x, w - slack); break;
      case 2: q.y = std::min(q.y, slack); break;
      case 3: q.y = std::max(q.y, h - slack); break;
      default: break;
    }
  }
  return p;
}

// The box of points [from, to] of a path of n points, the last one taken
// modulo n.
RECT BoxOfPathPoints(const std::vector<POINT>& p, std::size_t from, std::size_t to) {
  RECT b{p[from].x, p[from].y, p[from].x, p[from].y};
  for (std::size_t i = from; i <= to; ++i) {
    const POINT& q = p[i % p.size()];
    b = RECT{std::min(b.left, q.x), std::min(b.top, q.y), std::max(b.right, q.x), std::max(b.bottom, q.y)};
  }
  return b;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(RasterExactness, PolygonsOfManyCornersMatchThePlainScan) {
  // Filled, made a clip, and outlined with a one-pixel pen (whose reference
  // is its segments drawn one by one), on the whole surface and in bands,
  // every other round by the loops for any processor; in bands also with
  // the boxes of the points and of their blocks of sides given, as is an
  // open path of the same points.
  constexpr int kW = 90;
  constexpr int kH = 60;
  std::mt19937 rng(4242u);
  for (int round = 0; round < 600; ++round) {
    const PlainShading plain(round % 2 == 1);
    const std::vector<POINT> blob = RandomBlob(rng, kW, kH);
    const std::size_t n = blob.size();
    const std::vector<std::uint8_t> expected = ReferencePolygon(blob, kW, kH);
    auto lines = RasterDeviceContext::Create(kW, kH);
    auto openLines = RasterDeviceContext::Create(kW, kH);
    ASSERT_TRUE(lines && openLines);
    lines->SelectSolidPen(RGB(255, 255, 255), 1);
    openLines->SelectSolidPen(RGB(255, 255, 255), 1);
    for (std::size_t i = 0; i < n; ++i) {
      const POINT& a = blob[i];
      const POINT& b = blob[(i + 1) % n];
      lines->Line(a.x, a.y, b.x, b.y);
      if (i + 1 < n) openLines->Line(a.x, a.y, b.x, b.y);
    }
    const std::vector<std::uint8_t> outline = Painted(*lines);
    const std::vector<std::uint8_t> openOutline = Painted(*openLines);
    // Block k of a path holds sides k * kCornerBlock on, ends included.
    std::vector<RECT> blocks[2];
    KnownPoints known[2];
    for (const bool closed : {false, true}) {
      const std::size_t sides = closed ? n : n - 1;
      std::vector<RECT>& b = blocks[closed];
      b.resize(PointBlockCount(n, closed));
      ASSERT_EQ(b.size(), (sides + kCornerBlock - 1) / kCornerBlock);
      known[closed] = KnownPoints{PointBlockBoxes(blob.data(), n, closed, b.data()), b.data()};
      ASSERT_TRUE(SameRect(known[closed].box, BoundsOfPoints(blob.data(), n))) << "round " << round;
      for (std::size_t k = 0; k < b.size(); ++k) {
        const std::size_t last = std::min(sides, (k + 1) * kCornerBlock);
        ASSERT_TRUE(SameRect(b[k], BoxOfPathPoints(blob, k * kCornerBlock, last)))
            << "round " << round << ", block " << k << (closed ? " closed" : " open");
      }
    }
    for (const int bandRows : {kH, 7}) {
      for (const bool given : {false, true}) {
        auto filled = RasterDeviceContext::Create(kW, kH);
        auto clipped = RasterDeviceContext::Create(kW, kH);
        auto outlined = RasterDeviceContext::Create(kW, kH);
        auto open = RasterDeviceContext::Create(kW, kH);
        ASSERT_TRUE(filled && clipped && outlined && open);
        for (int top = 0; top < kH; top += bandRows) {
          const int bottom = std::min(top + bandRows, kH);
          auto fill = RasterDeviceContext::CreateBand(*filled, top, bottom);
          auto clip = RasterDeviceContext::CreateBand(*clipped, top, bottom);
          auto pen = RasterDeviceContext::CreateBand(*outlined, top, bottom);
          auto path = RasterDeviceContext::CreateBand(*open, top, bottom);
          ASSERT_TRUE(fill && clip && pen && path);
          fill->SelectNullPen();
          fill->SelectSolidBrush(RGB(255, 255, 255));
          pen->SelectHollowBrush();
          pen->SelectSolidPen(RGB(255, 255, 255), 1);
          path->SelectSolidPen(RGB(255, 255, 255), 1);
          if (given) {
            fill->Polygon(blob.data(), n, known[1]);
            clip->ClipToPolygon(blob.data(), n, known[1]);
            pen->Polygon(blob.data(), n, known[1]);
            path->Polyline(blob.data(), n, known[0]);
          } else {
            fill->Polygon(blob.data(), n);
            clip->ClipToPolygon(blob.data(), n);
            pen->Polygon(blob.data(), n);
            path->Polyline(blob.data(), n);
          }
          clip->FillSolidRect(RECT{0, 0, kW, kH}, RGB(255, 255, 255));
        }
        const std::string at =
            "round " + std::to_string(round) + ", bands of " + std::to_string(bandRows) + (given ? ", boxes given" : "");
        ASSERT_TRUE(Painted(*filled) == expected) << "fill, " << at;
        ASSERT_TRUE(Painted(*clipped) == expected) << "clip, " << at;
        ASSERT_TRUE(Painted(*outlined) == outline) << "outline, " << at;
        ASSERT_TRUE(Painted(*open) == openOutline) << "open path, " << at;
      }
    }
  }
}

// A run [x0, x1) of row y, as a scan hands it on.
struct ScanRun {
  int y, x0, x1;
  bool operator==(const ScanRun&) const = default;
};

// The scan fills and clips of many corners used before the crossings were
// put into their rows' places: every edge crossing the rows [top, bottom),
// in the order of its first row, an active list walked row by row, each
// row's crossings sorted and taken in pairs. Kept to hold the scan against.
std::vector<ScanRun> ActiveEdgeScan(const std::vector<POINT>& p, int w, int top, int bottom) {
  struct Edge {
    double xa, ya, xb, yb;
    int first, last;
  };
  std::vector<Edge> edges;
  for (std::size_t i = 0; i < p.size(); ++i) {
    POINT a = p[i];
    POINT b = p[(i + 1) % p.size()];
    if (a.y > b.y) std::swap(a, b);
    const int first = std::max(a.y, top);
    const int last = std::min(b.y - 1, bottom - 1);
    if (a.y != b.y && first <= last) edges.push_back(Edge{double(a.x), double(a.y), double(b.x), double(b.y), first, last});
  }
  std::stable_sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.first < b.first; });
  std::vector<ScanRun> runs;
  std::vector<const Edge*> active;
  std::size_t next = 0;
  for (int y = edges.empty() ? bottom : edges[0].first; y < bottom; ++y) {
    while (next < edges.size() && edges[next].first <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->last < y; });
    std::vector<double> xs;
    const double yc = y + 0.5;
    for (const Edge* e : active) xs.push_back(e->xa + (yc - e->ya) * (e->xb - e->xa) / (e->yb - e->ya));
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      const double a = std::clamp(std::ceil(xs[k] - 0.5), 0.0, double(w));
      const double b = std::clamp(std::ceil(xs[k + 1] - 0.5), 0.0, double(w));
      if (a < b) runs.push_back(ScanRun{y, int(a), int(b)});
    }
  }
  return runs;
}

// Shapes of more corners than a few, of the kind given: 0 wavy blobs
// (inside, across the sides, far outside; none when the blob drawn has four
// corners or fewer), 1 tangles of corners crossing each other (rows of two,
// four and many crossings, crossings sharing a pixel bound, so runs that
// touch or vanish), 2 tangles with corners far out to the sides and above
// and below.
std::vector<POINT> RandomScanShape(std::mt19937& rng, int kind, int w, int h) {
  auto uniform = [&rng](int lo, int hi) { return UniformInt(rng, lo, hi); };
  std::vector<POINT> shape;
  if (kind == 0) {
    shape = RandomBlob(rng, w, h);
    if (shape.size() < 5) shape.clear();
    return shape;
  }
  const int n = uniform(5, 70);
  const int spread = uniform(0, 1) != 0 ? 6 : 40;
  const int cx = uniform(-10, w + 10);
  const int cy = uniform(-10, h + 10);
  for (int i = 0; i < n; ++i) {
    POINT q{cx + uniform(-spread, spread), cy + uniform(-spread, spread)};
    if (kind == 2 && uniform(0, 7) == 0) {
      q = POINT{uniform(0, 1) != 0 ? uniform(-(1 << 29), 1 << 29) : q.x,
                uniform(0, 1) != 0 ? uniform(-(1 << 29), 1 << 29) : q.y};
    }
    shape.push_back(q);
  }
  return shape;
}

TEST(RasterExactness, WholePixelPolygonScansHandOnTheRunsOfTheActiveEdgeScan) {
  // The shapes above, over the whole surface, and over a band (one inside
  // the polygon's rows, across its top or bottom, or past it), with and
  // without the blocks' boxes.
  constexpr int kW = 90;
  constexpr int kH = 60;
  std::mt19937 rng(5353u);
  auto uniform = [&rng](int lo, int hi) { return UniformInt(rng, lo, hi); };
  for (int round = 0; round < 3000; ++round) {
    const std::vector<POINT> shape = RandomScanShape(rng, round % 3, kW, kH);
    if (shape.empty()) continue;
    const int n = static_cast<int>(shape.size());
    std::vector<RECT> blocks(PointBlockCount(shape.size(), true));
    PointBlockBoxes(shape.data(), shape.size(), true, blocks.data());
    int top = 0;
    int bottom = kH;
    if (round % 4 != 0) {
      top = uniform(0, kH - 1);
      bottom = uniform(top + 1, kH);
    }
    const std::vector<ScanRun> expected = ActiveEdgeScan(shape, kW, top, bottom);
    for (const bool given : {false, true}) {
      // By the loops for the wider vectors and by those for any processor.
      const PlainShading plain(given == (round % 2 == 0));
      std::vector<ScanRun> runs;
      RasterScan::WholePolygon(shape.data(), shape.size(), kW, kH, top, bottom, given ? blocks.data() : nullptr,
                               [&runs](int y, int x0, int x1) { runs.push_back(ScanRun{y, x0, x1}); });
      ASSERT_TRUE(runs == expected) << "round " << round << ", " << n << " corners, rows " << top << " to " << bottom
                                    << (given ? ", blocks given" : "") << (given == (round % 2 == 0) ? ", plain" : "");
    }
  }
}

TEST(RasterExactness, ClipRegionsOfManyCornersHoldTheRunsOfTheActiveEdgeScan) {
  // A clip to the shapes above, scanned or taken from the fill of the same
  // points just before, in a band of a surface: under it a fill of the
  // whole band sets exactly the runs of the active-edge scan (and the fill
  // before it no other pixel), and later calls are cut to the rows and
  // columns of those runs, as the context tells when asked ahead.
  constexpr int kW = 90;
  constexpr int kH = 60;
  constexpr COLORREF kFilled = RGB(255, 0, 0);
  constexpr COLORREF kInside = RGB(255, 255, 255);
  std::mt19937 rng(6161u);
  for (int round = 0; round < 1500; ++round) {
    std::vector<POINT> shape = RandomScanShape(rng, round % 3, kW, kH);
    if (shape.empty()) continue;
    if (round % 5 == 2) {
      // Edges one row high to and between the farthest columns, whose ends'
      // sum does not fit in 32 bits.
      for (std::size_t i = 1; i < shape.size(); i += 3) {
        shape[i] = POINT{i % 2 == 0 ? kMaxDeviceCoord : -kMaxDeviceCoord, shape[i - 1].y + 1};
        if (i + 1 < shape.size()) shape[i + 1] = POINT{shape[i].x, shape[i].y + 1};
      }
    }
    int top = 0;
    int bottom = kH;
    if (round % 4 != 0) {
      top = UniformInt(rng, 0, kH - 1);
      bottom = UniformInt(rng, top + 1, kH);
    }
    const std::vector<ScanRun> runs = ActiveEdgeScan(shape, kW, top, bottom);
    std::vector<std::uint8_t> inside(static_cast<std::size_t>(kW) * kH);
    RECT reach{kW, kH, 0, 0};
    for (const ScanRun& r : runs) {
      std::fill(inside.begin() + r.y * kW + r.x0, inside.begin() + r.y * kW + r.x1, 1);
      reach = RECT{std::min<int>(reach.left, r.x0), std::min<int>(reach.top, r.y), std::max<int>(reach.right, r.x1),
                   std::max<int>(reach.bottom, r.y + 1)};
    }
    const PlainShading plain(round % 2 == 1);
    for (const bool filledFirst : {false, true}) {
      const std::string at = "round " + std::to_string(round) + ", rows " + std::to_string(top) + " to " +
                             std::to_string(bottom) + (filledFirst ? ", filled first" : ", scanned");
      auto surface = RasterDeviceContext::Create(kW, kH);
      ASSERT_TRUE(surface);
      auto band = RasterDeviceContext::CreateBand(*surface, top, bottom);
      ASSERT_TRUE(band);
      band->SelectNullPen();
      band->SelectSolidBrush(kFilled);
      const std::uint64_t scans = RasterDeviceContextTestHooks::ClipScans();
      if (filledFirst) band->Polygon(shape.data(), shape.size());
      band->ClipToPolygon(shape.data(), shape.size());
      ASSERT_EQ(RasterDeviceContextTestHooks::ClipScans() - scans, filledFirst ? 0u : 1u) << at;
      band->FillSolidRect(RECT{0, 0, kW, kH}, kInside);
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          const bool in = inside[static_cast<std::size_t>(y) * kW + x] != 0;
          ASSERT_EQ(surface->GetPixel(x, y), in ? kInside : 0u) << at << ", pixel " << x << ", " << y;
          const bool reached = x >= reach.left && x < reach.right && y >= reach.top && y < reach.bottom;
          const DeviceBounds point{double(x), double(y), double(x), double(y)};
          ASSERT_EQ(band->LeavesUntouched(DeviceCall::Gradient, point, DcPen{}), !reached)
              << at << ", asked at " << x << ", " << y;
        }
      }
    }
  }
}

TEST(RasterExactness, GradientTrianglesCoverThePixelsOfThePlainScan) {
  // Single-colour triangles: small ones on a fine lattice (crossings land
  // on half pixels), slivers, long ones across the surface, and ones
  // reaching past +-2^15, whole and in bands.
  constexpr int kW = 80;
  constexpr int kH = 50;
  std::mt19937 rng(977u);
  auto uniform = [&rng](int lo, int hi) { return UniformInt(rng, lo, hi); };
  for (int round = 0; round < 3000; ++round) {
    GradientVertex v[3];
    const int kind = uniform(0, 3);
    for (GradientVertex& c : v) {
      switch (kind) {
        case 0:
          c.x = uniform(-3, 20) * 4 + uniform(-1, 1);
          c.y = uniform(-3, 14) * 4 + uniform(-1, 1);
          break;
        case 1:
          c.x = uniform(-2 * kW, 3 * kW);
          c.y = uniform(-kH, 2 * kH);
          break;
        case 2:
          c.x = uniform(-40000, 40000);
          c.y = uniform(-40000, 40000);
          break;
        default:
          c.x = uniform(-32768, 32768);
          c.y = uniform(-32768, 32768);
          break;
      }
      c.red = c.green = c.blue = 0xFF00;
    }
    if (round % 5 == 0) {  // a sliver
      v[2].x = v[0].x + uniform(-2, 2);
      v[2].y = v[0].y + uniform(-1, 1);
    }
    const std::vector<POINT> corners = {{v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y}};
    if (static_cast<long long>(corners[1].x - corners[0].x) * (corners[2].y - corners[0].y) ==
        static_cast<long long>(corners[2].x - corners[0].x) * (corners[1].y - corners[0].y)) {
      continue;  // in one line: no pixels either way
    }
    const std::vector<std::uint8_t> expected = ReferencePolygon(corners, kW, kH);
    const GradientTriangle t[] = {{0, 1, 2}};
    for (const int bandRows : {kH, 6}) {
      auto dc = RasterDeviceContext::Create(kW, kH);
      ASSERT_TRUE(dc);
      for (int top = 0; top < kH; top += bandRows) {
        auto band = RasterDeviceContext::CreateBand(*dc, top, std::min(top + bandRows, kH));
        ASSERT_TRUE(band);
        ASSERT_TRUE(band->GradientFill(v, 3, t, 1));
      }
      ASSERT_TRUE(Painted(*dc) == expected)
          << "round " << round << " kind " << kind << ", bands of " << bandRows << ": (" << v[0].x << ", "
          << v[0].y << ") (" << v[1].x << ", " << v[1].y << ") (" << v[2].x << ", " << v[2].y << ")";
    }
  }
}

// The pixels of a one-pixel line without its last one: n = max(|dx|, |dy|)
// steps along the major axis, the minor coordinate of step i being
// floor((2 i dMinor + n) / 2n) past the start (halves rounded up).
std::vector<std::uint8_t> ReferenceThinLine(POINT a, POINT b, int w, int h) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h);
  const long long dx = b.x - a.x;
  const long long dy = b.y - a.y;
  const long long n = std::max(std::llabs(dx), std::llabs(dy));
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  auto floorDiv = [](long long p, long long q) { return p / q - ((p % q != 0 && p < 0) ? 1 : 0); };
  // Only the steps whose major coordinate lies on the surface, so that a
  // line from far away costs no more than one across the surface.
  const long long m0 = xMajor ? a.x : a.y;
  const long long limit = xMajor ? w : h;
  const bool up = (xMajor ? dx : dy) > 0;
  const long long first = std::max(0LL, up ? -m0 : m0 - (limit - 1));
  const long long last = std::min(n - 1, up ? limit - 1 - m0 : m0);
  for (long long i = first; i <= last; ++i) {
    const long long major = (xMajor ? a.x : a.y) + ((xMajor ? dx : dy) > 0 ? i : -i);
    const long long minor = (xMajor ? a.y : a.x) + floorDiv(2 * i * (xMajor ? dy : dx) + n, 2 * n);
    const long long x = xMajor ? major : minor;
    const long long y = xMajor ? minor : major;
    if (x >= 0 && x < w && y >= 0 && y < h) {
      mask[static_cast<std::size_t>(y * w + x)] = 1;
    }
  }
  return mask;
}

// The pixels a one-pixel line from a to b sets on a w x h surface drawn
// in bands of bandRows rows (nothing when a context cannot be had, which
// no line's pixels equal).
std::vector<std::uint8_t> LineDrawnInBands(POINT a, POINT b, int w, int h, int bandRows) {
  auto dc = RasterDeviceContext::Create(w, h);
  if (!dc) return {};
  for (int top = 0; top < h; top += bandRows) {
    auto band = RasterDeviceContext::CreateBand(*dc, top, std::min(top + bandRows, h));
    if (!band) return {};
    band->SelectSolidPen(RGB(255, 255, 255), 1);
    band->Line(a.x, a.y, b.x, b.y);
  }
  return Painted(*dc);
}

TEST(RasterExactness, OnePixelLinesFromFarAwayMatchThePlainRuleInThinBands) {
  // Lines whose ends lie far outside, up to the largest coordinates, through
  // a small surface drawn in bands of 1, 2 and 5 rows: the part of each line
  // in a band is found from the line's own start, however many steps away.
  constexpr int kW = 40;
  constexpr int kH = 30;
  constexpr int kFar = (1 << 29) - 1;
  std::vector<std::pair<POINT, POINT>> lines = {
      {{-kFar, 5}, {kFar, 24}},       {{kFar, 29}, {-kFar, 0}},        {{3, -kFar}, {36, kFar}},
      {{-500000000, 5}, {500000000, 30}}, {{-300000, -100}, {300000, 140}}, {{-kFar, -kFar}, {kFar, kFar}},
      {{20, 15 - (1 << 28)}, {21, 15 + (1 << 28)}}};
  std::mt19937 rng(2929u);
  for (int round = 0; round < 300; ++round) {
    // Through a point of the surface, from a point up to kFar away.
    const int reach = 1 << UniformInt(rng, 3, 29);
    const POINT through{UniformInt(rng, 0, kW - 1), UniformInt(rng, 0, kH - 1)};
    const POINT a{std::clamp(through.x + UniformInt(rng, -reach, reach), -kFar, kFar),
                  std::clamp(through.y + UniformInt(rng, -reach, reach), -kFar, kFar)};
    const POINT b{std::clamp(2 * through.x - a.x, -kFar, kFar), std::clamp(2 * through.y - a.y, -kFar, kFar)};
    lines.push_back({a, b});
  }
  for (const auto& [a, b] : lines) {
    const std::vector<std::uint8_t> expected = ReferenceThinLine(a, b, kW, kH);
    for (const int bandRows : {kH, 5, 2, 1}) {
      ASSERT_TRUE(LineDrawnInBands(a, b, kW, kH, bandRows) == expected)
          << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << "), bands of " << bandRows;
    }
  }
}

TEST(RasterExactness, OnePixelLinesMatchThePlainRule) {
  // Mostly the short segments of small outlines, some longer, some reaching
  // far outside; whole and in bands.
  constexpr int kW = 24;
  constexpr int kH = 20;
  std::mt19937 rng(6151u);
  auto uniform = [&rng](int lo, int hi) { return UniformInt(rng, lo, hi); };
  for (int round = 0; round < 4000; ++round) {
    const POINT a{uniform(-3, kW + 2), uniform(-3, kH + 2)};
    const int reach = round % 4 == 0 ? 40 : round % 4 == 1 ? 6 : 2;
    const POINT b{a.x + uniform(-reach, reach), a.y + uniform(-reach, reach)};
    const std::vector<std::uint8_t> expected = ReferenceThinLine(a, b, kW, kH);
    for (const int bandRows : {kH, 3}) {
      ASSERT_TRUE(LineDrawnInBands(a, b, kW, kH, bandRows) == expected)
          << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << "), bands of " << bandRows;
    }
  }
}

TEST(RasterExactness, OutlinesOfManyCornersSetThePixelsOfTheirSegmentsOneByOne) {
  // Paths of hundreds of corners, mostly moves of at most two pixels either
  // way (repeated points among them), some longer, some far outside, closed
  // and open, on the whole surface and in bands, with the boxes of the
  // blocks of sides given or not, with and without a clip region: the
  // pixels are those of the plain rule for each segment in turn, and the
  // pixels written (a pixel of two segments counts twice) add up to theirs.
  constexpr int kW = 40;
  constexpr int kH = 36;
  std::mt19937 rng(5309u);
  auto uniform = [&rng](int lo, int hi) { return UniformInt(rng, lo, hi); };
  const RECT clipBox{5, 3, 33, 31};
  auto clipMask = RasterDeviceContext::Create(kW, kH);
  ASSERT_TRUE(clipMask);
  clipMask->ClipToEllipse(clipBox);
  clipMask->FillSolidRect(RECT{0, 0, kW, kH}, RGB(255, 255, 255));
  const std::vector<std::uint8_t> visible = Painted(*clipMask);
  for (int round = 0; round < 300; ++round) {
    const bool closed = round % 2 == 0;
    const bool clipped = round % 3 == 0;
    const int n = uniform(2, 400);
    std::vector<POINT> path{POINT{uniform(-4, kW + 3), uniform(-4, kH + 3)}};
    while (path.size() < static_cast<std::size_t>(n)) {
      const int kind = uniform(0, 99);
      const int reach = kind < 85 ? 2 : kind < 97 ? 9 : 60;
      POINT q{path.back().x + uniform(-reach, reach), path.back().y + uniform(-reach, reach)};
      if (q.x < -70 || q.x > kW + 70 || q.y < -70 || q.y > kH + 70) q = POINT{uniform(0, kW - 1), uniform(0, kH - 1)};
      path.push_back(q);
    }
    std::vector<std::uint8_t> expected(static_cast<std::size_t>(kW) * kH);
    std::uint64_t expectedCount = 0;
    for (std::size_t i = 0; i < (closed ? path.size() : path.size() - 1); ++i) {
      const std::vector<std::uint8_t> line = ReferenceThinLine(path[i], path[(i + 1) % path.size()], kW, kH);
      for (std::size_t k = 0; k < line.size(); ++k) {
        const bool set = line[k] != 0 && (!clipped || visible[k] != 0);
        expected[k] |= set ? 1 : 0;
        expectedCount += set ? 1 : 0;
      }
    }
    std::vector<RECT> blocks(PointBlockCount(path.size(), closed));
    const KnownPoints known{PointBlockBoxes(path.data(), path.size(), closed, blocks.data()), blocks.data()};
    // Bands of 5, 2 and 1 rows: every segment's pixels fall on both sides
    // of some band's edge, at every offset from its start.
    for (const int bandRows : {kH, 5, 2, 1}) {
      for (const bool given : {false, true}) {
        const std::uint64_t before = RasterDeviceContextTestHooks::FilledPixels();
        auto dc = RasterDeviceContext::Create(kW, kH);
        ASSERT_TRUE(dc);
        for (int top = 0; top < kH; top += bandRows) {
          auto band = RasterDeviceContext::CreateBand(*dc, top, std::min(top + bandRows, kH));
          ASSERT_TRUE(band);
          band->SelectSolidPen(RGB(255, 255, 255), 1);
          band->SelectHollowBrush();
          if (clipped) band->ClipToEllipse(clipBox);
          if (closed) {
            given ? band->Polygon(path.data(), path.size(), known) : band->Polygon(path.data(), path.size());
          } else {
            given ? band->Polyline(path.data(), path.size(), known) : band->Polyline(path.data(), path.size());
          }
        }
        const std::vector<std::uint8_t> painted = Painted(*dc);
        dc.reset();
        const std::string at = "round " + std::to_string(round) + ", bands of " + std::to_string(bandRows) +
                               (given ? ", blocks given" : "");
        ASSERT_TRUE(painted == expected) << at;
        ASSERT_EQ(RasterDeviceContextTestHooks::FilledPixels() - before, expectedCount) << at;
      }
    }
  }
}

// A wide stroke shape by shape: one rectangle per segment and one disc per
// vertex (ends always, joins unless they turn too little to add a hundredth
// of a pixel), each painted on its own.
void ReferenceWideStroke(const std::vector<RasterScan::Point>& path, bool closed, double radius,
                         int w, int h, const RasterScan::SpanSink& out) {
  std::vector<RasterScan::Point> pts;
  for (const RasterScan::Point& p : path) {
    if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y) {
      pts.push_back(p);
    }
  }
  if (closed && pts.size() > 1 && pts.front().x == pts.back().x &&
      pts.front().y == pts.back().y) {
    pts.pop_back();
  }
  const std::size_t n = pts.size();
  if (n == 0) {
    return;
  }
  for (const RasterScan::Point& p : pts) {
    const double dx = std::max(std::abs(p.x), std::abs(p.x - w));
    const double dy = std::max(std::abs(p.y), std::abs(p.y - h));
    if (std::hypot(dx, dy) + 1.0 <= radius) {
      for (int y = 0; y < h; ++y) {
        out(y, 0, w);
      }
      return;
    }
  }
  if (n == 1) {
    RasterScan::Ellipse(pts[0].x, pts[0].y, radius, radius, w, h, out);
    return;
  }
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const RasterScan::Point a = pts[i];
    const RasterScan::Point b = pts[(i + 1) % n];
    const double ex = b.x - a.x;
    const double ey = b.y - a.y;
    const double len = std::hypot(ex, ey);
    const double nx = -ey / len * radius;
    const double ny = ex / len * radius;
    const RasterScan::Point quad[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny},
                                       {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    RasterScan::Polygon(quad, 4, w, h, out);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const bool end = !closed && (i == 0 || i == n - 1);
    if (!end) {
      const RasterScan::Point& prev = pts[(i + n - 1) % n];
      const RasterScan::Point& next = pts[(i + 1) % n];
      const double ax = pts[i].x - prev.x;
      const double ay = pts[i].y - prev.y;
      const double bx = next.x - pts[i].x;
      const double by = next.y - pts[i].y;
      const double cosTurn = (ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by));
      const double gap = radius * (1.0 - std::sqrt(std::max(0.0, (1.0 + cosTurn) / 2.0)));
      if (gap < 0.01) {
        continue;
      }
    }
    RasterScan::Ellipse(pts[i].x, pts[i].y, radius, radius, w, h, out);
  }
}

// Paths of the kinds strokes get: pixel centres (polylines) or points on a
// curve (ellipse outlines), short dense steps, long jumps, repeated points,
// straight runs whose joins add nothing, points far outside the surface.
std::vector<RasterScan::Point> RandomPath(std::mt19937& rng, int w, int h, bool centres) {
  auto uniform = [&rng](int lo, int hi) { return UniformInt(rng, lo, hi); };
  std::vector<RasterScan::Point> path;
  const int n = uniform(1, 40);
  double x = uniform(-30, w + 30);
  double y = uniform(-30, h + 30);
  const bool curve = uniform(0, 1) == 1;
  double heading = uniform(0, 628) / 100.0;
  for (int i = 0; i < n; ++i) {
    if (curve) {
      heading += uniform(-30, 30) / 100.0;
      const double step = uniform(1, 6);
      x += step * std::cos(heading);
      y += step * std::sin(heading);
    } else {
      switch (uniform(0, 5)) {
        case 0:  // a long jump, maybe far outside
          x = uniform(-3000, w + 3000);
          y = uniform(-3000, h + 3000);
          break;
        case 1:  // the same point again
          break;
        case 2:  // straight on
          if (path.size() >= 2) {
            x += x - path[path.size() - 2].x;
            y += y - path[path.size() - 2].y;
          }
          break;
        default:
          x += uniform(-25, 25);
          y += uniform(-25, 25);
          break;
      }
    }
    if (centres) {
      path.push_back({std::floor(x) + 0.5, std::floor(y) + 0.5});
    } else {
      path.push_back({x, y});
    }
  }
  return path;
}

// Whether the wide stroke of `path` sets the same pixels of a w x h surface
// as its shapes drawn one by one; every run painted must lie on the surface.
bool StrokeSetsItsShapesPixels(const std::vector<RasterScan::Point>& path, bool closed, double radius, int w,
                               int h) {
  auto mask = [&](auto&& scan) {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    scan([&](int y, int x0, int x1) {
      ASSERT_TRUE(y >= 0 && y < h && x0 >= 0 && x0 < x1 && x1 <= w);
      std::fill(bits.begin() + y * w + x0, bits.begin() + y * w + x1, 1);
    });
    return bits;
  };
  return mask([&](auto&& paint) { RasterScan::WideStroke(path, closed, radius, w, h, paint); }) ==
         mask([&](auto&& paint) { ReferenceWideStroke(path, closed, radius, w, h, paint); });
}

TEST(RasterExactness, WideStrokesSetTheSamePixelsAsTheirShapesOneByOne) {
  constexpr int kW = 160;
  constexpr int kH = 120;
  std::mt19937 rng(2718u);
  for (int round = 0; round < 1500; ++round) {
    const PlainShading lanes(round % 2 == 1);
    const bool centres = round % 3 != 0;
    const std::vector<RasterScan::Point> path = RandomPath(rng, kW, kH, centres);
    const bool closed = rng() % 2 == 0;
    const int pick = static_cast<int>(rng() % 20);
    // Pen widths of whole pixels as pens have, a few odd radii, and a few
    // pens so wide that they reach past the surface.
    const double radius = pick == 0   ? 150.0 + rng() % 200
                          : pick == 1 ? 0.5 + (rng() % 1000) / 97.0
                                      : (2 + rng() % 40) / 2.0;
    ASSERT_TRUE(StrokeSetsItsShapesPixels(path, closed, radius, kW, kH))
        << "round " << round << " radius " << radius << " points " << path.size() << (closed ? " closed" : " open");
  }
}

// Pens far wider than the curve they follow, as thick outlines of small
// circles and arcs are: every shape of the stroke reaches nearly the same
// pixels, rows end on shapes that come in any order, and some rows of a
// larger curve meet it twice.
TEST(RasterExactness, WideStrokesAlongSmallCirclesSetTheSamePixelsAsTheirShapes) {
  constexpr int kW = 96;
  constexpr int kH = 80;
  std::mt19937 rng(1618u);
  auto uniform = [&rng](double lo, double hi) { return lo + (hi - lo) * (rng() % 100000) / 100000.0; };
  for (int round = 0; round < 3000; ++round) {
    const PlainShading lanes(round % 2 == 1);
    const double cx = uniform(-20, kW + 20);
    const double cy = uniform(-20, kH + 20);
    const double r = round % 4 == 0 ? uniform(0.2, 3) : uniform(0.5, 40);
    const double start = uniform(0, 6.3);
    const double sweep = round % 5 == 0 ? 6.283185307179586 : uniform(0.05, 6.2);
    const int steps = 2 + static_cast<int>(rng() % 40);
    std::vector<RasterScan::Point> path;
    for (int i = 0; i <= steps; ++i) {
      const double t = start + sweep * i / steps;
      path.push_back({cx + r * std::cos(t), cy - r * std::sin(t)});
    }
    const bool closed = sweep > 6.28 && rng() % 2 == 0;
    if (closed) {
      path.pop_back();
    }
    const double radius = (2 + rng() % 60) / 2.0;
    ASSERT_TRUE(StrokeSetsItsShapesPixels(path, closed, radius, kW, kH))
        << "round " << round << " curve radius " << r << " pen radius " << radius << " points " << path.size()
        << (closed ? " closed" : " open");
  }
}

// The rows of a segment's rectangle that the discs at its ends cover are
// left out where every point has its disc: steps from a hair to well past
// the pen's radius (the rectangle's rows beyond the discs then reach far
// from its long sides), gentle and sharp turns, straight runs whose joins
// have no disc, pens from 2 across to 60, anywhere between pixels.
TEST(RasterExactness, WideStrokesOfStepsNearThePensSizeSetTheSamePixelsAsTheirShapes) {
  constexpr int kW = 96;
  constexpr int kH = 80;
  std::mt19937 rng(4242u);
  auto uniform = [&rng](double lo, double hi) { return lo + (hi - lo) * (rng() % 100000) / 100000.0; };
  for (int round = 0; round < 2000; ++round) {
    const PlainShading lanes(round % 2 == 1);
    const double radius = round % 3 == 0 ? uniform(2, 6) : uniform(2, 30);
    const double longest = uniform(0.01, 1.9) * radius;
    const int turns = static_cast<int>(rng() % 3);  // none, gentle or sharp
    std::vector<RasterScan::Point> path;
    double x = uniform(-10, kW + 10);
    double y = uniform(-10, kH + 10);
    double heading = uniform(0, 6.3);
    const int points = 2 + static_cast<int>(rng() % 12);
    for (int i = 0; i < points; ++i) {
      path.push_back({x, y});
      heading += turns == 0 ? 0.0 : turns == 1 ? uniform(-0.2, 0.2) : uniform(-2, 2);
      const double step = uniform(0.001, 1.0) * longest;
      x += step * std::cos(heading);
      y += step * std::sin(heading);
    }
    const bool closed = rng() % 4 == 0;
    ASSERT_TRUE(StrokeSetsItsShapesPixels(path, closed, radius, kW, kH))
        << "round " << round << " radius " << radius << " points " << path.size() << (closed ? " closed" : " open");
  }
}

// Wide pens along ellipses and their arcs take the curve's points straight
// into the stroke: the same pixels as the stroke of the points listed first
// (as many as the curve's size asks for, moved to pixel centres), repeated
// points and all.
TEST(RasterExactness, WideEllipseStrokesSetThePixelsOfTheirListedPoints) {
  constexpr int kW = 96;
  constexpr int kH = 80;
  constexpr double kTwoPi = 6.283185307179586;
  std::mt19937 rng(5150u);
  auto uniform = [&rng](double lo, double hi) { return lo + (hi - lo) * (rng() % 100000) / 100000.0; };
  for (int round = 0; round < 1200; ++round) {
    const PlainShading lanes(round % 2 == 1);
    const double cx = uniform(-20, kW + 20);
    const double cy = uniform(-20, kH + 20);
    // Flat and tiny ellipses too, whose points repeat.
    const double a = round % 5 == 0 ? uniform(0, 0.01) : uniform(0, 60);
    const double b = round % 7 == 0 ? uniform(0, 0.01) : uniform(0, 60);
    const bool closed = round % 3 == 0;
    const double t0 = closed ? 0.0 : uniform(-7, 7);
    const double t1 = closed ? kTwoPi : t0 + uniform(1e-9, kTwoPi);
    const double radius = (2 + rng() % 60) / 2.0;
    const double full = std::clamp(std::ceil(3.141592653589793 * std::sqrt(10.0 * std::max(a, b))), 16.0, 65536.0);
    const int steps = static_cast<int>(std::clamp(std::ceil(full * (t1 - t0) / kTwoPi), 2.0, 65536.0));
    std::vector<RasterScan::Point> path;
    for (int i = 0; i <= (closed ? steps - 1 : steps); ++i) {
      const double t = (i == steps) ? t1 : t0 + (t1 - t0) * i / steps;
      const RasterScan::Point p{cx + a * std::cos(t), cy - b * std::sin(t)};
      path.push_back({p.x + 0.5, p.y + 0.5});
    }
    auto mask = [&](auto&& scan) {
      std::vector<std::uint8_t> bits(static_cast<std::size_t>(kW) * kH);
      scan([&](int y, int x0, int x1) { std::fill(bits.begin() + y * kW + x0, bits.begin() + y * kW + x1, 1); });
      return bits;
    };
    ASSERT_TRUE(mask([&](auto&& paint) {
                  RasterScan::WideEllipseStroke(cx, cy, a, b, t0, t1, closed, radius, kW, kH, paint);
                }) == mask([&](auto&& paint) { RasterScan::WideStroke(path, closed, radius, kW, kH, paint); }))
        << "round " << round << " radii " << a << ", " << b << " pen radius " << radius << " points " << path.size();
  }
}

// A zigzag of thousands of sharp turns between two sides: every row meets
// the discs of both sides, so its runs lie apart so often that the stroke is
// handed on in batches while its discs are taken, and the rows after each
// batch must still be drawn.
TEST(RasterExactness, WideStrokesHandedOnInBatchesSetTheSamePixelsAsTheirShapes) {
  constexpr int kW = 200;
  constexpr int kH = 64;
  std::vector<RasterScan::Point> path;
  for (int i = 0; i < 8000; ++i) {
    path.push_back({i % 2 == 0 ? 20.25 : 179.75, 30.5 + (i % 7) * 0.125});
  }
  for (bool plain : {false, true}) {
    const PlainShading lanes(plain);
    EXPECT_TRUE(StrokeSetsItsShapesPixels(path, false, 10.0, kW, kH)) << (plain ? "plain loops" : "wide loops");
  }
}

// Wide pens drawn band by band set the pixels they set on the whole
// surface: arcs and outlines of curves smaller than the pen and larger, at
// any sub-pixel centre, cut into bands of one row and more, by the loops
// for wider vectors and by the plain ones.
TEST(RasterExactness, WidePensSetTheSamePixelsBandByBand) {
  constexpr int kW = 90;
  constexpr int kH = 72;
  std::mt19937 rng(4242u);
  auto uniform = [&rng](int lo, int hi) { return UniformInt(rng, lo, hi); };
  for (int round = 0; round < 600; ++round) {
    const PlainShading lanes(round % 2 == 1);
    const int left = uniform(-30, kW);
    const int top = uniform(-30, kH);
    const int size = round % 3 == 0 ? uniform(1, 8) : uniform(1, 90);
    const RECT box{left, top, left + uniform(1, size), top + uniform(1, size)};
    const POINT start{uniform(-20, kW + 20), uniform(-20, kH + 20)};
    const POINT end{uniform(-20, kW + 20), uniform(-20, kH + 20)};
    const int width = uniform(2, 60);
    const int shape = round % 3;
    auto draw = [&](RasterDeviceContext& dc) {
      dc.SelectSolidPen(RGB(255, 255, 255), width);
      dc.SelectNullBrush();
      if (shape == 0) {
        dc.Ellipse(box);
      } else if (shape == 1) {
        dc.Arc(box, start, end);
      } else {
        const POINT points[] = {start, {box.left, box.top}, {box.right, box.bottom}, end};
        dc.Polyline(points, 4);
      }
    };
    auto whole = RasterDeviceContext::Create(kW, kH);
    ASSERT_TRUE(whole);
    draw(*whole);
    const std::vector<std::uint8_t> expected = Painted(*whole);
    for (const int bandRows : {1, 5, 16}) {
      auto dc = RasterDeviceContext::Create(kW, kH);
      ASSERT_TRUE(dc);
      for (int y = 0; y < kH; y += bandRows) {
        auto band = RasterDeviceContext::CreateBand(*dc, y, std::min(y + bandRows, kH));
        ASSERT_TRUE(band);
        draw(*band);
      }
      ASSERT_TRUE(Painted(*dc) == expected)
          << "round " << round << " shape " << shape << " width " << width << ", bands of " << bandRows;
    }
  }
}

TEST(RasterExactness, WidePenPolylinesDrawTheStrokeShapes) {
  constexpr int kW = 90;
  constexpr int kH = 70;
  std::mt19937 rng(31u);
  auto dc = RasterDeviceContext::Create(kW, kH);
  ASSERT_TRUE(dc);
  std::vector<std::uint8_t> shapes(kW * kH);
  for (int round = 0; round < 200; ++round) {
    const PlainShading lanes(round % 2 == 1);
    std::vector<POINT> points;
    const int n = 2 + static_cast<int>(rng() % 12);
    for (int i = 0; i < n; ++i) {
      const int x = static_cast<int>(rng() % (kW + 40)) - 20;
      const int y = static_cast<int>(rng() % (kH + 40)) - 20;
      points.push_back(POINT{x, y});
    }
    const int width = 2 + static_cast<int>(rng() % 25);
    dc->Fill(RGB(0, 0, 0));
    dc->SelectSolidPen(RGB(255, 255, 255), width);
    dc->Polyline(points.data(), points.size());
    std::vector<RasterScan::Point> centres;
    for (const POINT& p : points) {
      centres.push_back({p.x + 0.5, p.y + 0.5});
    }
    std::fill(shapes.begin(), shapes.end(), 0);
    ReferenceWideStroke(centres, false, width / 2.0, kW, kH, [&](int y, int x0, int x1) {
      std::fill(shapes.begin() + y * kW + x0, shapes.begin() + y * kW + x1, 1);
    });
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        ASSERT_EQ(dc->GetPixel(x, y) != 0, shapes[y * kW + x] != 0)
            << "round " << round << " at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
