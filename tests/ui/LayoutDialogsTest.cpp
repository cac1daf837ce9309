// The form dialogs built so far, each through the layout dispatcher:
// BrickWall (the frame's worked example), DumbBells, Serpentine, A B Check.
#include <gtest/gtest.h>

#include <array>

#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/FormPreviewWidget.h"
#include "foundation/Random.h"
#include "generators/layouts/ABCheckLay.h"
#include "generators/layouts/BrickWallLay.h"
#include "generators/layouts/DumbBellsLay.h"
#include "generators/layouts/SerpentineLay.h"
#include "generators/layouts/StringArtLay.h"
#include "ui/DialogTestSupport.h"

namespace {

// Runs the layout dispatcher with the script; the seed goes in and out.
template <class Lay>
std::unique_ptr<Lay> RunLayout(const Lay& input, int* seed, std::function<bool(SettingsDialog&)> script) {
  ScriptRunner runner(std::move(script));
  std::unique_ptr<CAsLayGen> out = UserLayoutDialog(&input, seed);
  if (out == nullptr) return nullptr;
  return std::unique_ptr<Lay>(static_cast<Lay*>(out.release()));
}

TEST(BrickWallDlg, PairsClampWhatIsTypedAndTheFormFollowsAtOnce) {
  CBrickWallLay input;
  int seed = 10;
  auto out = RunLayout(input, &seed, [](SettingsDialog& d) {
    auto& gen = static_cast<CBrickWallLay&>(*d.Generator());
    // The preview form keeps its own copy of the generator it was built from.
    const auto previewBricks = [&d] {
      const CTeskLay* form = d.PreviewForm();
      return form != nullptr ? static_cast<const CBrickWallLay*>(form->GetAsLayGen())->GetNumHBricks() : -1;
    };
    EXPECT_EQ(previewBricks(), gen.GetNumHBricks());
    EXPECT_NE(previewBricks(), 20);
    TypeInto(d, 1003, "21");
    EXPECT_EQ(SliderOf(d, 1002)->value(), 20);
    EXPECT_EQ(gen.GetNumHBricks(), 20) << "at paint: every change transfers";
    EXPECT_EQ(previewBricks(), 20) << "and builds the preview form again";
    EXPECT_EQ(EditOf(d, 1003)->text(), "21") << "the text stays until the edit is left";
    LeaveEdit(d, 1003);
    EXPECT_EQ(EditOf(d, 1003)->text(), "20");
    TypeAndLeave(d, 1005, "1");
    EXPECT_EQ(gen.GetNumVBricks(), 2);
    TypeAndLeave(d, 1005, "");
    EXPECT_EQ(gen.GetNumVBricks(), 2) << "an empty edit is the minimum";
    TypeAndLeave(d, 1001, "0.3");
    EXPECT_EQ(gen.GetVar(), 0.25);
    EXPECT_EQ(EditOf(d, 1001)->text(), "0.2500");
    TypeInto(d, 1003, "123456789012345");
    EXPECT_EQ(EditOf(d, 1003)->text(), "123456789012") << "12 characters at most";
    TypeAndLeave(d, 1003, "7");
    ChooseItem(d, 1486, "Draw as lines");
    EXPECT_EQ(gen.GetPolyDraw(), PD_LINES);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetNumHBricks(), 7);
  EXPECT_EQ(out->GetNumVBricks(), 2);
  EXPECT_EQ(out->GetVar(), 0.25);
  EXPECT_EQ(out->GetPolyDraw(), PD_LINES);
  EXPECT_EQ(seed, 10);
}

// Every pair re-reads its slider when any slider moves: the int pairs keep
// their values, a double typed between two slider steps drops to the step
// below.
TEST(BrickWallDlg, MovingOneSliderKeepsIntPairsAndSnapsDoublesToTheirStep) {
  CBrickWallLay input;
  int seed = 1;
  auto out = RunLayout(input, &seed, [](SettingsDialog& d) {
    TypeAndLeave(d, 1005, "13");
    TypeAndLeave(d, 1001, "0.12346");
    SliderOf(d, 1002)->setValue(4);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetNumHBricks(), 4);
  EXPECT_EQ(out->GetNumVBricks(), 13);
  const double typed = static_cast<double>(0.12346f);
  const int position = static_cast<int>(typed * 10000 / 0.25);
  EXPECT_EQ(out->GetVar(), 0.25 * position / 10000);
  EXPECT_NE(out->GetVar(), typed);
}

TEST(BrickWallDlg, CancelAfterChangesLeavesGeneratorAndSeed) {
  CBrickWallLay input;
  const std::string before = PresetTextOf(input);
  int seed = 42;
  auto out = RunLayout(input, &seed, [](SettingsDialog& d) {
    TypeAndLeave(d, 1003, "3");
    qobject_cast<QPushButton*>(d.Control(1046))->click();
    return false;
  });
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(seed, 42);
  EXPECT_EQ(PresetTextOf(input), before);
}

TEST(BrickWallDlg, SampleGivesASeedInRangeAndHelpIsItsOwnPage) {
  CBrickWallLay input;
  int seed = 0;
  std::vector<std::string> help;
  auto out = RunLayout(input, &seed, [&](SettingsDialog& d) {
    // The raw draw 32767 is taken as 32766: the largest seed is 30000.
    RandomTestHooks::QueueRawDraws({32767});
    qobject_cast<QPushButton*>(d.Control(1046))->click();
    EXPECT_EQ(d.GetCurrentSeed(), 30000);
    help = PressF1(d);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(seed, 30000);
  EXPECT_EQ(help, std::vector<std::string>{"CBrickWallDlg"});
}

// A stored value the list has no text for leaves it without a selection:
// the first transfer reports it and takes the fallback, the transfers of
// the changes after it (each rebuilds the preview) report nothing more.
TEST(BrickWallDlg, AnUnlistedDrawingKindIsReportedOnceNotAtEveryChange) {
  CBrickWallLay input;
  input.SetPolyDraw(static_cast<PolyDraw>(5));
  int seed = 2;
  Messages().Clear();
  auto out = RunLayout(input, &seed, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1486)->currentIndex(), -1);
    EXPECT_EQ(static_cast<CBrickWallLay&>(*d.Generator()).GetPolyDraw(), PD_CLOSED_SHAPE);
    const std::vector<std::string> opening = Messages().Texts();
    EXPECT_TRUE(Messages().Contains("GetPolyDrawFromCb Could not get string selection"));
    for (const int bricks : {3, 4, 5}) SliderOf(d, 1002)->setValue(bricks);
    TypeAndLeave(d, 1001, "0.1");
    EXPECT_EQ(Messages().Texts(), opening);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetPolyDraw(), PD_CLOSED_SHAPE);
  EXPECT_EQ(out->GetNumHBricks(), 5);
}

TEST(DumbBellsDlg, RadioChoosesTheLatticeAndAnglesClamp) {
  for (const auto& [button, expected] : {std::pair{1103, CDumbBellsLay::kDiamond}, {1102, CDumbBellsLay::kGrid}}) {
    CDumbBellsLay input;
    input.SetGridType(button == 1103 ? CDumbBellsLay::kGrid : CDumbBellsLay::kDiamond);
    int seed = 3;
    std::vector<std::string> help;
    auto out = RunLayout(input, &seed, [&, button = button](SettingsDialog& d) {
      EXPECT_FALSE(qobject_cast<QRadioButton*>(d.Control(button))->isChecked());
      qobject_cast<QRadioButton*>(d.Control(button))->click();
      TypeAndLeave(d, 1091, "-200");
      EXPECT_EQ(EditOf(d, 1091)->text(), "-180.0000");
      help = PressF1(d);
      return true;
    });
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetGridType(), expected);
    EXPECT_EQ(out->GetLayAngle(), -180.0);
    EXPECT_EQ(help, std::vector<std::string>{"CDumbBellsDlg"});
  }
}

TEST(SerpLayDlg, OkRefusesAFormWithNothingToDraw) {
  // dot density, dot traces, line density, line traces
  const std::vector<std::array<const char*, 4>> empty = {
      {"0", "3", "0", "3"}, {"50", "0", "50", "0"}, {"0", "2", "50", "0"}};
  for (const auto& values : empty) {
    CSerpentineLay input;
    int seed = 2;
    Messages().Clear();
    bool refused = false;
    auto out = RunLayout(
        input, &seed,
        [&](SettingsDialog& d) {
          const int edits[4] = {1013, 1015, 1017, 1019};
          for (int i = 0; i < 4; ++i) TypeAndLeave(d, edits[i], values[i]);
          EXPECT_EQ(SettingsDialog::RenderPreview(d.PreviewForm(), 40, 40),
                    SettingsDialog::RenderPreview(nullptr, 40, 40))
              << "an empty preview";
          qobject_cast<QPushButton*>(d.Control(IDOK))->click();
          refused = d.isVisible();
          EXPECT_TRUE(Messages().Contains("Nothing to draw, increase densities\nand or traces"));
          // One dot trace of density 1 counts as an item but draws no dot:
          // refused in the same words.
          TypeAndLeave(d, 1013, "1");
          TypeAndLeave(d, 1015, "1");
          Messages().Clear();
          qobject_cast<QPushButton*>(d.Control(IDOK))->click();
          EXPECT_TRUE(d.isVisible());
          EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Nothing to draw, increase densities\nand or traces"});
          // Density 2 draws.
          TypeAndLeave(d, 1013, "2");
          return true;
        });
    EXPECT_TRUE(refused);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetNumItemsToDraw(), 2 + std::stoi(values[2]) * std::stoi(values[3]));
  }
}

// Traces of density 1 count as items to draw but lay out no shape. OK
// refuses them as it refuses no items at all, by the test Randomize draws
// by, whether the last value is typed and left or still being typed as OK is
// pressed; a density of 2 then draws and OK closes.
TEST(SerpLayDlg, OkRefusesItemsThatLayOutNoShape) {
  // dot density, dot traces, line density, line traces
  const std::vector<std::array<const char*, 4>> cases = {
      {"1", "3", "1", "2"}, {"1", "5", "0", "0"}, {"0", "0", "1", "4"}, {"1", "2", "80", "0"}};
  for (const bool leaveLast : {true, false}) {
    for (const auto& values : cases) {
      SCOPED_TRACE(std::string(values[0]) + " " + values[1] + " " + values[2] + " " + values[3] +
                   (leaveLast ? " left" : " typed"));
      CSerpentineLay input;
      int seed = 2;
      bool refused = false;
      std::vector<std::string> boxes;
      auto out = RunLayout(input, &seed, [&](SettingsDialog& d) {
        const int edits[4] = {1013, 1015, 1017, 1019};
        for (int i = 0; i < 3; ++i) TypeAndLeave(d, edits[i], values[i]);
        if (leaveLast) {
          TypeAndLeave(d, edits[3], values[3]);
        } else {
          TypeInto(d, edits[3], values[3]);
        }
        Messages().Clear();
        qobject_cast<QPushButton*>(d.Control(IDOK))->click();
        refused = d.isVisible();
        boxes = Messages().Texts();
        TypeAndLeave(d, values[1][0] != '0' ? 1013 : 1017, "2");
        return true;
      });
      EXPECT_TRUE(refused);
      EXPECT_EQ(boxes, std::vector<std::string>{"Nothing to draw, increase densities\nand or traces"});
      ASSERT_NE(out, nullptr);
      EXPECT_TRUE(out->DrawsSomething());
      EXPECT_GT(CTeskLay(out.get(), seed).GetNumPrims(), 0u);
    }
  }
}

// Settings that leave the preview's form without a primitive: the preview
// says in words that it is empty, and OK is refused with the reason.
TEST(FormDialogs, OkRefusesAnEmptyFormThatThePreviewCallsEmpty) {
  struct Case {
    const char* dialog;
    std::vector<std::pair<int, const char*>> typed;
  };
  const Case cases[] = {
      {"CComplexPaiselyDlg", {{1021, "0"}, {1023, "0"}, {1025, "0"}, {1027, "0"}}},
  };
  const QImage white = SettingsDialog::RenderPreview(nullptr, SettingsDialog::kPreviewSide, SettingsDialog::kPreviewSide);
  for (const Case& c : cases) {
    const DialogSpec* spec = nullptr;
    for (const DialogSpec* s : AllDialogSpecs())
      if (s->dialogClass == c.dialog) spec = s;
    ASSERT_NE(spec, nullptr) << c.dialog;
    const std::unique_ptr<CAsGenerator> input = DefaultGenerator(*spec);
    int seed = 5;
    Messages().Clear();
    bool emptyAtFirst = true;
    bool emptyAfter = false;
    bool refused = false;
    QImage shown;
    ScriptRunner runner([&](SettingsDialog& d) {
      auto* preview = dynamic_cast<FormPreviewWidget*>(d.Control(spec->previewId));
      if (preview == nullptr) return false;
      emptyAtFirst = preview->IsEmptyForm();
      for (const auto& [id, text] : c.typed) TypeAndLeave(d, id, text);
      emptyAfter = preview->IsEmptyForm();
      shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
      qobject_cast<QPushButton*>(d.Control(IDOK))->click();
      refused = d.isVisible();
      return false;
    });
    EXPECT_EQ(RunDispatcher(*spec, *input, &seed), nullptr);
    EXPECT_FALSE(emptyAtFirst) << c.dialog;
    EXPECT_TRUE(emptyAfter) << c.dialog;
    EXPECT_NE(shown, white) << c.dialog << ": the preview's words";
    EXPECT_TRUE(refused) << c.dialog;
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{SettingsDialog::kEmptyFormRefusal}) << c.dialog;
  }
}

// String Art at its defaults strings every line between two equal points:
// the picture draws them as dots, and so does the preview.
TEST(StrArtD, DefaultsShowTheDotsThePictureDraws) {
  const DialogSpec* spec = FindLayoutDialogSpec(CAsStringArtLay::kLayId);
  ASSERT_NE(spec, nullptr);
  const std::unique_ptr<CAsGenerator> input = DefaultGenerator(*spec);
  int seed = 12;
  ScriptRunner runner([](SettingsDialog&) { return false; });
  EXPECT_EQ(RunDispatcher(*spec, *input, &seed), nullptr);
  const QImage& shown = runner.previewShown;
  ASSERT_FALSE(shown.isNull());
  int marked = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) marked += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_GE(marked, 18);
}

TEST(ABCheckDlg, SampleDoesNothingHelpHasItsTopicAndAnglesKeepAFullTurn) {
  CABCheckLay input;
  input.SetADegsAngle(-10.0);
  int seed = 17;
  std::vector<std::string> help;
  auto out = RunLayout(
      input, &seed,
      [&](SettingsDialog& d) {
        const QImage before = d.Control(1310)->grab().toImage();
        qobject_cast<QPushButton*>(d.Control(1046))->click();
        EXPECT_EQ(d.GetCurrentSeed(), 17);
        EXPECT_EQ(d.Control(1310)->grab().toImage(), before);
        TypeAndLeave(d, 1010, "360");
        ChooseItem(d, 1471, "Circle");
        help = PressF1(d);
        return true;
      });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(seed, 17);
  EXPECT_EQ(out->GetBDegsAngle(), 360.0);
  EXPECT_EQ(out->GetADegsAngle(), 0.0) << "shown in 0..360, written back so";
  EXPECT_EQ(out->GetAShape(), AB_CIRCLE);
  EXPECT_EQ(help, std::vector<std::string>{"HID_AB_CHECK"});
}

}  // namespace
