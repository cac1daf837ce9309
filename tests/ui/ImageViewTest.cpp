// The image view's zoom arithmetic and wheel, and the single-instance socket.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/ui/ImageView.h"
#include "app/ui/SingleInstance.h"
#include "ui/UiTestApp.h"

TEST(ImageViewZoom, StepsStayWithinTenAndTwoHundredFifty) {
  UiTestApp();
  struct Case {
    unsigned from, in, out;
  };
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
  EXPECT_EQ(view.AccumulateWheel(60), 0) << "half a notch";
  EXPECT_EQ(view.AccumulateWheel(60), 1) << "the touchpad's second half completes it";
  EXPECT_EQ(view.AccumulateWheel(360), 1) << "three notches in one event: one step";
  EXPECT_EQ(view.AccumulateWheel(0), 0);
  EXPECT_EQ(view.AccumulateWheel(100), 0);
  EXPECT_EQ(view.AccumulateWheel(-60), 0) << "a turn the other way starts afresh";
  EXPECT_EQ(view.AccumulateWheel(-60), -1);
  EXPECT_EQ(view.AccumulateWheel(-119), 0);
  EXPECT_EQ(view.AccumulateWheel(-1), -1);
}

TEST(SingleInstance, ALaterStartHandsItsCommandLineToTheFirstAndEnds) {
  UiTestApp();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QString received;
  {
    CSingleInstance first(folder.path());
    ASSERT_TRUE(first.Start("first"));
    QObject::connect(&first, &CSingleInstance::CommandLineReceived, [&](const QString& line) { received = line; });
    CSingleInstance second(folder.path());
    bool handedOver = false;
    EXPECT_FALSE(second.Start("/KL /tmp/out.tga", &handedOver));
    EXPECT_TRUE(handedOver);
    for (int i = 0; i < 100 && received.isEmpty(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(received, "/KL /tmp/out.tga");
  }
  // The first has ended: the next start is the first again.
  CSingleInstance again(folder.path());
  EXPECT_TRUE(again.Start(""));
}
