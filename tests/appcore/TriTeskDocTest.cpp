/*
 * Drives a document together with the drawing thread, the image cache and a view that records the
 * calls it gets. A request for a picture starts a drawing and returns; the test then polls OnIdle,
 * which hands the result over on the test's own thread, and the cache file is written after that.
 * After each step the tests compare the sequence, the recorded calls and the number of cache
 * files. Where timing matters, a drawing or the cache writer is held back until the test lets it
 * go.
 */
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "app/core/TriTeskView.h"
#include "appcore/DocTestSupport.h"
#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "foundation/AppServices.h"
#include "model/AsGenerator.h"
#include "model/TriTesk.h"
#include "render/DADC.h"
#include "render/ImageCache.h"

namespace fs = std::filesystem;

namespace {
using namespace doctest_support;

// The application object is not started with InitInstance here, so there is no data folder and the
// cache files lie directly in m_Temp.
class Document : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAppTempDir(m_Temp.Path());
    ImageCacheTestHooks::Reset();
    // Size 40 and level 1 are the settings that the navigation test comes back to when it expects
    // its first cache file to serve again.
    m_App.SetPrefImageSize(40, 40);
    m_App.SetPrefAALevel(1);
    m_Doc = std::make_unique<CTriTeskDoc>(m_App, &m_View);
    m_Lay = CAsLayGen::MakeDefaultLayGen(15);
    m_Sch = CAsSchGen::MakeDefaultColGen(1);
    m_Int = CAsIntGen::MakeDefaultInterpGen(1);
    ASSERT_NE(m_Lay, nullptr);
    ASSERT_NE(m_Sch, nullptr);
    ASSERT_NE(m_Int, nullptr);
  }
  // The document goes first, as closing it stops its drawing and deletes its cache files while the
  // cache folder is still set. The draw function is dropped next, since it may refer to an object
  // that ended with the test body.
  void TearDown() override {
    m_Doc.reset();
    m_App.GetDrawingThread().SetDrawFunction({});
    ImageCacheTestHooks::Reset();
    SetAppTempDir({});
    g_Logger.ResetForTest();
  }

  // Polls as the front ends do until the drawing has been handed over.
  void WaitForHandOver() {
    // An abandoned or failed drawing also ends in HandedOver. The result says that the drawing is
    // over, not that there is a picture.
    CDrawingJob::State state;
    while ((state = m_App.GetDrawingThread().OnIdle()) == CDrawingJob::State::Running) std::this_thread::yield();
    // A failed ASSERT leaves only this helper: the wait for the cache is then skipped and the
    // calling test goes on.
    ASSERT_EQ(state, CDrawingJob::State::HandedOver);
    // The cache file of the picture shown is written after the hand-over.
    WaitForCacheWrites();
  }
  // An empty document number means that no picture was requested yet, so the first call opens the
  // sequence under a new number and later calls add to it. True means that the drawing has
  // started, not that it is finished.
  bool NewPicture(int seed) {
    if (m_Doc->GetDocNum().empty()) {
      return m_Doc->NewTriTeskDoc(m_Lay.get(), m_Sch.get(), m_Int.get(), CAspect(), 40, seed, m_App.TakeDocNumber());
    }
    return m_Doc->GenerateNewFromGenerators(m_Lay.get(), m_Sch.get(), m_Int.get(), CAspect(), seed);
  }
  // Counts the files of all documents, partly written ones included; the stop test relies on the
  // latter.
  int CacheFileCount() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(m_Temp.Path()))
      if (e.path().extension() == ".TMP") ++n;
    return n;
  }

  TempDir m_Temp;
  CTolvaneApp m_App;
  FakeView m_View;
  // Is given m_App and the address of m_View, so it stands after both and would be destroyed
  // before them.
  std::unique_ptr<CTriTeskDoc> m_Doc;
  std::unique_ptr<CAsLayGen> m_Lay;
  std::unique_ptr<CAsSchGen> m_Sch;
  std::unique_ptr<CAsIntGen> m_Int;
};

TEST_F(Document, NewPictureIsDrawnOnTheThreadAndJoinsTheSequence) {
  ASSERT_TRUE(NewPicture(1000));
  EXPECT_TRUE(m_App.GetDrawingThread().IsThreadRunning());
  EXPECT_TRUE(IsDrawingThreadRunning());
  // The refused close leaves one message, which is the one counted further down.
  EXPECT_FALSE(m_Doc->CanCloseFrame());
  EXPECT_TRUE(Messages().Contains("Still creating image."));
  EXPECT_TRUE(m_Doc->IsSequenceEmpty()) << "a picture joins only when drawn";
  WaitForHandOver();

  ASSERT_EQ(m_Doc->GetSequenceSize(), 1u);
  EXPECT_EQ(m_Doc->GetDocNum(), "TT-0000");
  EXPECT_EQ(m_Doc->GetGenType(), GEN_NONE);
  EXPECT_TRUE(m_Doc->IsModified());
  EXPECT_FALSE(g_bAbort.load());
  const CTriTesk* picture = m_Doc->GetSequence().GetTeskAt(0);
  // One seed serves all three parts, each taking the next number: 1000, 1001 and 1002.
  EXPECT_EQ(picture->GetLayRandSeed(), 1000);
  EXPECT_EQ(picture->GetSchRandSeed(), 1001);
  EXPECT_EQ(picture->GetIntRandSeed(), 1002);
  EXPECT_EQ(m_View.calls.front(), "SetViewWidth 40x40");
  EXPECT_TRUE(m_View.Called("Show 0"));
  EXPECT_TRUE(m_View.Called("AddThumbnail"));
  ASSERT_NE(m_View.bitmap, nullptr);
  EXPECT_EQ(m_View.bitmap->GetWidth(), 40);
  EXPECT_EQ(CacheFileCount(), 1);
  EXPECT_TRUE(Messages().Texts().size() == 1) << "only the refused close";

  // The same generators and seed draw the same picture again.
  auto first = CDADC::CDADCCopy(*m_View.bitmap);
  // The pixels were copied above because this picture takes the place of the first in the view.
  ASSERT_TRUE(NewPicture(1000));
  WaitForHandOver();
  EXPECT_EQ(m_View.bitmap->CopyDibBits(), first->CopyDibBits());

  // Seed 0 draws a new seed.
  RandomTestHooks::SetNewSeedSource([] { return 77; });
  ASSERT_TRUE(NewPicture(0));
  // The seed is settled within the request, so the source can be taken away while the drawing
  // still runs.
  RandomTestHooks::SetNewSeedSource({});
  WaitForHandOver();
  EXPECT_EQ(m_Doc->GetSequence().GetTeskAt(2)->GetLayRandSeed(), 77);
  EXPECT_EQ(m_Doc->GetCurrentIndex(), 2);

  // Closing the document deletes its cache files and counts it closed.
  m_App.IncOpenDocs();
  // The count was raised by one just before, and closing takes it back to 0.
  m_Doc.reset();
  EXPECT_EQ(CacheFileCount(), 0);
  EXPECT_EQ(m_App.GetOpenDocs(), 0);
}

TEST_F(Document, StopAbandonsTheDrawing) {
  // The held drawing sets started and then waits until gate is set or it is stopped, so the stop
  // comes at a known moment.
  HeldDrawing held;
  m_App.GetDrawingThread().SetDrawFunction(held.Function());

  // The first picture abandoned: the document closes.
  ASSERT_TRUE(NewPicture(5));
  while (!held.started) std::this_thread::yield();
  EXPECT_EQ(m_App.GetDrawingThread().OnIdle(), CDrawingJob::State::Running);
  EXPECT_TRUE(m_App.GetDrawingThread().OnStop());
  // OnStop only asks the drawing to end. The clean-up belongs to the hand-over, which still has to
  // be polled for.
  WaitForHandOver();
  EXPECT_TRUE(m_View.Called("CloseFrame"));
  EXPECT_TRUE(m_Doc->IsSequenceEmpty());
  EXPECT_EQ(CacheFileCount(), 0) << "the partial cache file is removed";
  EXPECT_FALSE(g_bAbort.load());

  // In a document with pictures, an abandoned picture leaves the sequence
  // as it was and removes its partial cache file.
  m_View.calls.clear();
  // The recorded calls were cleared first, since the CloseFrame of the first part would fail the
  // check for none at the end.
  m_Doc = std::make_unique<CTriTeskDoc>(m_App, &m_View);
  // With the gate open this drawing runs through, which gives the document one finished picture
  // before the next is abandoned.
  held.gate = true;
  ASSERT_TRUE(NewPicture(5));
  WaitForHandOver();
  ASSERT_EQ(m_Doc->GetSequenceSize(), 1u);
  // Both flags go back before the next request. If started were still true, the loop below would
  // end before the new drawing had begun.
  held.gate = false;
  held.started = false;
  m_Doc->GetBatcher().SetImagesToDo(4);
  ASSERT_TRUE(NewPicture(6));
  while (!held.started) std::this_thread::yield();
  // One file of the finished picture and one partial file of the held drawing.
  EXPECT_EQ(CacheFileCount(), 2);
  m_App.GetDrawingThread().OnStop();
  WaitForHandOver();
  EXPECT_EQ(m_Doc->GetSequenceSize(), 1u);
  EXPECT_EQ(m_Doc->GetCurrentIndex(), 0);
  EXPECT_FALSE(m_View.Called("CloseFrame"));
  EXPECT_EQ(CacheFileCount(), 1);
  EXPECT_EQ(m_Doc->GetBatcher().GetImagesToDo(), 0) << "the batch ends";

  // Stop without a drawing clears a stale abort flag.
  g_bAbort = true;
  // There is nothing to stop, hence false, but the flag is cleared all the same so that it does
  // not outlast the request.
  EXPECT_FALSE(m_App.GetDrawingThread().OnStop());
  EXPECT_FALSE(g_bAbort.load());
}

TEST_F(Document, ADrawingErrorDeletesTheNewPicture) {
  // Plays a drawing that fails when its cache file is already there. The file gets the name the
  // cache would give it and is entered in the cache's list, so that the clean-up meets it as the
  // picture's own.
  m_App.GetDrawingThread().SetDrawFunction([](const VisIntThreadData& d, std::unique_ptr<CDADC>&) {
    std::string name;
    MakeCacheFileName(name, d.m_csDocName.c_str(), d.m_iSeqIndex, d.m_iAALevel, static_cast<int>(d.GetWidth()),
                      static_cast<int>(d.GetHeight()), d.m_TileGeom.Get(), d.m_iXRepeats, d.m_iYRepeats);
    WriteFileBytes(name, "broken");
    AddToCacheArray(name, d.m_csDocName.c_str());
    // Logging at level 1 leaves an error pending, and its text comes back in the message box at
    // the hand-over.
    g_Logger.Log(1, "DTTIBF: the bitmap could not be made");
    g_bAbort = true;
    return false;
  });
  ASSERT_TRUE(NewPicture(5));
  WaitForHandOver();
  EXPECT_TRUE(Messages().Contains("There was an error:\nDTTIBF: the bitmap could not be made"));
  EXPECT_TRUE(m_Doc->IsSequenceEmpty());
  EXPECT_TRUE(m_View.Called("CloseFrame")) << "a document whose first picture failed closes";
  EXPECT_EQ(CacheFileCount(), 0);
  // The error is reported once: neither it nor the abort flag may be carried over to the next
  // picture.
  EXPECT_FALSE(g_Logger.IsErrorPending());
  EXPECT_FALSE(g_bAbort.load());
}

TEST_F(Document, RefusedRequests) {
  // A refused first request closes the document.
  ASSERT_FALSE(m_Doc->NewTriTeskDoc(nullptr, 0));
  // A null pointer is printed as 0x0 or (nil) depending on the C library, so either form will do.
  EXPECT_TRUE(Messages().Contains("NewTriTeskDoc (0x0), bad pointer") ||
              Messages().Contains("NewTriTeskDoc ((nil)), bad pointer"));
  EXPECT_TRUE(m_View.Called("CloseFrame"));

  // A full sequence refuses and ends the batch.
  m_Doc = std::make_unique<CTriTeskDoc>(m_App, &m_View);
  m_App.GetDrawingThread().SetDrawFunction(&QuickDraw);
  while (m_Doc->GetSequenceSize() < CSequence::kMaxImages) {
    // The size grows only at the hand-over, so each pass has to wait. One is added because the
    // size begins at 0, and seed 0 would ask for a new seed.
    ASSERT_TRUE(NewPicture(static_cast<int>(m_Doc->GetSequenceSize()) + 1));
    WaitForHandOver();
  }
  m_Doc->GetBatcher().SetImagesToDo(3);
  Messages().Clear();
  CTeskLay lay(m_Lay.get(), 1);
  CTeskColScheme sch(m_Sch.get(), 2);
  CTeskInterp in(m_Int.get(), 3);
  EXPECT_FALSE(m_Doc->GenerateNew(&lay, &sch, &in, CAspect()));
  EXPECT_TRUE(Messages().Contains("GN-sx erroneously called, sequence is full"));
  EXPECT_EQ(m_Doc->GetBatcher().GetImagesToDo(), 0);
  EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning());

  // A picture with a missing part, and a vector file that is not PostScript.
  CTriTesk empty;
  EXPECT_FALSE(m_Doc->RunImageGenerationThread(&empty, 0, GEN_REDRAW, nullptr));
  EXPECT_TRUE(Messages().Contains("Generate:Tritesk has problematical components..."));
  // The picture is complete this time, so only the extension can be the reason for the refusal.
  // Null in this place, as in the call before, means no vector file.
  EXPECT_FALSE(m_Doc->RunImageGenerationThread(m_Doc->GetSequence().GetTeskAt(0), 0, GEN_REDRAW, "out.pdf"));
  EXPECT_TRUE(Messages().Contains("Vector file name present but with wrong extension:\n<out.pdf>"));
}

// Each refused call supplies what the one before lacked, so the messages also show the order of
// the checks: the view, the data, then the picture in the data.
TEST_F(Document, TheThreadRefusesBadStarts) {
  CDrawingThread& thread = m_App.GetDrawingThread();
  HeldDrawing held;
  thread.SetDrawFunction(held.Function());
  CTriTesk picture = CTriTesk::CTriTeskFromGenerators(m_Lay.get(), 1, m_Sch.get(), 2, m_Int.get(), 3, CAspect());
  VisIntThreadData data;
  EXPECT_FALSE(thread.StartDrawingThread(nullptr, &data, m_Doc.get()));
  EXPECT_TRUE(Messages().Contains("BBT:Bad pView==NULL"));
  EXPECT_FALSE(thread.StartDrawingThread(&m_View, nullptr, m_Doc.get()));
  EXPECT_TRUE(Messages().Contains("BBT:Bad pIntData==NULL"));
  EXPECT_FALSE(thread.StartDrawingThread(&m_View, &data, m_Doc.get()));
  EXPECT_TRUE(Messages().Contains("BBT:Bad pIntData->m_pTriTesk==NULL"));
  data.m_pTriTesk = &picture;
  data.m_csDocName = "TT-0009";
  // A null document is accepted, as a drawing can run without one. The same call repeated then
  // fails only because this drawing is running.
  ASSERT_TRUE(thread.StartDrawingThread(&m_View, &data, nullptr));
  EXPECT_FALSE(thread.StartDrawingThread(&m_View, &data, nullptr));
  EXPECT_TRUE(Messages().Contains("BBT:A thread is already running"));
  // The document checks for a running drawing as well and refuses with a message of its own.
  EXPECT_FALSE(m_Doc->GenerateNewFromGenerators(m_Lay.get(), m_Sch.get(), m_Int.get(), CAspect(), 4));
  EXPECT_TRUE(Messages().Contains("GN-asx erroneously called, thread running"));
  // Lets the drawing finish, so that none is still using picture or held when the test ends.
  held.gate = true;
  WaitForHandOver();
}

// The name of a cache file is built from the document, the index, the anti-aliasing level, the
// size and the tiling. A change to one of them finds no file and leads to a new drawing, and
// changing it back finds the earlier file again.
TEST_F(Document, NavigationRestoresFromTheCacheAndRedrawsAfterAChange) {
  ASSERT_TRUE(NewPicture(11));
  WaitForHandOver();
  ASSERT_TRUE(NewPicture(12));
  WaitForHandOver();
  ASSERT_EQ(m_Doc->GetCurrentIndex(), 1);
  const std::vector<BYTE> firstPixels = [&] {
    m_Doc->RestoreOrRegen(0);
    return m_View.bitmap->CopyDibBits();
  }();
  EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning()) << "restored without a thread";
  EXPECT_TRUE(m_View.Called("Restored 0"));
  EXPECT_EQ(m_Doc->GetCurrentIndex(), 0);

  // A changed anti-aliasing level has no cache file yet: the picture is drawn again.
  m_View.calls.clear();
  m_Doc->SetAALevel(2);
  m_Doc->RestoreOrRegen(0);
  EXPECT_TRUE(m_View.Called("RestoreFailed 0"));
  ASSERT_TRUE(m_App.GetDrawingThread().IsThreadRunning());
  EXPECT_EQ(m_Doc->GetGenType(), GEN_REDRAW);
  WaitForHandOver();
  EXPECT_TRUE(m_View.Called("Show 0"));
  EXPECT_EQ(m_Doc->GetSequenceSize(), 2u) << "a redraw adds nothing";
  // Level 2 smooths differently from level 1, so unequal pixels show that the old file was not
  // simply loaded.
  EXPECT_NE(m_View.bitmap->CopyDibBits(), firstPixels);

  // A changed size redraws too, and the view takes the new size at zoom 100.
  m_View.calls.clear();
  m_Doc->SetImageSize(60);
  m_Doc->RestoreOrRegen(0);
  WaitForHandOver();
  EXPECT_TRUE(m_View.Called("SetViewWidth 60x60"));
  EXPECT_TRUE(m_View.Called("SetZoom 100"));
  EXPECT_EQ(m_View.bitmap->GetWidth(), 60);

  // Back at the first settings, the first cache file serves again.
  m_View.calls.clear();
  m_Doc->SetAALevel(1);
  m_Doc->SetImageSize(40);
  m_Doc->RestoreOrRegen(0);
  // The drawings at the other settings were cached under other names, so the first file is still
  // there and no thread is needed.
  EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning());
  EXPECT_EQ(m_View.bitmap->CopyDibBits(), firstPixels);
  EXPECT_TRUE(m_View.Called("SetZoom 100"));
}

TEST_F(Document, ThePictureIsShownBeforeItsCacheFileIsWrittenAndStopDropsTheWrite) {
  // Written after the hand-over: the writer held, the picture is already shown.
  std::atomic<bool> release{false};
  // Keeps the writer waiting until release is true. The loop below polls by itself, because
  // WaitForHandOver would also wait for a write that cannot finish.
  ImageCacheTestHooks::HoldWriter(release);
  ASSERT_TRUE(NewPicture(11));
  while (m_App.GetDrawingThread().OnIdle() == CDrawingJob::State::Running) std::this_thread::yield();
  EXPECT_TRUE(m_View.Called("Show 0"));
  EXPECT_EQ(CacheFileCount(), 0);
  release = true;
  WaitForCacheWrites();
  EXPECT_EQ(CacheFileCount(), 1);
  // Draws the second picture with the writer held again and keeps its pixels, to compare them with
  // the later redraw.
  const std::vector<BYTE> secondPixels = [&] {
    release = false;
    ImageCacheTestHooks::HoldWriter(release);
    EXPECT_TRUE(NewPicture(12));
    while (m_App.GetDrawingThread().OnIdle() == CDrawingJob::State::Running) std::this_thread::yield();
    return m_View.bitmap->CopyDibBits();
  }();

  // Stop, with no drawing running, ends the write of the second picture.
  EXPECT_FALSE(m_App.GetDrawingThread().OnStop());
  // release is still false here, so this wait can end only because the stop gave up the write.
  WaitForCacheWrites();
  EXPECT_EQ(CacheFileCount(), 1);

  // Revisited, it is drawn again, as any picture whose file is missing.
  m_Doc->RestoreOrRegen(0);
  EXPECT_TRUE(m_View.Called("Restored 0"));
  m_Doc->RestoreOrRegen(1);
  EXPECT_TRUE(m_View.Called("RestoreFailed 1"));
  WaitForHandOver();
  EXPECT_EQ(m_View.bitmap->CopyDibBits(), secondPixels);
  EXPECT_EQ(CacheFileCount(), 2);

  // Closing the document ends its waiting writes: none lands after its files are gone.
  release = false;
  ImageCacheTestHooks::HoldWriter(release);
  ASSERT_TRUE(NewPicture(13));
  while (m_App.GetDrawingThread().OnIdle() == CDrawingJob::State::Running) std::this_thread::yield();
  // Closed while the write is still waiting. Only then is the writer released, and the count of 0
  // shows that it wrote nothing after the files were deleted.
  m_Doc.reset();
  release = true;
  WaitForCacheWrites();
  EXPECT_EQ(CacheFileCount(), 0);
}

TEST_F(Document, DeleteAsksAndShowsTheNewCurrentPicture) {
  for (int seed : {21, 22, 23}) {
    ASSERT_TRUE(NewPicture(seed));
    WaitForHandOver();
  }
  // Scripts an answer for the first question only. The second call finds the script used up, and
  // its question counts as agreed to.
  Messages().ScriptAnswers({IDNO});
  EXPECT_FALSE(m_Doc->OnDeleteimage());
  EXPECT_EQ(m_Doc->GetSequenceSize(), 3u);

  m_View.calls.clear();
  EXPECT_TRUE(m_Doc->OnDeleteimage());
  EXPECT_TRUE(Messages().Contains("Do you really want to delete this image?\nThis action cannot be undone."));
  EXPECT_EQ(m_Doc->GetSequenceSize(), 2u);
  // The picture at index 2 was the last and the current one, so the one before it becomes current.
  EXPECT_EQ(m_Doc->GetCurrentIndex(), 1);
  EXPECT_TRUE(m_View.Called("RemoveThumbnail 2"));
  EXPECT_TRUE(m_View.Called("Restored 1"));
  EXPECT_EQ(m_Doc->GetSequence().GetTeskAt(1)->GetLayRandSeed(), 22);
  EXPECT_EQ(CacheFileCount(), 2);

  // The first picture deleted: the later one moves down, with its cache file.
  m_Doc->RestoreOrRegen(0);
  // With index 0 gone, the picture with seed 22 moves from 1 to 0. The index is part of the cache
  // file's name, so the file has to move too; otherwise the picture would be drawn again instead
  // of restored.
  EXPECT_TRUE(m_Doc->OnDeleteimage());
  EXPECT_EQ(m_Doc->GetSequenceSize(), 1u);
  EXPECT_EQ(m_Doc->GetSequence().GetTeskAt(0)->GetLayRandSeed(), 22);
  EXPECT_TRUE(m_View.Called("Restored 0"));
  EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning());
  EXPECT_FALSE(m_Doc->OnDeleteimage()) << "the last picture is not deleted";
}

// Switching tiling off does not forget the repeats: the drawing gets 1 by 1 meanwhile, and 3 by 2
// returns with the tiling.
TEST_F(Document, TilingOffDrawsWithOneRepeat) {
  m_App.GetDrawingThread().SetDrawFunction(&QuickDraw);
  m_Doc->SetRepeats(3, 2);
  m_Doc->SetTileGeom(TG_OFF);
  ASSERT_TRUE(NewPicture(3));
  EXPECT_EQ(m_Doc->GetThreadData().m_iXRepeats, 1);
  EXPECT_EQ(m_Doc->GetThreadData().m_iYRepeats, 1);
  WaitForHandOver();
  m_Doc->SetTileGeom(TG_NORMAL);
  // No file exists yet for this tiling, so a drawing starts and there is a hand-over to wait for.
  m_Doc->RestoreOrRegen(0);
  EXPECT_EQ(m_Doc->GetThreadData().m_iXRepeats, 3);
  EXPECT_EQ(m_Doc->GetThreadData().m_iYRepeats, 2);
  WaitForHandOver();
}

TEST_F(Document, APictureThatCouldNotBeCachedIsShownFromTheDrawing) {
  // This folder does not exist, so the drawing works and only the write of its cache file fails.
  SetAppTempDir(m_Temp / "missing");
  ASSERT_TRUE(NewPicture(31));
  WaitForHandOver();
  ASSERT_EQ(m_Doc->GetSequenceSize(), 1u);
  ASSERT_NE(m_View.bitmap, nullptr);
  EXPECT_TRUE(m_View.Called("Show 0"));
  EXPECT_TRUE(Messages().Contains("CacheImage Could not save image.")) << "the cache says so itself";
  EXPECT_FALSE(Messages().Contains("There was an error")) << "the picture is not an error";
  // The picture is the one a cached drawing gives.
  auto uncached = CDADC::CDADCCopy(*m_View.bitmap);
  SetAppTempDir(m_Temp.Path());
  // Seed 31 once more, now with a folder that exists, so the two pictures differ only in whether
  // they could be cached.
  ASSERT_TRUE(NewPicture(31));
  WaitForHandOver();
  EXPECT_EQ(m_View.bitmap->CopyDibBits(), uncached->CopyDibBits());
}

TEST_F(Document, ClosingADocumentStopsItsDrawing) {
  HeldDrawing held;
  m_App.GetDrawingThread().SetDrawFunction(held.Function());
  ASSERT_TRUE(NewPicture(8));
  while (!held.started) std::this_thread::yield();
  // The gate stays shut and nothing polls, so closing has to end the drawing by itself. Idle and
  // not HandedOver afterwards shows that no result is left waiting for the destroyed document.
  m_Doc.reset();
  EXPECT_FALSE(m_App.GetDrawingThread().IsThreadRunning());
  EXPECT_EQ(m_App.GetDrawingThread().OnIdle(), CDrawingJob::State::Idle);
  EXPECT_EQ(CacheFileCount(), 0);
}

TEST_F(Document, NewSequenceCountsTheDocument) {
  m_App.GetDrawingThread().SetDrawFunction(&QuickDraw);
  // A plug-in starts without a sequence: the first one opens, a second is
  // refused with the plug-in message.
  m_App.ParsePluginCommandLine("/KL /tmp/out.tga");
  EXPECT_TRUE(m_App.CreateNewTriTeskSequence(*m_Doc));
  EXPECT_EQ(m_App.GetDocCounter(), 1);
  EXPECT_EQ(m_App.GetOpenDocs(), 1);
  EXPECT_EQ(m_Doc->GetDocNum(), "TT-0000");
  // The new sequence may have a drawing under way, which must be over before the next request, or
  // that could be refused for another reason.
  if (m_App.GetDrawingThread().IsThreadRunning()) WaitForHandOver();
  EXPECT_TRUE(Messages().Texts().empty());
  CTriTeskDoc second(m_App, nullptr);
  // The refusal takes no document number and opens nothing, so both counters below stay at 1.
  EXPECT_FALSE(m_App.CreateNewTriTeskSequence(second));
  EXPECT_TRUE(Messages().Contains("You can only work on one image in plugin mode"));
  EXPECT_EQ(m_App.GetDocCounter(), 1);
  EXPECT_EQ(m_App.GetOpenDocs(), 1);
  m_App.ParsePluginCommandLine("");
  m_Doc.reset();
  EXPECT_EQ(m_App.GetOpenDocs(), 0);
}

}  // namespace
