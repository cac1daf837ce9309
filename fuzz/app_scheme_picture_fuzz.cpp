// A picture made a colour-scheme picture, from a file (added or dropped) or
// from the clipboard. The first byte chooses: a file type by its extension,
// or a clipboard image of one of Qt's pixel formats whose size and pixels are
// the rest of the input. Whatever is taken is written as a thumbnail whose
// larger side is 200 pixels, and its file reads back.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <QImage>

#include "FuzzChecks.h"
#include "FuzzFiles.h"
#include "app/core/SchemePictures.h"
#include "app/ui/ImageConvert.h"
#include "render/DADC.h"

namespace {

// An image as the clipboard may hand one over: any format, up to 64 x 64,
// its bytes (and colour table) taken from the input.
QImage ClipboardImage(const std::uint8_t* data, size_t size) {
  if (size < 3) return QImage();
  const int format = 1 + data[0] % (QImage::NImageFormats - 1);
  const int width = data[1] % 65;
  const int height = data[2] % 65;
  QImage image(width, height, static_cast<QImage::Format>(format));
  if (image.isNull()) return image;
  size_t at = 3;
  if (image.colorCount() > 0 || format == QImage::Format_Indexed8 || format == QImage::Format_Mono ||
      format == QImage::Format_MonoLSB) {
    QList<QRgb> table;
    const int entries = format == QImage::Format_Indexed8 ? 256 : 2;
    for (int i = 0; i < entries; ++i, at += 4) {
      QRgb c = 0;
      for (int k = 0; k < 4; ++k) c = (c << 8) | (at + k < size ? data[at + k] : 0u);
      table.push_back(c);
    }
    image.setColorTable(table);
  }
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = image.scanLine(y);
    for (qsizetype x = 0; x < image.bytesPerLine(); ++x) row[x] = at < size ? data[at++] : 0;
  }
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kNames[] = {"in.png", "in.jpg", "in.gif", "in.bmp", "in.tga", "in.pcx", "in.tif"};
  const int use = data[0] % 8;
  std::unique_ptr<CDADC> picture;
  if (use < 7) {
    const std::filesystem::path path = WriteFuzzInput(kNames[use], data + 1, size - 1);
    picture = ReadSchemeSourcePicture(path.string());
    if (picture == nullptr) return 0;
  } else {
    const QImage image = ClipboardImage(data + 1, size - 1);
    picture = DADCFromQImage(image);
    Check((picture == nullptr) == (image.isNull() || image.width() == 0 || image.height() == 0));
    if (picture == nullptr) return 0;
    Check(picture->GetWidth() == image.width() && picture->GetHeight() == image.height());
    // Back to an image: the opaque colours it was given.
    const QImage back = QImageFromDADC(*picture);
    const QImage opaque = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < back.height(); ++y)
      for (int x = 0; x < back.width(); ++x) Check((back.pixel(x, y) & 0xFFFFFFu) == (opaque.pixel(x, y) & 0xFFFFFFu));
  }
  Check(picture->HasPixels() && picture->GetWidth() <= kMaxSchemeSourceSide &&
        picture->GetHeight() <= kMaxSchemeSourceSide);
  const std::string written = WriteSchemeThumbnail(*picture, FuzzFolder().string(), "FUZZ");
  Check(!written.empty());
  int width = 0;
  int height = 0;
  int bits = 0;
  Check(ReadImageFileHeader(written, width, height, bits));
  Check(width >= 1 && height >= 1 && (width > height ? width : height) == kSchemePictureSide);
  return 0;
}
