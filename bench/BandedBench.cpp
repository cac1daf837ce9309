// Where the time of a picture goes, as ratios measured in one run:
// - a whole picture (generators, drawing, box filter) against pure
//   rasterisation of its recorded device calls, on the same threads, each
//   into a new bitmap of the same size;
// - the box filter on one thread and on several, against a plain copy of the
//   same source bytes;
// - a large picture drawn by 8 threads against the same picture on 1.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPicture.h"

#include "foundation/AppServices.h"
#include "foundation/Matrix.h"
#include "model/AsGenerator.h"
#include "model/DrawData.h"
#include "model/DrawTriTesk.h"
#include "model/TriTesk.h"
#include "platform/BandedDeviceContext.h"
#include "platform/RasterDeviceContext.h"
#include "render/Aspect.h"
#include "render/DADC.h"
#include "render/GrafDest.h"
#include "render/TileGeom.h"

namespace {

constexpr int kDumbBells = 34;
constexpr int kOstrevant = 34;
constexpr int kParallelLines = 45;
constexpr int kSeeds = 25;
constexpr int kScheme = 1;
constexpr int kSeed = 7;

std::unique_ptr<CTriTesk> MakePicture(int layoutId, int interpId) {
  return MakeBenchPicture(layoutId, kScheme, interpId, kSeed);
}

// Draws the whole picture as the command line does: a bitmap of its own,
// drawn, box filtered and handed over (no cache file).
bool DrawWhole(const CTriTesk& picture, unsigned size, int aa) {
  CTileGeom geom;
  geom.Set(TG_NORMAL);
  std::unique_ptr<CDADC> bitmap;
  return DrawTriTeskIntoBitmap(&picture, "Bench", nullptr, size, 0, aa, geom, 1, 1, bitmap, DrawKeep::PictureOnly);
}

// Keeps every call as a closure over copies of its arguments; Replay makes
// the same calls, in order, on a surface.
class ClosureRecorder final : public DeviceContext {
 public:
  ClosureRecorder(int w, int h) : m_W(w), m_H(h) {}
  void Replay(DeviceContext& dc) const {
    for (const auto& call : m_Calls) call(dc);
  }
  std::size_t Count() const { return m_Calls.size(); }

  int Width() const override { return m_W; }
  int Height() const override { return m_H; }
  DcPen SelectPen(const DcPen& pen) override {
    m_Calls.push_back([pen](DeviceContext& dc) { dc.SelectPen(pen); });
    return DeviceContext::SelectPen(pen);
  }
  DcBrush SelectBrush(const DcBrush& brush) override {
    m_Calls.push_back([brush](DeviceContext& dc) { dc.SelectBrush(brush); });
    return DeviceContext::SelectBrush(brush);
  }
  COLORREF SetTextColor(COLORREF colour) override {
    m_Calls.push_back([colour](DeviceContext& dc) { dc.SetTextColor(colour); });
    return DeviceContext::SetTextColor(colour);
  }
  void Polygon(const POINT* p, std::size_t n) override {
    m_Calls.push_back([v = std::vector<POINT>(p, p + n)](DeviceContext& dc) { dc.Polygon(v.data(), v.size()); });
  }
  void Polyline(const POINT* p, std::size_t n) override {
    m_Calls.push_back([v = std::vector<POINT>(p, p + n)](DeviceContext& dc) { dc.Polyline(v.data(), v.size()); });
  }
  void Line(int x0, int y0, int x1, int y1) override {
    m_Calls.push_back([=](DeviceContext& dc) { dc.Line(x0, y0, x1, y1); });
  }
  void Ellipse(const RECT& b) override {
    m_Calls.push_back([b](DeviceContext& dc) { dc.Ellipse(b); });
  }
  void Arc(const RECT& b, POINT s, POINT e) override {
    m_Calls.push_back([=](DeviceContext& dc) { dc.Arc(b, s, e); });
  }
  void FillSolidRect(const RECT& r, COLORREF c) override {
    m_Calls.push_back([=](DeviceContext& dc) { dc.FillSolidRect(r, c); });
  }
  void TextOut(int x, int y, const std::string& t) override {
    m_Calls.push_back([=](DeviceContext& dc) { dc.TextOut(x, y, t); });
  }
  void ClipToPolygon(const POINT* p, std::size_t n) override {
    if (p != nullptr && n >= 3) m_Clip = true;
    m_Calls.push_back(
        [v = std::vector<POINT>(p, p + n)](DeviceContext& dc) { dc.ClipToPolygon(v.data(), v.size()); });
  }
  void ClipToEllipse(const RECT& b) override {
    m_Clip = true;
    m_Calls.push_back([b](DeviceContext& dc) { dc.ClipToEllipse(b); });
  }
  void RemoveClip() override {
    m_Clip = false;
    m_Calls.push_back([](DeviceContext& dc) { dc.RemoveClip(); });
  }
  bool HasClip() const override { return m_Clip; }
  bool GradientFill(const GradientVertex* v, std::size_t nv, const GradientTriangle* t, std::size_t nt) override {
    m_Calls.push_back([vs = std::vector<GradientVertex>(v, v + nv),
                       ts = std::vector<GradientTriangle>(t, t + nt)](DeviceContext& dc) {
      dc.GradientFill(vs.data(), vs.size(), ts.data(), ts.size());
    });
    return true;
  }
  bool BitBlt(int dx, int dy, int w, int h, const DeviceContext&, int sx, int sy) override {
    m_Calls.push_back([=](DeviceContext& dc) { dc.BitBlt(dx, dy, w, h, dc, sx, sy); });
    return true;
  }
  bool StretchBlt(int dx, int dy, int dw, int dh, const DeviceContext&, int sx, int sy, int sw, int sh) override {
    m_Calls.push_back([=](DeviceContext& dc) { dc.StretchBlt(dx, dy, dw, dh, dc, sx, sy, sw, sh); });
    return true;
  }
  void SetPixel(int x, int y, COLORREF c) override {
    m_Calls.push_back([=](DeviceContext& dc) { dc.SetPixel(x, y, c); });
  }
  COLORREF GetPixel(int, int) const override { return CLR_INVALID; }

 private:
  int m_W;
  int m_H;
  bool m_Clip = false;
  std::vector<std::function<void(DeviceContext&)>> m_Calls;
};

// The calls of the picture as DrawTriTeskIntoBmpFile makes them (tiled, one
// tile of repeats) on its supersampled bitmap.
std::unique_ptr<ClosureRecorder> RecordPicture(const CTriTesk& picture, unsigned size, int aa) {
  const int level = GetSupersampleLevel(size, size, aa);
  const int side = static_cast<int>(size) * level;
  auto rec = std::make_unique<ClosureRecorder>(side, side);
  CVec tileMin;
  CVec tileMax;
  picture.GetAspect().GetBoxCorners(tileMin, tileMax);
  CMatrix toDevice;
  CMatrix toWorld;
  GetTiledWorldToDeviceXforms(toDevice, toWorld, RECT{0, 0, side, side}, 1, 1, tileMin, tileMax);
  CGrafDest dest(tileMin, tileMax, rec.get(), nullptr, level, size, 1, 1, TG_NORMAL, picture.GetAspect());
  DrawTeskLay(&dest, picture.GetTeskInterp(), picture.GetTeskLay(), picture.GetTeskColScheme(), toDevice);
  return rec;
}

constexpr unsigned kReplaySize = 1000;
constexpr int kReplayAA = 4;

// The whole picture, or the replay of its recorded calls alone into a new
// bitmap of the same size through the same banded drawing on the same number
// of threads as the whole picture's (drawn to the end before the time stops).
void WholeVsReplay(benchmark::State& state, int layoutId, int interpId, bool whole) {
  BenchTempDir();
  auto picture = MakePicture(layoutId, interpId);
  if (picture == nullptr) {
    state.SkipWithError("not built");
    return;
  }
  if (whole) {
    for (auto _ : state) {
      if (!DrawWhole(*picture, kReplaySize, kReplayAA)) state.SkipWithError("not drawn");
    }
  } else {
    auto rec = RecordPicture(*picture, kReplaySize, kReplayAA);
    const SIZE side{rec->Width(), rec->Height()};
    const int threads = GetDrawingThreadCount(side.cy);
    for (auto _ : state) {
      std::unique_ptr<CDADC> bitmap = CDADC::CDADCFromSizeAndColor(side, RGB(0, 0, 0));
      if (threads > 1) {
        BandedDeviceContext banded(*bitmap->GetDC(), threads);
        rec->Replay(banded);
      } else {
        rec->Replay(*bitmap->GetDC());
      }
      benchmark::DoNotOptimize(bitmap->GetDC()->Pixels());
    }
    state.counters["calls"] = static_cast<double>(rec->Count());
  }
  state.counters["threads"] = GetRenderThreadCount();
}

// A large picture, 4000 px at anti-aliasing 4 (drawn at level 2 by the side
// limit), on the given number of threads.
void ManyThreads(benchmark::State& state, int layoutId, int interpId) {
  BenchTempDir();
  auto picture = MakePicture(layoutId, interpId);
  if (picture == nullptr) {
    state.SkipWithError("not built");
    return;
  }
  SetRenderThreadCount(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!DrawWhole(*picture, 4000, 4)) state.SkipWithError("not drawn");
  }
  SetRenderThreadCount(0);
}

// The box filter at level 4 from a 4000 x 4000 source.
constexpr int kFilterSide = 1000;

std::unique_ptr<CDADC> FilterSource() {
  auto src = std::make_unique<CDADC>(kFilterSide * 4, kFilterSide * 4, RGB(0, 0, 0));
  std::uint32_t* p = src->GetDC()->Pixels();
  const std::size_t n = static_cast<std::size_t>(src->GetDC()->StrideBytes()) / 4 * src->GetHeight();
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
  return src;
}

void BoxFilterThreads(benchmark::State& state) {
  auto src = FilterSource();
  CDADC dst(kFilterSide, kFilterSide, RGB(0, 0, 0));
  SetRenderThreadCount(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    AABlit(&dst, src.get());
    benchmark::DoNotOptimize(dst.GetDC()->Pixels());
  }
  SetRenderThreadCount(0);
}

void CopyOfFilterSource(benchmark::State& state) {
  auto src = FilterSource();
  const std::size_t bytes = static_cast<std::size_t>(src->GetDC()->StrideBytes()) * src->GetHeight();
  std::vector<std::uint8_t> copy(bytes);
  for (auto _ : state) {
    std::memcpy(copy.data(), src->GetDC()->Pixels(), bytes);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK_CAPTURE(WholeVsReplay, Baseline, kDumbBells, kOstrevant, false)
    ->Name("DumbBellsOstrevant1000aa4/Baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeVsReplay, Whole, kDumbBells, kOstrevant, true)
    ->Name("DumbBellsOstrevant1000aa4/WholePicture")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeVsReplay, Baseline, kParallelLines, kSeeds, false)
    ->Name("ParallelLinesSeeds1000aa4/Baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeVsReplay, Whole, kParallelLines, kSeeds, true)
    ->Name("ParallelLinesSeeds1000aa4/WholePicture")
    ->Unit(benchmark::kMillisecond);

BENCHMARK(CopyOfFilterSource)->Name("BoxFilter4000to1000/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(BoxFilterThreads)->Name("BoxFilter4000to1000/Threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(ManyThreads, DumbBells, kDumbBells, kOstrevant)
    ->Name("DumbBellsOstrevant4000aa4/Baseline")->Arg(1)->Iterations(2)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyThreads, DumbBells, kDumbBells, kOstrevant)
    ->Name("DumbBellsOstrevant4000aa4/Threads")->Arg(8)->Iterations(2)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyThreads, ParallelLines, kParallelLines, kSeeds)
    ->Name("ParallelLinesSeeds4000aa4/Baseline")->Arg(1)->Iterations(2)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyThreads, ParallelLines, kParallelLines, kSeeds)
    ->Name("ParallelLinesSeeds4000aa4/Threads")->Arg(8)->Iterations(2)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
