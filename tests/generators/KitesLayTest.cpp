/*
 * Checks the layout that scatters kites over the form, each added as its tail lines followed by
 * its head. The tests queue raw draws to fix one kite exactly, then count draws and primitives for
 * several kites. The default kites take their ten draws each before the real ones draw a position,
 * four variations and one angle for each segment. Settings are tried through the setters, which
 * clamp, and through preset text, where a value out of bounds falls back to its default.
 */
#include <gtest/gtest.h>

#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/KitesLay.h"
#include "model/TeskLay.h"
#include "render/GLine.h"
#include "render/Shape.h"

TEST(KitesLayout, RandomizeDrawsInOrder) {
  CKitesLay gen;
  // Low and high raws alternate, so that neighbouring settings land at opposite ends of their
  // ranges and a swapped pair of draws would show. The head kind comes last, drawn from 0 to 2: 0
  // is the triangle and 1 the ellipse expected here.
  RandomTestHooks::QueueRawDraws(
      {kRawLow, kRawHigh, kRawLow, kRawHigh, kRawLow, kRawHigh, kRawLow, kRawHigh, RawForInt(0, 2, 1)});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 9u);
  EXPECT_EQ(gen.GetNumKites(), 20);
  EXPECT_EQ(gen.GetNumTailSegs(), 1);
  EXPECT_EQ(gen.GetHeadWidth(), 0.2);
  EXPECT_EQ(gen.GetHeadLength(), 0.025);
  EXPECT_EQ(gen.GetTailLength(), 0.75);
  EXPECT_EQ(gen.GetDegsAngle(), 45.0);
  EXPECT_EQ(gen.GetVariation(), 0.5);
  EXPECT_EQ(gen.GetKiteHead(), KH_ELLIPSE);
}

TEST(KitesLayout, DefaultKitesDrawFirstThenEachKiteItsTailAndHead) {
  struct Case {
    KiteHead head;
    const char* kinds;
  };
  // L is a tail line, S a head drawn as a shape and P a head drawn as a point. The value 7 belongs
  // to no head kind and must behave like KH_NONE: the tail is drawn and the head left out.
  const Case cases[] = {{KH_TRIANGLE, "LLS"}, {KH_ELLIPSE, "LLS"}, {KH_DIAMOND, "LLS"},
                        {KH_DOT, "LLP"},      {KH_NONE, "LL"},     {static_cast<KiteHead>(7), "LL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.head));
    CKitesLay gen;
    gen.SetNumKites(1);
    gen.SetNumTailSegs(2);
    gen.SetVariation(0);
    gen.SetHeadLength(0.2);
    gen.SetHeadWidth(0.1);
    gen.SetTailLength(0.4);
    gen.SetKiteHead(c.head);
    // Ten for the default kite, then y and x (the top-left corner), the four
    // variations and one per tail segment.
    std::vector<int> raw(10, 5000);
    // The high y and low x put the start at (-0.5, 0.5). The four variation draws change nothing
    // at variation 0 but are still made. The last two values turn the segments to opposite sides.
    // With the ten before them that makes 18 draws.
    raw.insert(raw.end(), {kRawHigh, kRawLow, kRawLow, kRawLow, kRawLow, kRawLow, kRawHigh, kRawLow});
    RandomTestHooks::QueueRawDraws(raw);
    LaidOut out;
    LayOutCounting(gen, out);
    RandomTestHooks::ClearQueuedDraws();
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.draws, 18u);
    // This has to stop the test on a mismatch, because the casts below trust that shape 0 is a
    // line and shape 2 is what the third letter says.
    ASSERT_EQ(PrimKinds(out.form), c.kinds);
    const auto& tail = *static_cast<const CGLine*>(out.form.GetShape(0));
    EXPECT_XY(tail.GetStart(), -0.5, 0.5);
    // The tail hangs below the head, each segment 0.2 long.
    EXPECT_NEAR(tail.GetStart().Dist2D(tail.GetEnd()), 0.2, 1e-12);
    EXPECT_LT(tail.GetEnd().y, 0.5);
    // For "LL" the third character is the closing null, so neither branch is taken and shape 2 is
    // not asked for.
    if (c.kinds[2] == 'P') {
      EXPECT_XY(static_cast<const CGPoint*>(out.form.GetShape(2))->GetPos(), -0.5, 0.5);
    } else if (c.kinds[2] == 'S') {
      const VecList_t& p = static_cast<const CShape*>(out.form.GetShape(2))->GetPoints();
      // Pointing up (90 degrees): the head runs from the start 0.2 upwards.
      switch (c.head) {
        case KH_TRIANGLE:
          ASSERT_EQ(p.size(), 3u);
          // The far side of the triangle lies 0.2 above the start and is 0.1 wide, so its corners
          // are at x = -0.5 plus and minus 0.05.
          EXPECT_NEAR(p[1].x, -0.55, 1e-9);
          EXPECT_NEAR(p[1].y, 0.7, 1e-9);
          EXPECT_NEAR(p[2].x, -0.45, 1e-9);
          break;
        case KH_ELLIPSE:
          ASSERT_EQ(p.size(), CKitesLay::kEllipsePoints);
          EXPECT_NEAR(p[0].x, -0.5, 1e-9);
          EXPECT_NEAR(p[0].y, 0.7, 1e-9);
          break;
        default:
          // Only the diamond gets here, as the dot and the headless kinds make no shape. It is
          // widest halfway along, at y = 0.5 + 0.1, and its far corner is at 0.7.
          ASSERT_EQ(p.size(), 4u);
          EXPECT_NEAR(p[1].x, -0.55, 1e-9);
          EXPECT_NEAR(p[1].y, 0.6, 1e-9);
          EXPECT_NEAR(p[2].x, -0.5, 1e-9);
          EXPECT_NEAR(p[2].y, 0.7, 1e-9);
          break;
      }
    }
  }
}

TEST(KitesLayout, EveryKiteComesOutWholeInOrder) {
  CKitesLay gen;
  gen.SetNumKites(3);
  gen.SetNumTailSegs(4);
  SeedRandom(8);
  LaidOut out;
  LayOutCounting(gen, out);
  // Three default kites take 30 draws. Each real kite then takes 2 for its position, 4 variations
  // and 4 segment angles, another 30, so 60 in all.
  EXPECT_EQ(out.draws, 3u * 10 + 3 * (2 + 4 + 4));
  EXPECT_EQ(PrimKinds(out.form), "LLLLSLLLLSLLLLS");
}

TEST(KitesLayout, DefaultsClampsPresetOrderAndGuards) {
  CKitesLay gen;
  EXPECT_EQ(gen.GetNumKites(), 10);
  EXPECT_EQ(gen.GetNumTailSegs(), 10);
  EXPECT_EQ(gen.GetHeadWidth(), 0.1125);
  EXPECT_EQ(gen.GetHeadLength(), 0.1125);
  EXPECT_EQ(gen.GetTailLength(), 0.3875);
  EXPECT_EQ(gen.GetVariation(), 0.25);
  EXPECT_EQ(gen.GetDegsAngle(), 90.0);
  EXPECT_EQ(gen.GetKiteHead(), KH_DIAMOND);
  // Values past either end go to the nearer limit: 0 kites become 1 and 21 tail segments become
  // 20.
  gen.SetNumKites(0);
  gen.SetNumTailSegs(21);
  gen.SetHeadWidth(1);
  gen.SetHeadLength(0);
  gen.SetTailLength(1);
  gen.SetVariation(-1);
  gen.SetDegsAngle(200);
  EXPECT_EQ(gen.GetNumKites(), 1);
  EXPECT_EQ(gen.GetNumTailSegs(), 20);
  EXPECT_EQ(gen.GetHeadWidth(), 0.2);
  EXPECT_EQ(gen.GetHeadLength(), 0.025);
  EXPECT_EQ(gen.GetTailLength(), 0.75);
  EXPECT_EQ(gen.GetVariation(), 0.0);
  EXPECT_EQ(gen.GetDegsAngle(), 180.0);
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_HeadWidth", "m_iNumKites", "m_HeadLength", "m_TailLength", "m_Variation",
                                      "m_iNumTailSegs", "m_DegsAngle", "m_eKiteHead"}));

  CKitesLay loaded;
  const std::string log = LoadPresetAndLog(
      loaded, "m_HeadWidth=0\nm_iNumKites=4294967295\nm_HeadLength=-1\nm_TailLength=1e300\nm_Variation=3\n"
              "m_iNumTailSegs=0\nm_DegsAngle=-1e300\n");
  // Loading does not clamp as the setters do. A head width of 0 gives the default 0.1125 here, and
  // a variation of 3 gives 0.25 rather than an upper limit. Each replaced value is named in the
  // log.
  EXPECT_EQ(loaded.GetHeadWidth(), 0.1125);
  EXPECT_EQ(loaded.GetNumKites(), 10);
  EXPECT_EQ(loaded.GetHeadLength(), 0.1125);
  EXPECT_EQ(loaded.GetTailLength(), 0.3875);
  EXPECT_EQ(loaded.GetVariation(), 0.25);
  EXPECT_EQ(loaded.GetNumTailSegs(), 10);
  EXPECT_EQ(loaded.GetDegsAngle(), 90.0);
  for (const char* key : {"m_HeadWidth", "m_iNumKites", "m_HeadLength", "m_TailLength", "m_Variation",
                          "m_iNumTailSegs", "m_DegsAngle"}) {
    EXPECT_NE(log.find(std::string("Preset value ") + key), std::string::npos) << key;
  }
  Messages().Clear();
  SeedRandom(4);
  // Each kite gives ten tail lines and one head, so 110 primitives show that the replaced values
  // can be laid out as usual.
  EXPECT_EQ(LayOutAlone(loaded)->GetNumPrims(), 10u * 11u);  // ten segments; a missing head kind is 0: a triangle
  EXPECT_TRUE(Messages().Texts().empty());
}

// Kites larger, or more, than the dialog gives cost the interpretations that
// draw along a line its whole length.
TEST(KitesLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  // The values lie well past what the setters allow: a head width of 2 against 0.2, and tails of 8
  // and 80 against 0.75.
  preset_work::ExpectModestWorkFromPresets(
      CKitesLay(), {{"Flamed", {"m_HeadWidth=2", "m_HeadLength=2", "m_TailLength=8"}},
                    {"Floral", {"m_iNumKites=200"}},
                    {"Warp Print", {"m_TailLength=80"}}});
}

// This also ties Randomize to the loading guards: a random value outside them would be replaced by
// its default and the text would change.
TEST(KitesLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CKitesLay()); }

TEST(KitesLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CKitesLay());
  // The hash is printed in hexadecimal on a mismatch, in the same form as the pinned number, so
  // the two can be compared directly.
  EXPECT_EQ(hash, 0x4641d4e29f45977eu) << std::hex << hash;
}
