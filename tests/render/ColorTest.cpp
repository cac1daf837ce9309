/*
 * Pins colour arithmetic to fixed values: channel packing, HSV and CMYK conversion, blending,
 * naming and random jitter. Expected numbers rest on truncation, not rounding, when a channel is
 * turned back into an integer. Tests of random code either queue raw draws or seed the generator,
 * and reset the draw counter just before the calls they count. The generator and g_Logger are
 * shared by the tests, so a test that provokes a logged error resets the logger before it ends.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/Color.h"
#include "render/NamedColors.h"
#include "render/RenderTestKit.h"

namespace {

void ExpectRgb(const CColor& c, int r, int g, int b) {
  EXPECT_EQ(c.GetRed(), r);
  EXPECT_EQ(c.GetGreen(), g);
  EXPECT_EQ(c.GetBlue(), b);
}

// The name starts as "junk" so that an expected empty string proves GetColorName wrote its
// argument and did not just leave it alone.
std::string NameOf(const CColor& c) {
  std::string name = "junk";
  c.GetColorName(name);
  return name;
}

}  // namespace

TEST(Color, ChannelsAndColorrefConversion) {
  ExpectRgb(CColor(), 0, 0, 0);
  ExpectRgb(Rgb(256 + 7, -1, 0x1FF), 7, 255, 255);  // low 8 bits, no clamping
  // A COLORREF keeps red in its lowest byte, so 0x00FF8040 reads as red 0x40, green 0x80, blue
  // 0xFF.
  CColor c = COLORREFToCColor(0x00FF8040);
  ExpectRgb(c, 0x40, 0x80, 0xFF);
  EXPECT_EQ(CColorToCOLORREF(c), 0x00FF8040u);
  EXPECT_EQ(COLORREFToCColor(0xAB123456), Rgb(0x56, 0x34, 0x12));  // the top byte is ignored
  ExpectRgb(g_ColorBlack, 0, 0, 0);
  ExpectRgb(g_ColorWhite, 255, 255, 255);
  ExpectRgb(g_ColorGreen, 0, 255, 0);
}

TEST(Color, DistanceAndNearness) {
  // Distance is the sum of the three absolute channel differences: 20 + 10 + 30 = 60. Black to
  // white is therefore 3 x 255 = 765, the largest possible.
  EXPECT_EQ(Rgb(10, 20, 30).GetDistance(Rgb(30, 10, 0)), 60);
  EXPECT_EQ(g_ColorBlack.GetDistance(g_ColorWhite), 765);
  std::vector<CColor> colors = {Rgb(0, 0, 0), Rgb(100, 100, 100)};
  // The nearest entry is (100, 100, 100), at distance 9 here and exactly 10 in the next check. An
  // empty list has nothing near it, however large the limit.
  EXPECT_TRUE(IsNearAnyColor(colors, Rgb(100, 100, 109), 10));
  EXPECT_FALSE(IsNearAnyColor(colors, Rgb(100, 100, 110), 10));  // strictly below the limit
  EXPECT_FALSE(IsNearAnyColor({}, Rgb(0, 0, 0), 1000));
}

TEST(Color, GetHsv) {
  struct Case {
    CColor c;
    double h, s, v;
  };
  // For (100, 50, 200) the maximum is 200 and the spread is 150, so saturation is 150 / 200 = 0.75
  // and hue is 240 + 60 x (100 - 50) / 150 = 260. Black and greys have no spread; their hue and
  // saturation are defined as 0.
  const Case cases[] = {
      {Rgb(255, 0, 0), 0, 1, 1},
      {Rgb(0, 255, 0), 120, 1, 1},
      {Rgb(0, 0, 255), 240, 1, 1},
      {Rgb(255, 255, 0), 60, 1, 1},  // tie between red and green goes to red
      {Rgb(0, 0, 0), 0, 0, 0},
      {Rgb(51, 51, 51), 0, 0, 0.2},
      {Rgb(255, 0, 1), 360 - 60.0 / 255, 1, 1},
      {Rgb(100, 50, 200), 260, 0.75, 200 / 255.0},
  };
  for (const Case& c : cases) {
    // Starting from -1 makes an output that GetHsv forgets to write fail, even where 0 is
    // expected.
    double h = -1, s = -1, v = -1;
    c.c.GetHsv(h, s, v);
    EXPECT_NEAR(h, c.h, 1e-9) << c.c.GetRed() << "," << c.c.GetGreen() << "," << c.c.GetBlue();
    EXPECT_NEAR(s, c.s, 1e-12);
    EXPECT_NEAR(v, c.v, 1e-12);
  }
  // A slightly negative hue has 360 added: -60 / 255 becomes about 359.76, which must stay below a
  // full turn.
  double h, s, v;
  Rgb(255, 0, 1).GetHsv(h, s, v);
  EXPECT_LT(h, 360);
  EXPECT_GT(h, 359);
}

TEST(Color, SetFromHsv) {
  struct Case {
    double h, s, v;
    int r, g, b;
  };
  // Channels are truncated. Hue 45 with saturation 0.5 gives green 255 x 0.875 = 223.125, so 223,
  // and blue 127.5, so 127. A NaN hue behaves as hue 0.
  const Case cases[] = {
      {360, 1, 1, 255, 0, 0},      {-30, 1, 1, 255, 0, 127},  // hue 330
      {330, 1, 1, 255, 0, 127},    {45, 0.5, 1, 255, 223, 127},
      {120, 1, 1, 0, 255, 0},      {240, 1, 0.5, 0, 0, 127},
      {200, 0.0009, 0.5, 127, 127, 127},  // below 0.001: grey whatever the hue
      {10, -3, 2, 255, 255, 255},  // saturation and value clamped
      {1110, 1, 1, 255, 127, 0},   // hue 30 after whole turns
      {-700, 1, 1, 255, 84, 0},    // hue 20 (85 - a hair, truncated)
      {3600000030.0, 1, 1, 255, 127, 0},
      {NAN, 1, 1, 255, 0, 0},
  };
  for (const Case& c : cases) {
    // The odd starting colour exposes any channel that SetFromHsv leaves unwritten.
    CColor col = Rgb(1, 2, 3);
    col.SetFromHsv(c.h, c.s, c.v);
    ExpectRgb(col, c.r, c.g, c.b);
  }
}

TEST(Color, HsvRoundTripOfSaturatedPrimaries) {
  // These colours have only channels of 0 or 255, which survive the truncation in SetFromHsv
  // exactly. Values in between may come back one lower.
  for (CColor c : {Rgb(255, 0, 0), Rgb(0, 255, 255), Rgb(255, 0, 255), Rgb(0, 0, 255), Rgb(255, 255, 255)}) {
    double h, s, v;
    c.GetHsv(h, s, v);
    CColor back;
    back.SetFromHsv(h, s, v);
    EXPECT_EQ(back, c);
  }
}

TEST(ColorWobble, TinyAmountMakesThreeDrawsAndKeepsTheColour) {
  CColor c = Rgb(10, 200, 77);
  RandomTestHooks::ResetDrawCount();
  // The draws are made even when the amount is too small to change the colour, so the position of
  // the random stream does not depend on the amount.
  c.Wobble(0.005);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
  EXPECT_EQ(c, Rgb(10, 200, 77));
  // The stream moved exactly as three draws move it.
  int next = NextRandom();
  // Replays three draws from seed 1 and compares the fourth. This needs the stream to stand at the
  // start of seed 1 when Wobble is called above, as the test does not seed before it.
  SeedRandom(1);
  NextRandom();
  NextRandom();
  NextRandom();
  EXPECT_EQ(NextRandom(), next);
}

TEST(ColorWobble, DrawsGoToHueThenSaturationThenValue) {
  // Red, amount 0.5 (half 0.25): hue +0.25 x 180 = 45; saturation pulled to
  // 0.75 then -0.25; value pulled to 0.75 then +0.25.
  CColor c = Rgb(255, 0, 0);
  // A raw 32767 gives the full positive shift and 0 the full negative one. The result is hue 45,
  // saturation 0.5 and value 1, hence (255, 223, 127).
  RandomTestHooks::QueueRawDraws({32767, 0, 32767});
  RandomTestHooks::ResetDrawCount();
  c.Wobble(0.5);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
  ExpectRgb(c, 255, 223, 127);

  // Swapping the saturation and value draws gives a different colour.
  c = Rgb(255, 0, 0);
  RandomTestHooks::QueueRawDraws({32767, 32767, 0});
  c.Wobble(0.5);
  double h, s, v;
  c.GetHsv(h, s, v);
  // Value ends at 0.5 this time; 127.5 is stored as 127, so reading it back gives 127 / 255 and
  // not one half.
  EXPECT_NEAR(v, 127 / 255.0, 1e-12);

  // A negative hue wraps: red moved by -45 degrees is hue 315.
  c = Rgb(255, 0, 0);
  RandomTestHooks::QueueRawDraws({0, 32767, 32767});
  c.Wobble(0.5);
  ExpectRgb(c, 255, 0, 255 * 3 / 4);
  // Amounts within 0 to 1 must not log anything.
  EXPECT_FALSE(g_Logger.IsErrorPending());
}

TEST(ColorWobble, AmountOutOfRangeIsClampedWithALog) {
  g_Logger.ResetForTest();
  CColor c = Rgb(200, 100, 50);
  RandomTestHooks::ResetDrawCount();
  // A negative amount is taken as 0 but still makes its three draws. Each channel may lose one on
  // the way through HSV, which is why a distance of up to 3 is accepted below.
  c.Wobble(-0.5);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "CColor::Wobble (-0.500), too small\n");
  EXPECT_LE(c.GetDistance(Rgb(200, 100, 50)), 3);  // only the HSV round trip's truncation

  g_Logger.ResetForTest();
  RandomTestHooks::ResetDrawCount();
  c = Rgb(255, 0, 0);
  // 16383 is about the middle of the raw range, so saturation and value get almost no shift and
  // only hue moves. Whole-number channels cannot hold hue 90 exactly in general, hence the wide
  // tolerance.
  RandomTestHooks::QueueRawDraws({32767, 16383, 16383});
  c.Wobble(7);  // amount 1: hue +90
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
  EXPECT_TRUE(g_Logger.IsErrorPending());
  double h, s, v;
  c.GetHsv(h, s, v);
  EXPECT_NEAR(h, 90, 0.5);

  g_Logger.ResetForTest();
  RandomTestHooks::ResetDrawCount();
  // NaN counts as out of range too: it is logged, and the number of draws stays three.
  c.Wobble(NAN);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
  EXPECT_TRUE(g_Logger.IsErrorPending());
  g_Logger.ResetForTest();
}

// Many random colours jittered and blended from a fixed seed: amounts from
// -0.2 to 1.2 take every branch (clamped, too small to show, normal) and the
// blend positions lie inside and outside [0, 1]. Pins the draws and every
// formula to the bit.
TEST(ColorWobble, ManyColoursFromAFixedSeed) {
  SeedRandom(2024);
  RandomTestHooks::ResetDrawCount();
  std::string bytes;
  // Appends one byte per channel. The order of the put calls is part of the hash below.
  auto put = [&bytes](const CColor& c) {
    bytes += static_cast<char>(c.GetRed());
    bytes += static_cast<char>(c.GetGreen());
    bytes += static_cast<char>(c.GetBlue());
  };
  for (int i = 0; i < 5000; ++i) {
    // Each draw has its own statement because C++ leaves the order of evaluating function
    // arguments open; nesting the calls inside Rgb could swap channels between compilers.
    const int r = RandInt(0, 255);
    const int g = RandInt(0, 255);
    const int b = RandInt(0, 255);
    const int percent = RandInt(-20, 120);
    const CColor c = Rgb(r, g, b);
    CColor w = c;
    w.Wobble(percent / 100.0);
    const double t = RandInt(-1500, 2500) / 1000.0;
    put(w);
    put(BlendColors(c, w, t));
    put(BlendThreeColorsCyclic(t, c, w, Rgb(g, b, r)));
  }
  // One round draws four times for the colour and percent, three times in Wobble and once for t:
  // eight in all.
  EXPECT_EQ(RandomTestHooks::DrawCount(), 5000u * 8);
  // On a mismatch the new hash is printed in hex. It covers 5000 x 9 bytes, so even a difference
  // of one in a single channel shows.
  EXPECT_EQ(Fnv1a64(bytes), 0xd0df3d011c63ccceu) << std::hex << Fnv1a64(bytes);
  g_Logger.ResetForTest();
}

TEST(ColorBlend, TwoColours) {
  const CColor black = g_ColorBlack, white = g_ColorWhite;
  // 127.5 is truncated to 127. Positions outside 0 to 1 are clamped to the nearer end, and NaN
  // gives the first colour.
  EXPECT_EQ(BlendColors(black, white, 0.5), Rgb(127, 127, 127));
  EXPECT_EQ(BlendColors(Rgb(10, 20, 30), Rgb(200, 100, 0), 1.7), Rgb(200, 100, 0));
  EXPECT_EQ(BlendColors(Rgb(10, 20, 30), Rgb(200, 100, 0), -2), Rgb(10, 20, 30));
  EXPECT_EQ(BlendColors(Rgb(10, 20, 30), Rgb(200, 100, 0), NAN), Rgb(10, 20, 30));
  // Blue is 200 + 0.25 x 55 = 213.75, stored as 213.
  EXPECT_EQ(BlendColors(Rgb(0, 100, 200), Rgb(100, 0, 255), 0.25), Rgb(25, 75, 213));

  EXPECT_EQ(BlendColorsThereAndBack(0, black, white), black);
  EXPECT_EQ(BlendColorsThereAndBack(0.5, black, white), white);
  // The way back starts at 0.5, so 0.75 is halfway from white to black.
  EXPECT_EQ(BlendColorsThereAndBack(0.75, black, white), Rgb(127, 127, 127));
  EXPECT_EQ(BlendColorsThereAndBack(1, black, white), black);
}

TEST(ColorBlend, ThreeColours) {
  const CColor a = Rgb(255, 0, 0), b = Rgb(0, 255, 0), c = Rgb(0, 0, 255);
  // Each pair gets half of the range, so 0.25 is the middle of the way from a to b.
  EXPECT_EQ(BlendThreeColors(0.25, a, b, c), Rgb(127, 127, 0));
  EXPECT_EQ(BlendThreeColors(0.5, a, b, c), b);
  EXPECT_EQ(BlendThreeColors(1, a, b, c), c);
  EXPECT_EQ(BlendThreeColors(1.5, a, b, c), a);  // outside [0, 1] is 0
  EXPECT_EQ(BlendThreeColors(-0.1, a, b, c), a);

  EXPECT_EQ(BlendThreeColorsCyclic(0, a, b, c), a);
  // The legs meet at 0.33333 and 0.66666. Measured against an exact third, 0.33333 would be
  // 0.99999 of the way and green would truncate from 254.997 to 254, not 255.
  EXPECT_EQ(BlendThreeColorsCyclic(0.33333, a, b, c), b);
  EXPECT_EQ(BlendThreeColorsCyclic(0.66666, a, b, c), c);
  EXPECT_EQ(BlendThreeColorsCyclic(1, a, b, c), a);
  // The cycle has period 1, so whole turns in either direction must leave even the truncated
  // channels unchanged.
  for (double t : {0.1, 0.25, 0.5, 0.75, 0.9}) {
    EXPECT_EQ(BlendThreeColorsCyclic(t + 1, a, b, c), BlendThreeColorsCyclic(t, a, b, c)) << t;
    EXPECT_EQ(BlendThreeColorsCyclic(t - 1, a, b, c), BlendThreeColorsCyclic(t, a, b, c)) << t;
  }
  EXPECT_EQ(BlendThreeColorsCyclic(1.25, a, b, c), BlendThreeColorsCyclic(0.25, a, b, c));
  EXPECT_EQ(BlendThreeColorsCyclic(-0.25, a, b, c), BlendThreeColorsCyclic(0.75, a, b, c));
  // Far-out and non-finite t end quickly.
  EXPECT_EQ(BlendThreeColorsCyclic(1e300, a, b, c), a);
  EXPECT_EQ(BlendThreeColorsCyclic(-4000.5, a, b, c), BlendThreeColorsCyclic(0.5, a, b, c));
  EXPECT_EQ(BlendThreeColorsCyclic(INFINITY, a, b, c), a);
  EXPECT_EQ(BlendThreeColorsCyclic(NAN, a, b, c), a);
}

TEST(Color, RandomColorInRangesDrawsRedGreenBlue) {
  // 32766 yields the top of the red range and 0 the bottom of the green one, so both ends are
  // reachable and the order of draws shows in the result.
  RandomTestHooks::QueueRawDraws({32766, 0, 16383});
  RandomTestHooks::ResetDrawCount();
  CColor c = RandomColorInRanges(0, 100, 10, 20, -50, -40);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
  ExpectRgb(c, 100, 10, 255);  // a negative channel wraps to 255
  // A channel drawn above 255 is held at 255, whereas Rgb would keep only its low 8 bits.
  c = RandomColorInRanges(300, 400, 0, 0, 5, 5);
  EXPECT_EQ(c.GetRed(), 255);
}

TEST(Color, Cmyk) {
  double c, m, y, k;
  // Black is 1 minus the largest channel, here 0, so magenta is simply (255 - 128) / 255. For pure
  // black the divisor 1 - k would be 0, so the other three are set to 0.
  Rgb(255, 128, 0).GetCmyk(c, m, y, k);
  EXPECT_DOUBLE_EQ(k, 0);
  EXPECT_DOUBLE_EQ(c, 0);
  EXPECT_NEAR(m, 127 / 255.0, 1e-12);
  EXPECT_DOUBLE_EQ(y, 1);
  Rgb(0, 0, 0).GetCmyk(c, m, y, k);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(k, 1);
}

TEST(ColorNames, GreysAndNearestRow) {
  struct Case {
    CColor c;
    const char* name;
  };
  // Greys are named by brightness, other colours by the nearest table row within 60. On equal
  // distance the earlier row wins: (255, 178, 0) is 13 from both Amber (191) and Orange (165), and
  // Amber is row 1.
  const Case cases[] = {
      {Rgb(250, 250, 250), "white"},
      {Rgb(40, 40, 40), "dark grey"},
      {Rgb(10, 10, 10), "black"},
      {Rgb(100, 100, 100), "grey"},
      {Rgb(200, 200, 200), "Silver"},  // pale grey: named from the table
      {Rgb(204, 85, 0), "Orange"},
      {Rgb(255, 165, 0), "Orange"},
      {Rgb(0, 100, 200), "Denim"},
      {Rgb(60, 0, 200), ""},          // saturated, no row within 60
      {Rgb(120, 0, 60), ""},
      {Rgb(255, 178, 0), "Amber"},     // halfway between Amber and Orange: the earlier row
      {Rgb(255, 159, 0), "Orange"},    // halfway between Orange and Safety orange
      {Rgb(255, 78, 0), "Safety orange"},  // halfway between Safety orange and Vermilion
  };
  for (const Case& c : cases) EXPECT_EQ(NameOf(c.c), c.name) << c.c.GetRed() << "," << c.c.GetGreen() << "," << c.c.GetBlue();
}

TEST(ColorNames, HueAndValueNames) {
  std::string hue, value;
  Rgb(255, 0, 0).GetHueAndValueNames(&hue, nullptr, &value);
  EXPECT_EQ(hue, "Red");
  EXPECT_EQ(value, "Very Light");
  Rgb(0, 0, 100).GetHueAndValueNames(&hue, nullptr, &value);  // hue 240 -> 11, value 0.39 -> 1
  EXPECT_EQ(hue, "Blue");
  EXPECT_EQ(value, "Dark");
  Rgb(0, 20, 0).GetHueAndValueNames(&hue, nullptr, &value);  // below 1/7
  EXPECT_EQ(hue, "Green");
  EXPECT_EQ(value, "Very Dark");
  // Hue 359.76 must wrap round to the first name rather than fall past the last one.
  Rgb(255, 0, 1).GetHueAndValueNames(&hue, nullptr, nullptr);
  EXPECT_EQ(hue, "Red");
  EXPECT_TRUE(Messages().Texts().empty());

  std::string sat = "x";
  // Asking for the saturation name empties the string and shows a message; passing null, as above,
  // shows none.
  Rgb(1, 2, 3).GetHueAndValueNames(nullptr, &sat, nullptr);
  EXPECT_EQ(sat, "");
  EXPECT_TRUE(Messages().Contains("pszSatName NYI"));
}

TEST(NamedColorTable, RowsInTheirOrder) {
  // This must be an ASSERT, since the rows up to 181 are indexed right after it.
  ASSERT_EQ(g_NamedColors.size(), 181u);
  // Names such as Orange and Pink occur twice with different values, so rows are checked by
  // one-based position, not looked up by name.
  auto expectRow = [](size_t oneBased, const char* name, int r, int g, int b) {
    const NamedColorRow& row = g_NamedColors[oneBased - 1];
    EXPECT_EQ(row.name, name) << oneBased;
    EXPECT_EQ(row.red, r) << oneBased;
    EXPECT_EQ(row.green, g) << oneBased;
    EXPECT_EQ(row.blue, b) << oneBased;
    EXPECT_TRUE(row.text2.empty());
    EXPECT_TRUE(row.text3.empty());
  };
  expectRow(1, "Amber", 255, 191, 0);
  expectRow(19, "Orange", 204, 85, 0);
  expectRow(105, "Orange", 255, 165, 0);
  expectRow(45, "Goldenrod", 184, 134, 11);
  expectRow(70, "Goldenrod", 218, 165, 32);
  expectRow(77, "Pink", 252, 15, 192);
  expectRow(140, "Pink", 255, 192, 203);
  expectRow(79, "Safety orange", 255, 79, 0);
  expectRow(152, "Safety orange", 255, 153, 0);
  expectRow(82, "International Vorsel Blue", 58, 117, 196);
  expectRow(181, "Zinnwaldite", 235, 194, 175);

  // The whole table, pinned: names, values and order.
  std::string all;
  for (const NamedColorRow& row : g_NamedColors)
    all += std::string(row.name) + "|" + std::to_string(row.red) + "," + std::to_string(row.green) + "," +
           std::to_string(row.blue) + ";";
  // The hashed text looks like "Amber|255,191,0;". Swapping two rows changes it as surely as
  // editing one does.
  EXPECT_EQ(Fnv1a64(all), 0xa1c0629f7eb91360u) << std::hex << Fnv1a64(all);
}
