/*
 * Checks the ivy interpretation from its settings down to the calls it makes on a recording
 * device. The settings tests go through defaults, clamps, random values and preset text. The
 * drawing tests call the branch, outline, point and ellipse callbacks directly and compare both
 * the recorded calls and the number of random draws used. Much rests on the draw order: raw values
 * are queued for particular draws, or a seed is replayed by hand and then used again for the real
 * call. The logger, the message list and the abort flag are shared between tests, so tests that
 * disturb them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/IvyInt.h"
#include "generators/interps/OstrevantInt.h"
#include "model/DrawingNotices.h"
#include "model/ShapeCatalog.h"

using namespace interp_test;

namespace {

// A generator that always draws the built-in IVY leaf, so that no draw goes
// to choosing leaves.
CAsIvyInt NamedIvy(unsigned density) {
  CAsIvyInt gen;
  // With a name set, a leaf costs a fixed number of draws. Without one, catalogue picks would be
  // mixed in and the counts below would no longer hold.
  gen.SetLeafName("IVY");
  gen.SetIntLeafDensity(density);
  return gen;
}

// The draws of one leaf replayed in their stated order; counts the graded and
// the solid leaves.
struct LeafTally {
  // Graded leaves can be checked against the recorder because each one shows up as one
  // GradientFill call.
  unsigned graded = 0;
  unsigned solid = 0;
};
// Uses up the draws of one leaf without drawing it; the colours returned are dropped. A palette
// colour costs three draws, so a graded leaf takes 1 + 9 + 4 = 14 and a solid one 1 + 6 + 1 + 4 =
// 12. If this order or number drifts from the generator's, each later leaf in the replay is read
// from the wrong place in the sequence.
void ReplayLeaf(const CTolvanePalette& pal, LeafTally& tally) {
  const int r = GenRandIntAlt(0, 100);
  // The draw runs from 0 to 100, so 80 itself already gives a solid leaf: 80 of 101 values are
  // graded.
  if (r < 80) {
    pal.GetIndexedColor(4);
    pal.GetIndexedColor(2);
    pal.GetIndexedColor(3);
    ++tally.graded;
  } else {
    pal.GetIndexedColor(4);
    // The coin sits between the two colours and is drawn for solid leaves alone, so it cannot be
    // moved to the shared draws at the end.
    GenCoinFlip();
    pal.GetIndexedColor(2);
    ++tally.solid;
  }
  for (int i = 0; i < 4; ++i) NextRandom();  // two scales, the mirror coin, the angle
}

}  // namespace

TEST(IvyInt, DefaultsPartsCallbacksAndKeywords) {
  CAsIvyInt gen;
  EXPECT_DOUBLE_EQ(gen.GetLeafSize(), 0.028);
  EXPECT_DOUBLE_EQ(gen.GetLeafSizeVariation(), 0.495);
  EXPECT_DOUBLE_EQ(gen.GetLeafLineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetBranchWidth(), 0.0025);
  EXPECT_EQ(gen.GetIntLeafDensity(), 50u);
  EXPECT_STREQ(gen.GetLeafName(), "");
  EXPECT_EQ(gen.GetIntId(), 4);

  // The order is part of the contract, since drawing asks for colours by index: the liner replay
  // takes part 1 for the branch, and ReplayLeaf takes 2 and 3 for the leaf and 4 for its outline.
  const char* parts[] = {"Background", "Branch", "Leaf Color 1", "Leaf Color 2", "Outline"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "leaves, leaf, ivy, leafy, natural, nature, plants, organic,");

  // The interpretation is built without a generator, so the callbacks checked below are those that
  // InstallCallbacks puts in. Ivy has no filler and no overaller, and those two must stay null.
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsIvyIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CAsIvyIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsIvyIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsIvyIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(IvyInt, SettersClampAndTheLeafNameMustBeALeaf) {
  CAsIvyInt gen;
  // Each value lies outside its range and must come back as the nearer limit, for example 0.5 as
  // 0.12 and -1 as 0.
  gen.SetLeafSize(0.5);
  gen.SetLeafSizeVariation(-1);
  gen.SetLeafLineWidth(0.05);
  gen.SetBranchWidth(0.01);
  gen.SetIntLeafDensity(400);
  EXPECT_DOUBLE_EQ(gen.GetLeafSize(), 0.12);
  EXPECT_DOUBLE_EQ(gen.GetLeafSizeVariation(), 0);
  EXPECT_DOUBLE_EQ(gen.GetLeafLineWidth(), 0.02);
  EXPECT_DOUBLE_EQ(gen.GetBranchWidth(), 0.005);
  EXPECT_EQ(gen.GetIntLeafDensity(), 100u);

  Messages().Clear();
  gen.SetLeafName("ivy");  // case ignored, the text kept as given
  EXPECT_STREQ(gen.GetLeafName(), "ivy");
  EXPECT_TRUE(Messages().Texts().empty());
  // A refused name clears the one already set: after this call the name is empty, not the earlier
  // "ivy". The refusal is also told through a message.
  gen.SetLeafName("FOLENA");  // a petal, not a leaf
  EXPECT_STREQ(gen.GetLeafName(), "");
  EXPECT_TRUE(Messages().Contains("SetLeafName(FOLENA) but that shape is not in theleaves category."));
  gen.SetLeafName("IVY");
  // Null is accepted and means the same as an empty string: no chosen leaf. IVY is set again
  // before each of the two calls so that the clearing can be seen.
  gen.SetLeafName(nullptr);
  EXPECT_STREQ(gen.GetLeafName(), "");
  gen.SetLeafName("IVY");
  gen.SetLeafName("");
  EXPECT_STREQ(gen.GetLeafName(), "");
  Messages().Clear();
}

TEST(IvyInt, RandomizeDrawsInOrderAndChoosesALeafOnACoin) {
  struct Case {
    std::vector<int> raws;
    std::uint64_t draws;
    double size;
    unsigned density;
    const char* name;
  };
  // Sizes (the first overwritten), outline width, variation, density, branch
  // width, coin, then catalogue picks until a leaf: entry 0 is IVY, 1 FOLENA,
  // 2 EQUITRIG.
  const Case cases[] = {
      {{0, 32767, 32767, 32767, 0, 16383, 32766, 0}, 8, 0.12, 30, "IVY"},
      {{32767, 0, 0, 0, 0, 0, 0}, 7, 0.02, 60, ""},
      {{0, 16383, 0, 0, 32766, 0, 32766, 16383, 32766, 0}, 10, 0.02 + 0.1 * 16383 / 32767.0, 85, "IVY"},
  };
  // The third case shows the picking loop: seven draws up to the coin, then 16383 picks FOLENA and
  // 32766 picks EQUITRIG, neither of them a leaf, and 0 picks IVY, which makes 10 draws. The
  // second case stops at 7 because its coin fails. The density draw is 0 in both of the first two
  // cases yet gives 30 and 60, so the density does not follow from its own draw alone.
  for (const Case& c : cases) {
    CAsIvyInt gen;
    RandomTestHooks::QueueRawDraws(c.raws);
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), c.draws);
    EXPECT_DOUBLE_EQ(gen.GetLeafSize(), c.size);
    EXPECT_EQ(gen.GetIntLeafDensity(), c.density);
    EXPECT_STREQ(gen.GetLeafName(), c.name);
  }
  CAsIvyInt gen;
  // High raws go to the outline width, the variation and the branch width, to show the top of each
  // random range. The last 0 fails the coin, so no catalogue pick follows.
  RandomTestHooks::QueueRawDraws({0, 0, 32767, 32767, 0, 32767, 0});
  gen.Randomize();
  EXPECT_DOUBLE_EQ(gen.GetLeafLineWidth(), 0.005);  // a quarter of the range only
  EXPECT_DOUBLE_EQ(gen.GetLeafSizeVariation(), 0.99);
  EXPECT_DOUBLE_EQ(gen.GetBranchWidth(), 0.005);
}

TEST(IvyInt, PresetLinesInTheirOrderAndBack) {
  CAsIvyInt gen;
  gen.SetLeafName("IVY");
  const std::string text = PresetTextOf(gen);
  // The comparison is exact, so the order of the lines, the padding and the number of digits are
  // all fixed. The leaf size is written with more digits than the other values, which is why 0.028
  // appears as 0.027999999999999997.
  EXPECT_EQ(text,
            "m_LeafSize=    0.027999999999999997\n"
            "m_LeafLineWidth=          0.005000000000\n"
            "m_LeafSizeVariation=          0.495000000000\n"
            "m_BranchWidth=          0.002500000000\n"
            "m_IntLeafDensity=50\n"
            "m_szIntLeafName=IVY\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(4, text)), text);
  // Random values must survive saving and loading too. The texts are compared rather than the
  // fields, so a value that changed on loading would show up in the second text.
  for (int seed : {1, 8, 300}) {
    CAsIvyInt r;
    SeedRandom(seed);
    r.Randomize();
    const std::string t = PresetTextOf(r);
    EXPECT_EQ(PresetTextOf(*LoadGen(4, t)), t);
  }
  // The name is loaded without the category test.
  auto loaded = LoadGen(4, "m_szIntLeafName=OAK\n");
  // Unlike SetLeafName, which clears a name outside the leaf category, loading keeps the text as
  // it stands. The missing leaf is then met at drawing time, as a later test shows.
  EXPECT_STREQ(static_cast<const CAsIvyInt&>(*loaded).GetLeafName(), "OAK");
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(IvyInt, AbsurdPresetValuesAreGuardedAndDrawBounded) {
  struct Case {
    const char* text;
    double size;
    unsigned density;
  };
  // Three ways of loading are told apart. A size of 1e300 falls back to the default 0.028, while
  // 1e-300 is kept. A density of 4294967295 or -1 ends at 100. Lines that are absent give 0, not
  // the default.
  const Case cases[] = {
      {"m_LeafSize=1e300\nm_LeafLineWidth=1e9\nm_LeafSizeVariation=nan\nm_BranchWidth=-1\n"
       "m_IntLeafDensity=4294967295\nm_szIntLeafName=\n",
       0.028, 100},
      {"m_LeafSize=1e-300\nm_LeafLineWidth=0\nm_LeafSizeVariation=0\nm_BranchWidth=0\nm_IntLeafDensity=-1\n", 1e-300,
       100},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto gen = LoadGen(4, c.text);
    const auto& g = static_cast<const CAsIvyInt&>(*gen);
    EXPECT_DOUBLE_EQ(g.GetLeafSize(), c.size);
    EXPECT_EQ(g.GetIntLeafDensity(), c.density);
    // No wider than the dialog gives.
    EXPECT_LE(g.GetLeafLineWidth(), 0.02);
    // The small allowance is for rounding in the loaded width; the limit itself is the one
    // SetBranchWidth clamps to.
    EXPECT_LE(g.GetBranchWidth(), 0.005 + 1e-9);
    Recorder rec;
    auto scheme = CAsSchGen::MakeDefaultColGen(1);
    CTeskColScheme colours(scheme.get(), 3);
    // Turned off before the interpretation is built, so that the loaded values are drawn and not
    // freshly randomized ones.
    gen->m_bRandomizeOnBuild = false;
    CTeskInterp interp(gen.get(), 5);
    DrawFixedForm(&rec.dest, kDevice, interp, colours);
    // The ellipse takes its number of leaves from its circumference divided by the leaf size. With
    // a size of 1e-300 that quotient is enormous, so without a bound the drawing would practically
    // never end.
    EXPECT_LE(rec.dc.Calls().size(), 20000u);
  }
  Messages().Clear();
  g_Logger.ResetForTest();
}

TEST(IvyIntLiner, NoDensityGivesABareBranchOfThreeSegments) {
  CAsIvyInt gen = NamedIvy(0);
  gen.SetBranchWidth(0.004);
  CTolvanePalette pal = MakePalette(0);
  const CGLine line(CVec(-0.3, 0, 0), CVec(0.3, 0, 0));
  Recorder rec;
  // Colour, three counts, four jitters, the mirror coin, two end chances.
  EXPECT_EQ(DrawsOf([&] { CAsIvyIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 13u);
  const auto lines = rec.Named("Line");
  ASSERT_EQ(lines.size(), 3u);
  // The ends of the branch are not jittered: on the 100 pixel device, x = -0.3 falls on 20 and x =
  // 0.3 on 80. Only the joints between them move.
  EXPECT_EQ(lines.front().args[0], 20);
  EXPECT_EQ(lines.back().args[2], 80);
  EXPECT_EQ(rec.Count("GradientFill") + rec.Count("Polygon"), 0u);

  // A branch width of 0 hides the branch; a line of length 0 draws nothing.
  gen.SetBranchWidth(0);
  Recorder bare;
  CAsIvyIntLiner(&bare.dest, &line, &pal, &kDevice, &gen);
  EXPECT_EQ(bare.Count("Line"), 0u);
  const CGLine dot(CVec(0.1, 0.1, 0), CVec(0.1, 0.1, 0));
  // The length is tested before the first draw, so a line of length 0 leaves the random sequence
  // untouched.
  EXPECT_EQ(DrawsOf([&] { CAsIvyIntLiner(&bare.dest, &dot, &pal, &kDevice, &gen); }), 0u);
}

TEST(IvyIntLiner, LeafCountsAndKindsFollowTheDrawsInTheirOrder) {
  CAsIvyInt gen = NamedIvy(100);
  // Hides the branch but does not save its draws: the replay below still counts the colour and the
  // jitters.
  gen.SetBranchWidth(0);
  const CTolvanePalette pal = MakePalette(0.3);
  const CGLine line(CVec(-0.3, -0.1, 0), CVec(0.3, 0.1, 0));
  for (int seed : {5, 23, 71}) {
    SCOPED_TRACE(seed);
    // Replay: colour, counts, jitters, mirror coin, places, end chances.
    SeedRandom(seed);
    RandomTestHooks::ResetDrawCount();
    pal.GetIndexedColor(1);
    // At density 100 the length is used in full. Here it is about 0.632 with a square root of
    // about 0.795, which gives 3 to 9 segments, 7 to 19 places and a most of 1 to 7, so the range
    // from 1 to most is never empty.
    const double amount = line.GetLength();
    const int segmentDraw = GenRandInt(0, 10);
    const unsigned segments = static_cast<unsigned>(segmentDraw * amount) + 3;
    const int placeDraw = GenRandInt(10, 25);
    const unsigned places = static_cast<unsigned>(placeDraw * std::sqrt(amount));
    const int mostDraw = GenRandInt(2, 10);
    const unsigned most = static_cast<unsigned>(mostDraw * std::sqrt(amount));
    // Two jitters for each joint between segments; the two ends of the line take none.
    for (unsigned i = 0; i < 2 * (segments - 1); ++i) NextRandom();
    GenCoinFlip();
    LeafTally tally;
    for (unsigned j = 0; j < places; ++j) {
      // The number of leaves is drawn at each place, straight before those leaves. Drawing all the
      // numbers first would give the same kinds of draws in another order and break the replay.
      const int k = GenRandInt(1, static_cast<int>(most));
      for (int n = 0; n < k; ++n) ReplayLeaf(pal, tally);
    }
    for (int chance = 0; chance < 2; ++chance) {
      // A leaf's draws follow its own chance at once, before the second chance is drawn. The draw
      // can be 100, so even at full density an end now and then stays bare.
      if (GenRandInt(0, 100) < 100) ReplayLeaf(pal, tally);
    }
    const std::uint64_t expected = RandomTestHooks::DrawCount();

    Recorder rec(1000);
    const CMatrix device = DeviceMatrix(1000);
    CTolvanePalette drawPal = pal;
    // The same seed again, so that the callback meets the sequence just replayed. It draws with a
    // copy of the palette, which leaves the original as it was for the next seed.
    SeedRandom(seed);
    EXPECT_EQ(DrawsOf([&] { CAsIvyIntLiner(&rec.dest, &line, &drawPal, &device, &gen); }), expected);
    EXPECT_EQ(rec.Count("GradientFill"), tally.graded);
    EXPECT_GT(tally.graded, tally.solid);
  }
}

TEST(IvyInt, AClosedShapeIsTracedEdgeByEdge) {
  CAsIvyInt gen = NamedIvy(0);
  gen.SetBranchWidth(0.004);
  CTolvanePalette pal = MakePalette(0);
  const CShape triangle = CShape::CShapeRegularPolygon(CVec(0, 0, 0), 0.3, 3, 0);
  Recorder rec;
  // Each of the triangle's three edges is drawn as a branch of its own, with the 13 draws and 3
  // segments of the bare line above: 39 draws and 9 lines.
  EXPECT_EQ(DrawsOf([&] { CAsIvyIntOutliner(&rec.dest, &triangle, &pal, &kDevice, &gen); }), 3u * 13u);
  EXPECT_EQ(rec.Count("Line"), 9u);
}

TEST(IvyIntPointer, OneLeafAtNoDensityGradedOrSolid) {
  CAsIvyInt gen = NamedIvy(0);
  const CTolvanePalette pal = MakePalette(0);
  const CGPoint point(CVec(0, 0, 0));
  struct Case {
    int leafRaw;  // 0 gives 0 (graded); 32766 gives 100 (solid)
    std::uint64_t draws;
    std::size_t gradients;
  };
  // A graded leaf takes 1 + 14 = 15 draws and a solid one 1 + 12 = 13, the first being the number
  // of leaves. That number is drawn even though its range is 1 to 1.
  for (const Case& c : {Case{0, 15, 1}, Case{32766, 13, 0}}) {
    Recorder rec(1000);
    const CMatrix device = DeviceMatrix(1000);
    CTolvanePalette drawPal = pal;
    // k = GenRandInt(1, 1), then the leaf's kind.
    RandomTestHooks::QueueRawDraws({16383, c.leafRaw});
    EXPECT_EQ(DrawsOf([&] { CAsIvyIntPointer(&rec.dest, &point, &drawPal, &device, &gen); }), c.draws);
    EXPECT_EQ(rec.Count("GradientFill"), c.gradients);
    // The outline in part 4 either way.
    EXPECT_EQ(rec.Colours("Pen").front(), Ref(pal.GetIndexedColorNoVar(4)));
  }
  // Density 100: 1 to 11 leaves.
  CAsIvyInt dense = NamedIvy(100);
  RandomTestHooks::QueueRawDraws({32766});
  Recorder rec;
  CTolvanePalette drawPal = pal;
  CAsIvyIntPointer(&rec.dest, &point, &drawPal, &kDevice, &dense);
  // The raw value 32766 gives the top count of 11, and each leaf records two pens, so 22 in all.
  EXPECT_EQ(rec.Count("Pen"), 11u * 2);
}

TEST(IvyIntEllipser, RingLeavesPerLeafLengthAndAlwaysTheOutline) {
  const CTolvanePalette pal = MakePalette(0);
  // Mean radius 0.1: circumference 0.628, 22 leaf lengths of 0.028.
  const CGEllipse ellipse(CVec(0, 0, 0), 0.12, 0.08);
  CAsIvyInt gen = NamedIvy(0);
  gen.SetLeafLineWidth(0);
  struct Case {
    int timesRaw;  // GenRandInt(3, 4)
    unsigned leaves;
  };
  // The quotient 0.628 / 0.028 is about 22.4 and is cut to 22, then multiplied by 3 or 4 for 66 or
  // 88 leaves. Density plays no part, as it is 0 here.
  for (const Case& c : {Case{0, 22 * 3}, Case{32766, 22 * 4}}) {
    Recorder rec(1000);
    const CMatrix device = DeviceMatrix(1000);
    CTolvanePalette drawPal = pal;
    SeedRandom(9);
    RandomTestHooks::QueueRawDraws({0, 0, 0, c.timesRaw});  // the outline colour, then the multiple
    CAsIvyIntEllipser(&rec.dest, &ellipse, &drawPal, &device, &gen);
    // The outline (an ellipse call) comes first; each leaf is one polygon or gradient.
    ASSERT_GE(rec.Count("Ellipse"), 1u);
    EXPECT_EQ(rec.Count("GradientFill") + rec.Count("Polygon"), c.leaves);
  }
  // A leaf size of 0 (only a preset gives one) draws the outline alone.
  auto zero = LoadGen(4, "m_LeafSize=0\nm_IntLeafDensity=0\nm_szIntLeafName=IVY\nm_BranchWidth=0.002\n"
                         "m_LeafLineWidth=0.001\nm_LeafSizeVariation=0\n");
  Recorder rec;
  CTolvanePalette drawPal = pal;
  // Three draws for the outline colour and one for the multiple are still made; the leaves are
  // then left out, since no number of them follows from a length of 0.
  EXPECT_EQ(DrawsOf([&] { CAsIvyIntEllipser(&rec.dest, &ellipse, &drawPal, &kDevice, zero.get()); }), 4u);
  EXPECT_EQ(rec.Count("Ellipse"), 1u);
  EXPECT_EQ(rec.Count("GradientFill") + rec.Count("Polygon"), 0u);
}

TEST(IvyInt, AMissingLeafDrawsNoLeavesAndIsToldOncePerDrawing) {
  auto gen = LoadGen(4, "m_LeafSize=0.05\nm_LeafLineWidth=0.001\nm_LeafSizeVariation=0.2\nm_BranchWidth=0.003\n"
                        "m_IntLeafDensity=80\nm_szIntLeafName=OAK\n");
  gen->m_bRandomizeOnBuild = false;
  TempDir dir;
  const std::string logPath = (dir / "log.txt").string();
  g_Logger.SetToFile(logPath.c_str(), true);
  Messages().Clear();
  auto scheme = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme colours(scheme.get(), 3);
  CTeskInterp interp(gen.get(), 5);
  for (int drawing = 0; drawing < 2; ++drawing) {
    Recorder rec;
    EXPECT_TRUE(DrawFixedForm(&rec.dest, kDevice, interp, colours));
    // Branches (lines) and the ellipse's outline, no leaf.
    EXPECT_GT(rec.Count("Line"), 0u);
    EXPECT_EQ(rec.Count("Ellipse"), 1u);
    EXPECT_EQ(rec.Count("GradientFill"), 0u);
  }
  g_Logger.ResetForTest();
  const std::string log = ReadFileBytes(logPath);
  std::size_t told = 0;
  // Each search starts one past the last find, so repeated reports are counted singly. A report
  // for each leaf would give far more than two.
  for (std::size_t at = log.find("Could not find leaf shape: <OAK>!"); at != std::string::npos;
       at = log.find("Could not find leaf shape: <OAK>!", at + 1)) {
    ++told;
  }
  EXPECT_EQ(told, 2u);  // once in each of the two drawings
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(IvyInt, AbortStopsBranchesLeavesAndEdges) {
  CAsIvyInt gen = NamedIvy(100);
  CTolvanePalette pal = MakePalette(0);
  const FixedPrims prims;
  Recorder rec;
  // The flag is global, so it has to be cleared again before the test ends or later drawings would
  // stop too. The pointer and the ellipser are called outside the counted block: no draw count is
  // promised for them under an abort.
  g_bAbort = true;
  EXPECT_EQ(DrawsOf([&] {
              CAsIvyIntLiner(&rec.dest, &prims.line, &pal, &kDevice, &gen);
              CAsIvyIntOutliner(&rec.dest, &prims.pentagon, &pal, &kDevice, &gen);
            }),
            0u);
  CAsIvyIntPointer(&rec.dest, &prims.point, &pal, &kDevice, &gen);
  CAsIvyIntEllipser(&rec.dest, &prims.ellipse, &pal, &kDevice, &gen);
  g_bAbort = false;
  // The ellipse's outline is all that is drawn.
  EXPECT_EQ(rec.Count("Ellipse"), 1u);
  EXPECT_EQ(rec.Count("Line") + rec.Count("Polygon") + rec.Count("GradientFill"), 0u);
}

TEST(IvyInt, CallbacksRefuseAMissingOrForeignGeneratorSilently) {
  const FixedPrims prims;
  // A real generator of another class, so a callback that tested for null alone would not pass.
  COstrevantInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAsIvyIntOutliner, nullptr},
                         {&CAsIvyIntLiner, nullptr, &prims.line},
                         {&CAsIvyIntPointer, nullptr, &prims.point},
                         {&CAsIvyIntEllipser, nullptr, &prims.ellipse}});
}

TEST(IvyInt, PictureOfTheFixedFormIsPinned) {
  CAsIvyInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 15653329651521932700ull);
  // The second picture uses the default settings, the first lets the build randomize them. A
  // change to the order of draws moves both hashes.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 274588689864956241ull);
}

TEST(IvyInt, RecordedCallsOfEachCallbackArePinned) {
  const CAsIvyInt gen;  // random leaves: the catalogue picks are part of the draws
  const FixedPrims prims;
  // The callbacks are pinned one by one, so that a change can be traced to the callback it came
  // from, which a hash of the whole picture does not tell.
  ExpectPinnedCallbacks(gen, {
                                 {"Outliner", &CAsIvyIntOutliner, &prims.pentagon, 720, 374, 3446890939973495747ull},
                                 {"Liner", &CAsIvyIntLiner, &prims.line, 335, 185, 5018670947350072730ull},
                                 {"Pointer", &CAsIvyIntPointer, &prims.point, 70, 35, 5579550553082172978ull},
                                 {"Ellipser", &CAsIvyIntEllipser, &prims.ellipse, 2277, 1169, 13192686740014677914ull},
                             });
}
