// Preset values that no setter, dialog, Randomize, tickle or breeding gives,
// on lines that were once kept as read: a variation past 0..1 that the
// variation refused at every element, a choice that names nothing, a size
// that held a picture for seconds, a slider limit far past its value, a
// layout number past its setter's range. Each reads as the member's default
// with one note, and the picture draws with no stored failure. And a value the dialog does give, no wriggliness, draws.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "InterpGuardTops.h"
#include "InterpTestKit.h"
#include "LayoutTestKit.h"
#include "PresetWorkKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/WriggliesInt.h"
#include "model/GenFactory.h"

using namespace interp_test;

namespace {

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct HostileLine {
  const char* generator;
  const char* key;
  const char* value;
};

// Interpretations.
const HostileLine kInterpLines[] = {
    // Variations that the variation itself refuses outside 0..1.
    {"Sparkled", "m_IntLenVar", "1.0001"},
    {"Sparkled", "m_IntLenVar", "-0.5"},
    {"Sparkled", "m_IntLenVar", "1e6"},
    {"Warp Print", "m_IntLineLengthVar", "1.0001"},
    {"Warp Print", "m_IntLineLengthVar", "-0.5"},
    {"Radial Dots And Lines", "m_Variability", "1e6"},
    {"Radial Dots And Lines", "m_Variability", "1.0001"},
    {"Psychedelic", "m_PsycheVar", "1.0001"},
    {"Psychedelic", "m_PsycheVar", "-0.5"},
    {"Clumps", "m_ClumpsSizeVar", "1.0001"},
    {"Clumps", "m_ClumpsSizeVar", "1e6"},
    {"Wrigglies", "m_LineWidthVar", "1.0001"},
    {"Wrigglies", "m_LineWidthVar", "-0.5"},
    // A jaggedness the jagged line refuses.
    {"Wrigglies", "m_Wriggliness", "2147483647"},
    {"Wrigglies", "m_Wriggliness", "-0.5"},
    // Choices that name nothing: "None" among them, which stops Circled.
    {"Circled", "m_OutFill", "0"},
    {"Circled", "m_OutFill", "5"},
    {"Warp Print", "m_eWarpDir", "2"},
    {"Warp Print", "m_eWarpCol", "-1"},
    {"Radial Dots And Lines", "m_eDotSidedness", "4"},
    {"Radial Dots And Lines", "m_eLineSidedness", "-1"},
    // Sizes that held a picture for seconds.
    {"Curves And Rings", "m_DiskRadius", "1e5"},
    {"Curves And Rings", "m_DiskRadius", "1e6"},
    {"Clumps", "m_OutlineSizePcent", "1e9"},
    // The other numbers of the same generators, past their ranges.
    {"Wrigglies", "m_Density", "1e308"},
    {"Wrigglies", "m_DotDiam", "1e6"},
    {"Wrigglies", "m_DegsAngle", "1e300"},
    {"Wrigglies", "m_AngleVar", "1.5"},
    {"Psychedelic", "m_Smoothing", "1e6"},
    {"Psychedelic", "m_LineFillLen", "-0.5"},
    {"Radial Dots And Lines", "m_TraceDistance", "1e308"},
    {"Circled", "m_LineWidth", "1e6"},
    {"Curves And Rings", "m_iNumCrescents", "4294967295"},
    {"Curves And Rings", "m_TopCurvePcent", "1e9"},
    {"Curves And Rings", "m_BottomCurvePcent", "-3"},
    // Values the guards let through that stopped the picture at its first
    // line or child.
    {"Procreated", "m_iNumChildren", "0"},
    {"Procreated", "m_iNumChildren", "1"},
    {"Procreated", "m_OutFill", "-1"},
    {"Procreated", "m_OutFill", "0"},
    // The shape chooser's slider limits of the Paisley records.
    {"Paisley", "m_InShpData__m_WidthMax", "1e308"},
    {"Paisley", "m_OutShpData__m_HeightMax", "-1"},
    {"Paisley", "m_LineShpData__m_LineWidthMax", "5"},
    {"Paisley", "m_FillShpData__m_SizeVarMax", "2"},
    {"Paisley", "m_InShpData__m_SizeVarMin", "-1"},
    {"Paisley", "m_OutShpData__m_WidthMin", "0.5"},
    {"Paisley", "m_LineShpData__m_HeightMin", "1e308"},
    {"Paisley", "m_FillShpData__m_LineWidthMin", "0.02"},
};

// Layouts.
const HostileLine kLayoutLines[] = {
    {"Complex Paisley", "m_BigTearDropData__eRibsType", "99"},
    {"Complex Paisley", "m_BigTearDropData__eRibsType", "-1"},
    {"Complex Paisley", "m_SmallTearDropData__eRibsType", "2147483647"},
    {"Complex Paisley", "m_SmallTearDropData__eRibsType", "4"},
    // Numbers between what the setter gives and the wide guards they once
    // had: an apex angle of 1 degree or 358.9 (the dialog gives 5 to 175)
    // asked for more drawing than any picture needs, a spiral of one segment
    // laid out no line, and petals a hundred times the picture held a
    // drawing for seconds.
    {"Chevrons", "m_LayAngle", "0.017453292519943295"},
    {"Chevrons", "m_LayAngle", "6.264"},
    {"Spirals", "m_iNumSegments", "1"},
    {"Stick Flowers", "m_StickDiskRad", "100"},
    {"Stick Flowers", "m_iLayNumHoriz", "50"},
    {"Stick Flowers", "m_StickLen", "100"},
    {"Packed Triangles", "m_Variation", "100"},
    {"Stick People", "m_DegsAngle", "1000"},
};

std::string Line(const HostileLine& h) { return std::string(h.key) + "=" + h.value; }

// The log of the load holds one note, for this key.
void ExpectOneNote(const std::string& log, const HostileLine& h) {
  EXPECT_EQ(CountOf(log, "Preset value "), 1u) << log;
  EXPECT_NE(log.find(std::string("Preset value ") + h.key + "="), std::string::npos) << log;
}

}  // namespace

TEST(GuardedPresetValues, AnInterpretationValueNoDialogGivesReadsAsTheDefaultAndThePictureDraws) {
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  const CTeskColScheme scheme(schemeGen.get(), 8);
  const std::unique_ptr<CTeskLay> fixed = MakeFixedForm();
  const CTeskLay& form = *fixed;
  for (const HostileLine& h : kInterpLines) {
    SCOPED_TRACE(testing::Message() << h.generator << ": " << Line(h));
    const int id = GetInterpNumFromString(h.generator);
    auto gen = CAsIntGen::MakeDefaultInterpGen(id);
    ASSERT_NE(gen, nullptr);
    const std::string defaults = PresetTextOf(*gen);
    ASSERT_NE(("\n" + defaults).find(std::string("\n") + h.key + "="), std::string::npos);
    ExpectOneNote(LoadPresetAndLog(*gen, preset_work::WithLines(defaults, {Line(h)})), h);
    EXPECT_EQ(PresetTextOf(*gen), defaults);
    gen->m_bRandomizeOnBuild = false;
    const CTeskInterp interp(gen.get(), 9);
    g_Logger.ResetForTest();
    Recorder rec;
    EXPECT_TRUE(DrawTeskLay(&rec.dest, &interp, &form, &scheme, kDevice));
    EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
    g_Logger.ResetForTest();
  }
  Messages().Clear();
}

TEST(GuardedPresetValues, ALayoutValueNoDialogGivesReadsAsTheDefaultAndThePictureDraws) {
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  const CTeskColScheme scheme(schemeGen.get(), 8);
  auto interpGen = CAsIntGen::MakeDefaultInterpGen(1);
  interpGen->m_bRandomizeOnBuild = false;
  const CTeskInterp interp(interpGen.get(), 9);
  for (const HostileLine& h : kLayoutLines) {
    SCOPED_TRACE(testing::Message() << h.generator << ": " << Line(h));
    const int id = GetLayoutNumFromString(h.generator);
    auto gen = CAsLayGen::MakeDefaultLayGen(id);
    ASSERT_NE(gen, nullptr);
    const std::string defaults = PresetTextOf(*gen);
    ASSERT_NE(("\n" + defaults).find(std::string("\n") + h.key + "="), std::string::npos);
    ExpectOneNote(LoadPresetAndLog(*gen, preset_work::WithLines(defaults, {Line(h)})), h);
    EXPECT_EQ(PresetTextOf(*gen), defaults);
    gen->m_bRandomizeOnBuild = false;
    g_Logger.ResetForTest();
    const CTeskLay form(gen.get(), 7);
    EXPECT_GT(form.GetNumPrims(), 0u);
    Recorder rec;
    EXPECT_TRUE(DrawTeskLay(&rec.dest, &interp, &form, &scheme, kDevice));
    EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
    g_Logger.ResetForTest();
  }
  Messages().Clear();
}

// The dialog's slider for the wriggliness starts at 0: each wriggle is then
// its straight chord, and the picture draws, with the draws of the wriggles
// of any other wriggliness but the jagged line's.
TEST(GuardedPresetValues, NoWrigglinessDrawsThePicture) {
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  const CTeskColScheme scheme(schemeGen.get(), 8);
  const std::unique_ptr<CTeskLay> fixed = MakeFixedForm();
  const CTeskLay& form = *fixed;
  auto gen = CAsIntGen::MakeDefaultInterpGen(GetInterpNumFromString("Wrigglies"));
  ASSERT_NE(gen, nullptr);
  const std::string log = LoadPresetAndLog(*gen, preset_work::WithLines(PresetTextOf(*gen), {"m_Wriggliness=0"}));
  EXPECT_EQ(log.find("Preset value "), std::string::npos) << log;
  EXPECT_DOUBLE_EQ(static_cast<const CWriggliesInt&>(*gen).GetWriggliness(), 0);
  gen->m_bRandomizeOnBuild = false;
  const CTeskInterp interp(gen.get(), 9);
  g_Logger.ResetForTest();
  Recorder rec;
  EXPECT_TRUE(DrawTeskLay(&rec.dest, &interp, &form, &scheme, kDevice));
  EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
  const auto polylines = rec.Named("Polyline");
  ASSERT_FALSE(polylines.empty());
  for (const DcCall& p : polylines) EXPECT_EQ(p.args.size(), 4u);
  g_Logger.ResetForTest();
}

namespace {

// A double as a writer of twelve decimals writes it, and as the fewest
// digits that read back as it, in every locale.
std::string TwelveDecimals(double v) {
  char buffer[400];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 12).ptr);
}
std::string FewestDigits(double v) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

// The preset text with the line of the key holding value.
std::string WithKeyValue(const std::string& text, const std::string& key, const std::string& value) {
  std::string out = "\n" + text;
  const std::size_t at = out.find("\n" + key + "=");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no line " << key;
    return text;
  }
  const std::size_t start = at + 1 + key.size() + 1;
  out.replace(start, out.find('\n', start) - start, value);
  return out.substr(1);
}

// The number of the key's line in a preset text; NaN without one.
double ValueOfKey(const std::string& text, const std::string& key) {
  const std::string all = "\n" + text;
  const std::size_t at = all.find("\n" + key + "=");
  if (at == std::string::npos) return std::nan("");
  std::size_t start = at + 1 + key.size() + 1;
  while (start < all.size() && all[start] == ' ') ++start;
  double v = std::nan("");
  std::from_chars(all.data() + start, all.data() + all.size(), v);
  return v;
}

// Every generator of the registry, made with its defaults, and its guards.
struct GuardedGenerator {
  std::string name;
  std::function<std::unique_ptr<CAsGenerator>()> make;
  std::vector<guard_tops::GuardBounds> bounds;
};

std::vector<GuardedGenerator> EveryGuardedGenerator() {
  std::vector<GuardedGenerator> all;
  for (int id : BuiltLayoutIds()) {
    all.push_back({GetLayoutNameString(id),
                   [id] { return std::unique_ptr<CAsGenerator>(CAsLayGen::MakeDefaultLayGen(id)); },
                   guard_tops::LayoutGuardBounds(id)});
  }
  for (int id : BuiltInterpIds()) {
    all.push_back({GetInterpNameString(id),
                   [id] { return std::unique_ptr<CAsGenerator>(CAsIntGen::MakeDefaultInterpGen(id)); },
                   guard_tops::InterpGuardBounds(id)});
  }
  for (int id = 1; id < static_cast<int>(kNumSchemeRows); ++id) {
    all.push_back({g_SchemeIdTable[static_cast<unsigned>(id)].name,
                   [id] { return std::unique_ptr<CAsGenerator>(CAsSchGen::MakeDefaultColGen(id)); },
                   guard_tops::SchemeGuardBounds(id)});
  }
  return all;
}

}  // namespace

// Each end of every guard of a double, of every generator, as a preset's
// writer of twelve decimals writes it, and worked out from the other
// spelling of pi (3.14159265359 or pi to the last bit) in both writings,
// reads back as that bound, without a note: the least branching angle of
// Bio Growth, 10 degrees, written 0.174532925199, is 10 degrees, not the
// default of 50.
TEST(GuardedPresetValues, EveryBoundAsAWriterRoundsItReadsBackAsThatBound) {
  constexpr double kShortPi = 3.14159265359;
  const double kPiRatios[] = {std::numbers::pi / kShortPi, kShortPi / std::numbers::pi};
  std::size_t bounds = 0;
  for (const GuardedGenerator& g : EveryGuardedGenerator()) {
    const std::string defaults = PresetTextOf(*g.make());
    for (const guard_tops::GuardBounds& b : g.bounds) {
      if (b.whole || b.text) continue;
      for (const double bound : {b.min, b.maxBound}) {
        ++bounds;
        std::vector<std::string> spellings{TwelveDecimals(bound)};
        for (const double ratio : kPiRatios) {
          spellings.push_back(FewestDigits(bound * ratio));
          spellings.push_back(TwelveDecimals(bound * ratio));
        }
        for (const std::string& spelling : spellings) {
          SCOPED_TRACE(testing::Message() << g.name << ": " << b.key << "=" << spelling);
          auto gen = g.make();
          const std::string log = LoadPresetAndLog(*gen, WithKeyValue(defaults, b.key, spelling));
          EXPECT_EQ(log.find("Preset value "), std::string::npos) << log;
          const double read = ValueOfKey(PresetTextOf(*gen), b.key);
          EXPECT_GE(read, b.min);
          EXPECT_LE(read, b.max);
          EXPECT_NEAR(read, bound, 1e-12 + 1e-13 * std::fabs(bound));
        }
      }
    }
  }
  EXPECT_GT(bounds, 0u);
  g_Logger.ResetForTest();
}
