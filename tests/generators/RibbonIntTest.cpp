/*
 * Tests the ribbon interpretation, which draws lines, outlines and points as S-shaped pieces built
 * from shaded strokes, and ellipses as a stack of shifted outlines. The callbacks draw into a
 * recorder, and the helpers turn its device calls back into layout coordinates, so positions can
 * be compared with hand calculations. Draw counts are given in colour fetches, measured at run
 * time, plus any draw for a direction. The last tests cover stopping, refused generators and
 * pinned hashes of the recorded output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "generators/interps/RibbonInt.h"

using namespace interp_test;

namespace {

// Layout space onto 10000 x 10000 device units, y up.

struct RibbonArc {
  // Start and end follow the drawing direction, which is counter-clockwise. For the second half of
  // an S this means that its start is the far end of the piece.
  CVec centre, start, end;
  long long colour;
};

// The arcs as recorded, with the colour of their pen.
std::vector<RibbonArc> RibbonArcs(const Recorder& rec) {
  // Arcs do not carry a colour themselves, so the latest pen is remembered while walking the calls
  // in order; -1 marks an arc drawn before any pen was recorded.
  std::vector<RibbonArc> out;
  long long pen = -1;
  for (const DcCall& c : rec.dc.Calls()) {
    if (c.name == "Pen") pen = c.args.at(0);
    if (c.name != "Arc") continue;
    // The first four arguments are opposite corners of the circle's bounding box, so their mean is
    // the centre.
    const CVec a = FromFineDevice(c.args[0], c.args[1]);
    const CVec b = FromFineDevice(c.args[2], c.args[3]);
    out.push_back({(a + b) / 2, FromFineDevice(c.args[4], c.args[5]), FromFineDevice(c.args[6], c.args[7]), pen});
  }
  return out;
}

// The order of drawing is kept, which lets a test address an outline by its place in the stack.
std::vector<CVec> EllipseCentres(const Recorder& rec) {
  std::vector<CVec> out;
  for (const DcCall& c : rec.Named("Ellipse")) {
    out.push_back((FromFineDevice(c.args[0], c.args[1]) + FromFineDevice(c.args[2], c.args[3])) / 2);
  }
  return out;
}

// The length comes first, then the fatness. Both pass through the setters, so values outside their
// ranges are clamped here as well.
CAsRibbonInt RibbonGen(double length, double fatness) {
  CAsRibbonInt gen;
  gen.SetIntLength(length);
  gen.SetIntFatness(fatness);
  return gen;
}

// Four sides of 0.4 give an outline of length 1.6, the number the piece counts below are worked
// out from.
const double kSquareXy[4][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};

}  // namespace

TEST(RibbonInt, DefaultsPartsCallbacksAndKeywords) {
  CAsRibbonInt gen;
  // Each default is the middle of its setter's range, for example (10 + 100) / 2 = 55 and (0.02 +
  // 0.2) / 2 = 0.11.
  EXPECT_EQ(gen.GetIntDensity(), 55u);
  EXPECT_DOUBLE_EQ(gen.GetIntFatness(), 0.13);
  EXPECT_DOUBLE_EQ(gen.GetIntLength(), 0.11);
  EXPECT_DOUBLE_EQ(gen.GetIntVariability(), 0.25);
  EXPECT_EQ(gen.GetIntId(), 8);

  const char* parts[] = {"Background", "Upper", "Lower"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 3u);
  for (unsigned i = 0; i < 3; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "ribbons , ribbon, bands, cloth , twisted , material , s shaped , s shaped");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsRibbonIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAsRibbonIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAsRibbonIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsRibbonIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsRibbonIntEllipser);
  // Five kinds of primitive have a callback; nothing is installed for drawing over the whole
  // picture.
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(RibbonInt, SettersClamp) {
  CAsRibbonInt gen;
  struct Case {
    unsigned density;
    double value;
    unsigned wantDensity;
    double wantFat, wantLength, wantVar;
  };
  // One value is given to three setters with different ranges: 0.3 is cut to 0.25 for the fatness
  // and to 0.2 for the length, but fits the variability, which goes up to 0.5.
  for (const Case& c : {Case{0, -1, 10, 0.01, 0.02, 0}, Case{50, 0.15, 50, 0.15, 0.15, 0.15},
                        Case{101, 0.3, 100, 0.25, 0.2, 0.3}, Case{4294967295u, 1e300, 100, 0.25, 0.2, 0.5}}) {
    gen.SetIntDensity(c.density);
    gen.SetIntFatness(c.value);
    gen.SetIntLength(c.value);
    gen.SetIntVariability(c.value);
    EXPECT_EQ(gen.GetIntDensity(), c.wantDensity);
    EXPECT_DOUBLE_EQ(gen.GetIntFatness(), c.wantFat);
    EXPECT_DOUBLE_EQ(gen.GetIntLength(), c.wantLength);
    EXPECT_DOUBLE_EQ(gen.GetIntVariability(), c.wantVar);
  }
}

TEST(RibbonInt, PresetLinesInTheirOrderAndBack) {
  // 0.0625 and 0.125 are exact in binary and in twelve decimals, so writing and reading them back
  // loses nothing.
  CAsRibbonInt gen = RibbonGen(0.0625, 0.125);
  gen.SetIntDensity(12);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_IntDensity=12\n"
            "m_IntFatness=          0.125000000000\n"
            "m_IntLength=          0.062500000000\n"
            "m_IntVariability=          0.250000000000\n");
  // 8 is the id of this interpretation. Writing the loaded generator again must reproduce the text
  // to the character.
  EXPECT_EQ(PresetTextOf(*LoadGen(8, text)), text);
}

TEST(RibbonInt, RandomizeDrawsTheDoublesInReverseOrder) {
  struct Case {
    std::vector<int> raw;
    unsigned density;
    double variability, length, fatness;
  };
  const Case cases[] = {
      {{9, 0, 0, 0, 0}, 10, 0, 0.02, 0.01},
      {{0, 32766, 32767, 32767, 32767}, 100, 0.5, 0.2, 0.25},
      // Variability, then length, then fatness.
      {{0, 0, 32767, 0, 32767}, 10, 0.5, 0.02, 0.25},
  };
  for (const Case& c : cases) {
    CAsRibbonInt gen;
    RandomTestHooks::QueueRawDraws(c.raw);
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 5u);
    EXPECT_EQ(gen.GetIntDensity(), c.density);
    EXPECT_DOUBLE_EQ(gen.GetIntVariability(), c.variability);
    EXPECT_DOUBLE_EQ(gen.GetIntLength(), c.length);
    EXPECT_DOUBLE_EQ(gen.GetIntFatness(), c.fatness);
  }
}

TEST(RibbonInt, APieceIsThirtySevenShadedSStrokesSlidAlongIt) {
  // From (-0.2, 0.1) to (0.2, 0.1): half circles of radius 0.1 about the
  // quarter points, slid by -0.02 .. +0.02 for a fatness of 0.1.
  const std::uint64_t fetch = FetchDraws();
  const CAsRibbonInt gen = RibbonGen(0.1, 0.1);
  const CTolvanePalette pal = MakePalette(0.4);
  SeedRandom(8);
  // Index 0 is the background, so 1 and 2 are the upper and lower colours, fetched in the order
  // the segment uses.
  const CColor upper = pal.GetIndexedColor(1);
  const CColor lower = pal.GetIndexedColor(2);
  // Starting the same seed again makes the segment fetch the two colours just predicted.
  SeedRandom(8);
  CTolvanePalette drawPal = pal;
  Recorder rec;
  const CVec a(-0.2, 0.1, 0);
  const CVec b(0.2, 0.1, 0);
  // The colours are fetched once for the piece and not once per stroke, hence two fetches for all
  // 37 strokes.
  EXPECT_EQ(DrawsOf([&] { CAsRibbonIntSegment(&rec.dest, drawPal, a, b, gen, kFineDevice); }), 2 * fetch);
  const auto arcs = RibbonArcs(rec);
  // Each stroke is two arcs, so stroke n holds arcs 2n and 2n + 1. Arc 36 opens stroke 18, the
  // middle one of 0 to 36, which is not slid and has the even blend of both colours.
  ASSERT_EQ(arcs.size(), 74u);
  // The first stroke: below the segment from its start, then above it to
  // its end, both slid back by 0.02.
  ExpectNear(arcs[0].centre, CVec(-0.12, 0.1, 0));
  ExpectNear(arcs[0].start, CVec(-0.22, 0.1, 0));
  ExpectNear(arcs[0].end, CVec(-0.02, 0.1, 0));
  ExpectNear(arcs[1].centre, CVec(0.08, 0.1, 0));
  ExpectNear(arcs[1].start, CVec(0.18, 0.1, 0));
  ExpectNear(arcs[1].end, CVec(-0.02, 0.1, 0));
  ExpectNear(arcs[36].centre, CVec(-0.1, 0.1, 0));
  ExpectNear(arcs[73].centre, CVec(0.12, 0.1, 0));
  EXPECT_EQ(arcs[0].colour, Ref(upper));
  EXPECT_EQ(arcs[1].colour, Ref(upper));
  EXPECT_EQ(arcs[36].colour, Ref(BlendColors(upper, lower, 0.5)));
  EXPECT_EQ(arcs[73].colour, Ref(lower));
}

TEST(RibbonIntLiner, PiecesOfAboutOnePieceLength) {
  struct Case {
    double length;
    unsigned pieces;
  };
  // Shorter than one piece: one over the whole line; 1 / 0.11: nine.
  for (const Case& c : {Case{0.05, 1}, Case{0.22, 2}, Case{0.3, 2}, Case{1.0, 9}}) {
    SCOPED_TRACE(c.length);
    const CAsRibbonInt gen = RibbonGen(0.11, 0.1);
    const CGLine line(CVec(-0.45, -0.1, 0), CVec(-0.45 + c.length, -0.1, 0));
    Recorder rec;
    EXPECT_EQ(RunOnFineDevice(&CAsRibbonIntLiner, line, gen, rec), 2 * FetchDraws() * c.pieces);
    const auto arcs = RibbonArcs(rec);
    ASSERT_EQ(arcs.size(), 74u * c.pieces);
    const double piece = c.length / c.pieces;
    // The middle stroke of each piece is not slid: its first arc starts at
    // the piece's start.
    for (unsigned i = 0; i < c.pieces; ++i) ExpectNear(arcs[74 * i + 36].start, CVec(-0.45 + i * piece, -0.1, 0));
  }
}

TEST(RibbonInt, OutlinesGetTwoToTwoHundredPiecesClosingBackAndTheFillerNothing) {
  const CShape square = CShape::CShapeFromVex(kSquareXy, 4, nullptr);
  struct Case {
    double length;
    unsigned pieces;
  };
  // 1.6 / 0.2 = 8; 1.6 / 0.02 = 80; a piece length of 10 from a preset
  // stops at the dialog's longest, 0.2 (with one rounding step of a random
  // draw); 0.01 would give 160.
  for (const Case& c : {Case{0.2, 8}, Case{0.02, 80}}) {
    const CAsRibbonInt gen = RibbonGen(c.length, 0.1);
    Recorder rec;
    EXPECT_EQ(RunOnFineDevice(&CAsRibbonIntOutliner, square, gen, rec), 2 * FetchDraws() * c.pieces);
    const auto arcs = RibbonArcs(rec);
    ASSERT_EQ(arcs.size(), 74u * c.pieces);
    // Arc 36 belongs to the unslid middle stroke, so it begins exactly at the first corner.
    ExpectNear(arcs[36].start, CVec(-0.2, -0.2, 0));
    // The last piece ends where the first starts.
    ExpectNear(arcs[74 * (c.pieces - 1) + 37].start, CVec(-0.2, -0.2, 0));
  }
  // A length of 10 taken as it stands would leave less than one piece for the outline of 1.6;
  // brought down to 0.2 it gives about eight.
  auto longPieces = LoadGen(8, "m_IntLength=10\n");
  EXPECT_DOUBLE_EQ(static_cast<const CAsRibbonInt&>(*longPieces).GetIntLength(), 0.2);
  Recorder two;
  RunOnFineDevice(&CAsRibbonIntOutliner, square, *longPieces, two);
  EXPECT_GE(RibbonArcs(two).size(), 2u * 74);
  EXPECT_LE(RibbonArcs(two).size(), 8u * 74);

  Recorder filler;
  // The filler takes no draws either, so a filled shape does not shift the random sequence for
  // what is drawn after it.
  EXPECT_EQ(RunOnFineDevice(&CAsRibbonIntFiller, square, RibbonGen(0.1, 0.1), filler), 0u);
  EXPECT_TRUE(filler.dc.Calls().empty());
}

TEST(RibbonInt, APointIsOnePieceInARandomDirection) {
  const CAsRibbonInt gen = RibbonGen(0.12, 0.1);
  const CGPoint point(CVec(0.1, 0.2, 0));
  // 32767 gives pi: the piece runs from the right of the point to its left.
  const std::uint64_t fetch = FetchDraws();
  // For a point the direction is drawn before the colours, so one queued value is enough to fix
  // it.
  RandomTestHooks::QueueRawDraws({32767});
  Recorder rec;
  EXPECT_EQ(RunOnFineDevice(&CAsRibbonIntPointer, point, gen, rec), 1 + 2 * fetch);
  const auto arcs = RibbonArcs(rec);
  ASSERT_EQ(arcs.size(), 74u);
  // Half the length lies on each side of the point: 0.1 - 0.06 = 0.04 and 0.1 + 0.06 = 0.16.
  ExpectNear(arcs[36].start, CVec(0.04, 0.2, 0));
  ExpectNear(arcs[37].start, CVec(0.16, 0.2, 0));
}

TEST(RibbonInt, AnEllipseIsFifteenShadedOutlinesShiftedAlongARandomDirection) {
  const CAsRibbonInt gen = RibbonGen(0.1, 0.2);
  const CGEllipse ellipse(CVec(0.1, -0.1, 0), 0.3, 0.2);
  // The direction draw comes after both colours; 0 gives -pi: V = (-0.15, 0).
  const std::uint64_t fetch = FetchDraws();
  // The zeros in front are used up by the two colour fetches; without them the queued direction
  // would go to a colour.
  std::vector<int> raw(2 * fetch, 0);
  raw.push_back(0);
  RandomTestHooks::QueueRawDraws(raw);
  Recorder rec;
  EXPECT_EQ(RunOnFineDevice(&CAsRibbonIntEllipser, ellipse, gen, rec), 1 + 2 * fetch);
  const auto centres = EllipseCentres(rec);
  ASSERT_EQ(centres.size(), 15u);
  // V x (e - 0.5) x 0.2 runs from (+0.015, 0) to (-0.015, 0).
  ExpectNear(centres[0], CVec(0.115, -0.1, 0));
  ExpectNear(centres[7], CVec(0.1, -0.1, 0));
  ExpectNear(centres[14], CVec(0.085, -0.1, 0));
}

// Density and variability are stored, saved and drawn by Randomize, but the picture does not
// depend on them.
TEST(RibbonInt, TheUnusedMembersLeaveThePictureUnchanged) {
  CAsRibbonInt gen;
  gen.m_bRandomizeOnBuild = false;
  const std::uint64_t first = PictureHash(gen, 4, 2);
  gen.SetIntDensity(10);
  gen.SetIntVariability(0.5);
  EXPECT_EQ(PictureHash(gen, 4, 2), first);
}

TEST(RibbonInt, PresetValuesGoThroughTheGuards) {
  struct Case {
    const char* value;
    double wantLength, wantFat;
  };
  // What the dialog and Randomize make loads unchanged; a piece length of 0,
  // below 0 or past the dialog's range is brought to the guard's bounds; not
  // a number reads as the default.
  for (const Case& c : {Case{"0.02", 0.02, 0.02}, Case{"0.2", 0.2, 0.2}, Case{"0.25", 0.2, 0.25},
                        Case{"0", 0.02, 0}, Case{"-1", 0.02, 0}, Case{"nan", 0.11, 0.13},
                        Case{"1e300", 0.2, 0.25}}) {
    SCOPED_TRACE(c.value);
    const std::string v = c.value;
    auto loaded = LoadGen(8, "m_IntDensity=4294967295\nm_IntFatness=" + v + "\nm_IntLength=" + v +
                                 "\nm_IntVariability=" + v + "\n");
    const auto& gen = static_cast<const CAsRibbonInt&>(*loaded);
    EXPECT_DOUBLE_EQ(gen.GetIntLength(), c.wantLength);
    EXPECT_DOUBLE_EQ(gen.GetIntFatness(), c.wantFat);
    const CGLine line(CVec(-0.15, 0, 0), CVec(0.15, 0, 0));
    Recorder rec;
    // At most 30 pieces on a line of length 0.3.
    const std::uint64_t fetch = FetchDraws();
    EXPECT_LE(RunOnFineDevice(&CAsRibbonIntLiner, line, gen, rec), 30 * 2 * fetch);
  }
}

TEST(RibbonInt, AbortStopsEveryLoop) {
  const CAsRibbonInt gen = RibbonGen(0.02, 0.1);
  const CGLine line(CVec(-0.4, 0, 0), CVec(0.4, 0, 0));
  const CShape square = CShape::CShapeFromVex(kSquareXy, 4, nullptr);
  const CGEllipse ellipse(CVec(0, 0, 0), 0.3, 0.2);
  const CGPoint point(CVec(0, 0, 0));
  for (const auto& [cb, prim] : {std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsRibbonIntLiner, &line},
                                 std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsRibbonIntOutliner, &square},
                                 std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsRibbonIntEllipser, &ellipse},
                                 std::pair<InterpCallbackFn, const CGrafPrim*>{&CAsRibbonIntPointer, &point}}) {
    Recorder rec;
    // Set only around the call, since the flag is global and would also stop the drawing of later
    // tests.
    g_bAbort = true;
    RunOnFineDevice(cb, *prim, gen, rec);
    g_bAbort = false;
    // The flag is already set on entry, so not even a first stroke may be recorded.
    EXPECT_TRUE(rec.dc.Calls().empty());
  }
}

TEST(RibbonInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  // Interpretation 7 is a valid generator of another type, so the callbacks have to check the type
  // and not just for null. An entry without a primitive of its own is run on the pentagon.
  ExpectCallbacksRefuse(prims.pentagon, *CAsIntGen::MakeDefaultInterpGen(7),
                        {{&CAsRibbonIntOutliner, "Bad pointer in CAsRibbonIntOutliner()"},
                         {&CAsRibbonIntFiller, "Bad pointer in CAsRibbonIntFiller()"},
                         {&CAsRibbonIntLiner, "Bad pointer in CAsRibbonIntLiner()", &prims.line},
                         {&CAsRibbonIntPointer, "Bad pointer in CAsRibbonIntPointer()", &prims.point},
                         {&CAsRibbonIntEllipser, "Bad pointer in CAsRibbonIntEllipser()", &prims.ellipse}});
}

TEST(RibbonInt, PictureOfTheFixedFormIsPinned) {
  CAsRibbonInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 18307113877093322658ull);
  // Turning the flag off changes the hash for the same numbers, so both ways of building the
  // picture are pinned.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 7534269195033866231ull);
}

TEST(RibbonInt, RecordedCallsOfEachCallbackArePinned) {
  // The numbers in each row are draws, recorded calls and the hash of the calls. With three draws
  // per fetch the pentagon takes 7 x 2 x 3 = 42. One piece makes 222 calls, six for each of its 37
  // strokes, and so 7 x 222 = 1554; the ellipse makes five for each of its 15 outlines.
  const FixedPrims prims;
  // Two colour fetches per piece (7 around the pentagon, 5 along the line)
  // and per ellipse; one direction draw for the point and the ellipse.
  ExpectPinnedCallbacks(RibbonGen(0.15, 0.2), {
      {"Outliner", &CAsRibbonIntOutliner, &prims.pentagon, 42, 1554, 3884343881344774922ull},
      {"Liner", &CAsRibbonIntLiner, &prims.line, 30, 1110, 8670071286909453359ull},
      {"Pointer", &CAsRibbonIntPointer, &prims.point, 7, 222, 1024062459264435778ull},
      {"Ellipser", &CAsRibbonIntEllipser, &prims.ellipse, 7, 75, 2151035935532208669ull},
  });
}
