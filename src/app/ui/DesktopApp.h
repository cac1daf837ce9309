// The application object of the desktop program: the core's application
// with its main window and document windows, the help pages, the local web
// pages and the PostScript test file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/core/TolvaneApp.h"

class CMainFrame;

class CDesktopApp : public CTolvaneApp {
 public:
  CDesktopApp();
  ~CDesktopApp() override;

  void SetMainFrame(CMainFrame* frame) { m_pMainFrame = frame; }
  CMainFrame* GetMainFrame() const { return m_pMainFrame; }

  CTriTeskDoc* NewDocViewPair() override;
  CTriTeskDoc* GetActiveTeskDoc() override;
  // The files every open window's pictures read (see FileCommands.h).
  std::unique_ptr<CWriteGuard> KeepFilesThePicturesRead(bool afterOtherFiles) override;
  void PicturesChanged() override;

  // Opens the help page of the topic ("HID_TUTORIALS"), or the contents for
  // null, in the user's browser. A missing page is reported, and so is a
  // page no browser could be started for.
  void ShowHelpTopic(const char* topic);
  // The page of a topic in the help folder (HelpTopics.h), whether it exists
  // or not; the contents for null and for a topic without a page of its own.
  std::string HelpPagePath(const char* topic) const;
  // Alt+T: the PostScript test page TEST.PS in the Temp folder, then "Done".
  void OnPsTest();
  // The main window closes once no picture is drawn (the plug-in save ends
  // the program, with the status given); see CMainFrame::CloseWhenIdle.
  void CloseMainWindow(int exitStatus = 0);

  // The sweep of what ended programs left in Temp on a thread of its own,
  // started once the main window shows (the start-up leaves it for then):
  // over thousands of leftovers it takes a while, which the window does not
  // wait for. This program's own folder is held locked and stays.
  void SweepLeftoversInBackground();
  // Waits for the sweep, then the core's exit.
  void ExitInstance() override;

 private:
  void JoinSweep();

  CMainFrame* m_pMainFrame = nullptr;
  std::thread m_Sweep;
};

CDesktopApp* TheDesktopApp();
