/*
 * Paints colours as a square grid of cells: the scheme entry point checks its pointers, then the
 * swatch painter asks for the grid side and fills cell after cell.
 */
#include "app/ui/ColorSwatches.h"

#include <QColor>
#include <QPainter>

#include "foundation/Logger.h"
#include "model/TeskColScheme.h"

unsigned SwatchGridSide(unsigned colourCount) {
  // Starting at 2 also keeps the divisions by the side valid for an empty list; 5 colours give 3,
  // as 2 * 2 is too small.
  unsigned side = 2;
  while (side * side < colourCount) ++side;
  return side;
}

void DrawColorSwatches(QPainter& painter, const RECT& rect, const std::vector<CColor>& colours) {
  const auto Cell = [](int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
  };
  // An empty or inverted rectangle must stop here: a negative size would become a huge number in
  // the unsigned casts below.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  painter.fillRect(Cell(rect.left, rect.top, rect.right, rect.bottom), Qt::black);
  const unsigned width = static_cast<unsigned>(rect.right - rect.left);
  const unsigned height = static_cast<unsigned>(rect.bottom - rect.top);
  const unsigned count = static_cast<unsigned>(colours.size());
  const unsigned side = SwatchGridSide(count);
  unsigned j = 0;
  for (unsigned row = 0; row < side; ++row) {
    for (unsigned column = 0; column < side; ++column, ++j) {
      // Both edges come from the same formula, so neighbours meet without gaps and the remainder
      // is spread: width 100 with side 3 gives the edges 0, 33, 66 and 100.
      const int left = rect.left + static_cast<int>(column * width / side);
      const int right = rect.left + static_cast<int>((column + 1) * width / side);
      const int top = rect.top + static_cast<int>(row * height / side);
      const int bottom = rect.top + static_cast<int>((row + 1) * height / side);
      QColor fill(Qt::black);
      if (j < count) fill = QColor(colours[j].GetRed(), colours[j].GetGreen(), colours[j].GetBlue());
      painter.fillRect(Cell(left, top, right, bottom), fill);
    }
  }
}

void DrawColorScheme(QPainter* painter, const RECT* rect, const CTeskColScheme* scheme) {
  if (painter == nullptr || rect == nullptr || scheme == nullptr) {
    g_Logger.Log(0, "Bad pointers in DrawColorScheme:\n%p %p %p", static_cast<const void*>(rect),
                 static_cast<const void*>(scheme), static_cast<const void*>(painter));
    return;
  }
  DrawColorSwatches(*painter, *rect, scheme->GetColors());
}
