// Drawing a form with an interpretation: the palette, the tiles and their
// offsets, the reseeding per tile, the centre-tile-only vector output, the
// dispatch per kind of primitive, and the repeat copies.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Matrix.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/DrawData.h"
#include "model/GenHelpers.h"
#include "model/TeskColScheme.h"
#include "model/TeskInterp.h"
#include "model/TeskLay.h"
#include "platform/RecordingDeviceContext.h"
#include "render/GLine.h"
#include "render/GrafDest.h"
#include "render/GrafPrim.h"
#include "render/GraphicsOutput.h"
#include "render/PsOp.h"
#include "render/Shape.h"
#include "render/TileGeom.h"

namespace {

// What a drawing callback saw when it was called, kept so that a test can check the walk over
// tiles and primitives afterwards.
struct Call {
  std::string kind;
  bool vector = false;   // the destination had its vector output
  double tx = 0, ty = 0;  // the tile matrix's translation
  int firstDraw = 0;     // the first raw draw of the stream inside the call
  std::size_t listSize = 0;
  CVec pos;  // a point's position
};

// The callbacks are plain functions with no state of their own, so they append to this shared
// list. The fixture's SetUp empties it, and a test that draws more than once clears it in between.
std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}

// Taking a draw here moves the stream on by one. That makes firstDraw a fingerprint of the
// stream's position: two tiles that start from the same seed and get the same calls record the
// same values.
Call MakeCall(const char* kind, CGrafDest* dest, const CMatrix* m) {
  Call c;
  c.kind = kind;
  c.vector = dest->GetVectorDest() != nullptr;
  c.tx = m->getval(0, 3);
  c.ty = m->getval(1, 3);
  c.firstDraw = NextRandom();
  return c;
}

// The position is kept for points because a line of zero length also arrives here, as a point, and
// the test must see where it landed.
void OnPoint(CGrafDest* d, const CGrafPrim* p, CTolvanePalette*, const CMatrix* m, const CAsIntGen*) {
  Call c = MakeCall("point", d, m);
  c.pos = static_cast<const CGPoint*>(p)->GetPos();
  Calls().push_back(c);
}
void OnLine(CGrafDest* d, const CGrafPrim*, CTolvanePalette*, const CMatrix* m, const CAsIntGen*) {
  Calls().push_back(MakeCall("line", d, m));
}
void OnEllipse(CGrafDest* d, const CGrafPrim*, CTolvanePalette*, const CMatrix* m, const CAsIntGen*) {
  Calls().push_back(MakeCall("ellipse", d, m));
}
void OnFill(CGrafDest* d, const CGrafPrim*, CTolvanePalette*, const CMatrix* m, const CAsIntGen*) {
  Calls().push_back(MakeCall("fill", d, m));
}
void OnOutline(CGrafDest* d, const CGrafPrim*, CTolvanePalette*, const CMatrix* m, const CAsIntGen*) {
  Calls().push_back(MakeCall("outline", d, m));
}
// An overaller gets a whole list of primitives in one call, so the size of the list is what shows
// whether the neighbouring copies were added.
void OnAll(CGrafDest* d, const std::vector<const CGrafPrim*>* prims, CTolvanePalette*, const CMatrix* m,
           const CAsIntGen*) {
  Call c = MakeCall("all", d, m);
  c.listSize = prims->size();
  Calls().push_back(c);
}

// An interpretation that draws nothing itself: each callback it installs just records its call.
// With the overall flag set, the one overall callback takes the place of the calls per primitive.
class CRecordingIntGen : public CAsIntGen {
 public:
  explicit CRecordingIntGen(bool overall = false) : m_bOverall(overall) {
    // The list of names ends at the nullptr. "Fill" gets index 1, which the palette test relies
    // on.
    m_NamedCols.AddPartNames({"Outline", "Fill", nullptr});
  }
  CRecordingIntGen(const CRecordingIntGen&) = default;
  void Randomize() override {}
  void SaveToPreset(std::FILE*) const override {}
  void LoadFromPreset(std::FILE*) override {}
  void GetKeywords(std::string* buffer) const override { CopyKeywords(buffer, ""); }
  void InstallCallbacks(CTeskInterp* interp) const override {
    interp->SetOutlinerAndFiller(&OnOutline, &OnFill);
    interp->SetLiner(&OnLine);
    interp->SetPointer(&OnPoint);
    interp->SetEllipser(&OnEllipse);
    // Passing nullptr leaves the interpretation without an overaller, so the primitives go to the
    // callbacks above one by one.
    interp->SetOveraller(m_bOverall ? &OnAll : nullptr);
  }
  int GetIntId() const override { return 1; }
  std::unique_ptr<CAsIntGen> Clone() const override { return std::make_unique<CRecordingIntGen>(*this); }

 private:
  bool m_bOverall = false;
};

// One point, one line, one circle and one square.
std::unique_ptr<CTeskLay> FourKindsForm() {
  // Four primitives, but five calls per tile, since the square is both filled and outlined. The
  // counts of 5, 45, 36 and 4 in the tests below follow from this form.
  auto form = std::make_unique<CTeskLay>();
  form->AddPointXY(0.1, 0.2);
  form->AddLineXY(-0.3, -0.3, 0.3, 0.1);
  form->AddCircle(CVec(0.0, 0.0, 0.0), 0.2);
  CShape square;
  square.AddPoint(CVec(-0.1, -0.1, 0));
  square.AddPoint(CVec(0.1, -0.1, 0));
  square.AddPoint(CVec(0.1, 0.1, 0));
  square.AddPoint(CVec(-0.1, 0.1, 0));
  form->AddShape(square);
  return form;
}

// Draws a form into a recording device context and leaves the calls in Calls(). The abort flag and
// the logger are cleared on both sides of a test, because a stop or a pending error left behind
// would change the next one.
class DrawTeskLayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    g_bAbort.store(false);
    g_Logger.ResetForTest();
    m_Scheme = std::make_unique<CTeskColScheme>(CAsSchGen::MakeDefaultColGen(1).get(), 11);
  }
  void TearDown() override {
    g_bAbort.store(false);
    g_Logger.ResetForTest();
  }

  // Draws with the identity as world-to-device matrix, so the tile matrices'
  // translations are the tiles' offsets in world units.
  bool Draw(const CTeskLay& form, bool overall, int geom, int xRepeats, int yRepeats) {
    CRecordingIntGen gen(overall);
    CTeskInterp interp(&gen, 77);
    // The box is one world unit on each side around the origin, so neighbouring tiles lie exactly
    // 1 apart and the expected offsets are -1, 0 and 1.
    CGrafDest dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), &m_Dc, &m_Ps, 1, 100, xRepeats, yRepeats, geom,
                   CAspect::CAspectFromRatio(1, 1));
    return DrawTeskLay(&dest, &interp, &form, m_Scheme.get(), CMatrix());
  }

  std::unique_ptr<CTeskColScheme> m_Scheme;
  RecordingDeviceContext m_Dc{300, 300};
  // Never opened: a marker that the destination has vector output.
  CPsOp m_Ps{"unused.PS", SIZE{300, 300}, 20.0};
};

TEST_F(DrawTeskLayTest, TilingOffDrawsOneTileInKindOrderWithoutCopies) {
  auto form = FourKindsForm();
  EXPECT_TRUE(Draw(*form, false, TG_OFF, 1, 1));
  std::vector<std::string> kinds;
  for (const Call& c : Calls()) kinds.push_back(c.kind);
  // Sorted largest first by the form; the square is filled, then outlined.
  ASSERT_EQ(kinds.size(), 5u);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "point"), 1);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "line"), 1);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "ellipse"), 1);
  const auto fill = std::find(kinds.begin(), kinds.end(), "fill");
  ASSERT_NE(fill, kinds.end());
  // The entry right after the fill must be the outline: nothing may be drawn between the two, and
  // an outline drawn first would be covered.
  EXPECT_EQ(*(fill + 1), "outline");
  // With tiling off the single tile is the centre one, so it keeps the vector output.
  for (const Call& c : Calls()) EXPECT_TRUE(c.vector);
  EXPECT_EQ(m_Dc.Log().find("BitBlt"), std::string::npos);
}

TEST_F(DrawTeskLayTest, NormalTilingDrawsNineEqualTilesVectorOnlyForTheCentreThenCopies) {
  auto form = FourKindsForm();
  EXPECT_TRUE(Draw(*form, false, TG_NORMAL, 2, 2));
  // Nine tiles of five calls each.
  ASSERT_EQ(Calls().size(), 45u);
  // Every tile reseeds the stream: the calls of each tile repeat the first tile's draws.
  for (std::size_t i = 5; i < Calls().size(); ++i) {
    // For example, call 23 is the fourth call of the fifth tile and is compared with call 3, the
    // fourth call of the first tile. Without the reseeding the tiles would differ and their edges
    // would not match.
    EXPECT_EQ(Calls()[i].firstDraw, Calls()[i % 5].firstDraw) << i;
    EXPECT_EQ(Calls()[i].kind, Calls()[i % 5].kind) << i;
  }
  // Vector output for tile (0, 0) only, the fifth tile drawn.
  for (std::size_t i = 0; i < Calls().size(); ++i) {
    // Both offsets run from -1 to 1, so (0, 0) is the fifth tile, index 4, with calls 20 to 24.
    const bool centre = i / 5 == 4;
    EXPECT_EQ(Calls()[i].vector, centre) << i;
    if (centre) {
      EXPECT_DOUBLE_EQ(Calls()[i].tx, 0.0);
      EXPECT_DOUBLE_EQ(Calls()[i].ty, 0.0);
    }
  }
  // Three block copies fill the other repeat positions.
  const std::string log = m_Dc.Log();
  std::size_t copies = 0;
  for (std::size_t at = log.find("BitBlt"); at != std::string::npos; at = log.find("BitBlt", at + 1)) ++copies;
  // A 2 x 2 repeat has four positions; one is drawn and three are copied from it.
  EXPECT_EQ(copies, 3u);
}

TEST_F(DrawTeskLayTest, ShiftedTilingMovesRowsAndColumnsByHalfATile) {
  auto form = std::make_unique<CTeskLay>();
  form->AddPointXY(0.0, 0.0);
  struct Case {
    int geom;
    double sx, sy;
  };
  for (const Case& c : {Case{TG_NORMAL, 0, 0}, Case{TG_XSHIFT, 0.5, 0}, Case{TG_YSHIFT, 0, 0.5}}) {
    SCOPED_TRACE(c.geom);
    Calls().clear();
    ASSERT_TRUE(Draw(*form, false, c.geom, 1, 1));
    ASSERT_EQ(Calls().size(), 9u);
    std::size_t n = 0;
    for (int i = -1; i <= 1; ++i) {
      for (int k = -1; k <= 1; ++k) {
        // The loops follow the order in which the tiles are drawn, x offset outside and y offset
        // inside, so a change of that order fails here too.
        const Call& call = Calls()[n++];
        // The shift grows with the other index. With TG_XSHIFT, tile i = -1, k = 1 sits at x = -1
        // + 1 * 0.5 = -0.5 and y = 1.
        EXPECT_DOUBLE_EQ(call.tx, i + k * c.sx) << i << "," << k;
        EXPECT_DOUBLE_EQ(call.ty, k + i * c.sy) << i << "," << k;
      }
    }
  }
}

TEST_F(DrawTeskLayTest, OverallerGetsNineCopiesOfEveryPrimitivePerTile) {
  auto form = FourKindsForm();
  EXPECT_TRUE(Draw(*form, true, TG_NORMAL, 1, 1));
  ASSERT_EQ(Calls().size(), 9u);
  for (const Call& c : Calls()) {
    EXPECT_EQ(c.kind, "all");
    // Four primitives in nine positions each. The list holds primitives and not calls, so the
    // square counts once here.
    EXPECT_EQ(c.listSize, 36u);
  }
  Calls().clear();
  EXPECT_TRUE(Draw(*form, true, TG_OFF, 1, 1));
  ASSERT_EQ(Calls().size(), 1u);
  // Without tiling there are no neighbours, and the list is the form itself.
  EXPECT_EQ(Calls()[0].listSize, 4u);
}

TEST_F(DrawTeskLayTest, ZeroLinesBecomePointsAndTinyShapesAreSkipped) {
  auto form = std::make_unique<CTeskLay>();
  // Both ends are the same point, so there is no direction to draw along; the line is passed on as
  // a point at that place.
  form->AddLineXY(0.25, -0.125, 0.25, -0.125);
  CShape speck;
  speck.AddPoint(CVec(0.0, 0.0, 0));
  speck.AddPoint(CVec(0.0005, 0.0, 0));
  speck.AddPoint(CVec(0.0005, 0.0009, 0));
  form->AddShape(speck);
  EXPECT_TRUE(Draw(*form, false, TG_OFF, 1, 1));
  // The one call comes from the line. The speck, 0.0005 by 0.0009 units, causes neither a fill nor
  // an outline.
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].kind, "point");
  EXPECT_DOUBLE_EQ(Calls()[0].pos.x, 0.25);
  EXPECT_DOUBLE_EQ(Calls()[0].pos.y, -0.125);
}

TEST_F(DrawTeskLayTest, EmptyFormOrAbortDrawsNothing) {
  CTeskLay empty;
  // A form without primitives is reported as an error, and the repeat copies are left out as well,
  // though 2 x 2 was asked for.
  EXPECT_FALSE(Draw(empty, false, TG_NORMAL, 2, 2));
  EXPECT_NE(g_Logger.GetPendingErrorText().find("DrawInterpretation has a layout with no primitives"),
            std::string::npos);
  EXPECT_EQ(m_Dc.Log().find("BitBlt"), std::string::npos);

  auto form = FourKindsForm();
  g_bAbort.store(true);
  // The flag is already set when the drawing starts, so no callback may run, not even for the
  // first tile.
  EXPECT_FALSE(Draw(*form, false, TG_NORMAL, 1, 1));
  EXPECT_TRUE(Calls().empty());
}

namespace {

// Every point draws ten lines.
constexpr int kLinesPerPoint = 10;
// Counts the callback's runs, since the callback has no object to keep them in. The test sets it
// back to zero before each pass.
int g_PointsDrawn = 0;
void OnPointDrawingLines(CGrafDest* d, const CGrafPrim* p, CTolvanePalette*, const CMatrix* m, const CAsIntGen*) {
  ++g_PointsDrawn;
  const CVec at = static_cast<const CGPoint*>(p)->GetPos();
  // Each line counts as one drawing call of the destination. The loop doesn't look at the budget
  // itself, so it runs to its end even after the budget is spent.
  for (int i = 0; i < kLinesPerPoint; ++i) GO_Line(d, at, at + CVec(0.1, 0.1, 0), CColor(), 0, *m);
}

class CLinesAtPointsGen : public CRecordingIntGen {
 public:
  void InstallCallbacks(CTeskInterp* interp) const override {
    // The base installs its own point callback, so it has to run first; in the other order it
    // would overwrite the one set below.
    CRecordingIntGen::InstallCallbacks(interp);
    interp->SetPointer(&OnPointDrawingLines);
  }
  // Needed because the inherited Clone would make a CRecordingIntGen, and the copy would lose the
  // point callback that draws lines.
  std::unique_ptr<CAsIntGen> Clone() const override { return std::make_unique<CLinesAtPointsGen>(*this); }
};

}  // namespace

// A picture whose drawing calls run past its budget is stopped by the call
// that spends it, with one message: the walk ends, the destination draws
// nothing more, and the next picture has its whole budget and no stop.
TEST_F(DrawTeskLayTest, APictureThatSpendsItsBudgetOfCallsStopsWithOneMessage) {
  CTeskLay form;
  for (int i = 0; i < 20; ++i) form.AddPointXY(-0.4 + 0.04 * i, 0.0);
  CLinesAtPointsGen gen;
  CTeskInterp interp(&gen, 77);
  constexpr std::uint64_t kBudget = 45;
  for (bool small : {true, false}) {
    SCOPED_TRACE(small);
    g_PointsDrawn = 0;
    g_Logger.ResetForTest();
    RecordingDeviceContext dc(100, 100);
    CGrafDest dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), &dc, nullptr, 1, 100, 1, 1, TG_OFF,
                   CAspect::CAspectFromRatio(1, 1));
    // The second pass leaves the destination's budget as constructed and must draw the whole
    // picture, which shows that the stop of the first pass did not carry over.
    if (small) dest.SetDrawingCallBudget(kBudget);
    const bool drawn = DrawTeskLay(&dest, &interp, &form, m_Scheme.get(), CMatrix());
    const std::string messages = g_Logger.GetPendingErrorText();
    const std::string stopped = "The picture was stopped";
    // Running out of budget ends this picture alone and doesn't raise the shared abort flag.
    EXPECT_FALSE(g_bAbort.load());
    if (small) {
      EXPECT_FALSE(drawn);
      // The background and four points make 1 + 4 * 10 = 41 calls. The fifth point's fourth line
      // is call 45, its fifth line is call 46 and goes past the budget, and the sixth point is
      // never reached.
      EXPECT_EQ(g_PointsDrawn, 5);  // after the background's call, a line of the fifth point spends it
      // The count stays at the call that went over, 46, although the fifth point asks for five
      // more lines after it.
      EXPECT_EQ(dest.GetDrawingCalls(), kBudget + 1);
      EXPECT_TRUE(dest.IsDrawingBudgetSpent());
      const size_t at = messages.find(stopped);
      EXPECT_NE(at, std::string::npos);
      // A second search from just past the first match shows that the message was logged once, not
      // once per refused line.
      EXPECT_EQ(messages.find(stopped, at + 1), std::string::npos);
    } else {
      EXPECT_TRUE(drawn);
      EXPECT_EQ(g_PointsDrawn, 20);
      EXPECT_EQ(dest.GetDrawingCalls(), 1u + 20u * kLinesPerPoint);
      EXPECT_EQ(messages.find(stopped), std::string::npos);
    }
  }
}

TEST(DrawDataPalette, FixedNamedColoursOverrideTheSchemeAndDrawNothing) {
  CTeskColScheme scheme(CAsSchGen::MakeDefaultColGen(2).get(), 5);
  CRecordingIntGen gen;
  CNamedCols cols;
  gen.GetNamedCols(cols);
  cols.SetColByIndex(1, CColor::CColorRGB(40, 80, 120));
  cols.SetFixedVal(true, 1);
  // The named colours were changed in a copy, so they have to be put back before the
  // interpretation is made from the generator.
  gen.SetNamedCols(cols);
  CTeskInterp interp(&gen, 3);
  CTeskLay form;
  SeedRandom(9);
  const std::uint32_t before = RandomTestHooks::State();
  CDrawData data(&form, &scheme, &interp);
  // Equal states before and after show that building the palette took nothing from the stream. A
  // draw here would shift the random numbers of the drawing that follows.
  EXPECT_EQ(RandomTestHooks::State(), before);
  const CTolvanePalette& palette = data.GetPalette();
  ASSERT_EQ(palette.GetNumColors(), scheme.GetNumColors());
  for (unsigned i = 0; i < palette.GetNumColors(); ++i) {
    // Entry 1 is the fixed "Fill" colour; the other entries, including 0 for the unfixed
    // "Outline", stay the scheme's own.
    const CColor expected = i == 1 ? CColor::CColorRGB(40, 80, 120) : scheme.GetColorAt(i);
    EXPECT_EQ(palette.GetIndexedColorNoVar(i), expected) << i;
  }
  EXPECT_DOUBLE_EQ(palette.GetColorVar(), scheme.GetColorVar());
}

}  // namespace
