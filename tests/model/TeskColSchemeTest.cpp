/*
 * Checks that a colour scheme follows entirely from its generator and seed, and that copies,
 * tickled variants and presets keep or change just the parts they should. Building a scheme
 * restarts the random stream from the seed, so the tests compare both the colours and the state in
 * which the stream is left. For presets, a scheme is saved, loaded and saved again, and the two
 * files must match byte for byte. Schemes without a generator are covered as well, since they can
 * exist but can't be cloned.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "model/ColSchemeGens.h"
#include "model/TeskColScheme.h"

TEST(SchemeInstance, SameGeneratorAndSeedGiveTheSameColoursEitherWay) {
  for (int id : {1, 2, 4}) {
    auto gen = CAsSchGen::MakeDefaultColGen(id);
    ASSERT_NE(gen, nullptr);
    for (bool randomize : {true, false}) {
      gen->m_bRandomizeOnBuild = randomize;
      CTeskColScheme a(gen.get(), 1234);
      const std::uint32_t after = RandomTestHooks::State();
      CTeskColScheme b(gen.get(), 1234);
      // The second scheme starts from whatever state the first one left, so equal end states show
      // that the constructor reseeds.
      EXPECT_EQ(RandomTestHooks::State(), after);
      EXPECT_EQ(a.GetNumColors(), 100u);
      EXPECT_EQ(a.GetColors(), b.GetColors()) << id;
    }
  }
  // Pinned schemes: the draws of Randomize and MakeColors are one sequence.
  struct Pin {
    int id;
    std::uint64_t hash;
  };
  // A fixed hash catches a changed order of draws, which the comparison of two fresh schemes above
  // would miss.
  for (const Pin& pin : {Pin{4, 0xdc5f383b71e0ecf9u}, Pin{1, 0x0fa6090248668877u}, Pin{2, 0x36fc8b27b9c002d0u}}) {
    auto pinnedGen = CAsSchGen::MakeDefaultColGen(pin.id);
    CTeskColScheme pinned(pinnedGen.get(), 42);
    std::string bytes;
    for (const CColor& c : pinned.GetColors()) {
      // Three bytes per colour in the order red, green, blue; the hash depends on this order.
      bytes += static_cast<char>(c.GetRed());
      bytes += static_cast<char>(c.GetGreen());
      bytes += static_cast<char>(c.GetBlue());
    }
    EXPECT_EQ(Fnv1a64(bytes), pin.hash) << pin.id << " " << std::hex << Fnv1a64(bytes);
  }
}

TEST(SchemeInstance, ColourAccessAndDescriptions) {
  CRandColsGen gen;
  CTeskColScheme scheme(&gen, 9);
  // Valid indices run from 0 to 99. Index 100 gives black and an error in the logger's pending
  // text.
  EXPECT_EQ(scheme.GetColorAt(99), scheme.GetColors()[99]);
  EXPECT_EQ(scheme.GetColorAt(100), g_ColorBlack);
  EXPECT_NE(g_Logger.GetPendingErrorText().find("GetColorAt:Color sequence index out of range: 100"),
            std::string::npos);
  std::string text;
  scheme.GetDescription(&text);
  EXPECT_EQ(text, "Random colors");
  EXPECT_EQ(scheme.GetSchId(), 1);

  CTeskColScheme none(nullptr, 9);
  EXPECT_EQ(none.GetNumColors(), 0u);
  none.GetDescription(&text);
  EXPECT_EQ(text, "Non Asexual Colors");
  EXPECT_EQ(none.GetColorVar(), 0.0);
  // Cleared so that the next check can match just what the copy logs.
  Messages().Clear();
  CTeskColScheme copy(none);
  EXPECT_TRUE(Messages().Contains("Scheme copy members with NULL generator\n"));
  EXPECT_EQ(copy.CloneAndTickle(5), nullptr);
  EXPECT_TRUE(Messages().Contains("Pointer problem in CloneAndTickle color scheme"));
}

TEST(SchemeInstance, ShuffleKeepsColourZeroAndDrawsOncePerOtherColour) {
  CRandColsGen gen;
  CTeskColScheme scheme(&gen, 3);
  const auto before = scheme.GetColors();
  // Reset after construction, because building the scheme draws too. 100 colours less the fixed
  // first one leave 99 draws.
  RandomTestHooks::ResetDrawCount();
  scheme.ShuffleColors();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 99u);
  EXPECT_EQ(scheme.GetColorAt(0), before[0]);
  EXPECT_NE(scheme.GetColors(), before);
}

TEST(SchemeInstance, TicklingKeepsParametersOfAllButRandomColours) {
  CRandColsGen rand;
  CTeskColScheme randScheme(&rand, 3);
  // Random colours ignore the new seed: the clone keeps 3 and its colours.
  auto same = randScheme.CloneAndTickle(99);
  EXPECT_EQ(same->GetColors(), randScheme.GetColors());
  EXPECT_EQ(same->GetRandSeed(), 3);

  CComplSch compl_;
  CTeskColScheme scheme(&compl_, 3);
  auto tickled = scheme.CloneAndTickle(99);
  // This scheme does take the new seed, which changes the colours while the parameters compared
  // below stay.
  EXPECT_EQ(tickled->GetRandSeed(), 99);
  EXPECT_NE(tickled->GetColors(), scheme.GetColors());
  // The cast holds because both schemes descend from a CComplSch generator.
  const auto* a = static_cast<const CComplSch*>(scheme.GetAsSchGen());
  const auto* b = static_cast<const CComplSch*>(tickled->GetAsSchGen());
  EXPECT_EQ(a->GetNumBaseCols(), b->GetNumBaseCols());
  EXPECT_EQ(a->GetBaseHue(), b->GetBaseHue());
  EXPECT_EQ(a->GetColorVar(), b->GetColorVar());
}

TEST(SchemeInstance, PresetRoundTripIsByteIdenticalAndRebuildsTheColours) {
  TempDir dir;
  for (int id : {1, 2, 4}) {
    auto gen = CAsSchGen::MakeDefaultColGen(id);
    CTeskColScheme scheme(gen.get(), 20 + id);
    const auto first = dir / "first.CPR";
    const auto second = dir / "second.CPR";
    scheme.SaveToPreset(first);
    // A read-only preset loads.
    std::filesystem::permissions(first, std::filesystem::perms::owner_read);
    auto loaded = CreateTeskSchemeFromPreset(first);
    ASSERT_NE(loaded, nullptr) << id;
    loaded->SaveToPreset(second);
    EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second)) << id;
    EXPECT_EQ(loaded->GetColors(), scheme.GetColors()) << id;
    // Compared with a tolerance because the value has passed through text.
    EXPECT_NEAR(loaded->GetColorVar(), scheme.GetColorVar(), 1e-12);
    // The file is read-only by now, so the next round couldn't write to the same name unless it is
    // removed.
    std::filesystem::remove(first);
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(SchemeInstance, PresetVariationIsClampedAndUnknownSchemesRefused) {
  TempDir dir;
  WriteFileBytes(dir / "var.CPR", "SchemeName=Random colors\nSchemeSeed=5\nm_ColorVar=3.0\n");
  auto loaded = CreateTeskSchemeFromPreset(dir / "var.CPR");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetColorVar(), 1.0);

  WriteFileBytes(dir / "bad.CPR", "SchemeName=Plaid\nSchemeSeed=5\n");
  EXPECT_EQ(CreateTeskSchemeFromPreset(dir / "bad.CPR"), nullptr);
  EXPECT_TRUE(Messages().Contains("CreateTeskSchemeFromPreset error creating default scheme"));
  Messages().Clear();
  // A missing file gives null without a message, unlike an unknown scheme name or a folder.
  EXPECT_EQ(CreateTeskSchemeFromPreset(dir / "missing.CPR"), nullptr);
  EXPECT_TRUE(Messages().Texts().empty());
  std::filesystem::create_directory(dir / "folder.CPR");
  EXPECT_EQ(CreateTeskSchemeFromPreset(dir / "folder.CPR"), nullptr);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Cannot read preset file " + (dir / "folder.CPR").string() + ":\nit is a folder"});
}
