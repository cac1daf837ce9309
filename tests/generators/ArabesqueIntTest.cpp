/*
 * Exercises the arabesque generator through its settings and their limits, its random settings,
 * its preset text and the callbacks that draw lines, points, ellipses and shapes. The generator
 * keeps spines and outlines built from its settings, so tests that change a setting or load a
 * preset also compare that geometry. The drawing tests record device calls and count random draws:
 * a draw added, dropped or moved shifts the values that later choices receive. The last test
 * freezes whole pictures and each callback's output as hashes, which catches changes the counts
 * miss.
 */
#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/ArabesqueInt.h"
#include "generators/interps/BreakupInt.h"

using namespace interp_test;

TEST(ArabesqueInt, DefaultsPartsCallbacksAndTemplates) {
  CAsArabesqueInt gen;
  EXPECT_DOUBLE_EQ(gen.GetLargeCurveDepth(), 0.3);
  EXPECT_DOUBLE_EQ(gen.GetSmallCurveDepth(), 0.125);
  EXPECT_DOUBLE_EQ(gen.GetSmallCurveRadius(), 0.125);
  EXPECT_DOUBLE_EQ(gen.GetCurveWidth(), 0.225);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.0055);
  EXPECT_DOUBLE_EQ(gen.GetArabMaxLen(), 0.275);
  EXPECT_EQ(gen.GetType(), AT_CRESCENT);
  EXPECT_EQ(gen.GetCurve(), AC_INTERNAL);
  EXPECT_EQ(gen.GetOutFill(), OF_OUTLINED_AND_FILLED);
  EXPECT_EQ(gen.GetDecor(), DC_RIBBED);
  EXPECT_EQ(gen.GetIntId(), 10);
  const char* parts[] = {"Background", "Outline", "Body", "Inner Rib 1", "Inner Rib 2"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "Arabesque , curves , oriental, eastern ");
  // The interpreter is made without a generator, so the callbacks found in it below can only come
  // from InstallCallbacks. This generator supplies no filler and no overaller, and those two slots
  // must stay null.
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsArabesqueIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CAsArabesqueIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsArabesqueIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsArabesqueIntCircler);
  EXPECT_EQ(interp.GetOveraller(), nullptr);

  // Spines of 80 points from the right curl's centre to the left's; the
  // crescent's arch reaches -D at its middle, the Ess crosses the origin.
  const CGPline& crescent = gen.GetCrescentSpine();
  ASSERT_EQ(crescent.GetNumPoints(), 80u);
  EXPECT_NEAR(crescent.GetPointAtIndex(0).x, 0.5, 1e-12);
  EXPECT_NEAR(crescent.GetPointAtIndex(79).x, -0.5, 1e-12);
  double lowest = 0;
  for (const CVec& p : crescent.GetPoints()) lowest = std::min(lowest, p.y);
  // The spine is a row of sampled points, and the lowest sample may sit slightly above the true
  // bottom of the arch. Hence the tolerance of 1e-3 here against 1e-12 for the end points.
  EXPECT_NEAR(lowest, -0.3, 1e-3);
  EXPECT_NEAR(gen.GetEssSpine().GetPointAtIndex(0).x, 0.5, 1e-12);
  ASSERT_EQ(gen.GetCrescentOutline().GetNumPoints(), 156u);
  ASSERT_EQ(gen.GetEssOutline().GetNumPoints(), 156u);
  // 78 is half of 156: the closed outline runs along one side of the spine, reaches the left end
  // halfway round and returns along the other. The test of the arch's side relies on this order
  // when it picks point 39, the middle of the first half.
  EXPECT_EQ(gen.GetCrescentOutline().GetPointAtIndex(78).x, -0.5);
}

TEST(ArabesqueInt, SettersClampRebuildAndOutFillRefusesNone) {
  CAsArabesqueInt gen;
  // Each value lies outside its range, some above and some below, so the getters must return the
  // nearer limit: a depth of 1 becomes 0.5, a width of -1 becomes 0.05.
  gen.SetLargeCurveDepth(1);
  gen.SetSmallCurveDepth(0);
  gen.SetSmallCurveRadius(1);
  gen.SetCurveWidth(-1);
  gen.SetLineWidth(1);
  gen.SetArabMaxLen(0);
  EXPECT_DOUBLE_EQ(gen.GetLargeCurveDepth(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetSmallCurveDepth(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetSmallCurveRadius(), 0.2);
  EXPECT_DOUBLE_EQ(gen.GetCurveWidth(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetArabMaxLen(), 0.05);
  double lowest = 0;
  // The arch must reach the clamped depth of 0.5, neither the 1 that was asked for nor the default
  // 0.3. This shows that the setter rebuilds the spine, and does so after clamping.
  for (const CVec& p : gen.GetCrescentSpine().GetPoints()) lowest = std::min(lowest, p.y);
  EXPECT_NEAR(lowest, -0.5, 1e-3);

  // OF_FILLED differs from the default, so finding it again after the refused OF_NONE proves that
  // the setter left the old value alone instead of going back to the default.
  gen.SetOutFill(OF_FILLED);
  Messages().Clear();
  gen.SetOutFill(OF_NONE);
  EXPECT_EQ(gen.GetOutFill(), OF_FILLED);
  EXPECT_TRUE(Messages().Contains("CAsArabesqueInt::SetOutFill error: 0"));
  Messages().Clear();
  // Unlike the fill, these three setters store whatever they are given. A bad type or curve is
  // only noticed when the liner runs, which then reports it and draws nothing.
  gen.SetType(static_cast<ArabType>(7));
  gen.SetCurve(static_cast<ArabCurve>(-1));
  gen.SetDecor(static_cast<Decor>(9));
  EXPECT_EQ(gen.GetType(), 7);
  EXPECT_EQ(gen.GetCurve(), -1);
  EXPECT_EQ(gen.GetDecor(), 9);
}

TEST(ArabesqueInt, RandomizeDrawsEachMemberInOrder) {
  CAsArabesqueInt gen;
  // The first value sets no member checked here; the second gives the large curve depth, and the
  // rest follow in the order of the checks. Raw 0 gives the low end of a range, as with the small
  // curve depth of 0.05, and 32767 the high end, as with the small curve radius of 0.2.
  RandomTestHooks::QueueRawDraws({3, 32767, 0, 32767, 0, 32767, 0, 32767, 0, 0, 32766, 32767});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 12u);
  EXPECT_DOUBLE_EQ(gen.GetLargeCurveDepth(), 0.3);
  EXPECT_DOUBLE_EQ(gen.GetSmallCurveDepth(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetSmallCurveRadius(), 0.2);
  EXPECT_DOUBLE_EQ(gen.GetCurveWidth(), 0.05);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.0075);
  EXPECT_DOUBLE_EQ(gen.GetArabMaxLen(), 0.05);
  EXPECT_EQ(gen.GetType(), AT_RANDOM);
  EXPECT_EQ(gen.GetCurve(), AC_INTERNAL);
  EXPECT_EQ(gen.GetOutFill(), OF_OUTLINED);
  EXPECT_EQ(gen.GetDecor(), DC_RANDOM);
  // The fill takes one draw or two, which is why this run needs 11 and the first 12. Here the
  // tenth value, 32766, settles it at once; in the first run the tenth was 0 and a further draw
  // decided. Only ten values are queued, so the member set by the eleventh draw is left unchecked.
  RandomTestHooks::QueueRawDraws({3, 0, 0, 0, 0, 0, 0, 0, 0, 32766});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 11u);
  EXPECT_EQ(gen.GetOutFill(), OF_OUTLINED_AND_FILLED);
}

TEST(ArabesqueInt, PresetsRoundTripRebuildTheTemplatesAndGuardTheLength) {
  CAsArabesqueInt gen;
  gen.SetLargeCurveDepth(0.45);
  gen.SetDecor(DC_DISKED);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_LargeCurveDepth=          0.450000000000\n"
            "m_SmallCurveDepth=          0.125000000000\n"
            "m_SmallCurveRadius=          0.125000000000\n"
            "m_CurveWidth=          0.225000000000\n"
            "m_LineWidth=          0.005500000000\n"
            "m_ArabMaxLen=          0.275000000000\n"
            "m_eType=0\n"
            "m_eCurve=0\n"
            "m_eOutFill=3\n"
            "m_eDecor=2\n");
  // 10 is the generator's own id, as GetIntId reports it. Equal text proves only that the settings
  // came back; the point lists below show that loading also rebuilt the outline and spine for the
  // depth of 0.45, where stale templates would still have the default 0.3.
  auto loaded = LoadGen(10, text);
  EXPECT_EQ(PresetTextOf(*loaded), text);
  const auto& back = static_cast<const CAsArabesqueInt&>(*loaded);
  EXPECT_EQ(back.GetCrescentOutline().GetPoints(), gen.GetCrescentOutline().GetPoints());
  EXPECT_EQ(back.GetEssSpine().GetPoints(), gen.GetEssSpine().GetPoints());

  // A maximum length of 0 would cut a line into endless pieces: it stops at
  // the shortest the dialog gives.
  auto absurd = LoadGen(10, "m_ArabMaxLen=0\nm_CurveWidth=1e300\n");
  EXPECT_DOUBLE_EQ(static_cast<const CAsArabesqueInt&>(*absurd).GetArabMaxLen(), 0.05);
}

TEST(CAsArabesqueIntLiner, LongLinesAreCutAndEachPieceDrawsItsDraws) {
  struct Case {
    double length;
    std::size_t pieces;
  };
  // Max length 0.2: exactly 0.2 is one arabesque, 0.5 three.
  for (const Case& c : {Case{0.2, 1}, Case{0.5, 3}}) {
    SCOPED_TRACE(c.length);
    CAsArabesqueInt gen;
    gen.SetArabMaxLen(0.2);
    gen.SetDecor(DC_NONE);
    CTolvanePalette pal = MakePalette(0);
    CGLine line(CVec(-0.25, 0, 0), CVec(-0.25 + c.length, 0, 0));
    Recorder rec;
    // DOFS: two colours a piece; no decoration: no more.
    EXPECT_EQ(DrawsOf([&] { CAsArabesqueIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 6u * c.pieces);
    EXPECT_EQ(rec.Count("Polygon"), c.pieces);
  }
}

TEST(CAsArabesqueIntLiner, DrawsPerRandomChoiceAndDecoration) {
  struct Case {
    ArabType type;
    ArabCurve curve;
    OutFill fill;
    Decor decor;
    std::uint64_t draws;
    std::size_t ribs, disks;
  };
  // Two body colours cost 6 draws and a decoration's two colours another 6. Type, curve and fill
  // left to chance add one draw each, so the second row comes to 3 + 12 = 15. A random decoration
  // adds a coin, giving 6 + 7 = 13 in the last row.
  const Case cases[] = {
      {AT_CRESCENT, AC_INTERNAL, OF_OUTLINED_AND_FILLED, DC_NONE, 6, 0, 0},
      {AT_RANDOM, AC_RANDOM, OF_RANDOM, DC_RIBBED, 2 + 7 + 6, 11, 0},
      {AT_ESS, AC_EXTERNAL, OF_FILLED, DC_DISKED, 6 + 6, 0, 11},
      {AT_ESS, AC_EXTERNAL, OF_FILLED, DC_RANDOM, 6 + 7, 0, 11},  // the coin queued false: disked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.curve << " " << c.fill << " " << c.decor);
    CAsArabesqueInt gen;
    gen.SetType(c.type);
    gen.SetCurve(c.curve);
    gen.SetOutFill(c.fill);
    gen.SetDecor(c.decor);
    CTolvanePalette pal = MakePalette(0);
    // At 0.2 the line is shorter than the default maximum of 0.275, so it stays in one piece and
    // the table's numbers hold for a single arabesque.
    CGLine line(CVec(-0.1, 0, 0), CVec(0.1, 0, 0));
    Recorder rec;
    // Thirteen zeros cover all 13 draws of this case, so the coin is certain to come up false.
    // Clearing the queue afterwards keeps unused values from reaching another case.
    if (c.decor == DC_RANDOM) RandomTestHooks::QueueRawDraws({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(DrawsOf([&] { CAsArabesqueIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), c.draws);
    RandomTestHooks::ClearQueuedDraws();
    EXPECT_EQ(rec.Count("Line"), c.ribs);
    EXPECT_EQ(rec.Count("Ellipse"), c.disks);
  }
  // A type or curve outside its table draws nothing, with a message.
  for (int bad : {0, 1}) {
    CAsArabesqueInt gen;
    if (bad == 0) gen.SetType(static_cast<ArabType>(5));
    if (bad == 1) gen.SetCurve(static_cast<ArabCurve>(5));
    CTolvanePalette pal = MakePalette(0);
    CGLine line(CVec(-0.1, 0, 0), CVec(0.1, 0, 0));
    Recorder rec;
    // The logger is emptied before the call so that an older error cannot satisfy the search, and
    // again afterwards so that this one does not linger. Zero draws show that the check comes
    // before any colour is picked.
    g_Logger.ResetForTest();
    EXPECT_EQ(DrawsOf([&] { CAsArabesqueIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), 0u);
    EXPECT_TRUE(rec.dc.Calls().empty());
    EXPECT_NE(g_Logger.GetPendingErrorText().find(bad == 0 ? "Bad eType" : "Bad eCurve"), std::string::npos);
    g_Logger.ResetForTest();
  }
}

TEST(CAsArabesqueIntLiner, ExternalPutsTheArchBelowAndInternalAbove) {
  struct Case {
    ArabCurve curve;
    bool below;
  };
  for (const Case& c : {Case{AC_EXTERNAL, true}, Case{AC_INTERNAL, false}}) {
    SCOPED_TRACE(c.curve);
    CAsArabesqueInt gen;
    gen.SetCurve(c.curve);
    gen.SetDecor(DC_NONE);
    CTolvanePalette pal = MakePalette(0);
    CGLine line(CVec(-0.125, 0, 0), CVec(0.125, 0, 0));
    Recorder rec;
    CAsArabesqueIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
    const auto polys = rec.Named("Polygon");
    ASSERT_EQ(polys.size(), 1u);
    // Point 39 of the outline lies on the upper side of the arch's middle;
    // device y grows downwards.
    const long long y = polys[0].args[2 * 39 + 1];
    // The arguments hold x and y in turn, so 2 * 39 + 1 is the y of point 39. The line lies at y =
    // 0, and 50 serves as its device row: a larger y is below it.
    EXPECT_EQ(y > 50, c.below) << y;
  }
}

TEST(ArabesqueInt, PointsAndEllipses) {
  CAsArabesqueInt gen;
  gen.SetDecor(DC_NONE);
  CTolvanePalette pal = MakePalette(0);
  const FixedPrims prims;
  Recorder point;
  // The angle, then one arabesque a tenth of the maximum length.
  EXPECT_EQ(DrawsOf([&] { CAsArabesqueIntPointer(&point.dest, &prims.point, &pal, &kDevice, &gen); }), 1u + 6u);
  EXPECT_EQ(point.Count("Polygon"), 1u);
  // Four arabesques on the two diameters, each no longer than the maximum
  // (0.3 and 0.2 against 0.275: the long diameter cut in two).
  Recorder ellipse;
  EXPECT_EQ(DrawsOf([&] { CAsArabesqueIntCircler(&ellipse.dest, &prims.ellipse, &pal, &kDevice, &gen); }),
            6u * 6u);
  // Each diameter carries two arabesques. Those on the long one are cut in two and those on the
  // short one stay whole, so 2 * 2 + 2 * 1 = 6 pieces, at six draws each.
  EXPECT_EQ(ellipse.Count("Polygon"), 6u);
}

TEST(ArabesqueInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  CBreakupInt other;
  // The pentagon is the shape handed over unless an entry names its own. The liner's message
  // carries the name of the helper that draws a single arabesque, because the check is reported
  // from there.
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAsArabesqueIntOutliner, "Bad pointer in CAsArabesqueIntOutliner()"},
                         {&CAsArabesqueIntLiner, "Bad pointer in DrawSingleArabesqueShape()", &prims.line},
                         {&CAsArabesqueIntPointer, "Bad pointer in CAsArabesqueIntPointer()", &prims.point},
                         {&CAsArabesqueIntCircler, "Bad pointer in CAsArabesqueIntCircler()", &prims.ellipse}});
}

TEST(ArabesqueInt, PicturesAndCallbacksArePinned) {
  CAsArabesqueInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 498041979241914741ull);
  gen.m_bRandomizeOnBuild = false;
  // This hash is the baseline for the radius check, so the flag must be cleared before it is taken
  // and stay cleared until the second one.
  const std::uint64_t fixed = PictureHash(gen, 12, 7);
  EXPECT_EQ(fixed, 14467854272666339646ull);
  // The small curve radius takes no part in the drawing.
  gen.SetSmallCurveRadius(0.06);
  EXPECT_EQ(PictureHash(gen, 12, 7), fixed);
  gen.SetType(AT_RANDOM);
  gen.SetCurve(AC_RANDOM);
  gen.SetDecor(DC_RANDOM);
  const FixedPrims prims;
  // The first number in each row is the count of draws. With type, curve and decoration random, an
  // arabesque costs 3 + 12 = 15, so the outliner's 60 means four pieces, the liner's 45 three and
  // the circler's 90 six. The pointer adds one draw for its angle: 16.
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAsArabesqueIntOutliner, &prims.pentagon, 60, 174, 6629799158201243842ull},
      {"Liner", &CAsArabesqueIntLiner, &prims.line, 45, 136, 2749614898981349332ull},
      {"Pointer", &CAsArabesqueIntPointer, &prims.point, 16, 60, 17466846536914179437ull},
      {"Circler", &CAsArabesqueIntCircler, &prims.ellipse, 90, 272, 11925921554151159646ull},
  });
}
