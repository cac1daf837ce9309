/*
 * Checks how solid and gradient brushes fill and outline shapes and ellipses, by comparing the
 * recorded device calls and the PostScript text with exact expectations. A brush needs its
 * transform set before it paints a shape; the tests either set it themselves or go through DSSAT,
 * which places shape and brush in one call. Random drawing is made repeatable by queueing raw
 * draws first, and the number of draws is checked as well as the picture. The error log and the
 * draw counter are global, so they are reset wherever an exact text or count is compared.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "DrawingTargets.h"
#include "common/TestSupport.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/Brushes.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"
#include "render/RenderTestKit.h"

namespace {

// The side is 1 and the centre is the origin, so a scale is also the drawn side length. The device
// puts x at 50 + 100x and y at 50 - 100y: scaled by 0.2, the corner (-0.1, -0.1) lands on 40, 60.
CShape UnitSquare() {
  static const double xy[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

class BrushesTest : public ::testing::Test {
 protected:
  // The log and the counter outlive a test, so what an earlier one left would break the exact
  // comparisons.
  void SetUp() override {
    g_Logger.ResetForTest();
    RandomTestHooks::ResetDrawCount();
  }
};

}  // namespace

TEST_F(BrushesTest, Defaults) {
  CGradientRect rect;
  EXPECT_EQ(rect.m_iStyle, 0);
  EXPECT_FALSE(rect.IsOutlined());
  EXPECT_EQ(rect.m_OutlineWidth, 0.001);
  EXPECT_EQ(rect.m_OutlineColor, g_ColorGreen);
  EXPECT_EQ(rect.m_Color1, g_ColorBlack);
  EXPECT_EQ(rect.m_Color2, g_ColorWhite);
  EXPECT_EQ(rect.m_Scale, CVec(1, 1, 0));
  // A new brush starts without a transform; this flag is what makes the paint calls refuse to draw
  // until one is set.
  EXPECT_FALSE(rect.m_bXformSet);
  EXPECT_EQ(rect.m_bHorizontal, 0);
  EXPECT_EQ(CGradientDisk().GetType(), 0);
  EXPECT_EQ(rect.GetType(), 1);
  EXPECT_EQ(CSolidBrush().GetType(), 3);
}

TEST_F(BrushesTest, TransformsAndPixelScale) {
  CSolidBrush b;
  b.SetBrushXform(CVec(0.1, 0.2, 0), CVec(2, 3, 0), 0.5, CVec(4, 5, 0));
  CMatrix expected;
  expected.SetScaleRotateAboutPoint(CVec(0.1, 0.2, 0), CVec(2, 3, 0), 0.5, CVec(4, 5, 0));
  EXPECT_EQ(b.m_BrushMatrix.Transformed2D(CVec(1, 1, 0)), expected.Transformed2D(CVec(1, 1, 0)));
  EXPECT_TRUE(b.m_bXformSet);
  b.SetBrushXformNoOrigin(CVec(1, 1, 0), 0, CVec(7, 0, 0));
  EXPECT_EQ(b.m_Origin, CVec(0.1, 0.2, 0));  // kept
  // The kept origin takes no part in the new matrix: point zero lands exactly on the offset.
  EXPECT_EQ(b.m_BrushMatrix.Transformed2D(CVec(0, 0, 0)), CVec(7, 0, 0));

  struct Case {
    CMatrix m;
    int scale;
  };
  // Sign and fraction are dropped, so -3.7 gives 3 and -250.9 gives 250. The offsets of 9 in the
  // second matrix do not count. Results below 1 are raised to 1, and 1e300 is held at the largest
  // int, since converting such a double directly is undefined.
  const Case cases[] = {
      {CMatrix(), 1},
      {CMatrix(0.5, -3.7, 0, 9, 0, 0.2, 0, 9, 0, 0, 1, 0, 0, 0, 0, 1), 3},
      {CMatrix(0.5, 0, 0, 0, 0, 0.2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 1},
      {CMatrix(100, 0, 0, 0, 0, -250.9, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 250},
      {CMatrix(1e300, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(CVirtBrush::GetPixelScale(c.m), c.scale);
}

TEST_F(BrushesTest, PaintingBeforeTheTransformIsRefused) {
  const CShape square = UnitSquare();
  const CGEllipse ellipse(CVec(0, 0, 0), 0.1, 0.1);
  CGradientDisk disk;
  CGradientRect rect;
  CSolidBrush solid;
  struct Case {
    std::function<void(CGrafDest*)> paint;
    const char* message;
  };
  const Case cases[] = {
      {[&](CGrafDest* d) { disk.PaintWithMe(d, square, g_IdentityMatrix, 1, kDevice); },
       "CGradientDisk::PaintWithMe()\nSetBrushXform() not yet called"},
      {[&](CGrafDest* d) { disk.PaintWithMe(d, ellipse, kDevice); },
       "CGradientDisk::PaintWithMe()\nSetBrushXform() not yet called"},
      {[&](CGrafDest* d) { rect.PaintWithMe(d, square, g_IdentityMatrix, 1, kDevice); },
       "CGradientRect::PaintWithMe(pShape)\nSetBrushXform() not yet called"},
      {[&](CGrafDest* d) { rect.PaintWithMe(d, ellipse, kDevice); },
       "CGradientRect::PaintWithMe(pEllipse)\nSetBrushXform() not yet called"},
      {[&](CGrafDest* d) { solid.PaintWithMe(d, square, g_IdentityMatrix, 1, kDevice); },
       "CSolidBrush::PaintWithMe()\nSetBrushXform(1) not yet called"},
  };
  for (const Case& c : cases) {
    // Each case needs an empty log and fresh targets, because the message is compared whole and
    // both outputs must stay untouched.
    g_Logger.ResetForTest();
    DrawingTargets t;
    c.paint(t.Dest());
    EXPECT_EQ(t.DcLog(), "");
    EXPECT_EQ(t.PsBody(), "");
    EXPECT_EQ(g_Logger.GetPendingErrorText(), c.message);
  }
  // The solid brush's ellipse does not look at the flag.
  solid.m_iStyle = 1;
  DrawingTargets t(DrawingTargets::kDcOnly);
  solid.PaintWithMe(t.Dest(), ellipse, kDevice);
  // The radius 0.1 spans 40 to 60 on the device. 65280 is the default green, with red in the
  // lowest byte of a colour, and the default width 0.001 comes to 0.1 pixel, cut to 0. The last
  // two calls put back a black pen and a white brush.
  EXPECT_EQ(t.DcLog(), "Pen 65280 0\nHollowBrush\nEllipse 40 60 60 40\nPen 0 1\nBrush 16777215\n");
}

TEST_F(BrushesTest, SolidBrushStyles) {
  const CShape square = UnitSquare();
  const CGEllipse ellipse(CVec(0, 0, 0), 0.1, 0.1);
  CMatrix local;
  local.SetScale(0.2, 0.2, 1);
  const std::string polygon = "Polygon 40 60 60 60 60 40 40 40\n";
  const std::string restore = "Pen 0 1\nBrush 16777215\n";
  struct Case {
    int style;
    std::string shape;
    std::string ellipse;
  };
  // For a shape, style 0 fills, 1 fills and outlines, 2 only outlines, and 7 is refused with
  // nothing drawn. The ellipse is not filled by any of these: style 0 draws nothing and the
  // others, even 7, draw the outline. A width of 0.02 gives a pen of 2.
  const Case cases[] = {
      {0, "NullPen\nBrush 255\n" + polygon + restore, ""},
      {1, "Pen 16711680 2\nBrush 255\n" + polygon + restore,
       "Pen 16711680 2\nHollowBrush\nEllipse 40 60 60 40\n" + restore},
      {2, "Pen 16711680 2\nHollowBrush\n" + polygon + restore,
       "Pen 16711680 2\nHollowBrush\nEllipse 40 60 60 40\n" + restore},
      {7, "", "Pen 16711680 2\nHollowBrush\nEllipse 40 60 60 40\n" + restore},
  };
  for (const Case& c : cases) {
    CSolidBrush b;
    b.m_iStyle = c.style;
    b.m_Color1 = kRed;
    b.m_OutlineColor = kBlue;
    b.m_OutlineWidth = 0.02;
    // This satisfies the check for a transform; the polygon's place and size come from the local
    // matrix passed to the paint call.
    b.SetBrushXform(g_ZeroVec, CVec(1, 1, 0), 0, g_ZeroVec);
    DrawingTargets t(DrawingTargets::kDcOnly);
    b.PaintWithMe(t.Dest(), square, local, 1, kDevice);
    EXPECT_EQ(t.DcLog(), c.shape) << c.style;
    // Clearing the log keeps the shape's calls out of the ellipse comparison.
    t.Dc().Clear();
    b.PaintWithMe(t.Dest(), ellipse, kDevice);
    EXPECT_EQ(t.DcLog(), c.ellipse) << c.style;
  }
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "CSolidBrush::PaintWithMe()\nUnhandled style:7");
}

TEST_F(BrushesTest, GradientBrushesPaintInOrder) {
  const CShape square = UnitSquare();
  {
    // Disk: fill with the rim colour, clip, gradient, unclip, outline.
    CGradientDisk disk;
    disk.m_Color1 = kRed;
    disk.m_iStyle = 1;
    DrawingTargets t(DrawingTargets::kDcOnly);
    // DSSAT sets the brush transform itself, so the new disk is not refused. The fill beneath
    // matters because a corner of the unit square lies about 0.707 from the centre, beyond the
    // gradient's radius of 0.5.
    DSSAT(t.Dest(), &square, g_ZeroVec, CVec(0.4, 0.4, 0), 0, g_ZeroVec, &disk, kDevice);
    std::string names;
    for (const DcCall& call : t.Dc().Calls()) names += call.name + " ";
    EXPECT_EQ(names,
              "NullPen Brush Polygon Pen Brush ClipToPolygon GradientFill RemoveClip Pen HollowBrush Polygon Pen "
              "Brush ");
  }
  {
    // Rect on an ellipse: clip, gradient, unclip, outline.
    CGradientRect rect;
    rect.m_iStyle = 1;
    // Painting directly does need a transform first, and the form without an origin is enough.
    rect.SetBrushXformNoOrigin(CVec(0.4, 0.4, 0), 0, g_ZeroVec);
    DrawingTargets t(DrawingTargets::kDcOnly);
    rect.PaintWithMe(t.Dest(), CGEllipse(CVec(0, 0, 0), 0.2, 0.2), kDevice);
    std::string names;
    for (const DcCall& call : t.Dc().Calls()) names += call.name + " ";
    EXPECT_EQ(names, "ClipToEllipse GradientFill RemoveClip Pen HollowBrush Ellipse Pen Brush ");
  }
}

TEST_F(BrushesTest, DssatPlacesShapeAndBrushTogether) {
  const CShape square = UnitSquare();
  {
    DrawingTargets t;
    DSSAT(t.Dest(), &square, g_ZeroVec, CVec(0.2, 0.2, 0), 0, g_ZeroVec, nullptr, kDevice);
    EXPECT_EQ(t.DcLog(), "");
    EXPECT_EQ(t.PsBody(), "");
    // Only the first 35 characters, up to and including the colon, are fixed here.
    EXPECT_EQ(g_Logger.GetPendingErrorText().substr(0, 35), "Bad virtual brush pointer in DSSAT:");
  }
  {
    CSolidBrush b;
    DrawingTargets t;
    DSSAT(t.Dest(), nullptr, g_ZeroVec, CVec(0.2, 0.2, 0), 0, g_ZeroVec, &b, kDevice);
    EXPECT_EQ(t.DcLog(), "");
    EXPECT_EQ(t.PsBody(), "");
  }
  {
    // The radial brush in brush space: the clip concatenates the local
    // matrix, and the shading is the unit one.
    CGradientDisk disk;
    DrawingTargets t(DrawingTargets::kPsOnly);
    DSSAT(t.Dest(), &square, CVec(0.5, 0, 0), CVec(0.2, 0.4, 0), 0, CVec(0.1, 0, 0), &disk, kDevice);
    EXPECT_EQ(disk.m_Origin, CVec(0.5, 0, 0));
    EXPECT_EQ(disk.m_BrushMatrix.Transformed2D(CVec(0.5, 0, 0)), CVec(0.1, 0, 0));
    const std::string ps = t.PsBody();
    // The matrix takes the centre 0.5 to 0.1 at scale 0.2, so its x offset is 0.1 - 0.5 * 0.2 = 0.
    const std::string concat =
        "[    0.200000     0.000000     0.000000     0.400000     0.000000     0.000000] concat \n";
    EXPECT_EQ(CountOf(ps, concat), 2u);  // the fill and the clip
    EXPECT_NE(ps.find("eoclip\nnewpath\n<<\n   /ShadingType 3\n"), std::string::npos);
    EXPECT_NE(ps.find("   /Coords [0.000000 0.000000 0 0.000000 0.000000 0.500000]\n"), std::string::npos);
  }
}

TEST_F(BrushesTest, DrawRxsDataDraws) {
  const CShape square = UnitSquare();
  CSolidBrush b;
  CRxsData rec(&square, CVec(0, 0, 0));
  EXPECT_EQ(rec.m_Scale, CVec(0.05, 0.05, 0));
  EXPECT_EQ(rec.m_pBrush, nullptr);
  rec.m_Scale = CVec(0.2, 0.2, 0);
  rec.m_ScaleVar = 0.5;
  rec.m_pBrush = &b;
  // x scale first (the highest draw: x 1.5), then y (the lowest: x 0.5),
  // then the angle.
  {
    DrawingTargets t(DrawingTargets::kDcOnly);
    RandomTestHooks::QueueRawDraws({32767, 0, 16383});
    DrawRxsData(t.Dest(), rec, kDevice, 0);
    EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
    // The width is 0.2 * 1.5 = 0.3, from 35 to 65, and the height 0.2 * 0.5 = 0.1, from 45 to 55.
    // The middle draw gives an angle of practically zero, so the sides stay straight. The polygon
    // is call 2, after the pen and the brush.
    EXPECT_EQ(t.Dc().Calls()[2].ToString(), "Polygon 35 55 65 55 65 45 35 45");
  }
  {
    // Mode 2: a coin flip after the y scale mirrors it.
    DrawingTargets t(DrawingTargets::kDcOnly);
    RandomTestHooks::ResetDrawCount();
    RandomTestHooks::QueueRawDraws({32767, 0, 32767, 16383});
    DrawRxsData(t.Dest(), rec, kDevice, 2);
    EXPECT_EQ(RandomTestHooks::DrawCount(), 4u);
    // The box is the same as above, but the corners start at y 45 instead of 55, which shows the
    // mirroring.
    EXPECT_EQ(t.Dc().Calls()[2].ToString(), "Polygon 35 45 65 45 65 55 35 55");
  }
  {
    // A record without a shape: logged when made, the same draws, nothing drawn.
    CRxsData none(nullptr, CVec(0, 0, 0));
    EXPECT_EQ(g_Logger.GetPendingErrorText(), "Bad shape pointer in CRxsData");
    none.m_pBrush = &b;
    DrawingTargets t;
    RandomTestHooks::ResetDrawCount();
    // Using up the three draws even with nothing to paint means a missing shape does not shift the
    // random numbers of whatever is drawn next.
    DrawRxsData(t.Dest(), none, kDevice, 1);
    EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
    EXPECT_EQ(t.DcLog(), "");
    EXPECT_EQ(t.PsBody(), "");
  }
}

TEST_F(BrushesTest, GradientLineIsShadedAcrossItsWidth) {
  DrawingTargets t;
  DrawGradientLine(t.Dest(), CGLine(CVec(-0.2, 0, 0), CVec(0.2, 0, 0)), 0.1, kRed, kBlue, kDevice);
  EXPECT_EQ(t.Dc().Calls()[0].ToString(), "ClipToPolygon 30 55 70 55 70 45 30 45");
  const DcCall& fill = t.Dc().Calls()[1];
  // Stop here if the call is another one, since the ranges below reach up to its 26th argument.
  ASSERT_EQ(fill.name, "GradientFill");
  // Colour 1 on the right of start -> end (y = -1 of brush space, lower on
  // the device), colour 2 on the left; the square is twice the bar.
  const long long R = 0xFF00;
  // Four corners of six numbers each: x, y, red, green, blue and a last field that stays 0.
  // Channels have 16 bits, so 255 becomes 0xFF00. The gradient spans 10 to 90 by 40 to 60 around a
  // bar of 30 to 70 by 45 to 55, so the bar shows only the middle half of the blend.
  EXPECT_EQ(std::vector<long long>(fill.args.begin() + 2, fill.args.begin() + 26),
            (std::vector<long long>{10, 60, R, 0, 0, 0, 10, 40, 0, 0, R, 0, 90, 40, 0, 0, R, 0, 90, 60, R, 0, 0, 0}));
  EXPECT_NE(t.PsBody().find("   /Coords [-1.000000 -1.000000 -1.000000 1.000000 ]\n"), std::string::npos);
}

TEST_F(BrushesTest, OutlineFillDispatch) {
  CTolvanePalette palette;
  palette.AddColor(g_ColorWhite);
  palette.AddColor(kRed);
  palette.AddColor(kBlue);
  const CShape square = UnitSquare();
  struct Case {
    int value;
    std::vector<int> raw;  // forced draws, the random choice first
    unsigned draws;
    std::string shapeCalls;
    std::string ellipseCalls;
    std::string error;
  };
  // 1 outlines, 2 fills, 3 does both, 0 draws nothing, and 4 picks one of the first three: a low
  // draw outlines, a middle one does both and a high one fills. Six draws are used whatever the
  // value, even a refused one, and the pick adds a seventh. For both, a shape needs one polygon,
  // while an ellipse is filled first and outlined over that.
  const Case cases[] = {
      {0, {}, 6, "", "", ""},
      {1, {}, 6, "Pen HollowBrush Polygon Pen Brush ", "Pen HollowBrush Ellipse Pen Brush ", ""},
      {2, {}, 6, "NullPen Brush Polygon Pen Brush ", "NullPen Brush Ellipse Pen Brush ", ""},
      {3, {}, 6, "Pen Brush Polygon Pen Brush ",
       "NullPen Brush Ellipse Pen Brush Pen HollowBrush Ellipse Pen Brush ", ""},
      {4, {0}, 7, "Pen HollowBrush Polygon Pen Brush ", "Pen HollowBrush Ellipse Pen Brush ", ""},
      {4, {16383}, 7, "Pen Brush Polygon Pen Brush ",
       "NullPen Brush Ellipse Pen Brush Pen HollowBrush Ellipse Pen Brush ", ""},
      {4, {32767}, 7, "NullPen Brush Polygon Pen Brush ", "NullPen Brush Ellipse Pen Brush ", ""},
      {5, {}, 6, "", "", "5"},
      {-1, {}, 6, "", "", "-1"},
  };
  for (const Case& c : cases) {
    for (bool ellipse : {false, true}) {
      g_Logger.ResetForTest();
      DrawingTargets t(DrawingTargets::kDcOnly);
      RandomTestHooks::ResetDrawCount();
      // Only the pick is forced; the six draws after it run free, which is harmless here because
      // just the call names are compared.
      RandomTestHooks::QueueRawDraws(c.raw);
      if (ellipse) {
        DOFC(t.Dest(), CVec(0, 0, 0), 0.1, 0.2, c.value, 0.01, palette, 1, 2, kDevice);
      } else {
        DOFS(t.Dest(), square, c.value, 0.01, palette, 1, 2, kDevice);
      }
      std::string names;
      for (const DcCall& call : t.Dc().Calls()) names += call.name + " ";
      EXPECT_EQ(names, ellipse ? c.ellipseCalls : c.shapeCalls) << c.value << " " << ellipse;
      EXPECT_EQ(RandomTestHooks::DrawCount(), c.draws) << c.value;
      // The two texts differ in more than the name: only the shape version has a space after the
      // first colon.
      const std::string error = c.error.empty() ? ""
                                : ellipse         ? "DOFC:ThisOutFill error: " + c.error + "\n"
                                                  : "DOFS: ThisOutFill error: " + c.error + "\n";
      EXPECT_EQ(g_Logger.GetPendingErrorText(), error) << c.value << " " << ellipse;
    }
  }
  // The outline colour is palette colour 1, the fill colour 2.
  DrawingTargets t(DrawingTargets::kDcOnly);
  DOFS(t.Dest(), square, 3, 0.01, palette, 1, 2, kDevice);
  // 255 is red and 16711680 is blue, and the width 0.01 comes to one pixel.
  EXPECT_EQ(t.Dc().Calls()[0].ToString(), "Pen 255 1");
  EXPECT_EQ(t.Dc().Calls()[1].ToString(), "Brush 16711680");
}
