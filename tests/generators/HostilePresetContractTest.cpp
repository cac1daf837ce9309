// Presets load without clamping, so a damaged or hand-edited preset can hold
// any number for any member. Every registered layout and interpretation is
// loaded with one member, and then every member, set to a hostile value (zero,
// negative, absurdly large, not a number) and then built and drawn: each
// must finish, within bounded memory, whatever it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "InterpGuardTops.h"
#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/DialogSpec.h"
#include "foundation/PresetLines.h"
#include "InterpTestKit.h"
#include "PresetWorkKit.h"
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

// The work a drawing costs (calls and filled rows, counted on a 100 x 100
// bitmap) and how much dearer than the defaults a preset value may make it,
// shared with the layouts' own tests.
using preset_work::DrawingWork;
using preset_work::kSpanMargin;
using preset_work::kWorkFactor;

// A value just past its range, or every value of a preset at a bound at
// once, may cost more than the defaults do many times over (ten times the
// most pieces Randomize gives, or more pieces and each wider), yet no more
// than these bounds on this small picture: above what values within the
// ranges draw (Graded Grains at its finest grain: about 90000 calls), below
// what presets that hold a drawing for seconds cost (Random Shapes with every
// value ten times the largest Randomize gives, drawn Flamed: 3.7 million).
constexpr std::uint64_t kCombinedCallBound = 125000;
constexpr std::uint64_t kCombinedSpanBound = 1000000;

using preset_work::ModestCalls;
std::uint64_t ModestSpans(const DrawingWork& defaults) { return defaults.spans * kWorkFactor + kSpanMargin; }
std::uint64_t BoundedCalls(const DrawingWork& defaults) { return std::max(ModestCalls(defaults), kCombinedCallBound); }
std::uint64_t BoundedSpans(const DrawingWork& defaults) { return std::max(ModestSpans(defaults), kCombinedSpanBound); }

// The work of one drawing on a 100 x 100 bitmap. The picture's budget of
// drawing calls ends just past callLimit, so that a drawing that would cost
// minutes stops there and is seen as costly at once.
// With drawable, a drawing within its budget must be drawn and leave no
// error to be shown.
DrawingWork WorkOf(const CTeskInterp& interp, const CTeskLay& form, const CTeskColScheme& scheme,
                   std::uint64_t callLimit = CGrafDest::kDrawingCallBudget, bool drawable = false) {
  auto dc = RasterDeviceContext::Create(100, 100);
  CGrafDest dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), dc.get(), nullptr, 1, 100, 1, 1, TG_OFF,
                 CAspect::CAspectFromRatio(1, 1));
  dest.SetDrawingCallBudget(callLimit);
  const std::uint64_t before = RasterDeviceContextTestHooks::FilledSpans();
  const bool drawn = DrawTeskLay(&dest, &interp, &form, &scheme, kDevice);
  g_bAbort.store(false);
  if (drawable && dest.GetDrawingCalls() <= callLimit) {
    const std::string said = g_Logger.GetPendingErrorText();
    EXPECT_TRUE(drawn) << said;
    EXPECT_FALSE(g_Logger.IsErrorPending()) << said;
  }
  g_Logger.ResetForTest();
  return {dest.GetDrawingCalls(), RasterDeviceContextTestHooks::FilledSpans() - before};
}

// Far-out values on one line keep to the work of the defaults.
void ExpectModestWork(const CTeskInterp& interp, const CTeskLay& form, const CTeskColScheme& scheme,
                      const DrawingWork& defaults, bool drawable = false) {
  const DrawingWork work = WorkOf(interp, form, scheme, ModestCalls(defaults), drawable);
  EXPECT_LE(work.calls, ModestCalls(defaults));
  EXPECT_LE(work.spans, ModestSpans(defaults));
}

// The work of the defaults, and of the largest and the smallest values the
// dialog gives (the larger of the two), found when a drawing first needs it:
// a value that comes down to what the dialog gives, at either end of a
// range, may cost what the dialog's values at that end cost.
struct BaseWork {
  DrawingWork defaults;
  std::function<DrawingWork()> dialogTop;
};

// Values just past a range, or on every line at once, keep to the bounds of
// the defaults, or to those of the dialog's largest values where they are
// larger.
void ExpectBoundedWork(const CTeskInterp& interp, const CTeskLay& form, const CTeskColScheme& scheme,
                       const BaseWork& base, bool drawable = false) {
  DrawingWork work = WorkOf(interp, form, scheme, BoundedCalls(base.defaults), drawable);
  std::uint64_t calls = BoundedCalls(base.defaults);
  std::uint64_t spans = BoundedSpans(base.defaults);
  if (work.calls > calls || work.spans > spans) {
    const DrawingWork top = base.dialogTop();
    calls = std::max(calls, BoundedCalls(top));
    spans = std::max(spans, BoundedSpans(top));
    work = WorkOf(interp, form, scheme, calls, drawable);
  }
  EXPECT_LE(work.calls, calls);
  EXPECT_LE(work.spans, spans);
}

// A generator at the largest (or the smallest) values its dialog gives:
// every pair of numbers at its top (or bottom); the lists, switches and
// texts stay as they are.
template <class Gen>
std::unique_ptr<Gen> AtDialogEnd(std::unique_ptr<Gen> gen, const DialogSpec* spec, bool top) {
  if (spec == nullptr) return gen;
  for (const ControlSpec& c : spec->controls) {
    const double v = top ? c.max : c.min;
    if (c.kind == ControlKind::IntPair && c.setInt) c.setInt(*gen, static_cast<int>(v));
    if (c.kind == ControlKind::DblPair && c.setDbl) c.setDbl(*gen, v);
  }
  gen->m_bRandomizeOnBuild = false;
  return gen;
}

DrawingWork Larger(const DrawingWork& a, const DrawingWork& b) {
  return {std::max(a.calls, b.calls), std::max(a.spans, b.spans)};
}

// Values far out, for every line; a count reads "1e9" as 1, so the largest
// int is given as well.
const char* const kCostlyValues[] = {"0", "-1", "1e9", "1e308", "1e-300", "nan", "2147483647", "-2147483648"};

// Values just past what Randomize gives, for every numeric line: 10, 100 and
// 1000 times the largest value a line takes (over the defaults and a few
// randomized generators), and its smallest value other than 0 divided
// likewise (whole numbers only multiplied: divided they are 0, tried above).
constexpr double kPastFactors[] = {10, 100, 1000};
constexpr int kRandomizedSeeds = 4;
// The seeds Randomize is drawn with to find the lines it takes past their
// setters' bounds.
constexpr int kPastGivenSeeds = 64;

std::string PresetValueOf(const std::string& line) {
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

std::vector<std::string> PresetLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The preset text with the value of each line i replaced by values[i] where
// that is not empty.
std::string WithValues(const std::string& text, const std::vector<std::string>& values) {
  std::string out;
  const std::vector<std::string> lines = PresetLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t eq = lines[i].find('=');
    const bool replace = eq != std::string::npos && i < values.size() && !values[i].empty();
    out += (replace ? lines[i].substr(0, eq + 1) + values[i] : lines[i]) + '\n';
  }
  return out;
}

// One set of values for the lines of a preset: values[i] for line i (empty:
// the default stays), and what it is called in a failure.
struct ValueSet {
  std::vector<std::string> values;
  std::string name;
  // A value far out on one line: its guard must hold the work to what the
  // defaults cost. Values just past a range, or on every line at once, may
  // cost more, within the bounds of ExpectBoundedWork.
  bool farOutOnOneLine = false;
  // One value on every line together.
  bool onEveryLine = false;
  // The line given (one line only), and whether its value lies beyond what
  // the line's guard lets through, or is no number for a line of numbers:
  // then it is replaced, with one note.
  int line = -1;
  bool refused = false;
  // One line of numbers (not a text, such as a shape's or a file's name):
  // whatever its value, the picture is drawn without an error.
  bool drawable = false;
};

// The number a whole value text holds, in every locale (blanks before it
// and one plus sign allowed); false for any other text.
bool NumberOf(const std::string& text, double& v) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return !t.empty() && ec == std::errc() && end == t.data() + t.size();
}

std::string ShortestText(double v) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

// Just below a guard's bottom and just above its top.
std::string JustBelow(const guard_tops::GuardBounds& g) {
  if (g.whole) return ShortestText(g.min - 1);
  return ShortestText(g.min - std::max({std::fabs(g.min), std::fabs(g.max), 1.0}) * 1e-6);
}
std::string JustAbove(const guard_tops::GuardBounds& g) {
  if (g.whole) return ShortestText(g.max + 1);
  return ShortestText(g.max + std::max({std::fabs(g.min), std::fabs(g.max), 1.0}) * 1e-6);
}

// The value sets a generator's presets are tried with: each costly value and
// each value just past its range on one line at a time, and each of them on
// every line together, where values that pass their guards one by one may
// still multiply. texts are the default preset and randomized ones.
std::vector<ValueSet> CostlyValueSets(const std::vector<std::string>& texts,
                                      const std::vector<guard_tops::GuardBounds>& guards) {
  const std::vector<std::string> lines = PresetLines(texts.at(0));
  const size_t n = lines.size();
  // Per line: numeric at all, whole numbers only, the largest size and the
  // smallest one other than 0.
  std::vector<bool> numeric(n, true);
  std::vector<bool> whole(n, true);
  std::vector<double> largest(n, 0.0);
  std::vector<double> smallest(n, 0.0);
  for (const std::string& text : texts) {
    const std::vector<std::string> these = PresetLines(text);
    for (size_t i = 0; i < n && i < these.size(); ++i) {
      const std::string value = PresetValueOf(these[i]);
      double v = 0;
      if (!NumberOf(value, v) || !std::isfinite(v)) {
        numeric[i] = false;
        continue;
      }
      whole[i] = whole[i] && value.find('.') == std::string::npos;
      largest[i] = std::max(largest[i], std::fabs(v));
      if (v != 0 && (smallest[i] == 0 || std::fabs(v) < smallest[i])) smallest[i] = std::fabs(v);
    }
  }
  auto text = [](double v, bool integral) {
    char buffer[64];
    if (integral) {
      std::snprintf(buffer, sizeof buffer, "%.0f", std::min(v, 4294967295.0));
    } else {
      return ShortestText(v);
    }
    return std::string(buffer);
  };
  // Each column: a value for every line, or empty where it does not apply.
  std::vector<ValueSet> columns;
  for (const char* value : kCostlyValues) {
    columns.push_back({std::vector<std::string>(n, value), value, true});
  }
  for (double f : kPastFactors) {
    ValueSet up{std::vector<std::string>(n), "largest x " + text(f, true)};
    ValueSet down{std::vector<std::string>(n), "smallest / " + text(f, true)};
    for (size_t i = 0; i < n; ++i) {
      if (!numeric[i] || largest[i] == 0) continue;
      up.values[i] = text(largest[i] * f, whole[i]);
      if (!whole[i]) down.values[i] = text(smallest[i] / f, false);
    }
    columns.push_back(up);
    columns.push_back(down);
  }
  std::vector<ValueSet> sets;
  for (const ValueSet& column : columns) {
    for (size_t i = 0; i < n; ++i) {
      if (column.values[i].empty()) continue;
      std::vector<std::string> one(n);
      one[i] = column.values[i];
      sets.push_back({one, lines[i].substr(0, lines[i].find('=')) + " = " + column.values[i], column.farOutOnOneLine,
                      false, static_cast<int>(i), numeric[i] && column.name == "nan", numeric[i]});
    }
    sets.push_back({column.values, "every line: " + column.name, false, true});
  }
  // Each guarded line just past its guard on either side; the far-out values
  // that lie beyond a guard are refused as well.
  for (const guard_tops::GuardBounds& g : guards) {
    for (size_t i = 0; i < n; ++i) {
      if (lines[i].substr(0, lines[i].find('=')) != g.key) continue;
      if (g.text) {
        // A name that looks like a number is still a name.
        for (ValueSet& set : sets) {
          if (set.line == static_cast<int>(i)) set.refused = set.drawable = false;
        }
        continue;
      }
      for (ValueSet& set : sets) {
        if (set.line != static_cast<int>(i) || set.refused) continue;
        const std::string& value = set.values[i];
        double v = 0;
        NumberOf(value, v);
        const bool wholeText = value.find_first_of(".e") == std::string::npos;
        // A whole number is read as a 32-bit int: 4294967295 stands as -1;
        // a text that is no whole number keeps the default.
        if (g.whole && (!wholeText || std::fabs(v) >= 1e10)) continue;
        const double read = g.whole ? static_cast<double>(static_cast<std::int32_t>(
                                          static_cast<std::uint32_t>(static_cast<std::int64_t>(v))))
                                    : v;
        set.refused = read < g.min || read > g.max;
      }
      for (const std::string& value : {JustBelow(g), JustAbove(g)}) {
        std::vector<std::string> one(n);
        one[i] = value;
        sets.push_back(
            {one, g.key + " = " + value + " (past its guard)", false, false, static_cast<int>(i), true, true});
      }
    }
  }
  return sets;
}

// The notes loading a preset gives.
class NoteCounter {
 public:
  NoteCounter() {
    SetPresetNoteListener([this](const std::string& note) { m_Notes.push_back(note); });
  }
  ~NoteCounter() { SetPresetNoteListener(nullptr); }
  NoteCounter(const NoteCounter&) = delete;
  NoteCounter& operator=(const NoteCounter&) = delete;
  const std::vector<std::string>& Notes() const { return m_Notes; }

 private:
  std::vector<std::string> m_Notes;
};

// Whether two value texts of a preset line say the same value: the same
// number (a whole number as the 32 bits it is read into, not a number as
// not a number) or, for texts, the same text.
bool SameValue(const std::string& a, const std::string& b) {
  double x = 0;
  double y = 0;
  if (!NumberOf(a, x) || !NumberOf(b, y)) return a == b;
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
  if (x == y) return true;
  const auto whole = [](double v) { return std::fabs(v) < 1e10 && v == std::floor(v); };
  const auto bits = [](double v) { return static_cast<std::uint32_t>(static_cast<std::int64_t>(v)); };
  return whole(x) && whole(y) && bits(x) == bits(y);
}

// Loads the set's preset into gen and checks the notes: a value replaced is
// noted once, a value kept is not noted, and a value refused is replaced.
template <class Gen>
void LoadCheckingNotes(Gen& gen, const std::string& text, const ValueSet& set) {
  NoteCounter notes;
  CMemoryPresetFile file(WithValues(text, set.values));
  gen.LoadFromPreset(file.File());
  if (set.line < 0) return;
  const std::string given = set.values[static_cast<size_t>(set.line)];
  const std::string kept = PresetLines(PresetTextOf(gen)).at(static_cast<size_t>(set.line));
  std::string all;
  for (const std::string& note : notes.Notes()) all += note + "; ";
  const bool same = SameValue(given, PresetValueOf(kept));
  EXPECT_EQ(notes.Notes().size(), same ? 0u : 1u) << "read back as " << kept << ", notes: " << all;
  if (set.refused) {
    EXPECT_FALSE(same) << "kept " << kept;
  }
}

template <class Gen>
std::vector<std::string> DefaultAndRandomizedTexts(const std::function<std::unique_ptr<Gen>()>& make) {
  std::vector<std::string> texts{PresetTextOf(*make())};
  for (int seed = 1; seed <= kRandomizedSeeds; ++seed) {
    auto gen = make();
    SeedRandom(static_cast<std::uint32_t>(seed));
    gen->Randomize();
    texts.push_back(PresetTextOf(*gen));
  }
  return texts;
}

// The interpretations whose work grows with the size or length of a shape:
// a layout's value past its range that makes a shape larger or longer costs
// them its whole size, where Standard draws it at the cost of one outline.
const char* const kGrowingInterps[] = {"Flamed", "Floral", "Graphic leaved", "String Art", "Warp Print"};

// Layouts whose forms hold many lines and many closed shapes, at their
// defaults: there the work an interpretation spends on each primitive adds up.
const char* const kManyPrimitiveLayouts[] = {"Random Sticks", "Random Shapes"};

int LayoutIdNamed(const std::string& name) {
  for (int id : BuiltLayoutIds()) {
    if (name == GetLayoutNameString(id)) return id;
  }
  return 0;
}

int InterpIdNamed(const std::string& name) {
  for (int id : BuiltInterpIds()) {
    if (name == GetInterpNameString(id)) return id;
  }
  return 0;
}

// The least and largest value that a line of a layout's preset takes from
// what the program gives: its setter pushed far past either end (a setter
// that stores any value, or wraps it, sets no bound there), the dialog's
// ends, the defaults and Randomize.
struct GivenRange {
  double min = HUGE_VAL;
  double max = -HUGE_VAL;
  // Whether a setter or the dialog bounds the line (a line no pair of the
  // dialog sets has no bound to go past); and whether Randomize or the
  // defaults go past that bound, where the guard has its own reason.
  bool bounded = false;
  bool whole = true;
  void Take(double v) {
    min = std::min(min, v);
    max = std::max(max, v);
  }
};

std::vector<double> LineNumbers(const std::string& text) {
  std::vector<double> numbers;
  for (const std::string& line : PresetLines(text)) {
    double v = NAN;
    NumberOf(PresetValueOf(line), v);
    numbers.push_back(v);
  }
  return numbers;
}

// The values just past what the program gives, one line at a time, for every
// number line that a pair of the dialog sets: each lies between the setter's
// bound and a wide guard, so the guard must refuse it, with one note, and the
// picture keep to the bounds of the dialog's values.
std::vector<ValueSet> PastWhatIsGivenSets(int id, const std::string& text, int seeds) {
  const DialogSpec* spec = FindLayoutDialogSpec(id);
  if (spec == nullptr) return {};
  const std::vector<std::string> lines = PresetLines(text);
  const std::vector<double> base = LineNumbers(text);
  std::vector<GivenRange> given(lines.size());
  for (const ControlSpec& c : spec->controls) {
    if (!((c.kind == ControlKind::IntPair && c.setInt) || (c.kind == ControlKind::DblPair && c.setDbl))) continue;
    auto numbersAt = [&](double v) {
      auto gen = CAsLayGen::MakeDefaultLayGen(id);
      if (c.kind == ControlKind::IntPair) {
        c.setInt(*gen, static_cast<int>(v));
      } else {
        c.setDbl(*gen, v);
      }
      return LineNumbers(PresetTextOf(*gen));
    };
    const std::vector<double> up = numbersAt(1e9), farUp = numbersAt(2e9);
    const std::vector<double> down = numbersAt(-1e9), farDown = numbersAt(-2e9);
    const std::vector<double> low = numbersAt(c.min), high = numbersAt(c.max);
    for (size_t i = 0; i < lines.size() && i < up.size(); ++i) {
      const bool touched = up[i] != base[i] || down[i] != base[i] || low[i] != base[i] || high[i] != base[i];
      if (!touched || std::isnan(base[i])) continue;
      GivenRange& g = given[i];
      g.bounded = true;
      g.whole = g.whole && c.kind == ControlKind::IntPair;
      if (up[i] == farUp[i]) g.Take(up[i]);
      if (down[i] == farDown[i]) g.Take(down[i]);
      g.Take(low[i]);
      g.Take(high[i]);
    }
  }
  // Randomize, drawn over more seeds than the sweep's presets, and the
  // defaults: a line they take past the setter and the dialog is left to the
  // sweep at its guard.
  std::vector<bool> pastTop(lines.size(), false), pastBottom(lines.size(), false);
  for (int seed = 0; seed <= seeds; ++seed) {
    auto gen = CAsLayGen::MakeDefaultLayGen(id);
    if (seed > 0) {
      SeedRandom(static_cast<std::uint32_t>(seed));
      gen->Randomize();
    }
    const std::vector<double> drawn = LineNumbers(PresetTextOf(*gen));
    for (size_t i = 0; i < lines.size() && i < drawn.size(); ++i) {
      if (!given[i].bounded) continue;
      pastTop[i] = pastTop[i] || drawn[i] > given[i].max;
      pastBottom[i] = pastBottom[i] || drawn[i] < given[i].min;
    }
  }
  std::vector<ValueSet> sets;
  for (size_t i = 0; i < lines.size(); ++i) {
    const GivenRange& g = given[i];
    if (!g.bounded) continue;
    const double step = g.whole ? 1 : std::max({std::fabs(g.min), std::fabs(g.max), 1.0}) * 1e-6;
    std::vector<std::string> past;
    if (!pastTop[i]) past.push_back(g.whole ? std::to_string(static_cast<long long>(g.max + step)) : ShortestText(g.max + step));
    if (!pastBottom[i]) past.push_back(g.whole ? std::to_string(static_cast<long long>(g.min - step)) : ShortestText(g.min - step));
    for (const std::string& value : past) {
      std::vector<std::string> one(lines.size());
      one[i] = value;
      sets.push_back({one, lines[i].substr(0, lines[i].find('=')) + " = " + value + " (past what is given)", false, false,
                      static_cast<int>(i), true, true});
    }
  }
  return sets;
}

}  // namespace

// Again one test for each generator.
class CostlyInterpPresets : public ::testing::TestWithParam<int> {};
class CostlyLayoutPresets : public ::testing::TestWithParam<int> {};

TEST_P(CostlyInterpPresets, NoPresetValueMakesADrawingCostly) {
  const int id = GetParam();
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  const CTeskLay fourKinds = FourKindsForm();
  CTeskColScheme scheme(schemeGen.get(), 8);
  const std::vector<std::string> texts =
      DefaultAndRandomizedTexts<CAsIntGen>([id] { return CAsIntGen::MakeDefaultInterpGen(id); });
  auto defaultGen = CAsIntGen::MakeDefaultInterpGen(id);
  defaultGen->m_bRandomizeOnBuild = false;
  auto topGen = AtDialogEnd(CAsIntGen::MakeDefaultInterpGen(id), FindInterpDialogSpec(id), true);
  auto bottomGen = AtDialogEnd(CAsIntGen::MakeDefaultInterpGen(id), FindInterpDialogSpec(id), false);
  std::optional<DrawingWork> dialogWork;
  const BaseWork base{WorkOf(CTeskInterp(defaultGen.get(), 9), fourKinds, scheme), [&] {
                        if (!dialogWork) {
                          dialogWork = Larger(WorkOf(CTeskInterp(topGen.get(), 9), fourKinds, scheme),
                                              WorkOf(CTeskInterp(bottomGen.get(), 9), fourKinds, scheme));
                        }
                        return *dialogWork;
                      }};
  for (const ValueSet& set : CostlyValueSets(texts, guard_tops::InterpGuardBounds(id))) {
    SCOPED_TRACE(testing::Message() << GetInterpNameString(id) << ": " << set.name);
    auto gen = CAsIntGen::MakeDefaultInterpGen(id);
    LoadCheckingNotes(*gen, texts[0], set);
    gen->m_bRandomizeOnBuild = false;
    const CTeskInterp interp(gen.get(), 9);
    if (set.farOutOnOneLine) {
      ExpectModestWork(interp, fourKinds, scheme, base.defaults, set.drawable);
    } else {
      ExpectBoundedWork(interp, fourKinds, scheme, base, set.drawable);
    }
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

namespace {

// The numbers a drawing hands the device: every point of every polygon and
// line, every box and pen. Filling a polygon costs a sort of the edges that
// cross each row, which neither the calls nor the filled rows show: a zigzag
// of a thousand strokes, each ten times as high as its line is long, fills
// few rows, each crossed by thousands of edges.
std::uint64_t DeviceNumbers(const CTeskInterp& interp, const CTeskLay& form, const CTeskColScheme& scheme,
                            std::uint64_t callLimit) {
  Recorder rec;
  rec.dest.SetDrawingCallBudget(callLimit);
  DrawTeskLay(&rec.dest, &interp, &form, &scheme, kDevice);
  g_bAbort.store(false);
  std::uint64_t numbers = 0;
  for (const DcCall& call : rec.dc.Calls()) numbers += call.args.size();
  return numbers;
}

// A preset may hand the device at most kWorkFactor times the numbers the
// defaults do, plus this margin. Every interpretation's guards' tops
// together stay within 7 times; Zig Zag's former tops, a thousand strokes,
// went past 110 times.
constexpr std::uint64_t kNumberMargin = 1000;

}  // namespace

// Every guarded number of an interpretation at the top of its guard, all
// together: values that each pass their guard may still multiply (a
// thousand zigzag strokes, each ten times as high as their line, held a
// picture for minutes), so together they keep to the bounds of values past
// the ranges, and hand the device no more numbers than the defaults do
// within reason. Drawn over a form of every kind of primitive and over forms
// of many lines and shapes, where the work of each primitive adds up.
TEST_P(CostlyInterpPresets, EveryGuardAtItsTopTogetherKeepsToTheBounds) {
  const int id = GetParam();
  const std::vector<std::string> tops = guard_tops::InterpGuardTopLines(id);
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme scheme(schemeGen.get(), 8);
  std::vector<CTeskLay> forms{FourKindsForm()};
  for (const char* name : kManyPrimitiveLayouts) {
    auto layoutGen = CAsLayGen::MakeDefaultLayGen(LayoutIdNamed(name));
    ASSERT_NE(layoutGen, nullptr) << name;
    layoutGen->m_bRandomizeOnBuild = false;
    forms.emplace_back(layoutGen.get(), 7);
  }
  auto defaultGen = CAsIntGen::MakeDefaultInterpGen(id);
  defaultGen->m_bRandomizeOnBuild = false;
  auto gen = CAsIntGen::MakeDefaultInterpGen(id);
  CMemoryPresetFile file(preset_work::WithLines(PresetTextOf(*gen), tops));
  gen->LoadFromPreset(file.File());
  gen->m_bRandomizeOnBuild = false;
  for (const CTeskLay& form : forms) {
    SCOPED_TRACE(testing::Message() << GetInterpNameString(id) << " over " << form.GetNumPrims() << " primitives");
    const DrawingWork defaults = WorkOf(CTeskInterp(defaultGen.get(), 9), form, scheme);
    ExpectBoundedWork(CTeskInterp(gen.get(), 9), form, scheme, {defaults, [&] { return defaults; }});
    const std::uint64_t defaultNumbers =
        DeviceNumbers(CTeskInterp(defaultGen.get(), 9), form, scheme, CGrafDest::kDrawingCallBudget);
    const std::uint64_t numbers = DeviceNumbers(CTeskInterp(gen.get(), 9), form, scheme, BoundedCalls(defaults));
    EXPECT_LE(numbers, defaultNumbers * kWorkFactor + kNumberMargin);
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

// A layout's values drawn with Standard, and with the interpretations whose
// work grows with the size of a shape (Random Shapes at ten times its largest
// values drawn Flamed took 3.7 million calls). Standard draws every set. The
// growing interpretations draw the sets with a value on every line, where
// values past their ranges come together: each of them the set at ten times
// the largest values (the nearest past the ranges, so the likeliest to pass
// a guard), and one of them in turn each other set, which keeps the sweep's
// time in bounds.
TEST_P(CostlyLayoutPresets, NoPresetValueMakesADrawingCostly) {
  const int id = GetParam();
  const std::string layout = GetLayoutNameString(id);
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme scheme(schemeGen.get(), 8);
  std::vector<std::string> names{"Standard"};
  names.insert(names.end(), std::begin(kGrowingInterps), std::end(kGrowingInterps));
  std::vector<std::unique_ptr<CAsIntGen>> interps;
  for (const std::string& name : names) {
    interps.push_back(CAsIntGen::MakeDefaultInterpGen(InterpIdNamed(name)));
    ASSERT_NE(interps.back(), nullptr) << name;
    interps.back()->m_bRandomizeOnBuild = false;
  }
  const std::vector<std::string> texts =
      DefaultAndRandomizedTexts<CAsLayGen>([id] { return CAsLayGen::MakeDefaultLayGen(id); });
  auto defaultGen = CAsLayGen::MakeDefaultLayGen(id);
  defaultGen->m_bRandomizeOnBuild = false;
  const CTeskLay defaultForm(defaultGen.get(), 7);
  auto topGen = AtDialogEnd(CAsLayGen::MakeDefaultLayGen(id), FindLayoutDialogSpec(id), true);
  auto bottomGen = AtDialogEnd(CAsLayGen::MakeDefaultLayGen(id), FindLayoutDialogSpec(id), false);
  std::optional<CTeskLay> topForm;
  std::optional<CTeskLay> bottomForm;
  std::map<size_t, DrawingWork> dialogWork;
  std::vector<BaseWork> bases;
  for (size_t k = 0; k < interps.size(); ++k) {
    bases.push_back({WorkOf(CTeskInterp(interps[k].get(), 9), defaultForm, scheme), [&, k] {
                       if (!topForm) topForm.emplace(topGen.get(), 7);
                       if (!bottomForm) bottomForm.emplace(bottomGen.get(), 7);
                       if (dialogWork.count(k) == 0) {
                         const CTeskInterp interp(interps[k].get(), 9);
                         dialogWork[k] = Larger(WorkOf(interp, *topForm, scheme), WorkOf(interp, *bottomForm, scheme));
                       }
                       return dialogWork[k];
                     }});
  }
  const size_t growing = interps.size() - 1;
  size_t turn = static_cast<size_t>(id);
  std::vector<ValueSet> sets = CostlyValueSets(texts, guard_tops::LayoutGuardBounds(id));
  for (ValueSet& set : PastWhatIsGivenSets(id, texts[0], kPastGivenSeeds)) sets.push_back(std::move(set));
  for (const ValueSet& set : sets) {
    SCOPED_TRACE(testing::Message() << layout << ": " << set.name);
    auto gen = CAsLayGen::MakeDefaultLayGen(id);
    LoadCheckingNotes(*gen, texts[0], set);
    gen->m_bRandomizeOnBuild = false;
    const CTeskLay form(gen.get(), 7);
    std::vector<size_t> drawnWith{0};
    if (set.onEveryLine && growing > 0) {
      if (set.name == "every line: largest x 10") {
        for (size_t k = 1; k <= growing; ++k) drawnWith.push_back(k);
      } else {
        drawnWith.push_back(1 + turn++ % growing);
      }
    }
    for (size_t k : drawnWith) {
      SCOPED_TRACE(testing::Message() << "drawn " << names[k]);
      const CTeskInterp interp(interps[k].get(), 9);
      if (set.farOutOnOneLine) {
        ExpectModestWork(interp, form, scheme, bases[k].defaults, set.drawable);
      } else {
        ExpectBoundedWork(interp, form, scheme, bases[k], set.drawable);
      }
    }
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

namespace {

// Every value one row of a dialog gives: a pair's ends, each entry of a list
// or a group of buttons, a switch either way.
std::vector<std::function<void(CAsGenerator&)>> DialogValues(const ControlSpec& c) {
  std::vector<std::function<void(CAsGenerator&)>> values;
  const auto setInt = [&](int v) { values.push_back([&c, v](CAsGenerator& g) { c.setInt(g, v); }); };
  switch (c.kind) {
    case ControlKind::IntPair:
      if (c.setInt) for (double v : {c.min, c.max}) setInt(static_cast<int>(v));
      break;
    case ControlKind::DblPair:
      if (c.setDbl) {
        for (double v : {c.min, c.max}) values.push_back([&c, v](CAsGenerator& g) { c.setDbl(g, v); });
      }
      break;
    case ControlKind::Combo:
      if (c.setInt) {
        for (size_t i = 0; i < c.items.size(); ++i) setInt(c.firstValue + static_cast<int>(i));
      }
      break;
    case ControlKind::Check:
      if (c.setInt) for (int v : {0, 1}) setInt(v);
      break;
    case ControlKind::Radio:
      if (c.setInt) for (int v : c.values) setInt(v);
      break;
    default:
      break;
  }
  return values;
}

// What the dialog and Randomize give reads back from a preset as it was
// written, without a note: no guard is narrower than they are.
template <class Gen>
void ExpectDialogAndRandomizedValuesReadBack(const std::function<std::unique_ptr<Gen>()>& make, const DialogSpec* spec) {
  std::vector<std::string> texts = DefaultAndRandomizedTexts<Gen>(make);
  if (spec != nullptr) {
    for (const ControlSpec& c : spec->controls) {
      for (const auto& set : DialogValues(c)) {
        auto gen = make();
        set(*gen);
        texts.push_back(PresetTextOf(*gen));
      }
    }
  }
  for (const std::string& text : texts) {
    auto gen = make();
    NoteCounter notes;
    CMemoryPresetFile file(text);
    gen->LoadFromPreset(file.File());
    EXPECT_TRUE(notes.Notes().empty()) << notes.Notes().front() << "\nin\n" << text;
    EXPECT_EQ(PresetTextOf(*gen), text);
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

}  // namespace

TEST_P(CostlyInterpPresets, EveryValueTheDialogAndRandomizeGiveReadsBackWithoutANote) {
  const int id = GetParam();
  ExpectDialogAndRandomizedValuesReadBack<CAsIntGen>([id] { return CAsIntGen::MakeDefaultInterpGen(id); },
                                                     FindInterpDialogSpec(id));
}

TEST_P(CostlyLayoutPresets, EveryValueTheDialogAndRandomizeGiveReadsBackWithoutANote) {
  const int id = GetParam();
  ExpectDialogAndRandomizedValuesReadBack<CAsLayGen>([id] { return CAsLayGen::MakeDefaultLayGen(id); },
                                                     FindLayoutDialogSpec(id));
}

INSTANTIATE_TEST_SUITE_P(EveryInterpretation, CostlyInterpPresets, ::testing::ValuesIn(BuiltInterpIds()),
                         InterpTestName);

// Each value of a colour scheme's preset far out or past its guard, on its
// own: a value no setter gives reads as the default with one note, and the
// scheme makes its hundred colours.
TEST(HostilePresets, EveryColourSchemeValuePastItsGuardReadsAsTheDefault) {
  for (int id = 1; id < static_cast<int>(kNumSchemeRows); ++id) {
    const std::vector<std::string> texts =
        DefaultAndRandomizedTexts<CAsSchGen>([id] { return CAsSchGen::MakeDefaultColGen(id); });
    for (const ValueSet& set : CostlyValueSets(texts, guard_tops::SchemeGuardBounds(id))) {
      if (set.line < 0) continue;
      SCOPED_TRACE(testing::Message() << g_SchemeIdTable[static_cast<unsigned>(id)].name << ": " << set.name);
      auto gen = CAsSchGen::MakeDefaultColGen(id);
      LoadCheckingNotes(*gen, texts[0], set);
      gen->m_bRandomizeOnBuild = false;
      CTeskColScheme scheme(gen.get(), 8);
      EXPECT_EQ(scheme.GetNumColors(), 100u);
    }
    // What Randomize gives reads back without a note.
    for (const std::string& text : texts) {
      auto gen = CAsSchGen::MakeDefaultColGen(id);
      NoteCounter notes;
      CMemoryPresetFile file(text);
      gen->LoadFromPreset(file.File());
      EXPECT_TRUE(notes.Notes().empty()) << text;
      EXPECT_EQ(PresetTextOf(*gen), text);
    }
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}
INSTANTIATE_TEST_SUITE_P(EveryLayout, CostlyLayoutPresets, ::testing::ValuesIn(BuiltLayoutIds()), LayoutTestName);

namespace {

// The preset text with these lines in place of those of the same keys, or,
// with times, every numeric value multiplied by it.
std::string Edited(const std::string& text, const std::vector<std::string>& lines, double times) {
  std::vector<std::string> values;
  for (const std::string& line : PresetLines(text)) {
    std::string value;
    for (const std::string& edit : lines) {
      if (edit.substr(0, edit.find('=') + 1) == line.substr(0, line.find('=') + 1)) value = PresetValueOf(edit);
    }
    if (value.empty() && times != 1) {
      const std::string given = PresetValueOf(line);
      char* end = nullptr;
      const double v = std::strtod(given.c_str(), &end);
      if (end != given.c_str() && *end == '\0') {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, given.find('.') == std::string::npos ? "%.0f" : "%.17g", v * times);
        value = buffer;
      }
    }
    values.push_back(value);
  }
  return WithValues(text, values);
}

}  // namespace

// Presets found to hold a drawing for seconds or minutes: a value just past
// its range that no guard caught, and values that each pass their guards but
// multiply. Each picture costs no more than the same pair with its default
// values does, within the sweep's bounds, and is drawn.
TEST(CostlyPresets, KnownCostlyPresetsDrawAtModestWork) {
  const struct {
    const char* layout;
    std::vector<std::string> layoutLines;
    double layoutTimes;
    const char* interp;
    std::vector<std::string> interpLines;
  } kCases[] = {
      {"Grid Of Polygons", {"m_LayRadius=100"}, 1, "Flamed", {}},
      {"Grid Of Polygons", {"m_LayRadius=728782006"}, 1, "Flamed", {}},
      {"Mandala", {}, 10, "Flamed", {}},
      {"Rose Window", {"m_OuterRadius=90.42"}, 1, "Standard", {}},
      {"Rose Window", {"m_OuterRadius=90.42"}, 1, "Flamed", {}},
      {"Rose Window", {"m_eDecorOuter=7", "m_eDecorInner=9"}, 1, "Standard", {}},
      {"Random Shapes", {}, 10, "Flamed", {}},
      {"Random Dots", {}, 100, "Flamed", {}},
      {"Regular Polygon", {}, 100, "Floral", {}},
      {"Spoked Wheel", {}, 10, "Flamed", {}},
      {"CelticCircles", {}, 10, "Flamed", {}},
      {"Tavo' Stars", {}, 10, "Standard", {}},
      {"DumbBells", {}, 10, "Standard", {}},
      {"Grid Of Polygons", {}, 10, "Floral", {}},
      {"Gridded Shapes", {}, 10, "Floral", {}},
      {"Stream of Bubbles", {}, 10, "Graphic leaved", {}},
      {"Random Circles", {}, 10, "Graphic leaved", {}},
      {"Stars", {}, 10, "Floral", {}},
      {"Random Ellipses ", {}, 10, "Floral", {}},
      {"Grid of Ellipses", {}, 10, "Floral", {}},
      {"Grid of Shapes", {}, 10, "Flamed", {}},
      {"Packed Disks", {}, 10, "Warp Print", {}},
      {"BrickWall", {}, 100, "Floral", {}},
      {"Parallel Lines", {}, 10, "Flamed", {}},
      {"Grid Of Polygons",
       {},
       1,
       "Abstract Floral",
       {"m_LineWidth=2147483647", "m_iLeavesPerShape=2147483647", "m_CenterSizePcent=2147483647",
        "m_iDotsPerLine=2147483647"}},
  };
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme scheme(schemeGen.get(), 8);
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.layout << " / " << c.interp);
    const int layoutId = LayoutIdNamed(c.layout);
    const int interpId = InterpIdNamed(c.interp);
    ASSERT_NE(layoutId, 0);
    ASSERT_NE(interpId, 0);
    auto defaultLayout = CAsLayGen::MakeDefaultLayGen(layoutId);
    auto defaultInterp = CAsIntGen::MakeDefaultInterpGen(interpId);
    defaultLayout->m_bRandomizeOnBuild = false;
    defaultInterp->m_bRandomizeOnBuild = false;
    const DrawingWork defaults =
        WorkOf(CTeskInterp(defaultInterp.get(), 9), CTeskLay(defaultLayout.get(), 7), scheme);

    auto layout = CAsLayGen::MakeDefaultLayGen(layoutId);
    CMemoryPresetFile layoutFile(Edited(PresetTextOf(*layout), c.layoutLines, c.layoutTimes));
    layout->LoadFromPreset(layoutFile.File());
    layout->m_bRandomizeOnBuild = false;
    auto interp = CAsIntGen::MakeDefaultInterpGen(interpId);
    CMemoryPresetFile interpFile(Edited(PresetTextOf(*interp), c.interpLines, 1));
    interp->LoadFromPreset(interpFile.File());
    interp->m_bRandomizeOnBuild = false;
    const CTeskLay form(layout.get(), 7);
    const CTeskInterp teskInterp(interp.get(), 9);
    ExpectModestWork(teskInterp, form, scheme, defaults);
    Recorder rec;
    EXPECT_TRUE(DrawTeskLay(&rec.dest, &teskInterp, &form, &scheme, kDevice));
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}
