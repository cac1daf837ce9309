/*
 * Checks the layout that sets stick figures on a lattice, each made of an optional head, five
 * lines and an optional skirt. Scripted draws fix the tilt, limbs, skirt and size of a figure, so
 * its coordinates can be worked out by hand and its draws counted. Every figure uses the same
 * eight draws whether or not its head and skirt appear, which keeps the figures after it
 * unchanged. The lattice type has a rule of its own: anything but kGrid, even 0 or an unknown
 * number, gives the diamond lattice, while the setter refuses such values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Constants.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/StickPeopleLay.h"
#include "model/FormHash.h"
#include "render/GLine.h"
#include "render/Shape.h"

namespace {

// One upright figure of size 0.5 on the centre, no variation at all.
CStickPeopleLay OneFigure(double headSize, double girlsPcent, int gridType = CStickPeopleLay::kGrid) {
  CStickPeopleLay gen;
  // The setter refuses 0 and posts a message, so type 0 is reached by leaving a new generator as
  // it is.
  if (gridType != 0) gen.SetGridType(gridType);
  gen.SetNumXPeople(1);
  gen.SetNumYPeople(1);
  gen.SetPosVar(0.0);
  gen.SetSizeVar(0.0);
  gen.SetAngleVar(0.0);
  gen.SetSize(0.5);
  gen.SetDegsAngle(0.0);
  gen.SetVivacity(0.0);
  gen.SetGirlsVsBoysPcent(girlsPcent);
  gen.SetHeadSize(headSize);
  return gen;
}


}  // namespace

TEST(StickPeopleLayout, RandomizeDrawsASquareLatticeInOrder) {
  CStickPeopleLay gen;
  // High and low draws mostly alternate, so that two neighbouring settings read in the wrong order
  // would show. One draw of 5 sets both sides of the lattice, and of the eleven draws one shows in
  // no setting.
  RandomTestHooks::QueueRawDraws({kRawHigh, RawForInt(2, 5, 5), kRawHigh, kRawLow, kRawHigh, kRawLow, kRawHigh,
                                  kRawLow, kRawHigh, kRawLow, kRawCoinTrue});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 11u);
  EXPECT_EQ(gen.GetNumXPeople(), 5);
  EXPECT_EQ(gen.GetNumYPeople(), 5);
  EXPECT_EQ(gen.GetPosVar(), 1.0 / 3);
  EXPECT_EQ(gen.GetSizeVar(), 0.0);
  EXPECT_EQ(gen.GetAngleVar(), 1.0 / 3);
  EXPECT_EQ(gen.GetSize(), 0.1);
  EXPECT_EQ(gen.GetDegsAngle(), 30.0);
  EXPECT_EQ(gen.GetVivacity(), 0.0);
  EXPECT_EQ(gen.GetGirlsVsBoysPcent(), 100.0);
  // The head size runs from 0.33 / 4 for the lowest draw to 0.33 / 1.5 for the highest, which the
  // second script reaches.
  EXPECT_EQ(gen.GetHeadSize(), 0.33 / 4);
  EXPECT_EQ(gen.GetGridType(), CStickPeopleLay::kGrid);

  // A false coin gives type 0, which lays out the diamond lattice.
  RandomTestHooks::QueueRawDraws({kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawHigh, kRawLow, kRawLow, kRawLow,
                                  kRawHigh, kRawCoinFalse});
  gen.Randomize();
  EXPECT_EQ(gen.GetNumXPeople(), 2);
  EXPECT_EQ(gen.GetSize(), 0.25);
  EXPECT_DOUBLE_EQ(gen.GetHeadSize(), 0.33 / 1.5);
  EXPECT_EQ(gen.GetGridType(), 0);
  // Two by two on the diamond lattice is 2 * 2 * 2 = 8 figures. The share of girls was drawn low,
  // so no skirts vary the count and the total is a multiple of 8.
  EXPECT_EQ(LayOutAlone(gen)->GetNumPrims() % 8u, 0u);
}

// The figure is built in a frame with the hip at the origin, the top at 0.5 and the feet at -0.45,
// and then scaled by the size, 0.5. Every expected number below is a frame coordinate halved.
TEST(StickPeopleLayout, AFigureIsDrawnInItsFrameThenScaledTurnedAndMoved) {
  CStickPeopleLay gen = OneFigure(0.1, 100.0);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  // The lattice's three draws, then the tilt, five limbs, the skirt test and
  // the size.
  EXPECT_EQ(out.draws, 3u + 8u);
  // Later checks go by index: 0 is the head, 1 the body, 2 and 3 the arms, 4 and 5 the legs, and 6
  // the skirt, which is last because it may be absent.
  EXPECT_EQ(PrimKinds(out.form), "SLLLLLS");
  const auto& head = *static_cast<const CShape*>(out.form.GetShape(0));
  EXPECT_EQ(head.GetNumPoints(), 100u);
  EXPECT_NEAR(head.GetPointAtIndex(0).x, 0.025, 1e-12);  // radius 0.05 x 0.5, start angle 0
  // The head size is a diameter. In the frame the head's centre is at 0.5 - 0.05 = 0.45, which
  // becomes 0.225, and its lower edge at 0.4 becomes 0.2, where the body starts.
  EXPECT_NEAR(head.GetPointAtIndex(0).y, 0.225, 1e-12);
  // Body, arms and legs, half size, the hip on the lattice point (0, 0).
  const double lines[5][4] = {{0.0, 0.2, 0.0, 0.0},
                              {0.0, 0.1, -0.125, 0.2},
                              {0.0, 0.1, 0.125, 0.2},
                              {0.0, 0.0, -0.1, -0.225},
                              {0.0, 0.0, 0.1, -0.225}};
  for (unsigned i = 0; i < 5; ++i) {
    const CGLine& line = LineAt(out.form, 1 + i);
    EXPECT_NEAR(line.GetStart().x, lines[i][0], 1e-12) << i;
    EXPECT_NEAR(line.GetStart().y, lines[i][1], 1e-12) << i;
    EXPECT_NEAR(line.GetEnd().x, lines[i][2], 1e-12) << i;
    EXPECT_NEAR(line.GetEnd().y, lines[i][3], 1e-12) << i;
  }
  const auto& skirt = *static_cast<const CShape*>(out.form.GetShape(6));
  ASSERT_EQ(skirt.GetNumPoints(), 3u);
  // The hem is narrower than the stance: the feet are 0.2 to the side in the frame and the hem
  // corners 0.2 / 1.5, about 0.133. Both end at the same height, -0.45.
  EXPECT_NEAR(skirt.GetPointAtIndex(0).x, -0.2 / 1.5 * 0.5, 1e-12);
  EXPECT_NEAR(skirt.GetPointAtIndex(1).y, -0.45 / 2 * 0.5, 1e-12);
  EXPECT_EQ(skirt.GetPointAtIndex(2), CVec(0.0, 0.0, 0.0));

  // The lowest tilt of a full variation turns the figure a quarter turn
  // clockwise about its hip; the skirt test drawing 100 adds no skirt even
  // at 100 percent.
  gen.SetAngleVar(1.0);
  // Three draws for the lattice, one for the tilt, five for the limbs and a high one for the
  // skirt. The size draw comes last and isn't scripted, since its variation is 0.
  RandomTestHooks::QueueRawDraws(
      {kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawHigh});
  LaidOut turned;
  LayOutCounting(gen, turned);
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(PrimKinds(turned.form), "SLLLLL");
  // The top of the body moves from (0, 0.2) to (0.2, 0) while the hip stays on the lattice point.
  EXPECT_NEAR(LineAt(turned.form, 1).GetStart().x, 0.2, 1e-12);
  EXPECT_NEAR(LineAt(turned.form, 1).GetStart().y, 0.0, 1e-12);
}

TEST(StickPeopleLayout, HeadlessAndSkirtlessFiguresStillMakeEveryDraw) {
  // No head: the body reaches the top of the frame.
  CStickPeopleLay gen = OneFigure(0.0, 0.0);
  gen.SetNumXPeople(2);
  LaidOut out;
  LayOutCounting(gen, out);
  // Two figures of five lines each, with no S for a head or a skirt.
  EXPECT_EQ(PrimKinds(out.form), "LLLLLLLLLL");
  // The lattice takes 2 + 2 * 2 = 6 draws for two points, and each figure its full eight, so 22 in
  // all. The skirt test is drawn even at 0 percent.
  EXPECT_EQ(out.draws, (2u + 2u * 2u) + 2u * 8u);
  // Without a head the body takes the whole upper frame, 0.5 * 0.5 = 0.25, against 0.2 for the
  // figure with a head above.
  EXPECT_NEAR(LineAt(out.form, 0).GetStart().y - LineAt(out.form, 0).GetEnd().y, 0.25, 1e-12);
  // Without vivacity every figure has the same limbs.
  for (unsigned i = 1; i < 5; ++i) {
    const CVec a = LineAt(out.form, i).GetEnd() - LineAt(out.form, i).GetStart();
    const CVec b = LineAt(out.form, 5 + i).GetEnd() - LineAt(out.form, 5 + i).GetStart();
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
  }
  // Type 0 and 2 both lay out the diamond lattice: twice the figures.
  for (int type : {0, 2}) {
    CStickPeopleLay diamond = OneFigure(0.0, 0.0, type);
    diamond.SetNumXPeople(2);
    // Two by one gives 2 * 2 = 4 figures on the diamond lattice, each of five lines.
    EXPECT_EQ(LayOutAlone(diamond)->GetNumPrims(), 4u * 5u) << type;
  }
}

TEST(StickPeopleLayout, DefaultsSettersKeywordsAndPresetKeys) {
  CStickPeopleLay gen;
  EXPECT_EQ(gen.GetNumXPeople(), 5);
  EXPECT_EQ(gen.GetNumYPeople(), 5);
  EXPECT_EQ(gen.GetPosVar(), 0.3333333333333333);
  EXPECT_EQ(gen.GetSizeVar(), 0.3333333333333333);
  EXPECT_EQ(gen.GetAngleVar(), 0.5);
  EXPECT_EQ(gen.GetSize(), 0.255);
  EXPECT_EQ(gen.GetDegsAngle(), 0.0);
  EXPECT_EQ(gen.GetVivacity(), 0.5);
  EXPECT_EQ(gen.GetGirlsVsBoysPcent(), 50.0);
  EXPECT_EQ(gen.GetHeadSize(), 0.165);
  EXPECT_EQ(gen.GetGridType(), 0);
  // The setter refuses 0 although a new generator starts with it.
  gen.SetGridType(0);
  // The type was 0 before the call as well, so it is the message that shows the value was refused.
  EXPECT_EQ(gen.GetGridType(), 0);
  EXPECT_TRUE(Messages().Contains("CStickPeopleLay:SetGridType (0)"));
  gen.SetGridType(2);
  // A refused type leaves the last good one in place; it is not moved to the nearest valid type as
  // the numeric settings are.
  gen.SetGridType(3);
  EXPECT_EQ(gen.GetGridType(), 2);
  gen.SetNumXPeople(0);
  gen.SetNumYPeople(11);
  gen.SetPosVar(-0.1);
  gen.SetSizeVar(1.1);
  gen.SetAngleVar(5.0);
  gen.SetSize(0.0);
  // An angle past the limit is cut to 180, not wrapped round to -90.
  gen.SetDegsAngle(270.0);
  gen.SetVivacity(-1.0);
  gen.SetGirlsVsBoysPcent(200.0);
  gen.SetHeadSize(0.5);
  EXPECT_EQ(gen.GetNumXPeople(), 1);
  EXPECT_EQ(gen.GetNumYPeople(), 10);
  EXPECT_EQ(gen.GetPosVar(), 0.0);
  EXPECT_EQ(gen.GetSizeVar(), 1.0);
  EXPECT_EQ(gen.GetAngleVar(), 1.0);
  EXPECT_EQ(gen.GetSize(), 0.01);
  EXPECT_EQ(gen.GetDegsAngle(), 180.0);
  EXPECT_EQ(gen.GetVivacity(), 0.0);
  EXPECT_EQ(gen.GetGirlsVsBoysPcent(), 100.0);
  EXPECT_EQ(gen.GetHeadSize(), 0.33);
  // Filled beforehand so that the empty result shows the string is overwritten, not left alone or
  // appended to.
  std::string words = "untouched";
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "");
  // Pins the order in which the keys are written. The two lattice sides stand apart, between the
  // variations.
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_PosVar", "m_iNumXPeople", "m_SizeVar", "m_iNumYPeople", "m_AngleVar",
                                      "m_Size", "m_DegsAngle", "m_Vivacity", "m_GirlsVsBoysPcent", "m_HeadSize",
                                      "m_eGridType"}));
}

// As with the flowers, a number outside the range gives way to the default, not to the nearest
// limit: 20 rows load as 5, where the setter would give 10.
TEST(StickPeopleLayout, AbsurdPresetValuesAreRefused) {
  CStickPeopleLay gen;
  const std::string log = LoadPresetAndLog(
      gen,
      "m_PosVar=1e300\nm_iNumXPeople=4294967295\nm_SizeVar=-0.5\nm_iNumYPeople=20\nm_AngleVar=2\n"
      "m_Size=-1e300\nm_DegsAngle=720\nm_Vivacity=1.5\nm_GirlsVsBoysPcent=1e300\nm_HeadSize=0.6\n"
      "m_eGridType=7\n");
  EXPECT_EQ(gen.GetPosVar(), 1.0 / 3);
  EXPECT_EQ(gen.GetNumXPeople(), 5);
  EXPECT_EQ(gen.GetSizeVar(), 1.0 / 3);
  EXPECT_EQ(gen.GetSize(), 0.255);
  EXPECT_EQ(gen.GetVivacity(), 0.5);
  EXPECT_EQ(gen.GetGirlsVsBoysPcent(), 50.0);
  EXPECT_EQ(gen.GetNumYPeople(), 5);
  EXPECT_EQ(gen.GetHeadSize(), 0.165);
  // An angle and its variation beyond the settings are refused too.
  EXPECT_EQ(gen.GetAngleVar(), 0.5);
  EXPECT_EQ(gen.GetDegsAngle(), 0.0);
  // The two longer entries also pin the wording, which names the refused value and the one used in
  // its place.
  for (const char* key : {"m_PosVar", "m_iNumXPeople", "m_SizeVar", "m_iNumYPeople", "m_AngleVar=2 taken as 0.5",
                          "m_Size=", "m_DegsAngle=720 taken as 0", "m_Vivacity", "m_GirlsVsBoysPcent", "m_HeadSize"}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  // Loading stores the type without the setter's check, so the layout itself has to cope with any
  // number.
  EXPECT_EQ(gen.GetGridType(), 7);
  Messages().Clear();
  // An unknown lattice type lays out the diamond lattice: 50 figures.
  const std::string kinds = PrimKinds(*LayOutAlone(gen));
  // The default 5 by 5 doubles to 50 figures. Only lines are counted, because at 50 percent the
  // number of skirts depends on the draws.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 'L'), 5 * 50);
  EXPECT_TRUE(Messages().Texts().empty());
}

// Figures larger, or more, than the dialog gives cost the interpretations
// that draw along a line its whole length.
TEST(StickPeopleLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  // Each entry names an interpretation and the preset lines to load for it. Taken as given, 100 by
  // 100 would mean 20,000 figures on the default diamond lattice, each of at least five lines.
  preset_work::ExpectModestWorkFromPresets(
      CStickPeopleLay(), {{"Flamed", {"m_Size=5", "m_HeadSize=3.3"}},
                          {"String Art", {"m_iNumXPeople=100", "m_iNumYPeople=100"}},
                          {"Warp Print", {"m_Size=50"}}});
}

// Randomize must stay within what the loader accepts, or a saved figure setting would return as
// its default.
TEST(StickPeopleLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CStickPeopleLay()); }

// Guards whole forms, including the varied limbs and mixed skirts that the cases above hold still.
// A deliberate change to the drawing needs a new value here, which a failure prints in hex.
TEST(StickPeopleLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CStickPeopleLay());
  EXPECT_EQ(hash, 0xef9f7881dcd54293u) << std::hex << hash;
}
