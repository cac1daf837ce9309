/*
 * Checks the interpretation that draws lines as seeds, each a gradient-filled shape with an
 * optional outline and perhaps a smaller inner seed. Outlines, points and ellipses are cut into
 * pieces along their length and become rings of such seeds. The tests call the callbacks directly
 * on a recorder and then read the recorded drawing calls and the number of random draws. A seed
 * costs 25 draws, an inner seed 25 more, and a random presence one extra draw between them, so the
 * draw counts tell which seeds were made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "InterpTestKit.h"
#include "generators/interps/CloudsInt.h"
#include "generators/interps/OstrevantInt.h"

using namespace interp_test;

namespace {

// Height, bubbliness and base length keep their defaults of 0.105, 0.5 and 0.15, which the
// expected sizes and seed counts below depend on.
CCloudsInt CloudsGen(double secondary, InnerShapePresence presence, double outline) {
  CCloudsInt gen;
  gen.Set2ndrySize(secondary);
  gen.SetInnerShapePresence(presence);
  gen.SetOutlineWidth(outline);
  return gen;
}

// The outlines drawn with a hollow brush: the seeds' outlines.
std::vector<std::vector<long long>> SeedOutlines(const Recorder& rec) {
  std::vector<std::vector<long long>> out;
  const auto& calls = rec.dc.Calls();
  // Starts at 1 because each call is judged by the one before it: only a polygon that directly
  // follows the hollow brush is an outline.
  for (std::size_t i = 1; i < calls.size(); ++i) {
    if (calls[i].name == "Polygon" && calls[i - 1].name == "HollowBrush") out.push_back(calls[i].args);
  }
  return out;
}

// The points lie flat as x, y, x, y, so the y values have odd indexes. The list must hold at least
// one point, since points[1] is read before the loop.
long long Height(const std::vector<long long>& points) {
  long long lo = points[1];
  long long hi = points[1];
  for (std::size_t i = 1; i < points.size(); i += 2) {
    lo = std::min(lo, points[i]);
    hi = std::max(hi, points[i]);
  }
  return hi - lo;
}

// The distinct vertex colours of a gradient fill, as 8-bit triples.
std::set<std::tuple<long long, long long, long long>> GradientColours(const DcCall& fill) {
  std::set<std::tuple<long long, long long, long long>> out;
  // The first argument is the vertex count, and the vertices start at index 2 with six numbers
  // each: position, red, green, blue and alpha. Colours are 16 bits wide, so the shift by 8 brings
  // 0xFF00 to 255, the scale that Rgb() uses.
  const long long n = fill.args[0];
  for (long long v = 0; v < n; ++v) {
    const long long* a = &fill.args[2 + 6 * v];
    out.insert({a[2] >> 8, a[3] >> 8, a[4] >> 8});
  }
  return out;
}

std::tuple<long long, long long, long long> Rgb(const CColor& c) { return {c.GetRed(), c.GetGreen(), c.GetBlue()}; }

}  // namespace

TEST(CloudsInt, DefaultsPartsCallbacksAndKeywords) {
  CCloudsInt gen;
  EXPECT_DOUBLE_EQ(gen.GetIntHeight(), 0.105);
  EXPECT_DOUBLE_EQ(gen.GetBubbliness(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetIntBaseLen(), 0.15);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.01);
  EXPECT_DOUBLE_EQ(gen.Get2ndrySize(), 0.5);
  EXPECT_EQ(gen.GetInnerShapePresence(), ISP_ALWAYS);
  EXPECT_EQ(gen.GetIntId(), 25);

  // The order of the names fixes the palette indexes that the liner asks for: 1 to 3 for the outer
  // seed and 4 to 6 for the inner one.
  const char* parts[] = {"Background",
                         "Main Fill Color 1",
                         "Main Fill Color2",
                         "Main Outline Color",
                         "Secondary Fill Color 1",
                         "Secondary Fill Color2",
                         "Secondary Outline Color"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 7u);
  for (unsigned i = 0; i < 7; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "gradient , leaves , leaf , leafy, seed, seeds , organic , plant ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CCloudsIntOutliner);
  // Seeds are painted by the outline callbacks themselves, so neither a filler nor an overall
  // callback is installed.
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CCloudsIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CCloudsIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CCloudsIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(CloudsInt, SettersClamp) {
  CCloudsInt gen;
  struct Case {
    double value;
    double height, bubbles, base, outline, secondary;
  };
  // The four values reach both ends of the ranges and points inside them. 0.015 fits all but the
  // base length, which rises to its minimum of 0.05, and 0.1 fits all but the outline, which drops
  // to 0.02.
  for (const Case& c : {Case{-1, 0.01, 0, 0.05, 0, 0}, Case{0.1, 0.1, 0.1, 0.1, 0.02, 0.1},
                        Case{0.015, 0.015, 0.015, 0.05, 0.015, 0.015}, Case{5, 0.2, 1, 0.25, 0.02, 1}}) {
    gen.SetIntHeight(c.value);
    gen.SetBubbliness(c.value);
    gen.SetIntBaseLen(c.value);
    gen.SetOutlineWidth(c.value);
    gen.Set2ndrySize(c.value);
    EXPECT_DOUBLE_EQ(gen.GetIntHeight(), c.height);
    EXPECT_DOUBLE_EQ(gen.GetBubbliness(), c.bubbles);
    EXPECT_DOUBLE_EQ(gen.GetIntBaseLen(), c.base);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), c.outline);
    EXPECT_DOUBLE_EQ(gen.Get2ndrySize(), c.secondary);
  }
  // The presence is stored unchecked, so the drawing code has to cope with values outside the
  // enum.
  gen.SetInnerShapePresence(static_cast<InnerShapePresence>(17));
  EXPECT_EQ(gen.GetInnerShapePresence(), 17);
}

TEST(CloudsInt, PresetLinesInTheirOrderAndBack) {
  CCloudsInt gen = CloudsGen(0.25, ISP_VERTICAL, 0.002);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_IntHeight=     0.10500000000000001\n"
            "m_Bubbliness=          0.500000000000\n"
            "m_IntBaseLen=          0.150000000000\n"
            "m_OutlineWidth=          0.002000000000\n"
            "m_2ndrySize=          0.250000000000\n"
            "m_eInnerShapePresence=4\n");
  // The height is written with more digits than the other members. The text must come back
  // identical after loading into a new generator, found by its id 25.
  EXPECT_EQ(PresetTextOf(*LoadGen(25, text)), text);
  // A null preset leaves the members as they were.
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
}

TEST(CloudsInt, RandomizeDrawsEachMemberInOrder) {
  CCloudsInt gen;
  // Dropped draw, height, bubbliness, base length, outline, inner size, presence.
  RandomTestHooks::QueueRawDraws({5, 0, 32767, 0, 32767, 32767, 32766});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 7u);
  EXPECT_DOUBLE_EQ(gen.GetIntHeight(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetBubbliness(), 1);
  EXPECT_DOUBLE_EQ(gen.GetIntBaseLen(), 0.05);
  // The highest draws for the outline and the inner size give 0.005 and 0.25, a quarter of what
  // the setters allow, so random pictures stay within a narrower range than the dialog's.
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.Get2ndrySize(), 0.25);
  EXPECT_EQ(gen.GetInnerShapePresence(), ISP_VERTICAL);
  RandomTestHooks::QueueRawDraws({5, 0, 0, 0, 0, 0, 0});
  gen.Randomize();
  EXPECT_EQ(gen.GetInnerShapePresence(), ISP_NO);
}

TEST(CloudsIntLiner, DrawsPerPresenceAndDirection) {
  const CGLine across(CVec(-0.2, 0, 0), CVec(0.2, 0.01, 0));
  const CGLine upright(CVec(0, -0.2, 0), CVec(0.01, 0.2, 0));
  const CGLine diagonal(CVec(0, 0, 0), CVec(0.2, 0.2, 0));  // exactly 45 degrees counts as horizontal
  struct Case {
    double secondary;
    InnerShapePresence presence;
    const CGLine* line;
    int coinRaw;  // queued as the 26th draw when >= 0
    std::uint64_t draws;
  };
  // An inner size of 0 rules out the inner seed before the coin is tossed, so even a random
  // presence stays at 25 draws. With a size, the coin makes 26 draws when it says no and 51 when
  // it says yes. An unknown presence such as 9 acts like ISP_ALWAYS.
  const Case cases[] = {
      {0, ISP_ALWAYS, &across, -1, 25},         {0, ISP_RANDOM, &across, -1, 25},
      {0.5, ISP_NO, &across, -1, 25},           {0.5, ISP_ALWAYS, &upright, -1, 50},
      {0.5, ISP_RANDOM, &across, 0, 26},        {0.5, ISP_RANDOM, &across, 32766, 51},
      {0.5, ISP_HORIZONTAL, &across, -1, 50},   {0.5, ISP_HORIZONTAL, &upright, -1, 25},
      {0.5, ISP_HORIZONTAL, &diagonal, -1, 50}, {0.5, ISP_VERTICAL, &across, -1, 25},
      {0.5, ISP_VERTICAL, &upright, -1, 50},    {0.5, static_cast<InnerShapePresence>(9), &across, -1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.secondary << " " << c.presence << " " << c.line->GetAngle());
    CCloudsInt gen = CloudsGen(c.secondary, c.presence, 0.01);
    CTolvanePalette pal = MakePalette(0);
    Recorder rec;
    if (c.coinRaw >= 0) {
      // The outer seed uses up the first 25 queued values, which puts the coin at the place where
      // the liner reads it. An inner seed then draws on past the end of the queue.
      std::vector<int> raw(25, 1000);
      raw.push_back(c.coinRaw);
      RandomTestHooks::QueueRawDraws(raw);
    }
    EXPECT_EQ(DrawsOf([&] { CCloudsIntLiner(&rec.dest, c.line, &pal, &kDevice, &gen); }), c.draws);
    const std::size_t seeds = c.draws >= 50 ? 2 : 1;
    EXPECT_EQ(rec.Count("GradientFill"), seeds);
    EXPECT_EQ(SeedOutlines(rec).size(), seeds);
  }
  // Values left over when a case draws less than expected would otherwise feed the next test.
  RandomTestHooks::ClearQueuedDraws();
}

TEST(CloudsIntLiner, SeedShapeColoursAndSizes) {
  // Colours requested outline, fill 2, fill 1 for each seed; the arches'
  // 16 draws follow each seed's colours.
  CCloudsInt gen = CloudsGen(0.5, ISP_ALWAYS, 0.01);
  gen.SetBubbliness(0);  // smooth edges, the same draws
  const CTolvanePalette pal = MakePalette(0.4);
  // The expected colours come from replaying the same random stream. The palette varies its
  // colours, so they must be requested in the liner's order, outline first. Each request takes
  // three draws: 25 for a seed less 16 for the arches leaves 9 for three colours.
  SeedRandom(44);
  const CColor o = pal.GetIndexedColor(3);
  const CColor b = pal.GetIndexedColor(2);
  const CColor a = pal.GetIndexedColor(1);
  // Skips the draws of the outer seed's arches, so that the inner seed's colours start at the
  // right place in the stream.
  for (int k = 0; k < 16; ++k) NextRandom();
  const CColor o2 = pal.GetIndexedColor(6);
  const CColor b2 = pal.GetIndexedColor(5);
  const CColor a2 = pal.GetIndexedColor(4);

  // Back to the start of the stream, so the liner meets the same draws as the replay above.
  SeedRandom(44);
  CTolvanePalette drawPal = pal;
  const CGLine line(CVec(-0.3, 0, 0), CVec(0.3, 0, 0));
  Recorder rec;
  CCloudsIntLiner(&rec.dest, &line, &drawPal, &kDevice, &gen);

  const auto fills = rec.Named("GradientFill");
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(GradientColours(fills[0]), (std::set{Rgb(a), Rgb(b)}));
  EXPECT_EQ(GradientColours(fills[1]), (std::set{Rgb(a2), Rgb(b2)}));
  const auto pens = rec.Named("Pen");
  std::vector<long long> outlinePens;
  // Pens of other colours are passed over; the two outline pens must come once each, outer seed
  // first.
  for (const DcCall& p : pens) {
    if (p.args[0] == Ref(o) || p.args[0] == Ref(o2)) outlinePens.push_back(p.args[0]);
  }
  EXPECT_EQ(outlinePens, (std::vector<long long>{Ref(o), Ref(o2)}));

  // Both outlines have 78 points: the arch of 40 and its 38 inner points
  // turned through 180 degrees. The seed spans the line; its height is
  // 2 x 0.105 of the length, the inner seed's half that.
  const auto outlines = SeedOutlines(rec);
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_EQ(outlines[0].size(), 2 * 78u);
  EXPECT_EQ(outlines[1].size(), 2 * 78u);
  EXPECT_EQ(outlines[0][0], 20);  // x = -0.3 -> 20 px
  // At 100 px to a unit the line is 60 px long, which gives heights of 12.6 px and 6.3 px. The
  // tolerance allows for points rounded to whole pixels.
  EXPECT_NEAR(static_cast<double>(Height(outlines[0])), 2 * 0.105 * 60, 1.5);
  EXPECT_NEAR(static_cast<double>(Height(outlines[1])), 0.105 * 60, 1.5);

  // No outline width: the seeds are only painted.
  CCloudsInt bare = CloudsGen(0.5, ISP_ALWAYS, 0);
  Recorder plain;
  CCloudsIntLiner(&plain.dest, &line, &drawPal, &kDevice, &bare);
  EXPECT_EQ(plain.Count("GradientFill"), 2u);
  EXPECT_TRUE(SeedOutlines(plain).empty());
}

TEST(CloudsInt, OutlinesPointsAndEllipsesBecomeRingsOfSeeds) {
  // An inner size of 0 keeps it to one seed per place and 25 draws per seed.
  CCloudsInt gen = CloudsGen(0, ISP_ALWAYS, 0.01);
  CTolvanePalette pal = MakePalette(0);
  static const double kSquare[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  const CShape square = CShape::CShapeFromVex(kSquare, 4, nullptr);  // length 1.6: 10 pieces, 9 seeds
  const CGPoint point(CVec(0.1, 0.1, 0));                            // 12-gon: 2 pieces raised to 3
  const CGEllipse circle(CVec(0, 0, 0), 0.2, 0.2);                   // 36-gon, length ~1.256: 8
  struct Case {
    const CGrafPrim* prim;
    void (*cb)(CGrafDest*, const CGrafPrim*, CTolvanePalette*, const CMatrix*, const CAsIntGen*);
    std::size_t seeds;
  };
  // The length divided by the base length of 0.15 is rounded down to a number of pieces, at least
  // 3, and the ring has one seed fewer. The square gives 1.6 / 0.15 = 10.7, so 10 pieces, 9 seeds
  // and 225 draws.
  for (const Case& c : {Case{&square, &CCloudsIntOutliner, 9}, Case{&point, &CCloudsIntPointer, 2},
                        Case{&circle, &CCloudsIntEllipser, 7}}) {
    SCOPED_TRACE(c.prim->GetTypeName());
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { c.cb(&rec.dest, c.prim, &pal, &kDevice, &gen); }), 25 * c.seeds);
    EXPECT_EQ(SeedOutlines(rec).size(), c.seeds);
  }
}

TEST(CloudsInt, HorizontalPresenceOnACircleMarksTopAndBottomSeeds) {
  CCloudsInt gen = CloudsGen(0.5, ISP_HORIZONTAL, 0.01);
  // The shortest base length gives 24 seeds instead of 7, enough for the share of horizontal ones
  // to show.
  gen.SetIntBaseLen(0.05);
  CTolvanePalette pal = MakePalette(0);
  const CGEllipse circle(CVec(0, 0, 0), 0.2, 0.2);
  Recorder rec;
  CCloudsIntEllipser(&rec.dest, &circle, &pal, &kDevice, &gen);
  // 25 pieces, 24 seeds; chords within 45 degrees of the x axis lie at the top
  // and the bottom: about half of them.
  const std::size_t seeds = rec.Count("GradientFill");
  // Each seed has one fill and each horizontal one a second, so about 24 + 12 = 36 are expected.
  // The limits accept 33 to 39.
  EXPECT_GT(seeds, 24u + 8u);
  EXPECT_LT(seeds, 24u + 16u);
}

TEST(CloudsInt, AbsurdPresetValuesDrawBounded) {
  // In turn: zeros, negative values, extremes of size, values that are not finite, and no keys at
  // all.
  const char* cases[] = {
      "m_IntHeight=0\nm_Bubbliness=0\nm_IntBaseLen=0\nm_OutlineWidth=0\nm_2ndrySize=0\nm_eInnerShapePresence=0\n",
      "m_IntHeight=-1\nm_Bubbliness=-1\nm_IntBaseLen=-1\nm_OutlineWidth=-1\nm_2ndrySize=-1\n"
      "m_eInnerShapePresence=-1\n",
      "m_IntHeight=1e300\nm_Bubbliness=1e300\nm_IntBaseLen=1e-300\nm_OutlineWidth=1e300\nm_2ndrySize=1e300\n"
      "m_eInnerShapePresence=99\n",
      "m_IntHeight=nan\nm_Bubbliness=inf\nm_IntBaseLen=nan\nm_OutlineWidth=inf\nm_2ndrySize=nan\n"
      "m_eInnerShapePresence=2\n",
      "",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto gen = LoadGen(25, text);
    // Switched off so that the drawing uses the values loaded from the text.
    gen->m_bRandomizeOnBuild = false;
    auto scheme = CAsSchGen::MakeDefaultColGen(1);
    CTeskColScheme colours(scheme.get(), 3);
    CTeskInterp interp(gen.get(), 5);
    Recorder rec;
    std::uint64_t draws = DrawsOf([&] { DrawFixedForm(&rec.dest, kDevice, interp, colours); });
    // At most 199 seeds per outline, two per seed, 51 draws each.
    EXPECT_LE(draws, 5u * 199 * 51);
    // Two fills per seed at most, one for the outer and one for the inner seed.
    EXPECT_LE(rec.Count("GradientFill"), 5u * 199 * 2);
  }
  // Loading such values can leave messages behind, which later tests must not see.
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(CloudsInt, CallbacksRefuseAMissingOrForeignGenerator) {
  static const double kTri[3][2] = {{0, 0}, {0.2, 0}, {0, 0.2}};
  const CShape tri = CShape::CShapeFromVex(kTri, 3, nullptr);
  // A generator of another type, which the callbacks must tell from their own before they read any
  // of its members. Each one is expected to report the refusal under its own name.
  COstrevantInt other;
  ExpectCallbacksRefuse(tri, other,
                        {{&CCloudsIntOutliner, "Bad pointer in CCloudsIntOutliner()"},
                         {&CCloudsIntLiner, "Bad pointer in CCloudsIntLiner()"},
                         {&CCloudsIntPointer, "Bad pointer in CCloudsIntPointer()"},
                         {&CCloudsIntEllipser, "Bad pointer in CCloudsIntEllipser()"}});
}

TEST(CloudsInt, PictureOfTheFixedFormIsPinned) {
  CCloudsInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 3185698052794913596ull);
  // The flag changes the picture, so both settings have a pinned hash.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 1825947748677758279ull);
}

// The first two numbers in each row are the draws and the recorded calls, and they can be checked
// by hand. The pentagon's 6 seeds with their coins take 6 x 26 = 156 draws, and the remaining 50
// of its 206 are two inner seeds. That makes 8 seeds of 8 calls each, 64 in all. If only the last
// number changes, the calls differ in content or order but not in count.
TEST(CloudsInt, RecordedCallsOfEachCallbackArePinned) {
  CCloudsInt gen;
  gen.SetInnerShapePresence(ISP_RANDOM);  // one coin per seed
  const FixedPrims prims;
  // Per seed 25 draws and the coin, and 25 more when the coin gives an inner
  // seed: the pentagon takes 6 seeds, the line 1, the point 2, the ellipse 4.
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CCloudsIntOutliner, &prims.pentagon, 206, 64, 8424824256024418996ull},
      {"Liner", &CCloudsIntLiner, &prims.line, 51, 16, 10399107420435006332ull},
      {"Pointer", &CCloudsIntPointer, &prims.point, 77, 24, 2098005015036974674ull},
      {"Ellipser", &CCloudsIntEllipser, &prims.ellipse, 129, 40, 2277080299696989705ull},
  });
}
