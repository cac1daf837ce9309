/*
 * Copies pixels row by row between the program's bitmaps and 32-bit Qt images, adjusting the top
 * byte in each direction. Both results own their pixels, so the source may be changed or freed
 * afterwards.
 */
#include "app/ui/ImageConvert.h"

#include <cstring>

#include "render/DADC.h"

QImage QImageFromDADC(const CDADC& bitmap) {
  const RasterDeviceContext* dc = bitmap.GetDC();
  if (dc == nullptr) return QImage();
  QImage image(bitmap.GetWidth(), bitmap.GetHeight(), QImage::Format_RGB32);
  if (image.isNull()) return image;
  const auto* source = reinterpret_cast<const unsigned char*>(dc->Pixels());
  const int width = bitmap.GetWidth();
  for (int y = 0; y < image.height(); ++y) {
    // Rows are found by the stride in bytes, not by the width. The cast comes before the product
    // because 40000 rows of 80000 bytes already pass the range of a 32-bit int.
    const auto* in = reinterpret_cast<const std::uint32_t*>(source + static_cast<std::size_t>(y) * dc->StrideBytes());
    auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    // The bitmap leaves the top byte 0; an RGB32 image wants it 0xFF.
    for (int x = 0; x < width; ++x) out[x] = in[x] | 0xFF000000u;
  }
  return image;
}

std::unique_ptr<CDADC> DADCFromQImage(const QImage& image) {
  if (image.isNull() || image.width() < 1 || image.height() < 1) return nullptr;
  // Premultiplying composites over black; the colour bytes are then the picture.
  const QImage opaque = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (opaque.isNull()) return nullptr;
  auto bitmap = std::make_unique<CDADC>(opaque.width(), opaque.height(), RGB(0, 0, 0));
  RasterDeviceContext* dc = bitmap->GetDC();
  if (dc == nullptr) return nullptr;
  auto* target = reinterpret_cast<unsigned char*>(dc->Pixels());
  for (int y = 0; y < opaque.height(); ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(opaque.constScanLine(y));
    auto* out = reinterpret_cast<std::uint32_t*>(target + static_cast<std::size_t>(y) * dc->StrideBytes());
    // Clears the alpha byte once it has been multiplied in: half-transparent white 0x80FFFFFF
    // arrives premultiplied as 0x80808080 and is stored as 0x00808080.
    for (int x = 0; x < opaque.width(); ++x) out[x] = in[x] & 0x00FFFFFFu;
  }
  return bitmap;
}
