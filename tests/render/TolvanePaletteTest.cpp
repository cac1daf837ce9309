#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/TolvanePalette.h"
#include "render/RenderTestKit.h"

namespace {

// Background, then colours whose red channel is their index x 10.
CTolvanePalette MakePalette(unsigned count, double variation) {
  CTolvanePalette p;
  for (unsigned i = 0; i < count; ++i) p.AddColor(Rgb(static_cast<int>(i) * 10, 100, 200));
  p.SetColorVar(variation);
  return p;
}

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Logger.ResetForTest();
    RandomTestHooks::ResetDrawCount();
  }
  std::uint64_t Draws() const { return RandomTestHooks::DrawCount(); }
};

}  // namespace

TEST_F(PaletteTest, IndexedColorWrapsAndAlwaysDrawsThree) {
  CTolvanePalette p = MakePalette(5, 0.0);
  EXPECT_EQ(p.GetIndexedColor(7), Rgb(20, 100, 200));
  EXPECT_EQ(Draws(), 3u);
  EXPECT_EQ(p.GetIndexedColorNoVar(4000000002u), Rgb(20, 100, 200));
  EXPECT_EQ(Draws(), 3u);
  // A variation of 0.01 is too small to show, but its three draws are made.
  p.SetColorVar(0.01);
  SeedRandom(9);
  EXPECT_EQ(p.GetIndexedColor(3), Rgb(30, 100, 200));
  EXPECT_EQ(Draws(), 6u);

  // A real variation changes the colour exactly as a wobble of the stored one.
  p.SetColorVar(0.4);
  SeedRandom(77);
  CColor expected = Rgb(20, 100, 200);
  expected.Wobble(0.4);
  SeedRandom(77);
  EXPECT_EQ(p.GetIndexedColor(2), expected);

  // An empty palette gives white, logs, and still wobbles it.
  CTolvanePalette empty;
  RandomTestHooks::ResetDrawCount();
  EXPECT_EQ(empty.GetIndexedColor(3), g_ColorWhite);
  EXPECT_EQ(Draws(), 3u);
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "GetIndexedColorNoVar called on empty tolvane palette\n");
}

TEST_F(PaletteTest, ChooseRandomColorNeverTakesTheBackground) {
  CTolvanePalette two = MakePalette(2, 0.0);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(two.ChooseRandomColor(), Rgb(10, 100, 200));
  EXPECT_EQ(Draws(), 50u * 4u);

  // The lowest and highest raw draws give colours 1 and count - 1.
  CTolvanePalette five = MakePalette(5, 0.0);
  RandomTestHooks::QueueRawDraws({0, 0, 0, 0, 32767, 0, 0, 0});
  EXPECT_EQ(five.ChooseRandomColor(), Rgb(10, 100, 200));
  EXPECT_EQ(five.ChooseRandomColor(), Rgb(40, 100, 200));
}

TEST_F(PaletteTest, ChooseRandomColorErrorCasesMakeNoDraws) {
  CTolvanePalette empty;
  CTolvanePalette background = MakePalette(1, 0.0);
  EXPECT_EQ(empty.ChooseRandomColor(), g_ColorWhite);
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "ChooseRandomColor called on empty tolvane palette\n");
  EXPECT_EQ(empty.ChooseRandomColor(5), g_ColorWhite);
  EXPECT_EQ(background.ChooseRandomColor(), g_ColorWhite);
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "ChooseRandomColor called, but only background exists\n");
  EXPECT_EQ(background.ChooseRandomColor(5), g_ColorWhite);
  EXPECT_EQ(Draws(), 0u);
  EXPECT_TRUE(Messages().Texts().empty());  // level 1: kept, not shown
}

TEST_F(PaletteTest, ChooseRandomColorWithLimit) {
  CTolvanePalette four = MakePalette(4, 0.0);
  struct Case {
    unsigned limit;
    int raw;
    int red;
  };
  const Case cases[] = {
      {10, 32767, 30},  // the limit is cut to count - 1 = 3
      {10, 0, 10},
      {2, 32767, 20},
      {0, 32767, 10},  // GenRandInt (1, 0) is 1
  };
  for (const Case& c : cases) {
    RandomTestHooks::QueueRawDraws({c.raw});
    RandomTestHooks::ResetDrawCount();
    EXPECT_EQ(four.ChooseRandomColor(c.limit).GetRed(), c.red) << c.limit << " " << c.raw;
    EXPECT_EQ(Draws(), 4u);
  }
  // Two colours: colour 1 with no index draw.
  CTolvanePalette two = MakePalette(2, 0.0);
  RandomTestHooks::ResetDrawCount();
  EXPECT_EQ(two.ChooseRandomColor(7), Rgb(10, 100, 200));
  EXPECT_EQ(Draws(), 3u);
}

TEST_F(PaletteTest, GradedColorCyclesThroughColoursOneToNMinusOne) {
  CTolvanePalette p;
  p.AddColor(Rgb(1, 1, 1));
  p.AddColor(Rgb(100, 0, 0));
  p.AddColor(Rgb(0, 100, 0));
  p.AddColor(Rgb(0, 0, 100));
  struct Case {
    double t;
    CColor expected;
  };
  const Case cases[] = {
      {0.0, Rgb(100, 0, 0)},
      {0.5, Rgb(0, 50, 50)},   // midpoint of colours 2 and 3
      {0.9, Rgb(70, 0, 29)},   // from colour 3 back towards colour 1 (x - trunc(x) is 0.70...02)
      {1.0, Rgb(100, 0, 0)},
      {-0.1, Rgb(100, 0, 0)},  // a small negative position stays on colour 1
      {-1.0, Rgb(0, 0, 100)},  // wrapped indices are taken modulo the count
  };
  for (const Case& c : cases) {
    RandomTestHooks::ResetDrawCount();
    EXPECT_EQ(p.GetGradedColor(c.t, 4), c.expected) << c.t;
    EXPECT_EQ(Draws(), 6u);
  }
  // iNumColors larger than the palette is cut to its size; 3 colours: x = 0.6.
  CTolvanePalette three;
  three.AddColor(Rgb(1, 1, 1));
  three.AddColor(Rgb(100, 0, 0));
  three.AddColor(Rgb(0, 100, 0));
  EXPECT_EQ(three.GetGradedColor(0.3, 99), Rgb(40, 60, 0));
}

TEST_F(PaletteTest, GradedColorDrawsTheSecondColourFirst) {
  CTolvanePalette p = MakePalette(4, 0.5);
  SeedRandom(5);
  CColor c2 = p.GetIndexedColorNoVar(3);
  c2.Wobble(0.5);
  CColor c1 = p.GetIndexedColorNoVar(2);
  c1.Wobble(0.5);
  SeedRandom(5);
  EXPECT_EQ(p.GetGradedColor(0.5, 4), BlendColors(c1, c2, 0.5));
}

TEST_F(PaletteTest, GradedColorFewColours) {
  CTolvanePalette p = MakePalette(5, 0.5);
  EXPECT_EQ(p.GetGradedColor(0.7, 2), Rgb(10, 100, 200));  // colour 1, unvaried
  EXPECT_EQ(p.GetGradedColor(0.7, 1), g_ColorBlack);
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "GetGradedColor iNumColors= 1");
  EXPECT_EQ(CTolvanePalette().GetGradedColor(0.7, 9), g_ColorBlack);
  EXPECT_EQ(Draws(), 0u);
}

TEST_F(PaletteTest, ColourVariationRange) {
  CTolvanePalette p;
  p.SetColorVar(0.3);
  p.SetColorVar(1.5);
  p.SetColorVar(-0.1);
  EXPECT_EQ(p.GetColorVar(), 0.3);
  ASSERT_EQ(Messages().Texts().size(), 2u);
  EXPECT_EQ(Messages().Texts()[0], "SetColorVar( 1.500) error\n");
  p.SetColorVar(1.0);
  EXPECT_EQ(p.GetColorVar(), 1.0);
}

TEST_F(PaletteTest, CopyKeepsColoursAndVariation) {
  CTolvanePalette p = MakePalette(3, 0.25);
  CTolvanePalette copy = CTolvanePalette::CTolvanePaletteCopy(p);
  EXPECT_EQ(copy.GetNumColors(), 3u);
  EXPECT_EQ(copy.GetColorVar(), 0.25);
  EXPECT_EQ(copy.GetIndexedColorNoVar(2), Rgb(20, 100, 200));
}
