/*
 * Builds the bar's buttons from one table and connects each to Run with its numeric id. Run sends
 * stepping to the active document, zooming to the active view and stopping to the frame, while the
 * remaining ids go to functions registered through SetAction. UpdateControls enables the buttons
 * from the state of frame, document and application, and runs again whenever the frame emits
 * StateChanged. SetupButtons loads the bitmaps in a separate call after construction.
 */
#include "app/ui/TopDialogBar.h"

#include <QStatusBar>
#include <QWheelEvent>

#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "app/ui/BarArt.h"
#include "app/ui/ImageView.h"
#include "app/ui/MainFrame.h"
#include "foundation/Logger.h"

namespace {

// One row of the table. The texts hold the status text and the tool tip, separated by a line
// break.
struct ButtonSpec {
  int id;
  const char* caption;
  const char* bitmap;
  const char* texts;
};

// In the bar's order, with the bitmap each gets and its status and tool-tip texts.
const ButtonSpec kButtons[] = {
    {32781, "|<<", "GOFIRSTICON", "Go to first image\nFirst"},
    {32783, "<", "GOBAKICON", "Go to previous image\nPrevious"},
    {32779, ">", "GOFWDICON", "Go to the next image in the sequence\nNext"},
    {32778, ">>|", "GOLASTICON", "Go to last image in the sequence\nLast"},
    {1220, "SEQBUTU", "SEQBUTU", "Show the image sequence dialog\nImage Sequence"},
    {1224, "STOP", "STOPBUTU", "Stop current image generation\nStop!"},
    {1291, "TILE", "TILEBUTU", "Set tiling\nTiling"},
    {32780, "MAGPLUS", "MAGPLUSU", "Zembrax"},
    {32782, "MAGMINUS", "MAGMINUSU", "Zoom out of the image (pixel)\nPixel Zoom Out"},
    {32862, "KL SAVE", "KLSAVEU", "Save the image and send it back to the Kelvore program\nSave as Kelvore Image"},
    {1294, "MO", "PIXSIZEU", ""},
};

}  // namespace

CTopDialogBar::CTopDialogBar(CMainFrame& frame, CTolvaneApp& app) : QToolBar(&frame), m_rFrame(frame), m_rApp(app) {
  setObjectName("TopDialogBar186");
  setWindowTitle("Image sequence");
  setMovable(false);
  setFloatable(false);
  for (const ButtonSpec& spec : kButtons) {
    auto* button = new CBitmapButton(spec.caption, this);
    button->setObjectName(QString::number(spec.id));
    const QString texts = QString::fromLatin1(spec.texts);
    const auto cut = texts.indexOf('\n');
    // "Set tiling\nTiling" gives the status text "Set tiling" and the tool tip "Tiling". A text
    // without a break serves as both, and an empty one sets neither.
    if (cut >= 0) {
      button->setStatusTip(texts.left(cut));
      button->setToolTip(texts.mid(cut + 1));
    } else if (!texts.isEmpty()) {
      button->setStatusTip(texts);
      button->setToolTip(texts);
    }
    // The bar's buttons act here, never through the menu command of the same id.
    connect(button, &QAbstractButton::clicked, this, [this, id = spec.id] { Run(id); });
    // The tool bar wraps the button in an action of its own, which SetupButtons later needs to
    // show or hide it.
    addWidget(button);
    m_Buttons[spec.id] = button;
  }
  connect(&m_rFrame, &CMainFrame::StateChanged, this, [this] { UpdateControls(); });
}

// Gives null for an id that is not in the table. UpdateControls uses the result unchecked, so the
// ids it names must keep their rows in kButtons.
CBitmapButton* CTopDialogBar::Button(int id) const {
  const auto it = m_Buttons.find(id);
  return it != m_Buttons.end() ? it->second : nullptr;
}

void CTopDialogBar::SetupButtons() {
  for (const ButtonSpec& spec : kButtons) {
    if (!m_Buttons[spec.id]->LoadBitmaps(spec.bitmap))
      g_Logger.Log(0, "SetButtonBitmap: no bitmap %s for button %d", spec.bitmap, spec.id);
  }
  // The plug-in save exists on screen only when the program runs as a plug-in.
  for (QAction* action : actions()) {
    // A widget in a tool bar is hidden through its action; the layout governs the widget's own
    // visibility.
    if (widgetForAction(action) == m_Buttons[32862]) action->setVisible(m_rApp.IsPluginMode());
  }
  UpdateControls();
}

void CTopDialogBar::UpdateControls() {
  const CTriTeskDoc* doc = m_rFrame.GetActiveTeskDoc();
  // Being false without a document, this also guards the calls through doc below, which are then
  // skipped.
  const bool navigable = doc != nullptr && m_rFrame.NoBatchRunning();
  Button(32781)->setEnabled(navigable && doc->CanGoFirst());
  Button(32783)->setEnabled(navigable && doc->CanGoPrevious());
  Button(32779)->setEnabled(navigable && doc->CanGoNext());
  Button(32778)->setEnabled(navigable && doc->CanGoLast());
  const bool hasImages = m_rFrame.ActiveDocHasImages();
  for (int id : {1220, 1291, 32780, 32782, 1294}) Button(id)->setEnabled(hasImages);
  // Depends on running work alone, so a drawing can be stopped even when no document is active.
  Button(1224)->setEnabled(m_rFrame.IsThreadRunning() || m_rFrame.IsBatchRunning());
  Button(32862)->setEnabled(hasImages && m_rApp.IsPluginMode());
}

void CTopDialogBar::Run(int id) {
  // Handled before the document is looked up, because stopping needs none.
  if (id == 1224) {
    m_rFrame.OnStop();
    return;
  }
  CTriTeskDoc* doc = m_rFrame.GetActiveTeskDoc();
  if (doc == nullptr) return;
  switch (id) {
    case 32781: doc->OnFirst(); break;
    case 32783: doc->OnPrevious(); break;
    case 32779: doc->OnNext(); break;
    case 32778: doc->OnLast(); break;
    case 32780:
      if (CImageView* view = m_rFrame.GetActiveView()) view->ZoomIn();
      break;
    case 32782:
      if (CImageView* view = m_rFrame.GetActiveView()) view->ZoomOut();
      break;
    // Returns at once since ShowThumbnails refreshes the command states itself.
    case 1220: ShowThumbnails(); return;
    default:
      // Tiling, size and the plug-in save arrive here. The save runs its action without the test
      // for images; the others need an image.
      if (m_rFrame.ActiveDocHasImages() || id == 32862) {
        const auto it = m_Actions.find(id);
        // An id may have no action, or an empty one, and calling an empty std::function would
        // throw.
        if (it != m_Actions.end() && it->second) it->second();
      }
      break;
  }
  m_rFrame.UpdateCommandStates();
}

void CTopDialogBar::ShowThumbnails() {
  if (!m_rFrame.ActiveDocHasImages()) return;
  const auto it = m_Actions.find(1220);
  if (it != m_Actions.end() && it->second) it->second();
  m_rFrame.UpdateCommandStates();
}

void CTopDialogBar::WheelZoom(int delta) {
  // Qt reports 120 for one notch of a common wheel. The division drops the remainder, so 60 gives
  // 0 and does nothing, while 240 gives 2 but still zooms a single step, as only the sign counts.
  const int steps = delta / 120;
  CImageView* view = m_rFrame.GetActiveView();
  if (view == nullptr || steps == 0) return;
  if (steps > 0)
    view->ZoomIn();
  else
    view->ZoomOut();
}

void CTopDialogBar::wheelEvent(QWheelEvent* event) {
  WheelZoom(event->angleDelta().y());
  // Accepted even when nothing was zoomed, so the event does not go on to the parent widget.
  event->accept();
}
