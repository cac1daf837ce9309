// What the document tests share: a view that records every call, a drawing
// the test holds in the middle, and a drawing that is done at once.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core/DrawingThread.h"
#include "app/core/TriTeskView.h"
#include "common/TestSupport.h"
#include "foundation/AppServices.h"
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
  void ShowDrawnBitmap(std::unique_ptr<CDADC> b, int seqIndex) override {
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
  bool SaveImageAs(const std::string& path) override {
    calls.push_back("Save " + path);
    return bitmap != nullptr && WriteImageFile(bitmap.get(), path);
  }

  bool Called(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }

  std::vector<std::string> calls;
  std::unique_ptr<CDADC> bitmap;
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

}  // namespace doctest_support
