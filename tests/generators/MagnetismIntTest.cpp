/*
 * Checks the magnetism interpretation through its settings, its whole-form drawing callback and
 * finished pictures reduced to hashes. Settings pass through clamping setters, preset text and
 * Randomize, where queued raw draws make the outcome exact. The drawing tests hand the callback a
 * list of primitives, a palette and a generator, then read the strokes back from a Recorder.
 * Random draws are counted along with the geometry, because one draw more or less would shift the
 * values that later code receives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/ClumpsInt.h"
#include "generators/interps/MagnetismInt.h"
#include "render/PrimTestSupport.h"

using namespace interp_test;

namespace {

// Uses one division count for both axes. The values go through the setters, so out-of-range
// arguments arrive clamped, which SettersClamp relies on.
CAsMagnetismInt MagnetismGen(unsigned divs, double angle, double size, double reach, double width) {
  CAsMagnetismInt gen;
  gen.SetXDivs(divs);
  gen.SetYDivs(divs);
  gen.SetAngleStrength(angle);
  gen.SetSizeStrength(size);
  gen.SetInfluenceDist(reach);
  gen.SetLineWidthPcent(width);
  return gen;
}

}  // namespace

TEST(MagnetismInt, DefaultsPartsCallbacksAndKeywords) {
  CAsMagnetismInt gen;
  EXPECT_EQ(gen.GetIntId(), 22);
  EXPECT_EQ(gen.GetXDivs(), 32u);
  EXPECT_EQ(gen.GetYDivs(), 32u);
  EXPECT_DOUBLE_EQ(gen.GetAngleStrength(), 0);
  EXPECT_DOUBLE_EQ(gen.GetSizeStrength(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetInfluenceDist(), 0.105);
  EXPECT_DOUBLE_EQ(gen.GetLineWidthPcent(), 0.6);
  const char* parts[] = {"Background", "Col1", "Col2", "Col3", "Col4"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "magnetic , poles, scientific , field , fields , technological , lines ");
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  // The per-primitive callbacks must stay null: the field is worked out from the whole form, so
  // the overaller alone does the drawing.
  EXPECT_EQ(interp.GetOutliner(), nullptr);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), nullptr);
  EXPECT_EQ(interp.GetPointer(), nullptr);
  EXPECT_EQ(interp.GetEllipser(), nullptr);
  EXPECT_EQ(interp.GetOveraller(), &CAsMagnetismIntOveraller);
}

TEST(MagnetismInt, SettersClamp) {
  const CAsMagnetismInt lo = MagnetismGen(0, -5, -5, -5, -5);
  // Out-of-range values land on the nearest limit: 0 divisions become 5 here, and 99 become 60
  // below.
  EXPECT_EQ(lo.GetXDivs(), 5u);
  EXPECT_EQ(lo.GetYDivs(), 5u);
  EXPECT_DOUBLE_EQ(lo.GetAngleStrength(), -1);
  EXPECT_DOUBLE_EQ(lo.GetSizeStrength(), 0);
  EXPECT_DOUBLE_EQ(lo.GetInfluenceDist(), 0.01);
  EXPECT_DOUBLE_EQ(lo.GetLineWidthPcent(), 0.2);
  const CAsMagnetismInt hi = MagnetismGen(99, 5, 5, 5, 5);
  EXPECT_EQ(hi.GetXDivs(), 60u);
  EXPECT_DOUBLE_EQ(hi.GetAngleStrength(), 1);
  EXPECT_DOUBLE_EQ(hi.GetSizeStrength(), 1);
  EXPECT_DOUBLE_EQ(hi.GetInfluenceDist(), 0.2);
  EXPECT_DOUBLE_EQ(hi.GetLineWidthPcent(), 1);
}

TEST(MagnetismInt, PresetLinesInTheirOrderBackAndGuarded) {
  CAsMagnetismInt gen = MagnetismGen(40, -0.5, 0.25, 0.05, 0.8);
  // Differing X and Y counts make a swap of the two preset lines show up in the text.
  gen.SetYDivs(7);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_iXDivs=40\n"
            "m_iYDivs=7\n"
            "m_AngleStrength=         -0.500000000000\n"
            "m_SizeStrength=          0.250000000000\n"
            "m_InfluenceDist=          0.050000000000\n"
            "m_LineWidthPcent=          0.800000000000\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(22, text)), text);

  LogCapture log;
  auto loaded = LoadGen(22, "m_iXDivs=0\nm_iYDivs=4294967295\nm_AngleStrength=1e300\nm_SizeStrength=1e300\n"
                            "m_InfluenceDist=-1\nm_LineWidthPcent=1e300\n");
  // A reference cast throws if id 22 loads another type, so the checks below cannot run on the
  // wrong object.
  const auto& m = dynamic_cast<const CAsMagnetismInt&>(*loaded);
  EXPECT_EQ(m.GetXDivs(), 32u);
  EXPECT_EQ(m.GetYDivs(), 32u);
  // Loading does not clamp as the setters do. Five of these values are replaced by their defaults,
  // while the angle strength is kept as read, even at 1e300.
  EXPECT_DOUBLE_EQ(m.GetAngleStrength(), 1e300);
  EXPECT_DOUBLE_EQ(m.GetSizeStrength(), 0.5);
  EXPECT_DOUBLE_EQ(m.GetInfluenceDist(), 0.105);
  EXPECT_DOUBLE_EQ(m.GetLineWidthPcent(), 0.6);
  EXPECT_TRUE(log.Has("Preset value m_iXDivs="));
  EXPECT_TRUE(log.Has("Preset value m_LineWidthPcent="));
}

TEST(MagnetismInt, RandomizeDrawsEachMemberInOrderAndKeepsTheWidth) {
  CAsMagnetismInt gen = MagnetismGen(10, 0, 0, 0.1, 0.3);
  // Six draws serve five members, the first of them setting nothing checked here. The rest run in
  // member order, 0 giving the low end and 32767 the high end: divisions 60 and 32, then -1, 1 and
  // 0.01. Randomize therefore keeps divisions within 32 to 60, although the setter accepts 5.
  RandomTestHooks::QueueRawDraws({3, 32767, 0, 0, 32767, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 6u);
  EXPECT_EQ(gen.GetXDivs(), 60u);
  EXPECT_EQ(gen.GetYDivs(), 32u);
  EXPECT_DOUBLE_EQ(gen.GetAngleStrength(), -1);
  EXPECT_DOUBLE_EQ(gen.GetSizeStrength(), 1);
  EXPECT_DOUBLE_EQ(gen.GetInfluenceDist(), 0.01);
  // No draw belongs to the line width, so the 0.3 set above must survive.
  EXPECT_DOUBLE_EQ(gen.GetLineWidthPcent(), 0.3);
}

TEST(MagnetismIntOveraller, RefusesForeignGeneratorsAndMissingLists) {
  ExpectFormCallbackRefuses(CAsMagnetismIntOveraller, "Bad pointer in CAsMagnetismIntOveraller()", CAsMagnetismInt(),
                            CAsClumpsInt());
}

TEST(MagnetismIntOveraller, StrokesByTheFieldWithFourRequestsPerCall) {
  // A 10 x 10 grid (centres 0.1 apart, diagonal 0.1414): a point on the
  // centre of tile (5, 5) with reach 0.05 gives one stroke at full strength,
  // colour 4, 2 x 0.5 diagonals long (14 px) turned by half a half turn.
  struct Case {
    double angle, size;
    // Expected pixel ends of the stroke. Layout (0.05, 0.05) maps to pixel (55, 45) with y growing
    // downwards, and half of 14.14 px reaches from about 62 to 47. At angle 0.5 the same stroke
    // stands upright, and at -0.5 its ends change places.
    long long x0, y0, x1, y1;
  };
  const CGPoint point(CVec(0.05, 0.05, 0));
  for (const Case& c : {Case{0, 0.5, 62, 45, 47, 45}, Case{0.5, 0.5, 55, 37, 55, 52}, Case{-0.5, 0.5, 55, 52, 55, 37},
                        Case{0, 0, 55, 45, 55, 45}}) {
    SCOPED_TRACE(testing::Message() << c.angle << " " << c.size);
    const CAsMagnetismInt gen = MagnetismGen(10, c.angle, c.size, 0.05, 1);
    CTolvanePalette pal = MakePalette(0);
    Recorder rec;
    const std::vector<const CGrafPrim*> form{&point};
    // Twelve draws are the four colour requests at three draws apiece; the strokes add none.
    EXPECT_EQ(DrawsOf([&] { CAsMagnetismIntOveraller(&rec.dest, &form, &pal, &kDevice, &gen); }), 12u);
    const auto lines = rec.Named("Line");
    ASSERT_EQ(lines.size(), 1u);
    // One pixel of tolerance absorbs the rounding of fractional ends such as 47.93.
    EXPECT_NEAR(static_cast<double>(lines[0].args[0]), static_cast<double>(c.x0), 1);
    EXPECT_NEAR(static_cast<double>(lines[0].args[1]), static_cast<double>(c.y0), 1);
    EXPECT_NEAR(static_cast<double>(lines[0].args[2]), static_cast<double>(c.x1), 1);
    EXPECT_NEAR(static_cast<double>(lines[0].args[3]), static_cast<double>(c.y1), 1);
    // The ramp's constants leave full strength a hair short of colour 4.
    EXPECT_EQ(rec.Colours("Pen").at(0), Ref(BlendColors(PartColour(3), PartColour(4), 3 * (1 - 0.666667))));
  }
  // A form beyond the reach of every grid point: the four requests, no stroke.
  const CGPoint far(CVec(0.1, 0.1, 0));
  // The point sits on a tile corner, so the nearest centres are 0.05 x 1.414 = 0.0707 away,
  // outside the reach of 0.05.
  const CAsMagnetismInt gen = MagnetismGen(10, 0, 0.5, 0.05, 1);
  CTolvanePalette pal = MakePalette(0);
  Recorder rec;
  const std::vector<const CGrafPrim*> form{&far};
  EXPECT_EQ(DrawsOf([&] { CAsMagnetismIntOveraller(&rec.dest, &form, &pal, &kDevice, &gen); }), 12u);
  EXPECT_EQ(rec.Count("Line"), 0u);
  // Weak fields take the first colours: a line along a row with a wide reach.
  const CGLine line(CVec(-0.6, 0.05, 0), CVec(0.6, 0.05, 0));
  // The line runs past both sides of the grid, so a tile's distance to it is purely vertical. Rows
  // lie 0, 0.1 and 0.2 away; at 0.2 the strength has fallen to zero, which leaves three rows.
  const CAsMagnetismInt wide = MagnetismGen(10, 0, 0.5, 0.2, 1);
  Recorder rec2;
  const std::vector<const CGrafPrim*> form2{&line};
  CAsMagnetismIntOveraller(&rec2.dest, &form2, &pal, &kDevice, &wide);
  EXPECT_EQ(rec2.Count("Line"), 10u * 3);  // the row on the line and one row either side
  const auto pens = rec2.Colours("Pen");
  // f at 0.1 from the line, reach 0.2: 0.5, between colours 2 and 3.
  EXPECT_NE(std::find(pens.begin(), pens.end(), Ref(BlendColors(PartColour(2), PartColour(3), 3 * (0.5 - 0.333333)))), pens.end());
}

TEST(MagnetismIntOveraller, AbortStopsTheWalk) {
  const CAsMagnetismInt gen;
  const CGLine line(CVec(-0.6, 0.25, 0), CVec(0.6, 0.25, 0));
  const std::vector<const CGrafPrim*> form{&line};
  CTolvanePalette pal = MakePalette(0);
  Recorder rec;
  // The flag is global. It is cleared before the expectation, so a failure here cannot stop the
  // drawing of later tests.
  g_bAbort = true;
  CAsMagnetismIntOveraller(&rec.dest, &form, &pal, &kDevice, &gen);
  g_bAbort = false;
  EXPECT_EQ(rec.Count("Line"), 0u);
}

TEST(MagnetismInt, PinnedPicturesAndTiledQuartersAgree) {
  const FixedPrims prims;
  const CAsMagnetismInt gen;
  const CallbackRecord r = RecordFormCallback(CAsMagnetismIntOveraller, FormOf(prims), gen, 17);
  EXPECT_EQ(r.draws, 12u);
  // The call count and hashes pin current output; an intended change to the drawing means new
  // values for them.
  EXPECT_EQ(r.calls, 1215u);
  EXPECT_EQ(r.hash, 14514851826425266727u);
  CAsMagnetismInt randomized;
  SeedRandom(5);
  randomized.Randomize();
  EXPECT_EQ(PictureHash(gen, 1, 2), 6450722234314258808u);
  EXPECT_EQ(PictureHash(randomized, 3, 4), 9396126387440912640u);
  const TiledQuarters tiled = DrawTiledQuarters(randomized, 6, 48);
  EXPECT_EQ(tiled.differences, 0);
  // Zero differences would also come from two blank pictures, so a minimum of drawn content is
  // required.
  EXPECT_GT(tiled.drawn, 50);
}
