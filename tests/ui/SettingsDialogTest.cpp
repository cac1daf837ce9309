// The settings-dialog frame and the two dispatchers, over every dialog that
// is declared: OK untouched hands back the input (but for what the dialog
// clamps), every pair row's range is the class's own, each dialog opens with
// its caption, Cancel hands back nothing; then the seed handling of the
// layout dialogs and the dispatchers' messages.
#include <charconv>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/PresetTextLines.h"
#include "dialogs/frame/DialogRegistry.h"
#include "foundation/Random.h"
#include "generators/layouts/BrickWallLay.h"
#include "generators/layouts/GridOfPolygonsLay.h"
#include "ui/DialogTestSupport.h"
#include "ui/UserFormsFolder.h"

namespace {

std::unique_ptr<CAsGenerator> CloneOf(const CAsGenerator& gen) {
  if (auto* lay = dynamic_cast<const CAsLayGen*>(&gen)) return lay->Clone();
  return dynamic_cast<const CAsIntGen&>(gen).Clone();
}

// The input as the dialog hands it back when nothing is touched: a double
// pair clamps its value into the dialog range, and every setter clamps into
// its own.
std::string ExpectedUntouched(const DialogSpec& spec, const CAsGenerator& input) {
  std::unique_ptr<CAsGenerator> expected = CloneOf(input);
  // Dialogs that write what they show write a radio group too: a value no
  // button stands for shows, and becomes, the last button's.
  const bool writesShown = spec.timing == TransferTiming::AtPaint || spec.transferAtOk;
  for (const ControlSpec& c : spec.controls) {
    if (c.kind == ControlKind::Radio) {
      const int value = c.getInt(*expected);
      const bool listed = std::find(c.values.begin(), c.values.end(), value) != c.values.end();
      if (writesShown && !listed && !c.values.empty()) c.setInt(*expected, c.values.back());
    } else if (c.kind == ControlKind::DblPair) {
      c.setDbl(*expected, std::clamp(c.getDbl(*expected), c.min, c.max));
    } else if (c.kind != ControlKind::Radio) {
      c.setInt(*expected, c.getInt(*expected));
    }
  }
  return PresetTextOf(*expected);
}

// Inputs: the default generator and three random ones.
std::vector<std::unique_ptr<CAsGenerator>> InputsFor(const DialogSpec& spec) {
  std::vector<std::unique_ptr<CAsGenerator>> inputs;
  inputs.push_back(DefaultGenerator(spec));
  for (std::uint32_t s = 1; s <= 3; ++s) {
    auto gen = DefaultGenerator(spec);
    SeedRandom(s);
    gen->Randomize();
    inputs.push_back(std::move(gen));
  }
  return inputs;
}

// The user form dialog needs drawings in the user-forms folder, the textual
// form its letters.
class SettingsDialogs : public ::testing::Test {
  ScopedUserForms m_Forms;
  ShippedLetters m_Letters;
};

TEST_F(SettingsDialogs, EveryDeclaredDialogHasAGeneratorAndUniqueControlIds) {
  const std::vector<const DialogSpec*> all = AllDialogSpecs();
  ASSERT_FALSE(all.empty());
  for (const DialogSpec* spec : all) {
    SCOPED_TRACE(spec->dialogClass);
    EXPECT_NE(DefaultGenerator(*spec), nullptr);
    std::vector<int> ids;
    for (const ControlSpec& c : spec->controls) {
      ids.push_back(c.id);
      if (c.sliderId != 0) ids.push_back(c.sliderId);
      for (std::size_t i = 1; i < c.radioIds.size(); ++i) ids.push_back(c.radioIds[i]);
      if (c.kind == ControlKind::IntPair || c.kind == ControlKind::DblPair) {
        EXPECT_LT(c.min, c.max) << c.label;
      }
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  }
}

// A preset text with every decimal value at twelve decimals: a dialog that
// shows an angle in degrees gives back the radians it read to all but the
// last bit, which the user cannot see.
std::string AtTwelveDecimals(const std::string& text) {
  std::string out;
  for (const PresetTextLine& l : PresetTextLines(text)) {
    const std::string& value = l.value;
    const std::size_t first = value.find_first_not_of(' ');
    double v = 0;
    const char* last = value.data() + value.size();
    const auto read = first == std::string::npos ? std::from_chars_result{last, std::errc::invalid_argument}
                                                 : std::from_chars(value.data() + first, last, v);
    if (l.keyed && value.find('.') != std::string::npos && read.ec == std::errc() && read.ptr == last) {
      char buffer[64];
      const auto written = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 12);
      out += l.key + '=' + std::string(buffer, written.ptr) + '\n';
    } else {
      out += l.line + '\n';
    }
  }
  return out;
}

// OK without touching anything: the input's preset text but for the values
// the dialog clamps, the randomise flag cleared, the seed as it was, and for
// forms the preview of the returned generator and seed.
TEST_F(SettingsDialogs, OkUntouchedReturnsTheInputForEveryDialog) {
  for (const DialogSpec* spec : AllDialogSpecs()) {
    SCOPED_TRACE(spec->dialogClass);
    for (const auto& input : InputsFor(*spec)) {
      input->m_bRandomizeOnBuild = true;
      const std::string before = PresetTextOf(*input);
      ScriptRunner runner;
      int seed = 4711;
      std::unique_ptr<CAsGenerator> out = RunDispatcher(*spec, *input, &seed);
      ASSERT_NE(out, nullptr);
      EXPECT_EQ(runner.runs, 1);
      EXPECT_EQ(AtTwelveDecimals(PresetTextOf(*out)), AtTwelveDecimals(ExpectedUntouched(*spec, *input)));
      EXPECT_FALSE(out->m_bRandomizeOnBuild);
      EXPECT_TRUE(input->m_bRandomizeOnBuild) << "the input is never changed";
      EXPECT_EQ(PresetTextOf(*input), before);
      EXPECT_EQ(seed, 4711);
      if (spec->isLayout) {
        EXPECT_EQ(runner.previewShown, PreviewOf(*out, seed));
      }
    }
    EXPECT_TRUE(Messages().Texts().empty()) << Messages().Texts().front();
  }
}

// Every pair row: max + 1 and min - 1 typed and the edit left give the
// generator the row's max and min, which pins each row's range to its class
// (a plain edit is given the ends of its own range).
TEST_F(SettingsDialogs, EveryPairRowClampsTypedValuesToItsClassRange) {
  for (const DialogSpec* spec : AllDialogSpecs()) {
    SCOPED_TRACE(spec->dialogClass);
    for (const bool above : {true, false}) {
      const auto input = DefaultGenerator(*spec);
      std::unique_ptr<CAsGenerator> written;
      std::vector<int> untyped;
      ScriptRunner runner([&](SettingsDialog& d) {
        for (const ControlSpec& c : spec->controls) {
          if (c.kind != ControlKind::IntPair && c.kind != ControlKind::DblPair) continue;
          double v = above ? c.max + 1 : c.min - 1;
          // A plain edit refuses a number beyond its own range (its own
          // test): it is given the end of that range.
          if (c.plain) v = std::clamp(v, static_cast<double>(c.editMin), static_cast<double>(c.editMax));
          // A row that an enable rule has disabled takes no typing.
          if (!EditOf(d, c.id)->isEnabled()) {
            untyped.push_back(c.id);
            continue;
          }
          TypeAndLeave(d, c.id, c.kind == ControlKind::IntPair ? std::to_string(static_cast<int>(v)) : Typed(v));
        }
        // What OK writes (a dialog's own OK check may refuse the minima).
        d.Transfer();
        written = CloneOf(*d.Generator());
        return true;
      });
      int seed = 5;
      std::unique_ptr<CAsGenerator> out = RunDispatcher(*spec, *input, &seed);
      ASSERT_NE(written, nullptr);
      EXPECT_EQ(out == nullptr, runner.stillOpen);
      if (out != nullptr) {
        EXPECT_EQ(PresetTextOf(*out), PresetTextOf(*written));
      }
      for (const ControlSpec& c : spec->controls) {
        SCOPED_TRACE(c.label);
        if (std::find(untyped.begin(), untyped.end(), c.id) != untyped.end()) continue;
        if (c.kind == ControlKind::IntPair) {
          EXPECT_EQ(c.getInt(*written), static_cast<int>(above ? c.max : c.min));
        }
        if (c.kind == ControlKind::DblPair && !c.wraps) {
          EXPECT_EQ(c.getDbl(*written), above ? c.max : c.min);
        }
        // A wrapping setter may give the other end of the turn.
        if (c.kind == ControlKind::DblPair && c.wraps) {
          EXPECT_NEAR(std::abs(c.getDbl(*written)), c.max, 1e-9);
        }
      }
      // A form left empty at a range's end shows the preview's words instead.
      if (spec->isLayout) {
        const CTeskLay form(dynamic_cast<const CAsLayGen*>(written.get()), seed);
        if (form.GetNumPrims() > 0)
          EXPECT_EQ(runner.previewShown, PreviewOf(*written, seed));
        else
          EXPECT_NE(runner.previewShown, PreviewOf(*written, seed));
      }
    }
  }
}

// Every list, radio and check row: the text picked, the button clicked or
// the box's state reaches the generator as the value it stands for. Run k
// picks item k + row of each list and button k + row of each group, and
// checks a box when k + row is even, so that no two rows of a dialog pick
// alike (two fill lists at "None" would be refused).
TEST_F(SettingsDialogs, EveryListRadioAndCheckRowWritesTheValueOfThePickedChoice) {
  for (const DialogSpec* spec : AllDialogSpecs()) {
    SCOPED_TRACE(spec->dialogClass);
    std::size_t runs = 0;
    for (const ControlSpec& c : spec->controls) {
      if (c.kind == ControlKind::Combo) runs = std::max(runs, c.items.size());
      if (c.kind == ControlKind::Radio) runs = std::max(runs, c.radioIds.size());
      if (c.kind == ControlKind::Check) runs = std::max<std::size_t>(runs, 2);
    }
    int closed = 0;
    for (std::size_t k = 0; k < runs; ++k) {
      // Row r's choice in this run: its index and the value it stands for.
      std::vector<std::pair<const ControlSpec*, int>> picked;
      const auto input = DefaultGenerator(*spec);
      ScriptRunner runner([&](SettingsDialog& d) {
        std::size_t row = 0;
        for (const ControlSpec& c : spec->controls) {
          ++row;
          if (c.kind == ControlKind::Combo && !c.items.empty()) {
            const std::size_t i = (k + row) % c.items.size();
            ChooseItem(d, c.id, c.items[i].c_str());
            picked.emplace_back(&c, c.firstValue + static_cast<int>(i));
          } else if (c.kind == ControlKind::Radio && !c.radioIds.empty()) {
            const std::size_t i = (k + row) % c.radioIds.size();
            qobject_cast<QAbstractButton*>(d.Control(c.radioIds[i]))->click();
            picked.emplace_back(&c, c.values[i]);
          } else if (c.kind == ControlKind::Check) {
            auto* box = qobject_cast<QAbstractButton*>(d.Control(c.id));
            const bool on = (k + row) % 2 == 0;
            if (box->isChecked() != on) box->click();
            picked.emplace_back(&c, on ? 1 : 0);
          }
        }
        return true;
      });
      int seed = 5;
      std::unique_ptr<CAsGenerator> out = RunDispatcher(*spec, *input, &seed);
      // A dialog's own OK check may refuse a combination.
      if (out == nullptr) continue;
      ++closed;
      for (const auto& [c, value] : picked) EXPECT_EQ(c->getInt(*out), value) << c->label << " run " << k;
    }
    if (runs > 0) {
      EXPECT_GT(closed, 0);
    }
  }
}

// Each dialog opens with its caption and shows the generator's values; Cancel
// hands back nothing and leaves the seed alone.
TEST_F(SettingsDialogs, EachDialogOpensWithItsCaptionAndCancelReturnsNothing) {
  for (const DialogSpec* spec : AllDialogSpecs()) {
    SCOPED_TRACE(spec->dialogClass);
    const auto input = DefaultGenerator(*spec);
    ScriptRunner runner([&](SettingsDialog& d) {
      EXPECT_EQ(d.objectName().toStdString(), spec->dialogClass);
      for (const ControlSpec& c : spec->controls) {
        if (c.kind == ControlKind::IntPair || c.kind == ControlKind::DblPair) {
          QSlider* slider = SliderOf(d, c.sliderId);
          EXPECT_NE(slider, nullptr) << c.label;
          if (slider == nullptr) continue;
          EXPECT_EQ(EditOf(d, c.id)->maxLength(), c.maxChars > 0 ? c.maxChars : spec->maxChars) << c.label;
          EXPECT_EQ(EditOf(d, c.id)->isHidden(), c.hidden);
          if (c.kind == ControlKind::IntPair) {
            EXPECT_EQ(slider->minimum(), static_cast<int>(c.min));
            EXPECT_EQ(slider->maximum(), static_cast<int>(c.max));
            EXPECT_EQ(EditOf(d, c.id)->text().toStdString(), StrPrintf(c.format.c_str(), c.getInt(*input)));
          } else {
            EXPECT_EQ(slider->maximum(), 10000);
            const double shown = std::clamp(c.getDbl(*input), c.min, c.max);
            EXPECT_EQ(EditOf(d, c.id)->text().toStdString(), StrPrintf(c.format.c_str(), shown));
          }
        } else if (c.kind == ControlKind::Combo) {
          QComboBox* box = ComboOf(d, c.id);
          EXPECT_NE(box, nullptr);
          if (box == nullptr) continue;
          std::vector<std::string> shown;
          for (int i = 0; i < box->count(); ++i) shown.push_back(box->itemText(i).toStdString());
          std::vector<std::string> expected = c.items;
          if (c.sorted) std::sort(expected.begin(), expected.end());
          EXPECT_EQ(shown, expected) << c.label;
          EXPECT_EQ(box->currentText().toStdString(),
                    c.items.at(static_cast<std::size_t>(c.getInt(*input) - c.firstValue)));
        } else if (c.kind == ControlKind::Check) {
          EXPECT_EQ(qobject_cast<QCheckBox*>(d.Control(c.id))->isChecked(), c.getInt(*input) > 0);
        }
      }
      return false;
    });
    const std::string before = PresetTextOf(*input);
    int seed = 77;
    EXPECT_EQ(RunDispatcher(*spec, *input, &seed), nullptr);
    EXPECT_EQ(runner.caption, spec->caption);
    EXPECT_EQ(seed, 77);
    EXPECT_EQ(PresetTextOf(*input), before);
  }
}

TEST_F(SettingsDialogs, ADialogWithoutGeneratorShowsItsMessageAndCancels) {
  for (const DialogSpec* spec : AllDialogSpecs()) {
    SCOPED_TRACE(spec->dialogClass);
    Messages().Clear();
    ScriptRunner runner;
    SettingsDialog dialog(*spec);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(runner.runs, 0);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{spec->nullMessage});
  }
}

// "Sample" draws the next seed from the shared stream right after the
// preview of the current one was built, so the seeds are those of a plain
// replay; OK hands back the third.
TEST(LayoutDispatcher, OkAfterThreeSamplesReturnsTheThirdSeed) {
  CBrickWallLay input;
  input.SetNumHBricks(7);
  std::vector<int> shown;
  ScriptRunner runner([&](SettingsDialog& d) {
    for (int i = 0; i < 3; ++i) {
      qobject_cast<QPushButton*>(d.Control(1046))->click();
      shown.push_back(d.GetCurrentSeed());
    }
    return true;
  });
  int seed = 123;
  std::unique_ptr<CAsLayGen> out = UserLayoutDialog(&input, &seed);
  ASSERT_NE(out, nullptr);

  std::vector<int> expected;
  auto replay = input.Clone();
  replay->m_bRandomizeOnBuild = false;
  int s = 123;
  for (int i = 0; i < 3; ++i) {
    const CTeskLay form(replay.get(), s);
    s = RandIntAlt(0, 30000);
    expected.push_back(s);
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(seed, expected.back());
  EXPECT_EQ(runner.previewShown, PreviewOf(*out, seed));
  EXPECT_NE(runner.previewShown, PreviewOf(*out, 123));
}

// A seed ring: 29 draws at construction, "Sample" steps through the ringSeeds
// without touching the generator, 30 steps bring back the image's seed, and
// the dispatcher's seed is the slot shown.
TEST(SettingsFrame, SeedRingStepsThroughItsSlots) {
  UiTestApp();
  DialogSpec spec = *FindLayoutDialogSpec(CBrickWallLay::kLayId);
  spec.seed = SeedKind::Ring;
  CBrickWallLay gen;
  RandomTestHooks::ResetDrawCount();
  SettingsDialog dialog(spec);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 29u);
  SeedRandom(1);
  std::vector<int> ringSeeds{999};
  for (int i = 1; i < SettingsDialog::kRingSize; ++i) ringSeeds.push_back(RandIntAlt(0, 30000));
  dialog.SetGenerator(&gen);
  dialog.SetImageSeed(999);
  ASSERT_TRUE(dialog.InitDialog());
  for (int i = 0; i < SettingsDialog::kRingSize; ++i) EXPECT_EQ(dialog.GetRingSlot(i), ringSeeds[i]);
  const std::string params = PresetTextOf(gen);
  dialog.OnSample();
  dialog.OnSample();
  EXPECT_EQ(dialog.GetCurrentSeed(), ringSeeds[2]);
  EXPECT_EQ(PresetTextOf(gen), params);
  EXPECT_EQ(SettingsDialog::RenderPreview(dialog.PreviewForm(), SettingsDialog::kPreviewSide,
                                          SettingsDialog::kPreviewSide),
            PreviewOf(gen, ringSeeds[2]));
  for (int i = 2; i < SettingsDialog::kRingSize; ++i) dialog.OnSample();
  EXPECT_EQ(dialog.GetCurrentSeed(), 999);
}

// The builders no dialog of this issue uses yet, on a dialog of their own: an
// angle kept in radians shown in degrees, the transfer at once, an enable rule.
TEST(SettingsFrame, DegreesForRadiansTransferAtOnceAndEnableRules) {
  using L = CAsLayGOP;
  using T = DialogTable<L>;
  DialogSpec spec = LayoutDialogHead<L>("CTestGopDlg", "Test");
  spec.timing = TransferTiming::AtOnce;
  spec.pairNoRepaint = 1;
  spec.controls = {
      T::IntPair(1000, 1001, "Sides", &L::GetNumSides, &L::SetNumSides, L::kNumSidesRange),
      T::RadiansAsDegrees(1002, 1003, "Angle", &L::GetLayAngle, &L::SetLayAngle, L::kLayAngleRange.min,
                          L::kLayAngleRange.max, "%6.2f"),
  };
  spec.onChange = [](SettingsDialog& d) {
    d.EnableControl(1003, EditOf(d, 1001)->text().toInt() < 6);
  };
  EXPECT_EQ(spec.controls[1].min, RadToDeg(-g_Pi));
  EXPECT_EQ(spec.controls[1].max, RadToDeg(g_Pi));

  L gen;
  gen.SetNumSides(4);
  gen.SetLayAngle(DegToRad(30.0));
  ScriptRunner runner([&](SettingsDialog& d) {
    // The closing row: OK is the default button, Cancel never is, and Tab
    // goes from OK to Cancel.
    auto* ok = qobject_cast<QPushButton*>(d.Control(IDOK));
    auto* cancel = qobject_cast<QPushButton*>(d.Control(IDCANCEL));
    EXPECT_TRUE(ok != nullptr && cancel != nullptr);
    if (ok != nullptr && cancel != nullptr) {
      EXPECT_EQ(ok->text(), "OK");
      EXPECT_EQ(cancel->text(), "Cancel");
      EXPECT_TRUE(ok->isDefault());
      EXPECT_FALSE(cancel->autoDefault());
      EXPECT_EQ(ok->nextInFocusChain(), cancel);
    }
    EXPECT_EQ(EditOf(d, 1003)->text(), " 30.00");
    EXPECT_TRUE(EditOf(d, 1003)->isEnabled());
    TypeAndLeave(d, 1003, "-90");
    EXPECT_EQ(gen.GetLayAngle(), DegToRad(static_cast<double>(-90.0f))) << "at once: written on the change";
    TypeAndLeave(d, 1003, "500");
    EXPECT_DOUBLE_EQ(gen.GetLayAngle(), g_Pi);
    TypeAndLeave(d, 1001, "8");
    EXPECT_EQ(gen.GetNumSides(), 8);
    EXPECT_FALSE(EditOf(d, 1003)->isEnabled()) << "the enable rule runs on every change";
    return true;
  });
  SettingsDialog dialog(spec);
  dialog.SetGenerator(&gen);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(runner.previewShown, PreviewOf(gen, 0));
}

TEST(LayoutDispatcher, NullGeneratorAndTypesWithoutDialog) {
  UiTestApp();
  ScriptRunner runner;
  int seed = 3;
  EXPECT_EQ(UserLayoutDialog(nullptr, &seed), nullptr);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0].rfind("Bad pointer in UserLayoutDialog:", 0), 0u);

  for (int id = 1; id <= 50; ++id) {
    if (FindLayoutDialogSpec(id) != nullptr) continue;
    SCOPED_TRACE(id);
    Messages().Clear();
    auto input = CAsLayGen::MakeDefaultLayGen(id);
    ASSERT_NE(input, nullptr);
    for (const bool flag : {true, false}) {
      input->m_bRandomizeOnBuild = flag;
      std::unique_ptr<CAsLayGen> out = UserLayoutDialog(input.get(), &seed);
      ASSERT_NE(out, nullptr);
      EXPECT_EQ(out->GetLayId(), id);
      EXPECT_EQ(out->m_bRandomizeOnBuild, flag);
      EXPECT_EQ(PresetTextOf(*out), PresetTextOf(*input));
    }
    EXPECT_TRUE(Messages().Contains(std::string("I don't know how to fine tune\nthis sort of layout:\n") +
                                    input->GetLayoutName() + "\nDefault settings will be used"));
  }
  EXPECT_EQ(seed, 3);
  EXPECT_EQ(runner.runs, 0);
}

TEST(InterpDispatcher, NullGeneratorAndTypesWithoutDialog) {
  UiTestApp();
  ScriptRunner runner;
  EXPECT_EQ(UserInterpDialog(nullptr), nullptr);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0].rfind("UserInterpDialog with bad input pointer:", 0), 0u);

  for (int id = 1; id <= 43; ++id) {
    if (FindInterpDialogSpec(id) != nullptr) continue;
    SCOPED_TRACE(id);
    Messages().Clear();
    auto input = CAsIntGen::MakeDefaultInterpGen(id);
    ASSERT_NE(input, nullptr);
    input->m_bRandomizeOnBuild = true;
    std::unique_ptr<CAsIntGen> out = UserInterpDialog(input.get());
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->m_bRandomizeOnBuild);
    EXPECT_EQ(PresetTextOf(*out), PresetTextOf(*input));
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{std::string("Don't know how to fine tune\nthis interpretation :\n") +
                                       input->GetInterpName() + "\nDefault settings will be used."});
  }
  EXPECT_EQ(runner.runs, 0);
}

}  // namespace
