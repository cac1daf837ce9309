/*
 * Feeds queued raw random draws to the star layout's generator and compares the settings, the
 * lines and the number of draws that come out. The order of draws is pinned along with the
 * geometry, because a draw more or less would shift the values that follow it. Settings arrive by
 * Randomize, by the setters or from preset text; setters clamp to the range, while a refused
 * preset value becomes the default.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/TavoStarsLay.h"
#include "render/GLine.h"

namespace {


}  // namespace

TEST(TavoStarsLayout, RandomizeDrawsInOrderWithASquareGrid) {
  CAsTavoStarsLay gen;
  // The one draw of 6 from the range 3 to 6 sets both star counts, so no further draw is made for
  // the rows and the total stays at five.
  RandomTestHooks::QueueRawDraws({kRawLow, RawForInt(3, 6, 6), RawForInt(3, 7, 3), kRawHigh, kRawHigh});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 5u);
  EXPECT_EQ(gen.GetHStars(), 6);
  EXPECT_EQ(gen.GetVStars(), 6);
  EXPECT_EQ(gen.GetNumArms(), 3);
  EXPECT_EQ(gen.GetLayWobble(), 0.5);
  EXPECT_EQ(gen.GetArmLenPcent(), 13.0);
}

TEST(TavoStarsLayout, EachStarDrawsItsWobbleThenItsStartAngle) {
  CAsTavoStarsLay gen;
  LoadPresetAndLog(gen, "m_iHStars=1\nm_iVStars=1\nm_iNumArms=2\nm_LayWobble=0.5\nm_ArmLenPcent=10\n");
  // Half the diagonal of the one tile, halved again: sqrt(2) / 4.
  const double w = std::sqrt(2.0) / 4;
  // Three draws move the star's centre and the fourth sets its start angle. The high first draw
  // moves x by +w, the low second moves y by -w, so with w about 0.354 the centre lies at (0.354,
  // -0.354).
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, kRawHigh, kRawHigh});
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 4u);
  ASSERT_EQ(out.form.GetNumPrims(), 2u);
  // Start angle pi: the first arm points left, the second right.
  EXPECT_XY(LineAt(out.form, 0).GetStart(), w, -w);
  // The program's pi is a little short of pi, so the arms are not quite level.
  EXPECT_NEAR(LineAt(out.form, 0).GetEnd().x, w - 0.1, 1e-12);
  EXPECT_NEAR(LineAt(out.form, 0).GetEnd().y, -w, 1e-11);
  EXPECT_EQ(LineAt(out.form, 1).GetStart(), LineAt(out.form, 0).GetStart());
  EXPECT_NEAR(LineAt(out.form, 1).GetEnd().x, w + 0.1, 1e-12);
  EXPECT_NEAR(LineAt(out.form, 1).GetEnd().y, -w, 1e-11);
}

TEST(TavoStarsLayout, TilesColumnByColumnAndOneArmStrokes) {
  CAsTavoStarsLay gen;
  gen.SetHStars(2);
  gen.SetVStars(2);
  gen.SetNumArms(1);
  gen.SetLayWobble(0.0);
  LaidOut out;
  LayOutCounting(gen, out);
  // A wobble of 0 moves nothing but still uses its three draws; with the angle that makes four per
  // star.
  EXPECT_EQ(out.draws, 4u * 4u);
  ASSERT_EQ(out.form.GetNumPrims(), 4u);
  const double centres[4][2] = {{-0.25, -0.25}, {-0.25, 0.25}, {0.25, -0.25}, {0.25, 0.25}};
  for (unsigned i = 0; i < 4; ++i) {
    EXPECT_XY(LineAt(out.form, i).GetStart(), centres[i][0], centres[i][1]);
    const CVec arm = LineAt(out.form, i).GetEnd() - LineAt(out.form, i).GetStart();
    // The arm length is a percentage of the unit square, not of the tile: tiles here are 0.5 wide,
    // yet the default 13 gives 0.13.
    EXPECT_NEAR(arm.Length2D(), 0.13, 1e-12);
    // Start angles lie in [0, pi]: arms point up or sideways.
    EXPECT_GE(arm.y, -1e-12);
  }

  // No arms would leave the form empty: a preset's 0 reads as the default.
  CAsTavoStarsLay none;
  EXPECT_NE(LoadPresetAndLog(none, "m_iHStars=3\nm_iVStars=2\nm_iNumArms=0\nm_LayWobble=0.5\nm_ArmLenPcent=10\n")
                .find("Preset value m_iNumArms=0 taken as"),
            std::string::npos);
  LaidOut some;
  LayOutCounting(none, some);
  EXPECT_TRUE(some.result);
  EXPECT_EQ(some.form.GetNumPrims(), 6u * static_cast<unsigned>(none.GetNumArms()));
}

TEST(TavoStarsLayout, DefaultsSettersKeywordsAndPresetGuards) {
  CAsTavoStarsLay gen;
  EXPECT_EQ(gen.GetHStars(), 5);
  EXPECT_EQ(gen.GetVStars(), 5);
  EXPECT_EQ(gen.GetNumArms(), 6);
  EXPECT_EQ(gen.GetLayWobble(), 0.5);
  EXPECT_EQ(gen.GetArmLenPcent(), 13.0);
  gen.SetHStars(0);
  gen.SetVStars(11);
  gen.SetNumArms(13);
  gen.SetLayWobble(-1);
  gen.SetArmLenPcent(30);
  EXPECT_EQ(gen.GetHStars(), 1);
  EXPECT_EQ(gen.GetVStars(), 10);
  EXPECT_EQ(gen.GetNumArms(), 12);
  EXPECT_EQ(gen.GetLayWobble(), 0.0);
  EXPECT_EQ(gen.GetArmLenPcent(), 25.0);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "stars , Tavo' , Tavo , stellar , christmas");
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_iHStars", "m_iVStars", "m_iNumArms", "m_LayWobble", "m_ArmLenPcent"}));

  CAsTavoStarsLay loaded;
  // Unlike the setters, loading does not clamp: m_iHStars=0 gives the default 5, where
  // SetHStars(0) gave 1.
  const std::string log = LoadPresetAndLog(
      loaded, "m_iHStars=0\nm_iVStars=4294967295\nm_iNumArms=100000\nm_LayWobble=1e300\nm_ArmLenPcent=40\n");
  EXPECT_EQ(loaded.GetHStars(), 5);
  EXPECT_EQ(loaded.GetVStars(), 5);
  EXPECT_EQ(loaded.GetNumArms(), 6);
  EXPECT_EQ(loaded.GetLayWobble(), 0.5);
  EXPECT_EQ(loaded.GetArmLenPcent(), 13.0);
  for (const char* key : {"m_iHStars", "m_iVStars", "m_iNumArms", "m_LayWobble", "m_ArmLenPcent"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
}

TEST(TavoStarsLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsTavoStarsLay()); }

TEST(TavoStarsLayout, PinnedFormsForFixedSeeds) {
  // A change in the order of draws or in the arithmetic shows up here even where the tests above
  // still pass.
  const std::uint64_t hash = PinnedFormsHash(CAsTavoStarsLay());
  EXPECT_EQ(hash, 0xc16c930c7131d56eu) << std::hex << hash;
}
