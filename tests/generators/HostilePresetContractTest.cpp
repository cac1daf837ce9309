// Presets load without clamping, so a damaged or hand-edited preset can hold
// any number for any member. Every registered layout and interpretation is
// loaded with one member, and then every member, set to a hostile value (zero,
// negative, absurdly large, not a number) and then built and drawn: each
// must finish, within bounded memory, whatever it draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "model/GenFactory.h"
#include "foundation/AppServices.h"
#include "model/GenHelpers.h"

using namespace interp_test;

namespace {

const char* const kHostileValues[] = {"0", "-1", "4294967295", "-2147483648", "1e300", "-1e300", "nan", "1e-300"};

// The preset text with the value of line `which` replaced by `value`, or of
// every line when `which` is -1.
std::string WithValue(const std::string& text, int which, const std::string& value) {
  std::string out;
  size_t start = 0;
  int index = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t eq = line.find('=');
    const bool replace = eq != std::string::npos && (which < 0 || which == index);
    out += replace ? line.substr(0, eq + 1) + value : line;
    out += '\n';
    start = end + 1;
    ++index;
  }
  return out;
}

// One primitive of every kind a form holds.
CTeskLay FourKindsForm() {
  CTeskLay form;
  form.AddPointXY(0.1, 0.2);
  form.AddLineXY(-0.3, -0.3, 0.3, 0.1);
  form.AddCircle(CVec(0.0, 0.0, 0.0), 0.2);
  form.AddShape(CShape::CShapeRegularPolygon(CVec(0, 0, 0), 0.2, 5, 0.0));
  return form;
}

int LineCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n' ? 1 : 0;
  return n;
}

// Test names of the sweeps with one test for each generator.
std::string LayoutTestName(const ::testing::TestParamInfo<int>& info) { return "Layout" + std::to_string(info.param); }
std::string InterpTestName(const ::testing::TestParamInfo<int>& info) { return "Interp" + std::to_string(info.param); }

// A bound far beyond any sane form, far below what would exhaust memory.
constexpr unsigned kMaxPrims = 2000000;

}  // namespace

// The sweeps over layouts and interpretations are one test for each
// generator, so that they are shared out among the shards of the test program.
class HostileLayoutPresets : public ::testing::TestWithParam<int> {};
class HostileInterpPresets : public ::testing::TestWithParam<int> {};

TEST_P(HostileLayoutPresets, BuildsFromAnyValues) {
  const int id = GetParam();
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  auto intGen = CAsIntGen::MakeDefaultInterpGen(1);
  ASSERT_NE(intGen, nullptr);
  const std::string text = PresetTextOf(*CAsLayGen::MakeDefaultLayGen(id));
  for (int which = -1; which < LineCount(text); ++which) {
    for (const char* value : kHostileValues) {
      SCOPED_TRACE(testing::Message() << GetLayoutNameString(id) << " line " << which << " = " << value);
      auto gen = CAsLayGen::MakeDefaultLayGen(id);
      CMemoryPresetFile file(WithValue(text, which, value));
      gen->LoadFromPreset(file.File());
      gen->m_bRandomizeOnBuild = false;
      CTeskLay form(gen.get(), 7);
      EXPECT_LE(form.GetNumPrims(), kMaxPrims);
      CTeskColScheme scheme(schemeGen.get(), 8);
      CTeskInterp interp(intGen.get(), 9);
      Recorder rec;
      DrawTeskLay(&rec.dest, &interp, &form, &scheme, kDevice);
    }
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

TEST_P(HostileInterpPresets, DrawsFromAnyValues) {
  const int id = GetParam();
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  const CTeskLay form = FourKindsForm();
  const std::string text = PresetTextOf(*CAsIntGen::MakeDefaultInterpGen(id));
  for (int which = -1; which < LineCount(text); ++which) {
    for (const char* value : kHostileValues) {
      SCOPED_TRACE(testing::Message() << GetInterpNameString(id) << " line " << which << " = " << value);
      auto gen = CAsIntGen::MakeDefaultInterpGen(id);
      CMemoryPresetFile file(WithValue(text, which, value));
      gen->LoadFromPreset(file.File());
      gen->m_bRandomizeOnBuild = false;
      CTeskInterp interp(gen.get(), 9);
      CTeskColScheme scheme(schemeGen.get(), 8);
      Recorder rec;
      DrawTeskLay(&rec.dest, &interp, &form, &scheme, kDevice);
    }
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, HostileLayoutPresets, ::testing::ValuesIn(BuiltLayoutIds()), LayoutTestName);
INSTANTIATE_TEST_SUITE_P(EveryInterpretation, HostileInterpPresets, ::testing::ValuesIn(BuiltInterpIds()),
                         InterpTestName);

TEST(HostilePresets, EveryColourSchemeMakesItsHundredColoursFromAnyValues) {
  for (int id = 1; id < static_cast<int>(kNumSchemeRows); ++id) {
    auto defaults = CAsSchGen::MakeDefaultColGen(id);
    const std::string text = PresetTextOf(*defaults);
    for (int which = -1; which < LineCount(text); ++which) {
      for (const char* value : kHostileValues) {
        SCOPED_TRACE(testing::Message() << g_SchemeIdTable[static_cast<unsigned>(id)].name << " line " << which
                                        << " = " << value);
        auto gen = CAsSchGen::MakeDefaultColGen(id);
        CMemoryPresetFile file(WithValue(text, which, value));
        gen->LoadFromPreset(file.File());
        gen->m_bRandomizeOnBuild = false;
        CTeskColScheme scheme(gen.get(), 8);
        EXPECT_EQ(scheme.GetNumColors(), 100u);
      }
    }
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

namespace {

// The work a drawing of a form costs, counted rather than timed so that a
// preset value that makes a picture slow is seen on any machine: the device
// calls it makes, and the pixel rows that its pens and brushes fill on a
// 100 x 100 bitmap.
struct DrawingWork {
  std::size_t calls = 0;
  std::uint64_t spans = 0;
};

DrawingWork WorkOf(const CTeskInterp& interp, const CTeskLay& form, const CTeskColScheme& scheme) {
  DrawingWork work;
  {
    Recorder rec;
    DrawTeskLay(&rec.dest, &interp, &form, &scheme, kDevice);
    g_bAbort.store(false);
    work.calls = rec.dc.Calls().size();
  }
  auto dc = RasterDeviceContext::Create(100, 100);
  CGrafDest dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), dc.get(), nullptr, 1, 100, 1, 1, TG_OFF,
                 CAspect::CAspectFromRatio(1, 1));
  const std::uint64_t before = RasterDeviceContextTestHooks::FilledSpans();
  DrawTeskLay(&dest, &interp, &form, &scheme, kDevice);
  g_bAbort.store(false);
  work.spans = RasterDeviceContextTestHooks::FilledSpans() - before;
  return work;
}

// A preset value may make a drawing dearer than the generator's defaults do
// (more pieces, wider pens) within reason: at most this many times, plus a
// margin for generators whose defaults draw very little: a few thousand
// calls on this small form, or rows that fill the 100 x 100 bitmap a hundred
// times over, are cheap, and the smallest pieces or widest pens a dialog
// allows may cost that where the defaults draw hairlines. An unguarded
// width, length or count costs hundreds of thousands.
constexpr std::uint64_t kWorkFactor = 20;
constexpr std::uint64_t kCallMargin = 4000;
constexpr std::uint64_t kSpanMargin = 10000;

void ExpectModestWork(const DrawingWork& work, const DrawingWork& defaults) {
  EXPECT_LE(work.calls, defaults.calls * kWorkFactor + kCallMargin);
  EXPECT_LE(work.spans, defaults.spans * kWorkFactor + kSpanMargin);
}

const char* const kCostlyValues[] = {"0", "-1", "1e9", "1e308", "1e-300", "nan"};

}  // namespace

// Again one test for each generator.
class CostlyInterpPresets : public ::testing::TestWithParam<int> {};
class CostlyLayoutPresets : public ::testing::TestWithParam<int> {};

TEST_P(CostlyInterpPresets, NoPresetValueMakesADrawingCostly) {
  const int id = GetParam();
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  const CTeskLay fourKinds = FourKindsForm();
  CTeskColScheme scheme(schemeGen.get(), 8);
  const std::string text = PresetTextOf(*CAsIntGen::MakeDefaultInterpGen(id));
  auto defaultGen = CAsIntGen::MakeDefaultInterpGen(id);
  defaultGen->m_bRandomizeOnBuild = false;
  const DrawingWork defaults = WorkOf(CTeskInterp(defaultGen.get(), 9), fourKinds, scheme);
  for (int which = 0; which < LineCount(text); ++which) {
    for (const char* value : kCostlyValues) {
      SCOPED_TRACE(testing::Message() << GetInterpNameString(id) << " line " << which << " = " << value);
      auto gen = CAsIntGen::MakeDefaultInterpGen(id);
      CMemoryPresetFile file(WithValue(text, which, value));
      gen->LoadFromPreset(file.File());
      gen->m_bRandomizeOnBuild = false;
      ExpectModestWork(WorkOf(CTeskInterp(gen.get(), 9), fourKinds, scheme), defaults);
    }
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

TEST_P(CostlyLayoutPresets, NoPresetValueMakesADrawingCostly) {
  const int id = GetParam();
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme scheme(schemeGen.get(), 8);
  auto standard = CAsIntGen::MakeDefaultInterpGen(1);
  ASSERT_NE(standard, nullptr);
  standard->m_bRandomizeOnBuild = false;
  const CTeskInterp standardInterp(standard.get(), 9);
  const std::string text = PresetTextOf(*CAsLayGen::MakeDefaultLayGen(id));
  auto defaultGen = CAsLayGen::MakeDefaultLayGen(id);
  defaultGen->m_bRandomizeOnBuild = false;
  const DrawingWork defaults = WorkOf(standardInterp, CTeskLay(defaultGen.get(), 7), scheme);
  for (int which = 0; which < LineCount(text); ++which) {
    for (const char* value : kCostlyValues) {
      SCOPED_TRACE(testing::Message() << GetLayoutNameString(id) << " line " << which << " = " << value);
      auto gen = CAsLayGen::MakeDefaultLayGen(id);
      CMemoryPresetFile file(WithValue(text, which, value));
      gen->LoadFromPreset(file.File());
      gen->m_bRandomizeOnBuild = false;
      ExpectModestWork(WorkOf(standardInterp, CTeskLay(gen.get(), 7), scheme), defaults);
    }
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

INSTANTIATE_TEST_SUITE_P(EveryInterpretation, CostlyInterpPresets, ::testing::ValuesIn(BuiltInterpIds()),
                         InterpTestName);
INSTANTIATE_TEST_SUITE_P(EveryLayout, CostlyLayoutPresets, ::testing::ValuesIn(BuiltLayoutIds()), LayoutTestName);
