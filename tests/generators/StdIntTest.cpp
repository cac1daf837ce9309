#include <set>
#include <string>

#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/interps/StdInt.h"
#include "model/PresetFile.h"
#include "model/TeskInterp.h"
#include "platform/RecordingDeviceContext.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GrafDest.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

namespace {

using interp_test::kDevice;

// A destination on a recording device context, a palette of 100 distinct
// colours without variation, and an instance of the Standard interpretation
// with the given parameters kept.
class StdFixture : public ::testing::Test {
 protected:
  void Build(bool sameCol, unsigned foreCol, bool filled) {
    CAsStdInt gen;
    gen.SetSameCol(sameCol);
    gen.SetForeCol(foreCol);
    gen.SetFilled(filled);
    gen.m_bRandomizeOnBuild = false;
    m_Interp = std::make_unique<CTeskInterp>(&gen, 11);
    for (int i = 0; i < 100; ++i) m_Palette.AddColor(CColor::CColorRGB(i, 255 - i, 128));
    m_Dest = std::make_unique<CGrafDest>(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), &m_Dc, nullptr, 1, 100, 1, 1, 0,
                                         CAspect());
  }

  // The distinct colours of the pens and brushes drawn with, leaving out the
  // black pen and white brush the output layer restores after each call
  // (no palette colour here is black or white).
  std::set<long long> Colours() const {
    std::set<long long> colours;
    for (const DcCall& call : m_Dc.Calls()) {
      if ((call.name == "Pen" || call.name == "Brush") && !call.args.empty() && call.args[0] != 0 &&
          call.args[0] != 0xFFFFFF) {
        colours.insert(call.args[0]);
      }
    }
    return colours;
  }

  std::unique_ptr<CTeskInterp> m_Interp;
  CTolvanePalette m_Palette;
  RecordingDeviceContext m_Dc{100, 100};
  std::unique_ptr<CGrafDest> m_Dest;
  CShape m_Square = CShape::CShapeRegularPolygon(CVec(0, 0, 0), 0.2, 4, 0.0);
  CGLine m_Line{CVec(-0.2, 0, 0), CVec(0.2, 0.1, 0)};
  CGEllipse m_Ellipse{CVec(0, 0, 0), 0.2, 0.1};
  CGPoint m_Point{CVec(0.1, 0.1, 0)};
};

}  // namespace

TEST_F(StdFixture, DrawsOfEachCallback) {
  struct Case {
    bool sameCol;
    bool filled;
    unsigned shapeDraws;  // Filler then Outliner
    unsigned ellipseDraws;
    unsigned lineDraws;
  };
  // Each colour costs the palette's three draws and, unless the colour is
  // fixed, one index draw.
  for (const Case& c : {Case{false, false, 4, 4, 4}, Case{false, true, 8, 8, 4}, Case{true, true, 6, 6, 3},
                        Case{true, false, 3, 3, 3}}) {
    Build(c.sameCol, 5, c.filled);
    RandomTestHooks::ResetDrawCount();
    m_Interp->CallFiller(m_Dest.get(), &m_Palette, &m_Square, &kDevice);
    m_Interp->CallOutliner(m_Dest.get(), &m_Palette, &m_Square, &kDevice);
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.shapeDraws);
    RandomTestHooks::ResetDrawCount();
    m_Interp->CallEllipser(m_Dest.get(), &m_Palette, &m_Ellipse, &kDevice);
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.ellipseDraws);
    RandomTestHooks::ResetDrawCount();
    m_Interp->CallLiner(m_Dest.get(), &m_Palette, &m_Line, &kDevice);
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.lineDraws);
    RandomTestHooks::ResetDrawCount();
    m_Interp->CallPointer(m_Dest.get(), &m_Palette, &m_Point, &kDevice);
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.lineDraws);
    m_Palette = CTolvanePalette();
    m_Dc.Clear();
  }
}

TEST_F(StdFixture, SameColourUsesTheChosenEntryForEverything) {
  Build(true, 7, true);
  m_Interp->CallFiller(m_Dest.get(), &m_Palette, &m_Square, &kDevice);
  m_Interp->CallOutliner(m_Dest.get(), &m_Palette, &m_Square, &kDevice);
  m_Interp->CallEllipser(m_Dest.get(), &m_Palette, &m_Ellipse, &kDevice);
  m_Interp->CallLiner(m_Dest.get(), &m_Palette, &m_Line, &kDevice);
  m_Interp->CallPointer(m_Dest.get(), &m_Palette, &m_Point, &kDevice);
  const CColor seven = m_Palette.GetIndexedColor(7);
  EXPECT_EQ(Colours(), std::set<long long>{static_cast<long long>(CColorToCOLORREF(seven))});

  // Without a fixed colour the outline and fill are drawn independently.
  m_Dc.Clear();
  m_Palette = CTolvanePalette();
  Build(false, 7, true);
  m_Interp->CallEllipser(m_Dest.get(), &m_Palette, &m_Ellipse, &kDevice);
  EXPECT_EQ(Colours().size(), 2u);
}

TEST_F(StdFixture, EveryCallbackRefusesAMissingOrForeignGenerator) {
  Build(false, 1, true);
  auto foreign = CAsIntGen::MakeDefaultInterpGen(25);
  ASSERT_NE(foreign, nullptr);
  interp_test::ExpectCallbacksRefuse(m_Square, *foreign,
                                     {{m_Interp->GetOutliner(), "StdOutliner, called with no generator"},
                                      {m_Interp->GetLiner(), "StdLiner, called with no generator", &m_Line},
                                      {m_Interp->GetPointer(), "StdPointer, called with no generator", &m_Point},
                                      {m_Interp->GetEllipser(), "StdCircler, called with no generator", &m_Ellipse},
                                      {m_Interp->GetFiller(), nullptr}});
  EXPECT_EQ(m_Interp->GetOveraller(), nullptr);
}

TEST(StandardInterpretation, RandomizeOrderDefaultsAndPresets) {
  CAsStdInt gen;
  EXPECT_EQ(gen.GetForeCol(), 1u);
  EXPECT_EQ(gen.GetIntThickness(), 0.0105);
  EXPECT_EQ(gen.GetIntDotRadius(), 0.0125);
  EXPECT_EQ(gen.NamedCols().GetCount(), 1u);
  // No discarded draw: same-colour coin, filled coin, thickness, dot radius, colour.
  RandomTestHooks::QueueRawDraws({32766, 0, 32767, 0, 32767});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 5u);
  EXPECT_TRUE(gen.GetSameCol());
  EXPECT_FALSE(gen.GetFilled());
  EXPECT_EQ(gen.GetIntThickness(), 0.02);
  EXPECT_EQ(gen.GetIntDotRadius(), 0.005);
  EXPECT_EQ(gen.GetForeCol(), 99u);

  gen.SetForeCol(0);
  EXPECT_EQ(gen.GetForeCol(), 1u);
  gen.SetIntThickness(1.0);
  EXPECT_EQ(gen.GetIntThickness(), 0.02);
  // The settings dialog's flag setters store what they are given.
  gen.SetSameCol(false);
  gen.SetFilled(true);
  EXPECT_FALSE(gen.GetSameCol());
  EXPECT_TRUE(gen.GetFilled());
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "simple , standard ");

  // Loading does not clamp: a colour index 0 stays 0.
  CMemoryPresetFile file("m_bSameCol=1\nm_iForeCol=0\nm_bFilled=0\nm_IntThickness=0.01\nm_IntDotRadius=0.01\n");
  CAsStdInt loaded;
  loaded.LoadFromPreset(file.File());
  EXPECT_EQ(loaded.GetForeCol(), 0u);
  EXPECT_EQ(loaded.GetColIndex(), 0u);
}

TEST(StandardInterpretation, PinnedDrawingsForFixedSeeds) {
  // The fixed form drawn through every callback, from new parameters drawn
  // from each seed; the recorded calls hold every coordinate and colour.
  auto form = interp_test::MakeFixedForm();
  CAsStdInt gen;
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  std::string all;
  for (int seed : {1, 2, 3, 1000}) {
    CTeskColScheme scheme(schemeGen.get(), seed + 1);
    CTeskInterp interp(&gen, seed);
    interp_test::Recorder rec;
    ASSERT_TRUE(DrawTeskLay(&rec.dest, &interp, form.get(), &scheme, interp_test::kDevice));
    all += rec.dc.Log();
  }
  EXPECT_EQ(Fnv1a64(all), 0x3abd8375a2c3313fu) << std::hex << Fnv1a64(all);
}
