// The desktop program's message boxes. A box raised on the window thread is
// shown at once. A box raised on another thread (the drawing thread) is handed
// to the window thread and that thread waits for the answer; the window thread
// never waits for anyone: a timer (every 50 ms) shows the boxes handed over.
//
// A handed-over box that the window thread has not yet taken is withdrawn when
// the drawing is being stopped (the abort flag is set: the window thread may
// be waiting for the drawing thread to end), and when the sink closes; such a
// box is written to stderr and answered as a box with no user would be.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "foundation/MessageBox.h"

class QMessageBox;
class QThread;
class QWidget;

class CUiMessageSink : public QObject, public MessageSink {
  Q_OBJECT

 public:
  // Shows one box on the window thread and returns the button pressed.
  using BoxFunction = std::function<int(const MessageRequest& request)>;

  // Made on the window thread. Without a box function the boxes are
  // QMessageBoxes over the window BoxOwner names.
  explicit CUiMessageSink(BoxFunction box = {}, QObject* parent = nullptr);
  // Answers every box still waiting.
  ~CUiMessageSink() override;

  int Show(const MessageRequest& request) override;

  // Shows the boxes handed over so far, one after the other; the timer calls
  // it, and a front end may call it from its own poll. Does nothing off the
  // window thread and while it is already showing one of them.
  void ServePending();
  // The program's main window, which owns the boxes no open dialog owns
  // (null: such boxes have no owner). Watched: a window that goes is forgotten.
  void SetOwner(QWidget* mainWindow) { m_pOwner = mainWindow; }
  // The window a box is shown over: the dialog running modally now, unless
  // it is a tip or a window that deletes itself when closed, else the main
  // window. Never the splash window, nor whatever window happens to be
  // active: a box whose owner is deleted under it would go with it.
  QWidget* BoxOwner() const;
  // Boxes handed over and not yet taken.
  int PendingCount() const;
  // No more hand-overs: waiting boxes are answered as a box with no user would.
  void Close();

  // The QMessageBox of a request, run through the modal runner; returns IDOK,
  // IDYES, IDNO or IDCANCEL. It shows the request's text as plain text, each
  // file name the request holds (MessageRequest::names) escaped as its line
  // on stderr escapes it, and the request's icon, or for a request
  // without one the question mark (Yes/No, Yes/No/Cancel) or the information
  // sign (OK), and the program's icon. Should its owner be deleted while the
  // box waits, the box goes with it and is answered as closed (IDOK for an
  // OK box, else IDCANCEL): it is never destroyed under its own loop.
  static int ShowMessageBox(const MessageRequest& request, QWidget* parent);
  // The text of a box on one line, as said on stderr: for a box
  // ShowMessageBox made, its request's text with the file names it holds
  // kept whole (MessageRequest::names) and its bytes as they were; for
  // another box, its text.
  static std::string OneLineOf(const QMessageBox& box);
  // A box made elsewhere (a question of a dialog's own) keeps the names its
  // text holds as one made by ShowMessageBox does: OneLineOf says its text
  // with them whole, and the box shows each as that line does (escaped,
  // WithNamesShown). Given once its text is set.
  static void KeepNames(QMessageBox& box, const std::vector<std::string>& names);

 private:
  struct Pending {
    MessageRequest request;
    bool taken = false;
    bool answered = false;
    int answer = IDOK;
  };

  // The box shows `text` as plain text, each of `names` in it escaped.
  static void ShowNames(QMessageBox& box, const std::string& text, const std::vector<std::string>& names);

  bool OnWindowThread() const;
  int Unattended(const MessageRequest& request);

  BoxFunction m_Box;
  QPointer<QWidget> m_pOwner;
  QThread* m_pWindowThread;
  QTimer m_Timer;
  mutable std::mutex m_Mutex;
  std::condition_variable m_Answered;
  std::deque<std::shared_ptr<Pending>> m_Queue;
  bool m_bServing = false;
  bool m_bClosed = false;
  StderrMessageSink m_Stderr;
};
