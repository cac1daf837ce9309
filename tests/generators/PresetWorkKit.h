// The work a layout's preset costs a picture, counted rather than timed so
// that a value that would hold a drawing for minutes is seen on any machine:
// the form drawn with an interpretation at its defaults on a 100 x 100
// bitmap, counting the calls of the graphics output and the pixel rows its
// pens and brushes fill. A test gives preset lines past the ranges and the
// interpretations whose work grows with the size or length of a shape, or
// loads an interpretation's preset and draws a layout's form with it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "model/GenFactory.h"

namespace preset_work {

struct DrawingWork {
  std::uint64_t calls = 0;
  std::uint64_t spans = 0;
};

// A preset may make a drawing dearer than the defaults do within reason: at
// most this many times, plus a margin for pairs whose defaults draw very
// little. A length or count far past its range costs hundreds of thousands.
constexpr std::uint64_t kWorkFactor = 20;
constexpr std::uint64_t kCallMargin = 1000;
constexpr std::uint64_t kSpanMargin = 10000;

// The work of the layout's form (seed 7) drawn with the interpretation
// (seed 9); the drawing stops just past callLimit calls.
inline DrawingWork WorkOf(const CAsLayGen& layout, const CAsIntGen& interpretation, std::uint64_t callLimit) {
  auto layoutGen = layout.Clone();
  layoutGen->m_bRandomizeOnBuild = false;
  auto interpGen = interpretation.Clone();
  interpGen->m_bRandomizeOnBuild = false;
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  const CTeskColScheme scheme(schemeGen.get(), 8);
  const CTeskLay form(layoutGen.get(), 7);
  const CTeskInterp interp(interpGen.get(), 9);
  auto dc = RasterDeviceContext::Create(100, 100);
  CGrafDest dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), dc.get(), nullptr, 1, 100, 1, 1, TG_OFF,
                 CAspect::CAspectFromRatio(1, 1));
  dest.SetDrawingCallBudget(callLimit);
  const std::uint64_t before = RasterDeviceContextTestHooks::FilledSpans();
  DrawTeskLay(&dest, &interp, &form, &scheme, interp_test::kDevice);
  g_bAbort.store(false);
  return {dest.GetDrawingCalls(), RasterDeviceContextTestHooks::FilledSpans() - before};
}

// The same with the default interpretation of that name.
inline DrawingWork WorkOf(const CAsLayGen& layout, const char* interpName, std::uint64_t callLimit) {
  auto interpGen = CAsIntGen::MakeDefaultInterpGen(GetInterpNumFromString(interpName));
  EXPECT_NE(interpGen, nullptr) << interpName;
  if (interpGen == nullptr) return {};
  return WorkOf(layout, *interpGen, callLimit);
}

// Work costs no more than base does within reason; a drawing is stopped at
// ModestCalls(base), so that a costly one is seen as costly at once.
inline std::uint64_t ModestCalls(const DrawingWork& base) { return base.calls * kWorkFactor + kCallMargin; }
inline void ExpectModest(const DrawingWork& work, const DrawingWork& base) {
  EXPECT_LE(work.calls, ModestCalls(base));
  EXPECT_LE(work.spans, base.spans * kWorkFactor + kSpanMargin);
}

// The preset text with each of these key=value lines in place of the line
// of the same key.
inline std::string WithLines(std::string text, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const std::string key = line.substr(0, line.find('=') + 1);
    const size_t at = text.find(key);
    EXPECT_TRUE(at == 0 || (at != std::string::npos && text[at - 1] == '\n')) << key;
    if (at == std::string::npos) continue;
    text.replace(at, text.find('\n', at) - at, line);
  }
  return text;
}

struct Case {
  const char* interp;
  std::vector<std::string> lines;
};

// Each case's lines loaded into a default layout like `prototype` cost a
// picture drawn with the case's interpretation no more than the defaults do
// within reason.
inline void ExpectModestWorkFromPresets(const CAsLayGen& prototype, const std::vector<Case>& cases) {
  const std::string defaults = PresetTextOf(prototype);
  std::map<std::string, DrawingWork> baseOf;
  for (const Case& c : cases) {
    std::string lines;
    for (const std::string& line : c.lines) lines += line + " ";
    SCOPED_TRACE(testing::Message() << c.interp << ": " << lines);
    if (baseOf.count(c.interp) == 0) baseOf[c.interp] = WorkOf(prototype, c.interp, CGrafDest::kDrawingCallBudget);
    const DrawingWork base = baseOf[c.interp];
    auto loaded = prototype.Clone();
    CMemoryPresetFile file(WithLines(defaults, c.lines));
    loaded->LoadFromPreset(file.File());
    ExpectModest(WorkOf(*loaded, c.interp, ModestCalls(base)), base);
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

}  // namespace preset_work
