// Helpers for the tests of the grid and lattice layouts: raw draws that give
// chosen results, a generator's preset text, a layout run on its own with its
// draws counted, and the kinds of primitive a form holds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/PresetFile.h"
#include "model/TeskLay.h"

// The raw draw (0..32767) that makes GenRandInt(a, b) give v.
inline int RawForInt(int a, int b, int v) {
  const long long span = static_cast<long long>(b) - a + 1;
  const long long k = static_cast<long long>(v) - a;
  return static_cast<int>((k * 32767 + span - 1) / span);
}
constexpr int kRawCoinTrue = 32767;
constexpr int kRawCoinFalse = 0;
constexpr int kRawLow = 0;
constexpr int kRawHigh = 32767;

// A default generator of the type with the preset text loaded into it.
inline std::unique_ptr<CAsLayGen> LoadedLayGen(int id, const std::string& text) {
  auto gen = CAsLayGen::MakeDefaultLayGen(id);
  CMemoryPresetFile file(text);
  gen->LoadFromPreset(file.File());
  return gen;
}

// Runs only LayOut into an empty form; draws receives the draws it made.
inline std::unique_ptr<CTeskLay> LayOutAlone(CAsLayGen& gen, std::uint64_t* draws = nullptr, bool* result = nullptr) {
  auto form = std::make_unique<CTeskLay>();
  RandomTestHooks::ResetDrawCount();
  const bool ok = gen.LayOut(form.get());
  if (draws != nullptr) *draws = RandomTestHooks::DrawCount();
  if (result != nullptr) *result = ok;
  return form;
}

// One letter per primitive in form order: P point, L line, E ellipse, S shape.
inline std::string PrimKinds(const CTeskLay& form) {
  std::string kinds;
  for (unsigned i = 0; i < form.GetNumPrims(); ++i) {
    switch (form.GetShape(i)->GetType()) {
      case kGrafPoint: kinds += 'P'; break;
      case kGrafLine: kinds += 'L'; break;
      case kGrafEllipse: kinds += 'E'; break;
      case kGrafShape: kinds += 'S'; break;
      default: kinds += '?'; break;
    }
  }
  return kinds;
}
