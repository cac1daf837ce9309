// The main window's close: File > Exit, the end of the session with no one
// there to answer, the loop the program runs until the window has closed,
// and the window's placement kept from one run to the next.
#include "app/ui/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "app/ui/DocFrame.h"
#include "app/ui/ModalRunner.h"
#include "app/ui/UiMessageSink.h"
#include "dialogs/frame/DialogRunner.h"
#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/TerminalText.h"

namespace {

// A dialog or box answered as closed because the session ends, whether it
// was shown before or is not shown at all: a box's text is said on stderr,
// as one terminal-safe line, and in the log; a dialog is named in the log.
void SayUnattended(const QDialog& dialog, const char* how) {
  if (const auto* box = qobject_cast<const QMessageBox*>(&dialog)) {
    const std::string text = box->text().toStdString();
    PrintTerminalLine(g_ProgramName, CUiMessageSink::OneLineOf(*box));
    g_Logger.Log(2, "Box %s at the end of the session: %s\n", how, text.c_str());
  } else {
    g_Logger.Log(2, "Dialog %s at the end of the session: %s\n", how, dialog.windowTitle().toUtf8().constData());
  }
}

// A dialog or box while the session ends: not shown, said, and answered as
// closed.
int AnswerUnattended(QDialog& dialog) {
  SayUnattended(dialog, "not shown");
  return QDialog::Rejected;
}

}  // namespace

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (IsDrawingThreadRunning()) {
    // While the box waits, Qt drops any further close of this window (it
    // is still closing); one the program wants is tried again afterwards.
    m_bInRefusedClose = true;
    WalertBox(
        MB_ICONEXCLAMATION,
        "I can't exit because I am still creating an image.\nHit STOP icon or press the ESCAPE\nkey to stop the image "
        "generation,\nor simply wait for the completed image.");
    m_bInRefusedClose = false;
    event->ignore();
    if (m_bEnding || m_bCloseWanted) QTimer::singleShot(0, this, &CMainFrame::CloseWhenDrawingEnded);
    return;
  }
  StorePlacement();
  SetProgress(101);
  StopTimers();
  m_bClosing = true;
  m_HandedOver.clear();
  m_pHandOverTimer->stop();
  emit Closing();
  // A running batch does not keep the program open. The documents go now,
  // while this window still shows: a box their clean-up raises has it as
  // its owner. A close that arrives inside a dialog's or a box's loop leaves
  // them to their deferred deletion instead: the code that ran that loop
  // may still use them; RunUntilClosed deletes them once it returns.
  const bool inNestedLoop = QThread::currentThread()->loopLevel() > 1;
  for (CDocFrame* frame : DocFrames()) {
    const QPointer<CDocFrame> closing = frame;
    frame->ForceClose();
    if (!inNestedLoop) delete closing.data();
  }
  event->accept();
}

void CMainFrame::StorePlacement() {
  if (isMinimized()) return;
  const QRect r = normalGeometry();
  m_rApp.SetWindowPlacementPrefs(RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                                 isMaximized() ? 3 : 1);
}

void CMainFrame::CommitSettings() {
  g_Logger.Log(2, "The session manager asks for the settings\n");
  // The session may go on (a checkpoint, a cancelled logout): what the
  // person has open stays as it is, and the program goes on. The session's
  // end, should it come, answers it (EndSession).
  StorePlacement();
  m_rApp.WriteSettings();
}

void CMainFrame::CloseMenusAndDialogs() {
  // Menus and dialogs open now end their loops; what ran them goes on once
  // the caller returns. A box shown before the end is said as one not shown
  // is: its question is answered for nobody.
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!popup->close()) break;
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog == nullptr || !dialog->isVisible()) continue;
    SayUnattended(*dialog, "closed");
    dialog->reject();
  }
}

namespace {

// The settings dialogs, shape choosers and the like run through RunDialog:
// answered alike.
class UnattendedRunner : public DialogRunner {
 public:
  int Run(QDialog& dialog) override {
    AnswerUnattended(dialog);
    return IDCANCEL;
  }
};

UnattendedRunner g_UnattendedRunner;

// Every box and dialog from now on is answered for nobody.
void AnswerNobody(const QString& why) {
  g_Logger.Log(2, "%s: the program closes\n", why.toUtf8().constData());
  SetModalHook(&AnswerUnattended);
  SetDialogRunner(&g_UnattendedRunner);
}

}  // namespace

void CMainFrame::EndStart(const QString& why) {
  AnswerNobody(why);
  CloseMenusAndDialogs();
}

void CMainFrame::EndSession(const QString& why) {
  if (m_bEnding) return;
  m_bEnding = true;
  AnswerNobody(why);
  if (m_bClosing) {
    // A close under way (File > Exit) may wait on a box of its own, which
    // nobody answers now: it is answered as closed, and so is every box
    // after it; the close goes on its way.
    CloseMenusAndDialogs();
    return;
  }
  m_HandedOver.clear();
  m_pHandOverTimer->stop();
  m_pMultiGenTimer->stop();
  if (CTriTeskDoc* doc = FindBatchDoc()) doc->StopBatch();
  if (IsThreadRunning()) m_rApp.GetDrawingThread().OnStop();
  // Whatever what ran the open menus and dialogs shows next is answered as
  // above.
  CloseMenusAndDialogs();
  QTimer::singleShot(0, this, &CMainFrame::CloseWhenDrawingEnded);
}

void CMainFrame::CloseWhenIdle() {
  if (m_bClosing || m_bCloseWanted) return;
  m_bCloseWanted = true;
  // No new picture, nor a file waiting, starts before the close.
  m_HandedOver.clear();
  m_pHandOverTimer->stop();
  m_pMultiGenTimer->stop();
  QTimer::singleShot(0, this, &CMainFrame::CloseWhenDrawingEnded);
}

void CMainFrame::CloseWhenDrawingEnded() {
  // Called again at each hand-over of a drawing and after each refused
  // close until the window has closed: a close the program wants is never
  // dropped.
  if (m_bClosing || !(m_bEnding || m_bCloseWanted)) return;
  // The drawing is handed over first (its thread posts a poll as it ends,
  // which calls here again): the close refuses while one is drawn. At the
  // end of the session it is stopped, and so is one a hand-over started.
  if (IsThreadRunning()) {
    if (m_bEnding) m_rApp.GetDrawingThread().OnStop();
    return;
  }
  // Within a refused close's box the close would be dropped: that close
  // calls here again once it has returned.
  if (m_bInRefusedClose) return;
  close();
}

int CMainFrame::RunUntilClosed() {
  // The window's own loop rather than the application's: the application's
  // quits when its last window closes, which it judges once, at the moment
  // the main window goes; a box still shown then (a document's, deleted
  // after the window) kept the process alive with no window. Ending this
  // loop instead lets the boxes' loops finish, and this one ends after them.
  // A window that closed before (within a box shown at the start) has
  // nothing to wait for.
  int result = 0;
  if (!m_bClosing) {
    QEventLoop loop;
    const QMetaObject::Connection closing = connect(this, &CMainFrame::Closing, &loop, [&loop] { loop.quit(); });
    result = loop.exec();
    disconnect(closing);
  }
  // What closed with the window and waits for deletion goes now; a box it
  // shows has a loop of its own again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return result != 0 ? result : m_iExitStatus;
}

QRect CMainFrame::FitWindowRect(QRect rect, const QRect& available, int minWidth) {
  rect.setWidth(std::max({rect.width(), minWidth, 200}));
  rect.setHeight(std::max(rect.height(), 150));
  if (!available.isValid()) return rect;
  rect.setWidth(std::min(rect.width(), available.width()));
  rect.setHeight(std::min(rect.height(), available.height()));
  if (rect.right() > available.right()) rect.moveRight(available.right());
  if (rect.bottom() > available.bottom()) rect.moveBottom(available.bottom());
  if (rect.left() < available.left()) rect.moveLeft(available.left());
  if (rect.top() < available.top()) rect.moveTop(available.top());
  return rect;
}

void CMainFrame::RestoreWindowPlacement() {
  const RECT r = m_rApp.GetWindowRect();
  QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  // The screen the rectangle is on; a rectangle on no screen (a screen since
  // removed) is moved onto the first.
  QScreen* screen = nullptr;
  for (QScreen* s : QGuiApplication::screens()) {
    if (screen == nullptr && s->availableGeometry().intersects(rect)) screen = s;
  }
  if (screen == nullptr && QGuiApplication::primaryScreen() != nullptr) {
    screen = QGuiApplication::primaryScreen();
    rect.moveTopLeft(screen->availableGeometry().topLeft() + QPoint(20, 20));
  }
  // Wide enough for the whole menu bar, and no larger than the screen.
  setGeometry(FitWindowRect(rect, screen != nullptr ? screen->availableGeometry() : QRect(),
                            menuBar()->sizeHint().width()));
  if (m_rApp.GetWindowState() == 3)
    showMaximized();
  else
    showNormal();
}
