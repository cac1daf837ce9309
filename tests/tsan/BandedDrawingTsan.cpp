// Banded drawing under ThreadSanitizer: pictures with strokes, fills, clip
// regions and block copies within the surface (each a wait for every band)
// are drawn by several threads, and each must equal the picture one thread
// draws, also when the recording waits for the workers and in fine bands
// handed over at a few calls each; then reduced by the box filter in the
// bands, in place, and that must equal the filter of the picture one thread
// drew. A data race makes ThreadSanitizer end the program with an error.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/BandedDeviceContext.h"
#include "platform/BoxFilter.h"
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
    // Beside its source, one column shared: read from every band at once.
    if (i % 13 == 6) dc.BitBlt(w / 2 - 1, 0, w / 2 + 1, h, dc, 0, 0);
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
    // Every other round, the recording waits for the workers at each batch;
    // in the others, fine bands are drawn while the recording goes on.
    BandedDeviceContextTestHooks::SetMaxQueuedBatches(round % 2 == 1 ? 1 : 0);
    BandedDeviceContextTestHooks::SetFineBands(round % 2 == 0);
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
  BandedDeviceContextTestHooks::SetMaxQueuedBatches(0);
  // Most work in the top rows, so that lower bands finish first and must
  // wait for the rows their results go to.
  for (int round = 0; round < 4; ++round) {
    const int level = 2 + round % 3;
    BandedDeviceContextTestHooks::SetFineBands(round % 2 == 0);
    auto one = RasterDeviceContext::Create(40 * level, 100 * level);
    auto many = RasterDeviceContext::Create(40 * level, 100 * level);
    auto draw = [&](DeviceContext& dc) {
      for (int i = 0; i < 200; ++i) {
        dc.SelectSolidPen(RGB(i, 2 * i, 3 * i), 1 + i % 7);
        dc.Line(0, i % 17, dc.Width(), (i * 5) % 21);
      }
      Draw(dc, round);
      // Last, a block read from every band while they start filtering.
      dc.BitBlt(dc.Width() / 2 - 1, 0, dc.Width() / 2 + 1, dc.Height(), dc, 0, 0);
    };
    draw(*one);
    {
      BandedDeviceContext banded(*many, 3 + round, level);
      draw(banded);
      if (!banded.DrainAndReduce(level, nullptr, nullptr)) ++failed;
    }
    const int w = 40;
    const int h = 100;
    auto expected = RasterDeviceContext::Create(w, h);
    BoxFilterRows(level, expected->Pixels(), expected->StrideBytes(), w, 0, h, one->Pixels(), one->StrideBytes());
    if (std::memcmp(expected->Pixels(), many->Pixels(), static_cast<std::size_t>(w) * h * 4) != 0) ++failed;
  }
  BandedDeviceContextTestHooks::SetFineBands(false);
  std::printf("banded drawing: %d of 16 pictures differ\n", failed);
  return failed == 0 ? 0 : 1;
}
