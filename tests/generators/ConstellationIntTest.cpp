/*
 * Checks how the generator's settings come in through setters, Randomize and presets, and what its
 * callbacks then draw from them. The drawing tests run a callback against a Recorder and compare
 * the calls it logged, while DrawsOf counts the random numbers used. Both matter, because a change
 * in the number or order of draws shifts everything drawn later from the same seed. The last test
 * hashes whole pictures and callback recordings, so it also fails on changes the narrower tests
 * miss.
 */
#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/BreakupInt.h"
#include "generators/interps/ConstellationInt.h"

using namespace interp_test;

TEST(ConstellationInt, DefaultsPartsCallbacksAndKeywords) {
  CConstellationInt gen;
  EXPECT_EQ(gen.GetLineStarDensity(), 6u);
  EXPECT_DOUBLE_EQ(gen.GetStarSize(), 0.0275);
  EXPECT_DOUBLE_EQ(gen.GetStarOutlineWidth(), 0.0025);
  EXPECT_DOUBLE_EQ(gen.GetVariability(), 0.25);
  EXPECT_DOUBLE_EQ(gen.GetMarginSize(), 0.075);
  EXPECT_DOUBLE_EQ(gen.GetConnectingLineWidth(), 0.0125);
  EXPECT_EQ(gen.GetStarType(), ST_FILLED_5);
  // LoadGen takes this number further down to create the same kind of generator from preset text.
  EXPECT_EQ(gen.GetIntId(), 39);
  const char* parts[] = {"Background", "Connecting Lines", "Star Outline", "Star Fill"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 4u);
  for (unsigned i = 0; i < 4; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  // Compared character for character, the outer spaces and the odd spelling included.
  EXPECT_EQ(words, " some inpterp key words ");
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CConstellationIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CConstellationIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CConstellationIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CConstellationIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CConstellationIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

// Each value lies outside its range and must land on the nearer limit: 4000000000 becomes 25, and
// a star size of 0 becomes 0.005 rather than 0.
TEST(ConstellationInt, SettersClampAndEmptyStarTypes) {
  CConstellationInt gen;
  gen.SetLineStarDensity(4000000000u);
  gen.SetStarSize(0);
  gen.SetStarOutlineWidth(1);
  gen.SetVariability(-1);
  gen.SetMarginSize(9);
  gen.SetConnectingLineWidth(-2);
  EXPECT_EQ(gen.GetLineStarDensity(), 25u);
  EXPECT_DOUBLE_EQ(gen.GetStarSize(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetStarOutlineWidth(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetVariability(), 0);
  EXPECT_DOUBLE_EQ(gen.GetMarginSize(), 0.15);
  EXPECT_DOUBLE_EQ(gen.GetConnectingLineWidth(), 0);
  // The star type is the one setting that is not clamped: -1, 7 and 8 come back as given. Only 1
  // to 3 count as empty stars.
  for (int type = -1; type <= 8; ++type) {
    gen.SetStarType(static_cast<StarType>(type));
    EXPECT_EQ(gen.GetStarType(), type);
    EXPECT_EQ(gen.IsEmptyStar(), type >= 1 && type <= 3) << type;
  }
}

// The type has to be drawn before the outline width and the size, since it sets their ranges. An
// empty star's outline starts at 0.0025 instead of 0, as without an outline it would not show at
// all, and a spherical star's size stops at 0.01 instead of 0.04.
TEST(ConstellationInt, RandomizeDrawsByStarType) {
  struct Case {
    int typeRaw;
    StarType type;
    double outline;  // raw 0 for the outline width
    double size;     // raw 32767 for the size
  };
  for (const Case& c : {Case{0, ST_SPHERICAL, 0, 0.01}, Case{5461, ST_EMPTY_4, 0.0025, 0.04},
                        Case{32766, ST_FILLED_6, 0, 0.04}}) {
    SCOPED_TRACE(c.type);
    CConstellationInt gen;
    // Eight draws fill seven settings: the leading 9 reaches none of them, and 32766 gives the
    // density of 25.
    RandomTestHooks::QueueRawDraws({9, 32766, c.typeRaw, 0, 32767, 32767, 32767, 32767});
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 8u);
    EXPECT_EQ(gen.GetLineStarDensity(), 25u);
    EXPECT_EQ(gen.GetStarType(), c.type);
    EXPECT_DOUBLE_EQ(gen.GetStarOutlineWidth(), c.outline);
    EXPECT_DOUBLE_EQ(gen.GetStarSize(), c.size);
    EXPECT_DOUBLE_EQ(gen.GetVariability(), 0.5);
    // The upper limit of the connecting width is a quarter of the size just drawn, so the size
    // must come first: 0.04 allows 0.01, and 0.01 allows 0.0025.
    EXPECT_DOUBLE_EQ(gen.GetConnectingLineWidth(), c.size / 4);
    EXPECT_DOUBLE_EQ(gen.GetMarginSize(), 0.15);
  }
}

TEST(ConstellationInt, PresetOrderDiffersFromMemberOrder) {
  CConstellationInt gen;
  const std::string text = PresetTextOf(gen);
  // The text is compared whole, so key order, padding and the number of decimals are all part of
  // the format.
  EXPECT_EQ(text,
            "m_StarSize=          0.027500000000\n"
            "m_iLineStarDensity=6\n"
            "m_Variability=          0.250000000000\n"
            "m_StarOutlineWidth=          0.002500000000\n"
            "m_MarginSize=          0.075000000000\n"
            "m_ConnectingLineWidth=          0.012500000000\n"
            "m_eStarType=5\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(39, text)), text);
  // An oversized value in a preset is brought down to a limit and does not fall back to the
  // default, which would be 6 for the density and 0.0275 for the size.
  auto loaded = LoadGen(39, "m_iLineStarDensity=4294967295\nm_StarSize=1e300\nm_Variability=nan\n");
  const auto& g = static_cast<const CConstellationInt&>(*loaded);
  // The dialog's largest.
  EXPECT_EQ(g.GetLineStarDensity(), 25u);
  EXPECT_DOUBLE_EQ(g.GetStarSize(), 0.05);
}

TEST(CConstellationIntLiner, StarsAlongTheLineAndAShortenedConnectingLine) {
  struct Case {
    unsigned density;
    double length;
    double width;
    std::size_t stars;
    bool connecting;
  };
  // The star count is density times length, raised to at least 2: 6 x 0.5 gives 3, while 1 x 0.5
  // and 6 x 0.05 both give 2. A density of 0 skips that minimum and gives no stars, yet the
  // connecting line stays.
  const Case cases[] = {
      {6, 0.5, 0.0125, 3, true},    // t = 0, 0.5, 1
      {1, 0.5, 0.0125, 2, true},    // below 2 stars: 2
      {6, 0.05, 0.0125, 2, false},  // shorter than the margin: stars only
      {6, 0.5, 0, 3, false},        // no connecting lines
      {0, 0.5, 0.0125, 0, true},    // no stars on lines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.density << " " << c.length << " " << c.width);
    CConstellationInt gen;
    gen.SetLineStarDensity(c.density);
    gen.SetConnectingLineWidth(c.width);
    gen.SetStarType(ST_FILLED_4);
    CTolvanePalette pal = MakePalette(0);
    CGLine line(CVec(-0.25, 0, 0), CVec(-0.25 + c.length, 0, 0));
    Recorder rec;
    // A colour takes three draws, so a star costs 3 + 3 + 1 + 1 = 8. The first case comes to 3 + 3
    // x 8 = 27.
    const std::uint64_t draws = DrawsOf([&] { CConstellationIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); });
    // The line's colour, then per star two colours, the radius and the turn.
    EXPECT_EQ(draws, (c.connecting ? 3u : 0u) + c.stars * 8u);
    EXPECT_EQ(rec.Count("Line"), c.connecting ? 1u : 0u);
    EXPECT_EQ(rec.Count("Polygon"), 2 * c.stars);  // filled, then outlined
    if (c.connecting) {
      // The margin 0.075 comes off in halves: 3.75 px at each end.
      EXPECT_EQ(rec.Named("Line")[0].args, (std::vector<long long>{28, 50, 71, 50}));
    }
  }
}

TEST(ConstellationInt, StarShapesByType) {
  struct Case {
    int type;
    std::size_t corners;
    bool filled;
    bool sphere;
  };
  // A star has two corners per point, one outer and one inner, so type 5 has 10. Type 9 is outside
  // the known types and still draws, as a four-pointed outline.
  const Case cases[] = {{0, 0, false, true}, {1, 8, false, false}, {3, 12, false, false},
                        {5, 10, true, false}, {6, 12, true, false}, {9, 8, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CConstellationInt gen;
    gen.SetStarType(static_cast<StarType>(c.type));
    Recorder rec;
    // Radius and colours are passed in here, which leaves the turn as the only draw. A sphere
    // needs no turn.
    const std::uint64_t draws = DrawsOf(
        [&] { gen.DrawStar(&rec.dest, CVec(0, 0, 0), 0.3, g_ColorBlack, g_ColorWhite, kDevice); });
    EXPECT_EQ(draws, c.sphere ? 0u : 1u);
    EXPECT_EQ(rec.Count("GradientFill"), c.sphere ? 1u : 0u);
    const auto polys = rec.Named("Polygon");
    ASSERT_EQ(polys.size(), c.sphere ? 0u : c.filled ? 2u : 1u);
    if (!c.sphere) {
      // Each corner is recorded as an x and a y.
      EXPECT_EQ(polys[0].args.size(), 2 * c.corners);
    }
  }
  // No outline width: empty stars draw nothing.
  CConstellationInt gen;
  gen.SetStarType(ST_EMPTY_5);
  gen.SetStarOutlineWidth(0);
  Recorder rec;
  gen.DrawStar(&rec.dest, CVec(0, 0, 0), 0.3, g_ColorBlack, g_ColorWhite, kDevice);
  EXPECT_EQ(rec.Count("Polygon"), 0u);
}

TEST(CConstellationIntOutliner, CornerStarsAndEdgesByConnectingWidth) {
  struct Case {
    unsigned points;
    double width;
    std::size_t lines;
    std::size_t stars;
  };
  // An ellipse is a 10-gon; with connecting lines every edge also carries
  // its own stars: edges of 0.4 x 6 give 2 each.
  const Case cases[] = {
      {10, 0.0125, 10, 10 + 10 * 2},
      {10, 0, 0, 10},
      {20, 0, 0, 12},  // beyond 12 points: 12 stars along the outline
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " " << c.width);
    CConstellationInt gen;
    gen.SetConnectingLineWidth(c.width);
    // An empty star is a single polygon, so the polygon count below equals the star count.
    gen.SetStarType(ST_EMPTY_4);
    CTolvanePalette pal = MakePalette(0);
    Recorder rec;
    // The ellipse callback makes the 10-gon itself. The 20-point shape goes straight to the
    // outliner to get past the limit of 12 corner stars.
    if (c.points == 10) {
      const CGEllipse ellipse(CVec(0, 0, 0), 0.4, 0.4);
      CConstellationIntEllipser(&rec.dest, &ellipse, &pal, &kDevice, &gen);
    } else {
      const CShape shape = CShape::CShapeFromEllipse(CGEllipse(CVec(0, 0, 0), 0.4, 0.4), c.points);
      CConstellationIntOutliner(&rec.dest, &shape, &pal, &kDevice, &gen);
    }
    EXPECT_EQ(rec.Count("Line"), c.lines);
    EXPECT_EQ(rec.Count("Polygon"), c.stars);
  }
  // The filler draws nothing.
  CConstellationInt gen;
  const FixedPrims prims;
  CTolvanePalette pal = MakePalette(0);
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CConstellationIntFiller(&rec.dest, &prims.pentagon, &pal, &kDevice, &gen); }), 0u);
  EXPECT_TRUE(rec.dc.Calls().empty());
}

TEST(ConstellationInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  // A valid generator of another class, so the callbacks must check the type and not just for
  // null. The filler has to refuse it too, although it draws nothing.
  CBreakupInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CConstellationIntOutliner, "Bad pointer in CConstellationIntOutliner()"},
                         {&CConstellationIntFiller, "Bad pointer in CConstellationIntFiller()"},
                         {&CConstellationIntLiner, "Bad pointer in CConstellationIntLiner()", &prims.line},
                         {&CConstellationIntPointer, "Bad pointer in CConstellationIntPointer()", &prims.point},
                         {&CConstellationIntEllipser, "Bad pointer in CConstellationIntEllipser()",
                          &prims.ellipse}});
}

TEST(ConstellationInt, PicturesAndCallbacksArePinned) {
  CConstellationInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 7479373180273302922ull);
  // With this off the settings stay at their defaults, so the second hash covers the drawing
  // without Randomize.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 8396492271806887058ull);
  const FixedPrims prims;
  // The first number in each row is the draws, the second the recorded calls. A star accounts for
  // 8 and 10, a connecting line for 3 and 3. The pentagon has 5 corner stars, 5 lines and 2 stars
  // on each edge: 15 x 8 + 5 x 3 = 135 draws and 15 x 10 + 5 x 3 = 165 calls.
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CConstellationIntOutliner, &prims.pentagon, 135, 165, 16933826309372546378ull},
      {"Liner", &CConstellationIntLiner, &prims.line, 35, 43, 13964117823569220366ull},
      {"Pointer", &CConstellationIntPointer, &prims.point, 8, 10, 15049217397625731568ull},
      {"Ellipser", &CConstellationIntEllipser, &prims.ellipse, 258, 318, 13233424724462970563ull},
  });
}
