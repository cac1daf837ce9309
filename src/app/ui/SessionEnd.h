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
// says a program is not to end within it, and tells neither which of them it
// is (whether interaction is allowed, and the phase, are alike for both) nor
// when a checkpoint is over or a logout cancelled. So the request writes the
// settings (CommitRequested) and leaves alone whatever the person has open.
// The session ends when the manager tells the program to go (its "die"): Qt
// says so with a quit of the application, the same event as a quit asked for
// by any code. What tells the manager's quit from any other is where it
// comes from: Qt sends it while it handles a message of the manager's
// connection, which is an ICE connection, watched here through libICE's own
// connection watch. That quit, with a request before it or none, closes the
// program as a signal does; any other quit, after a checkpoint or a
// cancelled logout too, is a person's and closes the window as a person's
// close does. Once the program closes for the session's end, a further quit
// is held back, so that the close goes its own way.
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
  // request), and the manager's quit by EndRequested.
  void Watch();
  // A signal that came while no event loop ran (the start going on between
  // its boxes) is said now, by EndRequested, rather than at the next loop.
  void TakeWaitingSignal() { OnSignalReadable(); }
  // EndRequested was emitted: the program closes.
  bool IsEnding() const { return m_bEnding; }

  // The socket of a connection to the session manager: a quit sent while
  // Qt handles a message that arrived on it is the manager's. Watch finds
  // the program's own; tests give one of theirs. -1 forgets the socket.
  void SetManagerSocket(int socket) { m_iManagerSocket = socket; }

 signals:
  void EndRequested(const QString& why);
  void CommitRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnSignalReadable();
  void RequestEnd(const QString& why);
  // libICE's watch of its connections (the session manager's): the socket
  // of one that opens, or that closes.
  static void OnIceConnection(void* connection, void* self, int opening, void** watchData);

  std::unique_ptr<QSocketNotifier> m_pNotifier;
  // EndRequested was emitted: the program closes.
  bool m_bEnding = false;
  // The session manager's socket, or -1.
  int m_iManagerSocket = -1;
  // Qt handles a message from the session manager (within the handling
  // of another, too): a quit now is its.
  int m_iInManagerMessage = 0;
  // This watches libICE's connections.
  bool m_bWatchingIce = false;
};
