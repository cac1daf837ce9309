// The world-to-device transforms, the supersampling level, the box filter and
// the notice of an empty drawing.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Matrix.h"
#include "model/AsGenerator.h"
#include "model/DrawTriTesk.h"
#include "model/GenHelpers.h"
#include "model/TriTesk.h"
#include "platform/BandedDeviceContext.h"
#include "platform/RecordingDeviceContext.h"
#include "render/DADC.h"
#include "render/ImageCache.h"
#include "render/TileGeom.h"

namespace {

CVec Apply(const CMatrix& m, double x, double y) { return m.Transformed2D(CVec(x, y, 0.0)); }

// World y grows upwards and device y downwards, so the top of the box, y = 0.25, goes to row 0.
// The scale is 200 pixels per unit: the bottom gives (0.25 + 0.25) * 200 = 100.
TEST(WorldToDevice, MapsTheBoxOntoTheRectangleWithYFlipped) {
  CMatrix m;
  CMatrix inv;
  GetWorldToDeviceXforms(m, inv, CVec(-0.5, -0.25, 0), CVec(0.5, 0.25, 0), RECT{0, 0, 200, 100});
  const CVec topLeft = Apply(m, -0.5, 0.25);
  const CVec bottomRight = Apply(m, 0.5, -0.25);
  EXPECT_DOUBLE_EQ(topLeft.x, 0.0);
  EXPECT_DOUBLE_EQ(topLeft.y, 0.0);
  EXPECT_DOUBLE_EQ(bottomRight.x, 200.0);
  EXPECT_DOUBLE_EQ(bottomRight.y, 100.0);
  for (const CVec& p : {CVec(0.1, -0.2, 0), CVec(-0.37, 0.11, 0)}) {
    // Going there and back must return the start, which checks the inverse against the forward
    // matrix. The tolerance allows for rounding.
    const CVec back = inv.Transformed2D(m.Transformed2D(p));
    EXPECT_NEAR(back.x, p.x, 1e-12);
    EXPECT_NEAR(back.y, p.y, 1e-12);
  }
}

TEST(WorldToDevice, RepeatsExtendRightAndUpFromTheCentredTile) {
  // A 3 x 2 picture of 1 x 0.5 tiles, 300 x 100 pixels.
  CMatrix m;
  CMatrix inv;
  GetTiledWorldToDeviceXforms(m, inv, RECT{0, 0, 300, 100}, 3, 2, CVec(-0.5, -0.25, 0), CVec(0.5, 0.25, 0));
  // Each tile is 300 / 3 = 100 pixels wide and 100 / 2 = 50 high. The centred tile is the bottom
  // left one of the picture.
  const CVec centredBottomLeft = Apply(m, -0.5, -0.25);
  EXPECT_DOUBLE_EQ(centredBottomLeft.x, 0.0);
  EXPECT_DOUBLE_EQ(centredBottomLeft.y, 100.0);
  // Three tile widths to the right, two tile heights up.
  const CVec farCorner = Apply(m, -0.5 + 3.0, -0.25 + 1.0);
  // The corner is (2.5, 0.75) in world units: (2.5 + 0.5) * 100 = 300 across, and 100 - (0.75 +
  // 0.25) * 100 = 0 down.
  EXPECT_DOUBLE_EQ(farCorner.x, 300.0);
  EXPECT_DOUBLE_EQ(farCorner.y, 0.0);
}

TEST(Supersampling, LevelIsHalvedUntilTheBitmapFits) {
  struct Case {
    unsigned w, h;
    int requested, expected;
  };
  for (const Case& c : {Case{4000, 4000, 4, 2}, Case{2500, 2500, 4, 4}, Case{2501, 100, 4, 2},
                        Case{12000, 6000, 2, 1}, Case{5001, 5001, 4, 1}, Case{300, 300, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " aa " << c.requested);
    // The cases fit a limit of 10000 pixels a side. 2500 * 4 = 10000 still fits, 2501 * 4 = 10004
    // does not and drops to 2, and 5001 * 2 = 10002 drops again to 1. The halving ends at 1 even
    // where the picture itself is wider, as with 12000.
    EXPECT_EQ(GetSupersampleLevel(c.w, c.h, c.requested), c.expected);
  }
}

// A source whose channels differ per pixel, so every block sum shows.
std::unique_ptr<CDADC> PatternBitmap(int w, int h) {
  // The pattern depends on x and y alone, so two bitmaps of one size are equal. The mask keeps
  // each channel within a byte.
  auto src = std::make_unique<CDADC>(w, h, RGB(0, 0, 0));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      src->GetDC()->SetPixel(x, y, RGB((x * 37 + y * 11) & 0xFF, (x * 5 + y * 91) & 0xFF, (x * y + 3) & 0xFF));
    }
  }
  return src;
}

// Works out each mean a second time, slowly, from single pixels, and compares it with the filter.
// The in-place test below then uses this filter as its reference.
TEST(AABlit, EachChannelIsTheTruncatedMeanOfItsBlock) {
  for (int level : {1, 2, 3, 4}) {
    SCOPED_TRACE(level);
    const int w = 5;
    const int h = 3;
    auto src = PatternBitmap(w * level, h * level);
    CDADC dst(w, h, RGB(1, 2, 3));
    // No level is passed: the filter takes it from the ratio of the two sizes.
    AABlit(&dst, src.get());
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        unsigned r = 0, g = 0, b = 0;
        for (int dy = 0; dy < level; ++dy) {
          for (int dx = 0; dx < level; ++dx) {
            const COLORREF c = src->GetDC()->GetPixel(x * level + dx, y * level + dy);
            r += GetRValue(c);
            g += GetGValue(c);
            b += GetBValue(c);
          }
        }
        const unsigned n = static_cast<unsigned>(level * level);
        // Unsigned division drops the remainder, as the filter must. The assertion ends the test
        // at the first wrong pixel and names its place, instead of reporting each one.
        ASSERT_EQ(dst.GetDC()->GetPixel(x, y), RGB(r / n, g / n, b / n)) << x << "," << y;
      }
    }
  }
}

TEST(AABlit, TruncatesRatherThanRounds) {
  CDADC src(2, 2, RGB(2, 2, 2));
  src.GetDC()->SetPixel(0, 0, RGB(1, 1, 1));
  CDADC dst(1, 1, RGB(0, 0, 0));
  AABlit(&dst, &src);
  // Three pixels of 2 and one of 1 add up to 7; rounding would give 2 here.
  EXPECT_EQ(dst.GetDC()->GetPixel(0, 0), RGB(1, 1, 1));  // 7 / 4
}

TEST(AABlit, RefusesUnequalRatiosAndLevelsAboveFour) {
  struct Case {
    int sw, sh, dw, dh;
    const char* log;
  };
  // The first case reduces by 8 / 4 = 2 across but 4 / 4 = 1 down. The second is even in both
  // directions, but at 10 / 2 = 5 is past the highest level.
  for (const Case& c : {Case{8, 4, 4, 4, "non square pixel error 2 != 1"}, Case{10, 10, 2, 2, "Bad aa level (5)"}}) {
    g_Logger.ResetForTest();
    CDADC src(c.sw, c.sh, RGB(200, 200, 200));
    CDADC dst(c.dw, c.dh, RGB(9, 9, 9));
    AABlit(&dst, &src);
    // A refused call must leave the destination as it was, still in its own 9, 9, 9.
    EXPECT_EQ(dst.GetDC()->GetPixel(0, 0), RGB(9, 9, 9));
    EXPECT_NE(g_Logger.GetPendingErrorText().find(c.log), std::string::npos) << g_Logger.GetPendingErrorText();
  }
  g_Logger.ResetForTest();
  // Missing bitmaps are logged as an error rather than read.
  AABlit(nullptr, nullptr);
  EXPECT_NE(g_Logger.GetPendingErrorText().find("Bad input pointers to AABlit"), std::string::npos);
  g_Logger.ResetForTest();
}

TEST(AABlit, InPlaceGivesTheSamePixelsOnAnyNumberOfThreads) {
  // Tall enough for several waves of rows and blocks for several threads;
  // an odd width, so that the reduced rows fall across the source rows.
  const int w = 37;
  const int h = 300;
  for (int level : {1, 2, 3, 4}) {
    auto src = PatternBitmap(w * level, h * level);
    CDADC expected(w, h, RGB(0, 0, 0));
    // Made once per level from an untouched source; each thread count must then reproduce it byte
    // for byte.
    AABlit(&expected, src.get());
    for (int threads : {1, 5}) {
      SCOPED_TRACE(testing::Message() << "level " << level << ", " << threads << " threads");
      SetRenderThreadCount(threads);
      // Reducing in place overwrites the source rows, so each run needs a fresh copy. If it shared
      // src, the second thread count would start from a bitmap already reduced.
      auto inPlace = CDADC::CDADCCopy(*src);
      ASSERT_TRUE(AABlitInPlace(inPlace.get(), level));
      ASSERT_EQ(inPlace->GetWidth(), w);
      ASSERT_EQ(inPlace->GetHeight(), h);
      EXPECT_EQ(inPlace->CopyDibBits(), expected.CopyDibBits());
      // The reduced bitmap draws and writes as one of its size.
      inPlace->GetDC()->FillSolidRect(RECT{w - 2, h - 2, w, h}, RGB(1, 2, 3));
      // The right and bottom edges of a RECT are exclusive, so the fill reaches (36, 299), the
      // last pixel. A row stride left over from the larger bitmap would put it elsewhere.
      EXPECT_EQ(inPlace->GetDC()->GetPixel(w - 1, h - 1), RGB(1, 2, 3));
      EXPECT_EQ(inPlace->GetImageSize(), expected.GetImageSize());
    }
  }
  // The thread count outlives this test, so the 5 from the last pass is taken back.
  SetRenderThreadCount(0);
  // Sides that are not multiples of the level are refused, the bitmap kept.
  g_Logger.ResetForTest();
  // One bad side is enough: 8 is a multiple of 2, but 9 is not.
  CDADC odd(9, 8, RGB(5, 5, 5));
  EXPECT_FALSE(AABlitInPlace(&odd, 2));
  EXPECT_EQ(odd.GetWidth(), 9);
  EXPECT_NE(g_Logger.GetPendingErrorText().find("does not reduce by 2"), std::string::npos);
  g_Logger.ResetForTest();
}

TEST(NothingDrawnNotice, TwoLinesInBlackThenWhiteAndTheTextColourKept) {
  RecordingDeviceContext dc(400, 200);
  dc.SetTextColor(RGB(10, 20, 30));
  // Empties the log, so that setting the text colour above isn't part of the expected text.
  dc.Clear();
  DrawNothingDrawnNotice(&dc);
  // Each line is written in black and again in white 4 pixels lower, so one of the two shows on a
  // dark or a light background. The last entry restores the caller's colour: 30 * 65536 + 20 * 256
  // + 10 = 1971210.
  EXPECT_EQ(dc.Log(),
            "TextColor 0\n"
            "TextOut 10 40 \"Nothing drawn. Maybe this layout has (for\"\n"
            "TextColor 16777215\n"
            "TextOut 10 44 \"Nothing drawn. Maybe this layout has (for\"\n"
            "TextColor 0\n"
            "TextOut 10 60 \"example) only dots but no dot interpretation\"\n"
            "TextColor 16777215\n"
            "TextOut 10 64 \"example) only dots but no dot interpretation\"\n"
            "TextColor 1971210\n");
  EXPECT_EQ(dc.GetTextColor(), RGB(10, 20, 30));
}

// Draws its lines by stopping the drawing, as a user's Stop would.
class CStoppingIntGen : public CAsIntGen {
 public:
  CStoppingIntGen() { m_NamedCols.AddPartNames({"Line", nullptr}); }
  CStoppingIntGen(const CStoppingIntGen&) = default;
  void Randomize() override {}
  void SaveToPreset(std::FILE*) const override {}
  void LoadFromPreset(std::FILE*) override {}
  void GetKeywords(std::string* buffer) const override { CopyKeywords(buffer, ""); }
  // Stop is set for lines alone, so the stop comes from inside the drawing, once the walk has
  // reached the picture's line.
  void InstallCallbacks(CTeskInterp* interp) const override { interp->SetLiner(&Stop); }
  int GetIntId() const override { return 1; }
  std::unique_ptr<CAsIntGen> Clone() const override { return std::make_unique<CStoppingIntGen>(*this); }
  static void Stop(CGrafDest*, const CGrafPrim*, CTolvanePalette*, const CMatrix*, const CAsIntGen*) {
    g_bAbort.store(true);
  }
};

// Sends the cache files to a folder of the test's own and clears the image cache hooks, the abort
// flag and the logger around each test. The old folder is put back in TearDown, before m_Temp is
// destroyed with the fixture.
class DrawIntoFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_SavedTemp = GetAppTempDir();
    SetAppTempDir(m_Temp.Path());
    ImageCacheTestHooks::Reset();
    g_bAbort.store(false);
    g_Logger.ResetForTest();
  }
  void TearDown() override {
    SetAppTempDir(m_SavedTemp);
    ImageCacheTestHooks::Reset();
    g_bAbort.store(false);
    g_Logger.ResetForTest();
  }
  // A single line with the standard interpretation, or with the given one.
  CTriTesk Picture(const CAspect& aspect, const CAsIntGen* interp = nullptr) {
    // The generators and seeds are fixed, so two calls with the same arguments describe the same
    // picture.
    auto lay = CAsLayGen::MakeDefaultLayGen(15);
    auto sch = CAsSchGen::MakeDefaultColGen(2);
    auto in = CAsIntGen::MakeDefaultInterpGen(1);
    return CTriTesk::CTriTeskFromGenerators(lay.get(), 5, sch.get(), 6, interp != nullptr ? interp : in.get(), 7,
                                            aspect);
  }
  std::string CacheName(int aa, int w, int h, int geom = TG_NORMAL) {
    std::string name;
    // Matches drawings made under "Doc" with a 0 in the fourth place after the picture and without
    // repeats. A test that draws otherwise would look for the wrong name.
    MakeCacheFileName(name, "Doc", 0, aa, w, h, geom, 1, 1);
    return name;
  }

  TempDir m_Temp;
  std::filesystem::path m_SavedTemp;
  // The tiling can't be given in the declaration, so a lambda called on the spot sets it.
  CTileGeom m_Normal = [] {
    CTileGeom g;
    g.Set(TG_NORMAL);
    return g;
  }();
};

TEST_F(DrawIntoFileTest, CachesTheFinalSizeUnderTheRequestedLevel) {
  // 130 x 2600 at level 4 would be 10400 pixels high: drawn at level 2, cached as level 4.
  CAspect tall;
  tall.Set(1, 20);
  const CTriTesk picture = Picture(tall);
  // A stop requested before the drawing starts: nothing is drawn or cached.
  g_bAbort.store(true);
  // The flag was raised beforehand, so the call must fail and write nothing. It is cleared below,
  // or the real drawing would be refused too.
  EXPECT_FALSE(DrawTriTeskIntoBmpFile(&picture, "Doc", nullptr, 2600, 0, 4, m_Normal, 1, 1));
  EXPECT_FALSE(std::filesystem::exists(CacheName(4, 130, 2600)));
  g_bAbort.store(false);
  ASSERT_TRUE(DrawTriTeskIntoBmpFile(&picture, "Doc", nullptr, 2600, 0, 4, m_Normal, 1, 1));
  EXPECT_FALSE(g_bAbort.load());
  CDADC cached(130, 2600, RGB(0, 0, 0));
  // The name carries the requested level 4, though the drawing used 2, so a later request with the
  // same settings finds the file. The size is the final one: 2600 / 20 = 130 wide.
  EXPECT_TRUE(cached.ReadCacheBitmapFile(CacheName(4, 130, 2600)));
  EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
}

TEST_F(DrawIntoFileTest, AFailedCacheWriteIsAFailure) {
  // The folder does not exist, so the drawing itself can succeed and the failure comes from
  // writing the cache file.
  SetAppTempDir(m_Temp / "no" / "such" / "folder");
  const CTriTesk picture = Picture(CAspect());
  EXPECT_FALSE(DrawTriTeskIntoBmpFile(&picture, "Doc", nullptr, 64, 0, 2, m_Normal, 1, 1));
  // The failed write also raises the abort flag, which TearDown clears again.
  EXPECT_TRUE(g_bAbort.load());
  EXPECT_NE(g_Logger.GetPendingErrorText().find("DTTIBF"), std::string::npos) << g_Logger.GetPendingErrorText();
}

TEST_F(DrawIntoFileTest, StoppedDrawingLeavesNoCacheFileAndAFinishedPostScriptFile) {
  CStoppingIntGen stopping;
  const CTriTesk picture = Picture(CAspect(), &stopping);
  const std::filesystem::path ps = m_Temp / "stopped.ps";
  EXPECT_FALSE(DrawTriTeskIntoBmpFile(&picture, "Doc", ps.c_str(), 64, 0, 1, m_Normal, 1, 1));
  EXPECT_TRUE(g_bAbort.load());
  // A half-drawn picture must not be cached, or a later request would get it as if it were
  // complete.
  EXPECT_FALSE(std::filesystem::exists(CacheName(1, 64, 64)));
  const std::string text = ReadFileBytes(ps);
  // Searching backwards from position 0 can match at the start alone, so this tests a prefix.
  EXPECT_EQ(text.rfind("%!PS-Adobe-3.0", 0), 0u);
  // The page is still ended properly after the stop, so the file stays readable as PostScript.
  EXPECT_NE(text.find("showpage\n"), std::string::npos);
  RenderInGhostscriptAtEnd(ps);
}

TEST_F(DrawIntoFileTest, MissingPartsLeaveNoPostScriptFile) {
  // A default picture has no layout, scheme or interpretation.
  const CTriTesk empty;
  const std::filesystem::path ps = m_Temp / "empty.eps";
  EXPECT_FALSE(DrawTriTeskIntoBmpFile(&empty, "Doc", ps.c_str(), 64, 0, 1, m_Normal, 1, 1));
  EXPECT_TRUE(g_bAbort.load());
  EXPECT_NE(g_Logger.GetPendingErrorText().find("could not\nget current tesks"), std::string::npos);
  // Any entry at all in the folder is a failure, which covers the PostScript file, a cache file
  // and leftovers alike.
  for (const auto& e : std::filesystem::directory_iterator(m_Temp.Path())) ADD_FAILURE() << e.path();
  // Cleared so that the flag checked below can come from the null picture alone.
  g_bAbort.store(false);
  EXPECT_FALSE(DrawTriTeskIntoBmpFile(nullptr, "Doc", nullptr, 64, 0, 1, m_Normal, 1, 1));
  EXPECT_TRUE(g_bAbort.load());
}

TEST_F(DrawIntoFileTest, PostScriptHoldsTheCentreTileCentredInsideItsBoundingBox) {
  // Tiled and repeated 2 x 2: the vector file gets the centre tile once,
  // no copies, and the tile lies on the page inside the bounding box.
  const CTriTesk picture = Picture(CAspect());
  const std::filesystem::path eps = m_Temp / "side.eps";
  ASSERT_TRUE(DrawTriTeskIntoBmpFile(&picture, "Doc", eps.c_str(), 64, 0, 2, m_Normal, 2, 2));
  const std::string text = ReadFileBytes(eps);
  const std::string head =
      "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: -84 -84 384 384\n1 setlinecap\n1 setlinejoin\n\n\n"
      "  300.000000   300.000000 scale\n    0.500000     0.500000 translate\n";
  // The tile takes 300 units from 0 to 300, and the box leaves 84 on each side: 300 + 84 = 384.
  // The scale of 300 after a shift of 0.5 carries -0.5..0.5 onto 0..300.
  ASSERT_EQ(text.substr(0, head.size()), head);
  // The background of the one tile: the unit square around the origin, so
  // 0..300 on the page.
  std::size_t squares = 0;
  for (std::size_t at = text.find("-0.500000 0.500000 moveto 0.500000 0.500000 lineto"); at != std::string::npos;
       at = text.find("-0.500000 0.500000 moveto 0.500000 0.500000 lineto", at + 1)) {
    ++squares;
  }
  // The bitmap has nine tiles and three copies, but the file must hold the background of one tile.
  EXPECT_EQ(squares, 1u);
  const std::string tail = "showpage\n%%EndDocument\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(DrawIntoFileTest, AnEmptyFormIsCachedWithTheNotice) {
  CTeskLay emptyForm;
  CTeskColScheme scheme(CAsSchGen::MakeDefaultColGen(2).get(), 3);
  CTeskInterp interp(CAsIntGen::MakeDefaultInterpGen(1).get(), 4);
  const CTriTesk picture(&emptyForm, &scheme, &interp, CAspect());
  // A form without primitives still counts as a finished drawing: the call returns true and the
  // notice is cached as the picture.
  ASSERT_TRUE(DrawTriTeskIntoBmpFile(&picture, "Doc", nullptr, 400, 0, 1, m_Normal, 1, 1));
  CDADC cached(400, 400, RGB(0, 0, 0));
  ASSERT_TRUE(cached.ReadCacheBitmapFile(CacheName(1, 400, 400)));
  // The text's black and white copies stand out of the one background colour.
  const COLORREF background = cached.GetDC()->GetPixel(399, 399);
  int black = 0;
  int white = 0;
  for (int y = 30; y < 90; ++y) {
    for (int x = 0; x < 400; ++x) {
      const COLORREF c = cached.GetDC()->GetPixel(x, y);
      // If the background is itself black or white, its pixels aren't counted as text. That
      // colour's count then stays at 0 and the test fails, so it depends on the scheme giving
      // another background.
      if (c == RGB(0, 0, 0) && c != background) ++black;
      if (c == RGB(255, 255, 255) && c != background) ++white;
    }
  }
  // A loose bound, since the exact number of pixels depends on the font.
  EXPECT_GT(black, 50);
  EXPECT_GT(white, 50);
}

}  // namespace

TEST_F(DrawIntoFileTest, AHandedOverPictureKeepsNoCacheFileAndAPostScriptOnlyDrawingNoBitmap) {
  const CTriTesk picture = Picture(CAspect());
  std::unique_ptr<CDADC> cachedCopy;
  // The default way of keeping gives both the picture and a cache file. The file is removed
  // afterwards, so that the checks below can tell whether a new one was written.
  ASSERT_TRUE(DrawTriTeskIntoBitmap(&picture, "Doc", (m_Temp / "a.ps").c_str(), 64, 0, 4, m_Normal, 1, 1, cachedCopy));
  ASSERT_TRUE(std::filesystem::exists(CacheName(4, 64, 64)));
  std::filesystem::remove(CacheName(4, 64, 64));
  // The same bytes, handed over whole, and no cache file.
  for (int aa : {4, 1}) {
    SCOPED_TRACE(aa);
    std::unique_ptr<CDADC> handed;
    ASSERT_TRUE(DrawTriTeskIntoBitmap(&picture, "Doc", nullptr, 64, 0, aa, m_Normal, 1, 1, handed,
                                      DrawKeep::PictureOnly));
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->GetWidth(), 64);
    // The reference was drawn at level 4, so its bytes can be compared with that level alone;
    // level 1 is there to check the handover without a reduction.
    if (aa == 4) {
      EXPECT_EQ(handed->CopyDibBits(), cachedCopy->CopyDibBits());
    }
    EXPECT_FALSE(std::filesystem::exists(CacheName(aa, 64, 64)));
  }
  // PostScript only: the same file (the raster side's draws are made), no
  // picture, no cache file.
  std::unique_ptr<CDADC> none;
  ASSERT_TRUE(DrawTriTeskIntoBitmap(&picture, "Doc", (m_Temp / "b.ps").c_str(), 64, 0, 4, m_Normal, 1, 1, none,
                                    DrawKeep::VectorOnly));
  EXPECT_EQ(none, nullptr);
  EXPECT_FALSE(g_bAbort.load());
  EXPECT_FALSE(std::filesystem::exists(CacheName(4, 64, 64)));
  // Equal bytes mean that leaving out the bitmap did not change the random draws behind the vector
  // output.
  EXPECT_EQ(ReadFileBytes(m_Temp / "b.ps"), ReadFileBytes(m_Temp / "a.ps"));
}
