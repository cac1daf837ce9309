// The desktop program: start-up only; the windows live in the zx_ui library.
#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "app/ui/AppIcon.h"
#include "app/ui/ClipboardFormat.h"
#include "app/ui/DesktopApp.h"
#include "app/ui/ImageClipboard.h"
#include "app/ui/MainFrame.h"
#include "app/ui/SessionEnd.h"
#include "app/ui/SingleInstance.h"
#include "app/ui/SplashWnd.h"
#include "app/ui/TestHold.h"
#include "app/ui/UiMessageSink.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "model/ShapeCatalog.h"
#include "platform/ShellFolders.h"
#include "vector/ShapeFolder.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zembrax");
  QApplication::setApplicationVersion(ZX_VERSION);
  QApplication::setDesktopFileName("zembrax");
  // The program ends with its main window (CMainFrame::RunUntilClosed),
  // not when Qt judges its last window closed.
  QApplication::setQuitOnLastWindowClosed(false);
  // Each name on the command line is a line of its own, one relative to
  // this start's folder made absolute: the running program that may get it
  // reads names against a folder of its own. The names are argv's bytes (Qt
  // has taken its own options out), not Qt's text of them, which holds no
  // byte that is not UTF-8.
  std::vector<std::string> lines =
      CSingleInstance::CommandLinesOf(std::vector<std::string>(argv, argv + argc), CSingleInstance::CurrentFolder());

  // A later start on the same display hands its lines to the first and ends
  // without touching the settings or the temporary files, once the first has
  // taken them; otherwise it runs a program of its own with the lines left.
  // One with a line that cannot be handed over has said so and ends with 1.
  CSingleInstance instance;
  if (!instance.Start(lines)) return instance.Refused() ? 1 : 0;
  // From here a signal (a logout, `kill`, the terminal closed) closes the
  // program as File > Exit does, at any moment. Until the main window is
  // made it ends the start: a box the start shows meanwhile (a shape file
  // left out, say) is answered as closed, and so is every later one; the
  // start goes on to its end without a window, and the settings are written
  // and the cache folder removed as at any exit.
  CSessionEnd sessionEnd;
  QString endedWhy;
  const QMetaObject::Connection startEnd =
      QObject::connect(&sessionEnd, &CSessionEnd::EndRequested, [&endedWhy](const QString& why) {
        if (!endedWhy.isEmpty()) return;
        endedWhy = why;
        CMainFrame::EndStart(why);
      });
  sessionEnd.Watch();
  // Every window without an icon of its own (file dialogs, boxes) shows the program's.
  QApplication::setWindowIcon(ZembraxAppIcon());

  CUiMessageSink sink;
  SetMessageSink(&sink);
  SetShapeFolderLoader(&LoadShapesFolderIntoCatalog);
  InstallShellFolderLookup();

  CDesktopApp desktop;
  CTolvaneApp::StartOptions options;
  // The plug-in switch, when given, is the one line.
  options.commandLine = lines.empty() ? std::string() : lines.front();
  // The leftovers of ended programs are swept once the window shows.
  options.sweepLater = true;
  std::string error;
  if (!desktop.InitInstance(options, &error)) {
    // Through the message sink and so the modal runner: once the session
    // ends it is said, not shown.
    NamingBox(MB_ICONSTOP, "Zembrax cannot start: " + error, {});
    return 1;
  }
  // The private clipboard format is a MIME type: nothing to register.
  g_Logger.Log(2, "Zembrax clipboard format=%s\n", kPrivateClipboardMime);
  desktop.SetClipFormatRegistered(true);
  InstallTestHold(desktop);
  EnableSplashScreen(true);
  InstallClipboardProbe(desktop);

  int result = 0;
  // Ended while it started: no window is made, and the exit's own sweep
  // stands for the one the window would have started.
  sessionEnd.TakeWaitingSignal();
  if (!sessionEnd.IsEnding()) {
    CMainFrame frame(desktop);
    desktop.SetMainFrame(&frame);
    QObject::disconnect(startEnd);
    QObject::connect(&sessionEnd, &CSessionEnd::EndRequested, &frame, &CMainFrame::EndSession);
    QObject::connect(&sessionEnd, &CSessionEnd::CommitRequested, &frame, &CMainFrame::CommitSettings);
    // A signal while the window was made closes it at once.
    if (sessionEnd.IsEnding()) frame.EndSession(endedWhy);
    frame.RestoreWindowPlacement();
    // Boxes with no open dialog to own them are the main window's.
    sink.SetOwner(&frame);
    QObject::connect(&instance, &CSingleInstance::CommandLineReceived, &frame, &CMainFrame::OnSecondStart);
    // Later starts are answered while the main window shows, and run a
    // program of their own once it has closed.
    QObject::connect(&frame, &CMainFrame::Closing, &instance, &CSingleInstance::Stop);
    desktop.SweepLeftoversInBackground();
    // This start's own files first, each in its own sequence, then those
    // handed over meanwhile.
    for (const std::string& line : lines) frame.OpenCommandLineFile(line);
    instance.Serve();
    result = frame.RunUntilClosed();
    desktop.SetMainFrame(nullptr);
  }
  desktop.ExitInstance();
  sink.Close();
  SetMessageSink(nullptr);
  return result;
}
