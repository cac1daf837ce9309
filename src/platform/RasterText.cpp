// Text, the one part of the raster device context drawn by the platform's
// font engine: its pixels come from the GUI module and are set through the
// clip region like any others.
#include "platform/RasterInternal.h"

#include "platform/GuiApp.h"
#include "platform/GuiModule.h"

using namespace Raster;

void RasterDeviceContext::TextOut(int x, int y, const std::string& text) {
  if (text.empty() || !InRange(POINT{x, y}) || !EnsureGuiApplication()) {
    return;
  }
  GuiTextCell cell;
  if (!GuiModule()->renderText(text, x, y, m_Impl->width, m_Impl->height, cell)) {
    return;
  }
  const std::uint32_t px = PixelFromColorRef(m_TextColour);
  const int w = cell.right - cell.left;
  FillTally tally;
  for (int yy = cell.top; yy < cell.bottom; ++yy) {
    const std::uint32_t* line = cell.pixels.data() + static_cast<std::ptrdiff_t>(yy - cell.top) * w;
    for (int col = 0; col < w; ++col) {
      if (((line[col] >> 8) & 0xFF) >= 128) {
        tally.pixels += m_Impl->Plot(cell.left + col, yy, px);
      }
    }
  }
  m_Impl->AddTally(tally);
}
