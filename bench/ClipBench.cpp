// Pictures made of many clipped shapes (gradients painted inside leaves,
// petals and branches), 300 px at anti-aliasing 4 over the Random Shapes
// layout, as the command line draws them. The CPU time is the whole
// process's, every drawing thread counted:
// - each picture on 8 threads against the same picture on 1 (the work the
//   bands add); the "ThreadsPaired" ones draw it on 1 and on 8 threads in
//   turn, so that each pair sees the machine in the same state (its load,
//   which processors are free), and give the median of the pairs' ratios;
// - the clip-heavy pictures against a picture of a middling interpretation
//   (Velmora) on the same threads;
// - every interpretation drawn on one thread over the same layout, for three
//   seeds, as a multiple of the median interpretation's CPU time (group
//   "Interp300aa4VsMedian": the slowest ones are what to make faster), and
//   the same in rounds that draw every interpretation in turn, each as a
//   multiple of its round's median ("Interp300aa4Rounds", on 1 thread and
//   on 8: the process's CPU time either way);
// - a fixed number of drawings of a picture ("Pictures/<threads>/<count>"),
//   for counting what the kernel does per picture from outside the process
//   (perf stat around two counts: their difference is the drawings'), with
//   the drawing threads already started.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPicture.h"

#include "model/DrawTriTesk.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"
#include "model/TriTesk.h"
#include "platform/BandedDeviceContext.h"
#include "platform/RasterDeviceContext.h"
#include "render/DADC.h"
#include "render/TileGeom.h"

namespace {

constexpr int kRandomShapes = 2;
constexpr int kFloral = 24;
constexpr int kGraphicLeaved = 4;
constexpr int kVelmora = 40;
constexpr int kScheme = 1;
constexpr int kSeed = 7;

// Draws the picture as the command line does at 300 px, anti-aliasing 4,
// untiled; the bitmap is made and freed within.
bool Draw300aa4(CTriTesk* picture) {
  CTileGeom geom;
  geom.Set(TG_OFF);
  std::unique_ptr<CDADC> bitmap;
  const bool drawn = DrawTriTeskIntoBitmap(picture, "Bench", nullptr, 300, 0, 4, geom, 1, 1, bitmap,
                                           DrawKeep::PictureOnly);
  benchmark::DoNotOptimize(bitmap.get());
  return drawn;
}

// The interpretation's picture over Random Shapes at the benchmarks' seed;
// null, the benchmark marked as failed, when it is not built.
std::unique_ptr<CTriTesk> ClipBenchPicture(benchmark::State& state, int interpId) {
  BenchTempDir();
  auto picture = MakeBenchPicture(kRandomShapes, kScheme, interpId, kSeed);
  if (picture == nullptr) state.SkipWithError("not built");
  return picture;
}

void ClippedPicture(benchmark::State& state, int interpId) {
  auto picture = ClipBenchPicture(state, interpId);
  if (picture == nullptr) return;
  SetRenderThreadCount(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!Draw300aa4(picture.get())) state.SkipWithError("not drawn");
  }
  SetRenderThreadCount(0);
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The quarter-th quartile of v (2: the median), one of its members.
double Quartile(std::vector<double> v, std::size_t quarter) {
  std::sort(v.begin(), v.end());
  return v[(v.size() - 1) * quarter / 4];
}

// Each iteration draws the picture on one thread and then on 8; the counters
// are medians over the iterations: "ratio" of the pairs' process CPU times
// (8 threads over 1), "cpu1" and "cpu8" in milliseconds, and "ratio_q1" and
// "ratio_q3" the quartiles of the ratios (their spread says how steady the
// machine was).
void ClippedPicturePairs(benchmark::State& state, int interpId) {
  auto picture = ClipBenchPicture(state, interpId);
  if (picture == nullptr) return;
  auto draw = [&](int threads) {
    SetRenderThreadCount(threads);
    const double start = ProcessCpuSeconds();
    if (!Draw300aa4(picture.get())) state.SkipWithError("not drawn");
    return ProcessCpuSeconds() - start;
  };
  // The first drawing on 8 threads starts the threads kept for drawing.
  draw(8);
  std::vector<double> ratios;
  std::vector<double> one;
  std::vector<double> eight;
  for (auto _ : state) {
    one.push_back(draw(1));
    eight.push_back(draw(8));
    ratios.push_back(eight.back() / one.back());
  }
  SetRenderThreadCount(0);
  if (ratios.empty()) return;
  state.counters["ratio"] = Quartile(ratios, 2);
  state.counters["ratio_q1"] = Quartile(ratios, 1);
  state.counters["ratio_q3"] = Quartile(ratios, 3);
  state.counters["cpu1"] = Quartile(one, 2) * 1e3;
  state.counters["cpu8"] = Quartile(eight, 2) * 1e3;
}

// Draws the picture range(1) times on range(0) threads in one iteration,
// after one drawing that starts the threads kept for drawing.
void CountedPictures(benchmark::State& state, int interpId) {
  auto picture = ClipBenchPicture(state, interpId);
  if (picture == nullptr) return;
  SetRenderThreadCount(static_cast<int>(state.range(0)));
  if (!Draw300aa4(picture.get())) state.SkipWithError("not drawn");
  for (auto _ : state) {
    for (long long i = 0; i < state.range(1); ++i) {
      if (!Draw300aa4(picture.get())) state.SkipWithError("not drawn");
    }
  }
  SetRenderThreadCount(0);
}

// The interpretation's pictures over Random Shapes at seeds 3, 5 and 7;
// false when one is not built.
bool MakeSeedPictures(int interpId, std::vector<std::unique_ptr<CTriTesk>>& pictures) {
  for (const int seed : {3, 5, 7}) {
    pictures.push_back(MakeBenchPicture(kRandomShapes, kScheme, interpId, seed));
    if (pictures.back() == nullptr) return false;
  }
  return true;
}

// One interpretation over Random Shapes at seeds 3, 5 and 7, one drawing
// thread; the time of an iteration is the process CPU time of the three
// drawings (the pictures' records are made beforehand). The counter
// "pixels" is the pixels the three drawings write (pens, brushes and
// gradients, a pixel written twice counted twice): the work that stays
// whatever the code, so that the slowest interpretations' ratios can be set
// against their pixels' ratios.
void InterpOnOneThread(benchmark::State& state, int interpId) {
  BenchTempDir();
  std::vector<std::unique_ptr<CTriTesk>> pictures;
  if (!MakeSeedPictures(interpId, pictures)) {
    state.SkipWithError("not built");
    return;
  }
  SetRenderThreadCount(1);
  const std::uint64_t pixelsBefore = RasterDeviceContextTestHooks::FilledPixels();
  for (auto _ : state) {
    const double start = ProcessCpuSeconds();
    for (const auto& picture : pictures) {
      if (!Draw300aa4(picture.get())) state.SkipWithError("not drawn");
    }
    state.SetIterationTime(ProcessCpuSeconds() - start);
  }
  if (state.iterations() > 0) {
    state.counters["pixels"] = static_cast<double>(RasterDeviceContextTestHooks::FilledPixels() - pixelsBefore) /
                               static_cast<double>(state.iterations());
  }
  SetRenderThreadCount(0);
}

// Every interpretation drawn as above, in rounds: each iteration draws every
// interpretation's three pictures once, starting one further along the list
// each round, and takes each one's CPU time as a multiple of that round's
// median. Members measured seconds apart see the machine in different states
// (other work, how dear fresh memory is); within a round they see nearly the
// same one. Prints, slowest first, the median of each member's ratios over
// the rounds and their quartiles, for the members at or above 2x; the
// counter "slowest" is the greatest of those medians.
void InterpRounds(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  BenchTempDir();
  struct Member {
    const char* name = nullptr;
    std::vector<std::unique_ptr<CTriTesk>> pictures;
    std::vector<double> ratios;
  };
  std::vector<Member> members;
  for (const int id : BuiltInterpIds()) {
    Member& m = members.emplace_back();
    m.name = GetInterpNameString(id);
    if (!MakeSeedPictures(id, m.pictures)) {
      state.SkipWithError("not built");
      return;
    }
  }
  SetRenderThreadCount(threads);
  std::vector<double> times(members.size());
  std::size_t round = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < members.size(); ++k) {
      const std::size_t i = (k + round) % members.size();
      const double start = ProcessCpuSeconds();
      for (const auto& picture : members[i].pictures) {
        if (!Draw300aa4(picture.get())) state.SkipWithError("not drawn");
      }
      times[i] = ProcessCpuSeconds() - start;
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[(sorted.size() - 1) / 2];
    for (std::size_t i = 0; i < members.size(); ++i) members[i].ratios.push_back(times[i] / median);
    ++round;
  }
  SetRenderThreadCount(0);
  if (round == 0) return;
  std::sort(members.begin(), members.end(),
            [&](const Member& a, const Member& b) { return Quartile(a.ratios, 2) > Quartile(b.ratios, 2); });
  state.counters["slowest"] = Quartile(members.front().ratios, 2);
  for (const Member& m : members) {
    if (Quartile(m.ratios, 2) < 2.0) break;
    std::printf("rounds %s on %d thread%s: median = %.3f   quartiles %.3f-%.3f over %zu rounds\n", m.name, threads,
                threads == 1 ? "" : "s", Quartile(m.ratios, 2), Quartile(m.ratios, 1), Quartile(m.ratios, 3), round);
  }
}

// Names without blanks, so that a filter can pick one: "Curves And Rings"
// becomes "CurvesAndRings".
const bool g_InterpBenchmarksRegistered = [] {
  for (const int id : BuiltInterpIds()) {
    std::string name = "Interp300aa4VsMedian/";
    for (const char* c = GetInterpNameString(id); *c != '\0'; ++c) {
      if (*c != ' ') name += *c;
    }
    benchmark::RegisterBenchmark(name.c_str(), [id](benchmark::State& state) { InterpOnOneThread(state, id); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_CAPTURE(ClippedPicture, Floral, kFloral)
    ->Name("Floral300aa4/Threads")->Arg(1)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClippedPicture, GraphicLeaved, kGraphicLeaved)
    ->Name("GraphicLeaved300aa4/Threads")->Arg(1)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClippedPicturePairs, Floral, kFloral)
    ->Name("Floral300aa4/ThreadsPaired")->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClippedPicturePairs, GraphicLeaved, kGraphicLeaved)
    ->Name("GraphicLeaved300aa4/ThreadsPaired")->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(InterpRounds)->Name("Interp300aa4Rounds")->Arg(1)->Arg(8)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClippedPicture, Velmora, kVelmora)
    ->Name("Velmora300aa4/Threads")->Arg(1)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountedPictures, Floral, kFloral)
    ->Name("Floral300aa4/Pictures")->ArgsProduct({{1, 8}, {4, 24}})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountedPictures, GraphicLeaved, kGraphicLeaved)
    ->Name("GraphicLeaved300aa4/Pictures")->ArgsProduct({{1, 8}, {4, 24}})->Iterations(1)
    ->Unit(benchmark::kMillisecond);
