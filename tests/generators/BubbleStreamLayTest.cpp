/*
 * Tests a layout that sends streams of round bubbles up the form, each stream in its own column.
 * Positions for the streams are drawn first; then each stream draws a start and an end height, and
 * three values for each bubble. Queued draws and exact draw counts pin this order down. Further
 * tests cover the preset ranges, the global abort flag and hashes of whole forms.
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/BubbleStreamLay.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"

namespace {

// The diameter is a percentage of the form's width, so 10.0 gives a radius of 0.05. The
// variability is a fraction, which for the sideways shift is measured in columns.
CAsBubbleStreamLay Streams(int streams, int bubbles, double diameter, double variability) {
  CAsBubbleStreamLay gen;
  gen.SetNumStreams(streams);
  gen.SetNumBubbles(bubbles);
  gen.SetLayDiameterPcent(diameter);
  gen.SetLayVariability(variability);
  return gen;
}

const CGEllipse& BubbleAt(const CTeskLay& form, unsigned i) {
  // The cast is unchecked, so this may only be used on forms made of ellipses.
  return *static_cast<const CGEllipse*>(form.GetShape(i));
}

}  // namespace

TEST(StreamOfBubblesLayout, RandomizeChoosesFewLargeOrManySmallBubbles) {
  struct Case {
    int style;
    std::vector<int> raws;
    int bubbles, streams;
    double diameter;
  };
  // The second draw is the coin for the style. Heads allows 8..12 bubbles in 5..12 streams with
  // diameters up to 15, tails 7..16 bubbles in 15..25 streams with diameters from 3. The first
  // draw shows up in no setting.
  const Case cases[] = {
      {1, {kRawLow, RawForInt(0, 1, 1), RawForInt(8, 12, 9), RawForInt(5, 12, 12), kRawHigh, kRawHigh}, 9, 12, 15.0},
      {0, {kRawLow, RawForInt(0, 1, 0), RawForInt(7, 16, 16), RawForInt(15, 25, 15), kRawLow, kRawHigh}, 16, 15, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CAsBubbleStreamLay gen;
    RandomTestHooks::QueueRawDraws(c.raws);
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 6u);
    EXPECT_EQ(gen.GetNumBubbles(), c.bubbles);
    EXPECT_EQ(gen.GetNumStreams(), c.streams);
    EXPECT_EQ(gen.GetLayDiameterPcent(), c.diameter);
    EXPECT_EQ(gen.GetLayVariability(), 0.5);
  }
}

// Without variability the streams stand at the centres of their columns, the
// bubbles have the set size and rise by exactly 1 / B.
TEST(StreamOfBubblesLayout, WithoutVariabilityStreamsAreCentredAndEvenlySpaced) {
  // Two columns of width 0.5 have their centres at -0.25 and 0.25. The first two queued draws go
  // to the positions of the two streams, and the next two are the first stream's heights.
  CAsBubbleStreamLay gen = Streams(2, 3, 10.0, 0.0);
  // Per stream: start height, end height, then offset, size and step for
  // each bubble. The first stream runs from -0.5 to 0.5.
  RandomTestHooks::QueueRawDraws({kRawLow, kRawLow, kRawLow, kRawHigh});
  LaidOut out;
  LayOutCounting(gen, out);
  EXPECT_TRUE(out.result);
  // Only the first stream's heights are queued, so the length of the second is left open. That is
  // why just three kinds are compared and the draw total is worked out from the bubbles found.
  ASSERT_EQ(PrimKinds(out.form).substr(0, 3), "EEE");
  for (unsigned i = 0; i < 3; ++i) {
    const CGEllipse& b = BubbleAt(out.form, i);
    EXPECT_DOUBLE_EQ(b.GetCentre().x, -0.25);
    // With three bubbles to a stream the step is 1/3, which puts them at -0.5, about -0.167 and
    // about 0.167.
    EXPECT_DOUBLE_EQ(b.GetCentre().y, -0.5 + i / 3.0);
    EXPECT_DOUBLE_EQ(b.GetXRadius(), 0.05);
  }
  // 2 position draws for the streams, then 2 + 3 per bubble for each.
  EXPECT_EQ(out.draws, 2u + 2u * 2u + 3u * out.form.GetNumPrims());
  EXPECT_DOUBLE_EQ(BubbleAt(out.form, out.form.GetNumPrims() - 1).GetCentre().x, 0.25);
}

// The offset is drawn from (-V, -V): every stream moves left by V columns.
TEST(StreamOfBubblesLayout, VariabilityMovesEveryStreamLeftByTheSameAmount) {
  CAsBubbleStreamLay gen = Streams(4, 5, 10.0, 0.4);
  // The seed decides only how long the streams are. With both ends of the offset's range equal,
  // the x positions are the same for any seed.
  SeedRandom(9);
  auto form = LayOutAlone(gen);
  ASSERT_GT(form->GetNumPrims(), 0u);
  int columns[4] = {0, 0, 0, 0};
  for (unsigned i = 0; i < form->GetNumPrims(); ++i) {
    const double x = BubbleAt(*form, i).GetCentre().x;
    bool found = false;
    for (int r = 0; r < 4; ++r) {
      // Columns are 0.25 wide, so each of the two shifts is 0.4 * 0.25 = 0.1. The first stream is
      // expected at -0.375 - 0.2 = -0.575 and the others 0.25 apart from there.
      const double stream = -0.5 + 0.125 + r * 0.25 - 0.4 * 0.25 - 0.4 * 0.25;
      if (std::abs(x - stream) < 1e-12) {
        ++columns[r];
        found = true;
      }
    }
    EXPECT_TRUE(found) << x;
  }
  for (int r = 0; r < 4; ++r) EXPECT_GE(columns[r], 1);
}

TEST(StreamOfBubblesLayout, StreamLengthsAndEmptyCounts) {
  // An end height equal to the start height gives one bubble.
  CAsBubbleStreamLay one = Streams(1, 30, 10.0, 0.0);
  // After the position draw, the start gets its highest value and the end its lowest, and the two
  // meet. The stream must still give a bubble, for 1 + 2 + 3 = 6 draws.
  RandomTestHooks::QueueRawDraws({kRawLow, kRawHigh, kRawLow});
  LaidOut single;
  LayOutCounting(one, single);
  EXPECT_EQ(single.form.GetNumPrims(), 1u);
  EXPECT_EQ(single.draws, 1u + 2u + 3u);

  // No streams, or streams without bubbles, would leave the form empty: a
  // count of 0 reads from a preset as the default, with a note.
  struct Case {
    const char* text;
    const char* note;
  };
  const Case cases[] = {
      {"m_iNumBubbles=5\nm_iNumStreams=0\nm_LayDiameterPcent=5\nm_LayVariability=0.1\n",
       "Preset value m_iNumStreams=0 taken as 15"},
      {"m_iNumBubbles=0\nm_iNumStreams=4\nm_LayDiameterPcent=5\nm_LayVariability=0.1\n",
       "Preset value m_iNumBubbles=0 taken as 15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CAsBubbleStreamLay gen;
    EXPECT_NE(LoadPresetAndLog(gen, c.text).find(c.note), std::string::npos);
    // Laying out after the load shows that the default really took the place of the 0, beyond the
    // note in the log.
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_GT(out.form.GetNumPrims(), 0u);
  }
}

TEST(StreamOfBubblesLayout, PresetKeysAndAbsurdValues) {
  EXPECT_EQ(PresetKeysOf(PresetTextOf(CAsBubbleStreamLay())),
            (std::vector<std::string>{"m_iNumBubbles", "m_iNumStreams", "m_LayDiameterPcent", "m_LayVariability"}));
  struct Case {
    const char* text;
    const char* guardedKey;
  };
  const Case cases[] = {
      {"m_iNumBubbles=4294967295\nm_iNumStreams=3\nm_LayDiameterPcent=5\nm_LayVariability=0.1\n", "m_iNumBubbles"},
      {"m_iNumBubbles=3\nm_iNumStreams=100000\nm_LayDiameterPcent=5\nm_LayVariability=0.1\n", "m_iNumStreams"},
      {"m_iNumBubbles=3\nm_iNumStreams=3\nm_LayDiameterPcent=0\nm_LayVariability=0.1\n", "m_LayDiameterPcent"},
      // More or larger bubbles than the dialog gives.
      {"m_iNumBubbles=31\nm_iNumStreams=3\nm_LayDiameterPcent=5\nm_LayVariability=0.1\n", "m_iNumBubbles"},
      {"m_iNumBubbles=3\nm_iNumStreams=3\nm_LayDiameterPcent=20.5\nm_LayVariability=0.1\n", "m_LayDiameterPcent"},
      {"m_iNumBubbles=3\nm_iNumStreams=3\nm_LayDiameterPcent=5\nm_LayVariability=1\n", "m_LayVariability"},
      {"m_iNumBubbles=3\nm_iNumStreams=3\nm_LayDiameterPcent=5\nm_LayVariability=-1e300\n", "m_LayVariability"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CAsBubbleStreamLay gen;
    EXPECT_NE(LoadPresetAndLog(gen, c.text).find(c.guardedKey), std::string::npos);
    // Messages from the load are dropped here, so the check below sees only those of the layout
    // itself.
    Messages().Clear();
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_TRUE(Messages().Texts().empty());
  }
}

TEST(StreamOfBubblesLayout, TheAbortFlagStopsTheStreams) {
  CAsBubbleStreamLay gen = Streams(3, 3, 10.0, 0.0);
  g_bAbort = true;
  LaidOut out;
  LayOutCounting(gen, out);
  g_bAbort = false;
  EXPECT_FALSE(out.result);
  // The flag is seen before the first bubble is placed, so the form stays empty and the layout
  // reports failure.
  EXPECT_EQ(out.form.GetNumPrims(), 0u);
}

TEST(StreamOfBubblesLayout, RandomizedPresetsLoadUnchanged) {
  // Holds Randomize to the ranges the preset reader accepts, for both styles of bubbles.
  ExpectRandomizedPresetsLoadUnchanged(CAsBubbleStreamLay());
}

TEST(StreamOfBubblesLayout, PinnedFormsForFixedSeeds) {
  // Catches changes in draw order or geometry that the tests with chosen settings do not reach.
  const std::uint64_t hash = PinnedFormsHash(CAsBubbleStreamLay());
  EXPECT_EQ(hash, 0x389d39de9f8bf4ceu) << std::hex << hash;
}
