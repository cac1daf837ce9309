/*
 * Checks picture proportions kept as a reduced whole-number ratio, from building and parsing them
 * to pixel sizes, tile steps and the preset line, and then the tiling modes with their texts and
 * half offsets. Tables of inputs are run against exact results. Refused input shows in the shared
 * Messages() collector, so old messages have to be cleared before a check for silence or for a new
 * text.
 */
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "render/Aspect.h"
#include "render/TileGeom.h"

namespace {

std::string Desc(const CAspect& a) { return a.GetDescription(); }

// An in-memory file holding the text, for the preset reader and writer.
struct MemFile {
  explicit MemFile(const std::string& text) : f(std::tmpfile()) {
    std::fputs(text.c_str(), f);
    // Without the rewind a reader would start at the end of the text just written.
    std::rewind(f);
  }
  ~MemFile() { std::fclose(f); }
  std::string Contents() {
    // C requires a flush or a seek between writing a stream and reading it. The loop below leaves
    // the position at the end of the file.
    std::fflush(f);
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF) s += static_cast<char>(c);
    return s;
  }
  std::FILE* f;
};

}  // namespace

TEST(Aspect, RatioConstructorReducesAndLimits) {
  struct Case {
    unsigned w, h;
    const char* desc;
    bool warns;
  };
  // The limit of 20 is on the ratio, not on the sides: 40:2 passes as 20:1, while 1:21 falls back
  // to 1:1 with a message, as a zero side does.
  const Case cases[] = {
      {1920, 1080, "16:9 (Wide)", false}, {3, 3, "1:1 (Square)", false}, {3, 4, "3:4 (Tall)", false},
      {1, 20, "1:20 (Tall)", false},      {20, 1, "20:1 (Wide)", false}, {40, 2, "20:1 (Wide)", false},
      {1, 21, "1:1 (Square)", true},      {21, 1, "1:1 (Square)", true}, {0, 5, "1:1 (Square)", true},
      {5, 0, "1:1 (Square)", true},       {0, 0, "1:1 (Square)", true},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    EXPECT_EQ(Desc(CAspect::CAspectFromRatio(c.w, c.h)), c.desc) << c.w << ":" << c.h;
    EXPECT_EQ(!Messages().Texts().empty(), c.warns) << c.w << ":" << c.h;
  }
  Messages().Clear();
  CAspect::CAspectFromRatio(1, 21);
  EXPECT_TRUE(Messages().Contains("WARNING: Bad data for aspect ratio constructor:1:21"));
  EXPECT_EQ(CAspect::CAspectFromRatio(32, 18), CAspect::CAspectFromRatio(16, 9));
  EXPECT_NE(CAspect::CAspectFromRatio(9, 16), CAspect::CAspectFromRatio(16, 9));
}

TEST(Aspect, SetAndGcd) {
  CAspect a;
  EXPECT_TRUE(a.Set(100, 3));  // no ratio limit here
  EXPECT_EQ(Desc(a), "100:3 (Wide)");
  EXPECT_FALSE(a.Set(0, 4));
  EXPECT_TRUE(Messages().Contains("iWide =0 iHigh=4 in CAspect::Set"));
  EXPECT_EQ(Desc(a), "100:3 (Wide)");

  EXPECT_EQ(CAspect::gcd(1920, 1080), 120u);
  EXPECT_EQ(CAspect::gcd(1080, 1920), 120u);
  EXPECT_EQ(CAspect::gcd(17, 5), 1u);
  // 4294967295 is 65535 * 65537, so this needs the full unsigned range.
  EXPECT_EQ(CAspect::gcd(4294967295u, 65535u), 65535u);
  Messages().Clear();
  // A zero argument is reported and gives 1, not the mathematical 7; dividing by it leaves a side
  // unchanged.
  EXPECT_EQ(CAspect::gcd(0, 7), 1u);
  EXPECT_TRUE(Messages().Contains("Error in CAspect::gcd(0,7)"));
}

TEST(Aspect, ParsingText) {
  struct Case {
    const char* text;
    bool ok;
    unsigned w, h;
  };
  // Characters before the digits are skipped, a minus sign included, so 2:-5 reads as 2 and 5. A
  // number too large is held at 2147483647. On failure a first side already read is not handed
  // out: "16:" leaves w at 0.
  const Case cases[] = {
      {"16:9", true, 16, 9},           {"16:9 (Wide)", true, 16, 9}, {"  4 : 3", true, 4, 3},
      {"x3y:z7", true, 3, 7},          {"16", false, 0, 0},          {"16:", false, 0, 0},
      {"", false, 0, 0},               {"abc", false, 0, 0},         {"2:-5", true, 2, 5},
      {"99999999999:1", true, 2147483647u, 1},
  };
  for (const Case& c : cases) {
    unsigned w = 0, h = 0;
    EXPECT_EQ(ParseAspectString(c.text, w, h), c.ok) << c.text;
    EXPECT_EQ(w, c.w) << c.text;
    EXPECT_EQ(h, c.h) << c.text;
  }
  unsigned w = 0, h = 0;
  EXPECT_FALSE(ParseAspectString(nullptr, w, h));

  CAspect a;
  EXPECT_TRUE(a.SetFromString("1920:1080 (Wide)"));
  EXPECT_EQ(Desc(a), "16:9 (Wide)");
  // A lone number is refused here, though the preset line takes Aspect=7 as 7:1. Both refusals
  // keep the old ratio.
  EXPECT_FALSE(a.SetFromString("7"));
  EXPECT_FALSE(a.SetFromString("0:3"));
  EXPECT_EQ(Desc(a), "16:9 (Wide)");
}

TEST(Aspect, PixelSizes) {
  struct Case {
    unsigned aw, ah, L, xr, yr, W, H;
  };
  // xr and yr multiply the sides before scaling: 3:4 with 2 and 1 becomes 6:4, so a largest side
  // of 600 gives 600 by 400. Fractions are cut: 500 * 9 / 16 = 281.25 gives 281.
  const Case cases[] = {
      {16, 9, 500, 1, 1, 500, 281}, {3, 4, 600, 2, 1, 600, 400}, {3, 4, 600, 1, 1, 450, 600},
      {1, 1, 640, 1, 1, 640, 640},  {1, 1, 640, 2, 1, 640, 320}, {1, 2, 300, 2, 1, 300, 300},
      {16, 9, 800, 3, 3, 800, 450}, {9, 16, 1000, 1, 3, 187, 1000},
      // Sizes whose 32-bit products would wrap still give the exact answer.
      {1999, 2000, 3000000, 1, 1, 2998500, 3000000}, {20, 1, 4000000000u, 7, 1, 4000000000u, 28571428u},
  };
  for (const Case& c : cases) {
    CAspect a = CAspect::CAspectFromRatio(c.aw, c.ah);
    unsigned W = 0, H = 0;
    a.GetSizeForLargestSide(W, H, c.L, c.xr, c.yr);
    EXPECT_EQ(W, c.W) << c.aw << ":" << c.ah << " L=" << c.L << " " << c.xr << "x" << c.yr;
    EXPECT_EQ(H, c.H) << c.aw << ":" << c.ah << " L=" << c.L << " " << c.xr << "x" << c.yr;
  }
  CAspect wide = CAspect::CAspectFromRatio(16, 9);
  EXPECT_EQ(wide.GetHeightForWidth(1600), 900u);
  EXPECT_EQ(wide.GetWidthForHeight(1000), 1777u);
  EXPECT_EQ(wide.GetWidthForHeight(4000000000u), 4294967295u);  // held at the largest size
  EXPECT_DOUBLE_EQ(wide.GetRatio(), 16.0 / 9.0);
}

TEST(Aspect, BoxCornersAndTileOffsets) {
  double shorter = 0;
  // The odd starting values show which components a call writes and which it leaves alone.
  CVec box(9, 9, 9), lo(7, 7, 7), hi(7, 7, 7), off(5, 5, 5);

  CAspect tall = CAspect::CAspectFromRatio(1, 2);
  tall.GetUnitBoxSize(shorter, box);
  EXPECT_EQ(box, CVec(0.5, 1, 9));  // only x and y written
  EXPECT_EQ(shorter, 0.5);
  tall.GetTileOffset(off, 1, 0);
  EXPECT_EQ(off, CVec(0.5, 0, 5));
  tall.GetBoxCorners(lo, hi);
  EXPECT_EQ(lo, CVec(-0.25, -0.5, 7));
  EXPECT_EQ(hi, CVec(0.25, 0.5, 7));

  CAspect wide = CAspect::CAspectFromRatio(2, 1);
  wide.GetUnitBoxSize(shorter, box);
  EXPECT_EQ(box, CVec(1, 0.5, 9));
  wide.GetTileOffset(off, 0, 1);
  EXPECT_EQ(off, CVec(0, 0.5, 5));
  // The steps multiply the unit box size: -1 and -1 on a box of 1 by 0.5 give -1 and -0.5.
  wide.GetTileOffset(off, -1, -1);
  EXPECT_EQ(off, CVec(-1, -0.5, 5));

  CAspect square;
  square.GetUnitBoxSize(shorter, box);
  EXPECT_EQ(box, CVec(1, 1, 0));  // the whole vector for a square
  EXPECT_EQ(shorter, 1);
  square.GetTileOffset(off, -1, 1);
  EXPECT_EQ(off, CVec(-1, 1, 5));
}

TEST(Aspect, PresetLine) {
  struct Case {
    const char* file;
    const char* desc;
  };
  const Case cases[] = {
      {"m_Seed=5\nother=1\n", "1:1 (Square)"},
      {"m_Seed=5\naspect=4:3\n", "4:3 (Wide)"},
      {"Aspect=7", "7:1 (Wide)"},
      {"Aspect=1920:1080\nAspect=1:2\n", "16:9 (Wide)"},  // the first line counts
      {"Aspect=0:0\n", "1:1 (Square)"},
      {"Aspect=-4:3\n", "1:1 (Square)"},
      {"Aspect=-3:-2\n", "1:1 (Square)"},  // negative sides are refused, not wrapped
      {"Aspect=1:50\n", "1:1 (Square)"},
      {"Aspect =4:3\n", "1:1 (Square)"},
      {"", "1:1 (Square)"},
  };
  for (const Case& c : cases) {
    MemFile f(c.file);
    CAspect a;
    // Starting from a ratio other than 1:1 proves that a file without a usable line resets the
    // object.
    a.Set(5, 2);
    a.LoadFromPreset(f.f);
    EXPECT_EQ(Desc(a), c.desc) << c.file;
  }
  // A line far longer than the reader's piece cannot hide a later aspect line.
  MemFile longLine(std::string(1000, 'x') + "\nAspect=3:2\n");
  CAspect a;
  a.LoadFromPreset(longLine.f);
  EXPECT_EQ(Desc(a), "3:2 (Wide)");

  MemFile out("");
  CAspect::CAspectFromRatio(1920, 1080).SaveToPreset(out.f);
  EXPECT_EQ(out.Contents(), "Aspect=16:9");
  CAspect back;
  // Contents() left the stream at its end, so this passes only if the loader goes back to the
  // start itself.
  back.LoadFromPreset(out.f);
  EXPECT_EQ(back, CAspect::CAspectFromRatio(16, 9));

  // A null stream leaves the ratio alone, unlike a file without an aspect line, which resets it to
  // 1:1.
  a.SaveToPreset(nullptr);
  a.LoadFromPreset(nullptr);
  EXPECT_EQ(Desc(a), "3:2 (Wide)");
}

TEST(TileGeom, TextsAndHalfOffsets) {
  const char* texts[] = {"Tiling Off", "Normal Tiling", "X Shift Tiling", "Y Shift Tiling"};
  for (int v = 0; v < 4; ++v) EXPECT_STREQ(GetGeomDesc(v), texts[v]);
  EXPECT_TRUE(Messages().Texts().empty());
  // As an unsigned index -1 becomes 4294967295, yet the message has to show it as -1.
  for (int bad : {4, -1}) {
    Messages().Clear();
    EXPECT_STREQ(GetGeomDesc(static_cast<unsigned>(bad)), "Tiling Off");
    EXPECT_TRUE(Messages().Contains("Bad index in GetGeomDesc: " + std::to_string(bad))) << bad;
  }

  CTileGeom g;
  EXPECT_STREQ(g.GetGeomDesc(), "Tiling Off");
  CVec half(9, 9, 9);
  // Only the two shift modes give an offset, each along its own axis. The fifth entry is for the
  // value 4, which is no mode and gives none.
  const CVec expected[] = {CVec(0, 0, 0), CVec(0, 0, 0), CVec(0.5, 0, 0), CVec(0, 0.5, 0), CVec(0, 0, 0)};
  for (int v = 0; v < 5; ++v) {
    g.Set(v);
    g.GetHalfOffset(half);
    EXPECT_EQ(half, expected[v]) << v;
  }
  g.Set(TG_YSHIFT);
  EXPECT_EQ(g.Get(), 3);
  EXPECT_STREQ(g.GetGeomDesc(), "Y Shift Tiling");
}
