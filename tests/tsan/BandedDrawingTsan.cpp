// Banded drawing under ThreadSanitizer: pictures with strokes, fills, clip
// regions and block copies within the surface (each a wait for every band)
// are drawn by several threads, and each must equal the picture one thread
// draws. A data race makes ThreadSanitizer end the program with an error.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/BandedDeviceContext.h"
#include "platform/RasterDeviceContext.h"

namespace {

void Draw(DeviceContext& dc, int round) {
  const int w = dc.Width();
  const int h = dc.Height();
  for (int i = 0; i < 40; ++i) {
    const int k = round * 40 + i;
    dc.SelectSolidPen(RGB(k * 7, k * 13, k * 29), 1 + (k % 5) * 4);
    dc.SelectSolidBrush(RGB(k * 31, k * 3, k * 17));
    const POINT tri[] = {{(k * 37) % w, (k * 53) % h}, {(k * 71) % w, (k * 11) % h}, {(k * 13) % w, (k * 97) % h}};
    dc.Polygon(tri, 3);
    if (i % 7 == 0) dc.ClipToEllipse(RECT{0, h / 4, w, h - h / 5});
    if (i % 7 == 3) dc.RemoveClip();
    dc.Ellipse(RECT{(k * 19) % w - 10, (k * 23) % h - 10, (k * 19) % w + 30, (k * 23) % h + 50});
    const GradientVertex v[] = {{0, (k * 5) % h, 0xFF00, 0, 0, 0},
                                {w, (k * 9) % h, 0, 0xFF00, 0, 0},
                                {w / 2, (k * 3) % h, 0, 0, 0xFF00, 0}};
    const GradientTriangle t[] = {{0, 1, 2}};
    if (i % 5 == 0) dc.GradientFill(v, 3, t, 1);
    if (i % 9 == 4) dc.BitBlt(w / 3, h - 1, w / 2, -h / 2, dc, 0, h / 2);
  }
  dc.RemoveClip();
}

bool Same(const RasterDeviceContext& a, const RasterDeviceContext& b) {
  return std::memcmp(a.Pixels(), b.Pixels(), static_cast<std::size_t>(a.StrideBytes()) * a.Height()) == 0;
}

}  // namespace

int main() {
  int failed = 0;
  for (int round = 0; round < 6; ++round) {
    auto one = RasterDeviceContext::Create(160, 400);
    auto many = RasterDeviceContext::Create(160, 400);
    Draw(*one, round);
    {
      BandedDeviceContext banded(*many, 2 + round % 4);
      Draw(banded, round);
      banded.Drain();
      if (!Same(*one, *many)) ++failed;
      Draw(banded, round + 1);
    }
    Draw(*one, round + 1);
    if (!Same(*one, *many)) ++failed;
  }
  std::printf("banded drawing: %d of 12 pictures differ\n", failed);
  return failed == 0 ? 0 : 1;
}
