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
// The session manager asks for the program's data when it ends the session
// (Qt's commitDataRequest): the settings are written within that request, as
// the manager expects, and the program closes once the request has returned
// (Qt says nothing of a logout another program cancels after the request).
// A quit of the application is no end of the session: Qt says a quit asked
// for by any code as it says the manager's, so none is taken for one. Once
// the program closes for the session's end, a quit (the manager's own, which
// follows its request) is held back, so that the close goes its own way.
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
  // the session manager's request for data by CommitRequested (then
  // EndRequested once the request has returned).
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
};
