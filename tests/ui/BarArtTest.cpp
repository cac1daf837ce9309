/*
 * Checks the pictures drawn for the bar buttons and the button that shows them. The first test
 * draws each listed name in four states and compares the pixels; the second loads one name into a
 * CBitmapButton and follows its state as it is pressed and disabled. Both start with UiTestApp(),
 * since Qt needs its application object before pixmaps and widgets.
 */
#include "app/ui/BarArt.h"

#include <QImage>

#include <gtest/gtest.h>

#include "ui/UiTestApp.h"

namespace {

TEST(BarArt, EveryButtonHasFourDistinctPictures) {
  UiTestApp();
  for (const char* name : {"GOBUT", "GOLAY", "GOCOL", "GOINTERP", "CTLF7", "F12", "GOFIRSTICON", "GOBAKICON",
                           "GOFWDICON", "GOLASTICON", "SEQBUTU", "STOPBUTU", "TILEBUTU", "MAGPLUSU", "MAGMINUSU",
                           "PIXSIZEU", "KLSAVEU"}) {
    QImage states[4];
    int i = 0;
    for (BarArtState s : {BarArtState::Up, BarArtState::Down, BarArtState::Focused, BarArtState::Disabled}) {
      const QPixmap p = DrawBarBitmap(name, s);
      ASSERT_FALSE(p.isNull()) << name;
      // One common pixel format, so a difference found below is one of colour and not of storage.
      states[i++] = p.toImage().convertToFormat(QImage::Format_RGB32);
    }
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) EXPECT_NE(states[a], states[b]) << name << " states " << a << " " << b;
    // Drawn the same way every time.
    EXPECT_EQ(DrawBarBitmap(name, BarArtState::Up).toImage().convertToFormat(QImage::Format_RGB32), states[0]);
  }
  // The resource names with their state letter.
  EXPECT_EQ(DrawBarBitmap("GOBUTX").toImage(), DrawBarBitmap("GOBUT", BarArtState::Disabled).toImage());
  // The trailing D selects Down as the X above selects Disabled; the digits of F12 stay in the
  // name.
  EXPECT_EQ(DrawBarBitmap("F12D").toImage(), DrawBarBitmap("F12", BarArtState::Down).toImage());
  EXPECT_TRUE(DrawBarBitmap("NOSUCH", BarArtState::Up).isNull());
  EXPECT_FALSE(HasBarArt("NOSUCH"));
}

TEST(BarArt, ButtonShowsThePictureOfItsState) {
  UiTestApp();
  CBitmapButton button("STOP");
  EXPECT_FALSE(button.LoadBitmaps("NOSUCH"));
  EXPECT_EQ(button.text(), "STOP") << "the caption stays";
  ASSERT_TRUE(button.LoadBitmaps("STOPBUTU"));
  EXPECT_EQ(button.size(), button.Bitmap(BarArtState::Up).size() + QSize(4, 4));
  EXPECT_EQ(button.CurrentState(), BarArtState::Up);
  button.setDown(true);
  EXPECT_EQ(button.CurrentState(), BarArtState::Down);
  button.setDown(false);
  button.setEnabled(false);
  EXPECT_EQ(button.CurrentState(), BarArtState::Disabled);
}

}  // namespace
