// The main window as a user drives it: menus and keys, the enable rule of
// every command in each state, the title, the status bar, dropped files,
// closing, and the settings written back at exit.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QMimeData>
#include <QPrinter>
#include <QImage>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>

#include "app/core/AppSettings.h"
#include "model/GenFactory.h"
#include "model/ShapeCatalog.h"
#include "model/TriTesk.h"
#include "app/ui/ClipboardFormat.h"
#include "app/ui/ImagePrinting.h"
#include "app/ui/MainDialogBar.h"
#include "app/ui/BarArt.h"
#include "app/ui/ChooseDlg.h"
#include "app/ui/TopDialogBar.h"
#include "app/ui/UiMessageSink.h"
#include "app/ui/WebTilingPage.h"
#include "dialogs/frame/HelpTopics.h"
#include "render/ImageFiles.h"
#include "dialogs/controls/Combos.h"
#include "ui/DialogTestSupport.h"
#include "ui/UiFixture.h"
#include "ui/UserFormsFolder.h"
#include "vector/ShapeFolder.h"

namespace fs = std::filesystem;
using ui_test::UiFixture;

namespace {

bool IsOneColour(const QImage& image) {
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return false;
  return true;
}

}  // namespace

using MainFrame = UiFixture;

TEST_F(MainFrame, NewSequenceDrawsAFirstPictureAndShowsIt) {
  SetShapeFolderLoader(&ui_test::LoadShapesForTheProcess);
  m_bShippedData = true;
  Stop();
  Start();
  SetShapeFolderLoader(nullptr);
  m_App->GetDrawingThread().SetDrawFunction({});  // the real drawing, small
  m_App->SetPrefImageSize(96, 64);
  EXPECT_TRUE(m_Frame->GetActiveTeskDoc() == nullptr);
  Key(Qt::Key_N);
  ASSERT_EQ(m_Frame->DocFrames().size(), 1);
  ASSERT_TRUE(m_App->GetDrawingThread().IsThreadRunning());
  WaitForHandOver();
  ASSERT_EQ(Doc()->GetSequenceSize(), 1u);
  ASSERT_NE(View()->GetDADC(), nullptr);
  const QImage picture = View()->CurrentImage();
  EXPECT_EQ(picture.width(), 96);
  EXPECT_FALSE(IsOneColour(picture)) << "a picture is drawn";
  EXPECT_EQ(View()->GetViewSeqNum(), 0);
  EXPECT_EQ(Title().substr(0, 11), " Image 1/1 ");
  EXPECT_EQ(Title().substr(Title().size() - 7), " (100%)");
  EXPECT_EQ(m_Frame->windowTitle().toStdString(), "Zembrax - [" + Title() + "]");
  EXPECT_EQ(m_App->GetOpenDocs(), 1);
  EXPECT_FALSE(m_Frame->HasProgressBar());
}

TEST_F(MainFrame, TheWindowOfASmallPictureShowsTheStartOfItsTitle) {
  m_App->SetPrefImageSize(28, 28);
  NewSequence();
  CDocFrame* frame = m_Frame->ActiveDocFrame();
  ASSERT_NE(frame, nullptr);
  const int title = frame->fontMetrics().horizontalAdvance(QStringLiteral("Image 1/1"));
  EXPECT_GE(frame->width(), frame->minimumSizeHint().width() + title) << "buttons and title beside each other";
  // The picture keeps its own size inside the wider window.
  EXPECT_EQ(View()->CurrentImage().width(), 28);
}

TEST_F(MainFrame, APictureEndingInAWindowLeftMeanwhileLeavesTheMainBarOnTheActiveOne) {
  NewSequence();
  CDocFrame* first = m_Frame->ActiveDocFrame();
  const int firstSeed = Doc()->GetCurrentTesk()->GetLayRandSeed();
  NewSequence();
  CTriTeskDoc* second = Doc();
  Hold();
  EXPECT_TRUE(m_Frame->Trigger(cmd::kWizardF7));
  WaitUntilHeld();
  m_Frame->MdiArea()->setActiveSubWindow(first);
  Settle();
  ASSERT_EQ(m_Frame->MainBar()->GetOwnTriTesk()->GetLayRandSeed(), firstSeed) << "activation shows the first";
  Release();
  ASSERT_EQ(second->GetSequenceSize(), 2u) << "the second window's picture is drawn";
  EXPECT_EQ(m_Frame->MainBar()->GetOwnTriTesk()->GetLayRandSeed(), firstSeed);
  // Going back to the second window shows its new picture.
  m_Frame->MdiArea()->setActiveSubWindow(m_Frame->DocFrames().back());
  Settle();
  EXPECT_EQ(m_Frame->MainBar()->GetOwnTriTesk()->GetLayRandSeed(), second->GetCurrentTesk()->GetLayRandSeed());
}

TEST_F(MainFrame, GoKeepsItsWindowActiveWhenTheDrawingDisablesIt) {
  NewSequence();
  NewSequence();
  CDocFrame* second = m_Frame->ActiveDocFrame();
  auto* go = m_Frame->MainBar()->findChild<QWidget*>("1199");
  ASSERT_NE(go, nullptr);
  go->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), go);
  Hold();
  EXPECT_TRUE(m_Frame->Trigger(cmd::kWizardF7));
  WaitUntilHeld();
  ASSERT_FALSE(go->isEnabled()) << "disabled while drawing";
  EXPECT_EQ(m_Frame->ActiveDocFrame(), second) << "the focus did not wander to the first window";
  EXPECT_TRUE(second->isAncestorOf(QApplication::focusWidget()));
  Release();
  EXPECT_EQ(m_Frame->ActiveDocFrame(), second);
  EXPECT_EQ(second->Doc()->GetSequenceSize(), 2u);
}

// OK in a panel's settings dialog, the panel set to "Tickle And Set": the
// picture goes to the sequence the dialog was opened over, and that sequence
// stays in front. The drawing disables the Set... button that has the focus
// while the main window may not yet be active again (its dialog has just
// closed); the focus must not wander down the chain to another sequence's
// window, which the activation would then bring to the front.
TEST_F(MainFrame, OkInAPanelsSettingsDialogKeepsItsSequenceInFront) {
  NewSequence();
  CDocFrame* first = m_Frame->ActiveDocFrame();
  NewSequence();
  CDocFrame* second = m_Frame->ActiveDocFrame();
  ASSERT_NE(first, second);
  CMainDialogBar& bar = *m_Frame->MainBar();
  // The dialogs run their own modal loops, as in the program; each is
  // answered with a click on its OK once it is the active window.
  SetModalHook({});
  int answered = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&answered] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isActiveWindow()) return;
    auto* ok = dialog->findChild<QPushButton*>(QString::number(IDOK));
    if (ok == nullptr) ok = dialog->findChild<QPushButton*>("IDOK");
    if (ok == nullptr) return;
    ++answered;
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  answer.start(0);
  ASSERT_GE(ComboSelectString(bar.SchemeNames(), GetSchemeNameString(4)), 0);
  const std::pair<QComboBox*, const char*> panels[] = {
      {bar.FormWizard(), "1191"}, {bar.SchemeWizard(), "1195"}, {bar.InterpWizard(), "1203"}};
  for (const auto& [wizard, setId] : panels) {
    SCOPED_TRACE(setId);
    wizard->setCurrentIndex(WIZ_TICKLE_AND_SET);
    auto* set = bar.findChild<QPushButton*>(setId);
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->isEnabled());
    const unsigned firstSize = first->Doc()->GetSequenceSize();
    const unsigned secondSize = second->Doc()->GetSequenceSize();
    const int answeredBefore = answered;
    Hold();
    QTest::mouseClick(set, Qt::LeftButton);  // the click gives the button the focus
    ASSERT_EQ(answered, answeredBefore + 1);
    WaitUntilHeld();
    ASSERT_FALSE(set->isEnabled()) << "disabled while drawing";
    // The window system gives the main window the activation back (the
    // offscreen platform leaves that to the program).
    m_Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_Frame.get()));
    Release();
    EXPECT_EQ(m_Frame->ActiveDocFrame(), second) << "the other sequence came to the front";
    EXPECT_TRUE(second->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(second->Doc()->GetSequenceSize(), secondSize + 1);
    EXPECT_EQ(first->Doc()->GetSequenceSize(), firstSize);
    EXPECT_NE(Title().find(StrPrintf("Image %u/%u", secondSize + 1, secondSize + 1)), std::string::npos) << Title();
    wizard->setCurrentIndex(0);
  }
}

TEST_F(MainFrame, F7ArrowKeysEscapeAndTheTitle) {
  NewSequence();
  Key(Qt::Key_F7);
  WaitForHandOver();
  Key(Qt::Key_F7);
  WaitForHandOver();
  ASSERT_EQ(Doc()->GetSequenceSize(), 3u);
  EXPECT_EQ(Title(), " Image 3/3 Tiling Off (100%)");
  Key(Qt::Key_Left);
  Settle();
  EXPECT_EQ(Doc()->GetCurrentIndex(), 1);
  EXPECT_EQ(View()->GetViewSeqNum(), 1) << "shown from the cache";
  EXPECT_EQ(Title(), " Image 2/3 Tiling Off (100%)");
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);  // disabled on the first picture
  Settle();
  EXPECT_EQ(Doc()->GetCurrentIndex(), 0);
  Key(Qt::Key_Right);
  Settle();
  EXPECT_EQ(Title(), " Image 2/3 Tiling Off (100%)");
  Key(Qt::Key_Plus, Qt::KeypadModifier);
  Settle();
  EXPECT_EQ(Title(), " Image 2/3 Tiling Off (110%)");
  Key(Qt::Key_Minus, Qt::KeypadModifier);
  Key(Qt::Key_Minus, Qt::KeypadModifier);
  Settle();
  EXPECT_EQ(View()->GetZoom(), 90u);
  Key(Qt::Key_W, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(View()->GetZoom(), 100u);
  View()->ZoomIn();
  Settle();
  EXPECT_EQ(Title(), " Image 2/3 Tiling Off (110%)");

  // Escape stops a drawing: the new picture does not join the sequence.
  Hold();
  Key(Qt::Key_F7);
  WaitUntilHeld();
  Key(Qt::Key_Escape);
  WaitForHandOver();
  EXPECT_EQ(Doc()->GetSequenceSize(), 3u);
  EXPECT_FALSE(g_bAbort.load());
  Release();
}

TEST_F(MainFrame, ClickOnThePictureStopsADrawingAndTheWheelStillZooms) {
  NewSequence();
  Hold();
  Key(Qt::Key_F7);
  WaitUntilHeld();
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(View()->viewport(), &wheel);
  EXPECT_EQ(View()->GetZoom(), 110u) << "the wheel works while drawing";
  EXPECT_FALSE(m_Frame->Action(cmd::kZoomIn)->isEnabled()) << "the zoom commands do not";
  QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  WaitForHandOver();
  EXPECT_EQ(Doc()->GetSequenceSize(), 1u);
  Release();
}

TEST_F(MainFrame, EveryCommandIsEnabledByItsRuleWhenIdleDrawingAndInABatch) {
  NewSequence();
  Key(Qt::Key_F7);
  WaitForHandOver();
  Key(Qt::Key_Left);
  Settle();
  ASSERT_EQ(Doc()->GetCurrentIndex(), 0);
  // idle (on the first of two pictures), drawing, batch (on the second of three)
  const std::map<int, std::string> expected = {
      {cmd::kNewSequence, "100"},       {cmd::kOpenPreset, "101"},        {cmd::kSavePreset, "101"},
      {cmd::kSaveImage, "101"},         {cmd::kExportVector, "101"},      {cmd::kExportFormDxf, "101"},
      {cmd::kPrintPreview, "100"},      {cmd::kPrintSetup, "111"},        {cmd::kPrint, "100"},
      {cmd::kExit, "111"},              {cmd::kDrawMeAPicture, "100"},    {cmd::kWizardF7, "100"},
      {cmd::kTickle, "101"},            {cmd::kMultiGen, "101"},          {cmd::kCopy, "101"},
      {cmd::kPaste, "100"},             {cmd::kImageSizeQuality, "000"},  {cmd::kTiling, "100"},
      {cmd::kShowDpi, "100"},           {cmd::kZoomNormal, "101"},        {cmd::kZoomIn, "101"},
      {cmd::kZoomOut, "101"},           {cmd::kThumbnails, "101"},        {cmd::kWebView, "101"},
      {cmd::kSaveFormPreset, "101"},    {cmd::kSaveInterpPreset, "101"},  {cmd::kSaveSchemePreset, "101"},
      {cmd::kLoadFormPreset, "101"},    {cmd::kLoadInterpPreset, "101"},  {cmd::kLoadSchemePreset, "101"},
      {cmd::kManageImageSchemes, "100"}, {cmd::kFirst, "001"},            {cmd::kPrevious, "001"},
      {cmd::kNext, "101"},              {cmd::kLast, "101"},              {cmd::kSaveAll, "100"},
      {cmd::kBreedFather, "100"},       {cmd::kBreedMother, "000"},       {cmd::kAdvancedSettings, "101"},
      {cmd::kCascade, "111"},           {cmd::kTile, "111"},              {cmd::kTutorials, "111"},
      {cmd::kHelpTopics, "111"},        {cmd::kShowTip, "111"},           {cmd::kTechSupport, "111"},
      {cmd::kAbout, "111"},             {cmd::kHelp, "111"},              {cmd::kContextHelp, "111"},
      {cmd::kPsTest, "101"},            {cmd::kSizeQualityTiling, "100"}, {cmd::kDeleteImage, "100"},
      {cmd::kStop, "011"},              {cmd::kFormExperiment, "100"},    {cmd::kSchemeExperiment, "100"},
      {cmd::kInterpExperiment, "100"},  {cmd::kChangeForm, "100"},        {cmd::kChangeFormSettings, "100"},
      {cmd::kChangeScheme, "100"},      {cmd::kChangeSchemeSettings, "100"}, {cmd::kChangeColors, "100"},
      {cmd::kChangeInterp, "100"},      {cmd::kChangeInterpSettings, "100"}, {cmd::kSequenceThumbnails, "101"},
  };
  std::map<int, std::string> seen;
  const auto record = [&] {
    m_Frame->UpdateCommandStates();
    for (const auto& [id, states] : expected) {
      QAction* action = m_Frame->Action(id);
      ASSERT_NE(action, nullptr) << id;
      seen[id] += action->isEnabled() ? '1' : '0';
    }
  };
  record();
  Hold();
  Key(Qt::Key_F7);
  WaitUntilHeld();
  record();
  Release();
  // The new picture became the third; back to the second, and a batch of
  // three between two of its pictures.
  Key(Qt::Key_Left);
  Settle();
  CCreateBatcher batch;
  batch.SetImagesToDo(3);
  Doc()->AcceptMultigen(batch);
  record();
  for (const auto& [id, states] : expected) EXPECT_EQ(seen[id], states) << "command " << id;
  // Every command of the menus and the context menu is in the table.
  std::set<int> ids;
  for (QAction* action : m_Frame->findChildren<QAction*>()) {
    if (action->objectName().startsWith("cmd")) ids.insert(action->objectName().mid(3).toInt());
  }
  for (int id : ids) EXPECT_EQ(expected.count(id), 1u) << "command " << id << " has no expected states";
}

TEST_F(MainFrame, StopEndsABatchBetweenTwoPicturesAndTheTimerAdvancesIt) {
  NewSequence();
  CCreateBatcher batch;
  batch.SetImagesToDo(2);
  Doc()->AcceptMultigen(batch);
  m_Frame->MultiGenTick();
  ASSERT_TRUE(m_App->GetDrawingThread().IsThreadRunning());
  m_Frame->MultiGenTick();  // a tick while drawing does nothing
  WaitForHandOver();
  EXPECT_EQ(Doc()->GetSequenceSize(), 2u);
  EXPECT_EQ(Doc()->GetImagesToDo(), 1);
  EXPECT_TRUE(m_Frame->Trigger(cmd::kStop));
  EXPECT_EQ(Doc()->GetImagesToDo(), 0);
  m_Frame->MultiGenTick();
  EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning());
  EXPECT_FALSE(m_Frame->Action(cmd::kStop)->isEnabled());
}

TEST_F(MainFrame, ProgressBarAndScrollingStatusTextWhileDrawing) {
  EXPECT_EQ(CMainFrame::ScrolledText("0123456789", 0), "0123456789");
  EXPECT_EQ(CMainFrame::ScrolledText("0123456789", 1), "1234567890");
  EXPECT_EQ(CMainFrame::ScrolledText("0123456789", 13), "3456789012");
  EXPECT_EQ(CMainFrame::ScrolledText("", 5), "");
  m_Frame->SetStatusMessage(std::string(70, 'x'));
  EXPECT_EQ(m_Frame->GetStatusMessage().size(), 60u);

  const int idleHeight = m_Frame->statusBar()->sizeHint().height();
  Hold();
  NewSequence();
  WaitUntilHeld();
  SetStatusText("abc");
  m_Frame->PollDrawing();
  ASSERT_TRUE(m_Frame->HasProgressBar()) << "from the first poll on";
  // A status bar that grew with its progress bar would shrink the document
  // area, and repaint all of it, at every start and end of a drawing.
  EXPECT_EQ(m_Frame->statusBar()->sizeHint().height(), idleHeight);
  EXPECT_EQ(m_Frame->StatusPaneText().toStdString(), "abc");
  m_Frame->SetProgress(10);
  EXPECT_EQ(m_Frame->StatusPaneText().toStdString(), "bca");
  m_Frame->SetProgress(20);
  EXPECT_EQ(m_Frame->StatusPaneText().toStdString(), "cab");
  Release();
  EXPECT_FALSE(m_Frame->HasProgressBar());
  EXPECT_EQ(m_Frame->StatusPaneText().toStdString(), "") << "the drawing's text ends with it";
}

// A picture whose side times the quality's level passes 10000 pixels is
// drawn at the quality halved until it does not, and once it is shown the
// status bar says so; a picture drawn at the quality set says nothing.
TEST_F(MainFrame, TheStatusBarSaysWhenAPictureIsDrawnAtALowerQuality) {
  struct Case {
    unsigned width;
    unsigned height;
    int level;
    const char* said;
  };
  for (const Case& c : {Case{5001, 251, 2, "Quality Medium lowered to Normal (side x level <= 10000 px)"},
                        Case{2501, 126, 4, "Quality High lowered to Medium (side x level <= 10000 px)"},
                        Case{5001, 251, 4, "Quality High lowered to Normal (side x level <= 10000 px)"},
                        Case{2500, 125, 4, ""}}) {
    SCOPED_TRACE(c.said);
    m_App->SetPrefImageSize(c.width, c.height);
    CTriTeskDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(m_Frame->StatusPaneText().toStdString(), "") << "drawn at the quality set";
    // The quality set in the window's View Properties, the picture drawn again.
    doc->SetAALevel(c.level);
    doc->RestoreOrRegen(doc->GetCurrentIndex());
    ASSERT_TRUE(m_App->GetDrawingThread().IsThreadRunning());
    WaitForHandOver();
    ASSERT_NE(View()->GetDADC(), nullptr);
    ASSERT_EQ(View()->GetDADC()->GetWidth(), static_cast<int>(c.width));
    EXPECT_EQ(Doc()->GetAALevel(), c.level) << "the quality set stays";
    EXPECT_EQ(m_Frame->StatusPaneText().toStdString(), c.said);
  }
}

TEST_F(MainFrame, AnEndedDrawingIsHandedOverByThePollItPostsWithoutATimerTick) {
  // Only posted events are delivered here, never a timer's: what hands the
  // picture over is the poll the drawing posted when it ended.
  auto drawAndDeliverPosted = [this] {
    Hold();
    EXPECT_TRUE(m_Frame->Trigger(cmd::kNewSequence));
    WaitUntilHeld();
    m_Held->gate = true;
    ASSERT_TRUE(m_App->GetDrawingThread().WaitForEnd(std::chrono::hours(1)));
    QCoreApplication::sendPostedEvents();
  };
  // With the timers stopped (tests that poll themselves) the posted poll does nothing.
  drawAndDeliverPosted();
  EXPECT_TRUE(m_App->GetDrawingThread().IsThreadRunning()) << "left for the test's own poll";
  Release();
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(Doc()->GetSequence().GetSize(), 1u);

  m_Frame->StartTimers();
  drawAndDeliverPosted();
  m_Frame->StopTimers();
  EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning()) << "handed over";
  EXPECT_FALSE(m_Frame->HasProgressBar());
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(Doc()->GetSequence().GetSize(), 1u) << "the second sequence's first picture";
  EXPECT_EQ(View()->GetViewSeqNum(), 0);
  Release();
}

TEST_F(MainFrame, ClosingIsRefusedWhileDrawingAndKeepsThePlacement) {
  Hold();
  NewSequence();
  WaitUntilHeld();
  EXPECT_FALSE(m_Frame->close());
  EXPECT_TRUE(Messages().Contains("I can't exit because I am still creating an image."));
  EXPECT_TRUE(m_Frame->isVisible());
  Release();
  m_Frame->setGeometry(60, 70, 640, 480);
  const QRect placed = m_Frame->normalGeometry();
  EXPECT_TRUE(m_Frame->close());
  const RECT r = m_App->GetWindowRect();
  EXPECT_EQ(r.left, placed.left());
  EXPECT_EQ(r.top, placed.top());
  EXPECT_EQ(r.right - r.left, placed.width());
  EXPECT_EQ(r.bottom - r.top, placed.height());
  EXPECT_EQ(m_App->GetWindowState(), 1);
}

TEST_F(MainFrame, SettingsAreWrittenBackAtExitWithTheRunCounted) {
  const int runs = m_App->GetNumRuns();
  m_Frame->setGeometry(33, 44, 755, 366);
  ASSERT_TRUE(m_Frame->close());
  m_App->SetMainFrame(nullptr);
  m_App->ExitInstance();
  CAppSettings written;
  written.ReadSettings();
  EXPECT_EQ(written.GetNumRuns(), runs + 1);
  const RECT r = written.GetWindowRect();
  const QRect placed = m_Frame->normalGeometry();
  EXPECT_EQ(r.left, placed.left());
  EXPECT_EQ(r.top, placed.top());
  EXPECT_EQ(r.right, placed.left() + placed.width());
  EXPECT_EQ(r.bottom, placed.top() + placed.height());

  // The next start places the window there.
  Stop();
  Start();
  m_Frame->RestoreWindowPlacement();
  EXPECT_EQ(m_Frame->normalGeometry(), placed);
  EXPECT_EQ(m_App->GetNumRuns(), runs + 1);
}

// The remembered rectangle is widened to the menu bar and fitted into the
// screen's available area.
TEST(MainFramePlacement, TheRememberedRectangleFitsTheScreen) {
  const QRect screen(0, 0, 1280, 1024);
  struct Case {
    QRect remembered;
    QRect available;
    QRect placed;
  };
  const Case cases[] = {
      {{20, 30, 580, 370}, screen, {20, 30, 700, 370}},        // the first start: as wide as the menu bar
      {{40, 50, 900, 700}, screen, {40, 50, 900, 700}},        // fits as it is
      {{40, 50, 2200, 1700}, screen, screen},                  // larger than the screen
      {{40, 50, 2200, 1700}, {0, 0, 640, 512}, {0, 0, 640, 512}},  // the same at a scale factor of 2
      {{1000, 900, 800, 300}, screen, {480, 724, 800, 300}},   // reaching beyond the right and bottom
      {{-50, 10, 100, 100}, {100, 0, 1180, 1024}, {100, 10, 700, 150}},  // the least size, inside the area
      {{5, 5, 100, 100}, QRect(), {5, 5, 700, 150}},           // no screen known: no limit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CMainFrame::FitWindowRect(c.remembered, c.available, 700), c.placed)
        << c.remembered.x() << "," << c.remembered.y() << " " << c.remembered.width() << "x" << c.remembered.height();
  }
}

// At the first start every menu of the bar shows: none folds into the
// bar's extension button.
TEST_F(MainFrame, TheFirstPlacementShowsTheWholeMenuBar) {
  m_Frame->RestoreWindowPlacement();
  QApplication::processEvents();
  EXPECT_GE(m_Frame->width(), m_Frame->menuBar()->sizeHint().width());
  for (QWidget* button : m_Frame->menuBar()->findChildren<QWidget*>("qt_menubar_ext_button"))
    EXPECT_FALSE(button->isVisible());
}

// New document windows cascade from the top left of the work area, each
// inside it.
TEST_F(MainFrame, NewDocumentWindowsCascadeFromTheTopLeft) {
  std::vector<QPoint> corners;
  for (int i = 0; i < 3; ++i) corners.push_back(m_Frame->NewDocWindow()->pos());
  ASSERT_EQ(corners.size(), 3u);
  EXPECT_EQ(corners[0], QPoint(0, 0));
  const int step = corners[1].x();
  EXPECT_GT(step, 0);
  EXPECT_EQ(corners[1], QPoint(step, step));
  EXPECT_EQ(corners[2], QPoint(2 * step, 2 * step));
  const QRect area(QPoint(0, 0), m_Frame->findChild<QMdiArea*>()->viewport()->size());
  for (CDocFrame* frame : m_Frame->DocFrames()) EXPECT_TRUE(area.contains(frame->geometry())) << frame->geometry().x();
}

TEST_F(MainFrame, DroppedPresetsOpenAndDroppedPicturesAskAboutTheirPreset) {
  NewSequence();
  const std::string preset = (m_Dir / "mine.tpr").string();
  ASSERT_TRUE(Doc()->SavePreset(preset));
  m_Frame->DropFiles({QString::fromStdString(preset)});
  WaitForHandOver();
  ASSERT_EQ(m_Frame->DocFrames().size(), 2) << "a preset in lower case is a preset";
  EXPECT_EQ(Doc()->GetSequenceSize(), 1u);

  // A picture with a preset beside it (a.b.png looks for a.b.TPR).
  const fs::path picture = m_Dir / "a.b.png";
  ASSERT_TRUE(View()->SaveImageAs(picture.string()));
  fs::copy_file(preset, m_Dir / "a.b.TPR");
  Messages().ScriptAnswers({IDCANCEL});
  m_Frame->DropFiles({QString::fromStdString(picture.string())});
  EXPECT_TRUE(Messages().Contains("a preset for that image exists"));
  EXPECT_EQ(m_Frame->DocFrames().size(), 2) << "Cancel changes nothing";
  Messages().Clear();
  Messages().ScriptAnswers({IDYES});
  m_Frame->DropFiles({QString::fromStdString(picture.string()), "/elsewhere/second.png"});
  EXPECT_TRUE(Messages().Contains("You can only drop one file at a time."));
  WaitForHandOver();
  EXPECT_EQ(m_Frame->DocFrames().size(), 3) << "Yes opens the preset";

  Messages().Clear();
  m_Frame->DropFiles({QString::fromStdString((m_Dir / "notes.txt").string())});
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0].rfind("Files of type <.txt> cannot be opened by Zembrax.", 0), 0u);
  Messages().Clear();
  m_Frame->DropFiles({QString()});  // a drop that names no local file
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Files of this type cannot be dropped into Zembrax"});

  Messages().Clear();
  Hold();
  Key(Qt::Key_F7);
  WaitUntilHeld();
  m_Frame->DropFiles({QString::fromStdString(preset)});
  EXPECT_TRUE(Messages().Contains("You cannot drag into Zembrax while the\nprogram is creating images."));
  Release();
  EXPECT_EQ(m_Frame->DocFrames().size(), 3);
}

// Each box shows the sign of its kind: the program's errors the error sign,
// refused actions the warning sign, questions the question mark, notices the
// information sign.
TEST_F(MainFrame, EachMessageShowsTheSignOfItsKind) {
  NewSequence();
  Key(Qt::Key_F7);
  WaitForHandOver();
  ASSERT_EQ(Doc()->GetSequenceSize(), 2u);
  const fs::path broken = m_Dir / "broken.tpr";
  WriteFileBytes(broken, "not a preset\n");
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* text;  // the start of the box's text
    QMessageBox::Icon shown;
  };
  const Case cases[] = {
      {"an unreadable preset", [&] { m_App->OpenPreset(broken.string()); }, "", QMessageBox::Critical},
      {"a file name without an extension", [] { GetImageTypeFromExtension("picture"); },
       "Missing extension from filename", QMessageBox::Critical},
      {"an impossible range", [] { KeepWithinRange(1, 5, 3); }, "KeepWithinRange(int) error", QMessageBox::Critical},
      {"a dropped file of another type", [&] { m_Frame->DropFiles({QString::fromStdString((m_Dir / "a.txt").string())}); },
       "Files of type <.txt> cannot be opened", QMessageBox::Warning},
      {"the question of Delete", [&] { m_Frame->Trigger(cmd::kDeleteImage); }, "Do you really want to delete",
       QMessageBox::Question},
      {"the PostScript test page", [&] { m_Frame->Trigger(cmd::kPsTest); }, "Done", QMessageBox::Information},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    Messages().ScriptAnswers({IDNO});
    c.act();
    const auto requests = Messages().Requests();
    ASSERT_EQ(requests.size(), 1u) << c.what << ": " << ::testing::PrintToString(Messages().Texts());
    EXPECT_EQ(requests[0].text.rfind(c.text, 0), 0u) << c.what << ": " << requests[0].text;
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    const ModalHook fixtureHook = SetModalHook([&shown](QDialog& dialog) {
      shown = dynamic_cast<QMessageBox&>(dialog).icon();
      return static_cast<int>(QMessageBox::Ok);
    });
    CUiMessageSink::ShowMessageBox(requests[0], nullptr);
    SetModalHook(fixtureHook);
    EXPECT_EQ(shown, c.shown) << c.what;
  }
  EXPECT_EQ(Doc()->GetSequenceSize(), 2u) << "Delete was answered No";
}

// A picture dropped with its preset beside it asks which of the two to use:
// Yes opens the preset as a new sequence, No takes the picture as a colour
// scheme (the schemes dialog stores it; its OK colours a new picture of the
// active sequence), Cancel does nothing at all.
TEST_F(MainFrame, ADroppedPictureWithItsPresetAsksYesNoOrCancel) {
  NewSequence();
  const fs::path picture = m_Dir / "drop.png";
  ASSERT_TRUE(View()->SaveImageAs(picture.string()));
  ASSERT_TRUE(Doc()->SavePreset((m_Dir / "drop.tpr").string()));
  const auto schemePictures = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_App->GetSchemesDir()))
      if (entry.path().stem() == "drop") names.push_back(entry.path().filename().string());
    return names;
  };
  ASSERT_TRUE(schemePictures().empty());
  struct Case {
    int answer;
    int newWindows;
    bool schemesDialog;
    std::size_t addedPictures;  // to the sequence active before the drop
  };
  const Case cases[] = {{IDCANCEL, 0, false, 0}, {IDYES, 1, false, 0}, {IDNO, 0, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CTriTeskDoc* active = Doc();
    const std::size_t pictures = active->GetSequenceSize();
    const auto windows = m_Frame->DocFrames().size();
    Messages().Clear();
    m_DialogsRun.clear();
    Messages().ScriptAnswers({c.answer});
    m_Frame->DropFiles({QString::fromStdString(picture.string())});
    if (m_App->GetDrawingThread().IsThreadRunning()) WaitForHandOver();
    const auto requests = Messages().Requests();
    ASSERT_EQ(requests.size(), 1u) << ::testing::PrintToString(Messages().Texts());
    EXPECT_EQ(requests[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(requests[0].text.rfind("You have dragged an image into Zembrax and a preset for that image exists.", 0),
              0u);
    EXPECT_EQ(m_Frame->DocFrames().size(), windows + c.newWindows);
    EXPECT_EQ(std::count(m_DialogsRun.begin(), m_DialogsRun.end(), "171"), c.schemesDialog ? 1 : 0)
        << ::testing::PrintToString(m_DialogsRun);
    EXPECT_EQ(schemePictures().empty(), !c.schemesDialog) << "only No stores the picture as a scheme";
    EXPECT_EQ(active->GetSequenceSize(), pictures + c.addedPictures);
    if (c.newWindows > 0) {
      EXPECT_EQ(Doc()->GetSequenceSize(), 1u) << "the preset's picture";
    }
  }
}

TEST_F(MainFrame, AboutBoxShowsTheVersionAndAltTWritesThePostScriptTestPage) {
  ASSERT_TRUE(m_Frame->Trigger(cmd::kAbout));
  ASSERT_EQ(m_DialogsRun, std::vector<std::string>{"AboutDlg100"});
  Key(Qt::Key_T, Qt::AltModifier);
  const fs::path page = fs::path(m_App->GetTempDir()) / "TEST.PS";
  ASSERT_TRUE(fs::exists(page));
  EXPECT_TRUE(Messages().Contains("Done"));
  RenderInGhostscriptAtEnd(page);
}

// The Help menu, F1 and every topic the windows name open a shipped page in
// the browser; a page no browser can be started for is named in one box.
TEST_F(MainFrame, HelpMenuF1AndEveryWindowTopicOpenAShippedPage) {
  std::vector<std::string> opened;
  bool opens = true;
  const LocalPageOpener previous = SetLocalPageOpener([&](const std::string& file) {
    opened.push_back(file);
    return opens;
  });
  const fs::path help = fs::path(m_App->GetHelpFile()).parent_path();
  EXPECT_EQ(help, fs::path(ZX_TEST_SOURCE_DATA_DIR) / "Help") << "found with the shipped data";
  Messages().Clear();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kTutorials));
  ASSERT_TRUE(m_Frame->Trigger(cmd::kTechSupport));
  ASSERT_TRUE(m_Frame->Trigger(cmd::kHelpTopics));
  Key(Qt::Key_F1);
  EXPECT_EQ(opened, (std::vector<std::string>{(help / "guide.html").string(), (help / "support.html").string(),
                                              (help / "index.html").string(), (help / "index.html").string()}));
  for (const std::string& page : opened) EXPECT_TRUE(fs::is_regular_file(page)) << page;
  for (const HelpTopicPage& t : WindowHelpTopics()) {
    opened.clear();
    m_App->ShowHelpTopic(t.topic);
    ASSERT_EQ(opened.size(), 1u) << t.topic;
    EXPECT_EQ(opened.front(), (help / t.page).string());
    EXPECT_TRUE(fs::is_regular_file(opened.front())) << t.topic;
  }
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());

  // A topic without a page of its own: the contents.
  opened.clear();
  m_App->ShowHelpTopic("HID_NOT_A_TOPIC");
  EXPECT_EQ(opened, std::vector<std::string>{(help / "index.html").string()});
  // No browser: one box that names the page.
  opens = false;
  ASSERT_TRUE(m_Frame->Trigger(cmd::kTutorials));
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_TRUE(Messages().Contains("Could not show the local web page:\n" + (help / "guide.html").string() +
                                  "\n\nNo web browser could be started"));
  SetLocalPageOpener(previous);
}

TEST_F(MainFrame, HelpWithoutShippedDataSaysItsPageIsMissing) {
  m_bShippedData = false;
  Stop();
  Start();
  std::vector<std::string> opened;
  const LocalPageOpener previous = SetLocalPageOpener([&](const std::string& file) {
    opened.push_back(file);
    return true;
  });
  Messages().Clear();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kTutorials));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Messages().Contains("Help file:\n" + m_App->HelpPagePath("HID_TUTORIALS") +
                                  "\ndoes not exist. A resintallation could\ncorrect the problem."));
  EXPECT_EQ(fs::path(m_App->HelpPagePath("HID_TUTORIALS")).filename(), "guide.html");
  SetLocalPageOpener(previous);
}

TEST_F(MainFrame, ADocumentWhoseFirstPictureIsStoppedClosesItsWindow) {
  Hold();
  NewSequence();
  WaitUntilHeld();
  EXPECT_FALSE(m_Frame->ActiveDocFrame()->close()) << "closing a drawing document is refused";
  m_Frame->OnStop();
  WaitForHandOver();
  EXPECT_TRUE(m_Frame->DocFrames().isEmpty());
  EXPECT_EQ(m_App->GetOpenDocs(), 0);
  Release();
}

TEST_F(MainFrame, CtrlSSavesThePictureAndRemembersTheTypeAndFolder) {
  NewSequence();
  const fs::path saved = m_Dir / "saved.png";
  SetModalHook([&](QDialog& dialog) {
    auto& files = dynamic_cast<QFileDialog&>(dialog);
    files.selectFile(QString::fromStdString(saved.string()));
    return static_cast<int>(QDialog::Accepted);
  });
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(fs::exists(saved));
  const std::unique_ptr<CDADC> back = CreateFromImageFile(saved);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetWidth(), View()->GetDADC()->GetWidth());
  EXPECT_EQ(m_App->GetImageWriteExt(), 4) << "PNG";
  EXPECT_EQ(m_App->GetImageWriteDir(), m_Dir.Path().string());
}

TEST_F(MainFrame, CopyPutsThePictureAndThePrivateFormatOnTheClipboard) {
  NewSequence();
  EXPECT_FALSE(m_Frame->Action(cmd::kBreedMother)->isEnabled());
  Key(Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasImage());
  EXPECT_TRUE(data->hasFormat(kPrivateClipboardMime));
  ASSERT_NE(m_App->GetClipboardTriTesk(), nullptr);
  m_Frame->UpdateCommandStates();
  EXPECT_TRUE(m_Frame->Action(cmd::kBreedMother)->isEnabled()) << "this image can now be the mother";
}

TEST_F(MainFrame, PrintWritesOnePageToAPdfPrinter) {
  NewSequence();
  QPrinter& printer = m_Frame->GetPrinter().GetPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  const fs::path pdf = m_Dir / "page.pdf";
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  SetModalHook([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
  Key(Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(ReadFileBytes(pdf).rfind("%PDF", 0), 0u);
}

TEST_F(MainFrame, PluginModeRefusesNewSequenceAndAPresetOnTheCommandLineOpens) {
  NewSequence();
  const std::string preset = (m_Dir / "start.TPR").string();
  ASSERT_TRUE(Doc()->SavePreset(preset));
  EXPECT_TRUE(m_Frame->OpenCommandLineFile(preset));
  WaitForHandOver();
  EXPECT_EQ(m_Frame->DocFrames().size(), 2);
  EXPECT_FALSE(m_Frame->OpenCommandLineFile("/KL /tmp/out.tga"));

  m_App->ParsePluginCommandLine("/KL /tmp/pictures.v2/out.tga");
  ASSERT_EQ(m_App->GetPluginOutputPath(), "/tmp/pictures.v2/out.BMP");
  Messages().Clear();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kNewSequence));
  EXPECT_TRUE(Messages().Contains("You can only work on one image in plugin mode"));
  // The refusal names the button that sends the picture back, as its tool tip reads.
  const std::string save = m_Frame->TopBar()->Button(cmd::kMultiGen)->toolTip().toStdString();
  EXPECT_EQ(save, "Save as Kelvore Image");
  EXPECT_TRUE(Messages().Contains("Use the " + save + " button of the top bar"));
  EXPECT_EQ(m_Frame->DocFrames().size(), 2) << "no window for a refused sequence";
  View()->RefreshTitle();
  EXPECT_EQ(Title().substr(0, 25), "[PLUGIN MODE] Image 1/1 T");

  // Started by the host the program has no sequence yet: the first one opens.
  for (CDocFrame* frame : m_Frame->DocFrames()) frame->ForceClose();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(m_Frame->DocFrames().isEmpty());
  Messages().Clear();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kNewSequence));
  WaitForHandOver();
  EXPECT_EQ(m_Frame->DocFrames().size(), 1);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(MainFrame, ADoubleClickDuringADrawingStopsItAndAsksToWait) {
  NewSequence();
  Hold();
  Key(Qt::Key_F7);
  WaitUntilHeld();
  QTest::mouseDClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  EXPECT_TRUE(Messages().Contains("Please wait till image generation complete"));
  WaitForHandOver();
  EXPECT_EQ(Doc()->GetSequenceSize(), 1u) << "the drawing was stopped";
  Release();
  Messages().Clear();
  QTest::mouseDClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  EXPECT_TRUE(Messages().Texts().empty()) << "the thumbnails, once they are built";
}

namespace {

// Cancelling the settings dialogs of the picture's menu (and the type chooser
// of Change Form...) draws nothing, adds no picture and leaves the main bar's
// own picture as it was.
TEST_F(MainFrame, CancelledChangeSettingsCommandsAddNoPicture) {
  NewSequence();
  ASSERT_EQ(Doc()->GetSequenceSize(), 1u);
  const CTriTesk* own = m_Frame->MainBar()->GetOwnTriTesk();
  ASSERT_NE(own, nullptr);
  const int layoutSeed = own->GetLayRandSeed();
  ScriptRunner cancelSettings([](SettingsDialog&) { return false; });
  m_iDialogAnswer = QDialog::Rejected;  // the colour-scheme dialog and the type chooser
  for (int command : {cmd::kChangeFormSettings, cmd::kChangeSchemeSettings, cmd::kChangeInterpSettings,
                      cmd::kChangeForm}) {
    EXPECT_TRUE(m_Frame->Trigger(command)) << command;
    Settle();
    EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning()) << command;
    EXPECT_EQ(Doc()->GetSequenceSize(), 1u) << command;
    EXPECT_EQ(m_Frame->MainBar()->GetOwnTriTesk(), own) << command;
  }
  EXPECT_EQ(cancelSettings.runs, 2) << "the form's and the interpretation's settings dialogs";
  EXPECT_EQ(m_DialogsRun.size(), 2u) << "the colour scheme's dialog and the chooser";
  EXPECT_EQ(own->GetLayRandSeed(), layoutSeed);
  EXPECT_NE(Title().find("Image 1/1"), std::string::npos) << Title();
}

// The User Form chosen while its folder holds no drawing: one box names the
// folder and the files to put there; no form is made and nothing is drawn.
TEST_F(MainFrame, ChoosingTheUserFormWithoutDrawingsSaysOnceWhereToPutThem) {
  NewSequence();
  const ScopedUserForms empty(false);
  Messages().Clear();
  ScriptRunner settings([](SettingsDialog&) { return true; });
  SetModalHook([](QDialog& d) {
    auto& chooser = dynamic_cast<CChooseTypeDlg&>(d);
    EXPECT_GE(ComboSelectString(chooser.findChild<QComboBox*>("1486"), "User Form"), 0);
    chooser.accept();
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(m_Frame->Trigger(cmd::kChangeForm));
  Settle();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"There are no user forms in the folder\n" +
                                                         empty.Path().string() +
                                                         "\n\nPut DXF (.dxf) or WMF (.wmf) drawings there to use "
                                                         "them as forms."});
  EXPECT_EQ(settings.runs, 0);
  EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning());
  EXPECT_EQ(Doc()->GetSequenceSize(), 1u);
}

}  // namespace
