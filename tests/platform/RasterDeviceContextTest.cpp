#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/RasterDeviceContext.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRedRef = RGB(255, 0, 0);

std::unique_ptr<RasterDeviceContext> MakeDc(int w, int h) {
  auto dc = RasterDeviceContext::Create(w, h);
  EXPECT_NE(dc, nullptr);
  return dc;
}

// The surface as text: '.' black, '#' white, 'r' red, '?' anything else.
std::vector<std::string> Picture(const RasterDeviceContext& dc) {
  std::vector<std::string> rows;
  for (int y = 0; y < dc.Height(); ++y) {
    std::string row;
    for (int x = 0; x < dc.Width(); ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      row += c == 0 ? '.' : c == kWhite ? '#' : c == kRedRef ? 'r' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// Bounding box of the non-black pixels, right and bottom exclusive.
RECT Drawn(const RasterDeviceContext& dc) {
  RECT r{dc.Width(), dc.Height(), 0, 0};
  for (int y = 0; y < dc.Height(); ++y) {
    for (int x = 0; x < dc.Width(); ++x) {
      if (dc.GetPixel(x, y) != 0) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
    }
  }
  return r;
}

void ExpectRect(const RECT& r, int l, int t, int rr, int b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rr);
  EXPECT_EQ(r.bottom, b);
}

}  // namespace

TEST(RasterDeviceContext, CreatesBlackSurfacesWithinLimitsOnly) {
  EXPECT_EQ(RasterDeviceContext::Create(0, 5), nullptr);
  EXPECT_EQ(RasterDeviceContext::Create(5, -1), nullptr);
  EXPECT_EQ(RasterDeviceContext::Create(RasterDeviceContext::kMaxSide + 1, 1), nullptr);
  EXPECT_EQ(RasterDeviceContext::Create(1 << 16, 1 << 16), nullptr);  // past the pixel limit

  auto dc = MakeDc(3, 2);
  EXPECT_EQ(dc->Width(), 3);
  EXPECT_EQ(dc->Height(), 2);
  EXPECT_GE(dc->StrideBytes(), 12);
  EXPECT_EQ(dc->GetPixel(2, 1), 0u);
  EXPECT_EQ(dc->GetPixel(3, 0), CLR_INVALID);
  EXPECT_EQ(dc->GetPixel(-1, 0), CLR_INVALID);

  // Pixels are 0x00RRGGBB, rows top-down.
  dc->SetPixel(2, 1, RGB(1, 2, 3));
  const auto* row1 = reinterpret_cast<const std::uint32_t*>(
      reinterpret_cast<const std::uint8_t*>(dc->Pixels()) + dc->StrideBytes());
  EXPECT_EQ(row1[2], 0x00010203u);
  EXPECT_EQ(dc->GetPixel(2, 1), RGB(1, 2, 3));
  dc->SetPixel(5, 5, kWhite);  // outside: ignored
  dc->Fill(RGB(9, 8, 7));
  EXPECT_EQ(dc->Pixels()[0], 0x00090807u);
}

TEST(RasterDeviceContext, OnePixelLineLeavesOutItsLastPixel) {
  auto dc = MakeDc(8, 5);
  dc->SelectSolidPen(kWhite, 1);
  dc->Line(1, 1, 6, 3);
  EXPECT_EQ(Picture(*dc), (std::vector<std::string>{
                              "........",
                              ".##.....",
                              "...##...",
                              ".....#..",
                              "........",
                          }));
  // The reverse line sets the same pixels between the two ends.
  auto back = MakeDc(8, 5);
  back->SelectSolidPen(kWhite, 0);
  back->Line(6, 3, 1, 1);
  EXPECT_EQ(Picture(*back), (std::vector<std::string>{
                                "........",
                                "..#.....",
                                "...##...",
                                ".....##.",
                                "........",
                            }));
  // A null pen draws nothing, and so does a line of no length.
  auto none = MakeDc(4, 4);
  none->SelectNullPen();
  none->Line(0, 0, 3, 3);
  none->SelectSolidPen(kWhite, 1);
  none->Line(2, 2, 2, 2);
  ExpectRect(Drawn(*none), 4, 4, 0, 0);
}

TEST(RasterDeviceContext, OnePixelLinesFromFarOutsideKeepTheirExactSlope) {
  // Step i of a line of n steps sets the major coordinate m0 + i and the
  // minor one n0 + floor((2 i d + n) / 2n), halves rounded up, however far
  // outside the surface the line starts: the reference works each pixel out
  // on its own, in 128 bits.
  struct Line {
    long long x0, y0, x1, y1;
  };
  const Line lines[] = {
      {-kMaxDeviceCoord, 7, kMaxDeviceCoord, 25},  // nearly flat across it
      {kMaxDeviceCoord, -kMaxDeviceCoord + 3, -kMaxDeviceCoord, kMaxDeviceCoord - 1},
      {13, -kMaxDeviceCoord, 17, kMaxDeviceCoord},  // steep, both ends far away
      {-1000003, 29, 31, 2},
      {40, 0, 0, 30},
      {3, 3, 36, 14},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(testing::Message() << l.x0 << "," << l.y0 << " - " << l.x1 << "," << l.y1);
    auto dc = MakeDc(40, 30);
    dc->SelectSolidPen(kWhite, 1);
    dc->Line(static_cast<int>(l.x0), static_cast<int>(l.y0), static_cast<int>(l.x1), static_cast<int>(l.y1));
    auto reference = MakeDc(40, 30);
    const long long dx = l.x1 - l.x0;
    const long long dy = l.y1 - l.y0;
    const long long n = std::max(std::llabs(dx), std::llabs(dy));
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long d = xMajor ? dy : dx;
    const long long sign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int side = xMajor ? 40 : 30;
    for (int major = 0; major < side; ++major) {
      const long long i = (major - (xMajor ? l.x0 : l.y0)) * sign;
      if (i < 0 || i >= n) continue;
      const __int128 num = static_cast<__int128>(2) * i * d + n;
      const __int128 den = static_cast<__int128>(2) * n;
      const __int128 q = num >= 0 ? num / den : -((-num + den - 1) / den);
      const long long minor = (xMajor ? l.y0 : l.x0) + static_cast<long long>(q);
      reference->SetPixel(xMajor ? major : static_cast<int>(minor), xMajor ? static_cast<int>(minor) : major, kWhite);
    }
    EXPECT_EQ(Picture(*dc), Picture(*reference));
    EXPECT_NE(Drawn(*dc).right, 0);
  }
}

TEST(RasterDeviceContext, WidePensAreCentredWithRoundCaps) {
  auto three = MakeDc(11, 8);
  three->SelectSolidPen(kWhite, 3);
  three->Line(3, 4, 7, 4);
  EXPECT_EQ(Picture(*three), (std::vector<std::string>{
                                 "...........",
                                 "...........",
                                 "...........",
                                 "..#######..",
                                 "..#######..",
                                 "..#######..",
                                 "...........",
                                 "...........",
                             }));
  // At width 5 the caps visibly round off: the corners stay empty.
  auto five = MakeDc(11, 9);
  five->SelectSolidPen(kWhite, 5);
  five->Line(3, 4, 7, 4);
  EXPECT_EQ(Picture(*five), (std::vector<std::string>{
                                "...........",
                                "...........",
                                "..#######..",
                                ".#########.",
                                ".#########.",
                                ".#########.",
                                "..#######..",
                                "...........",
                                "...........",
                            }));
  // An even width covers exactly that many rows.
  auto two = MakeDc(6, 6);
  two->SelectSolidPen(kWhite, 2);
  two->Line(1, 3, 4, 3);
  const RECT r = Drawn(*two);
  EXPECT_EQ(r.bottom - r.top, 2);
}

TEST(RasterDeviceContext, PolygonFillKeepsRightAndBottomEdgesOut) {
  auto dc = MakeDc(7, 7);
  dc->SelectNullPen();
  dc->SelectSolidBrush(kWhite);
  const POINT tri[] = {{0, 0}, {6, 0}, {0, 6}};
  dc->Polygon(tri, 3);
  EXPECT_EQ(Picture(*dc), (std::vector<std::string>{
                              "#####..",
                              "####...",
                              "###....",
                              "##.....",
                              "#......",
                              ".......",
                              ".......",
                          }));

  // Device coordinates come from doubles truncated toward zero: a box from
  // (1.9, 1.2) to (5.7, -0.0 + 4.99) covers pixels 1..4 x 1..3.
  auto box = MakeDc(7, 6);
  box->SelectNullPen();
  box->SelectSolidBrush(kWhite);
  const double corners[4][2] = {{1.9, 1.2}, {5.7, 1.2}, {5.7, 4.99}, {1.9, 4.99}};
  POINT pts[4];
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(DeviceCoordFromDouble(corners[i][0], &pts[i].x));
    ASSERT_TRUE(DeviceCoordFromDouble(corners[i][1], &pts[i].y));
  }
  box->Polygon(pts, 4);
  ExpectRect(Drawn(*box), 1, 1, 5, 4);

  // With a pen, the outline runs through the corner pixels, so the figure
  // reaches one pixel further right and down than the fill.
  auto outlined = MakeDc(7, 6);
  outlined->SelectSolidPen(kRedRef, 1);
  outlined->SelectSolidBrush(kWhite);
  outlined->Polygon(pts, 4);
  EXPECT_EQ(Picture(*outlined), (std::vector<std::string>{
                                    ".......",
                                    ".rrrrr.",
                                    ".r###r.",
                                    ".r###r.",
                                    ".rrrrr.",
                                    ".......",
                                }));
  // A hollow brush outlines only.
  outlined->SelectHollowBrush();
  outlined->Fill(0);
  outlined->Polygon(pts, 4);
  EXPECT_EQ(outlined->GetPixel(2, 2), 0u);
  EXPECT_EQ(outlined->GetPixel(1, 1), kRedRef);
}

TEST(RasterDeviceContext, SelfCrossingPolygonFillsByEvenOdd) {
  // The outer square and the inner square run the same way, joined by a seam:
  // a non-zero winding rule would fill the inner square, even-odd leaves it.
  auto dc = MakeDc(9, 9);
  dc->SelectNullPen();
  dc->SelectSolidBrush(kWhite);
  const POINT path[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0},
                        {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
  dc->Polygon(path, 10);
  EXPECT_EQ(Picture(*dc), (std::vector<std::string>{
                              "########.",
                              "########.",
                              "##....##.",
                              "##....##.",
                              "##....##.",
                              "##....##.",
                              "########.",
                              "########.",
                              ".........",
                          }));
  // A bow tie: the two triangles meet in the middle, both filled.
  auto tie = MakeDc(8, 8);
  tie->SelectNullPen();
  tie->SelectSolidBrush(kWhite);
  const POINT bow[] = {{0, 0}, {8, 8}, {8, 0}, {0, 8}};
  tie->Polygon(bow, 4);
  EXPECT_EQ(tie->GetPixel(0, 4), kWhite);
  EXPECT_EQ(tie->GetPixel(7, 4), kWhite);
  EXPECT_EQ(tie->GetPixel(4, 1), 0u);
  EXPECT_EQ(tie->GetPixel(4, 6), 0u);
}

TEST(RasterDeviceContext, EllipseFillsItsBoxExactly) {
  auto dc = MakeDc(8, 5);
  dc->SelectNullPen();
  dc->SelectSolidBrush(kWhite);
  dc->Ellipse(RECT{0, 0, 6, 4});
  EXPECT_EQ(Picture(*dc), (std::vector<std::string>{
                              ".####...",
                              "######..",
                              "######..",
                              ".####...",
                              "........",
                          }));
  // A one-pixel pen outlines the same pixels' rim; the brush fills the rest.
  dc->Fill(0);
  dc->SelectSolidPen(kRedRef, 1);
  dc->Ellipse(RECT{0, 0, 6, 4});
  EXPECT_EQ(Picture(*dc), (std::vector<std::string>{
                              ".rrrr...",
                              "r####r..",
                              "r####r..",
                              ".rrrr...",
                              "........",
                          }));
  // With any pen, fill and outline stay inside the same box; a reversed box
  // is the same box.
  for (const RECT& box : {RECT{10, 10, 31, 21}, RECT{31, 21, 10, 10}, RECT{3, 4, 9, 7}}) {
    auto pen = MakeDc(40, 30);
    pen->SelectSolidPen(kRedRef, 1);
    pen->SelectSolidBrush(kWhite);
    pen->Ellipse(box);
    const RECT r = Drawn(*pen);
    const RECT b{std::min(box.left, box.right), std::min(box.top, box.bottom),
                 std::max(box.left, box.right), std::max(box.top, box.bottom)};
    ExpectRect(r, b.left, b.top, b.right, b.bottom);
    // Outline on the extremes, fill in the middle.
    EXPECT_EQ(pen->GetPixel(b.left, (b.top + b.bottom - 1) / 2), kRedRef);
    EXPECT_EQ(pen->GetPixel(b.right - 1, (b.top + b.bottom - 1) / 2), kRedRef);
    EXPECT_EQ(pen->GetPixel((b.left + b.right) / 2, (b.top + b.bottom) / 2), kWhite);
  }
}

TEST(RasterDeviceContext, ArcRunsCounterClockwiseInThePictureBetweenItsEnds) {
  // Box of a circle centred on pixel (10, 10) with radius 10.
  const RECT box{0, 0, 21, 21};
  auto quarter = MakeDc(21, 21);
  quarter->SelectSolidPen(kWhite, 1);
  quarter->Arc(box, POINT{20, 10}, POINT{10, 0});  // from east to north
  EXPECT_EQ(quarter->GetPixel(20, 10), kWhite);
  EXPECT_EQ(quarter->GetPixel(10, 0), kWhite);
  ExpectRect(Drawn(*quarter), 10, 0, 21, 11);
  // The radial points need not lie on the curve: only their direction counts.
  auto far = MakeDc(21, 21);
  far->SelectSolidPen(kWhite, 1);
  far->Arc(box, POINT{15, 10}, POINT{10, -50});
  EXPECT_EQ(Picture(*far), Picture(*quarter));

  // From north to east is the other three quarters.
  auto rest = MakeDc(21, 21);
  rest->SelectSolidPen(kWhite, 1);
  rest->Arc(box, POINT{10, 0}, POINT{20, 10});
  EXPECT_EQ(rest->GetPixel(0, 10), kWhite);
  EXPECT_EQ(rest->GetPixel(10, 20), kWhite);
  EXPECT_EQ(rest->GetPixel(10, 0), kWhite);
  EXPECT_EQ(rest->GetPixel(20, 10), kWhite);
  for (int y = 0; y < 9; ++y) {
    for (int x = 12; x < 21; ++x) {
      EXPECT_EQ(rest->GetPixel(x, y), 0u) << x << "," << y;
    }
  }
  // Equal directions draw the whole outline.
  auto full = MakeDc(21, 21);
  full->SelectSolidPen(kWhite, 1);
  full->Arc(box, POINT{20, 10}, POINT{20, 10});
  auto ellipse = MakeDc(21, 21);
  ellipse->SelectSolidPen(kWhite, 1);
  ellipse->SelectHollowBrush();
  ellipse->Ellipse(box);
  EXPECT_EQ(Picture(*full), Picture(*ellipse));
}

// Wide outlines just outside a surface, or outside its clip, reach in by up
// to half the pen: they are drawn as the same outline on a larger surface
// that holds them whole, whatever lies outside is left out early.
TEST(RasterDeviceContext, WideOutlinesNearTheSurfaceOrClipDrawWhatALargerSurfaceDraws) {
  constexpr int kW = 20;
  constexpr int kH = 16;
  constexpr int kPad = 40;
  for (const bool clipped : {false, true}) {
    for (const int pen : {3, 8, 21}) {
      for (int left = -34; left <= kW + 6; ++left) {
        for (int top = -30; top <= kH + 6; top += 3) {
          const RECT box{left, top, left + 9 + pen % 5, top + 7};
          const RECT moved{box.left + kPad, box.top + kPad, box.right + kPad, box.bottom + kPad};
          const POINT start{box.right, box.top};
          const POINT end{box.left, box.bottom + 3};
          auto small = MakeDc(kW, kH);
          auto large = MakeDc(kW + 2 * kPad, kH + 2 * kPad);
          if (clipped) {
            small->ClipToEllipse(RECT{2, 2, 12, 10});
            large->ClipToEllipse(RECT{2 + kPad, 2 + kPad, 12 + kPad, 10 + kPad});
          }
          for (auto* dc : {small.get(), large.get()}) {
            dc->SelectSolidPen(kWhite, pen);
            dc->SelectNullBrush();
          }
          small->Arc(box, start, end);
          large->Arc(moved, POINT{start.x + kPad, start.y + kPad}, POINT{end.x + kPad, end.y + kPad});
          small->SelectSolidPen(kRedRef, pen);
          large->SelectSolidPen(kRedRef, pen);
          small->Ellipse(RECT{box.left, box.top + 20, box.right, box.bottom + 20});
          large->Ellipse(RECT{moved.left, moved.top + 20, moved.right, moved.bottom + 20});
          for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
              ASSERT_EQ(small->GetPixel(x, y), large->GetPixel(x + kPad, y + kPad))
                  << "pen " << pen << " box " << left << "," << top << " at " << x << "," << y
                  << (clipped ? " clipped" : "");
            }
          }
        }
      }
    }
  }
}

TEST(RasterDeviceContext, WideArcsOffTheSurfaceDrawWhatALargerSurfaceDraws) {
  // Random arcs of circles and ellipses, many of them short arcs of large
  // curves whose ellipse reaches the small surface while the arc itself
  // passes by it, some whose ends lie on one ray (which draw the whole
  // ellipse), some of flat ellipses: the small surface shows what the large
  // one, which holds every arc whole, draws there.
  constexpr int kW = 24;
  constexpr int kH = 18;
  constexpr int kPad = 130;
  std::srand(4049);
  auto uniform = [](int lo, int hi) { return lo + std::rand() % (hi - lo + 1); };
  auto small = MakeDc(kW, kH);
  auto large = MakeDc(kW + 2 * kPad, kH + 2 * kPad);
  for (int round = 0; round < 1500; ++round) {
    const int cx = uniform(-60, kW + 60);
    const int cy = uniform(-60, kH + 60);
    const int rx = uniform(1, 50);
    const int ry = round % 3 == 0 ? rx : round % 17 == 0 ? 0 : uniform(1, 50);
    // Every 13th box is a pixel wider and taller, its centre on a pixel
    // centre: its end then lies on the start's ray from the centre, farther
    // out, and the ends' angles are alike.
    const int odd = round % 13 == 0 ? 1 : 0;
    const RECT box{cx - rx, cy - ry, cx + rx + odd, cy + ry + odd};
    const double a0 = uniform(0, 628) / 100.0;
    const double a1 = round % 11 == 0 ? a0 : a0 + uniform(1, 628) / 100.0;
    const int far = uniform(1, 3);
    const POINT start{cx + static_cast<int>(far * rx * std::cos(a0)),
                      cy - static_cast<int>(far * ry * std::sin(a0))};
    const int times = uniform(2, 5);
    const POINT end = odd == 1 ? POINT{cx + times * (start.x - cx), cy + times * (start.y - cy)}
                               : POINT{cx + static_cast<int>(far * rx * std::cos(a1)),
                                       cy - static_cast<int>(far * ry * std::sin(a1))};
    const int pen = uniform(2, 15);
    for (auto* dc : {small.get(), large.get()}) {
      dc->FillSolidRect(RECT{0, 0, kW + 2 * kPad, kH + 2 * kPad}, RGB(0, 0, 0));
      dc->SelectSolidPen(kWhite, pen);
    }
    small->Arc(box, start, end);
    large->Arc(RECT{box.left + kPad, box.top + kPad, box.right + kPad, box.bottom + kPad},
               POINT{start.x + kPad, start.y + kPad}, POINT{end.x + kPad, end.y + kPad});
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        ASSERT_EQ(small->GetPixel(x, y), large->GetPixel(x + kPad, y + kPad))
            << "round " << round << " at " << x << "," << y;
      }
    }
  }
}

TEST(RasterDeviceContext, ClipRegionHoldsDrawingInside) {
  // An ellipse region lets through exactly the ellipse's own pixels.
  auto clipped = MakeDc(12, 10);
  clipped->ClipToEllipse(RECT{2, 1, 11, 8});
  EXPECT_TRUE(clipped->HasClip());
  clipped->FillSolidRect(RECT{0, 0, 12, 10}, kWhite);
  auto reference = MakeDc(12, 10);
  reference->SelectNullPen();
  reference->SelectSolidBrush(kWhite);
  reference->Ellipse(RECT{2, 1, 11, 8});
  EXPECT_EQ(Picture(*clipped), Picture(*reference));
  // Lines and pixels are clipped too; removing the clip draws everywhere.
  clipped->SelectSolidPen(kRedRef, 1);
  clipped->Line(0, 0, 12, 0);
  clipped->SetPixel(0, 9, kRedRef);
  ExpectRect(Drawn(*clipped), 2, 1, 11, 8);
  clipped->RemoveClip();
  EXPECT_FALSE(clipped->HasClip());
  clipped->SetPixel(0, 9, kRedRef);
  EXPECT_EQ(clipped->GetPixel(0, 9), kRedRef);

  // A polygon region is even-odd: the hole of the seamed square stays empty.
  auto poly = MakeDc(9, 9);
  const POINT path[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0},
                        {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
  poly->ClipToPolygon(path, 10);
  poly->FillSolidRect(RECT{-100, -100, 100, 100}, kWhite);
  EXPECT_EQ(poly->GetPixel(1, 1), kWhite);
  EXPECT_EQ(poly->GetPixel(4, 4), 0u);
  EXPECT_EQ(poly->GetPixel(8, 8), 0u);
  // Fewer than three points leave the region as it was; a region with
  // out-of-range points clips everything away.
  poly->ClipToPolygon(path, 2);
  EXPECT_TRUE(poly->HasClip());
  const POINT wild[] = {{0, 0}, {kMaxDeviceCoord + 1, 0}, {0, 5}};
  poly->RemoveClip();
  poly->Fill(0);
  poly->ClipToPolygon(wild, 3);
  poly->FillSolidRect(RECT{0, 0, 9, 9}, kWhite);
  ExpectRect(Drawn(*poly), 9, 9, 0, 0);
}

TEST(RasterDeviceContext, AClipToThePolygonJustFilledTakesItsSpans) {
  // A shape filled and then clipped to (a gradient painted inside it): the
  // region comes from the fill's spans, not from a second scan, and holds
  // exactly the pixels a scanned region holds. Self-crossing, so that spans
  // of one row touch and are joined.
  const POINT star[] = {{10, 1}, {17, 18}, {1, 7}, {19, 7}, {3, 18}};
  const POINT other[] = {{0, 0}, {5, 0}, {0, 5}};
  auto reused = MakeDc(20, 20);
  reused->SelectNullPen();
  reused->SelectSolidBrush(kRedRef);
  reused->Polygon(star, 5);
  std::uint64_t before = RasterDeviceContextTestHooks::ClipScans();
  reused->ClipToPolygon(star, 5);
  EXPECT_EQ(RasterDeviceContextTestHooks::ClipScans() - before, 0u);
  reused->FillSolidRect(RECT{0, 0, 20, 20}, kWhite);
  auto scanned = MakeDc(20, 20);
  scanned->ClipToPolygon(star, 5);
  scanned->FillSolidRect(RECT{0, 0, 20, 20}, kWhite);
  EXPECT_EQ(Picture(*reused), Picture(*scanned));
  EXPECT_EQ(reused->GetPixel(10, 12), 0u);  // the star's even-odd hole
  EXPECT_EQ(reused->GetPixel(10, 3), kWhite);

  // The spans serve once, and only the polygon just filled with those very
  // points: anything else is scanned.
  before = RasterDeviceContextTestHooks::ClipScans();
  reused->ClipToPolygon(star, 5);
  reused->Polygon(star, 5);
  reused->Polygon(other, 3);
  reused->ClipToPolygon(star, 5);
  reused->Polygon(star, 5);
  reused->ClipToPolygon(star, 4);
  EXPECT_EQ(RasterDeviceContextTestHooks::ClipScans() - before, 3u);
  reused->RemoveClip();
  EXPECT_FALSE(reused->HasClip());
}

TEST(RasterDeviceContext, GradientsUnderAClipPaintTheRegionsPixelsOfTheWholeGradient) {
  // A fan much larger than its clip, as a gradient disk is painted inside a
  // shape: most triangles miss the region's rows or columns. Inside the
  // region the pixels are the unclipped fan's, outside it nothing.
  std::vector<GradientVertex> v;
  std::vector<GradientTriangle> t;
  for (int k = 0; k < 24; ++k) {
    const double a = k * 2 * 3.14159265358979 / 24;
    v.push_back(GradientVertex{static_cast<int>(30 + 28 * std::cos(a)), static_cast<int>(30 + 28 * std::sin(a)),
                               0x1000, static_cast<std::uint16_t>(k * 0x0A00), 0xFF00, 0});
  }
  v.push_back(GradientVertex{30, 30, 0xFF00, 0x8000, 0, 0});
  for (std::uint32_t k = 0; k < 24; ++k) t.push_back(GradientTriangle{24, k, (k + 1) % 24});
  auto whole = MakeDc(60, 60);
  ASSERT_TRUE(whole->GradientFill(v.data(), v.size(), t.data(), t.size()));
  const POINT petal[] = {{40, 8}, {52, 14}, {47, 26}, {38, 17}};
  auto region = MakeDc(60, 60);
  region->SelectNullPen();
  region->SelectSolidBrush(kWhite);
  region->Polygon(petal, 4);
  auto clipped = MakeDc(60, 60);
  clipped->ClipToPolygon(petal, 4);
  ASSERT_TRUE(clipped->GradientFill(v.data(), v.size(), t.data(), t.size()));
  int inside = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      const bool in = region->GetPixel(x, y) == kWhite;
      inside += in ? 1 : 0;
      EXPECT_EQ(clipped->GetPixel(x, y), in ? whole->GetPixel(x, y) : 0u) << x << "," << y;
    }
  }
  EXPECT_GT(inside, 50);
}

TEST(RasterDeviceContext, GradientTriangleBlendsFromItsCorners) {
  auto dc = MakeDc(20, 20);
  const GradientVertex v[] = {{0, 0, 0xFF00, 0, 0, 0}, {16, 0, 0, 0xFF00, 0, 0},
                              {0, 16, 0, 0, 0xFF00, 0}};
  const GradientTriangle t[] = {{0, 1, 2}};
  ASSERT_TRUE(dc->GradientFill(v, 3, t, 1));
  EXPECT_EQ(dc->GetPixel(0, 0), RGB(255, 0, 0));  // a corner's own pixel
  // Halfway along each edge from the first corner: an even blend.
  EXPECT_EQ(dc->GetPixel(8, 0), RGB(127, 127, 0));
  EXPECT_EQ(dc->GetPixel(0, 8), RGB(127, 0, 127));
  EXPECT_EQ(dc->GetPixel(4, 4), RGB(127, 63, 63));
  // Next to the far corners (whose pixels lie on the excluded edge).
  EXPECT_EQ(dc->GetPixel(14, 0), RGB(31, 223, 0));
  EXPECT_EQ(dc->GetPixel(0, 14), RGB(31, 0, 223));
  EXPECT_EQ(dc->GetPixel(15, 0), 0u);
  EXPECT_EQ(dc->GetPixel(8, 8), 0u);

  // Two triangles sharing a diagonal cover their square once, without gaps.
  auto square = MakeDc(10, 10);
  const GradientVertex w[] = {{1, 1, 0xFF00, 0xFF00, 0xFF00, 0}, {9, 1, 0xFF00, 0xFF00, 0xFF00, 0},
                              {9, 9, 0xFF00, 0xFF00, 0xFF00, 0}, {1, 9, 0xFF00, 0xFF00, 0xFF00, 0}};
  const GradientTriangle two[] = {{0, 1, 2}, {0, 2, 3}};
  ASSERT_TRUE(square->GradientFill(w, 4, two, 2));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 1 && x < 9 && y >= 1 && y < 9;
      EXPECT_EQ(square->GetPixel(x, y), inside ? kWhite : 0u) << x << "," << y;
    }
  }

  // The clip region holds; bad input draws nothing and reports false.
  auto clipped = MakeDc(10, 10);
  clipped->ClipToEllipse(RECT{1, 1, 9, 9});
  ASSERT_TRUE(clipped->GradientFill(w, 4, two, 2));
  EXPECT_EQ(clipped->GetPixel(1, 1), 0u);
  EXPECT_EQ(clipped->GetPixel(4, 4), kWhite);
  auto bad = MakeDc(10, 10);
  const GradientTriangle past[] = {{0, 1, 4}};
  EXPECT_FALSE(bad->GradientFill(w, 4, past, 1));
  GradientVertex far[4] = {w[0], w[1], w[2], w[3]};
  far[2].x = kMaxDeviceCoord + 1;
  EXPECT_FALSE(bad->GradientFill(far, 4, two, 2));
  EXPECT_FALSE(bad->GradientFill(nullptr, 3, two, 1));
  ExpectRect(Drawn(*bad), 10, 10, 0, 0);
}

TEST(RasterDeviceContext, BlockCopiesWithinAndBetweenSurfaces) {
  auto a = MakeDc(6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      a->SetPixel(x, y, RGB(x, y, 0));
    }
  }
  // Overlapping copy one pixel to the right within the same surface.
  ASSERT_TRUE(a->BitBlt(1, 0, 5, 4, *a, 0, 0));
  EXPECT_EQ(a->GetPixel(1, 2), RGB(0, 2, 0));
  EXPECT_EQ(a->GetPixel(5, 3), RGB(4, 3, 0));
  EXPECT_EQ(a->GetPixel(0, 3), RGB(0, 3, 0));

  // A negative height runs upward from the given row, which is included.
  auto b = MakeDc(6, 4);
  ASSERT_TRUE(b->BitBlt(0, 3, 2, -3, *a, 1, 2));
  EXPECT_EQ(b->GetPixel(0, 3), RGB(0, 2, 0));
  EXPECT_EQ(b->GetPixel(1, 1), RGB(1, 0, 0));
  EXPECT_EQ(b->GetPixel(0, 0), 0u);
  // Blocks hanging over any edge copy only their common part.
  b->Fill(0);
  ASSERT_TRUE(b->BitBlt(-2, -1, 100, 100, *a, 0, 0));
  EXPECT_EQ(b->GetPixel(0, 0), RGB(1, 1, 0));

  // Nearest-pixel stretch, up and down; opposite signs mirror.
  auto small = MakeDc(2, 2);
  small->SetPixel(0, 0, kWhite);
  small->SetPixel(1, 1, kRedRef);
  auto big = MakeDc(4, 4);
  ASSERT_TRUE(big->StretchBlt(0, 0, 4, 4, *small, 0, 0, 2, 2));
  EXPECT_EQ(Picture(*big), (std::vector<std::string>{"##..", "##..", "..rr", "..rr"}));
  auto back = MakeDc(2, 2);
  ASSERT_TRUE(back->StretchBlt(0, 0, 2, 2, *big, 0, 0, 4, 4));
  EXPECT_EQ(Picture(*back), Picture(*small));
  auto mirrored = MakeDc(2, 2);
  ASSERT_TRUE(mirrored->StretchBlt(1, 0, -2, 2, *small, 0, 0, 2, 2));
  EXPECT_EQ(Picture(*mirrored), (std::vector<std::string>{".#", "r."}));

  // CopyFrom: exact for equal sizes, stretched otherwise.
  auto copy = MakeDc(4, 4);
  copy->CopyFrom(*big);
  EXPECT_EQ(Picture(*copy), Picture(*big));
  auto shrunk = MakeDc(2, 2);
  shrunk->CopyFrom(*big);
  EXPECT_EQ(Picture(*shrunk), Picture(*small));
}

TEST(RasterDeviceContext, ShrinksInPlaceToThePixelsPackedAtItsStart) {
  // A surface large enough that its pages past the reduced picture go back.
  auto dc = MakeDc(1024, 512);
  const std::uint32_t* before = dc->Pixels();
  for (int i = 0; i < 6; ++i) dc->Pixels()[i] = 0x00FFFFFFu * static_cast<std::uint32_t>(i % 2);
  dc->ClipToEllipse(RECT{0, 0, 2, 2});
  EXPECT_FALSE(dc->ShrinkInPlace(1025, 1));
  EXPECT_FALSE(dc->ShrinkInPlace(0, 1));
  ASSERT_TRUE(dc->ShrinkInPlace(3, 2));
  EXPECT_EQ(dc->Pixels(), before);
  EXPECT_EQ(dc->Width(), 3);
  EXPECT_EQ(dc->Height(), 2);
  EXPECT_EQ(dc->StrideBytes(), 12);
  EXPECT_FALSE(dc->HasClip());
  EXPECT_EQ(Picture(*dc), (std::vector<std::string>{".#.", "#.#"}));
  // It draws, copies itself and is copied as a surface of its new size.
  dc->FillSolidRect(RECT{0, 0, 3, 1}, kRedRef);
  ASSERT_TRUE(dc->BitBlt(0, 1, 3, 1, *dc, 0, 0));
  auto copy = MakeDc(3, 2);
  copy->CopyFrom(*dc);
  EXPECT_EQ(Picture(*copy), (std::vector<std::string>{"rrr", "rrr"}));
  // A band draws into a surface it does not own: it cannot shrink.
  auto band = RasterDeviceContext::CreateBand(*copy, 0, 1);
  ASSERT_NE(band, nullptr);
  EXPECT_FALSE(band->ShrinkInPlace(1, 1));
}

TEST(RasterDeviceContext, ABlockCopiedWithinGivesWhatACopyOfTheSurfaceGives) {
  // Blocks overlapping their target (by a single column or row too, as the
  // repeats of a tiled picture do), hanging over the edges, running upward,
  // mirrored and stretched, one wholly outside, one beside its source: a copy
  // within the surface reads the surface as it was before the call.
  const int blocks[][8] = {{3, 2, 20, 14, 0, 0, 20, 14},    {0, 0, 20, 14, 5, 3, 20, 14},
                           {10, 15, 12, -13, 2, 17, 12, -13}, {-4, -3, 30, 20, -6, 5, 30, 20},
                           {2, 1, 25, 18, 30, 20, -9, -7},    {0, 0, 16, 10, 40, 40, 5, 5},
                           {5, 5, 7, 9, 0, 0, 31, 23},      {11, 22, 12, -23, 0, 22, 12, -23},
                           {0, 20, 31, -12, 0, 10, 31, -12},  {2, 2, 29, 21, 0, 0, 29, 21},
                           {-1, 0, 31, 23, 0, 0, 31, 23},     {20, 0, 11, 23, 0, 0, 11, 23}};
  for (const auto& b : blocks) {
    SCOPED_TRACE(testing::Message() << b[0] << "," << b[1] << " " << b[2] << "x" << b[3] << " from " << b[4] << ","
                                    << b[5] << " " << b[6] << "x" << b[7]);
    auto dc = MakeDc(31, 23);
    for (int y = 0; y < 23; ++y) {
      for (int x = 0; x < 31; ++x) dc->SetPixel(x, y, RGB(x * 8, y * 11, (x * y) & 0xFF));
    }
    auto before = MakeDc(31, 23);
    before->CopyFrom(*dc);
    auto expected = MakeDc(31, 23);
    expected->CopyFrom(*dc);
    ASSERT_TRUE(expected->StretchBlt(b[0], b[1], b[2], b[3], *before, b[4], b[5], b[6], b[7]));
    ASSERT_TRUE(dc->StretchBlt(b[0], b[1], b[2], b[3], *dc, b[4], b[5], b[6], b[7]));
    for (int y = 0; y < 23; ++y) {
      for (int x = 0; x < 31; ++x) ASSERT_EQ(dc->GetPixel(x, y), expected->GetPixel(x, y)) << x << "," << y;
    }
  }
}

TEST(RasterDeviceContext, CoordinatesFarOutsideAreCutOrRefused) {
  auto dc = MakeDc(8, 6);
  dc->SelectSolidPen(kWhite, 1);
  dc->Line(-kMaxDeviceCoord, 2, kMaxDeviceCoord, 2);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(dc->GetPixel(x, 2), kWhite);
  }
  dc->SelectSolidPen(kRedRef, 3);
  dc->Line(4, -kMaxDeviceCoord, 4, kMaxDeviceCoord);
  EXPECT_EQ(dc->GetPixel(3, 0), kRedRef);
  EXPECT_EQ(dc->GetPixel(5, 5), kRedRef);
  // A huge ellipse whose outline crosses the surface.
  auto ring = MakeDc(8, 6);
  ring->SelectSolidPen(kWhite, 1);
  ring->SelectNullBrush();
  ring->Ellipse(RECT{3, -kMaxDeviceCoord, kMaxDeviceCoord, kMaxDeviceCoord});
  EXPECT_EQ(ring->GetPixel(3, 3), kWhite);
  EXPECT_EQ(ring->GetPixel(5, 3), 0u);

  // Out of range: nothing at all.
  auto none = MakeDc(8, 6);
  none->SelectSolidPen(kWhite, 1);
  none->SelectSolidBrush(kWhite);
  none->Line(0, 0, kMaxDeviceCoord + 1, 0);
  none->Line(INT_MIN, 3, 5, 3);
  const POINT tri[] = {{0, 0}, {INT_MAX, 0}, {0, 5}};
  none->Polygon(tri, 3);
  none->Ellipse(RECT{0, 0, INT_MAX, 4});
  none->FillSolidRect(RECT{INT_MIN, 0, 4, 4}, kWhite);
  none->Arc(RECT{0, 0, 8, 6}, POINT{INT_MAX, 0}, POINT{0, 0});
  ExpectRect(Drawn(*none), 8, 6, 0, 0);
}

TEST(RasterDeviceContext, TextIsDrawnInTheTextColourInsideItsCell) {
  auto dc = MakeDc(60, 30);
  EXPECT_EQ(dc->SetTextColor(kWhite), RGB(0, 0, 0));
  dc->TextOut(5, 4, "Hello");
  const RECT r = Drawn(*dc);
  EXPECT_LT(r.left, r.right);  // something was written
  EXPECT_GE(r.left, 5);
  EXPECT_GE(r.top, 4);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      const COLORREF c = dc->GetPixel(x, y);
      EXPECT_TRUE(c == 0 || c == kWhite);
    }
  }
  // Through an empty clip region nothing is written; partly outside is fine.
  auto clipped = MakeDc(60, 30);
  clipped->SetTextColor(kWhite);
  const POINT outside[] = {{-10, -10}, {-5, -10}, {-5, -5}};
  clipped->ClipToPolygon(outside, 3);
  clipped->TextOut(5, 4, "Hello");
  clipped->RemoveClip();
  clipped->TextOut(-3, -4, "Hello");
  clipped->TextOut(55, 25, std::string("\xE9t\xE9"));  // not UTF-8: read as Latin-1
  EXPECT_EQ(clipped->GetPixel(20, 20), 0u);
}

TEST(RasterDeviceContext, APenThatCoversTheBitmapFillsItOnceWithTheSamePixels) {
  // A zigzag of 400 points inside the bitmap: a pen of a million pixels
  // paints every pixel, filling each row once rather than once per vertex.
  auto dc = MakeDc(60, 40);
  std::vector<POINT> zigzag;
  for (int i = 0; i < 400; ++i) zigzag.push_back(POINT{5 + i % 50, 5 + (i % 2) * 30});
  dc->SelectSolidPen(kWhite, 1000000);
  const std::uint64_t before = RasterDeviceContextTestHooks::FilledSpans();
  dc->Polyline(zigzag.data(), zigzag.size());
  EXPECT_LE(RasterDeviceContextTestHooks::FilledSpans() - before, 40u);
  EXPECT_EQ(Picture(*dc), std::vector<std::string>(40, std::string(60, '#')));

  // Within a clip, the huge pen paints what the narrowest pen that still
  // reaches every pixel paints: a pen of 73 pixels about (30, 20) reaches
  // every pixel centre but not every corner with a pixel to spare.
  const POINT stub[] = {{30, 20}, {31, 20}};
  std::vector<std::vector<std::string>> pictures;
  for (int width : {73, 1000000}) {
    auto clipped = MakeDc(60, 40);
    clipped->ClipToEllipse(RECT{3, 2, 57, 37});
    clipped->SelectSolidPen(kWhite, width);
    clipped->Polyline(stub, 2);
    pictures.push_back(Picture(*clipped));
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_NE(pictures[0][0], std::string(60, '#'));
  EXPECT_EQ(pictures[0][20], std::string(3, '.') + std::string(54, '#') + std::string(3, '.'));
}

TEST(RasterDeviceContext, CreatesSurfacesInTheGivenColour) {
  auto red = RasterDeviceContext::Create(4, 3, kRedRef);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(Picture(*red), (std::vector<std::string>{"rrrr", "rrrr", "rrrr"}));
  red.reset();
  // A black surface made right after another is freed shows none of its pixels.
  auto black = MakeDc(4, 3);
  EXPECT_EQ(Picture(*black), (std::vector<std::string>{"....", "....", "...."}));
  // Large surfaces (their memory mapped in large pages where there are any):
  // black or coloured to the last pixel, a black one after a coloured one
  // freed as well, and every pixel writable.
  for (const COLORREF colour : {kRedRef, RGB(0, 0, 0)}) {
    auto large = RasterDeviceContext::Create(2051, 1031, colour);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->GetPixel(0, 0), colour);
    EXPECT_EQ(large->GetPixel(2050, 1030), colour);
    EXPECT_EQ(large->GetPixel(1025, 515), colour);
    large->FillSolidRect(RECT{0, 0, 2051, 1031}, RGB(1, 2, 3));
    EXPECT_EQ(large->GetPixel(2050, 1030), RGB(1, 2, 3));
  }
}

TEST(RasterDeviceContext, ShapesOfManyCornersDrawnInBandsMatchTheWholeSurface) {
  // A wavy ring of 300 corners and a spiral that leaves the surface: most
  // blocks of their corners lie wholly above or below a thin band, some
  // cross it, and the spiral's also lie left or right of the surface. A
  // band draws its rows exactly as the whole surface does, and the pixels
  // written add up to the same count.
  constexpr int kW = 140;
  constexpr int kH = 180;
  std::vector<POINT> ring;
  std::vector<POINT> spiral;
  for (int i = 0; i < 300; ++i) {
    const double t = i * 2.0 * 3.14159265358979 / 300.0;
    const double r = 55.0 + 9.0 * std::sin(7.0 * t);
    ring.push_back(POINT{static_cast<int>(70.0 + r * std::cos(t)), static_cast<int>(90.0 + 1.4 * r * std::sin(t))});
    const double s = 4.0 + i * 0.45;
    spiral.push_back(POINT{static_cast<int>(70.0 + s * std::cos(3.0 * t)), static_cast<int>(90.0 + s * std::sin(3.0 * t))});
  }
  auto draw = [&](RasterDeviceContext& dc) {
    dc.SelectSolidPen(kRedRef, 1);
    dc.SelectSolidBrush(RGB(20, 200, 90));
    dc.Polygon(ring.data(), ring.size());
    dc.ClipToPolygon(spiral.data(), spiral.size());
    dc.FillSolidRect(RECT{0, 0, kW, kH}, RGB(90, 30, 200));
    dc.RemoveClip();
    dc.SelectSolidPen(kWhite, 1);
    dc.Polyline(spiral.data(), spiral.size());
  };
  auto whole = MakeDc(kW, kH);
  draw(*whole);
  auto surface = MakeDc(kW, kH);
  std::uint64_t before = RasterDeviceContextTestHooks::FilledPixels();
  for (int top = 0; top < kH; top += 7) {
    auto band = RasterDeviceContext::CreateBand(*surface, top, std::min(top + 7, kH));
    ASSERT_NE(band, nullptr);
    draw(*band);
  }
  const std::uint64_t bandPixels = RasterDeviceContextTestHooks::FilledPixels() - before;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      ASSERT_EQ(surface->GetPixel(x, y), whole->GetPixel(x, y)) << x << ", " << y;
    }
  }
  before = RasterDeviceContextTestHooks::FilledPixels();
  whole.reset();
  EXPECT_GT(bandPixels, 0u);
  EXPECT_EQ(RasterDeviceContextTestHooks::FilledPixels() - before, bandPixels);
}

TEST(RasterDeviceContext, ACallSaidToLeaveThePixelsUntouchedChangesNone) {
  // Small polygons, thin and wide outlines, gradient triangles and clips
  // near the edges of a surface, of a band and of a clip region: whenever
  // the context says that a call inside the corners' box leaves it
  // untouched, the call changes no pixel (a clip: lets none through).
  std::srand(4711);
  auto coordinate = [](int low, int high) { return low + std::rand() % (high - low + 1); };
  const DcPen pens[] = {{PenStyle::Null, 0, 0}, {PenStyle::Solid, kRedRef, 1}, {PenStyle::Solid, kRedRef, 3},
                        {PenStyle::Solid, kRedRef, 8}};
  int untouched = 0;
  int drawn = 0;
  for (int round = 0; round < 3000; ++round) {
    auto surface = MakeDc(24, 20);
    std::unique_ptr<RasterDeviceContext> band;
    RasterDeviceContext* dc = surface.get();
    const int context = round / 3 % 3;
    if (context == 1) {
      band = RasterDeviceContext::CreateBand(*surface, 6, 13);
      dc = band.get();
    }
    if (context == 2) {
      const POINT region[4] = {{5, 4}, {17, 4}, {17, 15}, {5, 15}};
      dc->ClipToPolygon(region, 4);
    }
    const DeviceCall call = static_cast<DeviceCall>(round % 3);
    const DcPen& pen = pens[round / 9 % 4];
    // A shape of up to 2 x 6 pixels somewhere from well outside to inside.
    const int x = coordinate(-14, 30);
    const int y = coordinate(-12, 26);
    POINT p[3] = {{x, y},
                  {x + coordinate(-6, 6), y + coordinate(-2, 2)},
                  {x + coordinate(-2, 2), y + coordinate(-6, 6)}};
    DeviceBounds box{static_cast<double>(std::min({p[0].x, p[1].x, p[2].x})),
                     static_cast<double>(std::min({p[0].y, p[1].y, p[2].y})),
                     static_cast<double>(std::max({p[0].x, p[1].x, p[2].x})),
                     static_cast<double>(std::max({p[0].y, p[1].y, p[2].y}))};
    const bool said = dc->LeavesUntouched(call, box, pen);
    const std::vector<std::string> before = Picture(*surface);
    if (call == DeviceCall::Polygon) {
      dc->SelectPen(pen);
      dc->SelectSolidBrush(kWhite);
      dc->Polygon(p, 3);
    } else if (call == DeviceCall::Gradient) {
      GradientVertex v[3];
      for (int i = 0; i < 3; ++i) v[i] = GradientVertex{p[i].x, p[i].y, 0xFF00, 0xFF00, 0xFF00, 0};
      const GradientTriangle t{0, 1, 2};
      dc->GradientFill(v, 3, &t, 1);
    } else {
      dc->ClipToPolygon(p, 3);
      dc->FillSolidRect(RECT{-1, -1, 30, 30}, kWhite);
    }
    const bool changed = Picture(*surface) != before;
    ASSERT_FALSE(said && changed) << "round " << round;
    untouched += said ? 1 : 0;
    drawn += changed ? 1 : 0;
  }
  // Both kinds are well represented.
  EXPECT_GT(untouched, 600);
  EXPECT_GT(drawn, 600);
}
