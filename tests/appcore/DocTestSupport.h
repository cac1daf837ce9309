// What the document tests share: a view that records every call, a drawing
// the test holds in the middle, and a drawing that is done at once.
#pragma once

#include <atomic>
#include <cerrno>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <deque>

#include <gtest/gtest.h>

#include "app/core/DrawingThread.h"
#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/TriTesk.h"
#include "app/core/TriTeskView.h"
#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/AtomicFile.h"
#include "render/DADC.h"
#include "render/ImageCache.h"
#include "render/ImageFiles.h"

namespace doctest_support {

// Records what the document asks of its view; keeps the picture it is given.
class FakeView : public ITriTeskView {
 public:
  void SetViewWidth(unsigned width, unsigned height) override {
    calls.push_back("SetViewWidth " + std::to_string(width) + "x" + std::to_string(height));
  }
  void SetZoom(unsigned percent) override { calls.push_back("SetZoom " + std::to_string(percent)); }
  void DrawCurrentTriTesk(const char* caller) override { calls.push_back(std::string("DrawCurrent ") + caller); }
  void ShowDrawnBitmap(std::shared_ptr<CDADC> b, int seqIndex) override {
    calls.push_back("Show " + std::to_string(seqIndex));
    bitmap = std::move(b);
    shown = seqIndex;
  }
  bool RestoreFromThreadData(const VisIntThreadData& d) override {
    auto b = std::make_unique<CDADC>(static_cast<int>(d.GetWidth()), static_cast<int>(d.GetHeight()), RGB(0, 0, 0));
    if (!RestoreCachedImage(b.get(), d.m_csDocName.c_str(), d.m_iSeqIndex, d.m_iAALevel, b->GetWidth(),
                            b->GetHeight(), d.m_TileGeom.Get(), d.m_iXRepeats, d.m_iYRepeats, nullptr)) {
      calls.push_back("RestoreFailed " + std::to_string(d.m_iSeqIndex));
      return false;
    }
    calls.push_back("Restored " + std::to_string(d.m_iSeqIndex));
    bitmap = std::move(b);
    shown = d.m_iSeqIndex;
    return true;
  }
  bool GetCurrentImageSize(int& width, int& height) const override {
    if (bitmap == nullptr) return false;
    width = bitmap->GetWidth();
    height = bitmap->GetHeight();
    return true;
  }
  void CloseFrame() override { calls.push_back("CloseFrame"); }
  void AddThumbnail(const std::string&, const std::string&, const std::string&) override {
    calls.push_back("AddThumbnail");
  }
  void RemoveThumbnailAt(int index) override { calls.push_back("RemoveThumbnail " + std::to_string(index)); }
  void SetTitle(const std::string& t) override { title = t; }
  // Writes the picture shown, as the desktop view does.
  bool SaveImageAs(const std::string& path, CWriteOutcome* outcome = nullptr) override {
    calls.push_back("Save " + path);
    if (outcome != nullptr) *outcome = CWriteOutcome::Failed(EINVAL);
    return bitmap != nullptr && WriteImageFile(bitmap.get(), path, nullptr, outcome);
  }

  bool Called(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }

  std::vector<std::string> calls;
  std::shared_ptr<CDADC> bitmap;
  int shown = -1;
  std::string title;
};

// A drawing the test holds in the middle: it waits at the gate and ends
// early when the abort flag is set, as the drawing code does.
struct HeldDrawing {
  std::atomic<bool> gate{false};
  std::atomic<bool> started{false};

  CDrawingThread::DrawFunction Function() {
    return [this](const VisIntThreadData& d, std::unique_ptr<CDADC>& picture) {
      // A partial cache file, as an interrupted drawing might leave.
      std::string name;
      MakeCacheFileName(name, d.m_csDocName.c_str(), d.m_iSeqIndex, d.m_iAALevel, static_cast<int>(d.GetWidth()),
                        static_cast<int>(d.GetHeight()), d.m_TileGeom.Get(), d.m_iXRepeats, d.m_iYRepeats);
      WriteFileBytes(name, "partial");
      AddToCacheArray(name, d.m_csDocName.c_str());
      started = true;
      while (!gate.load()) {
        if (g_bAbort.load()) return false;
        std::this_thread::yield();
      }
      picture = std::make_unique<CDADC>(static_cast<int>(d.GetWidth()), static_cast<int>(d.GetHeight()),
                                        RGB(1, 2, 3));
      return true;
    };
  }
};

// A drawing that is done at once: a plain picture of the record's size.
inline bool QuickDraw(const VisIntThreadData& d, std::unique_ptr<CDADC>& picture) {
  picture = std::make_unique<CDADC>(static_cast<int>(d.GetWidth()), static_cast<int>(d.GetHeight()), RGB(9, 9, 9));
  return true;
}

// An application whose front end makes documents with recording views; the
// last one made is the active one unless a test says otherwise.
class TestApp : public CTolvaneApp {
 public:
  ~TestApp() override { docs.clear(); }
  CTriTeskDoc* NewDocViewPair() override {
    if (refuseNewDocs) return nullptr;
    views.emplace_back();
    docs.push_back(std::make_unique<CTriTeskDoc>(*this, &views.back()));
    active = docs.back().get();
    return active;
  }
  CTriTeskDoc* GetActiveTeskDoc() override { return active; }

  std::deque<FakeView> views;
  std::vector<std::unique_ptr<CTriTeskDoc>> docs;
  CTriTeskDoc* active = nullptr;
  bool refuseNewDocs = false;
};

// One document with a recording view and pictures drawn at once; small
// pictures, no anti-aliasing, past the first runs.
class DocFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAppTempDir(m_Temp.Path());
    ImageCacheTestHooks::Reset();
    m_App.SetPrefImageSize(32, 32);
    m_App.SetPrefAALevel(1);
    m_App.SetNumRuns(11);
    m_App.GetDrawingThread().SetDrawFunction(&QuickDraw);
    m_Doc = std::make_unique<CTriTeskDoc>(m_App, &m_View);
    m_Doc->SetDocNumber(m_App.TakeDocNumber());
    m_App.active = m_Doc.get();
  }
  void TearDown() override {
    m_App.active = nullptr;
    m_Doc.reset();
    m_App.docs.clear();
    m_App.GetDrawingThread().SetDrawFunction({});
    RandomTestHooks::SetNewSeedSource({});
    ImageCacheTestHooks::Reset();
    SetAppTempDir({});
    g_Logger.ResetForTest();
  }
  void WaitForHandOver() {
    CDrawingJob::State state;
    while ((state = m_App.GetDrawingThread().OnIdle()) == CDrawingJob::State::Running) std::this_thread::yield();
    ASSERT_EQ(state, CDrawingJob::State::HandedOver);
    // The cache file of the picture shown is written after the hand-over.
    WaitForCacheWrites();
  }
  // Waits only when a drawing was started.
  void Settle() {
    if (m_App.GetDrawingThread().IsThreadRunning()) WaitForHandOver();
  }
  // A picture of the three types with seeds s, s + 1, s + 2, drawn at once.
  void Add(int lay, int sch, int in, int seed, const CAspect& aspect = CAspect()) {
    auto l = CAsLayGen::MakeDefaultLayGen(lay);
    auto c = CAsSchGen::MakeDefaultColGen(sch);
    auto i = CAsIntGen::MakeDefaultInterpGen(in);
    ASSERT_TRUE(m_Doc->GenerateNewFromGenerators(l.get(), c.get(), i.get(), aspect, seed));
    WaitForHandOver();
  }
  const CTriTesk& Current() const {
    return *m_Doc->GetSequence().GetTeskAt(static_cast<unsigned>(m_Doc->GetCurrentIndex()));
  }
  const CTriTesk& At(unsigned i) const { return *m_Doc->GetSequence().GetTeskAt(i); }

  TempDir m_Temp;
  TestApp m_App;
  FakeView m_View;
  std::unique_ptr<CTriTeskDoc> m_Doc;
};

// The generator's own keys as a preset writes them (no seed).
template <class Gen>
std::string GenText(const Gen* gen) {
  return WrittenText([&](std::FILE* f) { gen->SaveToPreset(f); });
}

}  // namespace doctest_support
