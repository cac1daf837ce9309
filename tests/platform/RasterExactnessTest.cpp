// The rasteriser's fast paths against plain reference drawings of the same
// shapes, byte for byte, over many random shapes: the references are the
// slow, obvious way to the same pixels and live only here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/RasterDeviceContext.h"

namespace {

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
    for (int x = 0; x < a.Width(); ++x) {
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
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

TEST(RasterExactness, GouraudTrianglesMatchThePerPixelPlanes) {
  constexpr int kW = 700;
  constexpr int kH = 40;
  std::mt19937 rng(1789u);
  auto dc = RasterDeviceContext::Create(kW, kH, RGB(9, 9, 9));
  auto expected = RasterDeviceContext::Create(kW, kH, RGB(9, 9, 9));
  auto coverage = RasterDeviceContext::Create(kW, kH);
  ASSERT_TRUE(dc && expected && coverage);
  for (int round = 0; round < 700; ++round) {
    const int kind = static_cast<int>(rng() % 3);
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
    ApplyClip(*dc, clip);
    ASSERT_TRUE(dc->GradientFill(v, 4, mesh, 2));
    dc->RemoveClip();
    for (const GradientTriangle& t : mesh) {
      coverage->Fill(RGB(0, 0, 0));
      ApplyClip(*coverage, clip);
      coverage->SelectNullPen();
      coverage->SelectSolidBrush(RGB(255, 255, 255));
      const POINT corners[] = {{v[t.v0].x, v[t.v0].y}, {v[t.v1].x, v[t.v1].y},
                               {v[t.v2].x, v[t.v2].y}};
      coverage->Polygon(corners, 3);
      coverage->RemoveClip();
      ReferenceGouraud(*expected, *coverage, &v[t.v0], &v[t.v1], &v[t.v2]);
    }
    const long long diff = FirstDifference(*dc, *expected);
    ASSERT_EQ(diff, -1) << "round " << round << " kind " << kind << " at x " << diff % kW
                        << " y " << diff / kW;
  }
}

}  // namespace
