// What the benchmarks share: a temporary folder of their own for the picture
// cache, and a picture record of default generators at fixed seeds.
#pragma once

#include <filesystem>
#include <memory>

#include "foundation/AppServices.h"
#include "model/AsGenerator.h"
#include "model/TriTesk.h"
#include "render/Aspect.h"

// Makes (once) and installs the benchmarks' temporary folder.
inline const std::filesystem::path& BenchTempDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d = std::filesystem::temp_directory_path() / "zx-bench";
    std::filesystem::create_directories(d);
    SetAppTempDir(d);
    return d;
  }();
  return dir;
}

// The picture of the default layout, scheme and interpretation of the given
// types, seeded seed, seed + 1 and seed + 2, square; null for an unknown id.
inline std::unique_ptr<CTriTesk> MakeBenchPicture(int layoutId, int schemeId, int interpId, int seed) {
  auto lay = CAsLayGen::MakeDefaultLayGen(layoutId);
  auto sch = CAsSchGen::MakeDefaultColGen(schemeId);
  auto in = CAsIntGen::MakeDefaultInterpGen(interpId);
  if (lay == nullptr || sch == nullptr || in == nullptr) return nullptr;
  return std::make_unique<CTriTesk>(CTriTesk::CTriTeskFromGenerators(
      lay.get(), seed, sch.get(), seed + 1, in.get(), seed + 2, CAspect::CAspectFromRatio(1, 1)));
}
