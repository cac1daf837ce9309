#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/OrderChaosLay.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GLine.h"

TEST(OrderFromChaosLayout, RandomizeMakesOddCountsAndOnlyTwoSymmetries) {
  struct Case {
    std::vector<int> raws;
    unsigned draws;
    double variation;
    Symm symmetry;
  };
  const std::vector<int> counts = {kRawLow, RawForInt(0, 40, 40), RawForInt(0, 40, 0), RawForInt(0, 40, 17),
                                   kRawLow, kRawHigh};
  auto with = [&](std::initializer_list<int> tail) {
    std::vector<int> all = counts;
    all.insert(all.end(), tail);
    return all;
  };
  const Case cases[] = {
      {with({kRawCoinTrue, kRawHigh, kRawCoinFalse}), 9, 0.495, SY_BOTH},
      {with({kRawCoinFalse, kRawCoinTrue}), 8, 0.0, SY_LEFT_RIGHT},
  };
  for (const Case& c : cases) {
    CAsOrderChaosLay gen;
    RandomTestHooks::QueueRawDraws(c.raws);
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.draws);
    // 40 becomes 41, beyond the settings' range.
    EXPECT_EQ(gen.GetNumLines(), 41);
    EXPECT_EQ(gen.GetNumPoints(), 1);
    EXPECT_EQ(gen.GetNumCircles(), 17);
    EXPECT_EQ(gen.GetAvgLineSizePcent(), 1.0);
    EXPECT_EQ(gen.GetAvgCircleSizePcent(), 25.0);
    EXPECT_DOUBLE_EQ(gen.GetLayVariation(), c.variation);
    EXPECT_EQ(gen.GetSymmetry(), c.symmetry);
  }
}

// One circle, one line and one point, each followed by its mirror copies:
// circles first, then lines, then points.
TEST(OrderFromChaosLayout, EveryItemIsFollowedByItsMirrorCopies) {
  struct Case {
    int symmetry;
    unsigned perItem;
  };
  const Case cases[] = {{SY_LEFT_RIGHT, 2}, {SY_TOP_BOTTOM, 2}, {SY_BOTH, 4}, {SY_NONE, 1}, {7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symmetry);
    CAsOrderChaosLay gen;
    gen.SetNumCircles(1);
    gen.SetNumLines(1);
    gen.SetNumPoints(1);
    gen.SetLayVariation(0.0);
    gen.SetSymmetry(static_cast<Symm>(c.symmetry));
    // Circle: size, y, x. Line: length, y, x, angle (pi). Point: y, x.
    RandomTestHooks::QueueRawDraws(
        {kRawLow, kRawHigh, kRawLow, kRawLow, kRawLow, kRawHigh, kRawHigh, kRawHigh, kRawHigh});
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_EQ(out.draws, 3u + 4u + 2u);
    EXPECT_EQ(PrimKinds(out.form),
              std::string(c.perItem, 'E') + std::string(c.perItem, 'L') + std::string(c.perItem, 'P'));
    const auto* circle = static_cast<const CGEllipse*>(out.form.GetShape(0));
    EXPECT_XY(circle->GetCentre(), -0.5, 0.5);
    EXPECT_DOUBLE_EQ(circle->GetXRadius(), 0.065);
    const auto* line = static_cast<const CGLine*>(out.form.GetShape(c.perItem));
    EXPECT_XY(line->GetStart(), 0.5, -0.5);
    EXPECT_NEAR(line->GetEnd().x, 0.37, 1e-9);
    EXPECT_NEAR(line->GetEnd().y, -0.5, 1e-9);
    if (c.symmetry == SY_BOTH) {
      const double cx[4] = {-0.5, 0.5, -0.5, 0.5};
      const double cy[4] = {0.5, 0.5, -0.5, -0.5};
      for (unsigned i = 0; i < 4; ++i) {
        EXPECT_XY(static_cast<const CGEllipse*>(out.form.GetShape(i))->GetCentre(), cx[i], cy[i]);
        EXPECT_DOUBLE_EQ(static_cast<const CGEllipse*>(out.form.GetShape(i))->GetXRadius(), 0.065);
      }
      const auto* mirrored = static_cast<const CGLine*>(out.form.GetShape(4 + 3));
      EXPECT_XY(mirrored->GetStart(), -0.5, 0.5);
      EXPECT_NEAR(mirrored->GetEnd().x, -0.37, 1e-9);
    }
    if (c.symmetry == SY_TOP_BOTTOM) {
      EXPECT_XY(static_cast<const CGEllipse*>(out.form.GetShape(1))->GetCentre(), -0.5, -0.5);
    }
  }
}

TEST(OrderFromChaosLayout, ACountOfZeroSkipsItsKindWithoutDraws) {
  CAsOrderChaosLay gen;
  gen.SetNumCircles(0);
  gen.SetNumLines(0);
  gen.SetNumPoints(3);
  gen.SetSymmetry(SY_NONE);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_EQ(out.draws, 6u);
  EXPECT_EQ(PrimKinds(out.form), "PPP");
}

TEST(OrderFromChaosLayout, PresetKeysAndAbsurdValues) {
  const std::string defaults = PresetTextOf(CAsOrderChaosLay());
  EXPECT_EQ(PresetKeysOf(defaults),
            (std::vector<std::string>{"m_iNumLines", "m_iNumPoints", "m_iNumCircles", "m_AvgCircleSizePcent",
                                      "m_AvgLineSizePcent", "m_LayVariation", "m_eSymmetry"}));
  struct Case {
    const char* text;
    const char* guardedKey;
  };
  const Case cases[] = {
      {"m_iNumLines=4294967295\nm_iNumPoints=1\nm_iNumCircles=1\nm_AvgCircleSizePcent=5\nm_AvgLineSizePcent=5\n"
       "m_LayVariation=0.1\nm_eSymmetry=2\n",
       "m_iNumLines"},
      {"m_iNumLines=1\nm_iNumPoints=1\nm_iNumCircles=1\nm_AvgCircleSizePcent=0\nm_AvgLineSizePcent=5\n"
       "m_LayVariation=0.1\nm_eSymmetry=2\n",
       "m_AvgCircleSizePcent"},
      {"m_iNumLines=1\nm_iNumPoints=1\nm_iNumCircles=1\nm_AvgCircleSizePcent=5\nm_AvgLineSizePcent=5\n"
       "m_LayVariation=1\nm_eSymmetry=2\n",
       "m_LayVariation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CAsOrderChaosLay gen;
    EXPECT_NE(LoadPresetAndLog(gen, c.text).find(c.guardedKey), std::string::npos);
    Messages().Clear();
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_TRUE(Messages().Texts().empty());
  }
  // Counts up to the 41 Randomize gives and sizes up to the top of their
  // range load as they stand; more items, or larger ones, are refused, and
  // so are lines of negative length, with one note.
  CAsOrderChaosLay many;
  EXPECT_EQ(LoadPresetAndLog(many, "m_iNumLines=41\nm_iNumPoints=41\nm_iNumCircles=41\nm_AvgCircleSizePcent=25\n"
                                   "m_AvgLineSizePcent=25\nm_LayVariation=0.1\nm_eSymmetry=3\n")
                .find("Preset value"),
            std::string::npos);
  EXPECT_EQ(many.GetNumPoints(), 41);
  EXPECT_EQ(many.GetAvgLineSizePcent(), 25.0);
  CAsOrderChaosLay negative;
  const std::string negativeLog =
      LoadPresetAndLog(negative, "m_iNumLines=41\nm_iNumPoints=41\nm_iNumCircles=41\nm_AvgCircleSizePcent=25\n"
                                 "m_AvgLineSizePcent=-25\nm_LayVariation=0.1\nm_eSymmetry=3\n");
  EXPECT_EQ(negative.GetAvgLineSizePcent(), 13.0);
  EXPECT_NE(negativeLog.find("Preset value m_AvgLineSizePcent=-25 taken as 13"), std::string::npos) << negativeLog;
  EXPECT_EQ(PresetNotesIn(negativeLog), 1u) << negativeLog;
  const std::string log =
      LoadPresetAndLog(many, "m_iNumLines=42\nm_iNumPoints=99\nm_iNumCircles=400\nm_AvgCircleSizePcent=26\n"
                             "m_AvgLineSizePcent=-250\nm_LayVariation=0.1\nm_eSymmetry=3\n");
  for (const char* key :
       {"m_iNumLines", "m_iNumPoints", "m_iNumCircles", "m_AvgCircleSizePcent", "m_AvgLineSizePcent"}) {
    EXPECT_NE(log.find(std::string("Preset value ") + key), std::string::npos) << key;
  }
  EXPECT_EQ(many.GetNumLines(), 20);
  EXPECT_EQ(many.GetNumPoints(), 20);
  EXPECT_EQ(many.GetNumCircles(), 20);
  EXPECT_EQ(many.GetAvgCircleSizePcent(), 13.0);
  EXPECT_EQ(many.GetAvgLineSizePcent(), 13.0);
}

// More, or larger, circles and lines than the dialog and Randomize give cost
// the interpretations that draw along an outline its whole length.
TEST(OrderFromChaosLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  preset_work::ExpectModestWorkFromPresets(
      CAsOrderChaosLay(), {{"Flamed", {"m_AvgCircleSizePcent=2500", "m_AvgLineSizePcent=2500"}},
                           {"Floral", {"m_iNumCircles=400", "m_iNumLines=400", "m_iNumPoints=400"}},
                           {"Graphic leaved", {"m_AvgCircleSizePcent=2500"}},
                           {"Warp Print", {"m_AvgLineSizePcent=-2500"}}});
}

TEST(OrderFromChaosLayout, TheAbortFlagStopsTheLayout) {
  CAsOrderChaosLay gen;
  g_bAbort = true;
  LaidOut out;
  LayOutCounting(gen, out);
  g_bAbort = false;
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.draws, 0u);
}

TEST(OrderFromChaosLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsOrderChaosLay()); }

TEST(OrderFromChaosLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsOrderChaosLay());
  EXPECT_EQ(hash, 0x8e87a1010823e54fu) << std::hex << hash;
}
