/*
 * Fits a picture into a named dialog control and paints it there. The extents function finds the
 * control and works out the centred rectangle; the drawing function relies on it, fills the
 * control first if asked, and then scales the picture into that rectangle.
 */
#include "app/ui/DlgImage.h"

#include <QFrame>
#include <QPainter>
#include <QWidget>

#include "dialogs/controls/DlgControls.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"

bool GetImageExtentsInDlgRect(QRect& extents, int width, int height, const char* controlId, const QWidget* dialog) {
  if (width <= 0 || height <= 0) {
    extents = QRect(QPoint(0, 0), QPoint(1, 1));
    g_Logger.Log(0, "zero image size in GetImageExtentsInDlgRect");
    return false;
  }
  QRect control;
  if (!GetControlRect(control, dialog, controlId)) {
    WalertBox(MB_ICONSTOP, "DrawImageIntoDlgRect, get coords failed\n");
    return false;
  }
  // The control as a rectangle whose right and bottom edges lie outside it.
  const long long left = control.left();
  const long long top = control.top();
  // One less than the pixel count, since the result is built from inclusive corners: a control 101
  // pixels wide gives 100, and left + 100 is its last column.
  const long long cw = control.width() - 1;
  const long long ch = control.height() - 1;
  // The picture fills the control's width or its height, whichever keeps its
  // proportions inside the control.
  long long w = 0;
  long long h = 0;
  // Compares the proportions by cross-multiplying, so no rounding enters the choice. A 200 x 100
  // picture with cw and ch both 100 gives 20000 against 10000, so the width is filled: w is 100, h
  // is 50 and y lies 25 below the top.
  if (static_cast<long long>(width) * ch <= static_cast<long long>(height) * cw) {
    h = ch;
    w = width * ch / height;
  } else {
    w = cw;
    h = height * cw / width;
  }
  const long long x = left + (cw - w) / 2;
  const long long y = top + (ch - h) / 2;
  extents = QRect(QPoint(static_cast<int>(x), static_cast<int>(y)), QPoint(static_cast<int>(x + w), static_cast<int>(y + h)));
  return true;
}

void DrawImageIntoDlgRect(const QImage& image, const char* controlId, QPainter& painter, const QWidget* dialog,
                          bool fill, COLORREF fillColor) {
  QRect extents;
  if (!GetImageExtentsInDlgRect(extents, image.width(), image.height(), controlId, dialog)) {
    WalertBox(MB_ICONSTOP, "DrawImageIntoDlgRect, could not get image extents\n");
    return;
  }
  if (fill) {
    QRect control;
    if (!GetControlRect(control, dialog, controlId)) {
      WalertBox(MB_ICONSTOP, "DrawImageIntoDlgRect, get coords failed\n");
      return;
    }
    painter.fillRect(control, QColor(GetRValue(fillColor), GetGValue(fillColor), GetBValue(fillColor)));
  }
  // Saving the state keeps the changed render hint out of the caller's later drawing.
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(extents, image);
  painter.restore();
}

QFrame* MakePictureFrame(const char* controlId, int width, int height, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromUtf8(controlId));
  frame->setFrameShape(QFrame::Box);
  frame->setFixedSize(width, height);
  return frame;
}
