// A picture drawn from its types and seeds, as the command line draws it with
// --seed (form n, scheme n + 1, interpretation n + 2), is drawn again from
// each preset saved of it: the whole picture from its image preset, and the
// picture with its form, its interpretation or its colour scheme taken from
// that part's own preset. Every device call must be the same, down to the
// last pixel: a preset exists to bring its picture back.
//
// Every built layout is drawn with the Standard interpretation for two seeds
// and with two other interpretations in turn, so that every interpretation
// and every colour scheme comes round; the pictures are small. One test per
// layout, so that the shards of the test program share the table.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "model/FormHash.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"
#include "model/TriTesk.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"

using namespace interp_test;

namespace {

constexpr int kSide = 48;

// A hash of every device call the picture's drawing makes, in order.
std::uint64_t DrawnCalls(const CTeskLay& form, const CTeskInterp& interp, const CTeskColScheme& scheme) {
  Recorder rec(kSide);
  EXPECT_TRUE(DrawTeskLay(&rec.dest, &interp, &form, &scheme, DeviceMatrix(kSide)));
  return Fnv1a64(rec.dc.Log());
}

std::uint64_t DrawnCalls(const CTriTesk& image) {
  return DrawnCalls(*image.GetTeskLay(), *image.GetTeskInterp(), *image.GetTeskColScheme());
}

std::size_t IndexOf(const std::vector<int>& ids, int id) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == id) return i;
  }
  return ids.size();
}

class PresetsReproducePictures : public ::testing::TestWithParam<int> {
 protected:
  // The scheme that takes its colours from a picture picks one from the
  // scheme-pictures folder: a small one of the test's own.
  void SetUp() override {
    auto bitmap = CDADC::CDADCFromSize(SIZE{8, 8});
    std::vector<BYTE> bits(static_cast<size_t>(bitmap->GetImageSize()));
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<BYTE>(i * 37);
    ASSERT_TRUE(bitmap->SetDibBits(bits.data(), bits.size()));
    ASSERT_TRUE(WriteImageFile(bitmap.get(), m_Dir / "scheme.png"));
    m_OldSchemes = GetSchemesDir();
    SetSchemesDir(m_Dir.Path());
  }
  void TearDown() override { SetSchemesDir(m_OldSchemes); }

  TempDir m_Dir;
  std::filesystem::path m_OldSchemes;
};

}  // namespace

TEST_P(PresetsReproducePictures, FromEveryPresetSavedOfIt) {
  const int layId = GetParam();
  const std::vector<int> layouts = BuiltLayoutIds();
  const std::vector<int> interps = BuiltInterpIds();
  const std::size_t l = IndexOf(layouts, layId);
  auto layGen = CAsLayGen::MakeDefaultLayGen(layId);
  ASSERT_NE(layGen, nullptr);

  struct Case {
    int interpId;
    int schemeId;
    int seed;
  };
  const int firstSeed = static_cast<int>(1 + (l * 7) % 40);
  auto schemeOf = [&](std::size_t k) { return static_cast<int>(1 + (l + k) % (kNumSchemeRows - 1)); };
  const Case cases[] = {
      {1, schemeOf(0), firstSeed},
      {1, schemeOf(1), firstSeed + 1},
      {interps[(2 * l + 1) % interps.size()], schemeOf(2), firstSeed + 2},
      {interps[(2 * l + 2) % interps.size()], schemeOf(3), firstSeed + 3},
  };
  const std::filesystem::path imagePreset = m_Dir / "picture.TPR";
  const std::filesystem::path formPreset = m_Dir / "form.LPR";
  const std::filesystem::path interpPreset = m_Dir / "interp.IPR";
  const std::filesystem::path schemePreset = m_Dir / "scheme.CPR";
  for (const Case& c : cases) {
    auto intGen = CAsIntGen::MakeDefaultInterpGen(c.interpId);
    auto schGen = CAsSchGen::MakeDefaultColGen(c.schemeId);
    ASSERT_TRUE(intGen && schGen);
    SCOPED_TRACE(testing::Message() << layGen->GetLayoutName() << " / " << intGen->GetInterpName() << " / "
                                    << GetSchemeNameString(c.schemeId) << " / seed " << c.seed);
    g_Logger.ResetForTest();
    const CTriTesk image = CTriTesk::CTriTeskFromGenerators(layGen.get(), c.seed, schGen.get(), c.seed + 1,
                                                            intGen.get(), c.seed + 2, CAspect::CAspectFromRatio(1, 1));
    const std::uint64_t drawn = DrawnCalls(image);

    image.SaveToPreset(imagePreset);
    const auto fromImage = CreateTriTeskFromPreset(imagePreset);
    ASSERT_NE(fromImage, nullptr);
    EXPECT_EQ(DrawnCalls(*fromImage), drawn) << "image preset";

    image.GetTeskLay()->SaveToPreset(formPreset);
    const auto form = CreateTeskLayFromPreset(formPreset);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(FormText(*form), FormText(*image.GetTeskLay())) << "form preset";
    EXPECT_EQ(DrawnCalls(*form, *image.GetTeskInterp(), *image.GetTeskColScheme()), drawn) << "form preset";

    image.GetTeskInterp()->SaveToPreset(interpPreset);
    const auto interp = CreateTeskInterpFromPreset(interpPreset);
    ASSERT_NE(interp, nullptr);
    EXPECT_EQ(DrawnCalls(*image.GetTeskLay(), *interp, *image.GetTeskColScheme()), drawn) << "interpretation preset";

    image.GetTeskColScheme()->SaveToPreset(schemePreset);
    const auto scheme = CreateTeskSchemeFromPreset(schemePreset);
    ASSERT_NE(scheme, nullptr);
    EXPECT_EQ(scheme->GetColors(), image.GetTeskColScheme()->GetColors()) << "colour-scheme preset";
    EXPECT_EQ(DrawnCalls(*image.GetTeskLay(), *image.GetTeskInterp(), *scheme), drawn) << "colour-scheme preset";

    EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
    EXPECT_TRUE(Messages().Requests().empty());
  }
  g_Logger.ResetForTest();
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, PresetsReproducePictures, ::testing::ValuesIn(BuiltLayoutIds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Layout" + std::to_string(info.param);
                         });
