/*
 * Checks the layout that joins two curves with straight strings, string i running from point i of
 * curve A to point i of curve B. Each curve has its own horizontal and vertical frequency and
 * radius, and Randomize sets these from one of eight recipes. The tests feed it raw draws in the
 * order it takes them and read the settings back, or lay out a form and compare its lines with the
 * formula. Laying out makes no draws, so a form follows from the settings alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/StringArtLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GLine.h"

TEST(StringArtLayout, EveryRecipeSetsItsFrequenciesThenLinesThenDrawsTheRadii) {
  struct Case {
    int recipe;
    std::vector<int> middle;  // the draws between the recipe and the radii
    double freqs[4];
    int lines;
    double radii[4];  // with every radius drawn at its upper end
  };
  // The middle list holds the one draw a recipe makes for itself, or nothing for recipes 4 and 7,
  // whose values are fixed. Recipe 0 uses that draw for two frequencies at once. Recipe 3 spreads
  // it over 20 to 30: 25886 of 32767 is 0.79, so the frequency is about 27.9.
  const Case cases[] = {
      {0, {kRawHigh}, {1, 2, 2, 1}, 36, {0.6, 0.02, 0.6, 0.02}},
      {1, {kRawLow}, {1, 1, 1, 1}, 28, {0.5, 0.2, 0.5, 0.2}},
      {2, {kRawLow}, {1, 1, 1, 1}, 10, {0.6, 0.2, 0.2, 0.6}},
      {3, {25886}, {1, 20 + 10 * 25886 / 32767.0, 1, 1}, 27, {0.6, 0.6, 0.02, 0.6}},
      {4, {}, {1, 3, 1, 3}, 36, {0.55, 0.02, 0.55, 0.02}},
      {5, {RawForInt(1, 5, 4)}, {1, 1, 1, 4}, 36, {0.55, 0.55, 0.55, 0.55}},
      {6, {kRawHigh}, {1, 1.9, 1, 1}, 36, {0.55, 0.55, 0.55, 0.55}},
      {7, {}, {1, 28, 1, 1}, 27, {0.55, 0.55, 0.02, 0.55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe);
    // One leading draw, the recipe, the recipe's own draw and four radii make 7 draws, or 6
    // without a middle draw. A radius drawn too early would take the recipe's value.
    std::vector<int> raws = {kRawHigh, RawForInt(0, 7, c.recipe)};
    raws.insert(raws.end(), c.middle.begin(), c.middle.end());
    raws.insert(raws.end(), 4, kRawHigh);
    CAsStringArtLay gen;
    RandomTestHooks::QueueRawDraws(raws);
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), raws.size());
    EXPECT_DOUBLE_EQ(gen.GetHFreqA(), c.freqs[0]);
    EXPECT_DOUBLE_EQ(gen.GetHFreqB(), c.freqs[1]);
    EXPECT_DOUBLE_EQ(gen.GetVFreqA(), c.freqs[2]);
    EXPECT_DOUBLE_EQ(gen.GetVFreqB(), c.freqs[3]);
    EXPECT_EQ(gen.GetLayNumLines(), c.lines);
    EXPECT_DOUBLE_EQ(gen.GetHRadiusA(), c.radii[0]);
    EXPECT_DOUBLE_EQ(gen.GetHRadiusB(), c.radii[1]);
    EXPECT_DOUBLE_EQ(gen.GetVRadiusA(), c.radii[2]);
    EXPECT_DOUBLE_EQ(gen.GetVRadiusB(), c.radii[3]);
  }
}

TEST(StringArtLayout, StringsJoinPointIOfCurveAToPointIOfCurveB) {
  CAsStringArtLay gen;
  gen.SetHFreqA(1.0);
  gen.SetVFreqA(1.0);
  gen.SetHFreqB(3.0);
  gen.SetVFreqB(2.0);
  gen.SetLayNumLines(8);
  gen.SetHRadiusA(0.5);
  gen.SetVRadiusA(0.4);
  gen.SetHRadiusB(0.1);
  gen.SetVRadiusB(0.2);
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  EXPECT_EQ(out.draws, 0u);
  ASSERT_EQ(out.form.GetNumPrims(), 8u);
  // For string 3 of 8, curve A stands at 135 degrees, about (-0.354, 0.283). Curve B turns three
  // times as fast in x, 405 degrees and so 0.071, and twice as fast in y, 270 degrees and so -0.2.
  for (unsigned i : {0u, 3u}) {
    const double t = i * g_TwoPi;
    const auto* line = static_cast<const CGLine*>(out.form.GetShape(i));
    EXPECT_XY(line->GetStart(), std::cos(1.0 * t / 8) * 0.5, std::sin(1.0 * t / 8) * 0.4);
    EXPECT_XY(line->GetEnd(), std::cos(3.0 * t / 8) * 0.1, std::sin(2.0 * t / 8) * 0.2);
  }

  // Recipe 1: two concentric ellipses at the same angle step, a ring of
  // strokes pointing at the centre.
  RandomTestHooks::QueueRawDraws({kRawHigh, RawForInt(0, 7, 1), kRawLow, 5000, 6000, 7000, 8000});
  gen.Randomize();
  LaidOut ring;
  LayOutCounting(gen, ring);
  ASSERT_EQ(ring.form.GetNumPrims(), 28u);
  const auto* stroke = static_cast<const CGLine*>(ring.form.GetShape(5));
  const double t = 5 * g_TwoPi / 28;
  // The radii came from arbitrary draws, so the expected ends are built from the getters. One
  // coordinate is taken from each end to cover both curves.
  EXPECT_DOUBLE_EQ(stroke->GetStart().x, std::cos(t) * gen.GetHRadiusA());
  EXPECT_DOUBLE_EQ(stroke->GetEnd().y, std::sin(t) * gen.GetVRadiusB());
}

TEST(StringArtLayout, DefaultsGiveStringsOfNoLengthAndNoLinesReadsAsTheDefault) {
  CAsStringArtLay gen;
  LaidOut out;
  LayOutCounting(gen, out);
  ASSERT_EQ(out.form.GetNumPrims(), 18u);
  for (unsigned i = 0; i < 18; ++i) {
    const auto* line = static_cast<const CGLine*>(out.form.GetShape(i));
    // Both curves start out with equal frequencies and radii, so the two ends come from the same
    // sums and can be compared exactly. The 18 strings are still added to the form although they
    // have no length.
    EXPECT_EQ(line->GetStart().x, line->GetEnd().x);
    EXPECT_EQ(line->GetStart().y, line->GetEnd().y);
  }
  std::string text = PresetTextOf(gen);
  // The 16 is the length of "m_LayNumLines=18". If the key or the default changes, find returns
  // npos and replace throws, so the test cannot go on with an unaltered preset.
  text.replace(text.find("m_LayNumLines=18"), 16, "m_LayNumLines=0");
  // No line would leave the form empty: the default, with a note.
  EXPECT_NE(LoadPresetAndLog(gen, text).find("Preset value m_LayNumLines=0 taken as 18"), std::string::npos);
  EXPECT_EQ(gen.GetLayNumLines(), 18);
  LaidOut all;
  LayOutCounting(gen, all);
  EXPECT_TRUE(all.result);
  EXPECT_EQ(all.form.GetNumPrims(), 18u);
}

TEST(StringArtLayout, SettersPresetOrderAndAbsurdValues) {
  CAsStringArtLay gen;
  gen.SetHFreqA(0.0);
  gen.SetVFreqB(31.0);
  gen.SetLayNumLines(0);
  gen.SetHRadiusB(0.8);
  gen.SetVRadiusA(0.0);
  // Setters clamp: frequencies to 0.5 to 30, radii to 0.01 to 0.7, and the count to at least 1,
  // where a preset's 0 goes to the default of 18 instead.
  EXPECT_EQ(gen.GetHFreqA(), 0.5);
  EXPECT_EQ(gen.GetVFreqB(), 30.0);
  EXPECT_EQ(gen.GetLayNumLines(), 1);
  EXPECT_EQ(gen.GetHRadiusB(), 0.7);
  EXPECT_EQ(gen.GetVRadiusA(), 0.01);
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_HFreqA", "m_HFreqB", "m_VFreqA", "m_VFreqB", "m_LayNumLines", "m_HRadiusA",
                                      "m_HRadiusB", "m_VRadiusA", "m_VRadiusB"}));

  CAsStringArtLay loaded;
  const std::string log =
      LoadPresetAndLog(loaded, "m_HFreqA=1e300\nm_HFreqB=-3\nm_VFreqA=40\nm_VFreqB=1\nm_LayNumLines=4294967295\n"
                               "m_HRadiusA=-1e300\nm_HRadiusB=2\nm_VRadiusA=0.3\nm_VRadiusB=0.3\n");
  // Values just past the dialog's ranges are refused as well as absurd ones.
  EXPECT_EQ(loaded.GetHFreqA(), 15.25);
  // A refused value becomes the default, which is the middle of the range: (0.5 + 30) / 2 = 15.25
  // for a frequency and (0.01 + 0.7) / 2 = 0.355 for a radius.
  EXPECT_EQ(loaded.GetHFreqB(), 15.25);
  EXPECT_EQ(loaded.GetVFreqA(), 15.25);
  EXPECT_EQ(loaded.GetVFreqB(), 1.0);
  EXPECT_EQ(loaded.GetLayNumLines(), 18);
  EXPECT_EQ(loaded.GetHRadiusA(), 0.355);
  EXPECT_EQ(loaded.GetHRadiusB(), 0.355);
  EXPECT_EQ(loaded.GetVRadiusA(), 0.3);
  for (const char* key : {"m_HFreqA=", "m_HFreqB=", "m_VFreqA=", "m_LayNumLines=", "m_HRadiusA=", "m_HRadiusB="}) {
    EXPECT_NE(log.find(key), std::string::npos) << key;
  }
  // The accepted values must stay out of the log, so a loader that reported every key would fail
  // here.
  for (const char* key : {"m_VFreqB=", "m_VRadiusA=", "m_VRadiusB="}) {
    EXPECT_EQ(log.find(key), std::string::npos) << key;
  }
}

// More strings, or curves wider, than the dialog gives cost the
// interpretations that draw along a line its whole length.
TEST(StringArtLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  // By default the two curves coincide and the strings have no length. That is why m_HFreqB=1 goes
  // with the 360 strings, and why the other entries widen just one of the curves.
  preset_work::ExpectModestWorkFromPresets(
      CAsStringArtLay(), {{"Flamed", {"m_HFreqB=1", "m_LayNumLines=360"}},
                          {"Floral", {"m_HRadiusA=7", "m_VRadiusA=7"}},
                          {"Warp Print", {"m_HRadiusB=7", "m_VRadiusB=7"}}});
}

TEST(StringArtLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsStringArtLay()); }

TEST(StringArtLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CAsStringArtLay());
  EXPECT_EQ(hash, 0x621a2ca12b68a549u) << std::hex << hash;
}
