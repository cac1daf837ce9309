// The one kit for the layout tests (its preset checks serve the
// interpretation tests too): raw draws that make the ranged functions
// give chosen values, a generator's preset text in and out, a form laid out
// without the sort of a form instance (with its draws counted), the kinds of
// primitive a form holds, the log lines written while a preset loads, the
// pinned hash of a layout's forms and the preset round trip of what
// Randomize makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/FormHash.h"
#include "model/PresetFile.h"
#include "model/TeskLay.h"

// The smallest raw draw for which RandInt(a, b) gives v.
inline int RawForInt(int a, int b, int v) {
  const long long span = static_cast<long long>(b) - a + 1;
  const long long r = ((static_cast<long long>(v) - a) * 32767 + span - 1) / span;
  return static_cast<int>(r);
}
// Raw draws for a coin flip that comes up true or false.
inline int RawForCoin(bool heads) { return heads ? 32766 : 0; }
inline constexpr int kRawCoinTrue = 32767;
inline constexpr int kRawCoinFalse = 0;
// The raw draws at which GenRandDouble gives its lower and upper bound.
inline constexpr int kRawLow = 0;
inline constexpr int kRawHigh = 32767;

// The keys of a preset text, in order.
inline std::vector<std::string> PresetKeysOf(const std::string& text) {
  std::vector<std::string> keys;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    keys.push_back(line.substr(0, line.find('=')));
    start = end + 1;
  }
  return keys;
}

// Loads the text into the generator (a layout or an interpretation) and gives
// what was written to the log. Every load logs to the same file, emptied as
// the log is set to it: sweeps load thousands of presets, and a folder made
// and removed for each cost more than the load itself.
inline std::string LoadPresetAndLog(CAsGenerator& gen, const std::string& text) {
  static const TempDir dir;
  static const std::string logPath = (dir / "log.txt").string();
  g_Logger.SetToFile(logPath.c_str(), true);
  CMemoryPresetFile file(text);
  gen.LoadFromPreset(file.File());
  g_Logger.ResetForTest();
  return ReadFileBytes(logPath);
}

// How many preset notes ("Preset value ...") a log holds.
inline size_t PresetNotesIn(const std::string& log) {
  size_t count = 0;
  for (size_t at = log.find("Preset value "); at != std::string::npos; at = log.find("Preset value ", at + 1)) {
    ++count;
  }
  return count;
}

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

// The i-th primitive of a form that holds lines only.
inline const CGLine& LineAt(const CTeskLay& form, unsigned i) {
  return *static_cast<const CGLine*>(form.GetShape(i));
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

// The primitives in the order LayOut adds them (a form instance sorts them).
struct LaidOut {
  CTeskLay form;
  bool result = false;
  std::uint64_t draws = 0;
};
inline void LayOutCounting(CAsLayGen& gen, LaidOut& out) {
  RandomTestHooks::ResetDrawCount();
  out.result = gen.LayOut(&out.form);
  out.draws = RandomTestHooks::DrawCount();
}

// x and y of a point, each to within a few units in the last place.
#define EXPECT_XY(point, ex, ey)       \
  do {                                 \
    const CVec zxPoint = (point);      \
    EXPECT_DOUBLE_EQ(zxPoint.x, (ex)); \
    EXPECT_DOUBLE_EQ(zxPoint.y, (ey)); \
  } while (false)

// The hash of the forms of a generator for four seeds with new random
// parameters, and for one seed with the generator's own parameters.
inline std::uint64_t PinnedFormsHash(const CAsLayGen& gen) {
  std::string all;
  for (int seed : {1, 2, 1000, 65535}) all += FormText(CTeskLay(&gen, seed));
  auto fixed = gen.Clone();
  fixed->m_bRandomizeOnBuild = false;
  all += FormText(CTeskLay(fixed.get(), 7));
  return Fnv1a64(all);
}

// What Randomize makes, written to a preset, loads back unchanged and without
// a guard stepping in: for the extreme draws (all lowest, all highest, and
// alternating for the first `alternating` draws) and then a run of seeds, in
// `runs` rounds in all. Works for layouts and interpretations alike.
template <class Gen>
void ExpectRandomizedPresetsLoadUnchanged(const Gen& prototype, int runs = 104, int alternating = 10) {
  std::vector<int> lowFirst;
  std::vector<int> highFirst;
  for (int i = 0; i < alternating; ++i) {
    lowFirst.push_back(i % 2 == 0 ? kRawLow : kRawHigh);
    highFirst.push_back(i % 2 == 0 ? kRawHigh : kRawLow);
  }
  const std::vector<std::vector<int>> patterns = {std::vector<int>(32, kRawLow), std::vector<int>(32, kRawHigh),
                                                  lowFirst, highFirst};
  for (int run = 0; run < runs; ++run) {
    auto gen = prototype.Clone();
    if (run < 4) {
      RandomTestHooks::QueueRawDraws(patterns[static_cast<std::size_t>(run)]);
    } else {
      SeedRandom(static_cast<std::uint32_t>(run));
    }
    gen->Randomize();
    RandomTestHooks::ClearQueuedDraws();
    auto loaded = prototype.Clone();
    const std::string text = PresetTextOf(*gen);
    EXPECT_EQ(LoadPresetAndLog(*loaded, text).find("Preset value"), std::string::npos) << text;
    EXPECT_EQ(PresetTextOf(*loaded), text);
  }
}

// The shape at index i of a laid-out form.
inline const CShape& ShapeAt(const CTeskLay& form, unsigned i) { return *static_cast<const CShape*>(form.GetShape(i)); }
