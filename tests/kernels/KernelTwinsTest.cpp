// Every drawing kernel has a plain twin (platform/X86Kernels.h) that must draw
// the same bytes as the kernel written for wider vectors. A table of pictures
// (gradients, wide strokes, ellipses, many-cornered polygons and clips, text),
// each at every anti-aliasing level, drawn as the program draws a picture: on
// the banded context, reduced by the box filter.
//
// This file is built twice: into zx_kernels_tests, against the libraries as
// configured (the fast kernels, where the processor has them, and their plain
// twins chosen at run time), and, where those hold the x86-64 kernels, into
// zx_plain_kernels_tests, against the platform and rendering code compiled
// with only the plain twins, as on any other processor. The pinned hashes tie
// the two together; text is drawn by the font engine of the machine, so its
// pictures are compared twin with twin only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "foundation/Constants.h"
#include "platform/BandedDeviceContext.h"
#include "platform/RasterDeviceContext.h"
#include "render/Brushes.h"
#include "render/Gradient.h"
#include "render/GrafDest.h"
#include "render/GEllipse.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"

namespace {

// The final picture's side in pixels; the drawing is this times the level.
constexpr int kSide = 56;

const CColor kRed = CColor::CColorRGB(230, 20, 10);
const CColor kBlue = CColor::CColorRGB(10, 40, 250);
const CColor kYellow = CColor::CColorRGB(250, 240, 0);
const CColor kGreen = CColor::CColorRGB(0, 180, 60);
const CColor kWhite = CColor::CColorRGB(255, 255, 255);

// A draw in [0, 1) from the generator's raw output, the same everywhere.
double Unit(std::mt19937& rng) { return static_cast<double>(rng() >> 8) / 16777216.0; }
double Between(std::mt19937& rng, double lo, double hi) { return lo + (hi - lo) * Unit(rng); }

// A star of `corners` points around the centre, radii alternating.
CShape Star(const CVec& centre, unsigned corners, double outer, double inner, double turn) {
  CShape s;
  for (unsigned i = 0; i < corners; ++i) {
    const double a = turn + 2 * std::numbers::pi * i / corners;
    const double r = i % 2 == 0 ? outer : inner;
    s.AddPoint(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
  }
  return s;
}

using Scene = std::function<void(CGrafDest&, const CMatrix&)>;

void Gradients(CGrafDest& dest, const CMatrix& device) {
  GO_FillBackground(&dest, kWhite, device);
  GO_FillShapeGradientDisk(&dest, Star(CVec(-0.2, 0.2, 0), 12, 0.28, 0.2, 0.1), kRed, kBlue, device);
  GO_GradientFillEllipse(&dest, CVec(0.22, 0.25, 0), 0.25, 0.14, kYellow, kGreen, device);
  GO_FillShapeGradientRect(&dest, Star(CVec(0.2, -0.2, 0), 5, 0.3, 0.3, 0.4), kBlue, kYellow, device, 1);
  CGradientRect brush;
  brush.m_Color1 = kGreen;
  brush.m_Color2 = kRed;
  const CShape triangle = Star(CVec(0, 0, 0), 3, 0.5, 0.5, 0.3);
  DSSAT(&dest, &triangle, g_ZeroVec, CVec(0.6, 0.4, 0), 0.7, CVec(-0.2, -0.22, 0), &brush, device);
  // A mesh of triangles large and small, slivers among them, colours from
  // black to white so that some channels clamp.
  std::mt19937 rng(7);
  std::vector<GradientVertex> v;
  std::vector<GradientTriangle> t;
  const double scale = device.getval(0, 0);
  for (std::uint32_t i = 0; i < 60; ++i) {
    const double cx = Between(rng, 0.1, 0.9) * scale;
    const double cy = Between(rng, 0.1, 0.9) * scale;
    const double size = (i % 3 == 0 ? 0.3 : 0.04) * scale;
    for (int k = 0; k < 3; ++k) {
      GradientVertex p;
      p.x = static_cast<int>(cx + Between(rng, -size, size));
      p.y = static_cast<int>(cy + (k == 2 && i % 5 == 0 ? 1.0 : Between(rng, -size, size)));
      p.red = static_cast<std::uint16_t>(rng() & 0xFFFF);
      p.green = static_cast<std::uint16_t>(i % 4 == 0 ? 0xFF00 : rng() & 0xFFFF);
      p.blue = static_cast<std::uint16_t>(rng() & 0xFF00);
      v.push_back(p);
    }
    t.push_back(GradientTriangle{3 * i, 3 * i + 1, 3 * i + 2});
  }
  WindowsGradientFill(&dest, v.data(), static_cast<unsigned>(v.size()), t.data(), static_cast<int>(t.size()));
  // Straight to the device: slivers of a few pixels' area with long rows,
  // and triangles with a corner far past the picture (past the reach of
  // the exact stepping, and past that of its set-up), which are shaded
  // otherwise than those near it.
  v.clear();
  t.clear();
  auto corner = [&](double x, double y) {
    GradientVertex p;
    p.x = static_cast<int>(x);
    p.y = static_cast<int>(y);
    p.red = static_cast<std::uint16_t>(rng() & 0xFF00);
    p.green = static_cast<std::uint16_t>(rng() & 0xFF00);
    p.blue = static_cast<std::uint16_t>(rng() & 0xFF00);
    v.push_back(p);
  };
  for (std::uint32_t i = 0; i < 12; ++i) {
    const double x = Between(rng, 0.0, 0.4) * scale;
    const double y = Between(rng, 0.0, 0.95) * scale;
    if (i < 6) {
      corner(x, y);
      corner(x + 60, y);
      corner(x + 30, y + 1);
    } else if (i < 9) {
      corner(i % 2 == 0 ? -40000 : 40000, y + Between(rng, -0.3, 0.3) * scale);
      corner(x, y);
      corner(x + Between(rng, 0.1, 0.5) * scale, y + Between(rng, 0.1, 0.5) * scale);
    } else {
      // Short rows at the right edge.
      corner(1000000, y);
      corner(scale - 1, y - Between(rng, 0.1, 0.3) * scale);
      corner(scale - 12, y + Between(rng, 0.1, 0.3) * scale);
    }
    t.push_back(GradientTriangle{3 * i, 3 * i + 1, 3 * i + 2});
  }
  dest.GetBitmapDC()->GradientFill(v.data(), v.size(), t.data(), t.size());
}

void WideStrokes(CGrafDest& dest, const CMatrix& device) {
  std::mt19937 rng(11);
  CShape zigzag;
  for (int i = 0; i < 40; ++i) zigzag.AddPoint(-0.45 + i * 0.0225, i % 2 == 0 ? 0.3 : Between(rng, 0.05, 0.45));
  GO_Polyline(&dest, zigzag, kRed, 0.05, device);
  CShape spiral;
  for (int i = 0; i < 300; ++i) {
    const double a = i * 0.09;
    const double r = 0.02 + i * 0.0012;
    spiral.AddPoint(-0.2 + r * std::cos(a), -0.2 + r * std::sin(a));
  }
  GO_Polyline(&dest, spiral, kBlue, 0.012, device);
  GO_OutlineVertList(&dest, Star(CVec(0.22, -0.22, 0), 24, 0.25, 0.12, 0), g_IdentityMatrix, kGreen, 0.03, device);
  GO_Arc(&dest, CVec(0.2, 0.1, 0), 0.2, 0.3, 4.0, kYellow, 0.08, device);
  for (int i = 0; i < 12; ++i) {
    const CVec a(Between(rng, -0.5, 0.5), Between(rng, -0.5, 0.5), 0);
    const CVec b(Between(rng, -0.5, 0.5), Between(rng, -0.5, 0.5), 0);
    GO_Line(&dest, a, b, i % 2 == 0 ? kWhite : kGreen, i % 3 == 0 ? 0.0 : Between(rng, 0.005, 0.1), device);
  }
}

void Ellipses(CGrafDest& dest, const CMatrix& device) {
  GO_FillBackground(&dest, kBlue, device);
  std::mt19937 rng(23);
  for (int i = 0; i < 14; ++i) {
    const CVec c(Between(rng, -0.4, 0.4), Between(rng, -0.4, 0.4), 0);
    const double rx = Between(rng, 0.01, 0.3);
    const double ry = Between(rng, 0.01, 0.3);
    const double width = i % 4 == 0 ? 0.0 : Between(rng, 0.004, 0.06);
    GO_FillAndOutlineEllipse(&dest, c, rx, ry, i % 2 == 0 ? kYellow : kRed, kGreen, width, device);
  }
  GO_OutlineCircle(&dest, CVec(0, 0, 0), 0.45, kWhite, 0.02, device);
  GO_GradientFillCircle(&dest, CVec(-0.3, 0.3, 0), 0.15, kWhite, kRed, device);
}

void PolygonsAndClips(CGrafDest& dest, const CMatrix& device) {
  GO_FillBackground(&dest, kGreen, device);
  GO_FillAndOutlineVertList(&dest, Star(CVec(-0.2, 0.15, 0), 41, 0.3, 0.1, 0.05), g_IdentityMatrix, kYellow, kRed,
                            0.01, device);
  // A polygon that crosses itself, filled by the even-odd rule.
  CShape crossing;
  for (int i = 0; i < 9; ++i) {
    const double a = i * 4 * std::numbers::pi / 9;
    crossing.AddPoint(0.22 + 0.25 * std::cos(a), -0.2 + 0.25 * std::sin(a));
  }
  GO_FillVertList(&dest, crossing, g_IdentityMatrix, kBlue, device);
  GO_ClipToVertList(&dest, Star(CVec(0.15, 0.15, 0), 30, 0.35, 0.2, 0.2), g_IdentityMatrix, device);
  GO_GradientFillCircle(&dest, CVec(0.15, 0.15, 0), 0.3, kRed, kBlue, device);
  std::mt19937 rng(5);
  for (int i = 0; i < 20; ++i) {
    const CVec a(Between(rng, -0.5, 0.5), Between(rng, -0.5, 0.5), 0);
    const CVec b(Between(rng, -0.5, 0.5), Between(rng, -0.5, 0.5), 0);
    GO_Line(&dest, a, b, kWhite, i % 2 == 0 ? 0.0 : 0.03, device);
  }
  GO_RemoveClip(&dest);
  GO_ClipToEllipse(&dest, CGEllipse(CVec(-0.25, -0.25, 0), 0.2, 0.12), device);
  GO_FillShapeGradientRect(&dest, Star(CVec(-0.25, -0.25, 0), 4, 0.3, 0.3, 0), kWhite, kRed, device, 0);
  GO_RemoveClip(&dest);
}

void Text(CGrafDest& dest, const CMatrix& device) {
  GO_FillBackground(&dest, kWhite, device);
  dest.GetBitmapDC()->SetTextColor(CColorToCOLORREF(kBlue));
  GO_DrawText(&dest, CVec(-0.45, 0.4, 0), "Twins 0123", device);
  GO_ClipToVertList(&dest, Star(CVec(0, -0.1, 0), 16, 0.35, 0.15, 0), g_IdentityMatrix, device);
  GO_FillBackground(&dest, kYellow, device);
  dest.GetBitmapDC()->SetTextColor(CColorToCOLORREF(kRed));
  for (int i = 0; i < 5; ++i) GO_DrawText(&dest, CVec(-0.45, 0.2 - i * 0.12, 0), "AaBbWw@&%", device);
  GO_RemoveClip(&dest);
}

// The final picture of a scene at an anti-aliasing level: drawn at the
// level's size on the banded context, then reduced.
std::unique_ptr<RasterDeviceContext> Draw(const Scene& scene, int level) {
  const int side = kSide * level;
  auto surface = RasterDeviceContext::Create(side, side);
  surface->Fill(RGB(0, 0, 0));
  auto picture = level == 1 ? nullptr : RasterDeviceContext::Create(kSide, kSide);
  {
    BandedDeviceContext banded(*surface, 3, level);
    CGrafDest dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), &banded, nullptr, level, kSide, 1, 1, 0, CAspect());
    const double s = side;
    const CMatrix device(s, 0, 0, s / 2, 0, -s, 0, s / 2, 0, 0, 1, 0, 0, 0, 0, 1);
    scene(dest, device);
    if (level == 1) {
      banded.Drain();
    } else {
      EXPECT_TRUE(banded.DrainAndReduce(level, picture.get(), nullptr));
    }
  }
  return level == 1 ? std::move(surface) : std::move(picture);
}

std::string Bytes(const RasterDeviceContext& dc) {
  std::string bytes;
  for (int y = 0; y < dc.Height(); ++y) {
    const auto* row = reinterpret_cast<const char*>(dc.Pixels()) + static_cast<std::ptrdiff_t>(y) * dc.StrideBytes();
    bytes.append(row, static_cast<std::size_t>(dc.Width()) * 4);
  }
  return bytes;
}

// Draws with the plain twins while it lives.
struct PlainKernels {
  PlainKernels() { RasterDeviceContextTestHooks::UsePlainKernels(true); }
  ~PlainKernels() { RasterDeviceContextTestHooks::UsePlainKernels(false); }
};

struct Picture {
  const char* name;
  Scene scene;
  // The hash of the picture at levels 1, 2 and 4; none for text.
  std::vector<std::uint64_t> pinned;
};

}  // namespace

TEST(KernelTwins, EveryPictureIsTheSameByteForByteThroughEitherTwin) {
  const Picture table[] = {
      {"gradients", Gradients, {4300359153252267450u, 6353426752363406060u, 2967145970232798226u}},
      {"wide strokes", WideStrokes, {13130567579224337382u, 15937466830672851135u, 17350368275654154895u}},
      {"ellipses", Ellipses, {6342439285596433522u, 16742550842106474349u, 2948013267007354096u}},
      {"polygons and clips", PolygonsAndClips, {17057902724094218037u, 13800443820913270957u, 4630828204859493537u}},
      {"text", Text, {}},
  };
  const int levels[] = {1, 2, 4};
  for (const Picture& p : table) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(std::string(p.name) + " at anti-aliasing level " + std::to_string(levels[i]));
      const std::string fast = Bytes(*Draw(p.scene, levels[i]));
      std::string plain;
      {
        const PlainKernels twins;
        plain = Bytes(*Draw(p.scene, levels[i]));
      }
      EXPECT_TRUE(fast == plain);
      if (!p.pinned.empty()) {
        EXPECT_EQ(Fnv1a64(fast), p.pinned[i]);
      }
    }
  }
}
