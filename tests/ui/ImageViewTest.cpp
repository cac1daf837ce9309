// The image view's zoom arithmetic and wheel, the hand-over of a picture
// just drawn, and the single-instance socket.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/ImageConvert.h"
#include "app/ui/ImageView.h"
#include "render/DADC.h"
#include "ui/UiTestApp.h"

TEST(ImageViewZoom, StepsStayWithinTenAndTwoHundredFifty) {
  UiTestApp();
  struct Case {
    unsigned from, in, out;
  };
  // Steps are 10 wide and are cut off at the limits: 245 goes up to 250 rather than 255, and 15
  // goes down to 10 rather than 5.
  for (const Case& c : {Case{100, 110, 90}, Case{250, 250, 240}, Case{10, 20, 10}, Case{245, 250, 235},
                        Case{15, 25, 10}, Case{5, 15, 10}}) {
    EXPECT_EQ(CImageView::ZoomInStep(c.from), c.in) << c.from;
    EXPECT_EQ(CImageView::ZoomOutStep(c.from), c.out) << c.from;
  }
  CImageView view;
  view.SetZoom(7);
  EXPECT_EQ(view.GetZoom(), 10u);
  view.SetZoom(300);
  EXPECT_EQ(view.GetZoom(), 250u);
  // From 15 a step in gives 25, not 20, so steps are added to the current zoom and not rounded to
  // multiples of ten.
  view.SetZoom(15);
  view.ZoomIn();
  EXPECT_EQ(view.GetZoom(), 25u);
  view.SetZoom(15);
  view.ZoomOut();
  EXPECT_EQ(view.GetZoom(), 10u);
}

TEST(ImageViewZoom, WheelDeltasAddUpToWholeNotchesOneStepAtATime) {
  UiTestApp();
  CImageView view;
  // Qt reports one wheel notch as a delta of 120, so two halves of 60 make one step.
  EXPECT_EQ(view.AccumulateWheel(60), 0) << "half a notch";
  EXPECT_EQ(view.AccumulateWheel(60), 1) << "the touchpad's second half completes it";
  EXPECT_EQ(view.AccumulateWheel(360), 1) << "three notches in one event: one step";
  EXPECT_EQ(view.AccumulateWheel(0), 0);
  EXPECT_EQ(view.AccumulateWheel(100), 0);
  // Without the fresh start, 100 - 60 - 60 would leave -20 and no step; starting again, the two
  // turns of -60 make a whole notch and give -1.
  EXPECT_EQ(view.AccumulateWheel(-60), 0) << "a turn the other way starts afresh";
  EXPECT_EQ(view.AccumulateWheel(-60), -1);
  EXPECT_EQ(view.AccumulateWheel(-119), 0);
  EXPECT_EQ(view.AccumulateWheel(-1), -1);
}

TEST(ImageViewHandOver, APictureIsPaintedWithinItsHandOverItsThumbnailAndTheOldOnesReleaseFollow) {
  UiTestApp();
  CImageView view;
  view.resize(120, 90);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Delivers what showing the window has queued before the hook is set, so that the list holds
  // only paints caused by the test.
  QCoreApplication::sendPostedEvents();
  std::vector<int> painted;
  view.SetPaintedHook([&painted](int index) { painted.push_back(index); });
  auto first = std::make_shared<CDADC>(40, 20, RGB(200, 0, 0));
  // The weak pointer does not keep the picture alive, and the shared one is moved into the view,
  // so its expiry shows when the view lets go.
  const std::weak_ptr<CDADC> firstLeft = first;
  view.ShowDrawnBitmap(std::move(first), 0);
  EXPECT_EQ(painted, std::vector<int>{0}) << "on the screen before the hand-over returns";
  view.AddThumbnail("form 0", "scheme 0", "interp 0");
  EXPECT_TRUE(view.IsThumbnailWaiting()) << "made after the hand-over";
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(view.IsThumbnailWaiting()) << "the first picture replaces none: still made after its paint";
  view.ShowDrawnBitmap(std::make_shared<CDADC>(20, 40, RGB(0, 0, 200)), 1);
  view.AddThumbnail("form 1", "scheme 1", "interp 1");
  EXPECT_EQ(painted.back(), 1);
  EXPECT_FALSE(firstLeft.expired()) << "the picture replaced is released after the paint";
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(firstLeft.expired());

  // A hidden view cannot paint: it keeps no picture for a paint that does not come.
  view.hide();
  auto green = std::make_shared<CDADC>(30, 30, RGB(0, 150, 0));
  const std::weak_ptr<CDADC> greenLeft = green;
  view.ShowDrawnBitmap(std::move(green), 2);
  view.AddThumbnail("form 2", "scheme 2", "interp 2");
  // No events are delivered between this call and the check, so a hidden view must release the old
  // picture within the hand-over itself. This picture gets no thumbnail, which is why the strip
  // holds three.
  view.ShowDrawnBitmap(std::make_shared<CDADC>(10, 10, RGB(9, 9, 9)), 3);
  EXPECT_TRUE(greenLeft.expired());

  // Thumbnail i stands for picture i, each made from its own picture.
  const CThumbnailStrip& strip = view.Thumbnails();
  ASSERT_EQ(strip.GetCount(), 3);
  const QColor colours[] = {QColor(200, 0, 0), QColor(0, 0, 200), QColor(0, 150, 0)};
  // The longer side becomes 350 and the other keeps the proportion: 40 x 20 gives 350 x 175. The
  // centre pixel then tells which picture each thumbnail was made from.
  const QSize sizes[] = {QSize(350, 175), QSize(175, 350), QSize(350, 350)};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(strip.At(i).surface, nullptr) << i;
    const QImage thumb = QImageFromDADC(*strip.At(i).surface);
    EXPECT_EQ(thumb.size(), sizes[i]) << i;
    EXPECT_EQ(thumb.pixelColor(thumb.width() / 2, thumb.height() / 2), colours[i]) << i;
    EXPECT_EQ(strip.At(i).descriptions[0], "form " + std::to_string(i));
  }
}

