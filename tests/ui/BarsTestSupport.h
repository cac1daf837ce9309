// What the tests of the main window's bars and commands share: the desktop
// application with its main window (timers stopped; the tests poll), small
// pictures, and a document window holding a few drawn pictures.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/core/TriTeskDoc.h"
#include "app/ui/DesktopApp.h"
#include "app/ui/DocFrame.h"
#include "app/ui/FileCommands.h"
#include "app/ui/ImageView.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ModalRunner.h"
#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "model/AsGenerator.h"
#include "model/AsSchBmp.h"
#include "model/TriTesk.h"
#include "render/DADC.h"
#include "render/ImageCache.h"
#include "render/ImageFiles.h"
#include "ui/UiTestApp.h"

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    SetAppTempDir(m_Temp.Path());
    ImageCacheTestHooks::Reset();
    m_App = std::make_unique<CDesktopApp>();
    m_App->SetPrefImageSize(40, 40);
    m_App->SetPrefAALevel(1);
    m_Frame = std::make_unique<CMainFrame>(*m_App);
    m_App->SetMainFrame(m_Frame.get());
    m_Frame->StopTimers();
  }
  void TearDown() override {
    SetModalHook({});
    m_App->SetMainFrame(nullptr);
    m_Frame.reset();
    m_App.reset();
    ImageCacheTestHooks::Reset();
    SetAppTempDir({});
    g_Logger.ResetForTest();
  }

  // The next Save All dialog chooses PNG pictures into the folder.
  void ChoosePngsInto(const std::filesystem::path& folder) {
    SetModalHook([folder](QDialog& d) {
      auto& dialog = dynamic_cast<CSaveAllDlg&>(d);
      dialog.findChild<QLineEdit*>("1228")->setText(QString::fromStdString(folder.string()));
      dialog.findChild<QComboBox*>("1486")->setCurrentText("*.PNG");
      dialog.accept();
      return static_cast<int>(QDialog::Accepted);
    });
  }
  // A document window whose picture reads `picture` as its colours (drawn,
  // green in its top left corner) and, when a drawing is given, the drawing
  // as its User Form (form 25; form 15 without one).
  void OpenWindowReading(const std::filesystem::path& drawing, const std::filesystem::path& picture) {
    const CDADC colours(8, 8, RGB(20, 200, 90));
    ASSERT_TRUE(WriteImageFile(&colours, picture));
    CTriTeskDoc* reading = m_Frame->NewDocWindow()->Doc();
    const auto lay = CAsLayGen::MakeDefaultLayGen(drawing.empty() ? 15 : 25);
    if (!drawing.empty()) {
      lay->SetUserFormFileName(drawing.string());
      lay->m_bRandomizeOnBuild = false;
    }
    const auto sch = CAsSchGen::MakeDefaultColGen(3);
    static_cast<CAsSchBmp&>(*sch).SetImageName(picture.string());
    sch->m_bRandomizeOnBuild = false;
    const auto in = CAsIntGen::MakeDefaultInterpGen(1);
    ASSERT_TRUE(reading->NewTriTeskDoc(lay.get(), sch.get(), in.get(), CAspect(), 40, 7, m_App->TakeDocNumber()));
    WaitForHandOver();
    m_App->IncOpenDocs();
  }
  // Polls as the main window's timer does until the drawing is handed over.
  void WaitForHandOver() {
    CDrawingJob::State state;
    while ((state = m_Frame->PollDrawing()) == CDrawingJob::State::Running) QCoreApplication::processEvents();
    ASSERT_EQ(state, CDrawingJob::State::HandedOver);
    m_Frame->UpdateCommandStates();
  }
  // A document window with `count` pictures of form 15, scheme 1 and interpretation 1.
  CTriTeskDoc* NewDocWithPictures(int count, int seed = 1000) {
    CDocFrame* frame = m_Frame->NewDocWindow();
    CTriTeskDoc* doc = frame->Doc();
    const auto lay = CAsLayGen::MakeDefaultLayGen(15);
    const auto sch = CAsSchGen::MakeDefaultColGen(1);
    const auto in = CAsIntGen::MakeDefaultInterpGen(1);
    for (int i = 0; i < count; ++i) {
      const bool started = i == 0 ? doc->NewTriTeskDoc(lay.get(), sch.get(), in.get(), CAspect(), 40, seed,
                                                       m_App->TakeDocNumber())
                                  : doc->GenerateNewFromGenerators(lay.get(), sch.get(), in.get(), CAspect(), seed + i);
      EXPECT_TRUE(started);
      WaitForHandOver();
      // Each picture's cache file is written before the next picture comes:
      // a writer left behind drops the oldest waiting write, and the tests
      // expect to go back to every picture without drawing it again.
      ImageCacheTestHooks::WaitForWrites();
      if (i == 0) m_App->IncOpenDocs();
    }
    return doc;
  }

  TempDir m_Temp;
  std::unique_ptr<CDesktopApp> m_App;
  std::unique_ptr<CMainFrame> m_Frame;
};
