#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "DrawingTargets.h"
#include "platform/RasterDeviceContext.h"
#include "render/GraphicsOutput.h"
#include "render/OffBitmap.h"

namespace {

struct Case {
  const char* what;
  CVec a;
  CVec b;
  double width;
  bool misses;
};

}  // namespace

// kDevice maps the picture onto 100 x 100 pixels; a line misses only when it,
// its pen and a margin of four pixels stay outside them.
TEST(LineMissesBitmap, OnlyLinesWhollyOutsideTheBitmapAndTheirPen) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"inside", CVec(-0.2, 0, 0), CVec(0.2, 0.1, 0), 0.01, false},
      {"crossing the picture", CVec(-3, 0, 0), CVec(3, 0, 0), 0.01, false},
      {"right of it", CVec(0.6, 0, 0), CVec(2, 0.3, 0), 0.01, true},
      {"above it", CVec(-0.3, 0.6, 0), CVec(0.3, 0.9, 0), 0.001, true},
      {"within the margin", CVec(0.53, -0.2, 0), CVec(0.6, 0.2, 0), 0.0, false},
      {"within a wide pen", CVec(0.6, -0.2, 0), CVec(0.6, 0.2, 0), 0.1, false},
      {"a negative width is pixels", CVec(0.6, -0.2, 0), CVec(0.6, 0.2, 0), -12, false},
      {"past the corner", CVec(0.6, 0.6, 0), CVec(0.9, 0.7, 0), 0.01, true},
      {"not a number", CVec(nan, 0, 0), CVec(0.9, 0.7, 0), 0.01, false},
      {"an endless pen", CVec(0.9, 0, 0), CVec(0.9, 0.7, 0), 1e308 * 10, false},
  };
  DrawingTargets bitmap(DrawingTargets::kDcOnly);
  DrawingTargets both(DrawingTargets::kBoth);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GO_LineMissesBitmap(bitmap.Dest(), c.a, c.b, c.width, kDevice), c.misses);
    // A line said to miss leaves every pixel of a real bitmap as it was.
    if (c.misses) {
      auto dc = RasterDeviceContext::Create(100, 100);
      CGrafDest raster(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), dc.get(), nullptr, 1, 100, 1, 1, 0, CAspect());
      dc->Fill(CColorToCOLORREF(g_ColorWhite));
      const std::string before(reinterpret_cast<const char*>(dc->Pixels()), 100u * dc->StrideBytes());
      GO_Line(&raster, c.a, c.b, g_ColorBlack, c.width, kDevice);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(dc->Pixels()), 100u * dc->StrideBytes()), before);
    }
    // Vector output keeps every line.
    EXPECT_FALSE(GO_LineMissesBitmap(both.Dest(), c.a, c.b, c.width, kDevice));
  }
  EXPECT_FALSE(GO_LineMissesBitmap(nullptr, CVec(5, 5, 0), CVec(6, 6, 0), 0.01, kDevice));
}
