// The main window: the menu bar and its accelerators, the MDI area of
// document windows, the status bar with its progress bar and scrolling status
// text, the poll of the drawing thread, the one-second timer of multi-image
// runs, dropped files, and the enable rules of every command (one update pass
// after every change of state). Its close, at Exit and at the end of the
// session, and its placement are in MainFrameClose.cpp.
//
// The dialog bars dock into the places kept for them: the main bar on the
// left (LeftDockArea), the top bar as a tool bar (TopToolBarArea).
#pragma once

#include <QMainWindow>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/DrawingJob.h"

class CDocFrame;
class CImagePrinter;
class CImageView;
class CMainDialogBar;
class CTopDialogBar;
class CTolvaneApp;
class CTriTeskDoc;
class QAction;
class CTriTesk;
class QDialog;
class QDockWidget;
class QToolBar;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QTimer;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // The poll of the drawing thread; the progress is shown every fifth poll.
  static constexpr int kPollMs = 100;
  static constexpr int kProgressEvery = 5;
  static constexpr int kMultiGenMs = 1000;

  explicit CMainFrame(CTolvaneApp& app, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // --- Documents ---
  // A new document window, shown; its document has no picture yet.
  CDocFrame* NewDocWindow();
  CDocFrame* ActiveDocFrame() const;
  CTriTeskDoc* GetActiveTeskDoc() const;
  CImageView* GetActiveView() const;
  QList<CDocFrame*> DocFrames() const;
  QMdiArea* MdiArea() const { return m_pMdi; }

  // --- The predicates of the enable rules, read at the moment of the call ---
  bool IsThreadRunning() const;
  bool NoBatchRunning() const;
  bool IsBatchRunning() const { return !NoBatchRunning(); }
  bool IsIdle() const { return !IsThreadRunning() && NoBatchRunning(); }
  CTriTeskDoc* FindBatchDoc() const;
  unsigned GetMaxImagesToDo() const;
  bool CanAddImage() const;
  bool CanGenerate() const;
  bool ActiveDocHasImages() const;

  // --- Commands ---
  QAction* Action(int id) const;
  // Runs a command as its menu item or key would: nothing when it is disabled.
  bool Trigger(int id);
  void UpdateCommandStates();
  QMenu* ContextMenu() const { return m_pContextMenu; }
  CMainDialogBar* MainBar() const { return m_pMainBar; }
  CTopDialogBar* TopBar() const { return m_pTopBar; }
  // The thumbnails of the active document (nothing while a drawing runs).
  void ShowThumbnails();

  // --- Status bar ---
  void SetStatusMessage(const std::string& text);
  const std::string& GetStatusMessage() const { return m_StatusMessage; }
  void SetProgress(unsigned percent);
  bool HasProgressBar() const { return m_pProgress != nullptr; }
  QString StatusPaneText() const;
  // The status message rotated left by `counter` characters.
  static std::string ScrolledText(const std::string& message, int counter);

  // --- Timers ---
  // One poll of the drawing thread: the progress while it draws, the
  // hand-over when it has ended.
  CDrawingJob::State PollDrawing();
  // One tick of the multi-image timer.
  void MultiGenTick();
  // Tests drive the timers themselves (and may start them again).
  void StopTimers();
  void StartTimers();

  // --- Dropped files ---
  void DropFiles(const QStringList& paths);
  // A file named on the command line (the desktop opens .TPR files with the
  // program): an image preset opens as a new sequence, now when the program
  // is idle, else once it is (see OnSecondStart); true when it named one.
  bool OpenCommandLineFile(const std::string& name);
  // A later start handed a line of its command line over: the window comes
  // to the front and the file opens once the caller (the socket's signal)
  // has returned, so that no box of the open runs its loop inside the
  // caller, and once no modal dialog (a settings dialog, a box) is open and
  // no picture is drawn nor batch runs: what such a dialog applies when it
  // closes goes to the picture it was opened for, not to the new sequence,
  // and a drawing refuses to start beside another. Files wait in the order
  // they came, each opening after the drawing of the one before. Nothing
  // opens once the window closes.
  void OnSecondStart(const std::string& commandLine);
  // Presets chosen together in File > Open Preset: each opens as the
  // command opens one, in turn with the files handed over (see OnSecondStart).
  void OpenChosenPresets(const std::vector<std::string>& paths);
  // Files handed over, named on the command line or chosen together, waiting
  // to open.
  int HandedOverWaiting() const { return static_cast<int>(m_HandedOver.size()); }

  // The session ends with no one there to answer (SIGTERM, SIGHUP, SIGINT,
  // the session manager's end of the session): the program closes as File >
  // Exit does, its settings written and its cache folder removed. A batch
  // and the picture being drawn are stopped first, and the close waits for
  // the stopped drawing's hand-over; open dialogs and menus are cancelled,
  // files waiting to open are dropped, and every box shown from now on is
  // not waited for: its text goes to stderr and the log, and it is answered
  // as closed (OK, or Cancel for a question); so is every dialog, a settings
  // dialog (RunDialog) as any other, which is not shown either. During a
  // close already under way only the boxes are answered so, that close's
  // own among them.
  void EndSession(const QString& why);
  bool IsEnding() const { return m_bEnding; }
  // The session ends while the program starts, before its main window is
  // made (a signal while a box of the start waits, say): every box and
  // dialog shown from now on is answered as EndSession answers them, and so
  // are those open now. The start then ends as File > Exit ends the program,
  // without showing a window.
  static void EndStart(const QString& why);
  // The session manager asks for the program's data: the window's placement
  // and the settings are written now, as the exit writes them. Open menus,
  // boxes and dialogs stay as they are, and the program goes on.
  void CommitSettings();

  // Runs the window thread's events until this window has closed; a box
  // shown while it closes (and one shown by what closes with it) is
  // answered first. Then deletes what was left to delete. The program ends
  // with its main window, whatever was shown during the close, with the
  // status set below.
  int RunUntilClosed();
  // The status the program ends with: 1 when the plug-in save last failed to
  // write the host's picture, else 0.
  void SetExitStatus(int status) { m_iExitStatus = status; }
  // The program ends (the plug-in save): the window closes as File > Exit
  // does once the picture being drawn has been handed over, without the box
  // that refuses a person's close then. No new picture starts meanwhile,
  // and files waiting to open are dropped.
  void CloseWhenIdle();

  CImagePrinter& GetPrinter() { return *m_pPrinter; }


  // Places the window at the remembered rectangle and state, fitted to its
  // screen (FitWindowRect with the menu bar's width).
  void RestoreWindowPlacement();
  // A window rectangle at least minWidth (and 200 x 150) in size, at most the
  // available area's, and moved inside that area (an invalid area: no
  // limit).
  static QRect FitWindowRect(QRect rect, const QRect& available, int minWidth);
  // Where the next document window goes: the top left of the work area,
  // each further open window one title bar lower and to the right.
  QPoint NextDocWindowPosition() const;
  // The tip dialog when tips at start-up are on (the splash window's close).
  void ShowStartupTip();

 public slots:
  void OnNewSequence();
  void OnStop();
  void OnAbout();

 signals:
  // The state the enable rules read may have changed.
  void StateChanged();
  // The window closes (its close was accepted): the document windows close
  // next, and the program ends once their boxes have been answered.
  void Closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Command {
    QAction* action = nullptr;
    std::function<bool()> enabled;
    std::function<void()> run;
  };

  QAction* AddCommand(QMenu* menu, int id, const QString& text, std::function<bool()> enabled,
                      std::function<void()> run, const QList<QKeySequence>& keys = {});
  void BuildMenus();
  void BuildContextMenu();
  void BuildStatusBar();
  void OnSubWindowActivated();
  void OnContextMenu(const QPoint& globalPos);
  void OnViewThumbnails();
  // Rules of the document and view commands (false without an active document).
  bool DocR1() const;
  bool DocR2() const;
  bool DocR3() const;
  bool DocR4() const;
  bool ViewHasBitmap() const;
  void WithDoc(const std::function<void(CTriTeskDoc&)>& f);
  void WithView(const std::function<void(CImageView&)>& f);
  void HelpTopic(const char* topic);
  void OnSaveImage();
  void OnCopyImage();
  // Edit / Paste image, and "This image is the mother" (asMother).
  void OnPaste(bool asMother);
  void OnWebView();
  void OpenPresetFile(const std::string& path);
  // Opens the waiting files one by one while no modal dialog or nested
  // event loop runs and the program is idle; the hand-over timer tries
  // again until then.
  void OpenHandedOverFiles();
  // The window's rectangle and state into the settings (not while minimized).
  void StorePlacement();
  // The close of EndSession and CloseWhenIdle once no drawing runs; tried
  // again until the window has closed.
  void CloseWhenDrawingEnded();
  // Open menus end, and open dialogs and boxes are answered as closed.
  static void CloseMenusAndDialogs();
  static bool ModalDialogOpen();

  CTolvaneApp& m_rApp;
  QMdiArea* m_pMdi;
  std::map<int, Command> m_Commands;
  QMenu* m_pContextMenu = nullptr;
  QLabel* m_pStatusPane = nullptr;
  QProgressBar* m_pProgress = nullptr;
  std::string m_StatusMessage;
  int m_iScrollCounter = 0;
  QTimer* m_pPollTimer;
  QTimer* m_pMultiGenTimer;
  QTimer* m_pHandOverTimer;
  // A file waiting to open: one of the command line or handed over opens
  // only when it is an image preset, outside plug-in mode; one chosen in
  // Open Preset opens as the command opens it.
  struct WaitingFile {
    std::string name;
    bool chosen = false;
  };
  std::deque<WaitingFile> m_HandedOver;
  bool m_bClosing = false;
  bool m_bEnding = false;
  int m_iExitStatus = 0;
  // CloseWhenIdle was asked: the window closes once no drawing runs.
  bool m_bCloseWanted = false;
  // A close refused because a picture is drawn shows its box.
  bool m_bInRefusedClose = false;
  int m_iPollCount = 0;
  CTriTeskDoc* m_pLastActiveDoc = nullptr;
  // The printer and the page set up for it, kept for the run.
  std::unique_ptr<CImagePrinter> m_pPrinter;
  CMainDialogBar* m_pMainBar = nullptr;
  CTopDialogBar* m_pTopBar = nullptr;
};
