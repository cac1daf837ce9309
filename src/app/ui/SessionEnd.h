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
// background job of a script) stays ignored.
//
// The session manager first asks for the program's data (the settings are
// written then), and ends the session with a quit of the application, which
// is taken here and closes as a signal does. A session manager that goes on
// instead (a logout cancelled, a session saved) leaves the program running.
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
  // the session manager's request for data by CommitRequested.
  void Watch();

 signals:
  void EndRequested(const QString& why);
  void CommitRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnSignalReadable();

  std::unique_ptr<QSocketNotifier> m_pNotifier;
};
