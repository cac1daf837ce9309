/*
 * Keeps the targets and layout of one drawing and limits how much may be drawn on it. The
 * constructor logs unusable arguments and goes on, so the getters hand out a checked anti-aliasing
 * level and checked repeats. Drawing code calls SpendDrawingCall before it reaches for the bitmap,
 * and the shared call counter ends a picture that asks for too much.
 */
#include "render/GrafDest.h"

#include "foundation/Logger.h"
#include "render/PerDrawing.h"

CGrafDest::CGrafDest(const CVec& tileMin, const CVec& tileMax, DeviceContext* pDC, CPsOp* pPsOp, int iAALevel,
                     unsigned pixelSize, int xRepeats, int yRepeats, int eTileGeom, const CAspect& aspect)
    : m_Min(tileMin),
      m_Max(tileMax),
      m_pDC(pDC),
      m_pPsOp(pPsOp),
      m_iAALevel(iAALevel),
      m_PixelSize(pixelSize),
      m_xRepeats(xRepeats),
      m_yRepeats(yRepeats),
      m_eTileGeom(eTileGeom),
      m_Aspect(aspect) {
  if (pDC == nullptr && pPsOp == nullptr) {
    g_Logger.Log(0, "Both Vector and Bitmap pointers are NULL in CGrafDest constructor\n");
  }
  if (iAALevel != 1 && iAALevel != 2 && iAALevel != 4) {
    g_Logger.Log(1, "iAALevel = %d in CGrafDest constructor\n", iAALevel);
    m_iAALevel = 1;
  }
  // One bad count resets both: 3 by 9 becomes 1 by 1, not 3 by 1.
  if (xRepeats < 1 || xRepeats > 7 || yRepeats < 1 || yRepeats > 7) {
    g_Logger.Log(1, "iRepeats error %d  %d in CGrafDest constructor\n", xRepeats, yRepeats);
    m_xRepeats = 1;
    m_yRepeats = 1;
  }
}

unsigned CGrafDest::GetImageWidth() const {
  unsigned width = 0;
  unsigned height = 0;
  m_Aspect.GetSizeForLargestSide(width, height, m_PixelSize, static_cast<unsigned>(m_xRepeats),
                                 static_cast<unsigned>(m_yRepeats));
  return width;
}

unsigned CGrafDest::GetImageHeight() const {
  unsigned width = 0;
  unsigned height = 0;
  m_Aspect.GetSizeForLargestSide(width, height, m_PixelSize, static_cast<unsigned>(m_xRepeats),
                                 static_cast<unsigned>(m_yRepeats));
  return height;
}

bool CGrafDest::SpendDrawingCall() {
  // The count stops at budget + 1, so the message is logged once per spent budget. With a budget
  // of 2, calls 1 and 2 return true, call 3 logs and stops the picture, and call 4 returns here.
  if (m_DrawingCalls > m_DrawingCallBudget) return false;
  if (++m_DrawingCalls <= m_DrawingCallBudget) return true;
  LogOncePerDrawing(1, "The picture was stopped: its values ask for more drawing than any picture needs.\n"
                       "Check the settings of its layout and interpretation.");
  StopPictureFromGenerator();
  return false;
}
