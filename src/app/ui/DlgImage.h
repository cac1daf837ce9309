// Pictures shown inside a dialog control: the rectangle a picture takes when
// it is fitted into the control with its proportions kept and centred, and
// the drawing of it there.
#pragma once

#include <QImage>
#include <QRect>

#include "foundation/BasicTypes.h"

class QFrame;
class QPainter;
class QWidget;

// Where a picture of width x height goes inside the control (dialog
// coordinates; the corners are inclusive, so the picture covers
// extents.width() x extents.height() pixels). A picture without pixels gives
// (0, 0, 1, 1), a level-0 line and false; a missing control a box and false.
bool GetImageExtentsInDlgRect(QRect& extents, int width, int height, const char* controlId, const QWidget* dialog);

// Draws the picture fitted and centred into the control, without smoothing;
// with fill set, the whole control is first filled with the colour. A missing
// control or picture shows a box and draws nothing.
void DrawImageIntoDlgRect(const QImage& image, const char* controlId, QPainter& painter, const QWidget* dialog,
                          bool fill, COLORREF fillColor);

// The boxed frame control a dialog paints a picture into, of a fixed size,
// named by its id.
QFrame* MakePictureFrame(const char* controlId, int width, int height, QWidget* parent);
