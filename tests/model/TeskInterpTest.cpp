/*
 * Checks that an interpretation is rebuilt identically from its generator and seed, that it works
 * on its own clone of the generator, and that copies and presets preserve it. Most tests use a
 * fake generator with two parameters, whose callbacks count their calls and remember the generator
 * they were given. That makes it visible which object a dispatched call reaches. The preset test
 * uses a real generator instead, so that the saved text can be examined.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "model/FakeGenerators.h"
#include "model/TeskInterp.h"

namespace {

// The cast is valid just for interpretations built from a CFakeIntGen, and one without a generator
// must not be passed in. The reference points into the interpretation's own clone and ends with
// it.
const CFakeIntGen& FakeOf(const CTeskInterp& interp) {
  return *static_cast<const CFakeIntGen*>(interp.GetAsIntGen());
}

}  // namespace

TEST(InterpretationInstance, SameGeneratorAndSeedGiveTheSameInstanceEitherWay) {
  CFakeIntGen gen;
  for (bool randomize : {true, false}) {
    gen.m_bRandomizeOnBuild = randomize;
    RandomTestHooks::ResetDrawCount();
    CTeskInterp a(&gen, 77);
    // Two draws in both modes: parameters that are kept still use up their draws, so whatever is
    // drawn afterwards doesn't depend on the flag.
    EXPECT_EQ(RandomTestHooks::DrawCount(), 2u);
    const std::uint32_t after = RandomTestHooks::State();
    CTeskInterp b(&gen, 77);
    // The stream ends in the same state whether the parameters were drawn or kept.
    EXPECT_EQ(RandomTestHooks::State(), after);
    EXPECT_EQ(FakeOf(a).m_iA, FakeOf(b).m_iA);
    EXPECT_EQ(FakeOf(a).m_Width, FakeOf(b).m_Width);
    EXPECT_EQ(a.GetLiner(), &CFakeIntGen::Record);
    EXPECT_EQ(a.GetOutliner(), b.GetOutliner());
    EXPECT_EQ(a.GetOveraller(), nullptr);
    EXPECT_EQ(a.GetRandSeed(), 77);
    if (!randomize) {
      // With randomizing off, the values of gen arrive unchanged in the clone.
      EXPECT_EQ(FakeOf(a).m_iA, 7);
      EXPECT_EQ(FakeOf(a).m_Width, 0.5);
    }
  }
  gen.m_bRandomizeOnBuild = true;
  CTeskInterp randomized(&gen, 77);
  gen.m_bRandomizeOnBuild = false;
  CTeskInterp kept(&gen, 77);
  // The comma expression reseeds with 77, draws twice and yields the state, so the expected value
  // is the stream two draws after the seed.
  EXPECT_EQ(RandomTestHooks::State(), (SeedRandom(77), NextRandom(), NextRandom(), RandomTestHooks::State()));
  // Without this check, a build that ignored the flag could pass.
  EXPECT_NE(FakeOf(randomized).m_iA, FakeOf(kept).m_iA);
}

TEST(InterpretationInstance, NoGeneratorMeansNoCallbacksAndNoCalls) {
  CTeskInterp none(nullptr, 3);
  EXPECT_TRUE(Messages().Contains("CTeskInterp constructor,\nBad asexual pointer: (nil)"));
  EXPECT_EQ(none.GetRandSeed(), 3);
  EXPECT_EQ(none.GetIntId(), 0);
  EXPECT_EQ(none.GetName(), nullptr);
  std::string description;
  none.GetDescription(&description);
  EXPECT_EQ(description, "Sexual Intepretation");

  // Callbacks set by hand on an instance without generator are never called.
  none.SetOutlinerAndFiller(&CFakeIntGen::Record, &CFakeIntGen::Record);
  CFakeIntGen::s_Calls = 0;
  none.CallOutliner(nullptr, nullptr, nullptr, nullptr);
  none.CallFiller(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(CFakeIntGen::s_Calls, 0);

  Messages().Clear();
  CTeskInterp copy(none);
  EXPECT_TRUE(Messages().Contains("CTeskInterp::CopyMembers\nAsexual generator is bad"));
  // The callbacks set by hand aren't copied, since there is no generator to call them with; the
  // seed is.
  EXPECT_EQ(copy.GetOutliner(), nullptr);
  EXPECT_EQ(copy.GetAsIntGen(), nullptr);
  EXPECT_EQ(copy.GetRandSeed(), 3);
  CColor c;
  EXPECT_FALSE(copy.GetFixedColor(c, 0));
  EXPECT_NE(g_Logger.GetPendingErrorText().find("GFC, but no asex object in interp"), std::string::npos);
}

TEST(InterpretationInstance, DispatchPassesTheInstancesOwnGenerator) {
  CFakeIntGen gen;
  CTeskInterp interp(&gen, 1);
  // The counter is static and keeps its value between tests, so it has to be zeroed before
  // counting.
  CFakeIntGen::s_Calls = 0;
  interp.CallOutliner(nullptr, nullptr, nullptr, nullptr);
  interp.CallFiller(nullptr, nullptr, nullptr, nullptr);
  interp.CallLiner(nullptr, nullptr, nullptr, nullptr);
  interp.CallPointer(nullptr, nullptr, nullptr, nullptr);
  interp.CallEllipser(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(CFakeIntGen::s_Calls, 5);
  EXPECT_EQ(CFakeIntGen::s_LastGen, interp.GetAsIntGen());
  // The callbacks must receive the clone: gen belongs to the caller and may change or go away.
  EXPECT_NE(CFakeIntGen::s_LastGen, &gen);
  EXPECT_FALSE(interp.HasOveraller());

  // A copy has its own generator clone and the same callbacks.
  CTeskInterp copy(interp);
  EXPECT_NE(copy.GetAsIntGen(), interp.GetAsIntGen());
  EXPECT_EQ(copy.GetLiner(), interp.GetLiner());
  EXPECT_EQ(FakeOf(copy).m_iA, FakeOf(interp).m_iA);
  // Going through a reference avoids compiler warnings about self-assignment. An assignment that
  // freed its generator before cloning the source's would lose it here.
  const CTeskInterp& itself = copy;
  copy = itself;
  EXPECT_NE(copy.GetAsIntGen(), nullptr);
  std::string words;
  copy.GetKeywords(&words);
  EXPECT_EQ(words, "fake , words ");
}

TEST(InterpretationInstance, InterpretationPresetRoundTripsWithoutNamedColours) {
  TempDir dir;
  auto gen = CAsIntGen::MakeDefaultInterpGen(1);
  ASSERT_NE(gen, nullptr);
  CTeskInterp interp(gen.get(), 4242);
  const auto first = dir / "first.IPR";
  interp.SaveToPreset(first);
  const std::string text = ReadFileBytes(first);
  // The first line has 20 characters and the second 16, so 37 takes in the first letter of the
  // third line, where the parameters begin.
  EXPECT_EQ(text.substr(0, 37), "InterpName=Standard\nInterpSeed=4242\nm");
  EXPECT_EQ(text.find("iNumNamedCols"), std::string::npos);
  std::filesystem::permissions(first, std::filesystem::perms::owner_read);
  auto loaded = CreateTeskInterpFromPreset(first);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetRandSeed(), 4242);
  EXPECT_EQ(loaded->GetLiner(), interp.GetLiner());
  loaded->SaveToPreset(dir / "second.IPR");
  // Equal bytes show that each saved value reads back to the same text.
  EXPECT_EQ(ReadFileBytes(dir / "second.IPR"), text);
  EXPECT_TRUE(Messages().Texts().empty());

  CTeskInterp none(nullptr, 1);
  Messages().Clear();
  none.SaveToPreset(dir / "none.IPR");
  EXPECT_TRUE(Messages().Contains("), but null pointer"));
  // Without a generator there is nothing to save, and not even an empty file may be left behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "none.IPR"));
  WriteFileBytes(dir / "bad.IPR", "InterpName=Plaid\n");
  EXPECT_EQ(CreateTeskInterpFromPreset(dir / "bad.IPR"), nullptr);
  EXPECT_TRUE(Messages().Contains("CreateTeskInterpFromPreset error creating default"));
}
