#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Constants.h"
#include "platform/RasterDeviceContext.h"
#include "render/Brushes.h"
#include "render/Gradient.h"
#include "render/GrafDest.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/RenderTestKit.h"

namespace {

const CColor kYellow = CColor::CColorRGB(255, 255, 0);

// A raster surface of black pixels and a destination drawing on it only.
struct Raster {
  explicit Raster(int size)
      : dc(RasterDeviceContext::Create(size, size)),
        dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), dc.get(), nullptr, 1, static_cast<unsigned>(size), 1, 1, 0,
             CAspect()) {}
  CColor At(int x, int y) const { return COLORREFToCColor(dc->GetPixel(x, y)); }
  // One letter per pixel: '.' black, and the first letter of each named colour.
  std::string Picture(const std::string& letters, const CColor* colours) const {
    std::string s;
    for (int y = 0; y < dc->Height(); ++y) {
      for (int x = 0; x < dc->Width(); ++x) {
        const CColor c = At(x, y);
        char ch = '?';
        if (c == g_ColorBlack) ch = '.';
        for (size_t i = 0; i < letters.size(); ++i) {
          if (c == colours[i]) ch = letters[i];
        }
        s += ch;
      }
      s += '\n';
    }
    return s;
  }
  std::unique_ptr<RasterDeviceContext> dc;
  CGrafDest dest;
};

}  // namespace

TEST(DrawingPictures, FilledAndOutlinedVertexList) {
  Raster r(10);
  // World units are pixels here, y up: (2, 2)..(7, 7) lies on device rows 3..8.
  const CMatrix device(1, 0, 0, 0, 0, -1, 0, 10, 0, 0, 1, 0, 0, 0, 0, 1);
  GO_FillAndOutlineVertList(&r.dest, Box(2, 2, 7, 7), g_IdentityMatrix, kBlue, kRed, 0, device);
  const CColor colours[] = {kRed, kBlue};
  EXPECT_EQ(r.Picture("RB", colours),
            "..........\n"
            "..........\n"
            "..........\n"
            "..RRRRRR..\n"
            "..RBBBBR..\n"
            "..RBBBBR..\n"
            "..RBBBBR..\n"
            "..RBBBBR..\n"
            "..RRRRRR..\n"
            "..........\n");
}

TEST(DrawingPictures, GradientDisk) {
  // 0.8 x 0.8 of world on 40 x 40 pixels: the square fills with the rim
  // colour, the inscribed disk runs from blue at the centre to red at its rim.
  Raster r(40);
  const CMatrix device(40, 0, 0, 20, 0, -40, 0, 20, 0, 0, 1, 0, 0, 0, 0, 1);
  GO_FillShapeGradientDisk(&r.dest, Box(-0.4, -0.4, 0.4, 0.4), kRed, kBlue, device);
  EXPECT_EQ(r.At(4, 4), kRed);    // a corner of the square, outside the disk
  EXPECT_EQ(r.At(35, 35), kRed);
  EXPECT_EQ(r.At(3, 20), g_ColorBlack);  // outside the square
  EXPECT_EQ(r.At(36, 20), g_ColorBlack);
  const CColor centre = r.At(20, 20);
  EXPECT_GE(centre.GetBlue(), 240);
  EXPECT_LE(centre.GetRed(), 15);
  // Along a radius blue falls and red rises, up to the rim.
  for (int x = 21; x < 36; ++x) {
    EXPECT_LE(r.At(x, 20).GetBlue(), r.At(x - 1, 20).GetBlue()) << x;
    EXPECT_GE(r.At(x, 20).GetRed(), r.At(x - 1, 20).GetRed()) << x;
  }
  EXPECT_GE(r.At(35, 20).GetRed(), 230);
}

TEST(DrawingPictures, GradientRectThroughAClip) {
  // A right triangle painted by a linear brush whose ramp runs up the
  // picture: nothing outside the triangle changes, inside yellow turns blue.
  Raster r(20);
  const CMatrix device(20, 0, 0, 10, 0, -20, 0, 10, 0, 0, 1, 0, 0, 0, 0, 1);
  static const double xy[3][2] = {{-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}};
  const CShape triangle = CShape::CShapeFromVex(xy, 3, nullptr);
  CGradientRect brush;
  brush.m_Color1 = kYellow;
  brush.m_Color2 = kBlue;
  DSSAT(&r.dest, &triangle, g_ZeroVec, CVec(1, 1, 0), 0, g_ZeroVec, &brush, device);
  EXPECT_FALSE(r.dc->HasClip());
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      // The triangle is the lower left half of the picture.
      const bool inside = x < y;
      const bool outside = x > y;
      if (outside) {
        EXPECT_EQ(r.At(x, y), g_ColorBlack) << x << " " << y;
      }
      if (inside) {
        EXPECT_NE(r.At(x, y), g_ColorBlack) << x << " " << y;
      }
    }
  }
  // The brush square spans twice the shape: the shape sees the middle half
  // of the ramp, from 3/4 yellow at the bottom to 3/4 blue at the top.
  EXPECT_NEAR(r.At(0, 19).GetRed(), 191, 8);
  EXPECT_NEAR(r.At(0, 1).GetBlue(), 191, 12);
  for (int y = 2; y < 20; ++y) EXPECT_GE(r.At(0, y).GetRed(), r.At(0, y - 1).GetRed()) << y;
  // Each row is one colour: the ramp runs along y only.
  EXPECT_EQ(r.At(0, 10), r.At(7, 10));
}

TEST(DrawingPictures, AClipThatCannotBePlacedLetsNothingThrough) {
  Raster r(8);
  const CMatrix device(8, 0, 0, 4, 0, -8, 0, 4, 0, 0, 1, 0, 0, 0, 0, 1);
  CShape far = Box(0, 0, 0.2, 0.2);
  far.AddPoint(1e300, 0);
  GO_ClipToVertList(&r.dest, far, g_IdentityMatrix, device);
  GO_FillBackground(&r.dest, kRed, device);
  GO_RemoveClip(&r.dest);
  EXPECT_EQ(r.At(4, 4), g_ColorBlack);
  GO_FillBackground(&r.dest, kRed, device);
  EXPECT_EQ(r.At(4, 4), kRed);
}
