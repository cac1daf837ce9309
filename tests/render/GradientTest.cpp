/*
 * Checks gradient painting on two outputs: the vertices and triangles passed to GradientFill on a
 * recording device context, and the shading text written as PostScript. Cases build a fresh
 * DrawingTargets, draw through kDevice, then take the recorded call apart with the helpers below
 * or search the text from PsBody. kDevice sends world x to pixel 50 + 100x and y to 50 - 100y,
 * which gives the expected pixels. PsBody closes the PostScript file, so it comes after the
 * drawing and is called once per target. Errors gather in the global logger, which the fixture
 * resets before each test.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DrawingTargets.h"
#include "common/TestSupport.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "render/Brushes.h"
#include "render/GLine.h"
#include "render/Gradient.h"
#include "render/Shape.h"
#include "render/RenderTestKit.h"

namespace {

// The arguments of the only GradientFill call, or empty.
std::vector<long long> GradientArgs(const RecordingDeviceContext& dc) {
  // The list is flat: vertex count, triangle count, six numbers per vertex, then three per
  // triangle. A second call fails the test without stopping it, and its arguments replace the
  // first ones.
  std::vector<long long> found;
  for (const DcCall& call : dc.Calls()) {
    if (call.name == "GradientFill") {
      EXPECT_TRUE(found.empty()) << "more than one gradient";
      found = call.args;
    }
  }
  return found;
}

// Vertex i of GradientFill arguments: x y red green blue alpha.
std::vector<long long> VertexAt(const std::vector<long long>& args, size_t i) {
  // The 2 skips the two counts. i must be below args[0], as nothing here checks it; vertex 20
  // starts at 2 + 120 = 122.
  return std::vector<long long>(args.begin() + 2 + 6 * i, args.begin() + 2 + 6 * i + 6);
}

// Gives the three vertex indices of triangle i. Triangles follow the last vertex, so with 21
// vertices triangle 0 starts at 2 + 126 = 128.
std::vector<long long> TriangleAt(const std::vector<long long>& args, size_t i) {
  const size_t base = 2 + 6 * static_cast<size_t>(args[0]) + 3 * i;
  return std::vector<long long>(args.begin() + base, args.begin() + base + 3);
}

class GradientTest : public ::testing::Test {
 protected:
  void SetUp() override { g_Logger.ResetForTest(); }
};

}  // namespace

// A fill is dropped without an error when it has under three vertices, a coordinate beyond 32000
// either way, or an extent of 4 pixels or less in x or y.
TEST_F(GradientTest, GuardedGradientFill) {
  struct Case {
    const char* what;
    std::vector<GradientVertex> vertices;
    bool drawn;
  };
  auto v = [](int x, int y) { return GradientVertex{x, y, 0, 0, 0, 0}; };
  // The last case touches both limits: coordinates of exactly 32000 in size, and an extent of
  // 32000 - 31995 = 5 pixels, one more than the refused 4.
  const Case cases[] = {
      {"two vertices", {v(0, 0), v(10, 10)}, false},
      {"beyond 32000", {v(0, 0), v(32001, 0), v(0, 10)}, false},
      {"below -32000", {v(0, -32001), v(10, 0), v(0, 10)}, false},
      {"4 pixels wide", {v(0, 0), v(4, 0), v(0, 10)}, false},
      {"4 pixels high", {v(0, 0), v(10, 0), v(0, 4)}, false},
      {"5 x 5 at the limits", {v(32000, -32000), v(31995, -32000), v(32000, -31995)}, true},
  };
  // Index 2 does not exist in the two-vertex case, so the vertex count has to be refused before
  // the triangle is used.
  const GradientTriangle triangle{0, 1, 2};
  for (const Case& c : cases) {
    DrawingTargets t;
    WindowsGradientFill(t.Dest(), c.vertices.data(), static_cast<unsigned>(c.vertices.size()), &triangle, 1);
    EXPECT_EQ(!GradientArgs(t.Dc()).empty(), c.drawn) << c.what;
  }
  EXPECT_FALSE(g_Logger.IsErrorPending());  // notes only
  DrawingTargets psOnly(DrawingTargets::kPsOnly);
  const GradientVertex three[3] = {v(0, 0), v(10, 0), v(0, 10)};
  // Without a device context, or without a destination at all, there is nowhere to paint. The
  // calls need only return.
  WindowsGradientFill(psOnly.Dest(), three, 3, &triangle, 1);
  WindowsGradientFill(nullptr, three, 3, &triangle, 1);
}

TEST_F(GradientTest, RadialFillOfACircle) {
  DrawingTargets t;
  // The first colour belongs to the centre, the second to the rim.
  GO_GradientFillCircle(t.Dest(), CVec(0, 0, 0), 0.3, kBlue, kRed, kDevice);
  const std::vector<long long> args = GradientArgs(t.Dc());
  // Twenty rim points, 18 degrees apart, and the centre make 21 vertices; each rim edge makes one
  // triangle with the centre.
  ASSERT_EQ(args.size(), 2u + 21 * 6 + 20 * 3);
  EXPECT_EQ(args[0], 21);
  EXPECT_EQ(args[1], 20);
  // Channels are 16 bits wide with the colour byte on top, so 255 becomes 0xFF00. The pixel is 50
  // + 100 x 0.3 = 80.
  EXPECT_EQ(VertexAt(args, 0), (std::vector<long long>{80, 50, 0xFF00, 0, 0, 0}));   // rim, angle 0
  EXPECT_EQ(VertexAt(args, 10), (std::vector<long long>{20, 50, 0xFF00, 0, 0, 0}));  // angle 180
  EXPECT_EQ(VertexAt(args, 20), (std::vector<long long>{50, 50, 0, 0, 0xFF00, 0}));  // the centre
  EXPECT_EQ(TriangleAt(args, 0), (std::vector<long long>{20, 0, 1}));
  // The last triangle wraps round to rim point 0 and closes the fan.
  EXPECT_EQ(TriangleAt(args, 19), (std::vector<long long>{20, 19, 0}));
  // PostScript gets world units, not pixels: circles growing from radius 0 to 0.3, with C0 the
  // centre colour and C1 the rim colour.
  EXPECT_EQ(t.PsBody(),
            "<<\n   /ShadingType 3\n   /ColorSpace [ /DeviceRGB ]\n"
            "   /Coords [0.000000 0.000000 0 0.000000 0.000000 0.300000]\n"
            "   /Function <<\n               /FunctionType 2\n               /Domain [ 0 1 ]\n"
            "               /C0 [ 0.000000 0.000000 1.000000 ]\n               /C1 [ 1.000000 0.000000 0.000000 ]\n"
            "               /N 1\n             >>\n>>\nshfill\n");
}

TEST_F(GradientTest, RadialFillOfAnEllipse) {
  DrawingTargets t;
  GO_GradientFillEllipse(t.Dest(), CVec(0.1, 0, 0), 0.3, 0.2, kBlue, kRed, kDevice);
  const std::vector<long long> args = GradientArgs(t.Dc());
  ASSERT_EQ(args[0], 21);
  EXPECT_EQ(VertexAt(args, 0)[0], 90);  // x radius 0.3 from x = 0.1
  // Vertex 15 lies at 15 x 18 = 270 degrees, world y -0.2, so the flipped y gives 50 + 20 = 70.
  EXPECT_EQ(VertexAt(args, 15)[1], 70);  // y radius 0.2 downwards on the device (at 270 degrees)
  const std::string ps = t.PsBody();
  // The ellipse is written as 20 plain fills instead of a shading. The largest must come first,
  // since each later fill covers what lies under it.
  EXPECT_EQ(CountOf(ps, "  fill\n"), 20u);
  // The outermost ellipse has the rim colour, the innermost 95 % of the centre colour.
  const std::string outer = "1.000000 0.000000 0.000000 setrgbcolor\nnewpath\n0.400000 0.000000 moveto\n";
  // The path starts at the centre's x plus the x radius: 0.1 + 0.3 = 0.4.
  EXPECT_EQ(ps.substr(0, outer.size()), outer);
  EXPECT_NE(ps.find("0.050000 0.000000 0.950000 setrgbcolor\n"), std::string::npos);
}

TEST_F(GradientTest, GradientDiskOnBothTargets) {
  CGradientDisk brush;
  brush.m_Color1 = kRed;   // rim
  brush.m_Color2 = kBlue;  // centre
  // In its own units the brush's disk has radius 0.5 about the origin. This matrix makes it an
  // ellipse with radii 0.2 and 0.1 about (0.1, 0).
  brush.SetBrushXform(g_ZeroVec, CVec(0.4, 0.2, 0), 0, CVec(0.1, 0, 0));
  {
    DrawingTargets t;
    GO_PaintGradientDisk(t.Dest(), brush, 0, kDevice);
    const std::vector<long long> args = GradientArgs(t.Dc());
    // A brush disk has 40 rim points, twice as many as the circle fill, and the centre as its last
    // vertex.
    ASSERT_EQ(args[0], 41);
    EXPECT_EQ(args[1], 40);
    // x is 0.1 + 0.5 x 0.4 = 0.3, which is pixel 80.
    EXPECT_EQ(VertexAt(args, 0), (std::vector<long long>{80, 50, 0xFF00, 0, 0, 0}));  // radius 0.5 x 0.4
    EXPECT_EQ(VertexAt(args, 40), (std::vector<long long>{60, 50, 0, 0, 0xFF00, 0}));
    EXPECT_EQ(TriangleAt(args, 39), (std::vector<long long>{40, 39, 0}));
    // World space, a brush scaled unevenly: the bitmap's disk is an
    // ellipse, and so is PostScript's, the unit shading under the brush
    // matrix.
    const std::string ps = t.PsBody();
    EXPECT_EQ(ps.substr(0, 6), "gsave\n");
    EXPECT_NE(ps.find("gsave\n[    0.400000     0.000000     0.000000     0.200000     0.100000     0.000000] "
                      "concat \n<<\n"),
              std::string::npos);
    EXPECT_NE(ps.find("   /Coords [0.000000 0.000000 0 0.000000 0.000000 0.500000]\n"), std::string::npos);
    // The brush matrix must be undone right after the shading, or it would also move whatever is
    // drawn next.
    EXPECT_EQ(ps.substr(ps.size() - 16), "shfill\ngrestore\n");
  }
  {
    // World space, an even brush, turned: a circle about the brush's centre
    // of half its x scale, as on the bitmap.
    CGradientDisk even = brush;
    even.SetBrushXformNoOrigin(CVec(0.4, 0.4, 0), 0.7, CVec(0.1, -0.1, 0));
    DrawingTargets t;
    GO_PaintGradientDisk(t.Dest(), even, 0, kDevice);
    const std::vector<long long> args = GradientArgs(t.Dc());
    ASSERT_EQ(args[0], 41);
    EXPECT_EQ(VertexAt(args, 40), (std::vector<long long>{60, 60, 0, 0, 0xFF00, 0}));
    const std::string ps = t.PsBody();
    // A turned circle is the same circle, so it is written directly in world units, with radius
    // 0.5 x 0.4 = 0.2 and no matrix around it.
    EXPECT_EQ(ps.substr(0, 3), "<<\n");
    EXPECT_NE(ps.find("   /Coords [0.100000 -0.100000 0 0.100000 -0.100000 0.200000]\n"), std::string::npos);
  }
  {
    // A flat brush is not written under a matrix that cannot be inverted.
    CGradientDisk flat = brush;
    flat.SetBrushXformNoOrigin(CVec(0.4, 0, 0), 0, CVec(0.1, 0, 0));
    DrawingTargets t(DrawingTargets::kPsOnly);
    GO_PaintGradientDisk(t.Dest(), flat, 0, kDevice);
    const std::string ps = t.PsBody();
    EXPECT_EQ(CountOf(ps, "concat"), 0u);
    // With the matrix ruled out, the circle of half the x scale is written instead: 0.5 x 0.4 =
    // 0.2 about (0.1, 0).
    EXPECT_NE(ps.find("   /Coords [0.100000 0.000000 0 0.100000 0.000000 0.200000]\n"), std::string::npos);
  }
  {
    DrawingTargets t(DrawingTargets::kPsOnly);
    // Space 1 is the brush's own: the coordinates keep the unit disk of radius 0.5, without the
    // brush's scale or offset.
    GO_PaintGradientDisk(t.Dest(), brush, 1, kDevice);
    const std::string ps = t.PsBody();
    EXPECT_NE(ps.find("   /Coords [0.000000 0.000000 0 0.000000 0.000000 0.500000]\n"), std::string::npos);
    EXPECT_NE(ps.find("/C0 [ 0.000000 0.000000 1.000000 ]"), std::string::npos);  // the centre colour first
  }
  {
    DrawingTargets t;
    // The space number matters to PostScript only. An unknown one leaves the body empty and logs
    // an error, while the bitmap is still painted.
    GO_PaintGradientDisk(t.Dest(), brush, 7, kDevice);
    EXPECT_FALSE(GradientArgs(t.Dc()).empty());
    EXPECT_EQ(t.PsBody(), "");
    EXPECT_EQ(g_Logger.GetPendingErrorText(), "Error in PS output of GO_PaintGradientDisk\neVBXType = 7");
  }
}

TEST_F(GradientTest, SmallOrDistantDisksSkipTheBitmap) {
  {
    // A device radius of 2 pixels: too small for a gradient, still written.
    CGradientDisk small;
    small.SetBrushXform(g_ZeroVec, CVec(0.04, 0.04, 0), 0, g_ZeroVec);
    DrawingTargets t;
    GO_PaintGradientDisk(t.Dest(), small, 0, kDevice);
    // The disk is 4 pixels across, below the 5 that a gradient needs. PostScript has no pixel
    // limit and gets its radius of 0.02.
    EXPECT_EQ(t.DcLog(), "");
    EXPECT_NE(t.PsBody().find("0 0.000000 0.000000 0.020000]"), std::string::npos);
  }
  {
    CGradientDisk far;
    // The centre lands on pixel 50 + 100 x 400 = 40050, beyond the 32000 limit. Skipping it is no
    // error.
    far.SetBrushXform(g_ZeroVec, CVec(0.4, 0.4, 0), 0, CVec(400, 0, 0));
    DrawingTargets t;
    GO_PaintGradientDisk(t.Dest(), far, 0, kDevice);
    EXPECT_EQ(t.DcLog(), "");
    EXPECT_FALSE(g_Logger.IsErrorPending());
  }
  {
    // Forty points on a disk of 3 pixels collapse: the fan keeps one
    // triangle per distinct consecutive point.
    CGradientDisk tiny;
    // The circumference is only about 19 pixels, so many of the 40 points round to the same one.
    // The offset puts the centre between pixels, at (50.3, 49.7).
    tiny.SetBrushXform(g_ZeroVec, CVec(0.06, 0.06, 0), 0, CVec(0.003, 0.003, 0));
    DrawingTargets t;
    GO_PaintGradientDisk(t.Dest(), tiny, 0, kDevice);
    const std::vector<long long> args = GradientArgs(t.Dc());
    ASSERT_FALSE(args.empty());
    // The centre is the last vertex, so its index is also the number of rim points left.
    const long long rim = args[0] - 1;
    EXPECT_EQ(args[1], rim);
    EXPECT_LT(rim, 40);
    EXPECT_GT(rim, 8);
    for (long long i = 0; i + 1 < rim; ++i) {
      // x * 1000 + y packs a point into one number, distinct for the small coordinates here.
      EXPECT_NE(VertexAt(args, i)[0] * 1000 + VertexAt(args, i)[1],
                VertexAt(args, i + 1)[0] * 1000 + VertexAt(args, i + 1)[1]);
    }
    // The closing triangle must use the reduced count, not 39, to get back to point 0.
    EXPECT_EQ(TriangleAt(args, rim - 1), (std::vector<long long>{rim, rim - 1, 0}));
  }
}

TEST_F(GradientTest, GradientRectAlongBrushYOrX) {
  CGradientRect brush;
  brush.m_Color1 = kRed;
  brush.m_Color2 = kBlue;
  // The brush square runs from -1 to 1 both ways, so here it covers x -0.1..0.3 and y -0.1..0.1:
  // pixels 40..80 and 40..60.
  brush.SetBrushXform(g_ZeroVec, CVec(0.2, 0.1, 0), 0, CVec(0.1, 0, 0));
  // A channel at full strength, used below for red (index 2) and for blue (index 4).
  const long long R = 0xFF00;
  {
    DrawingTargets t;
    GO_PaintGradientRect(t.Dest(), brush, 0, kDevice);
    const std::vector<long long> args = GradientArgs(t.Dc());
    ASSERT_EQ(args.size(), 2u + 4 * 6 + 2 * 3);
    EXPECT_EQ(VertexAt(args, 0), (std::vector<long long>{-10 + 50, 60, R, 0, 0, 0}));  // (-1, -1)
    EXPECT_EQ(VertexAt(args, 1), (std::vector<long long>{40, 40, 0, 0, R, 0}));        // (-1, 1)
    EXPECT_EQ(VertexAt(args, 2), (std::vector<long long>{80, 40, 0, 0, R, 0}));        // (1, 1)
    EXPECT_EQ(VertexAt(args, 3), (std::vector<long long>{80, 60, R, 0, 0, 0}));        // (1, -1)
    // The two triangles share the diagonal from vertex 0 to vertex 2 and so cover the rectangle
    // once.
    EXPECT_EQ(TriangleAt(args, 0), (std::vector<long long>{0, 1, 2}));
    EXPECT_EQ(TriangleAt(args, 1), (std::vector<long long>{0, 2, 3}));
    const std::string ps = t.PsBody();
    EXPECT_NE(ps.find("   /ShadingType 2\n"), std::string::npos);
    // The axis runs up the left edge from colour 1 to colour 2; x stays fixed, so the colour
    // changes with y only.
    EXPECT_NE(ps.find("   /Coords [-0.100000 -0.100000 -0.100000 0.100000 ]\n"), std::string::npos);
    EXPECT_NE(ps.find("/C0 [ 1.000000 0.000000 0.000000 ]"), std::string::npos);
  }
  // The horizontal ramp is reversed: colour 2 sits at the low end, where the vertical ramp has
  // colour 1.
  brush.m_bHorizontal = 1;
  {
    DrawingTargets t;
    GO_PaintGradientRect(t.Dest(), brush, 0, kDevice);
    const std::vector<long long> args = GradientArgs(t.Dc());
    EXPECT_EQ(VertexAt(args, 0)[4], R);  // colour 2 along x = -1
    EXPECT_EQ(VertexAt(args, 1)[4], R);
    EXPECT_EQ(VertexAt(args, 2)[2], R);  // colour 1 along x = 1
    EXPECT_EQ(VertexAt(args, 3)[2], R);
    // PostScript runs along brush x too, from colour 2 to colour 1.
    const std::string ps = t.PsBody();
    EXPECT_NE(ps.find("   /Coords [-0.100000 -0.100000 0.300000 -0.100000 ]\n"), std::string::npos);
    EXPECT_NE(ps.find("/C0 [ 0.000000 0.000000 1.000000 ]"), std::string::npos);
  }
  {
    DrawingTargets t;
    GO_PaintGradientRect(t.Dest(), brush, 1, kDevice);
    // In brush space the axis joins corners of the square from -1 to 1, with no brush matrix
    // applied.
    EXPECT_NE(t.PsBody().find("   /Coords [-1.000000 -1.000000 1.000000 -1.000000 ]\n"), std::string::npos);
  }
  {
    // An unknown PostScript space still paints the bitmap.
    DrawingTargets t;
    GO_PaintGradientRect(t.Dest(), brush, 2, kDevice);
    EXPECT_FALSE(GradientArgs(t.Dc()).empty());
    EXPECT_EQ(t.PsBody(), "");
    EXPECT_EQ(g_Logger.GetPendingErrorText(), "Error in PS output of GO_PaintGradientRect\neVBXType = 2");
  }
}

TEST_F(GradientTest, ShapeFillsPlaceTheBrushOnTheExtents) {
  // (0, 0)..(0.2, 0.1): size (0.2, 0.1), centre (0.1, 0.05).
  static const double xy[4][2] = {{0, 0}, {0.2, 0}, {0.2, 0.1}, {0, 0.1}};
  const CShape box = CShape::CShapeFromVex(xy, 4, nullptr);
  {
    DrawingTargets t;
    GO_FillShapeGradientRect(t.Dest(), box, kRed, kBlue, kDevice, 0);
    const std::vector<long long> args = GradientArgs(t.Dc());
    // The brush square is twice the extents: x -0.1..0.3, y -0.05..0.15.
    EXPECT_EQ(VertexAt(args, 0)[0], 40);
    // The lower edge, y = -0.05, lands on 50 + 5 = 55 and the upper, 0.15, on 50 - 15 = 35.
    EXPECT_EQ(VertexAt(args, 0)[1], 55);
    EXPECT_EQ(VertexAt(args, 2)[0], 80);
    EXPECT_EQ(VertexAt(args, 2)[1], 35);
    const std::string log = t.DcLog();
    // The clip must be set before the gradient, because the brush square reaches beyond the shape
    // on all sides.
    const std::string clip = "ClipToPolygon 50 50 70 50 70 40 50 40\nGradientFill 4 2 ";
    EXPECT_EQ(log.substr(0, clip.size()), clip);
    // The clip has to go once the gradient is painted, or it would cut off later drawing.
    EXPECT_EQ(log.substr(log.size() - 11), "RemoveClip\n");
    // World space on PostScript: the shape's clip, then the shading through
    // the brush matrix.
    const std::string ps = t.PsBody();
    EXPECT_NE(ps.find("eoclip\nnewpath\n<<"), std::string::npos);
    EXPECT_NE(ps.find("   /Coords [-0.100000 -0.050000 -0.100000 0.150000 ]\n"), std::string::npos);
  }
  {
    DrawingTargets t(DrawingTargets::kDcOnly);
    GO_FillShapeGradientDisk(t.Dest(), box, kRed, kBlue, kDevice);
    const std::string log = t.DcLog();
    // The rim colour first over the whole shape, then the clipped gradient.
    const std::string fill = "NullPen\nBrush 255\nPolygon 50 50 70 50 70 40 50 40\n";
    EXPECT_EQ(log.substr(0, fill.size()), fill);
    const std::vector<long long> args = GradientArgs(t.Dc());
    EXPECT_EQ(VertexAt(args, args[0] - 1)[0], 60);  // the centre of the extents
    EXPECT_EQ(VertexAt(args, args[0] - 1)[1], 45);
  }
}

TEST_F(GradientTest, BrushSquashedFlatWritesNoShadingInBrushSpace) {
  // A shading in a space PostScript cannot invert ends the whole file; the
  // bitmap paints nothing for such a shape, so PostScript writes no shading.
  static const double xy[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
  const CShape square = CShape::CShapeFromVex(xy, 4, nullptr);
  // The determinant is 0.3 x 0.2 - 0.1 x 0.6 = 0 although none of these four entries is zero, so
  // looking for a zero scale would not find it.
  const CMatrix sheared(0.3, 0.1, 0, 0.1, 0.6, 0.2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);  // rows in proportion
  struct Case {
    const char* what;
    std::function<void(CGrafDest*)> paint;
    // How many shfill operators the PostScript body must hold.
    size_t shadings;
  };
  const Case cases[] = {
      {"rect, no height",
       [&](CGrafDest* d) {
         CGradientRect b;
         DSSAT(d, &square, g_ZeroVec, CVec(0.2, 0, 0), 0.3, g_ZeroVec, &b, kDevice);
       },
       0},
      {"disk, no width",
       [&](CGrafDest* d) {
         CGradientDisk b;
         DSSAT(d, &square, g_ZeroVec, CVec(0, 0.3, 0), 0, g_ZeroVec, &b, kDevice);
       },
       0},
      {"height lost in six decimals",
       [&](CGrafDest* d) {
         CGradientRect b;
         // 4e-7 is not zero in memory but prints as 0.000000, so what counts is the matrix as
         // written, not as computed.
         DSSAT(d, &square, g_ZeroVec, CVec(0.2, 4e-7, 0), 0, g_ZeroVec, &b, kDevice);
       },
       0},
      {"line of no length",
       [](CGrafDest* d) {
         // Both ends coincide, so the line gives the ramp no direction to run in.
         DrawGradientLine(d, CGLine(CVec(0.1, 0, 0), CVec(0.1, 0, 0)), 0.1, kRed, kBlue, kDevice);
       },
       0},
      {"sheared flat",
       [&](CGrafDest* d) {
         CGradientRect r;
         r.m_BrushMatrix = sheared;
         GO_PaintGradientRect(d, r, 1, kDevice);
         CGradientDisk k;
         k.m_BrushMatrix = sheared;
         GO_PaintGradientDisk(d, k, 1, kDevice);
       },
       0},
      {"sheared flat, world space: a circle, not the unit shading under the brush",
       [&](CGrafDest* d) {
         CGradientDisk k;
         k.m_BrushMatrix = sheared;
         // Space 0 can fall back to a circle in world units, which needs no inverse, so one
         // shading is still written.
         GO_PaintGradientDisk(d, k, 0, kDevice);
       },
       1},
      {"thin but whole",
       [&](CGrafDest* d) {
         CGradientRect b;
         // 1e-5 prints as 0.000010, so the written matrix can still be inverted and the shading
         // stays.
         DSSAT(d, &square, g_ZeroVec, CVec(0.2, 1e-5, 0), 0, g_ZeroVec, &b, kDevice);
       },
       1},
  };
  for (const Case& c : cases) {
    DrawingTargets t(DrawingTargets::kPsOnly);
    c.paint(t.Dest());
    const std::string ps = t.PsBody();
    EXPECT_EQ(CountOf(ps, "shfill"), c.shadings) << c.what;
    // Leaving out a shading must not leave out just one half of a save and restore pair.
    EXPECT_EQ(CountOf(ps, "gsave"), CountOf(ps, "grestore")) << c.what;
    // Of the cases with one shading, only the sheared disk has type 3; the thin rectangle has type
    // 2. The disk must come without any matrix.
    if (c.shadings == 1 && ps.find("/ShadingType 3") != std::string::npos) {
      EXPECT_EQ(CountOf(ps, "concat"), 0u);
    }
  }
  // Leaving out a flat shading is normal and logs no error.
  EXPECT_FALSE(g_Logger.IsErrorPending());
}
