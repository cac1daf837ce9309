// The dialogs with a ring of sample seeds: Packed Disks, Kites and
// Komposition. Their tables are covered by the tests over every dialog; here
// their own rules.
#include <gtest/gtest.h>

#include "foundation/Random.h"
#include "generators/layouts/DisksOfDotsLay.h"
#include "generators/layouts/KitesLay.h"
#include "generators/layouts/KompositionLay.h"
#include "ui/FormDialogTestSupport.h"

namespace {

// After k presses of "Sample" OK hands back slot k of the ring drawn when the
// dialog was made; 30 presses bring back the image's seed.
TEST(DisksOfDotsDlg, SampleStepsTheRingAndOkHandsBackTheSlotShown) {
  for (const int presses : {0, 2, 29, 30}) {
    SCOPED_TRACE(presses);
    CDisksOfDotsLay input;
    SeedRandom(77);
    std::vector<int> ring{4242};
    for (int i = 1; i < 30; ++i) ring.push_back(RandIntAlt(0, 30000));
    SeedRandom(77);
    int seed = 4242;
    auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
      for (int i = 0; i < presses; ++i) Click(d, 1046);
      EXPECT_TRUE(PreviewIsCurrent(d));
      return true;
    });
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(seed, ring[static_cast<std::size_t>(presses % 30)]);
  }
}

// Neither dots nor disks: an empty form, which OK refuses.
TEST(DisksOfDotsDlg, NothingVisibleIsRefusedAndValuesClamp) {
  CDisksOfDotsLay input;
  input.SetLayHasDots(true);
  input.SetLayHasDisks(true);
  int seed = 1;
  std::vector<std::string> help;
  auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
    Click(d, 1032);
    Click(d, 1033);
    TypeAndLeave(d, 1020, "0");
    TypeAndLeave(d, 1019, "60");
    EXPECT_EQ(TextOf(d, 1019), "50");
    TypeAndLeave(d, 1001, "0.005");
    EXPECT_EQ(TextOf(d, 1001), "0.0100");
    EXPECT_TRUE(PreviewIsCurrent(d));
    help = PressF1(d);
    Click(d, IDOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(Messages().Contains(SettingsDialog::kEmptyFormRefusal));
    Click(d, 1032);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->GetLayHasDots());
  EXPECT_FALSE(out->GetLayHasDisks());
  EXPECT_EQ(out->GetNumLayDisks(), 50);
  EXPECT_EQ(out->GetLayDiskRadii(), 0.01);
  EXPECT_EQ(help, std::vector<std::string>{"CDisksOfDotsDlg"});
}

// The kite shape is written when one is picked; a stored shape the list does
// not know selects nothing and is kept.
TEST(KitesDlg, KiteShapeIsWrittenOnlyWhenPicked) {
  CKitesLay input;
  input.SetKiteHead(KH_DOT);
  int seed = 2;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1483)->currentText(), "Dot");
    ChooseItem(d, 1483, "None");
    EXPECT_EQ(FormOf<CKitesLay>(d).GetKiteHead(), KH_NONE);
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetKiteHead(), KH_NONE);

  input.SetKiteHead(static_cast<KiteHead>(9));
  Messages().Clear();
  out = RunForm(input, &seed, [](SettingsDialog& d) {
    EXPECT_EQ(ComboOf(d, 1483)->currentIndex(), -1);
    TypeAndLeave(d, 1005, "3");
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetKiteHead(), 9);
  EXPECT_EQ(out->GetNumKites(), 3);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(KompositionDlg, OkNeedsATriangleOrALine) {
  for (const auto& [triangles, lines] : {std::pair{"1", "0"}, {"0", "1"}}) {
    CKompositionLay input;
    int seed = 3;
    Messages().Clear();
    bool refused = false;
    auto out = RunForm(input, &seed, [&, triangles = triangles, lines = lines](SettingsDialog& d) {
      TypeAndLeave(d, 1009, "0");
      TypeAndLeave(d, 1011, "0");
      Click(d, IDOK);
      refused = d.isVisible();
      EXPECT_TRUE(Messages().Contains("Please choose at least 1 triangle or 1 line"));
      TypeAndLeave(d, 1009, triangles);
      TypeAndLeave(d, 1011, lines);
      return true;
    });
    EXPECT_TRUE(refused);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetNumTriangles() + out->GetNumLines(), 1);
  }
}

}  // namespace
