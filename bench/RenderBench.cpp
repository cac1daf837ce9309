// Whole pictures drawn the way the program draws them (supersampled, box
// filtered and cached), at fixed seeds, sizes and anti-aliasing levels; and
// the box filter against a plain copy of the same source bytes.
//
// Besides the time per picture, "ms/MPix" gives the milliseconds per
// megapixel of the final picture, so sizes compare with each other. Two
// pictures: a single line on its background (the fixed cost of a picture:
// supersampled bitmap, box filter, cache file) and a grid of ellipses drawn
// with gradients (the cost of drawing).
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPicture.h"

#include "foundation/AppServices.h"
#include "model/AsGenerator.h"
#include "model/DrawTriTesk.h"
#include "model/TriTesk.h"
#include "platform/BandedDeviceContext.h"
#include "render/Aspect.h"
#include "render/DADC.h"
#include "render/DadcPool.h"
#include "render/ImageCache.h"
#include "render/TileGeom.h"

namespace {

constexpr int kLayoutSingleLine = 15;
constexpr int kLayoutGridOfEllipses = 28;
constexpr int kInterpStandard = 1;
constexpr int kInterpOstrevant = 34;
constexpr int kSchemeHsv = 2;
constexpr int kSeed = 4242;

std::unique_ptr<CTriTesk> BenchPicture(int layoutId, int interpId) {
  return MakeBenchPicture(layoutId, kSchemeHsv, interpId, kSeed);
}

void Picture(benchmark::State& state, int layoutId, int interpId) {
  const unsigned size = static_cast<unsigned>(state.range(0));
  const int aa = static_cast<int>(state.range(1));
  BenchTempDir();
  std::unique_ptr<CTriTesk> picture = BenchPicture(layoutId, interpId);
  if (picture == nullptr) {
    state.SkipWithError("the benchmark's layout or interpretation is not built");
    return;
  }
  CTileGeom geom;
  geom.Set(TG_NORMAL);
  std::string cacheName;
  MakeCacheFileName(cacheName, "Bench", 0, aa, static_cast<int>(size), static_cast<int>(size), TG_NORMAL, 1, 1);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::filesystem::remove(cacheName);
    if (!DrawTriTeskIntoBmpFile(picture.get(), "Bench", nullptr, size, 0, aa, geom, 1, 1)) {
      state.SkipWithError("the picture was not drawn");
      break;
    }
  }
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  std::filesystem::remove(cacheName);
  const double megapixels = static_cast<double>(size) * size / 1e6;
  if (state.iterations() > 0) {
    state.counters["ms/MPix"] = elapsed.count() / (static_cast<double>(state.iterations()) * megapixels);
  }
}

void BM_SingleLine(benchmark::State& state) { Picture(state, kLayoutSingleLine, kInterpStandard); }
void BM_GridOfEllipses(benchmark::State& state) { Picture(state, kLayoutGridOfEllipses, kInterpOstrevant); }
BENCHMARK(BM_SingleLine)
    ->ArgsProduct({{250, 500, 1000}, {1, 2, 4}})
    ->ArgNames({"size", "aa"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridOfEllipses)
    ->ArgsProduct({{250, 500, 1000}, {1, 2, 4}})
    ->ArgNames({"size", "aa"})
    ->Unit(benchmark::kMillisecond);

// The box filter reads a source of (side x level)^2 pixels; the baseline
// copies the same number of bytes.
constexpr int kFilterSide = 1000;

std::unique_ptr<CDADC> FilterSource(int level) {
  auto src = std::make_unique<CDADC>(kFilterSide * level, kFilterSide * level, RGB(0, 0, 0));
  std::uint32_t* p = src->GetDC()->Pixels();
  const std::size_t n = static_cast<std::size_t>(src->GetDC()->StrideBytes()) / 4 * src->GetHeight();
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
  return src;
}

void BoxFilter(benchmark::State& state, int level) {
  auto src = FilterSource(level);
  CDADC dst(kFilterSide, kFilterSide, RGB(0, 0, 0));
  // One thread: the filter's own speed against the copy's.
  SetRenderThreadCount(1);
  for (auto _ : state) {
    AABlit(&dst, src.get());
    benchmark::DoNotOptimize(dst.GetDC()->Pixels());
  }
  SetRenderThreadCount(0);
}

void CopyBaseline(benchmark::State& state, int level) {
  auto src = FilterSource(level);
  const std::size_t bytes = static_cast<std::size_t>(src->GetDC()->StrideBytes()) * src->GetHeight();
  std::vector<std::uint8_t> copy(bytes);
  for (auto _ : state) {
    std::memcpy(copy.data(), src->GetDC()->Pixels(), bytes);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}

void BM_AABlit2(benchmark::State& state) { BoxFilter(state, 2); }
void BM_AABlit4(benchmark::State& state) { BoxFilter(state, 4); }
void BM_Copy2(benchmark::State& state) { CopyBaseline(state, 2); }
void BM_Copy4(benchmark::State& state) { CopyBaseline(state, 4); }

}  // namespace

// Registered under "Group/Name", so the ratio report gives each filter as a
// multiple of copying its own source bytes.
BENCHMARK(BM_Copy2)->Name("AABlitLevel2/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AABlit2)->Name("AABlitLevel2/BoxFilter")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy4)->Name("AABlitLevel4/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AABlit4)->Name("AABlitLevel4/BoxFilter")->Unit(benchmark::kMillisecond);
