// Pictures made of many clipped shapes (gradients painted inside leaves,
// petals and branches), 300 px at anti-aliasing 4 over the Random Shapes
// layout, as the command line draws them. The CPU time is the whole
// process's, every drawing thread counted:
// - each picture on 8 threads against the same picture on 1 (the work the
//   bands add);
// - the clip-heavy pictures against a picture of a middling interpretation
//   (Velmora) on the same threads.
#include <memory>

#include <benchmark/benchmark.h>

#include "BenchPicture.h"

#include "model/DrawTriTesk.h"
#include "model/TriTesk.h"
#include "platform/BandedDeviceContext.h"
#include "render/DADC.h"
#include "render/TileGeom.h"

namespace {

constexpr int kRandomShapes = 2;
constexpr int kFloral = 24;
constexpr int kGraphicLeaved = 4;
constexpr int kVelmora = 40;
constexpr int kScheme = 1;
constexpr int kSeed = 7;

void ClippedPicture(benchmark::State& state, int interpId) {
  BenchTempDir();
  auto picture = MakeBenchPicture(kRandomShapes, kScheme, interpId, kSeed);
  if (picture == nullptr) {
    state.SkipWithError("not built");
    return;
  }
  SetRenderThreadCount(static_cast<int>(state.range(0)));
  CTileGeom geom;
  geom.Set(TG_OFF);
  for (auto _ : state) {
    std::unique_ptr<CDADC> bitmap;
    if (!DrawTriTeskIntoBitmap(picture.get(), "Bench", nullptr, 300, 0, 4, geom, 1, 1, bitmap,
                               DrawKeep::PictureOnly)) {
      state.SkipWithError("not drawn");
    }
    benchmark::DoNotOptimize(bitmap.get());
  }
  SetRenderThreadCount(0);
}

}  // namespace

BENCHMARK_CAPTURE(ClippedPicture, Floral, kFloral)
    ->Name("Floral300aa4/Threads")->Arg(1)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClippedPicture, GraphicLeaved, kGraphicLeaved)
    ->Name("GraphicLeaved300aa4/Threads")->Arg(1)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClippedPicture, Velmora, kVelmora)
    ->Name("Velmora300aa4/Threads")->Arg(1)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()
    ->Unit(benchmark::kMillisecond);
