// Every pair of values a layout's settings dialog gives, drawn together. Each
// number is tried at both ends of its slider's range and where it meets the
// other number of the pair (two radii at the same end, a width or a count of
// 0 beside another); each list entry, switch and radio button beside each
// number end; and where two numbers meet, with every entry of each list, as
// an outline chosen for a ring whose two radii meet. Whatever the dialog lets
// through (its own check and a form with primitives) draws the picture and
// leaves no error to be shown. The picture is drawn on a device that keeps
// nothing: only the drawing's errors count here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "LayoutTestKit.h"
#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/DialogSpec.h"
#include "foundation/AppServices.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"
#include "platform/DiscardingDeviceContext.h"

using namespace interp_test;

namespace {

bool IsNumber(const ControlSpec& c) {
  return (c.kind == ControlKind::IntPair && c.setInt) || (c.kind == ControlKind::DblPair && c.setDbl);
}

bool IsChoice(const ControlSpec& c) {
  return c.setInt && (c.kind == ControlKind::Combo || c.kind == ControlKind::Check || c.kind == ControlKind::Radio);
}

// The values a choice row gives: each entry of a list, each button of a
// radio group, a switch off and on.
std::vector<double> ChoiceValues(const ControlSpec& c) {
  std::vector<double> values;
  if (c.kind == ControlKind::Check) return {0, 1};
  if (c.kind == ControlKind::Radio) return {c.values.begin(), c.values.end()};
  for (size_t k = 0; k < c.items.size(); ++k) values.push_back(c.firstValue + static_cast<double>(k));
  return values;
}

// The values a number row takes beside another row: the ends of its own
// range, and the other number's ends where they lie within it.
std::vector<double> NumberValues(const ControlSpec& c, const ControlSpec& other) {
  std::vector<double> values{c.min, c.max};
  if (IsNumber(other)) {
    for (double v : {other.min, other.max}) {
      if (v > c.min && v < c.max) values.push_back(v);
    }
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

std::vector<double> ValuesBeside(const ControlSpec& c, const ControlSpec& other) {
  return IsNumber(c) ? NumberValues(c, other) : ChoiceValues(c);
}

void Apply(CAsLayGen& gen, const ControlSpec& c, double v) {
  if (c.kind == ControlKind::DblPair) {
    c.setDbl(gen, v);
  } else {
    c.setInt(gen, static_cast<int>(v));
  }
}

struct Setting {
  const ControlSpec* row;
  double value;
};

std::string Describe(const std::vector<Setting>& settings) {
  std::string text;
  for (const Setting& s : settings) {
    if (!text.empty()) text += ", ";
    text += s.row->label + " = " + std::to_string(s.value);
  }
  return text;
}

// The value sets of a dialog: every pair of rows at the values above, and
// every pair of numbers that meet beside each entry of every other choice.
std::vector<std::vector<Setting>> ValueSets(const DialogSpec& spec) {
  std::vector<const ControlSpec*> rows;
  for (const ControlSpec& c : spec.controls) {
    if (IsNumber(c) || IsChoice(c)) rows.push_back(&c);
  }
  std::vector<std::vector<Setting>> sets;
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = i + 1; j < rows.size(); ++j) {
      for (double a : ValuesBeside(*rows[i], *rows[j])) {
        for (double b : ValuesBeside(*rows[j], *rows[i])) {
          sets.push_back({{rows[i], a}, {rows[j], b}});
          if (!IsNumber(*rows[i]) || !IsNumber(*rows[j]) || a != b) continue;
          for (const ControlSpec* choice : rows) {
            if (IsNumber(*choice)) continue;
            for (double v : ChoiceValues(*choice)) sets.push_back({{rows[i], a}, {rows[j], b}, {choice, v}});
          }
        }
      }
    }
  }
  return sets;
}


}  // namespace

class DialogValuePairs : public ::testing::TestWithParam<int> {};

TEST_P(DialogValuePairs, EveryPairTheDialogLetsThroughDraws) {
  const int id = GetParam();
  const DialogSpec* spec = FindLayoutDialogSpec(id);
  if (spec == nullptr) GTEST_SKIP() << GetLayoutNameString(id) << " has no dialog";
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  auto intGen = CAsIntGen::MakeDefaultInterpGen(1);
  ASSERT_STREQ(intGen->GetInterpName(), "Standard");
  const CTeskColScheme scheme(schemeGen.get(), 8);
  const CTeskInterp interp(intGen.get(), 9);
  g_Logger.ResetForTest();
  std::set<std::string> tried;
  for (const std::vector<Setting>& settings : ValueSets(*spec)) {
    auto gen = CAsLayGen::MakeDefaultLayGen(id);
    gen->m_bRandomizeOnBuild = false;
    for (const Setting& s : settings) Apply(*gen, *s.row, s.value);
    // Values the dialog refuses at OK never reach a picture from it; a
    // generator met before (a value at its default) is drawn once.
    if (spec->okCheck && !spec->okCheck(*gen).empty()) continue;
    if (!tried.insert(PresetTextOf(*gen)).second) continue;
    const CTeskLay form(gen.get(), 7);
    if (form.GetNumPrims() == 0) continue;
    SCOPED_TRACE(testing::Message() << GetLayoutNameString(id) << ": " << Describe(settings));
    DiscardingDeviceContext dc(32, 32);
    CGrafDest dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), &dc, nullptr, 1, 32, 1, 1, TG_OFF,
                   CAspect::CAspectFromRatio(1, 1));
    EXPECT_TRUE(DrawTeskLay(&dest, &interp, &form, &scheme, DeviceMatrix(32)));
    EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
    g_Logger.ResetForTest();
    g_bAbort.store(false);
  }
  Messages().Clear();
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, DialogValuePairs, ::testing::ValuesIn(BuiltLayoutIds()), LayoutTestName);
