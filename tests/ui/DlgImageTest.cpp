// Pictures fitted into dialog controls.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFrame>
#include <QPainter>

#include "app/ui/DlgImage.h"
#include "common/TestSupport.h"
#include "ui/UiTestApp.h"

namespace {

// Fits a picture into the rectangle of a dialog control, keeping its proportions and centring it
// along the side left over. One test checks the computed extents alone, the other draws through
// them and reads pixels back. Both use a dialog with a single frame, found by its object name.
// Extents are given as corner points that both belong to the picture, so a span of 100 covers 101
// pixels.
struct FrameDialog {
  FrameDialog() {
    frame = new QFrame(&dlg);
    frame->setObjectName("1284");
    frame->setGeometry(10, 20, 101, 51);  // 100 x 50 inside its far edges
  }
  // Declared above dlg so that the application exists before the first widget is constructed.
  struct AppFirst {
    AppFirst() { UiTestApp(); }
  } appFirst;
  QDialog dlg;
  QFrame* frame;
};

TEST(DlgImage, PicturesKeepTheirProportionsAndAreCentred) {
  FrameDialog d;
  // The room is 100 by 50. For 400 x 100 the height becomes 25 and (50 - 25) / 2 = 12 moves the
  // top to 32. For 50 x 100 the width becomes 25 and (100 - 25) / 2 = 37 moves the left to 47.
  struct Case {
    int w, h;
    QRect extents;
  } cases[] = {
      {200, 100, QRect(QPoint(10, 20), QPoint(110, 70))},  // the control's own proportions: all of it
      {400, 100, QRect(QPoint(10, 32), QPoint(110, 57))},  // wider: full width, centred down
      {50, 100, QRect(QPoint(47, 20), QPoint(72, 70))},    // taller: full height, centred across
      {1, 1, QRect(QPoint(35, 20), QPoint(85, 70))},
  };
  for (const Case& c : cases) {
    QRect r;
    ASSERT_TRUE(GetImageExtentsInDlgRect(r, c.w, c.h, "1284", &d.dlg));
    EXPECT_EQ(r, c.extents) << c.w << "x" << c.h;
  }
  // A square control gives what the square formula gives.
  d.frame->setGeometry(0, 0, 101, 101);
  QRect r;
  ASSERT_TRUE(GetImageExtentsInDlgRect(r, 300, 200, "1284", &d.dlg));
  // 100 * 200 / 300 is cut to 66, and (100 - 66) / 2 = 17 gives rows 17 to 83.
  EXPECT_EQ(r, QRect(QPoint(0, 17), QPoint(100, 83)));
  EXPECT_TRUE(Messages().Texts().empty());

  // A zero size returns false, but still overwrites r with the small rectangle checked next.
  EXPECT_FALSE(GetImageExtentsInDlgRect(r, 0, 10, "1284", &d.dlg));
  EXPECT_EQ(r, QRect(QPoint(0, 0), QPoint(1, 1)));
  EXPECT_FALSE(GetImageExtentsInDlgRect(r, 10, 10, "1999", &d.dlg));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"zero image size in GetImageExtentsInDlgRect",
                                                          "DrawImageIntoDlgRect, get coords failed\n"}));
}

TEST(DlgImage, DrawsOnTheFillColourWithoutSmoothing) {
  FrameDialog d;
  QImage picture(4, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  picture.setPixel(1, 0, qRgb(0, 255, 0));
  picture.setPixel(2, 0, qRgb(0, 0, 255));
  picture.setPixel(3, 0, qRgb(255, 255, 255));
  QImage target(200, 100, QImage::Format_RGB32);
  target.fill(qRgb(200, 200, 200));
  {
    QPainter painter(&target);
    DrawImageIntoDlgRect(picture, "1284", painter, &d.dlg, true, RGB(0, 0, 0));
  }
  // 4 x 1 fills the width (101 pixels), 25 + 1 rows centred down from y 32.
  EXPECT_EQ(target.pixel(10, 20), qRgb(0, 0, 0)) << "the control filled first";
  EXPECT_EQ(target.pixel(110, 70), qRgb(0, 0, 0));
  EXPECT_EQ(target.pixel(9, 20), qRgb(200, 200, 200)) << "nothing outside the control";
  EXPECT_EQ(target.pixel(10, 32), qRgb(255, 0, 0));
  // Column 80 lies 70 into the picture; at 101 / 4 = 25.25 columns per source pixel that is the
  // third one, blue.
  EXPECT_EQ(target.pixel(80, 44), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(110, 57), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(110, 58), qRgb(0, 0, 0));
  // Only the picture's own colours and the fill: no blending.
  for (int y = 20; y <= 70; ++y)
    for (int x = 10; x <= 110; ++x) {
      // Comparing whole values works because RGB32 pixels read back as opaque, just as qRgb builds
      // them.
      const QRgb p = target.pixel(x, y);
      const bool own = p == qRgb(0, 0, 0) || p == qRgb(255, 0, 0) || p == qRgb(0, 255, 0) || p == qRgb(0, 0, 255) ||
                       p == qRgb(255, 255, 255);
      ASSERT_TRUE(own) << x << "," << y;
    }

  {
    QPainter painter(&target);
    // The extents fail before the fill is painted, so the black of the first drawing remains
    // instead of 9,9,9.
    DrawImageIntoDlgRect(QImage(), "1284", painter, &d.dlg, true, RGB(9, 9, 9));
  }
  EXPECT_EQ(target.pixel(10, 20), qRgb(0, 0, 0)) << "nothing drawn for a picture without pixels";
  EXPECT_EQ(Messages().Texts().back(), "DrawImageIntoDlgRect, could not get image extents\n");
}

}  // namespace
