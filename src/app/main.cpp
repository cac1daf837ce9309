// The desktop program: start-up only; the windows live in the zx_ui library.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "app/ui/AppIcon.h"
#include "app/ui/ClipboardFormat.h"
#include "app/ui/DesktopApp.h"
#include "app/ui/ImageClipboard.h"
#include "app/ui/MainFrame.h"
#include "app/ui/SingleInstance.h"
#include "app/ui/SplashWnd.h"
#include "app/ui/UiMessageSink.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "model/ShapeCatalog.h"
#include "platform/ShellFolders.h"
#include "vector/ShapeFolder.h"

namespace {

// The command line after the program name, as one text.
std::string CommandLineText(const QStringList& arguments) {
  QStringList rest = arguments;
  if (!rest.isEmpty()) rest.removeFirst();
  return rest.join(' ').toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zembrax");
  QApplication::setApplicationVersion(ZX_VERSION);
  QApplication::setDesktopFileName("zembrax");
  const std::string commandLine = CommandLineText(QApplication::arguments());

  // A second start hands its command line to the first and ends without
  // touching the settings or the temporary files.
  CSingleInstance instance;
  if (!instance.Start(QString::fromStdString(commandLine))) return 0;
  // Every window without an icon of its own (file dialogs, boxes) shows the program's.
  QApplication::setWindowIcon(ZembraxAppIcon());

  CUiMessageSink sink;
  SetMessageSink(&sink);
  SetShapeFolderLoader(&LoadShapesFolderIntoCatalog);
  InstallShellFolderLookup();

  CDesktopApp desktop;
  CTolvaneApp::StartOptions options;
  options.commandLine = commandLine;
  std::string error;
  if (!desktop.InitInstance(options, &error)) {
    QMessageBox::critical(nullptr, g_ProgramName, QString::fromStdString("Zembrax cannot start: " + error));
    return 1;
  }
  // The private clipboard format is a MIME type: nothing to register.
  g_Logger.Log(2, "Zembrax clipboard format=%s\n", kPrivateClipboardMime);
  desktop.SetClipFormatRegistered(true);
  EnableSplashScreen(true);
  InstallClipboardProbe(desktop);

  int result = 0;
  {
    CMainFrame frame(desktop);
    desktop.SetMainFrame(&frame);
    frame.RestoreWindowPlacement();
    // Boxes with no open dialog to own them are the main window's.
    sink.SetOwner(&frame);
    QObject::connect(&instance, &CSingleInstance::CommandLineReceived, &frame, &CMainFrame::OnSecondStart);
    frame.OpenCommandLineFile(commandLine);
    result = QApplication::exec();
    desktop.SetMainFrame(nullptr);
  }
  desktop.ExitInstance();
  sink.Close();
  SetMessageSink(nullptr);
  return result;
}
