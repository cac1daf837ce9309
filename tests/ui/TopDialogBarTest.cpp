#include "app/ui/TopDialogBar.h"

#include <QAction>
#include <atomic>
#include <thread>

#include "app/ui/BarArt.h"
#include <filesystem>

#include "ui/BarsTestSupport.h"
#include "ui/RunUntilClosed.h"

namespace fs = std::filesystem;

namespace {

class TopBar : public MainWindowFixture {
 protected:
  CTopDialogBar& Bar() { return *m_Frame->TopBar(); }
  bool On(int id) { return Bar().Button(id)->isEnabled(); }
};

TEST_F(TopBar, ButtonsInOrderWithPicturesAndThePluginSaveHidden) {
  EXPECT_EQ(m_Frame->toolBarArea(&Bar()), Qt::TopToolBarArea);
  QList<int> order;
  for (QAction* action : Bar().actions())
    if (QWidget* w = Bar().widgetForAction(action)) order << w->objectName().toInt();
  EXPECT_EQ(order, (QList<int>{32781, 32783, 32779, 32778, 1220, 1224, 1291, 32780, 32782, 32862, 1294}));
  for (int id : order) EXPECT_FALSE(Bar().Button(id)->Bitmap(BarArtState::Up).isNull()) << id;
  EXPECT_EQ(Bar().Button(32781)->size(), Bar().Button(32781)->Bitmap(BarArtState::Up).size() + QSize(4, 4));
  // Outside plug-in mode the plug-in save is invisible and disabled; F12 still opens the batch dialog.
  for (QAction* action : Bar().actions())
    if (Bar().widgetForAction(action) == Bar().Button(32862)) {
      EXPECT_FALSE(action->isVisible());
    }
  EXPECT_FALSE(On(32862));
  EXPECT_NE(m_Frame->Action(32862), nullptr);
}

TEST_F(TopBar, EnableRulesOfNavigationStopAndPictureButtons) {
  m_Frame->UpdateCommandStates();
  for (int id : {32781, 32783, 32779, 32778, 1220, 1224, 1291, 32780, 32782, 1294}) EXPECT_FALSE(On(id)) << id;

  CTriTeskDoc* doc = NewDocWithPictures(3);
  ASSERT_EQ(doc->GetCurrentIndex(), 2);
  EXPECT_TRUE(On(32781));
  EXPECT_TRUE(On(32783));
  EXPECT_FALSE(On(32779));
  EXPECT_FALSE(On(32778));
  for (int id : {1220, 1291, 32780, 32782, 1294}) EXPECT_TRUE(On(id)) << id;
  EXPECT_FALSE(On(1224));

  // |<< on the bar goes to the first picture.
  Bar().Button(32781)->click();
  EXPECT_EQ(doc->GetCurrentIndex(), 0);
  EXPECT_FALSE(On(32781));
  EXPECT_FALSE(On(32783));
  EXPECT_TRUE(On(32779));
  EXPECT_TRUE(On(32778));

  // A batch without a drawing at that moment: STOP on, navigation off.
  ASSERT_TRUE(doc->GetBatcher().SetImagesToDo(2));
  m_Frame->UpdateCommandStates();
  EXPECT_TRUE(On(1224));
  EXPECT_FALSE(On(32779));
  Bar().Button(1224)->click();
  EXPECT_EQ(doc->GetImagesToDo(), 0);
  EXPECT_FALSE(On(1224));

  // While a picture is drawn every button but STOP is off.
  std::atomic<bool> release{false};
  m_App->GetDrawingThread().SetDrawFunction([&release](const VisIntThreadData&, std::unique_ptr<CDADC>&) {
    while (!release.load()) std::this_thread::yield();
    return false;
  });
  ASSERT_TRUE(doc->OnTickle());
  m_Frame->UpdateCommandStates();
  EXPECT_TRUE(On(1224));
  for (int id : {32781, 32783, 32779, 32778, 1220, 1291, 32780, 32782, 1294}) EXPECT_FALSE(On(id)) << id;
  release = true;
  CDrawingJob::State state;
  while ((state = m_Frame->PollDrawing()) == CDrawingJob::State::Running) std::this_thread::yield();
  m_App->GetDrawingThread().SetDrawFunction({});
}

TEST_F(TopBar, WheelAndZoomButtonsZoomTheActivePicture) {
  Bar().WheelZoom(120);  // no window: nothing
  NewDocWithPictures(1);
  CImageView* view = m_Frame->GetActiveView();
  const unsigned start = view->GetZoom();
  Bar().WheelZoom(120);
  EXPECT_GT(view->GetZoom(), start);
  Bar().WheelZoom(-240);
  EXPECT_EQ(view->GetZoom(), CImageView::ZoomOutStep(CImageView::ZoomInStep(start)));
  Bar().WheelZoom(60);  // less than a notch
  EXPECT_EQ(view->GetZoom(), CImageView::ZoomOutStep(CImageView::ZoomInStep(start)));
  const unsigned z = view->GetZoom();
  Bar().Button(32780)->click();
  EXPECT_EQ(view->GetZoom(), CImageView::ZoomInStep(z));
  Bar().Button(32782)->click();
  EXPECT_EQ(view->GetZoom(), z);
}

}  // namespace

namespace {

TEST_F(TopBar, PluginSaveWritesThePictureForTheHost) {
  NewDocWithPictures(1);
  const fs::path out = m_Temp / "host.BMP";
  m_App->ParsePluginCommandLine("/KL " + (m_Temp / "host.tmp").string());
  ASSERT_TRUE(m_App->IsPluginMode());
  Bar().SetupButtons();
  for (QAction* action : Bar().actions())
    if (Bar().widgetForAction(action) == Bar().Button(32862)) {
      EXPECT_TRUE(action->isVisible());
    }
  ASSERT_TRUE(On(32862));
  Bar().Button(32862)->click();
  EXPECT_TRUE(fs::exists(out));
}

// The plug-in save ends the program whether or not the host's picture was
// written; the status says which: 0 written, 1 not (a folder that does not
// exist), after the box that says so.
TEST_F(TopBar, PluginSaveEndsTheProgramWithStatusOneWhenNothingWasWritten) {
  const struct {
    const char* folder;
    int status;
  } cases[] = {{"", 0}, {"gone", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    if (&c != &cases[0]) {
      // A main window of its own for each run: the last one has closed.
      m_App->SetMainFrame(nullptr);
      m_Frame = std::make_unique<CMainFrame>(*m_App);
      m_App->SetMainFrame(m_Frame.get());
      m_Frame->StopTimers();
    }
    NewDocWithPictures(1);
    const fs::path folder = m_Temp / c.folder;
    m_App->ParsePluginCommandLine("/KL " + (folder / "host.tmp").string());
    ASSERT_TRUE(m_App->IsPluginMode());
    Bar().SetupButtons();
    Messages().Clear();
    Bar().Button(32862)->click();
    int status = 0;
    ASSERT_TRUE(RunUntilClosedWithin(*m_Frame, &status)) << "the program runs on after the plug-in save";
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(fs::exists(folder / "host.BMP"), c.status == 0);
    // A picture not written is said in one box, the writer's.
    EXPECT_EQ(Messages().Texts().size(), c.status != 0 ? 1u : 0u);
    EXPECT_EQ(Messages().Contains("Cannot write " + (folder / "host.BMP").string()), c.status != 0);
  }
}

}  // namespace
