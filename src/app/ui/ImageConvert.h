// Pictures between the program's off-screen bitmaps and Qt's images, for the
// printer, the clipboard and the screen.
#pragma once

#include <memory>

#include <QImage>

class CDADC;

// A copy of the bitmap as an opaque 32-bit image; a null image for a bitmap
// without pixels.
QImage QImageFromDADC(const CDADC& bitmap);
// A new bitmap holding the image; transparent pixels are composited over
// black, as the picture-file readers do. Null for an empty image or when the
// bitmap cannot be made.
std::unique_ptr<CDADC> DADCFromQImage(const QImage& image);
