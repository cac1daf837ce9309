// The packing layouts at their densest in-range settings: each form tests
// every throw against every placed item and its eight copies across the tile
// seams, so their cost grows with the square of the item count. The time
// shown is the time per form (layout only, no drawing), over a cycle of
// seeds. Packed Triangles is the slowest of them: 100 mixed triangles from
// the largest size make 6500 throws against up to 900 copies each.
#include <memory>

#include <benchmark/benchmark.h>

#include "generators/layouts/DisksOfDotsLay.h"
#include "generators/layouts/PackedTrianglesLay.h"
#include "generators/layouts/RndStxLayGen.h"
#include "model/TeskLay.h"

namespace {

constexpr int kSeeds = 8;

void LayOutForms(benchmark::State& state, const CAsLayGen& gen) {
  int seed = 0;
  for (auto _ : state) {
    SeedRandom(static_cast<std::uint32_t>(1 + seed));
    seed = (seed + 1) % kSeeds;
    CTeskLay form;
    gen.Clone()->LayOut(&form);
    benchmark::DoNotOptimize(form.GetNumPrims());
  }
}

// 50 disks of up to twice the largest radius with the widest gap: the most
// throws are rejected while many disks are placed; circles, spokes and the
// densest dots are all drawn.
void BM_PackedDisksDensest(benchmark::State& state) {
  CDisksOfDotsLay gen;
  gen.SetNumLayDisks(CDisksOfDotsLay::kNumLayDisksRange.max);
  gen.SetLayDiskRadii(static_cast<double>(state.range(0)) / 100);
  gen.SetLayDiskVar(CDisksOfDotsLay::kLayDiskVarRange.max);
  gen.SetDiskOverlap(static_cast<double>(state.range(1)) / 100);
  gen.SetInnerDotDensity(CDisksOfDotsLay::kDotDensityRange.max);
  gen.SetOuterDotDensity(CDisksOfDotsLay::kDotDensityRange.max);
  gen.SetNumRadialLines(CDisksOfDotsLay::kNumRadialLinesRange.max);
  gen.SetLayHasDisks(true);
  gen.SetLayHasDots(true);
  LayOutForms(state, gen);
}

// 100 triangles from the largest size: 13 batches of 500 throws.
void BM_PackedTrianglesDensest(benchmark::State& state) {
  CPackedTrianglesLay gen;
  gen.SetNumTriangles(CPackedTrianglesLay::kNumTrianglesRange.max);
  gen.SetSize(static_cast<double>(state.range(0)) / 100);
  gen.SetTriangleType(static_cast<TriangleType>(state.range(1)));
  LayOutForms(state, gen);
}

// 100 sticks: the clearance test runs over up to 149 passes of 100 attempts.
void BM_RandomSticksDensest(benchmark::State& state) {
  CAsRndStxLayGen gen;
  gen.SetNumStix(CAsRndStxLayGen::kNumStixRange.max);
  gen.SetLayLength(static_cast<double>(state.range(0)) / 1000);
  gen.SetStixVariation(CAsRndStxLayGen::kStixVariationRange.max);
  gen.SetStixOverlap(static_cast<double>(state.range(1)) / 1000);
  LayOutForms(state, gen);
}

}  // namespace

BENCHMARK(BM_PackedTrianglesDensest)
    ->ArgsProduct({{25}, {0, 1, 2, 3}})
    ->ArgNames({"size%", "type"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomSticksDensest)
    ->ArgsProduct({{25, 350}, {100}})
    ->ArgNames({"length", "overlap"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackedDisksDensest)
    ->ArgsProduct({{40}, {0, 50}})
    ->ArgNames({"radius%", "overlap%"})
    ->Unit(benchmark::kMillisecond);
