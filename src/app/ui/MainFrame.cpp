#include "app/ui/MainFrame.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QToolBar>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/core/AppUtils.h"
#include "app/core/DrawingThread.h"
#include "app/ui/AdvDlg.h"
#include "app/ui/DmapDlg.h"
#include "app/ui/SplashWnd.h"
#include "app/ui/TipDlg.h"
#include "app/core/TriTeskDoc.h"
#include "app/ui/AppIcon.h"
#include "app/ui/Commands.h"
#include "app/ui/DesktopApp.h"
#include "app/ui/DocFrame.h"
#include "app/ui/BatDlg.h"
#include "app/ui/BmpSchDlg.h"
#include "app/ui/FileCommands.h"
#include "app/ui/ImageClipboard.h"
#include "app/ui/ImagePrinting.h"
#include "app/ui/ImageSave.h"
#include "app/ui/ImageView.h"
#include "app/ui/MainDialogBar.h"
#include "app/ui/PasteDlg.h"
#include "app/ui/SchemePaste.h"
#include "app/ui/ModalRunner.h"
#include "app/ui/TopDialogBar.h"
#include "app/ui/ViewContextMenu.h"
#include "app/ui/ViewDlgs.h"
#include "app/ui/WebTilingPage.h"
#include "foundation/AppServices.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "model/Sequence.h"
#include "model/TriTesk.h"

namespace {

QString CmdName(int id) { return QStringLiteral("cmd%1").arg(id); }

// The image quality setting's name of an anti-aliasing level.
const char* QualityOfLevel(int level) { return level >= 4 ? "High" : level == 2 ? "Medium" : "Normal"; }

// What the status bar says of a picture drawn at a lower quality than the
// one set: its side times the level passed the supersampling limit.
std::string LoweredQualityText(const DrawnLevels& levels) {
  if (!levels.Lowered()) return {};
  return StrPrintf("Quality %s lowered to %s (side x level <= %d px)", QualityOfLevel(levels.asked),
                   QualityOfLevel(levels.drawn), kMaxSupersampledSide);
}

}  // namespace

CMainFrame::CMainFrame(CTolvaneApp& app, QWidget* parent)
    : QMainWindow(parent), m_rApp(app), m_pPrinter(std::make_unique<CImagePrinter>()) {
  setObjectName("MainFrame");
  setWindowTitle(g_ProgramName);
  setWindowIcon(ZembraxAppIcon());
  setAcceptDrops(true);
  m_pMdi = new QMdiArea(this);
  m_pMdi->setObjectName("MdiArea");
  m_pMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_pMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(m_pMdi);
  // The places of the dialog bars: the main bar docks on the left, the top
  // bar is a tool bar.
  setDockNestingEnabled(false);
  setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
  setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);

  BuildMenus();
  BuildContextMenu();
  BuildStatusBar();
  m_pTopBar = new CTopDialogBar(*this, m_rApp);
  addToolBar(Qt::TopToolBarArea, m_pTopBar);
  m_pMainBar = new CMainDialogBar(*this, m_rApp);
  addDockWidget(Qt::LeftDockWidgetArea, m_pMainBar);
  m_pMainBar->InitControls();
  m_pMainBar->SetMultiImageCommand([this] { Trigger(cmd::kMultiGen); });
  m_pTopBar->SetupButtons();
  m_pTopBar->SetAction(cmd::kSequenceThumbnails, [this] { ShowThumbnails(); });
  m_pTopBar->SetAction(1291, [this] { Trigger(cmd::kTiling); });
  m_pTopBar->SetAction(1294, [this] { Trigger(cmd::kSizeQualityTiling); });
  m_pTopBar->SetAction(32862, [this] {
    WithView([this](CImageView& view) {
      auto* desktop = dynamic_cast<CDesktopApp*>(&m_rApp);
      // The host learns from the status whether its picture was written.
      SavePluginImage(view.GetDADC(), m_rApp.GetPluginOutputPath(), [desktop](bool written) {
        if (desktop != nullptr) desktop->CloseMainWindow(written ? 0 : 1);
      });
    });
  });
  connect(m_pMdi, &QMdiArea::subWindowActivated, this, [this] { OnSubWindowActivated(); });

  m_pPollTimer = new QTimer(this);
  m_pPollTimer->setInterval(kPollMs);
  connect(m_pPollTimer, &QTimer::timeout, this, [this] { PollDrawing(); });
  m_pPollTimer->start();
  // A drawing that ends is handed over at once, not at the next tick: its
  // thread posts the window thread a poll. The polls belong to the timer, so
  // stopped timers (tests that poll themselves) stop these too.
  m_rApp.GetDrawingThread().SetEndNotifier([this] {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (m_pPollTimer->isActive()) PollDrawing();
        },
        Qt::QueuedConnection);
  });
  m_pMultiGenTimer = new QTimer(this);
  m_pMultiGenTimer->setInterval(kMultiGenMs);
  connect(m_pMultiGenTimer, &QTimer::timeout, this, [this] { MultiGenTick(); });
  m_pMultiGenTimer->start();
  // Runs only while files wait for a modal dialog to close or for the
  // drawing or batch to end.
  m_pHandOverTimer = new QTimer(this);
  m_pHandOverTimer->setInterval(kPollMs);
  connect(m_pHandOverTimer, &QTimer::timeout, this, &CMainFrame::OpenHandedOverFiles);
  UpdateCommandStates();
  // Shown only once the program's start-up has switched splash windows on.
  CSplashWnd::ShowSplash(this, m_rApp.GetVersionText(), [this] { ShowStartupTip(); });
}

void CMainFrame::ShowStartupTip() {
  if (!m_rApp.GetTipsOn()) return;
  // A box or dialog already waiting for the user (a later start's file that
  // could not be opened) is answered first: a tip over it would take the
  // keys it waits for, while a window manager keeps the box in front.
  if (QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(kPollMs, this, [this] { ShowStartupTip(); });
    return;
  }
  RunTipDialog(m_rApp, this);
}

CMainFrame::~CMainFrame() {
  // No drawing posts a poll to a frame that is going (a post in progress
  // ends first; one already posted is dropped with the frame).
  m_rApp.GetDrawingThread().SetEndNotifier({});
  // Documents go before the frame's timers and menus, closed ones waiting
  // for their deletion too, without telling the frame that is going.
  const QList<CDocFrame*> frames = findChildren<CDocFrame*>();
  for (CDocFrame* frame : frames) disconnect(frame, nullptr, this, nullptr);
  qDeleteAll(frames);
}

// --- Documents ---

CDocFrame* CMainFrame::NewDocWindow() {
  auto* frame = new CDocFrame(m_rApp);
  m_pMdi->addSubWindow(frame);
  CImageView* view = frame->View();
  connect(view, &CImageView::StopRequested, this, &CMainFrame::OnStop);
  connect(view, &CImageView::ThumbnailsRequested, this, &CMainFrame::OnViewThumbnails);
  connect(view, &CImageView::ContextMenuRequested, this, &CMainFrame::OnContextMenu);
  connect(view, &CImageView::TitleChanged, this, [this] { UpdateCommandStates(); });
  // The main bar follows the active window's picture: a drawing that ends in
  // a window the user has left meanwhile does not take the bar over.
  connect(view, &CImageView::MainBarUpdateWanted, this, [this, frame](const CTriTesk* current) {
    if (m_pMainBar != nullptr && ActiveDocFrame() == frame) m_pMainBar->InitFromOtherTriTesk(current);
  });
  CTriTeskDoc* doc = frame->Doc();
  connect(frame, &QObject::destroyed, this, [this, doc] {
    if (m_pLastActiveDoc == doc) m_pLastActiveDoc = nullptr;
    QTimer::singleShot(0, this, [this] { UpdateCommandStates(); });
  });
  const QPoint at = NextDocWindowPosition();
  frame->resize(320, 320);
  frame->show();
  // Cascaded from the top left of the work area, not wherever the area has
  // room left; the first picture then sizes the window to fit.
  frame->move(at);
  m_pMdi->setActiveSubWindow(frame);
  m_pLastActiveDoc = frame->Doc();
  return frame;
}

QPoint CMainFrame::NextDocWindowPosition() const {
  const int step = std::max(16, style()->pixelMetric(QStyle::PM_TitleBarHeight));
  const QSize room = m_pMdi->viewport()->size();
  // Back at the top left once a window would start beyond half the area.
  const int places = std::max(1, std::min(room.width(), room.height()) / 2 / step);
  const int open = static_cast<int>(DocFrames().size()) - 1;  // the new one is listed already
  const int k = std::max(0, open) % places;
  return {k * step, k * step};
}

QList<CDocFrame*> CMainFrame::DocFrames() const {
  QList<CDocFrame*> frames;
  for (QMdiSubWindow* w : m_pMdi->subWindowList(QMdiArea::CreationOrder)) {
    if (auto* frame = qobject_cast<CDocFrame*>(w)) frames.push_back(frame);
  }
  return frames;
}

CDocFrame* CMainFrame::ActiveDocFrame() const {
  QMdiSubWindow* active = m_pMdi->activeSubWindow();
  if (active == nullptr) active = m_pMdi->currentSubWindow();
  return qobject_cast<CDocFrame*>(active);
}

CTriTeskDoc* CMainFrame::GetActiveTeskDoc() const {
  CDocFrame* frame = ActiveDocFrame();
  return frame != nullptr ? frame->Doc() : nullptr;
}

CImageView* CMainFrame::GetActiveView() const {
  CDocFrame* frame = ActiveDocFrame();
  return frame != nullptr ? frame->View() : nullptr;
}

// --- Predicates ---

bool CMainFrame::IsThreadRunning() const { return m_rApp.GetDrawingThread().IsThreadRunning(); }

bool CMainFrame::NoBatchRunning() const { return FindBatchDoc() == nullptr; }

CTriTeskDoc* CMainFrame::FindBatchDoc() const {
  // A save-all run is a batch too (with no images to make): the frame is not
  // idle while it runs, and Stop ends it.
  for (CDocFrame* frame : DocFrames()) {
    const CTriTeskDoc* doc = frame->Doc();
    if (doc != nullptr && (doc->GetImagesToDo() > 0 || doc->IsSavingAll())) return frame->Doc();
  }
  return nullptr;
}

unsigned CMainFrame::GetMaxImagesToDo() const {
  if (GetActiveTeskDoc() == nullptr) return 0;
  int most = 0;
  for (CDocFrame* frame : DocFrames()) {
    if (frame->Doc() != nullptr && frame->Doc()->GetImagesToDo() > most) most = frame->Doc()->GetImagesToDo();
  }
  return static_cast<unsigned>(most);
}

bool CMainFrame::CanAddImage() const {
  const CTriTeskDoc* doc = GetActiveTeskDoc();
  return IsIdle() && doc != nullptr && !doc->GetSequence().IsFull();
}

bool CMainFrame::CanGenerate() const { return GetActiveTeskDoc() == nullptr || CanAddImage(); }

bool CMainFrame::ActiveDocHasImages() const {
  const CTriTeskDoc* doc = GetActiveTeskDoc();
  return IsIdle() && doc != nullptr && !doc->IsSequenceEmpty();
}

bool CMainFrame::DocR1() const { return GetActiveTeskDoc() != nullptr && !IsThreadRunning(); }
bool CMainFrame::DocR2() const { return DocR1() && !GetActiveTeskDoc()->GetSequence().IsFull(); }
bool CMainFrame::DocR3() const { return DocR1() && !GetActiveTeskDoc()->IsSequenceEmpty(); }
bool CMainFrame::DocR4() const { return GetActiveTeskDoc() != nullptr && IsIdle(); }

bool CMainFrame::ViewHasBitmap() const {
  const CImageView* view = GetActiveView();
  return view != nullptr && view->GetDADC() != nullptr;
}

void CMainFrame::WithDoc(const std::function<void(CTriTeskDoc&)>& f) {
  if (CTriTeskDoc* doc = GetActiveTeskDoc()) f(*doc);
}

void CMainFrame::WithView(const std::function<void(CImageView&)>& f) {
  if (CImageView* view = GetActiveView()) f(*view);
}

// --- Commands ---

QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& text, std::function<bool()> enabled,
                                std::function<void()> run, const QList<QKeySequence>& keys) {
  auto* action = new QAction(text, this);
  action->setObjectName(CmdName(id));
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  if (menu != nullptr)
    menu->addAction(action);
  else
    addAction(action);
  Command command{action, std::move(enabled), std::move(run)};
  connect(action, &QAction::triggered, this, [this, id] {
    auto it = m_Commands.find(id);
    if (it == m_Commands.end()) return;
    // A key of a command that became disabled since the last update does nothing.
    if (it->second.enabled && !it->second.enabled()) {
      UpdateCommandStates();
      return;
    }
    if (it->second.run) it->second.run();
    UpdateCommandStates();
  });
  m_Commands[id] = std::move(command);
  return action;
}

QAction* CMainFrame::Action(int id) const {
  auto it = m_Commands.find(id);
  return it != m_Commands.end() ? it->second.action : nullptr;
}

bool CMainFrame::Trigger(int id) {
  UpdateCommandStates();
  QAction* action = Action(id);
  if (action == nullptr || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

void CMainFrame::UpdateCommandStates() {
  for (auto& [id, command] : m_Commands) {
    const bool on = command.enabled ? command.enabled() : true;
    if (command.action->isEnabled() != on) command.action->setEnabled(on);
  }
  const CDocFrame* frame = ActiveDocFrame();
  const QString title = frame != nullptr && !frame->windowTitle().isEmpty()
                            ? QStringLiteral("%1 - [%2]").arg(g_ProgramName, frame->windowTitle())
                            : QString(g_ProgramName);
  if (windowTitle() != title) setWindowTitle(title);
  emit StateChanged();
}

void CMainFrame::BuildMenus() {
  CTolvaneApp& app = m_rApp;
  auto* desktop = dynamic_cast<CDesktopApp*>(&app);
  const auto always = [] { return true; };
  const auto never = [] { return false; };
  const auto noThread = [this] { return !IsThreadRunning(); };
  const auto idle = [this] { return IsIdle(); };
  const auto r1 = [this] { return DocR1(); };
  const auto r2 = [this] { return DocR2(); };
  const auto r3 = [this] { return DocR3(); };
  const auto r4 = [this] { return DocR4(); };
  const auto viewR1 = [this] { return GetActiveView() != nullptr && !IsThreadRunning(); };
  using K = QKeySequence;

  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu("&File");
  AddCommand(file, cmd::kNewSequence, "&New Sequence\tN", idle, [this] { OnNewSequence(); },
             {K(Qt::Key_N), K(Qt::CTRL | Qt::Key_N)});
  AddCommand(file, cmd::kOpenPreset, "Open Preset...", noThread, [this] { OpenPresetCommand(this, m_rApp); });
  AddCommand(file, cmd::kSavePreset, "Save Preset...", r1, [this] { WithDoc([this](CTriTeskDoc& d) { SavePresetCommand(this, m_rApp, d, PresetKind::Image); }); });
  AddCommand(file, cmd::kSaveImage, "&Save Image...\tCtl-S", viewR1, [this] { OnSaveImage(); },
             {K(Qt::CTRL | Qt::Key_S)});
  AddCommand(file, cmd::kExportVector, "Export image in PS or EPS &Vector format...", r1, [this] { WithDoc([this](CTriTeskDoc& d) { ExportVectorCommand(this, m_rApp, d); }); });
  AddCommand(file, cmd::kExportFormDxf, "Export Form only in DXF format...", r3, [this] { WithDoc([this](CTriTeskDoc& d) { ExportFormCommand(this, m_rApp, d); }); });
  const auto printable = [this] { return ViewHasBitmap() && !IsThreadRunning() && GetMaxImagesToDo() == 0; };
  AddCommand(file, cmd::kPrintPreview, "Print Preview...", printable,
             [this] { WithView([this](CImageView& v) { m_pPrinter->PrintPreview(this, v.GetDADC()); }); });
  AddCommand(file, cmd::kPrintSetup, "Printer Setup...", always, [this] { m_pPrinter->PageSetup(this); });
  AddCommand(file, cmd::kPrint, "&Print...\tCtrl-P", printable,
             [this] { WithView([this](CImageView& v) { m_pPrinter->Print(this, v.GetDADC()); }); },
             {K(Qt::CTRL | Qt::Key_P)});
  file->addSeparator();
  AddCommand(file, cmd::kExit, "E&xit", always, [this] { close(); });

  QMenu* wizard = bar->addMenu("W&izard");
  AddCommand(wizard, cmd::kDrawMeAPicture, "&Draw me a picture...\tD",
             [this] { return !IsThreadRunning() && NoBatchRunning(); }, [this] { RunDrawMeAPicture(m_rApp, this); }, {K(Qt::Key_D)});
  AddCommand(wizard, cmd::kWizardF7, "Wizard generates image\tF7",
             [this] { return DocR2() && GetActiveTeskDoc()->GetImagesToDo() <= 0; },
             [this] { WithDoc([](CTriTeskDoc& d) { d.OnF7(); }); }, {K(Qt::Key_F7)});
  AddCommand(wizard, cmd::kTickle, "Wizard tickles image\tCtl-F7", r2,
             [this] { WithDoc([](CTriTeskDoc& d) { d.OnTickle(); }); }, {K(Qt::CTRL | Qt::Key_F7)});
  AddCommand(wizard, cmd::kMultiGen, "Wizard generates multiple images...\tF12", r2,
             [this] { WithDoc([this](CTriTeskDoc& d) { RunMultigenDialog(d, RunModal, this); }); }, {K(Qt::Key_F12)});

  QMenu* edit = bar->addMenu("&Edit");
  AddCommand(edit, cmd::kCopy, "&Copy image\tCtrl-C", [this] { return ViewHasBitmap() && !IsThreadRunning(); },
             [this] { OnCopyImage(); }, {K(Qt::CTRL | Qt::Key_C), K(Qt::CTRL | Qt::Key_Insert)});
  AddCommand(edit, cmd::kPaste, "&Paste image\tCtrl-V", [this] { return !IsThreadRunning() && NoBatchRunning(); },
             [this] { OnPaste(false); }, {K(Qt::CTRL | Qt::Key_V), K(Qt::SHIFT | Qt::Key_Insert)});

  QMenu* view = bar->addMenu("&View");
  AddCommand(view, cmd::kImageSizeQuality, "Image size and quality...", never, {});
  const auto viewBitmap = [this]() -> const CDADC* { return GetActiveView() != nullptr ? GetActiveView()->GetDADC() : nullptr; };
  AddCommand(view, cmd::kTiling, "Tiling...\tT", r4,
             [this, viewBitmap] { WithDoc([this, viewBitmap](CTriTeskDoc& d) { RunTilingDialog(d, viewBitmap(), RunModal, this); }); },
             {K(Qt::Key_T), K(Qt::CTRL | Qt::Key_T)});
  AddCommand(view, cmd::kShowDpi, "Show DPI data...", r4,
             [this] { WithDoc([this](CTriTeskDoc& d) { RunDpiDialog(m_rApp, d, RunModal, this); }); });
  view->addSeparator();
  AddCommand(view, cmd::kZoomNormal, "Zoom &Normal\tCtrl-W", viewR1, [this] { WithView([](CImageView& v) { v.ZoomNormal(); }); },
             {K(Qt::CTRL | Qt::Key_W)});
  AddCommand(view, cmd::kZoomIn, "Zoom &In\tNum +", viewR1, [this] { WithView([](CImageView& v) { v.ZoomIn(); }); },
             {K(Qt::KeypadModifier | Qt::Key_Plus)});
  AddCommand(view, cmd::kZoomOut, "Zoom &Out\tNum -", viewR1, [this] { WithView([](CImageView& v) { v.ZoomOut(); }); },
             {K(Qt::KeypadModifier | Qt::Key_Minus)});
  view->addSeparator();
  AddCommand(view, cmd::kThumbnails, "&Thumbnails", r3, [this] { ShowThumbnails(); });
  view->addSeparator();
  AddCommand(view, cmd::kWebView, "View in WEB...\tW", viewR1, [this] { OnWebView(); }, {K(Qt::Key_W)});

  QMenu* presets = bar->addMenu("&Presets");
  AddCommand(presets, cmd::kSaveFormPreset, "Save Form Preset...", r1, [this] { WithDoc([this](CTriTeskDoc& d) { SavePresetCommand(this, m_rApp, d, PresetKind::Form); }); });
  AddCommand(presets, cmd::kSaveInterpPreset, "Save Interpretation Preset...", r1, [this] { WithDoc([this](CTriTeskDoc& d) { SavePresetCommand(this, m_rApp, d, PresetKind::Interp); }); });
  AddCommand(presets, cmd::kSaveSchemePreset, "Save Color Scheme Preset...", r1, [this] { WithDoc([this](CTriTeskDoc& d) { SavePresetCommand(this, m_rApp, d, PresetKind::Scheme); }); });
  AddCommand(presets, cmd::kLoadFormPreset, "Load Form Preset...", r2, [this] { WithDoc([this](CTriTeskDoc& d) { LoadPresetCommand(this, m_rApp, d, PresetKind::Form); }); });
  AddCommand(presets, cmd::kLoadInterpPreset, "Load Interpretation Preset...", r2, [this] { WithDoc([this](CTriTeskDoc& d) { LoadPresetCommand(this, m_rApp, d, PresetKind::Interp); }); });
  AddCommand(presets, cmd::kLoadSchemePreset, "Load Color Scheme Preset...", r2, [this] { WithDoc([this](CTriTeskDoc& d) { LoadPresetCommand(this, m_rApp, d, PresetKind::Scheme); }); });

  QMenu* scheme = bar->addMenu("&Color Scheme");
  AddCommand(scheme, cmd::kManageImageSchemes, "Manage Image Schemes...", idle, [this] {
    if (IsIdle()) ManageImageSchemes(m_rApp, RunModal, this);
  });

  QMenu* sequence = bar->addMenu("Se&quence");
  AddCommand(sequence, cmd::kFirst, "&First", [this] { const CTriTeskDoc* d = GetActiveTeskDoc(); return d != nullptr && d->CanGoFirst(); },
             [this] { WithDoc([](CTriTeskDoc& d) { d.OnFirst(); }); });
  AddCommand(sequence, cmd::kPrevious, "&Previous\tLeft Arrow",
             [this] { const CTriTeskDoc* d = GetActiveTeskDoc(); return d != nullptr && d->CanGoPrevious(); },
             [this] { WithDoc([](CTriTeskDoc& d) { d.OnPrevious(); }); }, {K(Qt::Key_Left), K(Qt::CTRL | Qt::Key_Z)});
  AddCommand(sequence, cmd::kNext, "&Next\tRight Arrow",
             [this] { const CTriTeskDoc* d = GetActiveTeskDoc(); return d != nullptr && d->CanGoNext(); },
             [this] { WithDoc([](CTriTeskDoc& d) { d.OnNext(); }); }, {K(Qt::Key_Right), K(Qt::CTRL | Qt::Key_Y)});
  AddCommand(sequence, cmd::kLast, "&Last", [this] { const CTriTeskDoc* d = GetActiveTeskDoc(); return d != nullptr && d->CanGoLast(); },
             [this] { WithDoc([](CTriTeskDoc& d) { d.OnLast(); }); });
  // The same command as View / Thumbnails: one action, shown in both menus.
  sequence->addAction(Action(cmd::kThumbnails));
  AddCommand(sequence, cmd::kSaveAll, "Save All Images...", r4, [this] { WithDoc([this](CTriTeskDoc& d) { SaveAllCommand(this, m_rApp, d); }); });

  QMenu* breeding = bar->addMenu("Image &Breeding");
  AddCommand(breeding, cmd::kBreedFather, "This image is the father",
             [this] { return ActiveDocHasImages() && NoBatchRunning(); }, [this] { OnCopyImage(); });
  AddCommand(breeding, cmd::kBreedMother, "This image is the mother",
             [this, &app] { return ActiveDocHasImages() && NoBatchRunning() && app.ClipboardHasTeskImage(); },
             [this] { OnPaste(true); });

  QMenu* advanced = bar->addMenu("&Advanced");
  AddCommand(advanced, cmd::kAdvancedSettings, "Advanced Settings...", noThread, [this] { RunAdvancedSettings(m_rApp, this); });

  QMenu* window = bar->addMenu("&Window");
  AddCommand(window, cmd::kCascade, "&Cascade", [this] { return !DocFrames().isEmpty(); },
             [this] { m_pMdi->cascadeSubWindows(); });
  AddCommand(window, cmd::kTile, "&Tile", [this] { return !DocFrames().isEmpty(); }, [this] { m_pMdi->tileSubWindows(); });

  QMenu* help = bar->addMenu("&Help");
  AddCommand(help, cmd::kTutorials, "&Quick start tutorials", always, [this] { HelpTopic("HID_TUTORIALS"); });
  AddCommand(help, cmd::kHelpTopics, "&Help Topics", always, [this] { HelpTopic(nullptr); });
  AddCommand(help, cmd::kShowTip, "Show me a &Tip", always, [this] { RunTipDialog(m_rApp, this); });
  AddCommand(help, cmd::kTechSupport, "Technical support", always, [this] { HelpTopic("HID_TECHSUPP"); });
  AddCommand(help, cmd::kAbout, "&About Zembrax", always, [this] { OnAbout(); });

  // Accelerators without a menu item.
  // F1 while one of the program's dialogs runs is that dialog's help; a
  // dialog without a topic of its own leaves it to the help contents.
  const auto f1Help = [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != this) {
      QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
      f1.ignore();
      // Straight to the dialog: through the application it would come back here.
      static_cast<QObject*>(modal)->event(&f1);
      if (f1.isAccepted()) return;
    }
    HelpTopic(nullptr);
  };
  AddCommand(nullptr, cmd::kHelp, "Help", always, f1Help, {K(Qt::Key_F1)});
  AddCommand(nullptr, cmd::kContextHelp, "Context help", always, [this] { HelpTopic(nullptr); },
             {K(Qt::SHIFT | Qt::Key_F1)});
  AddCommand(nullptr, cmd::kPsTest, "PostScript test page", noThread,
             [desktop] {
               if (desktop != nullptr) desktop->OnPsTest();
             },
             {K(Qt::ALT | Qt::Key_T)});
  AddCommand(nullptr, cmd::kSizeQualityTiling, "Image Size, Quality, Tiling Etc\tCtl-I", r4,
             [this, viewBitmap] { WithDoc([this, viewBitmap](CTriTeskDoc& d) { RunViewPropsDialog(d, viewBitmap(), RunModal, this); }); },
             {K(Qt::CTRL | Qt::Key_I)});
  AddCommand(nullptr, cmd::kDeleteImage, "Delete Image From Sequence...\tDEL",
             [this] { return DocR4() && GetActiveTeskDoc()->GetSequenceSize() > 1; },
             [this] { WithDoc([](CTriTeskDoc& d) { d.OnDeleteimage(); }); }, {K(Qt::Key_Delete)});
  AddCommand(nullptr, cmd::kStop, "Stop", [this] { return IsThreadRunning() || IsBatchRunning(); },
             [this] { OnStop(); }, {K(Qt::Key_Escape)});
  // The experiment keys and the picture commands of the context menu act
  // through the main dialog bar, which docks on the left once it is built.
  const auto hasImages = [this] { return ActiveDocHasImages(); };
  const auto canAdd = [this] { return CanAddImage(); };
  AddCommand(nullptr, cmd::kFormExperiment, "Form experiment", hasImages, [this] { m_pMainBar->OnExperimentKey(CMainDialogBar::kRadioForm); }, {K(Qt::Key_F4)});
  AddCommand(nullptr, cmd::kSchemeExperiment, "Color scheme experiment", hasImages, [this] { m_pMainBar->OnExperimentKey(CMainDialogBar::kRadioScheme); },
             {K(Qt::Key_F5)});
  AddCommand(nullptr, cmd::kInterpExperiment, "Interpretation experiment", hasImages,
             [this] { m_pMainBar->OnExperimentKey(CMainDialogBar::kRadioInterp); }, {K(Qt::Key_F6)});
  AddCommand(nullptr, cmd::kChangeForm, "Change Form...", canAdd, [this] { m_pMainBar->RunChooseLayoutDialog(); });
  AddCommand(nullptr, cmd::kChangeFormSettings, "Change Form Settings...", canAdd, [this] { m_pMainBar->ChangeFormSettings(); });
  AddCommand(nullptr, cmd::kChangeScheme, "Change Color Scheme...", canAdd, [this] { m_pMainBar->RunChooseColorSchemeDialog(); });
  AddCommand(nullptr, cmd::kChangeSchemeSettings, "Change Color Scheme Settings...", canAdd,
             [this] { m_pMainBar->ChangeColorSchemeSettings(); });
  AddCommand(nullptr, cmd::kChangeColors, "Change Individual Colors...", canAdd, [this] { m_pMainBar->OnFixSchBut(); });
  AddCommand(nullptr, cmd::kChangeInterp, "Change Interpretation...", canAdd, [this] { m_pMainBar->RunChooseInterpretationDialog(); });
  AddCommand(nullptr, cmd::kChangeInterpSettings, "Change Interpretation Settings...", canAdd,
             [this] { m_pMainBar->ChangeInterpretationSettings(); });
  AddCommand(nullptr, cmd::kSequenceThumbnails, "&Sequence thumbnails...", [this] { return DocR1(); },
             [this] { OnViewThumbnails(); });
}

void CMainFrame::BuildContextMenu() {
  m_pContextMenu = new QMenu(this);
  m_pContextMenu->setObjectName("ContextMenu141");
}

void CMainFrame::OnContextMenu(const QPoint& globalPos) {
  if (auto* view = qobject_cast<CImageView*>(sender())) {
    for (CDocFrame* frame : DocFrames()) {
      if (frame->View() == view) m_pMdi->setActiveSubWindow(frame);
    }
  }
  UpdateCommandStates();
  m_pContextMenu->clear();
  FillViewContextMenu(*m_pContextMenu, [this](int id) { return Action(id); });
  m_pContextMenu->popup(globalPos);
}

void CMainFrame::OnViewThumbnails() {
  if (IsThreadRunning()) {
    WalertBox(
        MB_ICONEXCLAMATION,
        "Please wait till image generation complete\nbefore double clicking on an image to view\nthe entire sequence");
    return;
  }
  if (ActiveDocHasImages() || DocR3()) ShowThumbnails();
}

void CMainFrame::ShowThumbnails() {
  CTriTeskDoc* doc = GetActiveTeskDoc();
  CImageView* view = GetActiveView();
  if (doc == nullptr || view == nullptr) return;
  ShowThumbnailsDialog(*doc, view->Thumbnails(), this);
  UpdateCommandStates();
}

void CMainFrame::OnSubWindowActivated() {
  CTriTeskDoc* doc = GetActiveTeskDoc();
  // A view that becomes active shows its picture's parts in the main bar and
  // ends a save-all run of its document. A window that only regains focus
  // (the main window reactivated after a dialog) changes nothing.
  if (doc != nullptr && doc != m_pLastActiveDoc) {
    m_pLastActiveDoc = doc;
    if (doc->GetBatcher().GetMode() == MM_SAVE_ALL) doc->StopBatch();
    if (!doc->IsSequenceEmpty()) {
      if (const CTriTesk* current = doc->GetSequence().GetTeskAt(static_cast<unsigned>(doc->GetCurrentIndex()))) {
        if (ITriTeskView* view = doc->GetView()) view->UpdateMainBar(*current);
      }
    }
  }
  UpdateCommandStates();
}

void CMainFrame::OnSaveImage() {
  CImageView* view = GetActiveView();
  CTriTeskDoc* doc = GetActiveTeskDoc();
  if (view == nullptr || doc == nullptr) return;
  RunSaveImageDialog(this, m_rApp, view->GetDADC(), doc->GetSaveAllName(), doc->GetCurrentTesk());
}

void CMainFrame::OnCopyImage() {
  CImageView* view = GetActiveView();
  if (view == nullptr) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CopyImageToClipboard(view->GetDADC(), view->GetDocument());
  QApplication::restoreOverrideCursor();
}

void CMainFrame::OnPaste(bool asMother) {
  // The shortcut reaches here even while its menu item is disabled.
  if (IsThreadRunning() || !NoBatchRunning()) return;
  CClipboardPasteSource source(
      [this]() -> const CDADC* {
        const CImageView* view = GetActiveView();
        return view != nullptr ? view->GetDADC() : nullptr;
      },
      [this](const QImage& picture) { PastePictureAsColorScheme(m_rApp, picture, RunModal, this); });
  RunPasteCommand(m_rApp, source, asMother, RunModal, this);
  UpdateCommandStates();
}

void CMainFrame::OnWebView() {
  CImageView* view = GetActiveView();
  CTriTeskDoc* doc = GetActiveTeskDoc();
  if (view == nullptr || doc == nullptr) return;
  bool warned = view->IsTilingWarned();
  ShowWebTilingPage(view->GetDADC(), doc->GetThreadData().m_TileGeom.Get(), warned, KeepAppTempDir().string());
  if (warned) view->SetTilingWarned();
}

void CMainFrame::HelpTopic(const char* topic) {
  if (auto* desktop = dynamic_cast<CDesktopApp*>(&m_rApp)) desktop->ShowHelpTopic(topic);
}

void CMainFrame::OnNewSequence() {
  if (m_rApp.PluginRefusesNewSequence()) {
    // The core refuses with its plug-in message before making anything.
    CTriTeskDoc none(m_rApp, nullptr);
    m_rApp.CreateNewTriTeskSequence(none);
    return;
  }
  CTriTeskDoc* doc = m_rApp.NewDocViewPair();
  if (doc == nullptr) return;
  m_rApp.CreateNewTriTeskSequence(*doc);
}

void CMainFrame::OnStop() {
  if (m_rApp.GetDrawingThread().OnStop()) return;
  if (CTriTeskDoc* doc = FindBatchDoc()) doc->StopBatch();
  UpdateCommandStates();
}

void CMainFrame::OnAbout() {
  QDialog box(this);
  box.setObjectName("AboutDlg100");
  box.setWindowTitle("About Zembrax");
  auto* layout = new QVBoxLayout(&box);
  auto* text = new QLabel(QStringLiteral("ZEMBRAX %1").arg(QString::fromStdString(m_rApp.GetVersionText())), &box);
  text->setObjectName("1076");
  text->setAlignment(Qt::AlignCenter);
  text->setTextFormat(Qt::PlainText);
  layout->addWidget(text);
  auto* icon = new QLabel(&box);
  icon->setPixmap(ZembraxAppIcon().pixmap(32, 32));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addStretch();
  row->addWidget(buttons);
  layout->addLayout(row);
  connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  RunModal(box);
}


// --- Status bar ---

void CMainFrame::BuildStatusBar() {
  QStatusBar* status = statusBar();
  status->setObjectName("StatusBar59393");
  m_pStatusPane = new QLabel(status);
  m_pStatusPane->setObjectName("32780");
  // The pane is as wide as the program name followed by 60 blanks.
  const QFontMetrics metrics(m_pStatusPane->font());
  m_pStatusPane->setMinimumWidth(metrics.horizontalAdvance(QString(g_ProgramName) + QString(60, ' ')));
  status->addPermanentWidget(m_pStatusPane);
}

void CMainFrame::SetStatusMessage(const std::string& text) { m_StatusMessage = text.substr(0, kStatusTextMax); }

std::string CMainFrame::ScrolledText(const std::string& message, int counter) {
  const std::size_t n = message.size();
  std::string copy(n, ' ');
  for (std::size_t i = 0; i < n; ++i) copy[i] = message[(i + static_cast<std::size_t>(counter)) % n];
  return copy;
}

void CMainFrame::SetProgress(unsigned percent) {
  if (percent < 100) {
    if (m_pProgress == nullptr) {
      m_pProgress = new QProgressBar(statusBar());
      m_pProgress->setObjectName("1");
      m_pProgress->setRange(0, 100);
      m_pProgress->setTextVisible(false);
      // No taller than the status text: a status bar that grew while a
      // picture is drawn would shrink the document area at every start and
      // end of a drawing and repaint all of it (with its scroll bars).
      m_pProgress->setMaximumHeight(m_pStatusPane->sizeHint().height());
      statusBar()->addWidget(m_pProgress, 1);
      m_pProgress->show();
      m_iScrollCounter = 0;
    }
    m_pProgress->setValue(static_cast<int>(percent));
  } else if (m_pProgress != nullptr) {
    statusBar()->removeWidget(m_pProgress);
    delete m_pProgress;
    m_pProgress = nullptr;
  }
  UpdateCommandStates();
  if (m_pProgress != nullptr) {
    m_pStatusPane->setText(QString::fromStdString(ScrolledText(m_StatusMessage, m_iScrollCounter)));
    ++m_iScrollCounter;
  } else {
    m_pStatusPane->setText(QString::fromStdString(m_StatusMessage));
  }
}

QString CMainFrame::StatusPaneText() const { return m_pStatusPane->text(); }

// --- Timers ---

CDrawingJob::State CMainFrame::PollDrawing() {
  const CDrawingJob::State state = m_rApp.GetDrawingThread().OnIdle();
  if (state == CDrawingJob::State::Running) {
    // The progress from the first poll of a drawing on, then every fifth.
    if (m_pProgress == nullptr || ++m_iPollCount >= kProgressEvery) {
      m_iPollCount = 0;
      SetStatusMessage(GetStatusText());
      const int percent = GetGenerationProgress();
      SetProgress(static_cast<unsigned>(percent < 0 ? 0 : percent > 99 ? 99 : percent));
    }
  } else if (state == CDrawingJob::State::HandedOver) {
    m_iPollCount = 0;
    // The drawing's last status text ("Anti-aliassing...") ends with it; a
    // picture drawn at a lower quality than the one set says so.
    SetStatusMessage(LoweredQualityText(m_rApp.GetDrawingThread().GetLastDrawnLevels()));
    SetProgress(101);
    if (m_bEnding || m_bCloseWanted) QTimer::singleShot(0, this, &CMainFrame::CloseWhenDrawingEnded);
  }
  return state;
}

void CMainFrame::MultiGenTick() {
  if (IsThreadRunning()) return;
  if (CTriTeskDoc* doc = GetActiveTeskDoc()) {
    m_rApp.MultiGen(doc);
    UpdateCommandStates();
  }
}

void CMainFrame::StopTimers() {
  m_pPollTimer->stop();
  m_pMultiGenTimer->stop();
}

void CMainFrame::StartTimers() {
  m_pPollTimer->start();
  m_pMultiGenTimer->start();
}

// --- Focus and keys ---

bool CMainFrame::focusNextPrevChild(bool next) {
  // A bar control that is disabled while it has the focus (Go, once the
  // drawing it started runs) hands the focus back to the active picture. The
  // next widget in the chain may be another document's window, which would
  // become the active one. The window's own focus widget, not the
  // application's: a Set... button is disabled by the drawing its dialog's
  // OK started, before the window system has made this window active again.
  QWidget* focus = focusWidget();
  if (focus != nullptr && !focus->isEnabled() && !m_pMdi->isAncestorOf(focus)) {
    if (CDocFrame* frame = ActiveDocFrame()) {
      frame->View()->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return QMainWindow::focusNextPrevChild(next);
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
  // The numeric pad's plus and minus arrive here as plain key presses where
  // the platform does not match keypad shortcuts (X11): they zoom all the same.
  if ((event->modifiers() & Qt::KeypadModifier) != 0) {
    if (event->key() == Qt::Key_Plus && Trigger(cmd::kZoomIn)) return;
    if (event->key() == Qt::Key_Minus && Trigger(cmd::kZoomOut)) return;
  }
  QMainWindow::keyPressEvent(event);
}

// --- Dropped files ---

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) paths.push_back(url.isLocalFile() ? url.toLocalFile() : QString());
  event->acceptProposedAction();
  // The boxes of a drop are shown after the drop has ended.
  QTimer::singleShot(0, this, [this, paths] { DropFiles(paths); });
}

void CMainFrame::OpenPresetFile(const std::string& path) {
  const std::unique_ptr<CTriTesk> image = ReadImagePresetForUser(path);
  if (image != nullptr) m_rApp.PasteAsNewSequence(image.get());
}

namespace {

// A command line's name the program opens: an image preset, outside plug-in mode.
bool IsPresetToOpen(const CTolvaneApp& app, const std::string& name) {
  return !app.IsPluginMode() && !name.empty() && HasExtension(name, "TPR");
}

}  // namespace

bool CMainFrame::OpenCommandLineFile(const std::string& name) {
  if (!IsPresetToOpen(m_rApp, name)) return false;
  m_HandedOver.push_back({name, false});
  OpenHandedOverFiles();
  return true;
}

void CMainFrame::OpenChosenPresets(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) m_HandedOver.push_back({path, true});
  OpenHandedOverFiles();
}

void CMainFrame::OnSecondStart(const std::string& commandLine) {
  g_Logger.Log(2, "A second start handed over <%s>\n", commandLine.c_str());
  if (m_bClosing || m_bEnding) return;
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  m_HandedOver.push_back({commandLine, false});
  QTimer::singleShot(0, this, &CMainFrame::OpenHandedOverFiles);
}

bool CMainFrame::ModalDialogOpen() {
  // A nested loop is a dialog's or a box's (or a menu's) even between its
  // window's close and the end of the code that ran it.
  return QApplication::activeModalWidget() != nullptr || QThread::currentThread()->loopLevel() > 1;
}

void CMainFrame::OpenHandedOverFiles() {
  // One at a time: a box of an open runs a loop, in which further files may
  // arrive; they wait here for their turn. A file opened starts a drawing,
  // so the next waits for its end.
  while (!m_HandedOver.empty() && !m_bClosing && !m_bEnding) {
    if (ModalDialogOpen() || !IsIdle()) {
      if (!m_pHandOverTimer->isActive()) m_pHandOverTimer->start();
      return;
    }
    const WaitingFile file = m_HandedOver.front();
    m_HandedOver.pop_front();
    if (!file.chosen && !IsPresetToOpen(m_rApp, file.name)) continue;
    g_Logger.Log(2, "Opening <%s>\n", file.name.c_str());
    m_rApp.OpenPreset(file.name);
    UpdateCommandStates();
  }
  if (m_bClosing || m_bEnding) m_HandedOver.clear();
  m_pHandOverTimer->stop();
}

void CMainFrame::DropFiles(const QStringList& paths) {
  if (!IsIdle()) {
    WalertBox(MB_ICONEXCLAMATION, "You cannot drag into Zembrax while the\nprogram is creating images.");
    return;
  }
  if (paths.size() > 1)
    WalertBox(MB_ICONEXCLAMATION, "You can only drop one file at a time.\nZembrax will now pick the first file\n");
  if (paths.isEmpty()) {
    WalertBox(MB_ICONEXCLAMATION, "This file cannot be dropped into Zembrax");
    return;
  }
  const std::string name = paths.front().toStdString();
  if (name.empty()) {
    WalertBox(MB_ICONEXCLAMATION, "Files of this type cannot be dropped into Zembrax");
    return;
  }
  if (HasExtension(name, "TPR")) {
    OpenPresetFile(name);
  } else if (HasImageExtension(name)) {
    std::string preset = name;
    ReplaceExtension(preset, ".TPR");
    std::string lower = name;
    ReplaceExtension(lower, ".tpr");
    if (!FileExists(preset) && FileExists(lower)) preset = lower;
    bool asScheme = true;
    if (FileExists(preset)) {
      const int answer = YesNoCancelBox(
          "You have dragged an image into Zembrax and a preset for that image exists.\n\nClick on Yes to open the "
          "preset as an image\nClick on No to open as a color scheme\nClick on Cancel to abandon the operation");
      if (answer == IDCANCEL) return;
      if (answer == IDYES) {
        OpenPresetFile(preset);
        asScheme = false;
      }
    }
    if (asScheme) DropPictureAsColorScheme(m_rApp, name, RunModal, this);
  } else {
    std::string stem = name;
    const int length = StripExtension(stem);
    const std::string extension = name.substr(static_cast<std::size_t>(length));
    NamingBox(MB_ICONEXCLAMATION,
              StrPrintf("Files of type <%s> cannot be opened by Zembrax.\nZembrax can read preset files *.TPR to "
                        "recreate images\nor can read image files to use as color schemes.",
                        extension.c_str()),
              {extension});
  }
  UpdateCommandStates();
}
