#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/ClumpsInt.h"
#include "generators/interps/OpticalArtInt.h"
#include "render/PrimTestSupport.h"

using namespace interp_test;

namespace {

COpticalArtInt OpticalArtGen(unsigned tiles, double size, double force, double angle, double angleForce, double width) {
  COpticalArtInt gen;
  gen.SetNumOpXTiles(tiles);
  gen.SetNumOpYTiles(tiles);
  gen.SetOpPolySize(size);
  gen.SetOpForce(force);
  gen.SetOpPolyAngle(angle);
  gen.SetOpAngleForce(angleForce);
  gen.SetOpLineWidth(width);
  return gen;
}

// The box of the pixels that are not black, after drawing the form onto a
// black 100 x 100 raster: {left, top, right, bottom}, or all -1.
struct PixelBox {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
};
PixelBox DrawnBox(const COpticalArtInt& gen, const std::vector<const CGrafPrim*>& prims) {
  auto dc = RasterDeviceContext::Create(100, 100);
  CGrafDest dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), dc.get(), nullptr, 1, 100, 1, 1, TG_OFF,
                 CAspect::CAspectFromRatio(1, 1));
  CTolvanePalette pal = MakePalette(0);
  COpticalArtIntOveraller(&dest, &prims, &pal, &kDevice, &gen);
  PixelBox box;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      if ((dc->GetPixel(x, y) & 0xFFFFFF) == 0) continue;
      box.x0 = std::min(box.x0, x);
      box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x);
      box.y1 = std::max(box.y1, y);
    }
  }
  return box;
}

// The random draws of one call: three per palette request.
std::uint64_t OverallerDraws(const COpticalArtInt& gen, const std::vector<const CGrafPrim*>& prims) {
  CTolvanePalette pal = MakePalette(0);
  Recorder rec;
  return DrawsOf([&] { COpticalArtIntOveraller(&rec.dest, &prims, &pal, &kDevice, &gen); });
}

}  // namespace

TEST(OpticalArtInt, DefaultsPartsCallbacksAndKeywords) {
  COpticalArtInt gen;
  EXPECT_EQ(gen.GetIntId(), 29);
  EXPECT_EQ(gen.GetNumOpXTiles(), 20u);
  EXPECT_EQ(gen.GetNumOpYTiles(), 20u);
  EXPECT_DOUBLE_EQ(gen.GetOpPolySize(), 0.105);
  EXPECT_DOUBLE_EQ(gen.GetOpForce(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetOpPolyAngle(), 0);
  EXPECT_DOUBLE_EQ(gen.GetOpAngleForce(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetOpLineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetOpInfluenceDist(), 0.0505);
  const char* parts[] = {"Background", "Top Color", "Bottom Color", "Outline Color"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 4u);
  for (unsigned i = 0; i < 4; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " optical art, op-art, optical, geometric ");

  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), nullptr);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), nullptr);
  EXPECT_EQ(interp.GetPointer(), nullptr);
  EXPECT_EQ(interp.GetEllipser(), nullptr);
  EXPECT_EQ(interp.GetOveraller(), &COpticalArtIntOveraller);
}

TEST(OpticalArtInt, SettersClamp) {
  COpticalArtInt lo = OpticalArtGen(0, -1, -1, -500, -1, -1);
  lo.SetOpInfluenceDist(-1);
  EXPECT_EQ(lo.GetNumOpXTiles(), 8u);
  EXPECT_EQ(lo.GetNumOpYTiles(), 8u);
  EXPECT_DOUBLE_EQ(lo.GetOpPolySize(), 0.01);
  EXPECT_DOUBLE_EQ(lo.GetOpForce(), 0);
  EXPECT_DOUBLE_EQ(lo.GetOpPolyAngle(), -180);
  EXPECT_DOUBLE_EQ(lo.GetOpAngleForce(), 0);
  EXPECT_DOUBLE_EQ(lo.GetOpLineWidth(), 0);
  EXPECT_DOUBLE_EQ(lo.GetOpInfluenceDist(), 0.001);
  COpticalArtInt hi = OpticalArtGen(99, 9, 9, 500, 9, 9);
  hi.SetOpInfluenceDist(9);
  EXPECT_EQ(hi.GetNumOpXTiles(), 32u);
  EXPECT_DOUBLE_EQ(hi.GetOpPolySize(), 0.2);
  EXPECT_DOUBLE_EQ(hi.GetOpForce(), 1);
  EXPECT_DOUBLE_EQ(hi.GetOpPolyAngle(), 180);
  EXPECT_DOUBLE_EQ(hi.GetOpAngleForce(), 1);
  EXPECT_DOUBLE_EQ(hi.GetOpLineWidth(), 0.01);
  EXPECT_DOUBLE_EQ(hi.GetOpInfluenceDist(), 0.1);
}

TEST(OpticalArtInt, PresetLinesInTheirOrderBackAndGuarded) {
  COpticalArtInt gen = OpticalArtGen(12, 0.05, 0.25, -30, 0.75, 0.002);
  gen.SetNumOpYTiles(30);
  gen.SetOpInfluenceDist(0.02);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_OpPolySize=          0.050000000000\n"
            "m_iNumOpXTiles=12\n"
            "m_iNumOpYTiles=30\n"
            "m_OpForce=          0.250000000000\n"
            "m_OpPolyAngle=        -30.000000000000\n"
            "m_OpAngleForce=          0.750000000000\n"
            "m_OpLineWidth=          0.002000000000\n"
            "m_OpInfluenceDist=          0.020000000000\n");
  EXPECT_EQ(PresetTextOf(*LoadGen(29, text)), text);
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);

  // Tile counts and sizes past what the dialog and Randomize give take the
  // default with one log line each.
  LogCapture log;
  auto loaded = LoadGen(29, "m_OpPolySize=1e300\nm_iNumOpXTiles=0\nm_iNumOpYTiles=4294967295\nm_OpForce=0\n"
                            "m_OpPolyAngle=0\nm_OpAngleForce=0\nm_OpLineWidth=nan\nm_OpInfluenceDist=7\n");
  const auto& op = dynamic_cast<const COpticalArtInt&>(*loaded);
  EXPECT_DOUBLE_EQ(op.GetOpPolySize(), 0.105);
  EXPECT_EQ(op.GetNumOpXTiles(), 20u);
  EXPECT_EQ(op.GetNumOpYTiles(), 20u);
  EXPECT_FALSE(std::isnan(op.GetOpLineWidth()));
  EXPECT_DOUBLE_EQ(op.GetOpInfluenceDist(), 7);
  EXPECT_TRUE(log.Has("Preset value m_iNumOpXTiles="));
  EXPECT_TRUE(log.Has("Preset value m_iNumOpYTiles="));
  // The largest grid a preset may ask for draws without a message.
  auto large = LoadGen(29, "m_iNumOpXTiles=32\nm_iNumOpYTiles=8\n");
  EXPECT_EQ(dynamic_cast<const COpticalArtInt&>(*large).GetNumOpXTiles(), 32u);
  g_Logger.ResetForTest();
  const FixedPrims prims;
  RecordFormCallback(COpticalArtIntOveraller, FormOf(prims), *large, 3);
  EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
}

TEST(OpticalArtInt, RandomizeDrawsEachMemberInOrder) {
  COpticalArtInt gen;
  // Dropped draw, tiles, tiles, size, force, angle, angle force, coin true
  // and width, influence.
  RandomTestHooks::QueueRawDraws({3, 32767, 0, 32767, 32767, 0, 32767, 32767, 32767, 0});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 10u);
  EXPECT_EQ(gen.GetNumOpXTiles(), 20u);
  EXPECT_EQ(gen.GetNumOpYTiles(), 10u);
  EXPECT_DOUBLE_EQ(gen.GetOpPolySize(), 0.1);
  EXPECT_DOUBLE_EQ(gen.GetOpForce(), 0.5);
  EXPECT_DOUBLE_EQ(gen.GetOpPolyAngle(), -180);
  EXPECT_DOUBLE_EQ(gen.GetOpAngleForce(), 1);
  EXPECT_DOUBLE_EQ(gen.GetOpLineWidth(), 0.005);
  EXPECT_DOUBLE_EQ(gen.GetOpInfluenceDist(), 0.001);
  // Coin false: no outline and no width draw.
  RandomTestHooks::QueueRawDraws({3, 0, 0, 0, 0, 0, 0, 0, 32767});
  EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 9u);
  EXPECT_DOUBLE_EQ(gen.GetOpLineWidth(), 0);
  EXPECT_DOUBLE_EQ(gen.GetOpInfluenceDist(), 0.1);
}

TEST(OpticalArtIntOveraller, RefusesForeignGeneratorsAndMissingLists) {
  ExpectFormCallbackRefuses(COpticalArtIntOveraller, "Bad pointer in COpticalArtIntOveraller()", COpticalArtInt(),
                            CAsClumpsInt());
}

TEST(OpticalArtIntOveraller, DiamondsOnlyWithinTheReachEachThreeRequests) {
  // A 10 x 10 grid: tile centres 0.1 apart at -0.45, -0.35, ... A point on
  // the centre of tile (5, 5) reaches only that tile; a point halfway
  // between two centres (0.05 from each) reaches neither.
  struct Case {
    double x, y;
    std::uint64_t diamonds;
  };
  for (double width : {0.0, 0.004}) {
    const COpticalArtInt gen = OpticalArtGen(10, 0.05, 0.5, 0, 0.5, width);
    for (const Case& c : {Case{0.05, 0.05, 1}, Case{0.1, 0.05, 0}, Case{0.12, 0.05, 1}, Case{0.13, 0.05, 1},
                          Case{0.1, 0.1, 0}, Case{-0.45, -0.47, 1}, Case{0.1, 0.03, 0}}) {
      SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " width " << width);
      const CGPoint point(CVec(c.x, c.y, 0));
      EXPECT_EQ(OverallerDraws(gen, {&point}), 9 * c.diamonds);
    }
    // A line through a row of centres: the ten tiles of that row.
    const CGLine line(CVec(-0.6, 0.25, 0), CVec(0.6, 0.25, 0));
    EXPECT_EQ(OverallerDraws(gen, {&line}), 9u * 10);
  }
}

TEST(OpticalArtIntOveraller, FullStrengthDiamondSizeAndTurn) {
  // A point on a tile centre: diagonal size x (1 + force), turned by the base
  // angle plus the angle force. 0.1 x 1.5 = 0.15 wide (15 px) standing on a
  // corner; turned by a quarter turn it stands the same; turned by 45
  // degrees its box is 0.15 / sqrt 2 wide, by the largest angle force (one
  // radian) 0.15 cos(1 - pi / 4).
  const CGPoint point(CVec(0.05, 0.05, 0));
  struct Case {
    double angle, angleForce, force;
    int width;
  };
  for (const Case& c : {Case{0, 0, 0.5, 15}, Case{90, 0, 0.5, 15}, Case{0, 1.5707963, 0.5, 13}, Case{45, 0, 0.5, 11},
                        Case{0, 0, 0, 10}}) {
    SCOPED_TRACE(testing::Message() << c.angle << " " << c.angleForce << " " << c.force);
    const PixelBox box = DrawnBox(OpticalArtGen(10, 0.1, c.force, c.angle, c.angleForce, 0), {&point});
    EXPECT_NEAR(box.x1 - box.x0 + 1, c.width, 1);
    EXPECT_NEAR(box.y1 - box.y0 + 1, c.width, 1);
    EXPECT_NEAR((box.x0 + box.x1) / 2.0, 55, 2);
    EXPECT_NEAR((box.y0 + box.y1) / 2.0, 45, 2);
  }
}

TEST(OpticalArtIntOveraller, AbortStopsTheWalk) {
  const COpticalArtInt gen;
  const CGLine line(CVec(-0.6, 0.25, 0), CVec(0.6, 0.25, 0));
  g_bAbort = true;
  EXPECT_EQ(OverallerDraws(gen, {&line}), 0u);
  g_bAbort = false;
}

TEST(OpticalArtInt, PinnedPicturesAndTiledQuartersAgree) {
  const FixedPrims prims;
  const COpticalArtInt gen;
  const CallbackRecord r = RecordFormCallback(COpticalArtIntOveraller, FormOf(prims), gen, 17);
  EXPECT_EQ(r.draws, 792u);  // 88 diamonds
  EXPECT_EQ(r.calls, 704u);
  EXPECT_EQ(r.hash, 1449270525413039397u);
  COpticalArtInt randomized;
  SeedRandom(5);
  randomized.Randomize();
  EXPECT_EQ(PictureHash(gen, 1, 2), 2157596712008702957u);
  EXPECT_EQ(PictureHash(randomized, 3, 4), 2607194298810853092u);
  // The stored influence distance changes nothing in the picture.
  COpticalArtInt far = gen;
  far.SetOpInfluenceDist(0.1);
  EXPECT_EQ(PictureHash(far, 1, 2), PictureHash(gen, 1, 2));

  // Tiled: every tile feels the copies of its neighbours, so the quarters of
  // a 2 x 2 repeat are equal.
  const TiledQuarters tiled = DrawTiledQuarters(randomized, 6, 48);
  EXPECT_EQ(tiled.differences, 0);
  EXPECT_GT(tiled.drawn, 200);
}
