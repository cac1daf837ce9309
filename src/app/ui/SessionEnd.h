// The end of the desktop program's session when no one may be there to
// answer: SIGTERM (a logout, `systemctl --user stop`, `kill`), SIGHUP (the
// terminal that started it closed), SIGINT (Ctrl+C there) and the session
// manager's end of the session. Each asks the main window to close as File >
// Exit does (CMainFrame::EndSession); the program then ends as after Exit,
// with exit status 0.
//
// A signal handler may do next to nothing safely: it writes the signal's
// number into a pipe, and a notifier reads it on the window thread (the
// self-pipe). A signal the program was started with ignored (nohup, a
// background job of a script) stays ignored. A second of these signals, once
// one has come, ends the program at once by that signal, as though it had no
// handler: whatever the close waits for (a drawing that does not stop, a
// window thread that no longer runs) does not keep it. The settings are then
// not written and the cache folder stays, for the next start to sweep.
//
// The session manager asks for the program's data (Qt's commitDataRequest)
// both when it ends the session and when it only takes a checkpoint, and a
// logout may still be cancelled by another program after the request: Qt
// says a program is not to end within it. So within the request the
// settings are written and open menus, boxes and dialogs are answered as
// closed (CommitRequested), and the program goes on. The session ends when
// the manager then tells the program to go: Qt says so with a quit of the
// application (the manager's "die"); a quit that follows a request is taken
// for that end, and closes the program as a signal does. A quit with no
// request before it is no end of the session: Qt says a quit asked for by any
// code alike, so it closes the window as a person's close does. Once the
// program closes for the session's end, a further quit is held back, so that
// the close goes its own way.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

class CSessionEnd : public QObject {
  Q_OBJECT

 public:
  // Installs the signal handlers; a signal that arrives before Watch waits
  // in the pipe until then. One at a time.
  CSessionEnd();
  // The handlers the program started with come back.
  ~CSessionEnd() override;

  // From now on a signal and the session's end are said by EndRequested,
  // the session manager's request for data by CommitRequested (within the
  // request), and the quit that follows a request by EndRequested.
  void Watch();

 signals:
  void EndRequested(const QString& why);
  void CommitRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnSignalReadable();
  void OnCommitDataRequest();
  void RequestEnd(const QString& why);

  std::unique_ptr<QSocketNotifier> m_pNotifier;
  // EndRequested was emitted: the program closes.
  bool m_bEnding = false;
  // The session manager has asked for the program's data: its quit that
  // may follow ends the session.
  bool m_bDataRequested = false;
};
