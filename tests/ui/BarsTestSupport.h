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
#include "model/TriTesk.h"
#include "render/ImageCache.h"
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
