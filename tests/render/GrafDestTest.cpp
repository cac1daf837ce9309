/*
 * Builds CGrafDest objects from good and bad arguments. Good values must come back unchanged
 * through the getters; bad ones are reported, as a message or as pending logger text, and
 * construction still completes, in some cases with a replacement value.
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "platform/RecordingDeviceContext.h"
#include "render/GrafDest.h"

TEST(GrafDest, StoresItsValues) {
  RecordingDeviceContext dc(10, 10);
  CAspect aspect = CAspect::CAspectFromRatio(16, 9);
  CGrafDest d(CVec(-0.5, -0.25, 0), CVec(0.5, 0.25, 0), &dc, nullptr, 4, 1600, 2, 3, TG_XSHIFT, aspect);
  CVec min, max;
  d.GetExtents(min, max);
  EXPECT_EQ(min, CVec(-0.5, -0.25, 0));
  EXPECT_EQ(max, CVec(0.5, 0.25, 0));
  EXPECT_EQ(d.GetExtentsSize(), CVec(1, 0.5, 0));
  EXPECT_EQ(d.GetBitmapDC(), &dc);
  EXPECT_EQ(d.GetVectorDest(), nullptr);
  EXPECT_EQ(d.GetAALevel(), 4);
  EXPECT_EQ(d.GetPixelSize(), 1600u);
  EXPECT_EQ(d.GetXRepeats(), 2);
  EXPECT_EQ(d.GetYRepeats(), 3);
  EXPECT_EQ(d.GetTileGeom(), TG_XSHIFT);
  EXPECT_EQ(d.GetAspect(), aspect);
  // 16:9 repeated 2 x 3 is 32:27 wide.
  EXPECT_EQ(d.GetImageWidth(), 1600u);
  // The tile ratio times the repeats is 16 x 2 to 9 x 3, so the height is 1600 x 27 / 32 = 1350.
  EXPECT_EQ(d.GetImageHeight(), 1350u);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(GrafDest, ChecksLogAndGoOn) {
  g_Logger.ResetForTest();
  CGrafDest none(CVec(), CVec(1, 1, 0), nullptr, nullptr, 3, 0, 0, 9, TG_OFF, CAspect());
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "Both Vector and Bitmap pointers are NULL in CGrafDest constructor\n");
  EXPECT_EQ(none.GetAALevel(), 1);
  // With repeats of 0 and 9, both counts fall back to 1.
  EXPECT_EQ(none.GetXRepeats(), 1);
  EXPECT_EQ(none.GetYRepeats(), 1);
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "iRepeats error 0  9 in CGrafDest constructor\n");

  RecordingDeviceContext dc;
  // Clears the pending text left by the first object, so the next comparison sees only this
  // constructor's error.
  g_Logger.ResetForTest();
  CGrafDest big(CVec(), CVec(1, 1, 0), &dc, nullptr, 3, 100000, 7, 1, TG_NORMAL, CAspect());
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "iAALevel = 3 in CGrafDest constructor\n");
  EXPECT_EQ(big.GetPixelSize(), 100000u);
  EXPECT_EQ(big.GetXRepeats(), 7);
}
