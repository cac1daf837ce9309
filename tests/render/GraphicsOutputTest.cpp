#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DrawingTargets.h"
#include "common/TestSupport.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/Brushes.h"
#include "render/GArc.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/Gradient.h"
#include "render/GraphicsOutput.h"
#include "render/GraphicsOutputDetail.h"
#include "render/Shape.h"
#include "render/RenderTestKit.h"

namespace {

const std::string kRedPs = "1.000000 0.000000 0.000000 setrgbcolor\n";
const std::string kBluePs = "0.000000 0.000000 1.000000 setrgbcolor\n";
// The selections every call undoes: the default pen and brush.
const std::string kRestore = "Pen 0 1\nBrush 16777215\n";

// (0, 0), (0.2, 0), (0, 0.2).
CShape Triangle(const char* name = nullptr) {
  static const double xy[3][2] = {{0, 0}, {0.2, 0}, {0, 0.2}};
  return CShape::CShapeFromVex(xy, 3, name);
}

CMatrix Translation(double x, double y) {
  CMatrix m;
  m.SetTranslation(CVec(x, y, 0));
  return m;
}

const std::string kTrianglePath =
    "newpath\n"
    "0.000000 0.000000 moveto\n"
    "  0.200000 0.000000 lineto\n"
    "  0.000000 0.200000 lineto\n"
    "  closepath\n";
const std::string kConcatShift =
    "[    1.000000     0.000000     0.000000     1.000000     0.100000     0.000000] concat \n";

}  // namespace

TEST(GraphicsOutput, ClosedVertexListsOnBothTargets) {
  const CShape tri = Triangle();
  const CMatrix local = Translation(0.1, 0);
  // Through device x local: (60, 50), (80, 50), (60, 30).
  const std::string polygon = "Polygon 60 50 80 50 60 30\n";
  {
    DrawingTargets t;
    GO_OutlineVertList(t.Dest(), tri, local, kRed, 0.025, kDevice);
    EXPECT_EQ(t.DcLog(), "Pen 255 2\nHollowBrush\n" + polygon + kRestore);
    EXPECT_EQ(t.PsBody(), "0.025000 setlinewidth\ngsave\n" + kConcatShift + kRedPs + kTrianglePath +
                              "    stroke\ngrestore\n");
  }
  {
    DrawingTargets t;
    GO_FillVertList(t.Dest(), tri, local, kBlue, kDevice);
    EXPECT_EQ(t.DcLog(), "NullPen\nBrush 16711680\n" + polygon + kRestore);
    EXPECT_EQ(t.PsBody(), kBluePs + "gsave\n" + kConcatShift + kTrianglePath + "    eofill\ngrestore\n");
  }
  {
    DrawingTargets t;
    GO_FillAndOutlineVertList(t.Dest(), tri, local, kBlue, kRed, 0.03, kDevice);
    EXPECT_EQ(t.DcLog(), "Pen 255 3\nBrush 16711680\n" + polygon + kRestore);
    EXPECT_EQ(t.PsBody(), "gsave\n" + kConcatShift + "0.030000 setlinewidth\n" + kBluePs + kTrianglePath +
                              "    eofill\n" + kRedPs + kTrianglePath + "    stroke\ngrestore\n");
  }
}

TEST(GraphicsOutput, OutlinesUnderUnevenScalesAreStrokedInWorldSpace) {
  // Stretched 4 : 1, the path is built under the concat and stroked under
  // the transform kept before it, with the world width: a width written
  // under the concat would be four times as wide across y as across x.
  const CShape tri = Triangle();
  CMatrix stretch;
  stretch.SetScale(2, 0.5, 1);
  const std::string concat =
      "[    2.000000     0.000000     0.000000     0.500000     0.000000     0.000000] concat \n";
  {
    DrawingTargets t;
    GO_OutlineVertList(t.Dest(), tri, stretch, kRed, 0.02, kDevice);
    EXPECT_EQ(t.PsBody(), "0.020000 setlinewidth\ngsave\nmatrix currentmatrix\n" + concat + kRedPs + kTrianglePath +
                              "setmatrix\n\nstroke\ngrestore\n");
  }
  {
    DrawingTargets t;
    GO_FillAndOutlineVertList(t.Dest(), Triangle("Ivy"), stretch, kBlue, kRed, 0.02, kDevice);
    EXPECT_EQ(t.PsBody(), "gsave\nmatrix currentmatrix\n" + concat + "0.020000 setlinewidth\n" + kBluePs +
                              "\n\n/Draw_Ivy {\nnewpath\n  0.000000 0.000000 moveto\n  0.200000 0.000000 lineto\n"
                              "  0.000000 0.200000 lineto\nclosepath\n} bind def\n\n\n"
                              "\nDraw_Ivy\n\neofill\n" +
                              kRedPs + "\nDraw_Ivy\nsetmatrix\n\nstroke\ngrestore\n");
  }
}

TEST(GraphicsOutput, PsLineWidthIsWorldWidthUnderTheLocalMatrix) {
  CMatrix turned;
  turned.SetScaleRotateTranslate(CVec(4, 2, 0), 0.5, CVec(1, 1, 0));
  EXPECT_DOUBLE_EQ(PsLineWidth(0.2, turned), 0.05);  // the length of the turned x axis
  CMatrix flat;
  flat.SetScale(0, 5, 1);
  EXPECT_DOUBLE_EQ(PsLineWidth(0.2, flat), 0.04);  // the first non-zero divisor
  flat.SetScale(0, 0, 1);
  EXPECT_DOUBLE_EQ(PsLineWidth(0.2, flat), 0.2);
}

TEST(GraphicsOutput, NamedShapeIsDefinedOnceAndCalledByName) {
  const CShape ivy = Triangle("Ivy");
  DrawingTargets t;
  GO_FillVertList(t.Dest(), ivy, g_IdentityMatrix, kBlue, kDevice);
  GO_OutlineVertList(t.Dest(), ivy, g_IdentityMatrix, kRed, 0.01, kDevice);
  GO_FillAndOutlineVertList(t.Dest(), ivy, g_IdentityMatrix, kBlue, kRed, 0.01, kDevice);
  GO_ClipToVertList(t.Dest(), ivy, g_IdentityMatrix, kDevice);
  GO_RemoveClip(t.Dest());
  const std::string ps = t.PsBody();
  EXPECT_EQ(CountOf(ps, "/Draw_Ivy {\n"), 1u);
  EXPECT_EQ(CountOf(ps, "\nDraw_Ivy\n"), 5u);  // fill, outline, fill and outline (twice), clip
  EXPECT_EQ(CountOf(ps, "moveto"), 1u);        // the points only in the definition
  EXPECT_NE(ps.find("\nDraw_Ivy\n\neofill\n"), std::string::npos);
  EXPECT_NE(ps.find("\nDraw_Ivy\n\nstroke\n"), std::string::npos);
  EXPECT_NE(ps.find("\nDraw_Ivy\n\neoclip\nnewpath\n"), std::string::npos);
  // The device context draws the points every time.
  int polygons = 0;
  for (const DcCall& call : t.Dc().Calls()) polygons += call.name == "Polygon" ? 1 : 0;
  EXPECT_EQ(polygons, 3);
}

TEST(GraphicsOutput, PenWidthRules) {
  // Rule B: a negative width is pixels; rule A scales every width, so -2
  // gives a pen of -200, which draws one pixel wide. PostScript draws what
  // the bitmap draws: 2 pixels as 0.02 world units, a one-pixel pen as the
  // thinnest line.
  const CShape tri = Triangle();
  CGPline pline = CGPline::CGPlineFromVertList(tri);
  const std::vector<CVec> points = tri.GetPoints();
  struct Case {
    const char* name;
    std::function<void(CGrafDest*, double)> draw;
    bool ruleB;
  };
  const Case cases[] = {
      {"Line", [](CGrafDest* d, double w) { GO_Line(d, CVec(0, 0, 0), CVec(0.1, 0, 0), kRed, w, kDevice); }, true},
      {"OutlineCircle", [](CGrafDest* d, double w) { GO_OutlineCircle(d, CVec(0, 0, 0), 0.1, kRed, w, kDevice); },
       true},
      {"OutlineEllipse",
       [](CGrafDest* d, double w) { GO_OutlineEllipse(d, CVec(0, 0, 0), 0.1, 0.2, kRed, w, kDevice); }, true},
      {"OutlineVertList",
       [&](CGrafDest* d, double w) { GO_OutlineVertList(d, tri, g_IdentityMatrix, kRed, w, kDevice); }, false},
      {"FillAndOutlineVertList",
       [&](CGrafDest* d, double w) { GO_FillAndOutlineVertList(d, tri, g_IdentityMatrix, kBlue, kRed, w, kDevice); },
       false},
      {"FillAndOutlinePolygon",
       [&](CGrafDest* d, double w) { GO_FillAndOutlinePolygon(d, points, kBlue, kRed, w, kDevice); }, false},
      {"Polyline", [&](CGrafDest* d, double w) { GO_Polyline(d, pline, kRed, w, kDevice); }, false},
      {"Arc", [](CGrafDest* d, double w) { GO_Arc(d, CVec(0, 0, 0), 0.1, 0, 1, kRed, w, kDevice); }, false},
  };
  for (const Case& c : cases) {
    for (double width : {0.025, -2.0}) {
      DrawingTargets t;
      c.draw(t.Dest(), width);
      const int pen = width > 0 ? 2 : (c.ruleB ? 2 : -200);
      EXPECT_EQ(t.Dc().Calls().front().ToString(), "Pen 255 " + std::to_string(pen)) << c.name << " " << width;
      const std::string psWidth = width > 0 ? "0.025000" : (c.ruleB ? "0.020000" : "0.000000");
      EXPECT_NE(t.PsBody().find(psWidth + " setlinewidth\n"), std::string::npos) << c.name << " " << width;
    }
  }
}

TEST(GraphicsOutput, LinesTruncateTowardZero) {
  DrawingTargets t;
  // x = -51.3 + 50 = -1.3 -> -1 (not -2); y = 50 - 20.49 = 29.51 -> 29.
  GO_Line(t.Dest(), CVec(-0.513, 0.2049, 0), CVec(0.25, -0.25, 0), kRed, 0, kDevice);
  const CGLine line(CVec(0, 0, 0), CVec(0.1, 0.1, 0));
  GO_DrawGLine(t.Dest(), line, kBlue, -3, kDevice);
  EXPECT_EQ(t.DcLog(), "Pen 255 0\nLine -1 29 75 75\nPen 0 1\nPen 16711680 3\nLine 50 50 60 40\nPen 0 1\n");
  EXPECT_EQ(t.PsBody(), kRedPs + "0.000000 setlinewidth\n-0.513000 0.204900 moveto 0.250000 -0.250000 lineto stroke\n" +
                            kBluePs + "0.030000 setlinewidth\n0.000000 0.000000 moveto 0.100000 0.100000 lineto stroke\n");
}

TEST(GraphicsOutput, PolygonsAndPolylines) {
  {
    DrawingTargets t;
    const std::vector<CVec> square = {CVec(0, 0, 0), CVec(0.1, 0, 0), CVec(0.1, 0.1, 0), CVec(0, 0.1, 0)};
    GO_FillAndOutlinePolygon(t.Dest(), square, kBlue, kRed, 0.01, kDevice);
    EXPECT_EQ(t.DcLog(), "Pen 255 1\nBrush 16711680\nPolygon 50 50 60 50 60 40 50 40\n" + kRestore);
    const std::string path =
        "newpath\n0.000000 0.000000 moveto\n  0.100000 0.000000 lineto\n  0.100000 0.100000 lineto\n"
        "  0.000000 0.100000 lineto\n  closepath\n";
    EXPECT_EQ(t.PsBody(), kBluePs + path + "    eofill\n" + kRedPs + "0.010000 setlinewidth\n" + path + "    stroke\n");
  }
  {
    // A polyline of two points draws; one of one point draws nothing on the
    // device context.
    DrawingTargets t;
    CGPline two;
    two.AddPoint(0, 0);
    two.AddPoint(0.2, 0.1);
    GO_Polyline(t.Dest(), two, kRed, 0.02, kDevice);
    CGPline one;
    one.AddPoint(0, 0);
    GO_Polyline(t.Dest(), one, kRed, 0.02, kDevice);
    EXPECT_EQ(t.DcLog(), "Pen 255 2\nPolyline 50 50 70 40\nPen 0 1\n");
    EXPECT_EQ(t.PsBody(), kRedPs + "0.020000 setlinewidth\n0.000000 0.000000 moveto\n  0.200000 0.100000 lineto\n"
                                   "  stroke\n" +
                              kRedPs + "0.020000 setlinewidth\n");
  }
}

TEST(GraphicsOutput, RegularPolygon) {
  {
    DrawingTargets t;
    GO_FillRegularPolygon(t.Dest(), CVec(0, 0, 0), 2, 0.2, 0, kRed, kDevice);
    GO_FillRegularPolygon(t.Dest(), CVec(0, 0, 0), 0, 0.2, 0, kRed, kDevice);
    GO_FillRegularPolygon(t.Dest(), CVec(0, 0, 0), 4000000000u, 0.2, 0, kRed, kDevice);
    EXPECT_EQ(t.DcLog(), "");
    EXPECT_EQ(t.PsBody(), "");
  }
  {
    DrawingTargets t;
    GO_FillRegularPolygon(t.Dest(), CVec(0.1, 0, 0), 4, 0.2, 0, kBlue, kDevice);
    // Corners at 0, 90, 180, 270 degrees of the program's 2 pi, whose
    // quarter lies just past 90 degrees: x = 59.99... truncates to 59.
    EXPECT_EQ(t.DcLog(), "NullPen\nBrush 16711680\nPolygon 80 50 59 30 40 50 60 70\n" + kRestore);
    const std::string ps = t.PsBody();
    EXPECT_EQ(ps.substr(0, kBluePs.size() + 8), kBluePs + "newpath\n");
    EXPECT_NE(ps.find("0.300000 0.000000 moveto\n"), std::string::npos);
    EXPECT_NE(ps.find("  -0.100000 -0.000000 lineto\n"), std::string::npos);
    EXPECT_EQ(CountOf(ps, "lineto"), 3u);
  }
}

TEST(GraphicsOutput, CirclesAndEllipses) {
  DrawingTargets t;
  const CVec c(0.1, 0.1, 0);
  GO_FillCircle(t.Dest(), c, 0.2, kRed, kDevice);
  GO_OutlineCircle(t.Dest(), c, 0.2, kBlue, 0.01, kDevice);
  GO_FillEllipse(t.Dest(), c, 0.2, 0.1, kRed, kDevice);
  GO_OutlineEllipse(t.Dest(), c, 0.2, 0.1, kBlue, 0.01, kDevice);
  const CGEllipse e(c, 0.2, 0.1);
  GO_FillGEllipse(t.Dest(), e, kRed, kDevice);
  GO_OutlineGEllipse(t.Dest(), e, kBlue, 0.01, kDevice);
  // The box from the transformed centre - (rx, ry) to centre + (rx, ry);
  // 0.1 + 0.2 is 0.30000000000000004, so its y of 19.99... truncates to 19.
  const std::string circle = "Ellipse 40 60 80 19\n";
  const std::string ellipse = "Ellipse 40 50 80 30\n";
  const std::string fill = "NullPen\nBrush 255\n";
  const std::string outline = "Pen 16711680 1\nHollowBrush\n";
  EXPECT_EQ(t.DcLog(), fill + circle + kRestore + outline + circle + kRestore + fill + ellipse + kRestore + outline +
                           ellipse + kRestore + fill + ellipse + kRestore + outline + ellipse + kRestore);
  const std::string ps = t.PsBody();
  const std::string circlePath =
      "0.300000 0.100000 moveto\n"
      "  0.300000 0.300000 0.100000 0.300000 0.200000 arct\n"
      "  -0.100000 0.300000 -0.100000 0.100000 0.200000 arct\n"
      "  -0.100000 -0.100000 0.100000 -0.100000 0.200000 arct\n"
      "  0.300000 -0.100000 0.300000 0.100000 0.200000 arct\n";
  const std::string circles = kRedPs + circlePath + "  closepath fill\n" + kBluePs + "0.010000 setlinewidth\n" +
                              circlePath + "  closepath stroke\n";
  EXPECT_EQ(ps.substr(0, circles.size()), circles);
  EXPECT_EQ(CountOf(ps, "newpath\n0.300000 0.100000 moveto\n"), 4u);  // the four ellipses
  EXPECT_EQ(CountOf(ps, "  closepath\n  fill\n"), 2u);
  EXPECT_EQ(CountOf(ps, "  closepath\n  stroke\n"), 2u);
}

TEST(GraphicsOutput, FillAndOutlineEllipseIsAFillThenAnOutline) {
  DrawingTargets both;
  DrawingTargets parts;
  GO_FillAndOutlineEllipse(both.Dest(), CVec(0, 0, 0), 0.2, 0.1, kRed, kBlue, -2, kDevice);
  GO_FillEllipse(parts.Dest(), CVec(0, 0, 0), 0.2, 0.1, kRed, kDevice);
  GO_OutlineEllipse(parts.Dest(), CVec(0, 0, 0), 0.2, 0.1, kBlue, -2, kDevice);
  EXPECT_EQ(both.DcLog(), parts.DcLog());
  EXPECT_EQ(both.PsBody(), parts.PsBody());
}

TEST(GraphicsOutput, ArcsRunCounterClockwiseInWorldCoordinates) {
  DrawingTargets t;
  GO_Arc(t.Dest(), CVec(0.1, 0, 0), 0.2, 0, g_Pi / 2, kRed, 0.01, kDevice);
  // From (0.3, 0) to (0.1, 0.2), the end at the program's pi / 2, just past
  // 90 degrees: device (80, 50) to (59.99..., 30.00...) -> (59, 30).
  EXPECT_EQ(t.DcLog(), "Pen 255 1\nArc 40 70 80 30 80 50 59 30\nPen 0 1\n");
  EXPECT_EQ(t.PsBody(), kRedPs + "0.010000 setlinewidth\n0.300000 0.000000 moveto\n"
                                 "0.100000 0.000000 0.200000 0.000000 90.000000 arc stroke\n");
}

TEST(GraphicsOutput, ArcShorterThanAPixelIsADotNotACircle) {
  // Both ends of this arc fall in pixel (79, 39). Equal ends mean the whole
  // outline to the device context, and PostScript draws a dot: the bitmap
  // draws the dot too.
  const CVec c(0.1234, 0.0111, 0);
  {
    DrawingTargets t(DrawingTargets::kDcOnly);
    GO_Arc(t.Dest(), c, 0.2, 0.5, 0.502, kRed, 0.01, kDevice);
    GO_Arc(t.Dest(), c, 0.2, 0.5, 0.5, kRed, 0.05, kDevice);
    EXPECT_EQ(t.DcLog(), "Pen 255 1\nSetPixel 79 39 255\nPen 0 1\nPen 255 5\nLine 79 39 79 39\nPen 0 1\n");
  }
  {
    // Ends in one pixel after (almost) a whole turn are the whole outline.
    DrawingTargets t(DrawingTargets::kDcOnly);
    GO_Arc(t.Dest(), c, 0.2, 0.502, 0.5, kRed, 0.01, kDevice);
    GO_Arc(t.Dest(), c, 0.2, 0.5, 0.5 + g_TwoPi, kRed, 0.01, kDevice);
    const std::string arc = "Pen 255 1\nArc 42 68 82 28 79 39 79 39\nPen 0 1\n";
    EXPECT_EQ(t.DcLog(), arc + arc);
  }
}

TEST(GraphicsOutput, GArcAndArcBetweenPoints) {
  {
    // The centre lies left of A -> B: (0.1, 0.1732); the arc from -120 to
    // -60 degrees bulges to the right of A -> B. The turn by the program's
    // pi / 2 leaves the centre a hair left of x = 0.1, and the ends are
    // recomputed from the angles, so several coordinates truncate down.
    DrawingTargets t;
    GO_ArcBetweenPoints(t.Dest(), CVec(0, 0, 0), CVec(0.2, 0, 0), 0.2, kRed, 0.01, kDevice);
    EXPECT_EQ(t.DcLog(), "Pen 255 1\nArc 39 52 79 12 49 50 69 49\nPen 0 1\n");
    EXPECT_EQ(t.PsBody(), kRedPs + "0.010000 setlinewidth\n-0.000000 -0.000000 moveto\n"
                                   "0.100000 0.173205 0.200000 -120.000000 -60.000000 arc stroke\n");
  }
  {
    // A radius of half the distance, or less, draws nothing.
    DrawingTargets t;
    GO_ArcBetweenPoints(t.Dest(), CVec(0, 0, 0), CVec(0.2, 0, 0), 0.1, kRed, 0.01, kDevice);
    GO_ArcBetweenPoints(t.Dest(), CVec(0, 0, 0), CVec(0.2, 0, 0), 0.05, kRed, 0.01, kDevice);
    EXPECT_EQ(t.DcLog(), "");
    EXPECT_EQ(t.PsBody(), "");
  }
  {
    DrawingTargets viaArc;
    DrawingTargets direct;
    const CGArc arc(CVec(0, 0, 0), CVec(0.2, 0, 0), 0.5);
    GO_DrawGArc(viaArc.Dest(), arc, kBlue, 0.02, kDevice);
    GO_Arc(direct.Dest(), arc.GetCentre(), arc.GetRadius(), arc.GetStartAngle(), arc.GetEndAngle(), kBlue, 0.02,
           kDevice);
    EXPECT_EQ(viaArc.DcLog(), direct.DcLog());
    EXPECT_EQ(viaArc.PsBody(), direct.PsBody());
  }
  {
    // A straight arc (bulge 0) is the line between its ends on both targets.
    DrawingTargets viaArc;
    DrawingTargets direct;
    GO_DrawGArc(viaArc.Dest(), CGArc(CVec(0, 0, 0), CVec(0.2, 0.1, 0), 0), kBlue, 0.02, kDevice);
    GO_Line(direct.Dest(), CVec(0, 0, 0), CVec(0.2, 0.1, 0), kBlue, 0.02, kDevice);
    EXPECT_EQ(viaArc.DcLog(), direct.DcLog());
    EXPECT_EQ(viaArc.PsBody(), direct.PsBody());
    EXPECT_NE(viaArc.DcLog().find("Line "), std::string::npos);
  }
}

namespace {

// How the arc between two points was placed when its centre came from a turn
// of the chord by the program's pi / 2 and its ends from the angles.
void ArcBetweenPointsByAngles(CGrafDest* dest, const CVec& a, const CVec& b, double radius, const CColor& colour,
                              double width, const CMatrix& device) {
  CVec d = b - a;
  const double half = d.Length2D() / 2;
  const double q = radius * radius - half * half;
  if (!(q > 0)) return;
  CVec n = d;
  n.Rotate(1.570796326795);
  n.Normalize2D();
  n = n * std::sqrt(q);
  const CVec centre = (a + b) / 2 + n;
  GO_Arc(dest, centre, radius, std::atan2(a.y - centre.y, a.x - centre.x),
         std::atan2(b.y - centre.y, b.x - centre.x), colour, width, device);
}

}  // namespace

TEST(GraphicsOutput, ArcBetweenPointsPlacesItsEndsAsTheAnglesDo) {
  // Random arcs under scaled, turned and sheared matrices, and arcs on a
  // grid whose device coordinates fall on or a hair off whole numbers:
  // every call to the device context is the one the angles give, dots of
  // arcs shorter than a pixel, arcs beyond the device range and chords of
  // no length among them.
  std::mt19937 rng(5309u);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> bulge(0.0, 6.0);
  std::uniform_int_distribution<int> grid(-20, 20);
  const CMatrix turned(700, -300, 0, 611, 250, 800, 0, 433, 0, 0, 1, 0, 0, 0, 0, 1);
  const CMatrix sheared(1200, 35, 0, 600, 0, -1200, 0, 600, 0, 0, 1, 0, 0, 0, 0, 1);
  const CMatrix huge(1e8, 0, 0, 0, 0, 1e8, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  for (const CMatrix* device : {&kDevice, &turned, &sheared, &huge}) {
    DrawingTargets byAngles(DrawingTargets::kDcOnly);
    DrawingTargets byPoints(DrawingTargets::kDcOnly);
    for (int i = 0; i < 4000; ++i) {
      CVec a;
      CVec b;
      double radius = 0;
      if (i % 2 == 0) {
        a = CVec(unit(rng), unit(rng), 0);
        b = i % 10 == 0 ? a + CVec(unit(rng) * 1e-4, unit(rng) * 1e-4, 0) : CVec(unit(rng), unit(rng), 0);
        radius = a.Dist2D(b) / 2 * (1 + std::pow(10.0, -bulge(rng)) + (i % 6 == 0 ? bulge(rng) : 0));
      } else {
        a = CVec(grid(rng) / 20.0, grid(rng) / 20.0, 0);
        b = i % 7 == 1 ? a : CVec(grid(rng) / 20.0, grid(rng) / 20.0, 0);
        radius = std::abs(grid(rng)) / 10.0 + 0.05;
      }
      const double width = i % 3 == 0 ? 0.0 : 0.02;
      ArcBetweenPointsByAngles(byAngles.Dest(), a, b, radius, kRed, width, *device);
      GO_ArcBetweenPoints(byPoints.Dest(), a, b, radius, kRed, width, *device);
    }
    EXPECT_GT(CountOf(byAngles.DcLog(), "Arc "), 1000u);
    EXPECT_EQ(byPoints.DcLog(), byAngles.DcLog());
  }
}

TEST(GraphicsOutput, GradedTube) {
  {
    // Radii 0.2 -> -0.2 over three disks: 0.2, 0 and -0.2; only the first
    // is drawn, but PostScript still gets every colour.
    DrawingTargets t;
    GO_GradedTube(t.Dest(), CVec(0, 0, 0), CVec(0.2, 0, 0), kRed, kBlue, 0.2, -0.2, 3, kDevice);
    EXPECT_EQ(t.DcLog(), "NullPen\nBrush 255\nEllipse 30 70 70 30\n" + kRestore);
    const std::string ps = t.PsBody();
    EXPECT_EQ(CountOf(ps, "setrgbcolor"), 3u);
    EXPECT_EQ(CountOf(ps, "closepath fill"), 1u);
    EXPECT_NE(ps.find("0.498039 0.000000 0.498039 setrgbcolor\n"), std::string::npos);  // the blend at 0.5
  }
  {
    // Four disks spread evenly from A to B, shrinking and blending.
    DrawingTargets t(DrawingTargets::kDcOnly);
    GO_GradedTube(t.Dest(), CVec(0, 0, 0), CVec(0.3, 0, 0), kRed, kBlue, 0.04, 0.01, 4, kDevice);
    EXPECT_EQ(t.DcLog(),
              "NullPen\n"
              "Brush 255\nEllipse 46 54 54 46\n"
              "Brush 5570730\nEllipse 57 53 63 47\n"
              "Brush 11141205\nEllipse 68 52 72 48\n"
              "Brush 16711680\nEllipse 79 51 81 49\n" +
                  kRestore);
  }
  {
    DrawingTargets t;
    GO_GradedTube(t.Dest(), CVec(0, 0, 0), CVec(0.2, 0, 0), kRed, kBlue, 0.2, 0.2, 1, kDevice);
    EXPECT_EQ(t.DcLog(), "");
    EXPECT_EQ(t.PsBody(), "");
  }
}

TEST(GraphicsOutput, TextIsForTheBitmapOnly) {
  DrawingTargets t;
  GO_DrawText(t.Dest(), CVec(0.1, 0.2, 0), "Hello", kDevice);
  EXPECT_EQ(t.DcLog(), "TextOut 60 30 \"Hello\"\n");
  EXPECT_EQ(t.PsBody(), "");
}

TEST(GraphicsOutput, BackgroundAndCopy) {
  DrawingTargets t;
  GO_FillBackground(t.Dest(), kRed, kDevice);
  // source (-0.4951, 0.5) -> (0.49, 0) rounds to (0, 0); target (0, 0) ->
  // (50, 50); size (0.2, 0.2) -> (20, -20).
  GO_CopyArea(t.Dest(), CVec(0, 0, 0), CVec(-0.4951, 0.5, 0), CVec(0.2, 0.2, 0), kDevice);
  EXPECT_EQ(t.DcLog(), "FillSolidRect 0 0 101 101 255\nBitBlt 50 50 21 -21 0 0 1\n");
  EXPECT_EQ(t.PsBody(), kRedPs +
                            "-0.500000 0.500000 moveto 0.500000 0.500000 lineto\n"
                            "  0.500000 -0.500000 lineto\n  -0.500000 -0.500000 lineto\n  closepath\n  fill\n");
}

TEST(GraphicsOutput, ClipPairs) {
  {
    DrawingTargets t;
    GO_ClipToVertList(t.Dest(), Triangle(), Translation(0.1, 0), kDevice);
    GO_RemoveClip(t.Dest());
    EXPECT_EQ(t.DcLog(), "ClipToPolygon 60 50 80 50 60 30\nRemoveClip\n");
    EXPECT_EQ(t.PsBody(), "gsave\n" + kConcatShift +
                              "newpath\n0.000000 0.000000 moveto\n0.200000 0.000000 lineto\n"
                              "0.000000 0.200000 lineto\nclosepath\neoclip\nnewpath\n"
                              "\n\ninitclip\ngrestore\n");
  }
  {
    // Too few points: no clip, but the gsave that the grestore of the pair
    // closes.
    DrawingTargets t;
    CShape two;
    two.AddPoint(0, 0);
    two.AddPoint(0.1, 0.1);
    GO_ClipToVertList(t.Dest(), two, g_IdentityMatrix, kDevice);
    GO_RemoveClip(t.Dest());
    EXPECT_EQ(t.DcLog(), "RemoveClip\n");
    EXPECT_EQ(t.PsBody(), "gsave\n\n\ninitclip\ngrestore\n");
  }
  {
    DrawingTargets t;
    GO_ClipToEllipse(t.Dest(), CGEllipse(CVec(0.1, 0.1, 0), 0.2, 0.1), kDevice);
    GO_RemoveClip(t.Dest());
    // c = (60, 40); dx = 20, dy = trunc(-10) = -10.
    EXPECT_EQ(t.DcLog(), "ClipToEllipse 40 50 80 30\nRemoveClip\n");
    const std::string ps = t.PsBody();
    EXPECT_EQ(ps.substr(0, 43), "gsave\nnewpath\n0.300000 0.100000 moveto\n0.29");
    EXPECT_EQ(CountOf(ps, "lineto"), 99u);
    // A new path after the clip, so that a following path starts afresh.
    EXPECT_NE(ps.find("  closepath\n\neoclip\nnewpath\n\n\ninitclip\ngrestore\n"), std::string::npos);
  }
}

TEST(GraphicsOutput, MissingTargetsAndUnusableCoordinates) {
  const CShape tri = Triangle();
  // No destination, and a destination with neither target: nothing happens.
  GO_FillVertList(nullptr, tri, g_IdentityMatrix, kRed, kDevice);
  GO_FillBackground(nullptr, kRed, kDevice);
  GO_RemoveClip(nullptr);
  CGrafDest none(CVec(), CVec(1, 1, 0), nullptr, nullptr, 1, 100, 1, 1, 0, CAspect());
  GO_Line(&none, CVec(0, 0, 0), CVec(1, 1, 0), kRed, 1, kDevice);
  GO_GradedTube(&none, CVec(0, 0, 0), CVec(1, 1, 0), kRed, kBlue, 1, 1, 5, kDevice);

  // Coordinates that cannot be device coordinates are left out on the
  // device context; PostScript still gets what it can write.
  DrawingTargets t;
  const double nan = std::nan("");
  GO_Line(t.Dest(), CVec(nan, 0, 0), CVec(0.1, 0, 0), kRed, 0, kDevice);
  GO_FillCircle(t.Dest(), CVec(1e300, 0, 0), 0.1, kRed, kDevice);
  GO_Arc(t.Dest(), CVec(0, 0, 0), 1e300, 0, 1, kRed, 0, kDevice);
  EXPECT_EQ(t.DcLog(), "");
  // A clip that cannot be placed lets nothing through.
  CShape far = Triangle();
  far.AddPoint(1e300, 0);
  GO_ClipToVertList(t.Dest(), far, g_IdentityMatrix, kDevice);
  GO_ClipToEllipse(t.Dest(), CGEllipse(CVec(nan, 0, 0), 0.1, 0.1), kDevice);
  EXPECT_EQ(t.DcLog(), "ClipToPolygon 0 0 0 0 0 0\nClipToEllipse 0 0 0 0\n");
  EXPECT_EQ(CountOf(t.PsBody(), "setrgbcolor"), 3u);
}

TEST(GraphicsOutput, ListsPlaceEachPointAsAPointAloneIsPlaced) {
  // Lists of odd and even length under turned, sheared and mirrored
  // matrices, some reaching past the device range: placed together, every
  // point is where it is placed alone, and the list fails exactly when one
  // of its points does.
  std::mt19937 rng(8123u);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int round = 0; round < 400; ++round) {
    CMatrix m;
    m.SetScaleRotateTranslate(CVec(900 * unit(rng), 900 * unit(rng), 0), 3.2 * unit(rng),
                              CVec(600 * unit(rng), 600 * unit(rng), 0));
    if (round % 5 == 0) m.setval(0, 1, 700 * unit(rng));
    const double reach = round % 7 == 0 ? 3e6 : 1.5;
    std::vector<CVec> points;
    const int n = 1 + static_cast<int>(rng() % 40);
    for (int i = 0; i < n; ++i) points.emplace_back(reach * unit(rng), reach * unit(rng), 0);
    std::vector<POINT> together;
    const bool placed = go_detail::ToDevice(m, points.data(), points.size(), together);
    bool each = true;
    for (int i = 0; i < n; ++i) {
      POINT alone;
      if (!go_detail::ToDevice(m, points[i], alone)) {
        each = false;
        continue;
      }
      ASSERT_EQ(together[i].x, alone.x) << "round " << round << " point " << i;
      ASSERT_EQ(together[i].y, alone.y) << "round " << round << " point " << i;
    }
    EXPECT_EQ(placed, each) << "round " << round;
  }
}

namespace {

// A recording context that answers LeavesUntouched as it is told, keeping
// the last box it was asked about.
class AskedContext : public RecordingDeviceContext {
 public:
  explicit AskedContext(bool untouched) : RecordingDeviceContext(100, 100), m_bUntouched(untouched) {}
  bool LeavesUntouched(DeviceCall, const DeviceBounds& box, const DcPen&) const override {
    asked = box;
    ++questions;
    return m_bUntouched;
  }
  mutable DeviceBounds asked;
  mutable int questions = 0;

 private:
  bool m_bUntouched;
};

}  // namespace

TEST(GraphicsOutput, TheBoundsOfAPlacedListHoldEveryDevicePoint) {
  // Lists of every length from 1 (fewer than a group of four, odd and even
  // tails) under turned, sheared and mirrored matrices and far shifts: each
  // device point lies within the box the list is asked about with. Placed
  // one after the other, each list takes over the memory of the points of
  // the one before: it has its own points, each placed as a single point.
  std::mt19937 rng(5021u);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int round = 0; round < 400; ++round) {
    // Unturned every fourth round: the extreme points then meet the box's
    // sides, less its room for rounding.
    const double turn = round % 4 == 0 ? 0.0 : 3.2;
    CMatrix device;
    device.SetScaleRotateTranslate(CVec(900 * unit(rng), 900 * unit(rng), 0), turn * unit(rng),
                                   CVec(600 * unit(rng), 600 * unit(rng), 0));
    if (round % 5 == 1) device.setval(0, 1, 700 * unit(rng));
    CMatrix local;
    local.SetScaleRotateTranslate(CVec(unit(rng), unit(rng), 0), turn * unit(rng),
                                  CVec(round % 3 == 0 ? 4e5 * unit(rng) : unit(rng), unit(rng), 0));
    CShape list;
    const int n = 1 + round % 13 + static_cast<int>(rng() % 3) * 20;
    for (int i = 0; i < n; ++i) list.AddPoint(3 * unit(rng), 3 * unit(rng));
    go_detail::PlacedList placed(list, local, device);
    AskedContext dc(false);
    EXPECT_FALSE(placed.LeavesUntouched(dc, DeviceCall::Polygon));
    ASSERT_EQ(dc.questions, 1) << "round " << round;
    const std::vector<POINT>* points = placed.DevicePoints();
    ASSERT_NE(points, nullptr) << "round " << round;
    ASSERT_EQ(points->size(), static_cast<std::size_t>(n)) << "round " << round;
    const CMatrix placing = device * local;
    for (int i = 0; i < n; ++i) {
      POINT single{};
      ASSERT_TRUE(go_detail::ToDevice(placing, list.GetPoints()[i], single));
      ASSERT_TRUE((*points)[i].x == single.x && (*points)[i].y == single.y) << "round " << round << ", point " << i;
    }
    const DeviceBounds& b = dc.asked;
    for (const POINT& p : *points) {
      ASSERT_TRUE(p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom)
          << "round " << round << ": " << p.x << ", " << p.y << " outside " << b.left << ".." << b.right << ", "
          << b.top << ".." << b.bottom;
    }
  }
}

TEST(GraphicsOutput, CallsThatLeaveThePixelsUntouchedAreNotPlaced) {
  // A shape painted with a radial brush (fill, clip, gradient, outline), one
  // with a linear brush and a radial fan, on a context that says they leave
  // it untouched: no polygon and no gradient is placed, the clip lets
  // nothing through, and the calls spent on the device are those the same
  // painting spends on a context that takes every call.
  const CShape tri = Triangle();
  auto paint = [&](CGrafDest* dest) {
    CGradientDisk disk;
    disk.m_iStyle = 1;
    DSSAT(dest, &tri, g_ZeroVec, CVec(2, 2, 0), 0.3, CVec(0.1, 0, 0), &disk, kDevice);
    CGradientRect rect;
    rect.m_iStyle = 1;
    DSSAT(dest, &tri, g_ZeroVec, CVec(2, 2, 0), 0.3, CVec(0.1, 0, 0), &rect, kDevice);
    GO_GradientFillCircle(dest, CVec(0.1, 0.1, 0), 0.2, kRed, kBlue, kDevice);
  };
  AskedContext all(false);
  CGrafDest allDest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), &all, nullptr, 1, 100, 1, 1, 0, CAspect());
  paint(&allDest);
  std::string names;
  for (const DcCall& call : all.Calls()) names += call.name + " ";
  EXPECT_EQ(CountOf(names, "Polygon "), 5u);  // fill, clip, outline; clip, outline
  EXPECT_EQ(CountOf(names, "GradientFill "), 3u);

  AskedContext none(true);
  CGrafDest noneDest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), &none, nullptr, 1, 100, 1, 1, 0, CAspect());
  paint(&noneDest);
  EXPECT_EQ(noneDest.GetDrawingCalls(), allDest.GetDrawingCalls());
  std::string left;
  for (const DcCall& call : none.Calls()) {
    if (call.name.find("Pen") == std::string::npos && call.name.find("Brush") == std::string::npos) {
      left += call.ToString() + "\n";
    }
  }
  EXPECT_EQ(left, "ClipToPolygon 0 0 0 0 0 0\nRemoveClip\nClipToPolygon 0 0 0 0 0 0\nRemoveClip\n");
}
