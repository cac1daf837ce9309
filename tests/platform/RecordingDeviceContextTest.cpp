/*
 * Checks a drawing context that writes its calls down, and the conversion of doubles to device
 * coordinates. Calls go in through the drawing methods and come out two ways: as DcCall records
 * from Calls() and as text, one line a call, from Log(). Pen, brush, text colour and clip can also
 * be read back as state. Clear() empties the record, and recording then starts again from nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordingDeviceContext.h"

TEST(RecordingDeviceContext, RecordsCallsWithTheirArgumentsInOrder) {
  RecordingDeviceContext dc(100, 50);
  EXPECT_EQ(dc.Width(), 100);
  EXPECT_EQ(dc.Height(), 50);
  const POINT tri[] = {{1, 2}, {3, 4}, {5, -6}};
  dc.SelectSolidPen(RGB(255, 0, 0), 3);
  dc.SelectNullPen();
  // RGB keeps red in the lowest byte, so blue 255 is logged as 255 * 65536 = 16711680, while the
  // red pen above is plain 255.
  dc.SelectSolidBrush(RGB(0, 0, 255));
  dc.SelectHollowBrush();
  dc.SelectNullBrush();
  dc.Polygon(tri, 3);
  // The count decides, not the array: two of the three points are logged.
  dc.Polyline(tri, 2);
  dc.Line(0, 1, 2, 3);
  dc.Ellipse(RECT{1, 2, 3, 4});
  dc.Arc(RECT{0, 0, 10, 10}, POINT{10, 5}, POINT{5, 0});
  dc.FillSolidRect(RECT{0, 0, 4, 4}, RGB(1, 2, 3));
  dc.TextOut(7, 8, "Hi");
  dc.SetTextColor(RGB(255, 255, 255));
  dc.SetPixel(3, 4, 5);
  dc.BitBlt(1, 2, 3, -4, dc, 5, 6);
  dc.StretchBlt(0, 0, 8, 8, dc, 1, 1, 4, 4);
  EXPECT_EQ(dc.Log(),
            "Pen 255 3\n"
            "NullPen\n"
            "Brush 16711680\n"
            "HollowBrush\n"
            "NullBrush\n"
            "Polygon 1 2 3 4 5 -6\n"
            "Polyline 1 2 3 4\n"
            "Line 0 1 2 3\n"
            "Ellipse 1 2 3 4\n"
            "Arc 0 0 10 10 10 5 5 0\n"
            "FillSolidRect 0 0 4 4 197121\n"
            "TextOut 7 8 \"Hi\"\n"
            "TextColor 16777215\n"
            "SetPixel 3 4 5\n"
            "BitBlt 1 2 3 -4 5 6 1\n"
            "StretchBlt 0 0 8 8 1 1 4 4 1\n");
  // The selections also hold as state, as on the raster context.
  EXPECT_EQ(dc.GetBrush().style, BrushStyle::Null);
  EXPECT_EQ(dc.GetPen().style, PenStyle::Null);
  EXPECT_EQ(dc.GetTextColor(), RGB(255, 255, 255));
  dc.Clear();
  EXPECT_TRUE(dc.Calls().empty());
}

TEST(RecordingDeviceContext, TracksTheClipAndChecksGradientIndices) {
  RecordingDeviceContext dc;
  const POINT two[] = {{0, 0}, {1, 1}};
  // Two points enclose no area, so no clip comes of them, yet the call is recorded and takes index
  // 0 in Calls().
  dc.ClipToPolygon(two, 2);
  EXPECT_FALSE(dc.HasClip());
  dc.ClipToEllipse(RECT{0, 0, 8, 8});
  EXPECT_TRUE(dc.HasClip());
  dc.RemoveClip();
  EXPECT_FALSE(dc.HasClip());

  const GradientVertex v[] = {{0, 0, 0xFF00, 0, 0, 0}, {9, 0, 0, 0xFF00, 0, 0},
                              {0, 9, 0, 0, 0xFF00, 0}};
  const GradientTriangle good[] = {{0, 1, 2}};
  // Three vertices allow the indices 0 to 2, so 3 is refused.
  const GradientTriangle bad[] = {{0, 1, 3}};
  EXPECT_TRUE(dc.GradientFill(v, 3, good, 1));
  EXPECT_FALSE(dc.GradientFill(v, 3, bad, 1));
  // Index 3 comes after the two clip calls and RemoveClip. The arguments are laid out flat: 3
  // vertices, 1 triangle, six numbers for each vertex (0xFF00 is 65280), then the indices 0 1 2.
  EXPECT_EQ(dc.Calls()[3].ToString(),
            "GradientFill 3 1 0 0 65280 0 0 0 9 0 0 65280 0 0 0 9 0 0 65280 0 0 1 2");
}

// A context takes over the arrays of one that went away: it starts empty all
// the same, and Calls() keeps up with calls recorded after it was read.
TEST(RecordingDeviceContext, StartsEmptyAfterAnotherAndCallsKeepUp) {
  const POINT tri[] = {{1, 2}, {3, 4}, {5, -6}};
  {
    RecordingDeviceContext first;
    for (int i = 0; i < 1000; ++i) first.Polygon(tri, 3);
    first.TextOut(1, 1, "old");
    EXPECT_EQ(first.Calls().size(), 1001u);
  }
  RecordingDeviceContext dc;
  EXPECT_TRUE(dc.Calls().empty());
  EXPECT_EQ(dc.Log(), "");
  dc.TextOut(7, 8, "Hi");
  dc.Line(0, 1, 2, 3);
  ASSERT_EQ(dc.Calls().size(), 2u);
  EXPECT_EQ(dc.Calls()[0].text, "Hi");
  dc.Polyline(tri, 2);
  // A null array is recorded without arguments whatever the count says, so its log line is the
  // bare name.
  dc.Polygon(nullptr, 4);
  dc.TextOut(0, 0, "");
  ASSERT_EQ(dc.Calls().size(), 5u);
  EXPECT_EQ(dc.Calls()[2].args, (std::vector<long long>{1, 2, 3, 4}));
  EXPECT_TRUE(dc.Calls()[3].args.empty());
  EXPECT_EQ(dc.Log(), "TextOut 7 8 \"Hi\"\nLine 0 1 2 3\nPolyline 1 2 3 4\nPolygon\nTextOut 0 0 \"\"\n");
  std::string joined;
  for (const DcCall& call : dc.Calls()) joined += call.ToString() + "\n";
  EXPECT_EQ(joined, dc.Log());
  dc.Clear();
  EXPECT_TRUE(dc.Calls().empty());
  dc.SetPixel(1, 2, 3);
  EXPECT_EQ(dc.Log(), "SetPixel 1 2 3\n");
}

TEST(DeviceCoordFromDouble, TruncatesTowardZeroAndRefusesOutOfRange) {
  struct Case {
    double in;
    bool ok;
    int out;
  };
  // The limit itself is accepted and one more is refused: 1073741824 passes, 1073741825 does not.
  // A refusal must leave 0 in `out`, the value it starts with below.
  const Case cases[] = {
      {2.9, true, 2},          {-2.9, true, -2},           {0.0, true, 0},
      {1073741824.0, true, kMaxDeviceCoord},               {-1073741824.0, true, -kMaxDeviceCoord},
      {1073741825.0, false, 0}, {-3e9, false, 0},          {std::nan(""), false, 0},
      {INFINITY, false, 0},     {-INFINITY, false, 0},
  };
  for (const Case& c : cases) {
    int out = 0;
    EXPECT_EQ(DeviceCoordFromDouble(c.in, &out), c.ok) << c.in;
    EXPECT_EQ(out, c.out) << c.in;
  }
}
