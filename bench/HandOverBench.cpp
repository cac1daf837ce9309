// The time from asking for a new picture (F7) to the picture handed to the
// view, against the time of the drawing itself, through the document as the
// desktop program drives it. "Cached" hands the picture over first and
// writes its cache file afterwards; "CachedOnTheDrawingThread" copies the
// picture and writes the file before the hand-over, for comparison.
//
// Counters: draw_s, the drawing function's time; shown_s, from the request
// to the view's ShowDrawnBitmap; shown_over_draw, their ratio within the same
// iteration; written_s, from the request until the cache file is on disk;
// request_s, the request itself (the picture made from its generators, the
// thread started); handover_s, from the drawing's end to the view.
// Each iteration is a new document, so that no cache file exists yet.
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "BenchPicture.h"

#include "app/core/DrawingThread.h"
#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "app/core/TriTeskView.h"
#include "model/AsGenerator.h"
#include "model/DrawTriTesk.h"
#include "render/DADC.h"
#include "render/ImageCache.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLayoutGridOfEllipses = 28;
constexpr int kLayoutDumbBells = 34;
constexpr int kInterpOstrevant = 34;
constexpr int kScheme = 1;
constexpr int kSeed = 4242;

class TimedView : public ITriTeskView {
 public:
  void SetViewWidth(unsigned, unsigned) override {}
  void SetZoom(unsigned) override {}
  void DrawCurrentTriTesk(const char*) override {}
  void ShowDrawnBitmap(std::shared_ptr<CDADC> bitmap, int) override {
    shownAt = Clock::now();
    picture = std::move(bitmap);
  }
  bool RestoreFromThreadData(const VisIntThreadData&) override { return false; }
  bool GetCurrentImageSize(int&, int&) const override { return false; }
  void CloseFrame() override {}
  Clock::time_point shownAt;
  std::shared_ptr<CDADC> picture;
};

void HandOver(benchmark::State& state, bool onTheDrawingThread) {
  BenchTempDir();
  const int layout = static_cast<int>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  CTolvaneApp app;
  app.SetPrefImageSize(static_cast<unsigned>(size), static_cast<unsigned>(size));
  app.SetPrefAALevel(1);
  double drawSeconds = 0;
  Clock::time_point drawEnd;
  // The drawing as the program's thread does it, timed; the former hand-over
  // draws with the copy and the cache file on this thread.
  app.GetDrawingThread().SetDrawFunction(
      [&drawSeconds, &drawEnd, onTheDrawingThread](const VisIntThreadData& d, std::unique_ptr<CDADC>& picture) {
        const auto start = Clock::now();
        const bool drawn = DrawTriTeskIntoBitmap(
            d.m_pTriTesk, d.m_csDocName.c_str(), nullptr, static_cast<unsigned>(d.m_iImageSize), d.m_iSeqIndex,
            d.m_iAALevel, d.m_TileGeom, d.m_iXRepeats, d.m_iYRepeats, picture,
            onTheDrawingThread ? DrawKeep::CacheAndPicture : DrawKeep::PictureOnly);
        drawEnd = Clock::now();
        drawSeconds = std::chrono::duration<double>(drawEnd - start).count();
        return drawn;
      });
  auto lay = CAsLayGen::MakeDefaultLayGen(layout);
  auto sch = CAsSchGen::MakeDefaultColGen(kScheme);
  auto in = CAsIntGen::MakeDefaultInterpGen(kInterpOstrevant);
  double draw = 0;
  double shown = 0;
  double written = 0;
  double ratio = 0;
  double request = 0;
  double handOver = 0;
  for (auto _ : state) {
    TimedView view;
    auto doc = std::make_unique<CTriTeskDoc>(app, &view);
    const auto start = Clock::now();
    doc->NewTriTeskDoc(lay.get(), sch.get(), in.get(), CAspect(), static_cast<unsigned>(size), kSeed,
                       app.TakeDocNumber());
    const auto started = Clock::now();
    while (app.GetDrawingThread().OnIdle() == CDrawingJob::State::Running) {
    }
    WaitForCacheWrites();
    const auto end = Clock::now();
    const double s = std::chrono::duration<double>(view.shownAt - start).count();
    state.SetIterationTime(s);
    draw += drawSeconds;
    shown += s;
    written += std::chrono::duration<double>(end - start).count();
    ratio += s / drawSeconds;
    request += std::chrono::duration<double>(started - start).count();
    handOver += std::chrono::duration<double>(view.shownAt - drawEnd).count();
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["draw_s"] = draw / n;
  state.counters["shown_s"] = shown / n;
  state.counters["written_s"] = written / n;
  state.counters["shown_over_draw"] = ratio / n;
  state.counters["request_s"] = request / n;
  state.counters["handover_s"] = handOver / n;
  app.GetDrawingThread().SetDrawFunction({});
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int layout : {kLayoutDumbBells, kLayoutGridOfEllipses})
    for (int size : {4000, 10000}) b->Args({layout, size});
  b->ArgNames({"layout", "px"})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

void BM_HandOver_Cached(benchmark::State& state) { HandOver(state, false); }
void BM_HandOver_CachedOnTheDrawingThread(benchmark::State& state) { HandOver(state, true); }

BENCHMARK(BM_HandOver_Cached)->Apply(Sizes);
BENCHMARK(BM_HandOver_CachedOnTheDrawingThread)->Apply(Sizes);

}  // namespace
