/*
 * Checks a layout that fills the unit square centred on the origin with rows of small items,
 * covering its random settings, its setters, its presets and the primitives it produces. Most
 * tests configure a generator, lay it out into a LaidOut and compare coordinates worked out by
 * hand from a 2 by 2 grid, whose cells are 0.5 wide and high. Raw random draws are queued just
 * before the call that consumes them, so the order of the draws is itself under test. The last
 * tests tie Randomize to the preset limits and pin the finished forms to a hash.
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/WallpaperLay.h"
#include "model/FormHash.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"

TEST(WallpaperLayout, RandomizeDrawsInOrderWithEvenCounts) {
  CWallpaperLay gen;
  // Seven draws feed six settings, and the two counts are made even: the 7 queued for the columns
  // comes out as 6, while the 8 for the rows stays 8.
  RandomTestHooks::QueueRawDraws(
      {kRawHigh, RawForInt(2, 8, 7), RawForInt(2, 8, 8), kRawLow, kRawHigh, kRawHigh, RawForInt(0, 5, 4)});
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 7u);
  EXPECT_EQ(gen.GetNumHItems(), 6);
  EXPECT_EQ(gen.GetNumVItems(), 8);
  EXPECT_EQ(gen.GetItemLength(), 0.1);
  EXPECT_EQ(gen.GetItemWidth(), 0.5);
  EXPECT_EQ(gen.GetVariability(), 0.05);
  EXPECT_EQ(gen.GetItemType(), WP_RECTANGLE);
}

TEST(WallpaperLayout, EveryItemTypeAndTwoDrawsPerItem) {
  struct Case {
    WpItem type;
    // Primitives laid down for one item. With four items the form holds 4 times this number, and
    // the last item starts at index 3 times it.
    unsigned primsPerItem;
    int kind;
  };
  const Case cases[] = {
      {WP_LINE, 1, kGrafLine},        {WP_DOTS, 7, kGrafPoint},      {WP_ELLIPSE, 1, kGrafEllipse},
      {WP_DIAMOND, 1, kGrafShape},    {WP_RECTANGLE, 1, kGrafShape}, {WP_CROSS, 2, kGrafLine},
      {static_cast<WpItem>(6), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    CWallpaperLay gen;
    gen.SetNumHItems(2);
    gen.SetNumVItems(2);
    // Length and width are fractions of a cell: 0.8 x 0.5 = 0.4 and 0.2 x 0.5 = 0.1.
    gen.SetItemLength(0.8);  // 0.4 high
    gen.SetItemWidth(0.2);   // 0.1 wide
    gen.SetVariability(0.0);
    gen.SetItemType(c.type);
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_TRUE(out.result);
    // Each item takes an x and a y draw even with no variability and for the unknown type, so
    // these settings do not shift the random sequence for whatever is drawn next.
    EXPECT_EQ(out.draws, 4u * 2u);
    // An ASSERT, because the fixed indices used below would be meaningless with another number of
    // primitives.
    ASSERT_EQ(out.form.GetNumPrims(), 4 * c.primsPerItem);
    if (c.primsPerItem == 0) continue;
    EXPECT_EQ(out.form.GetShape(0)->GetType(), c.kind);
    // The last item sits in the shifted row: centre (0.5, 0.25), half a column
    // beyond the right edge of the square.
    const CGrafPrim* last = out.form.GetShape(3 * c.primsPerItem);
    switch (c.type) {
      case WP_LINE:
        // Half the height, 0.2, on either side of the centre at y = 0.25 gives 0.05 and 0.45.
        EXPECT_XY(static_cast<const CGLine*>(last)->GetStart(), 0.5, 0.05);
        EXPECT_XY(static_cast<const CGLine*>(last)->GetEnd(), 0.5, 0.45);
        break;
      case WP_DOTS:
        EXPECT_XY(static_cast<const CGPoint*>(last)->GetPos(), 0.5, 0.05);
        // Seven dots span the height evenly: index 27 is the last dot at 0.45, and index 24, the
        // fourth of its item, falls on the centre.
        EXPECT_DOUBLE_EQ(static_cast<const CGPoint*>(out.form.GetShape(4 * 7 - 1))->GetPos().y, 0.45);
        EXPECT_DOUBLE_EQ(static_cast<const CGPoint*>(out.form.GetShape(3 * 7 + 3))->GetPos().y, 0.25);
        break;
      case WP_ELLIPSE: {
        const auto* e = static_cast<const CGEllipse*>(last);
        EXPECT_XY(e->GetCentre(), 0.5, 0.25);
        EXPECT_DOUBLE_EQ(e->GetXRadius(), 0.05);
        EXPECT_DOUBLE_EQ(e->GetYRadius(), 0.2);
        break;
      }
      case WP_DIAMOND: {
        const auto& p = static_cast<const CShape*>(last)->GetPoints();
        // The points run round the diamond from lowest y to largest x, highest y and smallest x.
        EXPECT_XY(p[0], 0.5, 0.05);
        EXPECT_DOUBLE_EQ(p[1].x, 0.55);
        EXPECT_XY(p[2], 0.5, 0.45);
        EXPECT_DOUBLE_EQ(p[3].x, 0.45);
        break;
      }
      case WP_RECTANGLE: {
        const auto& p = static_cast<const CShape*>(last)->GetPoints();
        EXPECT_DOUBLE_EQ(p[0].x, 0.45);
        EXPECT_DOUBLE_EQ(p[0].y, 0.05);
        EXPECT_DOUBLE_EQ(p[2].x, 0.55);
        EXPECT_DOUBLE_EQ(p[2].y, 0.45);
        break;
      }
      case WP_CROSS: {
        // The second line of the cross, index 7, is the one running across the item's width.
        const auto* bar = static_cast<const CGLine*>(out.form.GetShape(3 * 2 + 1));
        EXPECT_DOUBLE_EQ(bar->GetStart().x, 0.45);
        EXPECT_DOUBLE_EQ(bar->GetEnd().x, 0.55);
        EXPECT_EQ(bar->GetStart().y, 0.25);
        break;
      }
      default:
        break;
    }
  }
}

TEST(WallpaperLayout, ItemJitterDrawsXThenY) {
  CWallpaperLay gen;
  gen.SetNumHItems(2);
  gen.SetNumVItems(2);
  gen.SetVariability(0.2);  // up to 0.1 in x and in y
  gen.SetItemType(WP_ELLIPSE);
  // Only the first item is steered. Its unmoved centre is (-0.25, -0.25); the high draw adds 0.1
  // to x and the low one takes 0.1 from y, which would swap if y were drawn first.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow});
  LaidOut out;
  LayOutCounting(gen, out);
  const CVec centre = static_cast<const CGEllipse*>(out.form.GetShape(0))->GetCentre();
  EXPECT_DOUBLE_EQ(centre.x, -0.15);
  EXPECT_DOUBLE_EQ(centre.y, -0.35);
}

TEST(WallpaperLayout, DefaultsSettersPresetOrderAndAbsurdValues) {
  CWallpaperLay gen;
  EXPECT_EQ(gen.GetNumHItems(), 10);
  EXPECT_EQ(gen.GetNumVItems(), 10);
  EXPECT_EQ(gen.GetItemLength(), 1.05);
  EXPECT_EQ(gen.GetItemWidth(), 0.275);
  EXPECT_EQ(gen.GetVariability(), 0.125);
  EXPECT_EQ(gen.GetItemType(), WP_LINE);
  // Setters clamp to the nearest limit, unlike preset loading below, which replaces an
  // out-of-range value with the default.
  gen.SetNumHItems(1);
  gen.SetNumVItems(99);
  gen.SetItemLength(3.0);
  gen.SetItemWidth(0.0);
  gen.SetVariability(1.0);
  EXPECT_EQ(gen.GetNumHItems(), 2);
  EXPECT_EQ(gen.GetNumVItems(), 20);
  EXPECT_EQ(gen.GetItemLength(), 2.0);
  EXPECT_EQ(gen.GetItemWidth(), 0.05);
  EXPECT_EQ(gen.GetVariability(), 0.25);

  // The preset order differs from the order of the setters above, with the variability standing
  // between the two counts.
  EXPECT_EQ(PresetKeysOf(PresetTextOf(gen)),
            (std::vector<std::string>{"m_ItemLength", "m_ItemWidth", "m_iNumHItems", "m_Variability", "m_iNumVItems",
                                      "m_eItemType"}));
  // A null preset leaves the settings alone: the row count stays at the clamped 20 and does not
  // return to the default 10.
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(gen.GetNumVItems(), 20);

  CWallpaperLay loaded;
  const std::string log = LoadPresetAndLog(
      loaded,
      "m_ItemLength=-2\nm_ItemWidth=0.7\nm_iNumHItems=2147483647\nm_Variability=1e300\nm_iNumVItems=25\n"
      "m_eItemType=9\n");
  EXPECT_EQ(loaded.GetItemLength(), 1.05);
  EXPECT_EQ(loaded.GetItemWidth(), 0.275);
  EXPECT_EQ(loaded.GetNumHItems(), 10);
  EXPECT_EQ(loaded.GetVariability(), 0.125);
  EXPECT_EQ(loaded.GetNumVItems(), 10);
  // An item type no list gives would lay out nothing: the default.
  EXPECT_EQ(loaded.GetItemType(), WP_LINE);
  EXPECT_NE(log.find("Preset value m_eItemType=9 taken as 0"), std::string::npos);
  EXPECT_NE(log.find("m_ItemLength"), std::string::npos);
  EXPECT_NE(log.find("m_iNumHItems"), std::string::npos);
  EXPECT_NE(log.find("m_Variability"), std::string::npos);
  // Wider items and more of them than the dialog gives cost a drawing far
  // more: they take the defaults too.
  EXPECT_NE(log.find("m_ItemWidth"), std::string::npos);
  EXPECT_NE(log.find("m_iNumVItems"), std::string::npos);
}

// An item length or width of 0 (a missing key) would make every ellipse
// item refuse its radius with a message box; it takes the default instead.
TEST(WallpaperLayout, ItemSizesOfZeroFromAPresetAreRefused) {
  struct Case {
    const char* length;
    const char* width;
    double expectedLength, expectedWidth;
  };
  // One size is zero in each case, and the other must survive: a refused value does not reset its
  // neighbour.
  const Case cases[] = {{"0", "0.2", 1.05, 0.2}, {"0.8", "0", 0.8, 0.275}};
  for (const Case& c : cases) {
    CWallpaperLay gen;
    const std::string log =
        LoadPresetAndLog(gen, std::string("m_ItemLength=") + c.length + "\nm_ItemWidth=" + c.width +
                                  "\nm_iNumHItems=2\nm_Variability=0\nm_iNumVItems=2\nm_eItemType=2\n");
    EXPECT_EQ(gen.GetItemLength(), c.expectedLength);
    EXPECT_EQ(gen.GetItemWidth(), c.expectedWidth);
    EXPECT_NE(log.find("Preset value"), std::string::npos) << log;
    // Drops anything the load reported, so that the check for no messages covers the layout alone.
    Messages().Clear();
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_EQ(out.form.GetNumPrims(), 4u);
    EXPECT_TRUE(Messages().Texts().empty());
  }
}

// Links Randomize to the preset limits: narrowing a limit below what Randomize can give would turn
// saved values into defaults.
TEST(WallpaperLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CWallpaperLay()); }

TEST(WallpaperLayout, PinnedFormsForFixedSeeds) {
  const std::uint64_t hash = PinnedFormsHash(CWallpaperLay());
  // Changing the order of draws or the geometry alters this value. A mismatch prints in hex, to
  // compare directly with the literal.
  EXPECT_EQ(hash, 0x5c36ef5b1adaa6bdu) << std::hex << hash;
}
