#include "app/ui/DesktopApp.h"

#include <QTimer>

#include "app/ui/DialogHelp.h"
#include "app/ui/DocFrame.h"
#include "app/ui/MainFrame.h"
#include "app/ui/WebTilingPage.h"
#include "dialogs/frame/SettingsDialog.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "vector/FormExport.h"

// The settings dialogs of the generators open the program's help on F1.
CDesktopApp::CDesktopApp() { SetHelpTopicOpener(&ShowDialogHelpTopic); }
CDesktopApp::~CDesktopApp() { SetHelpTopicOpener(nullptr); }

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
  return StrPrintf("%s/Help/%s.htm", GetDataDir().c_str(), topic != nullptr ? topic : "index");
}

void CDesktopApp::ShowHelpTopic(const char* topic) {
  const std::string& helpFile = GetHelpFile();
  if (!FileExists(helpFile)) {
    g_Logger.Log(0, "Help file:\n%s\ndoes not exist. A resintallation could\ncorrect the problem.", helpFile.c_str());
  }
  if (topic != nullptr) {
    const std::string command = StrPrintf("%s::/%s.htm>Main", helpFile.c_str(), topic);
    g_Logger.Log(2, "Help command = <%s>\n", command.c_str());
  }
  // The help is a folder of local pages; a topic without a page opens nothing.
  const std::string page = HelpPagePath(topic);
  if (FileExists(page)) ::OpenLocalWebPage(page);
}


void CDesktopApp::OnPsTest() {
  if (WritePsTestFile(GetTempDir())) MsgBox("Done");
}

void CDesktopApp::CloseMainWindow() {
  if (m_pMainFrame != nullptr) QTimer::singleShot(0, m_pMainFrame, [frame = m_pMainFrame] { frame->close(); });
}
