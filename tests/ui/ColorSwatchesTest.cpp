/*
 * Paints colour grids into small images and reads single pixels back to check which cell holds
 * which colour. The helpers make mistakes visible: every test colour differs from its neighbours
 * and from black, and the white ground shows any paint that spills over the rectangle. The side of
 * the grid is checked as plain arithmetic first, then filling, uneven cell widths, and finally a
 * whole scheme together with the null pointer cases.
 */
#include "app/ui/ColorSwatches.h"

#include <cstdlib>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QPainter>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "model/AsGenerator.h"
#include "model/TeskColScheme.h"
#include "ui/UiTestApp.h"

namespace {

std::vector<CColor> Colours(int n) {
  std::vector<CColor> colours;
  // All three channels move with the index, so a cell drawn from the wrong index shows: index 0 is
  // (10, 100, 200) and index 4 is (14, 104, 196).
  for (int i = 0; i < n; ++i) colours.push_back(CColor::CColorRGB(10 + i, 100 + i, 200 - i));
  return colours;
}

QRgb Rgb(const CColor& c) { return qRgb(c.GetRed(), c.GetGreen(), c.GetBlue()); }

// The rectangle (5, 3)-(35, 33) of a 40 x 40 image painted white first.
QImage Paint(const std::vector<CColor>& colours, const RECT& rect = RECT{5, 3, 35, 33}) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawColorSwatches(painter, rect, colours);
  return image;
}

class Swatches : public ::testing::Test {
 protected:
  void SetUp() override { UiTestApp(); }
};

TEST(SwatchGrid, SideIsTheSmallestSquareThatHoldsEveryColourButAtLeastTwo) {
  // The cases sit on both sides of the squares: 9 colours fit a side of 3, while 10 need 4 and
  // leave six cells over.
  const unsigned cases[][2] = {{0, 2}, {1, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {99, 10}, {100, 10}, {101, 11}};
  for (const auto& c : cases) EXPECT_EQ(SwatchGridSide(c[0]), c[1]) << c[0];
}

TEST_F(Swatches, FiveColoursFillAThreeByThreeGridWhoseLastFourCellsAreBlack) {
  const std::vector<CColor> colours = Colours(5);
  const QImage image = Paint(colours);
  // 30 x 30 in three cells of 10: cell (row, column) starts at (5 + 10c, 3 + 10r).
  for (int j = 0; j < 9; ++j) {
    const int row = j / 3;
    const int column = j % 3;
    const QRgb expected = j < 5 ? Rgb(colours[j]) : qRgb(0, 0, 0);
    // This pixel and the next are the cell's first and last corners. For j = 4, row 1 and column
    // 1, they are (15, 13) and (24, 22), so a cell that is shifted or too small fails.
    EXPECT_EQ(image.pixel(5 + 10 * column, 3 + 10 * row), expected) << j;
    EXPECT_EQ(image.pixel(14 + 10 * column, 12 + 10 * row), expected) << j;
  }
  // The right and bottom edges are exclusive: 34 and 32 are the last painted column and row, and
  // 35 and 33 stay white.
  EXPECT_EQ(image.pixel(4, 3), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(35, 32), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(34, 33), qRgb(255, 255, 255));
}

TEST_F(Swatches, CellEdgesTruncateAndNoColoursLeaveItBlack) {
  // 32 wide in three: columns start at 0, 10, 21 (64 / 3 = 21).
  const std::vector<CColor> colours = Colours(9);
  const QImage image = Paint(colours, RECT{0, 0, 32, 32});
  // Column 1 runs from 10 to 20 and column 2 from 21 to 31. Each edge is computed from the full
  // width, so the lost fractions do not add up to an unpainted strip on the right.
  EXPECT_EQ(image.pixel(20, 0), Rgb(colours[1]));
  EXPECT_EQ(image.pixel(21, 0), Rgb(colours[2]));
  EXPECT_EQ(image.pixel(31, 31), Rgb(colours[8]));

  const QImage black = Paint({});
  for (int y = 3; y < 33; y += 7)
    for (int x = 5; x < 35; x += 7) EXPECT_EQ(black.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
}

TEST_F(Swatches, AHundredColourSchemeIsATenByTenGridAndNullPointersDrawNothing) {
  auto gen = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme scheme(gen.get(), 3);
  ASSERT_EQ(scheme.GetNumColors(), 100u);
  QImage image(100, 50, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const RECT rect{0, 0, 100, 50};
  DrawColorScheme(&painter, &rect, &scheme);
  // Cells of 10 x 5: colour 37 is row 3, column 7.
  EXPECT_EQ(image.pixel(70, 15), Rgb(scheme.GetColorAt(37)));
  EXPECT_EQ(image.pixel(99, 49), Rgb(scheme.GetColorAt(99)));
  // Nothing may be logged so far, so that the two messages counted below come from the two null
  // calls.
  EXPECT_TRUE(Messages().Texts().empty());

  DrawColorScheme(&painter, &rect, nullptr);
  DrawColorScheme(nullptr, &rect, &scheme);
  ASSERT_EQ(Messages().Texts().size(), 2u);
  EXPECT_EQ(Messages().Texts()[0].rfind("Bad pointers in DrawColorScheme:\n", 0), 0u);
  // Painting has to end before the image is read and scaled for the window.
  painter.end();
  EXPECT_EQ(image.pixel(70, 15), Rgb(scheme.GetColorAt(37))) << "nothing drawn over it";

  // What a person sees: run under a display with ZX_UI_SHOT set to a file
  // name, the grid is shown in a window and taken from the screen.
  if (const char* shot = std::getenv("ZX_UI_SHOT"); shot != nullptr && *shot != '\0') {
    QLabel label;
    label.setPixmap(QPixmap::fromImage(image.scaled(500, 250)));
    label.show();
    // Several rounds of events give the window time to appear and paint before the screen is
    // captured.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    QProcess::execute("import", {"-window", "root", QString::fromLocal8Bit(shot)});
  }
}

}  // namespace
