// Feeds arbitrary bytes to the packed-DIB reader as a clipboard or an image
// codec would hand them over: the header functions, the checks, and a paint
// of whatever passes both at its own size and stretched.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/DibCodec.h"
#include "render/DADC.h"

namespace {

void PaintChecked(const DibLayout& l, const BYTE* data) {
  // Keep the work per input small: a window of the DIB at its own size, and
  // the whole DIB stretched onto a small target.
  std::vector<std::uint32_t> mem(32 * 32);
  PixelTarget t{mem.data(), 32, 32, 32 * 4};
  RECT src{0, 0, l.width < 32 ? l.width : 32, l.height < 32 ? l.height : 32};
  RECT dest{0, 0, src.right, src.bottom};
  if (!PaintDibToPixels(l, data, dest, src, t)) std::abort();
  if (!PaintDibToPixels(l, data, RECT{-3, -3, 29, 29}, RECT{0, 0, l.width, l.height}, t)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // An exact-size copy, so that a read one byte too far is caught.
  std::unique_ptr<BYTE[]> exact(new BYTE[size == 0 ? 1 : size]);
  std::copy(data, data + size, exact.get());
  PackedDib dib{std::vector<BYTE>(data, data + size)};
  DibPixelWidth(&dib);
  DibPixelHeight(&dib);
  DibColorCount(&dib);
  DibColorTableSize(&dib);
  const BYTE* bits = DibPixelBits(&dib);
  DibLayout l;
  if (CheckPackedDib(exact.get(), size, l)) {
    if (bits == nullptr) std::abort();
    PaintChecked(l, exact.get());
    // As a pasted picture, inside a small border, when it is small enough to
    // keep the runs fast.
    if (static_cast<long long>(l.width) * l.height <= (1 << 16)) {
      auto d = CDADC::CBC(&dib, 1, RGB(1, 2, 3));
      if (d == nullptr) std::abort();
      int b = (d->GetWidth() - l.width) / 2;
      std::uint32_t top = DibPixelAt(l, exact.get(), 0, 0);
      if (d->GetDC()->GetPixel(b, b) != ColorRefFromPixel(top)) std::abort();
    }
  } else if (CDADC::CBC(&dib, 0, 0) != nullptr) {
    std::abort();
  }
  return 0;
}
