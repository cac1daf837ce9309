// The wizard: its starter types in the first runs, the least-used choice with
// its counts, its seed handling, and the builders that make a new picture
// part by part from the current one.
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "appcore/DocTestSupport.h"
#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/GenHelpers.h"
#include "model/TriTesk.h"

using namespace doctest_support;

namespace {

// Gives each test one application, a fake view and one document whose pictures are drawn by
// QuickDraw at 32 by 32 pixels. A test asks the document for a picture, waits until the drawing
// thread hands it over, and then reads it from the document's sequence. The random hooks, the
// image cache, the temporary folder and the logger are reached through global calls and would
// outlive the fixture, so TearDown puts them back for the next test.
class Wizard : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAppTempDir(m_Temp.Path());
    ImageCacheTestHooks::Reset();
    m_App.SetPrefImageSize(32, 32);
    m_App.SetPrefAALevel(1);
    // Eleven is the lowest run count at which the starter tables are off, so a test gets the
    // choice by counts unless it sets a lower number itself.
    m_App.SetNumRuns(11);
    m_App.GetDrawingThread().SetDrawFunction(&QuickDraw);
    m_Doc = std::make_unique<CTriTeskDoc>(m_App, &m_View);
    m_Doc->SetDocNumber(m_App.TakeDocNumber());
  }
  void TearDown() override {
    // The document was built on m_App and m_View, so it goes first, before the hooks and the
    // temporary folder it may have used are taken away.
    m_Doc.reset();
    m_App.GetDrawingThread().SetDrawFunction({});
    // A seed source may capture a test's local variables by reference, as
    // TheSeedIsTheSecondOfTwoNewSeeds does with its counter. Those are gone by now, so a source
    // left in place would touch dead memory when the next test takes a seed.
    RandomTestHooks::SetNewSeedSource({});
    RandomTestHooks::ClearQueuedDraws();
    ImageCacheTestHooks::Reset();
    SetAppTempDir({});
    g_Logger.ResetForTest();
  }
  // Calls OnIdle from the test's own thread until the job is no longer Running, which is how the
  // finished picture reaches the document. Call it once after each request that started a drawing.
  // A failed ASSERT leaves only this helper, not the calling test, so later checks may then fail
  // as a consequence.
  void WaitForHandOver() {
    CDrawingJob::State state;
    while ((state = m_App.GetDrawingThread().OnIdle()) == CDrawingJob::State::Running) std::this_thread::yield();
    ASSERT_EQ(state, CDrawingJob::State::HandedOver);
    // The cache file of the picture shown is written after the hand-over.
    WaitForCacheWrites();
  }
  // A picture of the three types with seed s, drawn at once.
  void Add(int lay, int sch, int in, int seed) {
    auto l = CAsLayGen::MakeDefaultLayGen(lay);
    auto s = CAsSchGen::MakeDefaultColGen(sch);
    auto i = CAsIntGen::MakeDefaultInterpGen(in);
    // The one seed spreads over the parts: the layout takes seed, the scheme seed + 1 and the
    // interpretation seed + 2. With 78 they get 78, 79 and 80, which EachBuilderChangesOnlyItsPart
    // relies on.
    ASSERT_TRUE(m_Doc->GenerateNewFromGenerators(l.get(), s.get(), i.get(), CAspect(), seed));
    WaitForHandOver();
  }
  // The reference points into the document's sequence, so it must not be used once m_Doc is
  // replaced. It needs a picture to be current, because the cast would turn a negative index into
  // a huge one.
  const CTriTesk& Current() const {
    return *m_Doc->GetSequence().GetTeskAt(static_cast<unsigned>(m_Doc->GetCurrentIndex()));
  }

  TempDir m_Temp;
  CTolvaneApp m_App;
  FakeView m_View;
  std::unique_ptr<CTriTeskDoc> m_Doc;
};

// Both limits are checked from each side: 10 runs still count and 11 do not, 8 pictures still
// count and 9 do not. Both conditions must hold, so 3 runs with 29 pictures is false too.
TEST_F(Wizard, StarterTablesHoldForTheFirstNinePicturesOfTheFirstElevenRuns) {
  const struct {
    int runs;
    unsigned size;
    bool starter;
  } cases[] = {{0, 0, true}, {10, 8, true}, {10, 9, false}, {11, 0, false}, {3, 29, false}};
  for (const auto& c : cases) {
    m_App.SetNumRuns(c.runs);
    EXPECT_EQ(m_App.UseStarterTables(c.size), c.starter) << c.runs << " runs, " << c.size << " pictures";
  }
}

TEST_F(Wizard, FirstRunsTakeTheirTypesFromTheStarterTables) {
  // Seed, then the types at the starter indices its first three draws give
  // (scheme index 1, layout index 8 and 1, interpretation index 0 and 8).
  const struct {
    int seed;
    int scheme;
    int layout;
    int interp;
  } cases[] = {{1205897, 4, 5, 34}, {1467224, 4, 42, 25}};
  for (const auto& c : cases) {
    // A fresh document keeps the picture drawn for the previous seed out of this case, so each
    // seed starts from an empty sequence.
    m_Doc = std::make_unique<CTriTeskDoc>(m_App, &m_View);
    m_Doc->SetDocNumber(m_App.TakeDocNumber());
    m_App.SetNumRuns(0);
    SeedRandom(static_cast<std::uint32_t>(c.seed));
    RandomTestHooks::ResetDrawCount();
    // The order of these three calls matters: each takes the next draw of the same stream, so
    // asking for the layout first would give it the scheme's draw and other types.
    EXPECT_EQ(m_Doc->GetLeastUsedColScheme(), c.scheme);
    EXPECT_EQ(m_Doc->GetLeastUsedLayout(), c.layout);
    EXPECT_EQ(m_Doc->GetLeastUsedInterpretation(), c.interp);
    // Exactly three draws show that the types were looked up in the tables. The choice by counts
    // may draw several times for one family, as PickLeastUsed does when it lands on a used id.
    EXPECT_EQ(RandomTestHooks::DrawCount(), 3u) << "one draw per family";

    // The wizard seeds the stream with its seed before the same choices,
    // and every part of the picture has that one seed.
    ASSERT_TRUE(m_Doc->RandallWithSeed(c.seed));
    WaitForHandOver();
    const CTriTesk& picture = Current();
    EXPECT_EQ(picture.GetColSchemeName(), c.scheme);
    EXPECT_EQ(picture.GetLayoutName(), c.layout);
    EXPECT_EQ(picture.GetInterpName(), c.interp);
    EXPECT_EQ(picture.GetLayRandSeed(), c.seed);
    EXPECT_EQ(picture.GetSchRandSeed(), c.seed);
    EXPECT_EQ(picture.GetIntRandSeed(), c.seed);
  }
}

TEST_F(Wizard, AStarterTypeThisBuildLacksIsChosenByTheCounts) {
  // The seed's starter indices are 4, 3 and 6: Complementary, Complex
  // Paisley (37) and Rough Sketch (32). A type not built yet gives way to
  // the least-used built type.
  m_App.SetNumRuns(0);
  // The scheme, layout and interpretation are again asked for in stream order, so that each gets
  // the draw its expected index stands for.
  SeedRandom(1269249);
  EXPECT_EQ(m_Doc->GetLeastUsedColScheme(), 4);
  const int layout = m_Doc->GetLeastUsedLayout();
  const int interp = m_Doc->GetLeastUsedInterpretation();
  if (FindLayoutMaker(37) != nullptr) {
    EXPECT_EQ(layout, 37);
  } else {
    EXPECT_NE(FindLayoutMaker(layout), nullptr) << layout;
    // The fallback goes through the counts, where layout 15 is held back by a preloaded count.
    EXPECT_NE(layout, 15);
  }
  if (FindInterpMaker(32) != nullptr) {
    EXPECT_EQ(interp, 32);
  } else {
    EXPECT_NE(FindInterpMaker(interp), nullptr) << interp;
  }
}

TEST_F(Wizard, TheSeedIsTheSecondOfTwoNewSeeds) {
  int next = 500;
  // Each seed taken raises the counter by one, so its values tell both which seed was used and how
  // many were taken. The direct call takes 500 and 501. OnF7 then takes 502 and 503 and gives the
  // picture 503, and a counter of 504 proves that nothing took a fifth.
  RandomTestHooks::SetNewSeedSource([&] { return next++; });
  EXPECT_EQ(CTriTeskDoc::TakeWizardSeed(), 501);
  ASSERT_TRUE(m_Doc->OnF7());
  WaitForHandOver();
  EXPECT_EQ(Current().GetLayRandSeed(), 503);
  EXPECT_EQ(next, 504);
}

TEST_F(Wizard, PickLeastUsedDrawsUntilALeastUsedId) {
  // Ids 1..50; 15 preloaded as the layout choice does: a draw that lands
  // on it is drawn again.
  std::vector<unsigned> counts = CTriTeskDoc::MakeZeroCounts(51);
  counts[15] = 60;
  RandomTestHooks::QueueRawDraws({9175, 9831});  // ids 15, then 16
  RandomTestHooks::ResetDrawCount();
  EXPECT_EQ(CTriTeskDoc::PickLeastUsed(counts, 51), 16);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 2u);

  // Counts 1 and 3 for types 3 and 1 of the four schemes: 1 and 3 are drawn
  // again until 2 or 4 comes up.
  std::vector<unsigned> schemes = {0, 3, 0, 1, 0};
  RandomTestHooks::QueueRawDraws({0, 16384, 24576});  // ids 1, 3, 4
  RandomTestHooks::ResetDrawCount();
  EXPECT_EQ(CTriTeskDoc::PickLeastUsed(schemes, 5), 4);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);

  // No counter below the start value: one draw, any id.
  std::vector<unsigned> full(5, 20000000u);
  RandomTestHooks::QueueRawDraws({8192});
  EXPECT_EQ(CTriTeskDoc::PickLeastUsed(full, 5), 2);
}

TEST_F(Wizard, CountsNeverChooseLayoutFifteenNorATypeThisBuildLacks) {
  std::set<int> layouts;
  std::set<int> interps;
  // The document has no pictures, so apart from the preloaded 15 no built layout is ahead of
  // another. Many seeds are tried because one draw alone could miss a wrong candidate.
  for (int seed = 1; seed <= 300; ++seed) {
    SeedRandom(static_cast<std::uint32_t>(seed * 7919));
    layouts.insert(m_Doc->GetLeastUsedLayout());
    interps.insert(m_Doc->GetLeastUsedInterpretation());
  }
  EXPECT_EQ(layouts.count(15), 0u);
  for (int id : layouts) EXPECT_NE(FindLayoutMaker(id), nullptr) << "layout " << id;
  for (int id : interps) EXPECT_NE(FindInterpMaker(id), nullptr) << "interp " << id;
  EXPECT_GT(layouts.size(), 20u) << "every built layout has its chance";
}

TEST_F(Wizard, SchemeCountsWeighColoursFromAnImageOnce) {
  // Every picture of type 3: one of 1, 2 and 4, each of them in turn.
  Add(15, 3, 1, 1);
  Add(15, 3, 1, 2);
  std::set<int> chosen;
  for (int seed = 1; seed <= 60; ++seed) {
    SeedRandom(static_cast<std::uint32_t>(seed * 104729));
    chosen.insert(m_Doc->GetLeastUsedColScheme());
  }
  EXPECT_EQ(chosen, (std::set<int>{1, 2, 4}));

  // Type 3 once (count 1) and type 1 once (count 3): 2 or 4, never 1.
  m_Doc = std::make_unique<CTriTeskDoc>(m_App, &m_View);
  m_Doc->SetDocNumber(m_App.TakeDocNumber());
  Add(15, 3, 1, 1);
  Add(15, 1, 1, 2);
  chosen.clear();
  for (int seed = 1; seed <= 60; ++seed) {
    SeedRandom(static_cast<std::uint32_t>(seed * 104729));
    chosen.insert(m_Doc->GetLeastUsedColScheme());
  }
  // The counts for types 1 to 4 are now 3, 0, 1 and 0, so only 2 and 4 share the lowest. Sixty
  // seeds are enough to see both.
  EXPECT_EQ(chosen, (std::set<int>{2, 4}));
}

// The same seed gives the same draws both times, so only the counts can make the types differ:
// those of the first picture are now used and are drawn again. This needs the starter tables off,
// since they would turn equal draws into equal types.
TEST_F(Wizard, TheSameSeedTwiceGivesOtherTypesOnceTheyAreUsed) {
  ASSERT_TRUE(m_Doc->RandallWithSeed(4242));
  WaitForHandOver();
  ASSERT_TRUE(m_Doc->RandallWithSeed(4242));
  WaitForHandOver();
  const CTriTesk* a = m_Doc->GetSequence().GetTeskAt(0);
  const CTriTesk* b = m_Doc->GetSequence().GetTeskAt(1);
  EXPECT_EQ(a->GetLayRandSeed(), b->GetLayRandSeed());
  EXPECT_NE(a->GetLayoutName(), b->GetLayoutName());
  EXPECT_NE(a->GetColSchemeName(), b->GetColSchemeName());
  EXPECT_NE(a->GetInterpName(), b->GetInterpName());
}

TEST_F(Wizard, EachBuilderChangesOnlyItsPart) {
  Add(1, 2, 1, 77);
  Add(1, 2, 1, 78);  // the current picture: index 1, so new parts get seed 2
  const CTriTesk& org = Current();
  // The texts are taken before the loop, so that each case compares with the original parts
  // whatever pictures have been added since.
  const std::string layText = GenText(org.GetAsLayGen());
  const std::string schText = GenText(org.GetAsSchGen());
  const std::string intText = GenText(org.GetAsIntGen());

  enum Change { Same, NewSeedSameParams, NewSeedNewParams, NewType };
  const struct {
    const char* name;
    bool (CTriTeskDoc::*command)();
    Change lay, sch, in;
  } cases[] = {
      {"WizardNewForm", &CTriTeskDoc::WizardNewForm, NewType, Same, Same},
      {"WizardNewScheme", &CTriTeskDoc::WizardNewScheme, Same, NewType, Same},
      {"WizardNewInterp", &CTriTeskDoc::WizardNewInterp, Same, Same, NewType},
      {"WizardReseedScheme", &CTriTeskDoc::WizardReseedScheme, Same, NewSeedSameParams, Same},
      {"WizardResetInterp", &CTriTeskDoc::WizardResetInterp, Same, Same, NewSeedNewParams},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left its own new picture current, so picture 1 is made current again
    // before each command. This may or may not start a drawing, and waiting is right only when it
    // did.
    m_Doc->RestoreOrRegen(1);
    if (m_App.GetDrawingThread().IsThreadRunning()) WaitForHandOver();
    ASSERT_EQ(m_Doc->GetCurrentIndex(), 1);
    // The size before the command is the index the new picture will get, and also the seed its
    // changed part must carry: 2 for the first case, 3 for the next, up to 6.
    const unsigned index = m_Doc->GetSequenceSize();
    ASSERT_TRUE((m_Doc.get()->*c.command)());
    WaitForHandOver();
    const CTriTesk& made = *m_Doc->GetSequence().GetTeskAt(index);
    auto check = [&](Change change, int id, int orgId, int seed, int orgSeed, const std::string& text,
                     const std::string& orgText) {
      switch (change) {
        case Same:
          EXPECT_EQ(seed, orgSeed);
          EXPECT_EQ(text, orgText);
          break;
        case NewSeedSameParams:
          EXPECT_EQ(seed, static_cast<int>(index));
          EXPECT_EQ(id, orgId);
          EXPECT_EQ(text, orgText);
          break;
        case NewSeedNewParams:
          EXPECT_EQ(seed, static_cast<int>(index));
          EXPECT_EQ(id, orgId);
          EXPECT_NE(text, orgText);
          break;
        case NewType:
          EXPECT_EQ(seed, static_cast<int>(index));
          EXPECT_NE(id, orgId) << "the current type is used, others are not";
          break;
      }
    };
    // The expected originals are those of Add(1, 2, 1, 78): types 1, 2 and 1 with the seeds 78, 79
    // and 80.
    check(c.lay, made.GetLayoutName(), 1, made.GetLayRandSeed(), 78, GenText(made.GetAsLayGen()), layText);
    check(c.sch, made.GetColSchemeName(), 2, made.GetSchRandSeed(), 79, GenText(made.GetAsSchGen()), schText);
    check(c.in, made.GetInterpName(), 1, made.GetIntRandSeed(), 80, GenText(made.GetAsIntGen()), intText);
  }
}

TEST_F(Wizard, ManualFormKeepsTheFormAndManualSchemesAreRefused) {
  Add(1, 2, 1, 91);
  const CTriTesk& org = Current();
  const std::unique_ptr<CTeskLay> same = m_Doc->CreateLayoutWizzy(org.GetTeskLay(), WIZ_MANUAL);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->GetRandSeed(), 91);
  EXPECT_EQ(GenText(same->GetAsLayGen()), GenText(org.GetAsLayGen()));
  ASSERT_EQ(same->GetNumPrims(), org.GetTeskLay()->GetNumPrims());
  // Equal generator text does not prove equal shapes, so the primitives are compared one by one as
  // well; CompareBySize gives 0 for a match.
  for (unsigned i = 0; i < same->GetNumPrims(); ++i) {
    EXPECT_EQ(CompareBySize(*same->GetShape(i), *org.GetTeskLay()->GetShape(i)), 0);
  }
  // WIZ_MANUAL is 4, as the messages below show, so 5 is the first value past it. The result is
  // null and the message names the value.
  EXPECT_EQ(m_Doc->CreateLayoutWizzy(org.GetTeskLay(), 5), nullptr);
  EXPECT_TRUE(Messages().Contains("Bad layout wizard setting in GFDBD:5"));

  // A manual colour scheme or interpretation leaves the part missing: the
  // request is refused and nothing changes.
  const struct {
    int sch, in;
    const char* why;
  } refused[] = {{WIZ_MANUAL, WIZ_FIXED, "Bad color scheme wizard setting in GFDBD:4"},
                 {WIZ_FIXED, WIZ_MANUAL, "Bad interp wizard setting in GFDBD:4"}};
  for (const auto& r : refused) {
    Messages().Clear();
    // The batch count is set to a value other than 0 so that the check at the end of the loop can
    // see the refusal clear it.
    m_Doc->GetBatcher().SetImagesToDo(5);
    EXPECT_FALSE(m_Doc->GenerateFromDialogBarData(&Current(), WIZ_FIXED, r.sch, r.in));
    EXPECT_TRUE(Messages().Contains(r.why));
    EXPECT_TRUE(Messages().Contains("Generate:Tritesk has problematical components..."));
    // Exactly two messages are expected, one from the part that could not be made and one from the
    // request as a whole.
    EXPECT_EQ(Messages().Texts().size(), 2u);
    EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning());
    EXPECT_EQ(m_Doc->GetSequenceSize(), 1u);
    EXPECT_EQ(m_Doc->GetBatcher().GetImagesToDo(), 0) << "a refusal ends the batch";
  }
  EXPECT_FALSE(m_Doc->GenerateFromDialogBarData(nullptr, 0, 0, 0));
  EXPECT_TRUE(Messages().Contains("Bad tritesk pointer in GFDBD:"));
}

using DrawMe = DocFixture;

TEST_F(DrawMe, ANewDocumentKeepsThePreferredQualityAnOpenOneTakesTwo) {
  const auto lay = CAsLayGen::MakeDefaultLayGen(1);
  const auto sch = CAsSchGen::MakeDefaultColGen(2);
  const auto in = CAsIntGen::MakeDefaultInterpGen(1);
  DrawMeChoice choice{lay.get(), sch.get(), in.get(), CAspect(), 36, TG_OFF, 808};
  // With no active document DrawMeAPicture has to open one. The second call below finds that
  // document open and adds its picture to it instead.
  m_App.active = nullptr;
  ASSERT_TRUE(m_App.DrawMeAPicture(choice));
  WaitForHandOver();
  ASSERT_EQ(m_App.docs.size(), 1u);
  CTriTeskDoc& made = *m_App.docs.back();
  EXPECT_EQ(made.GetAALevel(), 1);
  EXPECT_EQ(made.GetTileGeom(), TG_OFF);
  // The choice carries seed 808, and the scheme takes the seed after the layout's, hence 809.
  EXPECT_EQ(made.GetSequence().GetTeskAt(0)->GetSchRandSeed(), 809);
  EXPECT_EQ(m_App.GetOpenDocs(), 1);

  ASSERT_TRUE(m_App.DrawMeAPicture(choice));
  WaitForHandOver();
  EXPECT_EQ(m_App.docs.size(), 1u);
  EXPECT_EQ(made.GetSequenceSize(), 2u);
  EXPECT_EQ(made.GetAALevel(), 2);

  // Filling the sequence through the document itself leaves DrawMeAPicture with no room. It must
  // then return false without a message, which is why the messages are cleared first.
  while (!made.GetSequence().IsFull()) {
    ASSERT_TRUE(made.GenerateNewFromGenerators(lay.get(), sch.get(), in.get(), CAspect(), 5));
    WaitForHandOver();
  }
  Messages().Clear();
  EXPECT_FALSE(m_App.DrawMeAPicture(choice));
  EXPECT_TRUE(Messages().Texts().empty()) << "a full sequence: nothing";
}

TEST_F(DrawMe, NoDrawOnTheWindowThreadMovesAPicture) {
  // Takes away any substitute draw function, as the Wizard fixture's TearDown does, because this
  // test compares the drawn bits themselves.
  m_App.GetDrawingThread().SetDrawFunction({});
  const auto lay = CAsLayGen::MakeDefaultLayGen(2);
  const auto sch = CAsSchGen::MakeDefaultColGen(1);
  const auto in = CAsIntGen::MakeDefaultInterpGen(1);
  ASSERT_TRUE(m_Doc->GenerateNewFromGenerators(lay.get(), sch.get(), in.get(), CAspect(), 31));
  WaitForHandOver();
  // The view's bitmap will belong to the second picture after the next hand-over, so the first is
  // copied now.
  auto first = CDADC::CDADCCopy(*m_View.bitmap);
  // The window thread's stream moved on, as the wizard moves it.
  SeedRandom(987654);
  for (int i = 0; i < 1000; ++i) NextRandom();
  ASSERT_TRUE(m_Doc->GenerateNewFromGenerators(lay.get(), sch.get(), in.get(), CAspect(), 31));
  WaitForHandOver();
  // Type and seed are the same for both pictures, so equal bits show that the drawing takes
  // nothing from the window thread's stream, which was moved on between them.
  EXPECT_EQ(m_View.bitmap->CopyDibBits(), first->CopyDibBits());
}

}  // namespace
