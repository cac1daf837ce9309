/*
 * Ties the core application to the main window, the help pages and a background sweep.
 * Construction installs two process-wide hooks, the help opener and the default write guard, and
 * destruction takes them out again after the sweep thread has ended. The document calls go through
 * the main window pointer and give null until one is set.
 */
#include "app/ui/DesktopApp.h"

#include <QTimer>
#include <filesystem>

#include "app/ui/DialogHelp.h"
#include "app/ui/DocFrame.h"
#include "app/ui/FileCommands.h"
#include "app/ui/MainFrame.h"
#include "app/ui/TestHold.h"
#include "app/ui/WebTilingPage.h"
#include "dialogs/frame/HelpTopics.h"
#include "dialogs/frame/SettingsDialog.h"
#include "foundation/Files.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Threads.h"
#include "vector/FormExport.h"

// The settings dialogs of the generators open the program's help on F1. No
// save, however it comes to write, writes a file the open pictures read.
CDesktopApp::CDesktopApp() {
  SetHelpTopicOpener(&ShowDialogHelpTopic);
  CWriteGuard::SetDefault(&RefuseWriteOfFileThePicturesRead);
  ForgetFilesThePicturesRead();
}
CDesktopApp::~CDesktopApp() {
  // Destroying a std::thread that is still joinable ends the program, so the sweep is joined here
  // too, even when ExitInstance never ran.
  JoinSweep();
  CWriteGuard::SetDefault(nullptr);
  ForgetFilesThePicturesRead();
  SetHelpTopicOpener(nullptr);
}

void CDesktopApp::SweepLeftoversInBackground() {
  // The thread stays joinable after its work is done until it is joined, so repeated calls start
  // no second sweep before that.
  if (m_Sweep.joinable()) return;
  m_Sweep = StartThread([this] {
    HoldForTest("sweep");
    SweepLeftovers();
    g_Logger.Log(2, "Temp swept of what ended programs left\n");
  });
}

void CDesktopApp::JoinSweep() {
  if (m_Sweep.joinable()) m_Sweep.join();
}

void CDesktopApp::ExitInstance() {
  JoinSweep();
  CTolvaneApp::ExitInstance();
}

// Null when the application object is not a desktop one, so callers check the result.
CDesktopApp* TheDesktopApp() { return dynamic_cast<CDesktopApp*>(TheApp()); }

CTriTeskDoc* CDesktopApp::NewDocViewPair() {
  if (m_pMainFrame == nullptr) {
    g_Logger.Log(0, "NewDocViewPair(%s) name error?", "TriTesk");
    return nullptr;
  }
  CDocFrame* frame = m_pMainFrame->NewDocWindow();
  return frame != nullptr ? frame->Doc() : nullptr;
}

CTriTeskDoc* CDesktopApp::GetActiveTeskDoc() {
  return m_pMainFrame != nullptr ? m_pMainFrame->GetActiveTeskDoc() : nullptr;
}

std::string CDesktopApp::HelpPagePath(const char* topic) const {
  std::string page = HelpPageOfTopic(topic);
  if (page.empty()) {
    g_Logger.Log(2, "No help page for the topic <%s>: the contents instead\n", topic);
    page = kHelpContentsPage;
  }
  // The pages are looked for in the folder that holds the help file.
  return (std::filesystem::path(GetHelpFile()).parent_path() / page).string();
}

void CDesktopApp::ShowHelpTopic(const char* topic) {
  const std::string page = HelpPagePath(topic);
  g_Logger.Log(2, "Help command = <%s>\n", page.c_str());
  if (!FileExists(page)) {
    g_Logger.LogText(0, "Help file:\n" + page + "\ndoes not exist. A resintallation could\ncorrect the problem.",
                     {page});
    return;
  }
  // A page no browser could be started for is reported there.
  ::OpenLocalWebPage(page);
}

void CDesktopApp::OnPsTest() {
  if (WritePsTestFile(GetTempDir())) MsgBox("Done");
}

void CDesktopApp::CloseMainWindow(int exitStatus) {
  if (m_pMainFrame == nullptr) return;
  m_pMainFrame->SetExitStatus(exitStatus);
  m_pMainFrame->CloseWhenIdle();
}

std::unique_ptr<CWriteGuard> CDesktopApp::KeepFilesThePicturesRead(bool afterOtherFiles) {
  // The leading :: picks the free function; without it the method would call itself.
  return ::KeepFilesThePicturesRead(afterOtherFiles);
}

void CDesktopApp::PicturesChanged() { FilesThePicturesReadChanged(); }
