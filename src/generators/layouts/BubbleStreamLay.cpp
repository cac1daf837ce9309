/*
 * Places circles along vertical streams, one column for each stream. Randomize chooses between a
 * few large and many small bubbles. LayOut first fixes the x position of every stream, then fills
 * the streams one by one, upwards from a random start. The random draws happen in that order, so
 * moving one changes the picture that a given seed produces.
 */
#include "generators/layouts/BubbleStreamLay.h"

#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"

void CAsBubbleStreamLay::Randomize() {
  NextRandom();
  const int style = GenRandInt(0, 1);
  if (style == 1) {
    // Few, large bubbles.
    m_iNumBubbles = GenRandInt(8, 12);
    m_iNumStreams = GenRandInt(5, 12);
    m_LayDiameterPcent = GenRandDouble(10, 15);
  } else {
    // Many, small bubbles.
    m_iNumBubbles = GenRandInt(7, 16);
    m_iNumStreams = GenRandInt(15, 25);
    m_LayDiameterPcent = GenRandDouble(3, 7);
  }
  m_LayVariability = GenRandDouble(kLayVariabilityRange);
}

bool CAsBubbleStreamLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const int streams = m_iNumStreams;
  const int bubbles = m_iNumBubbles;
  const double v = m_LayVariability;
  const double w = g_LayoutSize.x / streams;
  std::vector<double> x(static_cast<std::size_t>(streams));
  for (int r = 0; r < streams; ++r) {
    x[r] = g_LayoutMin.x + 0.5 * w + r * w;
    // Both bounds are -v: every stream moves left by v columns' widths. The
    // draw is made all the same; pictures rely on the shift.
    const double d = GenRandDouble(-v, -v);
    x[r] = x[r] + d * w;
  }
  for (int r = 0; r < streams && !g_bAbort; ++r) {
    const double step = 1.0 / bubbles;
    const double y0 = GenRandDouble(g_LayoutMin.y, g_LayoutMax.y);
    const double yEnd = GenRandDouble(y0, y0 + g_LayoutSize.y);
    double y = y0;
    for (int j = 0; j < bubbles; ++j) {
      // Shifts by -v columns once more: with 10 streams and v = 0.25, a bubble ends up 0.05 left
      // of its column's middle.
      const double shift = GenRandDouble(-v, -v);
      const double cx = x[r] + shift * w;
      // From a diameter in percent to a radius: 10 becomes 0.05 before variation.
      const double radius = DoRandomVarition(m_LayDiameterPcent, v) / 200;
      form->AddCircle(CVec(cx, y, 0.0), radius);
      y = y + DoRandomVarition(step, v);
      // Tested after the circle is added, so a stream that is started gets at least one bubble.
      if (y > yEnd) break;
    }
  }
  return !g_bAbort;
}

ZX_DEFINE_LAYOUT_MAKER(CAsBubbleStreamLay)
