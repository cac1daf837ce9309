/*
 * Checks a strip of thumbnails at three levels: alone, behind the dialog that scrolls it, and
 * through the main window's command. Five cells are shown and the current picture sits in the
 * middle one, so a scroll position is the current index less 2, and cell c holds picture index - 2
 * + c. The dialog works on the strip it is given, so moving its bar changes the strip's index at
 * once. The document follows that index only when the dialog ends with OK.
 */
#include "app/ui/OvDlg.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "render/DADC.h"
#include "ui/BarsTestSupport.h"
#include "ui/UiTestApp.h"

namespace {

// A strip of n thumbnails of w x h pictures.
void Fill(CThumbnailStrip& strip, int n, int w = 70, int h = 35) {
  for (int i = 0; i < n; ++i) {
    // The green value differs for each i. The picture is gone after each turn, while the strip
    // keeps a surface of its own size. A second call appends to what the strip holds.
    CDADC picture(w, h, RGB(200, 20 * i, 0));
    strip.AddThumbnail(&picture, "form", "scheme", "interp");
  }
}

// A QScrollBar's maximum is the last value it can take, so the page is not counted in it. Seven
// pictures give positions -2 to 4, which put pictures 0 to 6 in the middle.
TEST(Thumbnails, ScrollRangeMapsOntoABarWhoseMaximumExcludesThePage) {
  struct Row {
    int count, maximum, page;
  };
  // Minimum -2, page min(n + 4, 5): the last position is n - 3 (n >= 1).
  for (const Row& row : {Row{0, -2, 4}, Row{1, -2, 5}, Row{2, -1, 5}, Row{7, 4, 5}}) {
    CThumbnailStrip strip;
    Fill(strip, row.count);
    const auto range = strip.GetScrollRange();
    EXPECT_EQ(range.minimum, -2) << row.count;
    EXPECT_EQ(range.maximum, row.maximum) << row.count;
    EXPECT_EQ(range.page, row.page) << row.count;
  }
  CThumbnailStrip strip;
  Fill(strip, 7);
  strip.SetCurrentImageIndex(5);
  // A page moves four pictures: 5 + 4 = 9 is held at 6, and the page back gives 6 - 4 = 2.
  strip.Scroll(CThumbnailStrip::PageRight);
  EXPECT_EQ(strip.GetCurrentImageIndex(), 6) << "kept at the last position";
  strip.Scroll(CThumbnailStrip::PageLeft);
  EXPECT_EQ(strip.GetCurrentImageIndex(), 2);
  strip.Scroll(CThumbnailStrip::LineLeft);
  strip.Scroll(CThumbnailStrip::LineLeft);
  // The third step finds the index at 0 already and leaves it there.
  strip.Scroll(CThumbnailStrip::LineLeft);
  EXPECT_EQ(strip.GetCurrentImageIndex(), 0);
  // The position is that of the bar: 1 + 2 makes picture 3 current.
  strip.Scroll(CThumbnailStrip::ThumbTrack, 1);
  EXPECT_EQ(strip.GetCurrentImageIndex(), 3);
  // An action of no known kind ignores its position; 4 would have led to picture 6.
  strip.Scroll(CThumbnailStrip::Other, 4);
  EXPECT_EQ(strip.GetCurrentImageIndex(), 3);
  // Out of range: nothing changes.
  strip.SetCurrentImageIndex(7);
  EXPECT_EQ(strip.GetCurrentImageIndex(), 3);
  strip.RemoveThumbnailAt(7);
  EXPECT_EQ(strip.GetCount(), 7);
  strip.RemoveThumbnailAt(0);
  EXPECT_EQ(strip.GetCount(), 6);
  // A null picture still keeps the strip in step.
  strip.AddThumbnail(nullptr, "a", "b", "c");
  EXPECT_EQ(strip.GetCount(), 7);
  EXPECT_EQ(strip.At(6).surface, nullptr);
}

TEST(Thumbnails, GeometryAndHitTest) {
  // The longer side gets 150 - 2 * 8 = 134, the other 134 * 175 / 350 = 67, centred at (150 - 67)
  // / 2 = 41, rounded down. The upright picture swaps the axes.
  EXPECT_EQ(CThumbnailStrip::ThumbRectInCell(150, 150, 350, 175), QRect(8, 41, 134, 67));
  EXPECT_EQ(CThumbnailStrip::ThumbRectInCell(150, 150, 175, 350), QRect(41, 8, 67, 134));
  CThumbnailStrip strip;
  Fill(strip, 1);
  // The 70 x 35 picture is enlarged five times, to a longer side of 350.
  EXPECT_EQ(strip.At(0).surface->GetWidth(), 350);
  EXPECT_EQ(strip.At(0).surface->GetHeight(), 175);
  // One picture: only the middle cell holds it.
  struct Row {
    int x, y, result;
  };
  // Cells are 100 wide, so the middle one spans x 200 to 299. Row y = 0 misses while y = 1 hits,
  // and x = 500 and y = 100 are already outside.
  for (const Row& row : {Row{250, 50, 0}, Row{50, 50, -1}, Row{450, 50, -1}, Row{0, 50, -1}, Row{250, 0, -1},
                         Row{500, 50, -1}, Row{250, 100, -1}, Row{200, 1, 0}, Row{299, 99, 0}}) {
    EXPECT_EQ(strip.HitTest(row.x, row.y, 500, 100), row.result) << row.x << "," << row.y;
  }
  // Now five pictures with number 4 in the middle: the first cell holds 4 - 2 = 2, and the last
  // would need picture 6.
  Fill(strip, 4);
  strip.SetCurrentImageIndex(4);
  EXPECT_EQ(strip.HitTest(10, 10, 500, 100), 2);
  EXPECT_EQ(strip.HitTest(499, 10, 500, 100), -1) << "beyond the last picture";
}

TEST(Thumbnails, DialogLabelsScrollingAndDoubleClick) {
  UiTestApp();
  CThumbnailStrip strip;
  Fill(strip, 6);
  strip.SetCurrentImageIndex(0);
  COvDlg dialog(strip);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Image Sequence Thumbnails");
  // Labels count from 1, and cells before the first picture stay empty.
  const QStringList first = {"", "", "1", "2", "3"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(dialog.CellLabel(c)->text(), first[c]) << c;
  QScrollBar* bar = dialog.ScrollBar();
  EXPECT_EQ(bar->minimum(), -2);
  EXPECT_EQ(bar->maximum(), 3);
  EXPECT_EQ(bar->pageStep(), 5);
  EXPECT_EQ(bar->value(), -2);
  // A page right moves four pictures.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  // The bar's own page step of 5 would have reached value 3 and picture 5; the dialog applies the
  // strip's step of four instead.
  EXPECT_EQ(strip.GetCurrentImageIndex(), 4);
  EXPECT_EQ(bar->value(), 2);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(strip.GetCurrentImageIndex(), 5) << "the last picture";
  const QStringList last = {"4", "5", "6", "", ""};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(dialog.CellLabel(c)->text(), last[c]) << c;
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(strip.GetCurrentImageIndex(), 4);

  // The middle cell is painted in the dark blue with the picture inside; a black cell beyond the end.
  const QImage shot = dialog.grab().toImage();
  const QRect strip2 = COvDlg::kFrameRect.adjusted(2, 2, -2, -2);
  const int cw = strip2.width() / 5;
  // Two pixels in from the cell's corner lies in the margin around the picture, so the cell's
  // background shows there.
  EXPECT_EQ(shot.pixelColor(strip2.left() + 2 * cw + 2, strip2.top() + 2), QColor(10, 10, 100));
  EXPECT_EQ(shot.pixelColor(strip2.left() + 4 * cw + 2, strip2.top() + 2), QColor(Qt::black));
  EXPECT_NE(shot.pixelColor(strip2.left() + 2 * cw + cw / 2, strip2.top() + strip2.height() / 2), QColor(10, 10, 100));

  // A double click on a black cell does nothing; on a picture it ends the dialog with it.
  const QPoint blackCell(COvDlg::kFrameRect.left() + COvDlg::kFrameRect.width() * 9 / 10, COvDlg::kFrameRect.center().y());
  // Nine tenths of the width is the centre of the fifth cell, which would hold picture 6 of a
  // strip that ends at 5.
  dialog.DoubleClickAt(blackCell);
  EXPECT_TRUE(dialog.isVisible());
  // 0 is also the value of Rejected, so only the visibility check above shows that the dialog is
  // still open.
  EXPECT_EQ(dialog.result(), 0);
  const QPoint secondCell(COvDlg::kFrameRect.left() + COvDlg::kFrameRect.width() * 3 / 10, COvDlg::kFrameRect.center().y());
  QTest::mouseDClick(&dialog, Qt::LeftButton, Qt::NoModifier, secondCell);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The second cell holds 4 - 2 + 1 = 3.
  EXPECT_EQ(strip.GetCurrentImageIndex(), 3);
}

class ThumbnailsCommand : public MainWindowFixture {};

TEST_F(ThumbnailsCommand, OkShowsTheMiddlePictureCancelChangesNothing) {
  CTriTeskDoc* doc = NewDocWithPictures(4);
  EXPECT_EQ(m_Frame->GetActiveView()->Thumbnails().GetCount(), 4);
  // Stays -1 if the command opens no dialog.
  int shown = -1;
  SetModalHook([&shown](QDialog& d) {
    auto& dialog = dynamic_cast<COvDlg&>(d);
    shown = dialog.Strip().GetCurrentImageIndex();
    dialog.ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    dialog.ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    return static_cast<int>(QDialog::Rejected);
  });
  EXPECT_TRUE(m_Frame->Trigger(32843));
  EXPECT_EQ(shown, 3) << "opens on the current picture";
  EXPECT_EQ(doc->GetCurrentIndex(), 3);
  SetModalHook([](QDialog& d) {
    dynamic_cast<COvDlg&>(d).ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    return static_cast<int>(QDialog::Accepted);
  });
  EXPECT_TRUE(m_Frame->Trigger(32843));
  // One step left from 3. Had the cancelled scrolling to 1 been kept, this would be 0.
  EXPECT_EQ(doc->GetCurrentIndex(), 2);
  EXPECT_EQ(shown, 3);
  // A deleted picture's thumbnail goes with it.
  Messages().ScriptAnswers({IDYES});
  // Deleting asks first; the scripted yes lets it go ahead.
  ASSERT_TRUE(doc->OnDeleteimage());
  EXPECT_EQ(m_Frame->GetActiveView()->Thumbnails().GetCount(), 3);
}

}  // namespace
