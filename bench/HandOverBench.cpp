// What a person waits for after asking for a new picture (F7): the time from
// the request to the picture painted in the document's window, against the
// time of the drawing itself. The desktop program runs as it does for a
// person (offscreen unless a display platform is chosen): its main window
// with its timers, a document window with its image view, the real drawing
// thread and the event loop, which hands the picture over and paints it.
// Every iteration asks the same document for one more picture of the same
// generators, so the view replaces a picture it holds, as it does after F7.
// "Cached" hands the picture over first and writes its cache file
// afterwards; "CachedOnTheDrawingThread" draws with the cache file written on
// the drawing thread before the hand-over, for comparison.
//
// Counters: draw_s, the drawing function's time; shown_s, from the request
// until the window's paint that showed the new picture has ended; shown_over_draw, their
// ratio within the same iteration; request_s, from the request to the
// drawing's start; after_draw_s, from the drawing's end until the picture is
// painted; written_s, from the request until the cache file is on disk.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "BenchPicture.h"

#include "app/core/DrawingThread.h"
#include "app/core/TriTeskDoc.h"
#include "app/ui/DesktopApp.h"
#include "app/ui/DocFrame.h"
#include "app/ui/ImageView.h"
#include "app/ui/MainFrame.h"
#include "foundation/Files.h"
#include "model/AsGenerator.h"
#include "model/DrawTriTesk.h"
#include "platform/Settings.h"
#include "render/DADC.h"
#include "render/ImageCache.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLayoutGridOfEllipses = 28;
constexpr int kLayoutDumbBells = 34;
constexpr int kInterpOstrevant = 34;
constexpr int kScheme = 1;
constexpr int kSeed = 4242;

// The one QApplication of the benchmarks, offscreen unless a platform is set.
QApplication& BenchApp() {
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zx_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Stops the clock once the window's paint that showed the picture has ended:
// the window's other changed widgets are painted in the same pass and the
// whole reaches the screen before the pass returns. An event of high
// priority posted during the paint is delivered right after it.
class ShownClock : public QObject {
 public:
  ShownClock(bool& painted, Clock::time_point& shownAt) : m_rPainted(painted), m_rShownAt(shownAt) {}
  void Painted() {
    if (!m_bPosted && !m_rPainted) {
      m_bPosted = true;
      QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
    }
  }
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    m_rShownAt = Clock::now();
    m_rPainted = true;
    m_bPosted = false;
    return true;
  }

 private:
  bool& m_rPainted;
  Clock::time_point& m_rShownAt;
  bool m_bPosted = false;
};

// Runs the event loop, waiting for events as the program's loop does, until
// the view has painted the picture; false when the time is up (a drawing
// that failed never paints).
bool RunUntilPainted(const bool& painted) {
  const auto limit = Clock::now() + std::chrono::minutes(2);
  while (!painted) {
    if (Clock::now() > limit) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

void HandOver(benchmark::State& state, bool onTheDrawingThread) {
  BenchApp();
  const std::filesystem::path& temp = BenchTempDir();
  SetSettingsFilePath((temp / "Zembrax9.ini").string());
  const ShellFolderLookup oldLookup = SetShellFolderLookup([](int, std::string& path) {
    path = (BenchTempDir() / "home").string();
    return true;
  });
  const int layout = static_cast<int>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  {
    CDesktopApp app;
    CTolvaneApp::StartOptions options;
    options.warnEmptyFolders = false;
    options.deleteTempFiles = false;
    std::string error;
    if (!app.InitInstance(options, &error)) {
      state.SkipWithError(("the program could not start: " + error).c_str());
      SetShellFolderLookup(oldLookup);
      return;
    }
    app.SetPrefImageSize(static_cast<unsigned>(size), static_cast<unsigned>(size));
    app.SetPrefAALevel(1);
    app.SetPrefTiling(TG_OFF);
    double drawSeconds = 0;
    Clock::time_point drawStart;
    Clock::time_point drawEnd;
    // The drawing as the program's thread does it, timed; the former
    // hand-over draws with the cache file written on this thread.
    app.GetDrawingThread().SetDrawFunction([&drawSeconds, &drawStart, &drawEnd, onTheDrawingThread](
                                               const VisIntThreadData& d, std::unique_ptr<CDADC>& picture) {
      drawStart = Clock::now();
      const bool drawn = DrawTriTeskIntoBitmap(
          d.m_pTriTesk, d.m_csDocName.c_str(), nullptr, static_cast<unsigned>(d.m_iImageSize), d.m_iSeqIndex,
          d.m_iAALevel, d.m_TileGeom, d.m_iXRepeats, d.m_iYRepeats, picture,
          onTheDrawingThread ? DrawKeep::CacheAndPicture : DrawKeep::PictureOnly);
      drawEnd = Clock::now();
      drawSeconds = std::chrono::duration<double>(drawEnd - drawStart).count();
      return drawn;
    });
    CMainFrame frame(app);
    app.SetMainFrame(&frame);
    frame.resize(800, 600);
    frame.show();
    CDocFrame* window = frame.NewDocWindow();
    CTriTeskDoc* doc = window != nullptr ? window->Doc() : nullptr;
    auto lay = CAsLayGen::MakeDefaultLayGen(layout);
    auto sch = CAsSchGen::MakeDefaultColGen(kScheme);
    auto in = CAsIntGen::MakeDefaultInterpGen(kInterpOstrevant);
    bool painted = false;
    int wanted = 0;
    Clock::time_point shownAt;
    ShownClock clock(painted, shownAt);
    if (doc != nullptr) {
      window->View()->SetPaintedHook([&clock, &wanted](int index) {
        if (index == wanted) clock.Painted();
      });
    }
    // The document's first picture: the view then holds one, as after F7.
    if (doc == nullptr ||
        !doc->NewTriTeskDoc(lay.get(), sch.get(), in.get(), CAspect(), static_cast<unsigned>(size), kSeed,
                            app.TakeDocNumber()) ||
        !RunUntilPainted(painted)) {
      state.SkipWithError("the first picture was not shown");
    } else {
      double draw = 0;
      double shown = 0;
      double written = 0;
      double ratio = 0;
      double request = 0;
      double afterDraw = 0;
      int seed = kSeed;
      for (auto _ : state) {
        // A person asks for the next picture once the window has done what
        // follows a picture's paint (its thumbnail) and the cache file is written.
        QCoreApplication::processEvents();
        WaitForCacheWrites();
        painted = false;
        wanted = static_cast<int>(doc->GetSequence().GetSize());
        const auto start = Clock::now();
        if (!doc->GenerateNewFromGenerators(lay.get(), sch.get(), in.get(), CAspect(), ++seed) ||
            !RunUntilPainted(painted)) {
          state.SkipWithError("the picture was not shown");
          break;
        }
        WaitForCacheWrites();
        const auto end = Clock::now();
        const double s = std::chrono::duration<double>(shownAt - start).count();
        state.SetIterationTime(s);
        draw += drawSeconds;
        shown += s;
        written += std::chrono::duration<double>(end - start).count();
        ratio += s / drawSeconds;
        request += std::chrono::duration<double>(drawStart - start).count();
        afterDraw += std::chrono::duration<double>(shownAt - drawEnd).count();
      }
      const double n = static_cast<double>(state.iterations());
      state.counters["draw_s"] = draw / n;
      state.counters["shown_s"] = shown / n;
      state.counters["written_s"] = written / n;
      state.counters["shown_over_draw"] = ratio / n;
      state.counters["request_s"] = request / n;
      state.counters["after_draw_s"] = afterDraw / n;
    }
    WaitForCacheWrites();
    frame.StopTimers();
    frame.close();
    app.SetMainFrame(nullptr);
  }
  SetShellFolderLookup(oldLookup);
  SetSettingsFilePath("");
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int layout : {kLayoutDumbBells, kLayoutGridOfEllipses})
    for (int size : {4000, 10000}) b->Args({layout, size});
  b->ArgNames({"layout", "px"})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

void BM_HandOver_Cached(benchmark::State& state) { HandOver(state, false); }
void BM_HandOver_CachedOnTheDrawingThread(benchmark::State& state) { HandOver(state, true); }

BENCHMARK(BM_HandOver_Cached)->Apply(Sizes);
BENCHMARK(BM_HandOver_CachedOnTheDrawingThread)->Apply(Sizes);

}  // namespace
