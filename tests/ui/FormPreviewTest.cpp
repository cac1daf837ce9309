// The form preview painter: the unit box mapped into a rectangle with its
// 2-pixel margin, truncation, the clip at the rectangle (right and bottom
// edges exclusive) and one-pixel black strokes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/frame/FormPreview.h"
#include "model/TeskLay.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"
#include "render/Shape.h"

namespace {

std::vector<std::string> Calls(const RecordingDeviceContext& dc) {
  std::vector<std::string> out;
  for (const DcCall& c : dc.Calls()) out.push_back(c.ToString());
  return out;
}

CShape ShapeOf(std::initializer_list<std::pair<double, double>> points) {
  CShape shape;
  for (const auto& p : points) shape.AddPoint(p.first, p.second);
  return shape;
}

TEST(FormPreview, MapsTheUnitBoxInsideTheMarginAndRestoresTheContext) {
  // 104 x 94 at (10, 20): w = 100, h = 90, centre (10 + 50 + 2, 20 + 45 + 2).
  CTeskLay form;
  form.AddPointXY(0.0, 0.0);
  form.AddPointXY(-0.5, 0.5);
  form.AddPointXY(0.5, -0.5);
  form.AddLineXY(-0.25, 0.0, 0.25, 0.1);
  form.AddEllipseVec(CVec(0.1, -0.1, 0.0), 0.2, 0.1);
  RecordingDeviceContext dc(200, 200);
  DrawLayoutIntoDlgRect(dc, RECT{10, 20, 114, 114}, form);
  const std::vector<std::string> expected = {
      "ClipToPolygon 10 20 114 20 114 114 10 114",
      "HollowBrush",
      "SetPixel 62 67 0",
      "SetPixel 12 22 0",
      "SetPixel 112 112 0",
      // 62 - 25 = 37, 62 + 25 = 87; 67 - 9 = 58 (truncated from 58.0).
      "Line 37 67 87 58",
      // Corners (-0.1, 0) and (0.3, -0.2): x 52 and 92, y 67 and 85.
      "Ellipse 52 67 92 85",
      "RemoveClip",
      "Brush 16777215",
  };
  // The primitives come in the form's order, which this form keeps as
  // added; the brush the context had is selected again at the end.
  EXPECT_EQ(Calls(dc), expected) << dc.Log();
}

// A line whose ends fall in one pixel is drawn by the picture as a dot, and
// the preview marks that pixel; a line of two pixels stays a line.
TEST(FormPreview, ALineWithinOnePixelMarksThatPixel) {
  // 104 x 94 at (10, 20) as above: (0, 0) is pixel (62, 67).
  CTeskLay form;
  form.AddLineXY(0.0, 0.0, 0.0, 0.0);
  form.AddLineXY(0.001, 0.0, 0.002, 0.0);
  form.AddLineXY(0.0, 0.0, 0.02, 0.0);
  RecordingDeviceContext dc(200, 200);
  DrawLayoutIntoDlgRect(dc, RECT{10, 20, 114, 114}, form);
  const std::vector<std::string> calls = Calls(dc);
  ASSERT_EQ(calls.size(), 7u) << dc.Log();
  EXPECT_EQ(calls[2], "SetPixel 62 67 0");
  EXPECT_EQ(calls[3], "SetPixel 62 67 0");
  EXPECT_EQ(calls[4], "Line 62 67 64 67");
}

TEST(FormPreview, TruncatesTowardZeroAndDrawsEveryEdgeOfAClosedShape) {
  // A 7 x 7 rectangle: w = h = 3, centre (0 + 1 + 2, 0 + 1 + 2) = (3, 3).
  // (0.1, 0.1) maps to (3.3, 2.7): pixel (3, 2).
  CTeskLay form;
  form.AddShape(ShapeOf({{0.1, 0.1}, {0.5, -0.5}, {-0.5, -0.5}}));
  RecordingDeviceContext dc(10, 10);
  DrawLayoutIntoDlgRect(dc, RECT{0, 0, 7, 7}, form);
  std::vector<std::string> lines;
  for (const std::string& c : Calls(dc)) {
    if (c.rfind("Line", 0) == 0) lines.push_back(c);
  }
  const std::vector<std::string> expected = {"Line 3 2 4 4", "Line 4 4 1 4", "Line 1 4 3 2"};
  EXPECT_EQ(lines, expected);
}

TEST(FormPreview, PixelsAreCutAtTheRectangleNotAtTheMargin) {
  // A line through the whole rectangle and beyond: the pixels in the margin
  // show, nothing lands on or beyond the right and bottom edges.
  CTeskLay form;
  form.AddLineXY(-1.0, 0.0, 1.0, 0.0);
  form.AddLineXY(0.0, -1.0, 0.0, 1.0);
  auto dc = RasterDeviceContext::Create(40, 40, RGB(255, 255, 255));
  const RECT rect{5, 5, 25, 25};  // w = h = 16, centre (15, 15)
  DrawLayoutIntoDlgRect(*dc, rect, form);
  EXPECT_EQ(dc->GetPixel(5, 15), RGB(0, 0, 0)) << "left edge, inside the margin";
  EXPECT_EQ(dc->GetPixel(24, 15), RGB(0, 0, 0)) << "last column of the rectangle";
  EXPECT_EQ(dc->GetPixel(25, 15), RGB(255, 255, 255)) << "right edge is exclusive";
  EXPECT_EQ(dc->GetPixel(4, 15), RGB(255, 255, 255));
  EXPECT_EQ(dc->GetPixel(15, 24), RGB(0, 0, 0));
  EXPECT_EQ(dc->GetPixel(15, 25), RGB(255, 255, 255)) << "bottom edge is exclusive";
  EXPECT_EQ(dc->GetPixel(14, 15), RGB(0, 0, 0));
  EXPECT_EQ(dc->GetPixel(16, 16), RGB(255, 255, 255)) << "one-pixel pen";
  EXPECT_FALSE(dc->HasClip());
}

TEST(FormPreview, ShapeIsScaledToItsLongerSideAndCentred) {
  // A thin shape 0.2 wide and 2 high, far from the origin: normalised to 0.1
  // by 1 about the centre, so it fills the height and keeps its proportions.
  const CShape tall = ShapeOf({{5.0, 3.0}, {5.2, 3.0}, {5.2, 5.0}, {5.0, 5.0}});
  RecordingDeviceContext dc(120, 120);
  DrawShapeIntoDlgRect(dc, RECT{0, 0, 104, 104}, tall);
  std::vector<std::string> lines;
  for (const std::string& c : Calls(dc)) {
    if (c.rfind("Line", 0) == 0) lines.push_back(c);
  }
  // Centre (52, 52), w = h = 100: x 52 -+ 5, y 52 -+ 50.
  const std::vector<std::string> expected = {"Line 47 102 57 102", "Line 57 102 57 2", "Line 57 2 47 2",
                                             "Line 47 2 47 102"};
  EXPECT_EQ(lines, expected);
  EXPECT_DOUBLE_EQ(tall.GetPointAtIndex(0).x, 5.0) << "the shape itself is not changed";
}

TEST(FormPreview, EmptyFormDrawsNothingButTheClip) {
  CTeskLay form;
  RecordingDeviceContext dc(10, 10);
  DrawLayoutIntoDlgRect(dc, RECT{0, 0, 10, 10}, form);
  for (const std::string& c : Calls(dc)) {
    EXPECT_TRUE(c.rfind("Line", 0) != 0 && c.rfind("SetPixel", 0) != 0 && c.rfind("Ellipse", 0) != 0) << c;
  }
}

}  // namespace
