/*
 * Checks a flower-drawing interpretation generator: its parameters and their limits, its preset
 * text, and the callbacks that turn points, lines, shapes and ellipses into drawing calls. A
 * callback draws into a Recorder, whose calls are then compared by name, argument and order, while
 * DrawsOf counts the random draws it made. Expected draw counts are built as sums of small parts,
 * such as the ten draws of one flower, so they show the order of work inside a callback. A palette
 * made with 0 gives exact colours but still uses up draws. Tests that set the global abort flag
 * must put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/FolenAInt.h"
#include "generators/interps/OstrevantInt.h"

using namespace interp_test;

namespace {

// The corners run counter-clockwise from the lower left. On the 100-pixel device with y pointing
// down, half = 0.2 puts them at pixels 30 and 70, the numbers the filler test expects.
CShape FolenASquare(double half) {
  const double xy[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

// The draws of one flower: its turn, petal fill and outline colours, the
// centre's colour.
constexpr std::uint64_t kFlowerDraws = 1 + 3 + 3 + 3;

}  // namespace

TEST(FolenAInt, DefaultsPartsCallbacksAndKeywords) {
  CAsFolenAInt gen;
  EXPECT_FALSE(gen.GetOutlined());
  EXPECT_EQ(gen.GetNumPetals(), 5u);
  EXPECT_EQ(gen.GetNumFlowersPerShape(), 50u);
  EXPECT_DOUBLE_EQ(gen.GetIntVariability(), 0.165);
  EXPECT_DOUBLE_EQ(gen.GetBranchWidth(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetShapeOutlineWidth(), 0.003);
  EXPECT_DOUBLE_EQ(gen.GetPetalOutlineWidth(), 0.003);
  EXPECT_DOUBLE_EQ(gen.GetIntFlowerDiameter(), 0.045);
  EXPECT_EQ(gen.GetIntId(), 9);

  // The position in this list is the index by which the later tests ask the palette for a colour:
  // 3 and 4 for a flower's centre and petals, 5 for the petal outline, 7 and 8 for the branch.
  const char* parts[] = {"Background",    "Shape Body 1",  "Shape Body 2",  "Flower Center", "Flower Petal",
                         "Petal Outline", "Shape Outline", "Branch Center", "Branch Edge"};
  // Stops the test on a wrong count, before the loop asks for nine part names.
  ASSERT_EQ(gen.NamedCols().GetCount(), 9u);
  for (unsigned i = 0; i < 9; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "Garvo Folen, flowers , floral, flower, organic, natural, petal, petals, ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsFolenAIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAsFolenAIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsFolenAIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsFolenAIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsFolenAIntCircler);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(FolenAInt, SettersClamp) {
  CAsFolenAInt gen;
  struct Case {
    unsigned count;
    double value;
    unsigned petals, flowers;
    double variability, branch, outline, diameter;
  };
  // The first row lies below the ranges, the last above them, and the middle one partly inside:
  // 0.06 is kept as variability and diameter but cut to 0.02 and 0.005 for the widths, and a count
  // of 9 is cut to 7 petals but stays as 9 flowers.
  for (const Case& c : {Case{0, -1, 3, 0, 0, 0, 0.001, 0.015}, Case{9, 0.06, 7, 9, 0.06, 0.02, 0.005, 0.06},
                        Case{150, 1, 7, 100, 0.33, 0.02, 0.005, 0.075}}) {
    gen.SetNumPetals(c.count);
    gen.SetNumFlowersPerShape(c.count);
    gen.SetIntVariability(c.value);
    gen.SetBranchWidth(c.value);
    gen.SetShapeOutlineWidth(c.value);
    gen.SetPetalOutlineWidth(c.value);
    gen.SetIntFlowerDiameter(c.value);
    EXPECT_EQ(gen.GetNumPetals(), c.petals);
    EXPECT_EQ(gen.GetNumFlowersPerShape(), c.flowers);
    EXPECT_DOUBLE_EQ(gen.GetIntVariability(), c.variability);
    EXPECT_DOUBLE_EQ(gen.GetBranchWidth(), c.branch);
    EXPECT_DOUBLE_EQ(gen.GetShapeOutlineWidth(), c.outline);
    EXPECT_DOUBLE_EQ(gen.GetPetalOutlineWidth(), c.outline);
    EXPECT_DOUBLE_EQ(gen.GetIntFlowerDiameter(), c.diameter);
  }
}

TEST(FolenAInt, RandomizeDrawsEachMemberInOrder) {
  CAsFolenAInt gen;
  // Dropped; petals, variability, branch width, diameter, flowers, outlined,
  // shape outline, petal outline.
  RandomTestHooks::QueueRawDraws({9, 32767, 0, 32767, 16383, 0, 6553, 32767, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 9u);
  EXPECT_EQ(gen.GetNumPetals(), 7u);
  EXPECT_DOUBLE_EQ(gen.GetIntVariability(), 0);
  EXPECT_DOUBLE_EQ(gen.GetBranchWidth(), 0.02);
  // The random diameter spans 0.015 to 0.045, narrower than the setter, which lets through up to
  // 0.075.
  EXPECT_DOUBLE_EQ(gen.GetIntFlowerDiameter(), 0.015 + 0.03 * 16383 / 32767.0);
  EXPECT_EQ(gen.GetNumFlowersPerShape(), 16u);
  EXPECT_FALSE(gen.GetOutlined());  // 0..100 from 6553 gives 20, not above 20
  EXPECT_DOUBLE_EQ(gen.GetShapeOutlineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetPetalOutlineWidth(), 0.003);

  // The queue reaches only as far as the outlined draw, its seventh value; the two outline widths
  // after it are not checked here.
  RandomTestHooks::QueueRawDraws({0, 0, 0, 0, 0, 0, 6882});
  gen.Randomize();
  EXPECT_TRUE(gen.GetOutlined());  // 21
}

TEST(FolenAInt, PresetLinesInMemberOrderAndBack) {
  CAsFolenAInt gen;
  gen.SetOutlined(true);
  gen.SetNumPetals(4);
  gen.SetIntFlowerDiameter(0.02);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_bOutlined=1\n"
            "m_iNumPetals=4\n"
            "m_iNumFlowersPerShape=50\n"
            "m_IntVariability=          0.165000000000\n"
            "m_BranchWidth=          0.010000000000\n"
            "m_ShapeOutlineWidth=          0.003000000000\n"
            "m_PetalOutlineWidth=          0.003000000000\n"
            "m_IntFlowerDiameter=          0.020000000000\n");
  // The 9 is this generator's id. Comparing text instead of members leaves out differences below
  // the twelve decimals that are written.
  EXPECT_EQ(PresetTextOf(*LoadGen(9, text)), text);

  for (int seed = 1; seed <= 30; ++seed) {
    CAsFolenAInt r;
    if (seed <= 2) {
      // The first two rounds fill all nine draws with the lowest and then the highest raw value,
      // so the ends of the random ranges are sure to pass the loader's limits; the other rounds
      // use ordinary seeds.
      RandomTestHooks::QueueRawDraws(std::vector<int>(9, seed == 1 ? 0 : 32767));
    } else {
      SeedRandom(static_cast<std::uint32_t>(seed));
    }
    r.Randomize();
    const std::string randomized = PresetTextOf(r);
    EXPECT_EQ(PresetTextOf(*LoadGen(9, randomized)), randomized);
  }
}

TEST(FolenAInt, AbsurdPresetValuesTakeTheDefaults) {
  struct Case {
    const char* value;
    unsigned flowers;
    double width;  // variability, branch and outline widths alike
  };
  // Counts are read as unsigned, up to the end of their digits ("-1" as
  // 4294967295, "1e300" as 1; "nan" is no whole number and keeps the default),
  // doubles as written ("nan" keeps the default). The petal count outside 3..7
  // and the diameter outside 0.015..0.075 always take their defaults.
  for (const Case& c : {Case{"0", 0, 0}, Case{"-1", 50, -1}, Case{"4294967295", 50, -1}, Case{"nan", 50, -1},
                        Case{"1e300", 1, -1}, Case{"-1e300", 50, -1}}) {
    SCOPED_TRACE(c.value);
    const std::string s = c.value;
    // One value goes to seven keys at once, so each key's own limits decide what becomes of it.
    auto gen = LoadGen(9, "m_iNumPetals=" + s + "\nm_iNumFlowersPerShape=" + s + "\nm_IntVariability=" + s +
                              "\nm_BranchWidth=" + s + "\nm_ShapeOutlineWidth=" + s + "\nm_PetalOutlineWidth=" + s +
                              "\nm_IntFlowerDiameter=" + s + "\n");
    const auto& g = static_cast<const CAsFolenAInt&>(*gen);
    const bool kept = c.width >= 0;
    EXPECT_EQ(g.GetNumPetals(), 5u);
    EXPECT_EQ(g.GetNumFlowersPerShape(), c.flowers);
    EXPECT_DOUBLE_EQ(g.GetIntVariability(), kept ? c.width : 0.165);
    EXPECT_DOUBLE_EQ(g.GetBranchWidth(), kept ? c.width : 0.01);
    // A preset may hold an outline width of 0, although the setter raises 0 to 0.001.
    EXPECT_DOUBLE_EQ(g.GetShapeOutlineWidth(), kept ? c.width : 0.003);
    EXPECT_DOUBLE_EQ(g.GetPetalOutlineWidth(), kept ? c.width : 0.003);
    EXPECT_DOUBLE_EQ(g.GetIntFlowerDiameter(), 0.045);
  }
  // Messages are shared between tests, so those left by the rejected values must not reach the
  // next one.
  Messages().Clear();
}

TEST(FolenAIntPointer, AFlowerIsARingOfPetalsAroundAPolygon) {
  CAsFolenAInt gen;
  CTolvanePalette pal = MakePalette(0);
  CGPoint point(CVec(0.1, 0.1, 0));
  struct Case {
    bool outlined;
    unsigned petals;
    std::size_t polygons;  // petals, their outlines, the centre
    std::size_t hollow;
  };
  // Polygons are petals, plus as many outlines when outlined, plus one centre: 5 + 1 = 6, 5 + 5 +
  // 1 = 11 and 3 + 3 + 1 = 7.
  for (const Case& c : {Case{false, 5, 6, 0}, Case{true, 5, 11, 5}, Case{true, 3, 7, 3}}) {
    SCOPED_TRACE(testing::Message() << c.outlined << " " << c.petals);
    gen.SetOutlined(c.outlined);
    gen.SetNumPetals(c.petals);
    Recorder rec;
    // The count is the same with and without outlines, so the outline colour is requested even
    // when it goes unused; otherwise the switch would shift the random sequence.
    EXPECT_EQ(DrawsOf([&] { CAsFolenAIntPointer(&rec.dest, &point, &pal, &kDevice, &gen); }), kFlowerDraws);
    const auto polys = rec.Named("Polygon");
    ASSERT_EQ(polys.size(), c.polygons);
    EXPECT_EQ(rec.Count("HollowBrush"), c.hollow);
    // The centre: the flower's own n-gon, in the centre colour.
    EXPECT_EQ(polys.back().args.size(), 2 * c.petals);
    // The centre's colour is the last but one brush entry, so it is found by counting back from
    // the end.
    EXPECT_EQ(rec.Colours("Brush")[rec.Colours("Brush").size() - 2], Ref(pal.GetIndexedColorNoVar(3)));
  }
  // The petals' colours are requested fill first, then outline, then the
  // centre: with a varied palette the three are what those requests give.
  const CTolvanePalette varied = MakePalette(0.4);
  SeedRandom(5);
  // Stands in for the draw of the flower's turn. Only the number of draws matters here, since it
  // lines up the nine colour draws that follow.
  GenRandDouble(-1, 1);
  const CColor fill = varied.GetIndexedColor(4);
  const CColor outline = varied.GetIndexedColor(5);
  const CColor centre = varied.GetIndexedColor(3);
  // The same seed again, so the callback meets the very draws that gave the three colours above.
  SeedRandom(5);
  CTolvanePalette drawPal = varied;
  Recorder rec;
  // The generator still has the loop's last settings, three petals with outlines, so there are
  // hollow brushes for the check below to find.
  CAsFolenAIntPointer(&rec.dest, &point, &drawPal, &kDevice, &gen);
  EXPECT_EQ(rec.Colours("Brush")[0], Ref(fill));
  const auto& calls = rec.dc.Calls();
  // The call just before a hollow brush is the one that carries the outline colour. Writing the
  // bound as i + 1 keeps it right for an empty list, where size() - 1 would wrap around.
  for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
    if (calls[i + 1].name == "HollowBrush") {
      EXPECT_EQ(calls[i].args.at(0), Ref(outline));
    }
  }
  EXPECT_EQ(rec.Colours("Brush")[rec.Colours("Brush").size() - 2], Ref(centre));
}

TEST(FolenAIntLiner, AJaggedTwoToneBranchWithFlowersAtAboutHalfItsPlaces) {
  CAsFolenAInt gen;
  CTolvanePalette pal = MakePalette(0);
  CGLine line(CVec(-0.3, 0, 0), CVec(0.3, 0, 0));
  // Pieces 4 (raw 0): 6 jag draws; two stroke colours; then one coin per
  // place and a flower for each true coin.
  RandomTestHooks::QueueRawDraws({0});
  Recorder rec;
  const std::uint64_t draws = DrawsOf([&] { CAsFolenAIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); });
  const auto strokes = rec.Named("Polyline");
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].args.size(), 10u);  // 5 points
  EXPECT_EQ(strokes[0].args.front(), 20);
  EXPECT_EQ(strokes[0].args[8], 80);
  const auto pens = rec.Named("Pen");
  // The edge colour is stroked first and the centre colour after it, so the centre lies on top.
  EXPECT_EQ(pens[0].args[0], Ref(pal.GetIndexedColorNoVar(8)));
  EXPECT_EQ(pens[0].args[1], 1);  // 0.01 on 100 pixels
  EXPECT_EQ(pens[2].args[0], Ref(pal.GetIndexedColorNoVar(7)));
  // Branch length a little above 0.6: 26 places of a 0.045 flower.
  const std::uint64_t flowers = rec.Count("Polygon") / 6;
  // In order: the piece count, the jags, two colours, 26 coins and ten draws a flower. 0.6 / 0.045
  // is about 13.3, so there are roughly two places to a diameter.
  EXPECT_EQ(draws, 1 + 6 + 6 + 26 + flowers * kFlowerDraws);
  // Only the first draw is queued, so the coins fall freely; the bounds leave wide room around the
  // expected 13.
  EXPECT_GT(flowers, 6u);
  EXPECT_LT(flowers, 20u);

  // A branch shorter than a flower diameter: no places, no coins.
  CGLine shortLine(CVec(0, 0, 0), CVec(0.02, 0, 0));
  // Sixteen pieces have 15 inner points and so 30 jag draws. The strokes and their colours remain,
  // while the 0.02 branch has no place for a 0.045 flower.
  RandomTestHooks::QueueRawDraws({32766});  // 16 pieces: 30 jag draws
  Recorder none;
  EXPECT_EQ(DrawsOf([&] { CAsFolenAIntLiner(&none.dest, &shortLine, &pal, &kDevice, &gen); }), 1u + 30 + 6);
  EXPECT_EQ(none.Count("Polygon"), 0u);
}

TEST(FolenAIntFiller, ACrumpledGradedBodyStrewnWithFlowers) {
  CAsFolenAInt gen;
  CTolvanePalette pal = MakePalette(0);
  CShape sq = FolenASquare(0.2);
  // No flowers: two draws per point of the shape, then the body's three colours.
  gen.SetNumFlowersPerShape(0);
  Recorder rec;
  // Four points at two draws and three colours at three: 8 + 9 = 17.
  EXPECT_EQ(DrawsOf([&] { CAsFolenAIntFiller(&rec.dest, &sq, &pal, &kDevice, &gen); }), 8u + 9);
  ASSERT_EQ(rec.Count("GradientFill"), 1u);
  // The body has eight points: the corners and between them the midpoints,
  // which move along a square's edges only (an edge without rise gives its
  // midpoint no rise either).
  const auto clip = rec.Named("ClipToPolygon");
  ASSERT_EQ(clip.size(), 1u);
  const std::vector<long long>& b = clip[0].args;
  ASSERT_EQ(b.size(), 16u);
  // Corners and midpoints alternate, so the corners start at every fourth number: b[0], b[4], b[8]
  // and b[12].
  EXPECT_EQ((std::vector<long long>{b[0], b[1], b[4], b[5], b[8], b[9], b[12], b[13]}),
            (std::vector<long long>{30, 70, 70, 70, 70, 30, 30, 30}));
  // The coordinate each midpoint shares with its edge: y on the horizontal edges, x on the
  // vertical ones.
  EXPECT_EQ((std::vector<long long>{b[3], b[6], b[11], b[14]}), (std::vector<long long>{70, 70, 30, 30}));
  // The first midpoint has slid along its edge, away from the true middle at pixel 50.
  EXPECT_NE(b[2], 50);
  EXPECT_EQ(rec.Count("HollowBrush"), 0u);

  // Outlined, with flowers: the gradient outlined, then the flowers.
  gen.SetOutlined(true);
  gen.SetNumFlowersPerShape(100);
  Recorder full;
  const std::uint64_t draws = DrawsOf([&] { CAsFolenAIntFiller(&full.dest, &sq, &pal, &kDevice, &gen); });
  EXPECT_EQ(full.Count("GradientFill"), 1u);
  // Five null pens are taken as one flower, one for each petal; whole division drops a remainder.
  const std::size_t flowers = full.Count("NullPen") / 5 - 0;
  EXPECT_GT(flowers, 10u);
  // Strictly more than the body and the flowers account for, since the grid that places the
  // flowers makes draws of its own.
  EXPECT_GT(draws, 17 + flowers * kFlowerDraws);

  // A shape of 3000 points: the body stops at 5998 points (2999 edges).
  CShape many;
  for (int i = 0; i < 3000; ++i) {
    const double t = i * 6.28318530718 / 3000;
    many.AddPoint(0.3 * std::cos(t), 0.3 * std::sin(t));
  }
  gen.SetNumFlowersPerShape(0);
  gen.SetOutlined(false);
  Recorder big;
  // Only 2999 of the 3000 points get their two draws, and each puts itself and a midpoint into the
  // body: 2 * 2999 = 5998 points.
  EXPECT_EQ(DrawsOf([&] { CAsFolenAIntFiller(&big.dest, &many, &pal, &kDevice, &gen); }), 2u * 2999 + 9);
  EXPECT_EQ(big.Named("ClipToPolygon")[0].args.size(), 2u * 5998);
}

TEST(FolenAInt, EllipsesAreTwelvePointBodiesAndTheOutlinerDrawsNothing) {
  CAsFolenAInt gen;
  gen.SetNumFlowersPerShape(0);
  CTolvanePalette pal = MakePalette(0);
  CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.2);
  Recorder rec;
  // Twelve points at two draws each, then the three body colours; with the midpoints the body has
  // 24 points, or 48 numbers.
  EXPECT_EQ(DrawsOf([&] { CAsFolenAIntCircler(&rec.dest, &ellipse, &pal, &kDevice, &gen); }), 24u + 9);
  EXPECT_EQ(rec.Named("ClipToPolygon")[0].args.size(), 48u);

  CShape sq = FolenASquare(0.2);
  Recorder none;
  EXPECT_EQ(DrawsOf([&] { CAsFolenAIntOutliner(&none.dest, &sq, &pal, &kDevice, &gen); }), 0u);
  EXPECT_TRUE(none.dc.Calls().empty());
}

TEST(FolenAInt, AbortStopsBranchesBodiesAndPetals) {
  CAsFolenAInt gen;
  CTolvanePalette pal = MakePalette(0);
  CGLine line(CVec(-0.3, 0, 0), CVec(0.3, 0, 0));
  CShape sq = FolenASquare(0.2);
  CGPoint point(CVec(0, 0, 0));
  Recorder rec;
  g_bAbort = true;
  EXPECT_EQ(DrawsOf([&] {
              CAsFolenAIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
              CAsFolenAIntFiller(&rec.dest, &sq, &pal, &kDevice, &gen);
            }),
            9u + 2);  // the body's colours; the grid stops after its first cell
  // Called outside the counted block, so its draws do not enter the sum above.
  CAsFolenAIntPointer(&rec.dest, &point, &pal, &kDevice, &gen);
  // Put back before the remaining checks, so that later tests draw again.
  g_bAbort = false;
  // No branch; an empty body; a flower of no petals, only its centre.
  EXPECT_EQ(rec.Count("Polyline"), 0u);
  EXPECT_EQ(rec.Count("Polygon"), 1u);
}

TEST(FolenAInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  COstrevantInt other;
  // Rows that name no primitive concern shapes, for which the pentagon is passed; the foreign
  // generator is a real interpretation of another class.
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAsFolenAIntOutliner, "Bad pointer in CAsFolenAIntOutliner()"},
                         {&CAsFolenAIntFiller, "Bad pointer in CAsFolenAIntFiller()"},
                         {&CAsFolenAIntLiner, "Bad pointer in CAsFolenAIntLiner()", &prims.line},
                         {&CAsFolenAIntPointer, "Bad pointer in CAsFolenAIntPointer()", &prims.point},
                         {&CAsFolenAIntCircler, "Bad pointer in CAsFolenAIntCircler()", &prims.ellipse}});
}

TEST(FolenAInt, RecordedCallsOfEachCallbackArePinned) {
  CAsFolenAInt gen;
  gen.SetOutlined(true);
  gen.SetNumPetals(6);
  gen.SetNumFlowersPerShape(20);
  const FixedPrims prims;
  // The first number of a row is its draw count. The pointer's 10 is one flower; the circler's 287
  // exceeds the filler's 273 by 14, as twelve points take 24 draws where the pentagon's five take
  // 10.
  ExpectPinnedCallbacks(gen, {
      {"Filler", &CAsFolenAIntFiller, &prims.pentagon, 273, 1243, 9565554783005189551ull},
      {"Liner", &CAsFolenAIntLiner, &prims.line, 226, 1176, 14242070001461041707ull},
      {"Pointer", &CAsFolenAIntPointer, &prims.point, 10, 65, 12877729452294525393ull},
      {"Circler", &CAsFolenAIntCircler, &prims.ellipse, 287, 1243, 8122637097750182537ull},
  });
}

TEST(FolenAInt, PictureOfTheFixedFormIsPinned) {
  CAsFolenAInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 6628869719066952488ull);
  // With the flag cleared, building the picture keeps the default parameters instead of
  // randomising them, hence a second hash for the same seeds.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 6236110506731182934ull);
}
