// The desktop program in a test: its application object started on folders
// of the test's own, the main window with its timers stopped (the test polls
// the drawing itself), and pictures drawn at once or held in the middle.
#pragma once

#include <QDialog>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/ui/Commands.h"
#include "app/ui/DesktopApp.h"
#include "app/ui/DocFrame.h"
#include "app/ui/ImageView.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ModalRunner.h"
#include "appcore/DocTestSupport.h"
#include "dialogs/frame/DialogRunner.h"
#include "common/TestSupport.h"
#include "foundation/Files.h"
#include "foundation/Random.h"
#include "platform/Settings.h"
#include "render/ImageCache.h"
#include "vector/ShapeFolder.h"
#include "ui/UiTestApp.h"

// The dialog's child of that type and object name; a test fails without it.
template <class T>
T* Child(QWidget& dialog, const char* name) {
  T* widget = dialog.findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

namespace ui_test {

// A picture drawn at once and kept in the picture cache, as the real
// drawing keeps it, so that stepping back shows it from the cache.
inline bool QuickCachedDraw(const VisIntThreadData& d, std::unique_ptr<CDADC>& picture) {
  const int w = static_cast<int>(d.GetWidth());
  const int h = static_cast<int>(d.GetHeight());
  picture = std::make_unique<CDADC>(w, h, RGB(20 + 40 * (d.m_iSeqIndex % 5), 90, 160));
  std::string name;
  MakeCacheFileName(name, d.m_csDocName.c_str(), d.m_iSeqIndex, d.m_iAALevel, w, h, d.m_TileGeom.Get(),
                    d.m_iXRepeats, d.m_iYRepeats);
  if (!picture->WriteBmpFile(name)) return false;
  AddToCacheArray(name, d.m_csDocName.c_str());
  return true;
}

// The loader of the Shapes folder for a test that starts the program with
// its catalogue: the catalogue reads a folder once in a process and knows
// each of its files by its inode from then on, as the program does with its
// folder in place as long as it runs. It reads a copy of the test's folder
// that is kept until the process ends: a test's own folder goes with the
// test, and a file a later test makes could take the inode of one of its
// shape files and be refused as a shape file the pictures read.
inline int LoadShapesForTheProcess(const std::filesystem::path& shapesDir) {
  static const TempDir kept;
  const std::filesystem::path folder = kept / "Shapes";
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec))
    std::filesystem::copy(shapesDir, folder, std::filesystem::copy_options::recursive, ec);
  return LoadShapesFolderIntoCatalog(folder);
}

inline std::string& XdgFolder() {
  static std::string folder;
  return folder;
}

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    XdgFolder() = (m_Dir / "xdg").string();
    SetSettingsFilePath((m_Dir / "Zembrax9.ini").string());
    m_OldLookup = SetShellFolderLookup([](int csidl, std::string& path) {
      path = csidl == CSIDL_PERSONAL ? XdgFolder() + "/Documents" : XdgFolder();
      return true;
    });
    ImageCacheTestHooks::Reset();
    ImageCacheTestHooks::SetUserName("uitester");
    // Seeds the program would take from the clock come from a counter, so
    // every run of a test draws the same pictures.
    RandomTestHooks::SetNewSeedSource([next = 1000]() mutable { return next++; });
    Start();
  }
  void TearDown() override {
    Stop();
    g_Logger.ResetForTest();
    SetSettingsFilePath("");
    SetShellFolderLookup(m_OldLookup);
    ImageCacheTestHooks::Reset();
    ImageCacheTestHooks::SetUserName("");
    SetAppTempDir({});
    SetSchemesDir({});
    RandomTestHooks::SetNewSeedSource({});
  }
  // The application and its window, as the program starts them.
  void Start() {
    m_App = std::make_unique<CDesktopApp>();
    CTolvaneApp::StartOptions options;
    options.shippedDataDir = m_bShippedData ? std::filesystem::path(ZX_TEST_SOURCE_DATA_DIR) : m_Dir / "no-shipped-data";
    options.warnEmptyFolders = false;
    ASSERT_TRUE(m_App->InitInstance(options));
    m_App->SetPrefImageSize(40, 40);
    m_App->SetPrefAALevel(1);
    m_App->SetPrefTiling(TG_OFF);
    m_App->GetDrawingThread().SetDrawFunction(&QuickCachedDraw);
    m_Frame = std::make_unique<CMainFrame>(*m_App);
    m_App->SetMainFrame(m_Frame.get());
    m_Frame->StopTimers();
    SetModalHook([this](QDialog& dialog) {
      m_DialogsRun.push_back(dialog.objectName().toStdString());
      return m_iDialogAnswer;
    });
    m_Frame->resize(800, 600);
    m_Frame->show();
    m_Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_Frame.get()));
  }
  void Stop() {
    if (m_Frame == nullptr) return;
    if (m_Held != nullptr) Release();
    m_App->GetDrawingThread().SetDrawFunction(&QuickCachedDraw);
    m_App->SetMainFrame(nullptr);
    m_Frame.reset();
    SetModalHook({});
    // The end of a session leaves a runner of its own.
    SetDialogRunner(nullptr);
    m_App.reset();
  }
  // Polls until the drawing is handed over, then lets the window's queued
  // work (titles, closes) run.
  void WaitForHandOver() {
    CDrawingJob::State state;
    while ((state = m_Frame->PollDrawing()) == CDrawingJob::State::Running) std::this_thread::yield();
    ASSERT_EQ(state, CDrawingJob::State::HandedOver);
    Settle();
  }
  void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    m_Frame->UpdateCommandStates();
  }
  // The next drawings wait in the middle until Release.
  void Hold() {
    m_Held = std::make_unique<doctest_support::HeldDrawing>();
    m_App->GetDrawingThread().SetDrawFunction(m_Held->Function());
  }
  void WaitUntilHeld() {
    while (!m_Held->started.load()) {
      ASSERT_TRUE(m_App->GetDrawingThread().IsThreadRunning()) << "no drawing was started: " << ::testing::PrintToString(Messages().Texts());
      std::this_thread::yield();
    }
  }
  void Release() {
    m_Held->gate = true;
    // The next drawings are quick ones before the held one is handed over:
    // the window may start one while it settles after the hand-over, and it
    // must not use the held drawing's function once that is gone.
    m_App->GetDrawingThread().SetDrawFunction(&QuickCachedDraw);
    if (m_App->GetDrawingThread().IsThreadRunning()) WaitForHandOver();
    m_Held.reset();
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The window's keys act only while it is the active window.
    if (!m_Frame->isActiveWindow()) {
      m_Frame->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(m_Frame.get()));
    }
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : m_Frame.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }
  // A new sequence whose first picture is drawn.
  CTriTeskDoc* NewSequence() {
    EXPECT_TRUE(m_Frame->Trigger(cmd::kNewSequence));
    EXPECT_TRUE(m_App->GetDrawingThread().IsThreadRunning()) << ::testing::PrintToString(Messages().Texts());
    if (m_App->GetDrawingThread().IsThreadRunning() && m_Held == nullptr) WaitForHandOver();
    return m_Frame->GetActiveTeskDoc();
  }
  CTriTeskDoc* Doc() const { return m_Frame->GetActiveTeskDoc(); }
  CImageView* View() const { return m_Frame->GetActiveView(); }
  std::string Title() const {
    CDocFrame* frame = m_Frame->ActiveDocFrame();
    return frame != nullptr ? frame->windowTitle().toStdString() : std::string();
  }

  TempDir m_Dir;
  ShellFolderLookup m_OldLookup = nullptr;
  std::unique_ptr<CDesktopApp> m_App;
  std::unique_ptr<CMainFrame> m_Frame;
  std::unique_ptr<doctest_support::HeldDrawing> m_Held;
  std::vector<std::string> m_DialogsRun;
  int m_iDialogAnswer = 1;
  // The shipped shapes and forms in the data folder (a restart takes them).
  bool m_bShippedData = true;
};

}  // namespace ui_test
