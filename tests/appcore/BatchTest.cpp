// Multi-image runs: the batch record's limits, the room the batch dialog
// offers, one step per mode, Stop, and the save-all run.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/core/AppUtils.h"
#include "app/core/CreateBatcher.h"
#include "appcore/DocTestSupport.h"
#include "foundation/AtomicFile.h"

using namespace doctest_support;

namespace {

namespace fs = std::filesystem;

using Batch = DocFixture;

TEST_F(Batch, TheRecordKeepsItsLimits) {
  CCreateBatcher b;
  EXPECT_TRUE(b.SetImagesToDo(29));
  EXPECT_FALSE(b.SetImagesToDo(30));
  EXPECT_TRUE(Messages().Contains("ERROR: CCreateBatcher::SetImagesToDo (30)"));
  EXPECT_FALSE(b.SetImagesToDo(-1));
  EXPECT_EQ(b.GetImagesToDo(), 29) << "a refused count leaves the count";
  b.DecImagesToDo();
  EXPECT_EQ(b.GetImagesToDo(), 28);

  b.SetImageToSave(3);
  EXPECT_TRUE(Messages().Contains("CCreateBatcher::SetImageToSave (3) but not in save mode"));
  EXPECT_EQ(b.GetImageToSave(), 0);
  b.SetMode(MM_SAVE_ALL);
  EXPECT_EQ(b.GetImagesToDo(), 0) << "save mode makes nothing";
  b.SetImageToSave(3);
  EXPECT_EQ(b.GetImageToSave(), 3);
  b.Reset();
  EXPECT_EQ(b.GetMode(), 0);
}

TEST_F(Batch, TheDialogOffersTheRoomLeft) {
  CCreateBatcher record;
  int maxImages = 0;
  Add(15, 1, 1, 1);
  // A new document starts the dialog at 20 pictures in mode 0.
  ASSERT_TRUE(m_Doc->PrepareMultigen(record, maxImages));
  EXPECT_EQ(maxImages, 29);
  EXPECT_EQ(record.GetImagesToDo(), 20);
  EXPECT_EQ(record.GetMode(), 0);
  record.SetImagesToDo(4);
  record.SetMode(MM_TICKLE);
  m_Doc->AcceptMultigen(record);
  m_Doc->StopBatch();

  while (m_Doc->GetSequenceSize() < 27) Add(15, 1, 1, static_cast<int>(m_Doc->GetSequenceSize()) + 1);
  // Three places left: a batch of 2 or 3, the last count lowered to 3, the last mode kept.
  ASSERT_TRUE(m_Doc->PrepareMultigen(record, maxImages));
  EXPECT_EQ(maxImages, 3);
  EXPECT_EQ(record.GetImagesToDo(), 3);
  EXPECT_EQ(record.GetMode(), MM_TICKLE);

  // Two places left: refused once, with the reason, and nothing changes.
  Add(15, 1, 1, 99);
  Messages().Clear();
  EXPECT_FALSE(m_Doc->PrepareMultigen(record, maxImages));
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_TRUE(
      Messages().Contains("There is no room for a batch of images in this sequence:\nat most 2 more images fit."));
  EXPECT_EQ(m_Doc->GetImagesToDo(), 0);
  // One place and none: the count reads right.
  for (const char* said : {"at most 1 more image fits.", "no more images fit."}) {
    Add(15, 1, 1, 99);
    Messages().Clear();
    EXPECT_FALSE(m_Doc->PrepareMultigen(record, maxImages));
    EXPECT_TRUE(Messages().Contains(std::string("in this sequence:\n") + said))
        << ::testing::PrintToString(Messages().Texts());
  }
}

TEST_F(Batch, ModeOneMakesEachTickleOfThePictureBeforeIt) {
  Add(1, 2, 1, 10);
  int next = 100;
  RandomTestHooks::SetNewSeedSource([&] { return next++; });
  m_Doc->GetBatcher().SetImagesToDo(3);
  m_Doc->GetBatcher().SetMode(MM_TICKLE);
  int steps = 0;
  while (m_Doc->GetImagesToDo() > 0) {
    m_App.MultiGen(m_Doc.get());
    WaitForHandOver();
    ++steps;
  }
  EXPECT_EQ(steps, 3);
  ASSERT_EQ(m_Doc->GetSequenceSize(), 4u);
  for (unsigned i = 1; i < 4; ++i) {
    const int seed = 100 + static_cast<int>(i) - 1;
    const std::unique_ptr<CTeskLay> expected = At(i - 1).GetTeskLay()->CreateTickledTeskLay(seed);
    EXPECT_EQ(WrittenText([&](std::FILE* f) { At(i).GetTeskLay()->WritePresetSection(f); }),
              WrittenText([&](std::FILE* f) { expected->WritePresetSection(f); }))
        << "picture " << i << " tickles picture " << i - 1;
  }
  // Nothing to do: a step does nothing.
  m_App.MultiGen(m_Doc.get());
  EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning());
}

TEST_F(Batch, EachModeStepsWithItsCommand) {
  Add(1, 2, 1, 10);
  RandomTestHooks::SetNewSeedSource([] { return 555; });
  // What one step changes in the picture before it: the part with a new
  // seed, and whether that part keeps its type.
  const struct {
    int mode;
    bool lay, sch, in;  // the part has a new seed
    bool sameTypes;
  } cases[] = {{MM_WIZARD, true, true, true, false},         {MM_TICKLE, true, true, true, true},
               {MM_NEW_FORM, true, false, false, false},     {MM_NEW_SCHEME, false, true, false, false},
               {MM_NEW_INTERP, false, false, true, false},   {MM_FORM_EXPERIMENT, true, false, false, true},
               {MM_RESEED_SCHEME, false, true, false, true}, {MM_RESET_INTERP, false, false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    m_Doc->RestoreOrRegen(0);
    Settle();
    const int size = static_cast<int>(m_Doc->GetSequenceSize());
    const int newSeed = c.mode <= MM_TICKLE ? 555 : size;
    m_Doc->GetBatcher().SetImagesToDo(1);
    m_Doc->GetBatcher().SetMode(c.mode);
    m_App.MultiGen(m_Doc.get());
    WaitForHandOver();
    ASSERT_EQ(static_cast<int>(m_Doc->GetSequenceSize()), size + 1);
    EXPECT_EQ(m_Doc->GetImagesToDo(), 0);
    const CTriTesk& made = Current();
    EXPECT_EQ(made.GetLayRandSeed(), c.lay ? newSeed : 10);
    EXPECT_EQ(made.GetSchRandSeed(), c.sch ? newSeed : 11);
    EXPECT_EQ(made.GetIntRandSeed(), c.in ? newSeed : 12);
    const bool sameTypes = made.GetLayoutName() == 1 && made.GetColSchemeName() == 2 && made.GetInterpName() == 1;
    EXPECT_EQ(sameTypes, c.sameTypes);
  }
  m_Doc->GetBatcher().SetImagesToDo(1);
  m_Doc->GetBatcher().SetMode(9);
  m_App.MultiGen(m_Doc.get());
  EXPECT_TRUE(Messages().Contains("CTolvaneApp::MultiGen,bad MultiMode:9."));
  EXPECT_EQ(m_Doc->GetImagesToDo(), 1) << "a bad mode leaves the record";
  m_App.MultiGen(nullptr);
  EXPECT_TRUE(Messages().Contains("CTolvaneApp::MultiGen, bad doc pointer"));
}

TEST_F(Batch, StopMidBatchKeepsTheFinishedPictures) {
  Add(1, 2, 1, 10);
  CCreateBatcher record;
  int maxImages = 0;
  ASSERT_TRUE(m_Doc->PrepareMultigen(record, maxImages));
  record.SetImagesToDo(5);
  record.SetMode(MM_FORM_EXPERIMENT);
  m_Doc->AcceptMultigen(record);
  EXPECT_FALSE(m_Doc->CanCloseFrame()) << "not while its batch runs";
  EXPECT_TRUE(Messages().Contains("Still creating image."));
  m_App.MultiGen(m_Doc.get());
  WaitForHandOver();
  m_App.MultiGen(m_Doc.get());
  WaitForHandOver();
  ASSERT_EQ(m_Doc->GetSequenceSize(), 3u);

  // Stop while the third is drawn: it is abandoned and the batch ends.
  HeldDrawing held;
  m_App.GetDrawingThread().SetDrawFunction(held.Function());
  m_App.MultiGen(m_Doc.get());
  while (!held.started) std::this_thread::yield();
  m_App.MultiGen(m_Doc.get());  // a tick while drawing does nothing
  EXPECT_EQ(m_Doc->GetImagesToDo(), 3);
  EXPECT_TRUE(m_App.GetDrawingThread().OnStop());
  WaitForHandOver();
  EXPECT_EQ(m_Doc->GetSequenceSize(), 3u);
  EXPECT_EQ(m_Doc->GetImagesToDo(), 0);

  // Stop between pictures ends the batch; the mode goes back to the last chosen.
  m_Doc->GetBatcher().SetImagesToDo(4);
  m_Doc->StopBatch();
  EXPECT_EQ(m_Doc->GetImagesToDo(), 0);
  EXPECT_EQ(m_Doc->GetBatcher().GetMode(), MM_FORM_EXPERIMENT);
  EXPECT_TRUE(m_Doc->CanCloseFrame());
  m_App.MultiGen(m_Doc.get());
  EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning());
}

TEST_F(Batch, SaveAllWritesEveryPictureOnceAndEndsInTheLastMode) {
  for (int seed : {1, 2, 3}) Add(1, 1, 1, seed);
  m_Doc->SetMultiMode(MM_NEW_SCHEME);
  m_App.SetSavePresetWithImage(true);
  const fs::path folder = m_Temp / "saved";
  fs::create_directory(folder);
  ASSERT_TRUE(m_Doc->StartSaveAll(folder.string(), ".BMP"));
  EXPECT_TRUE(m_Doc->IsSavingAll());
  EXPECT_EQ(m_App.GetImageWriteExt(), 0);
  int steps = 0;
  while (m_Doc->IsSavingAll() && steps < 10) {
    m_App.MultiGen(m_Doc.get());
    Settle();
    ++steps;
  }
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(m_Doc->GetBatcher().GetMode(), MM_NEW_SCHEME);
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "Mandala-Random colors-Standard-" + std::to_string(i) + "-3";
    EXPECT_TRUE(fs::exists(folder / (name + ".BMP"))) << name;
    EXPECT_TRUE(fs::exists(folder / (name + ".TPR"))) << name;
  }

  // A picture that cannot be written ends the run after one failure.
  m_View.calls.clear();
  ASSERT_TRUE(m_Doc->StartSaveAll((m_Temp / "missing").string(), ".PNG"));
  m_App.MultiGen(m_Doc.get());
  Settle();
  EXPECT_FALSE(m_Doc->IsSavingAll());
  int saves = 0;
  for (const std::string& c : m_View.calls) saves += c.rfind("Save ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(m_App.GetImageWriteDir(), folder.string()) << "the folder of the last run that wrote";
  EXPECT_EQ(m_App.GetImageWriteExt(), 0) << "and its type";

  // A run whose next picture is gone (deleted meanwhile) ends at the next step.
  ASSERT_TRUE(m_Doc->StartSaveAll(folder.string(), ".BMP"));
  m_Doc->GetBatcher().SetImageToSave(3);
  m_App.MultiGen(m_Doc.get());
  EXPECT_FALSE(m_Doc->IsSavingAll());
  EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning());
  EXPECT_TRUE(m_Doc->CanCloseFrame());
}

// The preset saved beside a picture that could not be written is said in
// one box, which names both files as names (a line break in one is part of
// it) and says the picture was written, each sentence ended.
TEST_F(Batch, APresetNotWrittenBesideItsPictureNamesBoth) {
  Add(1, 1, 1, 1);
  const std::string picture = (m_Temp / "a\nb.BMP").string();
  const std::string preset = (m_Temp / "a\nb.TPR").string();
  AtomicFileTestHooks::FillDiskAt(".TPR");
  EXPECT_FALSE(SavePresetBesideImage(Current(), picture));
  AtomicFileTestHooks::FillDiskAt("");
  const std::vector<MessageRequest> boxes = Messages().Requests();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot write " + preset + ":\nthe disk is full.\n\nThe picture " + picture +
                               " was written; its preset was not.");
  EXPECT_EQ(boxes[0].names, (std::vector<std::string>{preset, picture}));
  EXPECT_FALSE(fs::exists(preset));
}

// A save-all run stopped by a file that cannot be written (the disk full at
// a picture or at a preset) says in one box what it wrote before, as found
// in the folder: a preset that fails ends the run as a picture does.
TEST_F(Batch, SaveAllStoppedSaysWhatItWrote) {
  for (int seed : {1, 2, 3}) Add(1, 1, 1, seed);
  m_App.SetSavePresetWithImage(true);
  const fs::path folder = m_Temp / "saved";
  const std::string stem = (folder / "Mandala-Random colors-Standard-").string();
  const struct {
    const char* fullAt;
    std::string box;
    std::vector<std::string> files;
  } cases[] = {
      {"-1-3.BMP", "Cannot write " + stem + "1-3.BMP:\nthe disk is full", {}},
      {"-1-3.TPR",
       "Cannot write " + stem + "1-3.TPR:\nthe disk is full.\n\nSave All wrote picture 1 without its preset into " +
           folder.string() + " before it stopped.",
       {"1-3.BMP"}},
      {"-2-3.BMP",
       "Cannot write " + stem + "2-3.BMP:\nthe disk is full.\n\nSave All wrote picture 1 and its preset into " +
           folder.string() + " before it stopped.",
       {"1-3.BMP", "1-3.TPR"}},
      {"-3-3.TPR",
       "Cannot write " + stem + "3-3.TPR:\nthe disk is full.\n\nSave All wrote pictures 1 and 2, each with its "
       "preset, and picture 3 without its preset into " + folder.string() + " before it stopped.",
       {"1-3.BMP", "1-3.TPR", "2-3.BMP", "2-3.TPR", "3-3.BMP"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fullAt);
    fs::create_directory(folder);
    Messages().Clear();
    AtomicFileTestHooks::FillDiskAt(c.fullAt);
    ASSERT_TRUE(m_Doc->StartSaveAll(folder.string(), ".BMP"));
    for (int steps = 0; m_Doc->IsSavingAll() && steps < 10; ++steps) {
      m_App.MultiGen(m_Doc.get());
      Settle();
    }
    AtomicFileTestHooks::FillDiskAt("");
    EXPECT_FALSE(m_Doc->IsSavingAll());
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.box});
    // The files it names are marked as names, as in every other box.
    const std::vector<MessageRequest> boxes = Messages().Requests();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(std::find(boxes[0].names.begin(), boxes[0].names.end(), stem + (c.fullAt + 1)), boxes[0].names.end());
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().string().substr(stem.size()));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(m_Doc->GetSaveAllOutcome().failedFile, stem + (c.fullAt + 1));
    fs::remove_all(folder);
  }
}

}  // namespace
